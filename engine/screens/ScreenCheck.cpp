/*
 * Walks a tree of built UI objects and returns the layout problems it finds as text. At each
 * active object it checks the text's fit, gathers the hit area if a minimum target size is set,
 * and compares the children's footprints pairwise before going down into them. Hit areas are
 * compared only after the walk, because controls from different branches can collide. Footprints
 * are cached for the life of a checker, so the tree must not change during a check.
 */
#include "engine/screens/ScreenCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::screens {
namespace {

// An axis-aligned box in window pixels, y down.
struct Box {
    float l = 0, t = 0, r = 0, b = 0;
    float W() const { return r - l; }
    float H() const { return b - t; }
};

Box Of(Rect rc) {
    return {rc.x, rc.y, rc.x + rc.w, rc.y + rc.h};
}
Box Union(const Box& a, const Box& b) {
    return {std::min(a.l, b.l), std::min(a.t, b.t), std::max(a.r, b.r), std::max(a.b, b.b)};
}
std::optional<Box> Intersect(const Box& a, const Box& b) {
    Box i{std::max(a.l, b.l), std::max(a.t, b.t), std::min(a.r, b.r), std::min(a.b, b.b)};
    if (i.W() <= 0 || i.H() <= 0) return std::nullopt;
    return i;
}
// The inner box may stick out by up to tol on each side. With tol 2 and an outer left edge at 0,
// an inner left edge at -2 is still covered and one at -3 is not.
bool Covers(const Box& outer, const Box& inner, float tol) {
    return inner.l >= outer.l - tol && inner.t >= outer.t - tol && inner.r <= outer.r + tol &&
           inner.b <= outer.b + tol;
}

std::string PathOf(const GameObject* o) {
    std::string path = o->Name();
    for (const GameObject* p = o->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

// Each run's Begin and End are offsets into t.text itself, with End exclusive. Plain text becomes
// a single run over its whole length, so both kinds take the same path through layout.
std::vector<render::StyledText> Styled(const ui::Text& t, std::vector<render::RichTextRun>& runs) {
    if (t.RichText)
        render::ParseRichText(t.text, t.color, t.Bold, runs);
    else
        runs.assign(1, {0, static_cast<uint32_t>(t.text.size()), t.color, t.Bold});
    std::vector<render::StyledText> styled;
    for (const auto& r : runs)
        styled.push_back({std::string_view(t.text).substr(r.Begin, r.End - r.Begin), r.color, r.bold});
    return styled;
}

class Checker {
public:
    // The metrics object is held by reference and must outlive the checker. The options are
    // copied, but Language in them is a string_view, so its characters must stay alive too.
    Checker(render::ITextMetrics& metrics, const ScreenCheckOptions& options)
        : _metrics(metrics), _options(options) {}

    void Walk(GameObject* o) {
        if (!o->ActiveInHierarchy()) return;
        if (auto* text = o->GetComponent<ui::Text>(); text && text->Enabled()) CheckFit(*text);
        // With MinTarget at 0 nothing is collected, so CheckTargets finds an empty list and
        // reports neither small nor overlapping hit areas.
        if (_options.MinTarget > 0) CollectTarget(o);
        CheckSiblings(o);
        for (GameObject* child : o->Children()) Walk(child);
    }

    std::vector<ScreenProblem> Problems;

    // Each control's hit area must be finger-sized, and no two may share a part: where they
    // do, the one drawn later takes the taps and the other is smaller than it looks. A control
    // inside another (a button on a card that is one) is layering.
    void CheckTargets() {
        const float tol = _options.Tolerance;
        // The tolerance counts in the control's favour: with MinTarget 80 and Tolerance 2, a side
        // of 78 passes and one of 77 is reported.
        for (const auto& [o, box] : _targets)
            if (box.W() + tol < _options.MinTarget || box.H() + tol < _options.MinTarget) {
                char what[200];
                std::snprintf(what, sizeof what, "hit area %.0f x %.0f is below %.0f x %.0f", box.W(),
                              box.H(), _options.MinTarget, _options.MinTarget);
                Problems.push_back({PathOf(o), what});
            }
        // Starting j after i visits each pair once. The problem is filed under the path of the
        // control collected first, and the message names both.
        for (size_t i = 0; i < _targets.size(); ++i)
            for (size_t j = i + 1; j < _targets.size(); ++j) {
                const Box& a = _targets[i].second;
                const Box& b = _targets[j].second;
                auto both = Intersect(a, b);
                if (!both || both->W() <= tol || both->H() <= tol) continue;
                if (Covers(a, b, tol) || Covers(b, a, tol)) continue;
                char what[240];
                std::snprintf(what, sizeof what, "hit areas of \"%s\" and \"%s\" overlap by %.0f x %.0f",
                              _targets[i].first->Name().c_str(), _targets[j].first->Name().c_str(), both->W(),
                              both->H());
                Problems.push_back({PathOf(_targets[i].first), what});
            }
    }

private:
    std::string_view LanguageOf(const ui::Text& t) const {
        return t.Language.empty() ? _options.Language : std::string_view(t.Language);
    }

    // Works in the rect's local units, so the result compares directly with LocalRect. t.Rect()
    // must not be null here; CheckFit tests that before it calls.
    render::TextLayoutResult Layout(const ui::Text& t, float fontSize) {
        std::vector<render::RichTextRun> runs;
        auto styled = Styled(t, runs);
        render::TextLayoutOptions o;
        o.fontSize = fontSize;
        o.wrap = t.Wrap;
        o.maxWidth = t.Rect()->LocalRect().w;
        o.lineSpacing = t.LineSpacing;
        o.language = LanguageOf(t);
        return render::LayoutText(styled, o, _metrics);
    }

    // At the smallest size it may be drawn at, the text must still fit: its width always, its
    // height too when it wraps (what best fit itself asks of a box).
    void CheckFit(const ui::Text& t) {
        // A text made only of markup has no visible letters, so there is nothing to fit.
        if (render::StripRichText(t.text).empty() || !t.Rect()) return;
        // Taking the smaller of the two covers a MinFontSize set above FontSize: with 20 and 16
        // the text is checked at 16.
        const float size = t.BestFit ? std::min(t.MinFontSize, t.FontSize) : t.FontSize;
        const Rect box = t.Rect()->LocalRect();
        const auto laid = Layout(t, size);
        // Half a unit of slack keeps small fractions out of the report: in a box 100 wide, 100.4
        // passes and 100.6 does not.
        const bool wide = laid.width > box.w + 0.5f;
        const bool tall = t.Wrap && laid.Height() > box.h + 0.5f;
        if (!wide && !tall) {
            // A block that fits can still have been broken in the middle of a word, and its
            // overall size does not show that. The words are therefore measured one by one, but
            // only once the block itself has passed.
            CheckWords(t, size, box.w);
            return;
        }
        // snprintf cuts the message to the buffer, so a very long text gives a shortened report.
        char what[200];
        std::snprintf(what, sizeof what, "text \"%s\" needs %.0f x %.0f at size %.0f; its box is %.0f x %.0f",
                      render::StripRichText(t.text).c_str(), laid.width, laid.Height(), size, box.w, box.h);
        Problems.push_back({PathOf(t.Owner()), what});
    }

    // Wrapping may break a word that is wider than the box at any letter; where words are
    // spaced, a player reads that as a misprint.
    void CheckWords(const ui::Text& t, float size, float width) {
        // Japanese is written without spaces, so splitting at blanks would treat a whole sentence
        // as one word.
        if (!t.Wrap || LanguageOf(t) == "ja") return;
        const std::string shown = render::StripRichText(t.text);
        size_t begin = 0;
        // Steps over the separator with end + 1. For "go now" the pieces are 0..2 and 3..6; begin
        // then becomes 7, past the length of 6, and the loop ends.
        while (begin < shown.size()) {
            size_t end = shown.find_first_of(" \n", begin);
            if (end == std::string::npos) end = shown.size();
            const std::string_view word = std::string_view(shown).substr(begin, end - begin);
            const float w = _metrics.MeasureWidth(word, size, t.Bold, LanguageOf(t));
            if (w > width + 0.5f) {
                char what[200];
                std::snprintf(what, sizeof what,
                              "word \"%.*s\" needs %.0f at size %.0f; its box is %.0f wide",
                              static_cast<int>(word.size()), word.data(), w, size, width);
                Problems.push_back({PathOf(t.Owner()), what});
                // One report per text is enough, so the search stops at the first word that is too
                // wide.
                return;
            }
            begin = end + 1;
        }
    }

    // Where the text's glyphs are drawn inside its box.
    Box TextExtent(const ui::Text& t, const Box& screen) {
        const Rect local = t.Rect()->LocalRect();
        // The local width and height are divisors below, so an empty rect falls back to the whole
        // screen box.
        if (local.w <= 0 || local.h <= 0) return screen;
        std::vector<render::RichTextRun> runs;
        auto styled = Styled(t, runs);
        render::TextLayoutOptions o;
        o.fontSize = t.FontSize;
        o.wrap = t.Wrap;
        o.maxWidth = local.w;
        o.lineSpacing = t.LineSpacing;
        o.language = LanguageOf(t);
        // The footprint follows the size best fit settles on, not the smallest allowed size that
        // CheckFit tests. The lower bound is the same in both places.
        const float size = t.BestFit ? render::FitFontSize(styled, o, {local.w, local.h},
                                                           std::min(t.MinFontSize, t.FontSize), _metrics)
                                     : t.FontSize;
        const auto laid = Layout(t, size);
        // The glyphs stand about a font size high a line; the line gap above and below is air.
        const float inkHeight =
            size * t.LineSpacing * static_cast<float>(std::max<size_t>(laid.lines.size(), 1));
        // Fractions of the local box carry the text's size over to window pixels at whatever scale
        // the canvas has. A text of 100 x 20 in a local box of 200 x 50 gives 0.5 and 0.4, so on a
        // screen box of 400 x 100 it takes 200 x 40. The cap at 1 keeps overflowing text within
        // its box here; CheckFit is what reports the overflow.
        const float fw = std::min(1.0f, laid.width / local.w), fh = std::min(1.0f, inkHeight / local.h);
        const float w = screen.W() * fw, h = screen.H() * fh;
        // The text is centred first, and the four edge alignments below override one axis each. In
        // the example above, centring puts it 100 from the left and 30 from the top.
        float l = screen.l + (screen.W() - w) / 2, top = screen.t + (screen.H() - h) / 2;
        if (t.HorizontalAlign == render::HAlign::Left) l = screen.l;
        if (t.HorizontalAlign == render::HAlign::Right) l = screen.r - w;
        if (t.VerticalAlign == render::VAlign::Top) top = screen.t;
        if (t.VerticalAlign == render::VAlign::Bottom) top = screen.b - h;
        return {l, top, l + w, top + h};
    }

    // What the object itself draws: its visible graphics, a text by its glyphs. Blurred images
    // are shadows and see-through ones hit areas: neither counts.
    std::optional<Box> Own(GameObject* o) {
        auto* rect = o->GetComponent<ui::RectTransform>();
        if (!rect) return std::nullopt;
        std::vector<ui::Graphic*> graphics;
        o->GetComponents(graphics);
        std::optional<Box> own;
        for (const ui::Graphic* g : graphics) {
            if (!g->Enabled() || g->color.a <= 0) continue;
            if (auto* image = dynamic_cast<const ui::Image*>(g); image && image->Blur > 0) continue;
            Box box = Of(rect->ScreenRect());
            if (auto* text = dynamic_cast<const ui::Text*>(g)) {
                // The box already holds the full rect at this point, so an empty text has to be
                // skipped or it would claim that whole area.
                if (render::StripRichText(text->text).empty()) continue;
                box = TextExtent(*text, box);
            }
            own = own ? Union(*own, box) : box;
        }
        return own;
    }

    // The object and everything under it that shows, cut by a clip.
    std::optional<Box> Footprint(GameObject* o) {
        // Walk asks for footprints again at each level, and each one covers a whole subtree.
        // Without the cache a deep object would be measured once for every ancestor above it.
        if (auto it = _footprints.find(o); it != _footprints.end()) return it->second;
        std::optional<Box> box;
        if (o->ActiveInHierarchy()) {
            box = Own(o);
            for (GameObject* child : o->Children())
                if (auto c = Footprint(child)) box = box ? Union(*box, *c) : *c;
            // The clip is applied after the union, so it cuts the object's own graphics as well as
            // its children. If nothing is left inside the clip, the result is empty and the object
            // takes part in no collision.
            if (box)
                if (auto* clip = o->GetComponent<ui::RectClip>())
                    box = Intersect(*box, Of(clip->ScreenRect()));
        }
        _footprints[o] = box;
        return box;
    }

    void CheckSiblings(GameObject* parent) {
        // A slider's handle rides on its fill by design.
        if (parent->GetComponent<ui::Slider>()) return;
        std::vector<std::pair<GameObject*, Box>> shown;
        for (GameObject* child : parent->Children()) {
            // A child with MayOverlap is excused at this level only. Walk still goes into it and
            // compares its own children.
            if (!child->ActiveInHierarchy() || child->GetComponent<MayOverlap>()) continue;
            if (auto box = Footprint(child)) shown.emplace_back(child, *box);
        }
        const float tol = _options.Tolerance;
        // The boxes are whole footprints, so a grandchild that spills out of its panel shows up
        // here as a collision between the panel and its neighbour.
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const Box& a = shown[i].second;
                const Box& b = shown[j].second;
                auto both = Intersect(a, b);
                // Sharing exactly the tolerance is allowed: at 2, spans 0..100 and 98..200 pass,
                // while 0..100 and 97..200 share 3 and go on to the next test. Both axes must
                // exceed it, so a long but thin shared strip does not count.
                if (!both || both->W() <= tol || both->H() <= tol) continue;
                if (Covers(a, b, tol) || Covers(b, a, tol)) continue;
                char what[240];
                std::snprintf(what, sizeof what, "\"%s\" and \"%s\" overlap by %.0f x %.0f",
                              shown[i].first->Name().c_str(), shown[j].first->Name().c_str(), both->W(),
                              both->H());
                Problems.push_back({PathOf(parent), what});
            }
    }

    void CollectTarget(GameObject* o) {
        auto* control = o->GetComponent<ui::Selectable>();
        if (!control || !control->IsInteractable() || !control->Enabled()) return;
        const ui::Graphic* g = control->TargetGraphic.Get();
        // The graphic may sit on a different object from the control, so its owner's active state
        // is tested separately. Blocking by groups is read from the control's own object.
        if (!g || !g->RaycastTarget || !g->Owner()->ActiveInHierarchy() ||
            !ui::Graphic::GroupsOf(o).BlocksRaycasts)
            return;
        auto* rect = g->Rect();
        ui::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
        if (!canvas) return;
        const Rect local = g->HitRect();
        const Affine toScreen = canvas->WorldToScreen();
        std::optional<Box> box;
        // Two opposite corners are enough for a rect that is moved, scaled or flipped. Union puts
        // the edges in order, so t stays above b even when the transform turns y over.
        for (Vec2 corner : {Vec2{local.x, local.y}, Vec2{local.x + local.w, local.y + local.h}}) {
            const Vec2 s = toScreen.Apply(g->Owner()->TransformPoint(corner));
            const Box point{s.x, s.y, s.x, s.y};
            box = box ? Union(*box, point) : point;
        }
        // Canvas units, so the bar reads the same at any window size.
        const float k = canvas->ScaleFactor() > 0 ? 1 / canvas->ScaleFactor() : 1;
        _targets.emplace_back(o, Box{box->l * k, box->t * k, box->r * k, box->b * k});
    }

    render::ITextMetrics& _metrics;
    ScreenCheckOptions _options;
    std::vector<std::pair<GameObject*, Box>> _targets;
    // A stored empty value means the object was measured and shows nothing; a missing entry means
    // it has not been measured yet.
    std::unordered_map<GameObject*, std::optional<Box>> _footprints;
};

}  // namespace

std::vector<ScreenProblem> CheckTree(GameObject* root, render::ITextMetrics& metrics,
                                     const ScreenCheckOptions& options) {
    Checker checker(metrics, options);
    // A null root gives an empty list, since the target check then has nothing to look at.
    if (root) checker.Walk(root);
    checker.CheckTargets();
    // Problems is a member, not a local variable, so it would be copied without the explicit move.
    return std::move(checker.Problems);
}

std::vector<ScreenProblem> CheckScene(Scene& scene, render::ITextMetrics& metrics,
                                      const ScreenCheckOptions& options) {
    std::vector<ScreenProblem> all;
    for (GameObject* root : scene.Roots()) {
        // Only roots that carry a Canvas are checked. Each gets its own checker, so widgets under
        // two different roots are not compared.
        if (!root->GetComponent<ui::Canvas>()) continue;
        auto found = CheckTree(root, metrics, options);
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

}  // namespace engine::screens
