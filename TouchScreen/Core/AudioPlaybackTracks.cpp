/*
 * Formats and updates the values behind the audio track rows. The setters compare first, store
 * second and emit last, so a repeated value causes no signal and a listener that reads back sees
 * the new value. playPause and stop leave the state untouched: they emit requestStateChange, and
 * the row moves on when setPlayState is called.
 */
#include "TouchScreen/Core/AudioPlaybackTracks.h"

QString DepthRateText(int bitDepth, int sampleRate)
{
    // Single precision and six significant digits at most: 44100 Hz reads "44.1", 48000 Hz "48".
    const float kiloHertz = float(sampleRate) / 1000.0f;
    return QStringLiteral("%1 bit / %2 kHz").arg(bitDepth).arg(QString::number(double(kiloHertz), 'g', 6));
}

QString CalculateTimeString(UWORD seconds)
{
    // Hours are not wrapped. 7325 gives 2 hours, 122 % 60 = 2 minutes and 5 seconds: "02:02:05".
    const int hours = seconds / 3600;
    const int minutes = (seconds / 60) % 60;
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

cAudioPlaybackTrack::cAudioPlaybackTrack(const QString& name, int uniqueIndex, int durationSeconds, int bitDepth,
                                         int sampleRate, QObject* parent)
    : QObject(parent), mName(name), mUniqueIndex(uniqueIndex), mDurationSeconds(durationSeconds),
      mBitDepth(bitDepth), mSampleRate(sampleRate)
{
}

cPlayingTrack::cPlayingTrack(UBYTE slotNumber, QObject* parent) : QObject(parent), mSlotNumber(slotNumber) {}

void cPlayingTrack::setName(const QString& name)
{
    if (name != mName)
    {
        mName = name;
        emit nameChanged(mName);
    }
}

void cPlayingTrack::setPlayState(cPlayback::ePlaybackState state)
{
    if (state != mState)
    {
        mState = state;
        emit playStateChanged(mState);
    }
}

void cPlayingTrack::setChannel(cPlayback::eChannel channel)
{
    if (channel != mChannel)
    {
        mChannel = channel;
        emit channelChanged();
    }
}

// Switches between Playing and Paused only. In any other state, Idle included, nothing is emitted,
// so this cannot start an idle slot.
void cPlayingTrack::playPause()
{
    if (mState == cPlayback::Paused)
    {
        emit requestStateChange(mSlotNumber, cPlayback::Playing);
    }
    else if (mState == cPlayback::Playing)
    {
        emit requestStateChange(mSlotNumber, cPlayback::Paused);
    }
}

void cPlayingTrack::stop()
{
    if (mState != cPlayback::Idle)
    {
        emit requestStateChange(mSlotNumber, cPlayback::Idle);
    }
}

void cRecordingTrack::setState(int state)
{
    if (state != mState)
    {
        mState = state;
        emit stateChanged();
    }
}

void cRecordingTrack::setDurationRecorded(int duration)
{
    // Compared after the cast because the field holds the cast value; a raw int that UWORD cannot
    // hold would differ on every call and signal each time.
    if (UWORD(duration) != mDurationRecorded)
    {
        mDurationRecorded = UWORD(duration);
        emit durationRecordedChanged(mDurationRecorded);
    }
}

void cRecordingTrack::setTimeAvailable(int timeAvailable)
{
    if (UWORD(timeAvailable) != mTimeAvailable)
    {
        mTimeAvailable = UWORD(timeAvailable);
        emit timeAvailableChanged(mTimeAvailable);
    }
}
