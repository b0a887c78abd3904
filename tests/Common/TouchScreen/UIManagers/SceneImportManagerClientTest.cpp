// The scene import client with the real system builder and syscall thread:
// its two requests byte for byte against a scripted stand-in once its seek
// is answered, the headers it
// keeps, and a load and an import answered by the real "Scene Import Manager".
#include "Common/QRMSceneStorageManager.h"
#include "Common/TouchScreen/UIManagers/SceneImportManagerClient.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Common/TouchScreen/UIManagers/ScriptedPeer.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <vector>

using namespace nSceneImport;
using nSyscallTest::cRecordLog;
using nSyscallTest::sRecord;

namespace
{
typedef std::vector<UBYTE> tBytes;

// A surface for the manager to import into that turns down every import, so a failed result needs
// no scene data behind it. It reports a show file manager as present and no scene as locked.
class cNoImportSurface : public cSceneImportSurface
{
public:
    bool GetSceneLocked(UWORD) const override { return false; }
    bool HasShowFileManager() const override { return true; }
    bool ImportScene(UWORD, cStageBoxScene&, cSurfaceScene&) override { return false; }
};

class cImportClientFixture : public nSyscallTest::cTracedSyscallThreadFixture
{
protected:
    void CreateNetObjects() override
    {
        SetSystemBuilder(new cSystemBuilder("JVNet System Builder", 0, 40,
                                            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT,
                                            nullptr));
        CreatePeer();
        mClient = std::make_unique<cSceneImportManagerClient>(nullptr);
    }
    void DestroyNetObjects() override
    {
        mClient.reset();
        DestroyPeer();
    }
    virtual void CreatePeer() = 0;
    virtual void DestroyPeer() = 0;

    // Posts to the client's own handle, as if its peer had informed it. The flush makes the test
    // wait for the syscall thread, so what the client keeps can be checked as soon as this
    // returns.
    void Inform(UWORD method, const tBytes& data)
    {
        cJVNetMessage message = nSyscallTest::MakeMessage(mClient->GetHandle(), method, data);
        gRegistryRouter->PostLocalMessage(message);
        ASSERT_TRUE(Flush());
    }

    std::unique_ptr<cSceneImportManagerClient> mClient;
};

class SceneImportManagerClientWireTest : public cImportClientFixture
{
protected:
    void CreatePeer() override
    {
        mPeer = std::make_unique<cScriptedPeer>(cSceneImportManager::kName, cSceneImportManager::kNumberOfParameters,
                                                mLog);
    }
    void DestroyPeer() override { mPeer.reset(); }

