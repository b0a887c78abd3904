#pragma once

#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/SoftSettingOf.h"
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QVariantMap>

// Switches a strip's PAFL on one PAFL bus.
// A plain value, copied freely; used on its owner's thread.
class cPAFLSoftSetting : public cSoftSettingOf<cPAFLSoftSetting, cChannelBasedSoftSetting>
{
    Q_GADGET
    Q_PROPERTY(int paflNumber READ GetPAFLNumberProperty)
    Q_PROPERTY(bool followSurface READ GetFollowSurface)

public:
    static constexpr UBYTE PAFL_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = PAFL_SOFT_SETTING_VERSION_1;

    cPAFLSoftSetting() = default;
    cPAFLSoftSetting(const cPAFLSoftSetting&) = default;
    cPAFLSoftSetting& operator=(const cPAFLSoftSetting&) = default;
    cPAFLSoftSetting(sChannelStripKey key, eRGBLEDColours colour, UBYTE paflNumber, bool followSurface);

    // Built anew from the fields rather than copied.
    cSoftSetting* CreateNewCopy() const override;
    // The colour is not compared.
    bool operator==(const cSoftSetting& other) const override;

    UBYTE GetPAFLNumber() const { return mPAFLNumber; }
    bool GetFollowSurface() const { return mFollowSurface; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    UBYTE mPAFLNumber = 0;
    bool mFollowSurface = false;

private:
    int GetPAFLNumberProperty() const { return mPAFLNumber; }
};

Q_DECLARE_METATYPE(cPAFLSoftSetting)
