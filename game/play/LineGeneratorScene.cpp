/*
 * Draws the board that LineGenerator holds and turns taps and screen changes back into board
 * terms. A level start builds the board, fits it to the range rectangle, then creates dots and
 * walls, then lines, then exit helpers; the order matters because the pictures use the cell size
 * from the fit, and creating the dots clears the previous level. Dots, walls and helpers sit under
 * one cached root, which settled lines join. Walls and helpers are found by id through maps of
 * handles, and a tap changes the board first and these pictures after it. When the pixel size
 * changes, the finished board is rescaled as a whole on a later frame instead of being rebuilt.
 */
#include "game/play/LineGeneratorScene.h"

#include <fmt/format.h>

#include <cfloat>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/StaticGroup.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/GameData.h"
#include "game/levels/ChallengeDate.h"
#include "game/log/LogTool.h"
#include "game/play/ArrowGameManager.h"
#include "game/play/FingerManager.h"
#include "game/play/LineController.h"
#include "game/play/PlayHud.h"

namespace game {

using engine::GameObject;
using engine::Vec2;

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr engine::Color kHelperColor{0.5f, 0.5f, 0.5f, 0.3f};
constexpr engine::Color kWallColor{0.55f, 0.58f, 0.66f, 1};

// A cell's position is its centre, with cell (0, 0) at the parent's origin: at s = 0.5, cell (3,
// 2) lies at (1.5, 1).
Vec2 CellPos(int x, int y, float s) {
    return {static_cast<float>(x) * s, static_cast<float>(y) * s};
}

Vec2 Normalized(Vec2 v) {
    const float len = v.Length();
    return len <= 0.00001f ? Vec2{} : Vec2{v.x / len, v.y / len};
}

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
}  // namespace

// Built on first use and shared from then on, so callers copy it before changing anything. Its
// eight colour keys also set the least number of points a rainbow line is drawn with while it
// flies out.
const engine::render::Gradient& LineGeneratorScene::RainbowGradient() {
    static const engine::render::Gradient gradient = [] {
        engine::render::Gradient g;
        g.colorKeys = {
            {{1, 0, 0, 1}, 0.0f},     {{1, 0.5f, 0, 1}, 0.14f}, {{1, 0.92156863f, 0.015686275f, 1}, 0.28f},
            {{0, 1, 0, 1}, 0.42f},    {{0, 1, 1, 1}, 0.57f},    {{0, 0, 1, 1}, 0.71f},
            {{0.5f, 0, 1, 1}, 0.85f}, {{1, 0, 1, 1}, 1.0f}};
        g.alphaKeys = {{1, 0}, {1, 1}};
        return g;
    }();
    return gradient;
}

void LineGeneratorScene::Awake() {
    _board = std::make_unique<LineGenerator>();
    // The board logic reaches the finger handling through this hook; with no FingerManager the
    // call does nothing.
    _board->Context.SetCanDrag = [](bool value) {
        if (FingerManager* finger = FingerManager::Instance()) finger->SetCanDrag(value);
    };
}

void LineGeneratorScene::ResetStatics() {
    ResetInstance();
}

// ---- level start and end -------------------------------------------------------------------

void LineGeneratorScene::StartLine() {
    // The context is filled before the board starts, so that the start can work from the current
    // level.
    LevelContext& context = _board->Context;
    context.PassCount = GameData::Get().PassCount;
    context.IsChallenge = ArrowGameManager::IsChallenge;
    ChallengeSelection::FillContext(context);
    // CreateGridPoints empties the wall map but not the helper map, so entries from the last level
    // would stay behind without this.
    ClearAllExitHelperLines();
    _board->StartLine();
    FitGridToSprite();
    CreateGridPoints();
    CreateAllLineVisuals();
    CreateHelperLine();
}

bool LineGeneratorScene::StartLineFromConfigText(std::string text) {
    ClearAllExitHelperLines();
    _board->configJson = std::move(text);
    _board->useJsonConfig = true;
    // On failure the old pictures stay up, apart from the helper lines, which are already gone.
    if (!_board->StartLineFromConfig()) return false;
    FitGridToSprite();
    CreateGridPoints();
    CreateAllLineVisuals();
    CreateHelperLine();
    return true;
}

