#include "platform/render/picture_file.h"

#include "platform/render/png_file.h"

#include <SDL.h>
#ifdef INKPASS_LIBWEBP
#include <webp/decode.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace {

struct Size {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
};

std::uint32_t bigEndian32(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24U) | (std::uint32_t{bytes[1]} << 16U) |
           (std::uint32_t{bytes[2]} << 8U) | std::uint32_t{bytes[3]};
}

std::uint32_t littleEndian(const std::uint8_t* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8U) | bytes[i];
    }
    return value;
}

constexpr std::size_t kHeadBytes = 30;

/// A PNG's size from its IHDR chunk; nothing when the bytes are no PNG.
std::optional<Size> pngSize(const std::array<std::uint8_t, kHeadBytes>& head, std::size_t got) {
    static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P',  'N',  'G',
                                                            '\r', '\n', 0x1A, '\n'};
    if (got < 24 || !std::equal(kSignature.begin(), kSignature.end(), head.begin()) ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    return Size{bigEndian32(head.data() + 16), bigEndian32(head.data() + 20)};
}

/// A WebP's size from its first chunk (lossy VP8, lossless VP8L or extended VP8X).
std::optional<Size> webpSize(const std::array<std::uint8_t, kHeadBytes>& head, std::size_t got) {
    if (got < 20 || std::memcmp(head.data(), "RIFF", 4) != 0 ||
        std::memcmp(head.data() + 8, "WEBP", 4) != 0) {
        return std::nullopt;
    }
    // The first chunk's header, then as much of its data as the size needs (a 1x1 lossless
    // picture is 26 bytes in all).
    const std::uint8_t* chunk = head.data() + 12;
    const std::uint8_t* data = head.data() + 20;
    const std::size_t have = got - 20;
    if (std::memcmp(chunk, "VP8X", 4) == 0 && have >= 10) {
        return Size{littleEndian(data + 4, 3) + 1ULL, littleEndian(data + 7, 3) + 1ULL};
    }
    if (std::memcmp(chunk, "VP8L", 4) == 0 && have >= 5 && data[0] == 0x2F) {
        const std::uint32_t bits = littleEndian(data + 1, 4);
        return Size{(bits & 0x3FFFU) + 1ULL, ((bits >> 14U) & 0x3FFFU) + 1ULL};
    }
    if (std::memcmp(chunk, "VP8 ", 4) == 0 && have >= 10 && data[3] == 0x9D && data[4] == 0x01 &&
        data[5] == 0x2A) {
        return Size{littleEndian(data + 6, 2) & 0x3FFFU, littleEndian(data + 8, 2) & 0x3FFFU};
    }
    return Size{}; // a WebP whose first chunk says nothing of its size: refused below
}

std::string sizeProblem(Size size) {
    if (size.width == 0 || size.height == 0) {
        return "no picture size in its header";
    }
    if (size.width > kMaxPictureSide || size.height > kMaxPictureSide ||
        size.width * size.height > kMaxPicturePixels) {
        return std::to_string(size.width) + "x" + std::to_string(size.height) +
               " pixels is more than a picture may have (" + std::to_string(kMaxPictureSide) +
               " a side, " + std::to_string(kMaxPicturePixels / (1024 * 1024)) + " M pixels)";
    }
    return {};
}

const char* formatName(PictureFormat format) {
    switch (format) {
    case PictureFormat::Png:
        return "not a PNG file";
    case PictureFormat::WebP:
        return "not a WebP file";
    case PictureFormat::Any:
        break;
    }
    return "neither a PNG nor a WebP file";
}

/// `surface`'s pixels (ABGR8888, rows from the top) into `out`, sized to it, rows from the
/// bottom. ABGR8888 is R, G, B, A in memory on little and big endian alike.
void takeRowsFlipped(const SDL_Surface& surface, DecodedPicture& out) {
    out.width = surface.w;
    out.height = surface.h;
    out.pixels = PixelBuffer::forOverwrite(static_cast<std::size_t>(surface.w) *
                                           static_cast<std::size_t>(surface.h));
    const auto* bytes = static_cast<const std::uint8_t*>(surface.pixels);
    const auto rowBytes = static_cast<std::size_t>(surface.w) * sizeof(Color32);
    for (int y = 0; y < surface.h; ++y) {
        std::memcpy(&out.pixels[static_cast<std::size_t>(surface.h - 1 - y) *
                                static_cast<std::size_t>(surface.w)],
                    bytes + static_cast<std::ptrdiff_t>(y) * surface.pitch, rowBytes);
    }
}

/// `from` (ABGR8888) at width x height into `out`, sampled as SDL's renderers sample a texture
/// drawn that much smaller (its linear stretch), so drawing the result at its own size shows
/// what drawing the original scaled would. False, `out` untouched, when SDL cannot.
bool stretchInto(SDL_Surface* from, int width, int height, DecodedPicture& out) {
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    const bool stretched = to != nullptr && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
    if (stretched) {
        takeRowsFlipped(*to, out);
    }
    SDL_FreeSurface(to);
    return stretched;
}

