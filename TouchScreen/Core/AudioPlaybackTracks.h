/*
 * Exposes three kinds of audio track to Qt's property system. A listed track is fixed when made,
 * while the playing and recording tracks announce changes so that bindings refresh. A command on a
 * playing track leaves through requestStateChange, and the reported state comes back in through
 * setPlayState, whose one signal refreshes all four state properties.
 */
#pragma once

// The rows the USB audio pages show: a track of a folder's list, the track in
// a playback slot and the recording in progress. Made and owned by the audio
// playback back end; GUI thread only. A playing track's state changes only
// when the engine reports it: its actions ask for a change by signal.
#include "Common/PlaybackMessages.h"
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QString>

// "%1 bit / %2 kHz".
QString DepthRateText(int bitDepth, int sampleRate);
// Hours, minutes and seconds, two digits each at least: "01:02:08" for 3728.
QString CalculateTimeString(UWORD seconds);

// There are no setters and the properties are CONSTANT, so bindings do not read them again: a
// changed track needs a new object.
class cAudioPlaybackTrack : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ getName CONSTANT)
    Q_PROPERTY(int uniqueIndex READ getUniqueIndex CONSTANT)
    Q_PROPERTY(int durationSeconds READ getDurationSeconds CONSTANT)
    Q_PROPERTY(QString durationString READ getDurationString CONSTANT)
    Q_PROPERTY(QString depthRate READ getDepthRate CONSTANT)
public:
    cAudioPlaybackTrack(const QString& name, int uniqueIndex, int durationSeconds, int bitDepth, int sampleRate,
                        QObject* parent);

    QString getName() const { return mName; }
    int getUniqueIndex() const { return mUniqueIndex; }
    int getDurationSeconds() const { return mDurationSeconds; }
    QString getDurationString() const { return CalculateTimeString(UWORD(mDurationSeconds)); }
    QString getDepthRate() const { return DepthRateText(mBitDepth, mSampleRate); }

private:
    QString mName;
    // Kept as the maker gave it; nothing here checks that it is unique.
    int mUniqueIndex;
    int mDurationSeconds;
    // Depth and rate stay raw numbers; the text is formatted on each read of depthRate.
    int mBitDepth;
    int mSampleRate;
};

// The slot number is fixed for the object's life, while name, channel and state change under it. A
// new slot is Idle, on Mono1, with an empty name.
class cPlayingTrack : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ getName NOTIFY nameChanged)
    Q_PROPERTY(int channel READ getChannel NOTIFY channelChanged)
    Q_PROPERTY(int playState READ getPlayState NOTIFY playStateChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY playStateChanged)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY playStateChanged)
    Q_PROPERTY(bool isIdle READ isIdle NOTIFY playStateChanged)
public:
    cPlayingTrack(UBYTE slotNumber, QObject* parent);

    UBYTE getSlotNumber() const { return mSlotNumber; }
    QString getName() const { return mName; }
    int getChannel() const { return mChannel; }
    int getPlayState() const { return mState; }
    // The same value as getPlayState, but typed for C++ callers.
    cPlayback::ePlaybackState getState() const { return mState; }
    bool isPlaying() const { return mState == cPlayback::Playing; }
    bool isPaused() const { return mState == cPlayback::Paused; }
    bool isIdle() const { return mState == cPlayback::Idle; }

    void setName(const QString& name);
    void setPlayState(cPlayback::ePlaybackState state);
    void setChannel(cPlayback::eChannel channel);

public slots:
    void playPause();
    void stop();

signals:
    void nameChanged(QString name);
    void channelChanged();
    void playStateChanged(int state);
    // The state is a cPlayback::ePlaybackState sent as int, and the slot number lets one receiver
    // serve several slots.
    void requestStateChange(UBYTE slotNumber, int state);

private:
    UBYTE mSlotNumber;
    QString mName;
    cPlayback::eChannel mChannel = cPlayback::Mono1;
    // Written only by setPlayState, so isPlaying, isPaused and isIdle follow the last reported
    // state and not the last request.
    cPlayback::ePlaybackState mState = cPlayback::Idle;
};

// Unlike the playing track, this one has writable properties, and setState takes effect at once
// without a request.
class cRecordingTrack : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int state READ getState WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(int durationRecorded READ getDurationRecorded WRITE setDurationRecorded NOTIFY durationRecordedChanged)
    Q_PROPERTY(int timeAvailable READ getTimeAvailable WRITE setTimeAvailable NOTIFY timeAvailableChanged)
public:
    explicit cRecordingTrack(QObject* parent) : QObject(parent) {}

    int getState() const { return mState; }
    int getDurationRecorded() const { return mDurationRecorded; }
    int getTimeAvailable() const { return mTimeAvailable; }
    // Neither a property nor a slot, so a QML page has to compare state instead.
    bool isRecording() const { return mState == cPlayback::Recording; }

public slots:
    void setState(int state);
    void setDurationRecorded(int duration);
    void setTimeAvailable(int timeAvailable);

signals:
    void stateChanged();
    void durationRecordedChanged(UWORD duration);
    void timeAvailableChanged(UWORD timeAvailable);

private:
    // An int, as the writable property passes one. It starts at Ready, where a playing track
    // starts at Idle.
    int mState = cPlayback::Ready;
    UWORD mDurationRecorded = 0;
    UWORD mTimeAvailable = 0;
};
