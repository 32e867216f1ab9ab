// The logo decoder: the whole picture, or a clear error.

#include <QImage>
#include <QTest>

#include "jpeg_decoder.h"
#include "logo.h"
#include "test_main.h"

class LogoTest : public QObject {
    Q_OBJECT

private slots:
    void decodesTheWholeLogoJpeg()
    {
        const QImage logo = DecodeJpeg(LogoJpeg());
        QCOMPARE(logo.size(), QSize(100, 40));
        // Qt's own JPEG reader is libjpeg too: the same pixels.
        const QImage reference =
            QImage::fromData(LogoJpeg(), "JPG").convertToFormat(QImage::Format_RGB888);
        if (reference.isNull())
            QSKIP("Qt has no JPEG reader here");
        QCOMPARE(logo, reference);
    }

    void damagedPicturesAreErrors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray logo = LogoJpeg();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a JPEG") << QByteArray("GIF89a, certainly no JPEG at all");
        QTest::newRow("truncated") << logo.left(logo.size() / 2);
        QTest::newRow("header only") << logo.left(200);
        QByteArray scrambled = logo;
        for (qsizetype i = 400; i < 700 && i < scrambled.size(); ++i)
            scrambled[i] = static_cast<char>(0xFF);
        QTest::newRow("scrambled data") << scrambled;
    }

    void damagedPicturesAreErrors()
    {
        QFETCH(QByteArray, bytes);
        try {
            DecodeJpeg(bytes);
            QFAIL("a damaged picture was decoded");
        } catch (const JpegError& e) {
            QVERIFY2(QByteArray(e.what()).contains("JPEG"), e.what());
        }
    }
};

BAUD430_TEST_MAIN(LogoTest)
#include "logo_test.moc"
