// The scene file store through real files in a temporary folder: file names
// by scene number, the byte layout of an engine scene, the readers' answers to
// short and damaged files, and saves that fail without losing the old file.
#include "Common/QRMSceneStorageManager.h"
#include "Common/SceneNumber.h"
#include "Common/StageBox/StageBoxScene.h"
#include "tests/Support/HoldGate.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace
{
using sOther = sStageBoxOtherSceneSafeRecallFilter;

constexpr int kHeaderEnd = 329;                     // file version, header version, 327-byte block
constexpr int kEngineFilterLength = 76910;
constexpr int kFlagsStart = kHeaderEnd + 1 + 13;    // filter version, mixer configuration
constexpr int kOtherFlags = 41472 + 20888 + 32 + 464 + 13504 + 72;
constexpr int kEmptyEngineSceneSize = 1 + 1 + 327 + kEngineFilterLength + 6;

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

class SceneFilesTest : public cErrorRecorderFixture
{
protected:
    void SetUp() override
    {
        cErrorRecorderFixture::SetUp();
        ASSERT_TRUE(mDir.isValid());
        mStore = std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::STAGEBOX_SCENES,
                                                           mDir.path() + "/Scenes/StageBox/");
    }

    template <typename tAction>
    std::string CaptureErrors(tAction&& action)
    {
        mRecorder.Take();
        action();
        return mRecorder.Take();
    }

    QByteArray FileBytes(const QString& name) const
    {
        QFile file(mStore->GetFolder() + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void WriteBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(mStore->GetFolder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Where the RTA flag lies in the file: the one byte in which a scene with
    // only that flag differs from an empty one.
    int RTAFlagOffset()
    {
        cStageBoxScene scene;
        EXPECT_TRUE(mStore->SaveScene(498, scene));
        scene.mRecallFilter.GetOtherSceneSafeRecallFilter().mFlags[sOther::RTA] = true;
        EXPECT_TRUE(mStore->SaveScene(499, scene));
        const QByteArray clear = FileBytes("Scene 499.dat");
        const QByteArray set = FileBytes("Scene 500.dat");
        mStore->DeleteScene(498);
        mStore->DeleteScene(499);
        mStore->CommitDeferredSaves();
        int offset = -1;
        for (int i = 0; i < std::min(clear.size(), set.size()); ++i)
        {
            if (clear[i] != set[i])
            {
                EXPECT_EQ(-1, offset) << "one byte only";
                offset = i;
            }
        }
        return offset;
    }

    static cStageBoxScene SampleScene()
    {
        cStageBoxScene scene;
        scene.mHeader.mName = "Act 2";
        scene.mHeader.mDescription = "Band and choir";
        scene.mHeader.mCrossFadeTime = 0x0280;
        scene.mHeader.mHasData = true;
        scene.mHeader.mHasEmbeddedRecalls = true;
        scene.mRecallFilter.GetOtherSceneSafeRecallFilter().mFlags[sOther::RTA] = true;
        const UBYTE status[] = {1, 2, 3};
        EXPECT_TRUE(scene.mSceneData.AppendRecord("Input Mixer 01", status, sizeof(status)));
        return scene;
    }

    static void WriteBytesAt(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir mDir;
    std::unique_ptr<cQRMSceneStorageManager> mStore;
};

TEST_F(SceneFilesTest, EachSavedNumberHasItsOwnFileAndTheOthersNone)
{
    struct sCase
    {
        UWORD mNumber;
        const char* mFile; // nullptr: nothing written
        bool mResult;
        const char* mTrace; // nullptr: no trace
    };
    const sCase cases[] = {
        {0, "Scene 1.dat", true, nullptr},
        {499, "Scene 500.dat", true, nullptr},
        {sSceneNumber::LOOPBACK_SCENE, "Scene 502.dat", true, nullptr},
        {sSceneNumber::COPY_BUFFER, "Scene 65533.dat", true, nullptr},
        {500, nullptr, false, "SaveScene called with unhandled scene number: 500"},
        {sSceneNumber::UNDO_SCENE, nullptr, true, nullptr},
        {sSceneNumber::CURRENT_SETTINGS, nullptr, true, nullptr},
        {sSceneNumber::PREVIEW_SCENE, nullptr, true, nullptr},
    };
    for (const sCase& c : cases)
    {
        QDir(mStore->GetFolder()).removeRecursively();
        cStageBoxScene scene;
        bool result = false;
        const std::string errors = CaptureErrors([&] { result = mStore->SaveScene(c.mNumber, scene); });
        const QStringList files = QDir(mStore->GetFolder()).entryList(QDir::Files);
        EXPECT_EQ(c.mResult, result) << c.mNumber;
        EXPECT_EQ(c.mFile ? QStringList{c.mFile} : QStringList(), files) << c.mNumber;
        if (c.mTrace)
        {
            EXPECT_TRUE(Contains(errors, c.mTrace)) << errors;
        }
        else
        {
            EXPECT_EQ("", errors) << c.mNumber;
        }
    }
}

TEST_F(SceneFilesTest, AnEmptyEngineSceneIsItsFixedSizeAndTheBlocksLieWhereTheyShould)
{
    cStageBoxScene empty;
    ASSERT_TRUE(mStore->SaveScene(0, empty));
    EXPECT_EQ(kEmptyEngineSceneSize, FileBytes("Scene 1.dat").size());

    cStageBoxScene scene = SampleScene();
    ASSERT_TRUE(mStore->SaveScene(7, scene));
    const QByteArray bytes = FileBytes("Scene 8.dat");
    const int dataLength = 2 + 15 + 3;
    ASSERT_EQ(kEmptyEngineSceneSize + dataLength, bytes.size());
    EXPECT_EQ(1, bytes[0]);
    EXPECT_EQ(1, bytes[1]);
    EXPECT_EQ(QByteArray("Act 2") + QByteArray(15, '\0'), bytes.mid(2, 20));
    EXPECT_EQ(QByteArray("Band and choir"), bytes.mid(22, 14));
    EXPECT_EQ(QByteArray(300 - 14, '\0'), bytes.mid(36, 300 - 14));
    EXPECT_EQ(QByteArray("\x02\x80\x00\x01\x00\x01\x3B", 7), bytes.mid(322, 7));
    EXPECT_EQ(2, bytes[kHeaderEnd]) << "the engine filter block is written as version 2";
    const int rta = RTAFlagOffset();
    EXPECT_GE(rta, kFlagsStart + kOtherFlags);
    EXPECT_LT(rta, kFlagsStart + kOtherFlags + 463);
    EXPECT_EQ(1, bytes[rta]);
    EXPECT_EQ(char(0x86), bytes[kHeaderEnd + kEngineFilterLength - 1]);
    const int data = kHeaderEnd + kEngineFilterLength;
    EXPECT_EQ(QByteArray("\x01\x00\x00\x00\x14", 5), bytes.mid(data, 5));
    EXPECT_EQ(QByteArray("\x00\x12Input Mixer 01\x00\x01\x02\x03", dataLength), bytes.mid(data + 5, dataLength));
    EXPECT_EQ(char(0x49), bytes.back());

    cStageBoxScene loaded;
    EXPECT_TRUE(mStore->LoadScene(7, loaded));
    EXPECT_EQ(scene.mHeader, loaded.mHeader);
    EXPECT_TRUE(loaded.mRecallFilter.GetOtherSceneSafeRecallFilter().mFlags[sOther::RTA]);
    ASSERT_EQ(ULONG(dataLength), loaded.mSceneData.GetLength());
    EXPECT_EQ(0, memcmp(scene.mSceneData.GetData(), loaded.mSceneData.GetData(), dataLength));
}

TEST_F(SceneFilesTest, TextsFillTheirFieldsAndLongerOnesAreCutToThem)
{
    struct sCase
    {
        QByteArray mName, mDescription, mNameRead, mDescriptionRead;
    };
    const QByteArray twenty(20, 'n');
    const QByteArray three(300, 'd');
    const sCase cases[] = {
        {twenty, three, twenty, three},
        {twenty + "xyz", three + "more", twenty, three},
        {QByteArray("ab\0cd", 5), "", "ab", ""},
    };
    for (const sCase& c : cases)
    {
        cStageBoxScene scene;
        scene.mHeader.mName = c.mName;
        scene.mHeader.mDescription = c.mDescription;
        std::string errors = CaptureErrors([&] { ASSERT_TRUE(mStore->SaveScene(3, scene)); });
        EXPECT_EQ("", errors);
        const QByteArray bytes = FileBytes("Scene 4.dat");
        EXPECT_EQ(kEmptyEngineSceneSize, bytes.size()) << c.mName.constData();
        EXPECT_EQ(char(0x3B), bytes[328]);

        cSceneHeader header;
        EXPECT_TRUE(mStore->LoadSceneHeader(3, header));
        EXPECT_EQ(c.mNameRead, header.mName);
        EXPECT_EQ(c.mDescriptionRead, header.mDescription);
    }
}

TEST_F(SceneFilesTest, AMissingFileGivesAResetSceneAndFalse)
{
    cStageBoxScene scene = SampleScene();
    EXPECT_FALSE(mStore->LoadScene(12, scene));
    EXPECT_EQ(cSceneHeader(), scene.mHeader);
    EXPECT_EQ(0u, scene.mSceneData.GetLength());
    EXPECT_FALSE(scene.mRecallFilter.GetOtherSceneSafeRecallFilter().mFlags[sOther::RTA]);

    cSceneHeader header = scene.mHeader;
    header.mName = "kept?";
    EXPECT_FALSE(mStore->LoadSceneHeader(12, header));
    EXPECT_EQ(cSceneHeader(), header);
}

// Each damaged file is made from a good one; the scene read into is first
// filled with another scene, which must never survive the load.
TEST_F(SceneFilesTest, DamagedFilesAreTracedAndLeaveNoOtherSceneBehind)
{
    cStageBoxScene good = SampleScene();
    ASSERT_TRUE(mStore->SaveScene(0, good));
    const QByteArray bytes = FileBytes("Scene 1.dat");
    const int data = kHeaderEnd + kEngineFilterLength;

    struct sCase
    {
        const char* mWhat;
        QByteArray mFile;
        const char* mTrace;
        bool mHeaderKept;
        ULONG mDataLength;
    };
    QByteArray version2 = bytes;
    version2[0] = 2;
    QByteArray headerVersion = bytes;
    headerVersion[1] = 7;
    QByteArray headerSentinel = bytes;
    headerSentinel[328] = 0x3C;
    QByteArray tooLong = bytes;
    tooLong.replace(data + 1, 4, QByteArray("\x00\x06\xDD\xD1", 4)); // 450,001
    QByteArray sentinel = bytes;
    sentinel[sentinel.size() - 1] = 0x48;
    const sCase cases[] = {
        {"file version 2", version2, "Invalid Scene Version: 2", false, 0},
        {"header version 7", headerVersion, "Invalid Scene Header Version: 7", false, 0},
        {"header cut short", bytes.left(100), "Truncated Scene Header", false, 0},
        {"header sentinel", headerSentinel, "Unexpected SceneHeader Data sentinel: 60", true, 20},
        {"cut inside the data", bytes.left(bytes.size() - 4), "Truncated Scene Required 20 Actual 17", true, 0},
        {"length above a scene", tooLong, "more than a scene holds", true, 0},
        {"data sentinel", sentinel, "Invalid Scene SentinelData: 72, Bytes: 20", true, 0},
    };
    for (const sCase& c : cases)
    {
        WriteBytes("Scene 2.dat", c.mFile);
        cStageBoxScene scene = SampleScene();
        scene.mHeader.mName = "Another";
        bool result = false;
        const std::string errors = CaptureErrors([&] { result = mStore->LoadScene(1, scene); });
        EXPECT_TRUE(result) << c.mWhat;
        EXPECT_TRUE(Contains(errors, c.mTrace)) << c.mWhat << ": " << errors;
        EXPECT_EQ(c.mHeaderKept ? good.mHeader : cSceneHeader(), scene.mHeader) << c.mWhat;
        EXPECT_EQ(c.mDataLength, scene.mSceneData.GetLength()) << c.mWhat;
    }
}

TEST_F(SceneFilesTest, AVersion1FilterBlockReadsWithoutTheRTAFlag)
{
    cStageBoxScene scene = SampleScene();
    scene.mRecallFilter.GetOtherSceneSafeRecallFilter().mFlags[sOther::SOURCE_SELECT_CONTROLLERS] = true;
    ASSERT_TRUE(mStore->SaveScene(0, scene));
    QByteArray bytes = FileBytes("Scene 1.dat");
    bytes[kHeaderEnd] = 1;
    bytes.remove(RTAFlagOffset(), 1);
    WriteBytes("Scene 2.dat", bytes);

    cStageBoxScene loaded;
    const std::string errors = CaptureErrors([&] { EXPECT_TRUE(mStore->LoadScene(1, loaded)); });
    EXPECT_EQ("", errors);
    const auto& other = loaded.mRecallFilter.GetOtherSceneSafeRecallFilter();
    EXPECT_FALSE(other.mFlags[sOther::RTA]);
    EXPECT_TRUE(other.mFlags[sOther::SOURCE_SELECT_CONTROLLERS]);
    EXPECT_EQ(scene.mHeader, loaded.mHeader);
    EXPECT_EQ(scene.mSceneData.GetLength(), loaded.mSceneData.GetLength());
}

TEST_F(SceneFilesTest, TheHeaderAloneIsReadAndAWrongFileVersionResetsIt)
{
    cStageBoxScene scene = SampleScene();
    ASSERT_TRUE(mStore->SaveScene(9, scene));
    cSceneHeader header;
    EXPECT_TRUE(mStore->LoadSceneHeader(9, header));
    EXPECT_EQ(scene.mHeader, header);

    QByteArray bytes = FileBytes("Scene 10.dat");
    bytes[0] = 3;
    WriteBytes("Scene 10.dat", bytes);
    const std::string errors = CaptureErrors([&] { EXPECT_TRUE(mStore->LoadSceneHeader(9, header)); });
    EXPECT_TRUE(Contains(errors, "Invalid Scene Version: 3, Num: 9")) << errors;
    EXPECT_EQ(cSceneHeader(), header);
}

TEST_F(SceneFilesTest, AFailedSaveIsReportedAndKeepsTheFileThatWasThere)
{
    cStageBoxScene scene = SampleScene();
    ASSERT_TRUE(mStore->SaveScene(4, scene));
    const QByteArray before = FileBytes("Scene 5.dat");

    // A folder where the file should be: the finished file cannot take its place.
    ASSERT_TRUE(QDir().mkpath(mStore->GetFolder() + "Scene 6.dat"));
    bool result = true;
    std::string errors = CaptureErrors([&] { result = mStore->SaveScene(5, scene); });
    EXPECT_FALSE(result);
    EXPECT_TRUE(Contains(errors, "Scene 6.dat")) << errors;

    scene.mHeader.mName = "Rewritten";
    ASSERT_TRUE(mStore->SaveScene(4, scene));
    EXPECT_NE(before, FileBytes("Scene 5.dat"));
    EXPECT_EQ((QStringList{"Scene 5.dat"}), QDir(mStore->GetFolder()).entryList(QDir::Files))
        << "no temporary file is left behind";

    // A store whose folder cannot be made.
    WriteBytes("plain", "x");
    cQRMSceneStorageManager blocked(cQRMSceneStorageManager::STAGEBOX_SCENES, mStore->GetFolder() + "plain/sub/");
    errors = CaptureErrors([&] { result = blocked.SaveScene(0, scene); });
    EXPECT_FALSE(result);
    EXPECT_TRUE(Contains(errors, "Unable to create path")) << errors;
}

// Deferred saves: seen by reads at once, on the disk under their names only once the worker has
// put them there, and never written by the caller's thread.
TEST_F(SceneFilesTest, DeferredSavesAreReadAtOnceAndReplaceTheirFilesOnlyWhenWritten)
{
    cStageBoxScene scene = SampleScene();
    ASSERT_TRUE(mStore->SaveScene(0, scene));
    const QByteArray old = FileBytes("Scene 1.dat");
    cHoldGate disk;
    std::vector<std::thread::id> writers;
    mStore->SetBeforeWrite([&](UWORD) {
        writers.push_back(std::this_thread::get_id());
        disk.Pass();
    });
    scene.mHeader.mName = "Deferred";
    mStore->SetSavesDeferred(true);
    ASSERT_TRUE(mStore->SaveScene(0, scene));
    ASSERT_TRUE(mStore->SaveScene(1, scene));
    mStore->SetSavesDeferred(false);
    ASSERT_TRUE(disk.WaitForHeld(1));
    EXPECT_TRUE(mStore->HasDeferredSaves());
    EXPECT_EQ(old, FileBytes("Scene 1.dat")) << "the old scene stays in place until the new one is written";
    EXPECT_FALSE(QFileInfo::exists(mStore->GetFolder() + "Scene 2.dat"));
    cSceneHeader header;
    EXPECT_TRUE(mStore->LoadSceneHeader(1, header));
    EXPECT_EQ(QByteArray("Deferred"), header.mName);

    disk.Open();
    std::vector<UWORD> lost;
    EXPECT_TRUE(mStore->CommitDeferredSaves(&lost));
    EXPECT_TRUE(lost.empty());
    EXPECT_FALSE(mStore->HasDeferredSaves());
    EXPECT_EQ((QStringList{"Scene 1.dat", "Scene 2.dat"}), QDir(mStore->GetFolder()).entryList(QDir::Files));
    cStageBoxScene back;
    EXPECT_TRUE(mStore->LoadScene(0, back));
    EXPECT_EQ(QByteArray("Deferred"), back.mHeader.mName);
    ASSERT_EQ(2u, writers.size());
    EXPECT_NE(std::this_thread::get_id(), writers[0]);
    // Both finished, in order, and durable, for the owner to take once.
    std::vector<sFinishedSave> finished;
    mStore->TakeFinishedSaves(finished);
    ASSERT_EQ(2u, finished.size());
    EXPECT_EQ(0, finished[0].mNumber);
    EXPECT_EQ(1, finished[1].mNumber);
    EXPECT_LT(finished[0].mSequence, finished[1].mSequence);
    EXPECT_TRUE(finished[0].mDurable && finished[1].mDurable);
    finished.clear();
    mStore->TakeFinishedSaves(finished);
    EXPECT_TRUE(finished.empty());
}

// A deferred save that fails on the disk keeps that number's old scene whole, leaves no
// temporary file, and is reported with its number; the others are put in place.
TEST_F(SceneFilesTest, AFailedDeferredSaveKeepsItsOldSceneAndRemovesTheTemporaryFile)
{
    struct sCase
    {
        const char* mName;
        // Done to the folder just before scene 1 is written.
        void (*mBreak)(const QString& folder);
        const char* mTrace;
    };
    const sCase cases[] = {
        {"a file that cannot be written",
         [](const QString& folder) {
             QDir().mkpath(folder + "Scene 2.dat" + cQRMSceneStorageManager::kDeferredSuffix + "/inside");
         },
         "Could not write file"},
        {"a name that cannot be replaced",
         [](const QString& folder) { QDir().mkpath(folder + "Scene 2.dat/inside"); }, "Could not rename"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mStore.reset();
        QDir(mDir.path() + "/Scenes/StageBox/").removeRecursively();
        mStore = std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::STAGEBOX_SCENES,
                                                           mDir.path() + "/Scenes/StageBox/");
        cStageBoxScene scene = SampleScene();
        ASSERT_TRUE(mStore->SaveScene(0, scene));
        const QByteArray old = FileBytes("Scene 1.dat");
        const QString folder = mStore->GetFolder();
        mStore->SetBeforeWrite([&](UWORD number) {
            if (number == 1)
            {
                c.mBreak(folder);
            }
        });
        scene.mHeader.mName = "New";
        std::vector<UWORD> lost;
        bool committed = true;
        // The worker traces the failure when it writes, which may come before the commit is asked for.
        const std::string errors = CaptureErrors([&] {
            mStore->SetSavesDeferred(true);
            for (UWORD number : {0, 1, 2})
            {
                EXPECT_TRUE(mStore->SaveScene(number, scene));
            }
            mStore->SetSavesDeferred(false);
            committed = mStore->CommitDeferredSaves(&lost);
        });
        EXPECT_FALSE(committed);
        EXPECT_TRUE(Contains(errors, c.mTrace)) << errors;
        EXPECT_EQ(std::vector<UWORD>{1}, lost);
        EXPECT_NE(old, FileBytes("Scene 1.dat")) << "scene 0 was put in place";
        EXPECT_FALSE(FileBytes("Scene 3.dat").isEmpty());
        EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*") + cQRMSceneStorageManager::kDeferredSuffix},
                                           QDir::Files)
                        .isEmpty());
        EXPECT_FALSE(mStore->HasDeferredSaves());
    }
}

// A later save or a delete of a number comes after its outstanding deferred save; a stop's
// leftovers go.
TEST_F(SceneFilesTest, LaterSavesDeletesAndLeftoversOvertakeDeferredSaves)
{
    cStageBoxScene scene = SampleScene();
    scene.mHeader.mName = "Deferred";
    cHoldGate disk;
    mStore->SetBeforeWrite([&](UWORD) { disk.Pass(); });
    mStore->SetSavesDeferred(true);
    ASSERT_TRUE(mStore->SaveScene(3, scene));
    ASSERT_TRUE(mStore->SaveScene(4, scene));
    ASSERT_TRUE(mStore->SaveScene(5, scene));
    mStore->SetSavesDeferred(false);
    ASSERT_TRUE(disk.WaitForHeld(1));
    mStore->DeleteScene(4);
    cStageBoxScene back;
    EXPECT_FALSE(mStore->LoadScene(4, back)) << "deleted at once for its readers";
    disk.Open();
    scene.mHeader.mName = "Stored";
    ASSERT_TRUE(mStore->SaveScene(3, scene));
    ASSERT_TRUE(mStore->CommitDeferredSaves());
    EXPECT_TRUE(mStore->LoadScene(3, back));
    EXPECT_EQ(QByteArray("Stored"), back.mHeader.mName) << "the later save wins";
    EXPECT_FALSE(mStore->LoadScene(4, back));
    EXPECT_FALSE(QFileInfo::exists(mStore->GetFolder() + "Scene 5.dat"));
    EXPECT_TRUE(mStore->LoadScene(5, back));

    // A store let go with saves outstanding puts them in place first.
    mStore->SetSavesDeferred(true);
    ASSERT_TRUE(mStore->SaveScene(7, scene));
    mStore->SetSavesDeferred(false);
    mStore.reset();
    WriteBytesAt(mDir.path() + "/Scenes/StageBox/Scene 9.dat" + cQRMSceneStorageManager::kDeferredSuffix, "half");
    mStore = std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::STAGEBOX_SCENES,
                                                       mDir.path() + "/Scenes/StageBox/");
    EXPECT_TRUE(mStore->LoadScene(7, back));
    // The leftover goes by the disk worker, first of the new store's work.
    EXPECT_TRUE(mStore->CommitDeferredSaves());
    EXPECT_EQ((QStringList{"Scene 4.dat", "Scene 6.dat", "Scene 8.dat"}),
              QDir(mStore->GetFolder()).entryList(QDir::Files));
}

// A save of a number whose deferred save is held on a slow disk is queued behind it: the caller
// goes on at once, readers see the newer scene, and it is the one left once the disk is free.
TEST_F(SceneFilesTest, ASaveOfANumberHeldOnTheDiskIsQueuedBehindItWithoutWaiting)
{
    cStageBoxScene scene = SampleScene();
    scene.mHeader.mName = "First";
    cHoldGate disk;
    mStore->SetBeforeWrite([&](UWORD) { disk.Pass(); });
    mStore->SetSavesDeferred(true);
    ASSERT_TRUE(mStore->SaveScene(3, scene));
    mStore->SetSavesDeferred(false);
    ASSERT_TRUE(disk.WaitForHeld(1));

    scene.mHeader.mName = "Second";
    std::atomic<int> leftAtReturn{-1};
    std::future<bool> saved = std::async(std::launch::async, [&] {
        const bool result = mStore->SaveScene(3, scene);
        leftAtReturn = disk.Left();
        return result;
    });
    // A save that waited for the disk would come back only once the disk let the first one go, which
    // the gate does by itself after its hold limit: so the save is given that long, however slow the
    // machine, and must have come back while the first was still held.
    const bool returned =
        saved.wait_for(cHoldGate::kHoldLimit + std::chrono::seconds(5)) == std::future_status::ready;
    ASSERT_TRUE(returned || (disk.Open(), saved.get(), false)) << "the save never came back";
    EXPECT_EQ(0, leftAtReturn.load()) << "the save waited for the held disk";
    EXPECT_EQ(0, disk.Left()) << "the first save is still held";
    cSceneHeader header;
    EXPECT_TRUE(mStore->LoadSceneHeader(3, header));
    EXPECT_EQ(QByteArray("Second"), header.mName);
    disk.Open();
    EXPECT_TRUE(saved.get());

    EXPECT_TRUE(mStore->CommitDeferredSaves());
    mStore->SetBeforeWrite(nullptr);
    cStageBoxScene back;
    EXPECT_TRUE(mStore->LoadScene(3, back));
    EXPECT_EQ(QByteArray("Second"), back.mHeader.mName);
    std::vector<sFinishedSave> finished;
    mStore->TakeFinishedSaves(finished);
    ASSERT_EQ(2u, finished.size());
    EXPECT_LT(finished[0].mSequence, finished[1].mSequence);
    EXPECT_TRUE(finished[0].mDurable && finished[1].mDurable);
}

// Saves that queue up behind a slow disk go to it together: each ends in place with the bytes of
// its number's last save, a number saved twice among them and one deleted after its save included,
// more of them than are kept open at once, with no temporary file left and all finished in order.
TEST_F(SceneFilesTest, SavesQueuedTogetherEachEndInPlaceWithTheirNumbersLastScene)
{
    constexpr UWORD kQueued = 50;
    cStageBoxScene scene = SampleScene();
    cHoldGate disk;
    std::atomic<bool> holding{true};
    mStore->SetBeforeWrite([&](UWORD) {
        if (holding.load())
        {
            disk.Pass();
        }
    });
    mStore->SetSavesDeferred(true);
    ASSERT_TRUE(mStore->SaveScene(450, scene));
    ASSERT_TRUE(disk.WaitForHeld(1));
    holding.store(false);
    scene.mHeader.mName = "Queued";
    for (UWORD number = 0; number < kQueued; ++number)
    {
        ASSERT_TRUE(mStore->SaveScene(number, scene));
        if (number == 9)
        {
            cStageBoxScene again = SampleScene();
            again.mHeader.mName = "Again";
            ASSERT_TRUE(mStore->SaveScene(5, again));
        }
    }
    mStore->DeleteScene(7);
    scene.mHeader.mName = "After";
    ASSERT_TRUE(mStore->SaveScene(8, scene));
    mStore->SetSavesDeferred(false);
    disk.Open();
    std::vector<UWORD> lost;
    ASSERT_TRUE(mStore->CommitDeferredSaves(&lost));
    EXPECT_TRUE(lost.empty());
    mStore->SetBeforeWrite(nullptr);
    std::vector<sFinishedSave> finished;
    mStore->TakeFinishedSaves(finished);
    ASSERT_EQ(size_t(kQueued) + 4, finished.size()) << "the held one, the queued ones, the second of 5, the delete, 8 again";
    for (size_t i = 0; i < finished.size(); ++i)
    {
        EXPECT_TRUE(finished[i].mDurable) << i;
        EXPECT_TRUE(i == 0 || finished[i - 1].mSequence < finished[i].mSequence) << i;
    }

    // Read back from the files, as a new store of the folder finds them.
    mStore.reset();
    mStore = std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::STAGEBOX_SCENES,
                                                       mDir.path() + "/Scenes/StageBox/");
    for (UWORD number = 0; number < kQueued; ++number)
    {
        SCOPED_TRACE(number);
        cStageBoxScene back;
        const bool there = mStore->LoadScene(number, back);
        if (number == 7)
        {
            EXPECT_FALSE(there) << "deleted after its save";
            continue;
        }
        ASSERT_TRUE(there);
        EXPECT_EQ(QByteArray(number == 5 ? "Again" : number == 8 ? "After" : "Queued"), back.mHeader.mName);
        EXPECT_GT(back.mSceneData.GetLength(), 0u);
    }
    EXPECT_EQ(int(kQueued), QDir(mStore->GetFolder()).entryList({"Scene *.dat"}, QDir::Files).size())
        << "the held one and the queued ones but the deleted";
    EXPECT_TRUE(
        QDir(mStore->GetFolder()).entryList({QStringLiteral("*") + cQRMSceneStorageManager::kDeferredSuffix}).isEmpty());
}

