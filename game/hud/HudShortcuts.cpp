#include "game/hud/HudShortcuts.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/BottomBar.h"
#include "game/hud/HeadBar.h"
#include "game/text/StringKey.h"

namespace game {

using engine::input::Key;

namespace {
// A shortcut obeys the button it stands for, as a tap would: nothing while that button is
// disabled, or while anything (a pop-up, the home screen) covers it.
bool Pressable(engine::ui::EventSystem& events, const engine::Handle<engine::ui::Button>& button) {
    engine::ui::Button* b = button.Get();
    if (!b || !b->IsInteractable() || !b->Owner()->ActiveInHierarchy()) return false;
    auto* rect = b->Owner()->GetComponent<engine::ui::RectTransform>();
    const engine::GameObject* hit = rect ? events.RaycastUI(rect->ScreenCenter()) : nullptr;
    return hit && hit->IsChildOf(b->Owner());
}
}  // namespace

std::string HudShortcuts::HelpText() {
    std::string text = "R  Restart\nH  Hint\nE  Eraser\nL  Helper lines";
    for (const char* key : HelpKeys) text += "\n" + StringKey::GetWord(key);
    return text;
}

void HudShortcuts::Update() {
    engine::ui::EventSystem* events = GetEvents();
    if (!events) return;
    // Typing goes to the text field alone.
    if (dynamic_cast<engine::ui::InputField*>(events->Focus())) return;
    for (const auto& k : events->FrameKeys()) {
        if (!k.down) continue;
        HeadBar* h = head.Get();
        BottomBar* b = bottom.Get();
        char ch = k.key == Key::Letter ? k.character : 0;
        if (k.key == Key::F1) {
            if (auto* overlay = helpOverlay.Get()) {
                // Built when shown, so it is in the language chosen since.
                if (auto* text = overlay->GetComponentInChildren<engine::ui::Text>(true))
                    text->text = HelpText();
                overlay->SetActive(!overlay->ActiveSelf());
            }
        } else if (ch == 'r' && h && Pressable(*events, h->restartBtn)) {
            h->OnRestartBtnClick();
        } else if (ch == 'h' && b && Pressable(*events, b->tipsBtn)) {
            b->OnTipsClick();
        } else if (ch == 'e' && b && Pressable(*events, b->eraseBtn)) {
            b->OnEraseClick();
        } else if (ch == 'l' && b && Pressable(*events, b->helperLineBtn)) {
            b->OnHelperLineClick();
        } else if (ch == 'i' && b && Pressable(*events, b->zoomInBtn)) {
            b->OnZoomInClick();
        } else if (ch == 'o' && b && Pressable(*events, b->zoomOutBtn)) {
            b->OnZoomOutClick();
        }
    }
}

}  // namespace game
