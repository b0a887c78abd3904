// The UI manager holder in a bare widget application: its key filter, its
// property writes, its configuration fan-out and applyDelta; then beside the
// in-process engine on the syscall thread: its phases, UnloadAll's order and
// what it withdraws first, the current channels set from another thread, and
// twenty connections in a row.
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObject.h"
#include "Common/TouchScreen/TouchScreenKessrinStatusManager.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/CustomMeteringManagerClient.h"
#include "Common/TouchScreen/UIManagers/FreezeSwitchManager.h"
#include "Common/TouchScreen/UIManagers/QuickNameManagerClient.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/TouchScreenDateTimeClient.h"
#include "Common/TouchScreen/UIManagers/UICustomRotaryManager.h"
#include "Common/TouchScreen/UIManagers/UIListenManager.h"
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIOptionCardManager.h"
#include "Common/TouchScreen/UIManagers/UIRTAControlManager.h"
#include "Common/TouchScreen/UIManagers/UISIPSettings.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/VXIdentification.h"
#include "TouchScreen/Core/AudioPlaybackBackend.h"
#include "TouchScreen/Core/ShowRecallActivationClient.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStartUpSteps.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/OfflineEngineFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Runs the deferred deletions the holder's releases have posted.
void Settle()
{
    // Two steps are needed, in this order. processEvents runs queued calls but leaves deferred
    // deletions alone when it is called outside a running event loop, so these are sent
    // explicitly. A queued call that itself posts a deleteLater is covered too, because the second
    // step comes after it.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A holder for one test, gone at its end.
struct sHolder
{
    // The holder is a process-wide singleton, so two of these must not be alive together. mHolder
    // keeps the pointer for QSignalSpy and connect, which need the object itself and not
    // operator->.
    sHolder()
    {
        cUIManagerHolder::CreateInstance();
        mHolder = cUIManagerHolder::Instance();
    }
    // Declared first in a test, this is destroyed last, after the widgets, spies and plain objects
    // declared below it. Settle then runs the deletions that DeleteInstance posted, so they do not
    // spill into the next test.
    ~sHolder()
    {
        cUIManagerHolder::DeleteInstance();
        Settle();
    }
    cUIManagerHolder* operator->() const { return mHolder; }
    cUIManagerHolder* mHolder = nullptr;
};

// Counts the key events that reach it.
class cKeyCounter : public QWidget
{
public:
    // These count events that got through to the widget. A key event swallowed by an
    // application-wide filter leaves them unchanged, which is how the key test tells filtered from
    // delivered.
    int mPresses = 0;
    int mReleases = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++mPresses; }
    void keyReleaseEvent(QKeyEvent*) override { ++mReleases; }
};

// Needs a process in which no earlier test has left an instance behind, since the first check
// expects null. The values checked after creation are those of a holder that has gone through
// neither phase.
TEST(cUIManagerHolderTest, InstanceIsNullBeforeCreateAndAfterDelete)
{
    EXPECT_EQ(cUIManagerHolder::Instance(), nullptr);
    cUIManagerHolder::CreateInstance();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->objectName(), QStringLiteral("UIManagerHolder"));
    EXPECT_FALSE(holder->productionTestBuild());
    EXPECT_FALSE(holder->isTarquelHalf());
    EXPECT_EQ(holder->externalControl(nTouchScreen::Other), nullptr);
    EXPECT_EQ(holder->leftScreen(), nullptr);
    EXPECT_EQ(holder->rightScreen(), nullptr);
    cUIManagerHolder::DeleteInstance();
    EXPECT_EQ(cUIManagerHolder::Instance(), nullptr);
}

// A program that never says when it started (the console stand-in, the tests) times its dialogs'
// start-up from its load, not from 1970.
TEST(cUIManagerHolderTest, TheStartTimeIsTheLoadUntilTheProgramSetsIt)
{
    // Taken before the start time is read, yet the load must still not be later, as it happened
    // before main. The lower bound of 24 hours, 86,400,000 ms, rejects a start time of 0, which
    // would mean 1970.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 loaded = cUIManagerHolder::GetApplicationStartTime();
    EXPECT_LE(loaded, now);
    EXPECT_GT(loaded, now - qint64(24) * 3600 * 1000);
    cUIManagerHolder::SetApplicationStartTime(now - 1500);
    EXPECT_EQ(cUIManagerHolder::GetApplicationStartTime(), now - 1500);
    // The start time is static and outlives this test, so the load value is put back for whatever
    // runs next in the process.
    cUIManagerHolder::SetApplicationStartTime(loaded);
}

// Follows the shift signal count through the test: 1 after the press, 3 after two auto-repeats, 4
// after the release, and still 4 once F12 and A have gone by. The holder must exist before the
// first key is sent, as it does the filtering.
TEST(cUIManagerHolderTest, ShiftAndTheReleaseOfF12NeverReachAWidget)
{
    sHolder holder;
    cKeyCounter widget;
    QSignalSpy shift(holder.mHolder, &cUIManagerHolder::shiftKeyPressedChanged);

    QTest::keyPress(&widget, Qt::Key_Shift);
    EXPECT_TRUE(holder->IsShiftKeyPressed());
    // Auto-repeated presses are announced each time.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, QString(), true);
    // sendEvent delivers synchronously, so the count can be checked without running the event
    // loop. The last argument of the event's constructor marks it as an auto-repeat, which
    // QTest::keyPress does not do.
    QApplication::sendEvent(&widget, &repeat);
    QApplication::sendEvent(&widget, &repeat);
    EXPECT_EQ(shift.count(), 3);
    QTest::keyRelease(&widget, Qt::Key_Shift);
    EXPECT_FALSE(holder->IsShiftKeyPressed());
    EXPECT_EQ(shift.count(), 4);
    // Four shift events were sent to the widget and none arrived. The holder tracks the key's
    // state itself, which is why IsShiftKeyPressed was right all the same.
    EXPECT_EQ(widget.mPresses, 0);
    EXPECT_EQ(widget.mReleases, 0);

    // F12 is filtered on one side only: its press arrives and makes mPresses 1, while its release
    // is held back and mReleases stays 0. The click of A then adds one to both, giving 2 and 1, so
    // ordinary keys pass in both directions.
    QTest::keyPress(&widget, Qt::Key_F12);
    QTest::keyRelease(&widget, Qt::Key_F12);
    EXPECT_EQ(widget.mPresses, 1);
    EXPECT_EQ(widget.mReleases, 0);
    QTest::keyClick(&widget, Qt::Key_A);
    EXPECT_EQ(widget.mPresses, 2);
    EXPECT_EQ(widget.mReleases, 1);
    EXPECT_EQ(shift.count(), 4);
}

