#pragma once
// The game as both front ends set it up, without SDL: the desktop host answering the SDK (its
// ad stand-in the overlay), the player's profile, and the scenes, bars and screens of play.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/levels/ChallengeDate.h"
#include "game/play/AutoPlayer.h"
#include "game/play/PlayScene.h"
#include "game/sdk/core/IVynHost.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace TarvoSDK {
class VynUserProfileSource;
}

namespace app {

struct HostOptions {
    std::filesystem::path DataDir;
    std::string Language, Country;  // empty: the system's
    bool FailAds = false;
};
// The desktop host: the SDK's calls answered in the game, an ad "played" by the overlay.
std::shared_ptr<TarvoSDK::IVynHost> MakeDesktopHost(const HostOptions& options);

// The soak player: plays this many levels by itself, one JSON line per level on standard output.
std::unique_ptr<game::AutoPlayer> MakeAutoPlayer(int levels, bool loseFirst, bool acceptAds, bool clumsy);

// GameData reads the player's profile through the SDK's user service while this lives.
class ProfileLink {
public:
    ProfileLink();
    ~ProfileLink();
    ProfileLink(const ProfileLink&) = delete;
    ProfileLink& operator=(const ProfileLink&) = delete;

private:
    std::unique_ptr<TarvoSDK::VynUserProfileSource> _source;
};

// The game scene: the loading screen first, which asks for the game, or straight into play.
class GameSetup {
public:
    struct Options {
        int Level = 0;                        // 0: the saved level
        std::optional<game::Date> Challenge;  // this day's challenge instead
        bool StraightToPlay = false;          // skip the loading and home screens
    };
    GameSetup(engine::Scene& scene, const Options& options);
    ~GameSetup();  // clears the scene and what play left installed
    GameSetup(const GameSetup&) = delete;
    GameSetup& operator=(const GameSetup&) = delete;

    // Straight to play: starts the level, once the front end's frame loop is set up.
    void StartLevel();
    // Between frames: the game scene replaces the loading screen once it asked for it.
    void AfterFrame();
    game::PlayScene& Play() { return _play; }

private:
    void BuildGame();

    engine::Scene& _scene;
    bool _straightToPlay;
    game::PlayScene _play;
    engine::GameObject* _loading = nullptr;
    bool _gameRequested = false;
};

}  // namespace app
