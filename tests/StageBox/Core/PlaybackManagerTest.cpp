// The engine's playback manager over a real registry with real files in a
// temporary folder: how a scan numbers and lists track files, what its
// requests do to the files and tell a subscriber, the USB drive coming and
// going, what a new subscriber is told, and messages it must ignore.
#include "StageBox/Core/PlaybackManager.h"

#include "Common/PlaybackMessages.h"
#include "Common/Misc/FileLocations.h"
#include "StageBox/Core/PlaybackSlots.h"
#include "tests/StageBox/Core/EngineNeighbourFixture.h"
#include "tests/Support/FileTestHelpers.h"
#include "tests/Support/HoldGate.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace nEngineNeighbourTest;
using namespace nPlaybackMessages;

namespace
{
// Each int is cut to one byte, so numbers, constants and letters can stand in one list. Two-byte
// fields are written high byte first by the caller: a track request for folder 0 and index 7 is
// {0, 0, 7}.
QByteArray Bytes(std::initializer_list<int> bytes)
{
    QByteArray data;
    for (const int byte : bytes)
    {
        data.append(char(byte));
    }
    return data;
}

// "index:name" for each row of a track list message, and its folder in front.
std::string ListText(const QByteArray& data)
{
    // The bytes go through ReadTrackList, the reader the table test at the end of the page checks
    // by itself, so a malformed list shows up in a comparison as the word "unreadable" and not as
    // a crash.
    cJVNetMessage message;
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
    UBYTE folder = 0;
    QMap<UWORD, sTrackEntry> tracks;
    if (!ReadTrackList(message, folder, tracks))
    {
        return "unreadable";
    }
    std::string text = std::to_string(folder) + ":";
    // QMap is walked in ascending key order, so the text lists tracks by index whatever the order
    // of the rows in the message.
    for (const sTrackEntry& track : tracks)
    {
        text += " " + std::to_string(track.mIndex) + "=" + track.mName.toStdString();
    }
    return text;
}

// Tests build the manager themselves, through MakeManager, because its first scan runs while it is
// being constructed. Files meant for that scan must be on disk before the call; files written
// later are seen only after a refresh or a drive message.
class PlaybackManagerTest : public cEngineNeighbourFixture
{
public:
    void SetUp() override
    {
        cEngineNeighbourFixture::SetUp();
        // The folder strings end in a slash because tests append file names to them directly. Only
        // the drive folder is created here; the tracks and recordings folders stay missing so that
        // the manager has to make them.
        mTracks = mFolder.filePath("Audio/Tracks/");
        mRecordings = mFolder.filePath("Audio/Recordings/");
        mDrive = mFolder.filePath("Drive/");
        QDir().mkpath(mDrive);
        mScreen = MakeRecorder("Touch Screen Stand-in", kNumberOfParameters);
        // The manager links itself to the drive's presence; something must answer to that name.
        mHotplug = MakeRecorder(cPlaybackManager::kHotplugManagerName, 1);
    }
    void TearDown() override
    {
        // The recorders are released before the base fixture is taken down, the reverse of SetUp,
        // which starts the base first.
        DeleteObjects();
        mScreen.reset();
        mHotplug.reset();
        cEngineNeighbourFixture::TearDown();
    }

    // This must equal the path the manager puts together below the drive's root. The test of the
    // USB folder compares the two, and the copy tests write their source files here.
    QString USBFolder() const { return mDrive + "Jorvane-Tarquel/USBPlayback/"; }

    // This has to run before Subscribe or Ask, since both go through mManager, which is null until
    // then.
    cPlaybackManager& MakeManager()
    {
        // The drive is handed over as a function, not as a path, so the manager gets its answer at
        // the moment it asks. The lambda captures the fixture, which must therefore outlive the
        // manager.
        sPlaybackFolders folders{mTracks, mRecordings, [this] { return mDrive; }};
        mManager = &Make<cPlaybackManager>(*mStorage, folders);
        return *mManager;
    }
    // The screen hears these parameters of the manager; sendCurrent asks for their values at once.
    void Subscribe(std::initializer_list<UWORD> methods, bool sendCurrent = false)
    {
        for (const UWORD method : methods)
        {
            // Each method is subscribed as a range of one, from method to method. ASSERT_TRUE
            // leaves only this helper, so after a failure the remaining methods stay unsubscribed
            // and the calling test still runs on.
            ASSERT_TRUE(mManager->AddObjectToInformList(kLocalConnection, mScreen->GetHandle(), method, method, 0,
                                                        sendCurrent ? 1 : 0, false));
        }
    }
    // Sends as the screen and returns what the screen has received by then. That is the whole
    // answer for requests handled on the message thread; a copy or removal done by the file worker
    // may give an empty result here and needs WaitForAnswer.
    std::vector<sReceivedMessage> Ask(UWORD method, const QByteArray& data)
    {
        mScreen->Send(kLocalConnection, mManager->GetHandle(), method, data);
        return TakeParameters(*mScreen);
    }
    // A copy is answered once its file worker's note is back.
    std::vector<sReceivedMessage> AskForCopy(const QByteArray& data)
    {
        return WaitForCopyAnswer(Ask(COPY_TRACK, data));
    }
    // COPY_PROGRESS closes a copy whether it succeeded or failed, so waiting for it covers both.
    // What Ask already returned is passed in, because a copy refused at once has its answer there
    // and nothing more would come.
    std::vector<sReceivedMessage> WaitForCopyAnswer(std::vector<sReceivedMessage> heard)
    {
        return WaitForAnswer(std::move(heard), COPY_PROGRESS);
    }
    // Copies and removals are answered once their file worker's note is back: what is heard until
    // method is among it count times.
    std::vector<sReceivedMessage> WaitForAnswer(std::vector<sReceivedMessage> heard, UWORD method, size_t count = 1)
    {
        // The 30 seconds are only a ceiling for a stuck worker; a normal run leaves as soon as
        // enough messages are in. On timeout the messages heard so far are returned, and it is the
        // caller's checks that fail.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (DataOf(heard, method).size() < count && std::chrono::steady_clock::now() < deadline)
        {
            // The worker runs in its own thread, but its note is handled on this one, by
            // DeliverAll. Sleeping alone would not bring an answer; the short pause merely keeps
            // the loop from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            DeliverAll();
            // New messages are appended behind the earlier ones, so index 0 in a DataOf result is
            // the oldest message and back() the newest.
            for (sReceivedMessage& message : TakeParameters(*mScreen))
            {
                heard.push_back(std::move(message));
            }
        }
        return heard;
    }
    // Sorting by QDir::Name is case sensitive, with capitals first, so "Track.WAV" stands before
    // "notes.txt" in an expected list. Subfolders are left out, and a missing folder gives an
    // empty list.
    static QStringList Files(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }

