#include <emscripten.h>

#include "platform/backend/sdl/SdlApp.h"
#include "platform/backend/web/BrowserPage.h"

namespace {
struct PageRun {
    SdlApp app;
    void (*afterRun)();
};

// One turn per animation frame; between frames the page's own work runs (BrowserPage).
void Turn(void* argument) {
    auto* run = static_cast<PageRun*>(argument);
    bool goesOn = run->app.Turn();
    BrowserPage::BetweenFrames();
    if (goesOn) return;
    emscripten_cancel_main_loop();
    int status = run->app.Finish();
    void (*afterRun)() = run->afterRun;
    delete run;
    if (afterRun) afterRun();
    BrowserPage::RunEnded(status);
}
}  // namespace

int RunWindowed(const WindowOptions& options, void (*afterRun)()) {
    WindowOptions paced = options;
    paced.pacedOutside = true;
    // Lives past main's return: the page runs the loop.
    auto* run = new PageRun{SdlApp(paced), afterRun};
    if (!run->app.Begin()) {
        int status = run->app.Finish();
        delete run;
        if (afterRun) afterRun();
        return status;
    }
    BrowserPage::Started();
    emscripten_set_main_loop_arg(Turn, run, 0, 0);
    return 0;
}
