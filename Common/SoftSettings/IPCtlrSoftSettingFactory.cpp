/*
 * Creates blank key settings: both factories try one shared helper first and fall back on their
 * own base factory when it gives null. A key added to the helper therefore reaches both.
 */
#include "Common/SoftSettings/IPCtlrSoftSettingFactory.h"

#include "Common/SoftSettings/IPCtlrLCDViewSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLayerSoftSetting.h"

namespace
{
// Null for a code that is not one of the controllers' own keys.
cSoftSetting* IPCtlrBlank(nSoftKey::eFunction function)
{
    switch (function)
    {
    case nSoftKey::LAYER_CHANGE_FUNCTION:
        return new cIPCtlrLayerSoftSetting(function, 0, RGB_LED_GREEN);
    case nSoftKey::LCD_VIEW_CHANGE_FUNCTION:
        return new cIPCtlrLCDViewSoftSetting(function, RGB_LED_YELLOW);
    default:
        return nullptr;
    }
}
} // namespace

cSoftSetting* cIPCtlrStageBoxSoftSettingFactory::CreateBlankSoftSetting(nSoftKey::eFunction function) const
{
    cSoftSetting* setting = IPCtlrBlank(function);
    // The base class must be named here; an unqualified call would come back to this override and
    // recurse without end.
    return setting != nullptr ? setting : cSoftSettingFactoryBase::CreateBlankSoftSetting(function);
}

cSoftSetting* cIPCtlrSurfaceSoftSettingFactory::CreateBlankSoftSetting(nSoftKey::eFunction function) const
{
    cSoftSetting* setting = IPCtlrBlank(function);
    // Falls back on the surface factory, not on the common base used above.
    return setting != nullptr ? setting : cSurfaceSoftSettingFactory::CreateBlankSoftSetting(function);
}
