#pragma once

#include <vector>

namespace inkpass {

/// The brush and colour ids that exist: 0 to 8 of each.
class GameData {
public:
    static constexpr int kIdCount = 9;

    GameData() {
        for (int id = 0; id < kIdCount; ++id) {
            arrBrushID.push_back(id);
            arrColorID.push_back(id);
        }
    }

    std::vector<int> arrBrushID;
    std::vector<int> arrColorID;
};

} // namespace inkpass
