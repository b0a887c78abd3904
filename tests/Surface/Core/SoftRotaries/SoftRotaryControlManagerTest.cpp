// The soft-rotary manager in a real registry with a storage file in a
// temporary folder: its defaults and storage image across restarts, what new
// subscribers are sent, recalls with safes, stores with the store filter and
// with change tracking, statuses of another version, and messages too short
// to read, which change nothing.
#include "Surface/Core/SoftRotaries/SoftRotaryControlManager.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QMetaEnum>
#include <QTemporaryDir>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
using tBlock = std::array<int, 8>;

// Control type, behaviour, source type and number, FX unit, destination type and number, colour.
constexpr tBlock kRatio{8, 1, 0, 0, 0, 0, 0, 6};
constexpr tBlock kThreshold{9, 1, 0, 0, 0, 0, 0, 2};
constexpr tBlock kGain{10, 1, 0, 0, 0, 0, 0, 1};
// The same three controls twice over, so block n equals block n + 3. Defaults alone can't show two
// such blocks swapped; the scenes below can, as all their blocks differ.
const std::array<tBlock, 6> kDefaults{kRatio, kThreshold, kGain, kRatio, kThreshold, kGain};

// Builds the 48-byte body of M_BLOCKS: six blocks of eight one-byte fields in the order of tBlock,
// with no header or padding. The stored image is laid out differently, with 32 bytes to a block.
QByteArray Blocks(const std::array<tBlock, 6>& blocks)
{
    QByteArray bytes;
    for (const tBlock& block : blocks)
    {
        for (int value : block)
        {
            // Each field must fit in one byte, since the cast keeps just the low eight bits.
            bytes.append(char(value));
        }
    }
    return bytes;
}

// A status is the version byte followed by the 48 bytes of the blocks, 49 in all. Version 2 is the
// one the manager reads; the tests pass 1 to get a status it turns down.
QByteArray Status(const std::array<tBlock, 6>& blocks, int version = 2)
{
    return QByteArray(1, char(version)) + Blocks(blocks);
}

// Six blocks all different from the defaults and from each other.
std::array<tBlock, 6> Scene(int seed)
{
    std::array<tBlock, 6> blocks;
    for (int i = 0; i < 6; ++i)
    {
        // Control types run from 48 to 53, the last one the enum names, so every block holds a
        // valid type. Scene(5) starts with {48, 0, 1, 5, 2, 3, 5, 4} and its second block is {49,
        // 0, 1, 6, 2, 3, 5, 4}. The seed also sits in the destination number, so scenes of
        // different seeds differ in every block.
        blocks[i] = tBlock{48 + i, 0, 1, seed + i, 2, 3, seed, 4};
    }
    return blocks;
}

class SoftRotaryControlManagerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the recorders made below need its registry.
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        cSyscallMessagesPollLocker pollLock;
        mPeer = MakeRecorder("Soft Rotary Peer", 0);
        mScreen = MakeRecorder("East Soft Rotaries", 8);
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            // The manager goes before the storage it was given by reference, and both go before
            // the base fixture takes the registry down.
            mManager.reset();
            mPeer.reset();
            mScreen.reset();
        }
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    QString StoragePath() const { return mFolder.filePath("SRAM"); }

    // A start of the surface: the storage file opened again (or made anew) and a new manager on it,
    // subscribed to.
    void Start(bool fresh = false)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            // The old manager has to be gone before its storage is closed, and the storage closed
            // before the file is removed or opened again. On the first start both pointers are
            // null and the resets do nothing.
            mManager.reset();
        }
        mStorage.reset();
        if (fresh)
        {
            // Without the file the new storage has nothing to restore, so the manager comes up
            // with its defaults even after an earlier start in the same test.
            QFile::remove(StoragePath());
        }
        mStorage = std::make_unique<cNonVolatileStorageManager>(StoragePath(), 4096, false, true);
        {
            cSyscallMessagesPollLocker pollLock;
            // The store filter stays the fixture's own object: a flag set in it after this line
            // still takes effect in the next store.
            mManager = std::make_unique<cSoftRotaryControlManager>(*mStorage, mStoreFilter);
        }
        DeliverAll();
        for (UWORD parameter = 0; parameter < cSoftRotaryControlManager::kNumberOfParameters; ++parameter)
        {
            // The screen gets each parameter under the parameter's own number, so a test can pick
            // out the blocks by M_BLOCKS.
            Subscribe(*mManager, kLocalConnection, mScreen->GetHandle(), UWORD(PARAMETER_BASE + parameter),
                      UWORD(PARAMETER_BASE + parameter));
        }
        // Empties the screen's record, so that what a test later finds there came after the start.
        TakeParameters(*mScreen);
    }

    // The peer is the sender, which is why replies are looked for in the peer's record and
    // announcements in the screen's.
    void Send(UWORD method, const QByteArray& data = QByteArray())
    {
        Deliver(kLocalConnection, mPeer->GetHandle(), mManager->GetHandle(), method, data);
    }

    // The replies to the peer since the last look, as (method, data).
    std::vector<std::pair<UWORD, QByteArray>> Replies()
    {
        // Polls first, so replies still on their way are counted. The whole record is then
        // cleared, including messages that are no replies, so each call shows just what is new.
        gRegistryRouter->SyscallPoll();
        std::vector<std::pair<UWORD, QByteArray>> replies;
        for (const sReceivedMessage& message : mPeer->mReceived)
        {
            if (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL)
            {
                replies.emplace_back(message.mMethod, message.mData);
            }
        }
        mPeer->mReceived.clear();
        return replies;
    }

    QByteArray CurrentStatus()
    {
        Replies();
        Send(M_ALL_GET_CURRENT_STORE);
        const auto replies = Replies();
        return replies.size() == 1 && replies[0].first == M_REPLY_OK ? replies[0].second : QByteArray("<none>");
    }

    // Takes everything the screen has received, not the blocks alone: a time-out or flag announced
    // in the meantime is dropped by this call.
    std::vector<QByteArray> ScreenBlocks() { return DataOf(TakeParameters(*mScreen), cSoftRotaryControlManager::M_BLOCKS); }

    // One character per block with block 0 on the left, so "101111" means that only the second
    // block is unchanged.
    std::string Changed() const
    {
        std::string flags;
        for (int block = 0; block < 6; ++block)
        {
            flags += mManager->IsChanged(block) ? '1' : '0';
        }
        return flags;
    }

    // Members are destroyed in reverse order, so the folder and the filter outlive the storage and
    // the manager that use them, even when a test stops early.
    QTemporaryDir mFolder;
    cSurfaceSceneSafesOrRecallFilter mStoreFilter;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cRecordingObject> mPeer;
    std::unique_ptr<cRecordingObject> mScreen;
    std::unique_ptr<cSoftRotaryControlManager> mManager;
};

