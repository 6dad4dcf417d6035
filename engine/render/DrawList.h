#pragma once
// The render description: what one frame shows, as plain data in window pixels (x right, y down),
// already in painter's order. The core fills it from the scene; platform/sdl draws it and
// tests read it as it is. Cleared every frame without giving memory back, so a steady frame
// allocates nothing.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

struct ColorKey {
    Color color;  // alpha ignored
    float time = 0;
    bool operator==(const ColorKey&) const = default;
};
struct AlphaKey {
    float alpha = 1;
    float time = 0;
    bool operator==(const AlphaKey&) const = default;
};

// Colour along a line: colour keys and alpha keys, blended linearly between keys.
struct Gradient {
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;
    Color Evaluate(float t) const;
    static Gradient TwoColor(Color start, Color end);
};
Color EvaluateGradient(std::span<const ColorKey> colors, std::span<const AlphaKey> alphas, float t);

struct Range {
    uint32_t offset = 0;
    uint32_t count = 0;
    bool operator==(const Range&) const = default;
};

struct SpriteCmd {
    uint32_t sprite = 0;  // index into DrawList::Strings (a resource path such as "Sprites/Default")
    Vec2 center;
    Vec2 size;
    float rotation = 0;  // degrees, counter-clockwise on screen
    Color color;
    enum class Fill : uint8_t { None, Horizontal, Vertical, Radial360 } fill = Fill::None;
    float fillAmount = 1;
    bool operator==(const SpriteCmd&) const = default;
};

enum class ShapeKind : uint8_t { Rect, RoundedRect, Circle, Ring, Triangle, Polygon, Heart, Star };

struct ShapeCmd {
    ShapeKind kind = ShapeKind::Rect;
    Vec2 center;
    Vec2 size;                // bounding box before rotation
    float rotation = 0;       // degrees, counter-clockwise on screen
    float cornerRadius = 0;   // RoundedRect
    float outline = 0;        // 0 filled, else stroke width in pixels (Ring: ring thickness)
    int points = 5;           // Star points, Polygon sides
    float innerRatio = 0.5f;  // Star inner radius / outer radius
    Color color;
    Color color2;  // bottom colour when gradient is set (vertical gradient)
    bool gradient = false;
    float fillAmount = 1;  // clockwise from the top, for radial progress shapes
    // Rect and RoundedRect, filled: an edge fading out over this many pixels, centred on the
    // outline (a shadow). A rounded rectangle whose radius is half its side gives a round one.
    float blur = 0;
    bool operator==(const ShapeCmd&) const = default;
};

struct PolylineCmd {
    Range points;  // into DrawList::Points
    float startWidth = 1;
    float endWidth = 1;
    Range colorKeys;  // into DrawList::ColorKeys; empty: startColor to endColor
    Range alphaKeys;  // into DrawList::AlphaKeys
    Color startColor;
    Color endColor;
    int cornerVertices = 0;  // 0: mitred joins, else rounded with that many steps
    int capVertices = 0;     // 0: flat caps, else rounded
    bool loop = false;
    bool operator==(const PolylineCmd&) const = default;
};

enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

struct TextRun {
    Range text;  // bytes of UTF-8 in DrawList::Text
    Color color;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

struct TextCmd {
    Range runs;  // into DrawList::Runs
    Rect box;    // layout box in window pixels
    float fontSize = 32;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = false;
    float lineSpacing = 1;
    float rotation = 0;
    float minFontSize = 0;    // > 0: best fit, shrink down to this to fit the box
    char language[4] = "en";  // picks the CJK face (ja / ko) for shared Han glyphs
    bool operator==(const TextCmd&) const = default;
};

// Darkens the whole target except a hole (the guide mask).
struct MaskCmd {
    Color color{0, 0, 0, 0.7f};
    enum class Hole : uint8_t { None, Circle, Rect } hole = Hole::None;
    Vec2 center;
    Vec2 size;  // circle: diameter in x
    float cornerRadius = 0;
    bool operator==(const MaskCmd&) const = default;
};

struct ClipCmd {
    Rect rect;  // push: draw only inside; a zero-size rect with pop=true pops
    bool pop = false;
    bool operator==(const ClipCmd&) const = default;
};

// A run of items whose pixels only change when version changes: a front end may draw them
// once into a texture and reuse it (the static board).
struct GroupCmd {
    uint64_t id = 0;
    uint64_t version = 0;
    bool end = false;
    bool operator==(const GroupCmd&) const = default;
};

enum class Kind : uint8_t { Sprite, Shape, Polyline, Text, Mask, Clip, Group };

struct Item {
    Kind kind;
    uint32_t index;
    bool operator==(const Item&) const = default;
};

class DrawList {
public:
    int Width = 1080;
    int Height = 1920;
    Color ClearColor{0.1f, 0.1f, 0.12f, 1};

