// The newbie tips of the first two levels, on the real scene through real touches: the hand's
// way through the level's answer areas, the bubble's place, and when a tip is on screen.
#include "gameplay/game_fixture.h"

#include "platform/ui/image.h"
#include "ui/newbie_tip.h"
#include "ui/tip_hand.h"
#include "ui/ui_game_main.h"

#include <string>
#include <vector>

using gametest::Game;
using platform::Rect;
using platform::Vector2;
using platform::Vector3;

namespace {

inkpass::UIGameMain& hud() {
    return *platform::GameObject::find("UIGameMain")->getComponent<inkpass::UIGameMain>();
}

inkpass::NewbieTip& firstTip() {
    return *hud().levelTops1->getComponent<inkpass::NewbieTip>();
}

inkpass::NewbieTip& secondTip() {
    return *hud().levelTops2->getComponent<inkpass::NewbieTip>();
}

/// On screen: the tip's object, its bubble and its hand are shown.
bool onScreen(inkpass::NewbieTip& tip) {
    return tip.gameObject().activeInHierarchy() && tip.IsShowing() &&
           tip.bubble->gameObject().activeInHierarchy() &&
           tip.guide->hand->gameObject().activeInHierarchy();
}

/// Where the hand's finger tip is, in window pixels, `seconds` into its loop.
Vector2 fingerAt(const inkpass::TipHand& hand, float seconds) {
    const Vector2 p = hand.poseAt(seconds).point;
    const Vector3 w = hand.transform().transformPoint({p.x, p.y, 0.0F});
    return {w.x, w.y};
}

/// The first moment of the glide at which the finger is on `point` (within a pixel), or -1.
float whenFingerOn(const inkpass::TipHand& hand, Vector2 point) {
    for (float t = 0.0F; t <= hand.glideTime; t += 0.001F) {
        if (Vector2::distance(fingerAt(hand, t), point) < 1.0F) {
            return t;
        }
    }
    return -1.0F;
}

/// The hand glides over every answer area's centre, one after the other in the group's order.
void expectHandThroughCentres(const inkpass::NewbieTip& tip, const std::vector<Vector2>& centres) {
    ASSERT_EQ(centres.size(), 3U);
    float previous = -1.0F;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        SCOPED_TRACE("answer " + std::to_string(i + 1));
        const float t = whenFingerOn(*tip.guide, centres[i]);
        EXPECT_GE(t, 0.0F) << "the hand never reaches the centre";
        EXPECT_GT(t, previous) << "reached out of order";
        previous = t;
    }
}

Rect worldBox(const platform::Transform& transform) {
    Vector3 c[4];
    static_cast<const platform::RectTransform&>(transform).getWorldCorners(c);
    return Rect::minMaxRect(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y),
                            std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y));
}

/// The answer hit areas of the current level, in window pixels.
std::vector<Rect> answerBoxes(const Game& game) {
    std::vector<Rect> out;
    platform::Transform* group = game.scenePicture().GoAnswers().get();
    for (int i = 0; group != nullptr && i < group->childCount(); ++i) {
        out.push_back(worldBox(group->getChild(i).getChild(1)));
    }
    return out;
}

/// Neither the bubble nor its tail touches the caption band at the top of the picture or (if
/// `clearOfAnswers`) an answer area, and the bubble lies inside the picture.
void expectBubbleClear(const Game& game, const inkpass::NewbieTip& tip,
                       bool clearOfAnswers = true) {
    const Rect body = worldBox(*tip.bubble);
    const Rect tail = worldBox(*tip.tail);
    const Rect picture = worldBox(game.scenePicture().transform());
    const float scale = picture.width / 1080.0F; // canvas units to window pixels
    const Rect caption = Rect::minMaxRect(picture.xMin(), picture.yMax() - 150.0F * scale,
                                          picture.xMax(), picture.yMax());
    EXPECT_GE(body.xMin(), picture.xMin());
    EXPECT_LE(body.xMax(), picture.xMax());
    EXPECT_GE(body.yMin(), picture.yMin());
    EXPECT_FALSE(body.overlaps(caption)) << "over the caption";
    EXPECT_FALSE(tail.overlaps(caption)) << "the tail over the caption";
    if (!clearOfAnswers) {
        return;
    }
    EXPECT_TRUE(tip.Spot().clear);
    for (const Rect& answer : answerBoxes(game)) {
        EXPECT_FALSE(body.overlaps(answer)) << "over an answer area";
        EXPECT_FALSE(tail.overlaps(answer)) << "the tail over an answer area";
    }
}

/// A stroke that enters no answer area and so fails.
void failStroke(Game& game) {
    const Vector2 at = game.emptyPoint();
    game.press(at);
    game.moveTo(at, at + Vector2{30.0F, 0.0F});
    game.release(at + Vector2{30.0F, 0.0F});
}

/// Until the wrong mark of a failed stroke has gone, and a frame for the tip to come back.
void waitOutTheWrongMark(Game& game) {
    game.wait(inkpass::UIGameMain::kWrongTipSeconds);
    game.tick();
}

} // namespace

