#include "platform/sdl/SvgCache.h"

#include <SDL_image.h>

#include <fmt/format.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace platform::sdl {

const std::string* SvgCache::Source(const std::string& file) {
    auto it = _sources.find(file);
    if (it == _sources.end()) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        if (text.str().empty()) engine::log::Warn(fmt::format("cannot read picture {}", file));
        it = _sources.emplace(file, text.str()).first;
    }
    return it->second.empty() ? nullptr : &it->second;
}

const SvgCache::Raster* SvgCache::Find(const std::string& file, int w, int h) const {
    auto it = _rasters.find(Key{file, w, h});
    return it == _rasters.end() ? nullptr : &it->second;
}

size_t SvgCache::RasterCount(const std::string& file) const {
    return static_cast<size_t>(std::count_if(_rasters.begin(), _rasters.end(),
                                             [&](const auto& kv) { return std::get<0>(kv.first) == file; }));
}

const SvgCache::Raster* SvgCache::Get(const std::string& file, int w, int h) {
    w = std::clamp(w, 1, 4096);
    h = std::clamp(h, 1, 4096);
    auto it = _rasters.find(Key{file, w, h});
    if (it == _rasters.end() && _madeThisFrame >= kNewPerFrame) {
        // Over budget: the closest size made before, scaled by the caller.
        const Raster* best = nullptr;
        int bestGap = 0;
        for (auto& [key, raster] : _rasters) {
            if (std::get<0>(key) != file || !raster.texture) continue;
            int gap = std::abs(raster.w - w) + std::abs(raster.h - h);
            if (!best || gap < bestGap) best = &raster, bestGap = gap;
        }
        if (best) {
            const_cast<Raster*>(best)->lastUsed = _frame;
            return best;
        }
    }
    if (it == _rasters.end()) {
        Raster raster;
        raster.w = w;
        raster.h = h;
        if (const std::string* text = Source(file)) {
            ++_madeThisFrame;
            ++_rasterised;
            SDL_RWops* rw = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
            SurfacePtr loaded(rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr);
            if (rw) SDL_RWclose(rw);  // the loader leaves the stream open
            if (!loaded) {
                engine::log::Warn(fmt::format("cannot draw picture {}: {}", file, IMG_GetError()));
            } else if (SurfacePtr argb{SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0)}) {
                for (int y = 0; y < argb->h; ++y) {
                    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                                y * argb->pitch);
                    for (int x = 0; x < argb->w; ++x) raster.coveredPixels += (row[x] >> 24) != 0;
                }
                raster.w = argb->w;
                raster.h = argb->h;
                raster.texture.reset(SDL_CreateTextureFromSurface(_renderer, argb.get()));
                if (raster.texture) {
                    SDL_SetTextureBlendMode(raster.texture.get(), SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(raster.texture.get(), SDL_ScaleModeLinear);
                }
            }
        }
        it = _rasters.emplace(Key{file, w, h}, std::move(raster)).first;
    }
    it->second.lastUsed = _frame;
    return it->second.texture ? &it->second : nullptr;
}

void SvgCache::EndFrame() {
    ++_frame;
    _madeThisFrame = 0;
    if (_frame % 120 != 0) return;
    std::erase_if(_rasters, [&](const auto& kv) { return kv.second.lastUsed + kKeepFrames < _frame; });
}

void SvgCache::Clear() {
    _rasters.clear();
    _sources.clear();
}

}  // namespace platform::sdl
