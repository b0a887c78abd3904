/*
 * Keeps the table of 16 gangs, answers the messages that read or write it, and says which gang a
 * channel is in. A new record is cleared of stereo right inputs and tested against the whole table
 * before the old one is unlinked and the new one stored and linked. LinkGang works from the record
 * in mGangs, so removal has to run before StoreGang and linking after it. StoreGang writes the
 * live and the stored table together, which keeps them in step. While mPreventGangLinking is set,
 * records still change but no links are queued.
 */
#include "StageBox/Core/ChannelGangingBase.h"

#include "AES-Standards/Convert.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
// The 30-byte message form of a gang, read from offset on.
sChannelGang ReadGangRecord(const cJVNetMessage& message, UWORD offset)
{
    // Counted from offset, byte 0 is the type, bytes 1 to 16 are the members and 17 to 29 the
    // attributes. The length is not looked at here, so callers check the payload first.
    sChannelGang gang;
    gang.mChannelStripType = eChannelStripType(message.GetDataBufferUBYTE(offset));
    for (UBYTE slot = 0; slot < sChannelGang::kNumberOfMembers; ++slot)
    {
        gang.mMembers[slot] = message.GetDataBufferUBYTE(offset + 1 + slot);
    }
    // The attributes are walked as an array of 13 bools in declaration order, so that order is
    // also the message and storage format: moving a field in sAttributes changes what gangs
    // already stored mean.
    bool* attributes = &gang.mAttributes.gangedGainTrim;
    for (UBYTE a = 0; a < sChannelGang::kNumberOfAttributes; ++a)
    {
        attributes[a] = UBYTEToBool(message.GetDataBufferUBYTE(offset + 1 + sChannelGang::kNumberOfMembers + a));
    }
    return gang;
}

void AppendGangRecord(cJVNetMessage& message, const sChannelGang& gang)
{
    message.AppendDataBufferUBYTE(UBYTE(gang.mChannelStripType));
    message.AppendDataBufferUBYTES(gang.mMembers, sChannelGang::kNumberOfMembers);
    const bool* attributes = &gang.mAttributes.gangedGainTrim;
    for (UBYTE a = 0; a < sChannelGang::kNumberOfAttributes; ++a)
    {
        message.AppendDataBufferUBYTE(BoolToUBYTE(attributes[a]));
    }
}

sStoredChannelGang ToStored(const sChannelGang& gang)
{
    sStoredChannelGang stored{};
    stored.mChannelStripType = ULONG(gang.mChannelStripType);
    std::memcpy(stored.mMembers, gang.mMembers, sizeof(stored.mMembers));
    const bool* attributes = &gang.mAttributes.gangedGainTrim;
    for (UBYTE a = 0; a < sChannelGang::kNumberOfAttributes; ++a)
    {
        stored.mAttributes[a] = BoolToUBYTE(attributes[a]);
    }
    return stored;
}

// Where a table first lists a channel that it has listed before: a channel
// is an input (its number modulo 96) for an input gang and the strip of the
// gang's type for the others. An empty gang (type 0) links nothing and holds
// no channel.
struct sRepeat
{
    UBYTE mGang;
    UBYTE mSlot;
};

// Walks the table in gang and slot order and stops at the first repeat, leaving repeat alone when
// it returns false. The position given is that of the later listing, so a caller that empties it
// keeps the earlier one.
bool FindRepeatedMember(const sChannelGang (&gangs)[cChannelGangingBase::kNumberOfGangs], sRepeat& repeat)
{
    std::array<UWORD, cChannelGangingBase::kNumberOfGangs * sChannelGang::kNumberOfMembers> seen{};
    size_t count = 0;
    for (UBYTE g = 0; g < cChannelGangingBase::kNumberOfGangs; ++g)
    {
        const sChannelGang& gang = gangs[g];
        if (gang.mChannelStripType == NO_CHANNEL)
        {
            continue;
        }
        for (UBYTE slot = 0; slot < sChannelGang::kNumberOfMembers; ++slot)
        {
            UBYTE member = gang.mMembers[slot];
            // Tested before the modulo: 255 % 96 is 63, so an empty slot would otherwise count as
            // input 63.
            if (member == sChannelGang::kEmptySlot)
            {
                continue;
            }
            if (gang.mChannelStripType == INPUT_CHANNEL)
            {
                member = UBYTE(member % cChannelGangingBase::kNumberOfInputs);
            }
            // The type in the high byte keeps strip 3 of a mono aux gang apart from strip 3 of a
            // mono group gang. For inputs, slots 4 and 100 give the same key, since 100 % 96 = 4.
            const UWORD channel = UWORD((UBYTE(gang.mChannelStripType) << 8) | member);
            if (std::find(seen.begin(), seen.begin() + count, channel) != seen.begin() + count)
            {
                repeat = {g, slot};
                return true;
            }
            seen[count++] = channel;
        }
    }
    return false;
}

