#pragma once
// Vector pictures rasterised at the size they are shown: one texture per file and pixel size,
// made on first use from the file's text (read once) and dropped when unused for a while.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
    // The picture in file at w x h pixels (1..4096), rasterised once; null if it cannot be read
    // or does not parse (found out once, logged once, then remembered).
    // Past the frame's budget of new rasters (a count and an area: a 900 px wheel takes some
    // 25 ms), the nearest size already made stands in, so a zooming picture cannot stall a frame.
    // The first raster of a frame is always made, so every picture shows.
    const Raster* Get(const std::string& file, int w, int h);
    // The raster already made at that size, without making one.
    const Raster* Find(const std::string& file, int w, int h) const;
    size_t RasterCount(const std::string& file) const;
    size_t Rasterised() const { return _rasterised; }
    // Rasters held now, and their pixels' bytes.
    size_t Rasters() const;
    size_t RasterBytes() const;

    void EndFrame();
    void Clear();

    static constexpr int kNewPerFrame = 3;
    static constexpr size_t kNewPixelsPerFrame = 512 * 512;
    static constexpr uint64_t kKeepFrames = 600;

private:
    struct File {
        std::string source;  // the file's text; empty when unreadable
        bool read = false;
        bool broken = false;  // unreadable or does not parse: logged once, never tried again
        std::vector<std::unique_ptr<Raster>> rasters;  // stable addresses for the callers
    };
    File& FileFor(const std::string& file);
    Raster* Make(File& f, const std::string& file, int w, int h);

    SDL_Renderer* _renderer;
    std::map<std::string, File, std::less<>> _files;
    uint64_t _frame = 0;
    int _madeThisFrame = 0;
    size_t _pixelsThisFrame = 0;
    size_t _rasterised = 0;
};

}  // namespace platform::sdl
