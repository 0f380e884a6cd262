/*
 * Owns the one render device and decides for each frame whether anything has to be drawn or
 * presented. With the frame cache on, the world and canvas passes are recorded into a draw list,
 * compared with the kept frame and redrawn only where they differ. A frame that cannot be replayed
 * is drawn in full instead. With the cache off, the passes are first summed up in a signature, and
 * drawing is skipped when it matches the one last shown. All of this works on a single
 * RenderState, and PrepareDevice must succeed before the device is used for a frame.
 */
#include "platform/render/RenderSystem.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Subsystems.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasPass.h"
#include "platform/render/Screen.h"
#include "platform/render/WorldPass.h"
#include "platform/render/detail/DrawList.h"
#include "platform/render/detail/FontLibrary.h"
#include "platform/render/detail/FrameSignature.h"
#include "platform/render/detail/ImageLibrary.h"
#include "platform/render/detail/Painter.h"
#include "platform/render/detail/RenderDevice.h"
#include "platform/render/detail/WindowRenderer.h"
#include "platform/render/ui/UIEventSystem.h"

namespace {
class RenderHook final : public EngineSystem {
public:
    void Render() override {
        // Headless and hidden-window setups turn renderEveryFrame off, so they draw only when
        // asked, unless it is switched on again.
        if (RenderSystem::renderEveryFrame() && RenderSystem::HasDevice())
            RenderSystem::RenderFrameIfChanged();
    }
};

struct RenderState {
    std::unique_ptr<RenderDevice> device;
    bool everyFrame = false;
    bool startedVideo = false;          // InitHiddenWindow started SDL's video; Shutdown stops it
    SDL_Window* chosenLater = nullptr;  // drawn in software until FinishAttach
    RenderHook hook;
    RenderSystem::FrameStats last;
    // What the window shows, when it is known to show exactly that.
    std::optional<FrameSignature> shown;
    std::uint64_t skipped = 0;
    // RIDDLEBOX_FRAME_CACHE=0 turns the frame cache off (diagnosis, comparisons).
    bool frameCache = !(std::getenv("RIDDLEBOX_FRAME_CACHE") &&
                        std::string_view(std::getenv("RIDDLEBOX_FRAME_CACHE")) == "0");
    DrawList list;  // the frame being drawn, reused
};
RenderState& State() {
    static RenderState state;
    return state;
}

// A headless frame follows the screen size; a window keeps its output and scales to it.
bool PrepareDevice() {
    RenderState& s = State();
    if (!s.device) return false;
    if (s.device->headless()) {
        // Resizing replaces the device, so a reference to it must be taken after this call, not
        // before. If the new one cannot be created, the device is null and the function returns
        // false.
        if (s.device->width() != Screen::width || s.device->height() != Screen::height)
            s.device = RenderDevice::CreateHeadless(Screen::width, Screen::height);
    } else {
        s.device->UseLogicalSize(Screen::width, Screen::height);
    }
    return s.device != nullptr;
}

RenderSystem::FrameStats DrawPasses(RenderDevice& device, Painter& painter, Camera* camera) {
    RenderSystem::FrameStats stats;
    if (camera) {
        // The world goes first so that canvases lie on top of it. Without a camera only the
        // canvases are drawn.
        WorldPass::Stats world = WorldPass::Draw(device, painter, *camera);
        stats.sprites = world.sprites;
        stats.lines = world.lines;
        stats.texts = world.texts;
        stats.particles = world.particles;
        stats.maskedRuns = world.maskedRuns;
    }
    stats.uiGraphics = CanvasPass::Draw(painter);
    stats.draws = painter.draws();
    return stats;
}

Color32 Background(const Camera* camera) {
    Color background = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    // Adding 0.5 rounds to the nearest byte: the default camera's 0.12 and 0.16 become 31 and 41.
    // The camera's alpha is ignored, as the background is opaque.
    auto byte = [](float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f); };
    return {byte(background.r), byte(background.g), byte(background.b), 255};
}

enum class Drawn { Nothing, Changes, Whole };

