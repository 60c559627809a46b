/*
 * Checks how images are placed, ordered, textured and sliced by probing single pixels of an
 * offscreen frame. The tests build objects under the canvas, set rects in canvas units, draw, and
 * compare chosen pixels with flat colours. The canvas centre is pixel (270, 480) and a unit is
 * half a pixel, which is how the probe positions are worked out. Probes keep a little away from
 * edges, so rounding there does not decide a result. After a change to an object, draw() must run
 * again before the pixels are read.
 */
#include "test_frame.h"

#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"

using namespace platform;
using uitest::expectColor;
using uitest::Frame;

namespace {

const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};
const Color32 kBlue{0, 0, 255, 255};
const Color32 kWhite{255, 255, 255, 255};
const Color32 kBlack{0, 0, 0, 255};

// The engine comes first because the frame's constructor creates game objects in it.
struct UiDrawing : ::testing::Test {
    Engine engine;
    Frame frame; // 540 x 960: one canvas unit is half a pixel
};

} // namespace

TEST_F(UiDrawing, SolidImageCoversItsRectInWindowPixels) {
    GameObject& box = frame.add("box");
    Frame::rect(box).setSizeDelta({200, 100}); // 100 x 50 pixels around the centre (270, 480)
    box.addComponent<Image>().setColor(Color::red());
    frame.draw();
    // Frame::at() indexes the buffer unchecked, so its size is asserted before the first probe.
    ASSERT_EQ(frame.pixels.size(), 540U * 960U);
    struct Probe {
        int x, y;
        Color32 expected;
    };
    // The box covers x 220 to 320 and y 455 to 505. The red probes lie just inside those limits
    // and the black ones two or three pixels outside.
    const Probe probes[] = {
        {270, 480, kRed},   {221, 456, kRed},   {318, 503, kRed}, // centre and inner corners
        {218, 480, kBlack}, {322, 480, kBlack}, {270, 452, kBlack}, {270, 508, kBlack},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        expectColor(frame.at(p.x, p.y), p.expected);
    }
}

TEST_F(UiDrawing, RotatedSegmentRunsFromItsStartPoint) {
    GameObject& segment = frame.add("segment");
    RectTransform& rt = Frame::rect(segment);
    // With the pivot at the middle of the left edge, that point sits on the canvas centre and the
    // bar turns about it. After 90 degrees it covers x 265 to 275 and y 480 to 580, where
    // unrotated it would cover x 270 to 370.
    rt.setPivot({0, 0.5F});
    rt.setSizeDelta({200, 20}); // 100 x 10 pixels
    rt.setLocalEulerAngles({0, 0, 90});
    segment.addComponent<Image>().setColor(Color::green());
    frame.draw();
    expectColor(frame.at(270, 530), kGreen); // straight up from the centre
    expectColor(frame.at(270, 570), kGreen);
    expectColor(frame.at(270, 470), kBlack); // nothing below the start
    expectColor(frame.at(320, 482), kBlack); // nor where the unrotated bar would be
}

TEST_F(UiDrawing, ChildrenDrawAboveTheirParentAndLaterSiblingsAboveEarlier) {
    GameObject& back = frame.add("back");
    Frame::rect(back).setSizeDelta({400, 400});
    back.addComponent<Image>().setColor(Color::red());
    GameObject& inner = frame.add("inner", &back);
    Frame::rect(inner).setSizeDelta({100, 100});
    inner.addComponent<Image>().setColor(Color::green());
    GameObject& later = frame.add("later");
    Frame::rect(later).setSizeDelta({40, 40});
    later.addComponent<Image>().setColor(Color::blue());
    frame.draw();
    // In pixels the squares are 200, 50 and 20 wide round the same centre, so blue ends at x 280,
    // green at 295 and red at 370. Blue winning over green shows that a later sibling also covers
    // the earlier one's children.
    expectColor(frame.at(270, 480), kBlue);
    expectColor(frame.at(270 + 20, 480), kGreen);
    expectColor(frame.at(270 + 60, 480), kRed);

    later.setActive(false);
    auto* innerImage = inner.getComponent<Image>();
    ASSERT_NE(innerImage, nullptr);
    innerImage->setAlpha(0.5F); // half green over red
    frame.draw();
    // Blending gives 0.5 x 255 = 127.5 in both red and green; the wider tolerance allows for
    // rounding.
    expectColor(frame.at(270, 480), Color32{128, 128, 0, 255}, 3);
}

