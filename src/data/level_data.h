#pragma once

#include <optional>
#include <string>
#include <vector>

namespace inkpass {

/// Resource names of one level's pictures and answer group.
class ResourceInfo {
public:
    std::string botton; // bottom picture (the file's key is "bottom")
    std::string top;
    std::string answer;
};

class LevelInfo {
public:
    int lv = 0;
    ResourceInfo rs;
};

/// The level catalogue. `levels` is absent until the catalogue was read.
class LevelData {
public:
    std::string note;
    std::optional<std::vector<LevelInfo>> levels;
};

/// The same catalogue read by field mapping (JSON keys named like the fields).
class LevelDataByEngine {
public:
    std::string note;
    std::vector<LevelInfo> levels;
};

} // namespace inkpass
