/*
 * Checks the queue that runs picture decodes on worker threads, or on the calling thread if there
 * are none. Work goes in under a key with request(), and take() collects the result and uses up
 * one request; share() gives a copy and uses up none, while release() and clear() give requests
 * up. Background work, marked by the last argument of request(), runs one at a time. The threaded
 * tests keep their own counters under a mutex and wait until a work has started before they act on
 * it.
 */
#include "asset_dir.h"

#include "platform/render/texture.h"
#include "platform/resources/picture_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

TEST(PictureDecoder, EachRequestIsTakenOnceWhateverTheOrderAndTheWorkersDoTheRest) {
    const auto dir = resourcestest::testFolder("decoder");
    std::filesystem::create_directories(dir);
    std::vector<std::string> files;
    // Picture i is i wide and 2 * i high with red i, so each result shows which file it came from:
    // p5.png gives 5 by 10 with red 5.
    for (int i = 1; i <= 12; ++i) {
        std::string name = "p";
        name += std::to_string(i);
        name += ".png";
        files.push_back((dir / name).string());
        ASSERT_TRUE(Texture2D(i, 2 * i, Color32{static_cast<std::uint8_t>(i), 0, 0, 255})
                        .savePng(files.back()));
    }
    const std::string broken = (dir / "broken.png").string();
    std::ofstream(broken) << "not a picture";

    for (const int workers : {0, 3}) { // 0: a build without threads decodes at the take
        SCOPED_TRACE(workers);
        PictureDecoder decoder(workers);
        for (const auto& file : files) {
            // The work runs later and perhaps on another thread, so it keeps its own copy of the
            // path.
            decoder.request(file, [file](const DecodeStop&) { return decodePictureFile(file); });
        }
        // files[4] is p5.png. This second work would give an empty picture, but the loop below
        // expects a good one 5 wide: a repeated request adds a take and leaves the first work in
        // force.
        decoder.request(files[4], [](const DecodeStop&) {
            return DecodedPicture{};
        }); // wanted twice: two takes,
            // the first gets a copy
        decoder.request(broken, [&broken](const DecodeStop&) { return decodePictureFile(broken); });
        // Twelve files and the broken one make thirteen; the repeated request shares its key's
        // entry and is not counted again.
        EXPECT_EQ(decoder.pendingCount(), 13);
        for (int i = 12; i >= 1; --i) { // the last queued first: it is decoded right here
            auto picture = decoder.take(files[static_cast<std::size_t>(i - 1)]);
            ASSERT_TRUE(picture && picture->ok()) << i;
            EXPECT_EQ(picture->width, i);
            EXPECT_EQ(picture->height, 2 * i);
            EXPECT_EQ(picture->pixels.front().r, i);
        }
        // The loop used up one of the two requests for p5.png, so exactly one more take succeeds.
        EXPECT_TRUE(decoder.has(files[4]));
        EXPECT_TRUE(decoder.take(files[4]));
        EXPECT_FALSE(decoder.take(files[4])) << "every request was taken";
        EXPECT_FALSE(decoder.take((dir / "never.png").string()));

        // A failed decode is still a result: take() returns a picture that is not ok() and whose
        // error names the file. An empty return means instead that no request was open for the
        // key.
        auto bad = decoder.take(broken);
        ASSERT_TRUE(bad);
        EXPECT_FALSE(bad->ok());
        EXPECT_NE(bad->error.find(broken), std::string::npos) << bad->error;

        // Keys whose requests were all taken can be requested again. release() then gives up the
        // only request for files[0], so its entry goes, and clear() removes files[1].
        decoder.request(files[0], [](const DecodeStop&) { return DecodedPicture{}; });
        decoder.request(files[1], [](const DecodeStop&) { return DecodedPicture{}; });
        decoder.release(files[0]);
        EXPECT_FALSE(decoder.has(files[0]));
        decoder.clear();
        EXPECT_EQ(decoder.pendingCount(), 0);
    } // and the workers stop with the decoder
}

TEST(PictureDecoder, BackgroundWorkRunsOneAtATimeAndLetsOtherWorkPass) {
    PictureDecoder decoder(2);
    std::mutex mutex;
    std::condition_variable changed;
    bool firstMayEnd = false;
    int backgroundRunning = 0;
    int mostBackgroundAtOnce = 0;
    int backgroundStarted = 0;
    bool otherDone = false;
    // The width serves as a label that tells whose result a take returned.
    auto picture = [](int width) {
        DecodedPicture p;
        p.width = width;
        p.height = 1;
        p.pixels.resize(static_cast<std::size_t>(width));
        return p;
    };
    // Builds a work that reports its start and, if holds is set, stays under way until
    // firstMayEnd. Width and holds are captured by value, since these parameters are gone by the
    // time the work runs.
    auto background = [&](int width, bool holds) {
        return [&, width, holds](const DecodeStop&) {
            std::unique_lock lock(mutex);
            ++backgroundStarted;
            // Counts this work in and records the highest number running together, all under the
            // mutex.
            mostBackgroundAtOnce = std::max(mostBackgroundAtOnce, ++backgroundRunning);
            changed.notify_all();
            if (holds) {
                // Waiting lets go of the mutex; if it were kept, the "soon" work could not report
                // and the test could not set firstMayEnd.
                changed.wait(lock, [&] { return firstMayEnd; });
            }
            --backgroundRunning;
            return picture(width);
        };
    };
    // The test waits until this work has started, so that one worker is known to be busy and the
    // other idle when later-2 is queued.
    decoder.request("later-1", background(1, true), true);
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30),
                                     [&] { return backgroundStarted == 1; }));
    }
    decoder.request("later-2", background(2, false), true);
    {
        // The idle worker leaves it: one background work at a time. (An idle worker that
        // wrongly took it would within microseconds; this waits far longer.)
        std::unique_lock lock(mutex);
        // Here false is the good outcome: the wait ran its full 300 ms and later-2 had not
        // started.
        EXPECT_FALSE(changed.wait_for(lock, std::chrono::milliseconds(300),
                                      [&] { return backgroundStarted > 1; }));
    }
    decoder.request("soon", [&](const DecodeStop&) {
        std::lock_guard lock(mutex);
        otherDone = true;
        changed.notify_all();
        return picture(3);
    });
    {
        // ...and takes ordinary work while the background one runs.
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return otherDone; }));
        EXPECT_EQ(backgroundStarted, 1);
        // Has to come before the takes below, because later-1 cannot finish without it and its
        // take would wait for it.
        firstMayEnd = true;
        changed.notify_all();
    }
    for (const auto& [key, width] : {std::pair{"later-1", 1}, {"later-2", 2}, {"soon", 3}}) {
        auto got = decoder.take(key);
        ASSERT_TRUE(got) << key;
        EXPECT_EQ(got->width, width) << key;
    }
    // Both background works have finished by now, so the peak covers later-2 as well.
    EXPECT_EQ(mostBackgroundAtOnce, 1);
    EXPECT_EQ(decoder.pendingCount(), 0);
}

