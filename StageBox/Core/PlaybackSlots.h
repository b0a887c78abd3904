#pragma once

// The playback slots and the record slot of the engine's playback manager:
// what a slot plays or records and its state. Nothing on this system runs a
// player or a recorder, so a slot changes state only when asked. Owned by the
// playback manager and used on the syscall thread; the manager's slot mutex
// guards its map of playback slots.
#include "Common/PlaybackMessages.h"
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QString>

class cPlaybackSlotBase : public QObject
{
    Q_OBJECT
public:
    cPlaybackSlotBase(UBYTE slotNumber, UWORD trackIndex, cPlayback::eChannel channel, const QString& trackName,
                      UWORD duration);
    ~cPlaybackSlotBase() override;

    virtual void RequestStateChange(cPlayback::ePlaybackState state) { mState = state; }

    UBYTE mSlotNumber;
    UWORD mTrackIndex;
    cPlayback::eChannel mChannel;
    cPlayback::ePlaybackState mState = cPlayback::Playing;
    QString mTrackName;
    UWORD mDuration;
};

class cStageBoxRecordSlot : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* FORMAT_S24_LE = "S24_3LE";
    static constexpr const char* kFileNameTemplate = "%1-Recording-at-%2.wav";
    // The largest recording file, 2,147,480,000 bytes, in bits.
    static constexpr qint64 kMaximumBitsPerFile = 17179840000LL;

    cStageBoxRecordSlot(int channels = 2, int sampleRate = 96000, int bitDepth = 24,
                        const QString& sampleFormat = FORMAT_S24_LE);

    // Seconds one file holds at this slot's format, truncated; 0 for a format without samples.
    UWORD GetMaximumSecondsPerFile() const { return mMaximumSecondsPerFile; }
    cPlayback::eRecordState GetState() const { return mState; }
    void ChangeState(cPlayback::eRecordState state);
    // No recorder runs here: nothing to start, stop or finish.
    void Start() {}
    void Stop() {}
    void Tick() {}

signals:
    void StateChanged();

private:
    int mChannels;
    int mSampleRate;
    int mBitDepth;
    QString mSampleFormat;
    UWORD mMaximumSecondsPerFile;
    cPlayback::eRecordState mState = cPlayback::Ready;
};
