/*
 * Declares a setting that adds one auto-increment flag to the base data, with shared helpers doing
 * the reading from messages and images.
 */
#pragma once

#include "Common/SoftSettings/SoftSetting.h"

#include <QVariantList>
#include <vector>

// Recalls the scene the surface has selected.
// A plain value, copied freely; used on its owner's thread.
class cSceneGoSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(bool autoIncrement READ GetAutoIncrement)

public:
    static constexpr UBYTE SCENE_GO_SOFT_SETTING_VERSION_1 = 1;
    // WriteFields passes this to the writer and ReadFields accepts version 1 by name, so the two
    // must change together.
    static constexpr UBYTE CURRENT_VERSION = SCENE_GO_SOFT_SETTING_VERSION_1;

    cSceneGoSoftSetting() = default;
    cSceneGoSoftSetting(const cSceneGoSoftSetting&) = default;
    cSceneGoSoftSetting& operator=(const cSceneGoSoftSetting&) = default;
    cSceneGoSoftSetting(bool autoIncrement, eRGBLEDColours colour);

    // The caller owns the returned object.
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

    bool GetAutoIncrement() const { return mAutoIncrement; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    bool mAutoIncrement = false;
};

// Lets a QVariant hold the setting by value, which needs the public copy constructor and the
// complete class above.
Q_DECLARE_METATYPE(cSceneGoSoftSetting)
