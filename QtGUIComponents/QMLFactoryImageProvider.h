#pragma once

// Gives QML the graphics factory's painted images by style: "image://graphicsfactory/LIST_ITEM"
// at a source size is the list-item painter's image of that style at that size. The leading words
// of the id pick the painter. Stateless; Qt asks it away from the GUI thread (asynchronous
// loading), and the factory's cache takes its own lock. The QML engine manager makes one and the
// engine owns it.
#include <QQuickImageProvider>

class cQMLFactoryImageProvider : public QQuickImageProvider
{
public:
    cQMLFactoryImageProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
