// Pictures whose files come later (later.json): fetched on first want, shown at their size
// before they arrive, filled in or decoded once they do, fetched again after a failure.
#include "asset_dir.h"
#include "support/webp_fixture.h"

#include "platform/core/debug_log.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/resources/asset_fetcher.h"
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using resourcestest::AssetDir;

namespace {

/// Fetches are held until the test answers them, from a folder standing in for the server.
struct HeldFetches {
    // A fetch waiting for its answer. url is looked up below the server folder, into is the path
    // the file has to be written to, and done reports the end: an empty string for success,
    // otherwise the reason.
    struct Fetch {
        std::string url;
        std::string into;
        AssetFetcher::Done done;
    };
    std::vector<Fetch> fetches;
    std::filesystem::path server;

    /// Answers the oldest fetch: copies the file from the server folder, or fails it.
    void answer(bool ok = true) {
        ASSERT_FALSE(fetches.empty());
        // Taken out of the list before done runs, because done may lead to a new fetch, which
        // would push into the same vector.
        Fetch fetch = std::move(fetches.front());
        fetches.erase(fetches.begin());
        if (ok) {
            // The copy comes before done, so the file is in place when success is reported.
            std::filesystem::copy_file(server / fetch.url, fetch.into,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        fetch.done(ok ? "" : "HTTP status 503");
    }
};

// Resources owns this object, but the list it writes to belongs to the test. Another fetcher
// therefore has to be set before the HeldFetches is destroyed.
class HeldFetcher final : public AssetFetcher {
public:
    explicit HeldFetcher(HeldFetches& held) : m_held(held) {}
    // Returns without calling done, so the file counts as on its way until answer() is called.
    void fetch(const std::string& url, const std::string& into, Done done) override {
        m_held.fetches.push_back({url, into, std::move(done)});
    }

private:
    HeldFetches& m_held;
};

// The "from" value goes in front of each name to make the url: Levels/Two.webp is asked for as
// later/Levels/Two.webp. The sizes allow a texture to be made before its file is there.
constexpr const char* kList = R"({"from": "later/", "files": {
    "Levels/Two.webp": {"width": 3, "height": 2},
    "Levels/Stroke.webp": {"width": 3, "height": 2}}})";

// Sets up a root with the list and a stack of both pictures, but without the pictures at their own
// paths. They lie below server/later until answer() copies them into place.
struct LaterPictures : ::testing::Test {
    AssetDir assets{"later"};
    HeldFetches held;

    LaterPictures() {
        held.server = assets.root() / "server";
        testsupport::writeTinyWebp(held.server / "later/Levels/Two.webp");
        testsupport::writeTinyWebp(held.server / "later/Levels/Stroke.webp");
        assets.write("Levels/Stack.stack.json", R"({"layers": ["Levels/Two", "Levels/Stroke"]})");
        assets.write("later.json", kList);
        // The list is read when the root is set.
        Resources::setRoot((assets.root() / ".").string());
        // The two calls name the same folder by different strings, the first ending in "/.", so
        // the root changes each time and the list written just above is picked up.
        Resources::setRoot(assets.root().string());
        Resources::setFetcher(std::make_unique<HeldFetcher>(held));
    }
    // Replaces the HeldFetcher while held still exists, as members are destroyed only after this
    // body has run.
    ~LaterPictures() override { Resources::setFetcher(makePlatformAssetFetcher()); }

    static void expectTinyPicture(const Texture2D& texture) {
        // A wrong size ends the check here, before the loops with their fixed 3 by 2 range ask for
        // pixels outside the picture.
        ASSERT_EQ(texture.width(), 3);
        ASSERT_EQ(texture.height(), 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(texture.getPixel(x, y), testsupport::tinyWebpPixel(x, y))
                    << x << "," << y;
            }
        }
    }
};

TEST_F(LaterPictures, APrefetchFetchesTheFilesOnceAndTheLoadFindsThePicture) {
    Resources::prefetchPicture("Levels/Stack");
    Resources::prefetchPicture("Levels/Two"); // shares a file already on its way
    // Stack needs Two and Stroke, and the second prefetch needs Two again, so there are two files
    // to fetch. The prefetched count is also two, but it stands for the pictures Stack and Two,
    // not for files.
    ASSERT_EQ(held.fetches.size(), 2U);
    EXPECT_EQ(held.fetches[0].url, "later/Levels/Two.webp");
    EXPECT_EQ(held.fetches[1].url, "later/Levels/Stroke.webp");
    EXPECT_EQ(Resources::fetchingCount(), 2);
    EXPECT_EQ(Resources::prefetchedCount(), 2);

    held.answer();
    held.answer();
    EXPECT_EQ(Resources::fetchingCount(), 0);
    EXPECT_EQ(Resources::prefetchedCount(), 2); // handed to the decoder now
    auto two = Resources::loadTexture("Levels/Two");
    ASSERT_NE(two, nullptr);
    expectTinyPicture(*two);
    ASSERT_NE(Resources::loadTexture("Levels/Stack"), nullptr);
    // Each load has used up the request for its own path, so the count is back at zero only after
    // both.
    EXPECT_EQ(Resources::prefetchedCount(), 0);
    EXPECT_TRUE(held.fetches.empty()); // here now: never fetched again
    // Clearing the cache drops the textures but not the fetched files, so the next load finds Two
    // in its folder.
    Resources::clearCache();
    ASSERT_NE(Resources::loadTexture("Levels/Two"), nullptr);
    EXPECT_TRUE(held.fetches.empty());
}

