#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"

namespace engine::ui {
namespace {

// Live and not on its way out: something destroyed earlier in the frame hears nothing.
bool Listens(const Component& c) {
    return c.IsActiveAndEnabled() && !c.IsDestroying();
}

// The nearest handler of I from start up to the root; its object in owner.
template <class I>
I* FindHandler(GameObject* start, GameObject** owner) {
    for (GameObject* o = start; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (!Listens(*c)) continue;
            if (auto* h = dynamic_cast<I*>(c.get())) {
                if (owner) *owner = o;
                return h;
            }
        }
    }
    if (owner) *owner = nullptr;
    return nullptr;
}

// The handler of I on exactly this object (no bubbling), if it is live.
template <class I>
I* HandlerOn(GameObject* o) {
    if (!o || !o->ActiveInHierarchy() || o->IsDestroying()) return nullptr;
    for (const auto& c : o->Components())
        if (Listens(*c))
            if (auto* h = dynamic_cast<I*>(c.get())) return h;
    return nullptr;
}

// Raycast targets of a canvas in draw order.
// rows: o is that scroll list's content, whose children out of view cannot be hit.
void CollectTargets(GameObject* o, std::vector<GameObject*>& out, ScrollList* rows = nullptr) {
    if (!o->ActiveInHierarchy() || o->IsDestroying()) return;
    for (const auto& c : o->Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && Listens(*g) && g->RaycastTarget) {
            out.push_back(o);
            break;
        }
    }
    const Rect view = rows ? rows->View() : Rect{};
    for (GameObject* child : o->Children())
        if (!rows || ScrollList::InView(*child, view))
            CollectTargets(child, out, ScrollList::RowsOf(*o, *child));
}

// Outside a clip rectangle above it (a row scrolled out of its list) an object is not hit.
bool ClippedAway(const GameObject* o, Vec2 screen) {
    for (; o; o = o->Parent())
        if (auto* clip = o->GetComponent<RectClip>();
            clip && clip->IsActiveAndEnabled() && !clip->Contains(screen))
            return true;
    return false;
}

