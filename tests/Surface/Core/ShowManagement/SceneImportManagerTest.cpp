// "Scene Import Manager" on real show archives in its own data folder: a load unpacks a show that
// tar made, reads its 500 engine scene headers on the owner's Qt thread and reports them; an
// import reads one scene's two parts into another number without its embedded recalls.
#include "Common/ArchiveManager.h"
#include "Common/QRMSceneStorageManager.h"
#include "Common/SceneManager.h"
#include "Common/StageBox/StageBoxScene.h"
#include "Common/Surface/SceneManagement/SurfaceScene.h"
#include "Surface/Core/ShowManagement/SceneImportManager.h"
#include "tests/Surface/Core/ShowManagement/ShowFilesWritten.h"
#include "tests/Surface/Core/ShowManagement/ShowTestSupport.h"

#include <QElapsedTimer>

#include <set>

using namespace nSceneImport;
using namespace nShowTest;

namespace
{
constexpr UWORD kLoadResult = cSceneImportManager::LOAD_RESULT_PARAMETER;
constexpr UWORD kImportResult = cSceneImportManager::IMPORT_RESULT_PARAMETER;
constexpr UWORD kFirstHeader = cSceneImportManager::FIRST_HEADER_PARAMETER;
const UBYTE kStatus[] = {1, 2, 3};

QString UserShow(const QString& name)
{
    return cFileLocations::UserShowDirectory() + name + ".tar.gz";
}

// Scene n of a show named prefix: "<prefix> <n>", with a record of its own and, for scene 3, an
// embedded recall.
template <typename tScene>
void FillScene(tScene& scene, const QByteArray& prefix, UWORD number)
{
    scene.Reset();
    scene.mHeader.mName = prefix + " " + QByteArray::number(number);
    scene.mHeader.mHasData = true;
    scene.mSceneData.AppendRecord("Input 1 Fader", kStatus, sizeof kStatus);
    if (number == 3)
    {
        scene.mSceneData.AppendRecord(cSceneManager::kEmbeddedRecallName, kStatus, sizeof kStatus);
        scene.mHeader.mHasEmbeddedRecalls = true;
    }
}

template <typename tScene>
void WriteSceneArchive(const QString& folder, const QString& side, const QByteArray& prefix, UWORD number)
{
    tScene scene;
    FillScene(scene, prefix, number);
    const QString file = folder + "/" + side + "Scene" + QString::number(number + 1).rightJustified(3, '0') + ".dat";
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out << scene;
    out.close();
    ASSERT_TRUE(cArchiveManager::ArchiveFile(file, cArchiveManager::COMPRESSION_GZIP));
    QFile::remove(file);
}

// The scene archives of a show whose scenes are named after prefix, the surface parts of scenes 0
// to 9; made once per prefix outside the data folder, which each test clears.
QString SceneArchives(const QByteArray& prefix)
{
    const QString folder = QString::fromLocal8Bit(qgetenv("OSTRAND_SHOW_TEST_HOME")) + "/SceneCache/" + prefix;
    if (QFileInfo::exists(folder + "/StageBoxScene500.tar.gz"))
    {
        return folder;
    }
    QDir().mkpath(folder);
    for (UWORD number = 0; number < cSceneImportManager::kNumberOfScenes; ++number)
    {
        WriteSceneArchive<cStageBoxScene>(folder, "StageBox", prefix, number);
        if (number < 10)
        {
            WriteSceneArchive<cSurfaceScene>(folder, "Surface", prefix, number);
        }
    }
    return folder;
}

// A user show made by tar, its scenes named after prefix, without the engine parts left out.
void MakeSceneShow(const QString& name, const QByteArray& version, const QByteArray& prefix,
                   const std::set<UWORD>& leftOut = {}, const std::function<void(const QString& scenes)>& more = nullptr)
{
    const QString cache = SceneArchives(prefix);
    MakeTarShow(UserShow(name), version, [&](const QString& scratch) {
        const QString scenes = scratch + "/Show/Scenes";
        QDir().mkpath(scenes);
        for (const QString& file : QDir(cache).entryList(QDir::Files))
        {
            QFile::copy(cache + "/" + file, scenes + "/" + file);
        }
        for (UWORD number : leftOut)
        {
            QFile::remove(scenes + "/StageBoxScene" + QString::number(number + 1).rightJustified(3, '0') + ".tar.gz");
        }
        if (more)
        {
            more(scenes);
        }
    });
}

// The surface as the import sees it: locks, a show file manager, and the scenes handed over.
class cFakeImportSurface : public cSceneImportSurface
{
public:
    bool GetSceneLocked(UWORD scene) const override { return mLocked.count(scene) != 0; }
    bool HasShowFileManager() const override { return mHasShowFileManager; }
    bool ImportScene(UWORD target, cStageBoxScene& engine, cSurfaceScene& surface) override
    {
        mImports.push_back(sImport{target, engine, surface});
        return true;
    }

