#pragma once

#include <QByteArray>
#include <QImage>

// Decodes a JPEG (baseline or progressive) with libjpeg. A broken or truncated picture gives a null image.
QImage DecodeJpeg(const QByteArray& Data);