    QString mTracks;
    QString mRecordings;
    QString mDrive;
    std::unique_ptr<cRecordingObject> mScreen;
    std::unique_ptr<cRecordingObject> mHotplug;
    // A plain pointer to the object Make returned; the fixture does not delete it through this
    // member.
    cPlaybackManager* mManager = nullptr;
};

// ---------------------------------------------------------------- scanning

TEST_F(PlaybackManagerTest, AScanNumbersNewTrackFilesAfterTheNumberedOnesAndIgnoresOtherFiles)
{
    QDir().mkpath(mTracks);
    // Two of the four must be passed over: "notes.txt" for its type and "Track.WAV" because the
    // extension is matched in lower case only.
    for (const char* name : {"song.wav", "00007 - a.mp3", "notes.txt", "Track.WAV"})
    {
        WriteFile(mTracks, name, "x");
    }
    cPlaybackManager& manager = MakeManager();

    // Index 7 is read from the numbered file, so "song.wav" gets 7 + 1 = 8, is renamed to "00008 -
    // song.wav" on disk, and the next index becomes 9. The name in the record leaves the number
    // out, while the path includes it.
    const sAudioDirectoryInfo& tracks = manager.GetDirectory(AUDIO_DIRECTORY_TRACKS);
    ASSERT_EQ(tracks.mTracks.size(), 2);
    EXPECT_EQ(tracks.mTracks.value(7).mName, "a.mp3");
    EXPECT_EQ(tracks.mTracks.value(8).mName, "song.wav");
    EXPECT_EQ(tracks.mTracks.value(8).mPath, mTracks + "00008 - song.wav");
    // The file holds a single letter and no audio, so no length can be read from it; the track is
    // listed all the same, with duration 0.
    EXPECT_EQ(tracks.mTracks.value(8).mDuration, 0);
    EXPECT_EQ(tracks.mNextIndex, 9);
    EXPECT_EQ(Files(mTracks), QStringList({"00007 - a.mp3", "00008 - song.wav", "Track.WAV", "notes.txt"}));
    // Made though they were missing, and no track is read there yet.
    EXPECT_TRUE(QDir(mRecordings).exists());
    EXPECT_TRUE(manager.GetDirectory(AUDIO_DIRECTORY_USB).mTracks.isEmpty());
}

// The scan goes through the names in order and gives an unnumbered file one more than the highest
// index so far. The first three files get 1, 2 and 3; 40000 and 65535 then raise the mark, so
// "99999 - over.wav" finds nothing left. The gap from 4 to 39999 is not used.
TEST_F(PlaybackManagerTest, OnlyFiveDigitsAndASeparatorValuedOneTo65535AreAnIndex)
{
    struct sCase
    {
        const char* mFile;
        // An int and not a UWORD, so that 65536 can mark the file that gets no index; in 16 bits
        // it would turn into 0.
        int mIndex;
        const char* mName;
    };
    // Next index 1: every file that is not numbered takes the next free one, in name order.
    const sCase cases[] = {
        {"00000 - zero.wav", 1, "00000 - zero.wav"},
        {"00012-b.wav", 2, "00012-b.wav"},
        {"12a45 - c.wav", 3, "12a45 - c.wav"},
        {"40000 - high.flac", 40000, "high.flac"},
        {"65535 - last.wav", 65535, "last.wav"},
        {"99999 - over.wav", 65536, ""},
    };
    QDir().mkpath(mTracks);
    for (const sCase& c : cases)
    {
        WriteFile(mTracks, c.mFile, "x");
    }
    cPlaybackManager& manager = MakeManager();
    const auto& list = manager.GetDirectory(AUDIO_DIRECTORY_TRACKS).mTracks;
    for (const sCase& c : cases)
    {
        if (c.mIndex > 0xFFFF)
        {
            // By then 65535 is taken and no index is left: the file is traced and left as it is.
            EXPECT_TRUE(QFile::exists(mTracks + c.mFile)) << c.mFile;
            continue;
        }
        EXPECT_EQ(list.value(UWORD(c.mIndex)).mName, c.mName) << c.mFile;
    }
    // Digits that do not count as an index are part of the name, so the new number is put in front
    // of the whole old file name.
    EXPECT_EQ(list.value(1).mPath, mTracks + "00001 - 00000 - zero.wav");
    // Six files less the one without an index.
    EXPECT_EQ(list.size(), 5);
    EXPECT_EQ(mErrors.Count("no track index left"), 1);
}

TEST_F(PlaybackManagerTest, AFailedRenameIsTracedAndTheRecordKeepsTheFileThatIsThere)
{
    QDir().mkpath(mTracks);
    WriteFile(mTracks, "song.wav", "x");
    // A folder under the new name stands in the way of the rename.
    QDir().mkpath(mTracks + "00001 - song.wav");
    cPlaybackManager& manager = MakeManager();

    // The record still gets index 1, but its path keeps the name the file really has. Later
    // requests work from that path, so a record pointing at the intended new name would lead to no
    // file.
    const sTrackFileInfo track = manager.GetDirectory(AUDIO_DIRECTORY_TRACKS).mTracks.value(1);
    EXPECT_EQ(track.mName, "song.wav");
    EXPECT_EQ(track.mPath, mTracks + "song.wav");
    EXPECT_EQ(mErrors.Count("could not rename"), 1);
    // It can still be deleted through the manager.
    Subscribe({TRACK_LIST, ERROR_REPORT});
    // The request names folder 0 and index 1. That the unnumbered "song.wav" disappears shows that
    // the removal uses the recorded path and does not rebuild it from index and name.
    const auto heard = WaitForAnswer(Ask(DELETE_TRACK, Bytes({0, 0, 1})), TRACK_LIST);
    EXPECT_FALSE(QFile::exists(mTracks + "song.wav"));
    EXPECT_EQ(DataOf(heard, ERROR_REPORT).size(), 0u);
    ASSERT_EQ(DataOf(heard, TRACK_LIST).size(), 1u);
    EXPECT_EQ(ListText(DataOf(heard, TRACK_LIST)[0]), "0:");
}

TEST_F(PlaybackManagerTest, ATrackListThatWouldNotFitItsMessageIsCutNeverWrapped)
{
    QDir().mkpath(mTracks);
    // 240 letters make rows long enough to overflow a message with 300 tracks, yet the file name
    // stays at 8 + 240 + 4 = 252 characters, within the usual limit of 255.
    const QString padding(240, 'n');
    for (int i = 1; i <= 300; ++i)
    {
        WriteFile(mTracks, QString("%1 - %2.wav").arg(i, 5, 10, QChar('0')).arg(padding), "x");
    }
    cPlaybackManager& manager = MakeManager();
    cJVNetMessage message;
    manager.PackTrackList(AUDIO_DIRECTORY_TRACKS, message);

    // A row is its fixed part, the name with its four-character extension and a closing NUL: 7 +
    // 240 + 4 + 1 = 252 bytes.
    const int entry = kTrackListEntryLength + 240 + 4 + 1;
    // Message lengths are 16 bits wide. With a header of 3 bytes, (65535 - 3) / 252 gives 260
    // whole rows and a length of 65523; row 261 would bring it to 65775, which wraps to 239.
    const int fit = (0xFFFF - kTrackListHeaderLength) / entry;
    // The row count sits at offset 1, behind the folder byte. It must be the number of rows really
    // written and not 300, or the reader would run past the end and refuse the list.
    EXPECT_EQ(message.GetDataBufferUWORD(1), fit);
    EXPECT_EQ(message.GetLength(), kTrackListHeaderLength + fit * entry);
    EXPECT_EQ(mErrors.Count("cut before track"), 1);
    UBYTE folder = 9;
    QMap<UWORD, sTrackEntry> read;
    EXPECT_TRUE(ReadTrackList(message, folder, read));
    EXPECT_EQ(read.size(), fit);
    // The files are numbered from 1 without gaps, so a last key equal to the count proves that the
    // tail was cut and no row in the middle was lost.
    EXPECT_EQ(read.lastKey(), fit);
}

// ---------------------------------------------------------------- requests

TEST_F(PlaybackManagerTest, RefreshingAFolderTellsItsListAndTheUsageOfBothSharedFolders)
{
    cPlaybackManager& manager = MakeManager();
    Subscribe({TRACK_LIST, DISK_USAGE});
    WriteFile(mRecordings, "Show-Recording-at-1.wav", "x");

    // A usage message has 11 bytes: the folder, four bytes of KB used, four of KB free and two of
    // recording time, high byte first. The recording was written after the manager's first scan,
    // so only this refresh can find it.
    const auto heard = Ask(REFRESH_FOLDER, Bytes({1}));
    ASSERT_EQ(DataOf(heard, TRACK_LIST).size(), 1u);
    EXPECT_EQ(ListText(DataOf(heard, TRACK_LIST)[0]), "1: 1=Show-Recording-at-1.wav");
    // Nothing measures a folder here: both read 0 used, 0 free, no recording time.
    EXPECT_EQ(DataOf(heard, DISK_USAGE),
              (std::vector<QByteArray>{Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})}));
    EXPECT_TRUE(QFile::exists(mRecordings + "00001 - Show-Recording-at-1.wav"));
    // The lookup takes the name without its number, as subscribers see it in the list, and returns
    // the renamed file's full path.
    EXPECT_EQ(manager.GetFilePath(AUDIO_DIRECTORY_RECORDINGS, QString("Show-Recording-at-1.wav")),
              mRecordings + "00001 - Show-Recording-at-1.wav");
}

