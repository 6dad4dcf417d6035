// The game in a web page: the page (web/main.js) calls these entry points and draws the frames
// they encode. Saved progress lives in /data, a folder the page mirrors to IndexedDB.
#include <emscripten.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/GameSetup.h"
#include "app/LayoutReport.h"
#include "app/LegalPagesHost.h"
#include "app/PlayShell.h"
#include "app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/platform/Marker.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/screens/ScreenCheck.h"
#include "game/economy/GameData.h"
#include "game/economy/IUserProfileSource.h"
#include "game/play/FingerManager.h"
#include "game/play/PlayHud.h"
#include "game/play/PlayScene.h"
#include "game/save/PrefsStore.h"
#include "game/sdk/core/VynBridge.h"
#include "game/sdk/core/VynEditorMock.h"
#include "game/style/Style.h"
#include "game/text/StringKey.h"
#include "game/ui/NodeManager.h"
#include "game/ui/UIBase.h"
#include "platform/web/FrameEncoder.h"
#include "platform/web/GrowingBoard.h"
#ifdef CLEARWAY_WEB_SCREENS
#include "app/ScreenShow.h"
#endif

// The page's side of the calls (web/main.js fills Module.clearway).
EM_JS(float, cw_js_measure, (const char* text, float size, int bold, const char* language),
      { return Module.clearway.measure(UTF8ToString(text), size, bold, UTF8ToString(language)); });
EM_JS(float, cw_js_line_height, (float size), { return Module.clearway.lineHeight(size); });
EM_JS(void, cw_js_marker, (const char* line), { Module.clearway.marker(UTF8ToString(line)); });
EM_JS(void, cw_js_layout, (const char* text), { Module.clearway.layout(UTF8ToString(text)); });
EM_JS(void, cw_js_open, (const char* url), { Module.clearway.open(UTF8ToString(url)); });
EM_JS(void, cw_js_event, (const char* method, const char* params),
      { Module.clearway.event(UTF8ToString(method), UTF8ToString(params)); });
EM_JS(void, cw_js_vibrate, (int ms), { Module.clearway.vibrate(ms); });
// Sound (web/audio.js): clips by resource path, volumes 0..1.
EM_JS(void, cw_js_music, (const char* clip, int loop),
      { Module.clearway.audio.music(UTF8ToString(clip), loop); });
EM_JS(void, cw_js_stop_music, (), { Module.clearway.audio.stopMusic(); });
EM_JS(void, cw_js_play, (const char* clip, float volume, float pitch),
      { Module.clearway.audio.play(UTF8ToString(clip), volume, pitch); });
EM_JS(void, cw_js_volumes, (float music, float effects), { Module.clearway.audio.volumes(music, effects); });
EM_JS(void, cw_js_stop_all, (), { Module.clearway.audio.stopAll(); });

