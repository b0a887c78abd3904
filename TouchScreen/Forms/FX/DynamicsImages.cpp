/*
 * Builds the one shared image catalogue on first use and traces an error when its logo picture
 * does not load.
 */
#include "TouchScreen/Forms/FX/DynamicsImages.h"

#include "JVNet/Core/Trace.h"

const cDynamicsImages& cDynamicsImages::Instance()
{
    static const cDynamicsImages images;
    return images;
}

cDynamicsImages::cDynamicsImages() : mWistroLogo(QStringLiteral(":/DynamicsImages/Wistro_logo.png"))
{
    if (mWistroLogo.isNull())
    {
        DEBUG_ERR_TRACE("Wistro logo image missing");
    }
}