    struct sImport
    {
        UWORD mTarget;
        cStageBoxScene mEngine;
        cSurfaceScene mSurface;
    };
    std::set<UWORD> mLocked;
    bool mHasShowFileManager = true;
    std::vector<sImport> mImports;
};

class cSceneImportManagerTest : public cRegistryWithTransportFixture
{
protected:
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cRegistryWithTransportFixture::SetUp();
        cEventLoggerInterface::SetInstance(&mErrors);
        QDir(cFileLocations::DataDirectory()).removeRecursively();
        QDir(cFileLocations::UserShowDirectory()).removeRecursively();
        cSyscallMessagesPollLocker pollLock;
        mStore = std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::SCENE_IMPORT);
        mManager = std::make_unique<cSceneImportManager>(mStore.get(), &mSurface);
        mClient = std::make_unique<cRecordingObject>("Scene Import Manager Client");
        mClient->mPassToBase = false;
        DeliverAll();
        Subscribe();
        mClient->mReceived.clear();
    }
    // The client hears every parameter of the manager there is now.
    void Subscribe()
    {
        for (UWORD parameter = 0; parameter < cSceneImportManager::kNumberOfParameters; ++parameter)
        {
            gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(
                0, mClient->GetHandle(), mManager->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                SubscribePayload(0, mClient->GetHandle(), UWORD(0x1000 + parameter), UWORD(0x1000 + parameter), 0, 0)));
        }
        DeliverAll();
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mManager.reset();
            mStore.reset();
            mClient.reset();
        }
        cEventLoggerInterface::SetInstance(nullptr);
        cRegistryWithTransportFixture::TearDown();
    }

    static QByteArray KeyBytes(const QString& name, eShowLocation location = SHOW_LOCATION_USER)
    {
        cJVNetMessage message;
        sShowKey(name, location, 0, "").PutShowKeyInMessage(message, 0, false, 0);
        return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
    }
    void RequestLoad(const QString& name, eShowLocation location = SHOW_LOCATION_USER)
    {
        mClient->Send(0, mManager->GetHandle(), cSceneImportManager::LOAD_SHOW_METHOD, KeyBytes(name, location));
        DeliverAll();
    }
    // Runs the queued loads on this, the owner's thread, then delivers their ends.
    void RunLoads()
    {
        nSyscallTest::SpinUntil([this] {
            QCoreApplication::processEvents();
            DeliverAll();
            return !mManager->IsLoading();
        });
        DeliverAll();
    }
    // The load's result, or -1.
    int Load(const QString& name, eShowLocation location = SHOW_LOCATION_USER)
    {
        const size_t before = Received(kLoadResult).size();
        RequestLoad(name, location);
        RunLoads();
        const std::vector<QByteArray> results = Received(kLoadResult);
        return results.size() > before ? UBYTE(results.back()[0]) : -1;
    }
    int Import(UWORD source, UWORD target)
    {
        QByteArray data;
        data.append(char(source >> 8)).append(char(source)).append(char(target >> 8)).append(char(target));
        const size_t before = Received(kImportResult).size();
        mClient->Send(0, mManager->GetHandle(), cSceneImportManager::IMPORT_SCENE_METHOD, data);
        // A scene is read by the show files' disk worker: delivered until its result comes.
        nSyscallTest::SpinUntil([&] {
            DeliverAll();
            return Received(kImportResult).size() > before;
        });
        const std::vector<QByteArray> results = Received(kImportResult);
        return results.size() > before ? UBYTE(results.back()[0]) : -1;
    }
    std::vector<QByteArray> Received(UWORD method) const
    {
        std::vector<QByteArray> found;
        for (const sReceivedMessage& message : mClient->mReceived)
        {
            if (message.mMethod == method)
            {
                found.push_back(message.mData);
            }
        }
        return found;
    }
    size_t HeaderMessages() const
    {
        return size_t(std::count_if(mClient->mReceived.begin(), mClient->mReceived.end(), [](const sReceivedMessage& m) {
            return m.mMethod >= kFirstHeader && m.mMethod < kFirstHeader + cSceneImportManager::kNumberOfScenes;
        }));
    }
    static QByteArray NameIn(const QByteArray& headerMessage) { return QByteArray(headerMessage.constData()); }

    cErrorRecorder mErrors;
    cFakeImportSurface mSurface;
    std::unique_ptr<cQRMSceneStorageManager> mStore;
    std::unique_ptr<cSceneImportManager> mManager;
    std::unique_ptr<cRecordingObject> mClient;
};

