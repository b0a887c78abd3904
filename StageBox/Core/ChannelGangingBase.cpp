#include "StageBox/Core/ChannelGangingBase.h"

#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/MixMixer.h"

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

namespace
{
// The routing that a gang carries along: the main routing, and for a mix also its matrix sends.
void SyncRouting(cInputMixer& mixer, UBYTE leader, UBYTE member)
{
    mixer.SyncMainRouting(leader, member);
}

void SyncRouting(cMixMixer& mixer, UBYTE leader, UBYTE member)
{
    mixer.SyncMainRouting(leader, member);
    mixer.SyncMatrix(leader, member);
}

// Brings every member after the first to the first's ganged attributes. numberOf gives a slot's
// channel on the mixer, or limit or more for none.
template <typename tMixer, typename tNumberOf>
void SyncFollowers(tMixer& mixer, const sChannelGang& gang, UBYTE limit, tNumberOf numberOf)
{
    bool haveLeader = false;
    UBYTE leader = 0;
    for (UBYTE slot : gang.mMembers)
    {
        const UBYTE member = numberOf(slot);
        if (member >= limit)
        {
            continue;
        }
        if (!haveLeader)
        {
            leader = member;
            haveLeader = true;
            continue;
        }
        const sChannelGang::sAttributes& attributes = gang.mAttributes;
        if (attributes.gangedMainGain)
        {
            mixer.SyncMainGain(leader, member);
        }
        if (attributes.gangedMainMute)
        {
            mixer.SyncMainMute(leader, member);
        }
        if (attributes.gangedPans)
        {
            mixer.SyncImageControl1(leader, member);
            mixer.SyncImageControl2(leader, member);
            mixer.SyncMainDivergence(leader, member);
            mixer.SyncAuxPans(leader, member);
            mixer.SyncMatrixPans(leader, member);
        }
        if (attributes.gangedRouting)
        {
            SyncRouting(mixer, leader, member);
        }
    }
}
} // namespace

void cChannelGangingBase::NewMixerConfiguration()
{
    for (const sChannelGang& gang : mGangs)
    {
        if (gang.mChannelStripType != INPUT_CHANNEL)
        {
            LinkMixGang(gang);
        }
    }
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
    SyncFollowers(*mInputMixer, gang, kNumberOfInputs, [](UBYTE slot) {
        return slot == sChannelGang::kEmptySlot ? kNumberOfInputs : UBYTE(slot % kNumberOfInputs);
    });
}

void cChannelGangingBase::LinkMixGang(const sChannelGang& gang)
{
    if (mMixMixer == nullptr || gang.mChannelStripType == NO_CHANNEL)
    {
        return;
    }
    const sMixerConfigurationSettings& configuration = mMixMixer->GetMixerConfiguration();
    SyncFollowers(*mMixMixer, gang, kNumberOfMixes, [&configuration, &gang](UBYTE slot) {
        return slot == sChannelGang::kEmptySlot ? sMixerConfigurationSettings::kNoMixNumber
                                                : configuration.GetNumberOfMixChannel(gang.mChannelStripType, slot);
    });
}
