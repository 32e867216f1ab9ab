// The program entry: the application, its one window, and the message loop.

#include <QTimer>

#include <cstdio>
#include <exception>

#include "application.h"
#include "baud.h"
#include "first_paint_probe.h"

int main(int argc, char** argv)
{
    std::unique_ptr<TApplication> app;
    try {
        app = std::make_unique<TApplication>(argc, argv);
        TForm1 form;
        Form1 = &form;
        WatchFirstPaint(form);
        form.show();
        TApplication::exec();
        Form1 = nullptr;
    } catch (...) {
        Form1 = nullptr;
        if (app)
            TApplication::ShowException(std::current_exception());
        else
            std::fputs("baud430: the application could not start\n", stderr);
    }
    return 0;
}
