/*
 * Measures a label and turns it into a draw command. Both jobs split the text into runs of one
 * colour and weight, by parsing tags or as a single run over the whole string. The measuring
 * methods work in canvas units, while Emit multiplies sizes by the placement's scale.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Placement.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Text::PreferredWidth(render::ITextMetrics& metrics) const {
    std::vector<render::RichTextRun> runs;
    if (RichText)
        render::ParseRichText(text, color, Bold, runs);
    else
        runs.push_back({0, static_cast<uint32_t>(text.size()), color, Bold});
    // The width carries over from run to run, since a tag can change the style in mid-line; only a
    // newline ends a line. For "ab", then a bold "c\nd", the first line is ab plus bold c and the
    // second is d.
    float best = 0, line = 0;
    for (const auto& r : runs) {
        std::string_view piece = std::string_view(text).substr(r.Begin, r.End - r.Begin);
        size_t nl;
        while ((nl = piece.find('\n')) != std::string_view::npos) {
            line += metrics.MeasureWidth(piece.substr(0, nl), FontSize, r.bold);
            best = std::max(best, line);
            line = 0;
            piece.remove_prefix(nl + 1);
        }
        line += metrics.MeasureWidth(piece, FontSize, r.bold);
    }
    // The last line has no newline to close it, so it is compared here.
    return std::max(best, line);
}

float Text::PreferredHeight(render::ITextMetrics& metrics) const {
    if (text.empty()) return 0;
    // Counts newlines in the raw text, so "a\nb" is two lines and a trailing newline adds one;
    // lines made by wrapping are not counted.
    size_t lines = 1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    return metrics.LineHeight(FontSize) * LineSpacing * static_cast<float>(lines);
}

float Text::ShownFontSize(render::ITextMetrics& metrics) const {
    if (!BestFit || text.empty()) return FontSize;
    std::vector<render::RichTextRun> runs;
    if (RichText)
        render::ParseRichText(text, color, Bold, runs);
    else
        runs.push_back({0, static_cast<uint32_t>(text.size()), color, Bold});
    std::vector<render::StyledText> styled;
    for (const auto& r : runs)
        styled.push_back({std::string_view(text).substr(r.Begin, r.End - r.Begin), r.color, r.bold});
    // Fitting runs on the unscaled rectangle and font size, so the result is in canvas units too.
    render::TextLayoutOptions o;
    o.fontSize = FontSize;
    o.wrap = Wrap;
    o.lineSpacing = LineSpacing;
    o.language = Language.empty() ? std::string_view("en") : std::string_view(Language);
    engine::Rect r = Rect()->LocalRect();
    return render::FitFontSize(styled, o, {r.w, r.h}, MinFontSize, metrics);
}

void Text::Emit(UiDrawContext& ctx) const {
    if (text.empty()) return;
    engine::Rect r = Rect()->LocalRect();
    // Placed by its centre, so the box below can be rebuilt around that point and the rotation
    // passed separately.
    render::Placement p = render::Place(ctx.LocalToScreen, {r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    Color c = FinalColor(ctx.Alpha);
    if (RichText) {
        render::ParseRichText(text, c, Bold, ctx.ScratchRuns);
    } else {
        // The scratch lists belong to the draw context and are reused between graphics, so old
        // runs must go first.
        ctx.ScratchRuns.clear();
        ctx.ScratchRuns.push_back({0, static_cast<uint32_t>(text.size()), c, Bold});
    }
    render::TextCmd cmd;
    cmd.runs = render::AddRichText(ctx.List, text, ctx.ScratchRuns, ctx.ScratchTextRuns);
    Vec2 size{r.w * p.scale.x, r.h * p.scale.y};
    cmd.box = {p.center.x - size.x * 0.5f, p.center.y - size.y * 0.5f, size.x, size.y};
    cmd.fontSize = FontSize * p.scale.y;
    // The minimum never exceeds the font size: size 24 with minimum 32 at scale 2 gives 48, not
    // 64. Zero goes with best fit off.
    cmd.minFontSize = BestFit ? std::min(MinFontSize, FontSize) * p.scale.y : 0;
    cmd.hAlign = HorizontalAlign;
    cmd.vAlign = VerticalAlign;
    cmd.wrap = Wrap;
    cmd.lineSpacing = LineSpacing;
    cmd.rotation = p.rotation;
    std::strncpy(cmd.language, Language.empty() ? ctx.Language : Language.c_str(), sizeof(cmd.language) - 1);
    // strncpy writes no terminator when the name fills the space it was given.
    cmd.language[sizeof(cmd.language) - 1] = '\0';
    ctx.List.Add(cmd);
}

}  // namespace engine::ui
