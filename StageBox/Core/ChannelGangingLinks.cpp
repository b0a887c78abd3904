// How a gang is linked: the processing links between the leader's objects and
// each member's, queued with the system builder, and the mixers' syncs.
#include "StageBox/Core/ChannelGangingBase.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/MixMixer.h"

#include <cstdio>

namespace
{
// One parameter linked both ways; sent: the leader's value goes to the member at once.
struct sGangLink
{
    UWORD mParameter;
    bool mSent;
};

constexpr sGangLink kTrims[] = {{0x1000, true}};
constexpr sGangLink kPolarities[] = {{0x1001, true}};
constexpr sGangLink kHPFs[] = {{0x1000, false}, {0x1003, true}};
// Written out one by one because the queue order is not ascending: 0x100C goes first and 0x1006
// before 0x1004.
constexpr sGangLink kGates[] = {{0x100C, true}, {0x1000, true}, {0x1001, true}, {0x1002, true},
                                {0x1003, true}, {0x1006, true}, {0x1004, true}, {0x1007, true},
                                {0x1005, true}, {0x1008, true}, {0x1009, true}};
constexpr sGangLink kDelays[] = {{0x1000, true}, {0x1001, true}};

struct sParameterRange
{
    UWORD mFirst;
    UWORD mLast;
    bool mSent;
};

// The compressor's and the graphic EQ's lists, as runs of parameters.
constexpr sParameterRange kCompressors[] = {{0x1010, 0x1010, true}, {0x1000, 0x1007, true},
                                            {0x1028, 0x102A, true}, {0x1011, 0x1027, true},
                                            {0x102F, 0x1030, false}, {0x102E, 0x102E, true}};
// Adds up to 45 parameters, and only the last, 0x1007, is sent, after the links of the other 44
// are queued.
constexpr sParameterRange kGEQs[] = {{0x100A, 0x1025, false}, {0x1045, 0x1050, false}, {0x1000, 0x1000, false},
                                     {0x1008, 0x1008, false}, {0x1044, 0x1044, false}, {0x1043, 0x1043, false},
                                     {0x1007, 0x1007, true}};

void Queue(bool remove, const char* leader, const char* member, UWORD parameter, bool sent)
{
    cAudioDriver::QueueLinkCommand(leader, parameter, member, parameter, remove, sent, true);
}

template <size_t tCount>
void QueueList(bool remove, const char* leader, const char* member, const sGangLink (&links)[tCount])
{
    for (const sGangLink& link : links)
    {
        Queue(remove, leader, member, link.mParameter, link.mSent);
    }
}

template <size_t tCount>
void QueueRanges(bool remove, const char* leader, const char* member, const sParameterRange (&ranges)[tCount])
{
    for (const sParameterRange& range : ranges)
    {
        // The end is included, so {0x1000, 0x1007} queues eight commands. mLast has to stay below
        // 0xFFFF, or p would wrap and never pass it.
        for (UWORD p = range.mFirst; p <= range.mLast; ++p)
        {
            Queue(remove, leader, member, p, range.mSent);
        }
    }
}

// Band full data of bands bands, then the full data, sent.
void QueueBands(bool remove, const char* leader, const char* member, UWORD firstBand, UBYTE bands, UWORD full)
{
    for (UWORD p = firstBand; p < firstBand + bands; ++p)
    {
        Queue(remove, leader, member, p, false);
    }
    // The one send of the group, queued when all the bands are linked.
    Queue(remove, leader, member, full, true);
}

void GangPEQs(bool remove, const char* leader, const char* member, UBYTE bands)
{
    QueueBands(remove, leader, member, 0x1003, bands, 0x1001);
}

// The numbers differ from those in GangPEQs: two bands give 0x1004 and 0x1005 unsent, then 0x1003
// sent, which over there is the first band.
void GangSideChainPEQs(bool remove, const char* leader, const char* member, UBYTE bands)
{
    QueueBands(remove, leader, member, 0x1004, bands, 0x1003);
}

struct sNamePair
{
    char mLeader[sParameterLinkingCommand::kPathLength];
    char mMember[sParameterLinkingCommand::kPathLength];
};

// Members count from 0 and the names from 1, so input 4 becomes 05. The format must take exactly
// one int.
sNamePair InputNames(const char* format, UBYTE leader, UBYTE member)
{
    sNamePair names;
    std::snprintf(names.mLeader, sizeof(names.mLeader), format, leader + 1);
    std::snprintf(names.mMember, sizeof(names.mMember), format, member + 1);
    return names;
}
} // namespace

