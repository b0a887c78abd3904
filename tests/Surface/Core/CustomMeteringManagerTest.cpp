// The custom metering manager on real files: the row format, the payload,
// files that are missing, wrongly versioned, unopenable or too big, sets from
// the clients and a show recall through the show component.
#include "Surface/Core/CustomMeteringManager.h"
#include "Surface/Core/ShowManagement/CustomMeteringArchiverRestorer.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"
#include "tests/Surface/Core/FileManagerFixture.h"
#include "tests/Surface/Core/ShowManagement/ShowFilesWritten.h"

#include <QTextStream>

namespace
{
using tManager = cCustomMeteringManager;

QByteArray RowText(const tManager::tRow& row)
{
    QByteArray text;
    QTextStream stream(&text);
    tManager::WriteRowOut(stream, row);
    // QTextStream buffers what it is given, so the flush has to come before the return. Without it
    // the returned bytes could lack the row just written.
    stream.flush();
    return text;
}

tManager::tRow ReadRow(const QByteArray& line)
{
    QByteArray copy = line;
    QTextStream stream(&copy, QIODevice::ReadOnly);
    return tManager::ReadRowIn(stream);
}

// Takes plain ints so that tests can write literals. The number is narrowed to a byte, so pass 0
// to 255 to get back what was passed.
sChannelStripKey Key(int type, int number)
{
    sChannelStripKey key;
    key.mChannelStripType = eChannelStripType(type);
    key.mChannelStripTypeNumber = UBYTE(number);
    return key;
}

// Turns a row into int pairs in the row's own order, so that a test can compare it with a literal
// list and a failure prints numbers instead of characters.
std::vector<std::pair<int, int>> Pairs(const tManager::tRow& row)
{
    std::vector<std::pair<int, int>> pairs;
    for (const sChannelStripKey& key : row)
    {
        pairs.emplace_back(int(key.mChannelStripType), int(key.mChannelStripTypeNumber));
    }
    return pairs;
}

class cCustomMeteringManagerTest : public cFileManagerFixture
{
protected:
    void DestroyManager() override { mManager.reset(); }
    QString Folder() const { return Path("CustomMetering"); }
    // The index counts from 0 as the layouts do, while the file names count from 1: File(0) is
    // Custom1.dat and File(3) is Custom4.dat.
    QString File(int index) const { return Path(QString("CustomMetering/Custom%1.dat").arg(index + 1)); }
    // Files a test wants loaded must be on disk before this call. The inner scope lets go of the
    // poll lock before messages are delivered, and the last Heard() throws away what start-up and
    // subscribing caused, so a test sees just the messages of its own steps.
    tManager& Build()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mManager = std::make_unique<tManager>(Folder());
        }
        DeliverAll();
        SubscribeClient(*mManager, tManager::kFirstLayoutMethod, tManager::kNumberOfLayouts);
        Heard();
        return *mManager;
    }
    // The sender is kOtherClient and not the subscribed mClient, so what mClient hears afterwards
    // was passed on by the manager.
    void Send(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, kOtherClient, mManager->GetHandle(), method, data);
    }

    std::unique_ptr<tManager> mManager;
};

TEST_F(cCustomMeteringManagerTest, RowLinesReadAsTheFileFormatSays)
{
    using tPairs = std::vector<std::pair<int, int>>;
    // The byte case in numbers: 300 is read whole, then cut to 300 - 256 = 44. Parts without
    // exactly two numbers are dropped and the parts after them are still read.
    const struct
    {
        QByteArray mLine;
        tPairs mKeys;
    } cases[] = {
        {"1,0;1,1;", {{1, 0}, {1, 1}}},
        {"1,0;1,1", {{1, 0}, {1, 1}}},   // no trailing delimiter
        {";;;", {}},                     // only delimiters: an empty row
        {"", {}},                        // an empty line: an empty row
        {"1,2,3;4,5;", {{4, 5}}},        // three parts: skipped
        {"7;2,300;", {{2, 44}}},         // one part skipped; the number kept in a byte
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Pairs(ReadRow(c.mLine)), c.mKeys) << c.mLine.constData();
    }
    // The writer ends each key with a semicolon, the last one too, and the row with a newline. An
    // empty row is therefore a bare newline, which reads back as an empty row.
    EXPECT_EQ(RowText({Key(1, 0), Key(3, 12)}), "1,0;3,12;\n");
    EXPECT_EQ(RowText({}), "\n");
}

TEST_F(cCustomMeteringManagerTest, MissingFilesAreWrittenEmptyAndWholeOnesLoad)
{
    WriteText(File(1), "1\n1,0;1,1;1,2;\n\n5,3;\n");
    Build();
    // Layouts 0, 2 and 3 had no file, so each gets one holding the version line and no rows.
    for (int index : {0, 2, 3})
    {
        EXPECT_EQ(ReadText(File(index)), "1\n") << index;
    }
    const tManager::tLayout& layout = mManager->GetLayout(1);
    // The blank line counts as a row of its own, and the newline that ends the file does not add a
    // fourth.
    ASSERT_EQ(layout.size(), 3);
    EXPECT_EQ(Pairs(layout[0]), (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 2}}));
    EXPECT_TRUE(layout[1].isEmpty());
    EXPECT_EQ(ReadText(File(1)), "1\n1,0;1,1;1,2;\n\n5,3;\n");
}