TEST(NewbieTip, TheFirstLevelsHandGlidesThroughTheLoadedAnswerCentresInOrder) {
    Game game;
    ASSERT_TRUE(game.loaded);
    inkpass::NewbieTip& tip = firstTip();
    ASSERT_TRUE(onScreen(tip));
    expectHandThroughCentres(tip, game.answerCenters());
    // It sets off before the first area and ends past the last, along the string.
    const inkpass::TipHand& hand = *tip.guide;
    EXPECT_GT(Vector2::distance(fingerAt(hand, 0.0F), game.answerCenters().front()), 30.0F);
    EXPECT_GT(Vector2::distance(fingerAt(hand, hand.glideTime), game.answerCenters().back()),
              30.0F);

    // The way is read whenever the tip appears: move an answer, fail a stroke, and the tip
    // that comes back goes through the answer where it is now.
    platform::Transform& second = game.scenePicture().GoAnswers()->getChild(1);
    second.setLocalPosition(second.localPosition() + Vector3{-60.0F, 90.0F, 0.0F});
    failStroke(game);
    waitOutTheWrongMark(game);
    ASSERT_TRUE(onScreen(tip));
    expectHandThroughCentres(tip, game.answerCenters());
    expectBubbleClear(game, tip);
}

TEST(NewbieTip, TheHandLoopsCalmlyAndItsTrailFadesBehindIt) {
    Game game;
    const inkpass::TipHand& hand = *firstTip().guide;
    // The scene's timings: 1.6 s along, 0.4 s at rest.
    EXPECT_FLOAT_EQ(hand.glideTime, 1.6F);
    EXPECT_FLOAT_EQ(hand.pauseTime, 0.4F);
    ASSERT_FLOAT_EQ(hand.loopSeconds(), 2.0F);
    const Vector2 start = fingerAt(hand, 0.0F);
    const Vector2 end = fingerAt(hand, 1.6F);
    EXPECT_FLOAT_EQ(hand.poseAt(0.0F).alpha, 0.0F) << "fades in as it sets off";
    EXPECT_FLOAT_EQ(hand.poseAt(0.8F).alpha, 1.0F);
    EXPECT_LT(Vector2::distance(fingerAt(hand, 1.8F), end), 0.01F) << "rests at the end";
    EXPECT_FLOAT_EQ(hand.poseAt(1.8F).alpha, 1.0F);
    EXPECT_LT(hand.poseAt(1.99F).alpha, 0.1F) << "fades out before it starts again";
    EXPECT_LT(Vector2::distance(fingerAt(hand, 2.0F), start), 0.01F);
    EXPECT_LT(Vector2::distance(fingerAt(hand, 2.7F), fingerAt(hand, 0.7F)), 0.01F);

    ASSERT_GT(hand.dotCount(), 8U);
    const std::size_t middle = hand.dotCount() / 2;
    float passed = -1.0F; // when the finger is over the middle dot
    for (float t = 0.0F; t < 1.6F && passed < 0.0F; t += 0.005F) {
        const Vector2 p = hand.poseAt(t).point;
        if (Vector2::distance(p, hand.dotPoint(middle)) < 2.0F) {
            passed = t;
        }
    }
    ASSERT_GT(passed, 0.0F);
    EXPECT_FLOAT_EQ(hand.dotAlphaAt(middle, passed - 0.03F), 0.0F) << "not before the hand";
    EXPECT_GT(hand.dotAlphaAt(middle, passed + 0.03F), 0.9F);
    EXPECT_GT(hand.dotAlphaAt(middle, passed + 0.4F), hand.dotAlphaAt(middle, passed + 0.6F));
    EXPECT_FLOAT_EQ(hand.dotAlphaAt(middle, passed + 0.85F), 0.0F) << "gone after 0.8 s";
    EXPECT_GT(hand.dotAlphaAt(middle, passed + 2.03F), 0.9F) << "laid again on the next loop";

    // What is drawn follows the clock.
    game.wait(1.0F);
    const float now = hand.time();
    EXPECT_NEAR(now, 1.0F, 0.05F);
    const Vector3 drawn = hand.hand->transform().position();
    EXPECT_LT(Vector2::distance({drawn.x, drawn.y}, fingerAt(hand, now)), 0.01F);
}