// Makes or removes the links of the gang as mGangs holds it at the moment. Removal has to see the
// same members and attributes as the linking did, since it builds the same commands again with
// remove set.
void cChannelGangingBase::LinkGang(UBYTE number, bool remove)
{
    if (mPreventGangLinking)
    {
        return;
    }
    const sChannelGang& gang = mGangs[number];
    if (gang.mChannelStripType == INPUT_CHANNEL)
    {
        LinkInputGang(gang, remove);
    }
    else
    {
        LinkMixGang(gang, remove);
    }
}

// Links form a star: the first used slot leads and each other member is joined to it alone, so no
// ring arises within the gang. Slots {255, 7, 3, 100} give leader 7 and the pairs 7-3 and 7-4. A
// gang of one member queues nothing.
void cChannelGangingBase::LinkInputGang(const sChannelGang& gang, bool remove)
{
    bool haveLeader = false;
    UBYTE leader = 0;
    for (UBYTE slot : gang.mMembers)
    {
        if (slot == sChannelGang::kEmptySlot)
        {
            continue;
        }
        const UBYTE member = UBYTE(slot % kNumberOfInputs);
        if (!haveLeader)
        {
            leader = member;
            haveLeader = true;
            continue;
        }
        LinkProcessing(remove, gang, leader, member);
        // Removal leaves the mixer's values as they are. mInputMixer is null until the mixer has
        // recorded itself, and gangs linked before that get only their processing links.
        if (!remove && mInputMixer != nullptr)
        {
            SyncInputMembers(gang, leader, member);
        }
    }
}

// The star of LinkInputGang, but over strips that exist in the current configuration. With slots
// {2, 0, 1} and no strip 2, strip 0 leads and 0-1 is linked; the record keeps slot 2, so a later
// configuration that has it makes it the leader.
void cChannelGangingBase::LinkMixGang(const sChannelGang& gang, bool remove)
{
    bool haveLeader = false;
    UBYTE leader = 0;
    for (UBYTE member : gang.mMembers)
    {
        if (member == sChannelGang::kEmptySlot ||
            !mMixerConfiguration.DoesMixChannelExist(gang.mChannelStripType, member))
        {
            continue;
        }
        if (!haveLeader)
        {
            leader = member;
            haveLeader = true;
            continue;
        }
        LinkProcessing(remove, gang, leader, member);
        if (!remove && mMixMixer != nullptr)
        {
            // Processing objects are named by strip number, but the mixer works with mix numbers,
            // so both ends are converted here.
            SyncMixMembers(gang, mMixerConfiguration.GetNumberOfMixChannel(gang.mChannelStripType, leader),
                           mMixerConfiguration.GetNumberOfMixChannel(gang.mChannelStripType, member));
        }
    }
}

// Handles the four attributes that belong to the mixer; no link is queued for them, so this call
// only brings the member level.
void cChannelGangingBase::SyncInputMembers(const sChannelGang& gang, UBYTE leader, UBYTE member)
{
    const sChannelGang::sAttributes& attributes = gang.mAttributes;
    cInputMixer& mixer = *mInputMixer;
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
        mixer.SyncMainRouting(leader, member);
    }
}

