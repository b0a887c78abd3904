/*
 * Sets up the slots, works out how many seconds one recording file can hold, and signals a record
 * state when it differs from the last.
 */
#include "StageBox/Core/PlaybackSlots.h"

#include <algorithm>

cPlaybackSlotBase::cPlaybackSlotBase(UBYTE slotNumber, UWORD trackIndex, cPlayback::eChannel channel,
                                     const QString& trackName, UWORD duration)
    : mSlotNumber(slotNumber), mTrackIndex(trackIndex), mChannel(channel), mTrackName(trackName), mDuration(duration)
{
}

cPlaybackSlotBase::~cPlaybackSlotBase() = default;

namespace
{
UWORD SecondsPerFile(int channels, int sampleRate, int bitDepth)
{
    // Widened first, so the product can't overflow an int. Two channels at 96000 Hz and 24 bits
    // make 4,608,000 bits per second, hence 3728 seconds.
    const qint64 bitsPerSecond = qint64(channels) * sampleRate * bitDepth;
    if (bitsPerSecond <= 0)
    {
        return 0;
    }
    return UWORD(std::min<qint64>(cStageBoxRecordSlot::kMaximumBitsPerFile / bitsPerSecond, 0xFFFF));
}
} // namespace

cStageBoxRecordSlot::cStageBoxRecordSlot(int channels, int sampleRate, int bitDepth, const QString& sampleFormat)
    : mChannels(channels), mSampleRate(sampleRate), mBitDepth(bitDepth), mSampleFormat(sampleFormat),
      mMaximumSecondsPerFile(SecondsPerFile(channels, sampleRate, bitDepth))
{
}

void cStageBoxRecordSlot::ChangeState(cPlayback::eRecordState state)
{
    if (state != mState)
    {
        // Stored before the signal, so a directly connected receiver reads the new state.
        mState = state;
        emit StateChanged();
    }
}
