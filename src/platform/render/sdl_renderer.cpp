#include "platform/render/sdl_renderer.h"

#include "platform/core/debug_log.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

namespace platform {

namespace {

// Uploads not drawn for this many frames are released (a level's pictures after it ends).
constexpr long long kUploadKeepFrames = 30;
// Pixels converted for upload at a time (256 KB).
constexpr int kStagingPixels = 64 * 1024;

// Clamps before scaling so the cast cannot wrap, and rounds to nearest: 0.5 gives 127.5, stored as
// 128.
std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0F, 1.0F) * 255.0F));
}

bool sameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

/// One row of RGBA pixels as ARGB8888; returns their alphas ANDed.
std::uint8_t toArgb(const Color32* from, std::uint32_t* to, int count) {
    std::uint8_t alphas = 0xFF;
    int x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Two pixels a step, as one 64-bit word: R and B trade places. (The game is built for
        // size, so no compiler vectorises the plain loop.)
        std::uint64_t all = ~std::uint64_t{0};
        for (; x + 2 <= count; x += 2) {
            std::uint64_t pair = 0;
            std::memcpy(&pair, from + x, sizeof pair);
            all &= pair;
            pair = (pair & 0xFF00FF00FF00FF00ULL) | ((pair >> 16U) & 0x000000FF000000FFULL) |
                   ((pair << 16U) & 0x00FF000000FF0000ULL);
            std::memcpy(to + x, &pair, sizeof pair);
        }
        alphas = static_cast<std::uint8_t>((all >> 24U) & (all >> 56U));
    }
    for (; x < count; ++x) {
        const Color32 c = from[x];
        alphas &= c.a;
        to[x] = (std::uint32_t{c.a} << 24U) | (std::uint32_t{c.r} << 16U) |
                (std::uint32_t{c.g} << 8U) | std::uint32_t{c.b};
    }
    return alphas;
}

} // namespace

SdlRenderer::~SdlRenderer() {
    releaseRenderer();
}

void SdlRenderer::adopt(SDL_Renderer* renderer) {
    m_renderer = renderer;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    m_software = renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
                 (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    chooseLayers();
}

void SdlRenderer::releaseRenderer() {
    releaseLayers(false);
    if (m_kept != nullptr) {
        SDL_DestroyTexture(m_kept);
        m_kept = nullptr;
    }
    m_keptValid = false;
    for (auto& [serial, upload] : m_uploads) {
        SDL_DestroyTexture(upload.texture);
    }
    m_uploads.clear();
    if (m_renderer != nullptr) {
        SDL_DestroyRenderer(m_renderer);
        m_renderer = nullptr;
    }
}

void SdlRenderer::keepFrames() {
#ifdef __EMSCRIPTEN__
    m_keepFrames = false; // the page's frames are driven and composited by the browser
#else
    m_keepFrames = m_renderer != nullptr && SDL_RenderTargetSupported(m_renderer) == SDL_TRUE;
#endif
}

bool SdlRenderer::bindKeptFrame() {
    if (!m_keepFrames) {
        return false;
    }
    SDL_SetRenderTarget(m_renderer, nullptr);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    if (m_kept == nullptr || w != m_keptWidth || h != m_keptHeight) {
        if (m_kept != nullptr) {
            SDL_DestroyTexture(m_kept);
        }
        m_keptValid = false;
        m_kept = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   std::max(w, 1), std::max(h, 1));
        if (m_kept == nullptr) {
            Debug::logWarning(std::string("Renderer: frames go straight to the window (no "
                                          "texture to keep them in: ") +
                              SDL_GetError() + ")");
            m_keepFrames = false;
            return false;
        }
        SDL_SetTextureBlendMode(m_kept, SDL_BLENDMODE_NONE);
        m_keptWidth = w;
        m_keptHeight = h;
    }
    if (SDL_SetRenderTarget(m_renderer, m_kept) != 0) {
        Debug::logWarning(std::string("Renderer: frames go straight to the window (") +
                          SDL_GetError() + ")");
        SDL_DestroyTexture(m_kept);
        m_kept = nullptr;
        m_keptValid = false;
        m_keepFrames = false;
        return false;
    }
    return true;
}

void SdlRenderer::startFrame(Color clear) {
    ++m_frame;
    m_drawingKept = bindKeptFrame();
    SDL_RenderSetViewport(m_renderer, nullptr);
    applyOutputScale();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clear = SDL_Color{toByte(clear.r), toByte(clear.g), toByte(clear.b), toByte(clear.a)};
    SDL_SetRenderDrawColor(m_renderer, m_clear.r, m_clear.g, m_clear.b, m_clear.a);
    m_clearPending = false;
}

