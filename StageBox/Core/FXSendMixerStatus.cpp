// The FX send mixer's whole status, recall, cross-fades, change tracking and scene-store updates.
#include "Common/SceneManager.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FXSendMixer.h"

#include <algorithm>

namespace
{
// Where a send's items lie in its 29 bytes.
constexpr int kGainOffset = 0;
// Offsets count from the start of a send's block, and the gain's two bytes push the mute flag to
// 2. Reading and writing share these constants, so moving an item changes the stored format and
// calls for a new kStatusVersion.
constexpr int kMuteOffset = 2;
constexpr int kWedgeOffset = 3;
constexpr int kIEMOffset = 4;
// One byte per DCA follows from here to the end of the block.
constexpr int kDCAOffset = 5;
} // namespace

// ---------------------------------------------------------------- the status message

void cFXSendMixer::WriteSendStatus(const sFXSendAttributes& record, cJVNetMessage& message, int position) const
{
    // The current gain is reported, not the target, so a status taken during a cross-fade holds
    // the level reached so far.
    message.SetDataBufferUWORD(UWORD(record.mGain.mCurrentGain), position + kGainOffset);
    message.SetDataBufferUBYTE(BoolToUBYTE(record.mMute), position + kMuteOffset);
    message.SetDataBufferUBYTE(BoolToUBYTE(record.mWedgeOn), position + kWedgeOffset);
    message.SetDataBufferUBYTE(BoolToUBYTE(record.mIEMOn), position + kIEMOffset);
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        message.SetDataBufferUBYTE(BoolToUBYTE(record.mInDCAGroup[dca]), position + kDCAOffset + dca);
    }
}

// Works on whichever records it is given: the scene-store updates pass an edited copy, so the
// reply can differ from the live mixer. Byte 0 is the version and the sends follow; with 29 bytes
// each, send 2 starts at 1 + 2 * 29 = 59.
void cFXSendMixer::GetStatus(const sFXSendAttributes* records, const cJVNetMessage& request)
{
    mReplyMessage.SetLength(kStatusLength);
    mReplyMessage.SetDataBufferUBYTE(kStatusVersion, 0);
    for (UBYTE send = 0; send < kNumberOfFXSends; ++send)
    {
        WriteSendStatus(records[send], mReplyMessage, 1 + send * kSendStatusLength);
    }
    mReplyMessage.mConnectionId = request.mConnectionId;
    mReplyMessage.mDestination = request.mSource;
    mReplyMessage.mMethod = M_REPLY_OK;
    SyscallSendMessage(mReplyMessage);
}

// A set flag holds an item back. A recall asks the scene safes; a scene-store update asks the
// change records while changes are tracked, and the recall filter otherwise.
const sFXSendSceneSafeRecallFilter& cFXSendMixer::GetFXSendSceneSafeRecallFilter(bool update, UBYTE send) const
{
    if (!update)
    {
        return mSceneSafes.GetFXSendSceneSafeRecallFilter(send);
    }
    return mTrackingChanges ? mChangeRecords[send] : mRecallFilter.GetFXSendSceneSafeRecallFilter(send);
}

// Returns the offset just past the status it read, or 0 when the length or version check refuses
// it. Both checks come before the first record is touched, so a refused status leaves the records
// as they were.
int cFXSendMixer::SetStatus(sFXSendAttributes* records, const cJVNetMessage& message, bool update, bool unfiltered,
                            int offset)
{
    const int length = message.GetLength();
    if (offset < 0 || offset + kStatusLength > length)
    {
        DEBUG_ERR_TRACE("%s: a status needs %d bytes from offset %d, the message holds %d", GetName(),
                        int(kStatusLength), offset, length);
        return 0;
    }
    if (message.GetDataBufferUBYTE(offset) != kStatusVersion)
    {
        DEBUG_ERR_TRACE("Mismatched version numbers");
        return 0;
    }
    if (update)
    {
        // Without a fade the gain goes straight into mCurrentGain, which is the field GetStatus
        // reports. With a fade time left over, an update's reply would still carry the old level
        // and mRampActive could be set for a mere copy.
        gCrossFadeTimeInFrames = 0;
    }
    for (UBYTE send = 0; send < kNumberOfFXSends; ++send)
    {
        ApplySendStatus(records, message, offset + 1 + send * kSendStatusLength, send, update, unfiltered);
    }
    return offset + kStatusLength;
}

