#pragma once
// What a level asks of the screens around the board. The head bar, the bottom bar and the
// screen registry implement these and register here; play never includes them, so the bars
// and screens can call into play without a folder cycle. Until one is registered its calls
// do nothing (screens: the registry's "not found" error is logged and play goes on).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace game {

class IHeadBar {
public:
    virtual ~IHeadBar() = default;
    virtual void UpdateProgress(float progress) = 0;
    virtual void UpdateHeart(int heart) = 0;
    virtual void UpdateLevelDiffcultly() = 0;
    virtual void UpDateChallengeStatus() = 0;
    virtual void StopTimeAnim() = 0;
    virtual void SetBarVisibel(bool visible) = 0;
    virtual void SetTimerVisible(bool visible) = 0;
    // Starts the level countdown of lines x 3 seconds.
    virtual void StartTime() = 0;
    virtual void PauseCountdown() = 0;
    virtual void ResumeCountdown() = 0;
    // Seconds left on the level countdown; -1 when none runs.
    virtual float RemainingTime() const = 0;
    virtual void SetFingerPos(std::optional<engine::Vec3> world) = 0;
    virtual void PlayWarningBreathingAnimation(float duration) = 0;
    virtual void ShowAddMoneyAnim(int count) = 0;
    virtual void UpdateMoneyTxt() = 0;
    virtual void ChangeEraseState() = 0;
    // Where flying coins land (the money label), in world units of the board's camera.
    virtual std::optional<engine::Vec3> MoneyTarget() const = 0;
    // The level's lines have grown: the bar may start its guide (the spin guide on level 2).
    virtual void ShowLevelGuide() {}
    // The label the interstitial countdown writes to, or null.
    virtual engine::ui::Text* AdCountdownLabel() const { return nullptr; }
};

class IBottomBar {
public:
    virtual ~IBottomBar() = default;
    virtual void ResetCameraSize() = 0;
    virtual void SyncSlider(float cameraSize) = 0;
    virtual void SetTipsState(bool show) = 0;
    virtual void SetSizeBarState() = 0;
    virtual void SetBarVisible(bool visible) = 0;
    virtual void ShowScaleGuide() = 0;
    virtual float CurrentMaxSize() const = 0;
    // The eraser image the erase animation moves, or null.
    virtual engine::GameObject* EraseImage() const = 0;
    virtual void ResetErasePos() = 0;
};

// The moments of play that lead to a screen.
enum class PlayScreen { FirstLevelOffer, LevelPassed, GameOver };
// The class name of the screen each moment opens ("PassLevelNode").
std::string_view ScreenName(PlayScreen screen);

// Screens, ads, analytics and sound as play uses them.
class IPlayShell {
public:
    virtual ~IPlayShell() = default;
    // The screen a moment of play leads to; how it shows and what follows it is the screen
    // flow's. False when the screen does not exist (the registry has logged it).
    virtual bool OpenScreen(PlayScreen screen) = 0;
    virtual void BuryingPoint(std::string_view eventName, int intvalue, std::string_view strvalue,
                              std::string_view logmsg, double dublevalue, int loglevel) = 0;
    virtual void Vibrate() = 0;
    virtual void PlaySound(std::string_view name, float speed) = 0;
    // The interstitial cool-down is running.
    virtual bool InterstitialCoolingDown() = 0;
    // Shows an interstitial and restarts the cool-down.
    virtual void ShowInterstitial() = 0;
    // Coins from a cleared money line's points (screen pixels) to the balance; nothing without
    // the money bar.
    virtual void FlyLineCoins(const std::vector<engine::Vec2>& /*screenPoints*/, float /*scale*/) {}
};

// One registered for as long as this lives (a bar while it exists, a fake in a test); when it
// goes, the slot is cleared if it still holds it, so a forgotten reset cannot leave play calling
// into something gone.
template <class T>
class [[nodiscard]] HudRegistration {
public:
    HudRegistration() = default;
    HudRegistration(T*& slot, T* value) : _slot(&slot), _value(value) { slot = value; }
    HudRegistration(HudRegistration&& o) noexcept : _slot(o._slot), _value(o._value) { o._slot = nullptr; }
    HudRegistration& operator=(HudRegistration&& o) noexcept {
        if (this != &o) {
            Release();
            _slot = o._slot;
            _value = o._value;
            o._slot = nullptr;
        }
        return *this;
    }
    HudRegistration(const HudRegistration&) = delete;
    HudRegistration& operator=(const HudRegistration&) = delete;
    ~HudRegistration() { Release(); }
    void Release() {
        if (_slot && *_slot == _value) *_slot = nullptr;
        _slot = nullptr;
    }

private:
    T** _slot = nullptr;
    T* _value = nullptr;
};

// Where play finds them. Registered by whoever builds them, for as long as the registration
// lives; null means absent.
class PlayHud {
public:
    static IHeadBar* Head() { return _head; }
    static IBottomBar* Bottom() { return _bottom; }
    static IPlayShell& Shell();
    static HudRegistration<IHeadBar> UseHead(IHeadBar* head) { return {_head, head}; }
    static HudRegistration<IBottomBar> UseBottom(IBottomBar* bottom) { return {_bottom, bottom}; }
    static HudRegistration<IPlayShell> UseShell(IPlayShell* shell) { return {_shell, shell}; }
    // Forgets everything (tests).
    static void Reset() {
        _head = nullptr;
        _bottom = nullptr;
        _shell = nullptr;
    }

private:
    static inline IHeadBar* _head = nullptr;
    static inline IBottomBar* _bottom = nullptr;
    static inline IPlayShell* _shell = nullptr;
};

}  // namespace game
