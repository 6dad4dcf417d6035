/*
 * Records a frame as an ordered item list plus one array per command type, with variable-length
 * data in shared arenas. A caller first copies points, keys, text or runs into an arena, puts the
 * returned range in a command, then adds the command; the item stores only its kind and its index
 * in the matching array. Every change goes through Touch, which gives the list a fresh revision.
 * Two lists can be compared whole, or item by item regardless of where their arena data sits.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <atomic>

namespace engine::render {

// Keys must be sorted by ascending time, and t outside them takes the nearest end key. With colour
// keys at 0.2 and 0.6, t = 0.3 gives u = 0.1 / 0.4 = 0.25, a quarter of the way to the second. Two
// keys sharing a time make a hard step: t exactly there still gets the earlier key.
Color EvaluateGradient(std::span<const ColorKey> colors, std::span<const AlphaKey> alphas, float t) {
    Color c = Color::White();
    if (!colors.empty()) {
        if (t <= colors.front().time) {
            c = colors.front().color;
        } else if (t >= colors.back().time) {
            c = colors.back().color;
        } else {
            for (size_t i = 1; i < colors.size(); ++i) {
                if (t <= colors[i].time) {
                    float span = colors[i].time - colors[i - 1].time;
                    float u = span > 0 ? (t - colors[i - 1].time) / span : 1.f;
                    c = Lerp(colors[i - 1].color, colors[i].color, u);
                    break;
                }
            }
        }
    }
    float a = 1;
    if (!alphas.empty()) {
        if (t <= alphas.front().time) {
            a = alphas.front().alpha;
        } else if (t >= alphas.back().time) {
            a = alphas.back().alpha;
        } else {
            for (size_t i = 1; i < alphas.size(); ++i) {
                if (t <= alphas[i].time) {
                    float span = alphas[i].time - alphas[i - 1].time;
                    float u = span > 0 ? (t - alphas[i - 1].time) / span : 1.f;
                    a = alphas[i - 1].alpha + (alphas[i].alpha - alphas[i - 1].alpha) * u;
                    break;
                }
            }
        }
    }
    // Alpha comes from the alpha keys alone, replacing whatever the colour keys blended to;
    // without alpha keys the result is opaque.
    c.a = a;
    return c;
}

Color Gradient::Evaluate(float t) const {
    return EvaluateGradient(colorKeys, alphaKeys, t);
}

Gradient Gradient::TwoColor(Color start, Color end) {
    Gradient g;
    g.colorKeys = {{start, 0}, {end, 1}};
    g.alphaKeys = {{start.a, 0}, {end.a, 1}};
    return g;
}

void DrawList::Touch() {
    // One count for every list: a list assigned another's items never meets its old value.
    static std::atomic<uint64_t> next{0};
    // Adding 1 keeps 0 for a list that was never touched. Relaxed order is enough because only the
    // uniqueness of the number matters, not what other threads see around it.
    _revision = next.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Compares the arenas as stored, so equal pictures whose data was added in a different order count
// as different. The revision is left out on purpose: it differs between any two separately filled
// lists and would make every comparison fail.
bool DrawList::operator==(const DrawList& o) const {
    return Width == o.Width && Height == o.Height && ClearColor == o.ClearColor && _items == o._items &&
           _sprites == o._sprites && _shapes == o._shapes && _polylines == o._polylines &&
           _texts == o._texts && _masks == o._masks && _clips == o._clips && _groups == o._groups &&
           _points == o._points && _colorKeys == o._colorKeys && _alphaKeys == o._alphaKeys &&
           _runs == o._runs && _text == o._text && _strings == o._strings && _stringRanges == o._stringRanges;
}

// Ranges, string indices and spans taken before this call are invalid afterwards. Width, Height
// and ClearColor keep their values.
void DrawList::Clear() {
    Touch();
    _items.clear();
    _sprites.clear();
    _shapes.clear();
    _polylines.clear();
    _texts.clear();
    _masks.clear();
    _clips.clear();
    _groups.clear();
    _points.clear();
    _colorKeys.clear();
    _alphaKeys.clear();
    _runs.clear();
    _text.clear();
    _strings.clear();
    _stringRanges.clear();
}

// The item takes the array's size before the push, which is the index the command is about to get:
// the third sprite is stored as index 2. The other Add overloads, clips and groups work the same
// way, so a new kind must keep this order.
void DrawList::Add(const SpriteCmd& c) {
    Touch();
    _items.push_back({Kind::Sprite, static_cast<uint32_t>(_sprites.size())});
    _sprites.push_back(c);
}
void DrawList::Add(const ShapeCmd& c) {
    Touch();
    _items.push_back({Kind::Shape, static_cast<uint32_t>(_shapes.size())});
    _shapes.push_back(c);
}
void DrawList::Add(const PolylineCmd& c) {
    Touch();
    _items.push_back({Kind::Polyline, static_cast<uint32_t>(_polylines.size())});
    _polylines.push_back(c);
}
void DrawList::Add(const TextCmd& c) {
    Touch();
    _items.push_back({Kind::Text, static_cast<uint32_t>(_texts.size())});
    _texts.push_back(c);
}
void DrawList::Add(const MaskCmd& c) {
    Touch();
    _items.push_back({Kind::Mask, static_cast<uint32_t>(_masks.size())});
    _masks.push_back(c);
}
void DrawList::PushClip(Rect r) {
    Touch();
    _items.push_back({Kind::Clip, static_cast<uint32_t>(_clips.size())});
    _clips.push_back({r, false});
}
// A pop is an item of its own, so it takes effect at its place in painter's order. Matching each
// push with a pop is up to the caller.
void DrawList::PopClip() {
    Touch();
    _items.push_back({Kind::Clip, static_cast<uint32_t>(_clips.size())});
    _clips.push_back({{}, true});
}
void DrawList::BeginGroup(uint64_t id, uint64_t version) {
    Touch();
    _items.push_back({Kind::Group, static_cast<uint32_t>(_groups.size())});
    _groups.push_back({id, version, false});
}
// The end marker carries no id; it can only be matched to its BeginGroup by position.
void DrawList::EndGroup() {
    Touch();
    _items.push_back({Kind::Group, static_cast<uint32_t>(_groups.size())});
    _groups.push_back({0, 0, true});
}

// The range holds an offset rather than a pointer, so it survives later growth of the arena, while
// a span from Points() may not. For the same reason pts must not view this list's own points.
Range DrawList::AddPoints(std::span<const Vec2> pts) {
    Touch();
    Range r{static_cast<uint32_t>(_points.size()), static_cast<uint32_t>(pts.size())};
    _points.insert(_points.end(), pts.begin(), pts.end());
    return r;
}
Range DrawList::AddColorKeys(std::span<const ColorKey> keys) {
    Touch();
    Range r{static_cast<uint32_t>(_colorKeys.size()), static_cast<uint32_t>(keys.size())};
    _colorKeys.insert(_colorKeys.end(), keys.begin(), keys.end());
    return r;
}
Range DrawList::AddAlphaKeys(std::span<const AlphaKey> keys) {
    Touch();
    Range r{static_cast<uint32_t>(_alphaKeys.size()), static_cast<uint32_t>(keys.size())};
    _alphaKeys.insert(_alphaKeys.end(), keys.begin(), keys.end());
    return r;
}
Range DrawList::AddText(std::string_view utf8) {
    Touch();
    Range r{static_cast<uint32_t>(_text.size()), static_cast<uint32_t>(utf8.size())};
    _text.append(utf8);
    return r;
}
// Each run holds a range into the text arena, so its text has to go in through AddText first.
Range DrawList::AddRuns(std::span<const TextRun> runs) {
    Touch();
    Range r{static_cast<uint32_t>(_runs.size()), static_cast<uint32_t>(runs.size())};
    _runs.insert(_runs.end(), runs.begin(), runs.end());
    return r;
}
// Returns an index into _stringRanges, not a byte offset: adding "ab" and then "cde" stores {0, 2}
// and {2, 3} and returns 0 and 1. Repeated strings are not merged, so equal names can have
// different indices.
uint32_t DrawList::AddString(std::string_view s) {
    Touch();
    _stringRanges.push_back({static_cast<uint32_t>(_strings.size()), static_cast<uint32_t>(s.size())});
    _strings.append(s);
    return static_cast<uint32_t>(_stringRanges.size() - 1);
}
// An unknown index reads as empty text, which covers a sprite command left at index 0 in a list
// without strings.
std::string_view DrawList::String(uint32_t i) const {
    if (i >= _stringRanges.size()) return {};
    auto r = _stringRanges[i];
    return std::string_view(_strings).substr(r.offset, r.count);
}

std::string DrawList::PlainText(const TextCmd& c) const {
    std::string out;
    for (const auto& run : Runs(c.runs)) out += TextOf(run.text);
    return out;
}

namespace {
template <class T>
bool SameSpan(std::span<const T> a, std::span<const T> b) {
    // The four-iterator form also compares lengths, so spans of different size are unequal instead
    // of being read past the end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}
}  // namespace

// Works on copies of the commands: it compares the data behind their ranges, blanks those ranges
// in both copies, and lets the default comparison check the remaining fields. Points at offset 0
// in a and offset 40 in b can therefore still match. Both i and j must be valid item indices.
bool DrawList::SameItem(const DrawList& a, size_t i, const DrawList& b, size_t j) {
    const Item& x = a._items[i];
    const Item& y = b._items[j];
    if (x.kind != y.kind) return false;
    switch (x.kind) {
        case Kind::Sprite: {
            SpriteCmd p = a.Sprite(x.index), q = b.Sprite(y.index);
            if (a.String(p.sprite) != b.String(q.sprite)) return false;
            p.sprite = q.sprite = 0;
            return p == q;
        }
        case Kind::Shape:
            return a.Shape(x.index) == b.Shape(y.index);
        case Kind::Polyline: {
            PolylineCmd p = a.Polyline(x.index), q = b.Polyline(y.index);
            if (!SameSpan(a.Points(p.points), b.Points(q.points)) ||
                !SameSpan(a.ColorKeys(p.colorKeys), b.ColorKeys(q.colorKeys)) ||
                !SameSpan(a.AlphaKeys(p.alphaKeys), b.AlphaKeys(q.alphaKeys)))
                return false;
            p.points = q.points = p.colorKeys = q.colorKeys = p.alphaKeys = q.alphaKeys = {};
            return p == q;
        }
        case Kind::Text: {
            TextCmd p = a.Text(x.index), q = b.Text(y.index);
            auto pr = a.Runs(p.runs), qr = b.Runs(q.runs);
            if (pr.size() != qr.size()) return false;
            // Runs are compared one by one, so the same text split differently counts as a
            // different item.
            for (size_t k = 0; k < pr.size(); ++k)
                if (pr[k].color != qr[k].color || pr[k].bold != qr[k].bold ||
                    a.TextOf(pr[k].text) != b.TextOf(qr[k].text))
                    return false;
            p.runs = q.runs = {};
            return p == q;
        }
        case Kind::Mask:
            return a.Mask(x.index) == b.Mask(y.index);
        case Kind::Clip:
            return a.Clip(x.index) == b.Clip(y.index);
        case Kind::Group:
            return a.Group(x.index) == b.Group(y.index);
    }
    return false;
}

}  // namespace engine::render
