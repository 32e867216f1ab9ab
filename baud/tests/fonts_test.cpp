// The window's Chinese texts on a machine with another Chinese font than the usual ones, and on
// one with none: CTest runs this program under a fontconfig set-up of just those fonts
// (fonts.conf.in), naming in BAUD430_EXPECTED_CJK_FAMILY the family that must draw them.

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "baud.h"
#include "clickable_label.h"
#include "font_choice.h"
#include "label_ink.h"
#include "test_main.h"

class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void chineseTextsMapToRealGlyphs()
    {
        const QString expected = qEnvironmentVariable("BAUD430_EXPECTED_CJK_FAMILY");
        QVERIFY(!expected.isEmpty());
        TForm1 form;
        form.show();
        int checked = 0;
        for (QWidget* control : form.findChildren<QWidget*>()) {
            QString text;
            if (const auto* label = qobject_cast<QLabel*>(control))
                text = label->text();
            else if (const auto* button = qobject_cast<QAbstractButton*>(control))
                text = button->text();
            if (!text.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))))
                continue;
            ++checked;
            // Every character is in one of the control's own families: no boxes, and no search
            // for fallback faces needed.
            const QFont font = control->font();
            for (const char32_t c : text.toUcs4()) {
                bool found = c <= U' ';
                for (const QString& family : font.families()) {
                    QFont face(family);
                    face.setPixelSize(font.pixelSize());
                    found = found ||
                            (QFontDatabase::hasFamily(family) && QFontMetrics(face).inFontUcs4(c));
                }
                QVERIFY2(found, qPrintable(control->objectName() + QStringLiteral(": U+") +
                                           QString::number(c, 16)));
            }
        }
        // The Hei and Song controls draw in the expected face itself.
        for (QWidget* control :
             {static_cast<QWidget*>(form.Label1), static_cast<QWidget*>(form.Button1),
              static_cast<QWidget*>(form.Label2)})
            QCOMPARE(QFontInfo(control->font()).family(), QFontInfo(QFont(expected)).family());
        QVERIFY(checked >= 7);
        // No label is cut, at the end or below: a face with wider letters than the designer's
        // is condensed to fit, a taller one placed by its ink.
        for (QLabel* label : form.findChildren<QLabel*>())
            QVERIFY2(InkCut(*label) == 0,
                     qPrintable(label->objectName() + QStringLiteral(": ") +
                                QString::number(InkCut(*label)) + QStringLiteral(" pixels")));
        QCOMPARE(FindChineseFaces().hei, expected);
    }
};

BAUD430_TEST_MAIN(FontsTest)
#include "fonts_test.moc"