sChannelGang FromStored(const sStoredChannelGang& stored)
{
    sChannelGang gang;
    gang.mChannelStripType = eChannelStripType(stored.mChannelStripType);
    std::memcpy(gang.mMembers, stored.mMembers, sizeof(gang.mMembers));
    bool* attributes = &gang.mAttributes.gangedGainTrim;
    for (UBYTE a = 0; a < sChannelGang::kNumberOfAttributes; ++a)
    {
        attributes[a] = stored.mAttributes[a] != 0;
    }
    return gang;
}
} // namespace

sChannelGang::sChannelGang() : mChannelStripType(NO_CHANNEL), mAttributes()
{
    std::memset(mMembers, kEmptySlot, sizeof(mMembers));
    mAttributes.gangedMainGain = true;
    mAttributes.gangedMainMute = true;
}

// Compares slots byte by byte, so the same channels in another order make a different gang; that
// matters because the first used slot leads. The parts are compared one at a time so that padding
// in the struct plays no part.
bool sChannelGang::operator==(const sChannelGang& other) const
{
    return mChannelStripType == other.mChannelStripType &&
           std::memcmp(mMembers, other.mMembers, sizeof(mMembers)) == 0 &&
           std::memcmp(&mAttributes, &other.mAttributes, sizeof(mAttributes)) == 0;
}

cChannelGangingBase::cChannelGangingBase(const sMixerConfigurationSettings& mixerConfiguration,
                                         const sInputConfigurationSettings& inputConfiguration)
    : cNetObject(kName, kNumberOfParameters, false, false), mEngineMixerConfiguration(mixerConfiguration),
      mInputConfiguration(inputConfiguration), mMixerConfiguration(mixerConfiguration)
{
}

cChannelGangingBase::~cChannelGangingBase()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cChannelGangingBase::UseStoredGangs(tStoredGangs& stored)
{
    // Set before the repeats are dropped, so that StoreGang writes the repaired records back to
    // storage as well. Nothing is linked here; LinkGangs does that.
    mStored = &stored;
    for (UBYTE g = 0; g < kNumberOfGangs; ++g)
    {
        mGangs[g] = FromStored(stored[g]);
    }
    DropRepeatedMembers();
}

void cChannelGangingBase::DropRepeatedMembers()
{
    sRepeat repeat{};
    // Each pass empties one slot and starts the search again, so the loop ends after at most 256
    // passes. If gangs 0 and 2 both list strip 5 of one type, gang 2 loses it.
    while (FindRepeatedMember(mGangs, repeat))
    {
        sChannelGang gang = mGangs[repeat.mGang];
        DEBUG_ERR_TRACE("Gang %d: member %d is already in a gang and is dropped", int(repeat.mGang),
                        int(gang.mMembers[repeat.mSlot]));
        gang.mMembers[repeat.mSlot] = sChannelGang::kEmptySlot;
        StoreGang(repeat.mGang, gang);
    }
}

void cChannelGangingBase::StoreGang(UBYTE gang, const sChannelGang& record)
{
    mGangs[gang] = record;
    if (mStored != nullptr)
    {
        (*mStored)[gang] = ToStored(record);
    }
}

// ---------------------------------------------------------------- messages