// The frame recorded and drawn again only where it differs from the kept one; Nothing when it
// would show the same. Whole: it cannot be kept (masked sprites are composited on the renderer
// itself) and was drawn in full.
Drawn DrawFrame() {
    if (!PrepareDevice()) return Drawn::Nothing;
    RenderState& s = State();
    RenderDevice& device = *s.device;
    SDL_Renderer* renderer = device.renderer();
    // A null target selects the renderer's default output, in case an earlier draw left a texture
    // bound.
    SDL_SetRenderTarget(renderer, nullptr);
    Camera* camera = Camera::main();
    const Color32 background = Background(camera);
    if (s.frameCache) {
        s.list.Clear();
        Painter recorder(device, s.list);
        RenderSystem::FrameStats stats = DrawPasses(device, recorder, camera);
        // When the list cannot be replayed or the cache fails to draw it, control falls through to
        // the full draw below, which runs the passes a second time.
        if (s.list.replayable) {
            FrameCache& cache = device.frameCache();
            const std::vector<SDL_Rect>& rects =
                cache.Changes(s.list, background, device.width(), device.height());
            bool changed = !rects.empty();
            if (cache.Draw(device, s.list, rects, background)) {
                s.last = stats;
                device.EndFrame();
                return changed ? Drawn::Changes : Drawn::Nothing;
            }
        }
    }
    // The full draw bypasses the kept frame, which would be out of date when the next frame is
    // compared with it.
    device.frameCache().Forget();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer);

    // Given no list or signature, this painter draws on the device directly.
    Painter painter(device);
    s.last = DrawPasses(device, painter, camera);
    device.EndFrame();
    // The old signature no longer describes the output; RenderFrameIfChanged stores the new one
    // after RenderFrame returns.
    s.shown.reset();
    return Drawn::Whole;
}

// Puts the drawn frame on screen; the kept frame of a window is copied to it first.
void Present(RenderDevice& device, Drawn drawn) {
    if (drawn != Drawn::Whole) device.frameCache().Show(device);
    device.frameCache().Present(device, drawn != Drawn::Changes);
}

// The frame summed up without drawing anything.
std::optional<FrameSignature> SignFrame() {
    if (!PrepareDevice()) return std::nullopt;
    RenderDevice& device = *State().device;
    FrameSignature signature;
    // Size and background are mixed in by hand because the passes do not draw them; a change in
    // either must still count as a new frame.
    signature.Mix(device.width());
    signature.Mix(device.height());
    Camera* camera = Camera::main();
    signature.Mix(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    Painter recorder(device, signature);
    DrawPasses(device, recorder, camera);
    return signature;
}
}  // namespace

void RenderSystem::Install() {
    Engine::AddSystem(&UIEventSystem::Instance());
    Engine::AddSystem(&State().hook);
    // Input gets a callback, so it can ask whether a point is over the UI without knowing the UI
    // classes.
    InputFeed::SetOverUIResolver([](Vector2 screen) { return UIEventSystem::IsOverUI(screen); });
}

bool RenderSystem::InitHeadless() {
    RenderState& s = State();
    s.device = RenderDevice::CreateHeadless(Screen::width, Screen::height);
    s.everyFrame = false;
    return s.device != nullptr;
}

bool RenderSystem::AttachWindow(SDL_Window* window) {
    RenderState& s = State();
    s.chosenLater = nullptr;
    s.device = RenderDevice::CreateForWindow(window, false, RenderDevice::Renderer::Chosen);
    s.everyFrame = s.device != nullptr;
    return s.device != nullptr;
}

bool RenderSystem::AttachWindowDrawingFirstFrameInSoftware(SDL_Window* window) {
    // Both fallbacks go through AttachWindow, which clears chosenLater, so a later FinishAttach
    // does nothing.
    if (!WindowRenderer::FirstFrameInSoftware()) return AttachWindow(window);
    RenderState& s = State();
    s.device = RenderDevice::CreateForWindow(window, false, RenderDevice::Renderer::FirstFrame);
    if (!s.device) return AttachWindow(window);
    s.chosenLater = window;
    s.everyFrame = true;
    return true;
}

void RenderSystem::FinishAttach() {
    RenderState& s = State();
    if (!s.chosenLater) return;
    // Copied first, because AttachWindow clears chosenLater.
    SDL_Window* window = s.chosenLater;
    // The software renderer lets go of the window first: the chosen one may remake it.
    s.device.reset();
    AttachWindow(window);
    // What was shown came from the software renderer, so the next frame must be drawn afresh on
    // the new one.
    Invalidate();
}

bool RenderSystem::InitHiddenWindow() {
    RenderState& s = State();
    s.device.reset();
    // Video that is already running belongs to someone else: startedVideo stays as it was and
    // Shutdown does not stop it on this call's account.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        s.startedVideo = true;
    }
    SDL_Window* window =
        SDL_CreateWindow("riddlebox", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         Screen::width, Screen::height, SDL_WINDOW_HIDDEN);
    if (!window) return false;
    s.device = RenderDevice::CreateForWindow(window, true);
    s.everyFrame = false;
    return s.device != nullptr;
}

std::string RenderSystem::RendererName() {
    if (!HasDevice()) return {};
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(State().device->renderer(), &info) != 0) return {};
    return info.name;
}

