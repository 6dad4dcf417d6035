/*
 * Turns a generated level into scene objects and lets the player clear it by clicking.
 * BuildBoardPreview makes the camera, board and canvas, connects the buttons and OnChanged, then
 * calls Build. A click is mapped to a grid cell and handed to Tap, which asks the generator
 * whether the line can leave. The generator holds the remaining lines and _lineObjects maps the
 * same ids to what is drawn, so the two must change together. Build and Tap both go through
 * Refresh, which refits the camera and lets OnChanged update the bars and the banner.
 */
#include "game/preview/BoardPreview.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/StaticGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/LineGenerator.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr float kLineWidth = 0.3f;

const Color kPalette[] = {
    Color::Rgba8(255, 112, 89), Color::Rgba8(255, 196, 61),  Color::Rgba8(86, 204, 146),
    Color::Rgba8(80, 170, 255), Color::Rgba8(180, 120, 255), Color::Rgba8(255, 120, 190),
    Color::Rgba8(64, 214, 214), Color::Rgba8(250, 150, 60),
};

// Runs from the tail of a line at 0 to its head at 1. The last stop equals the arrow colour
// MakeLine uses for rainbow lines, so change both together.
engine::render::Gradient Rainbow() {
    engine::render::Gradient g;
    g.colorKeys = {{Color::Rgba8(255, 60, 60), 0.0f},
                   {Color::Rgba8(255, 200, 40), 0.25f},
                   {Color::Rgba8(60, 220, 90), 0.5f},
                   {Color::Rgba8(60, 160, 255), 0.75f},
                   {Color::Rgba8(190, 90, 255), 1.0f}};
    g.alphaKeys = {{1, 0}, {1, 1}};
    return g;
}

// Both anchors are the same point, so size is the full size of the rect whatever the parent
// measures. It adds the RectTransform itself, so call it once per object.
engine::ui::RectTransform* Place(GameObject* o, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* rt = o->AddComponent<engine::ui::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

engine::ui::Text* Label(engine::Scene& scene, GameObject* parent, const std::string& text, Vec2 anchor,
                        Vec2 pos, Vec2 size, float fontSize, bool bold = false) {
    auto* o = scene.Create("Label", parent);
    Place(o, anchor, pos, size);
    auto* t = o->AddComponent<engine::ui::Text>();
    t->text = text;
    t->FontSize = fontSize;
    t->Bold = bold;
    return t;
}

// Half the height as corner radius gives round ends, 70 for a button 140 high. The caller adds the
// click listener.
engine::ui::Button* MakeButton(engine::Scene& scene, GameObject* parent, const std::string& text, Vec2 anchor,
                               Vec2 pos, Vec2 size, Color color) {
    auto* o = scene.Create(text, parent);
    Place(o, anchor, pos, size);
    auto* img = o->AddComponent<engine::ui::Image>();
    img->Shape = engine::render::ShapeKind::RoundedRect;
    img->CornerRadius = size.y / 2;
    img->color = color;
    auto* button = o->AddComponent<engine::ui::Button>();
    auto* label = Label(scene, o, text, {0.5f, 0.5f}, {0, 0}, size, 52, true);
    label->color = Color::White();
    return button;
}

}  // namespace

// Serves the first board and each rebuild alike, so it begins by removing what the last call drew.
// Set Level beforehand.
void PreviewBoard::Build() {
    auto& scene = *OwnerScene();
    for (auto& [id, obj] : _lineObjects)
        if (auto* o = obj.Get()) o->Destroy();
    _lineObjects.clear();
    if (auto* dots = _dots.Get()) dots->Destroy();
    GetTweens().KillAll(Owner());

    _generator = std::make_unique<LineGenerator>();
    _generator->Context.PassCount = Level;
    _generator->StartLine();
    // Reset before Refresh, whose callback reads the hearts and the loss to colour the bar and
    // hide the banner.
    _hearts = kHearts;
    _bumped.clear();
    _lost = false;

    // The points under the lines: drawn once and cached by the front end.
    auto* dots = scene.Create("Dots", Owner());
    dots->AddComponent<engine::render::StaticGroup>();
    _dots = dots;
    const int w = _generator->Width(), h = _generator->Height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!_generator->Cell(x, y).IsAvailable) continue;
            auto* dot = scene.Create("Dot", dots);
            // One world unit per cell, with cell (0, 0) at the origin; OnPointerClick and
            // FitCamera rely on this layout.
            dot->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
            auto* shape = dot->AddComponent<engine::render::ShapeRenderer>();
            shape->Kind = engine::render::ShapeKind::Circle;
            shape->Size = {0.16f, 0.16f};
            shape->color = Color::Rgba8(90, 96, 120);
            shape->SortingOrder = -1;
        }
    }

    for (const auto& [lineId, cells] : _generator->Lines()) {
        // MakeLine reads cells.front(), so an empty line must not reach it.
        if (cells.empty()) continue;
        bool rainbow = _generator->ColorLineIds().count(lineId) > 0;
        _lineObjects[lineId] = MakeLine(lineId, cells, rainbow);
    }
    FitCamera();
    Refresh();
    engine::log::Info(
        fmt::format("preview: level {} with {} lines on {} x {}", Level, _generator->Lines().size(), w, h));
}

