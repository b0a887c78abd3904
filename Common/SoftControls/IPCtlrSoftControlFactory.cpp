/*
 * Chooses the class of a key's soft control from its function code and the dynamic type of its
 * setting. Layer-change and LCD-view-change codes are built here and are given ownerName; other
 * codes go with unchanged arguments to the common factory, whose result is handed back as it is.
 */
#include "Common/SoftControls/IPCtlrSoftControlFactory.h"

#include "Common/SoftControls/IPCtlrLCDViewSoftControl.h"
#include "Common/SoftControls/IPCtlrLayerSoftControl.h"
#include "JVNet/Core/Trace.h"

cSoftControl* cIPCtlrSoftControlFactory::IPCtlrFromSoftSetting(const cSoftSetting* setting, UWORD index, bool isLED,
                                                               cSoftLEDCallback* callback, const char* prefix,
                                                               cSoftControlAssignmentHelpers* helpers,
                                                               const char* ownerName)
{
    if (setting == nullptr)
    {
        DEBUG_ERR_TRACE("SoftSetting cannot be NULL");
        return nullptr;
    }
    const nSoftKey::eFunction function = setting->GetFunction();
    if (function != nSoftKey::LAYER_CHANGE_FUNCTION && function != nSoftKey::LCD_VIEW_CHANGE_FUNCTION)
    {
        return cSoftControlFactoryBase::FromSoftSetting(setting, index, isLED, callback, prefix, helpers);
    }
    char name[kNameLength];
    MakeControlName(name, prefix, isLED, index, int(function));
    // The code alone is not enough to build the control, because each constructor takes its own
    // setting type; a failed cast leaves a null pointer and control moves on to the next test.
    if (const auto* view = dynamic_cast<const cIPCtlrLCDViewSoftSetting*>(setting))
    {
        return new cIPCtlrLCDViewSoftControl(name, ownerName, view, index, isLED, callback);
    }
    if (const auto* layer = dynamic_cast<const cIPCtlrLayerSoftSetting*>(setting))
    {
        return new cIPCtlrLayerSoftControl(name, ownerName, layer, index, isLED, callback);
    }
    // A setting whose class does not carry its code: the common factory makes it an unused key.
    return cSoftControlFactoryBase::FromSoftSetting(setting, index, isLED, callback, prefix, helpers);
}
