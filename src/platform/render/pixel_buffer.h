#pragma once

#include "platform/math/color.h"

#include <cstddef>
#include <memory>

namespace platform {

/// Pixels on the heap, as a std::vector<Color32> would hold them, whose room can also be had
/// without first setting every pixel (forOverwrite): a decoder writes each pixel itself, and a
/// picture's buffer is fresh pages the kernel has cleared already, which a fill would only
/// walk through once more.
class PixelBuffer {
public:
    PixelBuffer() = default;
    /// `count` pixels of `fill`.
    explicit PixelBuffer(std::size_t count, Color32 fill = Color32{});
    /// `count` pixels whose values are not set: each must be written before anything reads it.
    [[nodiscard]] static PixelBuffer forOverwrite(std::size_t count);

    PixelBuffer(const PixelBuffer& other);
    PixelBuffer& operator=(const PixelBuffer& other);
    /// A move takes the pixels (no copy) and leaves `other` empty.
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;
    ~PixelBuffer() = default;

    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] bool empty() const { return m_size == 0; }
    [[nodiscard]] Color32* data() { return m_pixels.get(); }
    [[nodiscard]] const Color32* data() const { return m_pixels.get(); }
    [[nodiscard]] Color32* begin() { return data(); }
    [[nodiscard]] Color32* end() { return m_size == 0 ? data() : data() + m_size; }
    [[nodiscard]] const Color32* begin() const { return data(); }
    [[nodiscard]] const Color32* end() const { return m_size == 0 ? data() : data() + m_size; }
    [[nodiscard]] Color32& operator[](std::size_t i) { return m_pixels[i]; }
    [[nodiscard]] const Color32& operator[](std::size_t i) const { return m_pixels[i]; }
    [[nodiscard]] Color32& front() { return m_pixels[0]; }
    [[nodiscard]] const Color32& front() const { return m_pixels[0]; }

    /// `count` pixels: the first ones kept, any new ones Color32{} (as a vector's would be).
    void resize(std::size_t count);

    friend bool operator==(const PixelBuffer& x, const PixelBuffer& y);

private:
    struct Release {
        void operator()(Color32* pixels) const noexcept;
    };
    /// Room for `count` pixels, none of them set (null for none).
    static std::unique_ptr<Color32[], Release> allocate(std::size_t count);

    std::unique_ptr<Color32[], Release> m_pixels;
    std::size_t m_size = 0;
};

} // namespace platform