namespace {

constexpr const char* kDataDir = "/data";
constexpr const char* kLayoutFile = "/tmp/layout.jsonl";

class PageMetrics final : public engine::render::ITextMetrics {
public:
    using ITextMetrics::MeasureWidth;
    float MeasureWidth(std::string_view utf8, float fontSize, bool bold) override {
        return MeasureWidth(utf8, fontSize, bold, "en");
    }
    float MeasureWidth(std::string_view utf8, float fontSize, bool bold, std::string_view language) override {
        const std::string text(utf8), lang(language);
        return cw_js_measure(text.c_str(), fontSize, bold ? 1 : 0, lang.c_str());
    }
    // The font's own line distance, as the desktop takes it from its Latin face.
    float LineHeight(float fontSize) override { return cw_js_line_height(fontSize); }
};

class PageMarkers final : public engine::IMarkerSink {
public:
    void WriteLine(std::string_view line) override {
        const std::string text(line);
        cw_js_marker(text.c_str());
    }
};

class PageDevice final : public engine::IDevice {
public:
    engine::Locale Locale;
    engine::Rect Area{0, 0, 540, 960};  // the whole canvas: a page has no notch to avoid
    std::optional<engine::Locale> SystemLocale() override { return Locale; }
    engine::Rect SafeArea() override { return Area; }
    void Vibrate(int milliseconds) override { cw_js_vibrate(milliseconds); }
};

// Sound played by the page. Clip lengths come back once the page has decoded them; until then a
// clip counts as 0 long, as the desktop counts a clip it cannot load.
class PageAudio final : public engine::IAudio {
public:
    void PlayMusic(std::string_view clip, bool loop) override {
        const std::string name(clip);
        cw_js_music(name.c_str(), loop ? 1 : 0);
    }
    void StopMusic() override { cw_js_stop_music(); }
    void SetMusicVolume(float volume) override {
        _music = std::clamp(volume, 0.f, 1.f);
        cw_js_volumes(_music, _effects);
    }
    void PlayOneShot(std::string_view clip, float volume, float pitch) override {
        if (!(pitch > 0)) return;
        const std::string name(clip);
        cw_js_play(name.c_str(), std::clamp(volume, 0.f, 1.f), std::clamp(pitch, 0.1f, 10.f));
    }
    void SetEffectsVolume(float volume) override {
        _effects = std::clamp(volume, 0.f, 1.f);
        cw_js_volumes(_music, _effects);
    }
    void StopAll() override { cw_js_stop_all(); }
    float ClipLength(std::string_view clip, float pitch) override {
        auto it = _lengths.find(clip);
        if (it == _lengths.end() || !(pitch > 0)) return 0;
        return it->second / std::clamp(pitch, 0.1f, 10.f);
    }
    void SetLength(std::string clip, float seconds) { _lengths[std::move(clip)] = seconds; }

private:
    float _music = 1, _effects = 1;
    std::map<std::string, float, std::less<>> _lengths;
};

// Analytics go to the page (its console and event list); the rest on to the desktop host.
class PageHost final : public TarvoSDK::IVynHost {
public:
    explicit PageHost(std::shared_ptr<TarvoSDK::IVynHost> inner) : _inner(std::move(inner)) {}
    TarvoSDK::VynHostResult Call(const std::string& method, const TarvoSDK::VynText& requestId,
                                 const TarvoSDK::VynText& jsonParams) override {
        if (method == "trackCustomEvent") cw_js_event(method.c_str(), jsonParams ? jsonParams->c_str() : "");
        return _inner->Call(method, requestId, jsonParams);
    }

private:
    std::shared_ptr<TarvoSDK::IVynHost> _inner;
};

struct Page {
    PageMetrics metrics;
    PageMarkers markers;
    PageDevice device;
    PageAudio audio;
    platform::web::FrameEncoder encoder{metrics};
    std::unique_ptr<app::ProfileLink> profile;
    std::unique_ptr<app::Runtime> runtime;
    app::PlayShell shell;
    game::HudRegistration<game::IPlayShell> shellInUse;
    std::unique_ptr<app::GameSetup> setup;
    app::LayoutReport layout;
    std::FILE* layoutRead = nullptr;
    engine::input::InputQueue input;
    engine::render::DrawList list, last;
    bool drawnOnce = false;
    std::map<int, engine::Vec2> pointersDown;  // for the cancel when the tab is hidden
    int width = 540, height = 960;
    float pixelRatio = 1;
    std::string error;
#ifdef CLEARWAY_WEB_SCREENS
    app::SampleProfile sample;  // catalogue screens
    std::string screen;
    std::string problems;
#endif
};

#ifdef CLEARWAY_WEB_SCREENS
// A JSON string's body.
std::string JsonEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", c);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}
#endif

Page& ThePage() {
    static Page* page = new Page();  // lives as long as the page
    return *page;
}

// "--level" as the command line checks it: a whole number from 1 to 100000.
std::optional<int> ParseLevel(std::string_view text) {
    int level = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || level < 1 || level > 100000)
        return std::nullopt;
    return level;
}