TEST_F(PlaybackManagerTest, DeletingTracksRemovesTheirFilesAndReportsTheOnesThatCannotGo)
{
    QDir().mkpath(mTracks);
    WriteFile(mTracks, "00001 - one.wav", "x");
    WriteFile(mTracks, "00002 - two.wav", "x");
    MakeManager();
    Subscribe({TRACK_LIST, ERROR_REPORT});

    auto heard = WaitForAnswer(Ask(DELETE_TRACK, Bytes({0, 0, 1})), TRACK_LIST);
    EXPECT_EQ(Files(mTracks), QStringList({"00002 - two.wav"}));
    EXPECT_EQ(ListText(DataOf(heard, TRACK_LIST).at(0)), "0: 2=two.wav");

    // Index 9 has no record, so the request is refused on the message thread and Ask alone already
    // holds the error.
    heard = Ask(DELETE_TRACK, Bytes({0, 0, 9}));
    EXPECT_EQ(DataOf(heard, ERROR_REPORT), (std::vector<QByteArray>{Bytes({PLAYBACK_TASK_DELETE_FAILED})}));

    // A record whose file has gone stays listed and reports its failure; the others go.
    WriteFile(mTracks, "00003 - three.wav", "x");
    // Without this refresh the manager would have no record of the third file, and the delete-all
    // below would leave it on disk.
    Ask(REFRESH_FOLDER, Bytes({0}));
    // Removed behind the manager's back, so that its record for track 2 outlives the file.
    QFile::remove(mTracks + "00002 - two.wav");
    // The wait ends at the first list. Track 2 is tried first and gives only an error, then track
    // 3 goes and gives the list, so both answers are in by the time this returns.
    heard = WaitForAnswer(Ask(DELETE_ALL_TRACKS, Bytes({0})), TRACK_LIST);
    EXPECT_EQ(DataOf(heard, ERROR_REPORT), (std::vector<QByteArray>{Bytes({PLAYBACK_TASK_DELETE_FAILED})}));
    EXPECT_TRUE(Files(mTracks).isEmpty());
    EXPECT_EQ(ListText(DataOf(heard, TRACK_LIST).back()), "0: 2=two.wav");
}

