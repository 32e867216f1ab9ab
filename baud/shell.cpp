#include "shell.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

/// Points standard output or error somewhere else for its lifetime.
class Redirection {
public:
    Redirection(int stream, int target) : stream_(stream), saved_(fcntl(stream, F_DUPFD_CLOEXEC, 0))
    {
        if (saved_ >= 0 && target >= 0)
            dup2(target, stream_);
    }
    ~Redirection()
    {
        if (saved_ < 0)
            return;
        dup2(saved_, stream_);
        close(saved_);
    }
    Redirection(const Redirection&) = delete;
    Redirection& operator=(const Redirection&) = delete;

private:
    int stream_;
    int saved_;
};

class QtDesktopShell final : public Shell {
public:
    void open(const QString& address) override
    {
        // Whether a handler was found is not reported, on the terminal either: Qt warns there
        // when no launcher is registered, and a launcher complains when it finds no program.
        RunSilenced([&] { QDesktopServices::openUrl(QUrl(DesktopUrlFor(address))); });
    }
};

}  // namespace

void RunSilenced(const std::function<void()>& action)
{
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    {
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        std::fflush(stdout);
        std::fflush(stderr);
        const Redirection output(STDOUT_FILENO, nowhere);
        const Redirection error(STDERR_FILENO, nowhere);
        if (nowhere >= 0)
            close(nowhere);
        action();
    }
    qInstallMessageHandler(previous);
}

Shell& DesktopShell()
{
    static QtDesktopShell shell;
    return shell;
}

QString DesktopUrlFor(const QString& address)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*://|mailto:)"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (scheme.match(address).hasMatch())
        return address;
    return QStringLiteral("https://") + address;
}
