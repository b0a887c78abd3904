// Change tracking and the scene-store updates of a stored status from the live settings.
#include "StageBox/Core/Mixer.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <memory>

namespace
{
typedef sInputSceneSafeRecallFilterBase tFlags;

// Holds mApplyingStatus for one update, whichever way it ends.
class cApplyingStatus
{
public:
    explicit cApplyingStatus(bool& flag) : mFlag(flag) { mFlag = true; }
    // Writes false rather than the value it found, so two holders of one flag must not nest: the
    // end of the inner one would drop the flag for the outer.
    ~cApplyingStatus() { mFlag = false; }
    cApplyingStatus(const cApplyingStatus&) = delete;
    cApplyingStatus& operator=(const cApplyingStatus&) = delete;

private:
    bool& mFlag;
};
} // namespace

void cMixer::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        UpdateAbsoluteStatus(message);
        return;
    case M_ALL_RELATIVE_UPDATE_CURRENT_STORE:
        UpdateRelativeStatus(message);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        SetTrackingChanges(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

// A switch in either direction also resets the change record of each channel, so what was recorded
// before it no longer counts in GetDirty. An empty message changes neither the switch nor the
// records.
void cMixer::SetTrackingChanges(const cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: tracking switch needs 1 byte, the message holds 0", GetName());
        return;
    }
    mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        mChangeRecords[channel].Reset();
    }
}

bool cMixer::GetDirty() const
{
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        if (mChangeRecords[channel].AreAnyFiltersSet())
        {
            return true;
        }
    }
    return false;
}

void cMixer::UpdateAbsoluteStatus(const cJVNetMessage& message)
{
    // With tracking off the records are not consulted and the update goes ahead. The refusal comes
    // before the flag is raised, and the requester gets M_REPLY_FAIL in place of a status.
    if (mTrackingChanges && !GetDirty())
    {
        SendReply(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        return;
    }
    cApplyingStatus applying(mApplyingStatus);
    std::unique_ptr<sInputAttributes[]> scratch(new sInputAttributes[mNumberOfChannels]);
    // Starts from the live settings, so a field that SetStatus leaves alone keeps its live value.
    std::copy(Live(), Live() + mNumberOfChannels, scratch.get());
    SetStatus(scratch.get(), message, true, false, 0);
    GetStatus(scratch.get(), message);
}

void cMixer::UpdateRelativeStatus(const cJVNetMessage& message)
{
    if (mTrackingChanges && !GetDirty())
    {
        SendReply(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        return;
    }
    cApplyingStatus applying(mApplyingStatus);
    std::unique_ptr<sInputAttributes[]> reference(new sInputAttributes[mNumberOfChannels]);
    std::unique_ptr<sInputAttributes[]> stored(new sInputAttributes[mNumberOfChannels]);
    std::unique_ptr<sInputAttributes[]> result(new sInputAttributes[mNumberOfChannels]);
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        reference[channel].Reset();
        stored[channel].Reset();
    }
    std::copy(Live(), Live() + mNumberOfChannels, result.get());
    // The value returned by the first pass is where the next two begin, so the reference must be
    // read first. stored and result are both read from that same place, one into reset entries and
    // the other over the live settings.
    const int second = SetStatus(reference.get(), message, true, true, 0);
    SetStatus(stored.get(), message, true, true, second);
    SetStatus(result.get(), message, true, false, second);
    PerformRelativeSceneUpdate(reference.get(), stored.get(), result.get());
    GetStatus(result.get(), message);
}

// Overwrites only the send, matrix and main levels whose guard flag is set; the rest of result
// stays as SetStatus left it. The flags are found by adding the bus number, so those of one kind
// must stay consecutive over kNumberOfMixes.
void cMixer::PerformRelativeSceneUpdate(const sInputAttributes* reference, const sInputAttributes* stored,
                                        sInputAttributes* result)
{
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        const sInputSceneSafeRecallFilterBase& guard = GetInputSceneSafeRecallFilterBase(true, channel);
        const sInputAttributes& live = mAttributes[channel];
        auto relative = [&](sGainXFade& level, const sGainXFade& r, const sGainXFade& l, const sGainXFade& s)
        { level.SetAtOnce(AddRelativeGain(r.mCurrentGain, l.mCurrentGain, s.mCurrentGain)); };
        for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
        {
            if (guard.IsSet(tFlags::SEND_LEVEL + bus))
            {
                relative(result[channel].mAuxGain[bus], reference[channel].mAuxGain[bus], live.mAuxGain[bus],
                         stored[channel].mAuxGain[bus]);
            }
            if (guard.IsSet(tFlags::MATRIX_LEVEL + bus))
            {
                relative(result[channel].mMatrixGain[bus], reference[channel].mMatrixGain[bus], live.mMatrixGain[bus],
                         stored[channel].mMatrixGain[bus]);
            }
        }
        if (guard.IsSet(tFlags::LEVEL))
        {
            relative(result[channel].mMainGain, reference[channel].mMainGain, live.mMainGain,
                     stored[channel].mMainGain);
        }
    }
}

// Gains count 256 to the dB, the scale on which -25344 is -99 dB. With reference 0, live -768 and
// stored -1536 the fader was pulled down 3 dB, so x is -2304, or -9 dB.
SWORD cMixer::AddRelativeGain(SWORD reference, SWORD live, SWORD stored)
{
    // An off level counts as -99 dB, so that a fader brought up from off adds to the stored level.
    constexpr int kOffAsLevel = -25344;
    constexpr int kCeiling = 2560;
    constexpr int kFloor = -25600;
    auto level = [](SWORD gain) { return gain <= kOff ? kOffAsLevel : int(gain); };
    // Summed as int, since two off levels already make -50688, below what an SWORD holds. Stored
    // off, live off and reference 0 give that sum, which lies under kFloor and returns kOff;
    // stored -2560, live 0 and an off reference give 22784, cut to kCeiling.
    const int x = level(stored) + level(live) - level(reference);
    if (x > kCeiling)
    {
        return kCeiling;
    }
    if (x < kFloor)
    {
        return kOff;
    }
    return SWORD(x);
}
