#include "engine/window/sdl_window.h"

#include <stb_image_write.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/input/live_input.h"
#include "engine/platform/log.h"
#include "engine/platform/screen.h"
#include "engine/render/gl/gl.h"
#include "engine/window/desktop_input.h"

namespace tw {

namespace {

// SDL's video with a real display. Opening the X display now and then fails at once
// (seen under Xvfb when windows come and go quickly), and SDL then falls back to its offscreen
// driver, which has no window to show: that counts as a failure, and a few tries are made.
bool initVideo() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // An empty variable counts as not set. When a driver was asked for by name, even offscreen or
    // dummy is accepted.
    const bool anyDriver = asked && *asked;
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            // Copied into a string because it is used after the video subsystem has been shut
            // down.
            const std::string driver =
                SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
            if (anyDriver || (driver != "offscreen" && driver != "dummy")) return true;
            // Undoes the init that succeeded, so the next attempt starts afresh and no count is
            // left over on failure.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            // SDL reported no error of its own here; this gives the final log line a reason.
            SDL_SetError("only SDL's %s video driver", driver.c_str());
        }
        // Five failed attempts wait 200 ms in all.
        SDL_Delay(40);
    }
    log::error(std::string("window: no display (") + SDL_GetError() + ")");
    return false;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowDef& def) {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse stays the mouse
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!initVideo()) return nullptr;
    std::unique_ptr<SdlWindow> w(new SdlWindow);
    w->vsync_ = def.vsync;
