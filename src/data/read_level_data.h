#pragma once

#include "data/data_manager.h"
#include "data/level_data.h"
#include "platform/core/behaviour.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// Reads the level catalogue "/Datas/levels.json" under the asset root into the DataManager's
/// levelData when it first runs. A file that is missing, not JSON or of the wrong shape ends
/// the read with an error naming the file and the fault; what was read before stays.
class ReadLevelData : public platform::Behaviour {
public:
    static constexpr const char* kCatalogPath = "/Datas/levels.json";
    /// Ours is a few kilobytes; a megabyte holds thousands of levels.
    static constexpr std::uintmax_t kMaxCatalogBytes = 1024 * 1024;

    void start() override;

    /// Reads the catalogue into dmg->levelData (throws std::runtime_error on bad input).
    void ReadCatalog();
    /// The same into `data`'s levelData, for readers without the component (LevelManger).
    static void ReadCatalogInto(DataManager& data);
    /// Reads the same file by field mapping (keys named like the fields, missing ones keep
    /// their defaults) into dmg->levelDataByEngine.
    void ReadCatalogByFieldMapping();

    std::shared_ptr<DataManager> dmg;

private:
    [[nodiscard]] static std::string CatalogFile();
    [[nodiscard]] static std::string ReadCatalogText(const std::string& file);
};

/// Lets scene files hold ReadLevelData (it has no fields).
void registerReadLevelData(platform::ComponentRegistry& registry);

} // namespace inkpass
