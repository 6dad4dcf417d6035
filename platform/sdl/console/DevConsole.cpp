/*
 * Shows a developer overlay built with Dear ImGui on top of the game: log, frame times, input,
 * memory, quality and game settings. HandleEvent sees the input first and says whether the console
 * consumed it, RecordFrame stores timings in a ring, and Draw builds and renders the window from
 * both. The ImGui context is created by the first Draw with the console open, so until then events
 * are recorded but not passed to ImGui. Game data and setters come in through callbacks, most of
 * them tested before use so that an unset one just leaves out its rows or controls.
 */
#include "platform/sdl/console/DevConsole.h"

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/resources/Resources.h"
#include "platform/sdl/console/ImGuiRenderer.h"

#if defined(__linux__)
#include <sys/utsname.h>
#include <unistd.h>
#endif

namespace platform::sdl::console {

namespace {

// Seconds on SDL's performance counter. Its starting point is arbitrary, so only differences
// between two calls mean anything.
double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// A monospace face from fontconfig; empty when there is none (ImGui's own font then).
std::string MonospaceFontFile() {
    std::string file;
    if (!FcInit()) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("monospace"));
    // Fontconfig needs both substitution steps before matching: they apply the configured aliases
    // and fill in defaults that the bare family name lacks.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to the matched pattern, so it is copied into the string before that
        // pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // The length test comes first because size() - 4 would wrap round for a shorter name,
    // including the empty one left when nothing matched.
    if (file.size() < 4 || (file.substr(file.size() - 4) != ".ttf" && file.substr(file.size() - 4) != ".otf"))
        file.clear();  // a collection or a bitmap face the atlas builder cannot read
    return file;
}

// Resident memory in bytes, or 0 where the system does not say.
size_t ResidentBytes() {
#if defined(__linux__)
    // The second number in statm is the resident size in pages: 5000 pages of 4096 bytes come to
    // about 19.5 MiB.
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    if (statm >> pages >> resident) return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
#endif
    return 0;
}

// Units change at 1024 and at 1024 squared: 1023 gives "1023 B", 1536 gives "1.5 KiB" and 1048576
// gives "1.0 MiB".
std::string Bytes(size_t n) {
    if (n >= (1u << 20)) return fmt::format("{:.1f} MiB", static_cast<double>(n) / (1u << 20));
    if (n >= 1024) return fmt::format("{:.1f} KiB", static_cast<double>(n) / 1024);
    return fmt::format("{} B", n);
}

std::string Describe(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            return fmt::format("mouse move {},{}", e.motion.x, e.motion.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return fmt::format("mouse {} {} at {},{}", e.type == SDL_MOUSEBUTTONDOWN ? "down" : "up",
                               e.button.button, e.button.x, e.button.y);
        case SDL_MOUSEWHEEL:
            return fmt::format("wheel {},{}", e.wheel.x, e.wheel.y);
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // SDL reports finger positions as fractions of the window from 0 to 1, hence the three
            // decimals where the mouse has whole numbers.
            return fmt::format("finger {} {} at {:.3f},{:.3f}",
                               e.type == SDL_FINGERDOWN ? "down"
                               : e.type == SDL_FINGERUP ? "up"
                                                        : "move",
                               static_cast<long long>(e.tfinger.fingerId), e.tfinger.x, e.tfinger.y);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return fmt::format("key {} {}{}", e.type == SDL_KEYDOWN ? "down" : "up",
                               SDL_GetKeyName(e.key.keysym.sym), e.key.repeat ? " (repeat)" : "");
        case SDL_TEXTINPUT:
            return fmt::format("text \"{}\"", e.text.text);
        case SDL_WINDOWEVENT:
            return fmt::format("window event {}", e.window.event);
        case SDL_AUDIODEVICEADDED:
        case SDL_AUDIODEVICEREMOVED:
            return e.type == SDL_AUDIODEVICEADDED ? "audio device added" : "audio device removed";
        case SDL_RENDER_TARGETS_RESET:
            return "render targets reset";
        default:
            return fmt::format("event 0x{:x}", e.type);
    }
}

// The value at `q` (0..1) of the samples, by nearest rank.
float Percentile(std::vector<float> v, double q) {
    if (v.empty()) return 0;
    // Adding 0.5 before the cut to an integer rounds to the nearest index. With 10 samples, 0.95
    // gives 8.55 + 0.5, so index 9, the largest. The vector is taken by value because nth_element
    // reorders it.
    size_t k = static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

// Needs a two-column table already open. The text is passed unformatted, so a percent sign in a
// value is shown as it is.
void Row(const char* name, const std::string& value) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(name);
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(value.c_str());
}

// EndTable must be called only when this returns true, as ImGui requires.
bool BeginRows(const char* id) {
    return ImGui::BeginTable(id, 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV);
}

}  // namespace