void SdlRenderer::beginFrame(Color clear) {
    startFrame(clear);
    if (m_software) {
        m_clearPending = true; // a frame whose first draw covers it all needs none
    } else {
        SDL_RenderClear(m_renderer);
    }
    m_keptValid = m_drawingKept; // drawn whole from here on
}

void SdlRenderer::clearUnlessCovered(const DrawList* list) {
    if (!m_clearPending) {
        return;
    }
    m_clearPending = false;
    if (list != nullptr && !list->batches().empty()) {
        const DrawBatch& first = list->batches().front();
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
        float scaleX = 1.0F;
        float scaleY = 1.0F;
        SDL_RenderGetScale(m_renderer, &scaleX, &scaleY);
        const int* q = list->indices().data() + first.firstIndex;
        if (first.texture == nullptr && first.layer.id == 0 && first.indexCount >= 6 &&
            scaleX == 1.0F && scaleY == 1.0F && q[3] == q[0] && q[4] == q[2]) {
            const auto rect = filledRect(q);
            if (rect && rect->color.a == 0xFF && rect->area.x <= 0 && rect->area.y <= 0 &&
                rect->area.x + rect->area.w >= w && rect->area.y + rect->area.h >= h) {
                return; // its opaque fill replaces every pixel the clear would set
            }
        }
    }
    SDL_SetRenderDrawColor(m_renderer, m_clear.r, m_clear.g, m_clear.b, m_clear.a);
    SDL_RenderClear(m_renderer);
}

bool SdlRenderer::keepsLastFrame() const {
    if (m_kept == nullptr || !m_keptValid) {
        return false;
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return w == m_keptWidth && h == m_keptHeight;
}

void SdlRenderer::beginFrame(Color clear, const PixelRect& area) {
    if (!keepsLastFrame()) {
        beginFrame(clear);
        return;
    }
    startFrame(clear);
    // The clip is in window pixels like the draw list, but from the top.
    const SDL_Rect clip{area.x, height() - (area.y + area.height), area.width, area.height};
    SDL_RenderSetClipRect(m_renderer, &clip);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE); // a clear of the area only
    SDL_RenderFillRect(m_renderer, &clip);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

SDL_Texture* SdlRenderer::textureFor(const Texture2D& texture) {
    Upload& upload = m_uploads[texture.serial()];
    upload.lastUsedFrame = m_frame;
    if (upload.texture != nullptr && upload.version == texture.version()) {
        return upload.texture;
    }
    const int w = texture.width();
    const int h = texture.height();
    if (upload.texture == nullptr) {
        // The software renderer's streaming textures are its own pixels, written in place.
        const int access = m_software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
        upload.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
        if (upload.texture == nullptr) {
            Debug::logError("Renderer: cannot upload texture " + texture.name() + ": " +
                            SDL_GetError());
            m_uploads.erase(texture.serial());
            return nullptr;
        }
        SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(upload.texture, SDL_ScaleModeLinear);
    }
    // The texture keeps rows bottom-up and RGBA bytes; SDL wants rows top-down, and ARGB8888
    // is what its software blitters are fastest with.
    const auto pixels = texture.pixels();
    auto row = [&](int y) { // from the top
        return &pixels[static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w)];
    };
    std::uint8_t alphas = 0xFF; // every pixel's alpha ANDed: 255 when none shows what is below
    void* locked = nullptr;
    int pitch = 0;
    if (m_software && SDL_LockTexture(upload.texture, nullptr, &locked, &pitch) == 0) {
        for (int y = 0; y < h; ++y) {
            alphas &= toArgb(
                row(y),
                static_cast<std::uint32_t*>(static_cast<void*>(
                    static_cast<std::uint8_t*>(locked) + static_cast<std::ptrdiff_t>(y) * pitch)),
                w);
        }
        SDL_UnlockTexture(upload.texture);
    } else {
        // Converted a band of rows at a time, so a big picture needs no second full-size
        // buffer.
        const int bandRows = std::max(1, std::min(h, kStagingPixels / w));
        m_staging.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(bandRows));
        for (int top = 0; top < h; top += bandRows) {
            const int rows = std::min(bandRows, h - top);
            for (int r = 0; r < rows; ++r) {
                alphas &= toArgb(
                    row(top + r),
                    &m_staging[static_cast<std::size_t>(r) * static_cast<std::size_t>(w)], w);
            }
            const SDL_Rect band{0, top, w, rows};
            SDL_UpdateTexture(upload.texture, &band, m_staging.data(), w * 4);
        }
    }
    upload.version = texture.version();
    upload.opaque = alphas == 0xFF;
    return upload.texture;
}

