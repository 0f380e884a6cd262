/*
 * The inner scope destroys the app, closing its window, before afterRun runs.
 */
#include "platform/backend/sdl/SdlApp.h"

int RunWindowed(const WindowOptions& options, void (*afterRun)()) {
    int status;
    {
        SdlApp app(options);
        status = app.Run();
    }
    if (afterRun) afterRun();
    return status;
}
