#include "game/screens/WidgetGallery.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/text/StringKey.h"

namespace game {
namespace {

using namespace engine;
using namespace engine::ui;

constexpr Color kPage = Color::Rgba8(244, 246, 250);
constexpr Color kPanel = Color::Rgba8(255, 255, 255);
constexpr Color kInk = Color::Rgba8(33, 37, 48);
constexpr Color kMuted = Color::Rgba8(96, 104, 120);
constexpr Color kAccent = Color::Rgba8(58, 110, 240);
constexpr Color kSoft = Color::Rgba8(226, 232, 244);

// One line in all nine languages, the longest translation deciding how small it must get.
constexpr std::pair<const char*, const char*> kNineLanguages[] = {
    {"en", "Clear the board, one line at a time."},      {"in", "Bersihkan papan, satu garis setiap kali."},
    {"pt", "Limpe o tabuleiro, uma linha de cada vez."}, {"ru", "Очистите поле, по одной линии за раз."},
    {"ko", "한 번에 한 줄씩 보드를 비우세요."},          {"ja", "一度に一本ずつ、盤面をクリアしよう。"},
    {"de", "Räume das Spielfeld, Linie für Linie."},     {"hi", "एक बार में एक रेखा, बोर्ड साफ़ करें।"},
    {"es", "Despeja el tablero, una línea a la vez."},
};

struct Page {
    Scene& S;

    // A rectangle placed from the top-left of its parent, in canvas units (y down).
    GameObject* Box(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
        GameObject* o = S.Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, -y});
        return o;
    }
    Image* Panel(const std::string& name, GameObject* parent, float x, float y, float w, float h, Color c,
                 float radius = 24) {
        auto* img = Box(name, parent, x, y, w, h)->AddComponent<Image>();
        img->color = c;
        img->Shape = radius > 0 ? render::ShapeKind::RoundedRect : render::ShapeKind::Rect;
        img->CornerRadius = radius;
        img->RaycastTarget = false;
        return img;
    }
    Text* Label(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                const std::string& text, float size, Color c = kInk,
                render::HAlign align = render::HAlign::Left) {
        auto* t = Box(name, parent, x, y, w, h)->AddComponent<Text>();
        t->text = text;
        t->FontSize = size;
        t->color = c;
        t->HorizontalAlign = align;
        return t;
    }
    GameObject* Section(const std::string& title, GameObject* parent, float y, float h) {
        Image* panel = Panel(title, parent, 40, y, 1000, h, kPanel);
        Label("Heading", panel->Owner(), 32, 16, 936, 52, title, 34, kMuted);
        return panel->Owner();
    }
    Button* PlainButton(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                        const std::string& text, bool primary) {
        Image* bg = Panel(name, parent, x, y, w, h, primary ? kAccent : kSoft, h / 2);
        bg->RaycastTarget = true;
        auto* button = bg->Owner()->AddComponent<Button>();
        Label("Label", bg->Owner(), 0, 0, w, h, text, 36, primary ? Color::White() : kInk,
              render::HAlign::Center);
        return button;
    }
};