// Drives the properties through the meta-object system by name, as QML would. Each case goes
// through three writes: the value, the same value again, then another one, with expected signal
// counts of 1, 1 and 2.
TEST(cUIManagerHolderTest, PropertyWritesSignalOnlyWhenTheValueChanges)
{
    sHolder holder;
    QObject first;
    QObject second;
    struct sCase
    {
        const char* mProperty;
        QVariant mValue;
        QVariant mOther;
        // The text made by SIGNAL() lets one table name signals with different signatures. A
        // spelling that does not match the declared signal leaves the spy invalid and its count at
        // 0.
        const char* mSignal;
    };
    const sCase cases[] = {
        {"meteringFormBackend", QVariant::fromValue(&first), QVariant::fromValue(&second), SIGNAL(managersChanged())},
        {"sipSettings", QVariant::fromValue(&first), QVariant::fromValue(static_cast<QObject*>(nullptr)),
         SIGNAL(managersChanged())},
        {"initialEnquiryComplete", true, false, SIGNAL(initialEnquiryCompleteChanged(bool))},
        {"shiftKeyPressed", true, false, SIGNAL(shiftKeyPressedChanged())},
        {"spillActive", true, false, SIGNAL(SpillActiveChanged(bool))},
    };
    for (const sCase& c : cases)
    {
        // A new spy for each case starts at 0. This matters because two of the cases listen to the
        // same managersChanged signal.
        QSignalSpy spy(holder.mHolder, c.mSignal);
        // setProperty returns false when no such property is declared, and then quietly adds a
        // dynamic one. Asserting on the result keeps a misspelt name from passing the read-back
        // check further down.
        ASSERT_TRUE(holder->setProperty(c.mProperty, c.mValue)) << c.mProperty;
        EXPECT_EQ(spy.count(), 1) << c.mProperty;
        holder->setProperty(c.mProperty, c.mValue);
        EXPECT_EQ(spy.count(), 1) << c.mProperty << ": the same value again";
        holder->setProperty(c.mProperty, c.mOther);
        EXPECT_EQ(spy.count(), 2) << c.mProperty;
        EXPECT_EQ(holder->property(c.mProperty), c.mOther) << c.mProperty;
    }
    // A written manager is held, not owned: nothing releases it.
    holder->setProperty("meteringFormBackend", QVariant::fromValue(&first));
    holder->UnloadAll();
    EXPECT_EQ(holder->property("meteringFormBackend").value<QObject*>(), &first);
    // The holder is destroyed after first and second, as locals go in reverse order. Clearing the
    // property here means it does not hold a pointer to a destroyed object while it is being
    // deleted.
    holder->setProperty("meteringFormBackend", QVariant::fromValue(static_cast<QObject*>(nullptr)));
}

// The table gives the value before, the turn, the range and the carried remainder, then the value
// and remainder expected back. The remainder is passed in and returned, so the caller has to keep
// it between turns for slow turning to add up.
TEST(cUIManagerHolderTest, ApplyDeltaGivesTheRotaryRulesValueAndCarriesTheRemainder)
{
    sHolder holder;
    struct sCase
    {
        const char* mLabel;
        UWORD mValue;
        SBYTE mDelta;
        UWORD mMinimum;
        UWORD mMaximum;
        SWORD mRemainder;
        // Marks a range whose lowest position is reported as 0 and not as the minimum itself. In
        // the table's case 0x5801 turned down by 1 reaches 0x5800, the minimum, and the expected
        // result is therefore 0.
        bool mLevelType;
        UWORD mResult;
        int mRemainderAfter;
    };
    const sCase cases[] = {
        {"an empty range keeps the value", 5, 10, 5, 5, 3, false, 5, 3},
        {"one down", 100, -1, 0, 65535, 0, false, 99, 0},
        {"at the maximum", 65535, 2, 0, 65535, 0, false, 65535, 0},
        {"a level-type minimum travels as 0", 0x5801, -1, 0x5800, 0x8A00, 0, true, 0, 0},
        {"a slow detent keeps the value and carries the step", 50, 1, 0, 100, 0, false, 50, 1},
        {"an applied turn moves at least one", 50, 1, 0, 200, 0, false, 51, 1},
        {"a carried step moves one", 50, 1, 0, 300, 2, false, 51, 0},
        {"a large range moves by its share", 1000, -30, 0, 1000, 5, false, 774, 5},
    };
    for (const sCase& c : cases)
    {
        // The same turn of 1 from 50 shows how the range and the remainder matter. Over 0 to 100
        // the value stays 50 and 1 is carried; over 0 to 200 it becomes 51; over 0 to 300 with 2
        // already carried it becomes 51 and the remainder returns to 0. At the top, 65535 turned
        // up by 2 stays at 65535 and does not run past the end.
        const cQmlControlDeltaResult result =
            holder->applyDelta(c.mValue, c.mDelta, c.mMinimum, c.mMaximum, c.mRemainder, c.mLevelType);
        EXPECT_EQ(result.mValue, c.mResult) << c.mLabel;
        EXPECT_EQ(result.mCurrentSignedDelta, c.mRemainderAfter) << c.mLabel;
    }
}

// ---------------------------------------------------------------- beside the engine

class cUIManagerHolderEngineTest : public cOfflineEngineFixture
{
protected:
    // The engine has to be running before the holder exists, because the holder's managers link to
    // objects in it. An assertion that fails here keeps the test body from running, so the bodies
    // can use mHolder without checking it.
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        ASSERT_TRUE(StartEngine());
        // No surface runs here: the links to its objects, and to the expanders, give up at once.
        gSystemBuilder->SetRetryTimeLimit(0);
        cUIManagerHolder::CreateInstance();
        mHolder = cUIManagerHolder::Instance();
    }
    // Reverses SetUp. The holder's posted deletions are run while the engine is still there, and
    // only then does the base fixture take the engine down, so no manager's destructor runs after
    // the engine has gone.
    void TearDown() override
    {
        cUIManagerHolder::DeleteInstance();
        Settle();
        cOfflineEngineFixture::TearDown();
    }
    // Both phases with no clients of the application's, and the enabling queued after them.
    void Connect()
    {
        mHolder->InitialEnquiryComplete();
        mHolder->InitialUserLoginComplete(nullptr, nullptr);
        Settle();
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    }
    // Pairs count from 0, so pair 1 is made of input channels 2 and 3. The configuration has to be
    // set in two places, the engine's identification object and the holder's channel manager,
    // because no running surface carries it from one to the other here.
    void MakeInputPairStereo(UBYTE pair)
    {
        cJVNetMessage message;
        for (int i = 0; i < sIPStereoConfigurationData::kNumberOfInputPairs; ++i)
        {
            // One byte for each input pair, in pair order, with 1 for the stereo one. For pair 1
            // the bytes begin 0, 1, 0.
            message.AppendDataBufferUBYTE(i == pair ? 1 : 0);
        }
        message.AppendDataBufferUBYTE(0);
        {
            // The identification object belongs to the engine, whose message thread may be using
            // it, so both the lookup and the change are made under the poll lock. The inner block
            // ends the lock before the channel manager is called and the links are waited for;
            // waiting while holding it would keep messages from being handled.
            cSyscallMessagesPollLocker pollLock;
            auto* const identification = dynamic_cast<cVXIdentification*>(nVXBoxTest::FindLocal(cVXIdentification::kName));
            ASSERT_NE(identification, nullptr);
            identification->SetInputStereoConfiguration(message, false);
        }
        // As the holder passes on a stage box's input configuration.
        sInputConfigurationSettings inputs;
        inputs.mIsStereo[pair] = true;
        cChannelManager* const channels = mHolder->GetChannelManager();
        channels->NewInputConfiguration(sMixerConfigurationSettings(), inputs);
        ASSERT_TRUE(channels->IsInputPairStereo(pair));
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    }

    cUIManagerHolder* mHolder = nullptr;
};

