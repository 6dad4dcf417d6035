#pragma once
// Draws text commands: our own line breaking, one face per run, one cached texture per string,
// face and size (drawn white and tinted, so a colour change renders nothing new).
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

class TextDrawer {
public:
    TextDrawer(SDL_Renderer* renderer, FontLibrary& fonts) : _renderer(renderer), _fonts(fonts) {}
    ~TextDrawer();
    TextDrawer(const TextDrawer&) = delete;
    TextDrawer& operator=(const TextDrawer&) = delete;

    void Draw(const engine::render::DrawList& list, const engine::render::TextCmd& cmd);
    // Where the command's glyphs land in window pixels (empty when it shows nothing).
    engine::Rect Bounds(const engine::render::DrawList& list, const engine::render::TextCmd& cmd);
    // Frees textures that have not been drawn for a while.
    void EndFrame();
    void Clear();
    // How many string textures were rendered so far: stays put while texts do not change.
    size_t RenderedCount() const { return _rendered; }
    size_t CachedTextures() const { return _textures.size(); }
    size_t TextureBytes() const;
    size_t CachedLayouts() const { return _layouts.size(); }
    size_t CachedFits() const { return _fits.size(); }
    const FontLibrary& Fonts() const { return _fonts; }

private:
    struct Glyphs {
        Face face;
        bool bold;
        std::string text;
        size_t run;  // its colour is that run's in the list drawn: a fade lays out nothing again
        float x, width;
    };
    struct Line {
        std::vector<Glyphs> runs;
        float width;
    };
    struct Layout {
        std::vector<Line> lines;
        float lineHeight = 0;
        uint64_t lastUsed = 0;
        bool iconsOnly = false;  // placed by the icon font's own box, so a glyph sits centred
    };
    struct Texture {
        TexturePtr texture;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    struct Fit {
        float size = 0;
        uint64_t lastUsed = 0;
    };
    void BuildKey(const engine::render::DrawList& list, const engine::render::TextCmd& cmd);
    // Best fit, measured once per text, box and size range.
    float FittedSize(const engine::render::DrawList& list, const engine::render::TextCmd& cmd);
    const Layout& LayoutFor(const engine::render::DrawList& list, const engine::render::TextCmd& cmd);
    Texture* TextureFor(Face face, bool bold, int px, const std::string& text);
    // Lays the command out and hands each run's texture and its place to `each`.
    template <class Each>
    void Place(const engine::render::DrawList& list, const engine::render::TextCmd& cmd, Each&& each);

    SDL_Renderer* _renderer;
    FontLibrary& _fonts;
    std::unordered_map<std::string, Layout> _layouts;
    std::unordered_map<std::string, Texture> _textures;
    std::unordered_map<std::string, Fit> _fits;
    uint64_t _frame = 0;
    size_t _rendered = 0;
    std::string _key;
    std::vector<FaceRun> _faceRuns;
};

}  // namespace platform::sdl