TEST_F(SoftRotaryControlManagerTest, AFreshStartHasTheDefaultsAndNewSubscribersAreSentThem)
{
    // Each test has its own fixture and thus an empty folder, so this start finds no storage file.
    Start();
    EXPECT_EQ(Status(kDefaults).toHex().toStdString(), CurrentStatus().toHex().toStdString());
    EXPECT_EQ("000000", Changed()) << "the start clears the changed flags";
    EXPECT_FALSE(mManager->IsTrackingChanges());

    struct sCase
    {
        UWORD mParameter;
        QByteArray mValue;
    };
    const sCase cases[] = {
        {cSoftRotaryControlManager::M_BLOCKS, Blocks(kDefaults)},
        {cSoftRotaryControlManager::M_TIME_OUT, Word(512)},
        {cSoftRotaryControlManager::M_FIRST_FLAG, Bytes({0})},
        {cSoftRotaryControlManager::M_SECOND_FLAG, Bytes({0})},
        {cSoftRotaryControlManager::M_THIRD_FLAG, Bytes({0})},
    };
    for (const sCase& c : cases)
    {
        // The last argument asks for the present value at once. All the cases use the notify
        // number 0x1100, which works because the peer's record is emptied after each.
        Subscribe(*mManager, kLocalConnection, mPeer->GetHandle(), 0x1100, c.mParameter, true);
        EXPECT_EQ((std::vector<QByteArray>{c.mValue}), DataOf(TakeParameters(*mPeer), 0x1100))
            << "parameter 0x" << std::hex << c.mParameter;
    }

    const auto names = QMetaEnum::fromType<nSoftRotary::eControlType>();
    EXPECT_EQ(54, names.keyCount());
    EXPECT_STREQ("SRCT_FX_PARAMETER_5", names.valueToKey(53));
    EXPECT_STREQ("SRBB_NO_BEHAVIOUR", QMetaEnum::fromType<nSoftRotary::eBlockBehaviour>().valueToKey(3));
}