// Making the folder and removing a stop's leftovers are disk work too, done by the folder's worker
// in its order. Held inside a write: a store made on the folder meanwhile returns with the leftover
// still there, and a deferred save into a folder that went returns with the folder not yet made.
TEST_F(SceneFilesTest, TheFolderIsMadeAndLeftoversRemovedByTheDiskWorkerBehindItsWork)
{
    cStageBoxScene scene = SampleScene();
    const QString folder = mStore->GetFolder();
    const QString leftover = folder + "Scene 9.dat" + cQRMSceneStorageManager::kDeferredSuffix;
    cHoldGate disk;
    mStore->SetBeforeWrite([&](UWORD) { disk.Pass(); });
    mStore->SetSavesDeferred(true);
    ASSERT_TRUE(mStore->SaveScene(3, scene));
    ASSERT_TRUE(disk.WaitForHeld(1));
    WriteBytesAt(leftover, "half");
    auto second = std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::STAGEBOX_SCENES, folder);
    EXPECT_TRUE(QFileInfo::exists(leftover)) << "removed by the disk worker, not the caller";

    // The folder gone under a held write: a save returns at once and leaves the making to the worker.
    const QString other = mDir.path() + "/Scenes/Other/";
    cQRMSceneStorageManager elsewhere(cQRMSceneStorageManager::STAGEBOX_SCENES, other);
    cHoldGate otherDisk;
    elsewhere.SetBeforeWrite([&](UWORD) { otherDisk.Pass(); });
    elsewhere.SetSavesDeferred(true);
    ASSERT_TRUE(elsewhere.SaveScene(0, scene));
    ASSERT_TRUE(otherDisk.WaitForHeld(1));
    otherDisk.Open();
    ASSERT_TRUE(elsewhere.CommitDeferredSaves());
    ASSERT_TRUE(QDir(other).removeRecursively());
    cHoldGate goneDisk;
    elsewhere.SetBeforeWrite([&](UWORD) { goneDisk.Pass(); });
    ASSERT_TRUE(elsewhere.SaveScene(1, scene));
    ASSERT_TRUE(goneDisk.WaitForHeld(1));
    EXPECT_FALSE(QFileInfo::exists(other)) << "made by the disk worker, not the caller";
    cSceneHeader header;
    EXPECT_TRUE(elsewhere.LoadSceneHeader(1, header)) << "read at once";
    goneDisk.Open();
    EXPECT_TRUE(elsewhere.CommitDeferredSaves());
    elsewhere.SetSavesDeferred(false);
    EXPECT_TRUE(QFileInfo::exists(other + "Scene 2.dat"));

    disk.Open();
    mStore->SetSavesDeferred(false);
    EXPECT_TRUE(mStore->CommitDeferredSaves());
    // The second store's own save comes after its removal of the leftover, which came after the first's save.
    second->SetSavesDeferred(true);
    ASSERT_TRUE(second->SaveScene(4, scene));
    EXPECT_TRUE(second->CommitDeferredSaves());
    EXPECT_EQ((QStringList{"Scene 4.dat", "Scene 5.dat"}), QDir(folder).entryList(QDir::Files));
    mStore->SetBeforeWrite(nullptr);
    EXPECT_EQ("", mRecorder.Take());
}