// What lives as long as the ImGui context: the context itself, the log tab's copy of the entries
// and its filter. It survives closing the console, so reopening finds the same search and level.
struct DevConsole::ImGuiState {
    ImGuiContext* context = nullptr;
    float scale = 1;
    std::vector<LogEntry> log;
    size_t logNext = 0;  // the next entry number to copy from the history
    // Indices into log that pass the filter, with shownUpTo marking how far log has been tested.
    // Removing entries from log or changing the filter makes both stale, so they are reset
    // together.
    std::vector<int> shown;
    size_t shownUpTo = 0;
    int level = 0;  // 0 all, 1 warnings and errors, 2 errors
    char search[128] = "";
    std::string lastSearch;
    int lastLevel = 0;
    bool autoScroll = true;
    // The search is a plain substring match that respects case, and an empty search lets
    // everything through that the level allows.
    bool Matches(const LogEntry& e) const {
        if (level == 1 && e.Level == engine::log::Level::Info) return false;
        if (level == 2 && e.Level != engine::log::Level::Error) return false;
        return search[0] == '\0' || e.Text.find(search) != std::string::npos;
    }
};

// The log history is installed right away, while ImGui waits for the first Draw, so a console that
// is never opened costs no font or context.
DevConsole::DevConsole(SDL_Renderer* renderer, SDL_Window* window, Quality& quality)
    : _renderer(renderer), _window(window), _quality(quality) {
    LogHistory::Install();
}

DevConsole::~DevConsole() {
    // The renderer object goes first, while the ImGui context still exists. If the console was
    // never opened, there is no context to destroy.
    _draw.reset();
    if (_imgui && _imgui->context) ImGui::DestroyContext(_imgui->context);
}

// The tab name is only remembered here; the next Draw selects it. A name that matches no tab opens
// the console on whichever tab ImGui has active.
void DevConsole::Open(std::string_view tab) {
    _open = true;
    _selectTab = std::string(tab);
}
void DevConsole::Close() {
    _open = false;
}
void DevConsole::Toggle() {
    _open = !_open;
}

void DevConsole::Start(const ViewMapping& view) {
    _imgui = std::make_unique<ImGuiState>();
    IMGUI_CHECKVERSION();
    _imgui->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_imgui->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the game
    io.LogFilename = nullptr;
    io.BackendPlatformName = "clearway";
    io.BackendRendererName = "clearway-sdl-geometry";
    // Tells ImGui it may split large draw lists with vertex offsets, so ImGuiRenderer has to add
    // each command's offset to its indices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    // ImGui finds its named keys through this table, which holds SDL scancodes because Feed fills
    // KeysDown by scancode. Unlisted keys stay at -1, meaning unmapped, instead of pointing at
    // scancode 0.
    for (int k = 0; k < ImGuiKey_COUNT; ++k) io.KeyMap[k] = -1;
    io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
    io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
    io.KeyMap[ImGuiKey_PageUp] = SDL_SCANCODE_PAGEUP;
    io.KeyMap[ImGuiKey_PageDown] = SDL_SCANCODE_PAGEDOWN;
    io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
    io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
    io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
    io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
    io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
    io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
    io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
    io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
    io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
    io.KeyMap[ImGuiKey_Z] = SDL_SCANCODE_Z;

    // Readable on a phone-sized window: the layout's reference scale, in half steps.
    _imgui->scale = std::max(1.0f, std::round(view.pixelW / 540.0f * 2) / 2);
    const float size = 15.0f * _imgui->scale;
    std::string font = MonospaceFontFile();
    ImFont* face = font.empty() ? nullptr : io.Fonts->AddFontFromFileTTF(font.c_str(), size);
    // ImGui's built-in face takes over when no usable file was found or loading gave nothing. It
    // is set at 13 pixels times the scale, not 15.
    if (!face) {
        ImFontConfig config;
        config.SizePixels = 13.0f * _imgui->scale;
        io.Fonts->AddFontDefault(&config);
    }
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    // This multiplies the current sizes in place, so a second call on the same style would scale
    // them twice.
    style.ScaleAllSizes(_imgui->scale);
    style.Colors[ImGuiCol_WindowBg].w = 0.92f;
    _draw = std::make_unique<ImGuiRenderer>(_renderer);
    // Has to follow the font loading above, because the texture is made from the fonts in the
    // atlas at that moment.
    _draw->BuildFontTexture();
    _lastDraw = Now();
}

