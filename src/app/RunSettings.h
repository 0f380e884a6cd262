#pragma once
#include <string>

class SettingsReader;

// How the application itself runs, from the top level of the settings file (--settings FILE),
// beside the services' sections (ServiceSettings). docs/services.md lists the keys.
struct RunSettings {
    // Local date and time at start, "YYYY-MM-DD HH:MM:SS"; empty for the real clock. With it the
    // clock moves on with real time (simulated in headless runs), so day changes are scriptable.
    std::string clock;
    // The window's renderer: "auto" (SDL's software renderer where OpenGL would only be a
    // software rasterizer, else the accelerated one), "software", "accelerated", or an SDL render
    // driver name ("opengl", "opengles2", ...). The environment variable RIDDLEBOX_RENDERER, when
    // set, overrides it.
    std::string renderer = "auto";

    // Reads its keys from the file's top level; a bad value is one of the file's problems.
    void Read(SettingsReader& top);
};
