/*
 * Writes and reads a setting that has no fields of its own, only the shared ones and a class
 * version byte in messages.
 */
#include "Common/SoftSettings/SoloInPlaceSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kOneBlank = "Version number mismatch, Version = %d";
} // namespace

cSoloInPlaceSoftSetting::cSoloInPlaceSoftSetting(nSoftKey::eFunction function, eRGBLEDColours colour)
    : cSoftSettingOf(function, colour)
{
}

void cSoloInPlaceSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
}

void cSoloInPlaceSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    // In a message 29, 1, colour, 1 the last byte is the version read here.
    if (ReadClassVersion(reader, SOLO_IN_PLACE_SOFT_SETTING_VERSION_1, kOneBlank))
    {
        CheckFunction(nSoftKey::SOLO_IN_PLACE_FUNCTION);
    }
}
