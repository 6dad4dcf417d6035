#include "app/LayoutReport.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/GameData.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/LineController.h"
#include "game/play/LineGeneratorScene.h"
#include "game/screens/NodeManager.h"
#include "game/screens/UIBase.h"

namespace app {

namespace {
nlohmann::json Point(engine::Vec2 p) {
    return {{"x", static_cast<int>(p.x + 0.5f)}, {"y", static_cast<int>(p.y + 0.5f)}};
}

void CollectButtons(engine::GameObject* object, std::vector<engine::ui::Button*>& out) {
    if (!object->ActiveInHierarchy()) return;
    object->GetComponents(out);
    for (auto* child : object->Children()) CollectButtons(child, out);
}
}  // namespace

LayoutReport::~LayoutReport() {
    if (!_file) return;
    engine::SetMarkerSink(_next);
    std::fclose(_file);
}

std::optional<std::string> LayoutReport::Open(const std::filesystem::path& file, engine::IMarkerSink* next) {
    _file = std::fopen(file.string().c_str(), "a");
    if (!_file) return "cannot write the layout file " + file.string() + ": " + std::strerror(errno);
    _next = next;
    engine::SetMarkerSink(this);
    return std::nullopt;
}

void LayoutReport::WriteLine(std::string_view line) {
    if (line == "lines_grown") ReportBoard();
    constexpr std::string_view kOpen = "screen_open ";
    if (line.starts_with(kOpen)) ReportScreen(line.substr(kOpen.size()));
    if (_next) _next->WriteLine(line);
}

void LayoutReport::ReportBoard() {
    game::ArrowGameManager* manager = game::ArrowGameManager::Instance();
    game::LineGeneratorScene* board = game::LineGeneratorScene::Instance();
    if (!manager || !board || !board->gridPointPrent.Get()) return;
    auto* cam = engine::render::Camera::Main(*board->OwnerScene());
    if (!cam) return;
    engine::GameObject* parent = board->gridPointPrent.Get();
    const float s = board->ScaleSize();
    const game::LineGenerator& cells = board->Board();
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& [id, handle] : manager->Lines()) {
        auto found = cells.Lines().find(id);
        if (!handle.Get() || found == cells.Lines().end() || found->second.empty()) continue;
        // The head cell, where a tap on the line is surest to land on it.
        const game::GridCell& head = cells.Cell(found->second.front());
        const engine::Vec2 world = parent->TransformPoint(
            {static_cast<float>(head.GridPos.x) * s, static_cast<float>(head.GridPos.y) * s});
        nlohmann::json line = Point(ToWindow(cam->WorldToScreen(world)));
        line["id"] = id;
        line["dir"] = {head.FlyDirection.x, head.FlyDirection.y};
        nlohmann::json path = nlohmann::json::array();
        for (int index : found->second) {
            const game::GridCell& c = cells.Cell(index);
            path.push_back({c.GridPos.x, c.GridPos.y});
        }
        line["cells"] = std::move(path);
        lines.push_back(std::move(line));
    }
    nlohmann::json report;
    report["event"] = "lines_grown";
    report["level"] = static_cast<int>(game::GameData::Get().PassCount);
    report["width"] = cells.Width();
    report["height"] = cells.Height();
    report["lines"] = std::move(lines);
    Append(report.dump());
}

void LayoutReport::ReportScreen(std::string_view name) {
    nlohmann::json buttons = nlohmann::json::array();
    for (const std::string& registered : game::NodeManager::RegisteredNames()) {
        if (registered != name) continue;
        game::UIBase* ui = game::NodeManager::GetUI(name);
        std::vector<engine::ui::Button*> found;
        if (ui) CollectButtons(ui->Owner(), found);
        for (engine::ui::Button* button : found) {
            auto* rect = button->Owner()->GetComponent<engine::ui::RectTransform>();
            if (!rect) continue;
            const engine::Rect r = rect->ScreenRect();
            nlohmann::json entry = Point(ToWindow({r.x + r.w / 2, r.y + r.h / 2}));
            entry["name"] = button->Owner()->Name();
            entry["interactable"] = button->IsInteractable();
            buttons.push_back(std::move(entry));
        }
    }
    Append(nlohmann::json{
        {"event", "screen_open"}, {"screen", std::string(name)}, {"buttons", std::move(buttons)}}
               .dump());
}

void LayoutReport::Append(const std::string& json) {
    std::fwrite(json.data(), 1, json.size(), _file);
    std::fputc('\n', _file);
    std::fflush(_file);
}

}  // namespace app
