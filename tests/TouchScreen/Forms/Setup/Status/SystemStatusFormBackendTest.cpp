// The home page's back end on a fresh registry with its builder: the tree it
// builds for a screen, the event log's notifications and errors, the clock
// and the page's visibility, and the screens its rows open.
#include "TouchScreen/Forms/Setup/Status/ConsoleSystemNode.h"
#include "TouchScreen/Forms/Setup/Status/IOPortSystemNode.h"
#include "TouchScreen/Forms/Setup/Status/KQSystemNode.h"
#include "TouchScreen/Forms/Setup/Status/SystemStatusFormBackend.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTime>

#include <memory>

namespace
{
// Builds the home page's back end afresh for each test and reads its node tree through the console
// node. Reports go in through the back end's own calls, such as NotificationReported and
// ErrorReported, and come out as messages or statuses on the console, whose combinedStatus sums
// them up. The back end registers net objects, so the registry has to be set up before it and must
// outlive it.
typedef cStatus S;

class SystemStatusFormBackendTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cRegistryWithBuilderFixture::SetUp();
        // Comes last: the application and the registry from the base fixture have to exist before
        // the back end's drivers are made.
        mBackend = std::make_unique<cSystemStatusFormBackend>(cControlData(), nullptr);
    }
    void TearDown() override
    {
        // The reverse of SetUp. The back end goes first, then the deletes it deferred are carried
        // out, and the registry goes when nothing of the back end is left to use it.
        mBackend.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cRegistryWithBuilderFixture::TearDown();
    }
    // Indexes without a range check, so the tests assert the number of children before they reach
    // into a level.
    cSystemNode* Child(cSystemNode* node, int index) const { return node->GetChildren()->at(index); }

    std::unique_ptr<cSystemStatusFormBackend> mBackend;
};

TEST_F(SystemStatusFormBackendTest, BuildsTheConsoleWithItsUlvrinAndIOPortEntries)
{
    // An ASSERT, because at(0) below would be out of range on an empty model.
    ASSERT_EQ(mBackend->GetModel()->count(), 1);
    cConsoleSystemNode* const console = mBackend->GetConsole();
    EXPECT_EQ(mBackend->GetModel()->at(0), console);
    EXPECT_EQ(console->GetName(), "Console");
    EXPECT_EQ(console->GetSubtitle(), "Unknown");
    // Compares the characters of the C strings; EXPECT_EQ would compare their addresses.
    EXPECT_STREQ(console->GetNetObjectName(), "Ed Home Screen Pendrix Status");
    ASSERT_EQ(console->GetChildren()->count(), 2);
    cSystemNode* const ulvrin = Child(console, 0);
    cSystemNode* const ports = Child(console, 1);
    EXPECT_EQ(ulvrin->GetName(), "Ulvrin");
    EXPECT_EQ(ports->GetName(), "I/O Ports");
    ASSERT_EQ(ulvrin->GetChildren()->count(), 2);
    EXPECT_EQ(Child(ulvrin, 0)->GetSubtitle(), "Primary Hub");
    // The hub is the first entry under Ulvrin and carries four children of its own. The last of
    // them has its secondary as a chained unit, reached through GetChainedChildNode and not
    // counted among the four.
    ASSERT_EQ(Child(ulvrin, 0)->GetChildren()->count(), 4);
    EXPECT_EQ(Child(Child(ulvrin, 0), 3)->GetSubtitle(), "KQ 4 Primary");
    EXPECT_EQ(Child(Child(ulvrin, 0), 3)->GetChainedChildNode()->GetSubtitle(), "KQ 4 Secondary");
    EXPECT_EQ(Child(ulvrin, 1)->GetSubtitle(), "KQ 1 Primary");
    ASSERT_EQ(ports->GetChildren()->count(), 2);
    // The shown name counts from one and the net object's name from zero: the entry at index 1 is
    // "I/O Port 2" on the page and "IO Port 1" in the registry.
    EXPECT_EQ(Child(ports, 1)->GetName(), "I/O Port 2");
    EXPECT_STREQ(qobject_cast<cIOPortSystemNode*>(Child(ports, 1))->GetNetObjectName(),
                 "EdHome Screen IO Port 1 Status");
    // Nothing is connected: only the console shows, and it waits for its audio sync.
    EXPECT_FALSE(ulvrin->visible());
    EXPECT_FALSE(ports->visible());
    EXPECT_EQ(console->combinedStatus(), S::DEVICE_YET_TO_SYNC);
    EXPECT_FALSE(mBackend->GetFirmwareVersion().isEmpty());
    EXPECT_FALSE(mBackend->GetFirmwareVersion().contains("Build. "));
}

