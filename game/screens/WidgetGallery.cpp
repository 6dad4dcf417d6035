/*
 * Draws one page that shows the style sheet at work: buttons, badges, panels, controls, icons,
 * pictures, a particle burst and sentences in the game's languages. Small helpers turn a sheet
 * entry into a widget tree, and one function per section takes its top edge and returns a card.
 * BuildWidgetGallery works out the heights first, stacks the sections and scales the page to fit.
 * The heights are needed both there and inside the sections, so the two must keep using the same
 * constants and helpers.
 */
#include "game/screens/WidgetGallery.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/economy/SpriteManager.h"
#include "game/style/Pictures.h"
#include "game/style/Style.h"
#include "game/text/StringKey.h"
#include "game/ui/HudWidgets.h"

namespace game {
namespace {

using namespace engine;
using namespace engine::ui;
using style::Style;

const Style& Sheet() {
    return Style::Sheet();
}

// Placed from the top-left corner of the parent, in canvas units with y down.
constexpr float kGap = 10;
// The panels start at 140 and are 96 high, so they end at 236 and leave 32 below.
constexpr float kBadgesHeight = 268;
// The lowest control, the input box, ends at 160 + 80 = 240, which leaves 24 below.
constexpr float kControlsHeight = 264;

// Must agree with the rows in Buttons, which start at 72 and 88 + Height. With a Height of 100
// they cover 72 to 172 and 188 to 288, and the card is 300 high.
float ButtonsHeight() {
    return 72 + 2 * Style::Sheet().Of(style::Button::Primary).Height + 28;
}

// At counts y upwards, so the sign is turned here: a y of 72 becomes an offset of -72 from the
// parent's top.
Widget Place(Widget w, float x, float y, float width, float height) {
    return std::move(w.Pin(anchor::TopLeft).At({x, -y}).Size({width, height}));
}

// Every label shrinks to fit its box, never below the sheet's minimum: one box holds the
// longest of the nine translations.
Widget Label(const std::string& name, const std::string& text, float size, Color color,
             render::HAlign align = render::HAlign::Center) {
    return hud::FitLabel(name, text, size, color, false).Tune<Text>([align](Text& t) {
        t.HorizontalAlign = align;
    });
}

// A panel of the sheet with its shadow behind it; content goes into its "Face".
Widget PanelOf(style::Panel kind, const std::string& name, float x, float y, float width, float height,
               std::vector<Widget> content) {
    const style::PanelStyle& p = Sheet().Of(kind);
    // A radius over half the height would be more than a round end needs, so it is capped: at a
    // height of 96 it is never more than 48.
    float radius = std::min(p.Radius, height / 2);
    Widget face = std::move(
        Box("Face").Stretch().RoundRect(p.Fill, radius).NoRaycast().AddChildren(std::move(content)));
    Widget panel = Place(Box(name), x, y, width, height);
    // The shadow is added before the face so that the face lies over it; a fully transparent
    // shadow gets no object at all.
    if (p.shadow.color.a > 0) panel.Children(hud::Shadow(p.shadow, radius, "Shadow"));
    return std::move(panel.Children(std::move(face)));
}

// A card of the page with a heading; rows sit below the heading.
Widget Section(const std::string& title, float x, float y, float width, float height,
               std::vector<Widget> rows) {
    const Style& s = Sheet();
    float pad = s.Of(style::Panel::Card).Padding;
    // The heading takes 12 to 60 from the card's top, which is why the sections start their
    // content at 72. It goes in as the first child, but its place is fixed, so the rows do not
    // move for it.
    rows.insert(rows.begin(), Place(Label("Heading", title, s.Fonts.Caption,
                                          s.Of(style::Panel::Card).TextMuted, render::HAlign::Left),
                                    pad, 12, width - 2 * pad, 48));
    // The title also serves as the card's object name.
    return PanelOf(style::Panel::Card, title, x, y, width, height, std::move(rows));
}

Widget ButtonOf(style::Button kind, const std::string& name, const std::string& text, float x, float y,
                float width, const char* icon = nullptr, bool interactable = true) {
    const style::ButtonStyle& b = Sheet().Of(kind);
    // The same cap as for panels, here against the height the sheet gives the button.
    float radius = std::min(b.Radius, b.Height / 2);
    Widget face = std::move(
        Box("Face").Stretch().RoundRect(b.Fill, radius).Button().Then([interactable](GameObject* o) {
            // The component is there because Button() comes earlier in the same chain; Then must
            // stay behind it.
            o->GetComponent<ui::Button>()->Interactable = interactable;
        }));
    // Extra left inset of the label, 0 without an icon.
    float textX = 0;
    if (icon) {
        face.Children(Box("Icon")
                          .Pin(anchor::Left)
                          .At({28, 0})
                          .Size({b.FontSize * 1.1f, b.FontSize * 1.1f})
                          .Graphic<Icon>([icon, c = b.Label](Icon& i) {
                              i.Name = icon;
                              i.color = c;
                          }));
        // Makes the label start at 62 + 20 = 82. The icon starts at 28 and is 1.1 times the font
        // size, so at a font size of 40 it ends at 72 and leaves 10 free; a much larger font would
        // run into the text.
        textX = 62;
    }
    face.Children(std::move(
        Label("Label", text, b.FontSize, b.Label).Stretch({textX + 20, 0}, {-16, 0}).Tune<Text>([b](Text& t) {
            t.Bold = b.Bold;
        })));
    Widget button = Place(Box(name), x, y, width, b.Height);
    if (b.shadow.color.a > 0) button.Children(hud::Shadow(b.shadow, radius, "Shadow"));
    return std::move(button.Children(std::move(face)));
}

// Has no position of its own, as the row's layout group sets it. Half of PaddingX goes to each
// side: with a padding of 24, a badge 170 wide leaves 146 for its label.
Widget BadgeOf(style::Badge kind, const std::string& text, float width) {
    const style::BadgeStyle& b = Sheet().Of(kind);
    return std::move(Box(std::string(Style::Name(kind)))
                         .Size({width, b.Height})
                         .RoundRect(b.Fill, std::min(b.Radius, b.Height / 2))
                         .NoRaycast()
                         .Children(std::move(Label("Label", text, b.FontSize, b.Text)
                                                 .Stretch({b.PaddingX / 2, 0}, {-b.PaddingX / 2, 0}))));
}

Widget Buttons(float y) {
    const Style& s = Sheet();
    // Both rows are spaced by the Primary height, while each button takes its own kind's height,
    // so a much taller kind would run into the row below. Across, the columns end at 298, 590 and
    // 972, with gaps of 22 and the left margin of 28 repeated on the right.
    float h = s.Of(style::Button::Primary).Height;
    return Section("Buttons", 40, y, 1000, ButtonsHeight(),
                   {ButtonOf(style::Button::Primary, std::string(Style::Name(style::Button::Primary)),
                             StringKey::GetWord("Claim"), 28, 72, 270),
                    ButtonOf(style::Button::Secondary, std::string(Style::Name(style::Button::Secondary)),
                             StringKey::GetWord("Restart"), 320, 72, 270),
                    ButtonOf(style::Button::Reward, std::string(Style::Name(style::Button::Reward)),
                             StringKey::GetWord("ClaimX2"), 612, 72, 360, "smart_display"),
                    ButtonOf(style::Button::Danger, std::string(Style::Name(style::Button::Danger)),
                             StringKey::GetWord("Close"), 28, 88 + h, 270),
                    ButtonOf(style::Button::Ghost, std::string(Style::Name(style::Button::Ghost)),
                             StringKey::GetWord("Home"), 320, 88 + h, 270),
                    ButtonOf(style::Button::Primary, "PrimaryDisabled", StringKey::GetWord("Continue"), 612,
                             88 + h, 360, nullptr, false)});
}

Widget BadgesAndPanels(float y) {
    const Style& s = Sheet();
    std::vector<Widget> rows;
    // Words and widths are matched to Style::kBadges by position: a new badge kind needs an entry
    // in both, and a new order there needs the same order here.
    const char* words[] = {"Hard", "SuperHard", "Nightmare", "Free"};
    // The widths add up to 890, and three gaps of 18 bring that to 944, exactly the width of the
    // row; widening one badge means narrowing another.
    const float widths[] = {170, 276, 252, 192};  // the long names get the room
    std::vector<Widget> badges;
    for (size_t i = 0; i < Style::kBadges.size(); ++i)
        badges.push_back(BadgeOf(Style::kBadges[i], StringKey::GetWord(words[i]), widths[i]));
    rows.push_back(
        std::move(Place(Box("Badges"), 28, 72, 944, s.Of(style::Badge::Info).Height)
                      .Early<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) { g.Spacing = 18; })
                      .AddChildren(std::move(badges))));
    float x = 28;
    for (style::Panel p : Style::kPanels) {
        const style::PanelStyle& ps = s.Of(p);
        std::string name(Style::Name(p));
        rows.push_back(
            PanelOf(p, name, x, 140, 220, 96,
                    {Place(Label("Text", name, s.Fonts.Body, ps.Text), 0, 4, 220, 52),
                     Place(Label("Muted", "Aa 123", s.Fonts.Caption, ps.TextMuted), 0, 50, 220, 40)}));
        // A panel of 220 and a gap of 18. A fourth panel ends at 28 + 3 * 238 + 220 = 962, inside
        // the card's 1000; a fifth would not fit.
        x += 238;
    }
    return Section("Badges and panels", 40, y, 1000, kBadgesHeight, std::move(rows));
}

