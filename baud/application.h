#pragma once
// The application object: the title, the icon, and the error display for anything thrown while
// an event is handled.

#include <QApplication>
#include <QLocale>

#include <exception>

class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    /// The program file's name without its directory, cut at its first ".", every character
    /// after the first in lower case: "/usr/bin/baud430" gives "baud430".
    static QString TitleFromProgramPath(const QString& path);

    /// Shows `error` with the standard error display, captioned with the application's title.
    /// A std::exception shows its what(); anything else an empty message.
    static void ShowException(std::exception_ptr error);

    /// Loads Qt's translations of its own texts for `locale` into `app`; false when there are
    /// none (English, or a language Qt has no translation for).
    static bool InstallQtTranslations(QCoreApplication& app, const QLocale& locale);

    /// Delivers the event; an exception from its handler is shown and the loop goes on.
    bool notify(QObject* receiver, QEvent* event) override;
};
