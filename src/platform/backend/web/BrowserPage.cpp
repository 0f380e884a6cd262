/*
 * Connects the game to functions on the page's Module object, calling each only if the page
 * defines it. A preference write just raises a flag, and the next BetweenFrames turns it into one
 * save request, however many writes there were.
 */
#include "platform/backend/web/BrowserPage.h"

#include <emscripten.h>

#include "platform/core/MainThreadQueue.h"
#include "platform/store/PreferenceStore.h"

namespace {
struct PageState {
    bool unsaved = false;
    bool firstFrameShown = false;
};
PageState& State() {
    static PageState state;
    return state;
}
}  // namespace

// The page's answer to each save: 1 when IndexedDB took the data folder, 0 when it refused
// (blocked, full).
extern "C" EMSCRIPTEN_KEEPALIVE void riddlebox_storage_saved(int saved) {
    PreferenceStore::LastingSave(saved != 0);
}

void BrowserPage::Started() {
    PreferenceStore::OnWritten([] { State().unsaved = true; });
}

void BrowserPage::BetweenFrames() {
    PageState& s = State();
    // Runs before the flag is checked, so preferences written by these jobs are saved in the same
    // turn.
    MainThreadQueue::RunDeferred();
    if (s.unsaved) {
        s.unsaved = false;
        EM_ASM({
            if (Module.riddleboxSave) Module.riddleboxSave();
        });
    }
    if (!s.firstFrameShown) {
        s.firstFrameShown = true;
        EM_ASM({
            if (Module.riddleboxFirstFrame) Module.riddleboxFirstFrame();
        });
    }
}

void BrowserPage::RunEnded(int status) {
    // Saves whatever the flag says, and before the page is told of the end.
    EM_ASM(
        {
            if (Module.riddleboxSave) Module.riddleboxSave();
            if (Module.riddleboxEnded) Module.riddleboxEnded($0);
        },
        status);
}
