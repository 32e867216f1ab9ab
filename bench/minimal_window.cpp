// The yardstick of the start-up benchmark: the least a Qt Widgets program can show, one empty
// window, with the same first-paint probe as baud430.

#include <QApplication>
#include <QWidget>

#include "first_paint_probe.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(545, 355);
    WatchFirstPaint(window);
    window.show();
    return QApplication::exec();
}