#ifdef __EMSCRIPTEN__
    // The browser's WebGL 2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= def.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    int width = std::max(def.width, 1);
    int height = std::max(def.height, 1);
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect usable;
    if (!def.fullscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
        usable.h > 0 && (width > usable.w || height > usable.h)) {
        // A window larger than the display would hang off its edges with controls out of
        // reach: it shrinks to fit, keeping its shape.
        const float k = std::min(static_cast<float>(usable.w) / static_cast<float>(width),
                                 static_cast<float>(usable.h) / static_cast<float>(height));
        width = std::max(1, static_cast<int>(static_cast<float>(width) * k));
        height = std::max(1, static_cast<int>(static_cast<float>(height) * k));
    }
    if (def.fullscreen) {
        // Made at the display's own size and place: without a window manager to carry out
        // "full screen" (a bare X server, a kiosk), SDL reports the display's size while the
        // window stays at the size it was made, and the picture would fill only that corner.
        SDL_DisplayMode mode;
        SDL_Rect bounds;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && SDL_GetDisplayBounds(0, &bounds) == 0) {
            width = mode.w;
            height = mode.h;
            x = bounds.x;
            y = bounds.y;
        }
    }
    w->window_ = SDL_CreateWindow(def.title.c_str(), x, y, width, height, flags);
    if (!w->window_) {
        log::error(std::string("window: cannot open (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 320, 180);
    if (!w->makeContext()) return nullptr;  // the destructor closes the window
    w->updateSize();
    return w;
}

SdlWindow::~SdlWindow() {
    // The context goes before the window it was made for.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) {
        SDL_DestroyWindow(window_);
        // Tied to the window, because a window exists only after initVideo succeeded; each init is
        // matched by one quit.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool SdlWindow::makeContext() {
    // A robust context reports a reset instead of failing silently; not every driver has one.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_ROBUST_ACCESS_FLAG);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION, SDL_GL_CONTEXT_RESET_LOSE_CONTEXT);
    context_ = SDL_GL_CreateContext(window_);
    robust_ = context_ != nullptr;
    if (!context_) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION,
                            SDL_GL_CONTEXT_RESET_NO_NOTIFICATION);
        context_ = SDL_GL_CreateContext(window_);
    }
    if (!context_) {
        log::error(std::string("window: no OpenGL 3.3 core context (") + SDL_GetError() + ")");
        return false;
    }
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        log::error(std::string("window: cannot use the OpenGL context (") + SDL_GetError() + ")");
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        return false;
    }
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    while (glGetError() != GL_NO_ERROR) {
    }  // GLEW's probe of a core context leaves an error behind
    if (status != GLEW_OK) {
        log::error(std::string("window: GLEW: ") +
                   reinterpret_cast<const char*>(glewGetErrorString(status)) + " (" +
                   std::to_string(status) + ", video driver " +
                   (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") + ")");
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        return false;
    }
#ifdef __EMSCRIPTEN__
    robust_ = false;  // WebGL reports a loss itself (contextLost)
#else
    robust_ = robust_ && GLEW_ARB_robustness && glGetGraphicsResetStatusARB;
#endif
    // Adaptive vsync where there is one, else plain vsync; neither is an error.
    if (vsync_ && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    lost_ = false;
    ++contextsMade_;
    return true;
}

bool SdlWindow::recreateContext() {
#ifdef __EMSCRIPTEN__
    // A lost WebGL context comes back when the browser restores it, not before.
    if (emscripten_is_webgl_context_lost(emscripten_webgl_get_current_context())) return false;
#endif
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    return makeContext();
}

bool SdlWindow::contextLost() {
    if (!context_ || lost_) return true;
#ifdef __EMSCRIPTEN__
    if (emscripten_is_webgl_context_lost(emscripten_webgl_get_current_context())) {
        lost_ = true;
        return true;
    }
#endif
    if (SDL_GL_MakeCurrent(window_, context_) != 0 || SDL_GL_GetCurrentContext() != context_) {
        lost_ = true;
        return true;
    }
    // A lost context may keep reporting errors: a few are enough to tell.
    for (int i = 0; i < 8; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        if (error == GL_OUT_OF_MEMORY || error == GL_CONTEXT_LOST) {
            lost_ = true;
            break;
        }
        if (!otherErrorLogged_) {
            log::warn("window: GL error " + std::to_string(error) + " while drawing");
            otherErrorLogged_ = true;
        }
    }
#ifndef __EMSCRIPTEN__
    if (!lost_ && robust_ && glGetGraphicsResetStatusARB() != GL_NO_ERROR) lost_ = true;
#endif
    return lost_;
}

void SdlWindow::updateSize() {
    int w = 0, h = 0, units = 0, unitsHigh = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    SDL_GetWindowSize(window_, &units, &unitsHigh);
    if (w <= 0 || h <= 0) return;  // minimised: keep the last size
    width_ = w;
    height_ = h;
    // A drawable 2560 pixels wide in a window of 1280 units gives 2. The width alone decides, and
    // the same scale is used for both axes.
    pixelScale_ = units > 0 ? static_cast<float>(w) / static_cast<float>(units) : 1.0f;
    screen::setSize(w, h);
    // A square window counts as landscape.
    screen::setOrientation(w >= h ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait);
}

bool SdlWindow::pumpEvents(DesktopInput& input, LiveInput& live) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The loop goes on after a quit, so the events still queued are handled too.
        if (e.type == SDL_QUIT) open = false;
        // The device (or what was drawn into it) is gone: make everything again.
        if (e.type == SDL_RENDER_DEVICE_RESET || e.type == SDL_RENDER_TARGETS_RESET) lost_ = true;
        // Window changes come before the input call below, so a resize already applies to the
        // scale and size passed with that same event.
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    updateSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Hidden counts as minimised as well, so a window opened invisible may be
                    // treated that way once its event arrives.
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    updateSize();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    open = false;
                    break;
                default:
                    break;
            }
        }
        input.handle(e, live, pixelScale_, width_, height_);
    }
    return open;
}

void SdlWindow::present() {
    SDL_GL_SwapWindow(window_);
}

// Reads the current context's read buffer, so the frame must be drawn and not yet presented; after
// a swap the back buffer's content is undefined.
std::vector<std::uint8_t> SdlWindow::readPixels() const {
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> out(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // GL returns the bottom row first, so the rows are turned over: at a height of 3, row 0 of the
    // result comes from row 2 of the data and row 2 from row 0.
    for (int y = 0; y < height_; ++y) {
        std::copy_n(
            bottomUp.begin() + static_cast<long>(row * static_cast<std::size_t>(height_ - 1 - y)),
            row, out.begin() + static_cast<long>(row * static_cast<std::size_t>(y)));
    }
    // Alpha is the fourth byte of each pixel, at 3, 7, 11 and so on. Blending may have left other
    // values there, which would make the picture see-through.
    for (std::size_t i = 3; i < out.size(); i += 4)
        out[i] = 255;  // the window is opaque
    return out;
}

bool writePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    // A buffer shorter than the picture would be read past its end. 1280 by 720 needs 3,686,400
    // bytes; a longer buffer passes and its rest is ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        log::error("screenshot: nothing to write");
        return false;
    }
    // The last argument is the length of a row in bytes, with no padding between rows. The call
    // returns 0 on failure, for instance when the folder does not exist.
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        log::error("screenshot: cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace tw
