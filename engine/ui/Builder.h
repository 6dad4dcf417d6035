#pragma once
// Declarative widget trees: a screen reads like its list of fields, one line per widget.
//
//   using namespace engine::ui;
//   GameObject* PassLevelNode::Create(GameObject* canvas) {
//       // clang-format off
//       return Build(canvas, Box("PassLevelNode").Stretch().With<PassLevelNode>().Children(
//           Box("Node").Stretch().Children(
//               Box("Panel").Size({900, 1100}).RoundRect(kPanel, 40).Children(
//                   Box("Title").Pin(anchor::Top).At({0, -60}).Size({800, 120}).Label("", 64)
//                       .Bind(&PassLevelNode::_title),
//                   Box("Next").Pin(anchor::Bottom).At({0, 80}).Size({500, 140}).RoundRect(kAccent, 70)
//                       .Button().OnClick(&PassLevelNode::OnNext)))));
//       // clang-format on
//   }
//
// The formatter would put every call of a chain on its own line, so trees sit between
// clang-format off and on: one line per widget, children indented under their parent.
//
// Every node gets a RectTransform. On one node the builder adds, in this order: the rectangle,
// graphics, controls (a control finds its target graphic in Awake), the children, behaviours
// (a screen's Awake finds its "Node" child). The tree is built inactive; once it is complete,
// bindings and callbacks are wired, then it is activated, so OnEnable and Start see the fields.
// A member binding or callback (&Screen::_field, &Screen::Method) goes to the nearest Screen
// on the widget or above it, and callbacks hold a Handle to it, never a raw pointer.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class Button;
class Toggle;
class Slider;
class InputField;
class Image;
class Text;

// Anchor points (fractions of the parent, y up) for Anchor() and Pin().
namespace anchor {
inline constexpr Vec2 Center{0.5f, 0.5f};
inline constexpr Vec2 Top{0.5f, 1};
inline constexpr Vec2 Bottom{0.5f, 0};
inline constexpr Vec2 Left{0, 0.5f};
inline constexpr Vec2 Right{1, 0.5f};
inline constexpr Vec2 TopLeft{0, 1};
inline constexpr Vec2 TopRight{1, 1};
inline constexpr Vec2 BottomLeft{0, 0};
inline constexpr Vec2 BottomRight{1, 0};
}  // namespace anchor

// What a widget bound with Bind(ref) became once built: a handle both sides share, so a
// chain kept or returned and built later never writes through a reference to something gone.
template <class C>
class Ref {
public:
    C* Get() const { return _cell->Get(); }
    C* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    operator Handle<C>() const { return *_cell; }
    void Set(C* c) const { *_cell = c; }

private:
    std::shared_ptr<Handle<C>> _cell = std::make_shared<Handle<C>>();
};

namespace detail {
void WarnBuild(const GameObject* object, std::string_view what);
Button* ButtonOn(GameObject* o);
Toggle* ToggleOn(GameObject* o);
Slider* SliderOn(GameObject* o);
InputField* InputOn(GameObject* o);
void ListenClick(Button* b, std::function<void()> fn);
void ListenToggle(Toggle* t, std::function<void(bool)> fn);
void ListenSlider(Slider* s, std::function<void(float)> fn);
void ListenInput(InputField* f, std::function<void(const std::string&)> fn, bool endEdit);

template <class C>
C* Find(GameObject* o) {
    if constexpr (std::is_same_v<C, GameObject>)
        return o;
    else
        return o->GetComponent<C>();
}
// The nearest S on the widget or above it, with a warning when there is none.
template <class S>
S* Owning(GameObject* o) {
    S* s = o->GetComponentInParent<S>();
    if (!s) WarnBuild(o, "no owner component above it for a binding or callback");
    return s;
}
}  // namespace detail

// The description of one widget and its subtree; Build makes the objects. A copy shares the
// description and copies it only when changed, so a chain returned from a function or passed to
// Children() costs a pointer, not its subtree.
class Widget {
public:
    using Step = std::function<void(GameObject*)>;

    explicit Widget(std::string name) : _d(std::make_shared<Data>()) { _d->name = std::move(name); }

    // Rectangle. Applied as anchors, pivot, size, position, whatever order they are written in.
    Widget& Anchor(Vec2 at) { return Anchors(at, at); }
    Widget& Anchors(Vec2 min, Vec2 max);
    Widget& Pivot(Vec2 pivot);
    // Anchors and pivot at the same point: At() then measures from that edge or corner.
    Widget& Pin(Vec2 at) { return Anchor(at).Pivot(at); }
    Widget& Size(Vec2 size);
    Widget& At(Vec2 anchoredPosition);
    // Fill the parent, inset by the offsets (canvas units, y up).
    Widget& Stretch(Vec2 offsetMin = {0, 0}, Vec2 offsetMax = {0, 0});
    Widget& Scale(float scale);
    Widget& Rotate(float degrees);
    Widget& Active(bool active);