// Does nothing before the first Draw, when there are no textures yet.
void DevConsole::InvalidateTextures() {
    if (_draw) _draw->ForgetTextures();
}

bool DevConsole::HandleEvent(const SDL_Event& e, const ViewMapping& view) {
    // Every event is recorded, even those the console consumes or that arrive while it is closed.
    // The count keeps growing and its remainder picks the slot, so the oldest event is
    // overwritten.
    _events[_eventCount++ % _events.size()] = e;
    // Grave is matched by its physical position and F12 by its key symbol. Repeats are ignored, or
    // holding the key would open and close the console over and over.
    if (e.type == SDL_KEYDOWN && !e.key.repeat &&
        (e.key.keysym.scancode == SDL_SCANCODE_GRAVE || e.key.keysym.sym == SDLK_F12)) {
        Toggle();
        _swallowText = e.key.keysym.scancode == SDL_SCANCODE_GRAVE;
        return true;
    }
    // The grave key also produces a text event, which would land in the search box of the console
    // it has just opened. The flag covers just the next text event, and other text carries on as
    // usual.
    if (e.type == SDL_TEXTINPUT && _swallowText) {
        _swallowText = false;
        if (std::strcmp(e.text.text, "`") == 0) return true;
    }
    if (e.type == SDL_FINGERDOWN) {
        _fingers.push_back(e.tfinger.fingerId);
        // A third finger toggles once per touch: the latch holds until all fingers are up, so
        // lifting one and putting it back does not toggle again. It works only when the test mode
        // callback is set and returns true.
        if (_fingers.size() == 3 && !_tapToggled && Settings.TestMode && Settings.TestMode()) {
            _tapToggled = true;
            Toggle();
            return true;
        }
    } else if (e.type == SDL_FINGERUP) {
        std::erase(_fingers, e.tfinger.fingerId);
        if (_fingers.empty()) _tapToggled = false;
    }
    if (!_open) return false;
    // While a text field has the keyboard, Esc goes on to ImGui to end the editing. Without a
    // context nothing can be typed, so Esc closes the console.
    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE &&
        !(_imgui && ImGui::GetIO().WantTextInput)) {
        Close();  // Esc closes the console before it would leave the game
        return true;
    }
    // Opened but not yet drawn: there is no context, and GetIO would have nothing to return.
    if (!_imgui) return false;
    Feed(e, view);
    // ImGui works out these flags when a frame begins, so the answer reflects the last frame
    // drawn. Input it does not want, such as a click beside the window, goes on to the game.
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard || io.WantTextInput;
        default:
            return false;
    }
}

