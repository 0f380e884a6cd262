#pragma once
#include <string>

struct SDL_Renderer;
struct SDL_Window;

// Picks and creates the SDL renderer of a game window. Where the only OpenGL is a software
// rasterizer (no GPU device node, or Mesa told to draw in software), SDL's own software renderer
// starts several times faster, takes a third of the memory and draws a phone-sized window just
// as cheaply, so "auto" takes it there and the platform's accelerated renderer elsewhere.
//
// The choice is "auto" (the default), "software", "accelerated" (SDL's first accelerated
// renderer) or an SDL render driver name ("opengl", "opengles2", ...). The environment variable
// RIDDLEBOX_RENDERER, when set, decides; else the settings file's "renderer" (SetConfigured).
// Under "auto", SDL's own SDL_RENDER_DRIVER, when set, is honoured as SDL honours it. Falls back
// to software when the wanted renderer cannot be made. Says which renderer it used, and why, in
// one log line.
namespace WindowRenderer {
SDL_Renderer* Create(SDL_Window* window);

// The first frame needs no OpenGL context: where the chosen renderer is not SDL's software one,
// that frame is drawn in software (CreateForFirstFrame) and the chosen renderer made after it is
// on screen. Making an OpenGL context on a software rasterizer costs some 45 ms.
bool FirstFrameInSoftware();
SDL_Renderer* CreateForFirstFrame(SDL_Window* window);

// The settings file's choice, for the windows opened from now on; empty is "auto".
void SetConfigured(std::string choice);

// The decision without making anything: an SDL driver name, "software", or "" for SDL's choice
// of accelerated renderer; why goes to reason. environment: RIDDLEBOX_RENDERER (null when
// unset); configured: the settings file's choice. Pure apart from the files it looks for.
std::string Choose(const char* environment, const std::string& configured, bool sdlHintSet,
                   bool softwareOnlyGl, std::string& reason);
// No GPU device node, or Mesa told to rasterize in software.
bool OnlySoftwareGl();
// Whether drawing the first frame in software before making the chosen renderer saves time on
// this platform (the desktop's answer is yes; a page's canvas keeps the context it gets first).
bool SoftwareFirstFrameHelps();
}  // namespace WindowRenderer
