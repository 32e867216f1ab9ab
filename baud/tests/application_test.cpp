// The application object: its title, the error display, and exceptions raised in handlers.

#include <QLineEdit>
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
        QTest::newRow("plain") << "/usr/bin/baud430" << "baud430";
        QTest::newRow("cut at first dot") << "/opt/x/Baud430.Tool.exe" << "Baud430";
        QTest::newRow("lower case after the first") << "./BAUD430" << "Baud430";
        QTest::newRow("no directory") << "baud" << "baud";
        QTest::newRow("empty") << "" << "";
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
        QTest::newRow("letter") << "Out of memory" << "Out of memory.";
        QTest::newRow("full stop") << "Done." << "Done.";
        QTest::newRow("sorts before the stop") << "Stop!" << "Stop!";
        QTest::newRow("digit") << "Error 42" << "Error 42.";
        QTest::newRow("Chinese") << "错误" << "错误.";
        QTest::newRow("empty") << "" << "";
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
};

BAUD430_TEST_MAIN(ApplicationTest)
#include "application_test.moc"
