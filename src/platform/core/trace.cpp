#include "platform/core/trace.h"

#include "platform/core/debug_log.h"
#include "platform/core/signal.h"

#include <cmath>
#include <cstdio>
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
    Signal<const Trace::Fields&> observers;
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
    return state().file != nullptr || state().observers.listenerCount() > 0;
}

Connection Trace::addObserver(std::function<void(const Fields& line)> observer) {
    return state().observers.connect(std::move(observer));
}

void Trace::setFrame(long long frame, double time) {
    state().frame = frame;
    state().time = time;
}

void Trace::write(std::string_view kind, const Fields& fields) {
    auto& s = state();
    if ((!s.file && s.observers.listenerCount() == 0) || s.writing) {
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
    // Each observer is its own callback: one that throws is logged (that line cannot reach the
    // trace: we are writing) and the others still see the line.
    s.observers.emit(nullptr, line);
    s.writing = false;
}

} // namespace platform