void cFXSendMixer::ApplyFlag(bool& field, bool value, bool applied, bool inform, UWORD method)
{
    if (!applied || field == value)
    {
        return;
    }
    field = value;
    if (inform)
    {
        InformParameterUBYTE(method, BoolToUBYTE(value));
    }
}

void cFXSendMixer::ApplySendStatus(sFXSendAttributes* records, const cJVNetMessage& message, int position,
                                   UBYTE send, bool update, bool unfiltered)
{
    sFXSendAttributes& record = records[send];
    const sFXSendSceneSafeRecallFilter& filter = GetFXSendSceneSafeRecallFilter(update, send);
    const auto open = [&](UWORD flag) { return unfiltered || !filter.IsSet(flag); };
    // Updates work on copies of the records, so they announce nothing and write no levels.
    const bool inform = !update;

    const SWORD gain = SWORD(message.GetDataBufferUWORD(position + kGainOffset));
    // Comparing with the target leaves a running fade alone when the same gain is recalled again:
    // fading from 0 to -2560 and now at -1000, another -2560 changes nothing.
    if (gain != record.mGain.mTargetGain && open(FLAG_GAIN))
    {
        record.mGain.mTargetGain = gain;
        if (gCrossFadeTimeInFrames != 0)
        {
            record.mGain.CalculateFrameDelta();
            // The old value is kept in the condition so that a send without a ramp doesn't cancel
            // one started by an earlier send.
            mRampActive = mRampActive || record.mGain.IsRamping();
        }
        else
        {
            record.mGain.mCurrentGain = gain;
        }
        if (inform)
        {
            InformParameterUWORD(UWORD(SEND_LEVEL + send), GainToUWORD(gain));
        }
    }
    ApplyFlag(record.mMute, message.GetDataBufferUBYTE(position + kMuteOffset) != 0, open(FLAG_MUTE), inform,
              UWORD(SEND_MUTE + send));
    // Wedge and IEM share one filter flag, so they are held back or applied together.
    ApplyFlag(record.mWedgeOn, message.GetDataBufferUBYTE(position + kWedgeOffset) != 0, open(FLAG_MONITOR), inform,
              UWORD(WEDGE_ON + send));
    ApplyFlag(record.mIEMOn, message.GetDataBufferUBYTE(position + kIEMOffset) != 0, open(FLAG_MONITOR), inform,
              UWORD(IEM_ON + send));
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        const bool assigned = message.GetDataBufferUBYTE(position + kDCAOffset + dca) != 0;
        if (assigned == record.mInDCAGroup[dca] || !open(UWORD(FLAG_DCA + dca)))
        {
            continue;
        }
        record.mInDCAGroup[dca] = assigned;
        if (inform)
        {
            // Assignments are numbered DCA by DCA: with 16 sends, DCA 2 and send 5 give DCA_ASSIGN
            // + 37. The new assignment is already stored, so the DCA mute worked out next takes it
            // into account.
            InformParameterUBYTE(UWORD(DCA_ASSIGN + kNumberOfFXSends * dca + send), BoolToUBYTE(assigned));
            MutedByDCAChanged(send, IsDCAMutedFor(record));
        }
    }
    if (inform)
    {
        // Levels are written once, after gain, mute and DCA assignments are all in place, so no
        // half-applied mix of old and new settings is written from here.
        WriteGainAndPAFLLevels(send);
    }
}

// ---------------------------------------------------------------- the cross-fade

void cFXSendMixer::ActionTick()
{
    if (!mRampActive)
    {
        return;
    }
    if (--mRampCountdown != 0)
    {
        return;
    }
    mRampCountdown = kRampDivider;
    bool stepped = false;
    for (UBYTE send = 0; send < kNumberOfFXSends; ++send)
    {
        sGainXFade& gain = (*mRecords)[send].mGain;
        if (!gain.IsRamping())
        {
            continue;
        }
        gain.RampGain();
        stepped = true;
        WriteGainAndAFLLevels(send);
    }
    // The pass that finishes the last ramp still counts as stepped, so the flag drops one pass
    // later, when no send is found ramping.
    mRampActive = stepped;
}