TEST_F(PlaybackManagerTest, ACopyGoesByItsNameToTheOtherSideWhenTheTargetHasRoom)
{
    const auto recordings = [](const PlaybackManagerTest& t) { return t.mRecordings; };
    const auto tracks = [](const PlaybackManagerTest& t) { return t.mTracks; };
    const auto usb = [](const PlaybackManagerTest& t) { return t.USBFolder(); };
    struct sRun
    {
        const char* mFile;
        // The folder's number as the request carries it; mFrom_ below gives the same folder as a
        // path. The paths are functions of the test because they depend on its temporary folder.
        int mFrom;
        std::function<QString(const PlaybackManagerTest&)> mFrom_;
        std::function<QString(const PlaybackManagerTest&)> mTo;
        int mTarget;
        const char* mCopy;
    };
    // From the drive (2), a name of the form the manager gives its recordings goes to the
    // recordings folder (1) and any other name to the tracks folder (0). From the tracks folder a
    // copy goes to the drive.
    const sRun runs[] = {
        {"00003 - Show-Recording-at-1.wav", 2, usb, recordings, 1, "Show-Recording-at-1.wav"},
        {"00004 - Intro.mp3", 2, usb, tracks, 0, "Intro.mp3"},
        {"00005 - Outro.flac", 0, tracks, usb, 2, "Outro.flac"},
    };
    MakeManager();
    // The drive has to be reported present first, or folder 2 would have no tracks to copy from
    // and could not be a target.
    Ask(USB_PRESENT, Bytes({1}));
    Subscribe({ERROR_REPORT, COPY_PROGRESS, TRACK_LIST});
    for (const sRun& run : runs)
    {
        SCOPED_TRACE(run.mFile);
        WriteFile(run.mFrom_(*this), run.mFile, QByteArray(4096, 'a'));
        Ask(REFRESH_FOLDER, Bytes({run.mFrom}));
        // The first five characters are the index, so "00003 - ..." gives 3. The indices used here
        // stay below 256, which is why the request can carry a fixed 0 as their high byte.
        const UWORD index = UWORD(QString(run.mFile).left(5).toInt());

        // Nothing measured: 0 KB free, so the copy fails its free-space test.
        auto heard = Ask(COPY_TRACK, Bytes({run.mFrom, 0, index}));
        // A copy refused for lack of room does not reach the file worker, so both messages are
        // there at once. The error comes before the progress message that ends the request.
        EXPECT_EQ(Methods(heard), (std::vector<UWORD>{ERROR_REPORT, COPY_PROGRESS}));
        EXPECT_EQ(DataOf(heard, ERROR_REPORT).at(0), Bytes({PLAYBACK_TASK_COPY_FAILED}));
        EXPECT_EQ(DataOf(heard, COPY_PROGRESS).at(0), Bytes({kNoCopyRunning}));
        EXPECT_FALSE(QFile::exists(run.mTo(*this) + run.mCopy));

        // 5 KB free is more than the 4 KB file.
        Ask(DISK_USAGE, Bytes({run.mTarget, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0}));
        // The source is 4096 bytes, 4 KB, against the 5 KB just reported for the target folder.
        // This time the worker does the copy, so the answer has to be waited for.
        heard = AskForCopy(Bytes({run.mFrom, 0, index}));
        EXPECT_EQ(DataOf(heard, ERROR_REPORT).size(), 0u);
        EXPECT_EQ(DataOf(heard, COPY_PROGRESS).at(0), Bytes({kNoCopyRunning}));
        // The target's refresh numbers the copy.
        const QStringList copies = Files(run.mTo(*this)).filter(run.mCopy);
        // The number given to the copy depends on what the target already holds, so the file is
        // found by its name; one match also shows that no unnumbered duplicate stayed behind.
        ASSERT_EQ(copies.size(), 1);
        EXPECT_TRUE(copies[0].endsWith(QString(" - ") + run.mCopy)) << copies[0].toStdString();
        EXPECT_EQ(Checksum(run.mTo(*this) + copies[0]), Checksum(run.mFrom_(*this) + run.mFile));
    }
}

