/*
 * Loads the border and the logos once, on the first call of Instance, tracing each picture that
 * fails to load and leaving it null.
 */
#include "TouchScreen/Forms/FX/FXImages.h"

#include "JVNet/Core/Trace.h"

const cFXImages& cFXImages::Instance()
{
    static const cFXImages images;
    return images;
}

cFXImages::cFXImages() : mBorder(QStringLiteral(":/FXImages/Border.png"))
{
    if (mBorder.isNull())
    {
        DEBUG_ERR_TRACE("FX unit border image missing");
    }
    for (int type = 0; type < kNumberOfLogos; ++type)
    {
        // The number is padded to two digits: type 3 loads Logo_03.png.
        mLogos[size_t(type)] = QImage(QStringLiteral(":/FXImages/Logo_%1.png").arg(type, 2, 10, QLatin1Char('0')));
        if (mLogos[size_t(type)].isNull())
        {
            DEBUG_ERR_TRACE("FX unit logo missing: %d", type);
        }
    }
}

QImage cFXImages::GetFXUnitLogo(eFXUnitType type) const
{
    // Compared as int, so that a value outside the enum cannot index past the array.
    if (int(type) < 0 || int(type) >= kNumberOfLogos)
    {
        DEBUG_ERR_TRACE("Unandled EFXUnitType: %d", int(type));
        return mLogos[size_t(FX_UNIT_EMPTY_RACK)];
    }
    return mLogos[size_t(type)];
}
