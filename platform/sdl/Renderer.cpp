/*
 * Draws a core draw list through an SDL renderer. Draw either paints the whole list or, in
 * retained mode, compares it with the last one, repaints only the rectangles that changed in a
 * kept picture and copies that picture to the window. Both ways lead through DrawInto and
 * DrawRange, which gather triangles in one mesh under one batch texture. Direct SDL calls and
 * changes of clip or target need a Flush first, or items would land out of list order. Textures
 * made on the way stay in caches stamped with _frame, and EndFrame lets old ones go.
 */
#include "platform/sdl/Renderer.h"

#include <SDL_image.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace platform::sdl {

using namespace engine::render;
using engine::Color;
using engine::Vec2;

Renderer::Renderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : _renderer(renderer), _text(renderer, fonts), _svg(renderer) {
    // Blending is the resting state the drawing code counts on: each place that switches to
    // SDL_BLENDMODE_NONE for a fill puts BLEND back afterwards.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Decides between whole-pixel copies and triangles for sprites, dots and straight lines. If
    // the query fails the renderer counts as not software, so the triangle paths are taken.
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

namespace {
// Larger discs stay triangles: a cached texture per colour and position would cost too much memory.
constexpr float kMaxDisc = 64;

// Red goes in the top byte and alpha in the lowest, so equal colours give equal cache keys: {255,
// 128, 0, 255} becomes 0xFF8000FF.
uint32_t Pack(SDL_Color c) {
    return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
}
// Straight-alpha ARGB8888 pixels multiplied by a colour.
void Tint(SDL_Surface* s, SDL_Color c) {
    // Multiplying by 255 and dividing by 255 gives each channel back unchanged, so white at full
    // alpha can skip the loop.
    if (c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) return;
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may be more than four times the width, so each row is found
        // through it and not by counting pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = row[x];
            // Adding 127 rounds to nearest instead of down: 200 * 128 = 25600, plus 127 is 25727,
            // and over 255 gives 100. The largest product, 65025, is far from overflowing 32 bits.
            auto mul = [](Uint32 v, Uint8 k) { return (v * k + 127) / 255; };
            row[x] = (mul(p >> 24, c.a) << 24) | (mul((p >> 16) & 255, c.r) << 16) |
                     (mul((p >> 8) & 255, c.g) << 8) | mul(p & 255, c.b);
        }
    }
}
}  // namespace

// The SDL renderer has to be alive still when this runs: the cached textures belong to it, and SDL
// destroys them along with their renderer.
Renderer::~Renderer() {
    InvalidateCaches();
}

namespace {
// Counts four bytes a pixel whatever the real format, so 1080 x 1920 gives 8294400. A null
// texture, or one SDL cannot describe, counts as 0.
size_t TextureBytes(SDL_Texture* t) {
    int w = 0, h = 0;
    if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) return 0;
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}
}  // namespace

// An entry whose texture could not be made still counts as an entry, with 0 bytes, since the
// caches keep failed results too.
std::vector<CacheCount> Renderer::CacheCounts() const {
    std::vector<CacheCount> out;
    auto add = [&out](const char* name, size_t entries, size_t bytes) {
        out.push_back({name, entries, bytes});
    };
    size_t bytes = 0;
    for (const auto& [path, image] : _sprites)
        bytes +=
            TextureBytes(image.texture.get()) +
            (image.pixels ? static_cast<size_t>(image.pixels->pitch) * static_cast<size_t>(image.pixels->h)
                          : 0);
    add("Sprites", _sprites.size(), bytes);
    add("Vector rasters", _svg.Rasters(), _svg.RasterBytes());
    bytes = 0;
    for (const auto& [size, t] : _discs) bytes += TextureBytes(t.get());
    add("Discs", _discs.size(), bytes);
    bytes = 0;
    for (const auto& [key, c] : _tintedDiscs) bytes += TextureBytes(c.texture.get());
    add("Tinted discs", _tintedDiscs.size(), bytes);
    bytes = 0;
    for (const auto& [key, c] : _scaledSprites) bytes += TextureBytes(c.texture.get());
    add("Scaled sprites", _scaledSprites.size(), bytes);
    bytes = 0;
    for (const auto& [id, g] : _groups) bytes += TextureBytes(g.texture.get());
    add("Static groups", _groups.size(), bytes);
    add("Text textures", _text.CachedTextures(), _text.TextureBytes());
    add("Text layouts", _text.CachedLayouts(), 0);
    add("Text fits", _text.CachedFits(), 0);
    add("Open fonts", _text.Fonts().OpenFonts(), 0);
    add("Measured widths", _text.Fonts().MeasuredWidths(), 0);
    return out;
}

// The kept picture and the diff go too, so the next retained draw is a whole one. _sprites and
// _scaledSprites must be emptied together: scaled copies are keyed by the address of a sprite's
// surface, and a surface loaded later could get the same address.
void Renderer::InvalidateCaches() {
    _picture.reset();
    _lastValid = false;
    _damageKey.reset();
    _discs.clear();
    _sprites.clear();
    _svg.Clear();
    _tintedDiscs.clear();
    _scaledSprites.clear();
    // This total has to match the entries of _scaledSprites, as EvictUnused compares it with its
    // budget and subtracts from it.
    _scaledPixels = 0;
    _groups.clear();
    _text.Clear();
}

// A white disc for polylines to use as brush, its coverage in the alpha channel; the vertex
// colours tint it. Diameters are rounded to whole pixels and are at least 1, so 7.4 shares the
// disc of 7 and 0.2 gets that of 1.
SDL_Texture* Renderer::Disc(float diameter) {
    int key = std::max(1, static_cast<int>(std::lround(diameter)));
    auto it = _discs.find(key);
    if (it != _discs.end()) return it->second.get();
    int size = DiscTextureSize(static_cast<float>(key));
    SurfacePtr s{SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888)};
    TexturePtr tex;
    if (s) {
        float c = size * 0.5f, r = key * 0.5f;
        for (int y = 0; y < size; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < size; ++x) {
                // Distance is measured from the pixel's middle, hence the half: in a texture 8
                // wide, pixels 3 and 4 lie 0.5 to either side of the centre at 4.
                float dx = x + 0.5f - c, dy = y + 0.5f - c;
                float a = DiscCoverage(std::sqrt(dx * dx + dy * dy), r);
                // The colour stays white even where alpha is 0. Linear sampling mixes neighbouring
                // pixels, and black ones would darken the rim.
                row[x] = (static_cast<Uint32>(std::lround(a * 255.f)) << 24) | 0x00FFFFFFu;
            }
        }
        tex.reset(SDL_CreateTextureFromSurface(_renderer, s.get()));
    }
    if (tex) {
        SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
    }
    // A null texture is stored as well, so a disc that failed is not built again on every call; it
    // stays null until InvalidateCaches.
    return _discs.emplace(key, std::move(tex)).first->second.get();
}

