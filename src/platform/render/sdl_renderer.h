#pragma once

// Shared part of the two SDL backends (private to the render module).

#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

class Texture2D;

class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;

    void beginFrame(Color clear) override;
    [[nodiscard]] bool keepsLastFrame() const override;
    void beginFrame(Color clear, const PixelRect& area) override;
    void draw(const DrawList& list) override;
    void endFrame() override;
    [[nodiscard]] std::vector<Color32> readPixels() override;
    [[nodiscard]] int uploadedTextureCount() const override {
        return static_cast<int>(m_uploads.size());
    }
    [[nodiscard]] int keptLayerCount() const override { return static_cast<int>(m_layers.size()); }

protected:
    SdlRenderer() = default;
    /// Takes the SDL renderer (which the subclass made) and sets the shared state up.
    void adopt(SDL_Renderer* renderer);
    /// Drops every upload and the SDL renderer; subclasses call it before freeing their target.
    void releaseRenderer();
    [[nodiscard]] SDL_Renderer* sdl() const { return m_renderer; }
    /// Pixels of the output per window pixel (HiDPI windows have more than one).
    virtual void applyOutputScale() {}
    /// Frames are drawn into a texture of the output's size that is then copied to the
    /// output, so the last frame stays whole and the next may redraw a part of it.
    void keepFrames();

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
        long long lastUsedFrame = 0;
        bool opaque = false; // no pixel with alpha below 255
    };
    /// The settled triangles of a layered batch (DrawLayer), drawn so far, without the shake.
    struct Layer {
        SDL_Texture* texture = nullptr; // output-sized target
        int width = 0;
        int height = 0;
        std::uint32_t version = 0;
        std::uint32_t drawn = 0; // settled indices in the texture
        Color32 ink;
        SDL_Rect box{0, 0, 0, 0}; // what they cover, from the top
        long long lastUsedFrame = 0;
    };
    SDL_Texture* textureFor(const Texture2D& texture);
    void drawTextured(SDL_Texture* texture, const Texture2D& source, const int* indices, int count);
    /// Draws two triangles forming a rectangle as one texture copy; false when they do not.
    /// `opaque`: the upload has no translucent pixel.
    bool copyQuad(SDL_Texture* texture, const Texture2D& source, bool opaque, const int* quad);
    void drawTriangles(SDL_Texture* texture, const Texture2D* source, const int* indices,
                       int count);
    void drawColoured(const int* indices, int count);
    struct FilledRect {
        SDL_Rect area; // the target's pixels, from the top
        SDL_Color color;
    };
    /// The pixels two triangles of one colour forming an upright rectangle cover in SDL's
    /// software renderer; none when they do not form one.
    std::optional<FilledRect> filledRect(const int* quad);
    void releaseStaleUploads();
    // Layers (sdl_renderer_layers.cpp): only a software renderer drawing straight to its
    // output keeps them; a GPU draws the triangles faster than it would copy a layer.
    void chooseLayers();
    void drawLayered(const DrawList& list, const DrawBatch& batch, SDL_Texture* texture);
    Layer* layerFor(const DrawLayer& wanted, int width, int height);
    void releaseLayers(bool staleOnly);
    /// Makes the kept frame the target, (re)made at the output's size; false when there is
    /// none (not wanted, or SDL could not make one: frames then go straight to the output).
    bool bindKeptFrame();
    void startFrame(Color clear);
    /// The frame's clear, when one is due and `list` (null: none) does not begin by covering
    /// the whole output with opaque colour.
    void clearUnlessCovered(const DrawList* list);

    SDL_Renderer* m_renderer = nullptr;
    std::unordered_map<std::uint64_t, Upload> m_uploads;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_pending; // triangles waiting to go out in one call
    std::vector<std::uint32_t> m_staging;
    long long m_frame = 0;
    bool m_keepFrames = false;
    SDL_Texture* m_kept = nullptr; // the last frame, whole, when m_keptValid
    int m_keptWidth = 0;           // output pixels
    int m_keptHeight = 0;
    bool m_keptValid = false;
    bool m_drawingKept = false; // this frame goes to m_kept
    bool m_layersWanted = false;
    SDL_Color m_clear{0, 0, 0, 0};
    bool m_clearPending = false; // the software renderer's clear waits for the first draw
    bool m_software = false;     // SDL's software renderer (it rasterises triangles itself)
    std::unordered_map<std::uint64_t, Layer> m_layers;
    std::vector<SDL_Vertex> m_still; // the list's vertices without the shake, for layers
};

std::unique_ptr<Renderer> createWindowRenderer(const RendererOptions& options);
std::unique_ptr<Renderer> createOffscreenRenderer(const RendererOptions& options);

} // namespace platform
