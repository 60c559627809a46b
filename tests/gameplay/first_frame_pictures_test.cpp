// The game's start decodes the pictures its first frame shows; those of closed panels wait, and
// still show as they always did when the panel opens.

#include "game_fixture.h"

#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/ui_renderer.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

using gametest::Game;
using platform::Texture2D;

namespace {

/// Every picture an Image or RawImage of the scene holds, and whether a shown object holds it.
std::map<const Texture2D*, bool> scenePictures() {
    std::map<const Texture2D*, bool> shown;
    std::vector<platform::GameObject*> open = platform::Engine::current().scene().roots();
    while (!open.empty()) {
        platform::GameObject* go = open.back();
        open.pop_back();
        std::vector<const Texture2D*> held;
        if (auto* image = go->getComponent<platform::Image>(); image && image->sprite()) {
            held.push_back(image->sprite()->texture().get());
        }
        if (auto* raw = go->getComponent<platform::RawImage>(); raw && raw->texture()) {
            held.push_back(raw->texture().get());
        }
        for (const Texture2D* texture : held) {
            shown[texture] = shown[texture] || go->activeInHierarchy();
        }
        for (int i = 0; i < go->transform().childCount(); ++i) {
            open.push_back(&go->transform().getChild(i).gameObject());
        }
    }
    return shown;
}

/// The picture of the Image at `path` (from a root, inactive objects too).
const Texture2D* pictureOf(const std::string& path) {
    platform::Transform* at = nullptr;
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, slash - from);
        if (at == nullptr) {
            for (platform::GameObject* root : platform::Engine::current().scene().roots()) {
                at = root->name() == name ? &root->transform() : at;
            }
        } else {
            at = at->find(name);
        }
        if (at == nullptr) {
            return nullptr;
        }
        from = slash + 1;
    }
    auto* image = at->gameObject().getComponent<platform::Image>();
    return image != nullptr && image->sprite() ? image->sprite()->texture().get() : nullptr;
}

/// Draws a frame of the scene; the pictures it drew go to `drawn`.
std::vector<platform::Color32> drawFrame(platform::Renderer& renderer,
                                         std::set<const Texture2D*>* drawn = nullptr) {
    platform::UiRenderer ui;
    ui.buildScene(platform::Engine::current().scene(), renderer.width(), renderer.height());
    renderer.beginFrame(platform::Color::black());
    renderer.draw(ui.lastList());
    renderer.endFrame();
    if (drawn != nullptr) {
        for (const platform::DrawBatch& batch : ui.lastList().batches()) {
            drawn->insert(batch.texture);
        }
    }
    return renderer.readPixels();
}

} // namespace

TEST(FirstFramePictures, TheStartDecodesWhatTheFirstFrameShowsAndClosedPanelsWait) {
    const int before = platform::Resources::picturesDecoded();
    Game game(540, 960);
    ASSERT_TRUE(game.loaded);
    auto renderer = platform::Renderer::create({platform::RenderMode::Headless, 540, 960});
    ASSERT_TRUE(renderer);
    std::set<const Texture2D*> drawn;
    (void)drawFrame(*renderer, &drawn);
    const int decoded = platform::Resources::picturesDecoded() - before;

    for (const Texture2D* texture : drawn) {
        EXPECT_TRUE(texture == nullptr || !texture->pixelsPending()) << texture->name();
    }
    // What only closed objects hold waits (but for what the code loads itself: the level's
    // picture, which a tip shows too, and the answers' hint markers).
    int waiting = 0;
    int shown = 0;
    for (const auto& [texture, held] : scenePictures()) {
        shown += held ? 1 : 0;
        waiting += !held && texture->pixelsPending() ? 1 : 0;
    }
    EXPECT_GE(waiting, 20);
    EXPECT_GE(platform::Resources::hiddenPendingCount(), waiting);
    // The big ones: the brush panel's background, the no-ads panel, the answer marks.
    for (const char* path :
         {"UIGameMain/PlaneBrushColor/ImgBGPurple", "UIGameMain/NoADLoad/Panel",
          "UIGameMain/ImgRight", "UIGameMain/ImgWrong", "UIGameMain/PlaneBrushColor/BtnBrush"}) {
        const Texture2D* texture = pictureOf(path);
        ASSERT_NE(texture, nullptr) << path;
        EXPECT_TRUE(texture->pixelsPending()) << path;
    }
    // Each picture decoded is one a shown object holds, or one the game's code asked for (the
    // level's two, the brushes' grains, the hint markers, buttons' other states).
    EXPECT_LE(decoded, shown + 12);
    EXPECT_LT(decoded, waiting);
}

TEST(FirstFramePictures, APanelOpenedBeforeItsPicturesDecodedLooksAsOneOpenedAfter) {
    auto renderer = platform::Renderer::create({platform::RenderMode::Headless, 540, 960});
    ASSERT_TRUE(renderer);
    std::vector<platform::Color32> frames[2];
    for (const bool decodedFirst : {false, true}) {
        SCOPED_TRACE(decodedFirst);
        Game game(540, 960);
        (void)drawFrame(*renderer);
        const Texture2D* background = pictureOf("UIGameMain/PlaneBrushColor/ImgBGPurple");
        ASSERT_NE(background, nullptr);
        if (decodedFirst) { // as the host has it a moment after the first frame
            platform::Resources::decodeHidden();
            for (int i = 0; i < 20000 && platform::Resources::hiddenPendingCount() > 0; ++i) {
                platform::Resources::fillHidden();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        EXPECT_EQ(background->pixelsPending(), !decodedFirst);
        game.tap("UIGameMain/BtnBrush");
        game.tick(60);
        ASSERT_TRUE(game.isShown("UIGameMain/PlaneBrushColor"));
        frames[decodedFirst ? 1 : 0] = drawFrame(*renderer);
        EXPECT_FALSE(background->pixelsPending());
    }
    EXPECT_TRUE(frames[0] == frames[1]);
}