    std::shared_ptr<cRecordLog> mLog = std::make_shared<cRecordLog>();
    std::unique_ptr<cScriptedPeer> mPeer;
};

TEST_F(SceneImportManagerClientWireTest, RequestsGoOutByteForByteOnceTheSeekIsAnswered)
{
    // A request is refused until the seek's reply has been delivered.
    ASSERT_TRUE(nSyscallTest::SpinUntil([&] { return mClient->ImportScene(3, 10); }));
    // No second spin is needed: the accepted import has already shown that the seek was answered.
    ASSERT_TRUE(mClient->LoadShow(sShowKey("Show", SHOW_LOCATION_USB, 7, "d")));
    ASSERT_TRUE(mLog->WaitUntil([](const std::vector<sRecord>& records) { return records.size() >= 2; }));
    const std::vector<sRecord> sent = mLog->Snapshot();
    // Exactly two, although the spin above may have called ImportScene many times: a refused
    // request must leave nothing in the log.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].mMethod, cSceneImportManager::IMPORT_SCENE_METHOD);
    EXPECT_EQ(sent[0].mData, tBytes({0x00, 0x03, 0x00, 0x0A}));
    EXPECT_EQ(sent[1].mMethod, cSceneImportManager::LOAD_SHOW_METHOD);
    // The name starts at byte 0 and the location is at byte 17. The 7 takes bytes 18 and 19, high
    // byte first, and the text "d" starts at byte 20 and is zero-filled to the end, byte 41.
    ASSERT_EQ(sent[1].mData.size(), 42u);
    EXPECT_EQ(tBytes(sent[1].mData.begin(), sent[1].mData.begin() + 5), tBytes({'S', 'h', 'o', 'w', 0}));
    EXPECT_EQ(sent[1].mData[17], 2);
    EXPECT_EQ(sent[1].mData[18], 0);
    EXPECT_EQ(sent[1].mData[19], 7);
    EXPECT_EQ(sent[1].mData[20], 'd');
    EXPECT_EQ(sent[1].mData[21], 0);
    EXPECT_EQ(sent[1].mData[41], 0);
}

TEST_F(SceneImportManagerClientWireTest, HeadersAreKeptByMethodAndShortOnesChangeNothing)
{
    cSceneHeader header;
    header.mName = "Last";
    header.mHasData = true;
    cJVNetMessage form;
    header.CreateJVNetMessage(form);
    const tBytes bytes(form.GetDataBuffer(), form.GetDataBuffer() + form.GetLength());
    // Headers are numbered from method 0x1002, so 0x11F5 is 0x1002 + 499, the last one.
    Inform(0x11F5, bytes);
    Inform(0x1002, bytes);
    EXPECT_EQ(mClient->GetSceneHeader(499), header);
    EXPECT_EQ(mClient->GetSceneHeader(0), header);
    EXPECT_EQ(mClient->GetSceneHeader(1), cSceneHeader());
    // One past the last header is not a header.
    Inform(0x11F6, bytes);
    EXPECT_EQ(mClient->GetSceneHeader(500), cSceneHeader());
    // Counted only now, so that anything traced for 0x11F6 stays out of the sum below. The two
    // errors expected are one for the header a byte short and one for the load result without
    // data.
    const size_t errors = mTraces.ErrorCount();
    Inform(0x1002, tBytes(bytes.begin(), bytes.end() - 1));
    EXPECT_EQ(mClient->GetSceneHeader(0), header);
    QSignalSpy loads(mClient.get(), &cSceneImportManagerClient::LoadShowResultReceived);
    Inform(0x1000, {});
    // Lets anything waiting for the GUI thread run first; without it a count of zero would prove
    // nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(loads.count(), 0);
    EXPECT_EQ(mTraces.ErrorCount() - errors, 2u);
}

class SceneImportManagerClientManagerTest : public cImportClientFixture
{
protected:
    void CreatePeer() override
    {
        // The manager holds a pointer to the store, so the store is made first and, in
        // DestroyPeer, released last.
        mStore = std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::SCENE_IMPORT);
        mManager = std::make_unique<cSceneImportManager>(mStore.get(), &mSurface);
    }
    void DestroyPeer() override
    {
        mManager.reset();
        mStore.reset();
    }

    cNoImportSurface mSurface;
    std::unique_ptr<cQRMSceneStorageManager> mStore;
    std::unique_ptr<cSceneImportManager> mManager;
};

TEST_F(SceneImportManagerClientManagerTest, TheManagersResultsArriveAsSignalsOnTheGUIThread)
{
    QSignalSpy loads(mClient.get(), &cSceneImportManagerClient::LoadShowResultReceived);
    QSignalSpy imports(mClient.get(), &cSceneImportManagerClient::ImportSceneResultReceived);
    // Waits until the manager lists the client for the load result and for the last header, since
    // a result reaches only those linked by then. The lock is taken anew on each try, because the
    // syscall thread changes these lists and must be able to run between tries.
    ASSERT_TRUE(nSyscallTest::SpinUntil([&] {
        cSyscallMessagesPollLocker pollLock;
        return mManager->GetNumberOfInformListItems(cSceneImportManager::LOAD_RESULT_PARAMETER) == 1 &&
               mManager->GetNumberOfInformListItems(UWORD(cSceneImportManager::FIRST_HEADER_PARAMETER + 499)) == 1;
    }));
    // No show of that name, and nothing loaded to import from: both fail.
    ASSERT_TRUE(WaitUntil([&] { return mClient->LoadShow(sShowKey("Missing", SHOW_LOCATION_USER, 0, "")); }));
    ASSERT_TRUE(WaitUntil([&] { return loads.count() == 1; }));
    EXPECT_EQ(loads[0][0].value<eLoadShowResult>(), LOAD_SHOW_FAIL_RESULT);
    // Sent without waiting: the accepted load has shown that requests go out.
    ASSERT_TRUE(mClient->ImportScene(0, 1));
    ASSERT_TRUE(WaitUntil([&] { return imports.count() == 1; }));
    EXPECT_EQ(imports[0][0].value<eImportSceneResult>(), IMPORT_SCENE_FAIL_RESULT);
}
} // namespace