void DevConsole::Feed(const SDL_Event& e, const ViewMapping& view) {
    ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            // Mouse events come in window units, while ImGui is told its display size in pixels,
            // so positions are converted for screens where the two differ.
            engine::Vec2 p = view.ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            io.MousePos = ImVec2(p.x, p.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            engine::Vec2 p = view.ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            io.MousePos = ImVec2(p.x, p.y);
            // ImGui numbers left 0, right 1 and middle 2. Any other button counts as the middle
            // one.
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            io.MouseDown[b] = e.type == SDL_MOUSEBUTTONDOWN;
            break;
        }
        case SDL_MOUSEWHEEL:
            // Added up rather than assigned, since several wheel events can arrive between two
            // frames; ImGui clears the sum itself.
            io.MouseWheel += static_cast<float>(e.wheel.y);
            io.MouseWheelH += static_cast<float>(e.wheel.x);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // The first finger acts as the mouse, so the console works on a touch screen.
            if (_fingers.empty() || _fingers.front() == e.tfinger.fingerId || e.type == SDL_FINGERUP) {
                io.MousePos = ImVec2(e.tfinger.x * static_cast<float>(view.pixelW),
                                     e.tfinger.y * static_cast<float>(view.pixelH));
                if (e.type != SDL_FINGERMOTION) io.MouseDown[0] = e.type == SDL_FINGERDOWN;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int code = e.key.keysym.scancode;
            // The bound keeps an unusual scancode from writing past the end of ImGui's key array.
            if (code >= 0 && code < IM_ARRAYSIZE(io.KeysDown)) io.KeysDown[code] = e.type == SDL_KEYDOWN;
            SDL_Keymod mod = SDL_GetModState();
            io.KeyShift = (mod & KMOD_SHIFT) != 0;
            io.KeyCtrl = (mod & KMOD_CTRL) != 0;
            io.KeyAlt = (mod & KMOD_ALT) != 0;
            io.KeySuper = (mod & KMOD_GUI) != 0;
            break;
        }
        case SDL_TEXTINPUT:
            io.AddInputCharactersUTF8(e.text.text);
            break;
        default:
            break;
    }
}

// Stores one frame in the ring, turning seconds into milliseconds: 0.0166 becomes 16.6. Both
// arrays share the slot, so an index means the same frame in each.
void DevConsole::RecordFrame(const FrameStats& stats) {
    const size_t slot = _frames++ % kFrameHistory;
    _intervals[slot] = static_cast<float>(stats.Interval * 1000.0);
    _work[slot] = static_cast<float>(stats.Work * 1000.0);
    _last = stats;
}

void DevConsole::Draw(const ViewMapping& view) {
    if (!_open) return;
    if (!_imgui) Start(view);
    // The current context is global to ImGui, so it is set again before each frame in case
    // something else changed it.
    ImGui::SetCurrentContext(_imgui->context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(view.pixelW), static_cast<float>(view.pixelH));
    const double now = Now();
    // ImGui needs a time step above zero. The upper limit matters after a pause: reopening after
    // 30 seconds counts as 0.25, not as one huge step.
    io.DeltaTime = static_cast<float>(std::clamp(now - _lastDraw, 1e-4, 0.25));
    _lastDraw = now;

    ImGui::NewFrame();
    const float margin = 8 * _imgui->scale;
    // Applied once only, so the window stays where the user has moved or sized it.
    ImGui::SetNextWindowPos(ImVec2(margin, margin), ImGuiCond_Once);
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x - 2 * margin, io.DisplaySize.y * 0.6f), ImGuiCond_Once);
    bool open = true;
    if (ImGui::Begin("Developer console", &open, ImGuiWindowFlags_NoCollapse)) {
        if (ImGui::BeginTabBar("windows", ImGuiTabBarFlags_FittingPolicyScroll)) {
            struct Tab {
                const char* name;
                std::function<void()> draw;
            };
            const Tab tabs[] = {
                {"Log", [&] { DrawLog(); }},           {"System", [&] { DrawSystem(); }},
                {"Screen", [&] { DrawScreen(view); }}, {"Graphics", [&] { DrawGraphics(); }},
                {"Input", [&] { DrawInput(); }},       {"Memory", [&] { DrawMemory(); }},
                {"Quality", [&] { DrawQuality(); }},   {"Time", [&] { DrawTime(); }},
                {"Settings", [&] { DrawSettings(); }},
            };
            for (const Tab& tab : tabs) {
                const ImGuiTabItemFlags flags = _selectTab == tab.name ? ImGuiTabItemFlags_SetSelected : 0;
                if (ImGui::BeginTabItem(tab.name, nullptr, flags)) {
                    // Only the active tab's function runs, so the others cost nothing, and the log
                    // tab catches up on new entries when it is next shown.
                    tab.draw();
                    ImGui::EndTabItem();
                }
            }
            ImGui::EndTabBar();
            // The request is dropped once the tabs have been drawn; kept, it would force that tab
            // back every frame and block clicks on the others.
            _selectTab.clear();
        }
    }
    // End is due whatever Begin returned, unlike the tab and table calls, which are ended only
    // after a true result.
    ImGui::End();
    // The close button takes effect from the next frame; this one is still finished and rendered,
    // so NewFrame always has its Render.
    if (!open) Close();
    ImGui::Render();
    _draw->Render(ImGui::GetDrawData());
}

