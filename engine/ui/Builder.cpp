/*
 * Turns widget descriptions into game objects. The chain methods only record: rectangle values go
 * into optional fields, the rest into lists of steps that take the object. Build has Make walk the
 * tree, creating objects and running their early, graphic, control and behaviour steps, and
 * collecting the widgets that have wires. Once the whole tree exists Build runs those wires, and
 * it activates the root last. A missing control or named part is logged and the build goes on.
 */
#include "engine/ui/Builder.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

namespace detail {

void WarnBuild(const GameObject* object, std::string_view what) {
    log::Warn("Build: '" + (object ? object->Name() : std::string("?")) + "': " + std::string(what));
}

namespace {
// Returns null after the warning. The Listen functions below skip a null control, so a callback on
// the wrong widget is dropped and the rest of the tree is still built.
template <class C>
C* ControlOn(GameObject* o, const char* kind) {
    C* c = o->GetComponent<C>();
    if (!c) WarnBuild(o, std::string("a callback needs a ") + kind + " on it");
    return c;
}
}  // namespace

Button* ButtonOn(GameObject* o) {
    return ControlOn<ui::Button>(o, "Button");
}
Toggle* ToggleOn(GameObject* o) {
    return ControlOn<ui::Toggle>(o, "Toggle");
}
Slider* SliderOn(GameObject* o) {
    return ControlOn<ui::Slider>(o, "Slider");
}
InputField* InputOn(GameObject* o) {
    return ControlOn<ui::InputField>(o, "InputField");
}
void ListenClick(ui::Button* b, std::function<void()> fn) {
    if (b) b->onClick.AddListener(std::move(fn));
}
void ListenToggle(ui::Toggle* t, std::function<void(bool)> fn) {
    if (t) t->onValueChanged.AddListener(std::move(fn));
}
void ListenSlider(ui::Slider* s, std::function<void(float)> fn) {
    if (s) s->onValueChanged.AddListener(std::move(fn));
}
void ListenInput(InputField* f, std::function<void(const std::string&)> fn, bool endEdit) {
    if (!f) return;
    if (endEdit)
        f->onEndEdit.AddListener(std::move(fn));
    else
        f->onValueChanged.AddListener(std::move(fn));
}

}  // namespace detail

Widget& Widget::Anchors(Vec2 min, Vec2 max) {
    Mut().anchors = {min, max};
    // Anchors and Stretch clear each other, so the one written last wins. Without this Make would
    // apply both: Stretch().Pin(anchor::Top) has to end up with the anchors alone.
    Mut().stretch.reset();
    return *this;
}
Widget& Widget::Pivot(Vec2 pivot) {
    Mut().pivot = pivot;
    return *this;
}
Widget& Widget::Size(Vec2 size) {
    Mut().size = size;
    return *this;
}
Widget& Widget::At(Vec2 anchoredPosition) {
    Mut().position = anchoredPosition;
    return *this;
}
Widget& Widget::Stretch(Vec2 offsetMin, Vec2 offsetMax) {
    Mut().stretch = {offsetMin, offsetMax};
    Mut().anchors.reset();
    return *this;
}
Widget& Widget::Scale(float scale) {
    Mut().scale = scale;
    return *this;
}
Widget& Widget::Rotate(float degrees) {
    Mut().rotation = degrees;
    return *this;
}
Widget& Widget::Active(bool active) {
    Mut().active = active;
    return *this;
}