void cChannelGangingBase::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= kFirstGangParameter && method < kFirstGangParameter + kNumberOfGangs)
    {
        SetGangParameter(message, UBYTE(method - kFirstGangParameter));
        return;
    }
    switch (method)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        break;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (!mRecallFilter)
        {
            SetStatus(message);
        }
        break;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message, M_REPLY_OK);
        break;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        UpdateCurrentStore(message);
        break;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        SetTrackingChanges(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cChannelGangingBase::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                          UWORD sourceMethod)
{
    if (sourceMethod < kFirstGangParameter || sourceMethod >= kFirstGangParameter + kNumberOfGangs)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage reply;
    reply.mConnectionId = connectionId;
    reply.mDestination = handle;
    reply.mSource = GetHandle();
    reply.mMethod = destinationMethod;
    AppendGangRecord(reply, mGangs[sourceMethod - kFirstGangParameter]);
    SyscallSendMessage(reply);
}

void cChannelGangingBase::SetGangParameter(const cJVNetMessage& message, UBYTE gang)
{
    if (!cAudioDriver::HasPayload(message, kGangRecordLength, GetName()))
    {
        return;
    }
    if (!NewChannelGang(gang, ReadGangRecord(message, 0)))
    {
        // Nothing changed: everyone, the sender too, is shown the gang as it stays.
        InformOtherObjectsOfNewGangSettings(gang);
        return;
    }
    mChanged = true;
    InformOtherObjects(message);
}

void cChannelGangingBase::InformOtherObjectsOfNewGangSettings(UBYTE gang)
{
    cJVNetMessage inform;
    inform.mConnectionId = kNoConnection;
    inform.mDestination = kNoHandle;
    inform.mSource = GetHandle();
    inform.mMethod = UWORD(kFirstGangParameter + gang);
    AppendGangRecord(inform, mGangs[gang]);
    InformOtherObjects(inform);
}

void cChannelGangingBase::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    // The version byte is read before the full length is asked for, so a table of another version
    // is reported as that and not as a short message.
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version != CHANNEL_GANGING_VERSION)
    {
        DEBUG_ERR_TRACE("Mismatched version numbers, V: %d != CHANNEL_GANGING_VERSION: %d", version,
                        CHANNEL_GANGING_VERSION);
        return;
    }
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    sChannelGang incoming[kNumberOfGangs];
    bool marked[kNumberOfGangs] = {};
    for (UBYTE g = 0; g < kNumberOfGangs; ++g)
    {
        // Gang 2, for example, starts at byte 1 + 2 * 30 = 61. Right inputs go before the repeat
        // test, so a repeat made only by them does not refuse the table.
        incoming[g] = ReadGangRecord(message, UWORD(1 + g * kGangRecordLength));
        DropStereoRightInputs(incoming[g]);
    }
    sRepeat repeat{};
    // The whole table is judged before any gang is touched: it is taken complete or not at all.
    if (FindRepeatedMember(incoming, repeat))
    {
        DEBUG_ERR_TRACE("Gang status refused: member %d of gang %d is in another gang or listed twice",
                        int(incoming[repeat.mGang].mMembers[repeat.mSlot]), int(repeat.mGang));
        return;
    }
    // All changed gangs are unlinked before any is linked again. If inputs 1 and 2 move from gang
    // 1 to gang 0, handling one gang at a time would make the link 1-2 for gang 0 and then remove
    // it for gang 1. Unchanged gangs keep their links.
    for (UBYTE g = 0; g < kNumberOfGangs; ++g)
    {
        if (incoming[g] != mGangs[g])
        {
            marked[g] = true;
            LinkGang(g, true);
        }
    }
    for (UBYTE g = 0; g < kNumberOfGangs; ++g)
    {
        if (marked[g])
        {
            StoreGang(g, incoming[g]);
            LinkGang(g, false);
            InformOtherObjectsOfNewGangSettings(g);
        }
    }
    mChanged = true;
}

void cChannelGangingBase::GetStatus(const cJVNetMessage& request, UWORD method) const
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = method;
    // The version goes first, where SetStatus looks for it, so the 481 bytes of this reply can be
    // sent back later as a recall.
    reply.AppendDataBufferUBYTE(CHANNEL_GANGING_VERSION);
    for (const sChannelGang& gang : mGangs)
    {
        AppendGangRecord(reply, gang);
    }
    SyscallSendMessage(reply);
}

