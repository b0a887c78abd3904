/*
 * Writes and reads a scene control setting as base data, version, mode byte and screen byte, with
 * an older layout accepted on reading.
 */
#include "Common/SoftSettings/SceneControlSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
} // namespace

cSceneControlSoftSetting::cSceneControlSoftSetting(eSceneControlMode mode, nTouchScreen::ePosition screen,
                                                   eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::SCENE_CONTROL_FUNCTION, colour), mMode(mode), mScreen(screen)
{
}

cSoftSetting* cSceneControlSoftSetting::CreateNewCopy() const
{
    // The copy constructor carries over the base data too, so a field added later is copied
    // without a change here.
    return new cSceneControlSoftSetting(*this);
}

bool cSceneControlSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cSceneControlSoftSetting*>(&other);
    return same != nullptr && cSoftSetting::operator==(other) && mMode == same->mMode && mScreen == same->mScreen;
}

void cSceneControlSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    writer.Byte(UBYTE(mMode));
    writer.Byte(UBYTE(mScreen));
}

void cSceneControlSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    // An image is taken as the current layout without reading a version byte, so it needs both
    // mode and screen.
    const UBYTE version = reader.IsImage() ? CURRENT_VERSION : reader.Byte();
    if (reader.IsShort())
    {
        return;
    }
    if (version != SCENE_CONTROL_SOFT_SETTING_VERSION_1 && version != SCENE_CONTROL_SOFT_SETTING_VERSION_2)
    {
        DEBUG_ERR_TRACE(kTwoBlanks, int(version));
        // Version 0 or 3 ends here: mode and screen keep their old values and the function check
        // is skipped.
        return;
    }
    mMode = eSceneControlMode(reader.Byte());
    // Version 1 knew only the right-hand screen.
    mScreen = version == SCENE_CONTROL_SOFT_SETTING_VERSION_1 ? nTouchScreen::Right
                                                               : nTouchScreen::ePosition(reader.Byte());
    CheckFunction(nSoftKey::SCENE_CONTROL_FUNCTION);
}