// Walks one connection from the enquiry to UnloadAll and checks at every stage what can be read
// and what has been announced. The recorded strings check the order of two different signals,
// which two separate spies could not show.
TEST_F(cUIManagerHolderEngineTest, ThePhasesFillTheMembersThePropertiesRead)
{
    std::vector<std::string> heard;
    QObject::connect(mHolder, &cUIManagerHolder::managersChanged, [&heard] { heard.push_back("managers"); });
    QObject::connect(mHolder, &cUIManagerHolder::initialEnquiryCompleteChanged,
                     [&heard](bool complete) { heard.push_back(complete ? "enabled" : "disabled"); });
    mHolder->InitialEnquiryComplete();
    EXPECT_TRUE(heard.empty()) << "the enquiry phase emits nothing";
    EXPECT_FALSE(mHolder->IsInitialEnquiryComplete());
    // Between the phases the login's managers are not there yet; the scene and show clients are
    // built on the spot when read.
    EXPECT_EQ(mHolder->property("channelManager").value<cChannelManager*>(), nullptr);
    EXPECT_NE(mHolder->property("showManagerClient").value<QObject*>(), nullptr);
    EXPECT_NE(mHolder->property("sceneManager").value<QObject*>(), nullptr);
    EXPECT_NE(mHolder->GetUserProfileManager(), nullptr);
    EXPECT_NE(mHolder->GetNotificationProxy(), nullptr);
    // The date and time client serves as the marker for the login phase: not registered after the
    // enquiry, registered straight after the login and gone again after UnloadAll.
    EXPECT_FALSE(nVXBoxTest::IsRegistered(nTouchScreenDateTimeClient::kName));
    mHolder->InitialUserLoginComplete(nullptr, nullptr);
    // Back from the login, the interface is not enabled yet: that waits for the event loop.
    EXPECT_FALSE(mHolder->IsInitialEnquiryComplete());
    // managersChanged is emitted from within the login call, before the event loop runs. Listeners
    // that read the properties on this signal therefore find the managers built while the
    // interface is still disabled.
    EXPECT_EQ(heard, (std::vector<std::string>{"managers"}));
    EXPECT_TRUE(nVXBoxTest::IsRegistered(nTouchScreenDateTimeClient::kName));
    auto* const channels = mHolder->property("channelManager").value<cChannelManager*>();
    ASSERT_NE(channels, nullptr);
    // A second read must give the same object; a property that built a new manager on each read
    // would fail here.
    EXPECT_EQ(mHolder->property("channelManager").value<cChannelManager*>(), channels);
    EXPECT_EQ(mHolder->GetPublishedChannelManager(), channels);
    EXPECT_NE(mHolder->property("socketManager").value<cSocketManager*>(), nullptr);
    EXPECT_NE(mHolder->property("rtaMeters").value<QObject*>(), nullptr);
    EXPECT_NE(mHolder->property("chromaticMeterManager").value<QObject*>(), nullptr);
    EXPECT_TRUE(nVXBoxTest::IsRegistered("Chromatic Meter Manager"));
    EXPECT_NE(mHolder->property("virtualSoundCheckModeDriver").value<QObject*>(), nullptr);
    // Location 0 is the stage box's expander manager, and 1 and 2 are the two for port B.
    for (int location = 0; location < 3; ++location)
    {
        EXPECT_NE(mHolder->GetKessrinStatusManager(location), nullptr) << location;
    }
    for (const char* name : {"showManagerClient", "sceneManager", "sceneUpdateManager", "paflManager",
                             "safeSwitchManager", "notificationManager"})
    {
        EXPECT_NE(mHolder->property(name).value<QObject*>(), nullptr) << name;
    }
    // The FX rack comes with the login, before the channels that follow its units.
    EXPECT_NE(mHolder->property("fxRack").value<QObject*>(), nullptr);
    // The mix outputs' models are built on their first read.
    EXPECT_NE(mHolder->property("mixOutputsModels").value<QObject*>(), nullptr);
    // The queued enabling runs inside this wait, so the enabled signal comes after managers, never
    // before it.
    ASSERT_TRUE(WaitUntil([&] { return mHolder->IsInitialEnquiryComplete(); }));
    EXPECT_EQ(heard, (std::vector<std::string>{"managers", "enabled"}));
    mHolder->UnloadAll();
    // Some managers go through deferred deletion, so the check that the client has unregistered
    // comes after the deletions have been run.
    Settle();
    EXPECT_FALSE(nVXBoxTest::IsRegistered(nTouchScreenDateTimeClient::kName));
}

// Reading too early must neither build a manager nor leave one behind that the phase would later
// replace. Both ways of reading, the getter and the property, have to agree at each stage.
TEST_F(cUIManagerHolderEngineTest, AManagerReadBeforeItsPhaseIsNullAndItsPhaseMakesTheOneLaterReadsGive)
{
    struct sCase
    {
        const char* mProperty;
        // Lambdas that capture nothing convert to plain function pointers, so getters with
        // different return types fit one table. The holder is passed in as an argument for that
        // reason.
        QObject* (*mGet)(cUIManagerHolder&);
        bool mByTheEnquiry;
    };
    const sCase cases[] = {
        {"channelManager", [](cUIManagerHolder& h) -> QObject* { return h.GetChannelManager(); }, false},
        {"socketManager", [](cUIManagerHolder& h) -> QObject* { return h.GetSocketManager(); }, false},
        {"userProfileManager", [](cUIManagerHolder& h) -> QObject* { return h.GetUserProfileManager(); }, true},
    };
    const auto read = [this](const sCase& c) { return mHolder->property(c.mProperty).value<QObject*>(); };
    for (int connection = 0; connection < 2; ++connection)
    {
        // A second connection after UnloadAll starts as empty as the first.
        for (const sCase& c : cases)
        {
            EXPECT_EQ(c.mGet(*mHolder), nullptr) << c.mProperty << ", connection " << connection;
            EXPECT_EQ(read(c), nullptr) << c.mProperty << ", connection " << connection;
        }
        EXPECT_FALSE(mHolder->HasUserProfileManager());
        EXPECT_EQ(mHolder->GetPublishedChannelManager(), nullptr);
        mHolder->InitialEnquiryComplete();
        // QPointer turns null when its object is deleted. Had the login destroyed and rebuilt a
        // manager, the comparison after the login would fail even if the new one landed at the
        // same address.
        std::vector<QPointer<QObject>> made;
        for (const sCase& c : cases)
        {
            QObject* const got = c.mGet(*mHolder);
            // Checks both directions: the user profile manager must be there after the enquiry,
            // and the channel and socket managers must still be missing.
            EXPECT_EQ(got != nullptr, c.mByTheEnquiry) << c.mProperty << " after the enquiry";
            EXPECT_EQ(read(c), got) << c.mProperty;
            made.emplace_back(got);
        }
        mHolder->InitialUserLoginComplete(nullptr, nullptr);
        Settle();
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            const sCase& c = cases[i];
            QObject* const got = c.mGet(*mHolder);
            ASSERT_NE(got, nullptr) << c.mProperty << " after the login";
            if (c.mByTheEnquiry)
            {
                EXPECT_EQ(got, made[i].data()) << c.mProperty << ": the login keeps the enquiry's";
            }
            EXPECT_EQ(c.mGet(*mHolder), got) << c.mProperty;
            EXPECT_EQ(read(c), got) << c.mProperty;
        }
        EXPECT_EQ(mHolder->GetPublishedChannelManager(), mHolder->GetChannelManager());
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        ASSERT_TRUE(WaitUntil([&] { return mHolder->IsInitialEnquiryComplete(); }));
        mHolder->UnloadAll();
        Settle();
    }
}