TEST(NewbieTip, HidesWhenAStrokeBeginsReturnsOnlyAfterAFailAndStaysAwayOncePassed) {
    Game game;
    inkpass::NewbieTip& tip = firstTip();
    ASSERT_TRUE(onScreen(tip));

    // A tap on a HUD button is no stroke (the fly-out opens and closes again).
    game.tap("UIGameMain/BtnSet");
    EXPECT_TRUE(onScreen(tip));
    game.wait(1.0F);
    game.tap("UIGameMain/BtnSet");
    game.wait(1.0F);
    EXPECT_TRUE(onScreen(tip));

    const Vector2 at = game.emptyPoint();
    game.press(at);
    EXPECT_FALSE(onScreen(tip)) << "out of the way as soon as the finger is down";
    game.moveTo(at, at + Vector2{40.0F, 0.0F});
    EXPECT_FALSE(onScreen(tip));
    game.release(at + Vector2{40.0F, 0.0F});
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 1);
    EXPECT_FALSE(onScreen(tip)) << "not over the wrong mark";
    for (int frame = 0; frame < 60 && game.isShown("UIGameMain/ImgWrong"); ++frame) {
        EXPECT_FALSE(onScreen(tip)) << "frame " << frame << " of the wrong mark";
        game.tick();
    }
    ASSERT_FALSE(game.isShown("UIGameMain/ImgWrong"));
    game.tick();
    EXPECT_TRUE(onScreen(tip)) << "back once the wrong mark has gone";
    EXPECT_LT(tip.guide->time(), 0.05F) << "from the start of its loop";

    game.wait(0.5F);
    const auto areas = game.answerCenters();
    game.press(areas[0]);
    EXPECT_FALSE(onScreen(tip));
    game.moveTo(areas[0], areas[1]);
    game.moveTo(areas[1], areas[2]);
    game.release(areas[2]);
    ASSERT_EQ(game.count("GameMainDrawLIneComplete"), 1);
    EXPECT_FALSE(onScreen(tip)) << "hidden on the passed display";
    game.wait(1.0F);
    failStroke(game); // strokes after a pass change nothing
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 1);
    EXPECT_FALSE(onScreen(tip));

    // The second level's tip keeps the same rules.
    game.tap("UIGameMain/BtnNext");
    game.tick(2);
    EXPECT_FALSE(hud().levelTops1->activeInHierarchy());
    inkpass::NewbieTip& hint = secondTip();
    ASSERT_TRUE(onScreen(hint));
    failStroke(game);
    waitOutTheWrongMark(game);
    EXPECT_TRUE(onScreen(hint));
    game.press(game.emptyPoint());
    EXPECT_FALSE(onScreen(hint));
    game.release(game.emptyPoint());
    EXPECT_TRUE(onScreen(hint)) << "a tap is no stroke: nothing failed, the tip is back";
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 2);
    game.passLevel();
    EXPECT_FALSE(onScreen(hint));
}

TEST(NewbieTip, TheSecondLevelsHandTapsTheHintButtonUnderItsBubble) {
    Game game(1080, 1920, {{"currentlevel", 1}, {"newplayer", 1}});
    inkpass::NewbieTip& hint = secondTip();
    ASSERT_TRUE(onScreen(hint));
    EXPECT_FALSE(hud().levelTops1->activeInHierarchy());
    const inkpass::TipHand& hand = *hint.guide;
    const Vector2 button = game.centre("UIGameMain/BtnLight");
    EXPECT_LT(Vector2::distance(fingerAt(hand, hand.glideTime), button), 1.0F);
    EXPECT_GT(Vector2::distance(fingerAt(hand, 0.0F), button), 100.0F) << "it travels there";
    const float rest = hand.glideTime + hand.pauseTime * 0.3F;
    EXPECT_LT(hand.poseAt(rest).scale, 0.9F) << "and presses it while resting";
    EXPECT_FLOAT_EQ(hand.poseAt(hand.loopSeconds() - 0.01F).scale, 1.0F);
    // The bubble's tail points down at the button, from just above it.
    const Rect tail = worldBox(*hint.tail);
    EXPECT_TRUE(hint.Spot().tailBelow);
    EXPECT_NEAR(tail.center().x, button.x, 1.0F);
    EXPECT_GT(tail.yMin(), button.y);
    expectBubbleClear(game, hint);
}

TEST(NewbieTip, AReturningPlayerSeesNoTip) {
    for (const int level : {0, 1}) {
        SCOPED_TRACE("level index " + std::to_string(level));
        Game game(1080, 1920, {{"currentlevel", level}, {"newplayer", 0}});
        game.tick(2);
        EXPECT_FALSE(hud().levelTops1->activeInHierarchy());
        EXPECT_FALSE(hud().levelTops2->activeInHierarchy());
        EXPECT_FALSE(firstTip().IsShowing());
        EXPECT_FALSE(secondTip().IsShowing());
    }
}

// Only the first two levels show a tip, but its place comes from whatever art is loaded: on
// every picture set the first tip's bubble finds room clear of the answers and the caption. The
// wider hint bubble has no such room on every set (a column of answers down the middle leaves
// none); there it still keeps off the caption.
TEST(NewbieTip, FindsRoomForItsBubbleOnEveryPictureSet) {
    for (int level = 0; level < 30; ++level) {
        SCOPED_TRACE("set " + std::to_string(level + 1));
        Game game(540, 960, {{"currentlevel", level}, {"newplayer", 0}});
        for (inkpass::NewbieTip* tip : {&firstTip(), &secondTip()}) {
            SCOPED_TRACE(tip->name());
            tip->gameObject().setActive(true);
            game.tick();
            ASSERT_TRUE(onScreen(*tip));
            expectBubbleClear(game, *tip, tip == &firstTip());
            if (tip == &firstTip()) {
                expectHandThroughCentres(*tip, game.answerCenters());
            }
            tip->gameObject().setActive(false);
        }
    }
}