    // Graphics.
    Widget& Image(Color color);
    Widget& RoundRect(Color color, float cornerRadius);
    Widget& Shape(render::ShapeKind kind, Color color, float outline = 0);
    Widget& Sprite(std::string path, Color color = Color::White());
    Widget& Label(std::string text, float fontSize = 40, Color color = Color::White());
    template <class G>
    Widget& Graphic(std::function<void(G&)> setup = {}) {
        Mut().graphics.push_back(Adder<G>(std::move(setup)));
        return *this;
    }
    // A soft, blurred rounded rectangle that takes no pointers: the shadow under a card.
    Widget& Shadow(Color color, float cornerRadius, float blur);
    // The Label shrinks to fit its box, down to minFontSize; Bold sets its weight.
    Widget& Fit(float minFontSize);
    Widget& Bold(bool bold = true);
    // Changes the graphic of type G already on this widget (e.g. alignment of a Label).
    template <class G>
    Widget& Tune(std::function<void(G&)> setup) {
        Mut().graphics.push_back([setup = std::move(setup)](GameObject* o) {
            if (G* g = o->GetComponent<G>())
                setup(*g);
            else
                detail::WarnBuild(o, "Tune: no such graphic on it");
        });
        return *this;
    }
    // Not a raycast target: pointers pass to what lies under it.
    Widget& NoRaycast();

    // Controls, after the graphics. The parts they drive are children named by path.
    Widget& Button();
    Widget& Toggle(bool on = true, std::string checkmark = "");
    Widget& Slider(float min, float max, float value, std::string fill = "", std::string handle = "");
    Widget& Input(int characterLimit = 0, std::string text = "", std::string placeholder = "");
    template <class S>
    Widget& Control(std::function<void(S&)> setup = {}) {
        Mut().controls.push_back(Adder<S>(std::move(setup)));
        return *this;
    }

    // Right after the rectangle, before graphics: what the children's layout depends on.
    template <class T>
    Widget& Early(std::function<void(T&)> setup = {}) {
        Mut().early.push_back(Adder<T>(std::move(setup)));
        return *this;
    }
    // The root of a UI tree (usually built with Build(scene, ...)).
    Widget& Canvas(int sortingOrder = 0);

    // Behaviours, after the children.
    template <class B>
    Widget& With(std::function<void(B&)> setup = {}) {
        Mut().behaviours.push_back(Adder<B>(std::move(setup)));
        return *this;
    }
    // A canvas group (fade, interactable, raycasts) on this node.
    Widget& Group(float alpha = 1);
    // Shows the subtree only inside this rectangle (RectClip).
    Widget& Clip();

    template <class... W>
    Widget& Children(W&&... children) {
        auto& mine = Mut().children;
        (mine.emplace_back(std::forward<W>(children)), ...);
        return *this;
    }
    // Children made in a loop (a grid of tiles, a list of rows).
    Widget& AddChildren(std::vector<Widget> children) {
        auto& mine = Mut().children;
        for (auto& c : children) mine.push_back(std::move(c));
        return *this;
    }

    // Bindings. Ref<GameObject> gets the object, Ref<C> the component C on it; a screen's own
    // Handle fields bind by member pointer.
    template <class C>
    Widget& Bind(Ref<C> ref) {
        Mut().wires.push_back([ref](GameObject* o) { ref.Set(Resolve<C>(o)); });
        return *this;
    }
    // A chain may outlive a plain handle it would write into: bind a Ref.
    template <class C>
    Widget& Bind(Handle<C>& field) = delete;
    template <class S, class C>
    Widget& Bind(Handle<C> S::*field) {
        Mut().wires.push_back([field](GameObject* o) {
            if (S* s = detail::Owning<S>(o)) s->*field = Resolve<C>(o);
        });
        return *this;
    }
    template <class C>
    Widget& Bind(C*& field) = delete;  // raw pointers dangle: bind a Handle
    // A field of a group the owner keeps (a struct of handles shared by two screens).
    template <class S, class M, class C>
    Widget& Bind(M S::*group, Handle<C> M::*field) {
        Mut().wires.push_back([group, field](GameObject* o) {
            if (S* s = detail::Owning<S>(o)) (s->*group).*field = Resolve<C>(o);
        });
        return *this;
    }
    // One slot of a list field: a row made in a loop binds its own place. A vector grows to hold
    // the index; an array warns about one past its end and keeps its slots.
    template <class S, class C, size_t N>
    Widget& Bind(std::array<Handle<C>, N> S::*field, size_t index) {
        Mut().wires.push_back([field, index](GameObject* o) {
            S* s = detail::Owning<S>(o);
            if (!s) return;
            if (index >= N) return detail::WarnBuild(o, "Bind: the index is past the end of the array");
            (s->*field)[index] = Resolve<C>(o);
        });
        return *this;
    }
    template <class S, class C>
    Widget& Bind(std::vector<Handle<C>> S::*field, size_t index) {
        Mut().wires.push_back([field, index](GameObject* o) {
            S* s = detail::Owning<S>(o);
            if (!s) return;
            auto& list = s->*field;
            if (list.size() <= index) list.resize(index + 1);
            list[index] = Resolve<C>(o);
        });
        return *this;
    }

