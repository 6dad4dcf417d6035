/*
 * Turns Dear ImGui's draw data into SDL geometry calls on a renderer it borrows. Render goes
 * through the command lists in order and uploads the font atlas first when there is no texture, so
 * ForgetTextures only has to drop the old one. Viewport and blend mode are put back after drawing,
 * while clipping is simply switched off.
 */
#include "platform/sdl/console/ImGuiRenderer.h"

#include <imgui.h>

#include <cstddef>

namespace platform::sdl::console {

ImGuiRenderer::~ImGuiRenderer() {
    if (_font) SDL_DestroyTexture(_font);
}

bool ImGuiRenderer::BuildFontTexture() {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    if (_font) SDL_DestroyTexture(_font);
    // ABGR8888 names a packed 32-bit value: on a little-endian machine its bytes lie in memory as
    // R, G, B, A, the order the atlas comes in.
    _font = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!_font) return false;
    SDL_UpdateTexture(_font, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(_font, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_font, SDL_ScaleModeLinear);
    // Draw commands carry this id, and Render gets the texture back from it through GetTexID.
    io.Fonts->SetTexID(static_cast<ImTextureID>(_font));
    return true;
}

void ImGuiRenderer::ForgetTextures() {
    if (_font) SDL_DestroyTexture(_font);
    _font = nullptr;
}

void ImGuiRenderer::Render(const ImDrawData* data) {
    if (!data || data->CmdListsCount == 0) return;
    if (!_font && !BuildFontTexture()) return;  // lost with the renderer's textures
    SDL_Rect oldViewport;
    SDL_RenderGetViewport(_renderer, &oldViewport);
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_BlendMode oldBlend;
    SDL_GetRenderDrawBlendMode(_renderer, &oldBlend);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    const ImVec2 origin = data->DisplayPos;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                cmd.UserCallback(list, &cmd);
                continue;
            }
            // ClipRect holds two corners, not a size: (10, 20, 110, 70) with the origin at zero
            // becomes x 10, y 20, 100 wide and 50 high.
            const ImVec4 c = cmd.ClipRect;
            SDL_Rect clip{static_cast<int>(c.x - origin.x), static_cast<int>(c.y - origin.y),
                          static_cast<int>(c.z - c.x), static_cast<int>(c.w - c.y)};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(_renderer, &clip);
            // Indices count from the command's own first vertex, so the base moves by VtxOffset
            // and the vertex count shrinks with it: 1000 vertices and an offset of 600 leave 400.
            const ImDrawVert* v = vertices + cmd.VtxOffset;
            // ImDrawVert keeps position, uv and an RGBA colour side by side: SDL reads them in place.
            SDL_RenderGeometryRaw(
                _renderer, static_cast<SDL_Texture*>(cmd.GetTexID()),
                reinterpret_cast<const float*>(reinterpret_cast<const char*>(v) + offsetof(ImDrawVert, pos)),
                sizeof(ImDrawVert),
                reinterpret_cast<const SDL_Color*>(reinterpret_cast<const char*>(v) +
                                                   offsetof(ImDrawVert, col)),
                sizeof(ImDrawVert),
                reinterpret_cast<const float*>(reinterpret_cast<const char*>(v) + offsetof(ImDrawVert, uv)),
                sizeof(ImDrawVert), list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset),
                indices + cmd.IdxOffset, static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderSetViewport(_renderer, &oldViewport);
    SDL_SetRenderDrawBlendMode(_renderer, oldBlend);
}

}  // namespace platform::sdl::console
