// The scene keys' meeting point and the talkback latching setting: Scene
// Select relays every key parameter to everyone but the sender and links its
// reset key with the switch manager; Talkback Settings keeps its value in the
// surface's storage file across a restart and starts latching.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/SceneManagement/SceneSelectNetObject.h"
#include "Surface/Core/SceneManagement/TalkbackSettings.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Puts Scene Select and Talkback Settings on a real registry, with recording objects standing in
// for their neighbours. Messages are delivered as if from one recorder, and TakeParameters then
// shows who heard them, emptying the recorder for the next check. Registered objects are made and
// destroyed under the poll lock. A restart is played by destroying the settings object and its
// storage and building both again on the same file, so a value that survives must have come from
// the disk.
class SceneSelectAndTalkbackTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        cSyscallMessagesPollLocker pollLock;
        // Takes subscriptions, as the real one does.
        mSwitchManager = std::make_unique<cRecordingObject>("Surface Switch Manager", 3);
        mKey = MakeRecorder("Scene soft key", 1);
        mIntermediate = MakeRecorder("Scene Manager Intermediate", 40);
    }
    void TearDown() override
    {
        {
            // The objects go first because the talkback settings were given a reference to the
            // storage. GoogleTest also runs this after a fatal failure in SetUp; resetting an
            // empty pointer does nothing.
            cSyscallMessagesPollLocker pollLock;
            mSelect.reset();
            mTalkback.reset();
            mSwitchManager.reset();
            mKey.reset();
            mIntermediate.reset();
        }
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    void StartTalkback()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mTalkback.reset();
        }
        // The old storage is gone before the new one opens the same file. On the first call both
        // resets do nothing.
        mStorage.reset();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 4096, false, true);
        cSyscallMessagesPollLocker pollLock;
        mTalkback = std::make_unique<cTalkbackSettings>(cTalkbackSettings::kName, nullptr, *mStorage);
    }
    // What a new subscriber of the latching setting is sent.
    QByteArray FirstValue()
    {
        auto page = MakeRecorder("Talkback page", 1);
        Subscribe(*mTalkback, kLocalConnection, page->GetHandle(), 0x1000, cTalkbackSettings::M_LATCHING, true);
        const std::vector<QByteArray> values = DataOf(TakeParameters(*page), 0x1000);
        cSyscallMessagesPollLocker pollLock;
        page.reset();
        // Anything but exactly one value returns a marker text, which fails the caller's
        // comparison and avoids indexing an empty list.
        return values.size() == 1 ? values[0] : QByteArray("<not one value>");
    }

    // Declared first and so destroyed last, after the storage that keeps its file in this folder.
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cRecordingObject> mSwitchManager;
    std::unique_ptr<cRecordingObject> mKey;
    std::unique_ptr<cRecordingObject> mIntermediate;
    std::unique_ptr<cSceneSelectNetObject> mSelect;
    std::unique_ptr<cTalkbackSettings> mTalkback;
};

