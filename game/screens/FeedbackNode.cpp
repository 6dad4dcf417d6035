/*
 * Builds the feedback form, keeps track of the chosen answer and sends the form. A tap on an
 * answer goes through Pick to Select, which stores the number and shows the matching mark.
 * OnSubmit reads that number and the text field, and either asks for a text or sends both and
 * closes. Each opening starts again from the first answer and an empty field.
 */
#include "game/screens/FeedbackNode.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/Builder.h"
#include "engine/ui/Text.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioTools.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/SettingPage.h"
#include "game/style/Style.h"
#include "game/ui/HudWidgets.h"

namespace game {

using engine::ui::Box;
using engine::ui::Widget;
namespace anchor = engine::ui::anchor;

namespace {
// Questions, answers and the text field share this width, which leaves 60 on either side of the
// 980 wide dialog.
constexpr float kWidth = 860;

Widget Question(std::string name, std::string key, float y) {
    const auto& st = style::Style::Sheet();
    return hud::WordLabel(std::move(name), std::move(key), st.Fonts.Body, st.Colors.Ink)
        .Tune<engine::ui::Text>([](engine::ui::Text& t) {
            t.HorizontalAlign = engine::render::HAlign::Left;
            t.Wrap = true;  // a long question takes the box's second line
        })
        .Pin(anchor::Top)
        .At({0, y})
        .Size({kWidth, 100});
}

// Answers count from 1 and their marks from 0, so answer 2 binds answerMarks[1]. The rows start at
// -300 and step down by kMinTarget; the third, 110 high, has to end before the second question at
// -712. The text key is built from the same number, so another answer also needs its own "Answer"
// word.
Widget Answer(int i, void (FeedbackNode::*pick)(int)) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    // clang-format off
    return Box("answer" + std::to_string(i)).Pin(anchor::Top).At({0, -300.0f - (i - 1) * style::kMinTarget}).Size({kWidth, 110}).RoundRect(c.SurfaceAlt, st.Radius.Medium).Button().OnClick(pick, i).Children(
        Box("radio").Pin(anchor::Left).At({30, 0}).Size({56, 56}).Shape(engine::render::ShapeKind::Circle, c.Outline).NoRaycast().Children(
            Box("mark").Pin(anchor::Center).Size({30, 30}).Shape(engine::render::ShapeKind::Circle, c.Accent).NoRaycast().Bind(&FeedbackNode::answerMarks, static_cast<size_t>(i - 1))),
        hud::WordLabel("label", "Answer" + std::to_string(i), st.Fonts.Label, c.Ink).Stretch({120, 0}, {-30, 0})
            .Tune<engine::ui::Text>([](engine::ui::Text& t) { t.HorizontalAlign = engine::render::HAlign::Left; }));
    // clang-format on
}

// An empty text is blank too, since all_of holds for an empty range. The characters are taken as
// unsigned char because isspace is undefined for negative values, which the bytes of non-ASCII
// text can be where char is signed.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char ch) { return std::isspace(ch) != 0; });
}
}  // namespace

FeedbackNode* FeedbackNode::Create(engine::GameObject* canvas) {
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    // clang-format off
    engine::GameObject* root = engine::ui::Build(canvas, Box("FeedbackNode").Stretch().Children(
        Box("Node").Stretch().Image(engine::Color::Clear()).Children(
            parts::Dialog({980, 1500}, "Feedback").Children(
                parts::CloseButton().OnClick(&FeedbackNode::OnClose).Bind(&FeedbackNode::closeBtn),
                Question("question1", "Question1", -180),
                Answer(1, &FeedbackNode::Pick),
                Answer(2, &FeedbackNode::Pick),
                Answer(3, &FeedbackNode::Pick),
                Question("question2", "Question2", -712),
                Box("desInput").Pin(anchor::Top).At({0, -832}).Size({kWidth, 380}).RoundRect(c.SurfaceAlt, st.Radius.Medium).Input(300, "Text", "Placeholder").Bind(&FeedbackNode::desInput).Children(
                    Box("Text").Stretch({30, 24}, {-30, -24}).Label("", st.Fonts.Body, c.Ink).Tune<engine::ui::Text>([](engine::ui::Text& t) {
                        t.Wrap = true; t.HorizontalAlign = engine::render::HAlign::Left; t.VerticalAlign = engine::render::VAlign::Top; }),
                    Box("Placeholder").Stretch({30, 24}, {-30, -24}).Label("...", st.Fonts.Body, c.InkMuted).Tune<engine::ui::Text>([](engine::ui::Text& t) {
                        t.HorizontalAlign = engine::render::HAlign::Left; t.VerticalAlign = engine::render::VAlign::Top; })),
                parts::PrimaryButton("submitBtn", "Submit", {560, 150}).Pin(anchor::Bottom).At({0, 60}).OnClick(&FeedbackNode::OnSubmit))))
        .With<FeedbackNode>());
    // clang-format on
    auto* node = root->GetComponent<FeedbackNode>();
    // Brings the marks in line with _selectNum, so that only the first one shows even before the
    // form is opened.
    node->Select(1);
    return node;
}

// The form is built once and opened again later, so what was picked and typed last time is cleared
// here rather than on closing.
void FeedbackNode::OnOpen() {
    Select(1);
    if (auto* input = desInput.Get()) input->SetText("");
}

void FeedbackNode::Select(int selectNum) {
    // Out of range numbers go to the nearest answer: 0 becomes 1 and 7 becomes 3. OnSubmit can
    // therefore send _selectNum as it is.
    _selectNum = std::clamp(selectNum, 1, AnswerCount);
    for (int i = 0; i < AnswerCount; ++i)
        if (auto* mark = answerMarks[static_cast<size_t>(i)].Get()) mark->SetEnabled(i + 1 == _selectNum);
}

// The click sound is here and not in Select, because Select also runs when the form is built or
// opened, without a tap.
void FeedbackNode::Pick(int selectNum) {
    AudioTools::PlayClickButtonSound();
    Select(selectNum);
}

void FeedbackNode::OnSubmit() {
    AudioTools::PlayClickButtonSound();
    // A missing field reads as an empty text and so ends in the tip below, with nothing sent.
    const std::string text = desInput.Get() ? desInput.Get()->GetText() : std::string();
    if (Blank(text)) {
        ShowTips("FillFeedback");
        return;
    }
    // The text goes out as typed: Blank only tests it, and spaces around it are not trimmed.
    JsbScriptSDK::SubmitFeedback(_selectNum, text);
    Close();
    ShowTips("FeedbackThanks");
}

void FeedbackNode::OnClose() {
    AudioTools::PlayClickButtonSound();
    Close();
}

}  // namespace game
