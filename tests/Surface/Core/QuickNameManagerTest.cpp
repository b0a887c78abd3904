// The quick name manager on real files: start-up, bad files, the three ways a
// name is set, current values, show recall through the show component, and
// the names it refuses.
#include "Surface/Core/QuickNameManager.h"
#include "Surface/Core/ShowManagement/QuickNameArchiverRestorer.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"
#include "tests/Surface/Core/FileManagerFixture.h"
#include "tests/Surface/Core/ShowManagement/ShowFilesWritten.h"

namespace
{
using tManager = cQuickNameManager;

// Builds the exact bytes a names file should hold: the version line, then each name and a newline,
// the last one included. An empty name is a bare newline, so Names({"Kick"}) gives "1\nKick\n" and
// fourteen more newlines.
QByteArray FileOf(const QStringList& names, const QByteArray& version = "1")
{
    QByteArray text = version + "\n";
    for (const QString& name : names)
    {
        text += name.toLatin1() + "\n";
    }
    return text;
}

// Pads the list to the full 15, so a test need only write the names up to the last one that
// matters. The padding is a null QString, which compares equal to an empty name.
QStringList Names(std::initializer_list<const char*> first)
{
    QStringList names;
    for (const char* name : first)
    {
        names << name;
    }
    while (names.size() < tManager::kNumberOfNames)
    {
        names << QString();
    }
    return names;
}

// Appends the closing zero by hand, as QByteArray(name) leaves it out: "Guitars" becomes eight
// bytes.
QByteArray Wire(const char* name)
{
    return QByteArray(name) + QByteArray(1, '\0');
}

class cQuickNameManagerTest : public cFileManagerFixture
{
protected:
    void DestroyManager() override { mManager.reset(); }
    QString Folder() const { return Path("QuickName"); }
    QString File() const { return Path("QuickName/ChannelQuickName.dat"); }
    // Starts a manager on whatever the file holds by now. A test that starts a second one resets
    // mManager first, because the assignment builds the new manager before it destroys the old.
    tManager& Build()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mManager = std::make_unique<tManager>(Folder());
        }
        DeliverAll();
        SubscribeClient(*mManager, tManager::kFirstNameMethod, tManager::kNumberOfNames);
        // Throws away what start-up and subscribing brought, so that later calls return only what
        // the test itself caused.
        Heard();
        return *mManager;
    }
    // Goes out as kOtherClient rather than as the subscribed client, because a relayed set is not
    // returned to its sender.
    void Send(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, kOtherClient, mManager->GetHandle(), method, data);
    }

    std::unique_ptr<tManager> mManager;
};

TEST_F(cQuickNameManagerTest, AMissingFileIsWrittenAndAWholeFileIsLoaded)
{
    Build();
    EXPECT_EQ(ReadText(File()), FileOf(Names({})));
    mManager.reset();

    WriteText(File(), FileOf(Names({"Kick", "Snare", "Long vocal name"})));
    Build();
    EXPECT_EQ(mManager->GetNames(), Names({"Kick", "Snare", "Long vocal name"}));
}

