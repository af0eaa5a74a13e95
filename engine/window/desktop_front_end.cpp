#include "engine/window/desktop_front_end.h"

#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/input/live_input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/browser.h"
#include "engine/platform/log.h"
#include "engine/render/render_system.h"

namespace tw {

DesktopFrontEnd::DesktopFrontEnd(Runtime& runtime, std::unique_ptr<SdlWindow> window,
                                 DesktopControls controls)
    : runtime_(runtime),
      runId_(runtime.runId()),
      window_(std::move(window)),
      input_(std::move(controls)) {}

std::unique_ptr<DesktopFrontEnd> DesktopFrontEnd::open(Runtime& runtime, const FrontEndDef& def) {
    auto window = SdlWindow::open(def.window);
    if (!window) return nullptr;
    return attach(runtime, std::move(window), def);
}

std::unique_ptr<DesktopFrontEnd> DesktopFrontEnd::attach(Runtime& runtime,
                                                         std::unique_ptr<SdlWindow> window,
                                                         const FrontEndDef& def) {
    if (!window) return nullptr;
    std::unique_ptr<DesktopFrontEnd> front(
        new DesktopFrontEnd(runtime, std::move(window), def.controls));
    auto renderer = std::make_unique<gl::GlRenderer>(
        runtime, def.font ? def.font : std::shared_ptr<const gl::Font>(gl::Font::standard()));
    front->renderer_ = renderer.get();
    runtime.system<RenderSystem>().setRenderer(std::move(renderer));
    runtime.system<InputSystem>().live();
    if (def.sound) {
        auto sound = SdlAudioBackend::open();
        if (!sound) sound = SdlAudioBackend::open({.driver = "dummy"});
        if (sound) {
            front->soundName_ = "sdl";
            runtime.system<AudioSystem>().setBackend(std::move(sound));
        } else {
            log::warn("sound: no audio device; playing silently");
        }
    }
    if (def.browser) setUrlOpener(std::make_shared<DesktopUrlOpener>());
    return front;
}

DesktopFrontEnd::~DesktopFrontEnd() {
    // The renderer's GL objects go while their context is still current. A runtime that went
    // first took its renderer and sound with it.
    if (!Runtime::exists() || Runtime::current().runId() != runId_) return;
    runtime_.system<RenderSystem>().setRenderer(nullptr);
    runtime_.system<AudioSystem>().setBackend(std::make_unique<SilentAudioBackend>());
}

bool DesktopFrontEnd::pumpEvents() {
    InputSystem& inputSystem = runtime_.system<InputSystem>();
    bool open = true;
    if (dynamic_cast<ScriptedInput*>(inputSystem.source())) {
        // A script plays (the autopilot of an unattended run): taking the input back for the
        // window's own events would let go of every control it holds, each frame. The window
        // still moves, resizes and closes; its clicks and keys reach nothing.
        LiveInput unheard;
        open = window_->pumpEvents(input_, unheard);
    } else {
        open = window_->pumpEvents(input_, inputSystem.live());
    }
    if (window_->contextLost()) {
        // Tried again each frame until a context can be had; the game runs on meanwhile.
        if (!waitingForContext_) log::warn("window: the GL context was lost; making a new one");
        waitingForContext_ = !replaceContext();
        if (waitingForContext_ && !toldNoContext_) {
            log::error("window: no new GL context yet; the game goes on without drawing");
            toldNoContext_ = true;
        }
    }
    return open;
}

bool DesktopFrontEnd::replaceContext() {
    renderer_->contextLost();
    const bool made = window_->recreateContext();
    renderer_->setDrawing(made);
    return made;
}

void DesktopFrontEnd::present() {
    if (window_->minimised()) {
        // Nothing shows; do not spin a core drawing into a hidden window.
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        return;
    }
    window_->present();
}

float DesktopFrontEnd::frameSeconds() {
    const auto now = std::chrono::steady_clock::now();
    float seconds = 1.0f / 60.0f;
    if (started_) seconds = std::chrono::duration<float>(now - last_).count();
    started_ = true;
    last_ = now;
    return std::clamp(seconds, 1e-4f, 0.25f);
}

bool DesktopFrontEnd::saveScreenshot(const std::filesystem::path& file) const {
    return writePng(file, window_->width(), window_->height(), window_->readPixels());
}

}  // namespace tw
