/*
 * Declares a soft setting that adds one layer byte to the base setting and shows it to Qt as a
 * read-only property. Messages and stored images enter by separate methods, which hand the object
 * to shared read helpers.
 */
#pragma once

#include "Common/SoftSettings/SoftSetting.h"

#include <QVariantList>
#include <vector>

// An IP controller's layer key.
// A plain value, copied freely; used on its owner's thread.
class cIPCtlrLayerSoftSetting : public cSoftSetting
{
    // Gives a plain value class Qt properties without making it a QObject, which could not be
    // copied.
    Q_GADGET
    Q_PROPERTY(int layerIndex READ GetLayerIndexProperty)

public:
    static constexpr UBYTE LAYER_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = LAYER_SOFT_SETTING_VERSION_1;

    cIPCtlrLayerSoftSetting() = default;
    cIPCtlrLayerSoftSetting(const cIPCtlrLayerSoftSetting&) = default;
    cIPCtlrLayerSoftSetting& operator=(const cIPCtlrLayerSoftSetting&) = default;
    cIPCtlrLayerSoftSetting(nSoftKey::eFunction function, UBYTE layerIndex, eRGBLEDColours colour);

    // Returns a new heap object that the caller must delete.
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

    UBYTE GetLayerIndex() const { return mLayerIndex; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    UBYTE mLayerIndex = 0;

private:
    int GetLayerIndexProperty() const { return int(mLayerIndex); }
};

// Lets a QVariant hold the setting by value.
Q_DECLARE_METATYPE(cIPCtlrLayerSoftSetting)