// Each bad file is replaced by the names in memory, which stay as they were.
TEST_F(cQuickNameManagerTest, ABadFileIsRewrittenFromTheNamesHeld)
{
    // Every text holds "Kick", so a part of it taken over by mistake would show. mid(0, 14) drops
    // the last of the 15 names, and the appended "extra" makes a sixteenth.
    const struct
    {
        const char* mWhat;
        QByteArray mText;
    } cases[] = {
        {"version 2", FileOf(Names({"Kick"}), "2")},
        {"14 names", FileOf(Names({"Kick"}).mid(0, 14))},
        {"16 names", FileOf(Names({"Kick"}) << "extra")},
        {"no version", QByteArray("Kick\n")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        WriteText(File(), FileOf(Names({"Held"})));
        Build();
        WriteText(Path("show/ChannelQuickName.dat"), c.mText);
        mManager->LoadFromShowFile(QDir(Path("show")));
        EXPECT_EQ(mManager->GetNames(), Names({"Held"}));
        EXPECT_EQ(ReadText(File()), FileOf(Names({"Held"})));
        EXPECT_TRUE(Heard().empty());
        mManager.reset();
    }
}

TEST_F(cQuickNameManagerTest, AnUnopenableFileIsTracedAndNothingIsWritten)
{
    MakeUnopenable(File());
    const std::string errors = CaptureErrors([&] { Build(); });
    EXPECT_TRUE(Contains(errors, "Could not open file")) << errors;
    EXPECT_TRUE(QFileInfo(File()).isDir());
    EXPECT_EQ(mManager->GetNames(), Names({}));
}

TEST_F(cQuickNameManagerTest, AClientSetIsInformedCutToEightBytesAndWritten)
{
    Build();
    // The two leading bytes are the kind, 0 for channel names, and the index; index 3 is then told
    // on method 4096 + 3 = 4099.
    Send(tManager::kSetFromClient, Bytes({0, 3}) + Wire("Guitars"));
    std::vector<sReceivedMessage> heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].mMethod, 4099);
    EXPECT_EQ(heard[0].mData, Wire("Guitars"));
    EXPECT_EQ(ReadText(File()), FileOf(Names({"", "", "", "Guitars"})));

    // The same name again still tells the clients and rewrites the file.
    WriteText(File(), "marker");
    Send(tManager::kSetFromClient, Bytes({0, 3}) + Wire("Guitars"));
    EXPECT_EQ(Heard().size(), 1u);
    // The file already held these names, so only a new write can have replaced the marker.
    EXPECT_EQ(ReadText(File()), FileOf(Names({"", "", "", "Guitars"})));
}

TEST_F(cQuickNameManagerTest, AParameterSetIsKeptWholeRelayedAndAnsweredCut)
{
    Build();
    Send(4096 + 14, Wire("Twelve chars"));
    EXPECT_EQ(mManager->GetNames()[14], "Twelve chars");
    EXPECT_TRUE(ReadText(File()).endsWith("\nTwelve chars\n"));
    // Relayed unchanged to the subscribers other than the sender.
    const std::vector<QByteArray> relayed = DataOf(Heard(), 4096 + 14);
    ASSERT_EQ(relayed.size(), 1u);
    EXPECT_EQ(relayed[0], Wire("Twelve chars"));

    // The answer comes on 0x1234 + 0x1000, which tells it apart from a relay on the name's own
    // method. It holds eight characters and the zero, while the stored name keeps all twelve.
    Subscribe(*mManager, kLocalConnection, mClient->GetHandle(), 0x1234 + 0x1000, 4096 + 14, true);
    EXPECT_EQ(DataOf(Heard(), 0x1234 + 0x1000), std::vector<QByteArray>{Wire("Twelve c")});
}

TEST_F(cQuickNameManagerTest, ControlCharactersAreTakenOutBeforeANameIsStored)
{
    Build();
    // The file gives each name one line, so a newline kept inside a name would make a sixteenth
    // and the next load would refuse the file. Both ways of setting are tried.
    Send(tManager::kSetFromClient, Bytes({0, 0}) + Wire("Vo\ncal"));
    Send(4097, Wire("Ba\r\tss"));
    EXPECT_EQ(mManager->GetNames()[0], "Vocal");
    EXPECT_EQ(mManager->GetNames()[1], "Bass");
    EXPECT_EQ(ReadText(File()), FileOf(Names({"Vocal", "Bass"})));
}

