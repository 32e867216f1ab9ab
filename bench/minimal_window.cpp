// The yardsticks of the start-up benchmark, with the same first-paint probe as baud430: the
// least a Qt Widgets program can show, one empty window; with the argument "label", the same
// window with one line of Chinese text, which is the least that loads a CJK font; and with
// "controls", the kinds and number of controls baud430 shows, with its texts, in Qt's default
// fonts and without its logo: what Qt itself costs for such a window.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "first_paint_probe.h"

namespace {

void AddControls(QWidget& window)
{
    const char* const texts[] = {"MSP430 串口波特率计算器",
                                 "输入频率：",
                                 "波特率：",
                                 "UBR0：",
                                 "UBR1：",
                                 "UMCTL：",
                                 "最大正误差率：",
                                 "%",
                                 "%",
                                 "Hz",
                                 "最大负误差率：",
                                 "support@example.com",
                                 "baud430 开源项目  Tech support:"};
    int y = 0;
    for (const char* text : texts)
        (new QLabel(QString::fromUtf8(text), &window))->move(10, y += 24);
    for (int i = 0; i < 5; ++i)
        (new QLineEdit(QStringLiteral("0x00H"), &window))->move(300, 20 + 30 * i);
    auto* rates = new QComboBox(&window);
    rates->setEditable(true);
    for (const char* rate : {"75", "110", "150", "300", "600", "1200", "2400", "4800", "9600",
                             "19200", "38400", "76800", "115200"})
        rates->addItem(QString::fromLatin1(rate));
    rates->move(420, 20);
    (new QPushButton(QString::fromUtf8("计  算"), &window))->move(300, 200);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(545, 355);
    const QByteArray kind = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (kind == "label") {
        auto* label = new QLabel(QStringLiteral("MSP430 串口波特率计算器"), &window);
        label->move(97, 16);
    } else if (kind == "controls") {
        AddControls(window);
    }
    WatchFirstPaint(window);
    window.show();
    return QApplication::exec();
}
