/*
 * Gives screen tests a small asset folder and points the process-wide services at objects the
 * fixture owns. SetUp writes the assets and moves the resource root there before it reloads the
 * strings, installs the scene and audio, and builds the canvas. TearDown withdraws those globals,
 * because they outlive a single test. Tests move time with Frames and Run, then read what was
 * played from the audio recorder.
 */
#pragma once
// A scene on the engine's main instances, stepped by hand, with a fresh preferences store, a
// clean screen registry and a recording audio service.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Services.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/JsbScriptSDK.h"
#include "game/audio/AudioTools.h"
#include "game/text/StringKey.h"
#include "game/ui/NodeManager.h"
#include "game/ui/UIBase.h"
#include "tests/game/TestSupport.h"
#include "tests/support/EngineRig.h"

namespace screentest {

class RecordingAudio final : public engine::IAudio {
public:
    struct Shot {
        std::string clip;
        float pitch;
    };
    std::vector<Shot> shots;
    std::vector<std::string> music;
    float length = 1.0f;
    void PlayMusic(std::string_view clip, bool) override { music.emplace_back(clip); }
    // Stops go into the same list as clip names, so a test can check the order of starts and
    // stops.
    void StopMusic() override { music.emplace_back("stop"); }
    void SetMusicVolume(float) override {}
    void PlayOneShot(std::string_view clip, float, float pitch) override {
        shots.push_back({std::string(clip), pitch});
    }
    void SetEffectsVolume(float) override {}
    void StopAll() override {}
    // A higher pitch shortens the clip: at length 1 and pitch 2 it lasts 0.5 s.
    float ClipLength(std::string_view, float pitch) override { return length / pitch; }
    int Count(std::string_view clip) const {
        int n = 0;
        for (const auto& s : shots) n += s.clip == clip;
        return n;
    }
};

class ScreenTest : public testsupport::PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        game::GameData::Get().PrintLog = true;
        assets = dir / "assets";
        std::filesystem::create_directories(assets / "Audio");
        for (const char* clip : {"OpenUI", "CloseUI", "SpinDoing", "ClickButton"})
            std::ofstream(assets / "Audio" / (std::string(clip) + ".wav")) << "RIFF";
        std::filesystem::create_directories(assets / "Strings");
        std::filesystem::copy_file(std::filesystem::path(CLEARWAY_SOURCE_ASSETS) / "Strings" / "strings.json",
                                   assets / "Strings" / "strings.json");
        // The root has to move before StringKey::Reload, and the cache is emptied so that nothing
        // loaded under the former root is served here.
        engine::Resources::SetRoot(assets);
        engine::Resources::ClearCache();
        game::StringKey::Reload();
        engine::SingletonScene::Set(&rig.scene);
        game::NodeManager::Reset();
        game::UIBase::ResetStatics();
        game::AudioTools::Reset();
        game::JsbScriptSDK::Reset();
        engine::SetAudio(&audio);
        canvas = rig.scene.Create("Canvas")->AddComponent<engine::ui::Canvas>();
    }
    void TearDown() override {
        // The audio service is a member of this fixture, so the global pointer is dropped before
        // the object dies.
        engine::SetAudio(nullptr);
        rig.scene.Clear();
        engine::SingletonScene::Set(nullptr);
        game::NodeManager::Reset();
        game::AudioTools::Reset();
        game::JsbScriptSDK::Reset();
        engine::Resources::SetRoot("assets");
        engine::Resources::ClearCache();
        PrefsTest::TearDown();
    }

    engine::Scene& scene() { return rig.scene; }
    engine::Clock& clock() { return rig.clock; }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) rig.engine.Step(dt);
    }
    // Steps until `seconds` of game time have passed, in frames of dt.
    void Run(double seconds, double dt = 1.0 / 60) {
        // The small allowance keeps rounding in the summed frame times from costing an extra
        // frame. Whole frames are stepped, so the clock may end up to one dt late. The loop needs
        // a running clock: while game time stands still, use Frames.
        double end = rig.clock.Time() + seconds - 1e-9;
        while (rig.clock.Time() < end) rig.engine.Step(dt);
    }
    // A UI object with a rectangle under `parent` (the canvas when null).
    engine::GameObject* Ui(const std::string& name, engine::GameObject* parent = nullptr) {
        auto* o = scene().Create(name, parent ? parent : canvas->Owner());
        o->AddComponent<engine::ui::RectTransform>();
        return o;
    }

    std::filesystem::path assets;
    testsupport::EngineRig rig;
    RecordingAudio audio;
    // Owned by the rig's scene, so it dangles after scene.Clear().
    engine::ui::Canvas* canvas = nullptr;
    testsupport::LogCapture log;
};

}  // namespace screentest
