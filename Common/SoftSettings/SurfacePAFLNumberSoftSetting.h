/*
 * Declares the soft setting that carries one PAFL bus number. Callers build it with a number and a
 * colour or fill it through UnpackMessage or ReadFromBBSRAM, which pass the object itself to a
 * shared helper. WriteFields and ReadFields are the matching pair that must agree on field order.
 */
#pragma once

#include "Common/SoftSettings/SoftSetting.h"

#include <QVariantList>
#include <vector>

// Chooses the PAFL bus the surface works on.
// A plain value, copied freely; used on its owner's thread.
class cSurfacePAFLNumberSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(int paflNumber READ GetPAFLNumberProperty)

public:
    static constexpr UBYTE SURFACE_PAFL_NUMBER_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = SURFACE_PAFL_NUMBER_SOFT_SETTING_VERSION_1;

    cSurfacePAFLNumberSoftSetting() = default;
    cSurfacePAFLNumberSoftSetting(const cSurfacePAFLNumberSoftSetting&) = default;
    cSurfacePAFLNumberSoftSetting& operator=(const cSurfacePAFLNumberSoftSetting&) = default;
    cSurfacePAFLNumberSoftSetting(UBYTE paflNumber, eRGBLEDColours colour);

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

    UBYTE GetPAFLNumber() const { return mPAFLNumber; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    UBYTE mPAFLNumber = 0;

private:
    // Widens to int because the Qt property is declared as int, while C++ callers get the UBYTE.
    int GetPAFLNumberProperty() const { return int(mPAFLNumber); }
};

// Lets the value travel in a QVariant, which needs the public default and copy constructors.
Q_DECLARE_METATYPE(cSurfacePAFLNumberSoftSetting)