void LineGeneratorScene::StopGame() {
    _board->StopGame();
    for (auto& [id, wall] : _wallObj)
        if (auto* o = wall.Get()) o->Destroy();
    _wallObj.clear();
    ClearAllExitHelperLines();
    DestroyBoardChildren();
}

void LineGeneratorScene::RemoveLine(int lineId) {
    if (!_board->Lines().count(lineId)) return;
    // An id the board doesn't hold never gets here, so the helpers stay as they are for a line
    // that is already gone.
    SetExitHelperLinesVisible(false);
    _board->RemoveLine(lineId);
    RemoveExitHelperLine(lineId);
}

TapOutcome LineGeneratorScene::Tap(int lineId) {
    // Remember which walls stood: the board forgets the ones that fall.
    std::vector<std::pair<int, int>> walls;  // cell index, wall id
    for (int index : _board->Walls()) walls.push_back({index, _board->Cell(index).LineId});
    // Read before the tap, since a line that leaves may no longer be found on the board
    // afterwards.
    const bool onBoard = _board->Lines().count(lineId) > 0;
    TapOutcome out = TapLine(*_board, lineId);
    // An outcome that isn't a departure leaves walls and helpers as they are.
    if (!out.Left()) return out;
    if (onBoard) {
        SetExitHelperLinesVisible(false);
        RemoveExitHelperLine(lineId);
    }
    ShowWalls(walls);
    return out;
}

// Takes the walls as they stood before the tap and compares them with their cells now. A cell
// still occupied gets its current health on the label; an empty one loses its marker and its map
// entry.
void LineGeneratorScene::ShowWalls(const std::vector<std::pair<int, int>>& walls) {
    for (auto [index, id] : walls) {
        auto it = _wallObj.find(id);
        if (it == _wallObj.end()) continue;
        GameObject* marker = it->second.Get();
        const GridCell& cell = _board->Cell(index);
        if (cell.IsOccupied) {
            if (marker)
                if (auto* label = marker->GetComponentInChildren<engine::render::TextRenderer>())
                    label->Text = std::to_string(cell.Health);
        } else {
            if (marker) marker->Destroy();
            // The loop runs over the list handed in, not over the map, so erasing here doesn't
            // disturb it.
            _wallObj.erase(it);
        }
    }
}

void LineGeneratorScene::PlayWallScaleAnim(int wallId) {
    GameObject* marker = WallObject(wallId);
    if (!marker) return;
    auto& tweens = GetTweens();
    // Already pulsing: let it finish rather than grow from a grown size.
    if (tweens.PauseAll(marker) > 0) {
        // PauseAll is called for its count of tweens on the marker. It has also halted them, so
        // they are set going again.
        tweens.PlayAll(marker);
        return;
    }
    // Taken while the wall is at rest, because the second half of the pulse returns to this size:
    // 0.5 grows to 0.6 in 0.3 s and shrinks back in another 0.3 s.
    const Vec2 scale = marker->LocalScale();
    engine::Sequence seq = tweens.NewSequence();
    seq.Append(tweens.Scale(marker, Vec2{scale.x * 1.2f, scale.y * 1.2f}, 0.3));
    seq.Append(tweens.Scale(marker, scale, 0.3));
    seq.SetTarget(marker).SetLink(marker);
}

// ---- layout and drawing --------------------------------------------------------------------

