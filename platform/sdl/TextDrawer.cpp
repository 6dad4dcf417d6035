/*
 * Turns text commands into tinted texture copies, with three caches in front of the slow steps:
 * fitted font sizes, line layouts and rendered strings. Draw and Bounds both go through Place,
 * which settles the size, fetches the layout, then hands each run's texture and rectangle to a
 * callback. The caches share one scratch string, _key, so a key is built, looked up and stored
 * before another method builds the next. Each hit stamps its entry with the current frame number,
 * and EndFrame uses those stamps to drop what has gone unused.
 */
#include "platform/sdl/TextDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/TextLayout.h"
#include "platform/sdl/Geometry.h"

namespace platform::sdl {

// Counts four bytes a pixel from the stored sizes, so a 100 x 20 string adds 8000. Blank strings
// keep a size of 0 x 0 and add nothing.
size_t TextDrawer::TextureBytes() const {
    size_t bytes = 0;
    for (const auto& [key, t] : _textures) bytes += static_cast<size_t>(t.w) * static_cast<size_t>(t.h) * 4;
    return bytes;
}

using engine::render::DrawList;
using engine::render::TextCmd;

TextDrawer::~TextDrawer() {
    Clear();
}

void TextDrawer::Clear() {
    _textures.clear();
    _layouts.clear();
    _fits.clear();
}

void TextDrawer::EndFrame() {
    ++_frame;
    if (_frame % 120 != 0) return;
    // The sweep runs on every 120th frame and drops entries idle for more than 600. One last used
    // at frame 10 survives the sweep at 600, since 610 < 600 is false, and goes at 720.
    std::erase_if(_layouts, [&](const auto& kv) { return kv.second.lastUsed + 600 < _frame; });
    std::erase_if(_fits, [&](const auto& kv) { return kv.second.lastUsed + 600 < _frame; });
    std::erase_if(_textures, [&](const auto& kv) { return kv.second.lastUsed + 600 < _frame; });
}

// Leaves the key in _key for the caller to look up or extend. Anything new that changes line
// breaking or widths has to be added here, or two different layouts would share an entry.
void TextDrawer::BuildKey(const DrawList& list, const TextCmd& cmd) {
    // The language is a fixed array that may be filled to its last byte, so its length is bounded
    // instead of relying on a terminator.
    std::string_view language(cmd.language, strnlen(cmd.language, sizeof cmd.language));
    // Everything the layout depends on, as a key (not the colours: they only tint).
    _key.clear();
    auto addNum = [&](float v) { _key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    _key.append(language);
    _key.push_back('|');
    addNum(cmd.fontSize);
    // Unwrapped text does not depend on the box width, so -1 stands in and one layout serves boxes
    // of different widths.
    addNum(cmd.wrap ? cmd.box.w : -1.f);
    addNum(cmd.lineSpacing);
    for (const auto& run : list.Runs(cmd.runs)) {
        _key.push_back(run.bold ? 'b' : 'r');
        std::string_view t = list.TextOf(run.text);
        // The length goes before the text so that run boundaries count: "ab" then "c" must not
        // give the same key as "a" then "bc".
        uint32_t n = static_cast<uint32_t>(t.size());
        _key.append(reinterpret_cast<const char*>(&n), sizeof n);
        _key.append(t);
    }
}

float TextDrawer::FittedSize(const DrawList& list, const TextCmd& cmd) {
    BuildKey(list, cmd);
    auto addNum = [&](float v) { _key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    // The fit also depends on the box height and the smallest size allowed, which the layout key
    // leaves out, so they are appended before the lookup.
    addNum(cmd.box.w), addNum(cmd.box.h), addNum(cmd.minFontSize);
    auto it = _fits.find(_key);
    if (it == _fits.end()) {
        std::vector<engine::render::StyledText> styled;
        for (const auto& run : list.Runs(cmd.runs))
            styled.push_back({list.TextOf(run.text), run.color, run.bold});
        engine::render::TextLayoutOptions opt;
        opt.fontSize = cmd.fontSize;
        opt.wrap = cmd.wrap;
        opt.lineSpacing = cmd.lineSpacing;
        opt.language = std::string_view(cmd.language, strnlen(cmd.language, sizeof cmd.language));
        float size =
            engine::render::FitFontSize(styled, opt, {cmd.box.w, cmd.box.h}, cmd.minFontSize, _fonts);
        it = _fits.emplace(_key, Fit{size, 0}).first;
    }
    it->second.lastUsed = _frame;
    return it->second.size;
}

// The reference stays good while other layouts are added, since unordered_map does not move its
// elements, but not past an EndFrame or Clear that erases this one.
const TextDrawer::Layout& TextDrawer::LayoutFor(const DrawList& list, const TextCmd& cmd) {
    std::string_view language(cmd.language, strnlen(cmd.language, sizeof cmd.language));
    BuildKey(list, cmd);
    auto it = _layouts.find(_key);
    if (it != _layouts.end()) {
        it->second.lastUsed = _frame;
        return it->second;
    }

    std::vector<engine::render::StyledText> styled;
    for (const auto& run : list.Runs(cmd.runs))
        styled.push_back({list.TextOf(run.text), run.color, run.bold});
    engine::render::TextLayoutOptions opt;
    opt.fontSize = cmd.fontSize;
    opt.maxWidth = cmd.box.w;
    opt.wrap = cmd.wrap;
    opt.lineSpacing = cmd.lineSpacing;
    opt.language = language;
    auto result = engine::render::LayoutText(styled, opt, _fonts);

    Layout layout;
    layout.lineHeight = result.lineHeight;
    layout.lastUsed = _frame;
    int px = FontLibrary::PixelSize(cmd.fontSize);
    for (const auto& l : result.lines) {
        Line line;
        line.width = l.width;
        for (const auto& piece : l.pieces) {
            // One piece may need several faces, for example words with an icon between them. Each
            // face run is measured and placed where the previous one ended, starting from the
            // piece's own x.
            _fonts.SplitByFace(piece.text, language, _faceRuns);
            float x = piece.x;
            for (const auto& fr : _faceRuns) {
                std::string text = piece.text.substr(fr.begin, fr.end - fr.begin);
                float w = _fonts.RunWidth(fr.face, text, px, piece.bold);
                line.runs.push_back({fr.face, piece.bold, std::move(text), piece.run, x, w});
                x += w;
            }
        }
        layout.lines.push_back(std::move(line));
    }
    // A line without runs makes this false. With no lines at all it comes out true, which has no
    // effect because Place returns before reading it.
    layout.iconsOnly = std::all_of(layout.lines.begin(), layout.lines.end(), [](const Line& l) {
        return !l.runs.empty() && std::all_of(l.runs.begin(), l.runs.end(),
                                              [](const Glyphs& g) { return g.face == Face::Icons; });
    });
    return _layouts.emplace(_key, std::move(layout)).first->second;
}

// A blank string, a missing font or a failed render is cached too, as an entry with a null
// texture, so it is not tried again each frame. Callers must check the texture before using it.
TextDrawer::Texture* TextDrawer::TextureFor(Face face, bool bold, int px, const std::string& text) {
    MakeRunKey(_key, text, face, bold, px);
    auto it = _textures.find(_key);
    if (it == _textures.end()) {
        Texture t;
        TTF_Font* font = _fonts.Font(face, px, bold);
        // Only whitespace renders as nothing; TTF refuses empty strings.
        bool blank = std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
        if (font && !blank) {
            if (SurfacePtr s{TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})}) {
                t.texture.reset(SDL_CreateTextureFromSurface(_renderer, s.get()));
                t.w = s->w;
                t.h = s->h;
                if (t.texture) SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
                ++_rendered;
            }
        }
        it = _textures.emplace(_key, std::move(t)).first;
    }
    it->second.lastUsed = _frame;
    return &it->second;
}

// Everything that decides a position lives here, so what Draw paints and what Bounds reports
// cannot drift apart.
template <class Each>
void TextDrawer::Place(const DrawList& list, const TextCmd& shown, Each&& each) {
    TextCmd fitted;
    const TextCmd* chosen = &shown;
    // Fitting applies only when the minimum is above zero and below the asked size. The work then
    // goes on with a copy that carries the fitted size, leaving the caller's command untouched.
    if (shown.minFontSize > 0 && shown.minFontSize < shown.fontSize) {
        fitted = shown;
        fitted.fontSize = FittedSize(list, shown);
        fitted.minFontSize = 0;
        chosen = &fitted;
    }
    const TextCmd& cmd = *chosen;
    const Layout& layout = LayoutFor(list, cmd);
    if (layout.lines.empty()) return;
    const auto runs = list.Runs(cmd.runs);
    int px = FontLibrary::PixelSize(cmd.fontSize);
    // One font gives the line metrics for all runs, so bold and other faces share its baseline. If
    // it cannot be had, 0.8 and 1.2 of the font size stand in for ascent and line skip.
    TTF_Font* latin = _fonts.Font(layout.iconsOnly ? Face::Icons : Face::Latin, px, false);
    float latinAscent = latin ? static_cast<float>(TTF_FontAscent(latin)) : cmd.fontSize * 0.8f;
    float latinSkip = latin ? static_cast<float>(TTF_FontLineSkip(latin)) : cmd.fontSize * 1.2f;

    // The last line takes a full line skip and the ones before it a line height each: three lines
    // at 20 with a skip of 24 make 64. Centred in a box 100 high, they start 18 below its top.
    float height = layout.lineHeight * static_cast<float>(layout.lines.size() - 1) + latinSkip;
    float top = cmd.box.y;
    if (cmd.vAlign == engine::render::VAlign::Middle)
        top += (cmd.box.h - height) * 0.5f;
    else if (cmd.vAlign == engine::render::VAlign::Bottom)
        top += cmd.box.h - height;
    SDL_FPoint pivot{cmd.box.x + cmd.box.w * 0.5f, cmd.box.y + cmd.box.h * 0.5f};

    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const Line& line = layout.lines[i];
        float left = cmd.box.x;
        if (cmd.hAlign == engine::render::HAlign::Center)
            left += (cmd.box.w - line.width) * 0.5f;
        else if (cmd.hAlign == engine::render::HAlign::Right)
            left += cmd.box.w - line.width;
        float baseline = top + layout.lineHeight * static_cast<float>(i) + latinAscent;
        for (const auto& run : line.runs) {
            // Icons are always requested as regular, so a bold and a plain run share one texture.
            Texture* t = TextureFor(run.face, run.bold && run.face != Face::Icons, px, run.text);
            // Blank runs have nothing to copy. Their width is already in the x of the runs after
            // them, so skipping leaves the gap in place.
            if (!t->texture) continue;
            TTF_Font* font = _fonts.Font(run.face, px, run.bold && run.face != Face::Icons);
            float ascent = static_cast<float>(TTF_FontAscent(font));
            // Snap to whole pixels: glyphs were rasterised on the pixel grid.
            float y = baseline - ascent;
            // An icon inside words sits on the middle of the line, not on the baseline.
            if (run.face == Face::Icons && !layout.iconsOnly)
                y = top + layout.lineHeight * static_cast<float>(i) +
                    (latinSkip - static_cast<float>(t->h)) * 0.5f;
            SDL_FRect dst{std::round(left + run.x), std::round(y), static_cast<float>(t->w),
                          static_cast<float>(t->h)};
            // The colour comes from the list being drawn, not from the cached layout, which may
            // have been made with other colours. The index check falls back to white.
            each(*t, dst, run.run < runs.size() ? runs[run.run].color : engine::Color::White(), cmd.rotation,
                 pivot);
        }
    }
}