void SdlRenderer::draw(const DrawList& list) {
    if (list.empty()) {
        return;
    }
    const float height = static_cast<float>(this->height());
    const Vector2 shake = shakeOffset();
    const auto& source = list.vertices();
    m_vertices.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        const DrawVertex& v = source[i];
        m_vertices[i] =
            SDL_Vertex{SDL_FPoint{v.position.x + shake.x, height - (v.position.y + shake.y)},
                       SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                       SDL_FPoint{v.uv.x, 1.0F - v.uv.y}};
    }
    clearUnlessCovered(&list);
    m_still.clear(); // made when a layer needs it
    for (const DrawBatch& batch : list.batches()) {
        if (batch.indexCount == 0) {
            continue;
        }
        SDL_Texture* texture = nullptr;
        if (batch.texture != nullptr) {
            texture = textureFor(*batch.texture);
            if (texture == nullptr) {
                continue;
            }
        }
        if (batch.layer.id != 0 && batch.layer.settledIndexCount > 0) {
            drawLayered(list, batch, texture);
            continue;
        }
        drawTriangles(texture, batch.texture, list.indices().data() + batch.firstIndex,
                      static_cast<int>(batch.indexCount));
    }
}

void SdlRenderer::drawTriangles(SDL_Texture* texture, const Texture2D* source, const int* indices,
                                int count) {
    if (count <= 0) {
        return;
    }
    if (texture == nullptr || source == nullptr) {
        drawColoured(indices, count);
        return;
    }
    drawTextured(texture, *source, indices, count);
}

void SdlRenderer::drawColoured(const int* indices, int count) {
    // Opaque colour covers what is below whatever the mode; drawn without blending, SDL's
    // software renderer fills it straight into the target, not through a surface the size of
    // each triangle's box. There, upright rectangles are filled as rectangles: their triangles
    // would cover the same pixels, a pixel at a time.
    float scaleX = 1.0F;
    float scaleY = 1.0F;
    SDL_RenderGetScale(m_renderer, &scaleX, &scaleY);
    const bool fillsRects = m_software && scaleX == 1.0F && scaleY == 1.0F;
    auto opaque = [&](const int* triangle) {
        return std::all_of(triangle, triangle + 3, [&](int i) {
            return m_vertices[static_cast<std::size_t>(i)].color.a == 0xFF;
        });
    };
    m_pending.clear();
    bool pendingOpaque = false;
    auto flush = [&] {
        if (m_pending.empty()) {
            return;
        }
        if (pendingOpaque) {
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        }
        SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(),
                           static_cast<int>(m_vertices.size()), m_pending.data(),
                           static_cast<int>(m_pending.size()));
        if (pendingOpaque) {
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        }
        m_pending.clear();
    };
    int t = 0;
    while (t + 3 <= count) {
        const int* q = indices + t;
        const bool solid = opaque(q);
        if (solid && fillsRects && t + 6 <= count && q[3] == q[0] && q[4] == q[2]) {
            if (const auto rect = filledRect(q)) {
                flush();
                if (rect->area.w > 0 && rect->area.h > 0) {
                    SDL_SetRenderDrawColor(m_renderer, rect->color.r, rect->color.g, rect->color.b,
                                           rect->color.a);
                    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
                    SDL_RenderFillRect(m_renderer, &rect->area);
                    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
                }
                t += 6;
                continue;
            }
        }
        if (solid != pendingOpaque) {
            flush();
            pendingOpaque = solid;
        }
        m_pending.insert(m_pending.end(), q, q + 3);
        t += 3;
    }
    flush();
}