// Finds the image for a path, loading it on first use. What it returns lies inside _sprites, so it
// must not be held across InvalidateCaches. Failures are cached as the plain square, which also
// keeps the warnings to one round per path.
const Renderer::SpriteImage& Renderer::Sprite(std::string_view path) {
    auto it = _sprites.find(path);
    if (it != _sprites.end()) return it->second;
    SurfacePtr loaded;
    if (auto file = engine::Resources::Find(path, engine::Resources::Kind::Sprite)) {
        // Only the file name is kept for a vector picture: texture and pixels stay null, and _svg
        // supplies a raster for each size shown. AddSprite tells the two sorts apart by svgFile
        // being non-empty.
        if (file->extension() == ".svg") {
            SpriteImage picture;
            picture.svgFile = file->string();
            return _sprites.emplace(std::string(path), std::move(picture)).first->second;
        }
        loaded.reset(IMG_Load(file->string().c_str()));
        if (!loaded) engine::log::Warn(fmt::format("cannot load sprite {}: {}", path, IMG_GetError()));
    }
    // Reached both when no file was found and when one was found but did not load, so a broken
    // file logs two warnings. An empty path and "Sprites/Default" get the square without any.
    if (!loaded) {
        // A plain white square: tinted sprites still show where they are.
        if (!path.empty() && path != "Sprites/Default")
            engine::log::Warn(fmt::format("sprite {} not found; drawing a plain square", path));
        loaded.reset(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
        if (loaded) SDL_FillRect(loaded.get(), nullptr, 0xFFFFFFFFu);
    }
    SpriteImage image;
    if (loaded) {
        // One known 32-bit format lets CopySprite stretch the pixels straight into an ARGB8888
        // surface and lets Tint pick the channels apart by shifting.
        image.pixels.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        image.texture.reset(
            SDL_CreateTextureFromSurface(_renderer, image.pixels ? image.pixels.get() : loaded.get()));
        // Only CopySprite reads the pixels, and only the software renderer calls it; elsewhere the
        // texture alone is enough.
        if (!_software) image.pixels.reset();
    }
    if (image.texture) SDL_SetTextureBlendMode(image.texture.get(), SDL_BLENDMODE_BLEND);
    return _sprites.emplace(std::string(path), std::move(image)).first->second;
}

// A disc with its colour, alpha and sub-pixel position baked in, so it can be copied without
// scaling or tinting. phaseX and phaseY are sixteenths of a pixel from 0 to 15, as DrawDisc makes
// them.
SDL_Texture* Renderer::TintedDisc(float diameter, uint8_t arms, int phaseX, int phaseY, SDL_Color color) {
    // Quarter pixels are the step between cached sizes: 6.3 * 4 = 25.2 rounds to 25, a disc of
    // 6.25. The clamp keeps the diameter between 1 and 1024 and so bounds the bits it takes in the
    // key.
    int d4 = std::clamp(static_cast<int>(std::lround(diameter * 4)), 4, 4 * 1024);
    // From the low end: 32 bits of colour, 5 of phaseY, 5 of phaseX, 4 of arms, then the diameter
    // from bit 46 up. A phase above 31 would spill into its neighbour and make two different discs
    // share a key.
    uint64_t key = (uint64_t(d4) << 46) | (uint64_t(arms & 15) << 42) | (uint64_t(phaseX) << 37) |
                   (uint64_t(phaseY) << 32) | Pack(color);
    auto it = _tintedDiscs.find(key);
    if (it != _tintedDiscs.end()) {
        it->second.lastUsed = _frame;
        return it->second.texture.get();
    }
    float d = d4 * 0.25f;
    int size = DiscTextureSize(d) + 1;  // one more pixel for the shift
    TexturePtr tex;
    if (SurfacePtr s{SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888)}) {
        // (size - 1) / 2 is the middle counted in pixel indices, so the loop needs no extra half.
        // A phaseX of 4 moves the centre a quarter of a pixel to the right.
        float cx = (size - 1) * 0.5f + phaseX / 16.f, cy = (size - 1) * 0.5f + phaseY / 16.f;
        Uint32 rgb = (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
        for (int y = 0; y < size; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < size; ++x) {
                // The colour's alpha goes into the computed alpha here, so a half-transparent disc
                // is a texture of its own and its copy needs no alpha modulation.
                float a = DiscAlphaOverArms(x - cx, y - cy, d, arms, color.a / 255.f);
                row[x] = (static_cast<Uint32>(std::lround(a * 255.f)) << 24) | rgb;
            }
        }
        tex.reset(SDL_CreateTextureFromSurface(_renderer, s.get()));
    }
    if (tex) SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    return _tintedDiscs.emplace(key, Cached{std::move(tex), _frame}).first->second.texture.get();
}

// Draws a planned straight line without going through the brush texture. A line that is not
// uniform comes with ready-made vertices; a uniform one is filled as rectangles, full ones first
// and the partly covered edges after. The discs go on top at the end.
void Renderer::DrawAxisLine(const AxisLine& line, Color color) {
    Flush();
    if (!line.uniform) {
        UseTexture(nullptr);
        int base = static_cast<int>(_mesh.vertices.size());
        const auto& v = line.gradient.vertices;
        _mesh.vertices.insert(_mesh.vertices.end(), v.begin(), v.end());
        // The planned indices count from the line's own first vertex, so they are moved up by what
        // the mesh held before.
        for (int i : line.gradient.indices) _mesh.indices.push_back(base + i);
        // DrawDisc copies directly, so the gradient must be on the target before the discs below
        // are drawn.
        Flush();
    } else if (SDL_Color c = ToSdl(color); c.a > 0) {
        // One colour throughout, so the order of the pieces does not change the result: the fully
        // covered rectangles go in one call, without blending when the colour is opaque.
        _rects.clear();
        for (const auto& span : line.spans)
            if (span.coverage >= 1.f) _rects.push_back(span.rect);
        if (!_rects.empty()) {
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
            // An opaque fill gives the same pixels without blending, for less work. A see-through
            // one must keep blending or it would replace what lies under it.
            if (c.a == 255) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_RenderFillRects(_renderer, _rects.data(), static_cast<int>(_rects.size()));
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        }
        for (const auto& span : line.spans) {
            if (span.coverage >= 1.f) continue;
            // Partial coverage is shown as alpha: half coverage of a colour with alpha 200 is
            // filled at 100. Spans that round to 0 are left out.
            auto a = static_cast<Uint8>(std::lround(span.coverage * c.a));
            if (a == 0) continue;
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, a);
            SDL_RenderFillRect(_renderer, &span.rect);
        }
    }
    for (const auto& disc : line.discs)
        if (SDL_Color c = ToSdl(disc.color); c.a > 0) DrawDisc(disc.centre, line.width, disc.arms, c);
}

// Copies a tinted disc to the nearest sixteenth of a pixel. The size is worked out with the same
// quarter-pixel rounding as in TintedDisc, so the copy is one to one and nothing is stretched.
void Renderer::DrawDisc(Vec2 centre, float diameter, uint8_t arms, SDL_Color c) {
    // Sixteenths of a pixel of position: the disc lines up with the spans beside it.
    const int size = DiscTextureSize(std::lround(diameter * 4) * 0.25f) + 1;  // one more pixel for the shift
    // Splits a position into a whole pixel and sixteenths. 10.3 gives 10 and 5; 10.98 rounds to 16
    // sixteenths, which carries over to 11 and 0. Flooring keeps the phase positive left of zero
    // too: -0.25 is -1 and 12.
    auto place = [](float origin, int& whole, int& phase) {
        float f = std::floor(origin);
        phase = static_cast<int>(std::lround((origin - f) * 16));
        whole = static_cast<int>(f) + phase / 16;
        phase %= 16;
    };
    int x, y, phaseX, phaseY;
    // TintedDisc puts its centre at (size - 1) / 2 plus the phase, so the same half is taken off
    // here. The clamp keeps a far-off centre within what an int can hold.
    place(std::clamp(centre.x, -1e6f, 1e6f) - (size - 1) * 0.5f, x, phaseX);
    place(std::clamp(centre.y, -1e6f, 1e6f) - (size - 1) * 0.5f, y, phaseY);
    if (SDL_Texture* tex = TintedDisc(diameter, arms, phaseX, phaseY, c)) {
        SDL_Rect dst{x, y, size, size};
        SDL_RenderCopy(_renderer, tex, nullptr, &dst);
    }
}

