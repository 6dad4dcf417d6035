#pragma once
// The draw list as one flat buffer of floats per frame, which the page's canvas renderer reads
// (web/renderer.js). Text is laid out here, with widths measured by the page, so lines break
// where the desktop breaks them; the page only draws the laid-out pieces.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"

namespace platform::web {

// Item codes in the buffer; web/renderer.js reads the same numbers.
enum class Op : uint8_t { Sprite = 1, Shape, Polyline, Text, Mask, ClipPush, ClipPop, GroupBegin, GroupEnd };

class FrameEncoder {
public:
    explicit FrameEncoder(engine::render::ITextMetrics& metrics) : _metrics(metrics) {}

    // Header: width, height, clear colour (4), then items, each its op code and fields.
    void Encode(const engine::render::DrawList& list);
    const std::vector<float>& Floats() const { return _floats; }
    // UTF-8 texts and sprite paths the items point at (offset and length in the floats).
    const std::string& Strings() const { return _strings; }

private:
    void Put(float v) { _floats.push_back(v); }
    void Put(engine::Color c);
    void PutString(std::string_view s);
    const std::string& SpriteFile(std::string_view path);
    void EncodeText(const engine::render::DrawList& list, const engine::render::TextCmd& t);
    void EncodePolyline(const engine::render::DrawList& list, const engine::render::PolylineCmd& p);

    engine::render::ITextMetrics& _metrics;
    std::vector<float> _floats;
    std::string _strings;
    std::map<std::string, std::string, std::less<>> _spriteFiles;
};

}  // namespace platform::web
