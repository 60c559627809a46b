#pragma once

#include <filesystem>
#include <string>

namespace platform {

/// Renames a store file that cannot be used to `<name>.corrupt-<UTC yyyymmddThhmmssZ>` (with
/// `-2`, `-3`… when that name is taken) so that nothing is ever deleted, and renames its SQLite
/// side files (-wal, -shm, -journal) to match, so `sqlite3` can still open the kept copy.
/// Works for a directory standing in the file's place too. Returns the new path of the main
/// file, or an empty path (the reason logged) when any rename failed: then the folder is not
/// clean enough to start a fresh store in.
std::filesystem::path moveAside(const std::filesystem::path& file);

/// `.corrupt-<UTC yyyymmddThhmmssZ>` for now: what a store that cannot be used is renamed with.
[[nodiscard]] std::string corruptSuffix();

} // namespace platform
