/*
 * Asks SDL, the environment and, in X11 builds, the X server whether a window can be shown, how
 * large it is and what icon it carries. The functions share no state. The display check also works
 * before SDL_Init, from environment variables alone; the others need SDL's video running. Where a
 * query fails, fitting, icon and fullscreen handling return early and leave the sizes or the
 * window as they were.
 */
#include "platform/backend/sdl/SdlWindowSetup.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/assets/Resources.h"
#include "platform/render/Texture2D.h"

#if defined(RIDDLEBOX_HAVE_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace {
bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}
}  // namespace

std::optional<std::string> MissingDisplay(bool sdlStarted) {
    if (Set("SDL_VIDEODRIVER")) return std::nullopt;
    const std::string advice = "run with --headless to play without a window";
    if (!sdlStarted) {
#if defined(__linux__)
        if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY"))
            return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); " +
                   advice;
#endif
        return std::nullopt;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL returns null while no video driver is initialised; that becomes an empty name and counts
    // as no display.
    const std::string_view name = driver ? driver : "";
    if (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev")
        return "no display to open a window on (video driver '" + std::string(name) + "'); " +
               advice;
    return std::nullopt;
}

void FitToDisplay(int& width, int& height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0 || usable.w <= 0) return;
    // The title bar sits outside the usable area's share we leave free.
    const int tallest = usable.h * 9 / 10;
    // With 1040 usable points of height, tallest is 936, so a requested 960 becomes 936 and the
    // width 526 (526.5 cut).
    int h = std::min(height, tallest);
    int w = h * 9 / 16;
    // A narrow display limits the width instead: for 500 x 1000, 900 high would need 506 wide,
    // over the 450 allowed, so the window becomes 450 x 800.
    if (w > usable.w * 9 / 10) {
        w = usable.w * 9 / 10;
        h = w * 16 / 9;
    }
    width = std::max(1, w);
    height = std::max(1, h);
}

void SetWindowIcon(SDL_Window* window) {
    const std::filesystem::path file = Resources::FindFile("Sprites/Game/Icon.png");
    if (file.empty()) return;
    // Read by the game's own PNG decoder: no image library on the way to the first frame.
    std::string error;
    std::shared_ptr<Texture2D> picture = Texture2D::Load(file, error);
    if (!picture) return;
    // The surface borrows the texture's pixels without copying, so picture must outlive it.
    // SDL_SetWindowIcon keeps its own copy, which is why both can go afterwards.
    if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<Color32*>(picture->TopDownPixels()), picture->width(), picture->height(), 32,
            picture->width() * static_cast<int>(sizeof(Color32)), SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

void DrawableSize(SDL_Window* window, int& width, int& height) {
    SDL_GetWindowSizeInPixels(window, &width, &height);
    // The window's size stays as the answer when there is no renderer yet or its query gives
    // nothing usable.
    if (SDL_Renderer* renderer = SDL_GetRenderer(window)) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0) {
            width = w;
            height = h;
        }
    }
}

void ApplyFullscreenWithoutWindowManager(SDL_Window* window) {
#if defined(RIDDLEBOX_HAVE_X11)
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    ::Display* display = info.info.x11.display;
    const ::Window handle = info.info.x11.window;
    // A window manager announces itself on the root window; with one, it does the work.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // The atom can outlast the window manager that created it, so the property itself must be
    // present too.
    if (check != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const int got = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                           AnyPropertyType, &type, &format, &count, &after, &data);
        // Xlib may allocate data even for an empty property, so it is freed before either way out.
        if (data) XFree(data);
        if (got == Success && count > 0) return;
    }
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_Rect bounds{};
    if (full) {
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return;
    } else {
        SDL_GetWindowSize(window, &bounds.w, &bounds.h);
        SDL_GetWindowPosition(window, &bounds.x, &bounds.y);
    }
    XMoveResizeWindow(display, handle, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                      static_cast<unsigned>(bounds.h));
    // Without the flush the request could wait in Xlib's buffer.
    XFlush(display);
#else
    (void)window;
#endif
}
