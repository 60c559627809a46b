#include "platform/prefs/sqlite_preference_store.h"

#include "platform/core/debug_log.h"
#include "platform/prefs/move_aside.h"

#include "platform/prefs/null_preference_store.h"
#include "platform/prefs/sqlite_fresh_store.h"
#include "platform/prefs/sqlite_schema.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {
namespace fs = std::filesystem;

namespace {

/// `sql` with every run of white space as one space, so layout alone never tells two apart.
std::string foldSpace(const std::string& sql) {
    std::string folded;
    for (const char c : sql) {
        const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (!space) {
            folded += c;
        } else if (!folded.empty() && folded.back() != ' ') {
            folded += ' ';
        }
    }
    if (!folded.empty() && folded.back() == ' ') {
        folded.pop_back();
    }
    return folded;
}

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
    "text_value = excluded.text_value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

/// Why a file cannot be used now. Only a damaged file is moved aside; a busy one or a failing
/// disk says nothing about the file, which must then be left exactly as it is.
enum class Trouble {
    Damaged,     // SQLite says corrupt or not a database, or the contents are not ours
    Busy,        // another program (or another instance of the game) holds a lock
    Unavailable, // disk I/O, a full disk, no permission, a read-only folder, no memory
};

/// Thrown while checking a file: the text says why the store cannot be used.
struct Unusable {
    std::string reason;
    Trouble trouble = Trouble::Damaged;
};

Trouble troubleOf(int code) {
    switch (code & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return Trouble::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Trouble::Busy;
    default:
        return Trouble::Unavailable;
    }
}

std::string errorText(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

Unusable failure(sqlite3* db, int code) {
    return Unusable{errorText(db), troubleOf(code)};
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr); rc != SQLITE_OK) {
        throw failure(db, rc);
    }
    return Statement(raw);
}

void exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message); rc != SQLITE_OK) {
        std::string text = message != nullptr ? message : errorText(db);
        sqlite3_free(message);
        throw Unusable{text, troubleOf(rc)};
    }
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* bytes = sqlite3_column_text(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return bytes != nullptr
               ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size))
               : std::string();
}

/// Every row of a one-column query, as text.
std::vector<std::string> column(sqlite3* db, const char* sql) {
    Statement statement = prepare(db, sql);
    std::vector<std::string> rows;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        rows.push_back(columnText(statement.get(), 0));
    }
    if (rc != SQLITE_DONE) {
        throw failure(db, rc);
    }
    return rows;
}

void checkIntegrity(sqlite3* db) {
    const auto report = column(db, "PRAGMA integrity_check");
    if (report.size() != 1 || report.front() != "ok") {
        throw Unusable{"integrity check failed: " + (report.empty() ? "no answer" : report[0])};
    }
}

/// Creates the table in a new file; accepts an existing file only with exactly our schema.
void ensureSchema(sqlite3* db) {
    const auto objects =
        column(db, "SELECT type || ' ' || name FROM sqlite_schema WHERE name NOT LIKE 'sqlite!_%' "
                   "ESCAPE '!' ORDER BY name");
    if (objects.empty()) {
        exec(db, "BEGIN IMMEDIATE");
        try {
            exec(db, kPrefsCreateTable);
            exec(db, kPrefsSetVersion);
            exec(db, "COMMIT");
        } catch (const Unusable&) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        return;
    }
    // Named by what is there besides (or instead of) our table, so the line says why.
    for (const std::string& object : objects) {
        if (object != "table prefs") {
            throw Unusable{"unexpected schema (has " + object + ")"};
        }
    }
    const auto columns = column(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
    if (columns != std::vector<std::string>{"key", "kind", "int_value", "text_value"}) {
        throw Unusable{"unexpected schema (columns of the prefs table differ)"};
    }
    // The same columns without our constraints would take values the game cannot read back.
    const auto definition = column(db, "SELECT sql FROM sqlite_schema WHERE name = 'prefs'");
    if (definition.size() != 1 || foldSpace(definition.front()) != foldSpace(kPrefsCreateTable)) {
        throw Unusable{"unexpected schema (the prefs table's constraints differ)"};
    }
    const auto version = column(db, "PRAGMA user_version");
    if (version.size() != 1 ||
        version.front() != std::to_string(SqlitePreferenceStore::kSchemaVersion)) {
        throw Unusable{"unexpected schema version " + (version.empty() ? "?" : version[0])};
    }
}

PrefMap readAll(sqlite3* db) {
    Statement statement = prepare(db, "SELECT key, kind, int_value, text_value FROM prefs");
    PrefMap values;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        std::string key = columnText(statement.get(), 0);
        const std::string kind = columnText(statement.get(), 1);
        if (kind == "int") {
            const sqlite3_int64 value = sqlite3_column_int64(statement.get(), 2);
            if (value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max()) {
                Debug::logWarning("prefs: ignoring \"" + key + "\": " + std::to_string(value) +
                                  " does not fit an int");
                continue;
            }
            values.insert_or_assign(std::move(key), PrefValue(static_cast<int>(value)));
        } else {
            values.insert_or_assign(std::move(key), PrefValue(columnText(statement.get(), 3)));
        }
    }
    if (rc != SQLITE_DONE) {
        throw failure(db, rc);
    }
    return values;
}

