// The yardsticks of the start-up benchmark, with the same first-paint probe as baud430: the
// least a Qt Widgets program can show, one empty window; and, with the argument "label", the
// same window with one line of Chinese text, which is the least that loads a CJK font.

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "first_paint_probe.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(545, 355);
    if (argc > 1 && QByteArray(argv[1]) == "label") {
        auto* label = new QLabel(QStringLiteral("MSP430 串口波特率计算器"), &window);
        label->move(97, 16);
    }
    WatchFirstPaint(window);
    window.show();
    return QApplication::exec();
}
