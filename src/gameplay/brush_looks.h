#pragma once

#include "platform/ui/ink_style.h"

#include <string>
#include <vector>

namespace inkpass {

/// The brush catalogue: what the line of each brush id looks like, read from
/// Datas/brushes.json under the data path. One entry a brush: {"id": 0, "name": "pencil",
/// "width": 10, "texture": "UI/ink_pencil", ...} with the fields of platform::InkStyle (colour
/// as "color": [r, g, b, a]); a field left out keeps InkStyle's default.
class BrushLooks {
public:
    static constexpr const char* kCatalogPath = "/Datas/brushes.json";

    /// The catalogue file under the application's data path. A file that cannot be read or
    /// parsed, and any entry or field of the wrong form, gets one log line; what is left is
    /// used and every other brush draws the plain line.
    void load();
    /// Reads the catalogue from `text` (`file` names it in log lines).
    void read(const std::string& text, const std::string& file);

    /// The look of `brushId`; the plain line (InkStyle's defaults) for an id not listed.
    [[nodiscard]] const platform::InkStyle& look(int brushId) const;
    [[nodiscard]] int count() const { return static_cast<int>(m_looks.size()); }

private:
    std::vector<platform::InkStyle> m_looks; // by id
    std::vector<bool> m_listed;
    platform::InkStyle m_plain;
};

} // namespace inkpass
