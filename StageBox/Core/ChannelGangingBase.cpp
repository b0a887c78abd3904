#include "StageBox/Core/ChannelGangingBase.h"

#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/InputMixer.h"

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
    if (gang.mChannelStripType != INPUT_CHANNEL || mInputMixer == nullptr)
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
