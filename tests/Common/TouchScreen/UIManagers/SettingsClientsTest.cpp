// The preferences and quick-name clients against the surface's real servers
// in a temporary data folder: the links the system builder makes, the bytes
// each side sends, the values reaching the client only through the GUI
// thread's event loop, the notice of a blocked control, and bad input traced
// and dropped. A recorder stands for another touch screen subscribed to the
// same server. Messages are delivered on the test's thread.
#include "Common/TouchScreen/UIManagers/NetworkConnectionCounter.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/PreferencesManagerClient.h"
#include "Common/TouchScreen/UIManagers/QuickNameManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Surface/Core/PreferencesManager.h"
#include "Surface/Core/QuickNameManager.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/SyscallThreadFixture.h"
#include "tests/Surface/Core/FileManagerFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <memory>
#include <vector>

namespace
{
using tServer = cPreferencesManager;
using tClient = cPreferencesManagerClient;

// Delivers until the system builder has made every link queued.
class cLinkingFixture : public cFileManagerFixture
{
protected:
    // Takes its turns on the test's own thread: each round delivers what is queued, which lets the
    // builder move on to its next link. Callers must not expect the values on the GUI side yet;
    // those need the event loop as well.
    static void MakeLinks()
    {
        // A link still being made and links still waiting are asked for separately, as either one
        // means more rounds. The cap ends the loop should the builder never come to rest, so that
        // a case fails on its own checks instead of hanging.
        for (int round = 0; round < 100000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++round)
        {
            DeliverAll();
        }
        // The loop stops on the builder's state, not on the message queue, so this delivers
        // whatever the last round left behind.
        DeliverAll();
    }
};

// ---------------------------------------------------------------- preferences

class cPreferencesClientTest : public cLinkingFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first: Path() and the delivery used below rest on it.
        cLinkingFixture::SetUp();
        EnsureQtApplication("SettingsClientsTest");
        {
            // The lock covers only the construction; the inner scope gives it back before delivery
            // begins.
            cSyscallMessagesPollLocker pollLock;
            mServer = std::make_unique<tServer>(Path("Preferences/Preferences.dat"));
        }
        DeliverAll();
        // Another screen, subscribed as its own client would be.
        SubscribeClient(*mServer, tServer::kFirstMethod, tServer::kNumberOfParameters);
        // Heard() hands over what the recorder has collected and empties it. Dropping the result
        // here leaves later calls with the case's own traffic only.
        Heard();
    }
    void DestroyManager() override
    {
        // The client goes first, while the server it is linked to still exists.
        mClient.reset();
        mServer.reset();
    }
    // Leaves the client linked and up to date: the links bring the server's values, and the event
    // loop then moves them into the properties. Without the last step a case would still read the
    // defaults.
    void MakeClient()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mClient = std::make_unique<tClient>();
        }
        MakeLinks();
        QCoreApplication::processEvents();
    }
    // A change made on another screen, as the server receives it.
    void FromOtherScreen(UWORD method, const QByteArray& data)
    {
        // The source handle is not the client's, so the server treats the change as another
        // subscriber's and passes it on to mClient.
        Deliver(kLocalConnection, kOtherClient, mServer->GetHandle(), method, data);
    }

    // Declared before mClient, so that destruction in reverse order would also drop the client
    // first.
    std::unique_ptr<tServer> mServer;
    std::unique_ptr<tClient> mClient;
};