std::optional<SdlRenderer::FilledRect> SdlRenderer::filledRect(const int* q) {
    // q: bl, tl, tr, (bl, tr,) br as DrawList lays a quad out.
    const SDL_Vertex& bl = m_vertices[static_cast<std::size_t>(q[0])];
    const SDL_Vertex& tl = m_vertices[static_cast<std::size_t>(q[1])];
    const SDL_Vertex& tr = m_vertices[static_cast<std::size_t>(q[2])];
    const SDL_Vertex& br = m_vertices[static_cast<std::size_t>(q[5])];
    if (bl.position.x != tl.position.x || tr.position.x != br.position.x ||
        tl.position.y != tr.position.y || bl.position.y != br.position.y ||
        !sameColor(bl.color, tl.color) || !sameColor(bl.color, tr.color) ||
        !sameColor(bl.color, br.color)) {
        return std::nullopt;
    }
    // SDL's software renderer cuts a triangle's corners to whole pixels toward zero (at an
    // output scale of 1); the two triangles then cover the rectangle between them.
    constexpr float kLimit = 1e6F;
    auto whole = [](float v, int& out) {
        if (!(std::fabs(v) < kLimit)) {
            return false; // far off (or not a number): left to the triangles
        }
        out = static_cast<int>(v);
        return true;
    };
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;
    if (!whole(tl.position.x, x0) || !whole(tr.position.x, x1) || !whole(tl.position.y, y0) ||
        !whole(bl.position.y, y1)) {
        return std::nullopt;
    }
    return FilledRect{
        SDL_Rect{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)},
        bl.color};
}

