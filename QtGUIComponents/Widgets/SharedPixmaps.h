#pragma once

// Pixmaps shared by the widgets that show the same picture, so that a picture is held once however
// many widgets show it. A pixmap made from an image is a copy in the screen's format, which every
// widget asking the graphics factory for the same image would otherwise keep for itself; a look
// painted from its geometry is the same for every widget of that geometry. A key is a kind and
// everything the picture is made from. GUI thread; no lock. An entry no widget holds any more is
// dropped at the next insertion; what a widget holds stays valid after any change here.
#include <QImage>
#include <QPixmap>

#include <functional>
#include <vector>

namespace nSharedPixmaps
{
using tParts = std::vector<qint64>;

// The pixmap of kind and parts, made by make when no widget holds one.
QPixmap Shared(const char* kind, const tParts& parts, const std::function<QPixmap()>& make);
// The pixmap of an image, as QPixmap::fromImage makes it, shared by the widgets showing that image.
QPixmap FromImage(const QImage& image);
// The bytes of the shared pixmaps some widget holds now, each once.
qint64 HeldBytes();
// A float as a key part, bit for bit.
qint64 Bits(float value);
} // namespace nSharedPixmaps