// A copy on a slow disk: the message thread does not wait for it, other requests are answered and
// ticks go on while the worker is held, and the copy is answered once it is done; a copy that fails
// on the disk is reported as failed.
TEST_F(PlaybackManagerTest, ACopyOnASlowDiskKeepsTicksAndDeliveriesGoingAndIsAnsweredOnceDone)
{
    cPlaybackManager& manager = MakeManager();
    Ask(USB_PRESENT, Bytes({1}));
    Subscribe({ERROR_REPORT, COPY_PROGRESS, TRACK_LIST});
    WriteFile(USBFolder(), "00004 - Intro.mp3", QByteArray(4096, 'a'));
    WriteFile(USBFolder(), "00005 - Gone.mp3", QByteArray(16, 'b'));
    Ask(REFRESH_FOLDER, Bytes({2}));
    Ask(DISK_USAGE, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0}));
    cHoldGate disk;
    // The hook is called by the file worker just before it touches the disk. The gate stops it
    // there, which plays the slow disk without any dependence on timing.
    manager.SetBeforeCopy([&disk] { disk.Pass(); });
    cRecordingObject& ticker = Make<cRecordingObject>("Slow Disk Ticker", 0, true);
    ticker.mPassToBase = false;

    auto heard = Ask(COPY_TRACK, Bytes({2, 0, 4}));
    // Waiting until the worker stands at the gate gives the next checks their meaning: without it,
    // a missing file could just mean that the worker had not started yet.
    ASSERT_TRUE(disk.WaitForHeld(1)) << "copied by the file worker";
    EXPECT_TRUE(DataOf(heard, COPY_PROGRESS).empty()) << "not answered before the copy is done";
    EXPECT_FALSE(QFile::exists(mTracks + "Intro.mp3"));
    const int ticks = ticker.mTicks;
    Tick();
    heard = Ask(REFRESH_FOLDER, Bytes({1}));
    EXPECT_EQ(DataOf(heard, TRACK_LIST).size(), 1u) << "answered while the disk is held";
    EXPECT_GT(ticker.mTicks, ticks) << "ticks go on while the disk is held";
    disk.Open();
    // Nothing of the copy's answer was heard while the gate was shut, so the wait begins with an
    // empty list and must find exactly one closing message.
    heard = WaitForCopyAnswer({});
    EXPECT_EQ(DataOf(heard, ERROR_REPORT).size(), 0u);
    EXPECT_EQ(DataOf(heard, COPY_PROGRESS), std::vector<QByteArray>{Bytes({kNoCopyRunning})});
    EXPECT_EQ(Files(mTracks).filter("Intro.mp3").size(), 1) << "the target's refresh numbers the copy";
    manager.SetBeforeCopy(nullptr);

    // The record of track 5 remains, so the request is accepted and handed to the worker; it fails
    // there, when the source cannot be read. The answer is again an error followed by the closing
    // progress message.
    QFile::remove(USBFolder() + "00005 - Gone.mp3");
    heard = AskForCopy(Bytes({2, 0, 5}));
    EXPECT_EQ(DataOf(heard, ERROR_REPORT), std::vector<QByteArray>{Bytes({PLAYBACK_TASK_COPY_FAILED})});
    EXPECT_EQ(DataOf(heard, COPY_PROGRESS), std::vector<QByteArray>{Bytes({kNoCopyRunning})});
    EXPECT_TRUE(Files(mTracks).filter("Gone.mp3").isEmpty());
}