// Draws an upright sprite as a copy of a ready scaled and tinted texture. True means the sprite is
// dealt with, also when there was nothing to show; false sends the caller to the triangles.
bool Renderer::CopySprite(const SpriteImage& image, const SpriteCmd& s) {
    if (std::fmod(s.rotation, 360.f) != 0 || s.fill == SpriteCmd::Fill::Radial360) return false;
    if (!image.pixels) return false;
    if (!std::isfinite(s.size.x) || !std::isfinite(s.size.y) || !std::isfinite(s.center.x) ||
        !std::isfinite(s.center.y) || std::abs(s.center.x) > 1e6f || std::abs(s.center.y) > 1e6f)
        return false;
    if (s.size.x < 0 || s.size.y < 0) return false;       // mirrored: the triangle path flips it
    if (s.size.x < 0.5f || s.size.y < 0.5f) return true;  // nothing to see
    if (s.size.x > 4096 || s.size.y > 4096) return false;
    int w = static_cast<int>(std::lround(s.size.x)), h = static_cast<int>(std::lround(s.size.y));
    SDL_Color col = ToSdl(s.color);
    if (col.a == 0) return true;
    // The copy below goes straight to the target, so triangles of earlier items have to be there
    // first.
    Flush();
    // Alpha stays out of the key: a fade must not make a texture per frame.
    SDL_Color rgb{col.r, col.g, col.b, 255};
    // The surface's address stands for the sprite. It holds as long as the entry in _sprites does,
    // which is why the two caches are cleared together.
    auto key = std::make_tuple(static_cast<const SDL_Surface*>(image.pixels.get()), w, h, Pack(rgb));
    auto it = _scaledSprites.find(key);
    if (it == _scaledSprites.end()) {
        TexturePtr tex;
        if (SurfacePtr scaled{SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)}) {
            // The linear stretch reports failure for surfaces it does not take; the plain scaled
            // blit then fills the copy instead.
            if (SDL_SoftStretchLinear(image.pixels.get(), nullptr, scaled.get(), nullptr) != 0)
                SDL_BlitScaled(image.pixels.get(), nullptr, scaled.get(), nullptr);
            Tint(scaled.get(), rgb);
            tex.reset(SDL_CreateTextureFromSurface(_renderer, scaled.get()));
        }
        if (tex) SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
        it = _scaledSprites.emplace(key, Cached{std::move(tex), _frame, static_cast<size_t>(w) * h}).first;
        // Counted even when no texture came of it, because the entry carries the same number and
        // eviction takes it off again.
        _scaledPixels += static_cast<size_t>(w) * h;
    }
    it->second.lastUsed = _frame;
    // A failed copy stays in the cache as null, so later frames go to the triangles at once
    // without trying to scale again.
    if (!it->second.texture) return false;
    float f = std::clamp(s.fillAmount, 0.f, 1.f);
    SDL_Rect src{0, 0, w, h};
    if (s.fill == SpriteCmd::Fill::Horizontal) src.w = static_cast<int>(std::lround(w * f));
    // A vertical fill grows from the bottom: 100 high at 0.3 copies 30 rows starting at row 70.
    if (s.fill == SpriteCmd::Fill::Vertical) {
        src.h = static_cast<int>(std::lround(h * f));
        src.y = h - src.h;
    }
    if (src.w <= 0 || src.h <= 0) return true;
    // The whole sprite's corner is rounded first and the source offset added after, so the visible
    // part stays in place while the fill amount changes.
    SDL_Rect dst{static_cast<int>(std::lround(s.center.x - w * 0.5f)) + src.x,
                 static_cast<int>(std::lround(s.center.y - h * 0.5f)) + src.y, src.w, src.h};
    // The texture is shared by every sprite of this look, whatever its alpha, so the alpha is set
    // anew before each copy.
    SDL_SetTextureAlphaMod(it->second.texture.get(), col.a);
    SDL_RenderCopy(_renderer, it->second.texture.get(), &src, &dst);
    return true;
}

