#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/RenderSystem.h"
#include "platform/render/TextureCache.h"
#include "platform/render/detail/FrameCache.h"
#include "platform/render/detail/TextCache.h"

// One SDL_Renderer and everything that lives with it: the texture and text caches and the
// work targets of mask compositing. Either draws into a window or, headless, into an offscreen
// surface through SDL's software renderer.
class RenderDevice final {
public:
    static constexpr int kScratchTargets = 4;

    static std::unique_ptr<RenderDevice> CreateHeadless(int width, int height);
    // ownsWindow: the window is destroyed with the device. Which renderer: the game window's
    // (WindowRenderer), the one for its first frame, or the platform's default accelerated one.
    enum class Renderer { Default, Chosen, FirstFrame };
    static std::unique_ptr<RenderDevice> CreateForWindow(SDL_Window* window,
                                                         bool ownsWindow = false,
                                                         Renderer which = Renderer::Default);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Renderer* renderer() const { return _renderer; }
    bool headless() const { return _surface != nullptr; }
    // What was drawn stays where it was drawn from one frame to the next: the offscreen surface,
    // or the window surface SDL's software renderer draws into (a client-side buffer).
    bool keepsDrawing() const { return _keepsDrawing; }
    SDL_Window* window() const { return _window; }
    // Size of the drawing space in pixels (Screen::width x Screen::height while drawing).
    int width() const { return _width; }
    int height() const { return _height; }
    // Window backends: matches the drawing space to the screen size, scaling to the output.
    void UseLogicalSize(int width, int height);

    TextureCache& textures() { return *_textures; }
    TextCache& texts() { return *_texts; }
    // A render target the size of the drawing space, created on first use; null when the
    // renderer has no render targets.
    SDL_Texture* Scratch(int index);
    // Render targets of the output size that the frame cache keeps between frames (the frame
    // itself, for windows; the base beneath the changes), created on first use; null when the
    // renderer has no render targets.
    static constexpr int kFrameTarget = 0;
    static constexpr int kBaseTarget = 1;
    static constexpr int kLayerTarget = 2;  // with alpha, whatever the window's format
    SDL_Texture* KeptTarget(int which);
    FrameCache& frameCache() { return _frameCache; }

    std::uint64_t frame() const { return _frame; }
    void EndFrame();

    // The pixels drawn so far (before presenting, for windows).
    bool Capture(RenderSystem::Capture& out);

private:
    RenderDevice() = default;
    void DropScratch();
    Uint32 KeptFormat() const;

    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Window* _window = nullptr;
    bool _ownsWindow = false;
    int _width = 0;
    int _height = 0;
    std::uint64_t _frame = 1;
    std::unique_ptr<TextureCache> _textures;
    std::unique_ptr<TextCache> _texts;
    SDL_Texture* _scratch[kScratchTargets] = {};
    SDL_Texture* _kept[3] = {};
    int _keptWidth = 0, _keptHeight = 0;
    bool _warnedTarget = false;
    bool _keepsDrawing = false;
    int _outputWidth = 0, _outputHeight = 0;
    FrameCache _frameCache;
};
