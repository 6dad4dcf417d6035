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

int NearestInDirection(std::span<const Vec2> points, int from, Vec2 dir, float band) {
    if (from < 0 || static_cast<size_t>(from) >= points.size()) return points.empty() ? -1 : 0;
    if (points.size() < 2) return -1;
    // One order of all points for both keys of an axis: rows top to bottom, each left to
    // right, for Left and Right; columns left to right, each top to bottom, for Up and Down.
    // Right takes the next point in it and Left the one before, so Right alone visits every
    // point and Left walks the same way back.
    const bool horizontal = dir.x != 0;
    const bool forward = horizontal ? dir.x > 0 : dir.y > 0;
    auto along = [&](Vec2 p) { return horizontal ? p.x : p.y; };
    auto across = [&](Vec2 p) { return horizontal ? p.y : p.x; };
    std::vector<size_t> order(points.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return across(points[a]) < across(points[b]); });
    // A row ends where the next point across is more than band further on.
    std::vector<int> row(points.size());
    int rows = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        if (k > 0 && across(points[order[k]]) - across(points[order[k - 1]]) > band) ++rows;
        row[order[k]] = rows;
    }
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (row[a] != row[b]) return row[a] < row[b];
        if (along(points[a]) != along(points[b])) return along(points[a]) < along(points[b]);
        return a < b;
    });
    const auto at =
        static_cast<size_t>(std::find(order.begin(), order.end(), static_cast<size_t>(from)) - order.begin());
    const size_t n = order.size();
    const size_t step = order[forward ? (at + 1) % n : (at + n - 1) % n];
    if (row[step] == row[static_cast<size_t>(from)]) return static_cast<int>(step);
    // Up and Down at the end of a column: the nearest point that way within 45 degrees first.
    if (!horizontal) {
        const Vec2 o = points[static_cast<size_t>(from)];
        int best = -1;
        float bestScore = std::numeric_limits<float>::max();
        for (size_t i = 0; i < points.size(); ++i) {
            const Vec2 d = points[i] - o;
            const float a = d.x * dir.x + d.y * dir.y, side = std::fabs(d.x * dir.y - d.y * dir.x);
            if (static_cast<int>(i) != from && a > 0.5f && side <= a && a + kSideWeight * side < bestScore)
                bestScore = a + kSideWeight * side, best = static_cast<int>(i);
        }
        if (best >= 0) return best;
    }
    // Else on to the next row's start (Left: the previous row's end), wrapping at the ends.
    return static_cast<int>(step);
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
        const Rect r = f->Owner()->GetComponent<RectTransform>()->ScreenRect();
        const float band = 0.5f * (step->x != 0 ? r.h : r.w);
        const int to = NearestInDirection(centres, static_cast<int>(at), *step, band);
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
