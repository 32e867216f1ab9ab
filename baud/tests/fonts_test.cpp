// The window's Chinese texts on a machine with another Chinese font than the usual ones, and on
// one with none: CTest runs this program under a fontconfig set-up of just those fonts
// (fonts.conf.in), naming in BAUD430_EXPECTED_CJK_FAMILY the family that must draw them.

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include "baud.h"
#include "clickable_label.h"
#include "form_layout.h"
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
            const QFont font = control->font();
            // The Chinese controls draw in the expected face, and it has every glyph: no boxes.
            if (font.family() != QLatin1String("MS Sans Serif"))
                QCOMPARE(QFontInfo(font).family(), expected);
            const QFontMetrics metrics(QFontInfo(font).family() == expected ? font
                                                                            : QFont(expected));
            for (const char32_t c : text.toUcs4())
                QVERIFY2(c <= U' ' || metrics.inFontUcs4(c),
                         qPrintable(control->objectName() + QStringLiteral(": U+") +
                                    QString::number(c, 16)));
        }
        QVERIFY(checked >= 7);
        // The notice and the address are not cut at the end: a face with wider letters than the
        // designer's is condensed to fit.
        for (QLabel* label : {form.Label2, static_cast<QLabel*>(form.Label13)})
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
        QCOMPARE(FindChineseFaces().hei, expected);
    }
};

BAUD430_TEST_MAIN(FontsTest)
#include "fonts_test.moc"