TEST_F(cCustomMeteringManagerTest, ALayoutPacksAsRowsAndKeyPairs)
{
    Build();
    // Row count first, then for each row its key count and its keys as type and number: 2 rows,
    // the first with 3 keys (1,0 1,1 1,2), the second with 0. In the file that second row becomes
    // an empty line.
    Send(tManager::kFirstLayoutMethod, Bytes({2, 3, 1, 0, 1, 1, 1, 2, 0}));
    cJVNetMessage packed;
    mManager->AddCustomeMetersToMessage(packed, 0);
    EXPECT_EQ(Record(packed).mData, Bytes({2, 3, 1, 0, 1, 1, 1, 2, 0}));
    EXPECT_EQ(ReadText(File(0)), "1\n1,0;1,1;1,2;\n\n");
    // Relayed unchanged to the other subscribers.
    EXPECT_EQ(DataOf(Heard(), 4096), std::vector<QByteArray>{Bytes({2, 3, 1, 0, 1, 1, 1, 2, 0})});

    // The manager's parameter 4096 is linked to the subscriber's own method 0x3000, and the final
    // true asks for the current value, so the layout arrives at once under 0x3000.
    Subscribe(*mManager, kLocalConnection, mClient->GetHandle(), 0x3000, 4096, true);
    EXPECT_EQ(DataOf(Heard(), 0x3000), std::vector<QByteArray>{Bytes({2, 3, 1, 0, 1, 1, 1, 2, 0})});
}

TEST_F(cCustomMeteringManagerTest, AClientSetIsToldToEverySubscriberTheSenderIncluded)
{
    Build();
    // Method 257 sets layout 1, and the result goes out on 4097, the parameter of that layout. The
    // sender here is the subscribed client itself.
    Deliver(kLocalConnection, mClient->GetHandle(), mManager->GetHandle(), 257, Bytes({1, 1, 4, 7}));
    EXPECT_EQ(DataOf(Heard(), 4097), std::vector<QByteArray>{Bytes({1, 1, 4, 7})});
    EXPECT_EQ(ReadText(File(1)), "1\n4,7;\n");
}

// Payloads whose counts run past their data: nothing stored, written or told.
TEST_F(cCustomMeteringManagerTest, ShortLayoutsAreRefused)
{
    Build();
    // Stores a good layout first, so that a refused one can be told from one that emptied or
    // replaced it. Heard() then drops the relay of this good one.
    Send(4098, Bytes({1, 1, 4, 7}));
    Heard();
    // In the second payload row one is complete (one key, 4,7) but the data ends before row two's
    // key count. In the third, one row promises two keys and the second key has a type and no
    // number.
    const QByteArray cases[] = {
        QByteArray(),            // no row count
        Bytes({2, 1, 4, 7}),     // a second row missing
        Bytes({1, 2, 4, 7, 4}),  // a key cut short
    };
    for (const QByteArray& data : cases)
    {
        const std::string errors = CaptureErrors([&] { Send(4098, data); });
        EXPECT_FALSE(errors.empty());
        const std::string setErrors = CaptureErrors([&] { Send(258, data); });
        EXPECT_FALSE(setErrors.empty());
    }
    EXPECT_EQ(mManager->GetLayout(2).size(), 1);
    EXPECT_EQ(ReadText(File(2)), "1\n4,7;\n");
    EXPECT_TRUE(Heard().empty());
}

TEST_F(cCustomMeteringManagerTest, MoreThan255KeysInAPayloadAreRefused)
{
    Build();
    // Two rows of 200 keys: either count fits in its byte, but the total of 400 is over 255. The
    // limit is on the whole payload and not on a row.
    QByteArray data = Bytes({2});
    for (int row = 0; row < 2; ++row)
    {
        data += Bytes({200});
        for (int key = 0; key < 200; ++key)
        {
            data += Bytes({1, key});
        }
    }
    const std::string errors = CaptureErrors([&] { Send(4096, data); });
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(mManager->GetLayout(0).isEmpty());
    EXPECT_EQ(ReadText(File(0)), "1\n");
}