TEST_F(SystemStatusFormBackendTest, ANotificationIsAnInformationMessageUnderTheConsole)
{
    cConsoleSystemNode* const console = mBackend->GetConsole();
    // Takes the console out of its wait for the audio sync, so that it starts at OK and the
    // INFORMATION seen later can only come from the notification.
    console->GetAudioSyncStatus()->setStatusAFromBool(true);
    ASSERT_EQ(console->combinedStatus(), S::DEVICE_OK);
    mBackend->NotificationReported(EVENT_LOG_SOURCE_LOCAL, "USB drive removed", cScreen::EVENT_LOG_STATE);
    ASSERT_EQ(console->GetMessages()->count(), 1);
    cStatus* const message = console->GetMessages()->at(0);
    EXPECT_EQ(message->GetName(), "USB drive removed");
    EXPECT_EQ(message->GetDesiredScreenState(), cScreen::EVENT_LOG_STATE);
    EXPECT_EQ(console->combinedStatus(), S::DEVICE_INFORMATION);
    // The notification is the one thing raising the roll-up, so acknowledging it brings the
    // console back to OK.
    console->acknowledgeMessage(message);
    EXPECT_EQ(console->combinedStatus(), S::DEVICE_OK);
}

// Errors are statuses of the console, not messages. A repeated report from the same source adds no
// second entry: two reports leave the console's own status and one error, and clearing leaves its
// own status alone.
TEST_F(SystemStatusFormBackendTest, AnErrorNotificationOpensTheEngineErrorsUntilCleared)
{
    cConsoleSystemNode* const console = mBackend->GetConsole();
    mBackend->ErrorReported(EVENT_LOG_SOURCE_STAGEBOX);
    mBackend->ErrorReported(EVENT_LOG_SOURCE_STAGEBOX);
    ASSERT_EQ(console->GetStatuses()->count(), 2);
    cStatus* const error = console->GetStatuses()->at(1);
    EXPECT_EQ(error->GetName(), "Internal Error");
    // The screen depends on the source that reported: the stage box error opens the stage box
    // error list, not the general event log.
    EXPECT_EQ(error->GetDesiredScreenState(), cScreen::EVENT_LOG_STAGEBOX_ERROR_STATE);
    // The audio sync has not reported yet, so this also shows ERROR outranking YET_TO_SYNC.
    EXPECT_EQ(console->combinedStatus(), S::DEVICE_ERROR);
    mBackend->ClearErrorNotifications();
    EXPECT_EQ(console->GetStatuses()->count(), 1);
}

TEST_F(SystemStatusFormBackendTest, TheClockRunsOnlyWhileThePageIsShownAndTellsTheLocalTime)
{
    QSignalSpy visible(mBackend.get(), &cSystemStatusFormBackend::visibleChanged);
    QSignalSpy times(mBackend.get(), &cSystemStatusFormBackend::systemTimeChanged);
    // A hidden page ignores the tick: no time is sent until it is shown.
    mBackend->UpdateTime();
    EXPECT_EQ(times.count(), 0);
    mBackend->setVisible(true);
    mBackend->setVisible(true);
    // Two calls with the same value give one signal; a repeat is no change.
    EXPECT_EQ(visible.count(), 1);
    EXPECT_TRUE(mBackend->IsClockRunning());
    mBackend->UpdateTime();
    // No event loop runs between the calls, so the clock's own timer cannot add a tick and the one
    // signal is from the explicit UpdateTime.
    ASSERT_EQ(times.count(), 1);
    const QTime shown = QTime::fromString(times[0][0].toString(), "hh:mm:ss");
    ASSERT_TRUE(shown.isValid()) << times[0][0].toString().toStdString();
    // The text holds whole seconds and some time passes before it is compared, so up to two
    // seconds of difference are accepted in either direction.
    EXPECT_LE(qAbs(shown.secsTo(QTime::currentTime())), 2);
    mBackend->setVisible(false);
    EXPECT_FALSE(mBackend->IsClockRunning());
    EXPECT_EQ(visible.count(), 2);
    // Destroying the drivers of a shown page hides it first.
    mBackend->setVisible(true);
    mBackend->DestroyDrivers();
    EXPECT_FALSE(mBackend->IsVisible());
    EXPECT_FALSE(mBackend->IsClockRunning());
    // The name can no longer be looked up, so the console's net object has left the registry
    // before the back end itself is destroyed in TearDown.
    EXPECT_EQ(gRegistryRouter->GetHandle("Ed Home Screen Pendrix Status"), kNoHandle);
}

TEST_F(SystemStatusFormBackendTest, TheRowsOpenTheirScreens)
{
    cConsoleSystemNode* const console = mBackend->GetConsole();
    EXPECT_EQ(console->GetAudioSyncStatus()->GetDesiredScreenState(), cScreen::PENDRIX_AUDIO_SYNC_STATE);
    auto* const hub = qobject_cast<cKQSystemNode*>(console->GetChildren()->at(0)->GetChildren()->at(0));
    // The cast gives null if the first entry under Ulvrin is of another type, and the checks below
    // would then dereference it.
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->GetLinkStatus()->GetDesiredScreenState(), cScreen::HOME_SCREEN_STATE);
    // Without a dialog a tap goes nowhere, and harms nothing.
    mBackend->statusClicked(hub->GetLinkStatus());
    mBackend->statusClicked(nullptr);
}
} // namespace
