/*
 * Runs a panel with a brush page and a colour page, where a watched video draws a random prize
 * from the ids the player does not own. The pools of those ids are built in start; a watch click
 * broadcasts a request, and the returning message leads to startDraw. That grants at once on an
 * inactive panel and otherwise runs an animated routine, which ends in grant. There the id moves
 * from the pool to the player's list, the owed draw is paid and the data saved. Both kinds share
 * this path, with Kind choosing the state, so awake must have set dmg first.
 */
#include "ui/plane_brush_color.h"

#include "audio/sound_manager.h"
#include "data/data_manager.h"
#include "framework/log.h"
#include "framework/msg_center.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/registry/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/brush_list.h"
#include "ui/color_list.h"
#include "ui/draw_pacing.h"

#include <string>

namespace inkpass {
namespace {

const char* const kClickSound = "Sounds/btn";

/// The select-button image of slot `id` of `page`, or null.
platform::Image* selectImage(const platform::Ref<platform::GameObject>& page, int id) {
    // The id doubles as the slot's place among the page's children, so one outside that range has
    // no image.
    if (!page || id < 0 || id >= page->transform().childCount()) {
        return nullptr;
    }
    const platform::Transform& slot = page->transform().getChild(id);
    if (slot.childCount() == 0) {
        return nullptr;
    }
    // The select button is the slot's first child.
    return slot.getChild(0).gameObject().getComponent<platform::Image>();
}

void setShown(const platform::Ref<platform::Button>& button, bool shown) {
    if (button) {
        button->gameObject().setActive(shown);
    }
}

void paintTab(const platform::Ref<platform::Button>& tab, platform::Color color) {
    if (!tab) {
        return;
    }
    if (auto* image = tab->gameObject().getComponent<platform::Image>()) {
        image->setColor(color);
    }
}

/// Empties `pool` and fills it with the catalogue ids the player does not own, from the last
/// catalogue position down. Every owned entry that matches a catalogue id goes to `showOwned`
/// (an id owned twice, twice).
template <class ShowOwned>
void fillPool(std::vector<int>& pool, const std::vector<int>& catalogue,
              const std::vector<int>& owned, const ShowOwned& showOwned) {
    pool.clear();
    // Walking backwards puts the highest position first: catalogue 1, 2, 3, 4 with 2 owned gives
    // the pool 4, 3, 1.
    for (auto id = catalogue.rbegin(); id != catalogue.rend(); ++id) {
        bool isOwned = false;
        for (auto have = owned.rbegin(); have != owned.rend(); ++have) {
            if (*have == *id) {
                isOwned = true;
                showOwned(*have);
            }
        }
        if (!isOwned) {
            pool.push_back(*id);
        }
    }
}

PrizeKind prizeKindOf(bool brush) {
    return brush ? PrizeKind::Brush : PrizeKind::Color;
}

void logPool(const std::vector<int>& pool, const std::string& prefix) {
    for (int id : pool) {
        Log::D(prefix + std::to_string(id));
    }
}

} // namespace

void PlaneBrushColor::awake() {
    dmg = DataManager::Instance();
    arrRandomBrush.clear();
    arrRandomColor.clear();
    randomArr.clear();
}

void PlaneBrushColor::start() {
    initBrushArr();
    initColorArr();
    // Reads the pools, so it is scheduled after both have been filled.
    invoke(&PlaneBrushColor::testShowWatchBtns, kWatchButtonsDelay);
    registerButtons();
    // These listeners stay until onDestroy, not just until the panel closes, so a reward that
    // arrives on a closed panel still reaches startDraw.
    MsgCenter<>::AddListener(MessageEventType::GameMainClickWatchVedioBrushReturn,
                             {this, &PlaneBrushColor::clickVedioBtnBrushEnd});
    MsgCenter<>::AddListener(MessageEventType::GameMainClickWatchVedioColorReturn,
                             {this, &PlaneBrushColor::clickVedioBtnColorEnd});
    MsgCenter<int>::AddListener(MessageEventType::GameMainWatchVideoNoReward,
                                {this, &PlaneBrushColor::onVideoNoReward});
    m_listening = true;
}

void PlaneBrushColor::registerButtons() {
    // The handlers hold a reference that is looked up at the click, so a click that outlives this
    // component does nothing.
    const platform::Ref<PlaneBrushColor> self(this);
    const auto bind = [&](const platform::Ref<platform::Button>& button,
                          void (PlaneBrushColor::*handler)()) {
        if (button) {
            m_clicks.push_back(button->onClick().connect([self, handler] {
                if (PlaneBrushColor* live = self.get()) {
                    (live->*handler)();
                }
            }));
        }
    };
    bind(btnClose, &PlaneBrushColor::clickCloseBtn);
    bind(btnBrush, &PlaneBrushColor::clickBrushBtn);
    bind(btnColor, &PlaneBrushColor::clickColorBtn);
    bind(btnWatchVedio, &PlaneBrushColor::clickVedioBtnBrush);
    bind(btnWatchVedioColor, &PlaneBrushColor::clickVedioBtnColor);
}

void PlaneBrushColor::onDisable() {
    // A draw cut short here (the engine ends routines with their object) still owes its prize.
    for (Kind kind : {Kind::Brush, Kind::Color}) {
        Draw& draw = drawOf(kind);
        if (draw.running) {
            // Stopped before the grant, so the routine cannot resume and hand out a second prize.
            // The prize is the one rolled last, which runDraw keeps in prizeIndex.
            stopCoroutine(draw.routine);
            Log::D(name() + " 关闭了，奖励已获得");
            grant(kind);
        }
    }
}

void PlaneBrushColor::onDestroy() {
    m_clicks.clear();
    // A component destroyed before its start ran has added no listeners, so there are none to
    // remove.
    if (!m_listening) {
        return;
    }
    m_listening = false;
    MsgCenter<>::RemoveListener(MessageEventType::GameMainClickWatchVedioBrushReturn,
                                {this, &PlaneBrushColor::clickVedioBtnBrushEnd});
    MsgCenter<>::RemoveListener(MessageEventType::GameMainClickWatchVedioColorReturn,
                                {this, &PlaneBrushColor::clickVedioBtnColorEnd});
    MsgCenter<int>::RemoveListener(MessageEventType::GameMainWatchVideoNoReward,
                                   {this, &PlaneBrushColor::onVideoNoReward});
}

std::shared_ptr<platform::Sprite> PlaneBrushColor::GetBursh(int id) const {
    const platform::Image* image = selectImage(brushPlane, id);
    return image != nullptr ? image->sprite() : nullptr;
}

platform::Image* PlaneBrushColor::GetColor(int id) const {
    return selectImage(colorPlane, id);
}

void PlaneBrushColor::initBrushArr() {
    BrushList* list = brushList();
    // A page without a BrushList still gets its pool; only the marking of owned slots is left out.
    fillPool(arrRandomBrush, dmg->gameData.arrBrushID, dmg->playerData.arrBrushID, [list](int id) {
        if (list != nullptr) {
            list->ShowNowGet(id);
        }
    });
    logPool(arrRandomBrush, "可以随机到的笔：");
}

void PlaneBrushColor::initColorArr() {
    fillPool(arrRandomColor, dmg->gameData.arrColorID, dmg->playerData.arrColorID, [this](int id) {
        if (!colorPlane) {
            Log::D("colorPlane == null");
        } else if (ColorList* list = colorList()) {
            list->ShowNowGet(id);
        } else {
            Log::D("colorPlane.GetComponent<ColorList>() == null");
        }
    });
    logPool(arrRandomColor, "可以随机到的颜色：");
}

void PlaneBrushColor::testShowWatchBtns() {
    for (Kind kind : {Kind::Brush, Kind::Color}) {
        // An empty pool hides its button on either page. A pool with prizes shows it only while
        // its page is selected, and the button of the other page is left as it is.
        if (poolOf(kind).empty()) {
            setShown(watchOf(kind), false);
        } else if (kind == Kind::Brush ? isSelectBrushPlane : isSelectColorPlane) {
            setShown(watchOf(kind), true);
        }
    }
}

void PlaneBrushColor::clickCloseBtn() {
    dmg->sleepWaitTime = 0.0F;
    SoundManager::PlayEffect(kClickSound, false);
    // Deactivating the panel leads to onDisable, which settles a draw still running.
    gameObject().setActive(false);
}

void PlaneBrushColor::clickBrushBtn() {
    selectPage(Kind::Brush);
}

void PlaneBrushColor::clickColorBtn() {
    selectPage(Kind::Color);
}

void PlaneBrushColor::selectPage(Kind kind) {
    dmg->sleepWaitTime = 0.0F;
    SoundManager::PlayEffect(kClickSound, false);
    const bool brush = kind == Kind::Brush;
    const Kind other = brush ? Kind::Color : Kind::Brush;
    if (colorPlane) {
        colorPlane->setActive(!brush);
    }
    // testShowWatchBtns reads these flags later, so a tab switched before its delay is over still
    // gets the right button.
    isSelectBrushPlane = brush;
    isSelectColorPlane = !brush;
    setShown(watchOf(other), false);
    if (brushPlane) {
        brushPlane->setActive(brush);
    }
    // With nothing left to win the watch button is not turned on, whichever tab is chosen.
    if (!poolOf(kind).empty()) {
        setShown(watchOf(kind), true);
    }
    paintTab(brush ? btnBrush : btnColor, kTabSelected);
    paintTab(brush ? btnColor : btnBrush, platform::Color::white());
}

void PlaneBrushColor::clickVedioBtnBrush() {
    onWatchClick(Kind::Brush);
}

void PlaneBrushColor::clickVedioBtnColor() {
    onWatchClick(Kind::Color);
}

void PlaneBrushColor::onWatchClick(Kind kind) {
    // Comes before the check on armed, so a click on a disarmed button still counts as activity.
    dmg->sleepWaitTime = 0.0F;
    bool& armed = armedOf(kind);
    if (!armed) {
        return;
    }
    // Holds back further requests until grant or onVideoNoReward arms the button again. It is
    // cleared before the broadcast, so an answer that arrives within that call is not overwritten.
    armed = false;
    SoundManager::PlayEffect(kClickSound, false);
    MsgCenter<>::Broadcast(kind == Kind::Brush ? MessageEventType::GameMainClickWatchVedioBrush
                                               : MessageEventType::GameMainClickWatchVedioColor);
}

void PlaneBrushColor::clickVedioBtnBrushEnd() {
    Log::D("看视频，获得一个新的笔");
    startDraw(Kind::Brush);
}

void PlaneBrushColor::clickVedioBtnColorEnd() {
    Log::D("看视频，获得一个新的颜色");
    startDraw(Kind::Color);
}

void PlaneBrushColor::onVideoNoReward(int request) {
    // The request carries the number of the message that asked for the video, so only the button
    // of that kind is armed again.
    if (request == static_cast<int>(MessageEventType::GameMainClickWatchVedioBrush)) {
        isClickBtnWatchVideoBrush = true;
    } else if (request == static_cast<int>(MessageEventType::GameMainClickWatchVedioColor)) {
        isClickBtnWatchVideoColor = true;
    }
}

platform::Routine PlaneBrushColor::randomBrush() {
    return runDraw(Kind::Brush);
}

platform::Routine PlaneBrushColor::randomColor() {
    return runDraw(Kind::Color);
}

void PlaneBrushColor::startDraw(Kind kind) {
    const std::vector<int>& pool = poolOf(kind);
    if (pool.empty()) {
        // The watch button hides with the last prize, so nobody asked for this one.
        Log::W(name() +
               (kind == Kind::Brush ? " 没有可以随机到的笔了" : " 没有可以随机到的颜色了"));
        if (dmg->OwedDraws(prizeKindOf(kind == Kind::Brush)) > 0) {
            dmg->PayOwedDraw(prizeKindOf(kind == Kind::Brush)); // nothing to give: the debt goes
        }
        return;
    }
    Draw& draw = drawOf(kind);
    if (draw.running) {
        // A reward that arrives during a draw is counted, not started; grant takes one off the
        // count and starts it afterwards.
        ++draw.pending;
        return;
    }
    // Set before the routine starts, because runDraw hands out the prize only while this is true
    // and may reach its end within startCoroutine.
    draw.running = true;
    if (!isActiveAndEnabled()) {
        // Closed panel: no animation to watch, the prize comes at once.
        draw.prizeIndex = platform::Random::range(0, static_cast<int>(pool.size()));
        grant(kind);
        return;
    }
    // A draw over one id ends inside startCoroutine, and its grant may start the next one.
    draw.routine = {};
    const platform::RoutineHandle routine =
        startCoroutine(kind == Kind::Brush ? randomBrush() : randomColor());
    // Keeps the handle only if the draw is still running and no nested start has stored its own,
    // which this older handle would replace.
    if (draw.running && draw.routine.isNull()) {
        draw.routine = routine;
    }
}

platform::Routine PlaneBrushColor::runDraw(Kind kind) {
    Draw& draw = drawOf(kind);
    const std::vector<int>& pool = poolOf(kind);
    // With a single id left the loop is skipped, so index 0 wins without any pause.
    draw.prizeIndex = 0;
    if (kind == Kind::Color) {
        Log::D("开始随机颜色。。。");
    }
    if (pool.size() >= 2) {
        if (kind == Kind::Brush) {
            Log::D("开始随机笔杆。。。");
        }
        // Nothing else changes the pool while the draw runs, so the range stays valid.
        const int range = static_cast<int>(pool.size());
        // Subtracts in 64 bits so that extreme scene values do not overflow. With randomCount 10
        // and lastCount 4, plainSteps is 6: seven steps wait waitTime, and the last three add
        // twice, four and eight times waitTimeAdd.
        DrawPacing pacing(static_cast<long long>(randomCount) - lastCount, waitTimeAdd);
        for (int i = 0; i < randomCount; ++i) {
            // Each roll is independent and may repeat the last one. It is stored right away, so a
            // draw that is cut short has a prize to give.
            draw.prizeIndex = platform::Random::range(0, range);
            if (SlotList* list = listOf(kind)) {
                list->SetChildColor(pool[static_cast<std::size_t>(draw.prizeIndex)]);
            }
            co_await platform::WaitForSeconds{pacing.next(waitTime)};
        }
        Log::D("最终的：" + std::to_string(pool[static_cast<std::size_t>(draw.prizeIndex)]));
    }
    // Skips the grant if the draw has been settled elsewhere, so one draw gives one prize.
    if (draw.running) {
        grant(kind);
    }
}

void PlaneBrushColor::grant(Kind kind) {
    Draw& draw = drawOf(kind);
    std::vector<int>& pool = poolOf(kind);
    // Cleared first, since the startDraw at the end would otherwise take this draw as still
    // running and only count the next one.
    draw.running = false;
    if (draw.prizeIndex < 0 || draw.prizeIndex >= static_cast<int>(pool.size())) {
        draw.prizeIndex = 0; // cannot happen while nothing else touches the pool
    }
    if (pool.empty()) {
        return;
    }
    const auto prize = pool.begin() + draw.prizeIndex;
    // Copied out because the erase below invalidates the iterator, while the id is needed for the
    // list and the player's data.
    const int id = *prize;
    if (SlotList* list = listOf(kind)) {
        list->ShowNowGet(id);
    }
    ownedOf(kind).push_back(id);
    dmg->PayOwedDraw(prizeKindOf(kind == Kind::Brush));
    dmg->SaveDatas(); // the prize and the paid debt reach the store in one commit
    // Keeps the pool free of owned ids, so a prize cannot be drawn twice: pool 4, 3, 1 with index
    // 1 gives out 3 and leaves 4, 1.
    pool.erase(prize);
    // The watch button takes clicks again only now, after the prize has been stored.
    armedOf(kind) = true;
    if (pool.empty()) {
        setShown(watchOf(kind), false);
    }
    if (draw.pending > 0) {
        --draw.pending;
        startDraw(kind);
    }
}

std::vector<int>& PlaneBrushColor::ownedOf(Kind kind) {
    // A reference into playerData, so what grant appends here is part of the data it saves next.
    return kind == Kind::Brush ? dmg->playerData.arrBrushID : dmg->playerData.arrColorID;
}

BrushList* PlaneBrushColor::brushList() const {
    return brushPlane ? brushPlane->getComponent<BrushList>() : nullptr;
}

ColorList* PlaneBrushColor::colorList() const {
    return colorPlane ? colorPlane->getComponent<ColorList>() : nullptr;
}

// Returns the common base, so runDraw and grant treat both pages alike; null when the page or its
// list is not there, which they check.
SlotList* PlaneBrushColor::listOf(Kind kind) const {
    if (kind == Kind::Brush) {
        return brushList();
    }
    return colorList();
}

void registerPlaneBrushColor(platform::ComponentRegistry& registry) {
    using Plane = PlaneBrushColor;
    registry.add<Plane>("PlaneBrushColor")
        .field("imgBGGray", &Plane::imgBGGray)
        .field("imgBGPurple", &Plane::imgBGPurple)
        .field("btnClose", &Plane::btnClose)
        .field("btnBrush", &Plane::btnBrush)
        .field("btnColor", &Plane::btnColor)
        .field("brushPlane", &Plane::brushPlane)
        .field("colorPlane", &Plane::colorPlane)
        .field("btnWatchVedio", &Plane::btnWatchVedio)
        .field("btnWatchVedioColor", &Plane::btnWatchVedioColor)
        .field("randomCount", &Plane::randomCount)
        .field("lastCount", &Plane::lastCount)
        .field("waitTime", &Plane::waitTime)
        .field("waitTimeAdd", &Plane::waitTimeAdd);
}

} // namespace inkpass
