/*
 * Keeps a key-driven focus on one line of the board and finds heads by their place in the window.
 * HeadOf turns a line id into a screen point and doubles as the test of whether that line is still
 * there; Pick and Move choose among such points. FocusedLine repairs a stale focus before Move,
 * Tap, Preview(true) or HeadScreen go on, searching from _lastHead, so that point must be
 * refreshed while the line still exists. FollowWithView pans the camera within the limits
 * FingerManager sets.
 */
#include "game/play/BoardFocus.h"

#include <limits>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FocusNavigation.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/FingerManager.h"
#include "game/play/LineController.h"
#include "game/play/LineGeneratorScene.h"

namespace game {

using engine::Vec2;

namespace {
engine::render::Camera* MainCamera(engine::Scene* scene) {
    return scene ? engine::render::Camera::Main(*scene) : nullptr;
}
}  // namespace

std::optional<Vec2> BoardFocus::HeadOf(int lineId) const {
    ArrowGameManager* manager = ArrowGameManager::Instance();
    auto* cam = MainCamera(OwnerScene());
    if (!manager || !cam || lineId < 0) return std::nullopt;
    LineController* line = manager->GetLine(lineId);
    if (!line) return std::nullopt;
    const engine::Vec3 head = line->ArrowWorldPosition();
    return cam->WorldToScreen({head.x, head.y});
}

// Scans for the shortest screen distance to near, or to the view's centre without it. The
// comparison is strict, so of two equally near heads the first one met wins; -1 means no head was
// found.
int BoardFocus::Pick(std::optional<Vec2> near) {
    ArrowGameManager* manager = ArrowGameManager::Instance();
    auto* cam = MainCamera(OwnerScene());
    if (!manager || !cam) return -1;
    const Vec2 target = near ? *near
                             : Vec2{static_cast<float>(cam->PixelWidth()) * 0.5f,
                                    static_cast<float>(cam->PixelHeight()) * 0.5f};
    int best = -1;
    float bestDist = std::numeric_limits<float>::max();
    for (const auto& [id, handle] : manager->Lines()) {
        auto at = HeadOf(id);
        if (!at) continue;
        const float d = (*at - target).Length();
        if (d < bestDist) bestDist = d, best = id;
    }
    return best;
}

int BoardFocus::FocusedLine() {
    if (_line >= 0 && HeadOf(_line)) return _line;
    // The focused line left the board: the focus goes to the head nearest where it was.
    if (_line >= 0) {
        // Hiding first is needed because the shown path belongs to the lost line. Preview(false)
        // does not call FocusedLine, so this cannot recurse.
        if (_previewing) Preview(false);
        _line = Pick(_lastHead);
    }
    return _line;
}

void BoardFocus::Move(Vec2 dir) {
    const int current = FocusedLine();
    if (current < 0) {
        _line = Pick(std::nullopt);
    } else {
        ArrowGameManager* manager = ArrowGameManager::Instance();
        std::vector<int> ids;
        std::vector<Vec2> heads;
        int from = -1;
        for (const auto& [id, handle] : manager->Lines()) {
            auto at = HeadOf(id);
            if (!at) continue;
            // ids and heads run in parallel, so from and to are positions in them, not line ids. A
            // negative result below leaves the focus where it is.
            if (id == current) from = static_cast<int>(ids.size());
            ids.push_back(id);
            heads.push_back(*at);
        }
        // Heads sit on cell centres: half a cell tells the rows apart.
        const int to = engine::ui::NearestInDirection(heads, from, dir, RingRadius());
        if (to >= 0) _line = ids[static_cast<size_t>(to)];
    }
    if (_previewing && _line >= 0) LineGeneratorScene::Instance()->ShowSingleExitHelperLine(_line);
    FollowWithView();
    // Taken after the pan, since moving the camera changes where the head is in the window.
    _lastHead = HeadOf(_line);
}

void BoardFocus::Focus(int lineId) {
    if (!HeadOf(lineId)) return;
    _line = lineId;
    FollowWithView();
    _lastHead = HeadOf(_line);
}

bool BoardFocus::Tap() {
    const int id = FocusedLine();
    FingerManager* finger = FingerManager::Instance();
    if (id < 0 || !finger) return false;
    // Stored before the tap: once the line has left, HeadOf can no longer tell where its head was.
    _lastHead = HeadOf(id);
    return finger->TapLine(id);
}

void BoardFocus::Preview(bool show) {
    LineGeneratorScene* board = LineGeneratorScene::Instance();
    if (!board) return;
    // Without a focused line a request to show ends in the hiding branch.
    const int id = show ? FocusedLine() : -1;
    if (show && id >= 0) {
        board->ShowSingleExitHelperLine(id);
        _previewing = true;
    } else {
        if (_previewing) board->HideSingleExitHelperLine();
        _previewing = false;
    }
}

std::optional<Vec2> BoardFocus::HeadScreen() {
    const int id = FocusedLine();
    auto at = HeadOf(id);
    if (at) _lastHead = at;
    return at;
}

float BoardFocus::RingRadius() const {
    auto* cam = MainCamera(OwnerScene());
    LineGeneratorScene* board = LineGeneratorScene::Instance();
    if (!cam || !board) return 20;
    engine::GameObject* grid = board->gridPointPrent.Get();
    // Window pixels per cell: 40 pixels per unit, scale 1 and a grid scale of 0.5 give a cell of
    // 20 and a ring radius of 10.
    const float cell = cam->PixelsPerUnit() * board->ScaleSize() * (grid ? grid->LossyScale().x : 1);
    // Half a cell clears the arrow head, which is drawn inside it.
    return cell * 0.5f;
}

void BoardFocus::FollowWithView() {
    auto* cam = MainCamera(OwnerScene());
    FingerManager* finger = FingerManager::Instance();
    auto at = HeadOf(_line);
    if (!cam || !at || !finger || finger->CameraLocked()) return;
    const float w = static_cast<float>(cam->PixelWidth()), h = static_cast<float>(cam->PixelHeight());
    // In a window 1000 wide the margin is 120: a head at x 950 gives a shift of 70, one at x 50
    // gives -70.
    const float mx = w * EdgeMargin, my = h * EdgeMargin;
    Vec2 shift{0, 0};
    if (at->x < mx) shift.x = at->x - mx;
    if (at->x > w - mx) shift.x = at->x - (w - mx);
    if (at->y < my) shift.y = at->y - my;
    if (at->y > h - my) shift.y = at->y - (h - my);
    if (shift.x == 0 && shift.y == 0) return;
    // A window-pixel shift as a camera move: the head slides back inside the margins.
    const Vec2 a = cam->ScreenToWorld({0, 0}), b = cam->ScreenToWorld(shift);
    engine::Vec3 p = cam->Owner()->Position();
    // Subtracting two converted points leaves only the displacement, so the camera's own place
    // cancels out.
    p.x += b.x - a.x;
    p.y += b.y - a.y;
    cam->Owner()->SetPosition(p);
    // The board limits win over the margins, so a head near the board's edge may stay inside the
    // margin.
    finger->ClampCameraToRangeRect(*cam);
}

}  // namespace game
