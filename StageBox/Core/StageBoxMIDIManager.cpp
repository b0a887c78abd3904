#include "StageBox/Core/StageBoxMIDIManager.h"

#include "StageBox/Core/InputMixer.h"

cStageBoxMIDIManager::cStageBoxMIDIManager(cInputMixer* inputMixer) : mInputMixer(inputMixer)
{
    if (mInputMixer != nullptr)
    {
        mInputMixer->mMIDIManager = this;
    }
}

cStageBoxMIDIManager::~cStageBoxMIDIManager()
{
    if (mInputMixer != nullptr && mInputMixer->mMIDIManager == this)
    {
        mInputMixer->mMIDIManager = nullptr;
    }
}

void cStageBoxMIDIManager::SendInputMainGain(UBYTE, UWORD) {}
void cStageBoxMIDIManager::SendInputMute(UBYTE, bool) {}
void cStageBoxMIDIManager::SendInputMainOn(UBYTE, bool) {}
void cStageBoxMIDIManager::SendInputSendGain(UBYTE, UBYTE, UWORD) {}
void cStageBoxMIDIManager::SendInputDCAGroupAssign(UBYTE, UBYTE, bool) {}