// ---------------------------------------------------------------- change tracking and scene-store updates

void cFXSendMixer::SetTrackingChanges(const cJVNetMessage& message)
{
    if (!HasPayload(message, 1))
    {
        return;
    }
    mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
    for (sFXSendSceneSafeRecallFilter& record : mChangeRecords)
    {
        record.Reset();
    }
}

bool cFXSendMixer::GetDirty() const
{
    return std::any_of(std::begin(mChangeRecords), std::end(mChangeRecords),
                       [](const sFXSendSceneSafeRecallFilter& record) { return record.AreAnyFiltersSet(); });
}

// Merges a stored scene with the live mixer. The copy starts with live values and the stored
// status overwrites each item whose flag is clear, so flagged items keep their live value. While
// tracking, a request with no changes is answered with a failure.
void cFXSendMixer::UpdateAbsoluteStatus(const cJVNetMessage& message)
{
    if (!HasPayload(message, kStatusLength) || (mTrackingChanges && !GetDirty()))
    {
        SendReply(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        return;
    }
    tRecords copy = *mRecords;
    SetStatus(copy.data(), message, true, false, 0);
    GetStatus(copy.data(), message);
}

// The message holds two statuses, the reference first and the stored scene second. Both are read
// unfiltered, because the gain arithmetic needs their values even for flagged sends.
void cFXSendMixer::UpdateRelativeStatus(const cJVNetMessage& message)
{
    if (!HasPayload(message, 2 * kStatusLength) || (mTrackingChanges && !GetDirty()))
    {
        SendReply(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        return;
    }
    tRecords reference;
    tRecords stored;
    for (UBYTE send = 0; send < kNumberOfFXSends; ++send)
    {
        reference[send].Reset();
        reference[send].mGain.mFrameDelta = 0;
        stored[send] = reference[send];
    }
    // The second status follows the first even when the first was refused.
    SetStatus(reference.data(), message, true, true, 0);
    SetStatus(stored.data(), message, true, true, kStatusLength);
    tRecords copy = *mRecords;
    SetStatus(copy.data(), message, true, false, kStatusLength);
    // Must follow the filtered SetStatus on the copy: it replaces only flagged gains and relies on
    // the other items being merged already.
    PerformRelativeSceneUpdate(reference.data(), stored.data(), copy.data());
    GetStatus(copy.data(), message);
}

// Adds the live change since the reference to the stored gain: live -700, stored -500 and
// reference -1000 give -200 if that lies within the limits. The sum is an int because three gains
// can exceed 16 bits. Off is read as kRelativeOffGain, a sum below the lowest limit becomes off,
// and one above the highest is capped.
SWORD cFXSendMixer::AddRelativeGain(SWORD reference, SWORD stored, SWORD live)
{
    const auto read = [](SWORD gain) { return gain <= kOff ? int(kRelativeOffGain) : int(gain); };
    const int sum = read(live) + read(stored) - read(reference);
    if (sum < kRelativeLowestGain)
    {
        return kOff;
    }
    return SWORD(std::min(sum, int(kRelativeHighestGain)));
}

void cFXSendMixer::PerformRelativeSceneUpdate(const sFXSendAttributes* reference, const sFXSendAttributes* stored,
                                              sFXSendAttributes* result)
{
    for (UBYTE send = 0; send < kNumberOfFXSends; ++send)
    {
        if (!GetFXSendSceneSafeRecallFilter(true, send).IsSet(FLAG_GAIN))
        {
            continue;
        }
        const SWORD gain = AddRelativeGain(reference[send].mGain.mTargetGain, stored[send].mGain.mTargetGain,
                                           (*mRecords)[send].mGain.mCurrentGain);
        // Both fields are set, so the reply shows the new gain and the record is not left with a
        // fade to finish.
        result[send].mGain.mCurrentGain = gain;
        result[send].mGain.mTargetGain = gain;
    }
}
