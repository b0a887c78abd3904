/*
 * Writes and reads a scene go setting as base data, class version and one auto-increment flag.
 */
#include "Common/SoftSettings/SceneGoSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
// A flag read as any byte other than 0.
bool NonZero(cSoftSettingReader& reader)
{
    return reader.Byte() != 0;
}
} // namespace

cSceneGoSoftSetting::cSceneGoSoftSetting(bool autoIncrement, eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::SCENE_GO_FUNCTION, colour), mAutoIncrement(autoIncrement)
{
}

cSoftSetting* cSceneGoSoftSetting::CreateNewCopy() const
{
    // Copies base data and flag together through the copy constructor.
    return new cSceneGoSoftSetting(*this);
}

bool cSceneGoSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cSceneGoSoftSetting*>(&other);
    // The cast gives null for another type, and && stops there before same is used.
    return same != nullptr && cSoftSetting::operator==(other) && mAutoIncrement == same->mAutoIncrement;
}

void cSceneGoSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    writer.Bool(mAutoIncrement);
}

void cSceneGoSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (ReadClassVersion(reader, SCENE_GO_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        // Messages and images both use the nonzero rule here, so a byte of 2 means true.
        mAutoIncrement = NonZero(reader);
        CheckFunction(nSoftKey::SCENE_GO_FUNCTION);
    }
}
