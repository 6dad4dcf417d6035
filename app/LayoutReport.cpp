/*
 * Reports where things can be tapped, as JSON lines in a file and as extra markers. The report
 * installs itself as the engine's marker sink and passes what it receives on to the next one.
 * WriteLine notes which screens open or close and writes the board when its lines have grown;
 * AfterStep, called between steps, waits for each noted screen to settle before it announces it.
 * LayoutTargets offers the same spots directly, without a report. Open or EventsOnly has to be
 * called first, or AfterStep does nothing.
 */
#include "app/LayoutReport.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/GameData.h"
#include "game/hud/ClickMaskNode.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/LineController.h"
#include "game/play/LineGeneratorScene.h"
#include "game/ui/NodeManager.h"
#include "game/ui/UIBase.h"
#include "game/ui/UINode.h"

namespace app {

namespace {
// Rounds coordinates from zero up to the nearest whole pixel: 10.6 becomes 11 and 10.4 becomes 10.
nlohmann::json Point(engine::Vec2 p) {
    return {{"x", static_cast<int>(p.x + 0.5f)}, {"y", static_cast<int>(p.y + 0.5f)}};
}

// Walks depth first, a parent before its children, all adding to one list. An inactive object ends
// the walk for its whole branch.
void CollectButtons(engine::GameObject* object, std::vector<engine::ui::Button*>& out) {
    if (!object->ActiveInHierarchy()) return;
    object->GetComponents(out);
    for (auto* child : object->Children()) CollectButtons(child, out);
}

// A screen another part of the game may not have built, by name, without an error when absent.
game::UIBase* ScreenNamed(std::string_view name) {
    for (const std::string& registered : game::NodeManager::RegisteredNames())
        if (registered == name) return game::NodeManager::GetUI(name);
    return nullptr;
}

// Where a tap lands: a button's rectangle, or the target a guide mask lets through.
struct Spot {
    std::string Name;
    engine::ui::RectTransform* Rect = nullptr;
    // Disabled buttons stay in the list: ReportScreen writes them with this flag, while
    // LayoutTargets skips them.
    bool Interactable = true;
};

std::vector<Spot> Spots(game::UIBase* ui) {
    std::vector<Spot> spots;
    std::vector<engine::ui::Button*> found;
    CollectButtons(ui->Owner(), found);
    // A button without a RectTransform is dropped, so Rect is set in every Spot and callers use it
    // unchecked.
    for (engine::ui::Button* button : found)
        if (auto* rect = button->Owner()->GetComponent<engine::ui::RectTransform>())
            spots.push_back({button->Owner()->Name(), rect, button->IsInteractable()});
    if (auto* mask = dynamic_cast<game::ClickMaskNode*>(ui))
        if (engine::ui::RectTransform* target = mask->Target();
            target && target->Owner()->ActiveInHierarchy())
            spots.push_back({"target", target, true});
    return spots;
}

// Moving: a tween on the object or its canvas group (a fade), or on any object above it.
bool Moving(const engine::Tweens& tweens, engine::GameObject* object) {
    // Goes up to the root because a tween on a parent carries the object along, even when the
    // object itself has none.
    for (engine::GameObject* o = object; o; o = o->Parent()) {
        if (engine::IsTweening(tweens, o)) return true;
        if (auto* group = o->GetComponent<engine::ui::CanvasGroup>();
            group && engine::IsTweening(tweens, group))
            return true;
    }
    return false;
}

// An animation clip on the screen that is still playing towards its end: clips run on their
// animator's own tweens, which the scene's tweens do not see.
bool ClipPlaying(const engine::GameObject* object) {
    if (!object->ActiveInHierarchy()) return false;
    std::vector<engine::Animator*> animators;
    object->GetComponents(animators);
    for (const engine::Animator* a : animators)
        if (a->IsActiveAndEnabled() && a->IsPlayingToAnEnd()) return true;
    for (const engine::GameObject* child : object->Children())
        if (ClipPlaying(child)) return true;
    return false;
}

// Moving only looks upwards from an object, so the content node and each button's object, which
// lie below the screen's owner, are tested on their own. A single button still sliding in keeps
// the screen unsettled.
bool AtRest(game::UIBase* ui) {
    const engine::Tweens& tweens = ui->GetTweens();
    if (ClipPlaying(ui->Owner())) return false;
    if (auto* node = dynamic_cast<game::UINode*>(ui);
        node && node->ContentNode() && Moving(tweens, node->ContentNode()))
        return false;
    if (Moving(tweens, ui->Owner())) return false;
    for (const Spot& spot : Spots(ui))
        if (Moving(tweens, spot.Rect->Owner())) return false;
    return true;
}

// A closed pop-up keeps its content and dark mask (which catch taps) until its close animation ends.
bool Gone(game::UIBase* ui) {
    auto* node = dynamic_cast<game::UINode*>(ui);
    // A screen that is not a UINode has no content or mask to wait for and counts as gone at once.
    if (!node) return true;
    const engine::GameObject* content = node->ContentNode();
    const engine::GameObject* mask = node->MaskNode();
    return (!content || !content->ActiveSelf()) && (!mask || !mask->ActiveSelf());
}
// Each line's head cell on screen, by line id.
std::vector<std::pair<int, engine::Vec2>> LineHeads() {
    // Stays empty while the manager, the board, its grid parent or the camera is missing.
    std::vector<std::pair<int, engine::Vec2>> heads;
    game::ArrowGameManager* manager = game::ArrowGameManager::Instance();
    game::LineGeneratorScene* board = game::LineGeneratorScene::Instance();
    if (!manager || !board || !board->gridPointPrent.Get()) return heads;
    auto* cam = engine::render::Camera::Main(*board->OwnerScene());
    if (!cam) return heads;
    engine::GameObject* parent = board->gridPointPrent.Get();
    const float s = board->ScaleSize();
    const game::LineGenerator& cells = board->Board();
    for (const auto& [id, lineCells] : manager->Lines()) {
        // Leaves out ids that GetLine no longer finds, and lines without cells, which have no
        // front cell to read.
        if (!manager->GetLine(id) || lineCells.empty()) continue;
        // The head cell, where a tap on the line is surest to land on it.
        const game::GridCell& head = cells.Cell(lineCells.front());
        // Grid steps become local units of the grid's parent, then world, then screen. At a
        // ScaleSize of 0.5, cell (3, 2) lies at local (1.5, 1.0).
        const engine::Vec2 world = parent->TransformPoint(
            {static_cast<float>(head.GridPos.x) * s, static_cast<float>(head.GridPos.y) * s});
        heads.emplace_back(id, cam->WorldToScreen(world));
    }
    return heads;
}
}  // namespace

std::vector<LayoutTarget> LayoutTargets(bool lines) {
    std::vector<LayoutTarget> out;
    for (const std::string& name : game::NodeManager::RegisteredNames()) {
        game::UIBase* ui = game::NodeManager::GetUI(name);
        if (!ui || !ui->Owner()->ActiveInHierarchy()) continue;
        for (const Spot& spot : Spots(ui)) {
            if (!spot.Interactable) continue;
            const engine::Rect r = spot.Rect->ScreenRect();
            out.push_back({name + "/" + spot.Name, {r.x + r.w / 2, r.y + r.h / 2}});
        }
    }
    if (lines)
        for (const auto& [id, at] : LineHeads()) out.push_back({"line " + std::to_string(id), at});
    return out;
}

LayoutReport::~LayoutReport() {
    if (!_installed) return;
    // Puts the next sink back in place, so stacked sinks must be destroyed in the reverse order of
    // their installation. After a failed Open nothing was installed and nothing is undone.
    engine::SetMarkerSink(_next);
    if (_file) std::fclose(_file);
}

std::optional<std::string> LayoutReport::Open(const std::filesystem::path& file, engine::IMarkerSink* next) {
    // Append mode keeps the reports of earlier runs. On failure the function returns before
    // touching the marker sink.
    _file = std::fopen(file.string().c_str(), "a");
    if (!_file) return "cannot write the layout file " + file.string() + ": " + std::strerror(errno);
    _next = next;
    _installed = true;
    engine::SetMarkerSink(this);
    return std::nullopt;
}

// With no file, Append drops each report, but the markers are still forwarded.
void LayoutReport::EventsOnly(engine::IMarkerSink* next) {
    _next = next;
    _installed = true;
    engine::SetMarkerSink(this);
}

void LayoutReport::WriteLine(std::string_view line) {
    if (line == "lines_grown") {
        // The board is written before the marker is passed on below, so whoever reacts to
        // lines_grown finds the report already in the file. The board_ready marker waits for
        // AfterStep.
        ReportBoard();
        _boardGrown = true;
    }
    constexpr std::string_view kOpen = "screen_open ", kClose = "screen_close ";
    const bool opening = line.starts_with(kOpen);
    if (opening || line.starts_with(kClose)) {
        const std::string name(line.substr(opening ? kOpen.size() : kClose.size()));
        // Keeps one entry per screen, the latest. A screen reopened while still closing loses its
        // pending screen_gone and starts settling afresh.
        std::erase_if(_settling, [&](const Settling& s) { return s.Name == name; });
        _settling.push_back({name, opening});
    }
    if (_next) _next->WriteLine(line);
}

void LayoutReport::AfterStep() {
    if (!_installed) return;
    if (_boardGrown) {
        _boardGrown = false;
        Forward("board_ready");
    }
    for (auto it = _settling.begin(); it != _settling.end();) {
        // The screen is looked up again on every pass, so no pointer is kept between steps. An
        // absent one is done at once, and if it was opening it is reported with an empty button
        // list.
        game::UIBase* ui = ScreenNamed(it->Name);
        bool done = ui == nullptr;
        if (ui) {
            const double now = ui->GetClock().UnscaledTime();
            // A negative Since means the wait has not begun; it starts at the first pass that
            // finds the screen. Unscaled time keeps the limit running while the game is paused.
            if (it->Since < 0) it->Since = now;
            // Past kSettleLimit the screen is announced anyway, so an endless tween cannot hold
            // its marker back for good.
            done = (it->Opening ? AtRest(ui) : Gone(ui)) || now - it->Since > kSettleLimit;
        }
        if (!done) {
            ++it;
            continue;
        }
        // Copied out first, because erase destroys the entry they come from.
        const std::string name = it->Name;
        const bool opening = it->Opening;
        it = _settling.erase(it);
        if (opening) {
            ReportScreen(ui, name);
            Forward("screen_ready " + name);
        } else {
            Forward("screen_gone " + name);
        }
    }
}

void LayoutReport::ReportBoard() {
    game::LineGeneratorScene* board = game::LineGeneratorScene::Instance();
    // Under these same conditions LineHeads returns nothing; checking here means no report is
    // written, instead of one with an empty board.
    if (!game::ArrowGameManager::Instance() || !board || !board->gridPointPrent.Get()) return;
    if (!engine::render::Camera::Main(*board->OwnerScene())) return;
    const game::LineGenerator& cells = board->Board();
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& [id, at] : LineHeads()) {
        // Throws for an unknown id, so every line the manager holds must also be in the board's
        // own table.
        const auto& found = cells.Lines().at(id);
        const game::GridCell& head = cells.Cell(found.front());
        nlohmann::json line = Point(ToWindow(at));
        line["id"] = id;
        line["dir"] = {head.FlyDirection.x, head.FlyDirection.y};
        nlohmann::json path = nlohmann::json::array();
        // The path starts at the head and is in grid cells, while x and y of the same entry are
        // window pixels.
        for (int index : found) {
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

void LayoutReport::ReportScreen(game::UIBase* ui, const std::string& name) {
    nlohmann::json buttons = nlohmann::json::array();
    for (const Spot& spot : ui ? Spots(ui) : std::vector<Spot>{}) {
        const engine::Rect r = spot.Rect->ScreenRect();
        nlohmann::json entry = Point(ToWindow({r.x + r.w / 2, r.y + r.h / 2}));
        entry["name"] = spot.Name;
        entry["interactable"] = spot.Interactable;
        buttons.push_back(std::move(entry));
    }
    Append(
        nlohmann::json{{"event", "screen_ready"}, {"screen", name}, {"buttons", std::move(buttons)}}.dump());
}

// Goes straight to the next sink and not through WriteLine, so the report does not handle its own
// markers.
void LayoutReport::Forward(const std::string& line) {
    if (_next) _next->WriteLine(line);
}

void LayoutReport::Append(const std::string& json) {
    if (!_file) return;
    std::fwrite(json.data(), 1, json.size(), _file);
    std::fputc('\n', _file);
    // Flushed line by line, so a program following the file can read a report as soon as its
    // marker arrives.
    std::fflush(_file);
}

}  // namespace app
