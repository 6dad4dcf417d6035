#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/economy/GameData.h"

namespace engine {
class GameObject;
namespace ui {
class Selectable;
}
}  // namespace engine

namespace game {

// Base of every screen component: registers itself in NodeManager under its concrete type when
// it is created and takes a serial id.
class UIBase : public engine::Component {
public:
    int uiId = 0;

    // The class name this screen is registered under ("HeadBar").
    const std::string& ScreenName() const { return _screenName; }

    // A floating tip with the localised text of `key`; dropped when the previous one was shown
    // less than 2 s of game time ago.
    static void ShowTips(std::string_view key);
    static constexpr double TipsInterval = 2.0;

    // What keys may press while this screen is on top: the root of its controls, or null while
    // it shows nothing. OpenOrder ranks screens that show at once (the latest opened on top);
    // MainAction is where the focus starts (null: the largest control).
    virtual engine::GameObject* FocusRoot() const { return nullptr; }
    virtual uint64_t OpenOrder() const { return 0; }
    virtual engine::ui::Selectable* MainAction() const { return nullptr; }

    // Tests start clean: ids from 0 again, no tip shown yet.
    static void ResetStatics();

protected:
    // Subclasses that override Awake call this first.
    void Awake() override;
    // The language was set (the profile arrived after the screen was built): a screen that
    // wrote texts from keys itself writes them again here. Labels with a LanguageLabel refill
    // on their own.
    virtual void RefreshLanguage() {}

private:
    std::string _screenName;
    LanguageSubscription _language;
    static inline int _uiIdAdder = 0;
    static inline double _lastTime = 0;
};

}  // namespace game
