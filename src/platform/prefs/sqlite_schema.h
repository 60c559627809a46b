#pragma once

namespace platform {

// SQLite keeps this text as the table's definition; a store is ours only if it matches.
inline constexpr const char* kPrefsCreateTable = R"sql(CREATE TABLE prefs(
    key TEXT PRIMARY KEY NOT NULL,
    kind TEXT NOT NULL CHECK(kind IN ('int', 'string')),
    int_value INTEGER,
    text_value TEXT,
    CHECK((kind = 'int' AND typeof(int_value) = 'integer' AND text_value IS NULL) OR
          (kind = 'string' AND typeof(text_value) = 'text' AND int_value IS NULL))
))sql";
inline constexpr const char* kPrefsSetVersion = "PRAGMA user_version = 1";
inline constexpr int kPrefsSchemaVersion = 1;

} // namespace platform
