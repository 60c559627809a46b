#include "platform/host/host.h"

#include "platform/audio/audio_system.h"
#include "platform/audio/handheld.h"
#include "platform/core/core.h"
#include "platform/core/screen_layout.h"
#include "platform/host/frame_stats.h"
#include "platform/host/host_platform.h"
#include "platform/host/process_clock.h"
#include "platform/input/immediate_gui.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/input/sdl_input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/registry/component_registry.h"
#include "platform/render/presented_frame.h"
#include "platform/render/renderer.h"
#include "platform/render/view_shake.h"
#include "platform/resources/engine_components.h"
#include "platform/resources/resources.h"
#include "platform/resources/scene_loader.h"
#include "platform/runtime/runtime.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/sdk/local_ad_overlay.h"
#include "platform/sdk/local_store.h"
#include "platform/sdk/local_store_overlay.h"
#include "platform/sdk/main_thread_dispatcher.h"
#include "platform/sdk/manual_executor.h"
#include "platform/sdk/sdk.h"
#include "platform/sdk/sdk_settings.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_trace.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_renderer.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#ifndef INKPASS_DEFAULT_ASSETS
#define INKPASS_DEFAULT_ASSETS "assets"
#endif
#ifndef INKPASS_HOST_VERSION
#define INKPASS_HOST_VERSION "0.0.0"
#endif

namespace platform {

namespace {

constexpr int kBadOptions = 2;
constexpr int kNoScene = 1;
constexpr int kOutOfMemory = 3;
// Frames in a row that may run out of memory before the run gives up and quits cleanly.
constexpr int kOutOfMemoryFrames = 30;
constexpr float kLongestFrame = 0.1F; // real-time frames longer than this are clipped
// Headless frames in real time are paced as a display of this rate would pace them; windows
// go at their display's rate.
constexpr double kHeadlessRefreshRate = 60.0;
// A window's still screen waits for input or for what the game scheduled (Engine::wakeAfter,
// invokes, routines, tweens), but no longer than this: a timer nobody scheduled still moves.
constexpr double kLongestWaitSeconds = 0.5;
// Pictures of past levels are dropped this often, so a long play-through does not pile them up.
constexpr long long kUnloadEveryFrames = 60;
// Before the hand-over of SDK callbacks drains (order 0), so what falls due arrives this frame.
constexpr int kAdClockOrder = -1;
const Color kClearColor{0.08F, 0.08F, 0.1F, 1.0F};

using Clock = std::chrono::steady_clock;

Clock::duration displayTick(double hertz) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hertz));
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The game's own options can also be set before parsing; this runs the parse and reports.
std::optional<int> readOptions(int argc, const char* const* argv, const HostSetup& setup,
                               HostOptions& options) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    if (auto error = parseHostOptions(args, options, setup.options)) {
        std::cerr << "inkpass: " << *error << "\n";
        return kBadOptions;
    }
    if (options.help) {
        std::cout << hostUsage(setup.options, {HostPlatform::defaultDataDir(), setup.keys});
        return 0;
    }
    return std::nullopt;
}

/// Checks the files the options name, before anything starts. An error line, or "".
std::string checkFiles(const HostOptions& options) {
    std::error_code error;
    if (!std::filesystem::is_directory(options.assets, error)) {
        return "--assets: no folder " + options.assets;
    }
    if (!options.script.empty() && !std::filesystem::is_regular_file(options.script, error)) {
        return "--script: cannot read " + options.script;
    }
    return {};
}

/// Owns the running pieces in the order they must go away. Shared by the frame loop's calls:
/// in the browser they outlive runHost's stack.
class HostRun : public std::enable_shared_from_this<HostRun> {
public:
    HostRun(HostOptions options, HostSetup setup)
        : m_options(std::move(options)), m_setup(std::move(setup)) {}

    int run();

private:
    [[nodiscard]] RuntimeOptions runtimeOptions() const;
    void startSdl();
    bool start();
    bool step();
    /// After a frame ran out of memory: whether the run goes on.
    bool survive(const std::exception& error);
    void finish();
    void pumpEvents();
    void frame(float dt);
    /// Draws the frame unless it shows what the last presented one did (and no screenshot is
    /// wanted). True when it was rasterised.
    bool render(bool screenshot);
    /// Big pictures drawn at the canvas's scale are kept at it (Resources::PictureSize).
    void setScreenScale();
    /// Sleeps until the next display tick when nothing else paced this frame; a window with
    /// nothing new waits for input or the next scheduled moment (waitForWork).
    void pace(bool presented);
    void waitForWork(Clock::time_point now);
    /// Ad callbacks and other work posted from threads wake a waiting window (an SDL event).
    void wakeOnPosts();
    void useGameClockAds(Engine& engine);
    void stop();