void ForwardLayout(Page& p) {
    if (!p.layoutRead) return;
    char buf[4096];
    std::string text;
    while (size_t n = std::fread(buf, 1, sizeof buf, p.layoutRead)) text.append(buf, n);
    std::clearerr(p.layoutRead);
    if (!text.empty()) cw_js_layout(text.c_str());
}

}  // namespace

extern "C" {

// Starts the game once the page has loaded /data from IndexedDB. level: empty for the saved
// level; language: e.g. "pt-BR". Returns null, or the message the page shows instead of the game.
EMSCRIPTEN_KEEPALIVE const char* cw_start(const char* levelText, const char* language, int markers,
                                          int layout) {
    Page& p = ThePage();
    int level = 0;
    if (levelText && *levelText) {
        auto parsed = ParseLevel(levelText);
        if (!parsed) {
            p.error = std::string("level: '") + levelText + "' is not a level from 1 to 100000";
            return p.error.c_str();
        }
        level = *parsed;
    }
    std::string lang = language ? language : "", country;
    if (auto dash = lang.find_first_of("-_"); dash != std::string::npos) {
        country = lang.substr(dash + 1);
        lang.resize(dash);
    }
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : country) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    p.device.Locale = {lang, country};
    engine::SetDevice(&p.device);
    engine::SetAudio(&p.audio);

    if (markers) engine::SetMarkerSink(&p.markers);
    if (layout) {
        if (auto err = p.layout.Open(kLayoutFile, markers ? &p.markers : nullptr)) {
            p.error = *err;
            return p.error.c_str();
        }
        p.layoutRead = std::fopen(kLayoutFile, "rb");
        p.layout.ToWindow = [&p](engine::Vec2 v) {
            return engine::Vec2{v.x / p.pixelRatio, v.y / p.pixelRatio};
        };
    }
    engine::Resources::SetRoot("/assets");
    game::PrefsStore::Open(kDataDir);

    TarvoSDK::VynEditorMock::SetTimers(&engine::Timers::Main());
    // The legal pages are the game's own files, opened from the site in a new tab.
    TarvoSDK::VynBridge::SetHost(std::make_shared<PageHost>(std::make_shared<app::LegalPagesHost>(
        app::MakeDesktopHost({"", lang, country, false}), engine::Resources::Root() / "Legal",
        [](const std::filesystem::path& page) {
            cw_js_open(
                ("assets/" + page.lexically_relative(engine::Resources::Root()).generic_string()).c_str());
            // The tab is the browser's: nothing to watch once it opened.
            return std::optional<app::LegalPagesHost::Exit>([] { return std::optional<int>(); });
        })));
    p.profile = std::make_unique<app::ProfileLink>();
    p.runtime = std::make_unique<app::Runtime>();
    p.runtime->ClearColor = game::kPlayBackground;
    p.runtime->QuitOnBack = false;  // a page is left by the browser, not by the back key
    p.runtime->BeforeInput = [](engine::input::InputQueue& queue) {
        queue.Each<engine::input::WheelEvent>(
            [](const auto& wheel) { game::FingerManager::Instance()->OnWheel(wheel.delta); });
    };
    p.shellInUse = game::PlayHud::UseShell(&p.shell);
    p.setup = std::make_unique<app::GameSetup>(engine::Scene::Main(),
                                               app::GameSetup::Options{level, std::nullopt, level > 0});
    p.setup->StartLevel();
    return nullptr;
}

EMSCRIPTEN_KEEPALIVE void cw_resize(int cssWidth, int cssHeight, float pixelRatio) {
    Page& p = ThePage();
    p.pixelRatio = pixelRatio > 0 ? pixelRatio : 1;
    p.width = std::max(64, static_cast<int>(std::lround(cssWidth * p.pixelRatio)));
    p.height = std::max(64, static_cast<int>(std::lround(cssHeight * p.pixelRatio)));
    p.device.Area = {0, 0, static_cast<float>(p.width), static_cast<float>(p.height)};
    p.drawnOnce = false;  // a resized canvas is blank
}

