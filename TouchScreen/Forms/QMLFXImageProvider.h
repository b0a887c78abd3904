#pragma once

// Gives QML the FX unit and dynamics logos ("image://fximages/..."): "FX_BUTTON_LOGO_OFF" ids carry
// the effect type between the first and second "**", "WISTRO_LOGO" is the dynamics unit's logo.
// Qt asks it away from the GUI thread: the FX catalogue, icons and all, is made by the constructor
// on the GUI thread before the provider is registered, and the dynamics logo is the copy the image
// caches' rebuild publishes on the GUI thread; a request only copies a picture. The QML engine
// manager makes one and the engine owns it.
#include <QQuickImageProvider>

#include <memory>

class cFXImages;

class cQMLFXImageProvider : public QQuickImageProvider
{
public:
    cQMLFXImageProvider();
    ~cQMLFXImageProvider() override;

    // The requested size is ignored: the image comes at its own size and QML scales it.
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    std::unique_ptr<const cFXImages> mFXImages;
};
