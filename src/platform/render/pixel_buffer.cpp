/*
 * Keeps a counted run of pixels in raw memory with a single owner. Room comes from allocate, which
 * sets no pixel: the filling and copying constructors and resize then write into it, while
 * forOverwrite hands it out as it is. Pointer and count change together, so a count of 0 goes with
 * a null pointer.
 */
#include "platform/render/pixel_buffer.h"

#include <algorithm>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

// The room comes from operator new, which starts the life of such objects by itself, and
// copies are plain copies of bytes.
static_assert(std::is_trivially_copyable_v<Color32> && std::is_trivially_destructible_v<Color32>);

void PixelBuffer::Release::operator()(Color32* pixels) const noexcept {
    ::operator delete(pixels);
}

std::unique_ptr<Color32[], PixelBuffer::Release> PixelBuffer::allocate(std::size_t count) {
    if (count == 0) {
        return nullptr;
    }
    // Without this test the product below could wrap round, and a small block would pass for a
    // huge one.
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(Color32)) {
        throw std::bad_alloc();
    }
    return std::unique_ptr<Color32[], Release>(
        static_cast<Color32*>(::operator new(count * sizeof(Color32))));
}

PixelBuffer::PixelBuffer(std::size_t count, Color32 fill)
    : m_pixels(allocate(count)), m_size(count) {
    std::uninitialized_fill_n(m_pixels.get(), count, fill);
}

PixelBuffer PixelBuffer::forOverwrite(std::size_t count) {
    PixelBuffer buffer;
    buffer.m_pixels = allocate(count);
    buffer.m_size = count;
    return buffer;
}

PixelBuffer::PixelBuffer(const PixelBuffer& other)
    : m_pixels(allocate(other.m_size)), m_size(other.m_size) {
    std::uninitialized_copy_n(other.data(), m_size, m_pixels.get());
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other) {
    if (this != &other) {
        // Copied first, so an allocation that throws leaves the old pixels in place.
        PixelBuffer copy(other);
        *this = std::move(copy);
    }
    return *this;
}

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : m_pixels(std::move(other.m_pixels)), m_size(std::exchange(other.m_size, 0)) {}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
    m_pixels = std::move(other.m_pixels);
    m_size = std::exchange(other.m_size, 0);
    return *this;
}

void PixelBuffer::resize(std::size_t count) {
    if (count == m_size) {
        return;
    }
    // Built aside, so a throw changes nothing. Growing from 3 to 5 keeps 3 pixels and fills 2;
    // shrinking from 5 to 3 keeps 3 and fills none.
    auto pixels = allocate(count);
    const std::size_t kept = std::min(count, m_size);
    std::uninitialized_copy_n(data(), kept, pixels.get());
    std::uninitialized_fill_n(pixels.get() + kept, count - kept, Color32{});
    m_pixels = std::move(pixels);
    m_size = count;
}

bool operator==(const PixelBuffer& x, const PixelBuffer& y) {
    return std::equal(x.begin(), x.end(), y.begin(), y.end());
}

} // namespace platform
