#include "Common/SoftSettings/UnusedSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
} // namespace

cUnusedSoftSetting::cUnusedSoftSetting(eRGBLEDColours colour) : cSoftSettingOf(nSoftKey::NO_FUNCTION, colour) {}

void cUnusedSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
}

void cUnusedSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    // From a message it takes any code as read; an image of another code is traced.
    if (ReadClassVersion(reader, UNUSED_SOFT_SETTING_VERSION_1, kTwoBlanks) && reader.IsImage())
    {
        CheckFunction(nSoftKey::NO_FUNCTION);
    }
}
