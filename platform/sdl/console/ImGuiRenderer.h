#pragma once
// Draws Dear ImGui's output with SDL's renderer: one font atlas texture, indexed triangles per
// command, clipped to the command's rectangle.
#include <SDL.h>

struct ImDrawData;

namespace platform::sdl::console {

class ImGuiRenderer {
public:
    explicit ImGuiRenderer(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~ImGuiRenderer();
    ImGuiRenderer(const ImGuiRenderer&) = delete;
    ImGuiRenderer& operator=(const ImGuiRenderer&) = delete;

    // Uploads the current context's font atlas; again after the fonts changed.
    bool BuildFontTexture();
    void Render(const ImDrawData* data);
    // After the renderer lost its textures: the atlas is uploaded again on the next drawing.
    void ForgetTextures();

private:
    SDL_Renderer* _renderer;
    SDL_Texture* _font = nullptr;
};

}  // namespace platform::sdl::console