// Positions in canvas pixels. id: 0 the mouse, 1 and up fingers. phase: 0 down, 1 move, 2 up,
// 3 cancel.
EMSCRIPTEN_KEEPALIVE void cw_pointer(int id, int phase, float x, float y) {
    Page& p = ThePage();
    if (phase == 0 || (phase == 1 && p.pointersDown.contains(id)))
        p.pointersDown[id] = {x, y};
    else if (phase >= 2)
        p.pointersDown.erase(id);
    p.input.Push(engine::input::PointerEvent{id, static_cast<engine::input::PointerPhase>(phase), {x, y}});
}

// The tab was hidden or shown again: fingers held down when it went are lifted (cancelled), and
// the picture is drawn afresh when it comes back.
EMSCRIPTEN_KEEPALIVE void cw_visibility(int visible) {
    Page& p = ThePage();
    if (!visible) {
        for (const auto& [id, at] : p.pointersDown)
            p.input.Push(engine::input::PointerEvent{id, engine::input::PointerPhase::Cancel, at});
        p.pointersDown.clear();
    }
    if (visible) p.drawnOnce = false;
}

EMSCRIPTEN_KEEPALIVE void cw_wheel(float x, float y, float delta) {
    ThePage().input.Push(engine::input::WheelEvent{{x, y}, delta});
}

// key: an engine::input::Key value; character: the letter or digit for those keys.
EMSCRIPTEN_KEEPALIVE void cw_key(int key, int character, int down, int ctrl, int shift) {
    ThePage().input.Push(engine::input::KeyEvent{static_cast<engine::input::Key>(key),
                                                 static_cast<char>(character), down != 0, ctrl != 0,
                                                 shift != 0});
}

EMSCRIPTEN_KEEPALIVE void cw_text(const char* utf8) {
    ThePage().input.Push(engine::input::TextEvent{utf8});
}

// The browser's storage refused a write (full quota, private window).
EMSCRIPTEN_KEEPALIVE void cw_save_failed() {
    engine::log::Warn("the browser did not keep the saved progress");
    game::UIBase::ShowTips("SaveFailedTips");
}

// One step of dt seconds. Returns the frame to draw, or null when it equals the last one drawn.
EMSCRIPTEN_KEEPALIVE const float* cw_frame(double dt) {
    Page& p = ThePage();
    if (!p.runtime) return nullptr;
    p.list.Clear();
    p.list.Width = p.width;
    p.list.Height = p.height;
    p.runtime->Frame(dt, p.input, p.list);
    p.input.Clear();
    p.input.quitRequested = false;
    p.setup->AfterFrame();
    p.layout.AfterStep();
    ForwardLayout(p);
    if (p.drawnOnce && p.list == p.last) return nullptr;
    p.last = p.list;
    p.drawnOnce = true;
    p.encoder.Encode(p.list);
    return p.encoder.Floats().data();
}

#ifdef CLEARWAY_WEB_SCREENS
// One screen of the catalogue with its sample data, as `--screen NAME --language L` shows it on
// the desktop; the page steps and draws it with cw_frame. Each screen starts from a fresh
// installation in that language. Returns null, or the message for an unknown name.
EMSCRIPTEN_KEEPALIVE const char* cw_screen(const char* name, const char* language) {
    Page& p = ThePage();
    if (!p.runtime) {
        app::RegisterScreens();
        engine::SetDevice(&p.device);
        engine::Resources::SetRoot("/assets");
        TarvoSDK::VynEditorMock::SetTimers(&engine::Timers::Main());
        TarvoSDK::VynBridge::SetHost(app::MakeDesktopHost({"", "en", "us", false}));
        p.runtime = std::make_unique<app::Runtime>();
    }
    p.screen = name ? name : "";
    if (auto err = app::CheckScreenName(p.screen)) {
        p.error = *err;
        return p.error.c_str();
    }
    engine::Scene::Main().Clear();
    game::StringKey::ClearUnknownKeys();
    game::PrefsStore::OpenInMemory();
    game::GameData::Reset();
    game::NodeManager::Reset();
    p.sample.Language = language && *language ? language : "en";
    p.device.Locale = {p.sample.Language, "us"};
    game::GameData::SetProfileSource(&p.sample);
    app::ShowScreen(p.screen, *p.runtime);
    p.drawnOnce = false;
    return nullptr;
}