// An unrotated vector picture: its raster is already the shown size, so one copy draws it.
bool Renderer::CopyPicture(const SpriteImage& image, const SpriteCmd& s) {
    (void)image;
    // These are the cases a straight copy cannot show; false makes AddSprite put the raster on
    // triangles. A true further down can also mean that nothing needed drawing.
    if (std::fmod(s.rotation, 360.f) != 0 || s.fill == SpriteCmd::Fill::Radial360) return false;
    if (s.size.x < 0 || s.size.y < 0) return false;  // mirrored: the triangle path flips it
    if (!std::isfinite(s.center.x) || !std::isfinite(s.center.y) || std::abs(s.center.x) > 1e6f ||
        std::abs(s.center.y) > 1e6f)
        return false;
    // Written as a negated range so that a size that is not a number ends here too, as every
    // comparison with it is false.
    if (!(s.size.x >= 0.5f && s.size.y >= 0.5f && s.size.x <= 4096 && s.size.y <= 4096)) return true;
    const SvgCache::Raster* raster = _svg.Get(image.svgFile, static_cast<int>(std::lround(s.size.x)),
                                              static_cast<int>(std::lround(s.size.y)));
    if (!raster) return true;
    SDL_Color col = ToSdl(s.color);
    if (col.a == 0) return true;
    Flush();
    float f = std::clamp(s.fillAmount, 0.f, 1.f);
    // Source and target are cut separately, since the raster's size can differ from the size
    // shown. The fill fraction is applied to each.
    SDL_Rect src{0, 0, raster->w, raster->h};
    SDL_FRect dst{s.center.x - s.size.x * 0.5f, s.center.y - s.size.y * 0.5f, s.size.x, s.size.y};
    if (s.fill == SpriteCmd::Fill::Horizontal) {
        src.w = static_cast<int>(std::lround(raster->w * f));
        dst.w *= f;
    }
    if (s.fill == SpriteCmd::Fill::Vertical) {
        src.h = static_cast<int>(std::lround(raster->h * f));
        src.y = raster->h - src.h;
        // The top edge moves down by the empty part: 200 high at 0.25 starts 150 lower and is 50
        // high.
        dst.y += dst.h * (1 - f);
        dst.h *= f;
    }
    if (src.w <= 0 || src.h <= 0) return true;
    // Whole pixels where the raster matches the shown size: the copy stays crisp.
    if (raster->w == static_cast<int>(std::lround(s.size.x)) &&
        raster->h == static_cast<int>(std::lround(s.size.y))) {
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
        // Taking the size from the whole-pixel source keeps the copy one to one; the fractional
        // height or width from the fill above would resample it.
        dst.w = static_cast<float>(src.w);
        dst.h = static_cast<float>(src.h);
    }
    // Every sprite that shows this picture at this size uses the same raster, so both modulations
    // are set again before each copy.
    SDL_SetTextureColorMod(raster->texture.get(), col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(raster->texture.get(), col.a);
    SDL_RenderCopyF(_renderer, raster->texture.get(), &src, &dst);
    return true;
}

// Ends the frame for the caches: moves the counter on and drops what has not been used lately.
// Without pressure it looks every 120 frames and keeps what the last 600 used.
void Renderer::EvictUnused() {
    // Past a budget (a sprite zooming every frame, a board fading) keep only this frame's copies.
    constexpr size_t kMaxDiscs = 16384, kMaxSpritePixels = 16u << 20;
    bool full = _tintedDiscs.size() > kMaxDiscs || _scaledPixels > kMaxSpritePixels;
    // After this step _frame - 1 is the frame just drawn, which is what the "full" case below
    // keeps.
    ++_frame;
    if (_frame % 120 != 0 && !full) return;
    // At frame 1200 entries last used before 600 go; at frame 480 the limit is 0 and none does.
    // The test also keeps the unsigned subtraction from wrapping.
    uint64_t keepFrom = full ? _frame - 1 : (_frame > 600 ? _frame - 600 : 0);
    // Takes an entry's pixels off the budget in the same step as it marks it for removal, so
    // _scaledPixels keeps matching the cache.
    auto old = [&](auto& kv) {
        if (kv.second.lastUsed >= keepFrom) return false;
        _scaledPixels -= kv.second.pixels;
        return true;
    };
    std::erase_if(_tintedDiscs, old);
    std::erase_if(_scaledSprites, old);
    // A group's texture is a whole window: one not drawn for ten seconds of frames (a board long
    // gone, a screen closed) is let go.
    std::erase_if(_groups, [&](const auto& kv) { return kv.second.lastUsed + 600 < _frame; });
}

// Triangles already in the mesh belong to the old texture, so they are drawn before it changes. A
// null texture means plain vertex colours.
void Renderer::UseTexture(SDL_Texture* t) {
    if (t != _batchTexture) Flush();
    _batchTexture = t;
}

// Sends the gathered triangles to SDL with the current batch texture and empties the mesh. Call it
// before any direct draw and before a new clip or target, as both take effect at once while the
// mesh waits.
void Renderer::Flush() {
    if (!_mesh.indices.empty()) {
        SDL_RenderGeometry(_renderer, _batchTexture, _mesh.vertices.data(),
                           static_cast<int>(_mesh.vertices.size()), _mesh.indices.data(),
                           static_cast<int>(_mesh.indices.size()));
        _stats.triangles += _mesh.indices.size() / 3;
    }
    _mesh.Clear();
}

// Picks the cheapest way that can show the sprite: a vector picture is copied or its raster put on
// triangles, a bitmap is copied under the software renderer, and the rest become textured quads in
// the mesh.
void Renderer::AddSprite(const DrawList& list, const SpriteCmd& s) {
    const SpriteImage& image = Sprite(list.String(s.sprite));
    if (!image.svgFile.empty()) {
        if (CopyPicture(image, s)) return;
        // Rotated, mirrored or radially filled: the raster of its size on the triangles.
        const SvgCache::Raster* raster =
            _svg.Get(image.svgFile, static_cast<int>(std::lround(std::min(std::abs(s.size.x), 4096.f))),
                     static_cast<int>(std::lround(std::min(std::abs(s.size.y), 4096.f))));
        // No raster means nothing is drawn: the image of a vector picture has no texture of its
        // own to fall back on.
        if (!raster) return;
        SDL_SetTextureColorMod(raster->texture.get(), 255, 255, 255);
        SDL_SetTextureAlphaMod(raster->texture.get(), 255);
        UseTexture(raster->texture.get());
        AddQuad(s);
        return;
    }
    if (_software && CopySprite(image, s)) return;
    UseTexture(image.texture.get());
    AddQuad(s);
}

// Adds the sprite's visible part to the mesh, turned about its centre. The caller must have chosen
// the texture with UseTexture first, since the vertices carry only positions in it.
void Renderer::AddQuad(const SpriteCmd& s) {
    float f = std::clamp(s.fillAmount, 0.f, 1.f);
    if (f <= 0) return;
    float rad = s.rotation * std::numbers::pi_v<float> / 180.f;
    float cs = std::cos(rad), sn = std::sin(rad);
    SDL_Color col = ToSdl(s.color);
    auto put = [&](Vec2 uv) {  // uv in 0..1 over the sprite
        Vec2 local{(uv.x - 0.5f) * s.size.x, (uv.y - 0.5f) * s.size.y};
        // With y pointing down, a positive angle turns counter-clockwise on the screen: at 90
        // degrees the point 50 to the right of the centre lands 50 above it.
        Vec2 p{s.center.x + local.x * cs + local.y * sn, s.center.y - local.x * sn + local.y * cs};
        _mesh.vertices.push_back(SDL_Vertex{{p.x, p.y}, col, {uv.x, uv.y}});
        return static_cast<int>(_mesh.vertices.size()) - 1;
    };
    auto quad = [&](Vec2 a, Vec2 b) {
        // Corners in the order top left, top right, bottom left, bottom right; the two triangles
        // share the edge from top right to bottom left.
        int i0 = put(a), i1 = put({b.x, a.y}), i2 = put({a.x, b.y}), i3 = put(b);
        for (int i : {i0, i1, i2, i2, i1, i3}) _mesh.indices.push_back(i);
    };
    switch (s.fill) {
        case SpriteCmd::Fill::None:
            quad({0, 0}, {1, 1});
            break;
        case SpriteCmd::Fill::Horizontal:
            quad({0, 0}, {f, 1});
            break;
        case SpriteCmd::Fill::Vertical:
            // The lower part shows: at f = 0.25 the quad covers 0.75 to 1 of the height, in
            // position and in texture alike, so the picture is cut and not squeezed.
            quad({0, 1 - f}, {1, 1});
            break;
        case SpriteCmd::Fill::Radial360: {
            // Clockwise from the top; the fan's rim runs along the sprite's edge.
            int centre = put({0.5f, 0.5f});
            // 64 steps make a full turn, so half a turn takes 32; a sliver still gets two. At a
            // full turn a step is 5.625 degrees and the corners fall exactly on steps 8, 24, 40
            // and 56.
            int steps = std::max(2, static_cast<int>(64 * f));
            int prev = -1;
            for (int i = 0; i <= steps; ++i) {
                float a = -std::numbers::pi_v<float> * 0.5f + 2 * std::numbers::pi_v<float> * f * i / steps;
                Vec2 d{std::cos(a), std::sin(a)};
                // Stretches the direction until it meets the square's edge. At 45 degrees both
                // parts are 0.707, k is 0.707 too, and the point comes out at the corner (1, 1).
                float k = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
                int cur = put({0.5f + d.x * k, 0.5f + d.y * k});
                // The first rim point has no predecessor, so triangles start with the second: N
                // steps give N triangles.
                if (prev >= 0) {
                    _mesh.indices.push_back(centre);
                    _mesh.indices.push_back(prev);
                    _mesh.indices.push_back(cur);
                }
                prev = cur;
            }
            break;
        }
    }
}

// Keeps a stack of clips. What waits in the mesh was meant for the old clip and has to be drawn
// before it changes.
void Renderer::PushClip(const ClipCmd& c) {
    Flush();
    if (c.pop) {
        // The area set by RestrictTo lies below _clipBase, so a pop too many in the list cannot
        // lift the limit on a partial redraw.
        if (_clips.size() > _clipBase) _clips.pop_back();
    } else {
        SDL_Rect r{static_cast<int>(std::floor(c.rect.x)), static_cast<int>(std::floor(c.rect.y)),
                   static_cast<int>(std::ceil(c.rect.w)), static_cast<int>(std::ceil(c.rect.h))};
        if (!_clips.empty()) {
            SDL_Rect out;
            // Clips that do not meet are kept as an empty rectangle, not left out, so that the
            // matching pop still finds its entry.
            if (!SDL_IntersectRect(&r, &_clips.back(), &out)) out = {r.x, r.y, 0, 0};
            r = out;
        }
        // Each entry is already cut to the ones below it, so the top alone is the clip in force
        // and a pop needs no working out.
        _clips.push_back(r);
    }
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
    } else if (_clips.back().w <= 0 || _clips.back().h <= 0) {
        SDL_Rect none{-10, -10, 1, 1};  // an empty clip would mean "no clip" to SDL
        SDL_RenderSetClipRect(_renderer, &none);
    } else {
        SDL_RenderSetClipRect(_renderer, &_clips.back());
    }
}

// Draws one frame. When the retained way declines, because the target is a texture or no kept
// picture can be made, the whole list is painted directly.
void Renderer::Draw(const DrawList& list) {
    if (_retained && DrawRetained(list)) return;
    _damageKey.reset();
    DrawInto(list, nullptr);
    EndFrame();
}

// Drawing reaches only `area` (the whole target without one), and items wholly outside it are skipped.
void Renderer::RestrictTo(const SDL_Rect* area) {
    _clips.clear();
    _clipBase = 0;
    _cull.reset();
    if (area) {
        _clips.push_back(*area);
        // The region is the lowest clip, so the list's own clips are cut to it, and with _clipBase
        // at 1 no pop can remove it.
        _clipBase = 1;
        _cull = *area;
    }
    ApplyClip();
}