TEST_F(SoftRotaryControlManagerTest, BlocksTimeOutAndFlagsSurviveARestartInTheirStorageImage)
{
    Start();
    const std::array<tBlock, 6> scene = Scene(5);
    Send(cSoftRotaryControlManager::M_BLOCKS, Blocks(scene));
    EXPECT_EQ((std::vector<QByteArray>{Blocks(scene)}), ScreenBlocks()) << "passed on as received";
    EXPECT_EQ("111111", Changed());
    Send(cSoftRotaryControlManager::M_TIME_OUT, Word(300));
    Send(cSoftRotaryControlManager::M_SECOND_FLAG, Bytes({1}));

    // A restart on the same file, with no fresh flag. All that is read below must have come out of
    // the storage, as the manager that took the messages is destroyed.
    Start();
    EXPECT_EQ(Status(scene).toHex().toStdString(), CurrentStatus().toHex().toStdString());
    EXPECT_EQ(300, mManager->GetTimeOut());
    EXPECT_FALSE(mManager->GetFlag(0));
    EXPECT_TRUE(mManager->GetFlag(1));
    EXPECT_FALSE(mManager->GetFlag(2));
    EXPECT_TRUE(ScreenBlocks().empty()) << "a start on good storage announces nothing";

    {
        cSyscallMessagesPollLocker pollLock;
        mManager.reset();
    }
    mStorage.reset();
    QFile file(StoragePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Enough to reach the end sentinel at 232. Six blocks of 32 bytes from offset 8 end at 200,
    // where the time-out starts; after it each item begins 8 bytes after the one before.
    const QByteArray stored = file.read(240);
    // Sentinel, then block 1's image: host order, 4-byte type fields, one-byte numbers, zero padding.
    EXPECT_EQ("145d", stored.mid(0, 2).toHex().toStdString());
    // Block 0 of Scene(5), each of its eight fields in four bytes: 48 is 30 00 00 00, the source
    // number 5 is one byte and three of padding.
    EXPECT_EQ("30000000000000000100000005000000020000000300000005000000"
              "04000000",
              stored.mid(8, 32).toHex().toStdString());
    // 300 is 0x012C, and the low byte comes first on a little-endian host.
    EXPECT_EQ("2c01", stored.mid(200, 2).toHex().toStdString()) << "the time-out";
    EXPECT_EQ("00", stored.mid(208, 1).toHex().toStdString());
    EXPECT_EQ("01", stored.mid(216, 1).toHex().toStdString());
    EXPECT_EQ("192a", stored.mid(232, 2).toHex().toStdString()) << "the end sentinel";
}

TEST_F(SoftRotaryControlManagerTest, ARecallKeepsTheSafeBlocksWhereSettingTheStatusChangesAll)
{
    struct sCase
    {
        const char* mName;
        UWORD mMethod;
        std::array<tBlock, 6> mExpected;
    };
    const std::array<tBlock, 6> scene = Scene(20);
    std::array<tBlock, 6> keptSecond = scene;
    // Block 1 is the safe one, and a fresh manager holds the default threshold there.
    keptSecond[1] = kThreshold;
    const sCase cases[] = {
        {"recall", M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, keptSecond},
        {"set status", M_ALL_SET_CURRENT_STORE, scene},
    };
    for (const sCase& c : cases)
    {
        // Fresh, because the first case leaves its scene in the storage and the second would
        // otherwise start from it.
        Start(true);
        mManager->SetRecallSafe(1, true);
        Send(c.mMethod, Status(scene));
        EXPECT_EQ(Status(c.mExpected).toHex().toStdString(), CurrentStatus().toHex().toStdString()) << c.mName;
        EXPECT_EQ((std::vector<QByteArray>{Blocks(c.mExpected)}), ScreenBlocks()) << c.mName;
        EXPECT_EQ(c.mMethod == M_ALL_SET_CURRENT_STORE ? "111111" : "101111", Changed()) << c.mName;
    }
}

TEST_F(SoftRotaryControlManagerTest, AStoreKeepsThePresentBlocksItsFlagsMark)
{
    Start();
    const std::array<tBlock, 6> stored = Scene(30);
    std::array<tBlock, 6> present = kDefaults;
    present[4] = tBlock{50, 2, 1, 7, 3, 0, 0, 5};

    // Tracking: only block 5 changed since tracking began, so only it keeps its present value.
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    // All six blocks are sent, but five equal the live ones. Only block 4 differs and gets marked,
    // so a block counts as changed by its value and not by being sent.
    Send(cSoftRotaryControlManager::M_BLOCKS, Blocks(present));
    Replies();
    // The message brings the status held in the store and the reply returns the one to keep there:
    // marked blocks from the live setup, the others from the message.
    Send(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, Status(stored));
    std::array<tBlock, 6> expected = stored;
    expected[4] = present[4];
    auto replies = Replies();
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(M_REPLY_OK, replies[0].first);
    EXPECT_EQ(Status(expected).toHex().toStdString(), replies[0].second.toHex().toStdString());
    EXPECT_EQ(Status(present), CurrentStatus()) << "a store changes no live block";

    // Nothing changed since tracking was switched on again: nothing to store.
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    // Switching tracking on clears the marks, even when it was on already. With none set the
    // answer is a failure without data, so the sender has no status to write.
    Send(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, Status(stored));
    replies = Replies();
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(M_REPLY_FAIL, replies[0].first);
    EXPECT_TRUE(replies[0].second.isEmpty());

    // Tracking off: the store filter's soft-rotary flags choose.
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({0}));
    mStoreFilter.mSoftRotaries.mFlags[0] = true;
    mStoreFilter.mSoftRotaries.mFlags[4] = true;
    Send(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, Status(stored));
    // Flags 0 and 4 give the live blocks 0 and 4, the other four come from the message. The
    // changed marks play no part while tracking is off.
    expected = stored;
    expected[0] = present[0];
    expected[4] = present[4];
    replies = Replies();
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(Status(expected).toHex().toStdString(), replies[0].second.toHex().toStdString());
}