Widget Controls(float y) {
    const Style& c = Sheet();
    const Color track = c.Colors.SurfaceAlt, on = c.Colors.Success, knob = c.Colors.Surface;
    const Color heart = c.Colors.Heart, muted = c.Colors.InkMuted;
    // The knob's side is chosen from isOn as the tree is built. The name given to Toggle has to
    // match the child that shows the on state, here "Check".
    auto toggle = [track, on, knob](const std::string& name, bool isOn, float x) {
        return Place(Box(name), x, 76, 120, 64)
            .RoundRect(track, 32)
            .Toggle(isOn, "Check")
            .Children(Box("Check").Stretch().RoundRect(on, 32).NoRaycast(),
                      std::move(Box("Knob")
                                    .Pin(isOn ? anchor::Right : anchor::Left)
                                    .At({isOn ? -6.f : 6.f, 0})
                                    .Size({52, 52})
                                    .Shape(render::ShapeKind::Circle, knob)
                                    .NoRaycast()));
    };
    std::vector<Widget> rows;
    // "Fill" and "Handle" name the children the slider works with, so renaming a child means
    // changing the argument too.
    rows.push_back(Place(Box("Slider"), 28, 96, 420, 24)
                       .RoundRect(track, 12)
                       .Slider(0, 1, 0.6f, "Fill", "Handle")
                       .Children(Box("Fill").Stretch().RoundRect(muted, 12).NoRaycast(),
                                 std::move(Box("Handle").Anchor({0, 0.5f}).Size({60, 60}).Children(
                                     hud::Shadow(c.RaisedShadow, 30, "Shadow"),
                                     Box("Knob").Stretch().Shape(render::ShapeKind::Circle, knob)))));
    rows.push_back(toggle("ToggleOn", true, 500));
    rows.push_back(toggle("ToggleOff", false, 640));
    // A ring 16 thick, drawn for 0.65 of the circle, which is 234 degrees.
    rows.push_back(Place(Box("Timer"), 840, 84, 132, 132).Graphic<Image>([heart](Image& i) {
        i.Shape = render::ShapeKind::Ring;
        i.color = heart;
        i.Outline = 16;
        i.Fill = Image::FillMethod::Radial360;
        i.FillAmount = 0.65f;
    }));
    // The label starts empty and the text is set through the InputField once the object exists, so
    // the field holds it as its own content.
    rows.push_back(Place(Box("Input"), 28, 160, 440, 80)
                       .RoundRect(c.Colors.Background, c.Radius.Small)
                       .Input(24, "Text")
                       .Children(std::move(Label("Text", "", c.Fonts.Body, c.Colors.Ink, render::HAlign::Left)
                                               .Stretch({24, 0}, {-24, 0})))
                       .Then([](GameObject* o) { o->GetComponent<InputField>()->SetText("clearway.fan"); }));
    // The bar spans the whole track and is cut by its fill amount: 0.7 of 280 shows 196 units.
    rows.push_back(Place(Box("Progress"), 500, 188, 280, 24)
                       .RoundRect(track, 12)
                       .Children(std::move(Box("Done").Stretch().Graphic<Image>([on](Image& i) {
                           i.color = on;
                           i.Fill = Image::FillMethod::Horizontal;
                           i.FillAmount = 0.7f;
                       }))));
    return Section("Controls", 40, y, 1000, kControlsHeight, std::move(rows));
}

