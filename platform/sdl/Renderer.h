#pragma once
// Draws a render description with an SDL_Renderer (accelerated or software). Consecutive
// geometry sharing a texture goes out in one call; cache groups are drawn once into a target
// texture and reused until their version changes. The software renderer's textured triangles
// cost tens of nanoseconds a pixel, so there axis-aligned lines, dots and unrotated sprites go
// as filled rectangles and plain copies of cached, pre-tinted textures instead.
#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Geometry.h"
#include "platform/sdl/MemoryCounts.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SvgCache.h"
#include "platform/sdl/TextDrawer.h"

namespace platform::sdl {

class Renderer {
public:
    Renderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to the list's colour and draws every item into the current target.
    void Draw(const engine::render::DrawList& list);

    // A frame that draws nothing (its picture would be what is shown): what was not used in it
    // ages as it would in a drawn one.
    void SkipFrame() { EndFrame(); }

    // Keeps the last picture in a texture of the window's size and redraws into it only the
    // region where this list differs from the last one, then copies it out whole. For a window
    // whose frames mostly repeat (a banner sliding over a still board); off, every frame is
    // drawn from scratch.
    void SetRetained(bool on);
    // Retained: whether drawing the list would leave the kept picture as it is (what changed
    // lies off the window or under an opaque rectangle).
    bool ShowsSame(const engine::render::DrawList& list);
    bool Retained() const { return _retained; }

    struct Stats {
        uint64_t groupsDrawn = 0;   // a group's items rendered into its texture
        uint64_t groupsReused = 0;  // a cached group texture copied as it was
        size_t triangles = 0;       // in the last frame
        // Retained: the region redrawn in the last frame (empty: nothing), and how many frames
        // were redrawn in part or whole so far.
        SDL_Rect damage{0, 0, 0, 0};
        size_t damageRects = 0;    // the separate rectangles redrawn in the last frame
        int64_t damagePixels = 0;  // their area
        uint64_t partialFrames = 0;
        uint64_t fullFrames = 0;
        uint64_t diffs = 0;  // lists compared with the kept picture's
    };
    const Stats& GetStats() const { return _stats; }
    const TextDrawer& Text() const { return _text; }
    const SvgCache& Pictures() const { return _svg; }
    // Pre-scaled sprite and pre-tinted disc copies held now (software renderer).
    size_t CachedCopies() const { return _tintedDiscs.size() + _scaledSprites.size(); }
    size_t CachedTextures() const {
        return _tintedDiscs.size() + _scaledSprites.size() + _text.CachedTextures();
    }
    // Every cache it and its text drawer hold, for the console's memory window.
    std::vector<CacheCount> CacheCounts() const;
    // Forgets cached textures (after the renderer lost them, or a language change).
    void InvalidateCaches();

private:
    using Items = std::span<const engine::render::Item>;
    // Draws the list into the current target, inside `area` (whole target when null).
    void DrawInto(const engine::render::DrawList& list, const SDL_Rect* area);
    void EndFrame();
    bool DrawRetained(const engine::render::DrawList& list);
    // Fills _damage with where the list's picture can differ from the kept one; false: anywhere.
    bool Damage(const engine::render::DrawList& list, int w, int h);
    // Where items [begin, end) of the list differ from _last's [oldBegin, oldEnd), as (position
    // in the list, pixels); the opaque rectangles both share go to covers (none inside a group).
    using Change = std::pair<size_t, SDL_Rect>;
    bool Diff(const engine::render::DrawList& list, size_t oldBegin, size_t oldEnd, size_t begin, size_t end,
              std::vector<Change>& changes, std::vector<Change>* covers);
    static void AddRect(std::vector<SDL_Rect>& rects, SDL_Rect r);
    // The pixels item i can touch, in target pixels; false: it may touch the whole target.
    bool ItemBounds(const engine::render::DrawList& list, size_t i, SDL_Rect& out);
    // The same for the top-level unit starting at i: an item, or a whole group.
    bool UnitBounds(const engine::render::DrawList& list, size_t i, size_t end, SDL_Rect& out);
    // Top-level units of a list: [begin, end) item ranges, a group with its markers as one.
    static void Units(const engine::render::DrawList& list, size_t begin, size_t end,
                      std::vector<std::pair<size_t, size_t>>& out);
    void DrawRange(const engine::render::DrawList& list, size_t begin, size_t end);
    size_t DrawGroup(const engine::render::DrawList& list, size_t begin);
    void Flush();
    void UseTexture(SDL_Texture* t);
    SDL_Texture* Disc(float diameter);
    struct SpriteImage {
        TexturePtr texture;
        SurfacePtr pixels;    // ARGB8888, kept for the software renderer's scaled copies
        std::string svgFile;  // a vector picture: rasterised per shown size instead
    };
    const SpriteImage& Sprite(std::string_view path);
    void AddSprite(const engine::render::DrawList& list, const engine::render::SpriteCmd& s);
    void AddQuad(const engine::render::SpriteCmd& s);
    // Software renderer only: the fast paths that avoid its per-pixel textured triangles.
    bool CopySprite(const SpriteImage& image, const engine::render::SpriteCmd& s);
    bool CopyPicture(const SpriteImage& image, const engine::render::SpriteCmd& s);
    void DrawAxisLine(const AxisLine& line, engine::Color color);
    void DrawDisc(engine::Vec2 centre, float diameter, uint8_t arms, SDL_Color color);
    // A disc of the colour, its centre phaseX / 16, phaseY / 16 of a pixel right and down of the
    // middle, leaving to its arms what they cover.
    SDL_Texture* TintedDisc(float diameter, uint8_t arms, int phaseX, int phaseY, SDL_Color color);
    void EvictUnused();
    void PushClip(const engine::render::ClipCmd& c);
    // Sets SDL's clip to the top of _clips (none when empty).
    void ApplyClip();
    void RestrictTo(const SDL_Rect* area);

