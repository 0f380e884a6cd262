/*
 * Runs the program from command line to exit code. The command line and the script are parsed
 * before any setup, so a mistake in either ends the run early. The asset search path is then set,
 * PrepareRun may refuse the launch, and control passes to the headless runner or to the window
 * loop. FinishRun closes both kinds of run.
 */
#include <cstdio>

#include "app/AssetFolders.h"
#include "app/CommandLine.h"
#include "app/GameStartup.h"
#include "platform/assets/Resources.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/script/ScriptParser.h"
#include "platform/sdk/Services.h"

int main(int argc, char** argv) {
    CommandLineResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) {
        // An exit code of 0 means the message is the requested output, so it goes to stdout;
        // errors go to stderr.
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    const LaunchOptions& options = *parsed.options;

    std::vector<ScriptAction> actions;
    if (!options.scriptFile.empty()) {
        ScriptParseResult script = ScriptParser::ParseFile(options.scriptFile);
        if (script.error) {
            std::fprintf(stderr, "%s\n", Format(*script.error, options.scriptFile).c_str());
            return 2;
        }
        actions = std::move(script.actions);
    }
    Resources::SetSearchPath(AssetFoldersFor(RunningBinary()));
    // A nonzero result is both the refusal and the exit code.
    if (int refused = PrepareRun(options)) return refused;

    if (options.headless) {
        int status;
        {
            // The inner scope destroys the runner before FinishRun is called.
            HeadlessRunner runner(std::move(actions), options.scriptFile, options.maxSeconds);
            status = runner.Run();
        }
        FinishRun();
        return status;
    }
    WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.sizeGiven = options.windowGiven;
    window.fullscreen = options.fullscreen;
    window.maxSeconds = options.maxSeconds;
    window.renderer = Services::Settings().renderer;
    // In a browser this returns at once and the page runs the frames, FinishRun after the last.
    return RunWindowed(window, &FinishRun);
}
