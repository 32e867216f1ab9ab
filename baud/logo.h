#pragma once
// The maker's logo, as built into the program: a 100 x 40 baseline JPEG.

#include <QByteArray>

QByteArray LogoJpeg();