// A client that tracks changes gets an empty M_REPLY_FAIL when nothing has changed, otherwise the
// full table. Sending it leaves mChanged set; only SetTrackingChanges clears it.
void cChannelGangingBase::UpdateCurrentStore(const cJVNetMessage& request)
{
    if (mTrackingChanges && !mChanged)
    {
        cJVNetMessage reply;
        reply.mConnectionId = request.mConnectionId;
        reply.mDestination = request.mSource;
        reply.mSource = GetHandle();
        reply.mMethod = M_REPLY_FAIL;
        SyscallSendMessage(reply);
        return;
    }
    GetStatus(request, M_REPLY_OK);
}

void cChannelGangingBase::SetTrackingChanges(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
    // Cleared whether tracking goes on or off, so changes count from this message on.
    mChanged = false;
}

// ---------------------------------------------------------------- gangs

bool cChannelGangingBase::DropStereoRightInputs(sChannelGang& gang) const
{
    if (gang.mChannelStripType != INPUT_CHANNEL)
    {
        return false;
    }
    bool dropped = false;
    for (UBYTE& member : gang.mMembers)
    {
        if (member == sChannelGang::kEmptySlot)
        {
            continue;
        }
        const UBYTE input = member % kNumberOfInputs;
        // Inputs count from 0, so the odd ones are the right halves. Slot 101 is input 101 % 96 =
        // 5, the right of pair 2, and is emptied if mIsStereo[2] is set. The slot is left empty
        // without closing the gap.
        if (input % 2 == 1 && mInputConfiguration.mIsStereo[input / 2])
        {
            member = sChannelGang::kEmptySlot;
            dropped = true;
        }
    }
    return dropped;
}

bool cChannelGangingBase::NewChannelGang(UBYTE gang, const sChannelGang& record)
{
    if (gang >= kNumberOfGangs)
    {
        DEBUG_ERR_TRACE("GangNumber - out-of-bounds");
        return false;
    }
    sChannelGang stored = record;
    const bool dropped = DropStereoRightInputs(stored);
    // The record is tested in a copy of the table where it already replaces the old one, so a gang
    // may keep or reorder its own members. A channel held by another gang has to leave that gang
    // first.
    sChannelGang proposed[kNumberOfGangs];
    std::copy(std::begin(mGangs), std::end(mGangs), std::begin(proposed));
    proposed[gang] = stored;
    sRepeat repeat{};
    if (FindRepeatedMember(proposed, repeat))
    {
        DEBUG_ERR_TRACE("Gang %d refused: member %d of gang %d is in another gang or listed twice", int(gang),
                        int(proposed[repeat.mGang].mMembers[repeat.mSlot]), int(repeat.mGang));
        return false;
    }
    // Removes the links of the old record, which is still in mGangs; after StoreGang its members
    // would no longer be known.
    LinkGang(gang, true);
    StoreGang(gang, stored);
    LinkGang(gang, false);
    if (dropped)
    {
        InformOtherObjectsOfNewGangSettings(gang);
    }
    return true;
}

void cChannelGangingBase::LinkGangs()
{
    for (UBYTE g = 0; g < kNumberOfGangs; ++g)
    {
        LinkGang(g, false);
    }
}

void cChannelGangingBase::UnlinkGangs()
{
    for (UBYTE g = 0; g < kNumberOfGangs; ++g)
    {
        LinkGang(g, true);
    }
}

void cChannelGangingBase::SetPreventGangLinking(bool prevent)
{
    if (prevent == mPreventGangLinking)
    {
        return;
    }
    if (prevent)
    {
        // The flag makes LinkGang return at once, so it is set after the links are removed and,
        // below, cleared before they are made.
        UnlinkGangs();
        mPreventGangLinking = true;
        return;
    }
    mPreventGangLinking = false;
    LinkGangs();
}