// Removals on a slow disk: the message thread does not wait for them, ticks and other requests go
// on while the worker is held, a second delete of a track under way is refused as one of a track
// gone, and each removal is answered as before once done: its list, then the usage of the folder.
TEST_F(PlaybackManagerTest, DeletingTracksOnASlowDiskKeepsTicksAndDeliveriesGoingAndIsAnsweredOnceDone)
{
    QDir().mkpath(mTracks);
    WriteFile(mTracks, "00001 - one.wav", "x");
    WriteFile(mTracks, "00002 - two.wav", "x");
    WriteFile(mTracks, "00003 - three.wav", "x");
    cPlaybackManager& manager = MakeManager();
    Subscribe({TRACK_LIST, ERROR_REPORT, DISK_USAGE});
    cHoldGate disk;
    // The hook set by SetBeforeCopy is called before removals too, so the same gate holds the
    // delete.
    manager.SetBeforeCopy([&disk] { disk.Pass(); });
    cRecordingObject& ticker = Make<cRecordingObject>("Slow Disk Ticker", 0, true);
    ticker.mPassToBase = false;

    auto heard = Ask(DELETE_TRACK, Bytes({0, 0, 1}));
    ASSERT_TRUE(disk.WaitForHeld(1)) << "removed by the file worker";
    EXPECT_TRUE(heard.empty()) << "not answered before the removal is done";
    EXPECT_TRUE(QFile::exists(mTracks + "00001 - one.wav"));
    // Track 1 is still on disk and still listed, but its removal is already with the worker. The
    // second request is refused at once and does not queue a removal that would find no file.
    heard = Ask(DELETE_TRACK, Bytes({0, 0, 1}));
    EXPECT_EQ(DataOf(heard, ERROR_REPORT), (std::vector<QByteArray>{Bytes({PLAYBACK_TASK_DELETE_FAILED})}));
    // The delete-all is queued behind the held removal. It passes over track 1, which is already
    // on its way out, so no error comes for it now or later.
    heard = Ask(DELETE_ALL_TRACKS, Bytes({0}));
    EXPECT_TRUE(heard.empty());
    const int ticks = ticker.mTicks;
    Tick();
    heard = Ask(REFRESH_FOLDER, Bytes({1}));
    EXPECT_EQ(DataOf(heard, TRACK_LIST).size(), 1u) << "answered while the disk is held";
    EXPECT_GT(ticker.mTicks, ticks) << "ticks go on while the disk is held";
    EXPECT_EQ(Files(mTracks).size(), 3);

    disk.Open();
    // Starting from an empty list keeps the refusal checked above out of the error count below.
    // The first list is read with at(0) because later ones may arrive in the same round of
    // deliveries.
    heard = WaitForAnswer({}, TRACK_LIST);
    EXPECT_EQ(ListText(DataOf(heard, TRACK_LIST).at(0)), "0: 2=two.wav 3=three.wav");
    // The delete-all, behind it, takes the other two, each told as it goes, then both shared folders' usage.
    heard = WaitForAnswer(heard, DISK_USAGE, 4);
    // Usage is told after the lists, so once the fourth usage message is in, all three lists and
    // any errors of both requests must be in as well.
    EXPECT_TRUE(Files(mTracks).isEmpty());
    EXPECT_EQ(DataOf(heard, ERROR_REPORT).size(), 0u);
    const std::vector<QByteArray> lists = DataOf(heard, TRACK_LIST);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(ListText(lists[1]), "0: 3=three.wav");
    EXPECT_EQ(ListText(lists[2]), "0:");
    EXPECT_EQ(DataOf(heard, DISK_USAGE).size(), 4u) << "two for the delete, two for the delete-all";
    EXPECT_TRUE(manager.GetDirectory(AUDIO_DIRECTORY_TRACKS).mTracks.isEmpty());
}

TEST_F(PlaybackManagerTest, MessagesNamingNoFolderOrShorterThanTheirFieldsAreIgnored)
{
    QDir().mkpath(mTracks);
    WriteFile(mTracks, "00001 - keep.wav", "x");
    cPlaybackManager& manager = MakeManager();
    // Every parameter that a wrongly accepted message could answer with is subscribed; otherwise
    // the silence checked below would prove nothing.
    Subscribe({TRACK_LIST, DISK_USAGE, ERROR_REPORT, COPY_PROGRESS, PLAYLIST_MODE, PLAYBACK_STATE, PLAY_REQUEST,
               SLOT_STATE_REQUEST});
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
    };
    // Folders are numbered 0 to 2, so 3, 7 and 255 name none. The short ones stop inside a field:
    // {0, 0} for a delete has the folder and only the high byte of the index.
    const sCase cases[] = {
        {REFRESH_FOLDER, Bytes({3})},
        {REFRESH_FOLDER, QByteArray()},
        {DELETE_TRACK, Bytes({3, 0, 1})},
        {DELETE_TRACK, Bytes({0, 0})},
        {COPY_TRACK, Bytes({255, 0, 1})},
        {DELETE_ALL_TRACKS, Bytes({3})},
        {DISK_USAGE, Bytes({7, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0})},
        {DISK_USAGE, Bytes({0, 0, 0})},
        {PLAYLIST_MODE, Bytes({4})},
        {PLAYLIST_MODE, QByteArray()},
        // A name that runs to the end of the message without its NUL.
        {PLAYBACK_STATE, Bytes({0, 0, 1, 0, 0, 0, 5, 'a', 'b'})},
        {PLAY_REQUEST, Bytes({4, 0, 0, 1})},
        {SLOT_STATE_REQUEST, Bytes({0})},
    };
    for (const sCase& c : cases)
    {
        EXPECT_TRUE(Ask(c.mMethod, c.mData).empty()) << std::hex << c.mMethod << " " << c.mData.toHex().toStdString();
    }
    EXPECT_EQ(Files(mTracks), QStringList({"00001 - keep.wav"}));
    EXPECT_EQ(manager.GetPlaylistMode(), 0);
    // A folder starts with 1 KB free until something is reported for it. Both refused usage
    // messages must leave that value alone; one of them carried 5.
    EXPECT_EQ(manager.GetDirectory(AUDIO_DIRECTORY_TRACKS).mKBFree, 1);
}

