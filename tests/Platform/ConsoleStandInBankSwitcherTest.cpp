// The touch screen's bank switcher manager against the console stand-in's
// surface over TCP 51321: this process is a second unit on 127.0.0.1 whose
// surface discovery object finds the stand-in's surface, so that the manager
// links to the bank switchers behind "127.0.0.1/". The links bring the
// surface's strip settings; an assignment task reaches the stand-in's bank
// switcher on the next tick, byte for byte; a layer asked for here is the
// stand-in's layer, and the manager follows the stand-in's answer. The
// stand-in's touch screen has its own manager, which passes the change on.
#include "Common/TouchScreen/UIManagers/Bank.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "tests/Platform/ConsoleStandInSurfaceClientFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace
{
using tEvent = cUIBankSwitcherManager::sUIStripAssignmentEvent;

// The settings of the manager's copy in the wire's order.
QByteArray Assigned(const cUIBankSwitcherManager& manager, eBank bank)
{
    QByteArray bytes;
    for (UBYTE layer = 0; layer < 6; ++layer)
    {
        for (const sChannelStripKey& key : manager.GetAssignedChannelStripKeys(bank, layer))
        {
            bytes.append(char(key.mChannelStripType));
            bytes.append(char(key.mChannelStripTypeNumber));
        }
    }
    return bytes;
}

using cConsoleStandInBankSwitcherTest = cStandInSurfaceClientFixture<cUIBankSwitcherManager>;

TEST_F(cConsoleStandInBankSwitcherTest, TheCopyFollowsAndChangesTheStandInsBanks)
{
    {
        cSyscallMessagesPollLocker pollLock;
        mManager = std::make_unique<cUIBankSwitcherManager>(cUIBankSwitcherManager::kName, nullptr);
    }
    ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
    ASSERT_GE(mManager->GetNumberOfBanks(), 1);
    const sRemote left = Find("127.0.0.1/Channel Left Bank Switcher");

    // The links brought the stand-in's strip settings.
    const QByteArray current = Subscribe(left, 0x1000);
    ASSERT_EQ(current.size(), 144);
    EXPECT_TRUE(WaitUntil([&] { return Assigned(*mManager, LEFT_BANK) == current; }))
        << current.toHex(' ').toStdString() << "\n" << Assigned(*mManager, LEFT_BANK).toHex(' ').toStdString();

    // The stand-in's own touch screen has a copy too, which passes the surface's settings on.
    const sRemote standInCopy = Find("127.0.0.1/UI Bank Switcher Manager");
    Send(standInCopy, M_OBJECT_ADD_TO_INFORM_LIST,
         SubscribePayload(kLocalConnection, mRecorder->GetHandle(), 0x1000, 0x1000, 0, 0));

    // Two tasks before a tick: the stand-in's bank gets them as one message with both keys.
    sChannelStripKey dca;
    dca.mChannelStripType = DCA_CHANNEL;
    dca.mChannelStripTypeNumber = 2;
    sChannelStripKey aux;
    aux.mChannelStripType = MONO_AUX_CHANNEL;
    aux.mChannelStripTypeNumber = 3;
    const size_t before = mRecorder->From(left.mHandle, 0x1000).size();
    mManager->PerformStripAssignTasks({tEvent{LEFT_BANK, 1, 0, dca}, tEvent{LEFT_BANK, 1, 11, aux}}, nullptr);
    QByteArray expected = current;
    expected[2 * 12] = char(DCA_CHANNEL);
    expected[2 * 12 + 1] = 2;
    expected[2 * 23] = char(MONO_AUX_CHANNEL);
    expected[2 * 23 + 1] = 3;
    EXPECT_EQ(Next(left, 0x1000, before).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    EXPECT_EQ(Next(standInCopy, 0x1000, 0).toHex(' ').toStdString(), expected.toHex(' ').toStdString());

    // A layer asked for here is the stand-in's; the bank here follows its answer.
    const QByteArray layer = Subscribe(left, 0x1002);
    ASSERT_EQ(layer.size(), 1);
    const int wanted = layer[0] == 2 ? 4 : 2;
    const size_t layers = mRecorder->From(left.mHandle, 0x1002).size();
    mManager->GetBank(LEFT_BANK)->setCurrentLayer(wanted);
    EXPECT_EQ(Next(left, 0x1002, layers), QByteArray(1, char(wanted))) << mStandIn.Dump();
    EXPECT_TRUE(WaitUntil([&] { return mManager->GetBank(LEFT_BANK)->currentLayer() == wanted; }));
    EXPECT_EQ(mErrors.Count("which no link put here"), 0) << mErrors.Take();
}
} // namespace

int main(int argc, char** argv)
{
    // The connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
