/*
 * Builds, compares and serialises the key that selects a virtual sound-check mode, which is stored
 * and sent as a single byte after the base data and version.
 */
#include "Common/SoftSettings/VirtualSoundCheckSoftSetting.h"

#include "JVNet/Core/Trace.h"

#include <QByteArray>

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
} // namespace

cVirtualSoundCheckSoftSetting::cVirtualSoundCheckSoftSetting(VirtualSoundCheckModes::eVirtualSoundCheckMode mode,
                                                             eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::VIRTUAL_SOUNDCHECK_FUNCTION, colour), mMode(mode)
{
}

cSoftSetting* cVirtualSoundCheckSoftSetting::CreateNewCopy() const
{
    return new cVirtualSoundCheckSoftSetting(*this);
}

bool cVirtualSoundCheckSoftSetting::operator==(const cSoftSetting& other) const
{
    // Settings of another class give null here and so compare unequal, even if their base data
    // match.
    const auto* same = dynamic_cast<const cVirtualSoundCheckSoftSetting*>(&other);
    return same != nullptr && cSoftSetting::operator==(other) && mMode == same->mMode;
}

void cVirtualSoundCheckSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    writer.Byte(UBYTE(mMode));
}

void cVirtualSoundCheckSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    // The mode is replaced only when the version is accepted; otherwise mMode stays as it was.
    if (ReadClassVersion(reader, VIRTUAL_SOUNDCHECK_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        mMode = VirtualSoundCheckModes::eVirtualSoundCheckMode(reader.Byte());
        CheckFunction(nSoftKey::VIRTUAL_SOUNDCHECK_FUNCTION);
    }
}