void CollectWorldTargets(GameObject* o, std::vector<std::pair<IWorldPointerTarget*, GameObject*>>& out) {
    if (!o->ActiveInHierarchy() || o->IsDestroying() || o->GetComponent<Canvas>()) return;
    for (const auto& c : o->Components())
        if (Listens(*c))
            if (auto* t = dynamic_cast<IWorldPointerTarget*>(c.get())) out.push_back({t, o});
    for (GameObject* child : o->Children()) CollectWorldTargets(child, out);
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : _scene(scene) {
    _scene.SetEvents(this);
    _back.SetSystem(this);
    _pointers.reserve(10);
    _touches.reserve(10);
    _frameKeys.reserve(16);
    _canvases.reserve(8);
    _candidates.reserve(256);
}

EventSystem::~EventSystem() {
    if (_scene.GetEvents() == this) _scene.SetEvents(nullptr);
}

EventSystem& EventSystem::Main() {
    static EventSystem system(Scene::Main());
    return system;
}

void EventSystem::SetWindowSize(int width, int height) {
    _windowWidth = std::max(width, 1);
    _windowHeight = std::max(height, 1);
}

void EventSystem::Layout() {
    Canvas::LayoutAll(_scene, _windowWidth, _windowHeight);
    if (auto* cam = render::Camera::Main(_scene)) cam->SetPixelSize(_windowWidth, _windowHeight);
}

const EventSystem::Touch* EventSystem::FindTouch(int pointerId) const {
    for (const auto& t : _touches)
        if (t.PointerId == pointerId) return &t;
    return nullptr;
}

GameObject* EventSystem::RaycastUI(Vec2 screen) {
    Canvas::LiveCanvases(_scene, _canvases);
    // Drawn last is hit first: highest sorting order, and among equals the one enabled later.
    std::reverse(_canvases.begin(), _canvases.end());
    // Stable, in place: std::stable_sort takes a buffer from the heap on every tap.
    for (size_t i = 1; i < _canvases.size(); ++i)
        for (size_t j = i; j > 0 && _canvases[j - 1]->SortingOrder < _canvases[j]->SortingOrder; --j)
            std::swap(_canvases[j - 1], _canvases[j]);
    for (Canvas* canvas : _canvases) {
        if (!canvas->Owner()->ActiveInHierarchy()) continue;
        Vec2 world = canvas->ScreenToWorld().Apply(screen);
        _candidates.clear();
        CollectTargets(canvas->Owner(), _candidates);
        for (size_t i = _candidates.size(); i-- > 0;) {
            GameObject* o = _candidates[i];
            if (!Graphic::GroupsOf(o).BlocksRaycasts || ClippedAway(o, screen)) continue;
            Vec2 local = o->InverseTransformPoint(world);
            for (const auto& c : o->Components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (g && Listens(*g) && g->RaycastTarget && g->HitTest(local, screen)) return o;
            }
        }
    }
    return nullptr;
}

GameObject* EventSystem::Raycast(Vec2 screen) {
    if (GameObject* ui = RaycastUI(screen)) return ui;
    if (render::Camera* cam = render::Camera::Main(_scene)) {
        auto& targets = _worldTargets;
        targets.clear();
        for (GameObject* root : _scene.Roots()) CollectWorldTargets(root, targets);
        Vec2 world = cam->ScreenToWorld(screen);
        GameObject* best = nullptr;
        int bestOrder = 0;
        for (auto& [t, o] : targets) {
            int order = t->PointerSortingOrder();
            // Ties go to the later one in the hierarchy, which draws on top.
            if ((!best || order >= bestOrder) && t->HitTestWorld(world)) {
                best = o;
                bestOrder = order;
            }
        }
        if (best) return best;
    }
    GameObject* fb = _fallback.Get();
    return fb && fb->ActiveInHierarchy() && !fb->IsDestroying() ? fb : nullptr;
}

void EventSystem::SetFocus(Component* component) {
    Component* old = _focus.Get();
    if (old == component) return;
    _focus = component;
    if (auto* k = dynamic_cast<IKeyboardHandler*>(old)) k->OnFocusChanged(false);
    if (auto* k = dynamic_cast<IKeyboardHandler*>(component)) k->OnFocusChanged(true);
}

EventSystem::PointerState& EventSystem::StateFor(int id) {
    for (auto& p : _pointers)
        if (p.Data.PointerId == id) return p;
    _pointers.push_back({});
    _pointers.back().Data.PointerId = id;
    return _pointers.back();
}

void EventSystem::RefreshTouches() {
    // Keep the order the pointers went down in.
    std::erase_if(_touches, [&](const Touch& t) {
        for (const auto& p : _pointers)
            if (p.Data.PointerId == t.PointerId) return !p.Down;
        return true;
    });
    for (const auto& p : _pointers) {
        if (!p.Down) continue;
        auto it = std::find_if(_touches.begin(), _touches.end(),
                               [&](const Touch& t) { return t.PointerId == p.Data.PointerId; });
        Touch t{p.Data.PointerId, p.Data.Position, p.Data.PressPosition, p.Data.PressTime};
        if (it == _touches.end())
            _touches.push_back(t);
        else
            *it = t;
    }
}

void EventSystem::OnDown(PointerState& s, Vec2 pos) {
    if (s.Down) OnUp(s, s.Data.Position, true);  // a lost up: close the old press first
    PointerEventData& e = s.Data;
    s.Down = true;
    e.Position = pos;
    e.PressPosition = pos;
    e.Delta = {};
    e.PressTime = _scene.GetClock().UnscaledTime();
    e.Dragging = false;
    e.EligibleForClick = true;
    GameObject* hit = Raycast(pos);
    e.Hit = hit;
    _lastDownHit = hit;
    ++_downs;
    RefreshTouches();

    // Pressing anywhere outside the focused element takes the focus away.
    if (Component* f = _focus.Get(); f && (!hit || !hit->IsChildOf(f->Owner()))) SetFocus(nullptr);

    GameObject* pressObj = nullptr;
    if (auto* h = FindHandler<IPointerDownHandler>(hit, &pressObj)) {
        e.PointerPress = pressObj;
        h->OnPointerDown(e);
    } else {
        FindHandler<IPointerClickHandler>(hit, &pressObj);
        e.PointerPress = pressObj;
    }
    GameObject* dragObj = nullptr;
    FindHandler<IDragHandler>(hit, &dragObj);
    e.PointerDrag = dragObj;
}

void EventSystem::OnMove(PointerState& s, Vec2 pos) {
    PointerEventData& e = s.Data;
    e.Delta = pos - e.Position;
    e.Position = pos;
    RefreshTouches();
    if (!s.Down) return;
    GameObject* drag = e.PointerDrag.Get();
    if (!drag) return;
    if (!e.Dragging && (pos - e.PressPosition).Length() >= DragThreshold) {
        if (auto* h = HandlerOn<IBeginDragHandler>(drag)) h->OnBeginDrag(e);
        e.Dragging = true;
        // Someone else holds the press: it hears the up now and the click is off.
        GameObject* press = e.PointerPress.Get();
        if (press != drag) {
            if (auto* h = HandlerOn<IPointerUpHandler>(press)) h->OnPointerUp(e);
            e.EligibleForClick = false;
            e.PointerPress = nullptr;
        }
    }
    if (e.Dragging)
        if (auto* h = HandlerOn<IDragHandler>(e.PointerDrag.Get())) h->OnDrag(e);
}

void EventSystem::OnUp(PointerState& s, Vec2 pos, bool cancelled) {
    PointerEventData& e = s.Data;
    if (!s.Down) return;
    if (pos != e.Position) OnMove(s, pos);
    s.Down = false;
    RefreshTouches();
    GameObject* hit = Raycast(pos);
    e.Hit = hit;
    GameObject* press = e.PointerPress.Get();
    if (auto* h = HandlerOn<IPointerUpHandler>(press)) h->OnPointerUp(e);
    GameObject* clickObj = nullptr;
    FindHandler<IPointerClickHandler>(hit, &clickObj);
    if (!cancelled && press && press == clickObj && e.EligibleForClick)
        if (auto* h = HandlerOn<IPointerClickHandler>(press)) h->OnPointerClick(e);
    if (e.Dragging)
        if (auto* h = HandlerOn<IEndDragHandler>(e.PointerDrag.Get())) h->OnEndDrag(e);
    e.Dragging = false;
    e.EligibleForClick = false;
    e.PointerPress = nullptr;
    e.PointerDrag = nullptr;
}

void EventSystem::OnWheel(const input::WheelEvent& w) {
    GameObject* hit = Raycast(w.position);
    GameObject* owner = nullptr;
    auto* h = FindHandler<IScrollHandler>(hit, &owner);
    if (!h) return;
    PointerEventData& e = _wheelData;
    e = {};
    e.PointerId = -1;
    e.Position = w.position;
    e.ScrollDelta = w.delta;
    e.Hit = hit;
    e.System = this;
    h->OnScroll(e);
}

void EventSystem::OnKey(const input::KeyEvent& key) {
    _frameKeys.push_back(key);
    // Looked up per event: a key (Enter) may end the focus half way through the queue.
    if (auto* k = dynamic_cast<IKeyboardHandler*>(_focus.Get())) {
        k->OnKey(key);  // Escape while typing ends the edit, nothing more
        return;
    }
    if (key.down && (key.key == input::Key::Escape || key.key == input::Key::Back)) _back.Press();
}

input::KeyEvent EventSystem::PadKey(const input::PadButtonEvent& pad) {
    using input::Key;
    using input::PadButton;
    input::KeyEvent k;
    k.down = pad.down;
    k.fromPad = true;
    switch (pad.button) {
        case PadButton::A:
        case PadButton::Start:
            k.key = Key::Enter;
            break;
        case PadButton::B:
            k.key = Key::Back;
            break;
        case PadButton::Back:
            k.key = Key::Tab;
            break;
        case PadButton::X:
            k.key = Key::F1;
            break;
        case PadButton::Y:
            k.key = Key::Shift;
            break;
        case PadButton::LeftShoulder:
            k.key = Key::Letter;
            k.character = 'o';
            break;
        case PadButton::RightShoulder:
            k.key = Key::Letter;
            k.character = 'i';
            break;
        case PadButton::DpadUp:
            k.key = Key::Up;
            break;
        case PadButton::DpadDown:
            k.key = Key::Down;
            break;
        case PadButton::DpadLeft:
            k.key = Key::Left;
            break;
        case PadButton::DpadRight:
            k.key = Key::Right;
            break;
    }
    return k;
}

void EventSystem::OnAxis(const input::PadAxisEvent& axis) {
    const size_t i = axis.axis == input::PadAxis::LeftX ? 0 : 1;
    int& held = _stick[i];
    int now = held;
    if (held == 0) {
        if (axis.value >= PressAxis) now = 1;
        if (axis.value <= -PressAxis) now = -1;
    } else if (axis.value * static_cast<float>(held) < ReleaseAxis) {
        now = 0;
        if (axis.value >= PressAxis) now = 1;
        if (axis.value <= -PressAxis) now = -1;
    }
    if (now == held) return;
    const input::Key minus = i == 0 ? input::Key::Left : input::Key::Up;
    const input::Key plus = i == 0 ? input::Key::Right : input::Key::Down;
    if (held != 0) {
        input::KeyEvent up{held < 0 ? minus : plus};
        up.down = false;
        up.fromPad = true;
        OnKey(up);
    }
    held = now;
    if (held != 0) {
        input::KeyEvent down{held < 0 ? minus : plus};
        down.fromPad = true;
        OnKey(down);
    }
}

void EventSystem::Process(const input::InputQueue& queue) {
    // Hit tests read the layout the step made for the frame on screen. It is redone first only
    // where the window was resized or the tree changed since (a host answer opened a screen, a
    // scene was loaded), and between events where a handler changed it.
    bool resized = false;
    Canvas::LiveCanvases(_scene, _canvases);
    for (const Canvas* c : _canvases)
        resized = resized || c->WindowWidth() != _windowWidth || c->WindowHeight() != _windowHeight;
    if (LayoutEveryFrame || resized || _scene.LayoutStale()) Layout();
    // No walk scope here: a handler that takes from a pool or re-parents must see the move at
    // once, and the next handler with it. Destruction still waits for the end of the frame.
    _frameKeys.clear();
    for (const auto& event : queue.events) {
        const bool hits = std::holds_alternative<input::PointerEvent>(event) ||
                          std::holds_alternative<input::WheelEvent>(event);
        if (hits && _scene.LayoutStale()) Layout();
        if (const auto* p = std::get_if<input::PointerEvent>(&event)) {
            PointerState& s = StateFor(p->pointerId);
            s.Data.System = this;
            switch (p->phase) {
                case input::PointerPhase::Down:
                    OnDown(s, p->position);
                    break;
                case input::PointerPhase::Move:
                    OnMove(s, p->position);
                    break;
                case input::PointerPhase::Up:
                    OnUp(s, p->position, false);
                    break;
                case input::PointerPhase::Cancel:
                    OnUp(s, p->position, true);
                    break;
            }
        } else if (const auto* w = std::get_if<input::WheelEvent>(&event)) {
            OnWheel(*w);
        } else if (const auto* k = std::get_if<input::KeyEvent>(&event)) {
            OnKey(*k);
        } else if (const auto* t = std::get_if<input::TextEvent>(&event)) {
            if (auto* f = dynamic_cast<IKeyboardHandler*>(_focus.Get())) f->OnTextInput(t->utf8);
        } else if (const auto* b = std::get_if<input::PadButtonEvent>(&event)) {
            OnKey(PadKey(*b));
        } else if (const auto* a = std::get_if<input::PadAxisEvent>(&event)) {
            OnAxis(*a);
        }
    }
    // Pointers that are up are forgotten so ids can come and go freely.
    std::erase_if(_pointers, [](const PointerState& s) { return !s.Down; });
}

void EventSystem::Reset() {
    _pointers.clear();
    _touches.clear();
    _frameKeys.clear();
    _focus.Reset();
    _stick = {};
}

}  // namespace engine::ui
