#include "app/ScreenCheckRun.h"

#ifdef CLEARWAY_HAVE_SDL

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "app/ScreenShow.h"
#include "engine/render/Contrast.h"
#include "engine/render/DrawList.h"
#include "engine/render/RichText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/screens/ScreenCatalogue.h"
#include "engine/screens/ScreenCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/economy/GameData.h"
#include "game/economy/IUserProfileSource.h"
#include "game/play/PlayScene.h"
#include "game/play/ThemeColors.h"
#include "game/save/PrefsStore.h"
#include "game/style/Style.h"
#include "game/text/StringKey.h"
#include "game/ui/NodeManager.h"
#include "game/ui/UIBase.h"
#include "platform/sdl/App.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Renderer.h"

namespace app {

namespace {

// Long enough for every opening animation to have ended.
constexpr int kSettleFrames = 45;

using engine::Color;
using engine::render::ContrastRatio;

// Text at least this big (canvas units of the 1080-wide canvas: 36 px, or 28 px bold, at 540
// wide) is large and needs 3:1 instead of 4.5:1.
constexpr float kLargeText = 72;
constexpr float kLargeBoldText = 56;

std::string HexOf(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    char out[8];
    std::snprintf(out, sizeof out, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return out;
}

std::string PathOf(const engine::GameObject* o) {
    std::string path = o->Name();
    for (const engine::GameObject* p = o->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

// Draws a screen's list off screen, as the window would, and keeps each pixel's luminance.
class Picture {
public:
    explicit Picture(platform::sdl::FontLibrary& fonts) {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
        if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
        if (_renderer) _drawer = std::make_unique<platform::sdl::Renderer>(_renderer, fonts);
        for (int i = 0; i < 256; ++i) {
            const float v = static_cast<float>(i) / 255.0f;
            _linear[static_cast<size_t>(i)] = engine::render::RelativeLuminance({v, 0, 0, 1}) / 0.2126f;
        }
    }
    ~Picture() {
        _drawer.reset();
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_surface) SDL_FreeSurface(_surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool Ok() const { return _drawer != nullptr; }

    void Draw(const engine::render::DrawList& list) {
        _drawer->Draw(list);
        SDL_RenderPresent(_renderer);
        _lum.resize(static_cast<size_t>(kW) * kH);
        const auto* px = static_cast<const uint8_t*>(_surface->pixels);
        for (int y = 0; y < kH; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(px + static_cast<ptrdiff_t>(y) * _surface->pitch);
            for (int x = 0; x < kW; ++x) {
                const uint32_t p = row[x];
                _lum[static_cast<size_t>(y) * kW + static_cast<size_t>(x)] =
                    0.2126f * _linear[(p >> 16) & 0xFF] + 0.7152f * _linear[(p >> 8) & 0xFF] +
                    0.0722f * _linear[p & 0xFF];
            }
        }
    }
    // The median grey of the pixels in a box (window pixels), an outset frame of it when
    // ring > 0.
    Color Median(engine::Rect r, float ring = 0) const {
        std::vector<float> v;
        const int l = std::max(0, static_cast<int>(r.x - ring)),
                  t = std::max(0, static_cast<int>(r.y - ring));
        const int rr = std::min(kW, static_cast<int>(r.x + r.w + ring)),
                  b = std::min(kH, static_cast<int>(r.y + r.h + ring));
        for (int y = t; y < b; ++y)
            for (int x = l; x < rr; ++x) {
                const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                if (ring > 0 && inside) continue;
                v.push_back(_lum[static_cast<size_t>(y) * kW + static_cast<size_t>(x)]);
            }
        return engine::render::MedianGrey(v);
    }

    static constexpr int kW = 1080, kH = 1920;

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<platform::sdl::Renderer> _drawer;
    std::array<float, 256> _linear{};
    std::vector<float> _lum;
};

struct Finding {
    float Ratio = 21;
    std::string Line;
};

// Contrast on the screen as drawn: each text and icon against the median of what lies behind
// its box (drawn without texts and icons), each button against what surrounds it unless its
// label or icon stands out from the button itself.
class ContrastCheck {
public:
    ContrastCheck(Picture& picture, platform::sdl::FontLibrary& fonts) : _picture(picture), _fonts(fonts) {}

    std::vector<Finding> Check(engine::Scene& scene, Runtime& runtime) {
        std::vector<Finding> found;
        engine::render::DrawList list;
        list.Width = Picture::kW;
        list.Height = Picture::kH;
        runtime.Collector().Collect(scene, list);
        list.ClearColor = game::kPlayBackground;
        _picture.Draw(list);
        std::vector<engine::ui::Graphic*> marks;  // texts and icons
        std::vector<engine::ui::Button*> buttons;
        // A pop-up dims what lies under it, texts and all: only the screen on top is read.
        if (game::UIBase* top = game::NodeManager::TopScreen())
            Gather(top->FocusRoot(), marks, buttons);
        else
            for (engine::GameObject* root : scene.Roots()) Gather(root, marks, buttons);
        // Buttons against their surround, on the full picture.
        for (engine::ui::Button* b : buttons) CheckButton(*b, found);
        for (auto* g : marks) g->SetEnabled(false);
        list.Clear();
        list.Width = Picture::kW;
        list.Height = Picture::kH;
        runtime.Collector().Collect(scene, list);
        list.ClearColor = game::kPlayBackground;
        _picture.Draw(list);
        for (auto* g : marks) g->SetEnabled(true);
        for (auto* g : marks) CheckMark(*g, found);
        return found;
    }

private:
    static float GroupAlpha(const engine::GameObject* o) { return engine::ui::Graphic::GroupsOf(o).Alpha; }
    static void Gather(engine::GameObject* o, std::vector<engine::ui::Graphic*>& marks,
                       std::vector<engine::ui::Button*>& buttons) {
        if (!o || !o->ActiveInHierarchy()) return;
        // An inactive control (a day of another month, a spent button) is exempt, its label too.
        if (auto* control = o->GetComponent<engine::ui::Selectable>(); control && !control->IsInteractable())
            return;
        for (const auto& c : o->Components()) {
            if (!c->Enabled()) continue;
            if (auto* t = dynamic_cast<engine::ui::Text*>(c.get())) {
                if (!engine::render::StripRichText(t->text).empty()) marks.push_back(t);
            } else if (auto* i = dynamic_cast<engine::ui::Icon*>(c.get())) {
                marks.push_back(i);
            } else if (auto* b = dynamic_cast<engine::ui::Button*>(c.get())) {
                if (b->IsInteractable()) buttons.push_back(b);
            }
        }
        for (engine::GameObject* child : o->Children()) Gather(child, marks, buttons);
    }
    void CheckMark(engine::ui::Graphic& g, std::vector<Finding>& found) {
        const float alpha = GroupAlpha(g.Owner());
        // Faded out or nearly so: not meant to be read now.
        if (alpha < 0.5f || g.color.a < 0.3f || !g.Rect()) return;
        const engine::Rect box = g.Rect()->ScreenRect();
        if (box.w < 2 || box.h < 2 || box.x >= Picture::kW || box.y >= Picture::kH) return;
        const Color behind = _picture.Median(box);
        const Color shown = engine::render::Over(g.FinalColor(alpha), behind);
        float need = engine::render::kLargeTextContrast;
        std::string what = "icon";
        if (auto* t = dynamic_cast<engine::ui::Text*>(&g)) {
            const float size = t->ShownFontSize(_fonts);
            const bool large = size >= kLargeText || (t->Bold && size >= kLargeBoldText);
            need = large ? engine::render::kLargeTextContrast : engine::render::kTextContrast;
            what = "text \"" + engine::render::StripRichText(t->text).substr(0, 40) + "\"";
            if (t->RichText) {
                // Each coloured part of a rich text is read on its own.
                std::vector<engine::render::RichTextRun> runs;
                engine::render::ParseRichText(t->text, t->color, t->Bold, runs);
                for (const auto& run : runs) {
                    Color c = run.color;
                    c.a *= alpha;
                    Report(g, what, engine::render::Over(c, behind), behind, need, found);
                }
                return;
            }
        }
        Report(g, what, shown, behind, need, found);
    }
    void CheckButton(engine::ui::Button& b, std::vector<Finding>& found) {
        auto* rect = b.Owner()->GetComponent<engine::ui::RectTransform>();
        if (!rect || GroupAlpha(b.Owner()) < 0.5f) return;
        const engine::Rect r = rect->ScreenRect();
        if (r.w < 8 || r.h < 8) return;
        const engine::Rect inner{r.x + r.w * 0.2f, r.y + r.h * 0.2f, r.w * 0.6f, r.h * 0.6f};
        const Color fill = _picture.Median(inner);
        const Color around = _picture.Median(r, 10);
        if (ContrastRatio(fill, around) >= engine::render::kLargeTextContrast) return;
        // A button told by what it shows (a label, an icon, a sample of a colour) rather than
        // by its edge: that must stand out from the button.
        if (StandsOut(b.Owner(), b.TargetGraphic.Get(), fill)) return;
        Report(b, "button", fill, around, engine::render::kLargeTextContrast, found);
    }
    static bool StandsOut(engine::GameObject* o, const engine::ui::Graphic* own, Color fill) {
        if (!o->ActiveInHierarchy()) return false;
        for (const auto& c : o->Components()) {
            auto* g = dynamic_cast<engine::ui::Graphic*>(c.get());
            // The button's own fill is what is measured; its own icon (a star that is a button)
            // is what it shows.
            if (!g || (g == own && dynamic_cast<engine::ui::Image*>(g)) || !c->Enabled()) continue;
            if (auto* image = dynamic_cast<engine::ui::Image*>(g); image && image->Blur > 0) continue;
            const Color shown = engine::render::Over(g->FinalColor(GroupAlpha(o)), fill);
            if (ContrastRatio(shown, fill) >= engine::render::kLargeTextContrast) return true;
        }
        for (engine::GameObject* child : o->Children())
            if (StandsOut(child, own, fill)) return true;
        return false;
    }
    static void Report(engine::Component& c, const std::string& what, Color shown, Color behind, float need,
                       std::vector<Finding>& found) {
        const float ratio = ContrastRatio(shown, behind);
        if (ratio >= need) return;
        char line[400];
        std::snprintf(
            line, sizeof line, "%s: contrast %.2f:1 of %s %s on %s, needs %.1f:1 (nearest passing %s)",
            PathOf(c.Owner()).c_str(), ratio, what.c_str(), HexOf(shown).c_str(), HexOf(behind).c_str(), need,
            HexOf(engine::render::NearestPassing(shown, behind, need)).c_str());
        found.push_back({ratio, line});
    }

    Picture& _picture;
    platform::sdl::FontLibrary& _fonts;
};

}  // namespace

int CheckScreens(platform::sdl::App& window, const std::string& only) {
    using engine::screens::ScreenCatalogue;
    const std::vector<std::string> names =
        only.empty() ? ScreenCatalogue::Names() : std::vector<std::string>{only};
    SampleProfile profile;
    Runtime runtime;
    engine::Engine& engine = runtime.GetEngine();
    engine::Scene& scene = engine.GetScene();
    // A canvas unit is a pixel at the reference size.
    engine.SetWindowSize(1080, 1920);
    // The nine languages, then the pseudo-language: longer texts that must still fit.
    std::vector<std::string_view> languages(game::StringKey::Languages.begin(),
                                            game::StringKey::Languages.end());
    languages.push_back(game::StringKey::PseudoLanguage);
    int problems = 0;
    Picture picture(window.Fonts());
    ContrastCheck contrast(picture, window.Fonts());
    Finding worst;
    if (!picture.Ok()) std::printf("cannot draw off screen: contrast not checked\n");
    // The board: every theme's lines against the play background.
    for (int i = 0; i < game::ThemeColors::Count; ++i) {
        const Color line = game::ThemeColors::GetColor(i);
        const float ratio = ContrastRatio(line, game::kPlayBackground);
        if (ratio >= engine::render::kLargeTextContrast) continue;
        std::printf("board [theme %d]: contrast %.2f:1 of lines %s on %s, needs 3.0:1 (nearest passing %s)\n",
                    i, ratio, HexOf(line).c_str(), HexOf(game::kPlayBackground).c_str(),
                    HexOf(engine::render::NearestPassing(line, game::kPlayBackground, 3)).c_str());
        ++problems;
    }
    for (const std::string& name : names) {
        for (std::string_view language : languages) {
            game::StringKey::ClearUnknownKeys();
            scene.Clear();
            // Each build starts from a fresh installation in that language.
            game::PrefsStore::OpenInMemory();
            game::GameData::Reset();
            game::NodeManager::Reset();
            profile.Language = std::string(language);
            game::GameData::SetProfileSource(&profile);
            game::GameData::SetData();
            runtime.Collector().Language = std::string(language);
            ScreenCatalogue::Build(name, scene, language);
            for (int i = 0; i < kSettleFrames; ++i) engine.Step(1.0 / 60);
            engine::screens::ScreenCheckOptions options;
            options.Language = language;
            // The gallery packs widget samples side by side; it is a sheet, not a screen to tap.
            options.MinTarget = name == "gallery" ? 0 : game::style::kMinTarget;
            for (const auto& p : engine::screens::CheckScene(scene, window.Fonts(), options)) {
                std::printf("%s [%.*s] %s: %s\n", name.c_str(), static_cast<int>(language.size()),
                            language.data(), p.Path.c_str(), p.What.c_str());
                ++problems;
            }
            // A key the strings file lacks shows as the key itself.
            for (const std::string& key : game::StringKey::UnknownKeys()) {
                std::printf("%s [%.*s] text key \"%s\" is not in the strings file\n", name.c_str(),
                            static_cast<int>(language.size()), language.data(), key.c_str());
                ++problems;
            }
            if (!picture.Ok()) continue;
            for (const Finding& f : contrast.Check(scene, runtime)) {
                std::printf("%s [%.*s] %s\n", name.c_str(), static_cast<int>(language.size()),
                            language.data(), f.Line.c_str());
                if (f.Ratio < worst.Ratio)
                    worst = {f.Ratio, name + " [" + std::string(language) + "] " + f.Line};
                ++problems;
            }
        }
    }
    scene.Clear();
    game::GameData::SetProfileSource(nullptr);
    if (!worst.Line.empty()) std::printf("lowest contrast: %s\n", worst.Line.c_str());
    std::printf("checked %zu screens in %zu languages: %d problems\n", names.size(), languages.size(),
                problems);
    std::fflush(stdout);
    return problems == 0 ? 0 : 1;
}

}  // namespace app

#endif