    HostOptions m_options;
    HostSetup m_setup;
    std::unique_ptr<Runtime> m_runtime;       // the engine services
    std::unique_ptr<ControlTrace> m_controls; // the trace's `ui` lines
    std::unique_ptr<Renderer> m_renderer;
    UiRenderer m_ui;
    std::unique_ptr<ImmediateGui> m_gui; // goes before the engine
    FrameStats m_stats;
    bool m_startWritten = false;
    ViewShake m_shake;
    Connection m_vibration;
    Connection m_unloadHook;
    PresentedFrame m_presented;
    Connection m_adClock;    // fixed-dt runs: the ad network's clock follows the frames
    Connection m_storeClock; // and the store's
    Clock::time_point m_started = Clock::now();
    Clock::time_point m_previousFrame = Clock::now();
    Clock::time_point m_nextTick = Clock::now();
    Clock::duration m_tick = displayTick(kHeadlessRefreshRate); // a display frame
    double m_lastRender = 0;              // seconds since the start, for the shake's clock
    float m_longestFrame = kLongestFrame; // a frame after a planned wait may be as long as it
    Uint32 m_wakeEvent = 0;               // SDL's event type for posted work; 0: none
    bool m_closed = false;
    bool m_screenshotTaken = false;
    int m_outOfMemoryFrames = 0; // in a row
    int m_exitCode = 0;
};

RuntimeOptions HostRun::runtimeOptions() const {
    RuntimeOptions options;
    options.assets = m_options.assets;
    options.dataDir = m_options.dataDir;
    options.width = m_options.width;
    options.height = m_options.height;
    // Headless runs have no device: sources keep time by the game clock, and quitting waits
    // for no mixing thread.
    options.audio = m_options.headless ? AudioMode::Silent : AudioMode::Device;
    options.releaseAudioAtExit = true;
    options.trace = m_options.trace;
    return options;
}

void HostRun::startSdl() {
#if defined(__GLIBC__)
    // Picture buffers (a few hundred KB to several MB, some made on the decoder's threads) go
    // straight to the OS and back. glibc would otherwise raise its threshold after the first
    // such free and keep later ones in its heaps, where a long play-through piles them up.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    if (m_options.headless) {
        // Repeatable pixels and no devices: SDL's dummy video and audio, software rendering.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Debug::logError(std::string("host: SDL cannot start: ") + SDL_GetError());
    }
}

bool HostRun::start() {
    Application::setVersion(INKPASS_HOST_VERSION);
    Screen::setSafeAreaInsets(m_options.safeAreaInsets);
    Engine& engine = m_runtime->engine();
    m_controls = std::make_unique<ControlTrace>(engine);
    m_vibration = Handheld::setVibrationHandler([this] { m_shake.start(); });

    RendererOptions view;
    view.mode = m_options.headless ? RenderMode::Headless : RenderMode::Windowed;
    view.width = m_options.width;
    view.minimumSide = kSmallestScreenSide; // what the play column can still serve
    view.height = m_options.height;
    view.vsync = m_options.fixedDt <= 0;
    m_renderer = Renderer::create(view);
    if (!m_renderer && !m_options.headless) {
        Debug::logWarning("host: no window could be opened; drawing offscreen instead");
        view.mode = RenderMode::Headless;
        m_renderer = Renderer::create(view);
    }
    if (m_renderer && !m_options.headless) {
        m_tick = displayTick(m_renderer->refreshRate()); // 90 or 120 Hz displays get as many
    }

    if (!m_options.headless) {
        SdlInput::installTextInput(); // the video is up with the window
    }
    m_gui = std::make_unique<ImmediateGui>(engine, &m_ui);
    if (!m_options.script.empty()) {
        auto script = ScriptedInput::load(m_options.script);
        if (script) {
            Input::playScript(std::move(script));
        }
    }

    m_unloadHook = engine.addHook(FramePhase::EndOfFrame, [] {
        if (Time::frameCount() % kUnloadEveryFrames == 0) {
            Resources::unloadUnused();
        }
    });

    if (m_setup.registerComponents) {
        m_setup.registerComponents(Resources::components());
    }

    if (m_renderer) {
        Screen::setPixelDensity(m_renderer->pixelDensity());
    }
    setScreenScale();
    if (m_setup.loading) {
        Engine::guarded(nullptr, [&] { m_setup.loading(engine); });
    }
    std::string scene = m_options.scene;
    if (scene.empty()) {
        scene = "Scenes/Game";
        if (!SceneLoader::exists(scene)) {
            Debug::logWarning("host: no Scenes/Game.scene.json under " + m_options.assets +
                              "; running Scenes/Sample instead");
            scene = "Scenes/Sample";
        }
    }
    if (!SceneLoader().load(scene)) {
        Debug::logError("host: no scene to run (" + scene + ")");
        return false;
    }
    if (m_setup.started) {
        Engine::guarded(nullptr, [&] { m_setup.started(engine, m_options); });
    }
    // After the game's start, which may name other SDK settings: the network is made now.
    if (m_options.fixedDt > 0) {
        useGameClockAds(engine);
    }
    if (auto network = Sdk::localAdNetwork()) {
        // Without its overlay the network still answers; ads just show nothing.
        Engine::guarded(nullptr, [&] { LocalAdOverlay::create(std::move(network)); });
    }
    if (auto store = Sdk::localStore()) {
        LocalStoreOverlay::create(std::move(store));
    }
#ifndef __EMSCRIPTEN__ // the page's animation frames never wait
    if (!m_options.headless && m_options.fixedDt <= 0) {
        wakeOnPosts();
    }
#endif
    return true;
}

