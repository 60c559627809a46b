// What an ink line hands the renderer as settled (DrawLayer): those triangles stay exactly as
// they were while the line grows, in every kind of look, until its version changes; a line
// in more than one colour is never layered; and drawn with its layer over frames, a line
// shows what a frame drawing it whole shows.
#include "test_frame.h"

#include "platform/render/draw_list.h"
#include "platform/ui/ink_stroke.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace platform;
using uitest::Frame;

namespace {

struct Look {
    const char* name;
    InkStyle style;
};

std::vector<Look> looks() {
    std::vector<Look> out;
    out.push_back({"plain", {}});
    InkStyle tapered;
    tapered.taperStart = 40;
    tapered.taperEnd = 60;
    tapered.speedFull = 600;
    tapered.speedWidth = 0.3F;
    out.push_back({"tapered and fast", tapered});
    InkStyle nib;
    nib.nibMin = 0.2F;
    nib.jitter = 0.3F;
    out.push_back({"slanted nib, rough", nib});
    InkStyle dots;
    dots.spacing = 24;
    out.push_back({"dots", dots});
    return out;
}

Vector2 pathPoint(int i) {
    const float t = static_cast<float>(i);
    return {-400.0F + t * 11.0F, 300.0F * std::sin(t * 0.15F)};
}

struct Inking : ::testing::Test {
    Engine engine;
    Frame frame;
    InkStroke& ink = frame.add("ink").addComponent<InkStroke>();

    const DrawBatch& populate(DrawList& list) {
        list.clear();
        ink.populate(list);
        return list.batches().back();
    }
};

} // namespace

TEST_F(Inking, WhatALineCallsSettledStaysAsItWasWhileItGrows) {
    for (const Look& look : looks()) {
        SCOPED_TRACE(look.name);
        ink.begin(look.style);
        DrawList before;
        DrawList now;
        std::uint32_t settledBefore = 0;
        std::uint32_t versionBefore = 0;
        int changes = 0;
        for (int i = 0; i < 80; ++i) {
            ink.addPoint(pathPoint(i), Color::red(), i / 30.0);
            const DrawBatch& batch = populate(now);
            ASSERT_NE(batch.layer.id, 0U);
            if (i > 0 && batch.layer.version == versionBefore) {
                ASSERT_GE(batch.layer.settledIndexCount, settledBefore) << "point " << i;
                for (std::uint32_t k = 0; k < settledBefore; ++k) {
                    const auto& a = now.vertices()[static_cast<std::size_t>(now.indices()[k])];
                    const auto& b =
                        before.vertices()[static_cast<std::size_t>(before.indices()[k])];
                    ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "point " << i << ", index " << k;
                }
            } else if (i > 0) {
                ++changes;
            }
            settledBefore = batch.layer.settledIndexCount;
            versionBefore = batch.layer.version;
            std::swap(before, now);
        }
        EXPECT_GT(settledBefore, 0U) << "a long line keeps most of itself";
        EXPECT_LE(changes, 2) << "growing rarely changes what is settled";
        // Cleared, the same layer holds nothing of the old line.
        ink.clear();
        ink.addPoint(pathPoint(0), Color::red(), 0.0);
        ink.addPoint(pathPoint(1), Color::red(), 0.1);
        EXPECT_NE(populate(now).layer.version, versionBefore);
    }
}

TEST_F(Inking, ALineOfManyColoursIsNeverLayered) {
    InkStyle rainbow;
    rainbow.hueCycle = 100;
    ink.begin(rainbow);
    for (int i = 0; i < 30; ++i) {
        ink.addPoint(pathPoint(i), Color::white(), i / 30.0);
    }
    DrawList list;
    EXPECT_EQ(populate(list).layer.id, 0U);
    ink.begin({}); // one colour again, tint changing from point to point
    ink.addPoint(pathPoint(0), Color::red(), 0.0);
    ink.addPoint(pathPoint(1), Color::blue(), 0.1);
    EXPECT_EQ(populate(list).layer.id, 0U);
}

TEST_F(Inking, AGrowingLineDrawnWithItsLayerShowsWhatAWholeFrameShows) {
    InkStyle tapered;
    tapered.taperEnd = 60;
    tapered.color = {1, 1, 1, 0.7F};
    ink.begin(tapered);
    for (int i = 0; i < 60; ++i) {
        ink.addPoint(pathPoint(i), Color::red(), i / 30.0);
        frame.draw(Color::white());
        // A renderer that never saw the line draws it whole.
        auto fresh = Renderer::create({RenderMode::Headless, frame.width, frame.height});
        fresh->beginFrame(Color::white());
        frame.ui.drawScene(*fresh, Engine::current().scene());
        fresh->endFrame();
        const auto whole = fresh->readPixels();
        int worst = 0;
        for (std::size_t p = 0; p < whole.size(); ++p) {
            worst = std::max({worst, std::abs(whole[p].r - frame.pixels[p].r),
                              std::abs(whole[p].g - frame.pixels[p].g),
                              std::abs(whole[p].b - frame.pixels[p].b)});
        }
        ASSERT_LE(worst, 2) << "point " << i;
    }
    EXPECT_EQ(frame.renderer->keptLayerCount(), 1);
}
