#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RichText.h"
#include "engine/scene/Affine.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {
class Canvas;
class ScrollList;
}  // namespace engine::ui

namespace engine::render {

class Renderer;
class StaticGroup;

// Fills a draw list from the active scene once a frame: world renderers through the main
// camera, sorted by sorting layer, sorting order and hierarchy order; then every canvas on
// top (by canvas sorting order) in hierarchy order. World renderers under a StaticGroup go
// out as one cache group whose version changes only when what it draws changes.
class RenderCollector {
public:
    RenderCollector();
    // Picks the CJK face of texts; set from the game's language.
    std::string Language = "en";

    // Lays the canvases out for the window first. Off where an engine step has just done it
    // (the front end's render hook), so a frame is laid out once.
    bool LayoutFirst = true;

    // Uses list.Width and list.Height as the window size; clears the list first.
    void Collect(Scene& scene, DrawList& list);

    // The version last given to a group (0 when it was not drawn), for tests and tools.
    uint64_t GroupVersion(const StaticGroup* group) const;
    static uint64_t GroupId(const StaticGroup* group);

private:
    struct WorldItem {
        const Renderer* renderer;
        Affine localToWorld;
        int group;  // index into _frameGroups, or -1
        uint32_t walk;
    };
    struct GroupRecord {
        uint64_t hash = 0;
        uint64_t version = 0;
        bool seen = false;
    };
    void WalkWorld(GameObject* o, const Affine& parent, int group);
    void EmitWorld(const WorldItem& item, DrawList& list);
    // rows: o is that scroll list's content, whose children out of view are skipped.
    void WalkCanvas(GameObject* o, const Affine& parentToScreen, float alpha, DrawList& list,
                    ui::Canvas& canvas, ui::ScrollList* rows = nullptr);

    std::vector<WorldItem> _items;
    std::vector<uint32_t> _order;
    std::vector<const StaticGroup*> _frameGroups;
    std::vector<uint8_t> _groupDone;
    std::vector<ui::Canvas*> _canvases;
    std::unordered_map<uint64_t, GroupRecord> _groups;
    Affine _worldToScreen;
    float _pixelsPerUnit = 1;
    std::vector<Vec2> _scratchPoints;
    std::vector<RichTextRun> _scratchRuns;
    std::vector<TextRun> _scratchTextRuns;
};

}  // namespace engine::render
