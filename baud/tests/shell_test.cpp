// The desktop shell says nothing on the terminal, whatever the desktop has to say about the
// request: Qt's warnings and a launcher's complaints go nowhere, and the terminal is back after.

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "shell.h"
#include "test_main.h"

namespace {

/// Standard output and error of this process, caught in a file for the fixture's lifetime.
class CapturedTerminal {
public:
    explicit CapturedTerminal(const QString& path)
        : path_(path), file_(::open(QFile::encodeName(path).constData(),
                                    O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)),
          savedOutput_(fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0)),
          savedError_(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0))
    {
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(file_, STDOUT_FILENO);
        dup2(file_, STDERR_FILENO);
    }
    ~CapturedTerminal() { restore(); }

    /// What was written so far; the terminal is given back first.
    QByteArray text()
    {
        restore();
        QFile file(path_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

private:
    void restore()
    {
        if (file_ < 0)
            return;
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(savedOutput_, STDOUT_FILENO);
        dup2(savedError_, STDERR_FILENO);
        close(savedOutput_);
        close(savedError_);
        close(file_);
        file_ = -1;
    }

    QString path_;
    int file_;
    int savedOutput_;
    int savedError_;
};

QStringList recorded;

void Record(QtMsgType, const QMessageLogContext&, const QString& message)
{
    recorded << message;
}

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void init() { recorded.clear(); }

    void openingPrintsNothingAndKeepsTheMessageHandler()
    {
        // The offscreen platform has no launcher: Qt warns that it cannot open anything.
        QTemporaryDir dir;
        const QtMessageHandler before = qInstallMessageHandler(Record);
        CapturedTerminal terminal(dir.filePath(QStringLiteral("terminal")));
        DesktopShell().open(QStringLiteral("mailto:support@example.com"));
        DesktopShell().open(QStringLiteral("www.example.com"));
        qWarning("after");
        const QByteArray printed = terminal.text();
        qInstallMessageHandler(before);
        QCOMPARE(printed, QByteArray());
        QCOMPARE(recorded, QStringList{QStringLiteral("after")});
    }

    void aLaunchersComplaintsGoNowhere()
    {
        QTemporaryDir dir;
        const QString marker = dir.filePath(QStringLiteral("launcher ran"));
        CapturedTerminal terminal(dir.filePath(QStringLiteral("terminal")));
        RunSilenced([&] {
            QProcess::startDetached(
                QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("echo 'no method available' >&2; echo opening; : > \"$0\""),
                 marker});
        });
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
        std::fputs("the terminal is back\n", stderr);
        QCOMPARE(terminal.text(), QByteArray("the terminal is back\n"));
    }
};

BAUD430_TEST_MAIN(ShellTest)
#include "shell_test.moc"