TEST(cSceneImportNamesTest, NamesTheScenesAndReadsTheVersionLine)
{
    EXPECT_TRUE(cSceneImportManager::GetStageBoxSceneFileName(0).endsWith("/SceneImport/Show/Scenes/StageBoxScene001.dat"));
    EXPECT_TRUE(cSceneImportManager::GetSurfaceSceneFileName(499).endsWith("/Scenes/SurfaceScene500.dat"));
    struct sCase
    {
        const char* mLine;
        int mVersion;
    } cases[] = {{"Trelon-4", 4}, {"Trelon-1", 1}, {"1", 1}, {"Trelon-5", 5}, {"Trelon-260", 0},
                 {"Trelon-x", 0}, {"trelon-4", 0}, {"4", 0}, {"", 0}};
    for (const sCase& c : cases)
    {
        EXPECT_EQ(cSceneImportManager::ShowVersionOfLine(c.mLine), c.mVersion) << c.mLine;
    }
}

TEST_F(cSceneImportManagerTest, ALoadedShowGivesItsFiveHundredHeadersInOrderThenItsResult)
{
    MakeSceneShow("Source", "Trelon-4\n", "Source");
    ASSERT_EQ(Load("Source"), LOAD_SHOW_SUCCESS_RESULT) << mErrors.Take();
    ASSERT_EQ(HeaderMessages(), 500u);
    std::vector<UWORD> order;
    for (const sReceivedMessage& message : mClient->mReceived)
    {
        order.push_back(message.mMethod);
    }
    for (UWORD scene = 0; scene < 500; ++scene)
    {
        ASSERT_EQ(order[scene], kFirstHeader + scene);
    }
    EXPECT_EQ(order.back(), kLoadResult);
    cStageBoxScene expected;
    FillScene(expected, "Source", 7);
    cJVNetMessage form;
    expected.mHeader.CreateJVNetMessage(form);
    EXPECT_EQ(Received(kFirstHeader + 7).front(),
              QByteArray(reinterpret_cast<const char*>(form.GetDataBuffer()), form.GetLength()));
    // Only the archives stay behind.
    EXPECT_FALSE(QFileInfo::exists(cSceneImportManager::GetStageBoxSceneFileName(7)));
}

// The load is started by a signal whose slot may wait: it goes out once the delivery of the request
// has let the poll lock go.
TEST_F(cSceneImportManagerTest, ALoadIsSignalledOnlyOnceThePollLockIsLetGo)
{
    int signalled = 0;
    int heldAtSignal = 0;
    QObject::connect(mManager.get(), &cSceneImportManager::LoadShowSignal, mManager.get(), [&] {
        ++signalled;
        heldAtSignal += SyscallMessagesPollLockHeldByThisThread() ? 1 : 0;
    }, Qt::DirectConnection);
    EXPECT_EQ(Load("Nowhere"), LOAD_SHOW_FAIL_RESULT);
    EXPECT_EQ(signalled, 1);
    EXPECT_EQ(heldAtSignal, 0);
}

