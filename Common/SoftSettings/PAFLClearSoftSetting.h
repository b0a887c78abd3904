/*
 * Declares a soft setting that adds a bus number and a follow flag to the base data, set by
 * construction, assignment or reading and seen by Qt as read-only properties.
 */
#pragma once

#include "Common/SoftSettings/SoftSettingOf.h"

#include <QVariantList>
#include <vector>

// Clears a PAFL bus.
// A plain value, copied freely; used on its owner's thread.
class cPAFLClearSoftSetting : public cSoftSettingOf<cPAFLClearSoftSetting>
{
    Q_GADGET
    Q_PROPERTY(int paflNumber READ GetPAFLNumberProperty)
    Q_PROPERTY(bool followSurface READ GetFollowSurface)

public:
    static constexpr UBYTE PAFL_CLEAR_SOFT_SETTING_VERSION_1 = 1;
    // WriteFields hands this to the writer while ReadFields names version 1, so raising it needs a
    // matching branch there.
    static constexpr UBYTE CURRENT_VERSION = PAFL_CLEAR_SOFT_SETTING_VERSION_1;

    cPAFLClearSoftSetting() = default;
    cPAFLClearSoftSetting(const cPAFLClearSoftSetting&) = default;
    cPAFLClearSoftSetting& operator=(const cPAFLClearSoftSetting&) = default;
    cPAFLClearSoftSetting(UBYTE paflNumber, bool followSurface, eRGBLEDColours colour);
    bool operator==(const cSoftSetting& other) const override;

    UBYTE GetPAFLNumber() const { return mPAFLNumber; }
    bool GetFollowSurface() const { return mFollowSurface; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    UBYTE mPAFLNumber = 0;
    bool mFollowSurface = false;

private:
    // Widens the byte to the property's int; Qt's generated code is a class member, so private
    // access suffices.
    int GetPAFLNumberProperty() const { return int(mPAFLNumber); }
};

Q_DECLARE_METATYPE(cPAFLClearSoftSetting)
