#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace platform {

/// The files one local SDK keeps in the data folder: JSON-lines logs of its calls and its
/// device id. A folder that cannot be written is reported in one log line per instance, never
/// fatal; later calls still try, so recording resumes once the folder is writable again.
/// A log that reaches `rotateBytes` is renamed to "<name>.1" (replacing the older one) and
/// started afresh, so the folder keeps the newest two and never fills a phone.
/// Not thread-safe: the owning SDK serialises its calls.
class SdkDataFolder {
public:
    static constexpr std::uintmax_t kRotateBytes = 1024 * 1024;

    /// `service` names the SDK in the one failure line ("Game analytics").
    SdkDataFolder(std::filesystem::path dir, std::string service,
                  std::uintmax_t rotateBytes = kRotateBytes);

    /// Appends `line` as one JSON line to `fileName`, flushed at once. False when not written.
    bool appendLine(const std::string& fileName, const nlohmann::ordered_json& line);
    /// The device id stored in `fileName`; when there is none (or it is damaged) a new one,
    /// stored now, or kept for this run only when it cannot be stored.
    [[nodiscard]] std::string loadOrCreateDeviceId(const std::string& fileName);

    [[nodiscard]] const std::filesystem::path& dir() const { return m_dir; }
    /// True once a write failed (and was reported).
    [[nodiscard]] bool hadWriteFailure() const { return m_reported; }

    /// UTC now as "2026-12-23T14:05:09.250Z" (from Clock, so tests can fix it).
    [[nodiscard]] static std::string utcTimestamp();

private:
    void reportWriteFailure(const std::filesystem::path& file, const std::string& reason);
    [[nodiscard]] bool ensureDir(std::string& reason);

    std::filesystem::path m_dir;
    std::string m_service;
    struct Log {
        std::ofstream out;
        std::uintmax_t size = 0;
    };
    [[nodiscard]] bool open(Log& log, const std::filesystem::path& file);

    std::uintmax_t m_rotateBytes;
    std::map<std::string, Log> m_streams;
    bool m_reported = false;
};

} // namespace platform