    // Callbacks of this widget's control, to a method of the owning component S.
    template <class S>
    Widget& OnClick(void (S::*method)()) {
        Mut().wires.push_back([method](GameObject* o) {
            Handle<S> h = detail::Owning<S>(o);
            detail::ListenClick(detail::ButtonOn(o), [h, method] {
                if (S* s = h.Get()) (s->*method)();
            });
        });
        return *this;
    }
    // One method for a row of buttons: each passes its own index.
    template <class S>
    Widget& OnClick(void (S::*method)(int), int index) {
        Mut().wires.push_back([method, index](GameObject* o) {
            Handle<S> h = detail::Owning<S>(o);
            detail::ListenClick(detail::ButtonOn(o), [h, method, index] {
                if (S* s = h.Get()) (s->*method)(index);
            });
        });
        return *this;
    }
    template <class S>
    Widget& OnValueChanged(void (S::*method)(bool)) {
        Mut().wires.push_back([method](GameObject* o) {
            Handle<S> h = detail::Owning<S>(o);
            detail::ListenToggle(detail::ToggleOn(o), [h, method](bool v) {
                if (S* s = h.Get()) (s->*method)(v);
            });
        });
        return *this;
    }
    template <class S>
    Widget& OnValueChanged(void (S::*method)(float)) {
        Mut().wires.push_back([method](GameObject* o) {
            Handle<S> h = detail::Owning<S>(o);
            detail::ListenSlider(detail::SliderOn(o), [h, method](float v) {
                if (S* s = h.Get()) (s->*method)(v);
            });
        });
        return *this;
    }
    template <class S>
    Widget& OnEndEdit(void (S::*method)(const std::string&)) {
        Mut().wires.push_back([method](GameObject* o) {
            Handle<S> h = detail::Owning<S>(o);
            detail::ListenInput(
                detail::InputOn(o),
                [h, method](const std::string& v) {
                    if (S* s = h.Get()) (s->*method)(v);
                },
                true);
        });
        return *this;
    }
    // A plain function: capture handles, not pointers.
    Widget& OnClick(std::function<void()> fn);
    // Anything else once the tree is complete (the object is still inactive).
    Widget& Then(Step step) {
        Mut().wires.push_back(std::move(step));
        return *this;
    }

    const std::string& Name() const { return _d->name; }

private:
    friend GameObject* Build(Scene& scene, GameObject* parent, const Widget& root);
    template <class C>
    static C* Resolve(GameObject* o) {
        C* c = detail::Find<C>(o);
        if (!c) detail::WarnBuild(o, "Bind: the widget has no such component");
        return c;
    }
    template <class C>
    static Step Adder(std::function<void(C&)> setup) {
        return [setup = std::move(setup)](GameObject* o) {
            C* c = o->AddComponent<C>();
            if (setup) setup(*c);
        };
    }
    GameObject* Make(Scene& scene, GameObject* parent,
                     std::vector<std::pair<const Widget*, GameObject*>>& wires, bool isRoot) const;

    struct Data {
        std::string name;
        std::optional<std::pair<Vec2, Vec2>> anchors;
        std::optional<Vec2> pivot;
        std::optional<Vec2> size;
        std::optional<Vec2> position;
        std::optional<std::pair<Vec2, Vec2>> stretch;
        std::optional<float> scale;
        std::optional<float> rotation;
        bool active = true;
        std::vector<Step> early;
        std::vector<Step> graphics;
        std::vector<Step> controls;
        std::vector<Step> behaviours;
        std::vector<Step> wires;
        std::vector<Widget> children;
    };
    // The description to change: copied first when another widget still shares it.
    Data& Mut() {
        if (!_d)
            _d = std::make_shared<Data>();
        else if (_d.use_count() > 1)
            _d = std::make_shared<Data>(*_d);
        return *_d;
    }
    std::shared_ptr<Data> _d;
};

// A widget with this name; the start of every line.
inline Widget Box(std::string name) {
    return Widget(std::move(name));
}

// Makes the tree under parent (a canvas or any UI object) and returns its root object.
GameObject* Build(GameObject* parent, const Widget& root);
// Makes it at the root of the scene (a canvas, usually: Box("Canvas").Canvas()).
GameObject* Build(Scene& scene, const Widget& root);
GameObject* Build(Scene& scene, GameObject* parent, const Widget& root);

}  // namespace engine::ui
