/*
 * Checks a toggle and a screen mask by building small widget trees, sending taps through whole UI
 * frames and reading back the state they leave. The toggle test follows one tap into the value,
 * the checkmark and the listener log together. The mask test places a hole from a target's
 * rectangle, then looks at the same mask as a tap catcher and as a draw command.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RenderCollector.h"
#include "engine/ui/ScreenMask.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

TEST(Toggle, ATapFlipsItShowsTheCheckOnlyWhileOnAndTellsListeners) {
    uitest::UiScene ui;
    Ref<Toggle> sound;
    std::vector<bool> heard;
    // clang-format off
    Build(ui.canvas->Owner(), Box("Sound").Size({120, 60}).Image(Color::White()).Toggle(false, "Check").Bind(sound)
        .Children(Box("Check").Stretch().Image(Color::Black()).NoRaycast()));
    // clang-format on
    sound->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    ui.Frame({});
    EXPECT_FALSE(sound->Checkmark->Enabled()) << "built off: no check";
    ui.Tap({540, 960});
    EXPECT_TRUE(sound->IsOn());
    EXPECT_TRUE(sound->Checkmark->Enabled());
    ui.Tap({540, 960});
    EXPECT_FALSE(sound->IsOn());
    EXPECT_FALSE(sound->Checkmark->Enabled());
    // The toggle is now on with nothing added to the log, so the final comparison covers this call
    // as well as the refused tap.
    sound->SetIsOnWithoutNotify(true);  // a saved setting applied: nobody is told
    sound->Interactable = false;
    ui.Tap({540, 960});
    EXPECT_TRUE(sound->IsOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(ScreenMask, DarkensAllButTheHoleOverItsTargetAndCatchesEveryPointer) {
    uitest::UiScene ui;
    int clicks = 0;
    Ref<ScreenMask> mask;
    Ref<RectTransform> target;
    // clang-format off
    Build(ui.canvas->Owner(), Box("Guide").Stretch().Children(
        Box("Prop").At({200, -300}).Size({160, 100}).Image(Color::White()).Button().OnClick([&] { ++clicks; }).Bind(target),
        Box("Mask").Stretch().Graphic<ScreenMask>().Bind(mask)));
    // clang-format on
    mask->SetHoleFromRect(*target.Get(), true);
    // The box sits at (200, -300) from the centre (540, 960) with y flipped: 540 + 200 = 740 and
    // 960 + 300 = 1260.
    EXPECT_EQ(mask->HoleCenter, (Vec2{740, 1260}));
    EXPECT_EQ(mask->HoleSize, (Vec2{160, 100}));
    // 60 right of and 40 below the hole's centre, within its half size of 80 by 50.
    EXPECT_TRUE(mask->HoleContains({800, 1300}));
    EXPECT_FALSE(mask->HoleContains({540, 960}));
    mask->SetHoleFromRect(*target.Get(), false);  // round: the longer side is the diameter
    EXPECT_EQ(mask->HoleSize, (Vec2{160, 160}));

    // The owner of the mask decides what a tap in the hole does: the button under it hears nothing.
    ui.Tap({740, 1260});
    // The mask is the later sibling, so it lies over the button and takes the tap.
    EXPECT_EQ(clicks, 0);

    render::RenderCollector collector;
    render::DrawList list;
    collector.Collect(ui.scene, list);
    const render::MaskCmd* cmd = nullptr;
    for (const auto& item : list.Items())
        if (item.kind == render::Kind::Mask) cmd = &list.Mask(item.index);
    ASSERT_NE(cmd, nullptr);
    // The shape follows the latest SetHoleFromRect call, which asked for round.
    EXPECT_EQ(cmd->hole, render::MaskCmd::Hole::Circle);
    EXPECT_EQ(cmd->center, (Vec2{740, 1260}));
    EXPECT_FLOAT_EQ(cmd->color.a, 0.7f);

    // Hidden, it neither draws nor blocks.
    mask->Owner()->SetActive(false);
    ui.Tap({740, 1260});
    // The same point now reaches the button, so the earlier zero was the mask's doing and not a
    // missed tap.
    EXPECT_EQ(clicks, 1);
}
