/*
 * Runs the game in an SDL window, one loop pass per frame: window events become keys, look motion
 * and finger presses, the engine steps, and the picture is built from its new state, drawn and
 * swapped in. Events and the drawable size go in before the step, so that the step works with this
 * frame's input. The SDL objects are made first and outlive the renderer, which needs their OpenGL
 * context to the end. The loop ends when the window is closed, the game asks to quit or the asked
 * number of frames is done.
 */
#include "frontend/window_frontend.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <iostream>

#include "frontend/gl_renderer.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_service.h"
#include "platform/ui/pointer_system.h"
#include "screen/desk_controls.h"
#include "screen/key_codes.h"
#include "screen/png_writer.h"
#include "screen/screen_overlay.h"
#include "screen/ui_batch.h"
#include "screen/world_frame.h"

namespace gloam::app {

// The key table is written in USB usages; SDL numbers its scancodes the same way.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_W == 0x1a && SDL_SCANCODE_1 == 0x1e &&
              SDL_SCANCODE_ESCAPE == 0x29 && SDL_SCANCODE_BACKSPACE == 0x2a && SDL_SCANCODE_UP == 0x52 &&
              SDL_SCANCODE_LSHIFT == 0xe1 && SDL_SCANCODE_RSHIFT == 0xe5);

namespace {

// Owns the SDL side. Its members are filled in as open gets further, so the destructor undoes just
// what was made, even when open stopped halfway.
struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;

    ~Window() {
        // The reverse of the order of making: the context draws to the window, and SDL_Quit ends
        // the video system that both depend on.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (sdlStarted) SDL_Quit();
    }

    bool open(const WindowOptions& o, std::string& error) {
        // The program enters through its own main, not SDL's, and SDL wants to be told so before
        // SDL_Init.
        SDL_SetMainReady();
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = cat("cannot start the window system: ", SDL_GetError());
            return false;
        }
        sdlStarted = true;
        // These have to be set before the window is made, because SDL chooses the window's pixel
        // format from them.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        // With high DPI allowed, the drawable can have more pixels than the window has units. That
        // is why sizes for drawing come from SDL_GL_GetDrawableSize and cursor positions go
        // through toScreen.
        window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            error = cat("cannot open a window: ", SDL_GetError());
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) {
            error = cat("cannot get OpenGL 3.3: ", SDL_GetError());
            return false;
        }
        return true;
    }
};

// Buttons other than left and right give Key::None, which the caller leaves out.
Key mouseKey(Uint8 button) {
    return button == SDL_BUTTON_LEFT ? Key::Mouse0 : button == SDL_BUTTON_RIGHT ? Key::Mouse1 : Key::None;
}

// Turns SDL events into the engine's input. Once per frame, pollEvents comes first and beforeFrame
// second, since beforeFrame applies what the events left in controls_.
class FrontEnd {
public:
    FrontEnd(Engine& engine, SDL_Window* window) : engine_(engine), window_(window), controls_(engine.input()) {}

    // Handles the pending window events; false once the window is closed.
    bool pollEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
                // A key or button let go while another window has the focus may not be reported
                // here, so whatever is held is dropped now instead of staying down.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) letGo();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A scancode stands for the key's place, not its letter, so W A S D keep their
                // shape on other keyboard layouts.
                controls_.key(keyForUsage(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: button(e.button); break;
            case SDL_MOUSEMOTION:
                // While looking, the cursor is captured and just the relative motion means
                // anything; otherwise the position moves the finger. SDL's y grows downwards, so
                // yrel is negated to make up positive.
                if (controls_.looking())
                    controls_.mouseMotion(static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel));
                else
                    engine_.pointer().moveTo(toScreen(e.motion.x, e.motion.y));
                break;
            default: break;
            }
        }
        return true;
    }

    // The size is read anew each frame, so a resize reaches the engine before its next step.
    void beforeFrame() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        engine_.render().setScreenSize(w, h);
        controls_.apply();
    }