// One pass over the list into the current target, limited to a region or not. It clears first and
// takes away its clips and culling at the end. It does not end the frame, since a partial redraw
// makes several passes.
void Renderer::DrawInto(const DrawList& list, const SDL_Rect* area) {
    _stats.triangles = 0;
    // Kept for DrawGroup, which fills opaque group textures with it.
    _clearColor = list.ClearColor;
    RestrictTo(area);
    auto items = list.Items();
    SDL_Color c = ToSdl(list.ClearColor);
    if (area) {
        // SDL's clear ignores the clip on some back ends: fill just the region.
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(_renderer, area);
    } else {
        // A group first in the list is copied opaque over the whole target, clear colour included,
        // so clearing as well would only cost another full-screen fill.
        bool groupFirst = !items.empty() && items[0].kind == Kind::Group && !list.Group(items[0].index).end &&
                          SDL_GetRenderTarget(_renderer) == nullptr;
        if (!groupFirst) {
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
            SDL_RenderClear(_renderer);
        }
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // Nothing lies on the target yet, which is what lets a group that comes first be opaque.
    _drewAnything = false;
    DrawRange(list, 0, list.Items().size());
    Flush();
    _cull.reset();
    _clips.clear();
    _clipBase = 0;
    ApplyClip();
}

// Belongs once after all passes of a frame, not after each. A retained frame with no damage does
// not get here, so the ages in EvictUnused count frames drawn, not frames shown.
void Renderer::EndFrame() {
    _text.EndFrame();
    _svg.EndFrame();
    EvictUnused();
}

// Switching either way forgets the picture and the last list, so the next retained draw starts
// from a whole one.
void Renderer::SetRetained(bool on) {
    _retained = on;
    _plans.clear();
    _damageKey.reset();
    _picture.reset();
    _lastValid = false;
}

// Finds a rectangle that holds everything the item can touch. True with an empty rectangle means
// it draws nothing; false means its reach cannot be told, and the caller must then redraw
// everything or not skip the item.
bool Renderer::ItemBounds(const DrawList& list, size_t i, SDL_Rect& out) {
    // Antialiased edges, pixel snapping and the software renderer's rounded copies reach a
    // little past the geometry.
    constexpr float kMargin = 3;
    const Item& item = list.Items()[i];
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto box = [&](Vec2 centre, Vec2 size, float rotation, float grow) {
        float hw = std::abs(size.x) * 0.5f, hh = std::abs(size.y) * 0.5f;
        // Turned by anything but half turns, the item is boxed by the circle round it, which holds
        // at every angle: 30 x 40 has half sides 15 and 20 and gets 25 each way.
        if (std::fmod(rotation, 180.f) != 0) hw = hh = std::sqrt(hw * hw + hh * hh);
        x0 = centre.x - hw - grow, x1 = centre.x + hw + grow;
        y0 = centre.y - hh - grow, y1 = centre.y + hh + grow;
    };
    switch (item.kind) {
        case Kind::Sprite: {
            const SpriteCmd& sp = list.Sprite(item.index);
            box(sp.center, sp.size, sp.rotation, kMargin);
            break;
        }
        case Kind::Shape: {
            const ShapeCmd& sh = list.Shape(item.index);
            box(sh.center, sh.size, sh.rotation,
                std::max(sh.outline, 0.f) + std::max(sh.blur, 0.f) + kMargin);
            break;
        }
        case Kind::Polyline: {
            const PolylineCmd& p = list.Polyline(item.index);
            auto points = list.Points(p.points);
            if (points.empty()) return out = {0, 0, 0, 0}, true;
            x0 = x1 = points[0].x, y0 = y1 = points[0].y;
            for (Vec2 q : points)
                x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y),
                y1 = std::max(y1, q.y);
            // A mitre never reaches past the square corner of half the width.
            float grow = std::max(p.startWidth, p.endWidth) + kMargin;
            x0 -= grow, y0 -= grow, x1 += grow, y1 += grow;
            break;
        }
        case Kind::Text: {
            engine::Rect r = _text.Bounds(list, list.Text(item.index));
            if (r.w <= 0 || r.h <= 0) return out = {0, 0, 0, 0}, true;
            x0 = r.x - kMargin, y0 = r.y - kMargin, x1 = r.x + r.w + kMargin, y1 = r.y + r.h + kMargin;
            break;
        }
        case Kind::Clip: {
            // A moved clip changes what it lets through only inside its old and new rectangles;
            // a push that became a pop changes the clips of everything after it.
            const ClipCmd& c = list.Clip(item.index);
            // A pop has no rectangle of its own to report, so no bounds can be given for it.
            if (c.pop) return false;
            x0 = c.rect.x - 1, y0 = c.rect.y - 1, x1 = c.rect.x + c.rect.w + 1, y1 = c.rect.y + c.rect.h + 1;
            break;
        }
        case Kind::Mask:
        case Kind::Group:
            return false;
    }
    // Checked before the casts below, because turning an infinite or undefined float into an int
    // has no defined result.
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return false;
    constexpr float kFar = 1e6f;
    x0 = std::clamp(x0, -kFar, kFar), x1 = std::clamp(x1, -kFar, kFar);
    y0 = std::clamp(y0, -kFar, kFar), y1 = std::clamp(y1, -kFar, kFar);
    // Rounded outwards so no touched pixel is missed: 2.3 to 7.1 becomes x 2 with width 6.
    int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
    out = {ix, iy, static_cast<int>(std::ceil(x1)) - ix, static_cast<int>(std::ceil(y1)) - iy};
    return true;
}

namespace {
// A filled, opaque, upright rectangle: nothing under it shows.
bool OpaqueRect(const ShapeCmd& s, SDL_Rect& out) {
    // Strict on purpose: Damage drops changes that lie under such a rectangle, so one that let
    // something through would leave old pixels showing. The size tests are negated so that a size
    // that is not a number fails as well.
    if (s.kind != ShapeKind::Rect || s.outline > 0 || s.blur > 0 || s.fillAmount < 1 || s.color.a < 1 ||
        (s.gradient && s.color2.a < 1) || std::fmod(s.rotation, 360.f) != 0 || !std::isfinite(s.center.x) ||
        !std::isfinite(s.center.y) || !(std::abs(s.size.x) < 1e6f) || !(std::abs(s.size.y) < 1e6f))
        return false;
    // Whole pixels inside it only: its edges are blended.
    float hw = std::abs(s.size.x) * 0.5f, hh = std::abs(s.size.y) * 0.5f;
    // Rounded inwards, the opposite of ItemBounds: centre 10 and width 5 span 7.5 to 12.5, of
    // which 8 to 12 is surely covered.
    int x0 = static_cast<int>(std::ceil(s.center.x - hw)), y0 = static_cast<int>(std::ceil(s.center.y - hh));
    int x1 = static_cast<int>(std::floor(s.center.x + hw)),
        y1 = static_cast<int>(std::floor(s.center.y + hh));
    out = {x0, y0, x1 - x0, y1 - y0};
    return out.w > 0 && out.h > 0;
}

bool Inside(const SDL_Rect& r, const SDL_Rect& outer) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w &&
           r.y + r.h <= outer.y + outer.h;
}
}  // namespace

// Cuts a range into pieces that are compared as one: a group with all its items up to its end
// marker, or a single other item. Sprite, group, text, end, clip gives {0, 1}, {1, 4}, {4, 5}, the
// second number being one past the last item.
void Renderer::Units(const DrawList& list, size_t begin, size_t end,
                     std::vector<std::pair<size_t, size_t>>& out) {
    out.clear();
    const auto items = list.Items();
    for (size_t i = begin; i < end;) {
        size_t last = i + 1;
        if (items[i].kind == Kind::Group && !list.Group(items[i].index).end) {
            // Depth counts groups inside the group, so the first end marker met is not taken for
            // the outer one's. A group that is never closed runs to the end of the range.
            for (int depth = 1; last < end; ++last) {
                if (items[last].kind != Kind::Group) continue;
                depth += list.Group(items[last].index).end ? -1 : 1;
                if (depth == 0) break;
            }
            last = std::min(last + 1, end);
        }
        out.push_back({i, last});
        i = last;
    }
}

// The bounds of one unit. For a group it joins the bounds of the items between its markers, and a
// single item with unknown reach makes the whole group unknown.
bool Renderer::UnitBounds(const DrawList& list, size_t i, size_t end, SDL_Rect& out) {
    const auto items = list.Items();
    if (end - i == 1 || items[i].kind != Kind::Group) return ItemBounds(list, i, out);
    // A group's texture holds only what its items draw; its clips only take away.
    out = {0, 0, 0, 0};
    for (size_t k = i + 1; k + 1 < end; ++k) {
        if (items[k].kind == Kind::Clip || items[k].kind == Kind::Group) continue;
        SDL_Rect r;
        if (!ItemBounds(list, k, r)) return false;
        if (r.w <= 0 || r.h <= 0) continue;
        if (out.w <= 0 || out.h <= 0)
            out = r;
        else
            SDL_UnionRect(&out, &r, &out);
    }
    return true;
}