Widget& Widget::Image(Color color) {
    // Each graphic method queues its own AddComponent, so two of them on one widget ask for two
    // graphics. To change a graphic already there, use Tune.
    return Graphic<ui::Image>([color](ui::Image& i) { i.color = color; });
}
Widget& Widget::RoundRect(Color color, float cornerRadius) {
    return Graphic<ui::Image>([color, cornerRadius](ui::Image& i) {
        i.color = color;
        i.Shape = render::ShapeKind::RoundedRect;
        i.CornerRadius = cornerRadius;
    });
}
Widget& Widget::Shape(render::ShapeKind kind, Color color, float outline) {
    return Graphic<ui::Image>([kind, color, outline](ui::Image& i) {
        i.color = color;
        i.Shape = kind;
        i.Outline = outline;
    });
}
Widget& Widget::Sprite(std::string path, Color color) {
    return Graphic<ui::Image>([path = std::move(path), color](ui::Image& i) {
        i.Sprite = path;
        i.color = color;
    });
}
Widget& Widget::Label(std::string text, float fontSize, Color color) {
    // The step owns its text and copies from it when run, so the same description can be built
    // more than once.
    return Graphic<ui::Text>([text = std::move(text), fontSize, color](ui::Text& t) {
        t.text = text;
        t.FontSize = fontSize;
        t.color = color;
    });
}
Widget& Widget::Shadow(Color color, float cornerRadius, float blur) {
    return Graphic<ui::Image>([color, cornerRadius, blur](ui::Image& i) {
        i.Shape = render::ShapeKind::RoundedRect;
        i.CornerRadius = cornerRadius;
        i.color = color;
        i.Blur = blur;
        i.RaycastTarget = false;
    });
}
Widget& Widget::Fit(float minFontSize) {
    // Graphic steps run in the order written, so Fit and Bold must follow Label in the chain.
    // Written before it, they find no Text and only warn.
    return Tune<ui::Text>([minFontSize](ui::Text& t) {
        t.BestFit = true;
        t.MinFontSize = minFontSize;
    });
}
Widget& Widget::Bold(bool bold) {
    return Tune<ui::Text>([bold](ui::Text& t) { t.Bold = bold; });
}
Widget& Widget::NoRaycast() {
    // This sits in the same list as the graphics and reaches only those written before it:
    // NoRaycast().Label("A") leaves the label's flag as it was.
    Mut().graphics.push_back([](GameObject* o) {
        std::vector<ui::Graphic*> graphics;
        o->GetComponents(graphics);
        for (ui::Graphic* g : graphics) g->RaycastTarget = false;
    });
    return *this;
}

Widget& Widget::Button() {
    return Control<ui::Button>();
}
namespace {
// A named part of a control: the child at path, and its component C.
template <class C>
C* Part(GameObject* o, const std::string& path) {
    GameObject* child = o->Find(path);
    C* c = child ? detail::Find<C>(child) : nullptr;
    if (!c) detail::WarnBuild(o, "no part '" + path + "' for its control");
    return c;
}
}  // namespace

Widget& Widget::Toggle(bool on, std::string checkmark) {
    Control<ui::Toggle>([on](ui::Toggle& t) { t.SetIsOnWithoutNotify(on); });
    // Control steps run before the children are made, so the checkmark cannot be looked up there.
    // Then puts the lookup among the wires, which run over the finished tree.
    if (!checkmark.empty())
        Then([on, checkmark](GameObject* o) {
            auto* t = o->GetComponent<ui::Toggle>();
            t->Checkmark = Part<ui::Graphic>(o, checkmark);
            // Set a second time because the first call ran before Checkmark was assigned.
            t->SetIsOnWithoutNotify(on);
        });
    return *this;
}
Widget& Widget::Slider(float min, float max, float value, std::string fill, std::string handle) {
    Control<ui::Slider>([min, max, value](ui::Slider& s) {
        // The range goes in before the value, so the value meets the limits it was written for:
        // with Slider(0, 100, 50) the range is already 0 to 100 when 50 arrives.
        s.SetRange(min, max);
        s.SetValueWithoutNotify(value);
    });
    // The parts wait for the finished tree, as in Toggle, and the value is set again once they are
    // known. An empty path skips its part without a warning.
    if (!fill.empty() || !handle.empty())
        Then([value, fill, handle](GameObject* o) {
            auto* s = o->GetComponent<ui::Slider>();
            if (!fill.empty()) s->FillRect = Part<RectTransform>(o, fill);
            if (!handle.empty()) s->HandleRect = Part<RectTransform>(o, handle);
            s->SetValueWithoutNotify(value);
        });
    return *this;
}
// text and placeholder are paths to child widgets, not strings to show. An empty one leaves its
// field alone.
Widget& Widget::Input(int characterLimit, std::string text, std::string placeholder) {
    Control<InputField>([characterLimit](InputField& f) { f.CharacterLimit = characterLimit; });
    if (!text.empty() || !placeholder.empty())
        Then([text, placeholder](GameObject* o) {
            auto* f = o->GetComponent<InputField>();
            if (!text.empty()) f->TextComponent = Part<ui::Text>(o, text);
            if (!placeholder.empty()) f->Placeholder = Part<ui::Graphic>(o, placeholder);
        });
    return *this;
}
Widget& Widget::Canvas(int sortingOrder) {
    return Early<ui::Canvas>([sortingOrder](ui::Canvas& c) { c.SortingOrder = sortingOrder; });
}
Widget& Widget::Group(float alpha) {
    return With<CanvasGroup>([alpha](CanvasGroup& g) { g.Alpha = alpha; });
}
Widget& Widget::Clip() {
    return With<RectClip>();
}
Widget& Widget::OnClick(std::function<void()> fn) {
    // The button is looked up when the tree is wired, so OnClick may stand before or after
    // Button() in the chain.
    Mut().wires.push_back(
        [fn = std::move(fn)](GameObject* o) { detail::ListenClick(detail::ButtonOn(o), fn); });
    return *this;
}

