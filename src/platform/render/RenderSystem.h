#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Color32.h"

struct SDL_Window;

// Draws the frame: world renderers through the main camera, then the canvases. One
// implementation on SDL_Renderer for a window (a hardware renderer, software as a fallback) and
// for headless runs (SDL's software renderer on an offscreen surface of Screen::width x
// Screen::height). Windows draw every frame; headless runs draw only when a frame is asked for
// (a screenshot), since a 1080 x 1920 software frame each simulated frame would be slow.
class RenderSystem final {
public:
    RenderSystem() = delete;

    // Joins the frame loop (Render hook and UI pointer routing) and installs the UI answer for
    // Input::IsPointerOverUI. Idempotent; needs no renderer.
    static void Install();
    // Offscreen software drawing; render-every-frame off. False, with a message, on failure.
    static bool InitHeadless();
    // Draws into the window from now on (render-every-frame on). The window must outlive the
    // renderer: call Detach before destroying it.
    static bool AttachWindow(SDL_Window* window);
    // The same, but where the chosen renderer needs an OpenGL context the first frame is drawn
    // in software, and FinishAttach, called once that frame is on screen, makes the chosen one
    // (textures go up to it again as they are drawn).
    static bool AttachWindowDrawingFirstFrameInSoftware(SDL_Window* window);
    static void FinishAttach();
    static void Detach();
    // Draws through the platform's default (hardware) renderer into a hidden window of the
    // screen size that it owns: for tests and tools that compare renderers. False, quietly, when
    // there is no display.
    static bool InitHiddenWindow();
    // Name of the SDL renderer in use ("software", "opengl", ...); empty without one.
    static std::string RendererName();
    // Drops the renderer, its caches and the fonts.
    static void Shutdown();
    static bool HasDevice();

    static void SetRenderEveryFrame(bool everyFrame);
    static bool renderEveryFrame();

    // Draws the current scene now (and presents it, in a window). False without a renderer.
    static bool RenderFrame();
    // The frame of a window: drawn and presented only when it would differ from the one on
    // screen (every drawing call and texture version is compared, not pixels); true if drawn.
    // A window that shows nothing new thus costs no drawing at all.
    static bool RenderFrameIfChanged();
    // What the window shows was lost (exposed, resized): the next frame is drawn whatever it is.
    static void Invalidate();
    // Frames RenderFrameIfChanged did not draw, over the run.
    static std::uint64_t framesSkipped();
    // The frame cache (on by default): the last frame is kept, and a new one is drawn again
    // only inside the rectangles where some drawing call appeared, went or changed. Off: every
    // frame is drawn whole (comparisons, diagnosis). Frames with masked sprites are always
    // drawn whole.
    static void SetFrameCache(bool on);
    static bool frameCache();
    // Pixels the last frame drew again (the whole frame when it was drawn whole).
    static std::int64_t lastRedrawnPixels();
    // Calls the kept frame shows from its layer of settled triangles (tests, benchmarks).
    static std::size_t layeredCalls();
    // Draws the frame and writes it as a PNG (parent folders are made). Starts headless
    // drawing when there is no renderer yet. False with one error line on failure.
    static bool Screenshot(const std::string& file);

    // Draws the frame and reads it back, rows top first (tests, tools).
    struct Capture {
        int width = 0;
        int height = 0;
        std::vector<Color32> pixels;
        Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    };
    static std::optional<Capture> CaptureFrame();

    struct FrameStats {
        int sprites = 0;
        int lines = 0;
        int texts = 0;
        int particles = 0;
        int maskedRuns = 0;
        int uiGraphics = 0;
        int draws = 0;
    };
    static const FrameStats& lastFrame();
};