void HostRun::wakeOnPosts() {
    m_wakeEvent = SDL_RegisterEvents(1);
    if (m_wakeEvent == static_cast<Uint32>(-1)) {
        m_wakeEvent = 0;
        return; // no event to spare: waits stay short (kLongestWaitSeconds)
    }
    MainThreadDispatcher::shared().setWakeHandler([type = m_wakeEvent] {
        SDL_Event wake{};
        wake.type = type;
        SDL_PushEvent(&wake);
    });
}

/// A run of fixed frames is repeatable only if the ad network and the store keep the same
/// time: their latencies, countdowns and self-closes then count game seconds, advanced at the
/// start of each frame on the main thread (the callbacks still go through the main-thread
/// hand-over). Real-time runs keep their own threads and clocks.
void HostRun::useGameClockAds(Engine& engine) {
    auto executor = std::make_unique<ManualExecutor>();
    ManualExecutor* clock = executor.get(); // lives as long as the network that owns it
    auto network = std::make_shared<LocalAdNetwork>(
        SdkSettings::current().localAds, std::move(executor), MainThreadDispatcher::shared());
    Sdk::setAds(network);
    std::weak_ptr<LocalAdNetwork> installed = network;
    m_adClock = engine.addHook(
        FramePhase::BeforeUpdate,
        [installed, clock] {
            if (const auto alive = installed.lock()) {
                clock->advance(Time::deltaTime());
            }
        },
        kAdClockOrder);

    const LocalStoreSettings settings = SdkSettings::current().localStore;
    auto storeExecutor = std::make_unique<ManualExecutor>();
    ManualExecutor* storeClock = storeExecutor.get(); // owned by the store
    auto store = std::make_shared<LocalStore>(
        settings, LocalStore::accountPathFor(settings, Application::persistentDataPath()),
        std::move(storeExecutor), MainThreadDispatcher::shared());
    Sdk::setStore(store);
    std::weak_ptr<LocalStore> installedStore = store;
    m_storeClock = engine.addHook(
        FramePhase::BeforeUpdate,
        [installedStore, storeClock] {
            if (const auto alive = installedStore.lock()) {
                storeClock->advance(Time::deltaTime());
            }
        },
        kAdClockOrder);
}

void HostRun::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            m_closed = true;
        } else if (event.type == SDL_APP_WILLENTERBACKGROUND ||
                   (event.type == SDL_WINDOWEVENT &&
                    event.window.event == SDL_WINDOWEVENT_MINIMIZED)) {
            PlayerPrefs::onAppBackground();
        } else if (event.type == SDL_WINDOWEVENT &&
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Later events in this batch flip their y with the new height.
            Screen::setSize(event.window.data1, event.window.data2);
            setScreenScale();
        }
        if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET ||
            event.type == SDL_RENDER_DEVICE_RESET) {
            m_presented.forget(); // what the window shows may be gone: draw the next frame
        }
        SdlInput::handle(event);
    }
    SdlInput::releaseVanishedFingers();
    if (m_renderer && !m_options.headless) {
        Screen::setSize(m_renderer->width(), m_renderer->height());
    }
    if (m_renderer) {
        Screen::setPixelDensity(m_renderer->pixelDensity()); // a window dragged to another display
    }
}