// What is synced depends on the strip type. With pans ganged, a group gets all five syncs, an aux
// or main strip only the aux and matrix pans, and a matrix only the aux pans.
void cChannelGangingBase::SyncMixMembers(const sChannelGang& gang, UBYTE leader, UBYTE member)
{
    const sChannelGang::sAttributes& attributes = gang.mAttributes;
    const eChannelStripType type = gang.mChannelStripType;
    const bool group = type == MONO_GROUP_CHANNEL || type == STEREO_GROUP_CHANNEL;
    const bool matrix = type == MONO_MATRIX_CHANNEL || type == STEREO_MATRIX_CHANNEL;
    cMixMixer& mixer = *mMixMixer;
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
        if (group)
        {
            mixer.SyncImageControl1(leader, member);
            mixer.SyncImageControl2(leader, member);
            mixer.SyncMainDivergence(leader, member);
        }
        mixer.SyncAuxPans(leader, member);
        if (!matrix)
        {
            mixer.SyncMatrixPans(leader, member);
        }
    }
    if (attributes.gangedRouting)
    {
        mixer.SyncMainRouting(leader, member);
        if (!matrix)
        {
            mixer.SyncMatrix(leader, member);
        }
    }
}

// Picks the text that names the type's processing objects; links address objects by name, so it
// has to match theirs letter for letter. A null last argument means the member takes the leader's
// suffix.
void cChannelGangingBase::LinkProcessing(bool remove, const sChannelGang& gang, UBYTE leader, UBYTE member)
{
    switch (gang.mChannelStripType)
    {
    case INPUT_CHANNEL:
        LinkInputProcessing(remove, gang, leader, member);
        break;
    case MONO_GROUP_CHANNEL:
        LinkMixProcessing(remove, gang, leader, member, "Mono Group", "", nullptr);
        break;
    case STEREO_GROUP_CHANNEL:
        LinkMixProcessing(remove, gang, leader, member, "Stereo Group", "Left", nullptr);
        break;
    case MONO_AUX_CHANNEL:
        LinkMixProcessing(remove, gang, leader, member, "Mono Aux", "", nullptr);
        break;
    case STEREO_AUX_CHANNEL:
        LinkMixProcessing(remove, gang, leader, member, "Stereo Aux", "Left", nullptr);
        break;
    case MAIN_CHANNEL:
        if (!mMixerConfiguration.mStereoLRChannels)
        {
            LinkMixProcessing(remove, gang, leader, member, "Main", "", nullptr);
        }
        else if (leader != 1 && leader != 5 && member != 1 && member != 5)
        {
            // The left main of each stereo strip carries its links; the right follows it.
            const auto suffix = [](UBYTE main) { return main == 0 || main == 4 ? "Left" : ""; };
            // With leader 0 and members 1 and 2, only 0-2 is linked, between Main Channel 01 Left
            // and Main Channel 03 with an empty suffix.
            LinkMixProcessing(remove, gang, leader, member, "Main", suffix(leader), suffix(member));
        }
        break;
    case MONO_MATRIX_CHANNEL:
        LinkMixProcessing(remove, gang, leader, member, "Mono Matrix", "", nullptr);
        break;
    case STEREO_MATRIX_CHANNEL:
        LinkMixProcessing(remove, gang, leader, member, "Stereo Matrix", "Left", nullptr);
        break;
    default:
        DEBUG_ERR_TRACE("Unknown mChannelStripType = %d", int(gang.mChannelStripType));
        break;
    }
}