// Adds a rectangle to a short list of regions to redraw, joining it with those within 8 pixels.
// {0, 0, 10, 10} and {15, 0, 10, 10} become {0, 0, 25, 10}.
void Renderer::AddRect(std::vector<SDL_Rect>& rects, SDL_Rect r) {
    // Each rectangle is a pass over the list: few of them, and touching ones become one.
    constexpr size_t kMaxRects = 6;
    constexpr int kNear = 8;
    // Starts over after each join, because the larger rectangle may now reach one that was passed
    // by before.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t k = 0; k < rects.size(); ++k) {
            SDL_Rect grown{r.x - kNear, r.y - kNear, r.w + 2 * kNear, r.h + 2 * kNear};
            if (!SDL_HasIntersection(&grown, &rects[k])) continue;
            SDL_UnionRect(&r, &rects[k], &r);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(k));
            merged = true;
            break;
        }
    }
    rects.push_back(r);
    if (rects.size() <= kMaxRects) return;
    // Too many: join the pair whose union adds the least area.
    auto area = [](const SDL_Rect& a) { return int64_t{a.w} * a.h; };
    size_t bestA = 0, bestB = 1;
    int64_t best = INT64_MAX;
    for (size_t a = 0; a < rects.size(); ++a)
        for (size_t b = a + 1; b < rects.size(); ++b) {
            SDL_Rect u;
            SDL_UnionRect(&rects[a], &rects[b], &u);
            int64_t extra = area(u) - area(rects[a]) - area(rects[b]);
            if (extra < best) best = extra, bestA = a, bestB = b;
        }
    SDL_Rect u;
    SDL_UnionRect(&rects[bestA], &rects[bestB], &u);
    // bestB is the higher index, so it goes first; erasing bestA first would shift it.
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestB));
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestA));
    // The joined rectangle may touch others, so it goes through the same steps. Two were taken out
    // of seven, so at most six remain and the recursion ends.
    AddRect(rects, u);
}

// Compares a range of _last with a range of the new list and collects the rectangles that differ.
// False means the difference cannot be pinned down and all must be redrawn. covers is given for
// the whole list and null for the inside of a group, where nested groups are refused.
bool Renderer::Diff(const DrawList& list, size_t oldBegin, size_t oldEnd, size_t begin, size_t end,
                    std::vector<Change>& changes, std::vector<Change>* covers) {
    const auto items = list.Items();
    // Local to the call, since Diff calls itself for the items of a changed group while this level
    // is still walking.
    std::vector<std::pair<size_t, size_t>> was, now;
    Units(_last, oldBegin, oldEnd, was);
    Units(list, begin, end, now);
    auto isGroup = [](const DrawList& in, const std::pair<size_t, size_t>& u) {
        return u.second - u.first > 1 || in.Items()[u.first].kind == Kind::Group;
    };
    auto same = [&](size_t a, size_t b) {
        // A group the same in id and version shows its cached texture: its items need no look.
        return DrawList::SameItem(_last, was[a].first, list, now[b].first) &&
               isGroup(_last, was[a]) == isGroup(list, now[b]);
    };
    // Counts the clips open in the stretch already walked. Only at depth 0 is an opaque rectangle
    // known to show in full and fit to be a cover.
    int clipDepth = 0;
    // What changed, with the position in the new list it is drawn at.
    auto changed = [&](const DrawList& in, const std::pair<size_t, size_t>& unit, size_t at) {
        const Item& item = in.Items()[unit.first];
        // A clip that came or went changes what everything after it shows; a group inside a
        // group is drawn straight through, so its version says nothing.
        if ((item.kind == Kind::Clip && !isGroup(in, unit)) || (item.kind == Kind::Group && !covers))
            return false;
        SDL_Rect r;
        if (!UnitBounds(in, unit.first, unit.second, r)) return false;
        changes.push_back({at, r});
        return true;
    };
    // Walks both lists in step; at a difference, looks a little ahead for where they agree again
    // (a line that left the board, a flight that ended) before taking it as one item replaced.
    constexpr size_t kLook = 32;
    size_t a = 0, b = 0;
    while (a < was.size() || b < now.size()) {
        if (a < was.size() && b < now.size() && same(a, b)) {
            const Item& item = items[now[b].first];
            if (item.kind == Kind::Group && !covers) return false;
            if (item.kind == Kind::Clip) clipDepth += list.Clip(item.index).pop ? -1 : 1;
            SDL_Rect r;
            // Opaque rectangles drawn unclipped and the same in both pictures: a change under one
            // of them shows nowhere (the play screen under the home screen).
            if (covers && clipDepth == 0 && item.kind == Kind::Shape && OpaqueRect(list.Shape(item.index), r))
                covers->push_back({now[b].first, r});
            ++a, ++b;
            continue;
        }
        size_t added = 0, removed = 0;
        // The nearest match wins, with insertion tried before removal. Old A B C against new A X B
        // C: at B and X, the old B matches one place further on, so X alone is reported and B and
        // C stay untouched.
        for (size_t k = 1; k <= kLook && !added && !removed; ++k) {
            if (a < was.size() && b + k < now.size() && same(a, b + k)) added = k;
            if (!added && b < now.size() && a + k < was.size() && same(a + k, b)) removed = k;
        }
        // One list has run out, so whatever is left of the other was added or removed.
        if (a >= was.size()) added = now.size() - b;
        if (b >= now.size()) removed = was.size() - a;
        if (!added && !removed) {
            const Item& before = _last.Items()[was[a].first];
            const Item& after = items[now[b].first];
            if (before.kind == Kind::Clip && after.kind == Kind::Clip) {
                // Moved: it changes only what lies in its old and new rectangles.
                SDL_Rect r0, r1;
                if (!ItemBounds(_last, was[a].first, r0) || !ItemBounds(list, now[b].first, r1)) return false;
                changes.push_back({now[b].first, r0});
                changes.push_back({now[b].first, r1});
                // ItemBounds refuses a pop, so both clips are pushes here and one more is open
                // from now on.
                clipDepth += 1;
            } else if (covers && isGroup(_last, was[a]) && isGroup(list, now[b]) &&
                       was[a].second - was[a].first >= 2 && now[b].second - now[b].first >= 2 &&
                       _last.Group(before.index).id == list.Group(after.index).id) {
                // A cached group that changed: where its items changed, when they can tell.
                const GroupCmd& from = _last.Group(before.index);
                std::vector<Change> inner;
                // Leaves out the start and end markers and looks only at the items between them.
                // If this fails, the group's whole old and new bounds are reported instead.
                if (Diff(list, was[a].first + 1, was[a].second - 1, now[b].first + 1, now[b].second - 1,
                         inner, nullptr)) {
                    // Tells DrawGroup which parts of the cached texture to repaint. The two
                    // versions tie the plan to the step it was made for; a texture showing any
                    // other version is painted whole.
                    GroupPlan& plan = _plans[from.id];
                    plan.from = from.version;
                    plan.to = list.Group(after.index).version;
                    plan.rects.clear();
                    for (const auto& [at, r] : inner) AddRect(plan.rects, r);
                    // Most of it changed (every line growing): one pass over its items costs less.
                    SDL_Rect box{0, 0, 0, 0};
                    int64_t area = 0;
                    for (const SDL_Rect& r : plan.rects) {
                        area += int64_t{r.w} * r.h;
                        if (box.w <= 0)
                            box = r;
                        else
                            SDL_UnionRect(&box, &r, &box);
                    }
                    // Two strips of 40 x 100 in a box of 100 x 100 cover 8000, more than half of
                    // 10000, so the box replaces them.
                    if (plan.rects.size() > 1 && area * 2 > int64_t{box.w} * box.h) plan.rects.assign(1, box);
                    // The changes count at the group's place in the list, not at the inner items'
                    // places, so covers drawn after the group can hide them.
                    for (const SDL_Rect& r : plan.rects) changes.push_back({now[b].first, r});
                } else if (!changed(_last, was[a], now[b].first) || !changed(list, now[b], now[b].first)) {
                    return false;
                }
            } else if (!changed(_last, was[a], now[b].first) || !changed(list, now[b], now[b].first)) {
                return false;
            }
            ++a, ++b;
            continue;
        }
        for (; added > 0; --added, ++b)
            if (!changed(list, now[b], now[b].first)) return false;
        // A removed item has no place in the new list, so it takes that of the next item still
        // there. Covers drawn after that place can hide the spot it left.
        const size_t at = b < now.size() ? now[b].first : end;
        for (; removed > 0; --removed, ++a)
            if (!changed(_last, was[a], at)) return false;
    }
    return true;
}