TEST_F(SceneSelectAndTalkbackTest, SceneSelectRelaysEveryKeyToAllButItsSender)
{
    {
        cSyscallMessagesPollLocker pollLock;
        mSelect = std::make_unique<cSceneSelectNetObject>();
    }
    DeliverAll();
    // Its reset key and the switch manager's, both ways.
    EXPECT_EQ(mSwitchManager->GetNumberOfInformListItems(cSceneSelectNetObject::kSwitchManagerResetParameter), 1);
    EXPECT_EQ(mSelect->GetNumberOfInformListItems(cSceneSelectNetObject::M_RESET_HELD), 1);
    // Relies on the key parameters being numbered without gaps from M_GO to M_NEW. The key
    // recorder has a single parameter and takes them all as 0x1000; the intermediate receives each
    // under its own number.
    for (UWORD method = cSceneSelectNetObject::M_GO; method <= cSceneSelectNetObject::M_NEW; ++method)
    {
        Subscribe(*mSelect, kLocalConnection, mKey->GetHandle(), 0x1000, method);
        Subscribe(*mSelect, kLocalConnection, mIntermediate->GetHandle(), method, method);
    }
    for (UWORD method = cSceneSelectNetObject::M_GO; method <= cSceneSelectNetObject::M_NEW; ++method)
    {
        // From the key: the intermediate hears it unchanged, the key does not hear itself.
        Deliver(kLocalConnection, mKey->GetHandle(), mSelect->GetHandle(), method, Bytes({1, 2, 3}));
        EXPECT_EQ(DataOf(TakeParameters(*mIntermediate), method), std::vector<QByteArray>{Bytes({1, 2, 3})})
            << method;
        EXPECT_TRUE(TakeParameters(*mKey).empty()) << method;
    }
    // The intermediate lets the reset key go: the switch manager and the key hear it.
    TakeParameters(*mSwitchManager);
    // The switch manager was emptied just before, because the loop above had already sent it a
    // reset message over the link.
    Deliver(kLocalConnection, mIntermediate->GetHandle(), mSelect->GetHandle(), cSceneSelectNetObject::M_RESET_HELD,
            Bytes({0}));
    // The link changes the number: what was sent as M_RESET_HELD arrives under the switch
    // manager's own reset parameter.
    EXPECT_EQ(DataOf(TakeParameters(*mSwitchManager), cSceneSelectNetObject::kSwitchManagerResetParameter),
              std::vector<QByteArray>{Bytes({0})});
    EXPECT_EQ(DataOf(TakeParameters(*mKey), 0x1000), std::vector<QByteArray>{Bytes({0})});
    EXPECT_TRUE(TakeParameters(*mIntermediate).empty());

    // Beyond its eleven parameters: the plain handler's, relayed to nobody.
    const std::string errors = CaptureErrors([&] {
        Deliver(kLocalConnection, mKey->GetHandle(), mSelect->GetHandle(), UWORD(cSceneSelectNetObject::M_NEW + 1),
                Bytes({1}));
    });
    // 4107 is M_NEW + 1, so the last relayed parameter is 4106.
    EXPECT_TRUE(Contains(errors, "Unknown Method: 4107")) << errors;
    EXPECT_TRUE(TakeParameters(*mIntermediate).empty());
    EXPECT_TRUE(TakeParameters(*mKey).empty());
}

TEST_F(SceneSelectAndTalkbackTest, TalkbackLatchingIsKeptAcrossARestartAndStartsLatching)
{
    StartTalkback();
    EXPECT_EQ(FirstValue(), Bytes({1})) << "a fresh storage latches";
    Subscribe(*mTalkback, kLocalConnection, mKey->GetHandle(), 0x1000, cTalkbackSettings::M_LATCHING);
    Deliver(kLocalConnection, mIntermediate->GetHandle(), mTalkback->GetHandle(), cTalkbackSettings::M_LATCHING,
            Bytes({0}));
    EXPECT_FALSE(mTalkback->GetTalkBackSwitchLatchingState());
    EXPECT_EQ(DataOf(TakeParameters(*mKey), 0x1000), std::vector<QByteArray>{Bytes({0})}) << "relayed";
    // An empty message changes nothing.
    EXPECT_FALSE(CaptureErrors([&] {
                     Deliver(kLocalConnection, mIntermediate->GetHandle(), mTalkback->GetHandle(),
                             cTalkbackSettings::M_LATCHING);
                 }).empty());
    EXPECT_TRUE(TakeParameters(*mKey).empty());

    StartTalkback();
    // A fresh storage would give 1, so 0 can only have been read back from the file.
    EXPECT_EQ(FirstValue(), Bytes({0})) << "kept in the storage file";
    mTalkback->SetTalkBackSwitchLatchingState(true);
    EXPECT_TRUE(TakeParameters(*mKey).empty()) << "set without an inform";

    // A broken end sentinel: latching again.
    {
        cSyscallMessagesPollLocker pollLock;
        mTalkback.reset();
    }
    // Both the settings and the storage must let go of the file before it is edited.
    mStorage.reset();
    QFile file(mFolder.filePath("SRAM"));
    // ReadWrite keeps the existing bytes, so only the two overwritten at offset 16 change.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(16);
    file.write(QByteArray(2, '\x00'));
    file.close();
    StartTalkback();
    // Storing false makes the final check meaningful, since the default is true. It also shows the
    // storage recovers: had the sentinel not been written again, the next restart would give 1 and
    // not 0.
    mTalkback->SetTalkBackSwitchLatchingState(false);
    StartTalkback();
    EXPECT_EQ(FirstValue(), Bytes({0}));
    {
        cSyscallMessagesPollLocker pollLock;
        mTalkback.reset();
    }
    mStorage.reset();
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Opening the file again puts the position back at the start, so the seek is repeated.
    file.seek(16);
    file.write(QByteArray(2, '\x00'));
    file.close();
    StartTalkback();
    // The file held 0 until its sentinel was broken, so 1 shows that the stored value was dropped
    // for the default.
    EXPECT_EQ(FirstValue(), Bytes({1}));
}
