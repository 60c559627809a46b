#pragma once

#include "support/test_files.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace prefstest {

namespace fs = std::filesystem;

/// An empty folder of its own for one test.
inline fs::path freshDir(const std::string& name) {
    return testsupport::freshDir("prefs", name);
}

inline std::string readBytes(const fs::path& file) {
    return testsupport::readFile(file);
}

inline void writeBytes(const fs::path& file, const std::string& bytes) {
    testsupport::writeFile(file, bytes);
}

/// A second connection to a store file, as another program (or a later run) would see it.
class RawDb {
public:
    explicit RawDb(const fs::path& file) {
        if (sqlite3_open_v2(file.string().c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~RawDb() { sqlite3_close(m_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    [[nodiscard]] bool ok() const { return m_db != nullptr; }

    /// First column of every row; a failing query gives the single row "error: <message>".
    std::vector<std::string> query(const std::string& sql, const std::string& param = {}) {
        std::vector<std::string> rows;
        sqlite3_stmt* statement = nullptr;
        if (m_db == nullptr ||
            sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            return {"error: " + std::string(m_db != nullptr ? sqlite3_errmsg(m_db) : "no db")};
        }
        if (!param.empty()) {
            sqlite3_bind_text(statement, 1, param.data(), static_cast<int>(param.size()),
                              SQLITE_TRANSIENT);
        }
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            rows.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "NULL");
        }
        if (rc != SQLITE_DONE) {
            rows = {"error: " + std::string(sqlite3_errmsg(m_db))};
        }
        sqlite3_finalize(statement);
        return rows;
    }

    bool exec(const std::string& sql) {
        return m_db != nullptr &&
               sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* m_db = nullptr;
};

/// Paths in `dir` whose file name starts with `prefix`.
inline std::vector<fs::path> filesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

} // namespace prefstest