// Fills _damage with the parts of the picture that must be redrawn. True with no rectangles means
// the picture already shows this list; false means the difference is unknown and everything is to
// be drawn.
bool Renderer::Damage(const DrawList& list, int w, int h) {
    _damage.clear();
    _plans.clear();
    ++_stats.diffs;
    // Another clear colour can show anywhere between the items, so it cannot be narrowed down to
    // rectangles.
    if (!_lastValid || !(_last.ClearColor == list.ClearColor)) return false;
    _changes.clear();
    _covers.clear();
    if (!Diff(list, 0, _last.Items().size(), 0, list.Items().size(), _changes, &_covers)) {
        // Diff may have made plans for some groups before it gave up on a later item.
        _plans.clear();
        return false;
    }
    const SDL_Rect whole{0, 0, w, h};
    for (auto [at, r] : _changes) {
        SDL_Rect in;
        // Cut to the window first: changes off the picture and empty rectangles drop out here, and
        // a cover then has to hide only the part that can be seen.
        if (!SDL_IntersectRect(&r, &whole, &in)) continue;
        bool hidden = false;
        for (const auto& [j, cover] : _covers)
            if (j > at && Inside(in, cover)) hidden = true;
        if (!hidden) AddRect(_damage, in);
    }
    return true;
}

// Tells whether the kept picture already shows this list, so that a caller can leave out the draw.
// When it does not, the diff stays behind under a key, and DrawRetained uses it instead of
// comparing again.
bool Renderer::ShowsSame(const DrawList& list) {
    if (!_retained || !_lastValid || SDL_GetRenderTarget(_renderer) != nullptr) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    // At another window size the picture has to be made anew, so a comparison would be wasted.
    if (w != _pictureW || h != _pictureH) return false;
    _damageKnown = Damage(list, w, h);
    const bool same = _damageKnown && _damage.empty();
    if (same) {
        _plans.clear();
        _damageKey.reset();
    } else {
        // Stored also when the damage could not be told: _damageKnown is then false, and
        // DrawRetained goes straight to a whole redraw.
        _damageKey = KeyOf(list, w, h);
    }
    return same;
}

// Brings the kept picture up to date and copies it to the window. False leaves the frame to the
// caller; after true, _last holds the list the picture shows.
bool Renderer::DrawRetained(const DrawList& list) {
    if (SDL_GetRenderTarget(_renderer) != nullptr) return false;  // drawing into someone's texture
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (!_picture || _pictureW != w || _pictureH != h) {
        _picture.reset(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h));
        // Copied pixel for pixel: nearest sampling gives the same pixels for less work.
        if (_picture) SDL_SetTextureScaleMode(_picture.get(), SDL_ScaleModeNearest);
        _pictureW = w;
        _pictureH = h;
        // The new texture holds nothing of the old picture, so neither the last list nor a diff
        // against it may be used.
        _lastValid = false;
        _damageKey.reset();
        if (!_picture) {
            _retained = false;  // no target textures here: draw every frame whole
            return false;
        }
    }
    // ShowsSame just diffed this very list: its damage and group plans still hold.
    const bool known = _damageKey && *_damageKey == KeyOf(list, w, h);
    const bool full = !(known ? _damageKnown : Damage(list, w, h));
    _damageKey.reset();
    // One rectangle for the whole picture lets the figures and the loop below treat both cases
    // alike.
    if (full) _damage.assign(1, SDL_Rect{0, 0, w, h});
    _stats.damage = {0, 0, 0, 0};
    _stats.damagePixels = 0;
    _stats.damageRects = _damage.size();
    for (const SDL_Rect& r : _damage) {
        _stats.damagePixels += int64_t{r.w} * r.h;
        if (_stats.damage.w <= 0)
            _stats.damage = r;
        else
            SDL_UnionRect(&_stats.damage, &r, &_stats.damage);
    }
    if (!_damage.empty()) {
        SDL_SetRenderTarget(_renderer, _picture.get());
        size_t triangles = 0;
        for (const SDL_Rect& r : _damage) {
            // Each region is a full pass over the list, clipped and culled to it. The triangles
            // are summed here because DrawInto starts them from 0.
            DrawInto(list, full ? nullptr : &r);
            triangles += _stats.triangles;
        }
        _stats.triangles = triangles;
        SDL_SetRenderTarget(_renderer, nullptr);
        // Once for all regions, so that a frame with six of them ages the caches by one.
        EndFrame();
        ++(full ? _stats.fullFrames : _stats.partialFrames);
    }
    // A shaken view leaves a border that shows the clear colour.
    SDL_Rect view;
    // Read only after the window is the target again, since SDL keeps a viewport of its own for a
    // texture target.
    SDL_RenderGetViewport(_renderer, &view);
    if (view.x != 0 || view.y != 0 || view.w != w || view.h != h) {
        SDL_Color c = ToSdl(list.ClearColor);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
        SDL_RenderClear(_renderer);
    }
    SDL_SetTextureBlendMode(_picture.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_renderer, _picture.get(), nullptr, nullptr);
    _plans.clear();
    // Copied even when nothing was damaged: the next diff has to start from this list, whose items
    // may have moved to other places or been hidden under a cover.
    _last = list;
    _lastValid = true;
    return true;
}

