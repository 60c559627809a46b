#include "asset_dir.h"

#include "platform/render/texture.h"
#include "platform/resources/picture_decoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace platform;

TEST(PictureDecoder, EachRequestIsTakenOnceWhateverTheOrderAndTheWorkersDoTheRest) {
    const auto dir = resourcestest::testFolder("decoder");
    std::filesystem::create_directories(dir);
    std::vector<std::string> files;
    for (int i = 1; i <= 12; ++i) {
        files.push_back((dir / ("p" + std::to_string(i) + ".png")).string());
        ASSERT_TRUE(Texture2D(i, 2 * i, Color32{static_cast<std::uint8_t>(i), 0, 0, 255})
                        .savePng(files.back()));
    }
    const std::string broken = (dir / "broken.png").string();
    std::ofstream(broken) << "not a picture";

    for (const int workers : {0, 3}) { // 0: a build without threads decodes at the take
        SCOPED_TRACE(workers);
        PictureDecoder decoder(workers);
        for (const auto& file : files) {
            decoder.request(file);
        }
        decoder.request(files[4]); // wanted twice: two takes, the first gets a copy
        decoder.request(broken);
        EXPECT_EQ(decoder.pendingCount(), 13);
        for (int i = 12; i >= 1; --i) { // the last queued first: it is decoded right here
            auto picture = decoder.take(files[static_cast<std::size_t>(i - 1)]);
            ASSERT_TRUE(picture && picture->ok()) << i;
            EXPECT_EQ(picture->width, i);
            EXPECT_EQ(picture->height, 2 * i);
            EXPECT_EQ(picture->pixels.front().r, i);
        }
        EXPECT_TRUE(decoder.has(files[4]));
        EXPECT_TRUE(decoder.take(files[4]));
        EXPECT_FALSE(decoder.take(files[4])) << "every request was taken";
        EXPECT_FALSE(decoder.take((dir / "never.png").string()));

        auto bad = decoder.take(broken);
        ASSERT_TRUE(bad);
        EXPECT_FALSE(bad->ok());
        EXPECT_NE(bad->error.find(broken), std::string::npos) << bad->error;

        decoder.request(files[0]);
        decoder.request(files[1]);
        decoder.release(files[0]);
        EXPECT_FALSE(decoder.has(files[0]));
        decoder.clear();
        EXPECT_EQ(decoder.pendingCount(), 0);
    } // and the workers stop with the decoder
}