void Widgets(Page& p, GameObject* root) {
    GameObject* s = p.Section("Widgets", root, 150, 470);
    p.PlainButton("Primary", s, 32, 84, 300, 96, StringKey::GetWord("Claim"), true);
    p.PlainButton("Secondary", s, 352, 84, 300, 96, StringKey::GetWord("Restart"), false);
    Button* off = p.PlainButton("Disabled", s, 672, 84, 296, 96, StringKey::GetWord("Continue"), true);
    off->Interactable = false;

    // Slider: track, fill, handle; the slider moves their anchors to the value.
    GameObject* track = p.Panel("Slider", s, 32, 222, 420, 20, kSoft, 10)->Owner();
    auto* slider = track->AddComponent<Slider>();
    auto* fill = p.Panel("Fill", track, 0, 0, 420, 20, kAccent, 10)->Owner()->GetComponent<RectTransform>();
    fill->Stretch();
    Image* handle = p.Panel("Handle", track, 0, 0, 56, 56, kInk, 28);
    handle->Shape = render::ShapeKind::Circle;
    auto* handleRect = handle->Owner()->GetComponent<RectTransform>();
    handleRect->SetPivot({0.5f, 0.5f});
    handleRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    handleRect->SetAnchoredPosition({0, 0});
    slider->FillRect = fill;
    slider->HandleRect = handleRect;
    slider->SetValueWithoutNotify(0.6f);

    // Toggles on and off.
    for (int i = 0; i < 2; ++i) {
        bool on = i == 0;
        Image* box = p.Panel(on ? "ToggleOn" : "ToggleOff", s, 520 + i * 130.f, 196, 104, 60,
                             on ? kAccent : kSoft, 30);
        box->RaycastTarget = true;
        auto* toggle = box->Owner()->AddComponent<Toggle>();
        Image* knob = p.Panel("Knob", box->Owner(), on ? 50.f : 6.f, 6, 48, 48, Color::White(), 24);
        knob->Shape = render::ShapeKind::Circle;
        toggle->SetIsOnWithoutNotify(on);
    }

    // An input field with its text.
    Image* field = p.Panel("Input", s, 32, 300, 620, 88, kPage, 16);
    field->RaycastTarget = true;
    auto* input = field->Owner()->AddComponent<InputField>();
    input->TextComponent = p.Label("Text", field->Owner(), 24, 0, 572, 88, "", 34);
    input->SetText("player@example.com");

    // Progress: a bar and a radial timer.
    Image* bar = p.Panel("Progress", s, 32, 412, 620, 28, kSoft, 14);
    Image* done = p.Panel("Done", bar->Owner(), 0, 0, 620, 28, kAccent, 0);
    done->Fill = Image::FillMethod::Horizontal;
    done->FillAmount = 0.7f;
    Image* ring = p.Panel("Timer", s, 720, 300, 140, 140, kAccent, 0);
    ring->Shape = render::ShapeKind::Ring;
    ring->Outline = 16;
    ring->Fill = Image::FillMethod::Radial360;
    ring->FillAmount = 0.65f;
}

void Effects(Page& p, GameObject* root) {
    GameObject* s = p.Section("Effects", root, 640, 420);
    // A burst of stars and coins frozen 0.3 s after it went off.
    GameObject* at = p.Box("Burst", s, 200, 250, 10, 10);
    auto* burst = at->AddComponent<ParticleEmitter>();
    ParticleSettings& fx = burst->Effect.Settings;
    fx.Burst = 40;
    fx.Shape = render::ShapeKind::Star;
    fx.StartSize = 40;
    fx.EndSize = 8;
    fx.SpinMin = -180;
    fx.SpinMax = 180;
    fx.StartColor = Color::Rgba8(255, 196, 40);
    fx.EndColor = Color::Rgba8(255, 120, 60, 0);
    fx.LifetimeMin = 0.8f;
    fx.LifetimeMax = 1.2f;
    burst->Play();
    burst->Effect.Simulate(0.3);
    burst->Speed = 0;
    p.Label("BurstCaption", s, 32, 360, 340, 44, "0.3 s", 30, kMuted, render::HAlign::Center);

    // A badge that throbs through the animator's sample clip.
    Image* badge = p.Panel("Badge", s, 560, 150, 260, 120, kAccent, 60);
    p.Label("Label", badge->Owner(), 0, 0, 260, 120, StringKey::GetWord("NextLevel"), 36, Color::White(),
            render::HAlign::Center);
    badge->Owner()->AddComponent<Animator>()->Play("Pulse");
}

void Languages(Page& p, GameObject* root) {
    GameObject* s = p.Section("Nine languages", root, 1080, 800);
    float y = 84;
    for (const auto& [code, text] : kNineLanguages) {
        p.Label("Code", s, 32, y, 80, 70, code, 30, kMuted);
        p.Label("Sample", s, 112, y, 856, 70, text, 38);
        y += 78;
    }
}

}  // namespace

void BuildWidgetGallery(screens::ScreenSample& sample) {
    Page p{sample.Target};
    GameObject* canvas = sample.Canvas;
    auto* page = p.Box("Gallery", canvas, 0, 0, 0, 0);
    page->GetComponent<RectTransform>()->Stretch();
    auto* bg = page->AddComponent<Image>();
    bg->color = kPage;
    bg->RaycastTarget = false;
    p.Label("Title", page, 40, 40, 1000, 80, "Clearway widgets", 56);
    Widgets(p, page);
    Effects(p, page);
    Languages(p, page);
}

}  // namespace game
