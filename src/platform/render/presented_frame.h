#pragma once

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

/// What the last presented frame showed: its draw list (with each texture's serial and
/// version at that moment), clear colour, shake offset and size. A frame that would show the
/// same need not be rasterised again: the screen already shows it.
class PresentedFrame {
public:
    /// True when `list` with these settings draws exactly what was remembered last.
    [[nodiscard]] bool matches(const DrawList& list, Color clear, Vector2 shake, int width,
                               int height) const;
    /// Where `list` would draw differently from the remembered frame: the window pixels that
    /// every changed batch covers, before and after, widened by a pixel and kept on screen; an
    /// empty rect when nothing changed (matches). Nothing when the whole frame must be drawn:
    /// none remembered, another size, clear colour or shake, or batches added or removed.
    [[nodiscard]] std::optional<PixelRect> changedArea(const DrawList& list, Color clear,
                                                       Vector2 shake, int width, int height) const;
    /// Records a frame that has just been presented (copies the list).
    void remember(const DrawList& list, Color clear, Vector2 shake, int width, int height);
    /// The next frame is drawn whatever it holds (the window was exposed or resized, say).
    void forget() { m_valid = false; }

private:
    struct Batch {
        std::uint64_t texture = 0; // serial; 0 = solid colour
        std::uint32_t version = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        bool operator==(const Batch&) const = default;
    };
    static Batch describe(const DrawBatch& batch);

    bool m_valid = false;
    Color m_clear;
    Vector2 m_shake;
    int m_width = 0;
    int m_height = 0;
    std::vector<DrawVertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<Batch> m_batches;
};

} // namespace platform
