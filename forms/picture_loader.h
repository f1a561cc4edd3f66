#pragma once
// Decodes embedded JPEG photos straight to the size at which they are drawn.

#include <cstddef>
#include <span>

#include <QImage>
#include <QSize>

namespace forms {

// Uses libjpeg's DCT scaling to the smallest eighth step that is at least
// `deviceSize` in both directions, then a smooth filter to exactly `deviceSize`
// (proportions are not kept). Touches no shared state, so it may run on any
// thread, also before a QApplication exists. Bytes after the end-of-image
// marker are ignored. Returns a null image when the data cannot be decoded
// or is damaged (libjpeg would otherwise patch it up with grey).
QImage decodeJpegScaled(std::span<const std::byte> jpeg, QSize deviceSize);

}  // namespace forms