static_assert(SqlitePreferenceStore::kSchemaVersion == kPrefsSchemaVersion,
              "update sqlite_schema.h");

constexpr int kOpenWaitMs = 500;
constexpr int kWalPages = 16;
constexpr int kWalKeepBytes = 64 * 1024;

/// The values of `file` opened with `flags` (and as a URI when `uri`), or nothing when that
/// open cannot read it. Writes nothing: no log, no checkpoint.
std::optional<PrefMap> readWith(const std::string& name, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    const Db db(raw);
    if (rc != SQLITE_OK) {
        return std::nullopt;
    }
    sqlite3_busy_timeout(db.get(), kOpenWaitMs);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    try {
        return readAll(db.get());
    } catch (const Unusable&) {
        return std::nullopt;
    }
}

/// `file` as a URI filename that opens it immutable: no lock, no -shm, no log read.
std::string immutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (const char c : fs::absolute(file).string()) {
        // The few characters a URI path may not hold as they are.
        if (c == '%' || c == '?' || c == '#') {
            static const char* const kHex = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

/// What the file holds, read without writing anything (no log, no checkpoint): the values a
/// run that cannot open the store for writing still shows. Nothing when it cannot be read.
///
/// A read-only reader of a log-mode database needs its shared-memory file: one that is not
/// there cannot be made in a read-only folder. Then the log, if any, is read from a copy in
/// the temporary folder, and without one (a clean quit leaves none) the file is read as
/// immutable, which takes no lock and needs nothing beside it.
std::optional<PrefMap> readUntouched(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        return std::nullopt;
    }
    if (auto values = readWith(file.string(), SQLITE_OPEN_READONLY)) {
        return values;
    }
    const fs::path wal = file.string() + "-wal";
    const auto walSize = fs::file_size(wal, error);
    if (!error && walSize > 0) {
        const fs::path copy =
            fs::temp_directory_path(error) / ("inkpass-prefs-" + std::to_string(::getpid()));
        if (!error && fs::create_directories(copy, error) && !error) {
            const fs::path db = copy / file.filename();
            std::optional<PrefMap> values;
            if (fs::copy_file(file, db, error) && fs::copy_file(wal, db.string() + "-wal", error)) {
                values = readWith(db.string(), SQLITE_OPEN_READWRITE);
            }
            fs::remove_all(copy, error);
            if (values) {
                return values;
            }
        }
    }
    return readWith(immutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

/// One run of the game at a time per data folder: an advisory lock on a file beside the
/// store, held while the store is open. The kernel drops it when the process ends, however
/// it ends. -1 with `busy` set when another process holds it; -1 alone when no lock file can
/// be had (a read-only folder), which leaves the store's own checks to tell.
int lockDataFolder(const fs::path& file, bool& busy) {
    busy = false;
    const std::string lockFile = file.string() + ".lock";
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        busy = errno == EWOULDBLOCK;
        ::close(fd);
        return -1;
    }
    return fd;
}

/// A log or journal beside a missing store: SQLite deals with those as it finds them (a log
/// of no database is dropped), so such a store is made in place as it always was.
bool hasSideFiles(const fs::path& file) {
    std::error_code error;
    for (const char* side : {"-wal", "-journal"}) {
        if (fs::symlink_status(file.string() + side, error).type() != fs::file_type::not_found) {
            return true;
        }
    }
    return false;
}

/// The stand-in when the store cannot be opened for writing: what could be read, kept in
/// memory for the run, and nothing ever written to the file.
std::unique_ptr<PreferenceStore> untouched(const fs::path& file, const std::string& why) {
    auto values = readUntouched(file);
    Debug::logError("prefs: " + why + "; " +
                    (values ? "this run shows the stored progress but keeps its changes in "
                              "memory only"
                            : "this run keeps its progress in memory only") +
                    ", and " + file.filename().string() + " is left as it is");
    return std::make_unique<NullPreferenceStore>(values ? std::move(*values) : PrefMap{},
                                                 "memory only (" + file.string() +
                                                     " left untouched)");
}

} // namespace

struct SqlitePreferenceStore::Connection {
    Db db;
    Statement upsert;
    Statement remove;
    Statement removeAll;
};

std::unique_ptr<SqlitePreferenceStore::Connection>
SqlitePreferenceStore::connect(const fs::path& file, PrefMap& values) {
    std::error_code error;
    const auto type = fs::status(file, error).type();
    if (type != fs::file_type::not_found && type != fs::file_type::regular) {
        throw Unusable{"it is not a regular file"};
    }
    if (type == fs::file_type::not_found && !hasSideFiles(file)) {
        std::string why;
        if (const int rc = makeFreshStore(file, why); rc != SQLITE_OK) {
            throw Unusable{why, troubleOf(rc)};
        }
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.string().c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto connection = std::make_unique<Connection>();
    connection->db.reset(raw);
    sqlite3* db = connection->db.get();
    if (rc != SQLITE_OK) {
        throw failure(db, rc);
    }
    // SQLite opens a file it may not write read-only without a word; every commit would fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        throw Unusable{"it cannot be written (a read-only file or folder)", Trouble::Unavailable};
    }
    // At open, wait a little for a program that holds the file only briefly.
    sqlite3_busy_timeout(db, kOpenWaitMs);
    // Until the file has passed its checks, closing must neither checkpoint nor delete a
    // write-ahead log beside it: a file that fails is kept as found, log included.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Check before switching the journal mode, which writes: a file moved aside stays as it
    // was found.
    checkIntegrity(db);
    ensureSchema(db);
    const auto mode = column(db, "PRAGMA journal_mode = WAL");
    if (mode.size() != 1 || mode.front() != "wal") {
        // The file passed its checks; only where it lies keeps it from a log beside it.
        throw Unusable{"cannot use a write-ahead log", Trouble::Unavailable};
    }
    // With WAL, NORMAL never corrupts and keeps every commit across a crash of the program;
    // only a power loss can drop the last commits, and flush() covers the background case.
    exec(db, "PRAGMA synchronous = NORMAL");
    // The log is folded into the file once it holds kWalPages pages, and cut back to
    // kWalKeepBytes after that, so on a small disk the store's files stay within a few times
    // the database (left alone, the log only ever grows).
    exec(db, ("PRAGMA wal_autocheckpoint = " + std::to_string(kWalPages)).c_str());
    exec(db, ("PRAGMA journal_size_limit = " + std::to_string(kWalKeepBytes)).c_str());
    values = readAll(db);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // From now on fail at once instead of blocking a frame when another program holds it.
    sqlite3_busy_timeout(db, 0);
    connection->upsert = prepare(db, kUpsert);
    connection->remove = prepare(db, kDelete);
    connection->removeAll = prepare(db, kDeleteAll);
    return connection;
}

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::open(const fs::path& dataDir) {
    const fs::path file = dataDir / kFileName;
    std::error_code error;
    fs::create_directories(dataDir, error);
    if (error) {
        Debug::logError("prefs: cannot create the data folder " + dataDir.string() + ": " +
                        error.message());
        return nullptr;
    }
    bool busy = false;
    const int lock = lockDataFolder(file, busy);
    if (busy) {
        return untouched(file, "another instance of the game is using " + dataDir.string());
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        PrefMap values;
        try {
            auto connection = connect(file, values);
            auto store = std::unique_ptr<SqlitePreferenceStore>(
                new SqlitePreferenceStore(file, std::move(connection), std::move(values)));
            store->m_lock = lock;
            return store;
        } catch (const Unusable& unusable) {
            if (unusable.trouble != Trouble::Damaged) {
                if (lock >= 0) {
                    ::close(lock);
                }
                return untouched(file, "cannot open the store " + file.string() + " now (" +
                                           unusable.reason + ")");
            }
            if (attempt == 1) {
                if (lock >= 0) {
                    ::close(lock);
                }
                Debug::logError("prefs: cannot start a fresh store at " + file.string() + ": " +
                                unusable.reason);
                return nullptr;
            }
            const fs::path kept = moveAside(file);
            if (kept.empty()) {
                if (lock >= 0) {
                    ::close(lock);
                }
                return nullptr;
            }
            Debug::logError("prefs: the store " + file.string() + " cannot be used (" +
                            unusable.reason + "); moved it aside to " + kept.string() +
                            " and started a fresh store");
        }
    }
    return nullptr;
}

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file, std::unique_ptr<Connection> connection,
                                             PrefMap initial)
    : m_file(std::move(file)), m_connection(std::move(connection)), m_initial(std::move(initial)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    m_connection.reset(); // the store closes (and checkpoints) before the folder is let go
    if (m_lock >= 0) {
        ::close(m_lock);
    }
}