void TextDrawer::Draw(const DrawList& list, const TextCmd& shown) {
    Place(list, shown,
          [&](const Texture& t, const SDL_FRect& dst, engine::Color color, float rotation, SDL_FPoint pivot) {
              // The texture is shared by all commands showing the same string, so tint and alpha
              // are set before every copy; otherwise the previous user's colour would remain.
              SDL_Color c = ToSdl(color);
              SDL_SetTextureColorMod(t.texture.get(), c.r, c.g, c.b);
              SDL_SetTextureAlphaMod(t.texture.get(), c.a);
              if (rotation != 0) {
                  // SDL wants the turning point relative to the destination's corner, so the box
                  // centre is shifted by it and all runs turn as one block. SDL's angles run
                  // clockwise, hence the minus sign.
                  SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
                  SDL_RenderCopyExF(_renderer, t.texture.get(), nullptr, &dst, -rotation, &centre,
                                    SDL_FLIP_NONE);
              } else {
                  SDL_RenderCopyF(_renderer, t.texture.get(), nullptr, &dst);
              }
          });
}

// Runs the same placement as Draw, so it may render textures and also marks them as used this
// frame.
engine::Rect TextDrawer::Bounds(const DrawList& list, const TextCmd& cmd) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    Place(list, cmd,
          [&](const Texture&, const SDL_FRect& dst, engine::Color, float rotation, SDL_FPoint pivot) {
              // Turned about the box's centre, as the copy turns it.
              float rad = -rotation * 3.14159265f / 180.f, cs = std::cos(rad), sn = std::sin(rad);
              // A turned rectangle needs all four corners. One spanning x 0 to 100 and y 40 to 60,
              // turned 90 degrees about (50, 50), ends up at x 40 to 60 and y 0 to 100.
              for (SDL_FPoint p :
                   {SDL_FPoint{dst.x, dst.y}, SDL_FPoint{dst.x + dst.w, dst.y},
                    SDL_FPoint{dst.x, dst.y + dst.h}, SDL_FPoint{dst.x + dst.w, dst.y + dst.h}}) {
                  float dx = p.x - pivot.x, dy = p.y - pivot.y;
                  float x = pivot.x + dx * cs - dy * sn, y = pivot.y + dx * sn + dy * cs;
                  x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
              }
          });
    // With no run placed the limits are still at their infinite starting values, which would
    // otherwise give a meaningless rectangle.
    if (x1 < x0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace platform::sdl
