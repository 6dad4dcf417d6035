#pragma once
// A level on screen before the full game screens exist: the board of any level drawn with
// the engine's renderers, lines that fly out when tapped or bump when blocked, three hearts,
// and buttons for the next level and a restart. It drives the real board, event system,
// tweens and collector, so it also proves the layers work together in the window.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "game/board/LineGenerator.h"

namespace engine {
class Scene;
}

namespace game {

struct BoardPreviewOptions {
    int Level = 1;
};

class PreviewBoard : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    static constexpr int kHearts = 3;
    int Level = 1;
    // Called after every change the bars show (a tap, a new board).
    std::function<void()> OnChanged;

    // Builds the board of Level afresh.
    void Build();
    void OnPointerClick(engine::ui::PointerEventData& e) override;

    int Hearts() const { return _hearts; }
    bool Lost() const { return _lost; }
    bool Won() const { return _generator && _generator->Lines().empty(); }
    size_t LinesLeft() const { return _generator ? _generator->Lines().size() : 0; }
    const LineGenerator* Generator() const { return _generator.get(); }
    // The object drawing a line still on the board, or null.
    engine::GameObject* LineObject(int lineId) const;

private:
    engine::Handle<engine::GameObject> MakeLine(int lineId, const std::vector<GridCell*>& cells,
                                                bool rainbow);
    void Tap(int lineId);
    void FitCamera();
    void Refresh();

    std::unique_ptr<LineGenerator> _generator;
    std::map<int, engine::Handle<engine::GameObject>> _lineObjects;
    engine::Handle<engine::GameObject> _dots;
    std::set<int> _bumped;
    int _hearts = kHearts;
    bool _lost = false;
};

// Builds the preview into the scene (its camera, board and canvas) and returns the board.
PreviewBoard* BuildBoardPreview(engine::Scene& scene, const BoardPreviewOptions& options);

}  // namespace game
