#pragma once
#include <string>

#include "engine/render/TextMetrics.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A label laid out in its rectangle. Colour tags (<color=#RRGGBB>...</color>) are drawn as
// coloured runs; measuring goes through the front end's text metrics.
class Text : public Graphic {
public:
    std::string text;
    float FontSize = 40;  // canvas units
    bool Bold = false;
    bool RichText = true;
    bool Wrap = false;
    float LineSpacing = 1;
    render::HAlign HorizontalAlign = render::HAlign::Center;
    render::VAlign VerticalAlign = render::VAlign::Middle;
    // Best fit: shrink from FontSize down to MinFontSize until the text fits its rectangle.
    bool BestFit = false;
    // 32: the smallest size that reads at arm's length on the 1080-wide canvas.
    float MinFontSize = 32;
    // Empty: the game's language. Set where one screen shows several (a language picker).
    std::string Language;

    Text() { RaycastTarget = false; }  // labels rarely catch pointers; their buttons do

    // Size of the text as shown (tags removed), in canvas units; lines split at '\n'.
    float PreferredWidth(render::ITextMetrics& metrics) const;
    float PreferredHeight(render::ITextMetrics& metrics) const;
    // The size it is drawn at (canvas units): FontSize, or less with best fit.
    float ShownFontSize(render::ITextMetrics& metrics) const;

    void Emit(UiDrawContext& ctx) const override;
};

}  // namespace engine::ui
