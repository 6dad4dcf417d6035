#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/board/BoardTypes.h"
#include "game/board/Solvability.h"
#include "game/levels/LevelConfig.h"
#include "game/levels/LevelContext.h"

namespace engine {
class Random;
}

namespace game {

// The board of the current level: grid, lines, the generator and level start. Pure logic; the
// scene attaches the visuals.
class LineGenerator {
public:
    static constexpr int WallBaseId = 9999;
    static constexpr int kXDirs[4] = {0, 1, 0, -1};
    static constexpr int kYDirs[4] = {1, 0, -1, 0};
    static constexpr int kBendingOffsets[3] = {0, 1, 3};

    // Seeds `random` with 0 and takes the 1000 level seeds from it.
    explicit LineGenerator(engine::Random& random);
    LineGenerator();  // on engine::Random::Shared()
    ~LineGenerator();

    // Settings (scene defaults).
    int minLineLength = 2;
    int maxLineLength = 12;
    int upWeight = 1, rightWeight = 1, downWeight = 1, leftWeight = 1;
    int straightWeight = 3, rightTurnWeight = 1, leftTurnWeight = 1;
    std::string configJson;
    bool useJsonConfig = false;

    LevelContext Context;

    // The check the generator uses; FastSolvability unless a test or benchmark swaps it.
    void SetSolvability(std::unique_ptr<ISolvability> solvability);
    ISolvability& Solvability() { return *_solvability; }

    // Queries and updates used in play.
    int CanGo(int lineId) const;
    bool IsValidPosition(int x, int y) const;
    bool IsValidAndEmpty(int x, int y) const;
    float CalculateFillRate() const;
    void RegisterArrow(ArrowContainer arrow, int insertIdx);
    void RemoveLine(int lineId);
    void ResetData();
    bool CheckAllSolvable();

    // Colour lines, special lines, walls.
    bool IsSpecialLine(int lineId) const { return _specialLineIds.count(lineId) > 0; }
    void AllWallLossHealth();
    // Puts a wall on an empty available cell (no level path makes walls yet; tests and editors do).
    bool AddWall(int x, int y, int health);
    void AddSpecialLine(int lineId) { _specialLineIds.insert(lineId); }

    // Level start.
    void StartLine();
    bool StartLineFromConfig();
    void StartLineFromEditor();
    void StopGame();
    // An empty board of the given shape (index x + y * width), for the level tool and tests.
    void InitializeGridFromShape(int width, int height, const std::vector<bool>& available);
    // Generates on a given shape with the stream as the caller seeded it (the level tool).
    void GenerateOnShape(int width, int height, const std::vector<bool>& available);

    // State.
    int Width() const { return _width; }
    int Height() const { return _height; }
    const GridCell& Cell(int x, int y) const { return _grid[x + y * _width]; }
    const GridCell& Cell(int index) const { return _grid[index]; }
    // Line id to its cells as indices x + y * width, head first.
    const std::map<int, std::vector<int>>& Lines() const { return _lines; }
    const std::vector<ArrowContainer>& Arrows() const { return _arrows; }
    const std::set<int>& ColorLineIds() const { return _colorLineIds; }
    const std::set<int>& SpecialLineIds() const { return _specialLineIds; }
    const std::vector<int>& Walls() const { return _walls; }  // cell indices
    bool IsHardLevelBoard() const { return _isHardLevel; }
    const ConfigLevelData& ConfigData() const { return _configData; }
    const std::vector<int>& LevelSeeds() const { return _levelSeed; }
    int NextLineId() const { return _nextLineId; }
    bool FoundAny() const { return _foundAny; }
    int GridMinX() const { return _gridMinX; }
    int GridMaxX() const { return _gridMaxX; }
    int GridMinY() const { return _gridMinY; }
    int GridMaxY() const { return _gridMaxY; }
    engine::Random& Random() { return _random; }

protected:
    // The steps of a level build, in the order the builds run them; tests reach them through a
    // subclass.
    void InitializeGrid();
    bool InitializeGridFromConfig();
    void InitializeGridFromData(ConfigLevelData data);
    void PlaceArrowsFromConfig();
    void AddLine(int lineId, std::vector<int> cells);
    void GenerateArrows();
    std::vector<int> GetSortedIndices() const;
    bool TryPlaceArrow(int startX, int startY);
    // TryPlaceArrow that also says, on failure, whether no start there could be cleared (then it
    // took only the draws of the direction order).
    bool TryPlaceArrow(int startX, int startY, bool& noStart);
    bool TryExtendArrow(ArrowContainer& arrow, int& currentX, int& currentY, int& currentDir);
    static std::vector<int> GetWeightedRandomMapping(int count, const std::vector<int>& weights,
                                                     engine::Random& random);
    void MergeShortLines();
    bool TryMergeShortLine(int shortLineId);
    bool DoMergeLines(int headLineId, int tailLineId, bool shortIsHead);
    void FillRemainingGaps();
    bool TryFillEmptyPoint(int x, int y);
    // The same, also saying whether it grew a line at its head (which turns it).
    bool TryFillEmptyPoint(int x, int y, bool& atHead);
    bool TryExtendAtTail(int lineId, int newX, int newY);
    bool TryExtendAtHead(int lineId, int newX, int newY);
    bool IsSolvable(const ArrowContainer& newArrow, int& insertIdx);
    void CalculateColorLines();
    void ClampWallHealth();

private:
    BoardView View() const;
    void Commit() { ++_revision; }
    void CommitChange(BoardChange change);
    void BuildGrid(int width, int height);
    void GrowBoundingBox(int x, int y);
    bool CheckAllSolvableChanged(int changedPos);
    int ArrowPos(int lineId) const;
    void SetCanDrag(bool value);

    engine::Random& _random;
    std::unique_ptr<ISolvability> _solvability;
    uint64_t _revision = 1;

    int _width = 20;
    int _height = 30;
    ArrowContainer _candidate;
    std::vector<GridCell> _grid;  // index x + y * _width
    GridCell& CellAt(int x, int y) { return _grid[x + y * _width]; }

    std::map<int, std::vector<int>> _lines;
    std::vector<ArrowContainer> _arrows;
    int _nextLineId = 0;
    std::set<int> _specialLineIds;
    std::set<int> _colorLineIds;
    std::vector<int> _walls;
    std::vector<int> _wallsToDestroy;
    int _gridMinX = 9999, _gridMaxX = -1, _gridMinY = 9999, _gridMaxY = -1;
    bool _foundAny = false;
    bool _isHardLevel = false;
    ConfigLevelData _configData;
    std::vector<int> _levelSeed;
    int _wallIndex = 0;  // walls made on this board; ids WallBaseId + it
};

}  // namespace game