void LineGeneratorScene::FitGridToSprite() {
    // Picks the largest cell size at which the board's columns and rows fit the range rectangle,
    // then places the parent so that the middle of the board lies on the middle of the rectangle.
    GameObject* parent = gridPointPrent.Get();
    engine::ui::RectTransform* rect = rangeRect.Get();
    if (!rect || !parent) {
        LogTool::LogWarning("RangeRect 或 gridPointPrent 未设置");
        return;
    }
    const auto c = rect->GetWorldCorners();
    // With no cells found there are no bounds to fit, so the cell size and the parent stay as they
    // were.
    if (!_board->FoundAny()) return;
    const float cols = static_cast<float>(_board->GridMaxX() - _board->GridMinX() + 1);
    const float rows = static_cast<float>(_board->GridMaxY() - _board->GridMinY() + 1);
    // Corner 3 gives the width from corner 0, and corner 1 the height. A rectangle of 6 by 10 with
    // 12 columns and 16 rows allows 0.5 and 0.625, so the cell size is 0.5 and the board fills the
    // width.
    _scaleSize = std::min((c[3].x - c[0].x) / cols, (c[1].y - c[0].y) / rows);
    const float rotation = rect->Owner()->RotationZ();
    parent->SetRotationZ(rotation);
    // The middle of the board in the parent's space, on the same scale as CellPos: columns 2 to 7
    // at a cell size of 0.5 give 4.5 * 0.5 = 2.25.
    const Vec2 local{(_board->GridMaxX() + _board->GridMinX()) * 0.5f * _scaleSize,
                     (_board->GridMaxY() + _board->GridMinY()) * 0.5f * _scaleSize};
    const float rad = rotation * kPi / 180.0f;
    // The parent turns about its own origin, so the offset has to be turned by the same angle
    // before it is subtracted; otherwise a rotated board would sit off centre.
    const Vec2 v{local.x * std::cos(rad) - local.y * std::sin(rad),
                 local.x * std::sin(rad) + local.y * std::cos(rad)};
    const Vec2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    parent->SetPosition({centre.x - v.x, centre.y - v.y, 0});
    // The cell size now carries the whole fit. A factor left over from RefitToRange would be
    // applied on top of it.
    parent->SetLocalScale({1, 1});
}

// Fits a finished board to a rectangle of a new size by scaling the parent. The children were
// placed with the old cell size, so _scaleSize must stay as it is to keep matching them.
void LineGeneratorScene::RefitToRange() {
    GameObject* parent = gridPointPrent.Get();
    engine::ui::RectTransform* rect = rangeRect.Get();
    if (!rect || !parent || !_board->FoundAny() || _scaleSize <= 0) return;
    const auto c = rect->GetWorldCorners();
    const float cols = static_cast<float>(_board->GridMaxX() - _board->GridMinX() + 1);
    const float rows = static_cast<float>(_board->GridMaxY() - _board->GridMinY() + 1);
    // The cell size that fits now, relative to the one the board was built with: 0.4 against 0.5
    // gives k = 0.8. As _scaleSize is never overwritten here, repeated refits don't pile up.
    const float k = std::min((c[3].x - c[0].x) / cols, (c[1].y - c[0].y) / rows) / _scaleSize;
    const float rad = parent->RotationZ() * kPi / 180.0f;
    const Vec2 local{(_board->GridMaxX() + _board->GridMinX()) * 0.5f * _scaleSize * k,
                     (_board->GridMaxY() + _board->GridMinY()) * 0.5f * _scaleSize * k};
    const Vec2 v{local.x * std::cos(rad) - local.y * std::sin(rad),
                 local.x * std::sin(rad) + local.y * std::cos(rad)};
    parent->SetPosition({(c[0].x + c[2].x) * 0.5f - v.x, (c[0].y + c[2].y) * 0.5f - v.y, 0});
    parent->SetLocalScale({k, k});
}

// Watches the camera's pixel size and handles a change in two steps. The camera is put back first,
// and the board is refitted on a later call, when the range rectangle has its new corners.
void LineGeneratorScene::Update() {
    auto* cam = engine::render::Camera::Main(*OwnerScene());
    if (!cam) return;
    if (_refitPending) {
        // The canvases were laid out for the new size in between.
        _refitPending = false;
        RefitToRange();
        if (FingerManager::Instance()) FingerManager::Instance()->ReadCorners();
        return;
    }
    const int w = cam->PixelWidth(), h = cam->PixelHeight();
    if (w == _pixelWidth && h == _pixelHeight) return;
    // The first size seen is only recorded, because no change has happened yet. A change with no
    // board laid out is recorded as well, but needs no refit.
    const bool first = _pixelWidth == 0;
    _pixelWidth = w;
    _pixelHeight = h;
    if (first || !_board->FoundAny()) return;
    // The range rectangle follows the camera: put it back where the board was fitted.
    if (FingerManager::Instance()) FingerManager::Instance()->ResetCameraPos();
    cam->Size = FingerManager::MaxSize;
    if (IBottomBar* bottom = PlayHud::Bottom()) bottom->SyncSlider(cam->Size);
    _refitPending = true;
    GetClock().RequestFrame();  // the refit runs on the next frame
}