// Keeps its own copy of the log and a list of matching entries, both extended step by step, so a
// frame without new entries does no copying or searching.
void DevConsole::DrawLog() {
    ImGuiState& s = *_imgui;
    LogHistory& history = LogHistory::Instance();
    if (history.Total() > s.logNext) {
        history.CopySince(s.logNext, s.log);
        s.logNext = history.Total();
        // Keep the console's copy as short as the history.
        if (s.log.size() > LogHistory::kMaxEntries) {
            size_t drop = s.log.size() - LogHistory::kMaxEntries;
            // Dropping from the front shifts every later index, so the list of matches is emptied
            // and built again below.
            s.log.erase(s.log.begin(), s.log.begin() + static_cast<std::ptrdiff_t>(drop));
            s.shown.clear();
            s.shownUpTo = 0;
        }
    }
    static const char* const levels[] = {"All", "Warnings+", "Errors"};
    ImGui::SetNextItemWidth(ImGui::GetFontSize() * 7);
    ImGui::Combo("##level", &s.level, levels, IM_ARRAYSIZE(levels));
    ImGui::SameLine();
    ImGui::SetNextItemWidth(ImGui::GetFontSize() * 9);
    ImGui::InputTextWithHint("##search", "search", s.search, sizeof s.search);
    ImGui::SameLine();
    ImGui::Checkbox("Auto-scroll", &s.autoScroll);
    ImGui::SameLine();
    if (ImGui::Button("Clear")) {
        LogHistory::Instance().Clear();
        s.log.clear();
        // Read after the history has been cleared, so copying resumes with what is logged from
        // then on.
        s.logNext = history.Total();
        s.shown.clear();
        s.shownUpTo = 0;
    }
    if (s.lastSearch != s.search || s.lastLevel != s.level) {
        s.lastSearch = s.search;
        s.lastLevel = s.level;
        s.shown.clear();
        s.shownUpTo = 0;
    }
    // Tests only entries not seen before. After a reset shownUpTo is 0 and the whole log goes
    // through the new filter.
    for (; s.shownUpTo < s.log.size(); ++s.shownUpTo)
        if (s.Matches(s.log[s.shownUpTo])) s.shown.push_back(static_cast<int>(s.shownUpTo));
    ImGui::Text("%zu of %zu entries", s.shown.size(), s.log.size());

    ImGui::BeginChild("entries", ImVec2(0, 0), true, ImGuiWindowFlags_HorizontalScrollbar);
    // The clipper submits only the rows in view, so a long log costs about as much as a short one.
    // It assumes rows of equal height, and its row numbers go through shown to reach the entry.
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(s.shown.size()));
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            const LogEntry& e = s.log[static_cast<size_t>(s.shown[static_cast<size_t>(i)])];
            ImVec4 colour = e.Level == engine::log::Level::Error     ? ImVec4(1.0f, 0.45f, 0.4f, 1)
                            : e.Level == engine::log::Level::Warning ? ImVec4(1.0f, 0.85f, 0.35f, 1)
                                                                     : ImVec4(0.85f, 0.85f, 0.85f, 1);
            ImGui::TextDisabled("%s", e.Time.c_str());
            ImGui::SameLine();
            ImGui::PushStyleColor(ImGuiCol_Text, colour);
            ImGui::TextUnformatted(e.Text.c_str(), e.Text.c_str() + e.Text.size());
            ImGui::PopStyleColor();
        }
    }
    // Follows new entries only while the view is within one text height of the end, so scrolling
    // up to read is not interrupted.
    if (s.autoScroll && ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - ImGui::GetFontSize())
        ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
}

