/*
 * Builds an SDL renderer over either an offscreen surface or a window, then hands out the textures
 * and caches that depend on it. Both factories return null on failure and leave cleanup of the
 * half-built device to the destructor, which copes with members that were never set. Scratch
 * targets follow the drawing space and kept targets follow the renderer's output, so a change of
 * size throws them away and the next request makes them again. Whenever the kept pixels are lost,
 * the frame cache is told to forget what it knew of them.
 */
#include "platform/render/detail/RenderDevice.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/Debug.h"
#include "platform/render/detail/WindowRenderer.h"

namespace {
// Lines of text not drawn for this many frames are dropped from the cache.
constexpr std::uint64_t kTextKeepFrames = 120;
}  // namespace

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(int width, int height) {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->_surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!device->_surface) {
        Debug::LogError(std::string("renderer: no offscreen frame: ") + SDL_GetError());
        return nullptr;
    }
    // The renderer draws straight into the surface's memory, so the surface has to outlive it.
    device->_renderer = SDL_CreateSoftwareRenderer(device->_surface);
    if (!device->_renderer) {
        Debug::LogError(std::string("renderer: no software renderer: ") + SDL_GetError());
        return nullptr;
    }
    device->_width = width;
    device->_height = height;
    device->_keepsDrawing = true;
    device->_textures = std::make_unique<TextureCache>(device->_renderer);
    device->_texts = std::make_unique<TextCache>(device->_renderer);
    return device;
}

// With ownsWindow, a failure past the null check destroys the window too, because the device
// already owns it when it is dropped; the caller must not use the window after a null result.
std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window, bool ownsWindow,
                                                            Renderer which) {
    if (!window) return nullptr;
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->_window = window;
    device->_ownsWindow = ownsWindow;
    if (which == Renderer::Chosen) {
        device->_renderer = WindowRenderer::Create(window);
    } else if (which == Renderer::FirstFrame) {
        device->_renderer = WindowRenderer::CreateForFirstFrame(window);
    } else {
        device->_renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!device->_renderer) {
            Debug::LogWarning(std::string("renderer: no accelerated renderer (") + SDL_GetError() +
                              "); drawing in software");
            device->_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!device->_renderer) {
        Debug::LogError(std::string("renderer: none for the window: ") + SDL_GetError());
        return nullptr;
    }
    // Until UseLogicalSize is called, the drawing space is the output itself, one unit per pixel.
    SDL_GetRendererOutputSize(device->_renderer, &device->_width, &device->_height);
    SDL_RendererInfo info;
    // The name is looked at only if the query succeeded, since info is not initialized otherwise;
    // a failed query counts as not keeping the drawing.
    device->_keepsDrawing = SDL_GetRendererInfo(device->_renderer, &info) == 0 &&
                            std::string_view(info.name) == "software";
    device->_textures = std::make_unique<TextureCache>(device->_renderer);
    device->_texts = std::make_unique<TextCache>(device->_renderer);
    return device;
}

// Textures go before the renderer they were made with, and the renderer before the surface or
// window it draws into.
RenderDevice::~RenderDevice() {
    _textures.reset();
    _texts.reset();
    DropScratch();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    if (_ownsWindow) SDL_DestroyWindow(_window);
}

// Pointers are nulled as well as destroyed: null is what makes Scratch and KeptTarget create the
// texture again.
void RenderDevice::DropScratch() {
    for (SDL_Texture*& t : _scratch) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
    for (SDL_Texture*& t : _kept) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
    _frameCache.Forget();
}

Uint32 RenderDevice::KeptFormat() const {
    // The window's own format, so that showing the kept frame is a plain copy, not a
    // conversion of every pixel.
    if (_window) {
        Uint32 format = SDL_GetWindowPixelFormat(_window);
        // Indexed formats and those without 4 bytes per pixel fall through to ARGB8888, as does a
        // device without a window.
        if (format != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_INDEXED(format) &&
            SDL_BYTESPERPIXEL(format) == 4)
            return format;
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

// which indexes _kept unchecked, so it must be one of the three target constants. The output size
// is queried on each call, which catches a resize even if UseLogicalSize has not run since.
SDL_Texture* RenderDevice::KeptTarget(int which) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (w != _keptWidth || h != _keptHeight) {
        for (SDL_Texture*& t : _kept) {
            if (t) SDL_DestroyTexture(t);
            t = nullptr;
        }
        _frameCache.Forget();
        _keptWidth = w;
        _keptHeight = h;
    }
    SDL_Texture*& t = _kept[which];
    if (!t) {
        Uint32 format = which == kLayerTarget ? Uint32{SDL_PIXELFORMAT_ARGB8888} : KeptFormat();
        t = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t) {
            // A failed target stays null and is tried again on the next call, so the flag limits
            // the warning to one per device.
            if (!_warnedTarget)
                Debug::LogWarning(std::string("renderer: no render target to keep the frame (") +
                                  SDL_GetError() + "); frames are drawn whole");
            _warnedTarget = true;
            return nullptr;
        }
        // A new frame target holds nothing drawn yet, so the cache must not count on earlier
        // contents.
        if (which == kFrameTarget) _frameCache.Forget();
    }
    return t;
}

// Does nothing for headless devices or sizes that are not positive. The old sizes are compared
// before being overwritten; _outputWidth starts at 0, so the first call normally drops the targets
// too.
void RenderDevice::UseLogicalSize(int width, int height) {
    if (headless() || width <= 0 || height <= 0) return;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    // A new output size (a resized window) leaves nothing kept that still fits.
    if (width != _width || height != _height || outW != _outputWidth || outH != _outputHeight)
        DropScratch();
    _outputWidth = outW;
    _outputHeight = outH;
    _width = width;
    _height = height;
    // The cast avoids integer division: a 720-wide space on a 1080-wide output scales by 1.5, not
    // 1. The axes scale separately, so differing proportions stretch the picture.
    SDL_RenderSetScale(_renderer, outW / static_cast<float>(width),
                       outH / static_cast<float>(height));
}

SDL_Texture* RenderDevice::Scratch(int index) {
    if (index < 0 || index >= kScratchTargets) return nullptr;
    SDL_Texture*& t = _scratch[index];
    if (!t) {
        t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _width,
                              _height);
        if (!t) {
            Debug::LogWarning(std::string("renderer: no render target for masks: ") +
                              SDL_GetError());
            return nullptr;
        }
    }
    return t;
}

void RenderDevice::EndFrame() {
    // Eviction uses the number of the frame just drawn, so it has to come before the increment.
    _texts->Evict(_frame, kTextKeepFrames);
    ++_frame;
}

bool RenderDevice::Capture(RenderSystem::Capture& out) {
    // SDL may still hold queued draw calls; the headless branch reads the surface's memory
    // directly and would miss them.
    SDL_RenderFlush(_renderer);
    if (headless()) {
        out.width = _surface->w;
        out.height = _surface->h;
        out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
        return SDL_ConvertPixels(out.width, out.height, _surface->format->format, _surface->pixels,
                                 _surface->pitch, SDL_PIXELFORMAT_RGBA32, out.pixels.data(),
                                 out.width * 4) == 0;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<std::size_t>(w) * h);
    // Output pixels, whatever logical scale is in use.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(_renderer, &sx, &sy);
    SDL_RenderSetScale(_renderer, 1, 1);
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(),
                                   w * 4) == 0;
    // Restored before the result is looked at, so a failed read also leaves later drawing at the
    // logical scale.
    SDL_RenderSetScale(_renderer, sx, sy);
    if (!ok) Debug::LogWarning(std::string("renderer: cannot read the frame: ") + SDL_GetError());
    return ok;
}