TEST_F(cPreferencesClientTest, StartsAtTheServersDefaultsAndTakesItsValuesWhenLinked)
{
    // The server holds other values before the client links.
    FromOtherScreen(4109, QByteArray(1, char(1)));
    FromOtherScreen(4098, QByteArray(1, char(0)));
    FromOtherScreen(tServer::kRFDeviceListSortMode, QByteArray(1, char(3)));
    {
        // MakeClient() would link at once; this case has to look at the client between its
        // construction and its first link.
        cSyscallMessagesPollLocker pollLock;
        mClient = std::make_unique<tClient>();
    }
    for (int index = 0; index < tServer::kNumberOfBooleans; ++index)
    {
        // The server's table supplies both the property's name and its default, so a preference
        // whose default differs between the two sides shows up under its name.
        const char* const name = tServer::kBooleans[size_t(index)].mName;
        EXPECT_EQ(mClient->property(name).toBool(), tServer::kBooleans[size_t(index)].mDefault) << name;
    }
    MakeLinks();
    QCoreApplication::processEvents();
    EXPECT_TRUE(mClient->sceneGoOnTouch());
    EXPECT_FALSE(mClient->displayAllUSBAudioTracks());
    EXPECT_EQ(mClient->rfDeviceListSortMode(), 3);
    EXPECT_EQ(mErrors.Take(), "");
}

TEST_F(cPreferencesClientTest, AChangeMadeHereIsOneByteToTheServerWhichPassesItToTheOtherScreens)
{
    MakeClient();
    // Drops what linking may have caused, so that the counts below belong to the changes made
    // here.
    Heard();
    QSignalSpy changed(mClient.get(), &tClient::sceneGoOnTouchChange);
    ASSERT_TRUE(mClient->setProperty("sceneGoOnTouch", true));
    ASSERT_EQ(changed.count(), 1) << "QML's bindings follow at once";
    DeliverAll();
    // Method 4109 is 0x1000 + 13, which is why the same preference is read back as boolean 13.
    EXPECT_TRUE(mServer->GetBoolean(13));
    EXPECT_EQ(DataOf(Heard(), 4109), std::vector<QByteArray>{QByteArray(1, char(1))});
    // The same value again: nothing emitted, nothing sent.
    mClient->SetSceneGoOnTouch(1);
    DeliverAll();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(Heard().empty());
    // A byte other than 0 and 1 is sent as it came, stored as true.
    mClient->SetIORadioMode(0);
    mClient->SetRFDeviceListSortMode(2);
    DeliverAll();
    // Taken once and kept, since a second call to Heard() would find the recorder empty.
    const std::vector<sReceivedMessage> heard = Heard();
    // A value of 0 travels as one byte like any other, not as an empty message.
    EXPECT_EQ(DataOf(heard, 4116), std::vector<QByteArray>{QByteArray(1, char(0))});
    EXPECT_EQ(DataOf(heard, 4118), std::vector<QByteArray>{QByteArray(1, char(2))});
    EXPECT_EQ(mServer->GetSortMode(), 2);
}

