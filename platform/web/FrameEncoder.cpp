/*
 * Flattens a draw list into one run of floats and one string buffer. Each command becomes an op
 * code followed by its fields in a fixed order, with no separators, so whatever reads the stream
 * must take exactly the same fields in the same order. Text is laid out and line widths and
 * colours are worked out here, which leaves only finished positions and values in the stream. Both
 * buffers start empty for every list, while the sprite file names found are kept from one list to
 * the next.
 */
#include "platform/web/FrameEncoder.h"

#include <cmath>

#include "engine/render/TextLayout.h"
#include "engine/resources/Resources.h"

namespace platform::web {

using namespace engine::render;

void FrameEncoder::Put(engine::Color c) {
    Put(c.r);
    Put(c.g);
    Put(c.b);
    Put(c.a);
}

// Writes the offset and length, then appends the bytes; the offset has to be taken before the
// append. With 10 bytes already stored, a 5-byte string is written as 10, 5. Lengths count bytes,
// not characters.
void FrameEncoder::PutString(std::string_view s) {
    Put(static_cast<float>(_strings.size()));
    Put(static_cast<float>(s.size()));
    _strings.append(s);
}

// The picture's file below the resources' root ("Sprites/Good/good_heart.svg"); empty when there
// is none, which the page draws as a plain square as the desktop does.
const std::string& FrameEncoder::SpriteFile(std::string_view path) {
    // Misses are remembered too, as empty names, so a missing sprite is searched for once and not
    // on every frame.
    auto it = _spriteFiles.find(path);
    if (it != _spriteFiles.end()) return it->second;
    std::string file;
    if (auto found = engine::Resources::Find(path, engine::Resources::Kind::Sprite))
        file = found->lexically_relative(engine::Resources::Root()).generic_string();
    return _spriteFiles.emplace(std::string(path), std::move(file)).first->second;
}

void FrameEncoder::Encode(const DrawList& list) {
    _floats.clear();
    _strings.clear();
    Put(static_cast<float>(list.Width));
    Put(static_cast<float>(list.Height));
    Put(list.ClearColor);
    for (const Item& item : list.Items()) {
        switch (item.kind) {
            case Kind::Sprite: {
                const SpriteCmd& s = list.Sprite(item.index);
                Put(static_cast<float>(Op::Sprite));
                PutString(SpriteFile(list.String(s.sprite)));
                Put(s.center.x), Put(s.center.y), Put(s.size.x), Put(s.size.y), Put(s.rotation);
                Put(s.color);
                Put(static_cast<float>(s.fill)), Put(s.fillAmount);
                break;
            }
            case Kind::Shape: {
                const ShapeCmd& s = list.Shape(item.index);
                // All fields go out whatever the kind, the second colour even without a gradient,
                // so a shape record is always 22 floats long.
                Put(static_cast<float>(Op::Shape));
                Put(static_cast<float>(s.kind));
                Put(s.center.x), Put(s.center.y), Put(s.size.x), Put(s.size.y), Put(s.rotation);
                Put(s.cornerRadius), Put(s.outline), Put(static_cast<float>(s.points)), Put(s.innerRatio);
                Put(s.color);
                Put(s.color2);
                Put(s.gradient ? 1.f : 0.f), Put(s.fillAmount), Put(s.blur);
                break;
            }
            case Kind::Polyline:
                EncodePolyline(list, list.Polyline(item.index));
                break;
            case Kind::Text:
                EncodeText(list, list.Text(item.index));
                break;
            case Kind::Mask: {
                const MaskCmd& m = list.Mask(item.index);
                Put(static_cast<float>(Op::Mask));
                Put(m.color);
                Put(static_cast<float>(m.hole));
                Put(m.center.x), Put(m.center.y), Put(m.size.x), Put(m.size.y), Put(m.cornerRadius);
                break;
            }
            case Kind::Clip: {
                const ClipCmd& c = list.Clip(item.index);
                if (c.pop) {
                    Put(static_cast<float>(Op::ClipPop));
                } else {
                    Put(static_cast<float>(Op::ClipPush));
                    Put(c.rect.x), Put(c.rect.y), Put(c.rect.w), Put(c.rect.h);
                }
                break;
            }
            case Kind::Group: {
                const GroupCmd& g = list.Group(item.index);
                if (g.end) {
                    Put(static_cast<float>(Op::GroupEnd));
                } else {
                    // Ids and versions as two 24-bit halves each: a float holds 24 bits exactly.
                    Put(static_cast<float>(Op::GroupBegin));
                    // The low half goes first. An id of 16777217 is sent as 1, 1; as a single
                    // float it would round to 16777216 and be taken for another group.
                    Put(static_cast<float>(g.id & 0xFFFFFF)),
                        Put(static_cast<float>((g.id >> 24) & 0xFFFFFF));
                    Put(static_cast<float>(g.version & 0xFFFFFF)),
                        Put(static_cast<float>((g.version >> 24) & 0xFFFFFF));
                }
                break;
            }
        }
    }
}

// Each point with its width and colour, evaluated along the line's length as the desktop does.
void FrameEncoder::EncodePolyline(const DrawList& list, const PolylineCmd& p) {
    const auto points = list.Points(p.points);
    Put(static_cast<float>(Op::Polyline));
    Put(static_cast<float>(points.size()));
    Put(p.cornerVertices > 0 ? 1.f : 0.f), Put(p.capVertices > 0 ? 1.f : 0.f), Put(p.loop ? 1.f : 0.f);
    // The whole length is needed before the first point is written, since widths and colours
    // depend on the fraction of it covered. The closing segment of a loop is not counted.
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i)
        total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    const auto colors = list.ColorKeys(p.colorKeys);
    const auto alphas = list.AlphaKeys(p.alphaKeys);
    float along = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) along += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        // A single point, or points all in one place, have no length; t then stays 0 instead of
        // dividing by zero. On a line of length 10, a point 3 along gets t = 0.3, and a width
        // going from 2 to 4 is 2.6 there.
        const float t = total > 0 ? along / total : 0;
        Put(points[i].x), Put(points[i].y);
        Put(p.startWidth + (p.endWidth - p.startWidth) * t);
        // Keys of either sort replace the start and end colours altogether.
        if (colors.empty() && alphas.empty()) {
            Put(engine::Color{p.startColor.r + (p.endColor.r - p.startColor.r) * t,
                              p.startColor.g + (p.endColor.g - p.startColor.g) * t,
                              p.startColor.b + (p.endColor.b - p.startColor.b) * t,
                              p.startColor.a + (p.endColor.a - p.startColor.a) * t});
        } else {
            Put(EvaluateGradient(colors, alphas, t));
        }
    }
}

