/*
 * Writes the base data and then a class version; on reading, the function is checked only once
 * that version has been accepted.
 */
#include "Common/SoftSettings/LockMasterSoftSetting.h"

#include "JVNet/Core/Trace.h"

#include <QByteArray>

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
} // namespace

// Fixes the function, so the caller chooses only the colour.
cLockMasterSoftSetting::cLockMasterSoftSetting(eRGBLEDColours colour)
    : cSoftSettingOf(nSoftKey::LOCK_MASTER_FUNCTION, colour)
{
}

void cLockMasterSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
}

void cLockMasterSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (ReadClassVersion(reader, LOCK_MASTER_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        CheckFunction(nSoftKey::LOCK_MASTER_FUNCTION);
    }
}
