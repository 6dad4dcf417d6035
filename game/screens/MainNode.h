#pragma once
#include <array>
#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ScreenRoles.h"
#include "game/ui/UIBase.h"

namespace game {

// The home screen: starts the platform SDK, then shows three tabs (challenge calendar, home with
// the start button, settings) under a marker that slides to the selected one.
class MainNode : public UIBase, public IHomeScreen {
public:
    static constexpr int TargetLv = 20;  // the challenge tab opens from this level
    static constexpr int TabCount = 3;
    enum Tab { ChallengeTab = 0, HomeTab = 1, SettingTab = 2 };

    engine::Handle<engine::GameObject> node;
    std::array<engine::Handle<engine::ui::Button>, TabCount> buttons;
    engine::Handle<engine::ui::RectTransform> selectImage;
    std::array<engine::Handle<engine::GameObject>, TabCount> nodePage;
    engine::Handle<engine::GameObject> redPoint;
    engine::Handle<engine::GameObject> lockImag;
    engine::Handle<engine::GameObject> challengeIcon;
    engine::Handle<engine::ui::Text> challengeTxt;
    engine::Handle<engine::ui::Text> levelTxt;
    engine::Handle<engine::ui::Text> hardTxt;
    engine::Handle<engine::GameObject> hardBadge;
    engine::Handle<engine::ui::Image> hardBadgeImage;
    engine::Handle<engine::ui::Button> startGameBtn;

    // Builds the screen under a canvas; it opens itself when the scene starts unless told not to
    // (a run that goes straight into a level).
    static MainNode* Create(engine::GameObject* canvas, bool openOnStart = true);

    void Init();
    void Open() override;
    void Close();
    void SelectButton(int index);
    void RefreshHomeNode();
    void RefreshCalendarLockStatus();
    void StartBtnClick();

    bool IsOpen() const;
    // Keys move between the tabs, the start button and the calendar's days while it shows.
    engine::GameObject* FocusRoot() const override { return IsOpen() ? node.Get() : nullptr; }
    engine::ui::Selectable* MainAction() const override;
    int SelectedIndex() const { return _selectedIndex; }
    int PageIndex() const { return _pageIndex; }

    // The frame rate the game asks of the front end once the SDK is ready (0: not asked yet).
    static int TargetFrameRate() { return _targetFrameRate; }
    // Tests start clean: the home tab, no frame rate asked.
    static void ResetStatics();

    bool openOnStart = true;

protected:
    void Awake() override;
    void Start() override;
    void RefreshLanguage() override;

private:
    void OnChallengeTab() { TapTab(ChallengeTab); }
    void OnHomeTab() { TapTab(HomeTab); }
    void OnSettingTab() { TapTab(SettingTab); }
    void TapTab(int index);
    void MoveMarker(int index);
    // The challenge tab's red dot, again once a minute while home shows: today's challenge
    // after midnight is a new one.
    void RefreshRedDot();
    void WatchRedDot();
    uint64_t _redDotTimer = 0;

    int _selectedIndex = -1;
    // Opened at start before the profile was read: it opens once the language is known.
    bool _openWhenDataSet = false;
    std::array<engine::Vec2, TabCount> _buttonRects{};
    int _pageIndex = HomeTab;
    static inline int _targetFrameRate = 0;
};

}  // namespace game
