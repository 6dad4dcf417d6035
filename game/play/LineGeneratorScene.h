#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Singleton.h"
#include "game/board/LineGenerator.h"
#include "game/board/Tap.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

// The board of the current level in the scene: owns the pure board and carries its layout,
// drawing, exit helper lines and hit testing. Everything drawn for the board hangs under
// gridPointPrent, where cell (x, y) sits at (x, y) x ScaleSize.
class LineGeneratorScene : public engine::Singleton<LineGeneratorScene> {
public:
    static constexpr engine::Color SpecialLineColor{0, 1, 0, 1};
    static constexpr engine::Color ErrorLineColor{1, 0, 0, 1};
    static const engine::render::Gradient& RainbowGradient();

    // Settings (scene defaults).
    float lineWidth = 0.2f;
    float arrowSize = 0.5f;
    float gridPointScaleMultiplier = 0.7f;
    engine::Color gridPointColor{0.5f, 0.5f, 0.5f, 0.5f};
    engine::Handle<engine::GameObject> gridPointPrent;
    engine::Handle<engine::ui::RectTransform> rangeRect;

    LineGenerator& Board() { return *_board; }
    const LineGenerator& Board() const { return *_board; }
    float ScaleSize() const { return _scaleSize; }
    bool HelperLinesVisible() const { return _exitHelperLinesVisible; }
    int SingleHelperLineId() const { return _singleHelperLineId; }
    // The settled part of the board, drawn once and cached until it changes.
    engine::GameObject* CachedRoot() const { return _cached.Get(); }

    // Level start and end, scene side included.
    void StartLine();
    // Builds and draws the board of a level file's text (the level tool's pictures); false when
    // the file cannot be played.
    bool StartLineFromConfigText(std::string text);
    void StopGame();
    // Takes a line off the board after it flew or was erased (helper lines go too).
    void RemoveLine(int lineId);
    // A tap on a line, decided on the board; a line that leaves takes its exit helper along and
    // the wall markers follow the walls' health.
    TapOutcome Tap(int lineId);
    void PlayWallScaleAnim(int wallId);

    // Layout and drawing.
    void FitGridToSprite();
    // Fits the drawn board into the range rectangle again (a new window size) by scaling its
    // parent; cell spacing and everything drawn stay as built.
    void RefitToRange();
    void CreateGridPoints();
    void CreateAllLineVisuals();
    void CreateLineVisual(int lineId, const std::vector<int>& cells, bool isSpecial, bool isColor);
    engine::GameObject* CreateArrow(engine::Vec2 localPosition, engine::Vec2 direction,
                                    engine::GameObject* parent);
    void CreateHelperLine();
    void CreateGridLine();
    engine::GameObject* CreateHelperLineRenderer(engine::GameObject* parent, engine::Color color,
                                                 engine::Vec2 start, engine::Vec2 end);

    // Exit helper lines.
    void SetExitHelperLinesVisible(bool visible);
    void ShowSingleExitHelperLine(int lineId);
    void HideSingleExitHelperLine();
    void RemoveExitHelperLine(int lineId);
    void ClearAllExitHelperLines();
    engine::GameObject* ExitHelperLine(int lineId) const;
    engine::GameObject* WallObject(int wallId) const;

    // Hit testing.
    int GetLineIdAtWorldPosition(engine::Vec2 worldPos, float r) const;
    static float PointToSegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b);

    // Tests start clean.
    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowWalls(const std::vector<std::pair<int, int>>& walls);
    void DestroyBoardChildren();
    engine::GameObject* EnsureCachedRoot();

    std::unique_ptr<LineGenerator> _board;
    float _scaleSize = 1;
    std::map<int, engine::Handle<engine::GameObject>> _exitHelperLines;
    bool _exitHelperLinesVisible = false;
    int _singleHelperLineId = -1;
    std::map<int, engine::Handle<engine::GameObject>> _wallObj;
    engine::Handle<engine::GameObject> _cached;
    int _pixelWidth = 0;
    int _pixelHeight = 0;
    bool _refitPending = false;
};

}  // namespace game
