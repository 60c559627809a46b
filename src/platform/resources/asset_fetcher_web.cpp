#include "platform/resources/asset_fetcher.h"

#include <emscripten.h>

#include <utility>
#include <vector>

namespace platform {
namespace {

/// One fetch: the browser's request writes the file into Emscripten's file system and calls
/// back from its event loop, between frames.
struct Request {
    std::string url;
    std::string into;
    AssetFetcher::Done done;
};

// clang-format off
EM_JS(int, pageHasDrawn, (), { return window.inkpassStartedAt !== undefined ? 1 : 0; });
// clang-format on

void arrived(unsigned /*handle*/, void* arg, const char* /*file*/) {
    std::unique_ptr<Request> request(static_cast<Request*>(arg));
    request->done("");
}

void failed(unsigned /*handle*/, void* arg, int status) {
    std::unique_ptr<Request> request(static_cast<Request*>(arg));
    request->done(status == 0 ? std::string("no answer from the server (offline?)")
                              : "HTTP status " + std::to_string(status));
}

void send(std::unique_ptr<Request> request) {
    Request* sent = request.release(); // the callbacks own it
    emscripten_async_wget2(sent->url.c_str(), sent->into.c_str(), "GET", "", sent, arrived, failed,
                           nullptr);
}

/// Fetches asked for before the page drew its first frame wait for it, so they never share
/// the link with the first download or hold up the first frame.
std::vector<std::unique_ptr<Request>>& waiting() {
    static std::vector<std::unique_ptr<Request>> requests;
    return requests;
}

void sendWhenDrawn(void* /*unused*/) {
    if (pageHasDrawn() == 0) {
        emscripten_async_call(sendWhenDrawn, nullptr, 50);
        return;
    }
    for (auto& request : std::exchange(waiting(), {})) {
        send(std::move(request));
    }
}

class PageFetcher final : public AssetFetcher {
public:
    void fetch(const std::string& url, const std::string& into, Done done) override {
        auto request = std::make_unique<Request>(Request{url, into, std::move(done)});
        if (pageHasDrawn() != 0 && waiting().empty()) {
            send(std::move(request));
            return;
        }
        waiting().push_back(std::move(request));
        if (waiting().size() == 1) {
            emscripten_async_call(sendWhenDrawn, nullptr, 50);
        }
    }
};

} // namespace

std::unique_ptr<AssetFetcher> makePlatformAssetFetcher() {
    return std::make_unique<PageFetcher>();
}

} // namespace platform