TEST_F(cPreferencesClientTest, AChangeMadeElsewhereReachesTheClientOnlyThroughTheGuiEventLoop)
{
    MakeClient();
    QSignalSpy tracks(mClient.get(), &tClient::usbAudioTrackPrefChange);
    QSignalSpy importing(mClient.get(), &tClient::sceneImportConfirmationChange);
    // Two preferences, one turned on and one turned off, so that both directions of a change are
    // seen waiting for the event loop.
    FromOtherScreen(4097, QByteArray(1, char(1)));
    FromOtherScreen(4111, QByteArray(1, char(0)));
    // Delivered on the message thread's side: QML's copy has not moved yet.
    EXPECT_FALSE(mClient->autoRepeatCurrentUSBAudioTrack());
    EXPECT_TRUE(mClient->sceneImportConfirmation());
    EXPECT_EQ(tracks.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(mClient->autoRepeatCurrentUSBAudioTrack());
    EXPECT_FALSE(mClient->sceneImportConfirmation());
    EXPECT_EQ(tracks.count(), 1) << "one track preference notifies through the shared signal";
    ASSERT_EQ(importing.count(), 1);
    EXPECT_EQ(importing.at(0).at(0).toBool(), false);
    // The client's own change comes back from nobody: the server does not echo the sender.
    mClient->SetDisplayRecordUSBAudioTracks(true);
    DeliverAll();
    QCoreApplication::processEvents();
    // One signal came from the other screen's change and one from the setter just called. An echo
    // from the server could have made it three.
    EXPECT_EQ(tracks.count(), 2);
}

TEST_F(cPreferencesClientTest, ABlockedControlShowsControlDisabledOnBothScreensAndChangesNothing)
{
    // The popup is shown through the holder's proxy, so the holder is made and the spy attached
    // before the client exists.
    cUIManagerHolder::CreateInstance();
    cNotificationPopupProxy* const proxy = cUIManagerHolder::Instance()->GetNotificationProxy();
    ASSERT_NE(proxy, nullptr);
    QSignalSpy popups(proxy, &cNotificationPopupProxy::newTimedPopup);
    MakeClient();
    const bool before = mClient->sceneGoOnTouch();
    // Called on the server directly; the notice then takes the same way as a value, first a
    // delivered message and then the GUI event loop, so both steps must follow before the popup is
    // counted.
    mServer->ControlBlocked();
    DeliverAll();
    QCoreApplication::processEvents();
    ASSERT_EQ(popups.count(), 1);
    EXPECT_EQ(popups.at(0).at(0).toString(), QStringLiteral("Control Disabled"));
    EXPECT_EQ(popups.at(0).at(1).toInt(), 2000);
    EXPECT_EQ(popups.at(0).at(2).toInt(), 0);
    EXPECT_EQ(popups.at(0).at(3).toInt(), int(cNotificationPopupProxy::Both));
    EXPECT_EQ(mClient->sceneGoOnTouch(), before);
    {
        cSyscallMessagesPollLocker pollLock;
        // The client is dropped before the holder, so that it never outlives the proxy it shows
        // its notices through. The reset in DestroyManager() then meets an empty pointer and does
        // nothing.
        mClient.reset();
    }
    cUIManagerHolder::DeleteInstance();
}

TEST_F(cPreferencesClientTest, APreferenceWithoutItsByteIsTracedAndDropped)
{
    MakeClient();
    QSignalSpy fill(mClient.get(), &tClient::fillPEQGraphSeparateCurvesPrefChange);
    // Empties the trace log, so that the count of 2 below comes from the two bad messages alone.
    mErrors.Take();
    // One boolean and the sort mode, the two kinds of value the client takes. Deliver() without
    // data makes a message with no bytes.
    for (const UWORD method : {UWORD(4101), tServer::kRFDeviceListSortMode})
    {
        Deliver(kLocalConnection, mServer->GetHandle(), mClient->GetHandle(), method);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(mErrors.Count("arrived without its byte, dropped"), 2) << mErrors.Take();
    EXPECT_EQ(fill.count(), 0);
    // Still true: had the missing byte been read as 0, this would have turned false and the spy
    // would have counted a signal.
    EXPECT_TRUE(mClient->fillPEQGraphSeparateCurves());
    EXPECT_EQ(mClient->rfDeviceListSortMode(), 0);
}

// ---------------------------------------------------------------- quick names

class cQuickNameClientTest : public cLinkingFixture
{
protected:
    // Makes neither server nor client, because the cases differ in which of them comes first.
    void SetUp() override
    {
        cLinkingFixture::SetUp();
        EnsureQtApplication("SettingsClientsTest");
    }
    void DestroyManager() override
    {
        mClient.reset();
        mServer.reset();
    }
    void MakeServer()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mServer = std::make_unique<cQuickNameManager>(Path("QuickNames"));
        }
        DeliverAll();
        // Each name has a method of its own, kFirstNameMethod plus its index, and the recorder
        // subscribes to the whole run.
        SubscribeClient(*mServer, cQuickNameManager::kFirstNameMethod, cQuickNameManager::kNumberOfNames);
        Heard();
    }
    // Unlike the preferences' MakeClient(), this neither links nor runs the event loop, so a case
    // can edit while the find is still open.
    void MakeClient()
    {
        cSyscallMessagesPollLocker pollLock;
        mClient = std::make_unique<cQuickNameManagerClient>(nullptr);
    }
    size_t Waiting()
    {
        // Edits leave the waiting list as messages are delivered, so it is read under the poll
        // lock.
        cSyscallMessagesPollLocker pollLock;
        return mClient->GetNumberOfWaitingEdits();
    }

    std::unique_ptr<cQuickNameManager> mServer;
    std::unique_ptr<cQuickNameManagerClient> mClient;
};