// Ignores clicks before the first Build, after a loss, without a main camera, outside the grid and
// on cells without a line. _lost stays set until the next Build.
void PreviewBoard::OnPointerClick(engine::ui::PointerEventData& e) {
    if (!_generator || _lost) return;
    auto* cam = engine::render::Camera::Main(*OwnerScene());
    if (!cam) return;
    Vec2 world = cam->ScreenToWorld(e.Position);
    // Cell centres lie on whole numbers, so rounding finds the nearest cell: (2.4, 3.6) becomes
    // cell (2, 4).
    int x = static_cast<int>(std::lround(world.x)), y = static_cast<int>(std::lround(world.y));
    if (!_generator->IsValidPosition(x, y)) return;
    int lineId = _generator->Cell(x, y).LineId;
    if (lineId < 0 || !_generator->Cell(x, y).IsOccupied) return;
    Tap(lineId);
}

// The arrow is a child of the line object, so Tap moves or shakes both at once. cells runs from
// head to tail and must not be empty.
engine::Handle<GameObject> PreviewBoard::MakeLine(int lineId, const std::vector<GridCell*>& cells,
                                                  bool rainbow) {
    auto& scene = *OwnerScene();
    auto* line = scene.Create(fmt::format("Line {}", lineId), Owner());
    // Tail to head, so the arrow head sits at the end of the stroke.
    std::vector<Vec2> points;
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        points.push_back({static_cast<float>((*it)->GridPos.x), static_cast<float>((*it)->GridPos.y)});
    auto* stroke = line->AddComponent<engine::render::PolylineRenderer>();
    stroke->SetPositions(points);
    stroke->StartWidth = stroke->EndWidth = kLineWidth;
    stroke->CornerVertices = 4;
    stroke->CapVertices = 4;
    Color color = kPalette[static_cast<size_t>(lineId) % std::size(kPalette)];
    if (rainbow)
        stroke->ColorGradient = Rainbow();
    else
        stroke->SetColors(color, color);

    const GridCell* head = cells.front();
    auto* arrow = scene.Create("Head", line);
    // Shifted 0.18 of a cell along the flight: a head at (3, 4) flying right gets its arrow at
    // (3.18, 4).
    arrow->SetLocalPosition(
        {head->GridPos.x + head->FlyDirection.x * 0.18f, head->GridPos.y + head->FlyDirection.y * 0.18f, 0});
    // The triangle points up; turn it to the fly direction.
    float angle =
        std::atan2(static_cast<float>(head->FlyDirection.y), static_cast<float>(head->FlyDirection.x));
    // atan2 measures from the x axis while the triangle already points to 90 degrees. Up (0, 1)
    // gives 90 - 90 = 0, right (1, 0) gives 0 - 90 = -90.
    arrow->SetLocalRotationZ(angle * 180.0f / 3.14159265f - 90.0f);
    auto* tip = arrow->AddComponent<engine::render::ShapeRenderer>();
    tip->Kind = engine::render::ShapeKind::Triangle;
    tip->Size = {0.62f, 0.5f};
    tip->color = rainbow ? Color::Rgba8(190, 90, 255) : color;
    tip->SortingOrder = 1;
    return line;
}

