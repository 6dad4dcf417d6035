// Autoplay's lose-first mode: every level is lost once and brought back before it is won.
#include <fmt/format.h>

#include <optional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/GameData.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/AutoPlayer.h"
#include "game/play/LineGeneratorScene.h"

namespace game {

namespace {

// Play knows the loss screens only by their objects' names: the offered button of the one
// whose buttons take taps (closing disables them at once).
engine::ui::Button* OfferedButton(engine::Scene& scene, bool revive) {
    for (const char* screen : {"GameOverNode", "TimeUpNode"}) {
        engine::GameObject* root = scene.FindByName(screen);
        engine::GameObject* node = root ? root->Find("Node") : nullptr;
        if (!node || !node->ActiveInHierarchy()) continue;
        engine::GameObject* button =
            node->Find(revive ? "dialog/panel/continueBtn" : "dialog/panel/resatrtBtn");
        auto* b = button ? button->GetComponent<engine::ui::Button>() : nullptr;
        if (b && b->Interactable) return b;
    }
    return nullptr;
}

// Until its closing animation ends, a loss screen's mask still takes the taps.
bool LossScreenShown(engine::Scene& scene) {
    for (const char* screen : {"GameOverNode", "TimeUpNode"}) {
        engine::GameObject* root = scene.FindByName(screen);
        engine::GameObject* node = root ? root->Find("Node") : nullptr;
        if (node && node->ActiveInHierarchy()) return true;
    }
    return false;
}

bool IsTimedLevel() {
    return GameData::Get().PassCount.Value() > 20 && !ArrowGameManager::IsChallenge;
}

// The middle of the button when a finger would press it there: nothing, such as the stand-in
// of an ad being played, lies over it.
std::optional<engine::Vec2> PressPoint(engine::ui::Button& button) {
    auto* rect = button.Owner()->GetComponent<engine::ui::RectTransform>();
    engine::ui::EventSystem* events = button.GetEvents();
    if (!rect) return std::nullopt;
    const engine::Vec2 at = rect->ScreenCenter();
    engine::GameObject* hit = events ? events->RaycastUI(at) : button.Owner();
    if (!hit || !hit->IsChildOf(button.Owner())) return std::nullopt;
    return at;
}

}  // namespace

void AutoPlayer::LoseFirstNewBoard(const AutoPlayLevel& previous, bool sameLevel) {
    _blockedTapped.clear();
    _screenFrames = 0;
    _waitFrames = 0;
    if (sameLevel && _loseStep == LoseStep::Recovering) {
        // Restarted: the same level once more, now to win it.
        _current.Lost = previous.Lost;
        _current.Recovery = previous.Recovery;
        _current.Taps = previous.Taps;
        _loseStep = LoseStep::Done;
        return;
    }
    _loseStep = LoseStep::Losing;
}

void AutoPlayer::FailIdle(const char* what) {
    _error = fmt::format("level {0}: {1} for {2} frames", _current.Level, what, _waitFrames);
}

bool AutoPlayer::TapLossButton(engine::input::InputQueue& queue) {
    engine::Scene* scene = LineGeneratorScene::Instance()->OwnerScene();
    engine::ui::Button* button = OfferedButton(*scene, _reviveNext);
    if (!button) return false;
    // Let the pop-in finish, as a player would.
    if (++_screenFrames < kScreenSettleFrames) return true;
    const std::optional<engine::Vec2> at = PressPoint(*button);
    if (!at) return true;
    Tap(queue, *at);
    _current.Recovery = _reviveNext ? "revive" : "restart";
    _reviveNext = !_reviveNext;
    _screenFrames = 0;
    _waitFrames = 0;
    _loseStep = LoseStep::Recovering;
    return true;
}

bool AutoPlayer::LoseFirstStep(engine::input::InputQueue& queue) {
    if (_loseStep == LoseStep::Done) return false;
    ArrowGameManager* manager = ArrowGameManager::Instance();
    engine::Scene* scene = LineGeneratorScene::Instance()->OwnerScene();
    if (_loseStep == LoseStep::Recovering) {
        // A revive closes the screen and play goes on; a restart brings a new board.
        if (!LossScreenShown(*scene)) {
            _loseStep = LoseStep::Done;
            return false;
        }
        // The ad behind the press can fail (or a request inside the ads' cool-down is dropped):
        // the screen stays and takes taps again. A player then gives up and restarts.
        if (++_waitFrames % kAdRetryFrames == 0)
            if (engine::ui::Button* restart = OfferedButton(*scene, false))
                if (const std::optional<engine::Vec2> at = PressPoint(*restart)) {
                    Tap(queue, *at);
                    if (_current.Recovery == "revive") _current.Recovery = "failed revive, restart";
                    return true;
                }
        if (_waitFrames > kMaxIdleFrames) FailIdle("the loss screen stayed after its button");
        return true;
    }
    if (TapLossButton(queue)) return true;
    const int limit = kMaxIdleFrames;
    if (IsTimedLevel()) {
        // Nothing tapped: the countdown runs out.
        _current.Lost = "time";
        const double budget = manager->AllLineCount() * ArrowGameManager::PER_LINE_TIME + 30.0;
        if (manager->LevelElapsedTime() > budget) {
            _waitFrames = limit;
            FailIdle("no time-up screen after the countdown");
        }
        return true;
    }
    if (_blockedTapped.size() >= static_cast<size_t>(kLoseTaps)) {
        // A tap a guide or a pop-up took never bumped: once the screen has had time to come,
        // tap the same lines again (a line that did bump costs nothing the second time).
        // Counted with no heart left too: a game-over screen that never comes fails the run.
        ++_waitFrames;
        if (manager->Heart() > 0 && _waitFrames % kScreenSettleFrames == 0) {
            _blockedTapped.clear();
            return true;
        }
        if (_waitFrames > limit) FailIdle("no game-over screen after three bumps");
        return true;
    }
    const LineGenerator& board = LineGeneratorScene::Instance()->Board();
    int blocked = 0;
    std::vector<int> untapped;
    for (const auto& [id, line] : manager->Lines()) {
        if (board.CanGo(id) == -1) continue;
        ++blocked;
        if (!_blockedTapped.count(id) && CanTapLine(id)) untapped.push_back(id);
    }
    if (_blockedTapped.empty() && blocked < kLoseTaps) {
        // Too few lines to lose three hearts on: won at once.
        _loseStep = LoseStep::Done;
        return false;
    }
    if (untapped.empty()) return true;  // the next blocked line is still growing or shaking
    _current.Lost = "heart";
    for (int id : untapped)
        if (TapLine(queue, id)) {
            _blockedTapped.insert(id);
            _idleFrames = 0;
            return true;
        }
    // Every blocked line left is under a bar or out of the window.
    BringIntoReach(untapped.front());
    if (++_idleFrames > kMaxIdleFrames)
        _error = fmt::format("level {0}: no blocked line came into reach for {1} frames", _current.Level,
                             kMaxIdleFrames);
    return true;
}

}  // namespace game