// A grid of square cells under a section heading; returns the section's height.
float GridHeight(size_t count, int perRow, float cell) {
    // Rounds up to whole lines: 40 cells at 21 per line give (40 + 20) / 21 = 2.
    size_t lines = (count + static_cast<size_t>(perRow) - 1) / static_cast<size_t>(perRow);
    // 72 for the heading, then cell + 8 for each line, then 16. Two lines of 45-unit cells give 72
    // + 106 + 16 = 194. The 8 must match the spacing set in Grid.
    return 72 + static_cast<float>(lines) * (cell + 8) + 16;
}

// 21 cells at a step of 45, less the last gap of 4, take 941 of the grid's 960 units.
constexpr int kIconsPerRow = 21;
constexpr float kIconCell = 45;

// Cells placed by a grid layout group under the section heading.
Widget Grid(std::vector<Widget> cells, int columns, float cell) {
    // clang-format off
    return std::move(Place(Box("Grid"), 28, 72, 960, 10).Early<GridLayoutGroup>([columns, cell](GridLayoutGroup& g) {
        // A cell is drawn 4 smaller than its step, and the gap of 4 makes up for it across. Down,
        // cell - 4 plus 12 gives the cell + 8 that GridHeight counts, so these numbers change
        // together.
        g.Columns = columns;
        g.CellSize = {cell - 4, cell - 4};
        g.Spacing = {4, 12};
        // The height of 10 given to Place is only a starting value; the grid takes the height of
        // its lines.
        g.ResizeToContent = true;
    }).AddChildren(std::move(cells)));
    // clang-format on
}

