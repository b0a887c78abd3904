// The event-log aggregator following the console stand-in's "Event Log Server" over TCP 51321 as
// the surface's server: this process is a second unit on 127.0.0.1 whose surface discovery
// object finds the stand-in's surface behind "127.0.0.1/". Its stored and new events come tagged
// "Surface"; a copy has the stand-in copy its logs and sends them as an archive, which lands in
// the export's fresh "Surface" folder; deleting the logs reaches its server. A surface behind the
// engine's prefix shares the engine's server and gets no client of its own; in this process no
// client follows either unit. No local server runs here, so a copy ends at its time-out, false.
#include "Common/Misc/FileLocations.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "TouchScreen/Core/EventLogAggregator.h"
#include "TouchScreen/Core/TaggedEventLogClient.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Platform/ConsoleStandInSurfaceClientFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>

#include <memory>

namespace
{
class cStandInEventLogAggregatorTest : public cConsoleStandInHarness
{
protected:
    void SetUp() override
    {
        cConsoleStandInHarness::SetUp();
        QDir(cFileLocations::EventExportParentDirectory()).removeRecursively();
    }
    void ConnectSurface()
    {
        ASSERT_TRUE(StartStandIn());
        StartTicks();
        {
            cSyscallMessagesPollLocker pollLock;
            cSurfaceDiscovery::Instance()->Connect("127.0.0.1", &mReports, DISABLE_LOCAL_OBJECTS);
        }
        ASSERT_TRUE(WaitUntil([&] { return mReports.mComplete.load(); })) << mStandIn.Dump();
        ASSERT_EQ(nDiscoveryPrefixes::Surface(), "127.0.0.1/");
    }
    void TearDown() override
    {
        if (mAggregator)
        {
            mAggregator->DestroyDrivers();
            mAggregator.reset();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        {
            cSyscallMessagesPollLocker pollLock;
            cSurfaceDiscovery::DeleteInstance();
        }
        QDir(cFileLocations::EventExportParentDirectory()).removeRecursively();
        cConsoleStandInHarness::TearDown();
    }

    cStandInSurfaceReports mReports;
    std::unique_ptr<cEventLogAggregator> mAggregator;
};

TEST_F(cStandInEventLogAggregatorTest, TheSurfacesServerIsFollowedItsEventsTaggedAndItsLogsFetchedIntoTheExport)
{
    ConnectSurface();
    if (HasFatalFailure())
    {
        return;
    }
    const sRemote server = Find("127.0.0.1/Event Log Server");
    ASSERT_NE(server.mHandle, kNoHandle);
    // A stored event of the stand-in's before anyone follows it.
    Send(server, 0x0FFD);

    mAggregator = std::make_unique<cEventLogAggregator>("Probe Form");
    QSignalSpy events(mAggregator.get(), &cEventLogAggregator::EventOccurredFromAggregator);
    QSignalSpy prior(mAggregator.get(), &cEventLogAggregator::PriorEventsOccurredFromAggregator);
    QSignalSpy cleared(mAggregator.get(), &cEventLogAggregator::EventLogsCleared);
    QSignalSpy copied(mAggregator.get(), &cEventLogAggregator::AllEventLogsCopied);
    mAggregator->Link(true, true);
    EXPECT_TRUE(mAggregator->IsSurfaceLinked());
    EXPECT_FALSE(mAggregator->IsStageBoxLinked());
    EXPECT_EQ(mAggregator->GetClient(EVENT_LOG_SOURCE_STAGEBOX), nullptr);
    cTaggedEventLogClient* const surface = mAggregator->GetClient(EVENT_LOG_SOURCE_SURFACE);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->GetTag(), QStringLiteral("Surface"));
    ASSERT_TRUE(BuilderIdle());

    // The stored events come as the surface's, the earlier one among them.
    auto priorHas = [&](const char* text) {
        for (const QList<QVariant>& batch : prior)
        {
            if (batch.at(2).value<eEventLogSources>() != EVENT_LOG_SOURCE_SURFACE)
            {
                continue;
            }
            EXPECT_EQ(batch.at(3).toString(), QStringLiteral("Surface"));
            for (const sTraceEvent& event : batch.at(0).value<QList<sTraceEvent>>())
            {
                if (QString::fromUtf8(event.mText).contains(QLatin1String(text)))
                {
                    return true;
                }
            }
        }
        return false;
    };
    ASSERT_TRUE(WaitUntil([&] { return priorHas("Unknown Method: 4093"); })) << mStandIn.Dump();

