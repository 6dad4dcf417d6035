#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// A glyph of the icon font, by name ("favorite", "settings"), centred in its rectangle and
// tinted with color like text. Drawn through the text path by codepoint: the front end sends
// private-use codepoints to the icon font, so a glyph also works inline in a label (Glyph()).
// An unknown name is logged once and draws nothing; so does a missing font.
class Icon : public Graphic {
public:
    std::string Name;
    float Size = 0;  // canvas units; 0: the smaller side of the rectangle

    Icon() { RaycastTarget = false; }  // the button around it catches the tap

    void Emit(UiDrawContext& ctx) const override;

    struct Entry {
        std::string_view Name;
        char32_t Codepoint;
    };
    // The icons the game uses, sorted by name.
    static std::span<const Entry> Names();
    static std::optional<char32_t> Codepoint(std::string_view name);
    // The icon as UTF-8, to put in a text; empty for an unknown name.
    static std::string Glyph(std::string_view name);

private:
    mutable std::string _reported;  // the unknown name already logged
};

}  // namespace engine::ui
