#pragma once
#include <string_view>

namespace engine::render {

// Measuring text for layout. The front end implements it with the real fonts;
// tests use FixedTextMetrics.
class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;
    // Advance width in pixels of one line of UTF-8 text at a font size.
    virtual float MeasureWidth(std::string_view utf8, float fontSize, bool bold) = 0;
    // The same with the text's language ("ja", "ko", ...), which picks the face for shared glyphs.
    virtual float MeasureWidth(std::string_view utf8, float fontSize, bool bold,
                               std::string_view /*language*/) {
        return MeasureWidth(utf8, fontSize, bold);
    }
    // Distance between baselines of two lines.
    virtual float LineHeight(float fontSize) = 0;
};

// Every code point advances fontSize * advance; lines are fontSize * 1.2 apart.
class FixedTextMetrics final : public ITextMetrics {
public:
    using ITextMetrics::MeasureWidth;
    explicit FixedTextMetrics(float advance = 0.5f) : _advance(advance) {}
    float MeasureWidth(std::string_view utf8, float fontSize, bool /*bold*/) override {
        size_t cps = 0;
        for (unsigned char c : utf8)
            if ((c & 0xC0) != 0x80) ++cps;
        return static_cast<float>(cps) * fontSize * _advance;
    }
    float LineHeight(float fontSize) override { return fontSize * 1.2f; }

private:
    float _advance;
};

}  // namespace engine::render