void cChannelGangingBase::NewMixerConfiguration()
{
    // Copied before linking, because LinkMixGang asks this copy which strips exist and what their
    // mix numbers are. Input gangs do not depend on it and are left alone.
    mMixerConfiguration = mEngineMixerConfiguration;
    for (UBYTE g = 0; g < kNumberOfGangs; ++g)
    {
        if (mGangs[g].mChannelStripType != INPUT_CHANNEL)
        {
            LinkGang(g, false);
        }
    }
}

void cChannelGangingBase::NewInputStereoConfiguration()
{
    for (UBYTE g = 0; g < kNumberOfGangs; ++g)
    {
        if (mGangs[g].mChannelStripType != INPUT_CHANNEL)
        {
            continue;
        }
        // Unlinked with the old members first, otherwise a right input dropped below would keep
        // its links to the leader.
        LinkGang(g, true);
        sChannelGang gang = mGangs[g];
        if (DropStereoRightInputs(gang))
        {
            // The stored gang loses the slot for good: splitting the pair later does not bring the
            // right input back.
            StoreGang(g, gang);
            if (!mPreventGangLinking)
            {
                InformOtherObjectsOfNewGangSettings(g);
            }
        }
        LinkGang(g, false);
    }
}

// ---------------------------------------------------------------- queries

bool cChannelGangingBase::IsInputInGang(UBYTE input) const
{
    if (mPreventGangLinking)
    {
        return false;
    }
    for (const sChannelGang& gang : mGangs)
    {
        if (gang.mChannelStripType == INPUT_CHANNEL &&
            std::memchr(gang.mMembers, input, sizeof(gang.mMembers)) != nullptr)
        {
            return true;
        }
    }
    return false;
}

// Looks at the records alone, so it finds a gang even while linking is prevented. As 0 is also a
// real gang, a caller has to ask IsInputInGang first.
UBYTE cChannelGangingBase::GetInputGangNumber(UBYTE input) const
{
    for (UBYTE number = 0; number < kNumberOfGangs; ++number)
    {
        const sChannelGang& gang = mGangs[number];
        if (gang.mChannelStripType == INPUT_CHANNEL &&
            std::memchr(gang.mMembers, input, sizeof(gang.mMembers)) != nullptr)
        {
            return number;
        }
    }
    DEBUG_ERR_TRACE("Channel is not in an input gang");
    return 0;
}

UBYTE cChannelGangingBase::FindMixGang(UBYTE mix) const
{
    const eChannelStripType type = mMixerConfiguration.GetChannelStripTypeFromMixNumber(mix);
    const UBYTE strip =
        mix < sMixerConfigurationSettings::kMixNumberCacheSize ? mMixerConfiguration.mMixNumberCache[mix] : 0;
    for (UBYTE number = 0; number < kNumberOfGangs; ++number)
    {
        const sChannelGang& gang = mGangs[number];
        if (gang.mChannelStripType == type && std::memchr(gang.mMembers, strip, sizeof(gang.mMembers)) != nullptr)
        {
            return number;
        }
    }
    return kNumberOfGangs;
}

bool cChannelGangingBase::IsMixInGang(UBYTE mix) const
{
    return !mPreventGangLinking && FindMixGang(mix) < kNumberOfGangs;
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

// ---------------------------------------------------------------- the master

cChannelGangingMaster::cChannelGangingMaster(cNonVolatileStorageManager& storage,
                                             const sMixerConfigurationSettings& mixerConfiguration,
                                             const sInputConfigurationSettings& inputConfiguration)
    : cChannelGangingBase(mixerConfiguration, inputConfiguration)
{
    // When Take returns false, the table is filled with empty gangs and the guards are written
    // after it; loading then goes on as usual.
    if (!mBlock.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        const sStoredChannelGang empty = [] {
            sStoredChannelGang gang{};
            gang.mChannelStripType = NO_CHANNEL;
            std::memset(gang.mMembers, sChannelGang::kEmptySlot, sizeof(gang.mMembers));
            gang.mAttributes[9] = 1;  // gangedMainGain
            gang.mAttributes[10] = 1; // gangedMainMute
            return gang;
        }();
        mBlock->fill(empty);
        mBlock.WriteGuards();
    }
    UseStoredGangs(*mBlock);
}

cChannelGangingMaster::~cChannelGangingMaster() = default;
