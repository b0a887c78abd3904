// The preferences manager on a real "Preferences.dat": defaults, both file
// versions, the files that reset it, sets by message, current values and a
// show recall through the show component.
#include "Surface/Core/PreferencesManager.h"
#include "Surface/Core/ShowManagement/PreferencesArchiverRestorer.h"
#include "tests/Surface/Core/FileManagerFixture.h"
#include "tests/Surface/Core/ShowManagement/ShowFilesWritten.h"

#include <QTextStream>

namespace
{
using tManager = cPreferencesManager;

// A file of the given version with every boolean at value, and the sort mode line when given.
QByteArray FileOf(const char* version, const QList<QByteArray>& booleans, const QByteArray& sortMode = QByteArray())
{
    QByteArray text = QByteArray(version) + "\n";
    for (const QByteArray& line : booleans)
    {
        text += line + "\n";
    }
    // Null, not empty, means that no sort mode line is wanted, as in a version 1 file. An empty
    // but non-null argument would still add a blank line.
    if (!sortMode.isNull())
    {
        text += sortMode + "\n";
    }
    return text;
}

// The values as the manager writes them, in lower case and in the order of kBooleans, which is
// also the order of the lines in the file.
QList<QByteArray> Defaults()
{
    QList<QByteArray> lines;
    for (const tManager::sBoolPreference& preference : tManager::kBooleans)
    {
        lines << (preference.mDefault ? "true" : "false");
    }
    return lines;
}

// Every value differs from its default, so one that was not loaded cannot pass for one that was.
QList<QByteArray> Inverted()
{
    QList<QByteArray> lines;
    for (const tManager::sBoolPreference& preference : tManager::kBooleans)
    {
        lines << (preference.mDefault ? "false" : "true");
    }
    return lines;
}

class cPreferencesManagerTest : public cFileManagerFixture
{
protected:
    void DestroyManager() override { mManager.reset(); }
    QString File() const { return Path("Preferences/Preferences.dat"); }
    // Constructing the manager already reads the file or writes a new one, so a test must prepare
    // the file first. The client is subscribed to every parameter, and what it has heard by then
    // is dropped, so a test sees only the messages its own steps cause.
    tManager& Build()
    {
        {
            // The inner block ends the lock before DeliverAll runs.
            cSyscallMessagesPollLocker pollLock;
            mManager = std::make_unique<tManager>(File());
        }
        DeliverAll();
        SubscribeClient(*mManager, tManager::kFirstMethod, tManager::kNumberOfParameters);
        Heard();
        return *mManager;
    }
    // The sender is not the subscribed client, so Heard() shows what a change looks like to
    // somebody else. The test of the sender's own echo delivers from mClient instead.
    void Send(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, kOtherClient, mManager->GetHandle(), method, data);
    }
    void ReadShowText(const QByteArray& text)
    {
        // QTextStream takes a pointer to a byte array it may change, hence the local copy. Both
        // die on return, so the manager must finish reading within the call.
        QByteArray copy = text;
        QTextStream stream(&copy, QIODevice::ReadOnly);
        mManager->LoadFromShowFile(stream);
    }
    bool AllDefaults() const
    {
        for (int index = 0; index < tManager::kNumberOfBooleans; ++index)
        {
            if (mManager->GetBoolean(index) != tManager::kBooleans[size_t(index)].mDefault)
            {
                return false;
            }
        }
        return mManager->GetSortMode() == tManager::kDefaultSortMode;
    }

    std::unique_ptr<tManager> mManager;
};

TEST_F(cPreferencesManagerTest, AMissingFileIsWrittenWithTheDefaults)
{
    Build();
    EXPECT_TRUE(AllDefaults());
    // Written during construction, with no set needed to trigger it.
    EXPECT_EQ(ReadText(File()), FileOf("2", Defaults(), "0"));
}

TEST_F(cPreferencesManagerTest, BothVersionsLoadAndTheNextWriteIsVersionTwo)
{
    WriteText(File(), FileOf("1", Inverted()));
    Build();
    for (int index = 0; index < tManager::kNumberOfBooleans; ++index)
    {
        EXPECT_NE(mManager->GetBoolean(index), tManager::kBooleans[size_t(index)].mDefault) << index;
    }
    // Version 1 has no sort mode line, so the default of 0 stands.
    EXPECT_EQ(mManager->GetSortMode(), 0);
    Send(4118, Bytes({7}));
    // One set rewrites the whole file: the booleans loaded from version 1 come back unchanged
    // under the heading of version 2, with the sort mode line added.
    EXPECT_EQ(ReadText(File()), FileOf("2", Inverted(), "7"));

    // The low byte of a number above 255.
    ReadShowText(FileOf("2", Defaults(), "300"));
    // 300 - 256 = 44: the number is neither refused nor limited to 255.
    EXPECT_EQ(mManager->GetSortMode(), 44);
}

