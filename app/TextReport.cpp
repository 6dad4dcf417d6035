/*
 * Passes marker lines on unchanged while keeping a list of the open screens, and writes a JSON
 * line of the visible texts when a screen or board is ready and on Exit. WriteLine updates the
 * list, and Report takes the picture from List and maps each box with ToWindow. Open must succeed
 * first, since Report writes nothing without a file and lines have nowhere to go on to.
 */
#include "app/TextReport.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

namespace app {

namespace {
constexpr std::string_view kHome = "MainNode";
}

TextReport::~TextReport() {
    if (_file) std::fclose(_file);
}

std::optional<std::string> TextReport::Open(const std::filesystem::path& file, engine::IMarkerSink* next) {
    _file = std::fopen(file.string().c_str(), "a");
    if (!_file) return "cannot write the texts file " + file.string() + ": " + std::strerror(errno);
    _next = next;
    return std::nullopt;
}

void TextReport::WriteLine(std::string_view line) {
    constexpr std::string_view kOpen = "screen_open ", kClose = "screen_close ", kReady = "screen_ready ";
    if (line.starts_with(kOpen) || line.starts_with(kClose)) {
        const bool opening = line.starts_with(kOpen);
        const std::string name(line.substr(opening ? kOpen.size() : kClose.size()));
        // Erasing before adding keeps each name once and moves a reopened screen to the top: A, B
        // and then A again gives B, A.
        std::erase(_open, name);
        if (opening) _open.push_back(name);
    } else if (line.starts_with(kReady)) {
        const std::string name(line.substr(kReady.size()));
        Report("screen_ready", name == kHome ? "home" : name);
    } else if (line == "board_ready") {
        Report("board_ready", TopScreen());
    }
    if (_next) _next->WriteLine(line);
}

void TextReport::Exit() {
    Report("exit", TopScreen());
}

std::string TextReport::TopScreen() const {
    if (_open.empty()) return "play";
    return _open.back() == kHome ? "home" : _open.back();
}

std::vector<TextReport::Shown> TextReport::TextsOf(const engine::render::DrawList& list) {
    std::vector<Shown> out;
    const auto w = static_cast<float>(list.Width), h = static_cast<float>(list.Height);
    for (const engine::render::Item& item : list.Items()) {
        if (item.kind != engine::render::Kind::Text) continue;
        const engine::render::TextCmd& cmd = list.Text(item.index);
        const auto runs = list.Runs(cmd.runs);
        // One run with some alpha keeps the whole text; a text with no runs is skipped too.
        if (std::none_of(runs.begin(), runs.end(), [](const auto& r) { return r.color.a > 0; })) continue;
        const engine::Rect& b = cmd.box;
        // Touching an edge counts as outside: with w = 540, a box at x = 540 is dropped.
        if (b.x >= w || b.y >= h || b.x + b.w <= 0 || b.y + b.h <= 0) continue;
        std::string text = list.PlainText(cmd);
        if (text.empty() || IsIconGlyphs(text)) continue;
        out.push_back({std::move(text), b});
    }
    return out;
}

void TextReport::Report(std::string_view event, const std::string& screen) {
    if (!_file) return;
    nlohmann::json texts = nlohmann::json::array();
    if (const engine::render::DrawList* list = List ? List() : nullptr)
        for (const Shown& s : TextsOf(*list)) {
            const engine::Vec2 a = ToWindow({s.Box.x, s.Box.y});
            const engine::Vec2 b = ToWindow({s.Box.x + s.Box.w, s.Box.y + s.Box.h});
            // Sizes come from rounded edges, so neighbouring boxes still meet: edges 10.4 and 20.6
            // give x 10 and w 11, though the width 10.2 alone would round to 10.
            const int x = static_cast<int>(std::lround(a.x)), y = static_cast<int>(std::lround(a.y));
            texts.push_back({{"text", s.Text},
                             {"x", x},
                             {"y", y},
                             {"w", static_cast<int>(std::lround(b.x)) - x},
                             {"h", static_cast<int>(std::lround(b.y)) - y}});
        }
    // Invalid UTF-8 becomes a replacement character; the default handler would throw here.
    const std::string line =
        nlohmann::json{{"event", event}, {"screen", screen}, {"texts", std::move(texts)}}.dump(
            -1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(line.data(), 1, line.size(), _file);
    std::fputc('\n', _file);
    std::fflush(_file);
}

}  // namespace app
