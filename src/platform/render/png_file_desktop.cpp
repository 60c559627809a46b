/*
 * Reads and writes PNG pictures with libpng, as RGBA8 rows at addresses the caller chooses.
 * Decoding first reads the header and sets up the transforms, then asks the caller for room, and
 * only then decodes the rows into it. Encoding opens the file once libpng's structs exist, and
 * removes it again if writing or closing fails. In both directions a PngContext carries the error
 * text from libpng's callback back to the function that returns it.
 */
#include "platform/render/png_file.h"

#include "platform/render/picture_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

// libpng reports errors by longjmp. Each call that may end so runs in a function of its own that
// holds no object with a destructor, so the jump never skips one; the callbacks are plain data.

namespace platform {

namespace {

struct PngContext {
    // Borrowed from decodePng's caller and not closed here; stays null while encoding.
    SDL_RWops* rw = nullptr;
    // A fixed array, so storing the text allocates nothing just before the jump; longer messages
    // are cut to 159 characters.
    char message[160] = {};
};

PngContext& contextOf(png_structp png) {
    return *static_cast<PngContext*>(png_get_error_ptr(png));
}

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    std::snprintf(contextOf(png).message, sizeof contextOf(png).message, "%s",
                  message != nullptr ? message : "unknown error");
    // Lands in the setjmp of whichever step is running, which then returns false. libpng does not
    // allow an error callback to return.
    png_longjmp(png, 1);
}

void onWarning(png_structp /*png*/, png_const_charp /*message*/) {
    // A known-incorrect colour profile and the like: the pixels are still right.
}

void readFromRw(png_structp png, png_bytep data, png_size_t length) {
    if (SDL_RWread(contextOf(png).rw, data, 1, length) != length) {
        // Does not return: a short read ends in onError, so libpng never goes on with a partly
        // filled buffer.
        png_error(png, "the data ends before the picture does");
    }
}

/// The header, and every transform that turns what the file holds into RGBA8.
bool readHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
    // setjmp gives 0 when first called and non-zero when an error jumps back here. Each step sets
    // its own, because a jump to a function that has already returned is undefined.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_read_info(png, info);
    int depth = 0;
    int colour = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
    // Asked before the transforms are chosen: transparency given by tRNS becomes the alpha
    // channel, so no opaque one may be added for it below.
    const bool keyed = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_strip_16(png);
    png_set_packing(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (keyed) {
        png_set_tRNS_to_alpha(png); // a transparent colour, or a palette's alpha
    }
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // Only pictures with no alpha of either kind get an opaque one. An 8-bit grey pixel of 1 byte
    // has become 3 by now, and this makes it 4.
    if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !keyed) {
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    // Has to follow every transform: it works out the row size they lead to, which decodePng
    // checks before it asks for room.
    png_read_update_info(png, info);
    return true;
}

bool readRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_read_image(png, rows);
    return true;
}

std::string failure(const PngContext& context) {
    return std::string("Error reading the PNG file: ") + context.message;
}

struct ReadStruct {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Also runs when creation failed halfway: a null png is ignored, and a null info is not passed
    // on.
    ~ReadStruct() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

bool writeRows(png_structp png, png_infop info, std::FILE* file, png_uint_32 width,
               png_uint_32 height, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

struct WriteStruct {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteStruct() { png_destroy_write_struct(&png, info != nullptr ? &info : nullptr); }
};

} // namespace

std::string decodePng(SDL_RWops* rw, const PngRowsAt& rowsAt) {
    PngContext context;
    context.rw = rw;
    ReadStruct read;
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &context, onError, onWarning);
    if (read.png == nullptr || (read.info = png_create_info_struct(read.png)) == nullptr) {
        return "out of memory to decode it";
    }
    png_set_read_fn(read.png, &context, readFromRw);
    // A larger width or height makes reading the header fail, before the caller is asked for any
    // room.
    png_set_user_limits(read.png, kMaxPictureSide, kMaxPictureSide);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!readHeader(read.png, read.info, width, height)) {
        return failure(context);
    }
    const auto w = static_cast<int>(width);
    const auto h = static_cast<int>(height);
    std::ptrdiff_t stride = 0;
    // Rows are written straight into the caller's memory, so they must be exactly 4 bytes a pixel:
    // 400 bytes for a width of 100. Otherwise rowsAt is not even called, and the picture is
    // refused.
    std::uint8_t* top = png_get_rowbytes(read.png, read.info) == std::size_t{width} * 4
                            ? rowsAt(w, h, stride)
                            : nullptr;
    if (top == nullptr) {
        return "decoded to " + std::to_string(width) + "x" + std::to_string(height);
    }
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < h; ++y) {
        // With a stride of -400, row 2 starts 800 bytes before the top row, which fills a buffer
        // laid from the bottom up.
        rows[static_cast<std::size_t>(y)] = top + static_cast<std::ptrdiff_t>(y) * stride;
    }
    // On failure some rows may already have been written, so the caller's pixels count only when
    // the result is "".
    if (!readRows(read.png, rows.data())) {
        return failure(context);
    }
    return {};
}

std::string encodePng(const std::string& path, int width, int height, const std::uint8_t* top,
                      std::ptrdiff_t stride) {
    if (width < 1 || height < 1 || top == nullptr) {
        return "no pixels";
    }
    // libpng only reads through these.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(top + static_cast<std::ptrdiff_t>(y) * stride);
    }
    PngContext context;
    WriteStruct write;
    write.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, onError, onWarning);
    if (write.png == nullptr || (write.info = png_create_info_struct(write.png)) == nullptr) {
        return "out of memory";
    }
    // Opening empties a file already there, so it waits until the steps that can run out of memory
    // are done.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return std::strerror(errno);
    }
    const bool written = writeRows(write.png, write.info, file, static_cast<png_uint_32>(width),
                                   static_cast<png_uint_32>(height), rows.data());
    // Closed whether or not the rows were written. Buffered data may reach the disk only now, so a
    // full disk can show up here first.
    const bool closed = std::fclose(file) == 0;
    if (written && closed) {
        return {};
    }
    // Put together before the remove below, which may change errno.
    const std::string why = written ? std::string("cannot finish it: ") + std::strerror(errno)
                                    : std::string(context.message);
    std::remove(path.c_str()); // no half-written picture under the name
    return why;
}

} // namespace platform
