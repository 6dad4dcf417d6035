#pragma once
// Vector pictures rasterised at the size they are shown: one texture per file and pixel size,
// made on first use from the file's text (read once) and dropped when unused for a while.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

class SvgCache {
public:
    explicit SvgCache(SDL_Renderer* renderer) : _renderer(renderer) {}

    struct Raster {
        TexturePtr texture;
        int w = 0, h = 0;
        size_t coveredPixels = 0;  // pixels with any alpha: zero means the picture drew nothing
        uint64_t lastUsed = 0;
    };
    // The picture in file at w x h pixels (1..4096), rasterised once; null if it cannot be read.
    // Past the frame's budget of new rasters, the nearest size already made stands in, so a
    // picture zooming in does not rasterise every frame.
    const Raster* Get(const std::string& file, int w, int h);
    // The raster already made at that size, without making one.
    const Raster* Find(const std::string& file, int w, int h) const;
    size_t RasterCount(const std::string& file) const;
    size_t Rasterised() const { return _rasterised; }

    void EndFrame();
    void Clear();

    static constexpr int kNewPerFrame = 3;
    static constexpr uint64_t kKeepFrames = 600;

private:
    using Key = std::tuple<std::string, int, int>;
    const std::string* Source(const std::string& file);

    SDL_Renderer* _renderer;
    std::map<Key, Raster> _rasters;
    std::unordered_map<std::string, std::string> _sources;  // empty: unreadable
    uint64_t _frame = 0;
    int _madeThisFrame = 0;
    size_t _rasterised = 0;
};

}  // namespace platform::sdl
