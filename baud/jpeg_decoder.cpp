#include "jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <string>

#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void FailDecoding(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void OnMessage(j_common_ptr info, int level)
{
    // Level -1 is a warning about corrupt data: treat it as the error it is for us.
    if (level < 0)
        FailDecoding(info);
}

/// Runs `step`, which may only call libjpeg and write to memory that already exists, under the
/// error manager: libjpeg's errors jump back here, over no frame with a destructor to run.
template <typename Step> bool Guarded(ErrorManager& errors, Step&& step)
{
    if (setjmp(errors.jump) != 0)
        return false;
    step();
    return true;
}

}  // namespace

QImage DecodeJpeg(const QByteArray& data)
{
    if (data.isEmpty())
        throw JpegError("the JPEG picture is empty");

    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = FailDecoding;
    errors.base.emit_message = OnMessage;
    const auto fail = [&]() -> QImage {
        jpeg_destroy_decompress(&info);
        throw JpegError(std::string("the JPEG picture cannot be decoded: ") + errors.message);
    };

    const bool started = Guarded(errors, [&] {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                     static_cast<unsigned long>(data.size()));
        jpeg_read_header(&info, TRUE);
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
    });
    if (!started)
        return fail();

    QImage decoded(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = decoded.scanLine(static_cast<int>(info.output_scanline));
        if (!Guarded(errors, [&] { jpeg_read_scanlines(&info, &row, 1); }))
            return fail();
    }
    if (!Guarded(errors, [&] { jpeg_finish_decompress(&info); }))
        return fail();
    jpeg_destroy_decompress(&info);
    return decoded;
}