TEST_F(PlaybackManagerTest, RequestsToPlayAndRecordAndTheModeArePassedOn)
{
    cPlaybackManager& manager = MakeManager();
    Subscribe({PLAY_REQUEST, SLOT_STATE_REQUEST, START_RECORDING, STOP_RECORDING, PLAYLIST_MODE});
    auto other = MakeRecorder("Other Screen", kNumberOfParameters);
    // The sender is subscribed to the same parameters as the screen, so its silence below comes
    // from being the originator and not from a missing subscription.
    for (const UWORD method : {PLAY_REQUEST, SLOT_STATE_REQUEST, START_RECORDING, STOP_RECORDING, PLAYLIST_MODE})
    {
        ASSERT_TRUE(manager.AddObjectToInformList(kLocalConnection, other->GetHandle(), method, method, 0, 0, false));
    }
    const std::vector<std::pair<UWORD, QByteArray>> sent = {
        {PLAY_REQUEST, Bytes({0, 1, 0, 7})}, {SLOT_STATE_REQUEST, Bytes({0, 1})}, {START_RECORDING, QByteArray()},
        {STOP_RECORDING, QByteArray()},      {PLAYLIST_MODE, Bytes({3})}};
    for (const auto& message : sent)
    {
        // The sender is the originator and hears nothing back; the screen hears it as it was.
        other->Send(kLocalConnection, manager.GetHandle(), message.first, message.second);
        EXPECT_TRUE(TakeParameters(*other).empty());
        EXPECT_EQ(DataOf(TakeParameters(*mScreen), message.first), std::vector<QByteArray>{message.second});
    }
    // The mode is the one of the five that the manager is also seen to keep: it is both passed on
    // and stored.
    EXPECT_EQ(manager.GetPlaylistMode(), 3);
}

// ---------------------------------------------------------------- the drive and new subscribers

TEST_F(PlaybackManagerTest, TheUSBFolderFollowsTheDriveAndIsNeverMadeWithoutIt)
{
    cPlaybackManager& manager = MakeManager();
    EXPECT_EQ(manager.GetDirectory(AUDIO_DIRECTORY_USB).mPath, USBFolder());
    EXPECT_TRUE(QDir(USBFolder()).exists());
    // Written after the manager's first scan of the drive, so the list in the next answer must
    // come from the scan that the presence message starts.
    WriteFile(USBFolder(), "Intro.mp3", "x");
    Subscribe({TRACK_LIST, DISK_USAGE});

    auto heard = Ask(USB_PRESENT, Bytes({1}));
    EXPECT_EQ(ListText(DataOf(heard, TRACK_LIST).at(0)), "2: 1=Intro.mp3");

    // The file is still there, yet the list is emptied on the message alone, and the folder's
    // usage returns to its starting value of 1 KB free.
    heard = Ask(USB_PRESENT, Bytes({0}));
    EXPECT_EQ(ListText(DataOf(heard, TRACK_LIST).at(0)), "2:");
    EXPECT_EQ(DataOf(heard, DISK_USAGE), std::vector<QByteArray>{Bytes({2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0})});

    // A drive that is not there gets no folder, neither on it nor in the working folder.
    QDir(mDrive).removeRecursively();
    heard = Ask(USB_PRESENT, Bytes({1}));
    EXPECT_FALSE(QDir(mDrive).exists());
    EXPECT_FALSE(QDir(QDir::current().filePath(cFileLocations::USBPlayDirectory())).exists());
    EXPECT_EQ(manager.GetDirectory(AUDIO_DIRECTORY_USB).mPath, QString());
    EXPECT_EQ(ListText(DataOf(heard, TRACK_LIST).at(0)), "2:");
}

TEST_F(PlaybackManagerTest, ANewSubscriberIsToldEachParametersPresentValue)
{
    QDir().mkpath(mTracks);
    WriteFile(mTracks, "00002 - b.wav", "x");
    MakeManager();
    // Set before anybody subscribes, so the 2 heard later can only come from the manager's stored
    // value.
    Ask(PLAYLIST_MODE, Bytes({2}));
    Subscribe({TRACK_LIST, PLAYLIST_MODE, PLAYBACK_STATE, ERROR_REPORT, COPY_PROGRESS}, true);
    const auto heard = TakeParameters(*mScreen);
    const auto lists = DataOf(heard, TRACK_LIST);
    // A single subscription to TRACK_LIST brings one message for each of the three folders, in the
    // order of their numbers.
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(ListText(lists[0]), "0: 2=b.wav");
    EXPECT_EQ(ListText(lists[1]), "1:");
    EXPECT_EQ(ListText(lists[2]), "2:");
    EXPECT_EQ(DataOf(heard, PLAYLIST_MODE), std::vector<QByteArray>{Bytes({2})});
    // Seven fixed bytes and then the track's name, which is empty here and so only its closing
    // NUL.
    EXPECT_EQ(DataOf(heard, PLAYBACK_STATE), std::vector<QByteArray>{Bytes({0, 0, 0, 0, 2, 0, 0, 0})});
    EXPECT_EQ(DataOf(heard, ERROR_REPORT), std::vector<QByteArray>{Bytes({PLAYBACK_TASK_NO_ERROR})});
    EXPECT_EQ(DataOf(heard, COPY_PROGRESS), std::vector<QByteArray>{Bytes({kNoCopyRunning})});
}

