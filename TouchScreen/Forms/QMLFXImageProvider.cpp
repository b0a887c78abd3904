#include "TouchScreen/Forms/QMLFXImageProvider.h"

#include "Common/TouchScreen/Dynamics/DynamicsImages.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "JVNet/Core/Trace.h"

cQMLFXImageProvider::~cQMLFXImageProvider() = default;

cQMLFXImageProvider::cQMLFXImageProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading)
{
    // Loaded here, on the GUI thread, so that the loading thread never makes them; the catalogue is
    // the provider's own, as the screens' one goes when the scale changes.
    mFXImages = std::make_unique<const cFXImages>();
    cDynamicsImages::Instance();
}

QImage cQMLFXImageProvider::requestImage(const QString& id, QSize* size, const QSize&)
{
    QImage image;
    if (id.startsWith(QLatin1String("FX_BUTTON_LOGO_OFF")))
    {
        // No number gives 0, the empty rack.
        const int type = id.section(QStringLiteral("**"), 1, 1).toInt(nullptr, 10);
        image = mFXImages->GetFXUnitLogo(eFXUnitType(type));
    }
    else if (id.startsWith(QLatin1String("WISTRO_LOGO")))
    {
        image = cDynamicsImages::GetImageProviderLogo();
    }
    else
    {
        // The returned size is left as it was.
        DEBUG_ERR_TRACE("Unhandled style in cQMLFXImageProvider");
        return QImage();
    }
    if (size != nullptr)
    {
        *size = image.size();
    }
    return image;
}