// Draws a run of items in order. Shapes, polylines, masks and most quads only join the mesh;
// whatever draws by a direct call flushes it first.
void Renderer::DrawRange(const DrawList& list, size_t begin, size_t end) {
    auto items = list.Items();
    for (size_t i = begin; i < end; ++i) {
        const Item& item = items[i];
        // Redrawing a region: what lies wholly outside it would be clipped away anyway.
        if (_cull && (_groupDepth == 0 || _cullInGroup) && item.kind != Kind::Clip &&
            item.kind != Kind::Group && item.kind != Kind::Mask) {
            // Inside a group culling applies only while its own texture is redrawn in part. A
            // texture painted whole must be complete, because later frames show it outside today's
            // region as well. Clips are not skipped, as that would unbalance their stack.
            SDL_Rect r, in;
            if (ItemBounds(list, i, r) && !SDL_IntersectRect(&r, &*_cull, &in)) {
                // A skipped item still counts as drawn. Otherwise a group after it would be taken
                // for opaque in this pass and would wipe it out in its copy.
                _drewAnything = true;
                continue;
            }
        }
        switch (item.kind) {
            case Kind::Sprite:
                AddSprite(list, list.Sprite(item.index));
                break;
            case Kind::Shape: {
                const ShapeCmd& shape = list.Shape(item.index);
                // A plain dot as a disc copy: its outline plus half the fringe the triangles give it.
                if (_software && shape.kind == ShapeKind::Circle && shape.size.x == shape.size.y &&
                    shape.size.x > 0 && shape.size.x <= kMaxDisc && shape.outline <= 0 &&
                    shape.fillAmount >= 1 && (!shape.gradient || shape.color2 == shape.color)) {
                    Flush();
                    SDL_Color c = ToSdl(shape.color);
                    if (c.a > 0) DrawDisc(shape.center, shape.size.x + 1.f, 0, c);
                    break;
                }
                UseTexture(nullptr);
                TessellateShape(shape, _mesh);
                break;
            }
            case Kind::Polyline: {
                const PolylineCmd& p = list.Polyline(item.index);
                PolylineInput in;
                in.points = list.Points(p.points);
                in.startWidth = p.startWidth;
                in.endWidth = p.endWidth;
                in.colorKeys = list.ColorKeys(p.colorKeys);
                in.alphaKeys = list.AlphaKeys(p.alphaKeys);
                in.startColor = p.startColor;
                in.endColor = p.endColor;
                in.cornerVertices = p.cornerVertices;
                in.capVertices = p.capVertices;
                in.loop = p.loop;
                // PlanAxisLine fills _axisLine and tells whether the line can be drawn that way;
                // if not, the brush below takes over.
                if (_software && p.startWidth <= kMaxDisc && PlanAxisLine(in, _axisLine)) {
                    DrawAxisLine(_axisLine, p.startColor);
                    break;
                }
                float brush = std::max(p.startWidth, p.endWidth);
                UseTexture(Disc(brush));
                // The same rounding as the key in Disc, so the width given here is that of the
                // texture in use.
                TessellatePolyline(in, std::max(1.f, std::round(brush)), _mesh);
                break;
            }
            case Kind::Text:
                // Text is drawn by _text and not through the mesh, so what came before must be on
                // the target first.
                Flush();
                _text.Draw(list, list.Text(item.index));
                break;
            case Kind::Mask: {
                UseTexture(nullptr);
                int w = 0, h = 0;
                SDL_GetRendererOutputSize(_renderer, &w, &h);
                // Inside a texture the mask has to span that texture, whose size need not be the
                // window's.
                if (SDL_Texture* target = SDL_GetRenderTarget(_renderer))
                    SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
                TessellateMask(list.Mask(item.index), static_cast<float>(w), static_cast<float>(h), _mesh);
                break;
            }
            case Kind::Clip:
                PushClip(list.Clip(item.index));
                break;
            case Kind::Group:
                // Jumps to the group's end marker, and the loop steps past it. Without this the
                // items would be drawn a second time on top of the group's copy.
                if (!list.Group(item.index).end) i = DrawGroup(list, i);
                break;
        }
        // Set for clips as well, so a group that follows a clip is not treated as opaque.
        _drewAnything = true;
    }
}

// Gives a group a texture of the right size and format, taking over that of a group not drawn this
// frame before making a new one. The result may be null when SDL cannot make a target texture; the
// caller has to check.
void Renderer::TakeGroupTexture(uint64_t id, Group& g, int w, int h, bool opaque) {
    g.texture.reset();
    for (auto it = _groups.begin(); it != _groups.end(); ++it) {
        Group& spare = it->second;
        // A group stamped with this frame may already be on the target and be drawn again from its
        // texture, so it is left alone. The format has to match too, since an opaque texture has
        // no alpha channel.
        if (it->first == id || spare.lastUsed == _frame || !spare.texture || spare.w != w || spare.h != h ||
            spare.opaque != opaque)
            continue;
        // Its picture is drawn over whole, so the old one never shows; the old group, if it comes
        // back, draws itself again.
        g.texture = std::move(spare.texture);
        // The loop ends here, as the iterator is no longer valid once its entry is gone.
        _groups.erase(it);
        break;
    }
    if (!g.texture)
        // Opaque groups match the screen's format, so the software renderer copies them without
        // converting.
        g.texture.reset(SDL_CreateTexture(_renderer,
                                          opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, w, h));
    g.w = w;
    g.h = h;
    g.version = 0;
    g.opaque = opaque;
}

// Draws the group starting at items[begin]; returns the index of its end marker.
size_t Renderer::DrawGroup(const DrawList& list, size_t begin) {
    auto items = list.Items();
    size_t end = begin + 1;
    // The same walk as in Units, so both agree on where a group ends. Without an end marker the
    // group takes the rest of the list.
    for (int depth = 1; end < items.size(); ++end) {
        if (items[end].kind != Kind::Group) continue;
        depth += list.Group(items[end].index).end ? -1 : 1;
        if (depth == 0) break;
    }
    const GroupCmd& cmd = list.Group(items[begin].index);
    // Nested groups and targets that are already textures draw straight through (the kept
    // picture is ours: its groups stay cached).
    SDL_Texture* outer = SDL_GetRenderTarget(_renderer);
    if (_groupDepth > 0 || (outer != nullptr && outer != _picture.get())) {
        DrawRange(list, begin + 1, end);
        return end;
    }
    // Earlier triangles belong to the outer target and under the group, so they go out before the
    // target changes or the copy is made.
    Flush();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    // With nothing under it yet the group can be opaque: its copy then needs no blending.
    bool opaque = !_drewAnything;
    Group& g = _groups[cmd.id];
    // Stamped before anything else is drawn, so another group in this frame cannot take the
    // texture over.
    g.lastUsed = _frame;
    // The opaque flag counts too: a texture filled with the clear colour would hide what is under
    // the group once something comes before it.
    bool valid = g.texture && g.version == cmd.version && g.w == w && g.h == h && g.opaque == opaque;
    if (!valid) {
        // Only where its items changed, when the texture shows the version they changed from.
        auto plan = _plans.find(cmd.id);
        // A plan from version 7 to 8 helps only a texture that shows 7. One that missed a step and
        // shows 6 is painted whole.
        const bool partial = plan != _plans.end() && g.texture && g.w == w && g.h == h &&
                             g.opaque == opaque && g.version == plan->second.from &&
                             cmd.version == plan->second.to;
        if (!g.texture || g.w != w || g.h != h || g.opaque != opaque)
            TakeGroupTexture(cmd.id, g, w, h, opaque);
        if (!g.texture) {  // no target textures here: draw directly every frame
            DrawRange(list, begin + 1, end);
            return end;
        }
        // RestrictTo replaces the clips, the base and the cull region, so the outer pass's values
        // are set aside and put back after the group is painted.
        auto savedClips = _clips;
        const size_t savedBase = _clipBase;
        const auto savedCull = _cull;
        SDL_SetRenderTarget(_renderer, g.texture.get());
        SDL_Color c = ToSdl(_clearColor);
        auto drawInside = [&](const SDL_Rect* area) {
            RestrictTo(area);
            if (opaque)
                SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
            else
                SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
            // Without blending the fill replaces old pixels. With it, the transparent fill of a
            // group that is not opaque would change nothing, and a partial redraw would pile up on
            // the last picture.
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            if (area)
                SDL_RenderFillRect(_renderer, area);
            else
                SDL_RenderClear(_renderer);
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
            // While this is above 0, groups inside draw straight into this texture and do not open
            // one of their own.
            ++_groupDepth;
            _cullInGroup = area != nullptr;
            DrawRange(list, begin + 1, end);
            // The mesh has to go into this texture before the next region's clip or the outer
            // target is set.
            Flush();
            _cullInGroup = false;
            --_groupDepth;
        };
        // Regions outside the texture are passed over. A plan with none left paints nothing, and
        // the texture simply takes on the new version.
        if (partial) {
            const SDL_Rect target{0, 0, w, h};
            for (const SDL_Rect& r : plan->second.rects)
                if (SDL_Rect in; SDL_IntersectRect(&r, &target, &in)) drawInside(&in);
        } else {
            drawInside(nullptr);
        }
        SDL_SetRenderTarget(_renderer, outer);
        _clips = savedClips;
        _clipBase = savedBase;
        _cull = savedCull;
        // Has to follow the change of target, as the clip is set on whichever target is current.
        ApplyClip();
        // Written only now that the texture shows these items; until then a plan could still match
        // the old version.
        g.version = cmd.version;
        g.opaque = opaque;
        ++_stats.groupsDrawn;
    } else {
        ++_stats.groupsReused;
    }
    // An opaque group replaces what is there, clear colour included; the other kind is laid over
    // it. The copy covers the whole target but still obeys the clip in force, so in a partial pass
    // only the region changes.
    SDL_SetTextureBlendMode(g.texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(_renderer, g.texture.get(), nullptr, nullptr);
    return end;
}

}  // namespace platform::sdl
