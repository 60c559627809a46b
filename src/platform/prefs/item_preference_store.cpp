/*
 * Keeps preferences in memory and mirrors them to one JSON item. open() reads and checks the item,
 * setting an unusable one aside, and load() hands the values out once. commit() applies changes to
 * a copy of the last committed map, writes the whole document, and adopts the copy only when the
 * write succeeds. The committed map thus stays in step with the stored item and is the base for
 * the next commit.
 */
#include "platform/prefs/item_preference_store.h"

#include "platform/core/debug_log.h"
#include "platform/prefs/move_aside.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <utility>

namespace platform {
namespace {

using Json = nlohmann::json;

/// Thrown while reading the item: the text says why it cannot be used.
struct Unusable {
    std::string reason;
};

// Throws Unusable when the document's structure is wrong, which rejects the whole item; an integer
// that is merely out of range costs only its own entry. `where` is used just for that warning.
PrefMap parse(const std::string& text, const std::string& where) {
    // The false turns off exceptions, so bad syntax comes back as a discarded value.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        throw Unusable{"not JSON"};
    }
    // The members must be known to exist here, because operator[] on a const Json may not be used
    // with a missing key.
    if (!document.is_object() || !document.contains("version") || !document.contains("values")) {
        throw Unusable{"not a preference store (no version and values)"};
    }
    const Json& version = document["version"];
    // The type is tested first because get would convert a float, letting 1.0 pass as version 1.
    if (!version.is_number_integer() ||
        version.get<long long>() != ItemPreferenceStore::kFormatVersion) {
        throw Unusable{"unexpected version " + version.dump()};
    }
    const Json& values = document["values"];
    if (!values.is_object()) {
        throw Unusable{"values is not an object"};
    }
    PrefMap map;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const Json& entry = it.value();
        // Exactly one member is required, so an entry holding both "int" and "string" is refused
        // as ambiguous.
        if (!entry.is_object() || entry.size() != 1) {
            throw Unusable{"\"" + it.key() + "\" is not {\"int\": …} or {\"string\": …}"};
        }
        if (entry.contains("int") && entry["int"].is_number_integer()) {
            const Json& number = entry["int"];
            // The parser holds non-negative integers as unsigned. Reading 18446744073709551615 as
            // long long would turn it into -1, which would seem to fit, so unsigned numbers are
            // compared as unsigned.
            const bool fits =
                number.is_number_unsigned()
                    ? number.get<unsigned long long>() <=
                          static_cast<unsigned long long>(std::numeric_limits<int>::max())
                    : number.get<long long>() >= std::numeric_limits<int>::min() &&
                          number.get<long long>() <= std::numeric_limits<int>::max();
            if (!fits) {
                Debug::logWarning("prefs: ignoring \"" + it.key() + "\" in " + where + ": " +
                                  number.dump() + " does not fit an int");
                // The skipped entry never reaches the committed map, so the next successful commit
                // rewrites the item without it.
                continue;
            }
            map.insert_or_assign(it.key(), PrefValue(static_cast<int>(number.get<long long>())));
        } else if (entry.contains("string") && entry["string"].is_string()) {
            map.insert_or_assign(it.key(), PrefValue(entry["string"].get<std::string>()));
        } else {
            // A known name with the wrong type also ends here, such as {"int": 3.5} or {"string":
            // 7}.
            throw Unusable{"\"" + it.key() + "\" is not {\"int\": …} or {\"string\": …}"};
        }
    }
    return map;
}

Json encode(const PrefMap& values) {
    // A default Json is null, which parse() would reject as "values"; starting from an object
    // keeps an empty map readable.
    Json out = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            // Both brace levels matter: the inner pair becomes a member of an object, while a
            // single level would make the array ["int", 3].
            out[key] = Json{{"int", *number}};
        } else {
            out[key] = Json{{"string", std::get<std::string>(value)}};
        }
    }
    return Json{{"version", ItemPreferenceStore::kFormatVersion}, {"values", std::move(out)}};
}

} // namespace

