// The touch screen's copy/paste/reset manager against the console stand-in's
// surface over TCP 51321: this process is a second unit on 127.0.0.1 whose
// surface discovery object finds the stand-in's surface, so that the manager
// links to the copy/paste/reset manager behind "127.0.0.1/". A copy queued
// here reaches the stand-in on the next tick and its report comes back: the
// copied target is recorded here, and the report seen by a watcher of the
// stand-in's manager is the one this manager acted on, byte for byte.
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "tests/Platform/ConsoleStandInSurfaceClientFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <memory>

namespace
{
using cConsoleStandInUICopyPasteResetTest = cStandInSurfaceClientFixture<cUICopyPasteResetManager>;

TEST_F(cConsoleStandInUICopyPasteResetTest, ACopyHereIsTheStandInsAndItsReportComesBack)
{
    {
        cSyscallMessagesPollLocker pollLock;
        mManager = std::make_unique<cUICopyPasteResetManager>(cUICopyPasteResetManager::kName, nullptr);
    }
    ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
    const sRemote surface = Find("127.0.0.1/Copy Paste Reset Manager");
    Send(surface, M_OBJECT_ADD_TO_INFORM_LIST,
         SubscribePayload(kLocalConnection, mRecorder->GetHandle(), cUICopyPasteResetManager::kSurfaceActionDoneParameter,
                          cUICopyPasteResetManager::kSurfaceActionDoneParameter, 0, 0));
    const size_t before = mRecorder->From(surface.mHandle, cUICopyPasteResetManager::kSurfaceActionDoneParameter).size();
    sChannelStripKey input;
    input.mChannelStripType = INPUT_CHANNEL;
    input.mChannelStripTypeNumber = 0;
    mManager->PerformCommand(sUICopyPasteResetCommand{nCopyPasteReset::COPY_TASK, nCopyPasteReset::GATE_TARGET, input});
    const QByteArray report = Next(surface, cUICopyPasteResetManager::kSurfaceActionDoneParameter, before);
    const QByteArray expected(
        QByteArray::fromHex(QByteArray::number(nCopyPasteReset::COPY_TASK * 0x1000000 +
                                                   nCopyPasteReset::GATE_TARGET * 0x10000 + INPUT_CHANNEL * 0x100,
                                               16)
                                .rightJustified(8, '0')));
    EXPECT_EQ(report.toHex(' ').toStdString(), expected.toHex(' ').toStdString()) << mStandIn.Dump();
    EXPECT_TRUE(WaitUntil([&] { return mManager->GetMostRecentlyCopiedTarget() == nCopyPasteReset::GATE_TARGET; }))
        << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    // The connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