    struct Group {
        TexturePtr texture;
        uint64_t version = 0;
        int w = 0, h = 0;
        bool opaque = false;
        uint64_t lastUsed = 0;  // the frame it was last drawn in
    };
    // A window-sized texture for a group not held yet: one left by a group not drawn this frame
    // (the board of the level before), else a new one.
    void TakeGroupTexture(uint64_t id, Group& g, int w, int h, bool opaque);

    SDL_Renderer* _renderer;
    TextDrawer _text;
    Mesh _mesh;
    SDL_Texture* _batchTexture = nullptr;
    std::map<int, TexturePtr> _discs;
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, SpriteImage, PathHash, std::equal_to<>> _sprites;
    SvgCache _svg;
    // Pre-scaled, pre-tinted copies (software renderer): a plain blit is many times cheaper there
    // than a scaled, colour-modulated one. Dropped when unused for a while.
    struct Cached {
        TexturePtr texture;
        uint64_t lastUsed = 0;
        size_t pixels = 0;
    };
    size_t _scaledPixels = 0;
    std::unordered_map<uint64_t, Cached> _tintedDiscs;
    std::map<std::tuple<const SDL_Surface*, int, int, uint32_t>, Cached> _scaledSprites;
    AxisLine _axisLine;
    std::vector<SDL_Rect> _rects;
    bool _software = false;
    uint64_t _frame = 0;
    std::unordered_map<uint64_t, Group> _groups;
    std::vector<SDL_Rect> _clips;
    size_t _clipBase = 0;
    std::optional<SDL_Rect>
        _cull;  // redrawing only this region  // clips below this index are the redrawn region, never popped
    bool _retained = false;
    TexturePtr _picture;
    int _pictureW = 0, _pictureH = 0;
    engine::render::DrawList _last;  // what _picture shows
    bool _lastValid = false;
    std::vector<Change> _covers;
    std::vector<Change> _changes;
    std::vector<SDL_Rect> _damage;
    // A cached group's texture drawn at version `from` needs only these rectangles redrawn to
    // show version `to` (this frame's retained redraw only).
    struct GroupPlan {
        uint64_t from = 0, to = 0;
        std::vector<SDL_Rect> rects;
    };
    std::unordered_map<uint64_t, GroupPlan> _plans;
    // What ShowsSame worked out, kept for the Draw of the same unchanged list that follows.
    struct DamageKey {
        const engine::render::DrawList* list = nullptr;
        uint64_t revision = 0;
        int w = 0, h = 0;
        engine::Color clear;
        bool operator==(const DamageKey&) const = default;
    };
    std::optional<DamageKey> _damageKey;
    bool _damageKnown = false;  // Damage's answer for _damageKey
    DamageKey KeyOf(const engine::render::DrawList& list, int w, int h) const {
        return {&list, list.Revision(), w, h, list.ClearColor};
    }
    bool _cullInGroup = false;
    engine::Color _clearColor;
    bool _drewAnything = false;
    int _groupDepth = 0;
    Stats _stats;
};

}  // namespace platform::sdl