    // A new one as it happens.
    Send(server, 0x0FFC);
    auto newHas = [&](const char* text) {
        for (const QList<QVariant>& event : events)
        {
            if (event.at(1).value<eEventLogSources>() == EVENT_LOG_SOURCE_SURFACE &&
                QString::fromUtf8(event.at(0).value<sTraceEvent>().mText).contains(QLatin1String(text)))
            {
                EXPECT_EQ(event.at(2).toString(), QStringLiteral("Surface"));
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(WaitUntil([&] { return newHas("Unknown Method: 4092"); })) << mStandIn.Dump();

    // The copy: the stand-in's logs, fetched and extracted into the export's own "Surface" folder.
    mAggregator->SetCopyTimeout(8000);
    mAggregator->SafeCopyLogFiles();
    const QString folder = cEventLogAggregator::UnitLogsFolder(EVENT_LOG_SOURCE_SURFACE);
    QString log;
    ASSERT_TRUE(WaitUntil([&] {
        for (QDirIterator it(folder, {"OstrandEventLog.log"}, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();)
        {
            log = it.next();
        }
        return !log.isEmpty();
    })) << mStandIn.Dump();
    EXPECT_TRUE(log.startsWith(folder + "/")) << log.toStdString();
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Unknown Method: 4092"));
    EXPECT_FALSE(QFile::exists(cEventLogAggregator::ReceivedArchivePath(EVENT_LOG_SOURCE_SURFACE)));
    // This process has no server of its own: the copy asks none here, so it ends false once the
    // surface's logs are in, without waiting for its time-out.
    ASSERT_TRUE(WaitUntil([&] { return copied.count() == 1; }, 20000));
    EXPECT_FALSE(copied.at(0).at(0).toBool());
    EXPECT_TRUE((mErrors.Count("The event log copy reaches no event log server") > 0));
    EXPECT_FALSE((mErrors.Count("Timeout while waiting for the event logs to be copied") > 0));
    EXPECT_FALSE((mErrors.Count("Failed to obtain the event logs") > 0));

    // Deleting the logs reaches the surface's server, which says so.
    mAggregator->RemoveAllEvents();
    ASSERT_TRUE(WaitUntil([&] {
        for (const QList<QVariant>& source : cleared)
        {
            if (source.at(0).value<eEventLogSources>() == EVENT_LOG_SOURCE_SURFACE)
            {
                return true;
            }
        }
        return false;
    })) << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

TEST_F(cStandInEventLogAggregatorTest, ASurfaceBehindTheEnginesPrefixSharesItsServerAndThisProcessHasNoClients)
{
    // Nothing runs behind these prefixes: only which clients exist is looked at.
    cEventLogAggregator shared("Probe Shared");
    shared.Link(false, false, "10.1.1.1/", "10.1.1.1/");
    EXPECT_TRUE(shared.IsStageBoxLinked());
    EXPECT_TRUE(shared.IsSurfaceLinked());
    ASSERT_NE(shared.GetClient(EVENT_LOG_SOURCE_STAGEBOX), nullptr);
    EXPECT_EQ(shared.GetClient(EVENT_LOG_SOURCE_STAGEBOX)->GetTag(), QStringLiteral("StageBox"));
    EXPECT_EQ(shared.GetClient(EVENT_LOG_SOURCE_SURFACE), nullptr);
    shared.DestroyDrivers();

    cEventLogAggregator local("Probe Local");
    local.Link(false, false, "", "");
    EXPECT_FALSE(local.IsStageBoxLinked());
    EXPECT_FALSE(local.IsSurfaceLinked());
    EXPECT_EQ(local.GetClient(EVENT_LOG_SOURCE_STAGEBOX), nullptr);
    EXPECT_EQ(local.GetClient(EVENT_LOG_SOURCE_SURFACE), nullptr);
    local.DestroyDrivers();
}
} // namespace

int main(int argc, char** argv)
{
    // The connections' queued teardowns and the clients' queued signals want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
