// Labels too small for their face: the text is condensed, moved or made smaller until no ink
// is cut, and labels that already fit are left as they are.

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include "label_fit.h"
#include "label_ink.h"
#include "test_main.h"

class LabelFitTest : public QObject {
    Q_OBJECT

private slots:
    void noInkIsCut_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("text");
        QTest::newRow("too narrow") << QSize(110, 20) << 15 << false << "support@example.com";
        QTest::newRow("too low, descenders")
            << QSize(200, 13) << 15 << false << "Tech support: gjpqy";
        QTest::newRow("too low, capitals") << QSize(200, 13) << 15 << true << "MSP430 ÅÉÎ";
        QTest::newRow("much too low") << QSize(200, 8) << 15 << false << "gjpqy";
        QTest::newRow("too narrow and too low") << QSize(80, 12) << 15 << false << "support@x.org";
        QTest::newRow("sized in points") << QSize(200, 13) << 0 << false << "Tech support: gjpqy";
        // Ink that fits but sits off the middle of its line box: moved to where the label paints
        // it, inside its contents rectangle (a label clips its text there, not at its edge).
        QTest::newRow("leading space, room for the ink")
            << QSize(150, 20) << 15 << false << " support@example.com";
        QTest::newRow("descenders, room for the ink")
            << QSize(200, 15) << 15 << false << "Tech support: gjpqy";
    }

    void noInkIsCut()
    {
        QFETCH(QSize, size);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(QString, text);
        QWidget form;
        auto* label = new QLabel(text, &form);
        label->setGeometry(QRect(QPoint(10, 10), size));
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        if (pixelSize > 0)
            font.setPixelSize(pixelSize);
        else
            font.setPointSizeF(11.25);  // 15 pixels at 96 dpi
        pixelSize = QFontInfo(font).pixelSize();
        font.setBold(bold);
        label->setFont(font);
        QVERIFY(InkCut(*label) > 0);  // the fixture shows the fault

        FitTextIntoLabels(form);
        QCOMPARE(label->geometry(), QRect(QPoint(10, 10), size));
        QCOMPARE(label->text(), text);
        const QRect ink = RenderedInk(label->font(), text, label->contentsRect(),
                                      static_cast<int>(label->alignment()));
        // Still legible where the label is not absurdly small: no more than a quarter smaller,
        // at least half as wide.
        QVERIFY(!ink.isEmpty());
        QVERIFY(QFontInfo(label->font()).pixelSize() >= pixelSize * 3 / 4);
        QVERIFY(label->font().stretch() == QFont::AnyStretch || label->font().stretch() >= 50);
        if (size.height() >= 12)
            QCOMPARE(InkCut(*label), 0);
    }

    void labelsThatFitAreLeftAlone()
    {
        QWidget form;
        auto* label = new QLabel(QStringLiteral("UBR0"), &form);
        label->setGeometry(10, 10, 200, 40);
        const QFont before = label->font();
        const Qt::Alignment alignment = label->alignment();
        FitTextIntoLabels(form);
        QCOMPARE(label->font(), before);
        QCOMPARE(label->alignment(), alignment);
        QCOMPARE(label->contentsMargins(), QMargins());
    }
};

BAUD430_TEST_MAIN(LabelFitTest)
#include "label_fit_test.moc"