// Checks the switch in both directions against the engine's own channel mapper. The steps go from
// whatever mode the engine starts in to 2 and then to 1, so the last one is a real change and
// cannot pass on a value already there.
TEST_F(cUIManagerHolderEngineTest, TheVirtualSoundCheckModeSwitchFollowsTheChannelMapperBothWays)
{
    Connect();
    auto* const mode = mHolder->property("virtualSoundCheckModeDriver").value<cQtIntegerSwitchDriver*>();
    ASSERT_NE(mode, nullptr);
    cChannelMapper* const mapper = mApplication->GetBox()->GetAudioCore()->GetChannelMapper();
    // The mapper is used by the engine's message thread, so it is read under the poll lock. The
    // lock is released between the polls of WaitUntil; held throughout, it would stop the very
    // message being waited for.
    auto mapperMode = [mapper] {
        cSyscallMessagesPollLocker pollLock;
        return int(mapper->GetVirtualSoundCheckMode());
    };
    // The engine's current mode arrived with the link; a change there reaches the switch.
    EXPECT_TRUE(WaitUntil([&] { return mode->GetIntegerValue() == mapperMode(); }));
    // Another surface's choice, as the mapper hears it.
    ASSERT_TRUE(SendFromNowhere(cUIManagerHolder::kChannelMapperName, cUIManagerHolder::kVirtualSoundCheckModeParameter,
                                QByteArray(1, char(2))));
    // Both ends are checked in one condition, as the message reaches the mapper first and the
    // switch follows by way of the link.
    EXPECT_TRUE(WaitUntil([&] { return mapperMode() == 2 && mode->GetIntegerValue() == 2; }));
    // And the page's choice reaches the engine.
    mode->setValue(1);
    EXPECT_TRUE(WaitUntil([&] { return mapperMode() == 1; }));
}

// A recall has two halves: starting it sets the flag at once but removes the managers when a timer
// runs out, and finishing it rebuilds them and then announces them. managersChanged must stay
// silent in the first half, or pages would read managers that are about to go.
TEST_F(cUIManagerHolderEngineTest, ARecallIsEnactedAHundredMillisecondsAfterItStartsAndItsEndRebuildsTheManagers)
{
    Connect();
    QPointer<cQuickNameManagerClient> names = mHolder->GetQuickNameManager();
    ASSERT_FALSE(names.isNull());
    QSignalSpy recalling(mHolder, &cUIManagerHolder::recallingShowChanged);
    QSignalSpy managers(mHolder, &cUIManagerHolder::managersChanged);
    QElapsedTimer clock;
    // Started before the recall, so the elapsed time covers the holder's whole delay and can be
    // compared with it directly. Only the lower bound is checked, as a busy machine may make the
    // wait longer.
    clock.start();
    mHolder->RecallShowStarted();
    EXPECT_TRUE(mHolder->IsRecallingShow());
    EXPECT_EQ(recalling.count(), 1);
    // Still loaded: the recall's managers go only once the timer has run.
    Settle();
    EXPECT_FALSE(names.isNull());
    ASSERT_TRUE(WaitUntil([&] { return names.isNull(); }));
    EXPECT_GE(clock.elapsed(), cUIManagerHolder::kEnactRecallDelayMilliseconds);
    EXPECT_EQ(managers.count(), 0);

    mHolder->RecallShowFinished();
    EXPECT_FALSE(mHolder->IsRecallingShow());
    // One signal when the recall began and one when it ended, against a single managersChanged for
    // the whole recall.
    EXPECT_EQ(recalling.count(), 2);
    EXPECT_EQ(managers.count(), 1);
    // Built again by the reload, before the pages hear of the new managers.
    cQuickNameManagerClient* const again = mHolder->GetQuickNameManager();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(nVXBoxTest::IsRegistered(again->GetName()));
}

