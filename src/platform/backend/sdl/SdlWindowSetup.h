#pragma once
#include <optional>
#include <string>

struct SDL_Window;

// The desktop window's fit to the machine it opens on.

// Why no window can open here (no display to show it on), as a line for the player; nothing
// when there is a display. SDL_VIDEODRIVER, when set, is taken at its word. After SDL_Init the
// driver SDL chose is checked as well: one that shows nothing (offscreen, dummy) counts as none.
std::optional<std::string> MissingDisplay(bool sdlStarted);

// The default window size for this display: portrait 9:16, at most 90 % of the usable height
// (task bars and title bars outside it), never larger than width x height. Needs SDL's video.
void FitToDisplay(int& width, int& height);

// The game's icon (Sprites/Game/Icon from the built assets) on the window's title bar and task
// switcher; nothing happens when the picture cannot be read.
void SetWindowIcon(SDL_Window* window);

// The size in pixels the renderer really draws: the window's size as reported can run ahead of
// it (fullscreen without a window manager reports the desktop while the window stays put).
void DrawableSize(SDL_Window* window, int& width, int& height);

// Makes the window's real size follow its fullscreen state where nobody else does: on an X
// server without a window manager a fullscreen request is granted by no one, and the window
// keeps its size while SDL reports the display's. Call after switching fullscreen.
void ApplyFullscreenWithoutWindowManager(SDL_Window* window);
