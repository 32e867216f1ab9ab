// The main window as built, and what its controls do.

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "baud.h"
#include "clickable_label.h"
#include "control_geometry.h"
#include "font_choice.h"
#include "label_ink.h"
#include "message_box.h"
#include "modal_box_closer.h"
#include "shell.h"
#include "test_main.h"

namespace {

class RecordingShell : public Shell {
public:
    void open(const QString& address) override { opened << address; }
    QStringList opened;
};

/// A desktop with no handler for anything: the request goes nowhere.
class DeadShell : public Shell {
public:
    void open(const QString&) override {}
};

}  // namespace

class FormTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        form = std::make_unique<TForm1>();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void windowAsBuilt()
    {
        QCOMPARE(form->objectName(), QStringLiteral("Form1"));
        QCOMPARE(form->windowTitle(), QStringLiteral("MSP430 串口波特率计算器 Rev 1.0 "));
        QCOMPARE(form->size(), QSize(545, 355));
        QCOMPARE(form->palette().color(QPalette::Window), QColor(166, 202, 240));
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!form->windowIcon().isNull());
        QCOMPARE(form->font().pixelSize(), 11);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("designRect");
        const auto row = [](const char* name, const char* kind, const QString& text, QRect r) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << text
                                << r;
        };
        row("Label1", "QLabel", QStringLiteral("MSP430 串口波特率计算器"), {97, 16, 351, 20});
        row("Label3", "QLabel", QStringLiteral("输入频率："), {40, 96, 60, 13});
        row("Label4", "QLabel", QStringLiteral("波特率："), {320, 96, 48, 13});
        row("Label5", "QLabel", QStringLiteral("UBR0："), {208, 152, 41, 13});
        row("Label6", "QLabel", QStringLiteral("UBR1："), {40, 152, 41, 13});
        row("Label7", "QLabel", QStringLiteral("UMCTL："), {376, 152, 49, 13});
        row("Label8", "QLabel", QStringLiteral("最大正误差率："), {40, 208, 89, 13});
        row("Label9", "QLabel", QStringLiteral("%"), {224, 208, 10, 13});
        row("Label10", "QLabel", QStringLiteral("%"), {488, 208, 10, 13});
        row("Label11", "QLabel", QStringLiteral("Hz"), {200, 96, 16, 13});
        row("Label12", "QLabel", QStringLiteral("最大负误差率："), {304, 208, 89, 13});
        row("Label13", "ClickableLabel", QStringLiteral(" support@example.com"),
            {342, 312, 153, 15});
        row("Image1", "ClickableLabel", QString(), {224, 40, 97, 33});
        row("Label2", "QLabel", QStringLiteral("baud430 开源项目  Tech support:"),
            {50, 312, 296, 15});
        row("BRCLK", "QLineEdit", QStringLiteral("32768"), {104, 92, 89, 21});
        row("Baud_Rate", "QComboBox", QStringLiteral("9600"), {368, 92, 113, 21});
        row("UBR0", "QLineEdit", QString(), {248, 148, 57, 21});
        row("UBR1", "QLineEdit", QString(), {80, 148, 57, 21});
        row("UMCTL", "QLineEdit", QString(), {424, 148, 57, 21});
        row("P_Error", "QLineEdit", QString(), {136, 204, 81, 21});
        row("N_Error", "QLineEdit", QString(), {400, 204, 81, 21});
        row("Button1", "QPushButton", QStringLiteral("计  算"), {232, 264, 75, 25});
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QRect, designRect);
        auto* control = form->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget(), form.get());
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
        if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->text(), text);
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            QCOMPARE(edit->text(), text);
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            QCOMPARE(combo->currentText(), text);
        else if (auto* button = qobject_cast<QPushButton*>(control))
            QCOMPARE(button->text(), text);
        QCOMPARE(QFontMetrics(form->font()).height(), kDesignTextHeight);
        QCOMPARE(control->geometry(), designRect);
    }

    void controlsInCreationOrderAndAsMembers()
    {
        const QStringList order{"Label1", "Label3",  "Label4",  "Label5",    "Label6",  "Label7",
                                "Label8", "Label9",  "Label10", "Label11",   "Label12", "Label13",
                                "Image1", "Label2",  "BRCLK",   "Baud_Rate", "UBR0",    "UBR1",
                                "UMCTL",  "P_Error", "N_Error", "Button1"};
        QStringList created;
        for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            created << w->objectName();
        QCOMPARE(created, order);
        const QList<QWidget*> members{form->Label1,  form->Label3,  form->Label4,  form->Label5,
                                      form->Label6,  form->Label7,  form->Label8,  form->Label9,
                                      form->Label10, form->Label11, form->Label12, form->Label13,
                                      form->Image1,  form->Label2,  form->BRCLK,   form->Baud_Rate,
                                      form->UBR0,    form->UBR1,    form->UMCTL,   form->P_Error,
                                      form->N_Error, form->Button1};
        for (qsizetype i = 0; i < members.size(); ++i)
            QCOMPARE(members[i]->objectName(), order[i]);
    }

    void fontsAndCursors()
    {
        // The title is designed 19 pixels high; a face whose ink cannot be placed inside the
        // label at that size is made smaller, by a quarter at most.
        QCOMPARE(form->Label1->property("fontPixelSize").toInt(), 19);
        QVERIFY(form->Label1->font().pixelSize() <= 19);
        QVERIFY(form->Label1->font().pixelSize() >= 19 * 3 / 4);
        QVERIFY(form->Label1->font().bold());
        // 黑体 is drawn by the installed Hei face, named directly.
        QCOMPARE(form->Label1->font().family().toLower(), ChineseFacesInUse().hei.toLower());
        QCOMPARE(form->Button1->font().pixelSize(), 14);
        QVERIFY(form->Button1->font().bold());
        QCOMPARE(form->Label13->font().pixelSize(), 15);
        QCOMPARE(form->Label13->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(form->Label9->font().pixelSize(), 11);
        QVERIFY(form->Label9->font().bold());
        QCOMPARE(form->Label3->font().pixelSize(), 11);
        QCOMPARE(form->Label13->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(form->Image1->cursor().shape(), Qt::PointingHandCursor);
        // Every family of the form resolves to an installed face that has Chinese glyphs.
        for (QWidget* w :
             {static_cast<QWidget*>(form->Label1), static_cast<QWidget*>(form->Label3),
              static_cast<QWidget*>(form->Label2), static_cast<QWidget*>(form->Button1)}) {
            const QFontMetrics metrics(w->font());
            QVERIFY2(metrics.inFont(QChar(0x8BA1)), qPrintable(w->objectName()));  // 计
        }
    }

    void noLabelCutsItsText()
    {
        for (QLabel* label : form->findChildren<QLabel*>())
            QVERIFY2(InkCut(*label) == 0,
                     qPrintable(label->objectName() + QStringLiteral(": ") +
                                QString::number(InkCut(*label)) + QStringLiteral(" pixels")));
    }

    void resultFieldsAreReadOnlyAndTabOrderIsAsDesigned()
    {
        for (QLineEdit* field : {form->UBR0, form->UBR1, form->UMCTL, form->P_Error, form->N_Error})
            QVERIFY(field->isReadOnly());
        QVERIFY(!form->BRCLK->isReadOnly());

        const QList<QWidget*> designed{form->BRCLK, form->Baud_Rate, form->UBR0,    form->UBR1,
                                       form->UMCTL, form->P_Error,   form->N_Error, form->Button1};
        QList<QWidget*> chain;
        QWidget* w = form->BRCLK;
        do {
            if (designed.contains(w) && !chain.contains(w))
                chain << w;
            w = w->nextInFocusChain();
        } while (w != form->BRCLK);
        QCOMPARE(chain, designed);
    }

    void baudRateList()
    {
        const QStringList items{"75",   "110",  "150",   "300",   "600",   "1200",  "2400",
                                "4800", "9600", "19200", "38400", "76800", "115200"};
        QStringList listed;
        for (int i = 0; i < form->Baud_Rate->count(); ++i)
            listed << form->Baud_Rate->itemText(i);
        QCOMPARE(listed, items);
        QVERIFY(form->Baud_Rate->isEditable());

        // Return on a typed rate keeps the list as it is; choosing an item only sets the text.
        form->Baud_Rate->setFocus();
        form->Baud_Rate->setEditText(QStringLiteral("12345"));
        QTest::keyClick(form->Baud_Rate, Qt::Key_Return);
        QCOMPARE(form->Baud_Rate->count(), items.size());
        form->Baud_Rate->setCurrentIndex(12);
        QCOMPARE(form->Baud_Rate->currentText(), QStringLiteral("115200"));
        QCOMPARE(form->UBR0->text(), QString());
    }

    void completionFromTheList()
    {
        form->Baud_Rate->setFocus();
        QTRY_VERIFY(form->Baud_Rate->hasFocus());
        form->Baud_Rate->clearEditText();
        QLineEdit* edit = form->Baud_Rate->lineEdit();
        QTest::keyClick(edit, Qt::Key_1);
        QCOMPARE(form->Baud_Rate->currentText(), QStringLiteral("110"));
        QCOMPARE(edit->selectedText(), QStringLiteral("10"));
        QTest::keyClick(edit, Qt::Key_9);
        QCOMPARE(form->Baud_Rate->currentText(), QStringLiteral("19200"));
        QCOMPARE(edit->selectedText(), QStringLiteral("200"));
        QTest::keyClick(edit, Qt::Key_5);  // no item starts with 195
        QCOMPARE(form->Baud_Rate->currentText(), QStringLiteral("195"));
    }

    void completionWhereverTheCaretStands_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("selectionStart");  // -1: nothing selected
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("selected");
        // "11" + "5" starts 115200, wherever the caret stands.
        QTest::newRow("caret at the start") << "11" << 0 << -1 << 0 << int(Qt::Key_5) << "115200"
                                            << "200";
        QTest::newRow("caret in the middle") << "11" << 1 << -1 << 0 << int(Qt::Key_5) << "115200"
                                             << "200";
        // The text in front of the selection counts: "115" + "2".
        QTest::newRow("selection at the end") << "1150" << 4 << 3 << 1 << int(Qt::Key_2) << "115200"
                                              << "00";
        // "9" + "2" starts no item: the character replaces the selection as usual.
        QTest::newRow("selection in the middle") << "9600" << 3 << 1 << 2 << int(Qt::Key_2) << "920"
                                                 << "";
        // "11" + "7" starts no item: typed at the caret.
        QTest::newRow("no item, caret at the start")
            << "11" << 0 << -1 << 0 << int(Qt::Key_7) << "711"
            << "";
    }

    void completionWhereverTheCaretStands()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(int, key);
        QFETCH(QString, shown);
        QFETCH(QString, selected);
        form->Baud_Rate->setFocus();
        QTRY_VERIFY(form->Baud_Rate->hasFocus());
        QLineEdit* edit = form->Baud_Rate->lineEdit();
        edit->setText(text);
        if (selectionStart >= 0)
            edit->setSelection(selectionStart, selectionLength);
        else
            edit->setCursorPosition(caret);
        QTest::keyClick(edit, static_cast<Qt::Key>(key));
        QCOMPARE(form->Baud_Rate->currentText(), shown);
        QCOMPARE(edit->selectedText(), selected);
    }

    void typingAtStartReplacesTheClock()
    {
        QTRY_VERIFY(form->BRCLK->hasFocus());
        QCOMPARE(form->BRCLK->selectedText(), QStringLiteral("32768"));
        QTest::keyClicks(form->BRCLK, QStringLiteral("1048576"));
        QCOMPARE(form->BRCLK->text(), QStringLiteral("1048576"));
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        form->Button1->setFocus();
        QTRY_VERIFY(form->Button1->hasFocus());
        QTest::keyClick(form->Button1, static_cast<Qt::Key>(key),
                        static_cast<Qt::KeyboardModifiers>(modifiers));
        QCOMPARE(form->UMCTL->text(), QStringLiteral("0x4AH"));
        // Enter elsewhere calculates nothing.
        form->UMCTL->clear();
        form->BRCLK->setFocus();
        QTRY_VERIFY(form->BRCLK->hasFocus());
        QTest::keyClick(form->BRCLK, static_cast<Qt::Key>(key),
                        static_cast<Qt::KeyboardModifiers>(modifiers));
        QCOMPARE(form->UMCTL->text(), QString());
    }

    void aDoubleClickIsOneRequest()
    {
        RecordingShell shell;
        form->setShell(shell);
        // As a desktop delivers a double click: press, release, then the second press as a
        // double-click event, and its release.
        for (QWidget* link :
             {static_cast<QWidget*>(form->Label13), static_cast<QWidget*>(form->Image1)}) {
            QTest::mouseClick(link, Qt::LeftButton);
            QTest::mouseDClick(link, Qt::LeftButton);
        }
        QCOMPARE(shell.opened, (QStringList{"mailto:support@example.com", "www.example.com"}));
        QTest::mouseClick(form->Label13, Qt::LeftButton);  // and the next click counts again
        QCOMPARE(shell.opened.size(), 3);
    }

    void calculateWithTheInitialValues()
    {
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(form->UBR1->text(), QStringLiteral("0x00H"));
        QCOMPARE(form->UBR0->text(), QStringLiteral("0x03H"));
        QCOMPARE(form->UMCTL->text(), QStringLiteral("0x4AH"));
        QCOMPARE(form->P_Error->text(), QStringLiteral("13.29"));
        QCOMPARE(form->N_Error->text(), QStringLiteral("-14.07"));
    }

    void messages_data()
    {
        QTest::addColumn<QString>("brclk");
        QTest::addColumn<QString>("baudRate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("clock too low")
            << "32768"
            << "19200"
            << "输入频率不足以产生选择的波特率，请选择较高的输入频率 ！" << true;
        QTest::newRow("bad baud rate") << "32768"
                                       << "0"
                                       << "输入的波特率不正确，请重新输入 ！" << false;
        QTest::newRow("bad frequency") << "32,768"
                                       << "9600"
                                       << "输入的频率不正确，请重新输入 ！" << false;
    }

    void messages()
    {
        QFETCH(QString, brclk);
        QFETCH(QString, baudRate);
        QFETCH(QString, message);
        QFETCH(bool, emptied);
        QTest::mouseClick(form->Button1, Qt::LeftButton);  // fields hold a result now
        form->BRCLK->setText(brclk);
        form->Baud_Rate->setEditText(baudRate);

        ModalBoxCloser closer;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(closer.box.shown);
        QCOMPARE(closer.box.text, message);
        QCOMPARE(closer.box.icon, QMessageBox::NoIcon);
        QCOMPARE(closer.box.buttons, 1);
        QCOMPARE(closer.box.title, DefaultMessageBoxTitle());
        QCOMPARE(closer.box.owner, form.get());
        QCOMPARE(closer.box.modality, Qt::ApplicationModal);
        const QStringList fields{form->UBR1->text(), form->UBR0->text(), form->UMCTL->text(),
                                 form->P_Error->text(), form->N_Error->text()};
        const QStringList result{"0x00H", "0x03H", "0x4AH", "13.29", "-14.07"};
        QCOMPARE(fields, emptied ? QStringList(5, QString()) : result);
    }

    void supportLinks()
    {
        RecordingShell shell;
        form->setShell(shell);
        QTest::mouseClick(form->Label13, Qt::LeftButton);
        QTest::mouseClick(form->Image1, Qt::LeftButton);
        QCOMPARE(shell.opened, (QStringList{"mailto:support@example.com", "www.example.com"}));
    }

    void aDeadShellChangesNothing()
    {
        DeadShell shell;
        form->setShell(shell);
        ModalBoxCloser closer;
        QTest::mouseClick(form->Label13, Qt::LeftButton);
        QTest::mouseClick(form->Image1, Qt::LeftButton);
        QTest::qWait(20);
        QVERIFY(!closer.box.shown);
        QVERIFY(form->isVisible());
        QCOMPARE(form->BRCLK->text(), QStringLiteral("32768"));
        QCOMPARE(form->UBR0->text(), QString());
    }

    void desktopUrls()
    {
        QCOMPARE(DesktopUrlFor("www.example.com"), QStringLiteral("https://www.example.com"));
        QCOMPARE(DesktopUrlFor("mailto:support@example.com"),
                 QStringLiteral("mailto:support@example.com"));
        QCOMPARE(DesktopUrlFor("http://www.example.com"), QStringLiteral("http://www.example.com"));
    }

    void logoDrawnUnscaledFromTheTopLeft()
    {
        const QPixmap logo = form->Image1->pixmap();
        QCOMPARE(logo.size(), QSize(100, 40));
        QVERIFY(!form->Image1->hasScaledContents());
        QCOMPARE(form->Image1->alignment(), Qt::AlignLeft | Qt::AlignTop);
    }

    void controlsScaleWithTheTextHeight()
    {
        QWidget page;
        page.resize(545, 355);
        auto* edit = new QLineEdit(&page);
        edit->setGeometry(104, 92, 89, 21);
        ScaleControls(page, 26);
        QCOMPARE(edit->geometry(), QRect(208, 184, 178, 42));
        ScaleControls(page, 7);  // 208 * 7 / 13 = 112, 184 * 7 / 13 = 99.08, 178 * 7 / 13 = 95.85
        QCOMPARE(edit->geometry(), QRect(112, 99, 96, 23));
        QCOMPARE(page.size(), QSize(545, 355));
    }

private:
    std::unique_ptr<TForm1> form;
};

BAUD430_TEST_MAIN(FormTest)
#include "form_test.moc"
