/*
 * Writes and reads the setting as its base data alone, so reading involves no check of a class
 * version.
 */
#include "Common/SoftSettings/LEDOnlySoftSetting.h"

#include "JVNet/Core/Trace.h"

cLEDOnlySoftSetting::cLEDOnlySoftSetting(nSoftKey::eFunction function, eRGBLEDColours colour)
    : cSoftSettingOf(function, colour)
{
}

void cLEDOnlySoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
}

void cLEDOnlySoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
}
