#pragma once

#include "Common/PlaybackMessages.h"
#include "Common/SoftSettings/SoftSetting.h"
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

// Known to Qt's meta-object system, so QML names the modes ("VirtualSoundCheckModes").
namespace VirtualSoundCheckModes
{
Q_NAMESPACE

enum eVirtualSoundCheckMode : UBYTE
{
    VSOff = 0,
    // The outputs record the inputs.
    VSRecord = 1,
    // The inputs play back what was recorded.
    VSSoundCheck = 2,
};
Q_ENUM_NS(eVirtualSoundCheckMode)

} // namespace VirtualSoundCheckModes

// Selects one virtual sound-check mode (function 34): off, record or sound check.
// A plain value, copied freely; used on its owner's thread.
class cVirtualSoundCheckSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(int mode READ GetModeProperty)

public:
    static constexpr UBYTE VIRTUAL_SOUNDCHECK_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = VIRTUAL_SOUNDCHECK_SOFT_SETTING_VERSION_1;

    cVirtualSoundCheckSoftSetting() = default;
    cVirtualSoundCheckSoftSetting(const cVirtualSoundCheckSoftSetting&) = default;
    cVirtualSoundCheckSoftSetting& operator=(const cVirtualSoundCheckSoftSetting&) = default;
    cVirtualSoundCheckSoftSetting(VirtualSoundCheckModes::eVirtualSoundCheckMode mode, eRGBLEDColours colour);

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

    VirtualSoundCheckModes::eVirtualSoundCheckMode GetMode() const { return mMode; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

private:
    int GetModeProperty() const { return int(mMode); }

    VirtualSoundCheckModes::eVirtualSoundCheckMode mMode = VirtualSoundCheckModes::VSOff;
};

Q_DECLARE_METATYPE(cVirtualSoundCheckSoftSetting)