Widget Icons(float y) {
    const Color ink = Sheet().Colors.Ink;
    auto names = Icon::Names();
    std::vector<Widget> cells;
    // Each lambda holds its own copy of the name, so it does not lean on the table entry when it
    // runs.
    for (const auto& entry : names)
        cells.push_back(std::move(
            Box(std::string(entry.Name)).Graphic<Icon>([name = std::string(entry.Name), ink](Icon& icon) {
                icon.Name = name;
                icon.color = ink;
            })));
    return Section("Icons", 40, y, 1000, GridHeight(names.size(), kIconsPerRow, kIconCell),
                   {Grid(std::move(cells), kIconsPerRow, kIconCell)});
}

// Every picture the game ships under assets/Sprites.
std::vector<std::string> Pictures() {
    // Called once for the section's height and once for its cells, so both calls must give the
    // same number of paths.
    std::vector<std::string> out = {
        std::string(style::pictures::kWheel), std::string(style::pictures::kWheelPointer),
        std::string(style::pictures::kLoadingFlag), std::string(style::pictures::kCup),
        std::string(style::pictures::kDebugDot)};
    for (auto p : style::pictures::kGood) out.emplace_back(p);
    // An entry may be empty, for a difficulty without a badge; it would otherwise take up a blank
    // cell.
    for (auto p : style::pictures::kDifficultyBadge)
        if (!p.empty()) out.emplace_back(p);
    const SpriteManager& sprites = SpriteManager::Instance();
    // Atlas entries are listed by short name, so each is turned into its path to match the
    // pictures above.
    for (const SpriteAtlas* atlas : {&sprites.moneyAtlas, &sprites.payIconAtlas, &sprites.propIconAtlas})
        for (const std::string& name : atlas->Names()) out.push_back(atlas->Path(name));
    return out;
}