TEST_F(LaterPictures, ALoadBeforeTheFilesArriveShowsAnEmptyPictureOfItsSizeThenThePicture) {
    auto sprite = Resources::loadSprite("Levels/Two");
    ASSERT_NE(sprite, nullptr);
    // The arrival is checked through this reference, so the pixels have to come into the same
    // texture object and not into a replacement.
    const auto& texture = *sprite->texture();
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(sprite->rect().width, 3.0F);
    EXPECT_EQ(texture.getPixel(0, 0), (Color32{0, 0, 0, 0}));
    const auto version = texture.version();
    EXPECT_EQ(Resources::loadSprite("Levels/Two"), sprite); // cached, one fetch
    ASSERT_EQ(held.fetches.size(), 1U);

    held.answer();
    expectTinyPicture(texture);
    EXPECT_GT(texture.version(), version); // the renderers upload it again
}

TEST_F(LaterPictures, AFailedFileIsLoggedAndFetchedAgainAtTheNextWant) {
    auto texture = Resources::loadTexture("Levels/Two");
    ASSERT_NE(texture, nullptr);
    {
        LogCapture log;
        held.answer(false);
        EXPECT_TRUE(log.contains("Levels/Two.webp did not arrive (HTTP status 503)"));
    }
    EXPECT_EQ(texture->getPixel(0, 0), (Color32{0, 0, 0, 0}));
    EXPECT_TRUE(held.fetches.empty());

    // Nothing is on its way after the failure, so this load starts a new fetch. It still returns
    // the same texture, which the file then fills.
    EXPECT_EQ(Resources::loadTexture("Levels/Two"), texture);
    ASSERT_EQ(held.fetches.size(), 1U);
    held.answer();
    expectTinyPicture(*texture);
}

TEST_F(LaterPictures, AGivenUpPrefetchLeavesNothingWaitingAndAFileForAnotherRootIsDropped) {
    Resources::prefetchPicture("Levels/Two");
    // Giving up the prefetch does not recall the fetch: it stays in the list, and the answer below
    // still completes it.
    Resources::dropPrefetched("Levels/Two");
    EXPECT_EQ(Resources::prefetchedCount(), 0);
    held.answer();
    EXPECT_EQ(Resources::prefetchedCount(), 0); // arrived, and nobody wants it decoded

    Resources::prefetchPicture("Levels/Stroke");
    ASSERT_EQ(held.fetches.size(), 1U);
    // Makes another folder the root while Stroke is on its way. That folder has neither the
    // picture nor a list that names it, hence the null below.
    AssetDir other("later-other");
    held.answer(); // lands for a root that is gone
    EXPECT_EQ(Resources::prefetchedCount(), 0);
    EXPECT_EQ(Resources::loadTexture("Levels/Stroke"), nullptr);
}

TEST(LaterFileList, ABadListIsLoggedAndEveryFileCountsAsInPlace) {
    struct Case {
        const char* list;
        const char* logged;
    };
    // The cases are JSON that breaks off, an array at the top, a number in place of the files, and
    // a name that climbs out of the root with "..".
    for (const Case& c : {Case{"{", "later.json: "}, Case{"[]", "later.json: not an object"},
                          Case{R"({"files": 3})", "no \"files\" object"},
                          Case{R"({"files": {"../x.webp": {}}})", "not a path inside"}}) {
        // Capturing has to start before the root is set, because that is when the list is read and
        // the complaint logged.
        LogCapture log;
        AssetDir assets("later-bad");
        assets.write("later.json", c.list);
        Resources::setRoot((assets.root() / ".").string());
        Resources::setRoot(assets.root().string());
        EXPECT_TRUE(log.contains(c.logged)) << c.list;
        EXPECT_EQ(Resources::loadTexture("x"), nullptr);
        EXPECT_EQ(Resources::fetchingCount(), 0);
    }
}

TEST(LaterFileList, WithoutAFetcherALaterPictureIsLoggedOnceAndStaysEmpty) {
    AssetDir assets("later-nofetch");
    assets.write("later.json", kList);
    Resources::setRoot((assets.root() / ".").string());
    Resources::setRoot(assets.root().string());
    Resources::setFetcher(nullptr);
    LogCapture log;
    auto texture = Resources::loadTexture("Levels/Two");
    // The size in the list is enough for a texture, even though nothing can bring its file.
    ASSERT_NE(texture, nullptr);
    Resources::prefetchPicture("Levels/Two");
    EXPECT_EQ(log.count(LogSeverity::Error), 1);
    EXPECT_TRUE(log.contains("this build fetches no files"));
    // The fetcher is static state, so the null set above must not reach the tests that follow.
    Resources::setFetcher(makePlatformAssetFetcher());
}

} // namespace