TEST_F(UiDrawing, SpritesShowTheirTextureTheRightWayUp) {
    // 2 x 2 texture: bottom row red, green; top row blue, white.
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->setPixel(0, 0, kRed);
    texture->setPixel(1, 0, kGreen);
    texture->setPixel(0, 1, kBlue);
    texture->setPixel(1, 1, kWhite);
    texture->apply();
    GameObject& picture = frame.add("picture");
    Frame::rect(picture).setSizeDelta({400, 400}); // 200 x 200 pixels, (170, 380)..(370, 580)
    picture.addComponent<Image>().setSprite(std::make_shared<Sprite>(texture));
    GameObject& raw = frame.add("raw");
    Frame::rect(raw).setSizeDelta({200, 200});
    Frame::rect(raw).setAnchoredPosition({0, -700}); // (220, 80)..(320, 180)
    raw.addComponent<RawImage>().setTexture(texture);
    frame.draw();
    // Each texel fills a quarter of 100 x 100 pixels. The probes lie 30 pixels in from the
    // corners, short of the texel centres at 50, so smoothing between texels would not tint them
    // if sampling clamps at the edges.
    expectColor(frame.at(200, 410), kRed);
    expectColor(frame.at(340, 410), kGreen);
    expectColor(frame.at(200, 550), kBlue);
    expectColor(frame.at(340, 550), kWhite);
    expectColor(frame.at(235, 95), kRed);
    expectColor(frame.at(305, 165), kWhite);

    // Turned a quarter to the left, the bottom-left red quarter lands at the bottom right;
    // mirrored, too.
    Frame::rect(picture).setLocalEulerAngles({0, 0, 90});
    frame.draw();
    expectColor(frame.at(340, 410), kRed);
    expectColor(frame.at(340, 550), kGreen);
    expectColor(frame.at(200, 550), kWhite);
    expectColor(frame.at(200, 410), kBlue);
    Frame::rect(picture).setLocalEulerAngles({0, 0, 0});
    // A negative scale reverses the quad's winding, so this also shows that a mirrored image is
    // not culled.
    Frame::rect(picture).setLocalScale({-1, 1, 1});
    frame.draw();
    expectColor(frame.at(340, 410), kRed);
    expectColor(frame.at(200, 550), kWhite);
    // Back to the plain orientation, so that the probe at (200, 410) below reads texel (0, 0)
    // again.
    Frame::rect(picture).setLocalScale({1, 1, 1});

    // Pixel writes show after apply(), through the same upload.
    texture->setPixel(0, 0, kBlack);
    frame.draw();
    // Still red: setPixel() alone does not change what is drawn.
    expectColor(frame.at(200, 410), kRed);
    texture->apply();
    frame.draw();
    expectColor(frame.at(200, 410), kBlack);
}

TEST_F(UiDrawing, SlicedImageKeepsItsBorderAtPixelSize) {
    // 64 x 64 texture: a 16-pixel red frame round a green middle.
    auto texture = std::make_shared<Texture2D>(64, 64, kRed);
    for (int y = 16; y < 48; ++y) {
        for (int x = 16; x < 48; ++x) {
            texture->setPixel(x, y, kGreen);
        }
    }
    texture->apply();
    // The border is 16 texels on all four sides, matching the red frame painted above.
    auto sprite = std::make_shared<Sprite>(texture, Rect{0, 0, 64, 64}, Vector4{16, 16, 16, 16});
    GameObject& panel = frame.add("panel");
    Frame::rect(panel).setSizeDelta({400, 200}); // 200 x 100 pixels from (170, 430)
    auto& image = panel.addComponent<Image>();
    image.setSprite(sprite);
    image.setType(Image::Type::Sliced);
    frame.draw();
    // 16 canvas units are 8 pixels, however big the panel; stretched it would be 50.
    expectColor(frame.at(173, 480), kRed);
    expectColor(frame.at(190, 480), kGreen);
    expectColor(frame.at(270, 433), kRed);
    expectColor(frame.at(270, 450), kGreen);
    expectColor(frame.at(366, 526), kRed);

    image.setType(Image::Type::Simple);
    frame.draw();
    // Stretched, the border takes 16 / 64 of 200 pixels, so red now reaches from x 170 to 220 and
    // covers a probe that was green when sliced.
    expectColor(frame.at(190, 480), kRed);
}
