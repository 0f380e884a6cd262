/*
 * Turns the environment, the configured setting and the state of the platform into a driver name,
 * then makes a renderer from it. Choose decides and Make creates; ChosenDriver feeds Choose the
 * live inputs, so Create and FirstFrameInSoftware reach their answers by the same rules. An empty
 * driver name means that SDL picks an accelerated renderer.
 */
#include "platform/render/detail/WindowRenderer.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "platform/core/Debug.h"

namespace {
std::string& Configured() {
    static std::string choice;
    return choice;
}

SDL_Renderer* Make(SDL_Window* window, const std::string& driver) {
    constexpr Uint32 kTargets = SDL_RENDERER_TARGETTEXTURE;
    if (driver == "software") {
        // Otherwise SDL hands the window's pixels to an OpenGL texture on X11, loading the very
        // rasterizer this choice avoids; "0" blits them straight to the window (XShm).
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (driver.empty()) return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | kTargets);
    // SDL_CreateRenderer takes a driver's index, not its name, so the name is looked up first.
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && driver == info.name)
            return SDL_CreateRenderer(window, i, kTargets);
    }
    // Create puts SDL_GetError in its warning, so an unknown name has to leave a message there.
    SDL_SetError("SDL has no render driver '%s'", driver.c_str());
    return nullptr;
}
}  // namespace

void WindowRenderer::SetConfigured(std::string choice) {
    Configured() = std::move(choice);
}

// An empty environment value counts as unset. With environment null and configured "opengl",
// wanted is "opengl", which is neither special word, so it is returned as the driver name.
std::string WindowRenderer::Choose(const char* environment, const std::string& configured,
                                   bool sdlHintSet, bool softwareOnlyGl, std::string& reason) {
    const bool fromEnvironment = environment && *environment;
    std::string wanted = fromEnvironment ? environment : configured.empty() ? "auto" : configured;
    const std::string source =
        fromEnvironment ? "RIDDLEBOX_RENDERER=" + wanted : "settings: renderer \"" + wanted + "\"";
    if (wanted == "accelerated") {
        reason = source;
        return "";
    }
    if (wanted != "auto") {
        reason = source;
        return wanted;
    }
    // Tested before softwareOnlyGl so that the hint wins. Returning "" makes Make pass index -1,
    // with which SDL applies the hint itself.
    if (sdlHintSet) {
        reason = "SDL_RENDER_DRIVER";
        return "";
    }
    if (softwareOnlyGl) {
        reason = "OpenGL would be a software rasterizer here";
        return "software";
    }
    reason = "a graphics device is present";
    return "";
}

namespace {
std::string ChosenDriver(std::string& reason) {
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return WindowRenderer::Choose(std::getenv("RIDDLEBOX_RENDERER"), Configured(), hint && *hint,
                                  WindowRenderer::OnlySoftwareGl(), reason);
}
}  // namespace

SDL_Renderer* WindowRenderer::Create(SDL_Window* window) {
    std::string reason;
    std::string driver = ChosenDriver(reason);
    SDL_Renderer* renderer = Make(window, driver);
    // A failed software renderer is not tried a second time; the result is then null.
    if (!renderer && driver != "software") {
        Debug::LogWarning("renderer: " + (driver.empty() ? std::string("no accelerated") : driver) +
                          " renderer (" + SDL_GetError() + "); drawing in software");
        reason = "fallback";
        renderer = Make(window, "software");
    }
    if (!renderer) return nullptr;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        Debug::Log(std::string("renderer: ") + info.name + " (" + reason + ")");
    return renderer;
}

bool WindowRenderer::FirstFrameInSoftware() {
    std::string reason;
    // The reason is discarded here; Create works it out again for its log line.
    return SoftwareFirstFrameHelps() && ChosenDriver(reason) != "software";
}

SDL_Renderer* WindowRenderer::CreateForFirstFrame(SDL_Window* window) {
    return Make(window, "software");
}