// Only the sign of CanGo's result counts here: negative means the way is free. The generator
// changes at once, so LinesLeft and Won are up to date before the fly-out ends. If the line's
// object is gone, the rules still apply, just without the animation.
void PreviewBoard::Tap(int lineId) {
    auto it = _lineObjects.find(lineId);
    GameObject* line = it != _lineObjects.end() ? it->second.Get() : nullptr;
    int blocker = _generator->CanGo(lineId);
    if (blocker < 0) {
        // The direction is copied out before RemoveLine, while the line is still in the generator.
        const auto& cells = _generator->Lines().at(lineId);
        Vec2 dir{static_cast<float>(cells.front()->FlyDirection.x),
                 static_cast<float>(cells.front()->FlyDirection.y)};
        _generator->RemoveLine(lineId);
        // The map keeps only lines still on the board, so LineObject returns null for this id even
        // while the line is flying out.
        _lineObjects.erase(lineId);
        engine::Audio().PlayOneShot("Audio/TestBeep", 0.5f, 1.5f);
        if (line) {
            // Grows with the board: on a 10 x 12 grid the line travels 12 + 14 = 26 units.
            float distance = static_cast<float>(std::max(_generator->Width(), _generator->Height()) + 14);
            Vec3 p = line->LocalPosition();
            engine::Handle<GameObject> handle = line;
            GetTweens()
                .MoveLocal(line, {p.x + dir.x * distance, p.y + dir.y * distance, p.z}, 0.55)
                .SetEase(engine::Ease::InQuad)
                .OnComplete([handle] {
                    if (auto* o = handle.Get()) o->Destroy();
                });
        }
    } else {
        if (line) GetTweens().ShakePosition(line, 0.3, 0.18f, 18);
        engine::Audio().PlayOneShot("Audio/TestBeep", 0.5f, 0.6f);
        engine::Device().Vibrate(40);
        // A line costs a heart only the first time it bumps.
        if (_bumped.insert(lineId).second && _hearts > 0) --_hearts;
        _lost = _hearts == 0;
    }
    Refresh();
}

// Centres on the middle of the cells, then lowers the camera by 4% of the height so the board sits
// slightly higher on screen. A 10 x 12 grid puts the camera at (4.5, 5.02).
void PreviewBoard::FitCamera() {
    auto* cam = engine::render::Camera::Main(*OwnerScene());
    if (!cam || !_generator) return;
    float w = static_cast<float>(_generator->Width()), h = static_cast<float>(_generator->Height());
    cam->Owner()->SetPosition({(w - 1) / 2, (h - 1) / 2 - h * 0.04f, -10});
    // Room for the bars above and below: the board takes about 70% of the height.
    float aspect =
        cam->PixelHeight() > 0 ? static_cast<float>(cam->PixelWidth()) / cam->PixelHeight() : 0.5625f;
    // The larger need wins. For 10 x 12 at aspect 0.5625 the height asks for 13 / 2 / 0.7 = 9.29
    // and the width for 11 / 2 / 0.5625 = 9.78, so 9.78 is used. A 5 x 5 board needs 5.33 and gets
    // the minimum below.
    float halfHeight = std::max((h + 1) / 2 / 0.7f, (w + 1) / 2 / aspect);
    // Small boards would fill the screen with fat lines: keep a minimum view.
    cam->Size = std::max(halfHeight, 6.5f);
}

void PreviewBoard::Refresh() {
    FitCamera();
    if (OnChanged) OnChanged();
}

GameObject* PreviewBoard::LineObject(int lineId) const {
    auto it = _lineObjects.find(lineId);
    return it == _lineObjects.end() ? nullptr : it->second.Get();
}