constexpr int kPicturesPerRow = 19;
// 19 cells at a step of 50, less the last gap of 4, take 946 of the grid's 960 units.
constexpr float kPictureCell = 50;

Widget PictureGrid(float y) {
    auto paths = Pictures();
    std::vector<Widget> cells;
    // The path serves as the object name too, which tells the cells apart.
    for (const auto& path : paths) cells.push_back(std::move(Box(path).Sprite(path).NoRaycast()));
    return Section("Pictures", 40, y, 1000, GridHeight(paths.size(), kPicturesPerRow, kPictureCell),
                   {Grid(std::move(cells), kPicturesPerRow, kPictureCell)});
}

Widget Effects(float y, float height) {
    const Style& s = Sheet();
    const style::BadgeStyle& badge = s.Of(style::Badge::Info);
    const Color star = s.Colors.Star;
    // The card ends at 40 + 340 = 380, and Languages starts beside it at 400. Both the pulse (60 +
    // 110) and the burst (165 + 5) are centred on 170, the middle of the card.
    return Section(
        "Effects", 40, y, 340, height,
        {std::move(Place(Box("Pulse"), 60, 76, 220, badge.Height)
                       .RoundRect(badge.Fill, badge.Height / 2)
                       .NoRaycast()
                       .Children(std::move(Label("Label", "Pulse", badge.FontSize, badge.Text).Stretch()))
                       .With<Animator>([](Animator& a) { a.Play("Pulse"); })),
         Place(Box("Burst"), 165, 250, 10, 10).With<ParticleEmitter>([star](ParticleEmitter& fx) {
             // The settings are filled in before Play, so the burst starts with them.
             ParticleSettings& p = fx.Effect.Settings;
             p.Burst = 36;
             p.Shape = render::ShapeKind::Star;
             p.StartSize = 34;
             p.EndSize = 10;
             p.SpeedMin = 240;
             p.SpeedMax = 420;
             p.Gravity = {0, -700};
             p.SpinMin = -180;
             p.SpinMax = 180;
             p.StartColor = star;
             p.EndColor = Style::Sheet().Tint.SparkleEnd;
             p.LifetimeMin = 0.8f;
             p.LifetimeMax = 1.2f;
             // Frozen 0.3 s after it went off, so the picture is the same every run.
             fx.Play();
             // The shortest life is 0.8 s, so at 0.3 s the whole burst is still visible. By then
             // the stars have flown 72 to 126 units, less what gravity bends them.
             fx.Effect.Simulate(0.3);
             // Comes after the simulation step: speed 0 then keeps the burst from moving on with
             // the scene.
             fx.Speed = 0;
         }),
         Place(Label("BurstCaption", "0.3 s", s.Fonts.Caption, s.Colors.InkMuted), 20, height - 60, 300,
               44)});
}

// One box, the same text in each of the nine languages: the box fits the longest.
constexpr float kLanguageRow = 42;

// The code takes the first 60 units and the text runs from 68 to 588 of the 592. The text label is
// given the row's own language, as its words are not in the language the game is set to.
Widget LanguageRow(std::string_view code, const std::string& text) {
    const Style& s = Sheet();
    // clang-format off
    return std::move(Box(std::string(code)).Size({592, kLanguageRow}).Children(
        Place(Label("Code", std::string(code), s.Fonts.Caption, s.Colors.InkMuted, render::HAlign::Left), 0, 0, 60, kLanguageRow),
        Place(Label("Text", text, s.Fonts.Label, s.Colors.Ink, render::HAlign::Left)
            .Tune<Text>([code = std::string(code)](Text& t) { t.Language = code; }), 68, 0, 520, kLanguageRow)));
    // clang-format on
}