TEST_F(SceneFilesTest, DeleteRemovesTheFileAndTheDeviceReadersMatchTheFileOnes)
{
    cStageBoxScene scene = SampleScene();
    ASSERT_TRUE(mStore->SaveScene(sSceneNumber::COPY_BUFFER, scene));
    // The disk worker removes the file; held there, the scene is already gone for its readers.
    cHoldGate disk;
    mStore->SetBeforeWrite([&](UWORD) { disk.Pass(); });
    mStore->DeleteScene(sSceneNumber::COPY_BUFFER);
    mStore->DeleteScene(42); // no file: nothing to tell
    ASSERT_TRUE(disk.WaitForHeld(1));
    cStageBoxScene gone;
    EXPECT_FALSE(mStore->LoadScene(sSceneNumber::COPY_BUFFER, gone));
    EXPECT_FALSE(QDir(mStore->GetFolder()).entryList(QDir::Files).isEmpty()) << "not removed by the caller";
    disk.Open();
    EXPECT_TRUE(mStore->CommitDeferredSaves());
    mStore->SetBeforeWrite(nullptr);
    EXPECT_TRUE(QDir(mStore->GetFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ("", mRecorder.Take());

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    buffer << scene;
    buffer.seek(0);
    cStageBoxScene read;
    cQRMSceneStorageManager::LoadScene(buffer, read);
    EXPECT_EQ(scene.mHeader, read.mHeader);
    EXPECT_EQ(scene.mSceneData.GetLength(), read.mSceneData.GetLength());
    buffer.seek(0);
    cSceneHeader header;
    cQRMSceneStorageManager::LoadSceneHeader(0, buffer, header);
    EXPECT_EQ(scene.mHeader, header);
}

TEST_F(SceneFilesTest, EachLocationHasItsFolder)
{
    EXPECT_TRUE(cQRMSceneStorageManager(cQRMSceneStorageManager::STAGEBOX_SCENES).GetFolder().endsWith("/Scenes/StageBox/"));
    EXPECT_TRUE(cQRMSceneStorageManager(cQRMSceneStorageManager::SURFACE_SCENES).GetFolder().endsWith("/Scenes/Surface/"));
    EXPECT_TRUE(cQRMSceneStorageManager(cQRMSceneStorageManager::SCENE_IMPORT).GetFolder().endsWith("/Show/Scenes/"));
    std::string errors;
    errors = CaptureErrors([&] {
        EXPECT_TRUE(cQRMSceneStorageManager(cQRMSceneStorageManager::eStorageLocation(3)).GetFolder().isEmpty());
    });
    EXPECT_TRUE(Contains(errors, "Unknown scene storage location")) << errors;

    // A store without a folder has no files: a delete leaves the working folder's file of that name.
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(mDir.path()));
    WriteBytesAt(mDir.path() + "/Scene 1.dat", "not a scene of the store");
    CaptureErrors([&] {
        cQRMSceneStorageManager nowhere(cQRMSceneStorageManager::eStorageLocation(3));
        nowhere.DeleteScene(0);
        EXPECT_TRUE(nowhere.CommitDeferredSaves());
    });
    EXPECT_TRUE(QFileInfo::exists(mDir.path() + "/Scene 1.dat"));
    QDir::setCurrent(working);
}
} // namespace
