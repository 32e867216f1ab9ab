// Draws the logo of the main window, a 100 x 40 baseline JPEG, into baud/logo.jpg.
// Build and run by hand when the logo should change:
//   g++ -std=c++17 -fPIC scripts/make-logo.cpp $(pkg-config --cflags --libs Qt6Gui) -o
//   /tmp/make-logo QT_QPA_PLATFORM=offscreen /tmp/make-logo baud/logo.jpg

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QImage logo(100, 40, QImage::Format_RGB32);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 100, 40);
    sky.setColorAt(0, QColor(16, 52, 112));
    sky.setColorAt(1, QColor(20, 120, 150));
    p.fillRect(logo.rect(), sky);

    // A UART frame: idle high, start bit low, data bits, stop bit high.
    QPainterPath wave;
    const int bits[] = {1, 0, 1, 1, 0, 1, 0, 0, 1, 1};
    wave.moveTo(4, 9);
    for (int i = 0; i < 10; ++i) {
        const qreal y = bits[i] ? 5 : 11;
        wave.lineTo(4 + i * 9, y);
        wave.lineTo(13 + i * 9, y);
    }
    p.setPen(QPen(QColor(255, 214, 90), 1.4));
    p.drawPath(wave);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 13, 97, 20), Qt::AlignCenter, QStringLiteral("baud430"));
    p.end();

    QImageWriter writer(argc > 1 ? argv[1] : "logo.jpg", "jpeg");
    writer.setQuality(92);
    writer.setOptimizedWrite(false);
    writer.setProgressiveScanWrite(false);
    return writer.write(logo) ? 0 : 1;
}
