#include "StageBox/Core/ChannelGangingBase.h"

#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/MixMixerLinks.h"

#include <cstring>

sChannelGang::sChannelGang() : mChannelStripType(NO_CHANNEL), mAttributes()
{
    std::memset(mMembers, kEmptySlot, sizeof(mMembers));
    mAttributes.gangedMainGain = true;
    mAttributes.gangedMainMute = true;
}

bool sChannelGang::operator==(const sChannelGang& other) const
{
    return mChannelStripType == other.mChannelStripType &&
           std::memcmp(mMembers, other.mMembers, sizeof(mMembers)) == 0 &&
           std::memcmp(&mAttributes, &other.mAttributes, sizeof(mAttributes)) == 0;
}

cChannelGangingBase::cChannelGangingBase(const sInputConfigurationSettings& inputConfiguration)
    : mInputConfiguration(inputConfiguration)
{
}

bool cChannelGangingBase::IsInputInGang(UBYTE input) const
{
    for (const sChannelGang& gang : mGangs)
    {
        if (gang.mChannelStripType != INPUT_CHANNEL)
        {
            continue;
        }
        for (UBYTE member : gang.mMembers)
        {
            if (member == input)
            {
                return true;
            }
        }
    }
    return false;
}

UBYTE cChannelGangingBase::GetInputGangNumber(UBYTE input) const
{
    for (UBYTE number = 0; number < kNumberOfGangs; ++number)
    {
        if (mGangs[number].mChannelStripType != INPUT_CHANNEL)
        {
            continue;
        }
        for (UBYTE member : mGangs[number].mMembers)
        {
            if (member == input)
            {
                return number;
            }
        }
    }
    DEBUG_ERR_TRACE("Channel is not in an input gang");
    return 0;
}

UBYTE cChannelGangingBase::FindMixGang(UBYTE mix) const
{
    if (mMixMixer == nullptr || mix >= kNumberOfMixes)
    {
        return kNumberOfGangs;
    }
    const sChannelStripKey key = mMixMixer->GetMixerConfiguration().GetChannelStripKeyFromMixNumber(mix);
    for (UBYTE number = 0; number < kNumberOfGangs; ++number)
    {
        const sChannelGang& gang = mGangs[number];
        if (gang.mChannelStripType == INPUT_CHANNEL || gang.mChannelStripType != key.mChannelStripType)
        {
            continue;
        }
        for (UBYTE member : gang.mMembers)
        {
            if (member != sChannelGang::kEmptySlot && member == key.mChannelStripTypeNumber)
            {
                return number;
            }
        }
    }
    return kNumberOfGangs;
}

bool cChannelGangingBase::IsMixInGang(UBYTE mix) const
{
    return FindMixGang(mix) < kNumberOfGangs;
}

UBYTE cChannelGangingBase::GetMixGangNumber(UBYTE mix) const
{
    const UBYTE number = FindMixGang(mix);
    if (number < kNumberOfGangs)
    {
        return number;
    }
    DEBUG_ERR_TRACE("Channel is not in an Mix gang");
    return 0;
}

const sChannelGang* cChannelGangingBase::GetGang(UBYTE gang) const
{
    if (gang >= kNumberOfGangs)
    {
        DEBUG_ERR_TRACE("GangNumber - out-of-bounds");
        return nullptr;
    }
    return &mGangs[gang];
}

bool cChannelGangingBase::NewChannelGang(UBYTE gang, const sChannelGang& record)
{
    if (gang >= kNumberOfGangs)
    {
        DEBUG_ERR_TRACE("GangNumber - out-of-bounds");
        return false;
    }
    sChannelGang stored = record;
    if (stored.mChannelStripType == INPUT_CHANNEL)
    {
        for (UBYTE& member : stored.mMembers)
        {
            if (member == sChannelGang::kEmptySlot)
            {
                continue;
            }
            const UBYTE input = member % kNumberOfInputs;
            if (input % 2 == 1 && mInputConfiguration.mIsStereo[input / 2])
            {
                member = sChannelGang::kEmptySlot;
            }
        }
    }
    mGangs[gang] = stored;
    LinkGang(gang);
    return true;
}

void cChannelGangingBase::LinkGang(UBYTE number)
{
    const sChannelGang& gang = mGangs[number];
    if (gang.mChannelStripType != INPUT_CHANNEL)
    {
        LinkMixGang(gang);
        return;
    }
    if (mInputMixer == nullptr)
    {
        return;
    }
    bool haveLeader = false;
    UBYTE leader = 0;
    for (UBYTE member : gang.mMembers)
    {
        if (member == sChannelGang::kEmptySlot)
        {
            continue;
        }
        const UBYTE input = member % kNumberOfInputs;
        if (!haveLeader)
        {
            leader = input;
            haveLeader = true;
            continue;
        }
        if (gang.mAttributes.gangedMainGain)
        {
            mInputMixer->SyncMainGain(leader, input);
        }
        if (gang.mAttributes.gangedMainMute)
        {
            mInputMixer->SyncMainMute(leader, input);
        }
        if (gang.mAttributes.gangedPans)
        {
            mInputMixer->SyncImageControl1(leader, input);
            mInputMixer->SyncImageControl2(leader, input);
            mInputMixer->SyncMainDivergence(leader, input);
            mInputMixer->SyncAuxPans(leader, input);
            mInputMixer->SyncMatrixPans(leader, input);
        }
        if (gang.mAttributes.gangedRouting)
        {
            mInputMixer->SyncMainRouting(leader, input);
        }
    }
}

void cChannelGangingBase::LinkMixGang(const sChannelGang& gang)
{
    if (mMixMixer == nullptr || gang.mChannelStripType == NO_CHANNEL)
    {
        return;
    }
    const sMixerConfigurationSettings& configuration = mMixMixer->GetMixerConfiguration();
    bool haveLeader = false;
    UBYTE leader = 0;
    for (UBYTE strip : gang.mMembers)
    {
        const UBYTE mix = strip == sChannelGang::kEmptySlot
                              ? sMixerConfigurationSettings::kNoMixNumber
                              : configuration.GetNumberOfMixChannel(gang.mChannelStripType, strip);
        if (mix >= kNumberOfMixes)
        {
            continue;
        }
        if (!haveLeader)
        {
            leader = mix;
            haveLeader = true;
            continue;
        }
        if (gang.mAttributes.gangedMainGain)
        {
            mMixMixer->SyncMainGain(leader, mix);
        }
        if (gang.mAttributes.gangedMainMute)
        {
            mMixMixer->SyncMainMute(leader, mix);
        }
        if (gang.mAttributes.gangedPans)
        {
            mMixMixer->SyncImageControl1(leader, mix);
            mMixMixer->SyncImageControl2(leader, mix);
            mMixMixer->SyncMainDivergence(leader, mix);
            mMixMixer->SyncAuxPans(leader, mix);
            mMixMixer->SyncMatrixPans(leader, mix);
        }
        if (gang.mAttributes.gangedRouting)
        {
            mMixMixer->SyncMainRouting(leader, mix);
            mMixMixer->SyncMatrix(leader, mix);
        }
    }
}
