/*
 * A press sends the key's scene number on parameter 0, as a word, and lights the LED at once; a
 * word that comes back on 0x1000 through the two-way link then decides the LED by comparison with
 * that number.
 */
#include "Common/SoftControls/SceneRecallSoftControl.h"

#include "JVNet/Core/Message.h"

cSceneRecallSoftControl::cSceneRecallSoftControl(const char* name, const cSceneRecallSoftSetting* setting,
                                                 UWORD index, bool isLED, cSoftLEDCallback* callback,
                                                 cSoftControlAssignmentHelpers* helpers, UBYTE role)
    : cSoftControl(name, 1, setting, index, isLED, callback), mSceneNumber(setting->GetSceneNumber())
{
    if (helpers != nullptr)
    {
        // Each role has its own parameter on the scene manager: role 2 links to 0x1002.
        Link(helpers->GetSceneManagerName(), UWORD(0x1000 + role), GetName(), 0x1000, true, true);
    }
}

void cSceneRecallSoftControl::SwitchStateChangedAction(bool state)
{
    if (state)
    {
        SendWord(0, mSceneNumber);
        mCurrentScene = mSceneNumber;
        SetLEDState(true);
    }
}

void cSceneRecallSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != 0x1000)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    // A message too short for a word leaves mCurrentScene and the LED as they were.
    if (ReadWord(message, mCurrentScene))
    {
        SetLEDState(mCurrentScene == mSceneNumber);
    }
}