void DevConsole::DrawSystem() {
    if (!BeginRows("system")) return;
    Row("Version", Version.empty() ? "unknown" : Version);
    Row("OS", SDL_GetPlatform());
#if defined(__linux__)
    utsname u{};
    if (uname(&u) == 0) Row("Kernel", fmt::format("{} {} {}", u.sysname, u.release, u.machine));
#endif
    Row("CPU cores", std::to_string(SDL_GetCPUCount()));
    Row("System memory", fmt::format("{} MiB", SDL_GetSystemRAM()));
    Row("SIMD", fmt::format("{}{}{}{}", SDL_HasSSE2() ? "SSE2 " : "", SDL_HasSSE42() ? "SSE4.2 " : "",
                            SDL_HasAVX2() ? "AVX2 " : "", SDL_HasNEON() ? "NEON" : ""));
#ifdef NDEBUG
    const char* build = "optimised";
#else
    const char* build = "debug";
#endif
#if defined(__SANITIZE_ADDRESS__)
    Row("Build", fmt::format("{}, AddressSanitizer", build));
#else
    Row("Build", build);
#endif
    Row("Compiler", __VERSION__);
    // This is the version of the SDL library loaded at run time, which may differ from the headers
    // used to build.
    SDL_version linked;
    SDL_GetVersion(&linked);
    Row("SDL", fmt::format("{}.{}.{}", linked.major, linked.minor, linked.patch));
    Row("Dear ImGui", IMGUI_VERSION);
    Row("Video driver", SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none");
    ImGui::EndTable();
}

void DevConsole::DrawScreen(const ViewMapping& view) {
    if (!BeginRows("screen")) return;
    Row("Window", fmt::format("{} x {} points", view.windowW, view.windowH));
    Row("Canvas", fmt::format("{} x {} pixels", view.pixelW, view.pixelH));
    Row("Layout scale", fmt::format("{:.3f} of 1080 x 1920", view.ReferenceScale()));
    // SDL gives a negative index when it cannot tell the display. The calls below raise that to 0,
    // so the first display is described instead.
    int display = _window ? SDL_GetWindowDisplayIndex(_window) : 0;
    float ddpi = 0, hdpi = 0, vdpi = 0;
    if (SDL_GetDisplayDPI(std::max(display, 0), &ddpi, &hdpi, &vdpi) == 0)
        Row("DPI", fmt::format("{:.0f} (h {:.0f}, v {:.0f})", ddpi, hdpi, vdpi));
    else
        Row("DPI", "unknown");
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0)
        Row("Display", fmt::format("{} x {} at {} Hz", mode.w, mode.h, mode.refresh_rate));
    if (SafeArea) {
        SDL_Rect r = SafeArea();
        Row("Safe area", fmt::format("x {} y {}, {} x {}", r.x, r.y, r.w, r.h));
    }
    ImGui::EndTable();
}

