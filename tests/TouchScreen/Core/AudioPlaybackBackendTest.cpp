// The touch screen's audio playback back end against the engine's real
// playback manager over a registry, with track files in a temporary folder:
// the mirrored track lists and their texts, the play-list stepping on when a
// track ends, navigation, the clocks, recording, and the manager's reports.
#include "TouchScreen/Core/AudioPlaybackBackend.h"

#include "Common/PlaybackMessages.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "StageBox/Core/PlaybackManager.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/FileTestHelpers.h"
#include "tests/Support/RecordedMessages.h"
#include "tests/TouchScreen/Core/ClientFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

using namespace nPlaybackMessages;

namespace
{
typedef cAudioPlaybackBackend tBackend;

// Each value is narrowed to one byte, so message enums and plain numbers can be mixed when a test
// spells out the data it expects; values must lie in 0 to 255 to survive the cast.
QByteArray Bytes(std::initializer_list<int> bytes)
{
    QByteArray data;
    for (const int byte : bytes)
    {
        data.append(char(byte));
    }
    return data;
}

QByteArray DataOfMessage(const cJVNetMessage& message)
{
    // The constructor with a length copies exactly that many bytes, zero bytes included, so the
    // result stays valid after the message is gone.
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

// One manager and one back end, linked as the system builder links them, and a player stand-in
// that hears the play requests and reports the slot's state through the manager.
class cPlaybackRig
{
public:
    // Builds the folders first, then the objects, then their links, because the manager is to find
    // the three tracks when it starts. The recordings folder is only named here, not created, and
    // its list starts empty.
    explicit cPlaybackRig(const QString& folder)
        : mTracks(folder + "/Tracks/"), mRecordings(folder + "/Recordings/"), mDrive(folder + "/Drive/")
    {
        // Rigs made one after the other in a test share this folder. Wiping it keeps a deleted
        // track, a recording or a stored setting of one case from showing in the next.
        QDir(folder).removeRecursively();
        QDir().mkpath(mTracks);
        QDir().mkpath(mDrive);
        // The tests count on these files giving the unique indices 1 to 3 and names without the
        // number, so row 2 of the list is index 3, "c.wav". A different number of files would
        // shift most expectations below.
        for (const char* name : {"00001 - a.wav", "00002 - b.wav", "00003 - c.wav"})
        {
            WriteFile(mTracks, name, "x");
        }
        mStorage = std::make_unique<cNonVolatileStorageManager>(folder + "/SRAM", 0x10000, false, true);
        // Stays locked to the end of the constructor, so the objects are made and linked as one
        // step with regard to the registry's polling.
        cSyscallMessagesPollLocker pollLock;
        // The drive folder is passed as a function that reads mDrive through this rig at each
        // call. The rig must therefore stay at its address, which MakeRig ensures by holding it in
        // a unique_ptr.
        mManager = std::make_unique<cPlaybackManager>(
            *mStorage, sPlaybackFolders{mTracks, mRecordings, [this] { return mDrive; }});
        mBackend = std::make_unique<tBackend>("", nullptr);
        mPlayer = MakeRecorder("Player Stand-in", kNumberOfParameters);
        // These parameters flow from the manager to the back end. Sending the current value at
        // once is what fills the back end's track lists without a request.
        for (const UWORD method : {DISK_USAGE, TRACK_LIST, PLAYBACK_STATE, RECORDING_STATE, PLAYLIST_MODE,
                                   ERROR_REPORT, COPY_PROGRESS})
        {
            // Lists and slot states are only reported by the manager, so the back end gets no way
            // back for them. The other four, such as the play-list mode, can also be sent from the
            // back end to the manager.
            const bool bothWays = method != TRACK_LIST && method != PLAYBACK_STATE && method != RECORDING_STATE;
            Link(*mManager, method, *mBackend, bothWays, true);
        }
        // Requests take two hops, from back end to manager and from manager to player, so what the
        // player hears has really passed through the manager. No current value is sent, which
        // keeps a new rig's player free of requests nobody made.
        for (const UWORD method : {PLAY_REQUEST, SLOT_STATE_REQUEST, START_RECORDING, STOP_RECORDING})
        {
            Link(*mBackend, method, *mManager, false, false);
            Link(*mManager, method, *mPlayer, false, false);
        }
    }
    // The objects are reset by hand because the members would otherwise be destroyed after this
    // body, when the lock is already released. They go in the reverse order of their making.
    ~cPlaybackRig()
    {
        cSyscallMessagesPollLocker pollLock;
        mPlayer.reset();
        mBackend.reset();
        mManager.reset();
    }

    // Both ends use the same method number. Only the forward link can send its current value, so a
    // two-way link starts out with the publisher's value and not the subscriber's.
    static void Link(cNetObject& publisher, UWORD method, cNetObject& subscriber, bool bothWays, bool sendCurrent)
    {
        EXPECT_TRUE(publisher.AddObjectToInformList(kLocalConnection, subscriber.GetHandle(), method, method, 0,
                                                    sendCurrent ? 1 : 0, false));
        if (bothWays)
        {
            EXPECT_TRUE(subscriber.AddObjectToInformList(kLocalConnection, publisher.GetHandle(), method, method, 0,
                                                         0, false));
        }
    }
    // The manager finds itself by name for the back end's requests.
    void Find()
    {
        {
            // The inner scope gives the lock back before Settle polls the router for the answer to
            // the search.
            cSyscallMessagesPollLocker pollLock;
            mBackend->SeekObject(cPlaybackManager::kName);
        }
        Settle();
    }
    // One delivery can queue a Qt event and that event another message, so the two are run in
    // turn, with eight rounds for chains of several hops. It does not wait for the manager's file
    // worker; tests that need its result wrap this in WaitUntil.
    static void Settle()
    {
        for (int round = 0; round < 8; ++round)
        {
            gRegistryRouter->SyscallPoll();
            QCoreApplication::processEvents();
        }
    }
    // The slot's state as the engine would report it.
    void Report(cPlayback::ePlaybackState state, const QString& name, UWORD duration = 100)
    {
        // The report is sent to the manager and reaches the back end only over the PLAYBACK_STATE
        // link. The channel is Mono1 whatever channel the play-list was started on.
        cJVNetMessage message;
        WritePlaybackState(message, {0, 0, cPlayback::Mono1, UBYTE(state), duration, name});
        mPlayer->Send(kLocalConnection, mManager->GetHandle(), PLAYBACK_STATE, DataOfMessage(message));
        Settle();
    }
    // The track indices the back end asked to play since the last look, and its state requests.
    std::vector<int> PlayRequests(std::vector<QByteArray>* stateRequests = nullptr)
    {
        // Taking empties the player's record, so both kinds of request must be read from this one
        // take. A caller who wants the state requests has to pass the vector now, as a second call
        // would find nothing.
        const auto heard = TakeParameters(*mPlayer);
        std::vector<int> indices;
        for (const QByteArray& data : DataOf(heard, PLAY_REQUEST))
        {
            // Bytes 2 and 3 hold the track index, high byte first: 1 and 2 give 258. The UBYTE
            // casts matter because a plain char may be signed, and a low byte of 200 would then
            // come out as -56.
            indices.push_back((UBYTE(data[2]) << 8) | UBYTE(data[3]));
        }
        if (stateRequests != nullptr)
        {
            *stateRequests = DataOf(heard, SLOT_STATE_REQUEST);
        }
        return indices;
    }
    // Reads the live list of folder 0, so after a deletion the same row can give another name. The
    // row must exist in the list.
    QString RowName(int row) const { return mBackend->TrackList(0)->at(row)->getName(); }

    QString mTracks;
    QString mRecordings;
    QString mDrive;
    // Not reset in the destructor, so it is destroyed with the members, after the manager that was
    // built on it.
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cPlaybackManager> mManager;
    std::unique_ptr<tBackend> mBackend;
    std::unique_ptr<cRecordingObject> mPlayer;
};

class AudioPlaybackBackendTest : public cClientFixture
{
protected:
    void SetUp() override
    {
        cClientFixture::SetUp();
        // A fatal failure here keeps the test body from running, so no rig is built on an unusable
        // path.
        ASSERT_TRUE(mFolder.isValid());
    }
    // Every rig gets the same folder and its constructor wipes it, so a test must let go of one
    // rig before making the next. The Settle delivers the first track lists; before it the back
    // end may still show none.
    std::unique_ptr<cPlaybackRig> MakeRig()
    {
        auto rig = std::make_unique<cPlaybackRig>(mFolder.filePath("Rig"));
        rig->Settle();
        return rig;
    }
    QTemporaryDir mFolder;
};

TEST_F(AudioPlaybackBackendTest, MirrorsTheManagersTrackListsWithTheirTexts)
{
    auto rig = MakeRig();
    tBackend& backend = *rig->mBackend;
    ASSERT_EQ(backend.TrackList(0)->size(), 3);
    EXPECT_EQ(rig->RowName(0), "a.wav");
    EXPECT_EQ(backend.TrackList(0)->at(2)->getUniqueIndex(), 3);
    EXPECT_EQ(backend.TrackList(1)->size(), 0);
    // Nothing reads a track's format here.
    EXPECT_EQ(backend.TrackList(0)->at(0)->getDepthRate(), "0 bit / 0 kHz");
    EXPECT_EQ(backend.labelForUniqueIndex(0, 2), "b.wav");
    // An index that is not in the folder gives a fixed text instead of an empty one, while the
    // position lookups below answer -1, for an unknown folder as well as an unknown track.
    EXPECT_EQ(backend.labelForUniqueIndex(0, 9), "<Track deleted>");
    EXPECT_EQ(backend.positionForUniqueIndex(0, 3), 2);
    EXPECT_EQ(backend.positionForUniqueIndex(0, 9), -1);
    EXPECT_EQ(backend.positionForUniqueIndex(7, 1), -1);
    EXPECT_EQ(qobject_cast<cAudioPlaybackTrack*>(backend.getCurrentlySelected())->getName(), "a.wav");
    EXPECT_EQ(backend.getErrorReceived(), PLAYBACK_TASK_NO_ERROR);
    EXPECT_EQ(backend.getProgress(), 100);
    EXPECT_EQ(backend.getKBytesFree(), 0);

    // A new file in the folder shows once the page asks for a refresh.
    rig->Find();
    WriteFile(rig->mTracks, "new.mp3", "x");
    backend.newTrack(0);
    rig->Settle();
    ASSERT_EQ(backend.TrackList(0)->size(), 4);
    // The file has no number in its name and gets the next free index, 4 after 1 to 3. The lookup
    // without a folder uses the current one, which is still folder 0.
    EXPECT_EQ(backend.labelForUniqueIndexCurrent(4), "new.mp3");
}

TEST(AudioPlaybackTexts, DepthRateAndTimeTexts)
{
    // The fraction shows only as far as it is needed: 48000 gives "48", 44100 gives "44.1" and
    // 22050 gives "22.05".
    const std::vector<std::pair<std::pair<int, int>, std::string>> rates = {
        {{16, 44100}, "16 bit / 44.1 kHz"}, {{24, 48000}, "24 bit / 48 kHz"}, {{24, 96000}, "24 bit / 96 kHz"},
        {{32, 88200}, "32 bit / 88.2 kHz"}, {{16, 22050}, "16 bit / 22.05 kHz"}};
    for (const auto& rate : rates)
    {
        EXPECT_EQ(DepthRateText(rate.first.first, rate.first.second).toStdString(), rate.second);
    }
    // 3728 is 1 x 3600 + 2 x 60 + 8, hence "01:02:08". 65535, the largest UWORD, is 18 hours, 12
    // minutes and 15 seconds, so the hours need no wrap at a day.
    const std::vector<std::pair<UWORD, std::string>> times = {
        {0, "00:00:00"}, {9, "00:00:09"}, {61, "00:01:01"}, {3728, "01:02:08"}, {65535, "18:12:15"}};
    for (const auto& time : times)
    {
        EXPECT_EQ(CalculateTimeString(time.first).toStdString(), time.second);
    }
}

// ---------------------------------------------------------------- the play-list

struct sPlayListCase
{
    const char* mWhat;
    // As the case texts show, 0 is Play Single, 1 Play All, 2 Repeat Single and 3 Repeat All.
    int mMode;
    int mStartRow;
    // 0 none, 1 forward, -1 backward, pressed while the track plays.
    int mNavigate;
    // A track index deleted while the track plays; 0 none.
    int mDelete;
    // Track indices counted from 1, while rows count from 0; empty when nothing more is to be
    // played.
    std::vector<int> mRequestedAtEnd;
    // A Play All that has run out stands one past the last row, 3 for three tracks; a Play Single
    // that stops keeps its row.
    int mPositionAfter;
};

TEST_F(AudioPlaybackBackendTest, ThePlayListStepsOnByItsModeWhenATrackEnds)
{
    // In the deletion case row 2 plays while track 1 goes. Tracks 2 and 3 then fill rows 0 and 1,
    // row 2 no longer exists, and the list falls back to row 0, which now holds track 2.
    // Navigation stops at both ends even in Repeat All: forward on the last row asks for track 3
    // again, whereas the track's natural end wraps to track 1.
    const sPlayListCase cases[] = {
        {"Repeat All wraps to the first row", 3, 2, 0, 0, {1}, 0},
        {"Play All ends after the last row", 1, 2, 0, 0, {}, 3},
        {"Play All goes to the next row", 1, 0, 0, 0, {2}, 1},
        {"Play Single stops", 0, 0, 0, 0, {}, 0},
        {"Play Single skips forward", 0, 0, 1, 0, {2}, 1},
        {"Play Single skips back, not below the first", 0, 0, -1, 0, {1}, 0},
        {"Repeat Single plays its row again", 2, 1, 0, 0, {2}, 1},
        {"Repeat Single forward, not beyond the last", 2, 2, 1, 0, {3}, 2},
        {"Repeat Single beyond the list after a deletion", 2, 2, 0, 1, {2}, 0},
        {"Play All back from the first row replays it", 1, 0, -1, 0, {1}, 0},
        {"Repeat All forward on the last row plays it again", 3, 2, 1, 0, {3}, 2},
    };
    for (const sPlayListCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        auto rig = MakeRig();
        rig->Find();
        tBackend& backend = *rig->mBackend;
        backend.startPlayingPlaylist(0, cPlayback::Mono1, c.mStartRow, c.mMode);
        ASSERT_EQ(rig->PlayRequests(), std::vector<int>{c.mStartRow + 1});
        EXPECT_TRUE(backend.IsPlayListActive());
        rig->Report(cPlayback::Playing, rig->RowName(c.mStartRow));
        EXPECT_TRUE(backend.isPlaying());
        if (c.mDelete != 0)
        {
            backend.deleteTrack(0, c.mDelete);
            // Answered once the manager's file worker has removed the track.
            EXPECT_TRUE(WaitUntil([&] {
                rig->Settle();
                return backend.TrackList(0)->size() == 2;
            }));
        }
        if (c.mNavigate != 0)
        {
            // Navigating during a track sends no play request. It asks for Idle, and the chosen
            // row is requested only once the Idle report below arrives, so a new track never
            // overtakes the stop.
            backend.navigatePlayList(c.mNavigate < 0);
            std::vector<QByteArray> stateRequests;
            EXPECT_TRUE(rig->PlayRequests(&stateRequests).empty());
            EXPECT_EQ(stateRequests, std::vector<QByteArray>{Bytes({0, cPlayback::Idle})});
        }
        // The name is row 0's whichever track was playing; it is the Idle state that makes the
        // list step on.
        rig->Report(cPlayback::Idle, rig->RowName(0));
        EXPECT_EQ(rig->PlayRequests(), c.mRequestedAtEnd);
        EXPECT_EQ(backend.PlayListPosition(), c.mPositionAfter);
        // A request for the next track does not count as playing; that takes another Playing
        // report.
        EXPECT_FALSE(backend.isPlaying());
    }
}

TEST_F(AudioPlaybackBackendTest, APlayListStartsOnlyOnARowOfItsFolderAndEndsWithAnEmptyFolder)
{
    auto rig = MakeRig();
    tBackend& backend = *rig->mBackend;
    // With three tracks, 3 is the first row past the end. A refused start must send nothing, even
    // in Repeat All, where a wrapped row might look reasonable.
    for (const int row : {-1, 3, 100})
    {
        backend.startPlayingPlaylist(0, cPlayback::Mono1, row, PLAYBACK_MODE_REPEAT_ALL);
        EXPECT_TRUE(rig->PlayRequests().empty()) << row;
    }
    backend.startPlayingPlaylist(5, cPlayback::Mono1, 0, PLAYBACK_MODE_REPEAT_ALL);
    EXPECT_TRUE(rig->PlayRequests().empty());
    EXPECT_FALSE(backend.IsPlayListActive());

    backend.startPlayingPlaylist(0, cPlayback::Mono2, 0, PLAYBACK_MODE_REPEAT_ALL);
    EXPECT_EQ(rig->PlayRequests(), std::vector<int>{1});
    rig->Report(cPlayback::Playing, "a.wav");
    rig->Find();
    backend.DeleteAllTracksConfirmed();
    // The manager's file worker removes the tracks; its answer comes back through the registry.
    EXPECT_TRUE(WaitUntil([&] {
        rig->Settle();
        return QDir(rig->mTracks).entryList(QDir::Files).isEmpty();
    }));
    // The files can be gone before the manager's answer has been delivered, so the queue is run
    // once more before looking at the requests.
    rig->Settle();
    std::vector<QByteArray> stateRequests;
    EXPECT_TRUE(rig->PlayRequests(&stateRequests).empty());
    // Once its folder is empty the back end asks by itself for the playing slot to stop.
    EXPECT_EQ(stateRequests, std::vector<QByteArray>{Bytes({0, cPlayback::Idle})});
    EXPECT_TRUE(QDir(rig->mTracks).entryList(QDir::Files).isEmpty());
    // Repeat All would normally choose another row here. With no rows left the play-list ends and
    // asks for nothing.
    rig->Report(cPlayback::Idle, "a.wav");
    EXPECT_FALSE(backend.IsPlayListActive());
    EXPECT_TRUE(rig->PlayRequests().empty());
}

// ---------------------------------------------------------------- clocks

TEST_F(AudioPlaybackBackendTest, ThePlaybackClockRunsWhileATrackPlaysAndHoldsWhilePaused)
{
    auto rig = MakeRig();
    tBackend& backend = *rig->mBackend;
    backend.startPlayingPlaylist(0, cPlayback::Mono1, 1, PLAYBACK_MODE_PLAY_SINGLE);
    rig->Report(cPlayback::Playing, "b.wav", 10);
    EXPECT_TRUE(backend.IsPlaybackClockRunning());
    EXPECT_EQ(backend.getPlaybackRemainingTime(), "00:00:10");
    // The new track is the selected row of its folder.
    EXPECT_EQ(backend.getCurrentTrackIndex(), 1);
    // Called directly as one tick of the clock, so the test need not wait a real second.
    backend.TimePlaybackSlot();
    EXPECT_EQ(backend.getPlaybackElapsedTime(), "00:00:01");
    EXPECT_EQ(backend.getPlaybackRemainingTime(), "00:00:09");
    rig->Report(cPlayback::Paused, "b.wav", 10);
    // A tick while paused changes nothing, and the paused track still counts as one that is
    // playing.
    backend.TimePlaybackSlot();
    EXPECT_EQ(backend.getPlaybackElapsedTime(), "00:00:01");
    EXPECT_EQ(backend.getCurrentlyPlayingCount(), 1);
    // Its actions ask; only the report changes the state.
    rig->PlayRequests();
    rig->Find();
    backend.PlayingTrack()->playPause();
    std::vector<QByteArray> stateRequests;
    rig->PlayRequests(&stateRequests);
    // The second byte is the state asked for. The same action on a paused track asks for Playing,
    // and the track stays paused until a report says otherwise.
    EXPECT_EQ(stateRequests, std::vector<QByteArray>{Bytes({0, cPlayback::Playing})});
    EXPECT_TRUE(backend.PlayingTrack()->isPaused());
    rig->Report(cPlayback::Idle, "b.wav", 10);
    EXPECT_FALSE(backend.IsPlaybackClockRunning());
    EXPECT_EQ(backend.getPlaybackElapsedTime(), "00:00:00");
    EXPECT_EQ(backend.getCurrentlyPlayingCount(), 0);
}

TEST_F(AudioPlaybackBackendTest, ARecordingCountsDownToTheSplitAndStopsItselfWhenTimeRunsOut)
{
    auto rig = MakeRig();
    rig->Find();
    tBackend& backend = *rig->mBackend;
    // The numbers are the seconds elapsed, the seconds left on the system and the length of one
    // file. The file's countdown takes the smaller of the last two, so 100 and 3728 both show
    // 00:01:40.
    backend.SlotRecordingStateChangedSlot(cPlayback::Recording, 0, 100, 3728);
    EXPECT_TRUE(backend.isRecording());
    EXPECT_TRUE(backend.IsRecordClockRunning());
    EXPECT_EQ(backend.getRecordRemainingTimeFile(), "00:01:40");
    EXPECT_EQ(backend.getRecordRemainingTimeSystem(), "00:01:40");
    // 99 ticks leave one second, and no stop may have been sent yet. The hundredth brings the time
    // to zero, stops the clock and sends one stop request.
    for (int second = 0; second < 99; ++second)
    {
        backend.TimeRecordSlot();
    }
    EXPECT_TRUE(DataOf(TakeParameters(*rig->mPlayer), STOP_RECORDING).empty());
    backend.TimeRecordSlot();
    EXPECT_EQ(backend.getRecordElapsedTime(), "00:01:40");
    EXPECT_FALSE(backend.isRecordAvailable());
    EXPECT_FALSE(backend.IsRecordClockRunning());
    EXPECT_EQ(DataOf(TakeParameters(*rig->mPlayer), STOP_RECORDING).size(), 1u);

    // The end of the recording brings its file into the recordings list.
    WriteFile(rig->mRecordings, "Show-Recording-at-1.wav", "x");
    // The file must be on disk before this call, because the change from Recording to Ready is
    // what makes the back end have the recordings folder read again.
    backend.SlotRecordingStateChangedSlot(cPlayback::Ready, 100, 0, 3728);
    rig->Settle();
    EXPECT_FALSE(backend.isRecording());
    ASSERT_EQ(backend.TrackList(1)->size(), 1);
    EXPECT_EQ(backend.TrackList(1)->at(0)->getName(), "Show-Recording-at-1.wav");
}

TEST_F(AudioPlaybackBackendTest, TheSplitClockRestartsAtTheNextFilesLength)
{
    auto rig = MakeRig();
    tBackend& backend = *rig->mBackend;
    backend.SlotRecordingStateChangedSlot(cPlayback::Recording, 0, 5000, 3);
    EXPECT_EQ(backend.getRecordRemainingTimeFile(), "00:00:03");
    for (int second = 0; second < 3; ++second)
    {
        backend.TimeRecordSlot();
    }
    // After three ticks the file's time is used up and starts again at 3, while the system's goes
    // on: 5000 - 3 = 4997 seconds, or 01:23:17.
    EXPECT_EQ(backend.getRecordRemainingTimeFile(), "00:00:03");
    EXPECT_EQ(backend.getRecordRemainingTimeSystem(), "01:23:17");
}

// ---------------------------------------------------------------- reports and properties

TEST_F(AudioPlaybackBackendTest, TheManagersErrorAndProgressReportsReachThePage)
{
    auto rig = MakeRig();
    rig->Find();
    tBackend& backend = *rig->mBackend;
    QSignalSpy copyErrors(&backend, &tBackend::copyError);
    QSignalSpy errors(&backend, &tBackend::newErrorReceived);
    QSignalSpy popups(&backend, &tBackend::newTimedPopup);

    // The folder has no track 9, so the manager answers with an error instead of a new list.
    backend.deleteTrack(0, 9);
    rig->Settle();
    EXPECT_EQ(backend.getErrorReceived(), PLAYBACK_TASK_DELETE_FAILED);
    // Nothing measures free space here, so every copy fails.
    backend.copyTrack(0, 1);
    rig->Settle();
    EXPECT_EQ(backend.getErrorReceived(), PLAYBACK_TASK_COPY_FAILED);
    // Both failures raise the general error signal, but only the copy raises this one.
    EXPECT_EQ(copyErrors.count(), 1);
    EXPECT_EQ(errors.count(), 2);
    EXPECT_EQ(backend.getProgress(), 100);

    cJVNetMessage notFound(1);
    notFound.SetDataBufferUBYTE(PLAYBACK_TASK_TRACK_NOT_FOUND, 0);
    rig->mPlayer->Send(kLocalConnection, rig->mManager->GetHandle(), ERROR_REPORT, DataOfMessage(notFound));
    rig->Settle();
    // The count of one also shows that the failed delete and the failed copy raised no popup.
    ASSERT_EQ(popups.count(), 1);
    EXPECT_EQ(popups[0][0].toString(), "Track Not Found!");
    EXPECT_EQ(popups[0][1].toInt(), 2000);
}

TEST_F(AudioPlaybackBackendTest, TheFolderAndModeChangeOnlyWhenTheyDifferAndTheModeReachesTheManager)
{
    auto rig = MakeRig();
    tBackend& backend = *rig->mBackend;
    std::vector<std::string> order;
    // The name is captured by value because the outer call's parameter is gone when the signal
    // fires; the order is shared by reference so that all five connections write into one list.
    const auto record = [&order](const char* name) { return [&order, name] { order.push_back(name); }; };
    QObject::connect(&backend, &tBackend::currentDirectoryChanged, &backend, record("currentDirectoryChanged"));
    QObject::connect(&backend, &tBackend::currentTrackIndexChanged, &backend, record("currentTrackIndexChanged"));
    QObject::connect(&backend, &tBackend::currentlySelectedChanged, &backend, record("currentlySelectedChanged"));
    QObject::connect(&backend, &tBackend::kBytesFreeChanged, &backend, record("kBytesFreeChanged"));
    QObject::connect(&backend, &tBackend::kBytesUsedChanged, &backend, record("kBytesUsedChanged"));
    // Folder 0 is already current and folder 9 does not exist; neither may emit a signal.
    backend.setCurrentDirectory(0);
    backend.setCurrentDirectory(9);
    EXPECT_TRUE(order.empty());
    backend.setCurrentDirectory(1);
    EXPECT_EQ(order, (std::vector<std::string>{"currentDirectoryChanged", "currentTrackIndexChanged",
                                               "currentlySelectedChanged", "kBytesFreeChanged", "kBytesUsedChanged"}));
    EXPECT_EQ(backend.getCurrentlySelected(), nullptr);

    QSignalSpy modes(&backend, &tBackend::playListModeChanged);
    // A new rig is already in Play Single, so this call is silent and the single signal counted
    // below comes from Repeat All.
    backend.setPlayListMode(PLAYBACK_MODE_PLAY_SINGLE);
    backend.setPlayListMode(PLAYBACK_MODE_REPEAT_ALL);
    // The mode travels to the manager over the way back of the PLAYLIST_MODE link.
    rig->Settle();
    EXPECT_EQ(modes.count(), 1);
    EXPECT_EQ(rig->mManager->GetPlaylistMode(), PLAYBACK_MODE_REPEAT_ALL);
}
} // namespace