bool HostRun::render(bool screenshot) {
    if (!m_renderer) {
        return false;
    }
    const double now = secondsSince(m_started);
    m_renderer->setShakeOffset(m_shake.advance(static_cast<float>(now - m_lastRender)));
    m_lastRender = now;
    if (m_renderer->width() != Screen::width() || m_renderer->height() != Screen::height()) {
        // A scripted resize or rotation: the frame follows the screen.
        m_renderer->resize(Screen::width(), Screen::height());
        setScreenScale();
        m_presented.forget();
    }
    const int width = m_renderer->width();
    const int height = m_renderer->height();
    m_ui.buildScene(m_runtime->engine().scene(), width, height);
    const DrawList& list = m_ui.lastList();
    const Vector2 shake = m_renderer->shakeOffset();
    // What changed since the last presented frame; a backend that kept it redraws only that.
    std::optional<PixelRect> changed;
    if (!screenshot) {
        changed = m_presented.changedArea(list, kClearColor, shake, width, height);
        if (changed && changed->empty()) {
            return false;
        }
    }
    if (screenshot) {
        m_renderer->requestScreenshot(m_options.screenshot);
        m_screenshotTaken = true;
    }
    if (changed && m_renderer->keepsLastFrame()) {
        m_renderer->beginFrame(kClearColor, *changed);
    } else {
        m_renderer->beginFrame(kClearColor);
    }
    m_renderer->draw(list);
    m_renderer->endFrame();
    m_presented.remember(list, kClearColor, shake, width, height);
    return true;
}

void HostRun::setScreenScale() {
    // The canvas fits the design's width to the play column's (Canvas::kReferenceWidth), and a
    // high-density screen shows each window pixel with more of its own.
    const float density = m_renderer ? m_renderer->pixelDensity() : 1.0F;
    Screen::setPixelDensity(density);
    Resources::setScreenScale(Screen::playColumn().width * density / Canvas::kReferenceWidth);
}

void HostRun::pace(bool presented) {
#ifdef __EMSCRIPTEN__
    (void)presented; // the browser's animation frames pace the loop
#else
    if (m_options.fixedDt > 0) {
        return; // deterministic runs go as fast as they can
    }
    const auto now = Clock::now();
    m_longestFrame = kLongestFrame;
    if (!m_options.headless && !presented) {
        waitForWork(now);
        return;
    }
    if (!m_options.headless && m_renderer && m_renderer->presentWaitsForDisplay()) {
        m_nextTick = now + m_tick; // the window's vsync paced this one
        return;
    }
    if (now < m_nextTick) {
        std::this_thread::sleep_until(m_nextTick);
        m_nextTick += m_tick;
    } else {
        m_nextTick = now + m_tick; // late (a long frame): start counting afresh
    }
#endif
}

void HostRun::waitForWork(Clock::time_point now) {
    // Nothing new was shown: wait at least to the next display tick, as vsync would, and then
    // for as long as nothing is due. Input (or posted work) ends the wait at once.
    double due = m_runtime->engine().secondsUntilDue();
    if (m_runtime->tweens().activeCount() > 0 ||
        MainThreadDispatcher::shared().pendingCount() > 0) {
        due = 0.0;
    }
    const double toTick = std::max(0.0, std::chrono::duration<double>(m_nextTick - now).count());
    const double wait = std::min(std::max(due, toTick), kLongestWaitSeconds);
    if (wait > 0) {
        (void)SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000.0)));
    }
    // Game time keeps up with the wait: a timer due after it sees the whole of it.
    m_longestFrame = static_cast<float>(wait) + kLongestFrame;
    m_nextTick = Clock::now() + m_tick;
}

void HostRun::frame(float dt) {
    const auto frameStart = Clock::now();
    Resources::fillHidden();
    pumpEvents();
    const auto tickStart = Clock::now();
    m_runtime->engine().tick(dt);
    const double tickSeconds = secondsSince(tickStart);
    const double eventSeconds = Input::lastEventSeconds();

    const bool last = m_options.frames > 0 && m_runtime->engine().frameCount() >= m_options.frames;
    const auto renderStart = Clock::now();
    const bool drawn = render(last && !m_options.screenshot.empty());
    const double renderSeconds = secondsSince(renderStart);
    if (drawn && !last) {
        Resources::decodeHidden(); // the first frame is up: what it did not show may decode
    }
    if (!m_startWritten && drawn) {
        m_startWritten = true;
        m_stats.writeStart(secondsSinceProcessStart(), secondsSinceProgramStart(),
                           processStartTick());
    }
    m_stats.write(m_runtime->engine().frameCount(), std::max(0.0, tickSeconds - eventSeconds),
                  eventSeconds, renderSeconds, secondsSince(frameStart), drawn,
                  m_stats.isOpen() ? residentBytes() : 0);
    if (!last) {
        pace(drawn);
    }
}