void FrameEncoder::EncodeText(const DrawList& list, const TextCmd& t) {
    std::vector<StyledText> runs;
    for (const TextRun& r : list.Runs(t.runs)) runs.push_back({list.TextOf(r.text), r.color, r.bold});
    TextLayoutOptions options;
    options.fontSize = t.fontSize;
    options.maxWidth = t.box.w;
    options.wrap = t.wrap;
    options.lineSpacing = t.lineSpacing;
    options.language = std::string_view(t.language);
    // The text shrinks only when a smaller minimum is given; a minimum of 0 keeps the size as it
    // is. The layout below and the size in the record both use the fitted value.
    if (t.minFontSize > 0 && t.minFontSize < t.fontSize)
        options.fontSize = FitFontSize(runs, options, {t.box.w, t.box.h}, t.minFontSize, _metrics);
    const TextLayoutResult laid = LayoutText(runs, options, _metrics);
    // Lines do not appear in the stream, only their pieces, so the pieces of all lines are counted
    // first for the reader to know where the record ends.
    size_t pieces = 0;
    for (const LaidOutLine& line : laid.lines) pieces += line.pieces.size();
    Put(static_cast<float>(Op::Text));
    Put(t.box.x + t.box.w / 2), Put(t.box.y + t.box.h / 2), Put(t.rotation);
    Put(options.fontSize);
    PutString(t.language);
    Put(static_cast<float>(pieces));
    float top = t.box.y;
    // In a box 100 high, text 40 high starts 30 down for Middle and 60 down for Bottom. Text 120
    // high starts at -10 for Middle and so sticks out equally at both ends.
    if (t.vAlign == VAlign::Middle) top += (t.box.h - laid.Height()) / 2;
    if (t.vAlign == VAlign::Bottom) top += t.box.h - laid.Height();
    for (size_t i = 0; i < laid.lines.size(); ++i) {
        const LaidOutLine& line = laid.lines[i];
        float left = t.box.x;
        // Each line is aligned by its own width, so short and long lines of one text start at
        // different places.
        if (t.hAlign == HAlign::Center) left += (t.box.w - line.width) / 2;
        if (t.hAlign == HAlign::Right) left += t.box.w - line.width;
        // Pieces are placed by the vertical middle of their line: with top 10 and a line height of
        // 20, the second line gets 40. The rotation is not applied to these positions; it is only
        // passed on in the record.
        const float middle = top + laid.lineHeight * (static_cast<float>(i) + 0.5f);
        for (const LaidOutPiece& piece : line.pieces) {
            Put(left + piece.x), Put(middle), Put(piece.bold ? 1.f : 0.f);
            Put(piece.color);
            PutString(piece.text);
        }
    }
}

}  // namespace platform::web