TEST_F(cSceneImportManagerTest, AFailedLoadSendsItsResultAloneAndSaysWhy)
{
    MakeSceneShow("Five", "Trelon-5\n", "Any");
    MakeSceneShow("Wrapped", "Trelon-260\n", "Any");
    MakeSceneShow("Gap", "Trelon-4\n", "Any", {233});
    MakeSceneShow("Stowaway", "Trelon-4\n", "Any", {0}, [](const QString& scenes) {
        // Scene 1's archive holds a second member.
        WriteFile(scenes + "/Pack/StageBoxScene001.dat", "x");
        WriteFile(scenes + "/Pack/Stowaway.dat", "y");
        ASSERT_EQ(Tar({"--format=ustar", "-czf", scenes + "/StageBoxScene001.tar.gz", "StageBoxScene001.dat",
                       "Stowaway.dat"},
                      scenes + "/Pack"),
                  0);
        QDir(scenes + "/Pack").removeRecursively();
    });
    MakeTarShow(UserShow("Unversioned"), QByteArray());
    struct sCase
    {
        const char* mWhat;
        QString mName;
        eShowLocation mLocation;
        bool mHasShowFileManager;
        UBYTE mResult;
        const char* mTrace;
    } cases[] = {
        {"version 5", "Five", SHOW_LOCATION_USER, true, LOAD_SHOW_INVALID_VERSION_RESULT, nullptr},
        {"version 260", "Wrapped", SHOW_LOCATION_USER, true, LOAD_SHOW_INVALID_VERSION_RESULT, nullptr},
        {"no show file manager", "Gap", SHOW_LOCATION_USER, false, LOAD_SHOW_INVALID_VERSION_RESULT, nullptr},
        {"scene 234 missing", "Gap", SHOW_LOCATION_USER, true, LOAD_SHOW_FAIL_RESULT,
         "File Doesn't exist \""},
        {"a scene archive with another member", "Stowaway", SHOW_LOCATION_USER, true, LOAD_SHOW_FAIL_RESULT,
         "Scene archive"},
        {"no version file", "Unversioned", SHOW_LOCATION_USER, true, LOAD_SHOW_FAIL_RESULT, "Could not open file"},
        {"no such show", "Nowhere", SHOW_LOCATION_USER, true, LOAD_SHOW_FAIL_RESULT, "Unable to find show: \""},
        {"no location", "Five", SHOW_LOCATION_NONE, true, LOAD_SHOW_FAIL_RESULT, "Unable to find show: \"\""},
    };
    for (const sCase& c : cases)
    {
        mSurface.mHasShowFileManager = c.mHasShowFileManager;
        mClient->mReceived.clear();
        mErrors.Take();
        EXPECT_EQ(Load(c.mName, c.mLocation), c.mResult) << c.mWhat;
        EXPECT_EQ(HeaderMessages(), 0u) << c.mWhat;
        if (c.mTrace != nullptr)
        {
            EXPECT_NE(mErrors.Take().find(c.mTrace), std::string::npos) << c.mWhat;
        }
    }
    EXPECT_FALSE(QFileInfo::exists(cFileLocations::SceneImportScenesDirectory() + "Stowaway.dat"));
}

// An import's scene read on a held disk: ticks and other requests go on, a load that would empty the
// folder being read is refused, and the scene is set and its result told once the worker lets go.
TEST_F(cSceneImportManagerTest, AnImportOnASlowDiskIsSetOnceItsSceneIsRead)
{
    MakeSceneShow("Source", "Trelon-4\n", "Source");
    ASSERT_EQ(Load("Source"), LOAD_SHOW_SUCCESS_RESULT);
    ASSERT_TRUE(ShowFilesWritten());
    const size_t loads = Received(kLoadResult).size();
    cHeldShowDisk disk;
    QByteArray data;
    data.append(char(0)).append(char(3)).append(char(0)).append(char(10));
    mClient->Send(0, mManager->GetHandle(), cSceneImportManager::IMPORT_SCENE_METHOD, data);
    DeliverAll();
    ASSERT_TRUE(disk.mFirst.WaitForHeld(1));
    for (int i = 0; i < 5; ++i)
    {
        gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(0, kRegistryHandle, kRegistryHandle, M_REG_TICK, {}));
        DeliverAll();
    }
    EXPECT_TRUE(Received(kImportResult).empty());
    EXPECT_TRUE(mSurface.mImports.empty());
    RequestLoad("Source");
    ASSERT_EQ(Received(kLoadResult).size(), loads + 1);
    EXPECT_EQ(UBYTE(Received(kLoadResult).back()[0]), LOAD_SHOW_FAIL_RESULT);
    EXPECT_FALSE(mManager->IsLoading());
    disk.mFirst.Open();
    ASSERT_TRUE(nSyscallTest::SpinUntil([this] {
        DeliverAll();
        return !Received(kImportResult).empty();
    }));
    EXPECT_EQ(Received(kImportResult), std::vector<QByteArray>{QByteArray(1, char(IMPORT_SCENE_SUCCESS_RESULT))});
    ASSERT_EQ(mSurface.mImports.size(), 1u);
    EXPECT_EQ(mSurface.mImports.back().mTarget, 10);
    EXPECT_EQ(mSurface.mImports.back().mEngine.mHeader.mName, QByteArray("Source 3"));
}

