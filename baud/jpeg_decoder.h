#pragma once
// Decodes a JPEG held in memory with libjpeg.

#include <QByteArray>
#include <QImage>

#include <stdexcept>

/// A JPEG that cannot be decoded whole; what() says why, in libjpeg's words.
class JpegError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The whole picture, as RGB. Throws JpegError for anything libjpeg reports, warnings included
/// (a truncated file is only a warning to libjpeg, and would be half drawn).
QImage DecodeJpeg(const QByteArray& data);
