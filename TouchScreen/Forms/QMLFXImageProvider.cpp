#include "TouchScreen/Forms/QMLFXImageProvider.h"

#include "JVNet/Core/Trace.h"

cQMLFXImageProvider::cQMLFXImageProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading)
{
}

QImage cQMLFXImageProvider::requestImage(const QString&, QSize*, const QSize&)
{
    // The returned size is left as it was.
    DEBUG_ERR_TRACE("Unhandled style in cQMLFXImageProvider");
    return QImage();
}