// What a previous run left in the import folder is removed by the disk worker, so that a manager made
// on a slow disk waits on no disk. A load asked for meanwhile waits for that removal: run first, it
// would have its unpacked show taken by the removal, and every import from it would fail.
TEST_F(cSceneImportManagerTest, AManagerMadeOnASlowDiskRemovesWhatWasLeftOnTheWorkerBeforeItsFirstLoad)
{
    MakeSceneShow("Source", "Trelon-4\n", "Source");
    {
        cSyscallMessagesPollLocker pollLock;
        mManager.reset();
    }
    // The first manager's own removal done.
    ASSERT_TRUE(ShowFilesWritten());
    const QString left = cFileLocations::TempSceneImportDirectory() + "Show/left.dat";
    QDir().mkpath(QFileInfo(left).absolutePath());
    QFile(left).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFileInfo::exists(left));
    cHeldShowDisk disk;
    {
        cSyscallMessagesPollLocker pollLock;
        mManager = std::make_unique<cSceneImportManager>(mStore.get(), &mSurface);
    }
    ASSERT_TRUE(disk.mFirst.WaitForHeld(1));
    Subscribe();
    EXPECT_TRUE(QFileInfo::exists(left));

    RequestLoad("Source");
    // Many retries' worth of the owner's event loop: the load is still waiting, nothing unpacked.
    QElapsedTimer spun;
    spun.start();
    while (spun.elapsed() < 100)
    {
        QCoreApplication::processEvents();
        DeliverAll();
    }
    EXPECT_TRUE(mManager->IsLoading());
    EXPECT_TRUE(Received(kLoadResult).empty());
    EXPECT_TRUE(QFileInfo::exists(left));

    disk.mFirst.Open();
    disk.mRest.Open();
    RunLoads();
    ASSERT_EQ(Received(kLoadResult), std::vector<QByteArray>{QByteArray(1, char(LOAD_SHOW_SUCCESS_RESULT))});
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_EQ(Import(3, 10), IMPORT_SCENE_SUCCESS_RESULT) << mErrors.Take();
    ASSERT_EQ(mSurface.mImports.size(), 1u);
    EXPECT_EQ(mSurface.mImports.back().mEngine.mHeader.mName, QByteArray("Source 3"));
}

// The import folder is the manager's alone. A store of it that made the folder and cleaned it on a
// worker of its own, as the manager's removal of the same tree ran on the show files' worker, could
// see the folder go from under the making ("Unable to create path"). Made while that removal is
// held, the store leaves even a stop's half-written scene where it lies, and nothing is traced.
TEST_F(cSceneImportManagerTest, AStoreOfTheImportFolderLeavesTheFolderToItsManager)
{
    MakeSceneShow("Source", "Trelon-4\n", "Source");
    {
        cSyscallMessagesPollLocker pollLock;
        mManager.reset();
        mStore.reset();
    }
    ASSERT_TRUE(ShowFilesWritten());
    const QString halfWritten =
        cFileLocations::SceneImportScenesDirectory() + "Scene 1.dat" + cQRMSceneStorageManager::kDeferredSuffix;
    QDir().mkpath(QFileInfo(halfWritten).absolutePath());
    QFile(halfWritten).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFileInfo::exists(halfWritten));
    mErrors.Take();
    cHeldShowDisk disk;
    {
        cSyscallMessagesPollLocker pollLock;
        mStore = std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::SCENE_IMPORT);
        mManager = std::make_unique<cSceneImportManager>(mStore.get(), &mSurface);
    }
    ASSERT_TRUE(disk.mFirst.WaitForHeld(1));
    Subscribe();
    // A worker of the store's own would have cleaned the folder well within this.
    QElapsedTimer spun;
    spun.start();
    while (spun.elapsed() < 200)
    {
        QCoreApplication::processEvents();
        DeliverAll();
    }
    EXPECT_TRUE(QFileInfo::exists(halfWritten));

    disk.mFirst.Open();
    disk.mRest.Open();
    ASSERT_EQ(Load("Source"), LOAD_SHOW_SUCCESS_RESULT);
    EXPECT_FALSE(QFileInfo::exists(halfWritten));
    EXPECT_EQ(Import(3, 10), IMPORT_SCENE_SUCCESS_RESULT);
    EXPECT_EQ(mErrors.Take().find("Unable to create path"), std::string::npos);
}

