#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/play/PlayHud.h"
#include "game/ui/ScreenQueue.h"

namespace engine {
class Scene;
}

namespace game {

class UINode;

// The one owner of screen changes that follow each other. Changes asked for during a frame are
// queued and applied in its update; chained screens open one at a time, each when the one
// before has closed, in the order of their table.
class ScreenFlow : public ScreenQueue {
public:
    // After a level: the level-passed banner, the rating prompt (after level 10 only), the cash
    // offer, the money panel, the result screen.
    static constexpr std::array<std::string_view, 5> LevelEnd = {
        "PassLevelNode", "RateNode", "RewardNodeForce", "ShowMoneyNode", "RewardNode"};
    // The first level's cash offer comes before its level-passed banner.
    static constexpr std::array<std::string_view, 4> FirstLevelEnd = {"RewardNodeForce", "ShowMoneyNode",
                                                                      "PassLevelNode", "RewardNode"};

    // A loss shows one of these, once: asked for again while one shows or waits, it is dropped.
    static constexpr std::array<std::string_view, 2> Loss = {"GameOverNode", "TimeUpNode"};

    // How the screen of each moment of play appears.
    struct Opening {
        PlayScreen Moment;
        ShowType Show;
        bool Mask;
    };
    static constexpr std::array<Opening, 3> PlayOpenings = {{
        {PlayScreen::FirstLevelOffer, ShowType::Pop, true},
        {PlayScreen::LevelPassed, ShowType::None, false},
        {PlayScreen::GameOver, ShowType::Pop, true},
    }};
    // Opens the screen a moment of play leads to, through the scene's owner when there is one.
    static bool Open(PlayScreen moment);

    static ScreenFlow* Create(engine::Scene& scene);

    // Steps waiting for the screen before them to close.
    size_t Pending() const { return _pending.size(); }
    // A restart or a return home drops what was still to come.
    void Clear() { _pending.clear(); }

    void Update() override;

protected:
    bool Take(const Step& step) override;

private:
    // A screen of a chain still showing or still closing.
    bool ChainBusy() const;
    // One of the table's screens is showing (or, with orClosing, still playing its close).
    static bool Showing(std::span<const std::string_view> table, bool orClosing);
    static UINode* Find(std::string_view name);

    std::vector<Step> _pending;
    std::span<const std::string_view> _order = LevelEnd;
    uint64_t _serial = 0;
};

}  // namespace game
