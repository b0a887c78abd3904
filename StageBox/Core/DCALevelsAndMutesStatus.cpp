// The DCA object's status record with scenes (set, get, absolute and relative
// store, change tracking) and the cross-fade of levels during a recall.
#include "StageBox/Core/DCALevelsAndMutes.h"

#include "Common/SceneManager.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

namespace
{
// A group's place in the record: mute, force to 0 dB, level.
constexpr int GroupOffset(UBYTE dca)
{
    // Byte 0 is the version, so group 2 starts at 1 + 4 * 2 = 9: mute at 9, force at 10, the
    // two-byte level at 11.
    return 1 + 4 * dca;
}
static_assert(GroupOffset(cDCALevelsAndMutes::kNumberOfDCAs) == cDCALevelsAndMutes::kStatusLength,
              "version, then four bytes a group");

// The relative store's bounds.
constexpr int kRelativeOffValue = -25344; // off counts as -99 dB
constexpr int kRelativeFloor = -25600;    // below -100 dB is off
constexpr int kRelativeCeiling = 2560;    // +10 dB
// A step this large moves to the target in one pass.
constexpr int kLargestStep = 8192;
} // namespace

// A set flag closes its field to an incoming record, so the group keeps the value it has. Recalls
// read the recall filter; stores read the tracking flags while tracking is on, and the update
// filter otherwise.
const sDCASceneSafeRecallFilter& cDCALevelsAndMutes::GetDCASceneSafeRecallFilter(bool update, UBYTE dca) const
{
    if (!update)
    {
        return mRecallFilter.GetDCASceneSafeRecallFilter(dca);
    }
    return mTracking ? mTrackingFlags[dca] : mUpdateFilter.GetDCASceneSafeRecallFilter(dca);
}

bool cDCALevelsAndMutes::GetDirty() const
{
    return std::any_of(mTrackingFlags.begin(), mTrackingFlags.end(), [](const sDCASceneSafeRecallFilter& flags) {
        return std::any_of(std::begin(flags.mFlags), std::end(flags.mFlags), [](bool set) { return set; });
    });
}

// ---------------------------------------------------------------- applying a record

int cDCALevelsAndMutes::SetStatus(tGroups& groups, const cJVNetMessage& message, bool scratch, bool ignoreFilters,
                                  int offset)
{
    // Success returns offset + kStatusLength, which is above 0, so 0 can stand for a record
    // refused before any group was touched.
    if (offset < 0 || message.GetLength() < offset + kStatusLength)
    {
        DEBUG_ERR_TRACE("%s: a status of %d bytes at %d is cut short of its %d bytes", GetName(),
                        int(message.GetLength()), offset, int(kStatusLength));
        return 0;
    }
    const UBYTE version = message.GetDataBufferUBYTE(offset);
    if (version != DCA_VERSION1)
    {
        DEBUG_ERR_TRACE("Version number mismatch, Version  = %d", int(version));
        return 0;
    }
    // With the fade time at 0, ApplyGroupStatus writes the current level along with the target.
    // Scratch groups need that: AppendStatus and the relative store read mCurrentLevel, and no
    // fade pass moves a scratch group.
    if (scratch)
    {
        gCrossFadeTimeInFrames = 0;
    }
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        ApplyGroupStatus(groups, dca, message, offset + GroupOffset(dca), scratch, ignoreFilters);
    }
    return offset + kStatusLength;
}

void cDCALevelsAndMutes::ApplyGroupStatus(tGroups& groups, UBYTE dca, const cJVNetMessage& message, int at,
                                          bool scratch, bool ignoreFilters)
{
    sDCAAttributes& group = groups[dca];
    const sDCASceneSafeRecallFilter& filter = GetDCASceneSafeRecallFilter(scratch, dca);
    // Scratch groups are plain data; fan-out, notices and persistence belong to the object's own
    // mDCAs.
    const bool live = !scratch && &groups == &mDCAs;
    const bool levelOpen = ignoreFilters || !filter.IsSet(sDCASceneSafeRecallFilter::LEVEL);
    const bool muteOpen = ignoreFilters || !filter.IsSet(sDCASceneSafeRecallFilter::MUTE);

    const UBYTE mute = BoolToUBYTE(UBYTEToBool(message.GetDataBufferUBYTE(at)));
    if (muteOpen && mute != group.mMute)
    {
        group.mMute = mute;
        if (live)
        {
            FanOutMute(dca);
            InformParameterUBYTE(UWORD(DCA_MUTE + dca), mute);
        }
    }
    const UBYTE force = BoolToUBYTE(UBYTEToBool(message.GetDataBufferUBYTE(at + 1)));
    if (levelOpen && force != group.mForceTo0dB)
    {
        group.mForceTo0dB = force;
        if (live)
        {
            InformParameterUBYTE(UWORD(FORCE_TO_0DB + dca), force);
        }
    }
    const SWORD level = message.GetDataBufferSWORD(at + 2);
    // Compared with the target, not the current level, so a record that repeats the target of a
    // running fade does not restart it.
    if (levelOpen && level != group.mTargetLevel)
    {
        group.mTargetLevel = level;
        if (gCrossFadeTimeInFrames != 0)
        {
            StartFade(group);
            if (live)
            {
                InformLevel(dca, group.mTargetLevel);
            }
        }
        else
        {
            // Both levels must agree here, or the next pass of a fade on another group would move
            // this one too, with an old step.
            group.mCurrentLevel = level;
            if (live)
            {
                FanOutLevel(dca);
                InformLevel(dca, level);
            }
        }
    }
    if (live)
    {
        Persist(dca);
    }
}