void LineGeneratorScene::DestroyBoardChildren() {
    GameObject* parent = gridPointPrent.Get();
    if (!parent) return;
    for (GameObject* child : parent->Children()) child->Destroy();
    // The cached root was one of the children just destroyed, so its handle is dropped and
    // EnsureCachedRoot makes a new one when asked.
    _cached.Reset();
}

GameObject* LineGeneratorScene::EnsureCachedRoot() {
    GameObject* parent = gridPointPrent.Get();
    if (!parent) return nullptr;
    GameObject* cached = _cached.Get();
    // A root that is marked for destruction counts as gone; anything put under it would disappear
    // with it.
    if (!cached || cached->IsDestroying()) {
        cached = OwnerScene()->Create("board_cache", parent);
        cached->AddComponent<engine::render::StaticGroup>();
        _cached = cached;
    }
    return cached;
}

void LineGeneratorScene::CreateGridPoints() {
    GameObject* parent = gridPointPrent.Get();
    if (!parent) {
        LogTool::LogWarning("网格点预制体未设置");
        return;
    }
    // Has to come before anything new is created under the parent, since it takes down whatever
    // hangs there, lines included.
    DestroyBoardChildren();
    _wallObj.clear();
    GameObject* root = EnsureCachedRoot();
    engine::Scene& scene = *OwnerScene();
    const float pointScale = lineWidth * _scaleSize * gridPointScaleMultiplier;
    for (int x = 0; x < _board->Width(); ++x) {
        for (int y = 0; y < _board->Height(); ++y) {
            const GridCell& cell = _board->Cell(x, y);
            if (!cell.IsAvailable) continue;
            const Vec2 p = CellPos(x, y, _scaleSize);
            // An available cell gets one picture: a wall if its health is above zero, otherwise a
            // dot.
            if (cell.Health <= 0) {
                GameObject* point = scene.Create("grid_point", root);
                point->SetLocalPosition({p.x, p.y, 0});
                point->SetLocalScale({pointScale, pointScale});
                auto* shape = point->AddComponent<engine::render::ShapeRenderer>();
                shape->Kind = engine::render::ShapeKind::Circle;
                shape->color = gridPointColor;
                // The sorting orders set here are -2 for dots, -1 for helper lines, 1 for arrow
                // heads, 2 for walls and 3 for the counters on them. A new kind of picture has to
                // find its place among these.
                shape->SortingOrder = -2;
            } else {
                // A wall: a rounded block the size of a cell with its counter on it.
                GameObject* wall = scene.Create("grid_wall", root);
                wall->SetLocalPosition({p.x, p.y, 0});
                // The wall is scaled to the cell, so the block's size and corner radius are
                // fractions of a cell: 0.86 leaves a gap of 0.14 between neighbouring walls.
                wall->SetLocalScale({_scaleSize, _scaleSize});
                auto* block = wall->AddComponent<engine::render::ShapeRenderer>();
                block->Kind = engine::render::ShapeKind::RoundedRect;
                block->Size = {0.86f, 0.86f};
                block->CornerRadius = 0.18f;
                block->color = kWallColor;
                block->SortingOrder = 2;
                GameObject* labelObj = scene.Create("label", wall);
                auto* label = labelObj->AddComponent<engine::render::TextRenderer>();
                label->Text = std::to_string(cell.Health);
                label->FontSize = 0.5f * _scaleSize;
                label->BoxSize = {_scaleSize, _scaleSize};
                label->Bold = true;
                label->SortingOrder = 3;
                // A wall cell's LineId serves as the wall's id. ShowWalls finds the marker by it
                // after a tap, and so does PlayWallScaleAnim.
                _wallObj[cell.LineId] = wall;
            }
        }
    }
}

void LineGeneratorScene::CreateAllLineVisuals() {
    // Copy the registry: creating a line registers it with the manager, which may call back.
    const std::map<int, std::vector<int>> lines = _board->Lines();
    for (const auto& [id, cells] : lines)
        CreateLineVisual(id, cells, _board->SpecialLineIds().count(id) > 0,
                         _board->ColorLineIds().count(id) > 0);
}

