// The program entry: the application, its one window, and the message loop.

#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

#include "application.h"
#include "baud.h"
#include "first_paint_probe.h"

namespace {

bool EnvironmentNames(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

}  // namespace

int main(int argc, char** argv)
{
    // Without a display Qt would abort in its platform plugin, before anything could be said.
    if (!EnvironmentNames("DISPLAY") && !EnvironmentNames("WAYLAND_DISPLAY") &&
        !EnvironmentNames("QT_QPA_PLATFORM")) {
        std::fputs("baud430: no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "baud430-cli does the same calculation without one\n",
                   stderr);
        return 1;
    }
    // The program takes no arguments, and Qt gets none of them either: "-reverse" or
    // "-platform" on the command line change nothing. Qt's environment variables still work.
    int qtArgc = argc > 0 ? 1 : 0;
    // Fontconfig reads its configuration and font lists while Qt connects to the display: the
    // window's first text would otherwise wait for it.
    std::thread fontconfig([] { FcInit(); });
    std::unique_ptr<TApplication> app;
    try {
        app = std::make_unique<TApplication>(qtArgc, argv);
        fontconfig.join();
        TForm1 form;
        Form1 = &form;
        WatchFirstPaint(form);
        form.show();
        TApplication::exec();
        Form1 = nullptr;
    } catch (...) {
        if (fontconfig.joinable())
            fontconfig.join();
        Form1 = nullptr;
        if (app)
            TApplication::ShowException(std::current_exception());
        else
            std::fputs("baud430: the application could not start\n", stderr);
    }
    return 0;
}
