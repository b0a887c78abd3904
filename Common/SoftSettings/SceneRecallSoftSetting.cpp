/*
 * Writes, reads and compares a scene recall setting: base data, class version and the scene number
 * as a word.
 */
#include "Common/SoftSettings/SceneRecallSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
constexpr UWORD kNumberOfScenes = 500;
} // namespace

cSceneRecallSoftSetting::cSceneRecallSoftSetting(UWORD sceneNumber, eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::SCENE_RECALL_FUNCTION, colour), mSceneNumber(sceneNumber)
{
    // 499 passes quietly and 500 is traced; the number has already been stored, so nothing is
    // rejected or clamped.
    if (sceneNumber >= kNumberOfScenes)
    {
        DEBUG_ERR_TRACE("Scene exceeds maximum");
    }
}

cSoftSetting* cSceneRecallSoftSetting::CreateNewCopy() const
{
    // Goes through the checking constructor, so copying a setting with number 500 traces again.
    return new cSceneRecallSoftSetting(mSceneNumber, mLEDColour);
}

bool cSceneRecallSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cSceneRecallSoftSetting*>(&other);
    return same != nullptr && cSoftSetting::operator==(other) && mSceneNumber == same->mSceneNumber;
}

void cSceneRecallSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    writer.Word(mSceneNumber);
}

void cSceneRecallSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (ReadClassVersion(reader, SCENE_RECALL_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        mSceneNumber = reader.Word();
        // A refused version reaches neither the scene number nor the function check.
        CheckFunction(nSoftKey::SCENE_RECALL_FUNCTION);
    }
}
