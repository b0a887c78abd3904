// The audio core's steps for the objects the processing blocks share: the PEQ
// attributes (before the channels whose EQs link to them), the FX channels and
// the preamp option manager, with their teardown and configuration changes.
#include "StageBox/Core/AudioCoreDM.h"

#include "StageBox/Core/FPGAFxChannelProc.h"
#include "StageBox/Core/FXChannel.h"
#include "StageBox/Core/PEQAttributesNetObject.h"
#include "StageBox/Core/PreAmpOptionManager.h"

#include <cstdio>

namespace
{
// By ePEQAttributes; each family starts with its normal band ranges.
constexpr const char* kPEQAttributesNames[cAudioCoreDM::NUMBER_OF_PEQ_ATTRIBUTES] = {
    "Input Type PEQ Attributes",
    "Mix Type PEQ Attributes",
    "FX Channel type PEQ Attributes",
};
constexpr bool kPEQAttributesDefault = false;
} // namespace

void cAudioCoreDM::CreatePEQAttributes()
{
    for (UBYTE family = 0; family < NUMBER_OF_PEQ_ATTRIBUTES; ++family)
    {
        mPEQAttributes[family] =
            std::make_unique<cPEQAttributesNetObject>(kPEQAttributesNames[family], mStorage, kPEQAttributesDefault);
        Mark(kPEQAttributesNames[family]);
    }
}

void cAudioCoreDM::CreateFXChannels()
{
    for (UBYTE channel = 0; channel < kNumberOfFXChannels; ++channel)
    {
        mFXChannels[channel] = std::make_unique<cFXChannel>(channel, mStorage, mFXChannelProcessor.get());
        char name[32];
        snprintf(name, sizeof(name), "FX Channel %02d", int(channel) + 1);
        Mark(name);
    }
}

void cAudioCoreDM::CreatePreAmpOptionManager()
{
    mPreAmpOptionManager = std::make_unique<cPreAmpOptionManager>(mStorage);
    Mark(cPreAmpOptionManager::kName);
}

void cAudioCoreDM::DestroyProcessingBlockObjects()
{
    mPreAmpOptionManager.reset();
    for (std::unique_ptr<cFXChannel>& channel : mFXChannels)
    {
        channel.reset();
    }
    for (std::unique_ptr<cPEQAttributesNetObject>& attributes : mPEQAttributes)
    {
        attributes.reset();
    }
}

cPEQAttributesNetObject* cAudioCoreDM::GetPEQAttributes(ePEQAttributes family) const
{
    return family < NUMBER_OF_PEQ_ATTRIBUTES ? mPEQAttributes[family].get() : nullptr;
}

cFXChannel* cAudioCoreDM::GetFXChannel(UBYTE channel) const
{
    return channel < kNumberOfFXChannels ? mFXChannels[channel].get() : nullptr;
}