// Queues, for each chosen attribute, the commands between the objects of the two inputs. gangedGEQ
// and gangedDeessLimiter queue nothing here, and fader, mute, pans and routing are left to
// SyncInputMembers.
void cChannelGangingBase::LinkInputProcessing(bool remove, const sChannelGang& gang, UBYTE leader, UBYTE member)
{
    const sChannelGang::sAttributes& attributes = gang.mAttributes;
    if (attributes.gangedGainTrim)
    {
        const sNamePair names = InputNames("Digital Attenuator Input Channel %02d", leader, member);
        QueueList(remove, names.mLeader, names.mMember, kTrims);
    }
    if (attributes.gangedPolarity)
    {
        const sNamePair names = InputNames("Digital Attenuator Input Channel %02d", leader, member);
        QueueList(remove, names.mLeader, names.mMember, kPolarities);
    }
    if (attributes.gangedFilter)
    {
        const sNamePair high = InputNames("Highpass Filter Input Channel %02d", leader, member);
        QueueList(remove, high.mLeader, high.mMember, kHPFs);
        // The lowpass is linked in the manner of an equaliser with one band: 0x1003 unsent, then
        // 0x1001 sent.
        const sNamePair low = InputNames("Lowpass Filter Input Channel %02d", leader, member);
        GangPEQs(remove, low.mLeader, low.mMember, 1);
    }
    if (attributes.gangedGate)
    {
        // The gate has its side-chain filter as a separate object, so this attribute links two
        // objects, the filter ahead of the gate.
        const sNamePair filter = InputNames("SCF Gate, Input Channel %02d", leader, member);
        GangSideChainPEQs(remove, filter.mLeader, filter.mMember, 2);
        const sNamePair gate = InputNames("Gate, Input Channel %02d", leader, member);
        QueueList(remove, gate.mLeader, gate.mMember, kGates);
    }
    if (attributes.gangedPEQ)
    {
        const sNamePair names = InputNames("Parametric EQ, Input Channel %02d", leader, member);
        GangPEQs(remove, names.mLeader, names.mMember, 4);
    }
    if (attributes.gangedCompressor)
    {
        const sNamePair names = InputNames("Compressor, Input Channel %02d", leader, member);
        // Six runs make 38 commands, and all but 0x102F and 0x1030 are sent.
        QueueRanges(remove, names.mLeader, names.mMember, kCompressors);
    }
    if (attributes.gangedDelay)
    {
        const sNamePair names = InputNames("Delay, Input Channel %02d", leader, member);
        QueueList(remove, names.mLeader, names.mMember, kDelays);
    }
}

// The mix counterpart of LinkInputProcessing, with the graphic EQ added and the filter and gate
// flags not looked at. leaderSuffix must not be null, as it goes into the names.
void cChannelGangingBase::LinkMixProcessing(bool remove, const sChannelGang& gang, UBYTE leader, UBYTE member,
                                            const char* typeName, const char* leaderSuffix,
                                            const char* memberSuffix)
{
    if (memberSuffix == nullptr)
    {
        memberSuffix = leaderSuffix;
    }
    // The format must take type, number and suffix in that order: strip 2 of a stereo aux gives
    // Parametric EQ, Stereo Aux Channel 03 Left. An empty suffix still leaves the space before it,
    // which is part of the name.
    const auto names = [&](const char* format) {
        sNamePair pair;
        std::snprintf(pair.mLeader, sizeof(pair.mLeader), format, typeName, leader + 1, leaderSuffix);
        std::snprintf(pair.mMember, sizeof(pair.mMember), format, typeName, member + 1, memberSuffix);
        return pair;
    };
    const sChannelGang::sAttributes& attributes = gang.mAttributes;
    if (attributes.gangedGainTrim)
    {
        const sNamePair pair = names("Digital Attenuator, %s Channel %02d %s");
        QueueList(remove, pair.mLeader, pair.mMember, kTrims);
    }
    if (attributes.gangedPolarity)
    {
        const sNamePair pair = names("Digital Attenuator, %s Channel %02d %s");
        QueueList(remove, pair.mLeader, pair.mMember, kPolarities);
    }
    if (attributes.gangedPEQ)
    {
        const sNamePair pair = names("Parametric EQ, %s Channel %02d %s");
        GangPEQs(remove, pair.mLeader, pair.mMember, 4);
    }
    if (attributes.gangedCompressor)
    {
        const sNamePair pair = names("Compressor, %s Channel %02d %s");
        QueueRanges(remove, pair.mLeader, pair.mMember, kCompressors);
    }
    if (attributes.gangedGEQ)
    {
        const sNamePair pair = names("Graphic EQ, %s Channel %02d %s");
        QueueRanges(remove, pair.mLeader, pair.mMember, kGEQs);
    }
    if (attributes.gangedDelay)
    {
        // Mixes call the object Mix Delay, but the parameters linked have the same numbers as the
        // input's, so kDelays serves both.
        const sNamePair pair = names("Mix Delay, %s Channel %02d %s");
        QueueList(remove, pair.mLeader, pair.mMember, kDelays);
    }
}
