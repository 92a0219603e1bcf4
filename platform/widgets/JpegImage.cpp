/*
 * Decodes JPEG bytes into a Qt image through libjpeg, turning the library's fatal errors into a
 * jump back to a failure return. DecodeJpeg rejects empty input, caps the pixel limit at
 * MaxJpegPixels and converts the result to RGB32. DecodeInto installs the error handler, checks
 * the header's size before allocating, then reads rows straight into the image.
 */
#include "JpegImage.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

struct TJpegError
{
    jpeg_error_mgr Mgr;
    std::jmp_buf Jump;
};

// Casting back to TJpegError works because Mgr is its first member; the jump lands at setjmp in
// DecodeInto.
void JpegErrorExit(j_common_ptr Info)
{
    auto* err = reinterpret_cast<TJpegError*>(Info->err);
    std::longjmp(err->Jump, 1);
}

// Drops warnings and trace messages instead of printing them.
void JpegSilent(j_common_ptr, int) {}

// Kept apart from DecodeJpeg: nothing this function owns changes between setjmp and longjmp,
// the picture lives in the caller's frame.
bool DecodeInto(const QByteArray& Data, quint64 MaxPixels, QImage& image)
{
    jpeg_decompress_struct info{};
    TJpegError err{};
    info.err = jpeg_std_error(&err.Mgr);
    err.Mgr.error_exit = JpegErrorExit;
    err.Mgr.emit_message = JpegSilent;

    if (setjmp(err.Jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }

    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(Data.constData()),
                 static_cast<unsigned long>(Data.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK
        || quint64(info.image_width) * info.image_height > MaxPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || info.output_width == 0 || info.output_height == 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }

    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    if (image.isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        // Each RGB888 row has libjpeg's three-byte RGB layout, so rows decode in place without
        // copying.
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

QImage DecodeJpeg(const QByteArray& Data, quint64 MaxPixels)
{
    if (Data.isEmpty())
        return {};
    QImage image;
    if (!DecodeInto(Data, qMin(MaxPixels, MaxJpegPixels), image))
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}