    void Clear();

    void Add(const SpriteCmd& c);
    void Add(const ShapeCmd& c);
    void Add(const PolylineCmd& c);
    void Add(const TextCmd& c);
    void Add(const MaskCmd& c);
    void PushClip(Rect r);
    void PopClip();
    void BeginGroup(uint64_t id, uint64_t version);
    void EndGroup();

    // Arena helpers: copy data in and get the range to put in a command.
    Range AddPoints(std::span<const Vec2> pts);
    Range AddColorKeys(std::span<const ColorKey> keys);
    Range AddAlphaKeys(std::span<const AlphaKey> keys);
    Range AddText(std::string_view utf8);
    Range AddRuns(std::span<const TextRun> runs);
    uint32_t AddString(std::string_view s);

    std::span<const Item> Items() const { return _items; }
    const SpriteCmd& Sprite(uint32_t i) const { return _sprites[i]; }
    const ShapeCmd& Shape(uint32_t i) const { return _shapes[i]; }
    const PolylineCmd& Polyline(uint32_t i) const { return _polylines[i]; }
    const TextCmd& Text(uint32_t i) const { return _texts[i]; }
    const MaskCmd& Mask(uint32_t i) const { return _masks[i]; }
    const ClipCmd& Clip(uint32_t i) const { return _clips[i]; }
    const GroupCmd& Group(uint32_t i) const { return _groups[i]; }

    std::span<const Vec2> Points(Range r) const { return {_points.data() + r.offset, r.count}; }
    std::span<const ColorKey> ColorKeys(Range r) const { return {_colorKeys.data() + r.offset, r.count}; }
    std::span<const AlphaKey> AlphaKeys(Range r) const { return {_alphaKeys.data() + r.offset, r.count}; }
    std::string_view TextOf(Range r) const { return std::string_view(_text).substr(r.offset, r.count); }
    std::span<const TextRun> Runs(Range r) const { return {_runs.data() + r.offset, r.count}; }
    std::string_view String(uint32_t i) const;

    // The plain text of a text command (all runs joined), handy for tests and tools.
    std::string PlainText(const TextCmd& c) const;

    // Whether item i of a draws exactly what item j of b draws: the commands and the data their
    // ranges point at, wherever in the arenas that data sits.
    static bool SameItem(const DrawList& a, size_t i, const DrawList& b, size_t j);

    // The same picture: an idle front end skips drawing a frame equal to the last one.
    bool operator==(const DrawList& o) const;

    // Changes whenever the items change (a new value, never seen by any list before), so a
    // drawer can keep what it worked out for a list until the list is changed.
    uint64_t Revision() const { return _revision; }

private:
    std::vector<Item> _items;
    std::vector<SpriteCmd> _sprites;
    std::vector<ShapeCmd> _shapes;
    std::vector<PolylineCmd> _polylines;
    std::vector<TextCmd> _texts;
    std::vector<MaskCmd> _masks;
    std::vector<ClipCmd> _clips;
    std::vector<GroupCmd> _groups;
    std::vector<Vec2> _points;
    std::vector<ColorKey> _colorKeys;
    std::vector<AlphaKey> _alphaKeys;
    std::vector<TextRun> _runs;
    std::string _text;
    std::string _strings;
    std::vector<Range> _stringRanges;
    uint64_t _revision = 0;
    void Touch();
};

}  // namespace engine::render