#ifdef INKPASS_LIBWEBP
// A WebP's data goes to libwebp this much at a time, the stop token asked between: a 1080x1080
// lossless picture of 40 KB decodes in about ten slices.
constexpr std::size_t kWebpSliceBytes = 4096;

/// Runs libwebp's incremental decoder over `bytes` (all read already) a slice at a time, so
/// `stop` (not null) can end it between two slices.
VP8StatusCode decodeWebpSlices(const std::vector<std::uint8_t>& bytes, WebPDecoderConfig& config,
                               const DecodeStop& stop, bool& stopped) {
    WebPIDecoder* decoder = WebPIDecode(nullptr, 0, &config);
    if (decoder == nullptr) {
        return VP8_STATUS_OUT_OF_MEMORY;
    }
    VP8StatusCode status = VP8_STATUS_SUSPENDED;
    for (std::size_t fed = 0; status == VP8_STATUS_SUSPENDED && fed < bytes.size();) {
        if (stop->load(std::memory_order_relaxed)) {
            stopped = true;
            break;
        }
        fed = std::min(bytes.size(), fed + kWebpSliceBytes);
        // The bytes stay where they are: each call sees all of them up to `fed`.
        status = WebPIUpdate(decoder, bytes.data(), fed);
    }
    WebPIDelete(decoder);
    return status;
}

/// Decodes the WebP in `rw` straight into `out`'s pixels at `scale`, rows bottom-up (no copies
/// between): "" or why not.
std::string decodeWebpUnguarded(SDL_RWops* rw, DecodedPicture& out, float scale,
                                const DecodeStop& stop) {
    const Sint64 size = SDL_RWsize(rw);
    if (size <= 0) {
        return "cannot read it";
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (SDL_RWread(rw, bytes.data(), 1, bytes.size()) != bytes.size()) {
        return "cannot read it";
    }
    WebPDecoderConfig config;
    if (WebPInitDecoderConfig(&config) == 0 ||
        WebPGetFeatures(bytes.data(), bytes.size(), &config.input) != VP8_STATUS_OK) {
        return "not a WebP picture libwebp can read";
    }
    const int w = config.input.width;
    const int h = config.input.height;
    if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide ||
        static_cast<unsigned long long>(w) * static_cast<unsigned long long>(h) >
            kMaxPicturePixels) {
        return "decodes to " + std::to_string(w) + "x" + std::to_string(h);
    }
    out.fileWidth = w;
    out.fileHeight = h;
    out.width = scaledPictureSide(w, scale);
    out.height = scaledPictureSide(h, scale);
    if (out.width != w || out.height != h) {
        // Averaged over premultiplied pixels, so transparent ones lend no colour to the edges.
        config.options.use_scaling = 1;
        config.options.scaled_width = out.width;
        config.options.scaled_height = out.height;
    }
    // Every pixel is libwebp's to write; a decode that fails hands out none of them (fail()).
    out.pixels = PixelBuffer::forOverwrite(static_cast<std::size_t>(out.width) *
                                           static_cast<std::size_t>(out.height));
    config.output.colorspace = MODE_RGBA; // R, G, B, A bytes: Color32's layout
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = reinterpret_cast<std::uint8_t*>(out.pixels.data());
    config.output.u.RGBA.stride = out.width * static_cast<int>(sizeof(Color32));
    config.output.u.RGBA.size = out.pixels.size() * sizeof(Color32);
    config.options.flip = 1; // our rows count from the bottom
    bool stopped = false;
    const VP8StatusCode status = stop ? decodeWebpSlices(bytes, config, stop, stopped)
                                      : WebPDecode(bytes.data(), bytes.size(), &config);
    WebPFreeDecBuffer(&config.output);
    if (stopped) {
        return kDecodeStopped;
    }
    if (status == VP8_STATUS_OUT_OF_MEMORY) {
        return "out of memory to decode it (" + std::to_string(out.width) + "x" +
               std::to_string(out.height) + ")";
    }
    if (status == VP8_STATUS_SUSPENDED) {
        return "the WebP data ends before the picture does";
    }
    if (status != VP8_STATUS_OK) {
        return "corrupt WebP data (libwebp status " + std::to_string(static_cast<int>(status)) +
               ")";
    }
    return {};
}

std::string decodeWebp(SDL_RWops* rw, DecodedPicture& out, float scale, const DecodeStop& stop) {
    try {
        return decodeWebpUnguarded(rw, out, scale, stop);
    } catch (const std::bad_alloc&) {
        return "out of memory to decode it";
    }
}
#else
std::string decodeWebp(SDL_RWops* /*rw*/, DecodedPicture& /*out*/, float /*scale*/,
                       const DecodeStop& /*stop*/) {
    return "a WebP picture, and this build has no WebP decoder (its assets are PNG)";
}
#endif

