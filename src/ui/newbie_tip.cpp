/*
 * Shows or hides a tutorial bubble and hand according to what the player does, and lays both out
 * from the loaded level. The stroke edges seen in update and the two draw-line messages set
 * m_wanted; refresh compares that with m_showing and the wrong mark and acts only on a change.
 * Before content goes up, prepare measures the answers and the picture, builds the route, places
 * the bubble and starts the hand. Geometry is kept in this object's own space and converted
 * through world space for the bubble and the hand.
 */
#include "ui/newbie_tip.h"
#include "platform/registry/component_registry.h"

#include "framework/log.h"
#include "framework/msg_center.h"
#include "gameplay/game_manager.h"
#include "gameplay/game_scene_img.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/trace.h"
#include "platform/math/quaternion.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/tip_hand.h"
#include "ui/ui_game_main.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace inkpass {
namespace {

constexpr float kSampleSpacing = 20.0F; // how closely the hand's way is checked
constexpr float kTailTurn = 180.0F;     // a tail turned half round points up

// Widens the rect by the same amount on each side: 100 wide grown by 24 becomes 148, with the
// centre unchanged.
platform::Rect grown(const platform::Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2.0F * by, r.height + 2.0F * by};
}

std::string pathOf(const platform::GameObject& object) {
    std::string path = object.name();
    for (const platform::Transform* t = object.transform().parent(); t != nullptr;
         t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

} // namespace

// Fills only the references the scene left empty. What is not found stays null, and the later code
// checks for that before each use.
void NewbieTip::awake() {
    if (!gameSceneImage) {
        if (platform::GameObject* go = platform::GameObject::find("go_GameSceneImg")) {
            gameSceneImage = go->getComponent<GameSceneImg>();
        }
    }
    if (!gmg) {
        if (platform::GameObject* go = platform::GameObject::find("GameManager")) {
            gmg = go->getComponent<GameManager>();
        }
    }
    if (!wrongMark) {
        if (platform::GameObject* go = platform::GameObject::find("UIGameMain")) {
            if (auto* hud = go->getComponent<UIGameMain>(); hud != nullptr && hud->imgWrong) {
                wrongMark = &hud->imgWrong->gameObject();
            }
        }
    }
}

void NewbieTip::onEnable() {
    m_passed = false;
    m_showing = false;
    m_warned = false;
    // A tip enabled in mid-stroke starts unwanted; update then sees the finger lift as a change
    // from down to up and asks for it.
    m_strokeDown = gmg && gmg->IsPointDown();
    m_wanted = !m_strokeDown;
    setContentActive(false); // until the level's answers have been read
    MsgCenter<>::AddListener(MessageEventType::GameMainDrawLineFail,
                             {this, &NewbieTip::onMsgDrawLineFail});
    MsgCenter<>::AddListener(MessageEventType::GameMainDrawLIneComplete,
                             {this, &NewbieTip::onMsgDrawLineComplete});
    m_listening = true;
}

void NewbieTip::onDisable() {
    m_wanted = false;
    // With m_wanted already false this takes the content down and clears m_showing, so the next
    // enable starts from a hidden state.
    refresh();
    if (m_listening) {
        m_listening = false;
        MsgCenter<>::RemoveListener(MessageEventType::GameMainDrawLineFail,
                                    {this, &NewbieTip::onMsgDrawLineFail});
        MsgCenter<>::RemoveListener(MessageEventType::GameMainDrawLIneComplete,
                                    {this, &NewbieTip::onMsgDrawLineComplete});
    }
}

void NewbieTip::update() {
    const bool down = gmg && gmg->IsPointDown();
    // Acts on the change since the last frame, not on the state itself, so a finger held down does
    // not override what a message has set meanwhile.
    if (down && !m_strokeDown) {
        m_wanted = false; // the player is drawing: out of the way
    } else if (!down && m_strokeDown && !m_passed) {
        m_wanted = true; // lifted without a pass: a failed stroke, a tap, a dropped stroke
    }
    m_strokeDown = down;
    refresh();
    // Compares with the layout generation prepare noted, so the tip is measured again only after
    // the layout has changed.
    if (m_showing && m_preparedLayout != platform::Screen::layoutGeneration()) {
        // A resize or a rotation moved the answers and the buttons: the way is shown anew.
        if (prepare()) {
            trace("moved");
        }
    }
}

void NewbieTip::onMsgDrawLineFail() {
    if (!m_passed) {
        m_wanted = true; // shown by the next update, which sees the wrong mark this fail brings
    }
}

void NewbieTip::onMsgDrawLineComplete() {
    m_passed = true;
    m_wanted = false;
    // Hides at once instead of waiting for the next update.
    refresh();
}

bool NewbieTip::wrongMarkUp() const {
    return wrongMark && wrongMark->activeInHierarchy();
}

void NewbieTip::refresh() {
    const bool show = m_wanted && !wrongMarkUp(); // once the mark has gone, next frame
    if (show && !m_showing) {
        // When prepare fails, m_showing stays false, so the next update comes back here and tries
        // again.
        if (!prepare()) {
            return;
        }
        setContentActive(true);
        // Set before the trace, which writes the bubble and the route only while m_showing is
        // true.
        m_showing = true;
        trace("shown");
    } else if (!show && m_showing) {
        setContentActive(false);
        m_showing = false;
        trace("hidden");
    }
}

// Switches only the bubble and the hand, not this object, so update keeps running while they are
// hidden.
void NewbieTip::setContentActive(bool active) {
    if (bubble) {
        bubble->gameObject().setActive(active);
    }
    if (guide) {
        guide->gameObject().setActive(active);
    }
}

// Gives the upright box round the four corners, so a rotated rect comes back as the larger box
// that encloses it.
platform::Rect NewbieTip::boxOf(const platform::RectTransform& rect) const {
    platform::Vector3 corners[4];
    rect.getWorldCorners(corners);
    const platform::Vector3 first = transform().inverseTransformPoint(corners[0]);
    platform::Rect box{first.x, first.y, 0.0F, 0.0F};
    for (const platform::Vector3& corner : corners) {
        const platform::Vector3 p = transform().inverseTransformPoint(corner);
        // The far edges are read before x and y move, because they are derived from them. A box at
        // x 10 with no width that meets a corner at 4 keeps 10 as its far edge, then gets x 4 and
        // width 6.
        const float xMax = std::max(box.xMax(), p.x);
        const float yMax = std::max(box.yMax(), p.y);
        box.x = std::min(box.x, p.x);
        box.y = std::min(box.y, p.y);
        box.width = xMax - box.x;
        box.height = yMax - box.y;
    }
    return box;
}

// The y axis points up, so the band hangs from yMax: for a picture from -400 to 400 and a
// captionHeight of 150 it covers 250 to 400. A picture lower than the band becomes caption as a
// whole.
platform::Rect NewbieTip::CaptionRect() const {
    const float h = std::min(captionHeight, m_picture.height);
    return {m_picture.x, m_picture.yMax() - h, m_picture.width, h};
}

platform::Rect NewbieTip::BubbleArea() const {
    // Off the picture's edges by the clearance too.
    const float w = std::max(m_picture.width - 2.0F * clearance, 0.0F);
    // Both sizes stop at zero, so a picture narrower or lower than twice the clearance gives an
    // empty area, not a negative one.
    const float h = std::max(m_picture.height - 2.0F * clearance, 0.0F);
    return {m_picture.x + clearance, m_picture.y + clearance, w, h};
}

bool NewbieTip::prepare() {
    m_preparedLayout = platform::Screen::layoutGeneration();
    if (auto* canvas = transform().root().gameObject().getComponent<platform::Canvas>()) {
        canvas->refreshLayout(); // measured on this frame's layout
    }
    m_answers.clear();
    platform::Transform* group = gameSceneImage ? gameSceneImage->GoAnswers().get() : nullptr;
    if (group != nullptr && group->gameObject().destroyPending()) {
        return false; // the level is being swapped: the next one's answers come this frame
    }
    if (group != nullptr && group->gameObject().activeInHierarchy()) {
        for (int i = 0; i < group->childCount(); ++i) {
            const platform::Transform& answer = group->getChild(i);
            // The second child of an answer is the area that gets measured. An answer without one,
            // or whose second child is no RectTransform, adds nothing to the way.
            const auto* hit =
                answer.childCount() > 1
                    ? dynamic_cast<const platform::RectTransform*>(&answer.getChild(1))
                    : nullptr;
            if (hit != nullptr) {
                m_answers.push_back(boxOf(*hit));
            }
        }
    }
    // Without a picture the tip's own rect stands in for it; the cast there relies on the tip
    // sitting on a RectTransform.
    const auto* picture =
        gameSceneImage ? dynamic_cast<const platform::RectTransform*>(&gameSceneImage->transform())
                       : nullptr;
    m_picture = picture != nullptr
                    ? boxOf(*picture)
                    : boxOf(static_cast<const platform::RectTransform&>(transform()));

    m_route = makeRoute();
    if (m_route.empty()) {
        // refresh retries each frame, so the flag holds this to one warning until onEnable clears
        // it.
        if (!m_warned) {
            m_warned = true;
            Log::W(name() + ": the level has no answer areas to show the way through");
        }
        return false;
    }
    placeBubble(m_route);
    // The route is in this object's space and the guide plays it in its own, so each point goes
    // out to world space and back in.
    if (guide) {
        std::vector<platform::Vector2> points;
        for (const platform::Vector2& p : m_route.points()) {
            const platform::Vector3 local = guide->transform().inverseTransformPoint(
                transform().transformPoint(platform::toVector3(p)));
            points.push_back({local.x, local.y});
        }
        guide->play(TipRoute(std::move(points)));
    }
    return true;
}

TipRoute NewbieTip::makeRoute() const {
    // A target takes precedence over the answers. With the default approach and a centre at (500,
    // 100) the hand runs from (220, 140) to (500, 100).
    if (target) {
        const platform::Vector2 centre = boxOf(*target).center();
        return TipRoute({centre + approach, centre});
    }
    std::vector<platform::Vector2> centres;
    centres.reserve(m_answers.size());
    for (const platform::Rect& answer : m_answers) {
        centres.push_back(answer.center());
    }
    // A direction needs two centres, so a single answer stays a route of one point. For centres
    // (0, 0) and (100, 0) and an overshoot of 30 the route is (-30, 0), (0, 0), (100, 0), (130,
    // 0).
    if (centres.size() >= 2 && overshoot > 0.0F) {
        // Along the first and last legs, so the hand sets off where a stroke would begin.
        const platform::Vector2 in = (centres[0] - centres[1]).normalized();
        const std::size_t last = centres.size() - 1;
        // Taken before the insert below, which shifts the centres and would make these indices
        // point at the wrong ones.
        const platform::Vector2 out = (centres[last] - centres[last - 1]).normalized();
        centres.insert(centres.begin(), centres.front() + in * overshoot);
        centres.push_back(centres.back() + out * overshoot);
    }
    return TipRoute(std::move(centres));
}

void NewbieTip::placeBubble(const TipRoute& route) {
    if (!bubble) {
        return;
    }
    BubbleRequest request;
    request.area = BubbleArea();
    const platform::Rect body = bubble->rect();
    request.size = body.size();
    if (tail) {
        // The part of the tail below its pivot is what sticks out of the body: a height of 40 with
        // pivot y 0.75 reaches out 30.
        request.tailLength = tail->rect().height * tail->pivot().y;
        request.tailInset = tail->rect().width;
    }
    // The caption is a hard limit, while the answers and the hand's way are only avoided as far as
    // possible.
    request.keepOut.push_back(CaptionRect());
    for (const platform::Rect& answer : m_answers) {
        request.obstacles.push_back(grown(answer, clearance));
    }
    if (guide && guide->hand) {
        if (const platform::RectTransform* hand = guide->hand->rectTransform()) {
            const platform::Rect reach = hand->rect(); // round the finger tip
            // Puts the hand's rect, which is relative to its pivot, at each sampled point. The row
            // of overlapping boxes approximates the strip the hand sweeps.
            for (const platform::Vector2& p : route.sample(kSampleSpacing)) {
                request.obstacles.push_back(
                    grown({p.x + reach.x, p.y + reach.y, reach.width, reach.height}, clearance));
            }
        }
    }
    // Both ends exist because prepare has already turned an empty route away.
    request.pointsAt = target ? route.points().back() : route.points().front();
    request.anchor = request.pointsAt + bubbleOffset;
    // The namespace is spelled out because the member function of the same name hides the free
    // one.
    m_spot = inkpass::placeBubble(request);

    // The body's centre lies rect().center() away from the bubble's pivot.
    const platform::Vector2 pivotAt = m_spot.body.center() - body.center();
    const platform::Vector3 world = transform().transformPoint(platform::toVector3(pivotAt));
    const platform::Transform* parent = bubble->parent();
    bubble->setLocalPosition(parent != nullptr ? parent->inverseTransformPoint(world) : world);
    if (tail) {
        // tailX is in the tip's space, so the pivot's x is taken off to place the tail within the
        // bubble: 260 with the pivot at 200 gives 60.
        tail->setLocalPosition(
            {m_spot.tailX - pivotAt.x, m_spot.tailBelow ? tailBelowY : tailAboveY, 0.0F});
        tail->setLocalRotation(
            platform::Quaternion::euler(0.0F, 0.0F, m_spot.tailBelow ? 0.0F : kTailTurn));
    }
}

void NewbieTip::trace(const char* op) const {
    if (!platform::Trace::enabled()) {
        return;
    }
    // Window pixels with the origin at the top left, like the level and ui lines.
    const double screenHeight = platform::Screen::height();
    auto tenths = [](double v) { return std::round(v * 10.0) / 10.0; };
    auto window = [&](platform::Vector2 p) {
        const platform::Vector3 w = transform().transformPoint(platform::toVector3(p));
        // World y grows upwards, window y downwards: on a screen 1920 high, 1500 becomes 420.
        return std::pair{tenths(w.x), tenths(screenHeight - w.y)};
    };
    platform::Trace::Fields fields;
    fields["op"] = op;
    fields["path"] = pathOf(gameObject());
    // A "hidden" line carries no geometry, since refresh clears m_showing before it traces.
    if (m_showing) {
        const auto [left, top] = window({m_spot.body.xMin(), m_spot.body.yMax()});
        const auto [right, bottom] = window({m_spot.body.xMax(), m_spot.body.yMin()});
        fields["bubble"] = {{"x", left}, {"y", top}, {"w", right - left}, {"h", bottom - top}};
        platform::Trace::Fields route = platform::Trace::Fields::array();
        for (const platform::Vector2& p : m_route.points()) {
            const auto [x, y] = window(p);
            route.push_back({{"x", x}, {"y", y}});
        }
        fields["route"] = route;
    }
    platform::Trace::write("tip", fields);
}

void registerNewbieTip(platform::ComponentRegistry& registry) {
    registry.add<NewbieTip>("NewbieTip")
        .field("gameSceneImage", &NewbieTip::gameSceneImage)
        .field("gmg", &NewbieTip::gmg)
        .field("wrongMark", &NewbieTip::wrongMark)
        .field("target", &NewbieTip::target)
        .field("approach", &NewbieTip::approach)
        .field("overshoot", &NewbieTip::overshoot)
        .field("bubble", &NewbieTip::bubble)
        .field("tail", &NewbieTip::tail)
        .field("guide", &NewbieTip::guide)
        .field("captionHeight", &NewbieTip::captionHeight)
        .field("clearance", &NewbieTip::clearance)
        .field("bubbleOffset", &NewbieTip::bubbleOffset)
        .field("tailBelowY", &NewbieTip::tailBelowY)
        .field("tailAboveY", &NewbieTip::tailAboveY);
}

} // namespace inkpass
