#pragma once
#include <functional>
#include <string>

#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/UINode.h"

namespace game {

// The developer screen: country, allow list, test mode, logging, ad results, the withdrawal
// gift, and a jump to any level.
class DebugNode : public UINode {
public:
    engine::Handle<engine::ui::Text> countryTxt;
    engine::Handle<engine::ui::Toggle> whiteBagToggle, testToggle, logToggle, skipAdToggle, freeMoneyToggle;
    engine::Handle<engine::ui::InputField> levelInput;
    engine::Handle<engine::ui::Button> closeBtn;

    // The countries the country switch steps through, in the currency table's order.
    static constexpr const char* Countries[] = {"us", "id", "br", "jp", "kr", "ru", "de", "in"};

    static DebugNode* Create(engine::GameObject* canvas);

    // Whether the settings show the developer button: on in test builds, and where the app says.
    static bool TestBuild();
    static void SetTestBuild(bool on);
    // Opens the front end's developer console; the screen's console button shows only with one.
    static void SetConsoleOpener(std::function<void()> opener);

    void OnCountry();
    void OnWhiteBag(bool on);
    void OnTest(bool on);
    void OnLog(bool on);
    void OnSkipAd(bool on);
    void OnFreeMoney(bool on);
    // Jumps to the level typed in the field; a text that is no level number only shows a tip.
    void OnJump();
    void OnConsole();
    void OnClose();

    // The level number in a text, or 0 when it is none (1 to 100000).
    static int ParseLevel(const std::string& text);

protected:
    void OnOpen() override;
    engine::ui::Button* BackButton() const override { return closeBtn.Get(); }

private:
    void Refresh();
};

}  // namespace game