/// Opens `path` and reads its size from its header, with the checks made before decoding: the
/// file, at its start again, and whether it is a WebP; or why not (the file is closed then).
struct OpenedPicture {
    SDL_RWops* rw = nullptr;
    Size size;
    bool webp = false;
    std::string problem;
};

OpenedPicture openPicture(const std::string& path, PictureFormat format) {
    OpenedPicture opened;
    opened.rw = SDL_RWFromFile(path.c_str(), "rb");
    if (opened.rw == nullptr) {
        opened.problem = SDL_GetError();
        return opened;
    }
    std::array<std::uint8_t, kHeadBytes> head{};
    const std::size_t got = SDL_RWread(opened.rw, head.data(), 1, head.size());
    SDL_RWseek(opened.rw, 0, RW_SEEK_SET);
    std::optional<Size> size;
    if (format != PictureFormat::WebP) {
        size = pngSize(head, got);
    }
    if (!size && format != PictureFormat::Png) {
        size = webpSize(head, got);
        opened.webp = size.has_value();
    }
    opened.problem = size ? sizeProblem(*size) : formatName(format);
    if (!opened.problem.empty()) {
        SDL_RWclose(opened.rw);
        opened.rw = nullptr;
        return opened;
    }
    opened.size = *size;
    return opened;
}

std::string cannotLoad(const std::string& path, const std::string& why) {
    return "cannot load picture " + path + ": " + why;
}

} // namespace

int scaledPictureSide(int side, float scale) {
    if (!(scale < 1.0F) || !(scale > 0.0F)) {
        return side;
    }
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(side) * scale)));
}

PictureHeader readPictureHeader(const std::string& path, PictureFormat format, float scale) {
    PictureHeader header;
    OpenedPicture opened = openPicture(path, format);
    if (opened.rw == nullptr) {
        header.error = cannotLoad(path, opened.problem);
        return header;
    }
    SDL_RWclose(opened.rw);
    // Checked against kMaxPictureSide already: the sides fit an int.
    header.fileWidth = static_cast<int>(opened.size.width);
    header.fileHeight = static_cast<int>(opened.size.height);
    header.width = scaledPictureSide(header.fileWidth, scale);
    header.height = scaledPictureSide(header.fileHeight, scale);
    return header;
}

DecodedPicture decodePictureFile(const std::string& path, PictureFormat format, float scale,
                                 const DecodeStop& stop) {
    DecodedPicture out;
    auto fail = [&](const std::string& why) {
        out = DecodedPicture{};
        out.error = cannotLoad(path, why);
        return std::move(out);
    };
    OpenedPicture opened = openPicture(path, format);
    if (opened.rw == nullptr) {
        return fail(opened.problem);
    }
    SDL_RWops* rw = opened.rw;
    const bool webp = opened.webp;
    if (webp) {
        const std::string problem = decodeWebp(rw, out, scale, stop);
        SDL_RWclose(rw);
        return problem.empty() ? std::move(out) : fail(problem);
    }
    // Straight into the picture's rows, bottom-up, at its own size. A smaller one is sampled
    // from the decoded rows; when SDL cannot, the full picture still draws right, only bigger
    // in memory.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> full(nullptr, SDL_FreeSurface);
    auto rowsAt = [&](int w, int h, std::ptrdiff_t& stride) -> std::uint8_t* {
        if (!sizeProblem(Size{static_cast<std::uint64_t>(std::max(w, 0)),
                              static_cast<std::uint64_t>(std::max(h, 0))})
                 .empty()) {
            return nullptr; // the header said otherwise
        }
        out.fileWidth = w;
        out.fileHeight = h;
        if (scaledPictureSide(w, scale) != w || scaledPictureSide(h, scale) != h) {
            full.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888));
            if (full) {
                stride = full->pitch;
                return static_cast<std::uint8_t*>(full->pixels);
            }
        }
        out.width = w;
        out.height = h;
        out.pixels =
            PixelBuffer::forOverwrite(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        stride = -static_cast<std::ptrdiff_t>(w) * static_cast<std::ptrdiff_t>(sizeof(Color32));
        return reinterpret_cast<std::uint8_t*>(
            &out.pixels[static_cast<std::size_t>(h - 1) * static_cast<std::size_t>(w)]);
    };
    try {
        const std::string problem = decodePng(rw, rowsAt);
        SDL_RWclose(rw);
        rw = nullptr;
        if (!problem.empty()) {
            return fail(problem);
        }
        if (full) {
            const int width = scaledPictureSide(full->w, scale);
            const int height = scaledPictureSide(full->h, scale);
            if (!stretchInto(full.get(), width, height, out)) {
                takeRowsFlipped(*full, out);
            }
        }
    } catch (const std::bad_alloc&) {
        if (rw != nullptr) {
            SDL_RWclose(rw);
        }
        return fail("out of memory to decode it");
    }
    return out;
}

} // namespace platform
