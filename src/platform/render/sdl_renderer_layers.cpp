// Layers of settled triangles (DrawLayer) for SdlRenderer: a growing line's settled part stays
// drawn in a texture of its own, so a frame copies that texture and draws only what was added.
#include "platform/core/debug_log.h"
#include "platform/render/draw_list.h"
#include "platform/render/sdl_renderer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Layers not drawn for this many frames are released (a stroke after it is cleared).
constexpr long long kLayerKeepFrames = 30;

} // namespace

// Starts from false, so a null renderer or a failed info query leaves layers off, as does an
// Emscripten build, where the test is compiled out. Otherwise both the software flag and target
// texture support are needed.
void SdlRenderer::chooseLayers() {
    m_layersWanted = false;
#ifndef __EMSCRIPTEN__
    SDL_RendererInfo info;
    if (m_renderer != nullptr && SDL_GetRendererInfo(m_renderer, &info) == 0) {
        m_layersWanted = (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                         SDL_RenderTargetSupported(m_renderer) == SDL_TRUE;
    }
#endif
}

// Finds or makes the layer for an id and guarantees that what its texture holds is a prefix of the
// wanted settled triangles, possibly an empty one. Null means the caller must draw the batch
// whole.
SdlRenderer::Layer* SdlRenderer::layerFor(const DrawLayer& wanted, int w, int h) {
    Layer& layer = m_layers[wanted.id];
    layer.lastUsedFrame = m_frame;
    // A new map entry has a null texture, so it counts as remade and gets cleared below.
    const bool remade = layer.texture == nullptr || layer.width != w || layer.height != h;
    if (remade) {
        if (layer.texture != nullptr) {
            SDL_DestroyTexture(layer.texture);
        }
        layer.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, std::max(w, 1), std::max(h, 1));
        if (layer.texture == nullptr) {
            Debug::logWarning(std::string("Renderer: a line is drawn whole every frame (no "
                                          "texture to keep it in: ") +
                              SDL_GetError() + ")");
            // The erase ends the life of `layer`, so nothing may touch it afterwards. Turning
            // layers off altogether keeps the failure from being retried and logged every frame.
            m_layers.erase(wanted.id);
            m_layersWanted = false;
            return nullptr;
        }
        SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_BLEND);
        layer.width = w;
        layer.height = h;
    }
    // Alpha is left out of the comparison because the clear uses only the ink's red, green and
    // blue.
    const bool sameInk =
        layer.ink.r == wanted.ink.r && layer.ink.g == wanted.ink.g && layer.ink.b == wanted.ink.b;
    // Triangles can be added to the texture but not taken out. With 600 indices drawn, a wish for
    // 720 keeps the texture, while 480 clears it and starts again from 0.
    if (remade || layer.version != wanted.version || !sameInk ||
        layer.drawn > wanted.settledIndexCount) {
        // Cleared to the ink with no alpha: blending the ink onto it keeps the ink's colour,
        // so the copy blends onto the frame exactly as the triangles would have.
        SDL_SetRenderTarget(m_renderer, layer.texture);
        SDL_SetRenderDrawColor(m_renderer, wanted.ink.r, wanted.ink.g, wanted.ink.b, 0);
        SDL_RenderClear(m_renderer);
        SDL_SetRenderTarget(m_renderer, nullptr);
        layer.version = wanted.version;
        layer.ink = wanted.ink;
        layer.drawn = 0;
        layer.box = SDL_Rect{0, 0, 0, 0};
    }
    return &layer;
}

