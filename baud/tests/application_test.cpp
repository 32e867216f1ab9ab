// The application object: its title, the error display, and exceptions raised in handlers.

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

#include "baud.h"
#include "message_box.h"
#include "modal_box_closer.h"
#include "test_main.h"

namespace {

/// A handler that fails the way a bug would.
class ThrowingObject : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("the handler failed");
        if (e->type() == QEvent::User + 1)
            throw 42;
        return QObject::event(e);
    }
};

}  // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void titleFromTheProgramFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/baud430"
                               << "baud430";
        QTest::newRow("cut at first dot") << "/opt/x/Baud430.Tool.exe"
                                          << "Baud430";
        QTest::newRow("lower case after the first") << "./BAUD430"
                                                    << "Baud430";
        QTest::newRow("no directory") << "baud"
                                      << "baud";
        QTest::newRow("empty") << ""
                               << "";
    }

    void titleFromTheProgramFile()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(TApplication::TitleFromProgramPath(path), title);
    }

    void errorDisplayAppendsAFullStop_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Out of memory"
                                << "Out of memory.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("sorts before the stop") << "Stop!"
                                               << "Stop!";
        QTest::newRow("digit") << "Error 42"
                               << "Error 42.";
        QTest::newRow("Chinese") << "错误"
                                 << "错误.";
        QTest::newRow("empty") << ""
                               << "";
    }

    void errorDisplayAppendsAFullStop()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorDisplayText(message), shown);
    }

    void exceptionInAHandlerIsShownAndTheLoopGoesOn()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        ThrowingObject thrower;

        ModalBoxCloser closer;
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QTRY_VERIFY(closer.box.shown);
        QCOMPARE(closer.box.icon, QMessageBox::Critical);
        QCOMPARE(closer.box.title, QCoreApplication::applicationName());
        QCOMPARE(closer.box.text, QStringLiteral("the handler failed."));

        ModalBoxCloser second;
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::Type(QEvent::User + 1)));
        QTRY_VERIFY(second.box.shown);
        QCOMPARE(second.box.text, QString());

        // The window still works.
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QCOMPARE(form.UMCTL->text(), QStringLiteral("0x4AH"));
    }

    void desktopsFindTheMenuEntry()
    {
        // The installed entry is io.github.baud430.Baud430.desktop, with StartupWMClass=baud430:
        // the Wayland app id, and the X11 class Qt takes from the title of program "baud430".
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.baud430.Baud430"));
        QCOMPARE(TApplication::TitleFromProgramPath(QStringLiteral("/usr/bin/baud430")),
                 QStringLiteral("baud430"));
    }

    void theProgramIgnoresQtsCommandLineOptions()
    {
        // "-platform bogus" made Qt abort and "-reverse" mirrored the window; the program takes
        // no arguments, so both change nothing. Its window comes up, paints and closes.
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BAUD430_FIRST_PAINT"), QStringLiteral("quit"));
        program.setProcessEnvironment(env);
        program.start(
            QStringLiteral(BAUD430_PROGRAM_PATH),
            {QStringLiteral("-platform"), QStringLiteral("bogus"), QStringLiteral("-reverse")});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardOutput(), QByteArray("first paint\n"));
    }

    void withoutADisplayItSaysSo()
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(BAUD430_PROGRAM_PATH), {});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QVERIFY(program.readAllStandardError().startsWith("baud430: no display was found"));
    }

    // Last: the translation stays installed for the rest of the program.
    void qtsOwnTextsInTheUsersLanguage()
    {
        if (!TApplication::InstallQtTranslations(*qApp, QLocale(QLocale::Chinese, QLocale::China)))
            QSKIP("Qt's Chinese translations are not installed (qt6-translations-l10n)");
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("确定"));
        QVERIFY(!TApplication::InstallQtTranslations(*qApp, QLocale(QLocale::C)));
    }
};

BAUD430_TEST_MAIN(ApplicationTest)
#include "application_test.moc"