// A file with more rows or keys than a payload carries is traced and not loaded, and stays as it is.
TEST_F(cCustomMeteringManagerTest, AFileBeyondTheLimitsIsNotLoaded)
{
    // Both texts go one past 255: the first has 256 rows of one key, the second a single row of
    // 256 keys.
    QByteArray rows = "1\n";
    for (int row = 0; row < 256; ++row)
    {
        rows += "1,0;\n";
    }
    QByteArray keys = "1\n";
    for (int key = 0; key < 256; ++key)
    {
        keys += "1,0;";
    }
    keys += "\n";
    for (const QByteArray& text : {rows, keys})
    {
        WriteText(File(0), "1\n2,2;\n");
        Build();
        WriteText(Path("show/Custom1.dat"), text);
        std::unique_ptr<QFile> file(mManager->GetFile(0, Path("show")));
        const std::string errors = CaptureErrors([&] { mManager->ReadFile(0, file.get()); });
        EXPECT_FALSE(errors.empty());
        ASSERT_EQ(mManager->GetLayout(0).size(), 1);
        EXPECT_EQ(ReadText(File(0)), "1\n2,2;\n");
        EXPECT_TRUE(Heard().empty());
        // Assigning a new manager would construct it while the old one still lives, so the old one
        // goes before the next pass builds its own.
        mManager.reset();
    }
}

TEST_F(cCustomMeteringManagerTest, AnUnopenableFileLeavesTheLayoutAndItsFile)
{
    WriteText(File(3), "1\n3,1;\n");
    Build();
    MakeUnopenable(Path("show/Custom4.dat"));
    std::unique_ptr<QFile> file(mManager->GetFile(3, Path("show")));
    const std::string errors = CaptureErrors([&] { mManager->ReadFile(3, file.get()); });
    EXPECT_TRUE(Contains(errors, "Could not open file")) << errors;
    ASSERT_EQ(mManager->GetLayout(3).size(), 1);
    EXPECT_EQ(ReadText(File(3)), "1\n3,1;\n");
    EXPECT_TRUE(Heard().empty());
}

TEST_F(cCustomMeteringManagerTest, AWronglyVersionedFileIsRewrittenFromTheLayout)
{
    WriteText(File(0), "1\n2,2;\n");
    Build();
    // Written behind the manager's back, after it loaded 2,2. Version 2 is not accepted, so the
    // 9,9 row is dropped and the file is written again from the layout in memory.
    WriteText(File(0), "2\n9,9;\n");
    std::unique_ptr<QFile> file(mManager->GetFile(0, Folder()));
    mManager->ReadFile(0, file.get());
    EXPECT_EQ(ReadText(File(0)), "1\n2,2;\n");
}

TEST_F(cCustomMeteringManagerTest, AShowRecallLoadsEachLayoutAndRewritesTheLiveFiles)
{
    Build();
    Send(4096, Bytes({1, 1, 1, 0}));
    Send(4098, Bytes({1, 1, 2, 0}));
    cCustomMeteringArchiverRestorer archiver([this](QDir folder) { mManager->LoadFromShowFile(folder); }, Folder());
    const QDir show(Path("show"));
    archiver.Archive(show);
    ASSERT_TRUE(ShowFilesWritten());
    // A show that lacks layout 2's file.
    QFile::remove(Path("show/CustomMetering/Custom3.dat"));
    // Moves the live layouts away from the archived ones: layout 0 becomes empty and layout 2
    // becomes 3,3. Whatever the recall brings back can then be told from what was already there.
    Send(4096, Bytes({0}));
    Send(4098, Bytes({1, 1, 3, 3}));
    // The marker shows that the recall rewrites this live file too, from the layout in memory,
    // although the show has no file for it.
    WriteText(File(2), "marker");
    Heard();

    archiver.Restore(show, 1);
    EXPECT_EQ(Pairs(mManager->GetLayout(0).value(0)), (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(Pairs(mManager->GetLayout(2).value(0)), (std::vector<std::pair<int, int>>{{3, 3}}));
    EXPECT_EQ(ReadText(File(0)), "1\n1,0;\n");
    EXPECT_EQ(ReadText(File(2)), "1\n3,3;\n");
    const std::vector<sReceivedMessage> heard = Heard();
    EXPECT_EQ(DataOf(heard, 4096), std::vector<QByteArray>{Bytes({1, 1, 1, 0})});
    EXPECT_TRUE(DataOf(heard, 4098).empty());
}
// A recall reads the show's copies as the unpack held them: what reaches the disk after the unpack
// reaches no layout.
TEST_F(cCustomMeteringManagerTest, ARecallReadsTheShowsCopiesAsTheUnpackHeldThem)
{
    Build();
    const QString copy = Path("show/CustomMetering/Custom2.dat");
    WriteText(copy, "1\n2,5;\n");
    nShowFolderFiles::Hold(nShowFolderFiles::Read(Path("show") + "/"));
    // A shared_ptr runs its deleter even when it holds null, so the held copies are released
    // however the test ends and do not leak into the next one.
    const std::shared_ptr<void> letGo(nullptr, [](void*) { nShowFolderFiles::Hold(nullptr); });
    WriteText(copy, "1\n3,6;\n");
    cCustomMeteringArchiverRestorer archiver([this](QDir folder) { mManager->LoadFromShowFile(folder); }, Folder());
    archiver.Restore(QDir(Path("show")), 1);
    EXPECT_EQ(Pairs(mManager->GetLayout(1).value(0)), (std::vector<std::pair<int, int>>{{2, 5}}));
    EXPECT_EQ(ReadText(File(1)), "1\n2,5;\n");
}
} // namespace