// The camera must exist and OnChanged must be set before Build runs at the end: Build fits the
// camera, and its Refresh fills the texts that are created empty here.
PreviewBoard* BuildBoardPreview(engine::Scene& scene, const BoardPreviewOptions& options) {
    auto* camObj = scene.Create("Main Camera");
    camObj->AddComponent<engine::render::Camera>();

    auto* boardObj = scene.Create("Board");
    auto* board = boardObj->AddComponent<PreviewBoard>();
    board->Level = std::clamp(options.Level, 1, 100000);
    if (auto* events = scene.GetEvents()) events->SetFallbackTarget(boardObj);

    auto* canvasObj = scene.Create("Canvas");
    auto* canvas = canvasObj->AddComponent<engine::ui::Canvas>();
    canvas->SortingOrder = 10;
    GameObject* root = canvasObj;

    // Head bar: level, lines left, hearts.
    auto* bar = scene.Create("HeadBar", root);
    auto* barRect = bar->AddComponent<engine::ui::RectTransform>();
    barRect->SetAnchors({0, 1}, {1, 1});
    barRect->SetPivot({0.5f, 1});
    barRect->SetSizeDelta({0, 220});
    barRect->SetAnchoredPosition({0, 0});
    auto* barImg = bar->AddComponent<engine::ui::Image>();
    barImg->color = Color::Rgba8(34, 37, 54);
    auto* title = Label(scene, bar, "", {0.5f, 0.5f}, {0, 30}, {700, 90}, 64, true);
    auto* status = Label(scene, bar, "", {0.5f, 0.5f}, {0, -50}, {900, 60}, 40);
    status->color = Color::Rgba8(170, 178, 205);
    std::vector<engine::ui::Image*> hearts;
    for (int i = 0; i < PreviewBoard::kHearts; ++i) {
        auto* h = scene.Create("Heart", bar);
        // Hearts stand 86 apart, at 80, 166 and 252, which leaves gaps of 14 between shapes 72
        // wide.
        Place(h, {0, 0.5f}, {80.0f + i * 86.0f, 0}, {72, 64});
        auto* img = h->AddComponent<engine::ui::Image>();
        img->Shape = engine::render::ShapeKind::Heart;
        img->RaycastTarget = false;
        hearts.push_back(img);
    }

    // Result banner, shown when the board is cleared or the hearts run out.
    auto* banner = scene.Create("Banner", root);
    Place(banner, {0.5f, 0.5f}, {0, 0}, {860, 520});
    auto* bannerImg = banner->AddComponent<engine::ui::Image>();
    bannerImg->Shape = engine::render::ShapeKind::RoundedRect;
    bannerImg->CornerRadius = 60;
    bannerImg->color = Color{0.12f, 0.13f, 0.2f, 0.96f};
    auto* bannerText = Label(scene, banner, "", {0.5f, 0.5f}, {0, 110}, {800, 120}, 76, true);
    // Shares its place with the retry button; OnChanged activates one and deactivates the other.
    auto* next = MakeButton(scene, banner, "Next level", {0.5f, 0.5f}, {0, -90}, {520, 140},
                            Color::Rgba8(72, 190, 120));
    auto* retryInBanner =
        MakeButton(scene, banner, "Try again", {0.5f, 0.5f}, {0, -90}, {520, 140}, Color::Rgba8(235, 96, 96));
    banner->SetActive(false);

    // Bottom bar: restart and level skip.
    auto* restart =
        MakeButton(scene, root, "Restart", {0.5f, 0}, {-250, 140}, {420, 130}, Color::Rgba8(80, 110, 200));
    auto* skip =
        MakeButton(scene, root, "Skip", {0.5f, 0}, {250, 140}, {420, 130}, Color::Rgba8(120, 90, 190));

    engine::Handle<GameObject> bannerHandle = banner;
    engine::Handle<GameObject> nextHandle = next->Owner();
    engine::Handle<GameObject> retryHandle = retryInBanner->Owner();
    engine::Handle<PreviewBoard> boardHandle = board;
    // The board, the banner and its buttons are held by handles and checked on each call. The
    // texts and hearts are captured as plain pointers, so they must live as long as the board can
    // call this.
    board->OnChanged = [=]() {
        PreviewBoard* b = boardHandle.Get();
        if (!b) return;
        title->text = fmt::format("Level {}", b->Level);
        status->text = fmt::format("{} lines left", b->LinesLeft());
        // Hearts go out from the right: with 2 left, hearts 0 and 1 are lit and heart 2 is grey.
        for (int i = 0; i < PreviewBoard::kHearts; ++i)
            hearts[static_cast<size_t>(i)]->color =
                i < b->Hearts() ? Color::Rgba8(255, 82, 110) : Color::Rgba8(70, 74, 96);
        GameObject* ban = bannerHandle.Get();
        if (!ban) return;
        bool show = b->Won() || b->Lost();
        // The ActiveSelf test plays the pop-up only when the banner appears; without it another
        // Refresh on a finished board would restart the scaling from 0.6.
        if (show && !ban->ActiveSelf()) {
            ban->SetActive(true);
            ban->SetLocalScale({0.6f, 0.6f});
            b->GetTweens().Scale(ban, 1.0f, 0.35).SetEase(engine::Ease::OutBack);
        } else if (!show) {
            ban->SetActive(false);
        }
        bannerText->text = b->Won() ? "Board cleared!" : "Out of hearts";
        if (auto* n = nextHandle.Get()) n->SetActive(b->Won());
        if (auto* r = retryHandle.Get()) r->SetActive(!b->Won());
    };
    // A delta of 1 moves to the next level, 0 builds the current one again. The banner needs no
    // handling here, since Build ends up in OnChanged, which hides it.
    auto rebuild = [boardHandle](int delta) {
        if (auto* b = boardHandle.Get()) {
            b->Level = std::max(1, b->Level + delta);
            b->Build();
        }
    };
    next->onClick.AddListener([rebuild] { rebuild(1); });
    skip->onClick.AddListener([rebuild] { rebuild(1); });
    restart->onClick.AddListener([rebuild] { rebuild(0); });
    retryInBanner->onClick.AddListener([rebuild] { rebuild(0); });
    board->Build();
    return board;
}

}  // namespace game