// The same sentence in each of the nine languages, each in the same box: the box fits the
// longest. Two sentences make a list longer than its window, so it scrolls inside a clip.
Widget Languages(float y, float height) {
    const Color surface = Sheet().Of(style::Panel::Card).Fill;
    std::vector<Widget> rows;
    // Two sentences in nine languages make 18 rows of 42, or 756 units. The page gives this card a
    // height of 470, so the window is 470 - 88 = 382: one sentence's nine rows (378) show whole
    // and the rest is reached by scrolling.
    for (const char* key : {"ThankYouForReview", "ReadyToEarnMoney"}) {
        const auto* texts = StringKey::AllTranslations(key);
        for (std::string_view code : StringKey::Languages) {
            std::string text;
            // A missing key or language leaves the text empty but keeps the row, so a gap in the
            // translations shows up on the page.
            if (texts)
                if (auto it = texts->find(code); it != texts->end()) text = it->second;
            rows.push_back(LanguageRow(code, text));
        }
    }
    // clang-format off
    return Section("Nine languages", 400, y, 640, height, {
        Place(Box("List"), 28, 72, 592, height - 88).Image(surface).Clip().With<ScrollList>().Children(
            std::move(Box("Content").With<VerticalLayoutGroup>([](VerticalLayoutGroup& g) { g.ResizeToContent = true; })
                .AddChildren(std::move(rows))))});
    // clang-format on
}

}  // namespace

void BuildWidgetGallery(screens::ScreenSample& sample) {
    const Style& s = Sheet();
    const float buttons = ButtonsHeight();
    const float icons = GridHeight(Icon::Names().size(), kIconsPerRow, kIconCell);
    const float pictures = GridHeight(Pictures().size(), kPicturesPerRow, kPictureCell);
    // The height shared by the two cards of the bottom row: 72 + 42 * 9 + 20 = 470 for nine
    // languages, enough to show one sentence in each.
    const float last = 72 + kLanguageRow * static_cast<float>(StringKey::Languages.size()) + 20;
    // Top to bottom; each section starts below the one before.
    float y = 96;
    // Gives back the top of the next section and moves y past it and the gap: after a section of
    // 268 at y 500, the following one starts at 778.
    auto next = [&y](float height) {
        float at = y;
        y += height + kGap;
        return at;
    };
    // The order of these calls is the order on the page. Initialisers in one declaration run from
    // left to right; as arguments of a single function call they would have no fixed order.
    const float buttonsY = next(buttons), badgesY = next(kBadgesHeight), controlsY = next(kControlsHeight);
    const float iconsY = next(icons), picturesY = next(pictures);
    // clang-format off
    Widget sheet = std::move(Box("Sheet").Pin(anchor::Top).Children(
        Place(Label("Title", "Clearway", s.Fonts.Title, s.Colors.Ink, render::HAlign::Left), 40, 20, 1000, 72),
        Buttons(buttonsY),
        BadgesAndPanels(badgesY),
        Controls(controlsY),
        Icons(iconsY),
        PictureGrid(picturesY)));
    // clang-format on
    sheet.Children(Effects(y, last), Languages(y, last));
    // Everything at its real size when it fits the reference height; a little smaller when not.
    const float height = y + last + 16;
    // The bottom row's two cards stand side by side at y, so its height is added once, with 16 as
    // the lower margin.
    sheet.Size({1080, height});
    // A page 2000 high is scaled by 0.96, in width as well as height; a page that fits is never
    // enlarged.
    if (height > 1920) sheet.Scale(1920 / height);
    Build(sample.Canvas,
          Box("gallery").Stretch().Image(s.Colors.Background).NoRaycast().Children(std::move(sheet)));
}

}  // namespace game
