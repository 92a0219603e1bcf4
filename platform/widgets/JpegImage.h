#pragma once

#include <QByteArray>
#include <QImage>

// Decodes a JPEG (baseline or progressive) with libjpeg. A broken or truncated picture, or one of more
// than 25 million pixels, gives a null image (the size is checked before anything is allocated).
QImage DecodeJpeg(const QByteArray& Data);