TEST(PictureDecoder, WorkUnderWayIsToldToStopOnceNobodyWantsItsPixels) {
    enum class Goes { Released, Cleared, Destroyed };
    for (const Goes goes : {Goes::Released, Goes::Cleared, Goes::Destroyed}) {
        SCOPED_TRACE(static_cast<int>(goes));
        // Held by pointer so that the last case can destroy the decoder in the middle of the test.
        auto decoder = std::make_unique<PictureDecoder>(1);
        std::mutex mutex;
        std::condition_variable changed;
        bool started = false;
        bool ended = false;
        bool sawStop = false;
        decoder->request(
            "next-level",
            [&](const DecodeStop& stop) {
                {
                    // This lock ends with its block, before the polling loop; otherwise the test
                    // could not see that the work has started.
                    std::lock_guard lock(mutex);
                    started = true;
                    changed.notify_all();
                }
                // A decode's slices, each looking at the stop; bounded so a fault fails, not hangs.
                const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                while (stop && !stop->load() && std::chrono::steady_clock::now() < giveUp) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                std::lock_guard lock(mutex);
                // False if the loop ended through the time limit, so a stop that never came fails
                // the expectation below.
                sawStop = stop && stop->load();
                ended = true;
                changed.notify_all();
                return DecodedPicture{};
            },
            true);
        {
            std::unique_lock lock(mutex);
            // The work must be running before it is given up; one still in the queue could be
            // dropped without ever looking at its stop.
            ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return started; }));
        }
        if (goes == Goes::Released) {
            decoder->release("next-level");
        } else if (goes == Goes::Cleared) {
            decoder->clear();
        } else {
            // The mutex must not be held here: the worker needs it to finish, and the destructor
            // waits for the worker.
            decoder.reset(); // waits for its worker
        }
        std::unique_lock lock(mutex);
        // After release() or clear() the worker may still be on its way out, so its end is waited
        // for before sawStop is read.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return ended; }));
        EXPECT_TRUE(sawStop);
        lock.unlock();
        if (decoder) {
            EXPECT_FALSE(decoder->take("next-level")) << "its result was dropped";
        }
    }

    // Work run at the take has its caller waiting for it: nothing can stop it.
    PictureDecoder inline_(0);
    // Starts as true, so it can only become false if the work really ran and was given a null
    // stop.
    bool stoppable = true;
    inline_.request("now", [&](const DecodeStop& stop) {
        stoppable = stop != nullptr;
        return DecodedPicture{};
    });
    EXPECT_TRUE(inline_.take("now"));
    EXPECT_FALSE(stoppable);
}

TEST(PictureDecoder, ASharedPictureIsMadeOnceAndKeepsItsRequests) {
    for (const int workers : {0, 2}) {
        SCOPED_TRACE(workers);
        PictureDecoder decoder(workers);
        // Atomic because the work may run on a worker thread while the test reads the count.
        std::atomic<int> made{0};
        decoder.request("base", [&](const DecodeStop&) {
            ++made;
            DecodedPicture p;
            p.width = 5;
            p.height = 1;
            p.pixels.resize(5);
            return p;
        });
        // With no workers the first share() has to run the work itself; the second must reuse that
        // result, so the count stays at one with either number of workers.
        for (int i = 0; i < 2; ++i) { // a stack's work, and another one's
            auto copy = decoder.share("base");
            ASSERT_TRUE(copy);
            EXPECT_EQ(copy->width, 5);
        }
        EXPECT_EQ(made, 1);
        EXPECT_TRUE(decoder.has("base")) << "sharing takes no request";
        auto taken = decoder.take("base");
        ASSERT_TRUE(taken);
        EXPECT_EQ(taken->pixels.size(), 5U);
        EXPECT_EQ(made, 1);
        EXPECT_FALSE(decoder.share("base")) << "every request was taken";

        // A failed picture is not shared (the sharer makes its own); its take still says why.
        decoder.request("broken", [](const DecodeStop&) {
            DecodedPicture failed;
            failed.error = "cannot load picture broken";
            return failed;
        });
        // The empty return covers two cases, a failed picture here and a key without requests
        // above. The request survives it, so the take below still gets the failure.
        EXPECT_FALSE(decoder.share("broken"));
        auto bad = decoder.take("broken");
        ASSERT_TRUE(bad);
        EXPECT_FALSE(bad->ok());
    }
}