void RenderSystem::Detach() {
    State().chosenLater = nullptr;
    State().device.reset();
}

void RenderSystem::Shutdown() {
    State().chosenLater = nullptr;
    // The device goes before SDL's video subsystem, which its renderer depends on.
    State().device.reset();
    if (State().startedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    State().startedVideo = false;
    WorldPass::ForgetSprites();
    FontLibrary::Shutdown();
}

bool RenderSystem::HasDevice() {
    return State().device != nullptr;
}

void RenderSystem::SetRenderEveryFrame(bool everyFrame) {
    State().everyFrame = everyFrame;
}

bool RenderSystem::renderEveryFrame() {
    return State().everyFrame;
}

bool RenderSystem::RenderFrame() {
    // Any resize of the headless device happens here, before the next line dereferences it; the
    // order in which that call's two arguments are evaluated is not fixed.
    if (!PrepareDevice()) return false;
    Present(*State().device, DrawFrame());
    return true;
}

bool RenderSystem::RenderFrameIfChanged() {
    RenderState& s = State();
    if (s.frameCache) {
        if (!PrepareDevice()) return false;
        // Read before DrawFrame, which can change what the cache holds. With no kept frame
        // beforehand, even a result of Nothing is presented, so a first frame is not skipped.
        bool kept = s.device->frameCache().holds();
        Drawn drawn = DrawFrame();
        if (drawn == Drawn::Nothing && kept) {
            ++s.skipped;
            return false;
        }
        Present(*s.device, drawn);
        return true;
    }
    std::optional<FrameSignature> signature = SignFrame();
    if (!signature) return false;
    if (s.shown && s.shown->Matches(*signature)) {
        ++s.skipped;
        return false;
    }
    if (!RenderFrame()) return false;
    // Stored only after RenderFrame, since the full draw inside it resets shown.
    s.shown = signature;
    return true;
}

void RenderSystem::Invalidate() {
    // Drops the memory of both modes, the signature and the kept frame, so the next frame has
    // nothing to match.
    State().shown.reset();
    if (HasDevice()) State().device->frameCache().Forget();
}

void RenderSystem::SetFrameCache(bool on) {
    State().frameCache = on;
    if (HasDevice()) State().device->frameCache().Forget();
}

bool RenderSystem::frameCache() {
    return State().frameCache;
}

std::int64_t RenderSystem::lastRedrawnPixels() {
    if (!HasDevice()) return 0;
    // Without a kept frame the whole output counts as redrawn, 2073600 pixels at 1080 x 1920. The
    // cast comes before the product so that it is computed in 64 bits.
    return State().device->frameCache().holds()
               ? State().device->frameCache().lastArea()
               : static_cast<std::int64_t>(State().device->width()) * State().device->height();
}

std::size_t RenderSystem::layeredCalls() {
    return HasDevice() ? State().device->frameCache().layered() : 0;
}

std::uint64_t RenderSystem::framesSkipped() {
    return State().skipped;
}

std::optional<RenderSystem::Capture> RenderSystem::CaptureFrame() {
    // With no device yet a headless one is created, so a capture works without a window.
    if (!HasDevice() && !InitHeadless()) return std::nullopt;
    if (!PrepareDevice()) return std::nullopt;
    Drawn drawn = DrawFrame();
    // A cached frame has to be copied to the output first, because that is where the capture is
    // taken.
    if (drawn != Drawn::Whole) State().device->frameCache().Show(*State().device);
    Capture image;
    bool ok = State().device->Capture(image);
    // Presenting comes after the capture, as SDL does not keep the back buffer's contents valid
    // once it is presented.
    if (!State().device->headless()) SDL_RenderPresent(State().device->renderer());
    if (!ok) return std::nullopt;
    return image;
}

bool RenderSystem::Screenshot(const std::string& file) {
    auto frame = CaptureFrame();
    if (!frame) {
        Debug::LogError("screenshot " + file + ": no frame could be drawn");
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(file).parent_path();
    // The error code is not examined: a folder that cannot be made shows up as a failed save
    // below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string error;
    const bool ok = SaveRgbaPng(frame->pixels.data(), frame->width, frame->height, file, error);
    if (!ok) Debug::LogError("screenshot " + file + ": " + error);
    return ok;
}

// Also updated by cached frames that were then skipped as unchanged, but not by signing, which
// discards its counts.
const RenderSystem::FrameStats& RenderSystem::lastFrame() {
    return State().last;
}

// Between tests the renderer stays (it holds caches, not game state); a run's end frees it.
RIDDLEBOX_SUBSYSTEM(Rendering, nullptr, &RenderSystem::Shutdown);
