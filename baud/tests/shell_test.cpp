// The desktop shell says nothing on the terminal, whatever the launcher has to say about the
// request, and takes nothing from what the program itself writes meanwhile.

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

/// A launcher that complains on both streams, then leaves the address it was given in a file
/// beside itself.
QString FakeLauncher(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("launcher"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write("#!/bin/sh\n"
                 "echo 'no method available' >&2\n"
                 "echo opening\n"
                 "printf '%s' \"$1\" > \"$(dirname \"$0\")/opening\"\n"
                 "mv \"$(dirname \"$0\")/opening\" \"$(dirname \"$0\")/opened\"\n");
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    return path;
}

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

    void theLaunchersOutputGoesNowhereAndOursIsKept()
    {
        QTemporaryDir dir;
        const auto shell = LauncherShell(FakeLauncher(dir));
        const QString opened = dir.filePath(QStringLiteral("opened"));
        CapturedTerminal terminal(dir.filePath(QStringLiteral("terminal")));
        shell->open(QStringLiteral("www.example.com"));
        std::fputs("written while the launcher runs\n", stderr);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(opened), 10000);
        std::fputs("and after it\n", stdout);
        QCOMPARE(terminal.text(), QByteArray("written while the launcher runs\nand after it\n"));
        QFile file(opened);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("https://www.example.com"));
    }

    void aMissingLauncherIsNotReported()
    {
        QTemporaryDir dir;
        const QtMessageHandler before = qInstallMessageHandler(Record);
        CapturedTerminal terminal(dir.filePath(QStringLiteral("terminal")));
        LauncherShell(dir.filePath(QStringLiteral("no such launcher")))
            ->open(QStringLiteral("mailto:support@example.com"));
        const QByteArray printed = terminal.text();
        qInstallMessageHandler(before);
        QCOMPARE(printed, QByteArray());
        QCOMPARE(recorded, QStringList());
    }
};

BAUD430_TEST_MAIN(ShellTest)
#include "shell_test.moc"