TEST_F(cQuickNameClientTest, AnEditMadeBeforeTheServerIsFoundWaitsForTheFindAndIsSent)
{
    MakeServer();
    MakeClient();
    // Nothing delivered yet: the find is still open.
    mClient->SetQuickNameAtIndex(CHANNEL_QUICK_NAMES, QStringLiteral("Kick"), 0);
    EXPECT_EQ(Waiting(), 1u);
    MakeLinks();
    QCoreApplication::processEvents();
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_EQ(mServer->GetNames()[0], QStringLiteral("Kick"));
    // The length is given because the text's own NUL is part of the message: four letters and the
    // NUL make 5 bytes, and without the length QByteArray would stop at the first NUL.
    EXPECT_EQ(DataOf(Heard(), cQuickNameManager::kFirstNameMethod), std::vector<QByteArray>{QByteArray("Kick\0", 5)});
    EXPECT_EQ(mClient->GetQuickNames(CHANNEL_QUICK_NAMES)[0], QStringLiteral("Kick"));
}

TEST_F(cQuickNameClientTest, EditsWaitWhileTheServerIsMissingAndGoWithTheNextFind)
{
    MakeClient();
    // With no server registered this lets the find run its course and fail; the errors traced on
    // the way are then dropped.
    MakeLinks();
    mErrors.Take();
    mClient->SetQuickNameAtIndex(CHANNEL_QUICK_NAMES, QStringLiteral("Bass"), 2);
    DeliverAll();
    EXPECT_EQ(Waiting(), 1u) << "the find failed: the edit is kept, not lost";
    MakeServer();
    // The new edit is what sends the client looking again. Once the server is found, this edit and
    // the one kept for index 2 both go out.
    mClient->SetQuickNameAtIndex(CHANNEL_QUICK_NAMES, QStringLiteral("Gtr"), 3);
    DeliverAll();
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_EQ(mServer->GetNames()[2], QStringLiteral("Bass"));
    EXPECT_EQ(mServer->GetNames()[3], QStringLiteral("Gtr"));
}