std::unique_ptr<ItemPreferenceStore> ItemPreferenceStore::open(std::unique_ptr<ItemStorage> storage,
                                                               std::string key) {
    // Built before storage and key are moved into the store, since the messages below still need
    // it. storage must not be null.
    const std::string where = storage->name() + " \"" + key + "\"";
    const std::optional<std::string> text = storage->get(key);
    if (!text) {
        // No item means a first start, and nothing is written until a commit. The constructor is
        // private, so make_unique could not call it.
        return std::unique_ptr<ItemPreferenceStore>(
            new ItemPreferenceStore(std::move(storage), std::move(key), {}));
    }
    try {
        // parse() finishes before storage and key are moved, so the handler can still use both
        // when it throws Unusable.
        PrefMap values = parse(*text, where);
        return std::unique_ptr<ItemPreferenceStore>(
            new ItemPreferenceStore(std::move(storage), std::move(key), std::move(values)));
    } catch (const Unusable& unusable) {
        const std::string base = key + corruptSuffix();
        std::string aside = base;
        // Looks for a free name so that an earlier copy is not overwritten: base, then base-2,
        // base-3 and so on.
        for (int n = 2; storage->get(aside); ++n) {
            aside = base + "-" + std::to_string(n);
        }
        std::string error;
        if (!storage->set(aside, *text, error)) {
            Debug::logError("prefs: the store " + where + " cannot be used (" + unusable.reason +
                            ") nor copied aside (" + error + "); it is left as it is");
            return nullptr;
        }
        // Removed only after the copy was written, so the old text stays under at least one key
        // throughout.
        storage->remove(key);
        Debug::logError("prefs: the store " + where + " cannot be used (" + unusable.reason +
                        "); moved it aside to \"" + aside + "\" and started a fresh store");
        return std::unique_ptr<ItemPreferenceStore>(
            new ItemPreferenceStore(std::move(storage), std::move(key), {}));
    }
}

ItemPreferenceStore::ItemPreferenceStore(std::unique_ptr<ItemStorage> storage, std::string key,
                                         PrefMap values)
    : m_storage(std::move(storage)), m_key(std::move(key)), m_committed(std::move(values)) {}

PrefMap ItemPreferenceStore::load() {
    if (m_loaded) {
        return {};
    }
    m_loaded = true;
    // Returns a copy, because commit() still needs the map as its base. Later calls get an empty
    // map.
    return m_committed;
}

bool ItemPreferenceStore::commit(const PrefChanges& changes, std::string& error) {
    if (changes.empty()) {
        return true;
    }
    // Clearing comes before the writes: with {a: 1, b: 2} committed, clearAll plus a write of b =
    // 5 leaves {b: 5}.
    PrefMap next = changes.clearAll ? PrefMap{} : m_committed;
    for (const auto& [key, value] : changes.writes) {
        // A write without a value deletes its key; deleting an absent key does nothing.
        if (value) {
            next.insert_or_assign(key, *value);
        } else if (const auto it = next.find(key); it != next.end()) {
            next.erase(it);
        }
    }
    const Json document = encode(next);
    std::string text;
    try {
        text = document.dump();
    } catch (const Json::type_error&) {
        // JSON holds UTF-8 only; the game's texts are UTF-8, so this is a caller's stray byte.
        text = document.dump(-1, ' ', false, Json::error_handler_t::replace);
        // Warned once per store: the committed map keeps the original bytes, so the same
        // replacement can recur on later commits.
        if (!m_warnedText) {
            m_warnedText = true;
            Debug::logWarning("prefs: a key or string that is not UTF-8 was stored in " +
                              location() + " with U+FFFD in place of its bad bytes");
        }
    }
    // On failure the committed map is unchanged and still matches the item, so the same changes
    // can be committed again.
    if (!m_storage->set(m_key, text, error)) {
        return false;
    }
    m_committed = std::move(next);
    return true;
}

std::string ItemPreferenceStore::location() const {
    return m_storage->name() + " \"" + m_key + "\"";
}

} // namespace platform