// The line is created beside the cached root, not under it, because it begins by growing; it moves
// over when the grow ends, unless a hint is blinking.
void LineGeneratorScene::CreateLineVisual(int lineId, const std::vector<int>& cells, bool isSpecial,
                                          bool isColor) {
    GameObject* parent = gridPointPrent.Get();
    if (!parent || cells.size() < 2) return;  // a one-cell line cannot be drawn
    GameObject* line = OwnerScene()->Create(fmt::format("line_{0}", lineId), parent);
    auto* lr = line->AddComponent<engine::render::PolylineRenderer>();
    auto* controller = line->AddComponent<LineController>();
    controller->points.reserve(cells.size());
    for (int index : cells) {
        const GridCell& cell = _board->Cell(index);
        controller->points.push_back(CellPos(cell.GridPos.x, cell.GridPos.y, _scaleSize));
    }
    lr->Points = controller->points;
    lr->StartWidth = lr->EndWidth = lineWidth * _scaleSize;
    lr->WidthMultiplier = 1;
    // The cells come head first, so the line points from its second cell towards its first.
    const Vec2 direction = Normalized(controller->points[0] - controller->points[1]);
    controller->arrow = CreateArrow(controller->points[0], direction, line);
    controller->Init(lineId, isSpecial, isColor);
    // Registered after Init, so the manager receives a line whose id and kind are already set.
    ArrowGameManager::Instance()->AddLine(lineId, controller);
}

GameObject* LineGeneratorScene::CreateArrow(Vec2 localPosition, Vec2 direction, GameObject* parent) {
    GameObject* arrow = OwnerScene()->Create("arrow", parent);
    arrow->SetLocalPosition({localPosition.x, localPosition.y, 0});
    const float scale = arrowSize * _scaleSize * 1.4f;
    arrow->SetLocalScale({scale, scale});
    // The same angle as in LineController::SetArrowDirection. The two have to agree, or the head
    // would change its heading when the line starts to move.
    arrow->SetLocalRotationZ(std::atan2(direction.y, direction.x) * 180.0f / kPi - 90.0f);
    auto* head = arrow->AddComponent<engine::render::ShapeRenderer>();
    head->Kind = engine::render::ShapeKind::Triangle;
    head->Size = {0.78f, 0.62f};
    head->SortingOrder = 1;
    return arrow;
}

void LineGeneratorScene::CreateHelperLine() {
    GameObject* root = EnsureCachedRoot();
    if (!root) return;
    for (const ArrowContainer& a : _board->Arrows()) {
        GameObject* helper = OwnerScene()->Create(fmt::format("exit_helper_line_{0}", a.LineId), root);
        auto* lr = helper->AddComponent<engine::render::PolylineRenderer>();
        const Vec2 start = CellPos(a.HeadX, a.HeadY, _scaleSize);
        // The helper runs 50 units from the head along the arrow, in the parent's units and not in
        // cells: from (1, 2) with direction (0, 1) it ends at (1, 52).
        lr->Points = {start, {start.x + a.Dx * 50.0f, start.y + a.Dy * 50.0f}};
        lr->StartWidth = lr->EndWidth = lineWidth * _scaleSize * 0.6f;
        lr->SetColors(kHelperColor, kHelperColor);
        lr->CapVertices = 4;
        lr->SortingOrder = -1;
        // If an id turns up again, the older helper is destroyed before its map entry is
        // overwritten, as nothing would find it afterwards.
        if (auto* old = ExitHelperLine(a.LineId)) old->Destroy();
        _exitHelperLines[a.LineId] = helper;
    }
    // The new helpers have not been hidden yet. Setting the flag to true first makes the next call
    // do its work; with the flag at false it would return at once and leave them showing.
    _exitHelperLinesVisible = true;
    SetExitHelperLinesVisible(false);
}

