#include "platform/sdl/SvgCache.h"

#include <SDL_image.h>

#include <fmt/format.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace platform::sdl {

namespace {
// The loader gives up, and leaks what it parsed, on a text without an <svg> element that has
// a size (width and height, or a viewBox): such a file is refused before it gets there.
bool HasSizedSvgElement(const std::string& text) {
    const size_t open = text.find("<svg");
    if (open == std::string::npos) return false;
    const size_t close = text.find('>', open);
    if (close == std::string::npos) return false;
    const std::string_view tag = std::string_view(text).substr(open, close - open);
    auto has = [&](std::string_view attr) {
        // The name must follow whitespace, so "stroke-width=" does not pass for "width="; the
        // search then goes on behind the rejected match.
        for (size_t at = tag.find(attr); at != std::string_view::npos; at = tag.find(attr, at + 1))
            if (at > 0 &&
                (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r'))
                return true;
        return false;
    };
    return has("viewBox=") || (has("width=") && has("height="));
}
}  // namespace

SvgCache::File& SvgCache::FileFor(const std::string& file) {
    auto it = _files.find(file);
    if (it == _files.end()) it = _files.emplace(file, File{}).first;
    File& f = it->second;
    if (!f.read) {
        // Set before the attempt, so an unreadable file is neither opened nor logged again until
        // Clear.
        f.read = true;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        f.source = text.str();
        if (f.source.empty()) {
            engine::log::Warn(fmt::format("cannot read picture {}", file));
            f.broken = true;
        } else if (!HasSizedSvgElement(f.source)) {
            engine::log::Warn(fmt::format("cannot draw picture {}: no <svg> element with a size", file));
            f.broken = true;
        }
    }
    return f;
}

SvgCache::Raster* SvgCache::Make(File& f, const std::string& file, int w, int h) {
    auto raster = std::make_unique<Raster>();
    raster->w = w;
    raster->h = h;
    if (!f.source.empty()) {
        ++_madeThisFrame;
        _pixelsThisFrame += static_cast<size_t>(w) * h;
        ++_rasterised;
        // The stream reads f.source in place without copying it, so the text has to stay unchanged
        // until the stream is closed.
        SDL_RWops* rw = SDL_RWFromConstMem(f.source.data(), static_cast<int>(f.source.size()));
        SurfacePtr loaded(rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr);
        if (rw) SDL_RWclose(rw);  // the loader leaves the stream open
        if (!loaded) {
            // Remembered: asked at every size it is shown, it would be parsed (and logged) each time.
            engine::log::Warn(fmt::format("cannot draw picture {}: {}", file, IMG_GetError()));
            f.broken = true;
        } else if (SurfacePtr argb{SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0)}) {
            for (int y = 0; y < argb->h; ++y) {
                auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                            y * argb->pitch);
                // The top byte of an ARGB8888 pixel is alpha: 0x01000000 counts as covered,
                // 0x00FFFFFF does not.
                for (int x = 0; x < argb->w; ++x) raster->coveredPixels += (row[x] >> 24) != 0;
            }
            raster->texture.reset(SDL_CreateTextureFromSurface(_renderer, argb.get()));
            if (raster->texture) {
                SDL_SetTextureBlendMode(raster->texture.get(), SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(raster->texture.get(), SDL_ScaleModeLinear);
            }
        }
    }
    // Stored even without a texture, so Get finds the failed size instead of rasterising it again.
    f.rasters.push_back(std::move(raster));
    return f.rasters.back().get();
}

// Neither makes a raster nor refreshes lastUsed. Sizes are compared unclamped, so 5000 finds
// nothing where Get stored 4096.
const SvgCache::Raster* SvgCache::Find(const std::string& file, int w, int h) const {
    auto it = _files.find(file);
    if (it == _files.end()) return nullptr;
    for (const auto& r : it->second.rasters)
        if (r->w == w && r->h == h) return r.get();
    return nullptr;
}

size_t SvgCache::Rasters() const {
    size_t n = 0;
    for (const auto& [name, f] : _files) n += f.rasters.size();
    return n;
}

size_t SvgCache::RasterBytes() const {
    size_t bytes = 0;
    // Computed from the sizes at 4 bytes a pixel, entries without a texture included: 100 x 50
    // adds 20000.
    for (const auto& [name, f] : _files)
        for (const auto& r : f.rasters) bytes += static_cast<size_t>(r->w) * static_cast<size_t>(r->h) * 4;
    return bytes;
}

size_t SvgCache::RasterCount(const std::string& file) const {
    auto it = _files.find(file);
    return it == _files.end() ? 0 : it->second.rasters.size();
}

const SvgCache::Raster* SvgCache::Get(const std::string& file, int w, int h) {
    w = std::clamp(w, 1, 4096);
    h = std::clamp(h, 1, 4096);
    File& f = FileFor(file);
    if (f.broken) return nullptr;  // draws nothing, and is not tried again
    Raster* found = nullptr;
    for (auto& r : f.rasters)
        if (r->w == w && r->h == h) found = r.get();
    // The pixel limit applies only after a first raster, so a picture larger than the whole budget
    // can still be made.
    bool overBudget =
        _madeThisFrame >= kNewPerFrame ||
        (_madeThisFrame > 0 && _pixelsThisFrame + static_cast<size_t>(w) * h > kNewPixelsPerFrame);
    if (!found && overBudget) {
        // Over budget: the closest size made before stands in, scaled by the caller.
        int bestGap = 0;
        for (auto& r : f.rasters) {
            if (!r->texture) continue;
            // For 100 x 100, a 90 x 90 raster (gap 20) beats a 128 x 128 one (gap 56).
            int gap = std::abs(r->w - w) + std::abs(r->h - h);
            if (!found || gap < bestGap) found = r.get(), bestGap = gap;
        }
    }
    // Also reached over budget when no size has a texture to stand in.
    if (!found) found = Make(f, file, w, h);
    found->lastUsed = _frame;
    return found->texture ? found : nullptr;
}

void SvgCache::EndFrame() {
    ++_frame;
    _madeThisFrame = 0;
    _pixelsThisFrame = 0;
    if (_frame % 120 != 0) return;
    // Only rasters go; the source text stays, so a later Get needs no file read.
    for (auto& [name, f] : _files)
        std::erase_if(f.rasters, [&](const auto& r) { return r->lastUsed + kKeepFrames < _frame; });
}

void SvgCache::Clear() {
    _files.clear();
}

}  // namespace platform::sdl
