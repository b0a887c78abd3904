// The touch screen's date/time client over a fresh registry and a running
// event logger: from its making to its deletion the event log's time stamps
// are its own, and after it they are the local clock's again.
#include "Common/TouchScreen/UIManagers/TouchScreenDateTimeClient.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/DateTimeNTPClient.h"
#include "tests/Common/EventLoggerFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>

namespace
{
const QDateTime kClientTime(QDate(2001, 2, 3), QTime(4, 5, 6, 7));

class cTouchScreenDateTimeClientTest : public cEventLoggerFixture
{
protected:
    void SetUp() override
    {
        cEventLoggerFixture::SetUp();
        InitialiseSyscall();
        gRegistryRouter->SetSyscallPollCanRun(true);
    }
    void TearDown() override
    {
        Stop();
        UninitialiseSyscall();
    }

    static bool IsRegistered() { return gRegistryRouter->GetHandle(nTouchScreenDateTimeClient::kName) != kNoHandle; }
};

TEST_F(cTouchScreenDateTimeClientTest, ItStampsTheEventLogFromItsMakingToItsDeletion)
{
    Start();
    const QDateTime before = QDateTime::currentDateTime();
    cDateTimeNTPClient* const client = nTouchScreenDateTimeClient::Create("");
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(IsRegistered());
    client->SetCurrentDateTimeSource([] { return kClientTime; });
    mLogger->EventLoggerReportEvent("with the client");
    QPointer<cDateTimeNTPClient> going(client);

    nTouchScreenDateTimeClient::Delete(client);
    // Its name goes at once; the object once the deletions queued to the event loop are run.
    EXPECT_FALSE(IsRegistered());
    mLogger->EventLoggerReportEvent("after the client");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(going.isNull());

    ASSERT_TRUE(WaitUntil([&] {
        return HasEvent(EventLogger::EVENT_LOG_EVENT, QStringLiteral("after the client"));
    }));
    bool switched = false;
    for (const sTraceEvent& event : mEvents)
    {
        const QString text = QString::fromUtf8(event.mText);
        switched = switched || text.contains(QStringLiteral("Switching to Internal Clock"));
        if (text == QStringLiteral("with the client"))
        {
            EXPECT_EQ(event.mDateTime, kClientTime);
        }
        if (text == QStringLiteral("after the client"))
        {
            EXPECT_GE(event.mDateTime, before);
        }
    }
    EXPECT_TRUE(switched);
}
} // namespace
