#include "first_paint_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class FirstPaintProbe : public QObject {
public:
    FirstPaintProbe(QWidget& window, bool quit) : QObject(&window), quit_(quit) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The backing store is flushed right after the paint event: report after that.
            QTimer::singleShot(0, this, [this] {
                std::puts("first paint");
                std::fflush(stdout);
                if (quit_)
                    QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quit_;
    bool seen_ = false;
};

}  // namespace

void WatchFirstPaint(QWidget& window)
{
    if (!qEnvironmentVariableIsSet("BAUD430_FIRST_PAINT"))
        return;
    const bool quit = qEnvironmentVariable("BAUD430_FIRST_PAINT") == QLatin1String("quit");
    window.installEventFilter(new FirstPaintProbe(window, quit));
}
