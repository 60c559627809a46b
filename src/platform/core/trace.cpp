#include "platform/core/trace.h"

#include "platform/core/debug_log.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace platform {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct TraceState {
    std::unique_ptr<std::FILE, FileCloser> file;
    long long frame = 0;
    double time = 0.0;
    bool writing = false; // a log line raised while writing must not recurse
    std::map<int, std::function<void(const Trace::Fields&)>> observers;
    int nextObserver = 1;
};

TraceState& state() {
    static TraceState s;
    return s;
}

} // namespace

bool Trace::open(const std::string& path) {
    auto& s = state();
    s.file.reset(std::fopen(path.c_str(), "w"));
    if (!s.file) {
        Debug::logError("trace: cannot write " + path);
        return false;
    }
    return true;
}

void Trace::close() {
    state().file.reset();
}

bool Trace::enabled() {
    return state().file != nullptr || !state().observers.empty();
}

int Trace::addObserver(std::function<void(const Fields& line)> observer) {
    auto& s = state();
    const int id = s.nextObserver++;
    s.observers.emplace(id, std::move(observer));
    return id;
}

void Trace::removeObserver(int id) {
    state().observers.erase(id);
}

void Trace::setFrame(long long frame, double time) {
    state().frame = frame;
    state().time = time;
}

void Trace::write(std::string_view kind, const Fields& fields) {
    auto& s = state();
    if ((!s.file && s.observers.empty()) || s.writing) {
        return;
    }
    s.writing = true;
    Fields line = Fields::object();
    line["f"] = s.frame;
    // Three decimals keep lines short and still order events within a frame's time.
    line["t"] = std::round(s.time * 1000.0) / 1000.0;
    line["kind"] = kind;
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            line[it.key()] = it.value();
        }
    }
    if (s.file) {
        const std::string text =
            line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::fwrite(text.data(), 1, text.size(), s.file.get());
        std::fputc('\n', s.file.get());
        std::fflush(s.file.get());
    }
    if (!s.observers.empty()) {
        const auto observers = s.observers; // an observer may remove itself
        for (const auto& [id, observer] : observers) {
            observer(line);
        }
    }
    s.writing = false;
}

} // namespace platform