GameObject* Widget::Make(Scene& scene, GameObject* parent,
                         std::vector<std::pair<const Widget*, GameObject*>>& wires, bool isRoot) const {
    const Data& d = *_d;
    GameObject* o = scene.Create(d.name, parent);
    // The root stays inactive until the tree is complete, so nothing is enabled half made.
    if (isRoot) o->SetActive(false);
    auto* rt = o->AddComponent<RectTransform>();
    // Only values that were written are applied; the others keep what the new RectTransform starts
    // with. At most one of stretch and anchors is set by now.
    if (d.stretch) rt->Stretch(d.stretch->first, d.stretch->second);
    if (d.anchors) rt->SetAnchors(d.anchors->first, d.anchors->second);
    if (d.pivot) rt->SetPivot(*d.pivot);
    if (d.size) rt->SetSize(*d.size);
    if (d.position) rt->SetAnchoredPosition(*d.position);
    if (d.scale) o->SetLocalScale({*d.scale, *d.scale});
    if (d.rotation) o->SetLocalRotationZ(*d.rotation);

    for (const Step& s : d.early) s(o);
    for (const Step& s : d.graphics) s(o);
    for (const Step& s : d.controls) s(o);
    // The test runs before the behaviours and wires, so a graphic added by With or Then does not
    // count.
    if (!d.controls.empty() && !o->GetComponent<ui::Graphic>())
        detail::WarnBuild(o, "a control without a graphic catches no pointers");
    for (const Widget& child : d.children) child.Make(scene, o, wires, false);
    for (const Step& s : d.behaviours) s(o);
    // Recorded after the children, so their wires run before their parent's. The list keeps a
    // pointer to the widget itself, which means the description must stay alive until Build has
    // run the wires.
    if (!d.wires.empty()) wires.push_back({this, o});
    // The root's flag is applied by Build once the tree is wired.
    if (!d.active && !isRoot) o->SetActive(false);
    return o;
}

GameObject* Build(Scene& scene, GameObject* parent, const Widget& root) {
    std::vector<std::pair<const Widget*, GameObject*>> wires;
    GameObject* o = root.Make(scene, parent, wires, true);
    // Handles bound here are filled child first, and within one widget in the order written. A
    // Then step can rely on a Bind written before it on the same widget.
    for (auto& [widget, object] : wires)
        for (const Widget::Step& s : widget->_d->wires) s(object);
    // Make has already switched the root off, so a root described as inactive simply stays that
    // way until the caller activates it.
    if (root._d->active) o->SetActive(true);
    return o;
}

GameObject* Build(GameObject* parent, const Widget& root) {
    // The scene is taken from the parent, so null cannot be served here: the caller gets an error
    // in the log and a null result. A tree without a parent goes through the overload that takes a
    // scene.
    if (!parent) {
        log::Error("Build: no parent for '" + root.Name() + "'");
        return nullptr;
    }
    return Build(*parent->GetScene(), parent, root);
}

GameObject* Build(Scene& scene, const Widget& root) {
    return Build(scene, nullptr, root);
}

}  // namespace engine::ui
