// Image ids as QML hands them to the "fximages" provider (the text after "image://fximages/").
//
// Input: the id as UTF-8.
//
// No input may crash, and: an "FX_BUTTON_LOGO_OFF" id gives one of the catalogue's logos at its own
// size, with the returned size set to it; a "WISTRO_LOGO" id gives the Wistro logo; any other id
// gives a null image and leaves the returned size alone.
#include "JVNet/Core/EventLoggerInterface.h"
#include "Common/TouchScreen/Dynamics/DynamicsImages.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "TouchScreen/Forms/QMLFXImageProvider.h"
#include "tests/Support/SilentEventLogger.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what, const QString& id)
{
    fprintf(stderr, "FXImageIdFuzz: %s for \"%s\"\n", what, qPrintable(id));
    abort();
}

bool IsALogo(const QImage& image)
{
    for (int type = 0; type < cFXImages::kNumberOfLogos; ++type)
    {
        if (image == cFXImages::Current().GetFXUnitLogo(eFXUnitType(type)))
        {
            return true;
        }
    }
    return false;
}

cQMLFXImageProvider* gProvider = nullptr;
} // namespace

// The images load from the embedded resources without an application object.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    static cQMLFXImageProvider provider;
    gProvider = &provider;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString id = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    QSize returned(-7, -9);
    const QImage image = gProvider->requestImage(id, &returned, QSize(3, 3));
    if (id.startsWith(QLatin1String("FX_BUTTON_LOGO_OFF")))
    {
        if (image.isNull() || !IsALogo(image))
        {
            Fail("an effect id gave no logo", id);
        }
    }
    else if (id.startsWith(QLatin1String("WISTRO_LOGO")))
    {
        if (image != cDynamicsImages::Instance().GetWistroLogo())
        {
            Fail("the Wistro id gave another image", id);
        }
    }
    else
    {
        if (!image.isNull() || returned != QSize(-7, -9))
        {
            Fail("an unhandled id gave an image or a size", id);
        }
        return 0;
    }
    if (returned != image.size())
    {
        Fail("the returned size is not the image's", id);
    }
    return 0;
}
