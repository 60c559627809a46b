#pragma once

#include "platform/math/color.h"

#include <memory>
#include <string>

namespace platform {
struct Material;
}

namespace inkpass {

/// Activates a line material: the lines that follow are tinted by its colour. The engine's
/// line pass always blends by source alpha, draws both faces and writes no depth, which is
/// what the tools ask of their materials.
void materialPass(const platform::Material& material);

/// A material made in code (hidden: no asset behind it), white unless told otherwise.
[[nodiscard]] std::shared_ptr<platform::Material> builtinMaterial(std::string name);

/// One line pass, for its scope: saves the matrix, loads the normalised viewport (0..1, origin
/// bottom left), opens a list of lines (two vertices each) and, at the end of the scope, closes
/// the list and restores the matrix, also when the scope ends by an exception.
class LinePass {
public:
    explicit LinePass(platform::Color color);
    ~LinePass();
    LinePass(const LinePass&) = delete;
    LinePass& operator=(const LinePass&) = delete;
};

} // namespace inkpass
