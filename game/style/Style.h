#pragma once
// The look of every screen in one place: a calm, light palette, one accent kept for the main
// action, soft shadows and rounded corners. Screens take colours and sizes from here by name and
// hold no literals of their own. Sizes are canvas units of the 1080 x 1920 reference canvas.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game::style {

using engine::Color;

struct Shadow {
    engine::Vec2 Offset;  // down and right, canvas units
    float Blur = 0;       // width of the soft edge
    Color color = Color::Clear();
};

struct Palette {
    Color Background;  // behind everything
    Color Surface;     // cards and dialogs
    Color SurfaceAlt;  // wells, tracks, secondary buttons
    Color Outline;     // hairlines and dividers
    Color InkFaint;    // icons of what is spent or not yet earned (a lost heart, an unlit star)
    Color Ink;         // text
    Color InkMuted;    // secondary text
    Color InkOnDark;   // text on dark or saturated fills
    Color Accent;      // primary buttons, and nothing else
    Color AccentPressed;
    Color Reward;  // buttons that play an ad for a prize
    Color Danger;
    Color Coin;  // icon tints
    Color Heart;
    Color Star;
    Color Success;
    Color Dot;    // the red availability dot
    Color Scrim;  // behind a pop-up
};

// Translucent layers and one-off inks the screens lay over the palette.
struct Tints {
    Color DangerWash;  // the head bar's last-seconds flash over the board
    Color TimerInk;    // the level timer, and the red it pulses to near the end
    Color TimerAlarm;
    Color StarGlow;    // the halo behind the level-passed cup
    Color WheelGlow;   // the halo at the spin wheel's hub
    Color LockShade;   // over a locked theme tile
    Color CupBack;     // the faded cup behind the challenge progress
    Color FutureDay;   // a calendar day still to come
    Color GuideScrim;  // the guide mask around the one thing to tap
    Color SparkleEnd;  // what the reward sparkles and the star burst fade to
    Color BurstEnd;
    Color FlyingCoin;
    Color TipFill;  // the floating tip and its text
    Color TipInk;
    Color KeyListFill;  // the key list is read over the board: the toast's fill, opaque
};

// Every control takes taps over at least 48 dp of a 360 dp wide play column: 144 units of the
// 1080-wide canvas (72 pixels at 540 wide), however small its picture.
inline constexpr float kMinTarget = 144;

struct FontSizes {
    // Nothing smaller is readable at arm's length on a phone showing the 1080-wide canvas.
    static constexpr float Minimum = 32;
    float Caption;
    float Body;
    float Label;  // buttons
    float Title;
    float Display;  // big numbers, the level-passed banner
};

struct Radii {
    float Small, Medium, Large;
    float Pill;  // clamp to half the height: a capsule
};

struct Spacing {
    float XS, S, M, L, XL;
};

enum class Button : uint8_t { Primary, Secondary, Reward, Danger, Ghost };
enum class Panel : uint8_t { Page, Card, Dialog, Toast };
enum class Badge : uint8_t { Hard, SuperHard, Nightmare, Info };
// The close buttons: on the home screen's dialogs, on the spin and theme panels, on the rewards.
enum class Close : uint8_t { Dialog, Panel, Reward };

struct CloseStyle {
    Color Tint;
    float Size;
    float Inset;  // from the card's top and right edges
};

struct ButtonStyle {
    Color Fill;
    Color Pressed;
    Color Label;
    float Height;
    float Radius;
    float FontSize;
    bool Bold;
    Shadow shadow;
};

struct PanelStyle {
    Color Fill;
    Color Text;
    Color TextMuted;
    float Radius;
    float Padding;
    Shadow shadow;
};

struct BadgeStyle {
    Color Fill;
    Color Text;
    float Height;
    float Radius;
    float FontSize;
    float PaddingX;
};

struct NamedColor {
    std::string_view Name;
    Color Value;
};
struct NamedSize {
    std::string_view Name;
    float Value;
};

class Style {
public:
    // The game's sheet.
    static const Style& Sheet();

    Palette Colors;
    FontSizes Fonts;
    Radii Radius;
    Spacing Space;
    Shadow CardShadow, RaisedShadow, DialogShadow;
    Tints Tint;

    const ButtonStyle& Of(Button b) const { return _buttons[static_cast<size_t>(b)]; }
    const PanelStyle& Of(Panel p) const { return _panels[static_cast<size_t>(p)]; }
    const BadgeStyle& Of(Badge b) const { return _badges[static_cast<size_t>(b)]; }
    const CloseStyle& Of(Close c) const { return _closes[static_cast<size_t>(c)]; }

    static constexpr std::array kButtons{Button::Primary, Button::Secondary, Button::Reward, Button::Danger,
                                         Button::Ghost};
    static constexpr std::array kPanels{Panel::Page, Panel::Card, Panel::Dialog, Panel::Toast};
    static constexpr std::array kBadges{Badge::Hard, Badge::SuperHard, Badge::Nightmare, Badge::Info};
    static std::string_view Name(Button b);
    static std::string_view Name(Panel p);
    static std::string_view Name(Badge b);

    // Every colour and font size the sheet hands out, named: for checks and the gallery's swatches.
    std::vector<NamedColor> AllColors() const;
    std::vector<NamedSize> AllFontSizes() const;

private:
    Style();
    std::array<ButtonStyle, kButtons.size()> _buttons{};
    std::array<PanelStyle, kPanels.size()> _panels{};
    std::array<BadgeStyle, kBadges.size()> _badges{};
    std::array<CloseStyle, 3> _closes{};
};

// Colour sums the checks need: relative luminance and contrast ratio of opaque colours (WCAG
// formulas), and a translucent colour laid over an opaque one.
float Luminance(Color c);
float Contrast(Color a, Color b);
Color Over(Color top, Color under);

}  // namespace game::style