// Rules a hard-level board with lines through the cell centres, from the lowest used row and
// column to the highest. Other boards get none.
void LineGeneratorScene::CreateGridLine() {
    if (!_board->IsHardLevelBoard()) return;
    GameObject* root = EnsureCachedRoot();
    if (!root) return;
    const float s = _scaleSize;
    for (int x = _board->GridMinX(); x <= _board->GridMaxX(); ++x)
        CreateHelperLineRenderer(root, kHelperColor, CellPos(x, _board->GridMinY(), s),
                                 CellPos(x, _board->GridMaxY(), s));
    for (int y = _board->GridMinY(); y <= _board->GridMaxY(); ++y)
        CreateHelperLineRenderer(root, kHelperColor, CellPos(_board->GridMinX(), y, s),
                                 CellPos(_board->GridMaxX(), y, s));
}

GameObject* LineGeneratorScene::CreateHelperLineRenderer(GameObject* parent, engine::Color color, Vec2 start,
                                                         Vec2 end) {
    GameObject* line = OwnerScene()->Create("helper_line", parent);
    auto* lr = line->AddComponent<engine::render::PolylineRenderer>();
    lr->Points = {start, end};
    lr->StartWidth = lr->EndWidth = lineWidth * _scaleSize * 0.3f;
    lr->SetColors(color, color);
    lr->SortingOrder = -1;
    return line;
}

// ---- exit helper lines ---------------------------------------------------------------------

void LineGeneratorScene::SetExitHelperLinesVisible(bool visible) {
    // The flag speaks for the helpers as a set. One shown through ShowSingleExitHelperLine isn't
    // recorded in it, so a call to hide them may return here and leave that one on;
    // HideSingleExitHelperLine takes it off.
    if (visible == _exitHelperLinesVisible) return;
    _exitHelperLinesVisible = visible;
    for (auto& [id, helper] : _exitHelperLines)
        if (auto* o = helper.Get()) o->SetActive(visible);
}

// The helper shown before is hidden first, so at most one is on display this way. An id without a
// helper leaves none showing.
void LineGeneratorScene::ShowSingleExitHelperLine(int lineId) {
    HideSingleExitHelperLine();
    if (GameObject* helper = ExitHelperLine(lineId)) {
        helper->SetActive(true);
        _singleHelperLineId = lineId;
    }
}

void LineGeneratorScene::HideSingleExitHelperLine() {
    if (_singleHelperLineId >= 0)
        if (GameObject* helper = ExitHelperLine(_singleHelperLineId)) helper->SetActive(false);
    // Cleared even if the helper wasn't found, as happens when its line has left the board in the
    // meantime.
    _singleHelperLineId = -1;
}

void LineGeneratorScene::RemoveExitHelperLine(int lineId) {
    auto it = _exitHelperLines.find(lineId);
    if (it == _exitHelperLines.end()) return;
    if (auto* o = it->second.Get()) o->Destroy();
    _exitHelperLines.erase(it);
}

void LineGeneratorScene::ClearAllExitHelperLines() {
    for (auto& [id, helper] : _exitHelperLines)
        if (auto* o = helper.Get()) o->Destroy();
    _exitHelperLines.clear();
}

// Null means either an id that isn't in the map or a helper object that no longer exists, so
// callers need one test for both.
GameObject* LineGeneratorScene::ExitHelperLine(int lineId) const {
    auto it = _exitHelperLines.find(lineId);
    return it == _exitHelperLines.end() ? nullptr : it->second.Get();
}

GameObject* LineGeneratorScene::WallObject(int wallId) const {
    auto it = _wallObj.find(wallId);
    return it == _wallObj.end() ? nullptr : it->second.Get();
}

// ---- hit testing ---------------------------------------------------------------------------

