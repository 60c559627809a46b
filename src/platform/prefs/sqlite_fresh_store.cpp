#include "platform/prefs/sqlite_fresh_store.h"

#include "platform/prefs/sqlite_schema.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

/// Syncs a file or folder by its path; false (errno set) when it cannot be opened or synced.
bool syncPath(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return synced;
}

int systemError(const char* what, const fs::path& path, std::string& error) {
    error = std::string(what) + " " + path.string() + ": " + std::strerror(errno);
    return errno == ENOSPC ? SQLITE_FULL : SQLITE_IOERR;
}

/// The table and its version in `file`, left in WAL mode and closed. No journal and no sync:
/// until it is linked into place nobody reads it, and a failure throws it away.
int writeStore(const fs::path& file, std::string& error) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const std::string script = std::string("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
                                           "BEGIN IMMEDIATE; ") +
                               kPrefsCreateTable + "; " + kPrefsSetVersion + "; COMMIT";
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        // Switched last: the header says WAL, and no log is made until the store is opened.
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &statement, nullptr);
        if (rc == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
            const auto* mode = sqlite3_column_text(statement, 0);
            if (mode == nullptr || std::strcmp(reinterpret_cast<const char*>(mode), "wal") != 0) {
                rc = SQLITE_CANTOPEN;
                error = "cannot use a write-ahead log";
            }
        } else if (rc == SQLITE_OK) {
            rc = sqlite3_errcode(db);
            if (rc == SQLITE_OK || rc == SQLITE_DONE) {
                rc = SQLITE_CANTOPEN;
                error = "cannot use a write-ahead log";
            }
        }
        sqlite3_finalize(statement);
    }
    if (rc != SQLITE_OK && error.empty()) {
        error = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    }
    if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) {
        rc = SQLITE_IOERR;
        error = "cannot close the new store " + file.string();
    }
    return rc;
}

} // namespace

int makeFreshStore(const fs::path& file, std::string& error) {
    // Ours alone: the data folder's lock is held, so one left here is a stopped run's.
    error.clear();
    const fs::path made = file.string() + ".new";
    std::error_code ignored;
    fs::remove(made, ignored);
    int rc = writeStore(made, error);
    if (rc == SQLITE_OK && !syncPath(made, O_RDONLY)) {
        rc = systemError("cannot sync", made, error);
    }
    if (rc == SQLITE_OK && ::link(made.c_str(), file.c_str()) != 0 && errno != EEXIST) {
        // A folder that takes no links (or another such refusal): the caller makes the store
        // in place instead, as a journal keeps that safe too.
        if (errno != EPERM && errno != ENOTSUP && errno != EXDEV && errno != EMLINK) {
            rc = systemError("cannot link", file, error);
        }
    } else if (rc == SQLITE_OK && !syncPath(file.parent_path().empty() ? "." : file.parent_path(),
                                            O_RDONLY | O_DIRECTORY)) {
        rc = systemError("cannot sync the folder of", file, error);
    }
    fs::remove(made, ignored);
    return rc;
}

} // namespace platform
