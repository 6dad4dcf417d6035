#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace game {

// Where the online-reward bubble may drift beside a board, in the play column's units: x from the
// column's left edge, y down from its top.
struct BubbleSpace {
    float ColumnWidth = 1080;
    float Top = 0, Bottom = 0;  // the free band between the bars
    engine::Rect Board;         // the lines' bounds, their width included
};
struct BubbleLane {
    bool Shown = false;
    float Scale = 1;
    std::vector<engine::Vec2> Path;  // the footprint's centre, along the lane and back
    bool operator==(const BubbleLane&) const = default;
};
// The margin (right, left, above or below the board) that holds the bubble's footprint largest;
// none when even the smallest bubble would cover lines.
BubbleLane PlaceBubble(const BubbleSpace& space);
// Whether the footprint at every point of `lane` stays in the column and the band, off the board.
bool BubbleLaneFits(const BubbleLane& lane, const BubbleSpace& space);

// The online-reward bubble: drifts along its path over the play screen, rests, and runs again;
// a tap hides it for a while and offers the gift for a rewarded ad. Still on levels 1 and 2.
class UIPathFollower : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> pathArray;
    float duration = 8;
    bool loop = true;

    // Builds the bubble and its path points over the play screen's canvas.
    static UIPathFollower* Create(engine::GameObject* canvas);

    void BtnOnClick();
    void StopAnim();
    void ResetAndPlay();
    void FlyFinish();
    void TimeFinishCallBack() { ResetAndPlay(); }

    bool Running() const { return _flyTween.IsPlaying(); }
    // Moves the path into `lane`, or hides the bubble while no margin holds it.
    void Place(const BubbleLane& lane);
    const BubbleLane& Lane() const { return _lane; }
    bool Placed() const { return _placed; }
    // The disc, its label under it, and their reach: the footprint PlaceBubble fits.
    static constexpr engine::Vec2 Footprint{300, 190};
    static constexpr float DiscSize = 140;
    static constexpr float MinScale = 0.5f;
    static constexpr float LabelScale = 0.8f;  // smaller, and the label would not read
    static constexpr float OnlineRewardRate = 1.5f;
    // The online gift's grant, as the server knows it.
    static constexpr const char* OnlineReason = "v2_onlineReard";

protected:
    void Start() override;
    void Update() override;

private:
    void StartCountdown(int seconds);
    void BuildTween();

    int _coolTime = 25;
    int _intervalTime = 20;
    engine::Tween _flyTween;
    int _countdownId = -1;
    engine::Vec3 _initPos;
    bool _waitingForLevel = false;
    bool _cooling = false;  // hidden by a tap or a finished run, till its countdown ends
    bool _placed = false;
    bool _noRoom = false;  // the board leaves no margin for it
    int _rebuild = 0;      // frames till the tween follows the moved path points
    BubbleLane _lane;
};

}  // namespace game