// Draws the batch in two parts: the settled indices through the layer, the rest directly. With 600
// drawn, 720 settled and 900 in all, indices 600 to 719 are added to the layer and 720 to 899 go
// straight to the output.
void SdlRenderer::drawLayered(const DrawList& list, const DrawBatch& batch, SDL_Texture* texture) {
    const int* indices = list.indices().data() + batch.firstIndex;
    const int count = static_cast<int>(batch.indexCount);
    const int settled = std::min(static_cast<int>(batch.layer.settledIndexCount), count);
    // Straight to the output only, at one output pixel a window pixel: the layer is in the
    // draw list's pixels.
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    // The kept frame is ruled out because the steps below set the target back to null, the output,
    // and would leave m_kept.
    Layer* layer = m_layersWanted && !m_drawingKept && w == width() && h == height()
                       ? layerFor(batch.layer, w, h)
                       : nullptr;
    if (layer == nullptr) {
        drawTriangles(texture, batch.texture, indices, count);
        return;
    }
    const int from = static_cast<int>(layer->drawn);
    if (from < settled) {
        // Into the layer without the shake: it moves with the copy.
        const Vector2 shake = shakeOffset();
        if (shake.x != 0.0F || shake.y != 0.0F) {
            // Filled only while empty, so several layered batches of one list share it; it must
            // match m_vertices index for index.
            if (m_still.empty()) {
                const float height = static_cast<float>(this->height());
                m_still.resize(m_vertices.size());
                for (std::size_t i = 0; i < m_still.size(); ++i) {
                    const DrawVertex& v = list.vertices()[i];
                    m_still[i] = m_vertices[i];
                    // The list measures y from the bottom and SDL from the top: at height 720, y
                    // 100 becomes 620.
                    m_still[i].position = SDL_FPoint{v.position.x, height - v.position.y};
                }
            }
            // The bounds loop reads m_vertices too, so the swap lasts until the box is known and
            // must then be undone.
            std::swap(m_vertices, m_still);
        }
        SDL_SetRenderTarget(m_renderer, layer->texture);
        drawTriangles(texture, batch.texture, indices + from, settled - from);
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderSetViewport(m_renderer, nullptr);
        applyOutputScale();
        float left = 0;
        float top = 0;
        float right = 0;
        float bottom = 0;
        // The old box seeds the bounds, so the new one covers earlier triangles as well.
        bool any = layer->box.w > 0 && layer->box.h > 0;
        if (any) {
            left = static_cast<float>(layer->box.x);
            top = static_cast<float>(layer->box.y);
            right = left + static_cast<float>(layer->box.w);
            bottom = top + static_cast<float>(layer->box.h);
        }
        for (int i = from; i < settled; ++i) {
            const SDL_FPoint p = m_vertices[static_cast<std::size_t>(indices[i])].position;
            // Without a box the first vertex seeds the bounds; the zeros would stretch them to the
            // top left corner.
            if (!any) {
                left = right = p.x;
                top = bottom = p.y;
                any = true;
            }
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        if (shake.x != 0.0F || shake.y != 0.0F) {
            std::swap(m_vertices, m_still);
        }
        // A pixel of margin round the covered area.
        const SDL_Rect all{0, 0, layer->width, layer->height};
        // For left 10.4 and right 20.2 this gives x 9 and width 10 + 3 = 13, so pixels 9 to 21.
        // The 3 is a margin on each side plus one for rounding left down.
        const SDL_Rect box{static_cast<int>(std::floor(left)) - 1,
                           static_cast<int>(std::floor(top)) - 1,
                           static_cast<int>(std::ceil(right - left)) + 3,
                           static_cast<int>(std::ceil(bottom - top)) + 3};
        if (SDL_IntersectRect(&box, &all, &layer->box) == SDL_FALSE) {
            layer->box = SDL_Rect{0, 0, 0, 0};
        }
        // Advanced even when the box is empty, so triangles outside the output are not drawn
        // again.
        layer->drawn = static_cast<std::uint32_t>(settled);
    }
    if (layer->box.w > 0 && layer->box.h > 0) {
        const Vector2 shake = shakeOffset();
        // The shake's y points up and SDL's down, hence the minus: a shake of (3, 2) moves a box
        // at (9, 40) to (12, 38).
        const SDL_FRect to{static_cast<float>(layer->box.x) + shake.x,
                           static_cast<float>(layer->box.y) - shake.y,
                           static_cast<float>(layer->box.w), static_cast<float>(layer->box.h)};
        SDL_RenderCopyF(m_renderer, layer->texture, &layer->box, &to);
    }
    // Comes after the copy so the unsettled end lies over the settled part, in the batch's order.
    drawTriangles(texture, batch.texture, indices + settled, count - settled);
}

// With `staleOnly`, a layer last used in frame 100 survives frame 130 and goes at 131; without it
// every layer goes.
void SdlRenderer::releaseLayers(bool staleOnly) {
    for (auto it = m_layers.begin(); it != m_layers.end();) {
        if (!staleOnly || m_frame - it->second.lastUsedFrame > kLayerKeepFrames) {
            if (it->second.texture != nullptr) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = m_layers.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform
