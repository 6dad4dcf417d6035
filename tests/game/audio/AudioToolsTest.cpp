/*
 * Plays effects and background music through AudioTools and checks what the fixture's audio
 * recorder noted: effects in audio.shots, music starts and stops in audio.music. Effects at speed
 * 1 go through the shared "GlobalAudio" object, while other speeds borrow a source from the pool
 * that SetUp creates. Music needs both its clip and a "BackgroundMusic" object in the scene, and
 * has to be loaded before it is played.
 */
#include "game/audio/AudioTools.h"

#include "engine/ui/Button.h"
#include "game/audio/AudioSource.h"
#include "game/hud/BottomBar.h"
#include "game/hud/HeadBar.h"
#include "game/ui/CountdownManager.h"

#include "game/ui/PoolManger.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using game::AudioTools;
using game::EngineType;

class AudioToolsTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        pools = scene().Create("PoolManger")->AddComponent<game::PoolManger>();
    }
    game::PoolManger* pools = nullptr;
};

// Both plays of the same clip are recorded, and the pool still has its two sources, so neither
// play borrowed one.
TEST_F(AudioToolsTest, EffectsAtNormalSpeedOverlapOnTheSharedSource) {
    AudioTools::PlaySimpleAudioEngine(EngineType::OpenUI, 1);
    AudioTools::PlaySimpleAudioEngine(EngineType::OpenUI, 1);
    ASSERT_EQ(audio.shots.size(), 2u);
    EXPECT_EQ(audio.shots[0].clip, "Audio/OpenUI");
    EXPECT_FLOAT_EQ(audio.shots[1].pitch, 1);
    EXPECT_NE(scene().FindByName("GlobalAudio"), nullptr);
    EXPECT_EQ(pools->AudioSourcePool().Available(), 2u);
}

TEST_F(AudioToolsTest, OtherSpeedsTakeAPooledSourceForTheClipsLengthOverTheSpeed) {
    audio.length = 1.0f;
    AudioTools::PlaySimpleAudioEngine(EngineType::SpinDoing, 2);
    ASSERT_EQ(audio.shots.size(), 1u);
    EXPECT_FLOAT_EQ(audio.shots[0].pitch, 2);
    EXPECT_EQ(pools->AudioSourcePool().Available(), 1u);
    clock().SetTimeScale(0);  // real time: held sources come back during a pause too
    // The 1 s clip at speed 2 lasts 0.5 s, yet its source is still out at 0.55 s and back by frame
    // 39 (0.65 s), so it returns slightly after the sound ends.
    Frames(33);               // 0.55 s
    EXPECT_EQ(pools->AudioSourcePool().Available(), 1u);
    Frames(6);
    EXPECT_EQ(pools->AudioSourcePool().Available(), 2u);
}

TEST_F(AudioToolsTest, TheSoundSwitchAndMissingFilesSilenceEffectsNotMusic) {
    AudioTools::PlaySimpleAudioEngine("Audio/NoSuchClip", 1);
    EXPECT_FALSE(AudioTools::IsCached("Audio/NoSuchClip"));
    AudioTools::PlaySimpleAudioEngine("", 1);
    EXPECT_TRUE(audio.shots.empty());

    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded. Its content is no real sound; it only has to exist for the lookup.
    std::ofstream(assets / "Audio" / "BGM.wav") << "RIFF";
    auto* music = scene().Create("BackgroundMusic")->AddComponent<game::AudioSource>();
    // Despite its name, this switch gates the effects here: the click stays silent while the music
    // below still starts.
    game::GameData::Get().GameMusicOn = false;
    AudioTools::PlayClickButtonSound();
    EXPECT_TRUE(audio.shots.empty());
    AudioTools::LoadBackgroundMusic();
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->clip, "Audio/BGM");
    AudioTools::PlayBackgroundMusic();
    AudioTools::StopBackgroundMusic();
    EXPECT_EQ(audio.music, (std::vector<std::string>{"Audio/BGM", "stop"}));

    game::GameData::Get().GameMusicOn = true;
    AudioTools::PlayClickButtonSound();
    EXPECT_EQ(audio.Count("Audio/ClickButton"), 1);
    EXPECT_TRUE(AudioTools::IsCached("Audio/ClickButton"));
}

TEST_F(AudioToolsTest, WithoutTheMusicClipOrItsSourceThereIsNoMusic) {
    std::ofstream(assets / "Audio" / "BGM.wav") << "RIFF";
    AudioTools::LoadBackgroundMusic();  // the clip, but no "BackgroundMusic" object
    AudioTools::PlayBackgroundMusic();
    EXPECT_FALSE(AudioTools::MusicLoaded());
    EXPECT_TRUE(log.Has("No \"BackgroundMusic\" audio source in the scene: no music"));

    std::filesystem::remove(assets / "Audio" / "BGM.wav");
    // The first half may have left the clip in the cache, and then the second load could succeed
    // without the file.
    engine::Resources::ClearCache();
    scene().Create("BackgroundMusic")->AddComponent<game::AudioSource>();
    AudioTools::LoadBackgroundMusic();  // the object, but no clip
    AudioTools::PlayBackgroundMusic();
    EXPECT_FALSE(AudioTools::MusicLoaded());
    // The list is not cleared between the halves, so this covers both PlayBackgroundMusic calls.
    EXPECT_TRUE(audio.music.empty());
}

TEST_F(AudioToolsTest, TheBarsButtonsClick) {
    scene().Create("CountdownManager")->AddComponent<game::CountdownManager>();
    auto* head = game::HeadBar::Create(canvas->Owner());
    auto* bottom = game::BottomBar::Create(canvas->Owner());
    Frames(1);
    for (engine::ui::Button* button :
         {head->settingBtn.Get(), head->spinBtn.Get(), bottom->zoomInBtn.Get()}) {
        ASSERT_NE(button, nullptr);
        // Earlier buttons have already added clicks, so each press is measured against the count
        // just before it.
        int before = audio.Count("Audio/ClickButton");
        button->onClick.Invoke();
        EXPECT_EQ(audio.Count("Audio/ClickButton"), before + 1) << button->Owner()->Name();
    }
}

}  // namespace