// Figures come from the ring filled by RecordFrame. Percentiles need no order, so they read the
// slots as they lie, while the plot has to put them back in time order.
void DevConsole::DrawGraphics() {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer, &info);
    // Until the ring has filled once, only its first slots hold data; counting the empty ones
    // would pull the percentiles towards zero.
    const size_t n = std::min(_frames, kFrameHistory);
    std::vector<float> intervals(_intervals.begin(), _intervals.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<float> work(_work.begin(), _work.begin() + static_cast<std::ptrdiff_t>(n));
    const float worst = n ? *std::max_element(intervals.begin(), intervals.end()) : 0;
    if (BeginRows("graphics")) {
        Row("Renderer", fmt::format("{}{}", info.name ? info.name : "?", _quality.Vsync ? ", vsync" : ""));
        Row("Largest texture", fmt::format("{} x {}", info.max_texture_width, info.max_texture_height));
        Row("Frame time p50", fmt::format("{:.2f} ms", Percentile(intervals, 0.5)));
        Row("Frame time p95", fmt::format("{:.2f} ms", Percentile(intervals, 0.95)));
        Row("Frame time worst", fmt::format("{:.2f} ms", worst));
        Row("Work p50 / p95",
            fmt::format("{:.2f} / {:.2f} ms", Percentile(work, 0.5), Percentile(work, 0.95)));
        Row("Draw items", std::to_string(_last.DrawItems));
        Row("Triangles", std::to_string(_last.Triangles));
        Row("Cached textures", std::to_string(_last.CachedTextures));
        Row("Static groups", fmt::format("{} drawn, {} reused", _last.GroupsDrawn, _last.GroupsReused));
        ImGui::EndTable();
    }
    // The last frames in order, oldest first.
    std::vector<float> ordered(n);
    // The oldest frame sits n places behind the next slot to write. With a ring of 4 and 6 frames
    // recorded, the slots are read as 2, 3, 0, 1.
    for (size_t i = 0; i < n; ++i) ordered[i] = _intervals[(_frames - n + i) % kFrameHistory];
    // The plot's top is 10% above the worst frame but at least 20 ms: a worst of 40 gives 44,
    // while 16 gives 20, so small jitter is not blown up to full height.
    ImGui::PlotLines("##frames", ordered.data(), static_cast<int>(n), 0,
                     fmt::format("last {} frames, ms", n).c_str(), 0.0f, std::max(worst * 1.1f, 20.0f),
                     ImVec2(ImGui::GetContentRegionAvail().x, 120 * _imgui->scale));
}

void DevConsole::DrawInput() {
    int mx = 0, my = 0;
    Uint32 buttons = SDL_GetMouseState(&mx, &my);
    if (BeginRows("pointers")) {
        Row("Mouse", fmt::format("{},{}{}", mx, my, (buttons & SDL_BUTTON_LMASK) ? ", left down" : ""));
        Row("Fingers down", std::to_string(_fingers.size()));
        Row("Touch devices", std::to_string(SDL_GetNumTouchDevices()));
        ImGui::EndTable();
    }
    ImGui::TextUnformatted("Last events, newest first");
    const size_t n = std::min(_eventCount, _events.size());
    for (size_t i = 0; i < n; ++i) {
        // Walks back from the last slot written. With 8 slots and 10 events it starts at slot 1
        // and ends at slot 2, the oldest kept; n never exceeds the event count, so the subtraction
        // stays at zero or above.
        const SDL_Event& e = _events[(_eventCount - 1 - i) % _events.size()];
        ImGui::BulletText("%s", Describe(e).c_str());
    }
}

void DevConsole::DrawMemory() {
    if (BeginRows("memory")) {
        const size_t rss = ResidentBytes();
        Row("Resident", rss ? Bytes(rss) : "unknown");
        Row("Log entries", std::to_string(LogHistory::Instance().Total()));
        if (Settings.InternedStrings) Row("Interned strings", std::to_string(Settings.InternedStrings()));
        ImGui::EndTable();
    }
    std::vector<CacheCount> caches = Caches ? Caches() : std::vector<CacheCount>();
    const engine::Resources::CacheSize texts = engine::Resources::CachedText();
    // The engine's text cache is added here to whatever the callback lists, so the table has at
    // least this row.
    caches.push_back({"Resource texts", texts.Entries, texts.Bytes});
    ImGui::Separator();
    ImGui::TextUnformatted("Caches");
    if (ImGui::BeginTable("caches", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp)) {
        ImGui::TableSetupColumn("Cache");
        ImGui::TableSetupColumn("Entries");
        ImGui::TableSetupColumn("Size");
        ImGui::TableHeadersRow();
        for (const CacheCount& c : caches) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(c.Name.c_str());
            ImGui::TableNextColumn();
            ImGui::Text("%zu", c.Entries);
            ImGui::TableNextColumn();
            // A size of zero is left blank, so a cache that reports only a count does not look as
            // if it held no bytes.
            ImGui::TextUnformatted(c.Bytes ? Bytes(c.Bytes).c_str() : "");
        }
        ImGui::EndTable();
    }
    // Without the callback a default GameInfo is used, so this section is still drawn.
    const GameInfo g = Game ? Game() : GameInfo();
    ImGui::Separator();
    ImGui::TextUnformatted("Pools");
    ImGui::Text("Scene objects: %zu", g.SceneObjects);
    if (g.Pools.empty()) {
        ImGui::TextDisabled("No pools in this scene.");
    } else if (ImGui::BeginTable("pools", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp)) {
        ImGui::TableSetupColumn("Pool");
        ImGui::TableSetupColumn("In use");
        ImGui::TableSetupColumn("Free");
        ImGui::TableHeadersRow();
        for (const PoolCount& p : g.Pools) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(p.Name.c_str());
            ImGui::TableNextColumn();
            ImGui::Text("%zu", p.InUse);
            ImGui::TableNextColumn();
            ImGui::Text("%zu", p.Free);
        }
        ImGui::EndTable();
    }
}