// The shown screen checked as `--check-screens` checks it, with the page's text widths: texts
// that do not fit their boxes, widgets that run into each other, controls too small to tap.
// One JSON line per problem; empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* cw_check_screen() {
    Page& p = ThePage();
    p.problems.clear();
    if (!p.runtime || p.screen.empty()) return p.problems.c_str();
    engine::Engine& engine = p.runtime->GetEngine();
    // At the reference size a canvas unit is a pixel; the layout settles there first.
    engine.SetWindowSize(1080, 1920);
    for (int i = 0; i < 15; ++i) engine.Step(1.0 / 60);
    engine::screens::ScreenCheckOptions options;
    options.Language = p.sample.Language;
    options.MinTarget = p.screen == "gallery" ? 0 : game::style::kMinTarget;
    for (const auto& problem : engine::screens::CheckScene(engine.GetScene(), p.metrics, options))
        p.problems += "{\"path\":\"" + JsonEscaped(problem.Path) + "\",\"what\":\"" +
                      JsonEscaped(problem.What) + "\"}\n";
    for (const std::string& key : game::StringKey::UnknownKeys())
        p.problems +=
            "{\"path\":\"\",\"what\":\"text key " + JsonEscaped(key) + " is not in the strings file\"}\n";
    engine.SetWindowSize(p.width, p.height);
    p.drawnOnce = false;
    return p.problems.c_str();
}
#endif

EMSCRIPTEN_KEEPALIVE int cw_frame_floats() {
    return static_cast<int>(ThePage().encoder.Floats().size());
}
EMSCRIPTEN_KEEPALIVE const char* cw_frame_strings() {
    return ThePage().encoder.Strings().data();
}
EMSCRIPTEN_KEEPALIVE int cw_frame_strings_size() {
    return static_cast<int>(ThePage().encoder.Strings().size());
}

// The frame benchmark (the page's &bench=grow): the largest board with every line grown to the
// fraction t, encoded as a game frame. Never runs with the game.
EMSCRIPTEN_KEEPALIVE const float* cw_bench_frame(float t) {
    Page& p = ThePage();
    static platform::web::GrowingBoard board;
    board.Build(p.list, t);
    p.encoder.Encode(p.list);
    return p.encoder.Floats().data();
}

// A clip's length in seconds at pitch 1, once the page has decoded it.
EMSCRIPTEN_KEEPALIVE void cw_clip_length(const char* clip, float seconds) {
    if (clip && seconds >= 0) ThePage().audio.SetLength(clip, seconds);
}

// The main camera as the player sees it, for the page's tests: its size and where the world's
// origin lands in canvas pixels. Null before a board is shown.
EMSCRIPTEN_KEEPALIVE const float* cw_camera() {
    static float out[3];
    engine::render::Camera* cam = engine::render::Camera::Main(engine::Scene::Main());
    if (!cam) return nullptr;
    const engine::Vec2 origin = cam->WorldToScreen({0, 0});
    out[0] = cam->Size;
    out[1] = origin.x;
    out[2] = origin.y;
    return out;
}

// Seconds until the game needs its next frame when nothing happens (0: at once).
EMSCRIPTEN_KEEPALIVE double cw_next_wake() {
    Page& p = ThePage();
    return p.runtime ? p.runtime->NextWake() : 1.0;
}

}  // extern "C"

int main() {
    return 0;
}
