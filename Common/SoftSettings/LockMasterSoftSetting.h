#pragma once

#include "Common/PlaybackMessages.h"
#include "Common/SoftSettings/SoftSettingOf.h"
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QString>
#include <QVariantMap>

// Locks the master section (function 37); no fields of its own.
// A plain value, copied freely; used on its owner's thread.
class cLockMasterSoftSetting : public cSoftSettingOf<cLockMasterSoftSetting>
{
    Q_GADGET

public:
    static constexpr UBYTE LOCK_MASTER_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = LOCK_MASTER_SOFT_SETTING_VERSION_1;

    cLockMasterSoftSetting() = default;
    cLockMasterSoftSetting(const cLockMasterSoftSetting&) = default;
    cLockMasterSoftSetting& operator=(const cLockMasterSoftSetting&) = default;
    explicit cLockMasterSoftSetting(eRGBLEDColours colour);

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;
};

Q_DECLARE_METATYPE(cLockMasterSoftSetting)