// ---------------------------------------------------------------- the cross-fade

void cDCALevelsAndMutes::StartFade(sDCAAttributes& group)
{
    mFadeRunning = true;
    if (group.mCurrentLevel == group.mTargetLevel)
    {
        group.mFadeStep = 0;
        return;
    }
    // A fade never interpolates from or to kOff itself: a fade in starts at kFadeFloor and a fade
    // out aims there, leaving the last jump to FadePass.
    if (group.mCurrentLevel == kOff)
    {
        group.mCurrentLevel = kFadeFloor;
    }
    const int target = group.mTargetLevel == kOff ? kFadeFloor : group.mTargetLevel;
    // The step covers four frames. From -2560 to 0 in 100 frames, 2560 / 100 truncates to 25 and
    // the step is 100, so the 26th pass arrives, cut to fit. The caller has checked that the
    // divisor is not 0.
    const int perFrame = (target - group.mCurrentLevel) / int(gCrossFadeTimeInFrames);
    // 4 * 8191 = 32764 still fits an SWORD but 4 * 8192 = 32768 does not, so from there on the
    // step is pinned to 32767.
    int step = perFrame >= kLargestStep ? 32767 : std::max(4 * perFrame, -32768);
    // Division loses a short distance: 50 units over 100 frames gives 0, and with a zero step the
    // group would never arrive and the fade never end.
    if (step == 0)
    {
        // Too slow to move at all: one unit a pass, towards the target.
        step = group.mTargetLevel != kOff && group.mTargetLevel > group.mCurrentLevel ? 1 : -1;
    }
    group.mFadeStep = SWORD(step);
}

void cDCALevelsAndMutes::ActionTick()
{
    // The countdown falls only while a fade runs, because the first test ends the condition early.
    if (!mFadeRunning || --mFadeCountdown != 0)
    {
        return;
    }
    mFadeCountdown = kTicksPerFadePass;
    // The pass in which the last group arrives still reports a move, so the fade stops one pass
    // later.
    if (!FadePass())
    {
        mFadeRunning = false;
    }
}

// Returns whether any group moved.
bool cDCALevelsAndMutes::FadePass()
{
    bool moved = false;
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        sDCAAttributes& group = mDCAs[dca];
        if (group.mCurrentLevel == group.mTargetLevel)
        {
            continue;
        }
        // Held as int so that adding the step cannot wrap before the limits below are applied.
        const int current = group.mCurrentLevel;
        const int target = group.mTargetLevel;
        int next = current + group.mFadeStep;
        if (target > current)
        {
            next = std::min(next, target);
        }
        else if (target == kOff)
        {
            // The step need not hit kOff exactly: once below kFadeFloor the level snaps to it, and
            // equality then ends the group's fade.
            next = next < kFadeFloor ? kOff : next;
        }
        else
        {
            next = std::max(next, target);
        }
        group.mCurrentLevel = SWORD(std::min(32767, std::max(-32768, next)));
        Persist(dca);
        FanOutLevel(dca);
        moved = true;
    }
    return moved;
}

// ---------------------------------------------------------------- the record's methods

void cDCALevelsAndMutes::AppendStatus(cJVNetMessage& message, const tGroups& groups) const
{
    // A record taken during a fade holds the level reached so far, not the target. Order and
    // widths must match what ApplyGroupStatus reads.
    message.AppendDataBufferUBYTE(DCA_VERSION1);
    for (const sDCAAttributes& group : groups)
    {
        message.AppendDataBufferUBYTE(group.mMute);
        message.AppendDataBufferUBYTE(group.mForceTo0dB);
        message.AppendDataBufferSWORD(group.mCurrentLevel);
    }
}