// Every fault resets to the defaults, rewrites the file and tells the clients of every value that
// went back, after those the file had already changed.
TEST_F(cPreferencesManagerTest, AnInvalidFileResetsEverythingAndTellsEachChange)
{
    // The fault sits at the sixth boolean, behind five good lines with inverted values, so a reset
    // has to undo what those lines changed.
    QList<QByteArray> emptyLine = Inverted();
    emptyLine[5] = "";
    const struct
    {
        const char* mWhat;
        QByteArray mText;
    } cases[] = {
        {"an empty line", FileOf("2", emptyLine, "9")},
        {"too short", FileOf("2", Inverted().mid(0, 10))},
        {"no number", FileOf("2", Inverted(), "many")},
        {"version 3", FileOf("3", Inverted(), "9")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // Each case starts from a file of defaults, whatever the one before it left.
        WriteText(File(), FileOf("2", Defaults(), "0"));
        Build();
        // Makes sure that at least one value differs from its default in every case, even if a
        // file is turned down at its version line before any value is read.
        Send(4096, Bytes({1})); // autoPlayNextUSBAudioTrack, false by default
        Heard();
        ReadShowText(c.mText);
        EXPECT_TRUE(AllDefaults());
        EXPECT_EQ(ReadText(File()), FileOf("2", Defaults(), "0"));
        // The last word on each method is its default, and 4096 was told it is off again.
        const std::vector<sReceivedMessage> heard = Heard();
        std::map<UWORD, QByteArray> last;
        for (const sReceivedMessage& message : heard)
        {
            // A later message replaces an earlier one, so a value told first as inverted and then
            // as reset counts by its final state.
            last[message.mMethod] = message.mData;
        }
        ASSERT_TRUE(last.count(4096));
        for (const auto& entry : last)
        {
            const UWORD method = entry.first;
            // The boolean's index is the method less 4096: method 4101 is boolean 5. The sort
            // mode, 4118, is not in that table and goes back to 0.
            const int expected = method == 4118 ? 0 : tManager::kBooleans[size_t(method - 4096)].mDefault;
            EXPECT_EQ(entry.second, Bytes({expected})) << method;
        }
        // Build() makes the new manager before the assignment frees the old one, so without this
        // two managers would exist at once on the same file.
        mManager.reset();
    }
}

TEST_F(cPreferencesManagerTest, LetterCaseMattersAndReadChangesAreTold)
{
    QList<QByteArray> lines = Defaults();
    lines[0] = "True";  // false by default: stays false
    lines[1] = "true";  // false by default: told
    lines[2] = "TRUE";  // true by default: goes false, told
    Build();
    ReadShowText(FileOf("2", lines, "0"));
    EXPECT_FALSE(mManager->GetBoolean(0));
    EXPECT_TRUE(mManager->GetBoolean(1));
    EXPECT_FALSE(mManager->GetBoolean(2));
    const std::vector<sReceivedMessage> heard = Heard();
    // 4096 is missing because "True" reads as false, which that value already was. The other two
    // did change.
    EXPECT_EQ(Methods(heard), (std::vector<UWORD>{4097, 4098}));
}

TEST_F(cPreferencesManagerTest, ASetIsStoredWrittenAndRelayedButAnEqualValueChangesNothing)
{
    Build();
    // 4110 - 4096 = 14, the index checked next.
    Send(4110, Bytes({5})); // any nonzero byte is true
    EXPECT_TRUE(mManager->GetBoolean(14));
    QList<QByteArray> expected = Defaults();
    expected[14] = "true";
    EXPECT_EQ(ReadText(File()), FileOf("2", expected, "0"));
    // The other client gets the byte as it was sent, 5, and not the 1 that a held true is told as.
    EXPECT_EQ(DataOf(Heard(), 4110), std::vector<QByteArray>{Bytes({5})});

    // Text the manager would never write: if it is still there afterwards, nothing rewrote the
    // file.
    WriteText(File(), "marker");
    Send(4110, Bytes({1}));
    Send(4118, Bytes({0}));
    EXPECT_EQ(ReadText(File()), "marker");
    EXPECT_TRUE(Heard().empty());

    // A message without its value is traced and changes nothing.
    const std::string errors = CaptureErrors([&] { Send(4100, QByteArray()); });
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(ReadText(File()), "marker");
}

// A link's current value sent to a client can reach it after the client's own change has left: the
// sender hears the held value back, changed or not, and ends where the file is.
TEST_F(cPreferencesManagerTest, TheSenderOfASetHearsTheHeldValueBackAndTheOthersOnlyAChange)
{
    Build();
    std::unique_ptr<cRecordingObject> other = MakeRecorder("Other screen client");
    DeliverAll();
    // This client follows 4113 alone, so it stays silent for 4118 even when the sort mode does
    // change.
    Subscribe(*mManager, kLocalConnection, other->GetHandle(), 4113, 4113, false);
    const UWORD client = mClient->GetHandle();
    struct sCase
    {
        UWORD mMethod;
        UBYTE mSent;
        UBYTE mBack;
        bool mOthersHear;
    };
    // 4113 starts false. The 5 turns it on and comes back as 1; the 1 changes nothing, yet is
    // still answered; the 0 turns it off. The first 4118 changes the sort mode from 0 to 2 and the
    // second repeats it, and the sender hears 2 both times.
    for (const sCase& step : {sCase{4113, 5, 1, true}, sCase{4113, 1, 1, false}, sCase{4113, 0, 0, true},
                              sCase{4118, 2, 2, false}, sCase{4118, 2, 2, false}})
    {
        Deliver(kLocalConnection, client, mManager->GetHandle(), step.mMethod, Bytes({step.mSent}));
        EXPECT_EQ(DataOf(Heard(), step.mMethod), std::vector<QByteArray>{Bytes({step.mBack})})
            << step.mMethod << " " << int(step.mSent);
        EXPECT_EQ(TakeParameters(*other).size(), step.mOthersHear ? 1U : 0U) << step.mMethod << " " << int(step.mSent);
    }
    EXPECT_FALSE(mManager->GetBoolean(17));
    EXPECT_EQ(mManager->GetSortMode(), 2);
    {
        // Destroyed under the same lock as the manager is built under, and before the fixture is
        // torn down.
        cSyscallMessagesPollLocker pollLock;
        other.reset();
    }
}

TEST_F(cPreferencesManagerTest, NewSubscribersHearTheCurrentValues)
{
    Build();
    Send(4118, Bytes({3}));
    Heard();
    // The last argument asks for the current value at once. 0x2000 is the client's own method, on
    // which the manager's 4118 arrives, so the two numbers need not match.
    Subscribe(*mManager, kLocalConnection, mClient->GetHandle(), 0x2000, 4118, true);
    Subscribe(*mManager, kLocalConnection, mClient->GetHandle(), 0x2001, 4098, true);
    const std::vector<sReceivedMessage> heard = Heard();
    EXPECT_EQ(DataOf(heard, 0x2000), std::vector<QByteArray>{Bytes({3})});
    EXPECT_EQ(DataOf(heard, 0x2001), std::vector<QByteArray>{Bytes({1})});
}

TEST_F(cPreferencesManagerTest, ControlBlockedIsToldWithNoData)
{
    Build();
    mManager->ControlBlocked();
    // The message has no payload: it reports an event and holds no value that could be read back.
    EXPECT_EQ(DataOf(Heard(), 4117), std::vector<QByteArray>{QByteArray()});
}

TEST_F(cPreferencesManagerTest, AnUnreadableFileKeepsTheDefaultsAndWritesNothing)
{
    MakeUnopenable(File());
    const std::string errors = CaptureErrors([&] { Build(); });
    EXPECT_TRUE(Contains(errors, "Unable to read preferences file")) << errors;
    EXPECT_TRUE(AllDefaults());
    // The path is still a directory, so the manager did not put a file of defaults in its place.
    EXPECT_TRUE(QFileInfo(File()).isDir());
}

TEST_F(cPreferencesManagerTest, AShowRecallLoadsTheShowsCopyAndRewritesTheLiveFile)
{
    Build();
    Send(4116, Bytes({0}));
    // The archiver does not know the manager: on a restore it hands the show's stream to this
    // callback. Its second argument is the live file that it copies on an archive.
    cPreferencesArchiverRestorer archiver([this](QTextStream& stream) { mManager->LoadFromShowFile(stream); },
                                          File());
    const QDir show(Path("show"));
    archiver.Archive(show);
    // The show's copy has to be complete before the live values change below, so that it holds
    // 4116 as false.
    ASSERT_TRUE(ShowFilesWritten());
    Send(4116, Bytes({1}));
    Send(4096, Bytes({1}));
    Heard();
    archiver.Restore(show, 1);
    EXPECT_FALSE(mManager->GetBoolean(20));
    EXPECT_FALSE(mManager->GetBoolean(0));
    // Both values were turned on after the archive, so the recall changes both and each is told
    // once.
    EXPECT_EQ(Methods(Heard()), (std::vector<UWORD>{4096, 4116}));
    QList<QByteArray> expected = Defaults();
    expected[20] = "false";
    // The recall also reaches the live file, which would otherwise still hold the two values set
    // after the archive.
    EXPECT_EQ(ReadText(File()), FileOf("2", expected, "0"));
}
} // namespace
