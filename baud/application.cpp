#include "application.h"

#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "message_box.h"
#include "window_icon.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(
        TitleFromProgramPath(argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString()));
    setWindowIcon(WindowIcon());
    // Desktops match the window to its menu entry (and its icon) by this id on Wayland and by
    // the WM class, the title "baud430", on X11.
    setDesktopFileName(QStringLiteral("io.github.baud430.Baud430"));
    InstallQtTranslations(*this, QLocale());
}

bool TApplication::InstallQtTranslations(QCoreApplication& app, const QLocale& locale)
{
    // Qt's own texts (the message box's button, the edits' context menu) in the user's language,
    // as the desktop's own boxes show them.
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

QString TApplication::TitleFromProgramPath(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

void TApplication::ShowException(std::exception_ptr error)
{
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
    }
    ShowErrorMessage(applicationName(), message);
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}