void DevConsole::DrawQuality() {
    static const int caps[] = {30, 60, 120, 0};
    static const char* const names[] = {"30 fps", "60 fps", "120 fps", "no cap"};
    // A cap that is not in the list is shown as 60 fps, but the stored value stays as it is until
    // the user picks an entry.
    int current = 1;
    for (int i = 0; i < 4; ++i)
        if (caps[i] == _quality.FrameCap) current = i;
    ImGui::SetNextItemWidth(ImGui::GetFontSize() * 10);
    if (ImGui::Combo("Frame cap", &current, names, 4)) _quality.FrameCap = caps[current];
    bool vsync = _quality.Vsync;
    // The setting changes only if SDL accepts the switch. After a refusal the box returns to the
    // old state on the next frame, because it is read from _quality each time.
    if (ImGui::Checkbox("Vsync", &vsync) && SDL_RenderSetVSync(_renderer, vsync ? 1 : 0) == 0)
        _quality.Vsync = vsync;
    ImGui::TextDisabled(
        "The cap applies when vsync does not block (virtual displays, headless runs step freely).");
}

void DevConsole::DrawTime() {
    if (!Game) return;
    GameInfo g = Game();
    if (BeginRows("time")) {
        Row("Game time", fmt::format("{:.3f} s", g.GameTime));
        Row("Real time", fmt::format("{:.3f} s", g.RealTime));
        Row("Frame", std::to_string(g.Frame));
        Row("Running tweens", std::to_string(g.Tweens));
        Row("Running routines", std::to_string(g.Routines));
        ImGui::EndTable();
    }
    float scale = g.TimeScale;
    ImGui::SetNextItemWidth(ImGui::GetFontSize() * 14);
    // The setter is tested first, so without one the slider is not drawn at all. The slider edits
    // a local copy, and the next frame shows whatever scale the game then reports.
    if (SetTimeScale && ImGui::SliderFloat("Time scale", &scale, 0.0f, 4.0f, "%.2f")) SetTimeScale(scale);
    ImGui::SameLine();
    if (SetTimeScale && ImGui::Button("1x")) SetTimeScale(1.0f);
}

void DevConsole::DrawSettings() {
    // Each change goes through the game's own setters, like the developer screen: saved at once.
    for (const Switch& sw : Settings.Switches) {
        // A switch needs both a getter and a setter; one with only half is left out instead of
        // calling an empty function.
        if (!sw.Get || !sw.Set) continue;
        bool v = sw.Get();
        if (ImGui::Checkbox(sw.Name.c_str(), &v)) sw.Set(v);
    }
    if (Settings.Country && Settings.ChooseCountry) {
        // Held as a copy, so choosing another country inside the loop does not change what the
        // remaining entries are compared with.
        const std::string country = Settings.Country();
        ImGui::SetNextItemWidth(ImGui::GetFontSize() * 6);
        if (ImGui::BeginCombo("Country", country.c_str())) {
            for (const std::string& code : Settings.Countries) {
                if (ImGui::Selectable(code.c_str(), country == code)) Settings.ChooseCountry(code);
            }
            ImGui::EndCombo();
        }
    }
    if (Settings.Summary)
        for (const std::string& line : Settings.Summary()) ImGui::TextUnformatted(line.c_str());
}

}  // namespace platform::sdl::console
