#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class EventSystem;
class Text;

// One line of typed text. A click focuses it; Enter or a press elsewhere ends the edit.
class InputField : public Selectable, public IPointerClickHandler, public IKeyboardHandler {
public:
    Handle<Text> TextComponent;
    Handle<Graphic> Placeholder;  // shown while the text is empty
    int CharacterLimit = 0;       // code points; 0 = no limit
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    bool IsFocused() const { return _focused; }

    void OnPointerClick(PointerEventData& e) override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(const input::KeyEvent& key) override;
    void OnFocusChanged(bool focused) override;

protected:
    void Start() override { Refresh(); }
    void OnDisable() override;

private:
    void Refresh();
    std::string _text;
    EventSystem* _system = nullptr;
    bool _focused = false;
};

}  // namespace engine::ui
