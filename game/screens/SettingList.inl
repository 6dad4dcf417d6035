#pragma once
// The settings list, built for either settings screen.
#include "engine/ui/Icon.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/LanguageLabel.h"
#include "game/style/Style.h"
#include "game/text/StringKey.h"

namespace game::settings {

namespace detail {
inline engine::ui::Widget Glyph(std::string name, std::string icon, engine::Color tint, float size) {
    return engine::ui::Box(std::move(name))
        .Size({size, size})
        .NoRaycast()
        .Graphic<engine::ui::Icon>([icon, tint, size](engine::ui::Icon& i) {
            i.Name = icon;
            i.color = tint;
            i.Size = size;
        });
}
}  // namespace detail

template <class S>
engine::ui::Widget List(float width) {
    using engine::ui::Box;
    namespace anchor = engine::ui::anchor;
    const auto& st = style::Style::Sheet();
    const auto& c = st.Colors;
    const float rowH = RowHeight;
    auto row = [&](const char* name, int i, const char* icon, const char* key, void (S::*on)(bool),
                   engine::Handle<engine::ui::Toggle> Controls::*field) {
        // clang-format off
        return Box(name).Pin(anchor::Top).At({0, -i * (rowH + 16)}).Size({width, rowH}).RoundRect(c.SurfaceAlt, st.Radius.Medium).NoRaycast().Children(
            detail::Glyph("icon", icon, c.Accent, 72).Pin(anchor::Left).At({36, 0}),
            hud::WordLabel("label", key, st.Fonts.Label, c.Ink).Stretch({140, 0}, {-220, 0}).Tune<engine::ui::Text>([](engine::ui::Text& t) { t.HorizontalAlign = engine::render::HAlign::Left; }),
            Box("switch").Pin(anchor::Right).At({-32, 0}).Size({150, 84}).RoundRect(c.Outline, 42).Toggle(true, "on").OnValueChanged(on).Bind(&S::controls, field).Children(
                Box("on").Stretch().RoundRect(c.Success, 42).NoRaycast(),
                Box("knob").Pin(anchor::Center).At({33, 0}).Size({68, 68}).Shape(engine::render::ShapeKind::Circle, c.Surface).NoRaycast()));
        // clang-format on
    };
    // A button with a word of the string table, or with fixed text when key is empty.
    auto button = [&](const char* name, int i, const char* icon, const char* key, void (S::*click)(),
                      const char* text = "") {
        const float y = -SwitchRows * RowStep - ButtonsGap - i * RowStep;
        engine::ui::Widget label = *key ? hud::WordLabel("label", key, st.Fonts.Label, c.Ink) : hud::FitLabel("label", text, st.Fonts.Label, c.Ink);
        // clang-format off
        return Box(name).Pin(anchor::Top).At({0, y}).Size({width, rowH}).RoundRect(c.Surface, st.Radius.Medium).Button().OnClick(click).Children(
            Box("line").Stretch().Shape(engine::render::ShapeKind::RoundedRect, c.Outline, 3).NoRaycast().template Tune<engine::ui::Image>([&st](engine::ui::Image& im) { im.CornerRadius = st.Radius.Medium; }),
            detail::Glyph("icon", icon, c.InkMuted, 64).Pin(anchor::Left).At({40, 0}),
            label.Stretch({140, 0}, {-110, 0}).template Tune<engine::ui::Text>([](engine::ui::Text& t) { t.HorizontalAlign = engine::render::HAlign::Left; }),
            detail::Glyph("chevron", "chevron_right", c.InkMuted, 64).Pin(anchor::Right).At({-30, 0}));
        // clang-format on
    };
    // clang-format off
    return Box("list").Pin(anchor::Top).Size({width, (SwitchRows + 4) * RowStep + ButtonsGap}).Bind(&S::controls, &Controls::list).Children(
        row("music", 0, "music_note", "Music", &S::OnMusic, &Controls::music),
        row("sound", 1, "volume_up", "Sound", &S::OnSound, &Controls::sound),
        row("vibrate", 2, "vibration", "Vibrate", &S::OnVibrate, &Controls::vibrate),
        row("holdToPreview", 3, "touch_app", "HoldToPreview", &S::OnHoldToPreview, &Controls::holdToPreview),
        button("privacyBtn", 0, "policy", "PrivacyPolicy", &S::OnPrivacy),
        button("termsBtn", 1, "description", "TermsOfUse", &S::OnTerms),
        button("feedbackBtn", 2, "chat", "Feedback", &S::OnFeedback).Bind(&S::controls, &Controls::feedbackBtn),
        // For testers only: it has no translation.
        button("debugBtn", 3, "build", "", &S::OnDebug, "Developer").Bind(&S::controls, &Controls::debugBtn));
    // clang-format on
}

}  // namespace game::settings
