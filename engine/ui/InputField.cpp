/*
 * Keeps one string of UTF-8 text and edits it at its end. Typing and Backspace both go through
 * SetText, which applies the limit, updates the visible text and placeholder and reports the
 * change. Focus is requested from the event system remembered at the click, and the end of the
 * edit is reported when focus is lost.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

void InputField::SetText(std::string text) {
    if (CharacterLimit > 0) {
        // Cut at a code point boundary.
        size_t n = 0, i = 0;
        // With a limit of 2, "aéb" stops at b, after 3 bytes, so é keeps both of its bytes.
        for (; i < text.size(); ++i) {
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 &&
                n++ == static_cast<size_t>(CharacterLimit))
                break;
        }
        text.resize(i);
    }
    // Text that ends up the same after the cut raises no event.
    if (text == _text) return;
    _text = std::move(text);
    Refresh();
    onValueChanged.Invoke(_text);
}

void InputField::Refresh() {
    if (Text* t = TextComponent.Get()) t->text = _text;
    if (Graphic* p = Placeholder.Get()) p->SetEnabled(_text.empty());
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (!IsInteractable() || !e.System) return;
    _system = e.System;
    _system->SetFocus(this);
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!IsInteractable()) return;
    if (CharacterLimit > 0 && CodePoints(_text) >= static_cast<size_t>(CharacterLimit)) return;
    SetText(_text + std::string(utf8));
}

void InputField::OnKey(const input::KeyEvent& key) {
    if (!key.down) return;
    if (key.key == input::Key::Backspace && !_text.empty()) {
        // Steps back over continuation bytes to the lead byte, so one Backspace removes a whole
        // code point.
        size_t i = _text.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(_text[i]) & 0xC0) == 0x80) --i;
        SetText(_text.substr(0, i));
    } else if (key.key == input::Key::Enter || key.key == input::Key::Escape) {
        if (_system) _system->SetFocus(nullptr);
    }
}

void InputField::OnFocusChanged(bool focused) {
    bool was = _focused;
    // Stored before the event, so a listener that asks IsFocused already gets false.
    _focused = focused;
    if (was && !focused) onEndEdit.Invoke(_text);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (_focused && _system) _system->SetFocus(nullptr);
}

}  // namespace engine::ui