// Sets the deletion and rebuilding of four managers on the GUI thread against a steady stream of
// messages addressed to them. A message may reach the engine after its target has gone or while a
// new one is being registered, and both have to be harmless.
TEST_F(cUIManagerHolderEngineTest, TwentyRecallsWhileTheMessageThreadDeliversToTheManagersTheyReplace)
{
    Connect();
    const char* const targets[] = {cUICustomRotaryManager::kName, cUIListenManager::kName,
                                   cUICopyPasteResetManager::kName, "Quick Name Manager Client"};
    std::atomic<bool> stop{false};
    std::atomic<int> delivered{0};
    // Another unit's messages keep arriving while the managers go and come back.
    std::thread sender([&] {
        while (!stop.load())
        {
            for (const char* name : targets)
            {
                cJVNetMessage message;
                message.SetLength(4);
                {
                    // The lookup and the reading of the handle must share one lock, because the
                    // GUI thread may delete the object as soon as the lock is released. What
                    // leaves the block is a copy of the handle, not the pointer.
                    cSyscallMessagesPollLocker pollLock;
                    cNetObject* const object = nVXBoxTest::FindLocal(name);
                    if (object == nullptr)
                    {
                        // Goes on to the next name when a manager is away during a recall. The
                        // pause below still follows every round, so the thread does not spin while
                        // all four are missing.
                        continue;
                    }
                    message.mDestination = object->GetHandle();
                }
                message.mConnectionId = kLocalConnection;
                message.mSource = kNoHandle;
                message.mMethod = 0x1000;
                // Sent after the lock has been released, so the target can disappear between the
                // lookup and the delivery. That gap is what the test is meant to exercise.
                SyscallSendMessage(message);
                ++delivered;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    for (int recall = 0; recall < 20; ++recall)
    {
        // Fetched again for each recall, since the previous one replaced the manager. Waiting for
        // it to become null shows that the timer has run before the recall is finished.
        QPointer<cQuickNameManagerClient> names = mHolder->GetQuickNameManager();
        ASSERT_FALSE(names.isNull()) << recall;
        mHolder->RecallShowStarted();
        ASSERT_TRUE(WaitUntil([&] { return names.isNull(); })) << recall;
        mHolder->RecallShowFinished();
        ASSERT_NE(mHolder->GetQuickNameManager(), nullptr) << recall;
        ASSERT_FALSE(mHolder->IsRecallingShow()) << recall;
    }
    stop = true;
    sender.join();
    // Guards against an empty run: with nothing sent, the twenty recalls would prove nothing about
    // delivery.
    EXPECT_GT(delivered.load(), 0);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    for (const char* name : targets)
    {
        EXPECT_TRUE(nVXBoxTest::IsRegistered(name)) << name;
    }
}

// The order matters because other threads and listeners may still ask for the channel manager or
// hold a current channel. Both must be withdrawn before the channels are deleted, or they would be
// left with pointers to deleted objects.
TEST_F(cUIManagerHolderEngineTest, UnloadAllGoesInOrderWithdrawingTheChannelManagerAndTheCurrentChannelsFirst)
{
    Connect();
    cChannelManager* const channels = mHolder->GetChannelManager();
    ASSERT_NE(channels, nullptr);
    cChannel* const channel = channels->GetChannel(INPUT_CHANNEL, 0);
    ASSERT_NE(channel, nullptr);
    mHolder->SetCurrentMixChannel(channel);
    mHolder->SetCurrentSpillChannel(channel);
    ASSERT_EQ(mHolder->GetCurrentMix(), channel);

    // The objects the holder deletes at once, in the order UnloadAll lets them go.
    std::vector<std::string> gone;
    // destroyed is emitted from the QObject destructor, so the list records the real order of
    // deletion and not the order of the calls that asked for it. The name is captured by value, as
    // the parameter ends with this call.
    auto watch = [&gone](QObject* object, const char* name) {
        ASSERT_NE(object, nullptr) << name;
        QObject::connect(object, &QObject::destroyed, [&gone, name] { gone.push_back(name); });
    };
    watch(mHolder->GetUserProfileManager(), "user profiles");
    watch(channels, "channels");
    watch(mHolder->GetCustomMeteringManagerClient(), "custom meters");
    watch(mHolder->GetKessrinStatusManager(1), "port B 1");
    // Starts as true, the failing value, so the check further down also fails if the channel
    // manager is never destroyed.
    bool publishedWhenChannelsWent = true;
    QObject::connect(channels, &QObject::destroyed, [&] { publishedWhenChannelsWent = mHolder->GetPublishedChannelManager() != nullptr; });
    QSignalSpy mix(mHolder, &cUIManagerHolder::MixChannelChanged);
    QSignalSpy spill(mHolder, &cUIManagerHolder::SpillChannelChanged);
    QSignalSpy enabled(mHolder, &cUIManagerHolder::initialEnquiryCompleteChanged);
    bool channelsClearedBeforeTheManagersWent = false;
    // A list of length 1 means that the user profiles have gone and the channels have not.
    // Listeners thus hear that the current mix is null while the old channel still exists.
    QObject::connect(mHolder, &cUIManagerHolder::MixChannelChanged, [&] { channelsClearedBeforeTheManagersWent = gone.size() == 1; });

    mHolder->UnloadAll();
    // No Settle comes before this check: the four must be gone by the time UnloadAll returns.
    EXPECT_EQ(gone, (std::vector<std::string>{"user profiles", "channels", "custom meters", "port B 1"}));
    EXPECT_FALSE(publishedWhenChannelsWent);
    ASSERT_EQ(mix.count(), 1);
    EXPECT_EQ(mix[0][0].value<cChannel*>(), nullptr);
    ASSERT_EQ(spill.count(), 1);
    EXPECT_EQ(spill[0][0].value<cChannel*>(), nullptr);
    EXPECT_TRUE(channelsClearedBeforeTheManagersWent);
    EXPECT_EQ(mHolder->GetCurrentMix(), nullptr);
    // UnloadAll disables the interface as well, and says so once, although it drops many managers.
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_FALSE(enabled[0][0].toBool());
    EXPECT_EQ(mHolder->property("channelManager").value<cChannelManager*>(), nullptr);
    EXPECT_EQ(mHolder->GetSocketManager(), nullptr);
    EXPECT_EQ(mHolder->GetKessrinStatusManager(0), nullptr);
}

// Compares three partial teardowns. Unload drops a fixed list of managers, Reload brings them
// back, and DestroyDrivers disables the interface but leaves the objects alive. Code that holds
// the channel manager may keep its pointer across all three.
TEST_F(cUIManagerHolderEngineTest, UnloadReleasesItsListReloadBuildsItAgainAndDestroyDriversKeepsTheObjects)
{
    Connect();
    cChannelManager* const channels = mHolder->GetChannelManager();
    QPointer<QObject> released[] = {mHolder->GetFreezeSwitchManager(), mHolder->GetQuickNameManager(),
                                    mHolder->GetCustomMeteringManagerClient(), mHolder->GetRTAMeters(),
                                    mHolder->GetAudioPlaybackBackend(), mHolder->chromaticMeterManager()};
    QSignalSpy managers(mHolder, &cUIManagerHolder::managersChanged);
    QSignalSpy enabled(mHolder, &cUIManagerHolder::initialEnquiryCompleteChanged);
    mHolder->Unload();
    Settle();
    for (const QPointer<QObject>& manager : released)
    {
        EXPECT_TRUE(manager.isNull());
    }
    // Not on the list: kept.
    EXPECT_EQ(mHolder->GetChannelManager(), channels);
    mHolder->Reload();
    EXPECT_NE(mHolder->GetFreezeSwitchManager(), nullptr);
    EXPECT_NE(mHolder->GetQuickNameManager(), nullptr);
    EXPECT_NE(mHolder->GetCustomMeteringManagerClient(), nullptr);
    // Neither signal is emitted by Unload or Reload, so a caller that wants the pages to read the
    // new managers has to announce them itself, as the end of a show recall does.
    EXPECT_EQ(managers.count() + enabled.count(), 0);

    // From the outside this shows as one signal carrying false. The interface flag also acts as
    // the guard: once it is down, a repeated call returns without signalling again.
    mHolder->DestroyDrivers();
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_FALSE(enabled[0][0].toBool());
    EXPECT_EQ(mHolder->GetChannelManager(), channels);
    // While the interface is disabled a second call does nothing.
    mHolder->DestroyDrivers();
    EXPECT_EQ(enabled.count(), 1);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
}

// A right-hand channel is replaced by its left-hand partner before it is compared with the current
// one. Choosing either side of a pair that is already current is therefore no change and sends no
// signal.
TEST_F(cUIManagerHolderEngineTest, TheCurrentChannelOfAStereoPairIsItsLeftHandOne)
{
    Connect();
    MakeInputPairStereo(1);
    cChannelManager* const channels = mHolder->GetChannelManager();
    cChannel* const mono = channels->GetChannel(INPUT_CHANNEL, 0);
    // Channels 2 and 3 are the halves of input pair 1, counted from 0. Channel 0 belongs to pair
    // 0, which stays mono.
    cChannel* const left = channels->GetChannel(INPUT_CHANNEL, 2);
    cChannel* const right = channels->GetChannel(INPUT_CHANNEL, 3);
    ASSERT_TRUE(mono != nullptr && left != nullptr && right != nullptr);
    QSignalSpy mix(mHolder, &cUIManagerHolder::MixChannelChanged);
    struct sStep
    {
        cChannel* mGiven;
        cChannel* mCurrent;
        // Counts are running totals across the steps. Right gives 1, left and right again stay at
        // 1 as both come to the same channel, mono makes 2, the first null makes 3 and the second
        // null adds nothing.
        int mSignals;
    };
    const sStep steps[] = {
        {right, left, 1}, {left, left, 1}, {right, left, 1}, {mono, mono, 2}, {nullptr, nullptr, 3}, {nullptr, nullptr, 3},
    };
    for (const sStep& step : steps)
    {
        mHolder->SetCurrentMixChannel(step.mGiven);
        EXPECT_EQ(mHolder->GetCurrentMix(), step.mCurrent);
        EXPECT_EQ(mix.count(), step.mSignals);
    }
    // The signal carries the left channel although the right one was given, so listeners need not
    // look up the pair themselves.
    EXPECT_EQ(mix[0][0].value<cChannel*>(), left);
}

// The setters may be called from any thread, but the change and its signal happen on the GUI
// thread. Calls from one thread keep their order, and calls left over from an ended connection are
// dropped.
TEST_F(cUIManagerHolderEngineTest, OtherThreadsSettersAreAppliedOnTheGuiThreadInTheirOrder)
{
    Connect();
    cChannelManager* const channels = mHolder->GetChannelManager();
    std::vector<cChannel*> given;
    for (UBYTE number = 0; number < 6; ++number)
    {
        given.push_back(channels->GetChannel(INPUT_CHANNEL, number));
        ASSERT_NE(given.back(), nullptr);
    }
    std::vector<cChannel*> seen;
    std::vector<bool> spillSeen;
    bool allOnGuiThread = true;
    QThread* const gui = QThread::currentThread();
    QObject::connect(mHolder, &cUIManagerHolder::MixChannelChanged, [&](cChannel* channel) {
        seen.push_back(channel);
        allOnGuiThread = allOnGuiThread && QThread::currentThread() == gui;
    });
    QObject::connect(mHolder, &cUIManagerHolder::SpillActiveChanged, [&](bool active) {
        spillSeen.push_back(active);
        allOnGuiThread = allOnGuiThread && QThread::currentThread() == gui;
    });
    // As the mix and spill listener does, from its message handler under the message-poll lock.
    std::thread listener([&] {
        // The lock is held for the whole loop while the GUI thread is blocked in join below. A
        // setter that waited for the GUI thread would hang here, so the calls have to be queued
        // and return at once.
        cSyscallMessagesPollLocker pollLock;
        for (cChannel* channel : given)
        {
            mHolder->SetCurrentMixChannel(channel);
            // False for the first channel and true for the other five. The flag starts as false,
            // so the six calls amount to one change, and a single true is expected in spillSeen.
            mHolder->SetSpillActive(channel != given.front());
        }
        mHolder->SetCurrentMixChannel(nullptr);
    });
    listener.join();
    // Nothing has changed yet: the GUI thread has not run its events.
    EXPECT_EQ(mHolder->GetCurrentMix(), nullptr);
    // Seven signals are expected: six channels and the final null. The wait runs the event loop,
    // which is where the queued calls are applied.
    ASSERT_TRUE(WaitUntil([&] { return seen.size() == given.size() + 1; }));
    // With the null added, the list of channels given becomes the exact sequence that should have
    // been seen.
    given.push_back(nullptr);
    EXPECT_EQ(seen, given);
    EXPECT_EQ(spillSeen, std::vector<bool>{true});
    EXPECT_TRUE(allOnGuiThread);

    // One queued before an UnloadAll names a channel of the ended connection: it is dropped.
    std::thread late([&] { mHolder->SetCurrentMixChannel(given.front()); });
    late.join();
    mHolder->UnloadAll();
    Settle();
    EXPECT_EQ(mHolder->GetCurrentMix(), nullptr);
    // Both sizes are 7. The dropped call sent no signal, and UnloadAll sent none either because
    // the current mix was already null.
    EXPECT_EQ(seen.size(), given.size());
}

// Looks for managers left over from earlier connections by counting the holder's direct children.
// A manager that is parented to the holder but not released would raise the count a little with
// each round.
TEST_F(cUIManagerHolderEngineTest, TwentyConnectionsLeaveNoExtraChildrenAndALoginReleasesWhatItReplaces)
{
    // One full connection goes first, so that anything the holder keeps after its first use is
    // part of the baseline and is not taken for growth.
    Connect();
    mHolder->UnloadAll();
    Settle();
    const int children = mHolder->children().size();
    for (int connection = 0; connection < 20; ++connection)
    {
        Connect();
        ASSERT_NE(mHolder->GetChannelManager(), nullptr) << connection;
        ASSERT_NE(mHolder->GetQuickNameManager(), nullptr) << connection;
        ASSERT_TRUE(mHolder->IsInitialEnquiryComplete()) << connection;
        // A login after an UnloadAll makes the stage box's expander manager and exactly two port-B ones.
        EXPECT_EQ(mHolder->findChildren<cTouchScreenKessrinStatusManager*>(QString(), Qt::FindDirectChildrenOnly).size(),
                  3)
            << connection;
        for (int port = 1; port <= 3; ++port)
        {
            const std::string name = "TouchScreen StageBox Port B Kessrin Status Manager, " + std::to_string(port);
            // The expected value follows the port number: registered for ports 1 and 2, not
            // registered for 3. A leftover or surplus manager under the third name would show
            // here.
            EXPECT_EQ(nVXBoxTest::IsRegistered(name), port <= 2) << connection << " " << name;
        }
        EXPECT_EQ(mHolder->GetKessrinStatusManager(3), nullptr) << connection;
        mHolder->UnloadAll();
        Settle();
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        EXPECT_EQ(mHolder->children().size(), children) << connection;
    }
    // A second enquiry in one run keeps the user profile manager its listeners wait on; a second
    // login leaves one manager per port-B expander, the earlier ones gone.
    Connect();
    QPointer<cUIUserProfileManager> profiles = mHolder->GetUserProfileManager();
    QPointer<cTouchScreenKessrinStatusManager> portB = mHolder->GetKessrinStatusManager(2);
    const int built = mHolder->children().size();
    mHolder->InitialEnquiryComplete();
    // The pointer must be unchanged, since listeners that connected after the first enquiry would
    // otherwise wait on a deleted object.
    EXPECT_EQ(mHolder->GetUserProfileManager(), profiles.data());
    mHolder->InitialUserLoginComplete(nullptr, nullptr);
    Settle();
    // Unlike the user profiles, the port-B managers are replaced by a second login. The old one
    // has to be gone and a new one present, and the child count below shows that the swap left
    // nothing extra.
    EXPECT_TRUE(portB.isNull());
    EXPECT_NE(mHolder->GetKessrinStatusManager(2), nullptr);
    EXPECT_EQ(mHolder->children().size(), built);
}
// Configuration changes can arrive at any time, but passing them on before the interface is
// enabled or after UnloadAll would reach managers that are not there. The table goes through the
// holder's life, and only the enabled state lets the signals out.
TEST_F(cUIManagerHolderEngineTest, ConfigurationChangesAreFannedOutOnlyWhileTheInterfaceIsEnabled)
{
    struct sCase
    {
        const char* mLabel;
        // How many of the two phases are run: 0 for none, 1 for the enquiry, 2 for the enquiry and
        // the login.
        int mPhases;
        bool mEventLoop;
        bool mUnloadAll;
        int mExpected;
    };
    const sCase cases[] = {
        {"before any phase", 0, false, false, 0},
        {"enquired", 1, true, false, 0},
        {"logged in, not yet back in the event loop", 2, false, false, 0},
        {"enabled", 2, true, false, 1},
        {"after UnloadAll", 2, true, true, 0},
    };
    for (const sCase& c : cases)
    {
        // The fixture's holder has to go before sHolder makes its own, as there is one instance at
        // a time. On later passes the previous sHolder has already deleted it. Until the end of
        // the loop the fixture's mHolder must not be used.
        cUIManagerHolder::DeleteInstance();
        sHolder holder;
        if (c.mPhases >= 1)
        {
            holder->InitialEnquiryComplete();
        }
        if (c.mPhases >= 2)
        {
            holder->InitialUserLoginComplete(nullptr, nullptr);
        }
        if (c.mEventLoop)
        {
            // The result is not checked because the case with just the enquiry never becomes
            // enabled and runs to the limit. That wait gives the event loop every chance to enable
            // it wrongly.
            WaitUntil([&] { return holder->IsInitialEnquiryComplete(); }, 2000);
        }
        if (c.mUnloadAll)
        {
            holder->UnloadAll();
        }
        // The spies are made after the phases and the unloading, so they count what the two
        // configuration calls cause and not the signals of the start-up.
        QSignalSpy about(holder.mHolder, &cUIManagerHolder::ChannelManagerAboutToChange);
        QSignalSpy mixer(holder.mHolder, &cUIManagerHolder::mixerConfigurationChanged);
        QSignalSpy input(holder.mHolder, &cUIManagerHolder::inputConfigurationChanged);
        holder->NewMixerConfiguration(true);
        holder->NewInputConfiguration();
        EXPECT_EQ(about.count(), c.mExpected) << c.mLabel;
        EXPECT_EQ(mixer.count(), c.mExpected) << c.mLabel;
        EXPECT_EQ(input.count(), c.mExpected) << c.mLabel;
        if (c.mExpected > 0)
        {
            EXPECT_TRUE(mixer[0][0].toBool()) << c.mLabel << ": the show-restore flag passes on";
        }
    }
    // Gives the fixture a live holder again, as the last sHolder deleted the instance and mHolder
    // still pointed to the first one.
    cUIManagerHolder::CreateInstance();
    mHolder = cUIManagerHolder::Instance();
}

// The patch points' stereo sides have two sources: the channel model for input pairs, and the
// stage box's mixer configuration for the main buses. The test feeds each source and reads the
// result from the patching manager.
TEST_F(cUIManagerHolderEngineTest, ThePatchPointsStereoSidesFollowTheInputPairsAndTheStageBoxsMains)
{
    Connect();
    // A stage-box discovery object here, told of configurations as the engine would tell it.
    cDiscovery::Instance()->ReplaceStageBoxDiscoveryObject([] {
        return new cStageBoxDiscoveryObject(ENABLE_LOCAL_OBJECTS, DONT_FORCE_LOCAL_CONNECTION,
                                            cStageBoxDiscoveryObject::kObjectName, "Console", false, 1, false, nullptr);
    });
    // Sends one mixer configuration the way the engine would deliver it, waits until it is the
    // current one, and then tells the holder. An assertion that fails in this lambda ends the
    // lambda but not the test.
    const auto report = [&](nMixerConfig::eMainMixMode mode, bool linked) {
        sMixerConfigurationSettings settings;
        settings.mNumberOfMonoGroups = 2;
        settings.mNumberOfStereoGroups = 2;
        settings.mNumberOfMonoAuxes = 2;
        settings.mNumberOfStereoAuxes = 2;
        settings.mMainMixMode = mode;
        settings.mStereoLRChannels = linked;
        settings.UpdateCache();
        cJVNetMessage message(cStageBoxDiscoveryObjectBase::kMixerConfigurationMessageLength);
        settings.PackJVNetMessage(message, 0);
        message.SetDataBufferUBYTE(0, sMixerConfigurationSettings::kJVNetMessageLength);
        {
            cSyscallMessagesPollLocker pollLock;
            // The handle is read under the poll lock because the discovery object is shared with
            // the message thread. The message itself is sent once the lock has been released.
            message.mDestination = cDiscovery::Instance()->GetStageBoxDiscoveryObject()->GetHandle();
        }
        message.mConnectionId = kLocalConnection;
        message.mSource = kNoHandle;
        message.mMethod = cStageBoxDiscoveryObjectBase::MIXER_CONFIGURATION_PARAMETER;
        SyscallSendMessage(message);
        // The message is handled on another thread. Telling the holder before the new
        // configuration is current would make it work out the sides from the previous one.
        ASSERT_TRUE(WaitUntil([&] { return cProjectUIUtility::GetCurrentMixerConfiguration() == settings; }));
        mHolder->NewMixerConfiguration(false);
    };
    cAudioSendReceivePointManager* const patching = mHolder->GetAudioSendReceivePointManager();
    ASSERT_NE(patching, nullptr);
    // The input pairs' come from the channel model, with or without a name manager.
    MakeInputPairStereo(1);
    // Points count from 0, so 3 is the right-hand half of pair 1. Point 5 holds the same place in
    // pair 2, which is mono, and must not be marked.
    EXPECT_TRUE(patching->GetSendPoint(SOURCE_INPUT_DIRECT_OUT, 3)->IsStereoRightHandSide());
    EXPECT_FALSE(patching->GetSendPoint(SOURCE_INPUT_DIRECT_OUT, 5)->IsStereoRightHandSide());
    struct sCase
    {
        nMixerConfig::eMainMixMode mMode;
        bool mLinked;
        // Which of the six main outputs and main insert sends are a stereo pair's right-hand side.
        bool mRight[6];
    };
    const sCase cases[] = {
        {nMixerConfig::SURR_5P1, true, {false, true, false, false, false, true}},
        {nMixerConfig::SURR_5P1, false, {false, false, false, false, false, false}},
        {nMixerConfig::LR, true, {false, true, false, false, false, false}},
        {nMixerConfig::LCR, true, {false, true, false, false, false, false}},
    };
    // The rows run one after the other on the same manager, so the order counts. The second row
    // has to clear the marks on buses 1 and 5 that the first one set, and the third sets bus 1
    // again but not 5.
    for (const sCase& row : cases)
    {
        report(row.mMode, row.mLinked);
        for (UWORD bus = 0; bus < 6; ++bus)
        {
            for (const UBYTE type : {UBYTE(SOURCE_MAIN), UBYTE(SOURCE_MAIN_INSERT_SEND)})
            {
                EXPECT_EQ(patching->GetSendPoint(type, bus)->IsStereoRightHandSide(), row.mRight[bus])
                    << "mode " << int(row.mMode) << (row.mLinked ? " linked" : "") << ", source " << int(type)
                    << " bus " << bus;
            }
        }
    }
    // The discovery singleton outlives this test, so the object installed above is withdrawn while
    // the engine is still running.
    cDiscovery::Instance()->ReplaceStageBoxDiscoveryObject(nullptr);
}

// The application's own clients, as it makes them before a login and lets them go after it.
struct sApplicationClients
{
    sApplicationClients()
    {
        // Creating the clients registers them with the network layer, which the message thread
        // uses at the same time, so it is done under the lock. They have no parent, and this
        // struct is what releases them.
        cSyscallMessagesPollLocker pollLock;
        mBusy = new cSystemBusyStatusClient(nullptr);
        mBusy->CreateAssignments("");
        mRecall = new cShowRecallActivationClient(nullptr);
    }
    ~sApplicationClients()
    {
        // Unregistered under the lock; deleted once the messages already queued to them are dropped.
        cSyscallMessagesPollLocker pollLock;
        mBusy->DestroyDrivers();
        mBusy->deleteLater();
        mRecall->DestroyDrivers();
        mRecall->deleteLater();
    }
    cSystemBusyStatusClient* mBusy = nullptr;
    cShowRecallActivationClient* mRecall = nullptr;
};

// Compares the steps the holder reports with the shared lists in both phases, including whether
// each step built its object. Later steps rely on earlier ones, so a changed order shows here even
// when the end result looks the same.
TEST_F(cUIManagerHolderEngineTest, BothPhasesTakeTheirStepsInOrderAndTheInterfaceIsEnabledFromTheEventLoop)
{
    using namespace nHolderStartUp;
    std::vector<sStep> taken;
    // Seen from outside while the phase runs.
    bool sipBuiltAtItsStep = false;
    bool channelsPublishedBeforeTheDynamicsRack = true;
    mHolder->SetStepObserver([&](const char* step, bool built) {
        // The observer runs within the phase, so it sees the holder as it is at that step. The
        // step name is wrapped in std::string so that text is compared and not pointers.
        taken.push_back({step, built});
        if (std::string(step) == "sipSettings")
        {
            sipBuiltAtItsStep = nVXBoxTest::IsRegistered(cUISIPSettings::kStateDriverName);
        }
        if (std::string(step) == "dynamicsRack")
        {
            channelsPublishedBeforeTheDynamicsRack = mHolder->GetPublishedChannelManager() != nullptr;
        }
    });
    {
        sApplicationClients clients;
        mHolder->InitialEnquiryComplete();
        EXPECT_EQ(taken, kEnquirySteps);
        // Cleared between the phases so that the login's steps are compared on their own list.
        taken.clear();
        mHolder->InitialUserLoginComplete(clients.mRecall, clients.mBusy);
        EXPECT_EQ(taken, kLoginSteps);
        EXPECT_TRUE(sipBuiltAtItsStep);
        EXPECT_FALSE(channelsPublishedBeforeTheDynamicsRack);
        // Built at the login, not at their first read.
        EXPECT_TRUE(nVXBoxTest::IsRegistered(cUISIPSettings::kStateDriverName));
        EXPECT_NE(mHolder->externalControl(nTouchScreen::Left), nullptr);
        EXPECT_NE(mHolder->externalControl(nTouchScreen::Right), nullptr);
        EXPECT_EQ(mHolder->GetShowRecallActivationClient(), clients.mRecall);
        EXPECT_EQ(mHolder->GetSystemBusyStatus(), clients.mBusy);
        // Enabled only once the caller is back in the event loop.
        EXPECT_FALSE(mHolder->IsInitialEnquiryComplete());
        taken.clear();
        Settle();
        EXPECT_EQ(taken, (std::vector<sStep>{{"initialEnquiryComplete", kBuilt}}));
        EXPECT_TRUE(mHolder->IsInitialEnquiryComplete());
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        // The clients belong to this block. The managers are unloaded and the holder's pointer to
        // the recall client is cleared before the closing brace releases them, so the holder does
        // not keep a pointer to a deleted client.
        mHolder->UnloadAll();
        mHolder->SetShowRecallActivationClient(nullptr);
    }
    Settle();

    // A second connection takes the same steps from the first one on.
    taken.clear();
    {
        sApplicationClients clients;
        mHolder->InitialEnquiryComplete();
        mHolder->InitialUserLoginComplete(clients.mRecall, clients.mBusy);
        // The second connection is checked as one run, with the enquiry's steps followed by the
        // login's. The comparison comes before Settle, which would add the queued enabling step to
        // the list.
        std::vector<sStep> again = kEnquirySteps;
        again.insert(again.end(), kLoginSteps.begin(), kLoginSteps.end());
        EXPECT_EQ(taken, again);
        Settle();
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        // The observer refers to locals of this test. It is removed before they go out of scope,
        // as the holder lives on until TearDown.
        mHolder->SetStepObserver(nullptr);
        mHolder->UnloadAll();
        mHolder->SetShowRecallActivationClient(nullptr);
    }
    Settle();
}

// UnloadAll may be called at any point: before the enquiry, after the enquiry without a login,
// twice in a row, and followed by shutdown. The repeats must not send signals that listeners would
// take for a change.
TEST_F(cUIManagerHolderEngineTest, UnloadAllBeforeAnyPhaseAndASecondOneChangeNothing)
{
    cUIManagerHolder* const holder = mHolder;
    QSignalSpy enabled(holder, &cUIManagerHolder::initialEnquiryCompleteChanged);
    QSignalSpy mix(holder, &cUIManagerHolder::MixChannelChanged);
    holder->UnloadAll();
    EXPECT_EQ(enabled.count(), 0);
    holder->InitialEnquiryComplete();
    ASSERT_TRUE(holder->HasUserProfileManager());
    holder->UnloadAll();
    EXPECT_FALSE(holder->HasUserProfileManager());
    EXPECT_EQ(holder->GetUserProfileManager(), nullptr);
    // The signals are compared with this count and not with 0, so the test does not depend on what
    // the UnloadAll after the enquiry announces. It asks just that the repeats add nothing.
    const int before = enabled.count() + mix.count();
    holder->UnloadAll();
    holder->shutdown();
    Settle();
    EXPECT_EQ(enabled.count() + mix.count(), before);
    EXPECT_FALSE(holder->IsInitialEnquiryComplete());
}

} // namespace

// What the offscreen platform keeps to the end of the process.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer's runtime looks this function up by its exact name, hence the C linkage; in a
    // build without the sanitizer nothing calls it. The string holds one pattern per line, matched
    // against the functions and libraries in a leak's call stack, so leaks that do not pass
    // through these four are still reported.
    return "leak:libfontconfig.so\nleak:libqoffscreen.so\nleak:QWindowSystemInterface::handleScreenAdded\n"
           "leak:QPlatformScreen::QPlatformScreen\n";
}

int main(int argc, char** argv)
{
    // A widget application before anything else: the key filter is tried on widgets. No display
    // is needed, the case listing included.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        // Has to come before the QApplication is constructed, as the constructor chooses the
        // platform plugin. A platform already set in the environment is left alone, so the tests
        // can still be run on a real display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Lives until main returns and so outlasts every test. Qt and then GoogleTest take out of argv
    // the options they recognise, so both kinds can be given on one command line.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Returns non-zero when a test has failed, and passing that on as the exit code is how a test
    // runner learns of it.
    return RUN_ALL_TESTS();
}