TEST_F(SoftRotaryControlManagerTest, AnotherVersionRecalledLoadsTheDefaultsButStoredLeavesTheLiveBlocks)
{
    Start();
    const std::array<tBlock, 6> present = Scene(40);
    Send(cSoftRotaryControlManager::M_BLOCKS, Blocks(present));
    Send(cSoftRotaryControlManager::M_TIME_OUT, Word(100));
    // Clears away the announcements of the two messages above, so the screen's record can show
    // that the store announces nothing.
    TakeParameters(*mScreen);

    // Stored during a store, the unreadable status leaves the live setup, and the new store holds it.
    std::string errors = CaptureErrors([&] { Send(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, Status(Scene(1), 1)); });
    EXPECT_NE(std::string::npos, errors.find("Soft Rotary Control Manager - Not Implemented in Version 1, Loading "
                                             "Defaults"))
        << errors;
    const auto replies = Replies();
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(Status(present), replies[0].second);
    EXPECT_EQ(Status(present), CurrentStatus());
    // The time-out isn't part of a status, so it tells the two paths apart: it stays at 100 here,
    // while loading the defaults below sets it back to 512.
    EXPECT_EQ(100, mManager->GetTimeOut());
    EXPECT_TRUE(ScreenBlocks().empty());

    // Recalled, it brings back the defaults, announced, every block changed.
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    errors = CaptureErrors([&] { Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Status(Scene(1), 1)); });
    EXPECT_NE(std::string::npos, errors.find("Not Implemented in Version 1")) << errors;
    EXPECT_EQ(Status(kDefaults), CurrentStatus());
    EXPECT_EQ(512, mManager->GetTimeOut());
    EXPECT_EQ((std::vector<QByteArray>{Blocks(kDefaults)}), ScreenBlocks());
    EXPECT_EQ("111111", Changed());
}

TEST_F(SoftRotaryControlManagerTest, LoadingTheDefaultsMarksEveryBlockChanged)
{
    Start();
    // Moves every block away from its default first, so loading the defaults really changes all
    // six.
    Send(cSoftRotaryControlManager::M_BLOCKS, Blocks(Scene(2)));
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    TakeParameters(*mScreen);
    // Tracking has just cleared the marks left by the scene, so those seen below can only come
    // from loading the defaults.
    EXPECT_EQ("000000", Changed());
    Send(M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    EXPECT_EQ(Status(kDefaults), CurrentStatus());
    EXPECT_EQ("111111", Changed());
    EXPECT_EQ((std::vector<QByteArray>{Blocks(kDefaults)}), ScreenBlocks());
}

TEST_F(SoftRotaryControlManagerTest, MessagesTooShortToReadAreTracedAndChangeNothing)
{
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
    };
    // Differs from the defaults in every block, so a message applied even in part would show in
    // the status.
    const QByteArray status = Status(Scene(9));
    const sCase cases[] = {
        {cSoftRotaryControlManager::M_BLOCKS, Blocks(Scene(9)).left(47)},
        {M_ALL_SET_CURRENT_STORE, status.left(48)},
        {M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, QByteArray()},
        {M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, status.left(30)},
        {M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, QByteArray()},
        {cSoftRotaryControlManager::M_TIME_OUT, Bytes({1})},
        {cSoftRotaryControlManager::M_THIRD_FLAG, QByteArray()},
        {M_CURRENT_STORE_TRACKING_CHANGES, QByteArray()},
    };
    // One start serves all the cases: as none may change anything, each must find the defaults
    // still in place. The lengths include those one byte short, 47 of 48 for the blocks and 48 of
    // 49 for a status.
    Start();
    for (const sCase& c : cases)
    {
        const std::string errors = CaptureErrors([&] { Send(c.mMethod, c.mData); });
        EXPECT_FALSE(errors.empty()) << "method " << c.mMethod << " of " << c.mData.size() << " bytes";
        EXPECT_EQ(Status(kDefaults), CurrentStatus()) << "method " << c.mMethod;
        EXPECT_EQ(512, mManager->GetTimeOut());
        EXPECT_FALSE(mManager->GetFlag(2));
        EXPECT_FALSE(mManager->IsTrackingChanges());
        EXPECT_EQ("000000", Changed());
        // Covers every parameter the screen subscribed to, so a refused message may not announce a
        // time-out or flag either.
        EXPECT_TRUE(TakeParameters(*mScreen).empty()) << "method " << c.mMethod;
    }
}
} // namespace
