/*
 * Declares the soft setting that holds a global-mode flag, an FX unit number and a side flag. The
 * constructor sets all three, or they are read from a message or a stored image through shared
 * helpers. Nothing here changes them singly, as the public accessors only read.
 */
#pragma once

#include "Common/SoftSettings/SoftSetting.h"

#include <QVariantList>
#include <vector>

// Taps the global tempo or one FX unit's delay.
// A plain value, copied freely; used on its owner's thread.
class cTapTempoSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(bool globalMode READ GetGlobalMode)
    Q_PROPERTY(int fxUnit READ GetFXUnitProperty)
    Q_PROPERTY(bool leftSide READ GetLeftSide)

public:
    static constexpr UBYTE TAP_TEMPO_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = TAP_TEMPO_SOFT_SETTING_VERSION_1;

    // Leaves the members at their initialisers: not global, unit 0, not the left side. The
    // metatype declaration below needs this constructor to be public.
    cTapTempoSoftSetting() = default;
    cTapTempoSoftSetting(const cTapTempoSoftSetting&) = default;
    cTapTempoSoftSetting& operator=(const cTapTempoSoftSetting&) = default;
    cTapTempoSoftSetting(bool globalMode, UBYTE fxUnit, bool leftSide, eRGBLEDColours colour);

    cSoftSetting* CreateNewCopy() const override;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }
    bool operator==(const cSoftSetting& other) const override;

    bool GetGlobalMode() const { return mGlobalMode; }
    UBYTE GetFXUnit() const { return mFXUnit; }
    bool GetLeftSide() const { return mLeftSide; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    bool mGlobalMode = false;
    UBYTE mFXUnit = 0;
    bool mLeftSide = false;

private:
    // The property is declared as int, so the byte is widened for Qt.
    int GetFXUnitProperty() const { return int(mFXUnit); }
};

Q_DECLARE_METATYPE(cTapTempoSoftSetting)
