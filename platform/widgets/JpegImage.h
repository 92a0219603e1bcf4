#pragma once

#include <QByteArray>
#include <QImage>

// A few header bytes could ask for gigabytes; no picture of ours comes near this.
inline constexpr quint64 MaxJpegPixels = 25'000'000;

// Decodes a JPEG (baseline or progressive) with libjpeg. A broken or truncated picture, or one of more
// than MaxPixels (at most MaxJpegPixels) pixels, gives a null image (the size is checked before anything
// is allocated).
QImage DecodeJpeg(const QByteArray& Data, quint64 MaxPixels = MaxJpegPixels);