PrefMap SqlitePreferenceStore::load() {
    return std::exchange(m_initial, PrefMap{});
}

namespace {

bool run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8) == SQLITE_OK;
}

bool write(sqlite3_stmt* upsert, sqlite3_stmt* remove, const std::string& key,
           const std::optional<PrefValue>& value) {
    if (!value) {
        return bindText(remove, 1, key) && run(remove);
    }
    bool bound = bindText(upsert, 1, key);
    if (const int* number = std::get_if<int>(&*value)) {
        bound = bound && sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC) == SQLITE_OK &&
                sqlite3_bind_int64(upsert, 3, *number) == SQLITE_OK &&
                sqlite3_bind_null(upsert, 4) == SQLITE_OK;
    } else {
        bound = bound && sqlite3_bind_text(upsert, 2, "string", -1, SQLITE_STATIC) == SQLITE_OK &&
                sqlite3_bind_null(upsert, 3) == SQLITE_OK &&
                bindText(upsert, 4, std::get<std::string>(*value));
    }
    if (!bound) {
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        return false;
    }
    return run(upsert);
}

} // namespace

bool SqlitePreferenceStore::commit(const PrefChanges& changes, std::string& error) {
    if (changes.empty()) {
        return true;
    }
    sqlite3* db = m_connection->db.get();
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && changes.clearAll) {
        ok = run(m_connection->removeAll.get());
    }
    for (auto it = changes.writes.begin(); ok && it != changes.writes.end(); ++it) {
        ok = write(m_connection->upsert.get(), m_connection->remove.get(), it->first, it->second);
    }
    if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        return true;
    }
    error = errorText(db);
    if (sqlite3_get_autocommit(db) == 0) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return false;
}

void SqlitePreferenceStore::idle() {
    // Quietly: a reader or a full disk only means the log waits for the next idle spell.
    sqlite3_wal_checkpoint_v2(m_connection->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                              nullptr);
}

void SqlitePreferenceStore::flush() {
    // A checkpoint copies the log into the database file and syncs it.
    if (sqlite3_wal_checkpoint_v2(m_connection->db.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr,
                                  nullptr) != SQLITE_OK) {
        Debug::logWarning("prefs: cannot checkpoint " + m_file.string() + ": " +
                          errorText(m_connection->db.get()));
    }
}

} // namespace platform
