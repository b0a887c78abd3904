/*
 * Answers a request that carries a stored mix status with that status brought up to date from the
 * live mixes. The message is read into scratch records that begin as copies of the live ones, and
 * the reply is built from these, not from mAttributes. In the relative form the message holds a
 * reference status followed by the stored one, and gains picked by the recall filters become
 * stored plus live minus reference. While tracking is on, a request is refused unless some change
 * record has a filter set.
 */
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/MixMixer.h"

#include <algorithm>
#include <memory>

// Each accepted message clears the change records, even one that repeats the current setting, so
// GetDirty() starts again from false. An empty message leaves both the flag and the records as
// they were.
void cMixMixer::SetTrackingChanges(const cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: change tracking needs 1 byte, the message holds 0", GetName());
        return;
    }
    mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
    for (sMixSceneSafeRecallFilter& record : mChangeRecords)
    {
        record.Reset();
    }
}

bool cMixMixer::GetDirty() const
{
    return std::any_of(std::begin(mChangeRecords), std::end(mChangeRecords),
                       [](const sMixSceneSafeRecallFilter& record) { return record.AreAnyFiltersSet(); });
}

// Moves the stored gain by the distance live has travelled from the reference: stored -512, live
// -1280 and reference -1024 give -768.
SWORD cMixMixer::AddRelativeGain(SWORD reference, SWORD live, SWORD stored)
{
    // Off takes part in the sum as -25344, so a move to or from off is still a finite distance.
    const auto counted = [](SWORD gain) { return gain <= kOff ? -25344 : int(gain); };
    const int x = counted(stored) + counted(live) - counted(reference);
    if (x > 2560)
    {
        return 2560;
    }
    // Exactly -25600 is kept as a level. Stored off with live at -1280 and reference 0 sums to
    // -26624 and becomes kOff.
    return x < -25600 ? kOff : SWORD(x);
}

// Result must already be filled, because gains whose filter is not set, and all fields other than
// gains, are left as they stand.
void cMixMixer::PerformRelativeSceneUpdate(const sMixAttributes* reference, const sMixAttributes* stored,
                                           sMixAttributes* result)
{
    for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
    {
        const sMixSceneSafeRecallFilter& guard = GetMixSceneSafeRecallFilter(mix);
        const sMixAttributes& live = mAttributes[mix];
        const auto relative = [&](sGainXFade& out, SWORD r, SWORD l, SWORD s) {
            out.SetAtOnce(AddRelativeGain(r, l, s));
        };
        if (guard.IsSet(sMixSceneSafeRecallFilter::LEVEL))
        {
            relative(result[mix].mMainGain, reference[mix].mMainGain.mCurrentGain, live.mMainGain.mCurrentGain,
                     stored[mix].mMainGain.mCurrentGain);
        }
        for (UBYTE d = 0; d < kNumberOfMixes; ++d)
        {
            // The filter numbers for sends run on from SEND_LEVEL in mix order, so SEND_LEVEL + 3
            // guards mAuxGain[3]; MATRIX_LEVEL works the same way.
            if (guard.IsSet(UWORD(sMixSceneSafeRecallFilter::SEND_LEVEL + d)))
            {
                relative(result[mix].mAuxGain[d], reference[mix].mAuxGain[d].mCurrentGain,
                         live.mAuxGain[d].mCurrentGain, stored[mix].mAuxGain[d].mCurrentGain);
            }
            if (guard.IsSet(UWORD(sMixSceneSafeRecallFilter::MATRIX_LEVEL + d)))
            {
                relative(result[mix].mMatrixGain[d], reference[mix].mMatrixGain[d].mCurrentGain,
                         live.mMatrixGain[d].mCurrentGain, stored[mix].mMatrixGain[d].mCurrentGain);
            }
        }
    }
}

void cMixMixer::UpdateAbsoluteStatus(const cJVNetMessage& message)
{
    UpdateStatus(message, false);
}

void cMixMixer::UpdateRelativeStatus(const cJVNetMessage& message)
{
    UpdateStatus(message, true);
}

void cMixMixer::UpdateStatus(const cJVNetMessage& message, bool relative)
{
    if (mTrackingChanges && !GetDirty())
    {
        SendReply(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        return;
    }
    // Stays raised while the scratch records are filled; a return added before it is lowered would
    // leave it set.
    mApplyingStatus = true;
    // Scratch records: copies of the live ones, or fresh ones laid out like them.
    const auto copyOfLive = [this]() {
        std::unique_ptr<sMixAttributes[]> records(new sMixAttributes[kNumberOfMixes]);
        std::copy(mAttributes, mAttributes + kNumberOfMixes, records.get());
        return records;
    };
    const auto resetLikeLive = [this]() {
        std::unique_ptr<sMixAttributes[]> records(new sMixAttributes[kNumberOfMixes]);
        for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
        {
            sMixAttributes& r = records[mix];
            r.mMixType = mAttributes[mix].mMixType;
            r.mNumber = mAttributes[mix].mNumber;
            // Type and number are in place before Reset() runs, while mStereo and mLeft follow it
            // so that the live values stand whatever it writes.
            r.Reset(mMixerConfiguration.mMainMixMode);
            r.mStereo = mAttributes[mix].mStereo;
            r.mLeft = mAttributes[mix].mLeft;
        }
        return records;
    };
    std::unique_ptr<sMixAttributes[]> result = copyOfLive();
    if (!relative)
    {
        SetStatus(result.get(), message, false, 0);
    }
    else
    {
        std::unique_ptr<sMixAttributes[]> reference = resetLikeLive();
        std::unique_ptr<sMixAttributes[]> stored = resetLikeLive();
        // A refused reference leaves no way to find the stored status: the live values are answered.
        const int second = SetStatus(reference.get(), message, true, 0);
        if (second > 0)
        {
            SetStatus(stored.get(), message, true, second);
            // Stored and result are both read from that same place, and this must precede the
            // relative step, which overwrites the selected gains.
            SetStatus(result.get(), message, false, second);
            PerformRelativeSceneUpdate(reference.get(), stored.get(), result.get());
        }
    }
    mApplyingStatus = false;
    GetStatus(result.get(), message);
}