TEST_F(PlaybackManagerTest, ASubscriberToRecordingOrUsageStatesMakesEverySubscriberHearThem)
{
    MakeManager();
    // This screen subscribes without asking for present values, so anything it hears below was set
    // off by the second subscriber.
    auto first = MakeRecorder("First Screen", kNumberOfParameters);
    ASSERT_TRUE(mManager->AddObjectToInformList(kLocalConnection, first->GetHandle(), RECORDING_STATE,
                                                RECORDING_STATE, 0, 0, false));
    ASSERT_TRUE(mManager->AddObjectToInformList(kLocalConnection, first->GetHandle(), DISK_USAGE, DISK_USAGE, 0, 0,
                                                false));
    Subscribe({RECORDING_STATE, DISK_USAGE}, true);
    // Ready, 0 recorded, no time available, 3728 s a file for the default 2 x 96 kHz x 24 bit slot.
    const QByteArray recording = Bytes({0, 0, 0, 0, 0, 3728 >> 8, 3728 & 0xFF});
    for (cRecordingObject* screen : {first.get(), mScreen.get()})
    {
        const auto heard = TakeParameters(*screen);
        EXPECT_EQ(DataOf(heard, RECORDING_STATE).size(), 1u);
        EXPECT_EQ(DataOf(heard, RECORDING_STATE).at(0), recording);
        // One usage message for each of the three folders, for the earlier subscriber as well as
        // the new one.
        EXPECT_EQ(DataOf(heard, DISK_USAGE).size(), 3u);
    }
    // Two channels of 96,000 samples at 3 bytes make 576,000 bytes a second. 3728 seconds are
    // 2,147,328,000 bytes, just below 2^31; one second more would pass it.
    EXPECT_EQ(cStageBoxRecordSlot().GetMaximumSecondsPerFile(), 3728);
}

TEST_F(PlaybackManagerTest, TheRecordingTimeFollowsTheRecordingsFolderFreeSpace)
{
    cPlaybackManager& manager = MakeManager();
    // 2,147,480 KB free hold one full file of 3728 s; the word carries at most 65535.
    const std::vector<std::pair<SLONG, UWORD>> cases = {{0, 0}, {-5, 0}, {2147480, 3728}, {1073740, 1864},
                                                        {0x7FFFFFFF, 0xFFFF}};
    for (const auto& c : cases)
    {
        cJVNetMessage usage;
        // The time field is sent as 0, so the result must be worked out by the manager from the
        // free space: 1,073,740 KB x 1000 / 576,000 is 1864.1, cut to 1864. A negative value
        // counts as no space.
        WriteDiskUsage(usage, {AUDIO_DIRECTORY_RECORDINGS, 0, c.first, 0});
        mScreen->Send(kLocalConnection, manager.GetHandle(), DISK_USAGE,
                      QByteArray(reinterpret_cast<const char*>(usage.GetDataBuffer()), usage.GetLength()));
        TakeParameters(*mScreen);
        EXPECT_EQ(manager.ApproximateRecordingTime(AUDIO_DIRECTORY_RECORDINGS), c.second) << c.first;
    }
}
} // namespace

namespace
{
// What the touch screen reads of a track list: names only within the message, rows only while whole.
TEST(PlaybackTrackListReader, ReadsWholeRowsAndRefusesWhatRunsPastTheMessage)
{
    struct sCase
    {
        const char* mWhat;
        QByteArray mData;
        bool mRead;
        std::string mList;
    };
    // Index 5, duration 0x0E90 = 3728 s, 16 bits, and 0x113A = 4410 tens of Hz, which is 44100 Hz;
    // then the name with its NUL. Sent in tens of Hz, rates such as 96000 fit into two bytes.
    const QByteArray row = Bytes({0, 5, 0x0E, 0x90, 16, 0x11, 0x3A}) + QByteArray("a.wav") + Bytes({0});
    // The header is the folder and a two-byte row count. One bad row refuses the whole message,
    // even when the rows before it were complete, as in the last case.
    const sCase cases[] = {
        {"one row, rate in tens of Hz", Bytes({1, 0, 1}) + row, true, "1: 5=a.wav 3728s 16bit 44100Hz"},
        {"empty list", Bytes({2, 0, 0}), true, "2:"},
        {"header cut short", Bytes({0, 0}), false, ""},
        {"no such folder", Bytes({3, 0, 0}), false, ""},
        {"row cut short", Bytes({0, 0, 1, 0, 5, 0}), false, ""},
        {"name without its NUL", Bytes({0, 0, 1}) + row.left(row.size() - 1), false, ""},
        {"more rows counted than sent", Bytes({0, 0, 2}) + row, false, ""},
    };
    for (const sCase& c : cases)
    {
        cJVNetMessage message;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(c.mData.constData()), UWORD(c.mData.size()));
        UBYTE folder = 0;
        QMap<UWORD, sTrackEntry> tracks;
        EXPECT_EQ(ReadTrackList(message, folder, tracks), c.mRead) << c.mWhat;
        if (!c.mRead)
        {
            continue;
        }
        std::string text = std::to_string(folder) + ":";
        for (const sTrackEntry& track : tracks)
        {
            text += " " + std::to_string(track.mIndex) + "=" + track.mName.toStdString() + " " +
                    std::to_string(track.mDuration) + "s " + std::to_string(track.mBitDepth) + "bit " +
                    std::to_string(track.mSampleRate) + "Hz";
        }
        EXPECT_EQ(text, c.mList) << c.mWhat;
    }
}
} // namespace