TEST_F(cSceneImportManagerTest, AnImportHandsBothPartsOverWithoutEmbeddedRecallsAndCanBeRepeated)
{
    MakeSceneShow("Source", "Trelon-4\n", "Source");
    // Before any load there is nothing to read.
    EXPECT_EQ(Import(3, 10), IMPORT_SCENE_FAIL_RESULT);
    EXPECT_NE(mErrors.Take().find("File Doesn't exist"), std::string::npos);
    ASSERT_EQ(Load("Source"), LOAD_SHOW_SUCCESS_RESULT);

    for (int pass = 0; pass < 2; ++pass)
    {
        ASSERT_EQ(Import(3, 10), IMPORT_SCENE_SUCCESS_RESULT) << pass << mErrors.Take();
        ASSERT_EQ(mSurface.mImports.size(), size_t(pass + 1));
        const cFakeImportSurface::sImport& imported = mSurface.mImports.back();
        EXPECT_EQ(imported.mTarget, 10);
        EXPECT_EQ(imported.mEngine.mHeader.mName, QByteArray("Source 3"));
        EXPECT_FALSE(imported.mEngine.mHeader.mHasEmbeddedRecalls);
        EXPECT_EQ(imported.mEngine.mSceneData.CountRecords(cSceneManager::kEmbeddedRecallName), 0);
        EXPECT_EQ(imported.mEngine.mSceneData.CountRecords("Input 1 Fader"), 1);
        // The surface part comes as it was stored, its embedded recall with it.
        EXPECT_EQ(imported.mSurface.mHeader.mName, QByteArray("Source 3"));
        EXPECT_EQ(imported.mSurface.mSceneData.CountRecords(cSceneManager::kEmbeddedRecallName), 1);
        EXPECT_FALSE(QFileInfo::exists(cSceneImportManager::GetStageBoxSceneFileName(3)));
        EXPECT_FALSE(QFileInfo::exists(cSceneImportManager::GetSurfaceSceneFileName(3)));
    }

    // Locked targets, and numbers outside the stored scenes, change nothing.
    mSurface.mLocked.insert(11);
    struct sCase
    {
        UWORD mSource;
        UWORD mTarget;
        UBYTE mResult;
    } cases[] = {{3, 11, IMPORT_SCENE_LOCKED_RESULT}, {3, 500, IMPORT_SCENE_FAIL_RESULT},
                 {3, 0xFFFF, IMPORT_SCENE_FAIL_RESULT}, {500, 12, IMPORT_SCENE_FAIL_RESULT},
                 {20, 12, IMPORT_SCENE_FAIL_RESULT}};
    for (const sCase& c : cases)
    {
        EXPECT_EQ(Import(c.mSource, c.mTarget), c.mResult) << c.mSource << " to " << c.mTarget;
    }
    EXPECT_EQ(mSurface.mImports.size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(cFileLocations::SceneImportScenesDirectory() + "StageBoxScene004.tar.gz"));

    // A load of a show that is not there leaves the one loaded before to import from.
    EXPECT_EQ(Load("Nowhere"), LOAD_SHOW_FAIL_RESULT);
    EXPECT_EQ(Import(4, 12), IMPORT_SCENE_SUCCESS_RESULT);
    EXPECT_EQ(mSurface.mImports.back().mEngine.mHeader.mName, QByteArray("Source 4"));
}

TEST_F(cSceneImportManagerTest, EachLoadKeepsTheKeyItWasAskedForAndImportsWaitForIt)
{
    MakeSceneShow("First", "Trelon-4\n", "First");
    MakeSceneShow("Second", "Trelon-4\n", "Second");
    RequestLoad("First");
    RequestLoad("Second");
    // The loads have not run: an import now would read a folder being replaced.
    EXPECT_EQ(Import(0, 1), IMPORT_SCENE_FAIL_RESULT);
    EXPECT_NE(mErrors.Take().find("a show is being loaded"), std::string::npos);
    RunLoads();
    ASSERT_EQ(Received(kLoadResult), (std::vector<QByteArray>{QByteArray(1, '\0'), QByteArray(1, '\0')}));
    const std::vector<QByteArray> firstHeaders = Received(kFirstHeader);
    ASSERT_EQ(firstHeaders.size(), 2u);
    EXPECT_EQ(NameIn(firstHeaders[0]), QByteArray("First 0"));
    EXPECT_EQ(NameIn(firstHeaders[1]), QByteArray("Second 0"));
    ASSERT_EQ(Import(5, 6), IMPORT_SCENE_SUCCESS_RESULT);
    EXPECT_EQ(mSurface.mImports.back().mEngine.mHeader.mName, QByteArray("Second 5"));
}
} // namespace
