#include "platform/resources/asset_fetcher.h"

#include <emscripten.h>

#include <utility>

namespace platform {
namespace {

/// One fetch on its way: the browser's request writes the file into Emscripten's file system
/// and calls back from its event loop, between frames.
struct Request {
    AssetFetcher::Done done;
};

void arrived(unsigned /*handle*/, void* arg, const char* /*file*/) {
    std::unique_ptr<Request> request(static_cast<Request*>(arg));
    request->done("");
}

void failed(unsigned /*handle*/, void* arg, int status) {
    std::unique_ptr<Request> request(static_cast<Request*>(arg));
    request->done(status == 0 ? std::string("no answer from the server (offline?)")
                              : "HTTP status " + std::to_string(status));
}

class PageFetcher final : public AssetFetcher {
public:
    void fetch(const std::string& url, const std::string& into, Done done) override {
        auto request = std::make_unique<Request>(Request{std::move(done)});
        emscripten_async_wget2(url.c_str(), into.c_str(), "GET", "", request.release(), arrived,
                               failed, nullptr);
    }
};

} // namespace

std::unique_ptr<AssetFetcher> makePlatformAssetFetcher() {
    return std::make_unique<PageFetcher>();
}

} // namespace platform
