#include "shell.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

namespace {

class QtDesktopShell final : public Shell {
public:
    void open(const QString& address) override
    {
        // Whether a handler was found is not reported, on the terminal either: Qt warns there
        // when no launcher is registered.
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString&) {});
        QDesktopServices::openUrl(QUrl(DesktopUrlFor(address)));
        qInstallMessageHandler(previous);
    }
};

}  // namespace

Shell& DesktopShell()
{
    static QtDesktopShell shell;
    return shell;
}

QString DesktopUrlFor(const QString& address)
{
    static const QRegularExpression scheme(
        QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*://|mailto:)"), QRegularExpression::CaseInsensitiveOption);
    if (scheme.match(address).hasMatch())
        return address;
    return QStringLiteral("https://") + address;
}
