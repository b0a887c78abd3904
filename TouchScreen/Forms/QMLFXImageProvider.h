#pragma once

// Gives QML the FX unit and dynamics logos ("image://fximages/..."). The logos come from the FX and
// dynamics image catalogues, which this program does not have yet: until they join, every id is
// traced as unhandled and answered with a null image. Stateless; Qt asks it away from the GUI
// thread. The QML engine manager makes one and the engine owns it.
#include <QQuickImageProvider>

class cQMLFXImageProvider : public QQuickImageProvider
{
public:
    cQMLFXImageProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