void cDCALevelsAndMutes::Reply(const cJVNetMessage& request, UWORD method, const tGroups* groups)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = method;
    if (groups != nullptr)
    {
        AppendStatus(reply, *groups);
    }
    SyscallSendMessage(reply);
}

void cDCALevelsAndMutes::SetStatusMessage(cJVNetMessage& message, bool ignoreFilters)
{
    SetStatus(mDCAs, message, false, ignoreFilters, 0);
}

void cDCALevelsAndMutes::GetStatusMessage(const cJVNetMessage& request)
{
    Reply(request, M_REPLY_OK, &mDCAs);
}

// A record that cannot be read keeps the stored one: the answer is "nothing changed".
bool cDCALevelsAndMutes::CanUpdateStore(const cJVNetMessage& request, UWORD records)
{
    if (mTracking && !GetDirty())
    {
        Reply(request, M_REPLY_FAIL, nullptr);
        return false;
    }
    for (UWORD record = 0; record < records; ++record)
    {
        // A trial parse into a throwaway copy checks the length and version of each record, so the
        // callers need not test SetStatus again.
        tGroups probe{};
        if (SetStatus(probe, request, true, true, record * kStatusLength) == 0)
        {
            Reply(request, M_REPLY_FAIL, nullptr);
            return false;
        }
    }
    return true;
}

void cDCALevelsAndMutes::UpdateAbsoluteStatus(const cJVNetMessage& request)
{
    if (!CanUpdateStore(request, 1))
    {
        return;
    }
    // Starting from the live state matters: the record overwrites fields whose flag is clear, and
    // flagged ones stay live. With MUTE alone flagged, the answer holds the live mute and the
    // record's level and force.
    tGroups result = mDCAs;
    SetStatus(result, request, true, false, 0);
    Reply(request, M_REPLY_OK, &result);
}

void cDCALevelsAndMutes::UpdateRelativeStatus(const cJVNetMessage& request)
{
    if (!CanUpdateStore(request, 2))
    {
        return;
    }
    // The request holds the reference record first and the stored one behind it. Both are read
    // with filters ignored, since the sum needs every level; result is filtered as in the absolute
    // store.
    tGroups reference{};
    tGroups stored{};
    tGroups result = mDCAs;
    SetStatus(reference, request, true, true, 0);
    SetStatus(stored, request, true, true, kStatusLength);
    SetStatus(result, request, true, false, kStatusLength);
    PerformRelativeSceneUpdate(reference, stored, result);
    Reply(request, M_REPLY_OK, &result);
}

void cDCALevelsAndMutes::PerformRelativeSceneUpdate(const tGroups& reference, const tGroups& stored,
                                                    tGroups& result) const
{
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        // An unflagged level keeps the stored value already in result. Mutes have no relative
        // form, so a flagged mute simply stays live.
        if (GetDCASceneSafeRecallFilter(true, dca).IsSet(sDCASceneSafeRecallFilter::LEVEL))
        {
            const SWORD level =
                AddRelativeGain(reference[dca].mCurrentLevel, stored[dca].mCurrentLevel, mDCAs[dca].mCurrentLevel);
            result[dca].mCurrentLevel = result[dca].mTargetLevel = level;
        }
    }
}

// Adds the live change since the reference to the stored level. Live 0, reference -1280 and stored
// -2560 give 0 + 1280 - 2560 = -1280, so -10 dB becomes -5 dB. Live off, reference 0 and stored
// -2560 give -27904, below the floor, hence off.
SWORD cDCALevelsAndMutes::AddRelativeGain(SWORD reference, SWORD stored, SWORD live)
{
    auto term = [](SWORD gain) { return gain == kOff ? kRelativeOffValue : int(gain); };
    const int sum = term(live) - term(reference) + term(stored);
    if (sum < kRelativeFloor)
    {
        return kOff;
    }
    return SWORD(std::min(sum, kRelativeCeiling));
}

void cDCALevelsAndMutes::SetTrackingChanges(const cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: change tracking needs 1 byte, the message holds 0", GetName());
        return;
    }
    mTracking = message.GetDataBufferUBYTE(0) != 0;
    // Cleared on every accepted message, even one that repeats the current setting.
    for (sDCASceneSafeRecallFilter& flags : mTrackingFlags)
    {
        flags.Reset();
    }
}
