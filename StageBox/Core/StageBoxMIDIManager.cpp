#include "StageBox/Core/StageBoxMIDIManager.h"

#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/MixMixer.h"

cStageBoxMIDIManager::cStageBoxMIDIManager(cInputMixer* inputMixer, cMixMixer* mixMixer)
    : mInputMixer(inputMixer), mMixMixer(mixMixer)
{
    if (mInputMixer != nullptr)
    {
        mInputMixer->mMIDIManager = this;
    }
    if (mMixMixer != nullptr)
    {
        mMixMixer->mMIDIManager = this;
    }
}

cStageBoxMIDIManager::~cStageBoxMIDIManager()
{
    if (mInputMixer != nullptr && mInputMixer->mMIDIManager == this)
    {
        mInputMixer->mMIDIManager = nullptr;
    }
    if (mMixMixer != nullptr && mMixMixer->mMIDIManager == this)
    {
        mMixMixer->mMIDIManager = nullptr;
    }
}

void cStageBoxMIDIManager::SendInputMainGain(UBYTE, UWORD) {}
void cStageBoxMIDIManager::SendInputMute(UBYTE, bool) {}
void cStageBoxMIDIManager::SendInputMainOn(UBYTE, bool) {}
void cStageBoxMIDIManager::SendInputSendGain(UBYTE, UBYTE, UWORD) {}
void cStageBoxMIDIManager::SendInputDCAGroupAssign(UBYTE, UBYTE, bool) {}
void cStageBoxMIDIManager::SendMixMainGain(UBYTE, UWORD) {}
void cStageBoxMIDIManager::SendMixMute(UBYTE, bool) {}
void cStageBoxMIDIManager::SendMixMainOn(UBYTE, bool) {}
void cStageBoxMIDIManager::SendMixDCAGroupAssign(UBYTE, UBYTE, bool) {}
void cStageBoxMIDIManager::SendMixSendGain(UBYTE, UBYTE, UWORD) {}
