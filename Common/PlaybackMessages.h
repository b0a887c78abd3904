#pragma once

// What the engine's "Playback Manager" and the touch screen's "USB Audio
// Manager Playback" say to each other: the folder, slot and mode numbers, the
// parameter and request methods, and one writer and reader per message that
// carries more than a byte. Pure functions of their arguments; any thread.
#include "JVNet/Core/Types.h"

#include <QMap>
#include <QMetaType>
#include <QString>

class cJVNetMessage;

// The three folders of tracks, by their wire number.
enum eAudioDirectories : UBYTE
{
    AUDIO_DIRECTORY_TRACKS = 0,
    AUDIO_DIRECTORY_RECORDINGS = 1,
    AUDIO_DIRECTORY_USB = 2,
};
constexpr int kNumberOfAudioDirectories = 3;

enum eUSBAudioPlaybackMode : UBYTE
{
    PLAYBACK_MODE_PLAY_SINGLE = 0,
    PLAYBACK_MODE_PLAY_ALL = 1,
    PLAYBACK_MODE_REPEAT_SINGLE = 2,
    PLAYBACK_MODE_REPEAT_ALL = 3,
};
constexpr UBYTE kNumberOfPlaybackModes = 4;

// The value of an error report.
enum ePlaybackManagerTask : UBYTE
{
    PLAYBACK_TASK_TRACK_NOT_FOUND = 0,
    PLAYBACK_TASK_COPY_FAILED = 2,
    PLAYBACK_TASK_DELETE_FAILED = 3,
    PLAYBACK_TASK_NO_ERROR = 4,
};

class cPlayback
{
public:
    cPlayback() = delete;

    enum eChannel : UBYTE
    {
        Mono1 = 0,
        Mono2 = 1,
    };
    enum ePlaybackState : UBYTE
    {
        Playing = 0,
        Paused = 1,
        Idle = 2,
    };
    enum eRecordState : UBYTE
    {
        Ready = 0,
        Recording = 1,
    };
};

namespace nPlaybackMessages
{
// Parameters, on both objects.
constexpr UWORD TRACK_LIST = 0x1000;
constexpr UWORD PLAYLIST_MODE = 0x1001;
constexpr UWORD PLAYBACK_STATE = 0x1002;
constexpr UWORD RECORDING_STATE = 0x1003;
constexpr UWORD DISK_USAGE = 0x1004;
constexpr UWORD ERROR_REPORT = 0x1005;
constexpr UWORD COPY_PROGRESS = 0x1006;
constexpr UWORD PLAY_REQUEST = 0x1007;
constexpr UWORD UNUSED_REQUEST = 0x1008;
constexpr UWORD SLOT_STATE_REQUEST = 0x1009;
constexpr UWORD START_RECORDING = 0x100A;
constexpr UWORD STOP_RECORDING = 0x100B;
constexpr UWORD USB_PRESENT = 0x100C;
constexpr UWORD kNumberOfParameters = 14;

// Requests to the manager.
constexpr UWORD REFRESH_FOLDER = 0x100;
constexpr UWORD DELETE_TRACK = 0x101;
constexpr UWORD COPY_TRACK = 0x102;
constexpr UWORD DELETE_ALL_TRACKS = 0x103;

// Copy progress while no copy runs.
constexpr UBYTE kNoCopyRunning = 100;

// Fixed bytes of each message before its name, or in all.
constexpr UWORD kTrackListHeaderLength = 3;
constexpr UWORD kTrackListEntryLength = 7;
constexpr UWORD kPlaybackStateLength = 7;
constexpr UWORD kRecordingStateLength = 7;
constexpr UWORD kDiskUsageLength = 11;

bool IsAudioDirectory(UBYTE folder);

// One row of a track list as it travels; the sample rate in Hz.
struct sTrackEntry
{
    UWORD mIndex = 0;
    int mDuration = 0;
    int mBitDepth = 0;
    int mSampleRate = 0;
    QString mName;
};

// Starts a track list of the folder in the message; AppendTrackEntry adds rows while they fit, and
// false (with a trace) for the first that does not, which the writer then stops at so the list is cut,
// never wrapped. The count is kept right in either case.
void StartTrackList(cJVNetMessage& message, UBYTE folder);
bool AppendTrackEntry(cJVNetMessage& message, const sTrackEntry& entry);

// A name at the offset that ends within the message, read as UTF-8; false when no NUL ends it there.
// next is the offset after its NUL.
bool ReadName(const cJVNetMessage& message, int offset, QString& name, int& next);

// False, with a trace, for a short message, a folder out of range or a row that runs past the message;
// rows before a bad one are kept. Sample rates come back in Hz.
bool ReadTrackList(const cJVNetMessage& message, UBYTE& folder, QMap<UWORD, sTrackEntry>& tracks);

struct sPlaybackState
{
    UBYTE mSlot = 0;
    UWORD mTrackIndex = 0;
    UBYTE mChannel = cPlayback::Mono1;
    UBYTE mState = cPlayback::Idle;
    UWORD mDuration = 0;
    QString mName;
};
void WritePlaybackState(cJVNetMessage& message, const sPlaybackState& state);
bool ReadPlaybackState(const cJVNetMessage& message, sPlaybackState& state);

struct sRecordingState
{
    UBYTE mState = cPlayback::Ready;
    UWORD mSecondsRecorded = 0;
    UWORD mTimeAvailable = 0;
    UWORD mMaximumSecondsPerFile = 0;
};
void WriteRecordingState(cJVNetMessage& message, const sRecordingState& state);
bool ReadRecordingState(const cJVNetMessage& message, sRecordingState& state);

struct sDiskUsage
{
    UBYTE mFolder = 0;
    SLONG mKBUsed = 0;
    SLONG mKBFree = 1;
    UWORD mApproximateRecordingTime = 0;
};
void WriteDiskUsage(cJVNetMessage& message, const sDiskUsage& usage);
bool ReadDiskUsage(const cJVNetMessage& message, sDiskUsage& usage);
} // namespace nPlaybackMessages
