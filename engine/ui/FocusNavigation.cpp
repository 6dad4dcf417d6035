#include "engine/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

namespace {
// Sideways distance counts twice: Right from a cell goes to the next one in its row, not to a
// closer one a row down.
constexpr float kSideWeight = 2;

Vec2 Center(Selectable* s) {
    auto* rect = s->Owner()->GetComponent<RectTransform>();
    return rect ? rect->ScreenCenter() : Vec2{};
}

void Collect(GameObject* object, std::vector<Selectable*>& out) {
    if (!object->ActiveInHierarchy()) return;
    std::vector<Selectable*> here;
    object->GetComponents(here);
    for (Selectable* s : here)
        if (s->IsInteractable() && (dynamic_cast<Button*>(s) || dynamic_cast<Toggle*>(s)) &&
            s->Owner()->GetComponent<RectTransform>())
            out.push_back(s);
    for (GameObject* child : object->Children()) Collect(child, out);
}
}  // namespace

int NearestInDirection(std::span<const Vec2> points, int from, Vec2 dir) {
    if (from < 0 || static_cast<size_t>(from) >= points.size()) return points.empty() ? -1 : 0;
    const Vec2 origin = points[static_cast<size_t>(from)];
    int best = -1, wrap = -1;
    float bestScore = std::numeric_limits<float>::max(), wrapScore = bestScore;
    for (size_t i = 0; i < points.size(); ++i) {
        if (static_cast<int>(i) == from) continue;
        const Vec2 d = points[i] - origin;
        const float along = d.x * dir.x + d.y * dir.y;
        const float side = std::fabs(d.x * dir.y - d.y * dir.x);
        if (along > 0.5f) {
            const float score = along + kSideWeight * side;
            if (score < bestScore) bestScore = score, best = static_cast<int>(i);
        } else {
            // Furthest back, nearest the same row: where the key comes out after the edge.
            const float score = along + kSideWeight * side;
            if (score < wrapScore) wrapScore = score, wrap = static_cast<int>(i);
        }
    }
    return best >= 0 ? best : wrap;
}

std::optional<Vec2> ArrowStep(input::Key key) {
    switch (key) {
        case input::Key::Left:
            return Vec2{-1, 0};
        case input::Key::Right:
            return Vec2{1, 0};
        case input::Key::Up:
            return Vec2{0, -1};
        case input::Key::Down:
            return Vec2{0, 1};
        default:
            return std::nullopt;
    }
}

std::vector<Selectable*> FocusableControls(GameObject* root) {
    std::vector<Selectable*> out;
    if (!root) return out;
    Collect(root, out);
    struct Item {
        Selectable* S;
        Rect R;
    };
    std::vector<Item> items;
    items.reserve(out.size());
    for (Selectable* s : out) items.push_back({s, s->Owner()->GetComponent<RectTransform>()->ScreenRect()});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.R.y < b.R.y; });
    // A row: controls whose centres lie within half the first one's height of it.
    size_t start = 0;
    while (start < items.size()) {
        const float rowMid = items[start].R.y + items[start].R.h * 0.5f;
        const float reach = std::max(items[start].R.h * 0.5f, 1.0f);
        size_t end = start + 1;
        while (end < items.size() && std::fabs(items[end].R.y + items[end].R.h * 0.5f - rowMid) < reach)
            ++end;
        std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(start),
                         items.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Item& a, const Item& b) { return a.R.x < b.R.x; });
        start = end;
    }
    for (size_t i = 0; i < items.size(); ++i) out[i] = items[i].S;
    return out;
}

void ControlFocus::SetScope(GameObject* root, Selectable* first) {
    _scope = root;
    _focused = first;
    Refresh();
}

void ControlFocus::Clear() {
    _scope.Reset();
    _focused.Reset();
    _controls.clear();
}

Selectable* ControlFocus::Refresh() {
    _controls = FocusableControls(_scope.Get());
    Selectable* f = _focused.Get();
    if (f && std::find(_controls.begin(), _controls.end(), f) != _controls.end()) return f;
    // The focused control went (hidden, disabled): the first one takes it.
    _focused = _controls.empty() ? nullptr : _controls.front();
    return _focused.Get();
}

bool ControlFocus::HandleKey(const input::KeyEvent& key) {
    if (!key.down) return false;
    Selectable* f = Refresh();
    if (!f) return false;
    const auto at = std::find(_controls.begin(), _controls.end(), f) - _controls.begin();
    const auto n = static_cast<std::ptrdiff_t>(_controls.size());
    if (key.key == input::Key::Tab) {
        const auto next = key.shift ? (at + n - 1) % n : (at + 1) % n;
        _focused = _controls[static_cast<size_t>(next)];
        return true;
    }
    if (auto step = ArrowStep(key.key)) {
        std::vector<Vec2> centres;
        centres.reserve(_controls.size());
        for (Selectable* s : _controls) centres.push_back(Center(s));
        const int to = NearestInDirection(centres, static_cast<int>(at), *step);
        if (to >= 0) _focused = _controls[static_cast<size_t>(to)];
        return true;
    }
    if (key.key == input::Key::Enter || key.key == input::Key::Space) {
        PointerEventData e;
        e.Position = Center(f);
        e.PressPosition = e.Position;
        e.Hit = f->Owner();
        e.PointerPress = f->Owner();
        e.EligibleForClick = true;
        if (auto* click = dynamic_cast<IPointerClickHandler*>(f)) click->OnPointerClick(e);
        return true;
    }
    return false;
}

std::optional<Rect> ControlFocus::FocusedScreenRect() const {
    Selectable* f = _focused.Get();
    if (!f || !f->Owner()->ActiveInHierarchy()) return std::nullopt;
    auto* rect = f->Owner()->GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    return rect->ScreenRect();
}

}  // namespace engine::ui