int LineGeneratorScene::GetLineIdAtWorldPosition(Vec2 worldPos, float r) const {
    // Returns the id of the nearest line within r of the point, except that one able to leave wins
    // over a nearer one that is stuck: with a stuck line at 0.1 and a free one at 0.3, both in
    // reach, the free one is chosen. The result is -1 when nothing is in reach.
    GameObject* parent = gridPointPrent.Get();
    if (!parent) return -1;
    if (!_board->FoundAny()) return -1;  // no board laid out (before the first level, after a stop)
    const Vec2 p = parent->InverseTransformPoint(worldPos);
    const float worldScale = parent->LossyScale().x;
    // r arrives in world units, while the cells are measured in the parent's space, so the
    // parent's scale is divided out: 0.4 at a scale of 0.8 becomes 0.5.
    if (worldScale != 0) r /= worldScale;
    const float s = _scaleSize;
    const LineGenerator& b = *_board;
    // Past the board and the reach nothing can be hit: decided in floats, so a tap at 1e30 or
    // NaN (a replay can hold one) never becomes a cell number that does not fit an int.
    if (!(s > 0) || !std::isfinite(r) || r < 0) return -1;
    // A radius longer than the board finds nothing more, so it is capped at span. This bounds the
    // rectangle tested here and the number of cells searched below.
    const float span = static_cast<float>(std::max(b.Width(), b.Height()) + 1) * s;
    const float reach = std::min(r, span) + s;
    // Written as "not inside" on purpose: a comparison with NaN is false, so a NaN position fails
    // the inside test and returns -1.
    if (!(p.x >= -reach && p.y >= -reach && p.x <= static_cast<float>(b.Width()) * s + reach &&
          p.y <= static_cast<float>(b.Height()) * s + reach))
        return -1;
    // nearbyint rounds halves to the even integer in the default rounding mode.
    const int gx = static_cast<int>(std::nearbyint(p.x / s));
    const int gy = static_cast<int>(std::nearbyint(p.y / s));
    // How many cells to search on each side. The extra one allows for the rounding of the tapped
    // cell and for segments that begin in a cell just out of reach: r = 0.6 and s = 0.5 give
    // ceil(1.2) + 1 = 3.
    const int k = static_cast<int>(std::ceil(std::min(r, span) / s)) + 1;
    LogTool::Log(fmt::format("点击的网格坐标为({0}, {1})", gx, gy));

    int nearestId = -1, leavingId = -1;
    float nearest = FLT_MAX, leaving = FLT_MAX;
    auto offer = [&](float d, int id) {
        // Two winners are kept side by side, the nearest of all and the nearest that can leave. On
        // a tie the first one found stays. CanGo is asked only when the distance would beat the
        // best free line so far.
        if (d < nearest) {
            nearest = d;
            nearestId = id;
        }
        if (d < leaving && _board->CanGo(id) == -1) {
            leaving = d;
            leavingId = id;
        }
    };
    for (int dx = -k; dx <= k; ++dx) {
        for (int dy = -k; dy <= k; ++dy) {
            const int cx = gx + dx, cy = gy + dy;
            if (!b.IsValidPosition(cx, cy)) continue;
            const GridCell& cell = b.Cell(cx, cy);
            if (!cell.IsOccupied) continue;
            const Vec2 c = CellPos(cx, cy, s);
            // Looking right and up is enough, since the pair to the left or below is tested from
            // the other cell. Neighbours with the same id count as joined even where the line
            // doesn't run straight from one to the other.
            const int next[2][2] = {{cx + 1, cy}, {cx, cy + 1}};
            for (const auto& n : next) {
                if (!b.IsValidPosition(n[0], n[1])) continue;
                const GridCell& other = b.Cell(n[0], n[1]);
                if (!other.IsOccupied || other.LineId != cell.LineId) continue;
                const float d = PointToSegmentDistance(p, c, CellPos(n[0], n[1], s));
                if (d <= r) offer(d, cell.LineId);
            }
            // The centre alone also counts, which covers an occupied cell with no neighbour of the
            // same id, such as a single wall.
            const float d = (p - c).Length();
            if (d <= r) offer(d, cell.LineId);
        }
    }
    if (leavingId >= 0) {
        LogTool::Log(fmt::format("优先选择可离开的LineId为{0} 距离为{1}", leavingId, leaving));
        return leavingId;
    }
    LogTool::Log(fmt::format("最近的LineId为{0} 距离为{1}", nearestId, nearest));
    return nearestId;
}

float LineGeneratorScene::PointToSegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = Dot(ab, ab);
    // t is how far along ab the point nearest to p lies, 0 at a and 1 at b. Clamping makes the
    // distance run to an end when p lies beyond it: for a = (0, 0), b = (4, 0) and p = (6, 0), t =
    // 24 / 16 = 1.5 becomes 1 and the distance is 2. If a and b coincide, t is 0 and the distance
    // is that to a.
    float t = len2 > 0 ? Dot(p - a, ab) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return (p - (a + ab * t)).Length();
}

}  // namespace game
