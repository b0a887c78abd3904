/*
 * Declares a key setting that adds only a class version to what its base stores; the function and
 * colour go to the base.
 */
#pragma once

#include "Common/SoftSettings/SoftSettingOf.h"

#include <QVariantList>
#include <vector>

// An IP controller's LCD-view key.
// A plain value, copied freely; used on its owner's thread.
class cIPCtlrLCDViewSoftSetting : public cSoftSettingOf<cIPCtlrLCDViewSoftSetting>
{
    Q_GADGET

public:
    static constexpr UBYTE LCD_VIEW_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = LCD_VIEW_SOFT_SETTING_VERSION_1;

    cIPCtlrLCDViewSoftSetting() = default;
    cIPCtlrLCDViewSoftSetting(const cIPCtlrLCDViewSoftSetting&) = default;
    cIPCtlrLCDViewSoftSetting& operator=(const cIPCtlrLCDViewSoftSetting&) = default;
    cIPCtlrLCDViewSoftSetting(nSoftKey::eFunction function, eRGBLEDColours colour);

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;
};

// Lets the setting travel inside a QVariant, which relies on the public default constructor, copy
// constructor and destructor.
Q_DECLARE_METATYPE(cIPCtlrLCDViewSoftSetting)
