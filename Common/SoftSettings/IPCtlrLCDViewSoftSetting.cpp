/*
 * Writes and reads an LCD-view key as the base class's data followed by this class's own version,
 * with no fields after it. Both methods must keep that order, or the version would be read from
 * base data.
 */
#include "Common/SoftSettings/IPCtlrLCDViewSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
} // namespace

cIPCtlrLCDViewSoftSetting::cIPCtlrLCDViewSoftSetting(nSoftKey::eFunction function, eRGBLEDColours colour)
    : cSoftSettingOf(function, colour)
{
}

void cIPCtlrLCDViewSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
}

void cIPCtlrLCDViewSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    ReadClassVersion(reader, LCD_VIEW_SOFT_SETTING_VERSION_1, kTwoBlanks);
}