private:
    // The left button counts twice: as the key Mouse0 and as the finger on the screen.
    void button(const SDL_MouseButtonEvent& b) {
        const bool down = b.type == SDL_MOUSEBUTTONDOWN;
        if (const Key k = mouseKey(b.button); k != Key::None) controls_.key(k, down);
        if (b.button == SDL_BUTTON_LEFT) {
            // pointerHeld_ pairs each press with one release. After letGo has lifted the finger,
            // the button's own release event finds it false and does not release again.
            if (down && !pointerHeld_)
                engine_.pointer().press(toScreen(b.x, b.y));
            else if (!down && pointerHeld_)
                engine_.pointer().release();
            pointerHeld_ = down;
        } else if (b.button == SDL_BUTTON_RIGHT) {
            setLooking(down);
        }
    }

    void setLooking(bool looking) {
        // The controls and SDL's mouse mode change together past this line, and a call that
        // changes nothing leaves both alone.
        if (controls_.looking() == looking) return;
        controls_.setLooking(looking);
        SDL_SetRelativeMouseMode(looking ? SDL_TRUE : SDL_FALSE);
    }

    void letGo() {
        controls_.releaseAll();
        setLooking(false);
        if (pointerHeld_) engine_.pointer().release();
        pointerHeld_ = false;
    }

    // Window coordinates (top left, in window units) to screen pixels (bottom left).
    Vec2 toScreen(int x, int y) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        // The half moves the point to the middle of its window unit, and max keeps a zero-sized
        // window from dividing by zero. In a 1280x720 window with a 2560x1440 drawable both scales
        // are 2: the top left (0, 0) becomes (1, 1439), and y = 719 at the bottom becomes 1.
        const float sx = static_cast<float>(dw) / static_cast<float>(std::max(1, ww));
        const float sy = static_cast<float>(dh) / static_cast<float>(std::max(1, wh));
        return {(static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(wh - y) - 0.5f) * sy};
    }

    Engine& engine_;
    SDL_Window* window_;
    DeskControls controls_;
    bool pointerHeld_ = false;
};

} // namespace

int runWindowed(Engine& engine, const WindowOptions& options) {
    Window window;
    std::string error;
    if (!window.open(options, error)) {
        std::cerr << "gloam play: " << error << '\n';
        return 1;
    }
    // Declared after the window so that it is destroyed before it, while the context still exists.
    GlRenderer renderer;
    if (!renderer.init(&error)) {
        std::cerr << "gloam play: " << error << '\n';
        return 1;
    }
    logInfo("window: ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ", OpenGL ",
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    engine.application().setLauncher(&Application::launchDetached);

    FrontEnd frontEnd(engine, window.window);
    WorldFrame world;
    UiBatch overlay;
    // Neither 0 nor 1, so the first pass sets the swap interval whatever is wanted.
    int vSync = -1;
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int frame = 1;; ++frame) {
        if (!frontEnd.pollEvents()) break;
        // Fixed steps do not follow the clock, so such a run does not wait for the display either.
        const int wantSync = options.fixedFrameSeconds > 0 ? 0 : (engine.quality().vSyncCount() > 0 ? 1 : 0);
        if (wantSync != vSync) SDL_GL_SetSwapInterval(vSync = wantSync);
        frontEnd.beforeFrame();

        const Uint64 now = SDL_GetPerformanceCounter();
        const float real = static_cast<float>(static_cast<double>(now - last) / ticks);
        last = now;
        engine.step(options.fixedFrameSeconds > 0 ? options.fixedFrameSeconds : real);
        // A quit asked for in the step ends the loop before this frame is drawn.
        if (engine.application().quitRequested()) break;

        const int width = engine.render().screenWidth(), height = engine.render().screenHeight();
        buildWorldFrame(engine, world);
        overlay.clear();
        buildScreenInterface(engine, overlay);
        addCameraEffects(engine, overlay, static_cast<std::uint64_t>(frame));
        renderer.draw(world, overlay, width, height);

        // Frames count from 1: with frames = 3 the first two are swapped in, and the third is
        // drawn and ends the loop. The pixels are read before any swap, because a swap leaves the
        // back buffer's contents undefined.
        if (options.frames > 0 && frame >= options.frames) {
            if (!options.screenshotFile.empty()) {
                const std::vector<std::uint8_t> pixels = renderer.readPixels(width, height);
                std::string message;
                if (!writePngFile(options.screenshotFile, width, height, 3, pixels, &message)) {
                    std::cerr << "gloam play: " << message << '\n';
                    return 1;
                }
                logInfo("screenshot: ", options.screenshotFile, " (", width, "x", height, ", frame ", frame, ")");
            }
            break;
        }
        SDL_GL_SwapWindow(window.window);
    }
    return 0;
}

} // namespace gloam::app
