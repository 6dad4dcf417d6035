/*
 * Builds the single style sheet that screens read, and supplies the colour arithmetic for checking
 * it. The constructor runs on the first Sheet() call and works upwards: palette, fonts, radii,
 * spacing and shadows come first, then the button, panel, close, tint and badge styles made from
 * them. AllColors and AllFontSizes flatten finished values into named lists. For a translucent
 * colour, Over has to come before Contrast, because Luminance ignores alpha.
 */
#include "game/style/Style.h"

#include <algorithm>
#include <cmath>

namespace game::style {

namespace {
// Takes 0xRRGGBB: the shifts bring red and green into the low byte and each cast drops the bits
// above it. Alpha is rounded to a byte, so 0.55 becomes 140 (140.25 before rounding). It must stay
// within 0 to 1 or the cast wraps.
constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return Color::Rgba8(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                        static_cast<uint8_t>(rgb), static_cast<uint8_t>(std::lround(alpha * 255)));
}
// Undoes the sRGB transfer curve for one channel in 0 to 1, since luminance may only be summed
// from linear light: 0.5 gives about 0.214. Near black the curve is a straight line, hence the two
// branches.
float Linear(float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

// Built on first use and kept until the program ends, so callers may hold on to the reference.
const Style& Style::Sheet() {
    static const Style sheet;
    return sheet;
}

// Order matters here: later blocks copy values from earlier ones, so a colour, radius or shadow
// changed after its use would not reach the styles already built.
Style::Style() {
    Colors.Background = Hex(0xF3F5FB);
    Colors.Surface = Hex(0xFFFFFF);
    Colors.SurfaceAlt = Hex(0xE9EDF7);
    Colors.Outline = Hex(0xD5DBEA);
    // Icons and texts below stand 3:1 (text 4.5:1) against the cards they sit on; each was moved
    // the shortest way (towards black or white) to get there.
    Colors.InkFaint = Hex(0x8E929C);
    Colors.Ink = Hex(0x1E2440);
    Colors.InkMuted = Hex(0x59617F);
    Colors.InkOnDark = Hex(0xFFFFFF);
    Colors.Accent = Hex(0x5B50D6);
    Colors.AccentPressed = Hex(0x4A40B8);
    Colors.Reward = Hex(0x16804F);
    Colors.Danger = Hex(0xC7373F);
    Colors.Coin = Hex(0xAD8129);
    Colors.Heart = Hex(0xCF455E);
    Colors.Star = Hex(0xB68F2C);
    Colors.Success = Hex(0x248655);
    Colors.Dot = Hex(0xE5484D);
    Colors.Scrim = Hex(0x1F2541, 0.55f);

    // Caption sits exactly on FontSizes::Minimum, so it cannot shrink further. Pill is far beyond
    // half of a 128-unit button (64) and relies on being clamped when drawn.
    Fonts = {.Caption = 32, .Body = 40, .Label = 46, .Title = 60, .Display = 96};
    Radius = {.Small = 16, .Medium = 28, .Large = 44, .Pill = 999};
    Space = {.XS = 8, .S = 16, .M = 24, .L = 40, .XL = 64};
    // Shadows in the ink's hue rather than black keep the page calm.
    CardShadow = {{0, 8}, 28, Hex(0x1F2541, 0.10f)};
    RaisedShadow = {{0, 6}, 16, Hex(0x1F2541, 0.18f)};
    DialogShadow = {{0, 18}, 56, Hex(0x1F2541, 0.22f)};

    // Shared shape of the filled buttons: only the colours and the shadow vary, while height, pill
    // corners, label size and bold type stay the same.
    auto button = [&](Color fill, Color pressed, Color label, Shadow shadow) {
        return ButtonStyle{fill, pressed, label, 128, Radius.Pill, Fonts.Label, true, shadow};
    };
    // Slots are indexed by enum value and the array is sized from kButtons. A new Button must
    // therefore be added to kButtons as well: a sixth one would have index 5, past the end of five
    // slots. Panels and badges follow the same rule.
    _buttons[static_cast<size_t>(Button::Primary)] =
        button(Colors.Accent, Colors.AccentPressed, Colors.InkOnDark, RaisedShadow);
    _buttons[static_cast<size_t>(Button::Secondary)] =
        button(Colors.SurfaceAlt, Hex(0xDCE2F0), Colors.Ink, Shadow{});
    _buttons[static_cast<size_t>(Button::Reward)] =
        button(Colors.Reward, Hex(0x106B41), Colors.InkOnDark, RaisedShadow);
    _buttons[static_cast<size_t>(Button::Danger)] =
        button(Colors.Danger, Hex(0xA92C33), Colors.InkOnDark, RaisedShadow);
    // A text-only button ("No, thanks") over a card.
    _buttons[static_cast<size_t>(Button::Ghost)] = {
        Color::Clear(), Hex(0x1F2541, 0.06f), Colors.InkMuted, 96, Radius.Pill, Fonts.Body, false, Shadow{}};

    // The page fills the screen, so it has square corners and casts no shadow.
    _panels[static_cast<size_t>(Panel::Page)] = {Colors.Background, Colors.Ink, Colors.InkMuted, 0,
                                                 Space.L,           Shadow{}};
    // Padding is 24 + 8 = 32, between the M and L steps of the spacing scale.
    _panels[static_cast<size_t>(Panel::Card)] = {Colors.Surface, Colors.Ink,  Colors.InkMuted,
                                                 Radius.Medium,  Space.M + 8, CardShadow};
    _panels[static_cast<size_t>(Panel::Dialog)] = {Colors.Surface, Colors.Ink, Colors.InkMuted,
                                                   Radius.Large,   Space.L,    DialogShadow};
    // The short tip ("NoAdTips") that floats over whatever is open.
    _panels[static_cast<size_t>(Panel::Toast)] = {Hex(0x1F2541, 0.92f), Colors.InkOnDark, Hex(0xC9CEE3),
                                                  Radius.Pill,          Space.M,          RaisedShadow};

    // Tint, picture size and inset. The sizes are below kMinTarget (144), so the tap area has to
    // be made larger than the picture. The array length is a literal 3 in the header and must grow
    // with the Close enum.
    _closes[static_cast<size_t>(Close::Dialog)] = {Colors.InkMuted, 104, 28};
    _closes[static_cast<size_t>(Close::Panel)] = {Colors.InkMuted, 96, 32};
    _closes[static_cast<size_t>(Close::Reward)] = {Colors.InkMuted, 96, 36};

    // Replaces the alpha instead of multiplying it: GuideScrim comes out at 0.78 although Scrim
    // itself is at 0.55.
    auto faded = [](Color c, float alpha) { return Color{c.r, c.g, c.b, alpha}; };
    Tint.DangerWash = faded(Colors.Danger, 0.28f);
    Tint.TimerInk = Color::Black();
    Tint.TimerAlarm = {1, 0, 0, 1};
    Tint.StarGlow = faded(Colors.Star, 0.25f);
    Tint.WheelGlow = faded(Colors.Surface, 0.55f);
    Tint.LockShade = faded(Colors.Ink, 0.5f);
    Tint.CupBack = faded(Color::White(), 0.3f);
    Tint.FutureDay = faded(Colors.InkMuted, 0.4f);
    Tint.GuideScrim = faded(Colors.Scrim, 0.78f);
    // The end colours keep their hue at alpha 0, so a blend towards them still heads for that hue
    // while it vanishes.
    Tint.SparkleEnd = faded(Colors.Coin, 0);
    Tint.BurstEnd = faded(Colors.Accent, 0);
    Tint.FlyingCoin = Color::Rgba8(255, 196, 46);
    Tint.TipFill = Color::Rgba8(38, 44, 58, 230);
    Tint.TipInk = Color::White();
    // Reads the toast panel back, so the panels must be filled in before this line.
    Tint.KeyListFill = faded(_panels[static_cast<size_t>(Panel::Toast)].Fill, 1);

    auto badge = [&](Color fill, Color text) {
        return BadgeStyle{fill, text, 56, Radius.Pill, Fonts.Caption, Space.M};
    };
    _badges[static_cast<size_t>(Badge::Hard)] = badge(Hex(0xB65800), Colors.InkOnDark);
    _badges[static_cast<size_t>(Badge::SuperHard)] = badge(Hex(0xC03866), Colors.InkOnDark);
    _badges[static_cast<size_t>(Badge::Nightmare)] = badge(Hex(0x3A2C6E), Colors.InkOnDark);
    _badges[static_cast<size_t>(Badge::Info)] = badge(Colors.SurfaceAlt, Colors.Ink);
}

// The switch has no default, which lets compilers warn when a new enumerator lacks a case. The "?"
// after it answers values cast from outside the enum.
std::string_view Style::Name(Button b) {
    switch (b) {
        case Button::Primary:
            return "Primary";
        case Button::Secondary:
            return "Secondary";
        case Button::Reward:
            return "Reward";
        case Button::Danger:
            return "Danger";
        case Button::Ghost:
            return "Ghost";
    }
    return "?";
}
std::string_view Style::Name(Panel p) {
    switch (p) {
        case Panel::Page:
            return "Page";
        case Panel::Card:
            return "Card";
        case Panel::Dialog:
            return "Dialog";
        case Panel::Toast:
            return "Toast";
    }
    return "?";
}
std::string_view Style::Name(Badge b) {
    switch (b) {
        case Badge::Hard:
            return "Hard";
        case Badge::SuperHard:
            return "SuperHard";
        case Badge::Nightmare:
            return "Nightmare";
        case Badge::Info:
            return "Info";
    }
    return "?";
}

// Returns copies in a fixed order: palette, shadows, then buttons, panels and badges.
std::vector<NamedColor> Style::AllColors() const {
    std::vector<NamedColor> out = {
        {"Background", Colors.Background},
        {"Surface", Colors.Surface},
        {"SurfaceAlt", Colors.SurfaceAlt},
        {"Outline", Colors.Outline},
        {"Ink", Colors.Ink},
        {"InkMuted", Colors.InkMuted},
        {"InkOnDark", Colors.InkOnDark},
        {"Accent", Colors.Accent},
        {"AccentPressed", Colors.AccentPressed},
        {"Reward", Colors.Reward},
        {"Danger", Colors.Danger},
        {"Coin", Colors.Coin},
        {"Heart", Colors.Heart},
        {"Star", Colors.Star},
        {"Success", Colors.Success},
        {"Dot", Colors.Dot},
        {"Scrim", Colors.Scrim},
        {"CardShadow", CardShadow.color},
        {"RaisedShadow", RaisedShadow.color},
        {"DialogShadow", DialogShadow.color},
    };
    // The parts of one style share its name, told apart only by order: fill, pressed, label. Names
    // also repeat across groups ("Reward" is both a palette colour and a button), so the list
    // cannot serve as a lookup by name.
    for (Button b : kButtons) {
        out.push_back({Name(b), Of(b).Fill});
        out.push_back({Name(b), Of(b).Pressed});
        out.push_back({Name(b), Of(b).Label});
    }
    for (Panel p : kPanels) {
        out.push_back({Name(p), Of(p).Fill});
        out.push_back({Name(p), Of(p).Text});
        out.push_back({Name(p), Of(p).TextMuted});
    }
    for (Badge b : kBadges) {
        out.push_back({Name(b), Of(b).Fill});
        out.push_back({Name(b), Of(b).Text});
    }
    return out;
}

// Lists the scale first, then the size each button and badge really uses, so a style that strays
// from the scale shows up too.
std::vector<NamedSize> Style::AllFontSizes() const {
    std::vector<NamedSize> out = {{"Caption", Fonts.Caption},
                                  {"Body", Fonts.Body},
                                  {"Label", Fonts.Label},
                                  {"Title", Fonts.Title},
                                  {"Display", Fonts.Display}};
    for (Button b : kButtons) out.push_back({Name(b), Of(b).FontSize});
    for (Badge b : kBadges) out.push_back({Name(b), Of(b).FontSize});
    return out;
}

// Green weighs most because the eye is most sensitive to it; the weights add up to 1, so white
// gives 1 and black 0.
float Luminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

// Sorting the two luminances makes the argument order irrelevant. The 0.05 keeps the divisor above
// zero: white on black gives 1.05 / 0.05 = 21, equal colours give 1.
float Contrast(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Treats `under` as opaque and ignores its alpha; the result is opaque. White at 0.3 over black
// gives 0.3 in each channel.
Color Over(Color top, Color under) {
    float a = std::clamp(top.a, 0.f, 1.f);
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

}  // namespace game::style