TEST_F(cQuickNameClientTest, ALongNameGoesAsItsFirstEightBytesAndTheEchoReplacesIt)
{
    MakeServer();
    MakeClient();
    MakeLinks();
    QCoreApplication::processEvents();
    QSignalSpy changed(mClient.get(), &cQuickNameManagerClient::QuickNamesChanged);
    mClient->SetQuickNameAtIndex(CHANNEL_QUICK_NAMES, QStringLiteral("LeadVocalist"), 1);
    // The edit is announced at once, before anything has been delivered.
    EXPECT_EQ(changed.count(), 1);
    DeliverAll();
    // Eight of the twelve letters and a NUL, 9 bytes in all.
    EXPECT_EQ(DataOf(Heard(), cQuickNameManager::kFirstNameMethod + 1),
              std::vector<QByteArray>{QByteArray("LeadVoca\0", 9)});
    QCoreApplication::processEvents();
    EXPECT_EQ(mClient->GetQuickNames(CHANNEL_QUICK_NAMES)[1], QStringLiteral("LeadVoca"));
    // The second signal is the echo's. The quick name server answers the sender too, unlike the
    // preferences server, and that is how the client learns of the shortened name.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(cQuickNameClientTest, BadIndexesAndNamesWithoutTheirEndAreTracedAndChangeNothing)
{
    MakeServer();
    MakeClient();
    MakeLinks();
    QCoreApplication::processEvents();
    Heard();
    QSignalSpy changed(mClient.get(), &cQuickNameManagerClient::QuickNamesChanged);
    mErrors.Take();
    mClient->SetQuickNameAtIndex(CHANNEL_QUICK_NAMES, QStringLiteral("Talk"), 15);
    DeliverAll();
    // The bad index is stopped in the client: the server gets nothing to pass on, so the recorder
    // stays empty.
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(mErrors.Count("Invalid quick name index: 15"), 1);
    // A name cut on the way (no NUL inside its bytes), and one with no bytes at all.
    Deliver(kLocalConnection, mServer->GetHandle(), mClient->GetHandle(), cQuickNameManager::kFirstNameMethod + 4,
            QByteArray("Overhead", 8));
    Deliver(kLocalConnection, mServer->GetHandle(), mClient->GetHandle(), cQuickNameManager::kFirstNameMethod + 5);
    QCoreApplication::processEvents();
    EXPECT_EQ(mErrors.Count("has no end, dropped"), 2) << mErrors.Take();
    EXPECT_EQ(changed.count(), 0);
    // The whole lists are compared, so neither the cut name at index 4 nor an empty one at index 5
    // may have been stored.
    EXPECT_EQ(mClient->GetQuickNames(CHANNEL_QUICK_NAMES), mServer->GetNames());
}
// ---------------------------------------------------------------- connection count

class cNetworkConnectionCounterTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        // The count is posted to the counter's thread, which wants an application object.
        nSyscallTest::EnsureQtApplication();
        cRegistryFixture::SetUp();
    }
};

// The home screen lets go of the counter on the GUI thread, so its count must never be told inside
// a delivery (Qt then keeps the connection's slot object for ever): stored there, told after it
// on the counter's thread, each count in order.
TEST_F(cNetworkConnectionCounterTest, TheCountIsStoredInTheDeliveryAndToldOutsideIt)
{
    std::unique_ptr<cNetworkConnectionCounter> counter;
    {
        cSyscallMessagesPollLocker pollLock;
        counter = std::make_unique<cNetworkConnectionCounter>(nullptr, "Connection Counter Test", nullptr);
    }
    std::vector<bool> inside;
    std::vector<int> counts;
    // A direct connection runs the lambda on the emitting thread at the moment of the signal. A
    // queued one would run later, outside the lock, and hide a signal sent from within the
    // delivery.
    QObject::connect(counter.get(), &cNetworkConnectionCounter::NumberOfConnectionsChanged, counter.get(),
                     [&](UBYTE count) {
                         // True marks a count told in the wrong place: under the poll lock, or on
                         // a thread other than the counter's.
                         inside.push_back(SyscallMessagesPollLockHeldByThisThread() ||
                                          QThread::currentThread() != counter->thread());
                         counts.push_back(count);
                     },
                     Qt::DirectConnection);
    {
        // Holding the lock around both messages puts this thread in the state it has during a
        // delivery.
        cSyscallMessagesPollLocker pollLock;
        for (UBYTE count : {UBYTE(3), UBYTE(4)})
        {
            cJVNetMessage message(1);
            message.mMethod = PARAMETER_BASE;
            message.SetDataBufferUBYTE(count, 0);
            counter->EntrypointMessage(message);
        }
        // The stored count is already the newest one, although no listener has been told of
        // either.
        EXPECT_EQ(counter->GetNumberOfConnections(), 4);
    }
    EXPECT_TRUE(inside.empty());
    // Runs the posted calls waiting for this thread and no other kind of event.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(inside, (std::vector<bool>{false, false}));
    // Each posted call brings its own count. Reading the stored value when telling would have
    // given 4 twice.
    EXPECT_EQ(counts, (std::vector<int>{3, 4}));
    // Held until the end of the case, so the counter is destroyed under the lock as it was built.
    cSyscallMessagesPollLocker pollLock;
    counter.reset();
}
} // namespace