TEST_F(cQuickNameManagerTest, RefusedSetsStoreAndWriteNothing)
{
    Build();
    const QByteArray before = ReadText(File());
    const QByteArray cases[] = {
        Bytes({0, 15}) + Wire("Over"), // index above 14
        Bytes({1, 0}) + Wire("Kind"),  // no such kind
        Bytes({0}),                    // short
    };
    for (const QByteArray& data : cases)
    {
        const std::string errors = CaptureErrors([&] { Send(tManager::kSetFromClient, data); });
        EXPECT_FALSE(errors.empty());
    }
    const std::string errors = CaptureErrors([&] { Send(4096, QByteArray()); });
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(mManager->GetNames(), Names({}));
    EXPECT_EQ(ReadText(File()), before);
    EXPECT_TRUE(Heard().empty());
}

// The show component copies the live file into a show and hands the recalled folder back.
TEST_F(cQuickNameManagerTest, AShowRecallLoadsChangedNamesAndRewritesTheLiveFile)
{
    Build();
    Send(tManager::kSetFromClient, Bytes({0, 2}) + Wire("Keys"));
    cQuickNameArchiverRestorer archiver([this](QDir folder) { mManager->LoadFromShowFile(folder); }, Folder());
    const QDir show(Path("show"));
    archiver.Archive(show);
    ASSERT_TRUE(ShowFilesWritten());
    Send(tManager::kSetFromClient, Bytes({0, 2}) + Wire("Organ"));
    // Name 2 now differs from the show and name 5 is empty there, so the recall has one name to
    // replace and one to clear.
    Send(tManager::kSetFromClient, Bytes({0, 5}) + Wire("Choir"));
    Heard();

    archiver.Restore(show, 1);
    EXPECT_EQ(mManager->GetNames(), Names({"", "", "Keys"}));
    EXPECT_EQ(ReadText(File()), FileOf(Names({"", "", "Keys"})));
    // Kept in a variable because Heard empties the record and two methods are looked up in it. A
    // cleared name is told as a lone zero byte.
    const std::vector<sReceivedMessage> heard = Heard();
    EXPECT_EQ(DataOf(heard, 4098), std::vector<QByteArray>{Wire("Keys")});
    EXPECT_EQ(DataOf(heard, 4101), std::vector<QByteArray>{Wire("")});

    // A show without the file leaves the names and rewrites the live file.
    WriteText(File(), "marker");
    mManager->LoadFromShowFile(QDir(Path("empty show")));
    EXPECT_EQ(ReadText(File()), FileOf(Names({"", "", "Keys"})));
}

// A recall reads the show's copy as the unpack held it: what reaches the disk after the unpack
// reaches no name.
TEST_F(cQuickNameManagerTest, ARecallReadsTheShowsCopyAsTheUnpackHeldIt)
{
    Build();
    const QString copy = Path("show/QuickName/ChannelQuickName.dat");
    WriteText(copy, FileOf(Names({"Kick"})));
    nShowFolderFiles::Hold(nShowFolderFiles::Read(Path("show") + "/"));
    // A shared_ptr runs its deleter even for a null pointer, so the held files are let go on every
    // way out of the test and do not reach the next one.
    const std::shared_ptr<void> letGo(nullptr, [](void*) { nShowFolderFiles::Hold(nullptr); });
    WriteText(copy, FileOf(Names({"Snare"})));
    cQuickNameArchiverRestorer archiver([this](QDir folder) { mManager->LoadFromShowFile(folder); }, Folder());
    // The copy lies in QuickName below the show folder passed here. The disk says "Snare" by now,
    // so "Kick" can only come from the held files.
    archiver.Restore(QDir(Path("show")), 1);
    EXPECT_EQ(mManager->GetNames(), Names({"Kick"}));
    EXPECT_EQ(ReadText(File()), FileOf(Names({"Kick"})));
}

TEST_F(cQuickNameManagerTest, OnlyChannelNamesHaveAFile)
{
    Build();
    std::unique_ptr<QFile> file;
    const std::string errors =
        CaptureErrors([&] { file.reset(mManager->GetFile(eQuickNameType(1), Folder())); });
    EXPECT_EQ(file, nullptr);
    EXPECT_TRUE(Contains(errors, "Unknown Quick Name type"));
}
} // namespace
