#pragma once
#include <cstddef>
#include <string_view>

// Gets a template's pictures ready before it is set up: the sprites its components name, and
// those of the templates it nests, are loaded and held, and in a window their pixels are decoded
// on worker threads and then uploaded to the renderer on the main thread, so that setting the
// template up later finds them ready. The game calls it for the next level while the current
// one's win plays. Headless runs only load the sprites (their sizes come from the files'
// headers): pixels no one draws are never decoded there.
//
// The pictures of the latest Preload stay held until the next one (or a reset), so they survive
// until their level takes them over. Main thread only.
class Preloader final {
public:
    Preloader() = delete;

    // Returns how many pictures the template shows (already loaded ones included). A missing
    // template preloads nothing and says nothing: setting it up will report it.
    static std::size_t Preload(std::string_view templatePath);

    // Windows draw every picture they set up: the window host turns decoding on.
    static void SetDecodeAhead(bool decode);
    static bool decodeAhead();

    // Pictures still being decoded or waiting for their upload.
    static int InFlight();
    // Blocks until every decode has finished and its upload ran (tests and benchmarks).
    static void WaitForAll();
    // Joins the workers and lets go of the held pictures (the rendering subsystem's reset and
    // shutdown, before the renderer itself goes).
    static void Release();
};
