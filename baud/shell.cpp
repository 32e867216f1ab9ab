#include "shell.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

class Launcher final : public Shell {
public:
    explicit Launcher(QString program) : program_(std::move(program)) {}

    void open(const QString& address) override
    {
        // The address is one argument, never a shell's text; it starts with a scheme, so the
        // launcher cannot take it for an option.
        QProcess launcher;
        launcher.setProgram(program_);
        launcher.setArguments({DesktopUrlFor(address)});
        launcher.setStandardInputFile(QProcess::nullDevice());
        launcher.setStandardOutputFile(QProcess::nullDevice());
        launcher.setStandardErrorFile(QProcess::nullDevice());
        launcher.startDetached();
    }

private:
    QString program_;
};

}  // namespace

std::unique_ptr<Shell> LauncherShell(const QString& program)
{
    return std::make_unique<Launcher>(program);
}

Shell& DesktopShell()
{
    static const std::unique_ptr<Shell> shell = LauncherShell(QStringLiteral("xdg-open"));
    return *shell;
}

QString DesktopUrlFor(const QString& address)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*://|mailto:)"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (scheme.match(address).hasMatch())
        return address;
    return QStringLiteral("https://") + address;
}
