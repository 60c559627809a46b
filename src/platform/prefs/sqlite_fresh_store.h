#pragma once

#include <filesystem>
#include <string>

namespace platform {

/// Makes a new, empty store at `file` (which must not exist): the table and its version, in
/// WAL mode, written whole under another name, synced, then linked into place, so `file` only
/// ever names nothing or a complete store. A journal's syncs would only guard the contents of
/// a file that has none yet, so the store is written without one: two syncs in place of eight.
/// SQLITE_OK when `file` now names a store (also one another program made meanwhile, or
/// none at all where the folder takes no links, for the caller to make in place); otherwise
/// a SQLite result code, and `error` says why.
int makeFreshStore(const std::filesystem::path& file, std::string& error);

} // namespace platform
