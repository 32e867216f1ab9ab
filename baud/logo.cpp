#include "logo.h"

#include <QFile>

QByteArray LogoJpeg()
{
    QFile logo(QStringLiteral(":/logo.jpg"));
    logo.open(QIODevice::ReadOnly);
    return logo.readAll();
}
