#pragma once
// Draws a render description with an SDL_Renderer (accelerated or software). Consecutive
// geometry sharing a texture goes out in one call; cache groups are drawn once into a target
// texture and reused until their version changes.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Geometry.h"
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

    struct Stats {
        uint64_t groupsDrawn = 0;   // a group's items rendered into its texture
        uint64_t groupsReused = 0;  // a cached group texture copied as it was
        size_t triangles = 0;       // in the last frame
    };
    const Stats& GetStats() const { return _stats; }
    const TextDrawer& Text() const { return _text; }
    // Forgets cached textures (after the renderer lost them, or a language change).
    void InvalidateCaches();

private:
    using Items = std::span<const engine::render::Item>;
    void DrawRange(const engine::render::DrawList& list, size_t begin, size_t end);
    size_t DrawGroup(const engine::render::DrawList& list, size_t begin);
    void Flush();
    void UseTexture(SDL_Texture* t);
    SDL_Texture* Disc(float diameter);
    SDL_Texture* Sprite(std::string_view path);
    void AddSprite(const engine::render::DrawList& list, const engine::render::SpriteCmd& s);
    void PushClip(const engine::render::ClipCmd& c);

    struct Group {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int w = 0, h = 0;
        bool opaque = false;
    };

    SDL_Renderer* _renderer;
    TextDrawer _text;
    Mesh _mesh;
    SDL_Texture* _batchTexture = nullptr;
    std::map<int, SDL_Texture*> _discs;
    std::unordered_map<std::string, SDL_Texture*> _sprites;
    std::unordered_map<uint64_t, Group> _groups;
    std::vector<SDL_Rect> _clips;
    engine::Color _clearColor;
    bool _drewAnything = false;
    int _groupDepth = 0;
    Stats _stats;
};

}  // namespace platform::sdl