bool SdlRenderer::copyQuad(SDL_Texture* texture, const Texture2D& source, bool opaque,
                           const int* q) {
    // q: bl, tl, tr, (bl, tr,) br as DrawList lays a quad out.
    const SDL_Vertex& bl = m_vertices[static_cast<std::size_t>(q[0])];
    const SDL_Vertex& tl = m_vertices[static_cast<std::size_t>(q[1])];
    const SDL_Vertex& tr = m_vertices[static_cast<std::size_t>(q[2])];
    const SDL_Vertex& br = m_vertices[static_cast<std::size_t>(q[5])];
    auto same = [](float a, float b) { return std::fabs(a - b) < 1e-4F; };
    if (!same(bl.tex_coord.x, tl.tex_coord.x) || !same(tr.tex_coord.x, br.tex_coord.x) ||
        !same(bl.tex_coord.y, br.tex_coord.y) || !same(tl.tex_coord.y, tr.tex_coord.y) ||
        !sameColor(bl.color, tl.color) || !sameColor(bl.color, tr.color) ||
        !sameColor(bl.color, br.color)) {
        return false;
    }
    const float ax = tr.position.x - tl.position.x; // along the top edge
    const float ay = tr.position.y - tl.position.y;
    const float bx = bl.position.x - tl.position.x; // down the left edge
    const float by = bl.position.y - tl.position.y;
    const float w = std::sqrt(ax * ax + ay * ay);
    const float h = std::sqrt(bx * bx + by * by);
    if (w < 1e-3F || h < 1e-3F) {
        return true; // nothing to see
    }
    const bool rectangle = std::fabs(ax * bx + ay * by) < 1e-3F * w * h &&
                           same(br.position.x, bl.position.x + ax) &&
                           same(br.position.y, bl.position.y + ay);
    if (!rectangle) {
        return false; // sheared: only triangles can draw it
    }
    int flip = SDL_FLIP_NONE;
    if (ax * by - ay * bx < 0) {
        flip |= SDL_FLIP_VERTICAL; // mirrored on screen
    }
    float u0 = tl.tex_coord.x;
    float u1 = tr.tex_coord.x;
    float v0 = tl.tex_coord.y; // SDL's v: 0 at the texture's top row
    float v1 = bl.tex_coord.y;
    if (u1 < u0) {
        std::swap(u0, u1);
        flip ^= SDL_FLIP_HORIZONTAL;
    }
    if (v1 < v0) {
        std::swap(v0, v1);
        flip ^= SDL_FLIP_VERTICAL;
    }
    const auto tw = static_cast<float>(source.width());
    const auto th = static_cast<float>(source.height());
    const SDL_Rect src{static_cast<int>(std::lround(u0 * tw)),
                       static_cast<int>(std::lround(v0 * th)),
                       static_cast<int>(std::lround((u1 - u0) * tw)),
                       static_cast<int>(std::lround((v1 - v0) * th))};
    if (src.w <= 0 || src.h <= 0) {
        return true;
    }
    const float cx = (tl.position.x + br.position.x) * 0.5F;
    const float cy = (tl.position.y + br.position.y) * 0.5F;
    const SDL_FRect dst{cx - w * 0.5F, cy - h * 0.5F, w, h};
    const double angle = std::atan2(ay, ax) * 180.0 / 3.14159265358979323846;
    SDL_SetTextureColorMod(texture, bl.color.r, bl.color.g, bl.color.b);
    SDL_SetTextureAlphaMod(texture, bl.color.a);
    if (flip == SDL_FLIP_NONE && std::fabs(angle) < 1e-3) {
        // Opaque pixels at full colour replace what is below: a plain copy (SDL's software
        // renderer then stretches straight into the target) gives the pixels blending would.
        const bool plain = opaque && bl.color.r == 0xFF && bl.color.g == 0xFF &&
                           bl.color.b == 0xFF && bl.color.a == 0xFF;
        SDL_SetTextureBlendMode(texture, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(m_renderer, texture, &src, &dst);
    } else {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(m_renderer, texture, &src, &dst, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    return true;
}

void SdlRenderer::drawTextured(SDL_Texture* texture, const Texture2D& source, const int* indices,
                               int count) {
    // SDL 2.26's software triangle blitter maps texture coordinates onto one texel too few
    // (a 2-texel texture shows only its first), so rectangles go through the copy path, which
    // samples correctly on every backend; only other shapes are drawn as triangles.
    const auto upload = m_uploads.find(source.serial());
    const bool opaque = upload != m_uploads.end() && upload->second.opaque;
    m_pending.clear();
    auto flush = [&] {
        if (!m_pending.empty()) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(m_renderer, texture, m_vertices.data(),
                               static_cast<int>(m_vertices.size()), m_pending.data(),
                               static_cast<int>(m_pending.size()));
            m_pending.clear();
        }
    };
    int t = 0;
    while (t + 3 <= count) {
        const int* q = indices + t;
        const bool quadPattern = t + 6 <= count && q[3] == q[0] && q[4] == q[2];
        if (quadPattern) {
            flush();
            if (copyQuad(texture, source, opaque, q)) {
                t += 6;
                continue;
            }
        }
        m_pending.insert(m_pending.end(), q, q + 3);
        t += 3;
    }
    flush();
}

void SdlRenderer::endFrame() {
    clearUnlessCovered(nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    takeRequestedScreenshot();
    if (m_drawingKept) {
        m_drawingKept = false;
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderSetViewport(m_renderer, nullptr);
        SDL_RenderCopy(m_renderer, m_kept, nullptr, nullptr);
    }
    SDL_RenderPresent(m_renderer);
    if (m_frame % 30 == 0) {
        releaseStaleUploads();
        releaseLayers(true);
    }
}

void SdlRenderer::releaseStaleUploads() {
    for (auto it = m_uploads.begin(); it != m_uploads.end();) {
        if (m_frame - it->second.lastUsedFrame > kUploadKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = m_uploads.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<Color32> SdlRenderer::readPixels() {
    int outW = 0;
    int outH = 0;
    // This size is in output pixels, while width() and height() count window pixels.
    SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
    std::vector<Color32> out(static_cast<std::size_t>(std::max(outW, 0)) *
                             static_cast<std::size_t>(std::max(outH, 0)));
    if (out.empty()) {
        return out;
    }
    // Reading covers the viewport only: widen it to the whole target and undo the scale first.
    float scaleX = 1.0F;
    float scaleY = 1.0F;
    SDL_RenderGetScale(m_renderer, &scaleX, &scaleY);
    SDL_RenderSetScale(m_renderer, 1.0F, 1.0F);
    SDL_RenderSetViewport(m_renderer, nullptr);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, out.data(), outW * 4) !=
        0) {
        Debug::logError(std::string("Renderer: cannot read pixels: ") + SDL_GetError());
        out.clear();
    }
    // The scale is put back so that drawing can go on in the same frame; the viewport stays on the
    // whole target.
    SDL_RenderSetScale(m_renderer, scaleX, scaleY);
    const int w = width();
    const int h = height();
    // A failed read leaves through here as an empty vector, which screenshot reports as no frame.
    if (out.empty() || (w == outW && h == outH)) {
        return out;
    }
    // A HiDPI window has more output pixels than window pixels: sample down to window pixels.
    std::vector<Color32> scaled(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Takes the nearest pixel without averaging: from 1920 output rows to 960, row 10 reads
        // row 20.
        const int sy = std::min(outH - 1, y * outH / h);
        for (int x = 0; x < w; ++x) {
            const int sx = std::min(outW - 1, x * outW / w);
            scaled[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                   static_cast<std::size_t>(x)] =
                out[static_cast<std::size_t>(sy) * static_cast<std::size_t>(outW) +
                    static_cast<std::size_t>(sx)];
        }
    }
    return scaled;
}

} // namespace platform
