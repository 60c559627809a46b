#include "platform/prefs/local_storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace platform {
namespace {

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};
using JsText = std::unique_ptr<char, FreeText>;

// Strings cross as UTF-8 with explicit lengths, so keys and values may hold any text.
// localStorage can be missing or throw (storage switched off, private modes, quota): every
// call catches and reports instead of letting a JS exception through the C++ frames.
// The bodies are JavaScript: clang-format would split its operators.
// clang-format off
EM_JS(char*, jsGetItem, (const char* key, int keyLength), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(key, keyLength));
        if (value === null) {
            return 0;
        }
        const size = lengthBytesUTF8(value) + 1;
        const out = _malloc(size);
        stringToUTF8(value, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});

EM_JS(char*, jsSetItem, (const char* key, int keyLength, const char* value, int valueLength), {
    try {
        window.localStorage.setItem(UTF8ToString(key, keyLength), UTF8ToString(value, valueLength));
        return 0;
    } catch (e) {
        const text = String(e && e.name ? e.name + ": " + e.message : e);
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    }
});

EM_JS(void, jsRemoveItem, (const char* key, int keyLength), {
    try {
        window.localStorage.removeItem(UTF8ToString(key, keyLength));
    } catch (e) {
    }
});
// clang-format on

int length(std::string_view text) {
    return static_cast<int>(text.size());
}

} // namespace

std::optional<std::string> LocalStorage::get(std::string_view key) const {
    JsText value(jsGetItem(key.data(), length(key)));
    if (!value) {
        return std::nullopt;
    }
    return std::string(value.get());
}

bool LocalStorage::set(std::string_view key, std::string_view value, std::string& error) {
    JsText failure(jsSetItem(key.data(), length(key), value.data(), length(value)));
    if (failure) {
        error = failure.get();
        return false;
    }
    return true;
}

void LocalStorage::remove(std::string_view key) {
    jsRemoveItem(key.data(), length(key));
}

} // namespace platform