void HostRun::stop() {
    HostPlatform::stopping();
    if (m_runtime) {
        if (m_setup.quitting) {
            Engine::guarded(nullptr, [&] { m_setup.quitting(m_runtime->engine()); });
        }
        m_runtime->quit();
    }
    m_vibration.disconnect();
    m_adClock.disconnect();
    if (m_wakeEvent != 0) {
        MainThreadDispatcher::shared().setWakeHandler({});
    }
    m_storeClock.disconnect();
    m_gui.reset();
    m_controls.reset();
    m_runtime.reset(); // every service, in the reverse order of its start (the ad network's
                       // thread included: the overlay went with the scene)
    m_renderer.reset();
    SdlInput::uninstallTextInput();
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        // The runtime left the paused audio device to the process's end: closing it would
        // wait on SDL's mixing thread.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS);
    } else {
        SDL_Quit();
    }
}

bool HostRun::survive(const std::exception& error) {
    // Outside any callback (the renderer, the frame's own lists): the frame is lost, the
    // pictures nobody uses are let go, and the next frame tries again.
    if (m_outOfMemoryFrames++ == 0) {
        Debug::logError("host: out of memory in frame " +
                        std::to_string(m_runtime->engine().frameCount()) + " (" + error.what() +
                        "); unused pictures are released and the game goes on");
    }
    Resources::unloadUnused();
    if (m_outOfMemoryFrames < kOutOfMemoryFrames) {
        return true;
    }
    Debug::logError("host: still out of memory after " + std::to_string(kOutOfMemoryFrames) +
                    " frames; quitting");
    m_exitCode = kOutOfMemory;
    return false;
}

bool HostRun::step() {
    if (m_closed || Application::isQuitRequested()) {
        return false;
    }
    float dt = m_options.fixedDt;
    const auto now = Clock::now();
    if (dt <= 0) {
        dt = std::min(
            m_longestFrame,
            static_cast<float>(std::chrono::duration<double>(now - m_previousFrame).count()));
    }
    m_previousFrame = now;
    try {
        frame(dt);
        m_outOfMemoryFrames = 0;
    } catch (const std::bad_alloc& error) {
        return survive(error);
    } catch (const std::system_error& error) {
        return survive(error); // a thread the system would not start, and the like
    }
    return m_options.frames <= 0 || m_runtime->engine().frameCount() < m_options.frames;
}

void HostRun::finish() {
    if (!m_options.screenshot.empty() && !m_screenshotTaken) {
        render(true); // the window closed or the game quit: draw the final state once more
    }
    Application::clearQuitRequest();
    stop();
}

int HostRun::run() {
    HostPlatform::opening();
    if (!m_options.stats.empty() && !m_stats.open(m_options.stats)) {
        std::cerr << "inkpass: --stats: cannot write " << m_options.stats << "\n";
        return kBadOptions;
    }
    startSdl();
    m_runtime = std::make_unique<Runtime>(runtimeOptions());
    if (!m_options.trace.empty() && !m_runtime->traceOpen()) {
        std::cerr << "inkpass: --trace: cannot write " << m_options.trace << "\n";
        stop();
        return kBadOptions;
    }
    if (!start()) {
        stop();
        return kNoScene;
    }
    HostPlatform::started();
    m_previousFrame = Clock::now();
    HostPlatform::runFrames([self = shared_from_this()] { return self->step(); },
                            [self = shared_from_this()] { self->finish(); });
    return m_exitCode; // the browser's frames run later: there it is always 0
}

} // namespace

int runHost(int argc, const char* const* argv, const HostSetup& setup) {
    HostOptions options;
    options.assets = INKPASS_DEFAULT_ASSETS;
    if (auto exit = readOptions(argc, argv, setup, options)) {
        return *exit;
    }
    HostPlatform::configure(options);
    if (setup.configure) {
        setup.configure(options);
    }
    if (const std::string problem = checkFiles(options); !problem.empty()) {
        std::cerr << "inkpass: " << problem << "\n";
        return kBadOptions;
    }
    try {
        return std::make_shared<HostRun>(options, setup)->run();
    } catch (const std::bad_alloc&) {
        // A start step that cannot get memory; what had started has been stopped on the way.
        std::cerr << "inkpass: out of memory while starting; quitting\n";
        return kOutOfMemory;
    } catch (const std::system_error& error) {
        // A thread the system would not start (memory or thread limits), and the like.
        std::cerr << "inkpass: cannot start (" << error.what() << "); quitting\n";
        return kOutOfMemory;
    }
}

} // namespace platform
