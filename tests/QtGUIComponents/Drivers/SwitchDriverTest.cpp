// The boolean, integer and list-box drivers over a real registry, ticks and system builder:
// what the page sets and what the net object sends (a changed byte a tick at most, never an
// echo, nothing off the tick scan), received bytes and booleans other than 0 and 1, list
// stepping by deltas with the empty list, the read signal and naming.
#include "tests/QtGUIComponents/Drivers/DriverTestSupport.h"
#include "tests/QtGUIComponents/ProbeEngineParameters.h"

#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotListBoxDriver.h"

#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SwitchObject.h"
#include "JVNet/Core/SystemBuilder.h"

#include <QSignalSpy>

#include <functional>
#include <memory>

namespace
{
using tBoolean = cQtBooleanSwitchDriver;
using tInteger = cQtIntegerSwitchDriver;
using tList = cQtSignalSlotListBoxDriver;

constexpr UWORD kState = 0x1000;
constexpr UWORD kDelta = 0x1001;

class SwitchDriverTest : public cDriverTest
{
};

TEST_F(SwitchDriverTest, TheBooleanFollowsAndSetsItsParameterOnceATickWithoutEcho)
{
    cProbeSwitch probe("Probe Engine Mute");
    probe.mSwitch = 1;
    tBoolean driver("Driver Test Mute", 50, true, nullptr);
    driver.Link("Probe Engine Mute", kState, 0, 1, true);
    Settle();
    EXPECT_TRUE(driver.GetValue()) << "the current state is asked for at once";
    EXPECT_TRUE(probe.mWrites.empty());

    QSignalSpy changed(&driver, &tBoolean::valueChanged);
    QSignalSpy property(&driver, &tBoolean::ValuePropertyChanged);
    driver.setValue(true);
    EXPECT_EQ(changed.count(), 0) << "already true";
    driver.setValue(false);
    driver.setValue(false);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    EXPECT_EQ(property.count(), 1);
    Tick();
    DeliverAll();
    EXPECT_EQ(probe.mWrites, (std::vector<UBYTE>{0}));
    Settle();
    EXPECT_EQ(probe.mWrites, (std::vector<UBYTE>{0}));

    // From the engine: followed, not sent back; the same byte again signals nothing.
    probe.mSwitch = 1;
    Settle();
    EXPECT_TRUE(driver.GetValue());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(probe.mWrites, (std::vector<UBYTE>{0}));
    Send(driver.GetAudioObject(), kState, Bytes({1}));
    RunEvents();
    EXPECT_EQ(changed.count(), 2);
}

// A momentary key clicked faster than a tick still sends its press and then its release, one a tick; a
// press held over a tick is released at once.
TEST_F(SwitchDriverTest, AMomentaryPressShorterThanATickIsSentAndThenItsRelease)
{
    cProbeSwitch probe("Probe Surface Key");
    tBoolean driver("Driver Test Key", 50, true, nullptr);
    driver.Link("Probe Surface Key", kState, 0, 1, true);
    Settle();
    ASSERT_TRUE(probe.mWrites.empty());

    driver.press(true);
    driver.press(false);
    EXPECT_TRUE(driver.GetValue()) << "held until read";
    Tick();
    DeliverAll();
    EXPECT_EQ(probe.mWrites, (std::vector<UBYTE>{1}));
    Tick();
    DeliverAll();
    EXPECT_EQ(probe.mWrites, (std::vector<UBYTE>{1, 0}));
    RunEvents();
    EXPECT_FALSE(driver.GetValue());

    driver.press(true);
    Tick();
    DeliverAll();
    driver.press(false);
    EXPECT_FALSE(driver.GetValue()) << "read already: released at once";
    Tick();
    DeliverAll();
    EXPECT_EQ(probe.mWrites, (std::vector<UBYTE>{1, 0, 1, 0}));
    Settle();
    EXPECT_EQ(probe.mWrites, (std::vector<UBYTE>{1, 0, 1, 0}));
}

// Clicks that come faster than the ticks, as a test or a quick finger makes them, each reach the
// linked object whole: a press while the last release is still unread, and two clicks inside one tick.
TEST_F(SwitchDriverTest, EveryClickOfAMomentaryKeyIsSentHoweverSoonItFollowsTheLast)
{
    cProbeSwitch probe("Probe Quick Key");
    tBoolean driver("Driver Test Quick Key", 50, true, nullptr);
    driver.Link("Probe Quick Key", kState, 0, 1, true);
    Settle();
    ASSERT_TRUE(probe.mWrites.empty());
    const auto tick = [&] {
        Tick();
        DeliverAll();
    };

    driver.press(true);
    tick();
    driver.press(false);
    driver.press(true);
    driver.press(false);
    EXPECT_EQ(probe.mWrites, (std::vector<UBYTE>{1}));
    for (int t = 0; t < 3; ++t)
    {
        tick();
    }
    EXPECT_EQ(probe.mWrites, (std::vector<UBYTE>{1, 0, 1, 0}));

    for (int click = 0; click < 2; ++click)
    {
        driver.press(true);
        driver.press(false);
    }
    Settle();
    EXPECT_EQ(probe.mWrites, (std::vector<UBYTE>{1, 0, 1, 0, 1, 0, 1, 0}));
    RunEvents();
    EXPECT_FALSE(driver.GetValue());
}

// A page's change stays until a tick has sent it: the echo of the state before it, still on its way
// back from the linked object, does not overwrite it (a second click of a latching key, a release of a
// momentary one, a list stepped twice). Once sent, a received byte is taken again; and a value a page
// sets before the first tick gives way to the link's current value, which is no echo.
TEST_F(SwitchDriverTest, AChangeNotYetSentOutlivesTheEchoOfTheStateBeforeIt)
{
    struct sCase
    {
        const char* mWhat;
        std::function<std::unique_ptr<cQtSwitchDriverBase>()> mMake;
        // Sets the driver to the case's first or second state as the page does.
        std::function<void(cQtSwitchDriverBase&, bool second)> mChange;
        UBYTE mFirst;
        UBYTE mSecond;
        UBYTE mFromPeer;
        // A key's press always waits for its tick.
        bool mMomentary;
    };
    const sCase cases[] = {
        {"latching key", [] { return std::make_unique<tBoolean>(nullptr, "Driver Test Latching Key", 50, true); },
         [](cQtSwitchDriverBase& d, bool second) { static_cast<tBoolean&>(d).setValue(!second); }, 1, 0, 1, false},
        {"momentary key", [] { return std::make_unique<tBoolean>(nullptr, "Driver Test Momentary Key", 50, true); },
         [](cQtSwitchDriverBase& d, bool second) { static_cast<tBoolean&>(d).press(!second); }, 1, 0, 1, true},
        {"integer", [] { return std::make_unique<tInteger>(nullptr, "Driver Test Integer", 50, true); },
         [](cQtSwitchDriverBase& d, bool second) { static_cast<tInteger&>(d).setValue(second ? 9 : 4); }, 4, 9, 6, false},
        {"list box", [] { return std::make_unique<tList>(nullptr, "Driver Test List Box", QList<UBYTE>{10, 20, 30}, 50); },
         [](cQtSwitchDriverBase& d, bool second) { static_cast<tList&>(d).SetCurrentIndex(second ? 2 : 1); }, 20, 30, 10, false},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mWhat);
        const std::unique_ptr<cQtSwitchDriverBase> driver = test.mMake();
        const cNetObject* const object = driver->GetAudioObject();
        Listen(object, kState);
        Tick();
        Forget();
        const auto byte = [&] { return UBYTE(static_cast<const cSwitchObject*>(object)->GetState()); };

        if (!test.mMomentary)
        {
            // A starting value set before any tick, then the link's current value.
            test.mChange(*driver, false);
            Send(object, kState, Bytes({test.mSecond}));
            RunEvents();
            Tick();
            EXPECT_EQ(byte(), test.mSecond);
            EXPECT_TRUE(Heard(kState).empty());
        }
        test.mChange(*driver, false);
        Tick();
        EXPECT_EQ(Heard(kState), (std::vector<QByteArray>{Bytes({test.mFirst})}));
        test.mChange(*driver, true);
        // The first change's echo arrives after the second change, before the tick that sends it.
        Send(object, kState, Bytes({test.mFirst}));
        RunEvents();
        Tick();
        EXPECT_EQ(Heard(kState), (std::vector<QByteArray>{Bytes({test.mFirst}), Bytes({test.mSecond})}));
        EXPECT_EQ(byte(), test.mSecond);

        // Nothing unread: a peer's byte is taken and not sent back.
        Send(object, kState, Bytes({test.mFromPeer}));
        RunEvents();
        Tick();
        EXPECT_EQ(byte(), test.mFromPeer);
        EXPECT_EQ(Heard(kState).size(), 2u);
        mListener->mReceived.clear();
    }
}

TEST_F(SwitchDriverTest, APageChangeAfterAReceivedStateIsSentByTheFirstTick)
{
    tBoolean driver(nullptr, "Driver Test Early Change", 50, true);
    Listen(driver.GetAudioObject(), kState);
    Send(driver.GetAudioObject(), kState, Bytes({1}));
    RunEvents();
    ASSERT_TRUE(driver.GetValue());
    // Before the net object's first tick, as on a busy start.
    driver.setValue(false);
    Tick();
    EXPECT_EQ(Heard(kState), (std::vector<QByteArray>{Bytes({0})}));
}

// A page may set a driver in the same moment it is made and linked (a press on a page just
// opened, a state restored by its constructor): that change reaches the subscribers, while the
// value the driver was made with is the starting state and is not sent.
TEST_F(SwitchDriverTest, AChangeBeforeTheFirstTickIsSentAndTheStartingValueIsNot)
{
    struct sCase
    {
        const char* mWhat;
        std::function<std::unique_ptr<cQtSwitchDriverBase>()> mMake;
        std::function<void(cQtSwitchDriverBase&)> mChange;
        UBYTE mSent;
    };
    const sCase cases[] = {
        {"boolean", [] { return std::make_unique<tBoolean>(nullptr, "Driver Test Early Press", 50, true); },
         [](cQtSwitchDriverBase& driver) { static_cast<tBoolean&>(driver).setValue(true); }, 1},
        {"integer", [] { return std::make_unique<tInteger>(nullptr, "Driver Test Early Press", 50, true); },
         [](cQtSwitchDriverBase& driver) { static_cast<tInteger&>(driver).setValue(44); }, 44},
        {"list box",
         [] { return std::make_unique<tList>(nullptr, "Driver Test Early Press", QList<UBYTE>{10, 20, 30}, 50); },
         [](cQtSwitchDriverBase& driver) { static_cast<tList&>(driver).SetCurrentIndex(2); }, 30},
    };
    for (const sCase& row : cases)
    {
        std::unique_ptr<cQtSwitchDriverBase> driver = row.mMake();
        Listen(driver->GetAudioObject(), kState);
        Settle();
        EXPECT_TRUE(Heard(kState).empty()) << row.mWhat << ": the starting value";
        driver.reset();

        driver = row.mMake();
        Listen(driver->GetAudioObject(), kState);
        row.mChange(*driver);
        Tick();
        DeliverAll();
        EXPECT_EQ(Heard(kState), (std::vector<QByteArray>{Bytes({row.mSent})})) << row.mWhat;
        Settle();
        EXPECT_EQ(Heard(kState).size(), 1u) << row.mWhat << ": sent once";
        driver.reset();
        Forget();
    }
}

TEST_F(SwitchDriverTest, ABooleanOtherThanZeroOrOneReadsTrueWithItsTrace)
{
    tBoolean driver(nullptr, "Driver Test Odd Boolean", 50, true);
    QSignalSpy changed(&driver, &tBoolean::valueChanged);
    Send(driver.GetAudioObject(), kState, Bytes({2}));
    RunEvents();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    const std::string errors = CaptureErrors([&] { EXPECT_TRUE(driver.GetValue()); });
    EXPECT_TRUE(Contains(errors, "Bad conversion to boolean for UBYTE with value 0x2")) << errors;
    const std::string shortState = CaptureErrors([&] { Send(driver.GetAudioObject(), kState, QByteArray()); });
    EXPECT_TRUE(Contains(shortState, "Short message 0x1000")) << shortState;
}

TEST_F(SwitchDriverTest, ADriverOffTheTickScanOnlyReceives)
{
    tBoolean driver(nullptr, "Driver Test Receiver", 50, false);
    Listen(driver.GetAudioObject(), kState);
    driver.setValue(true);
    Settle();
    EXPECT_TRUE(Heard(kState).empty());
    Send(driver.GetAudioObject(), kState, Bytes({0}));
    EXPECT_FALSE(driver.GetValue());
}

TEST_F(SwitchDriverTest, AnUnnamedBooleanIgnoresLinks)
{
    tBoolean driver(nullptr, nullptr, 50, true);
    const std::string errors = CaptureErrors([&] {
        driver.Link("Probe Engine Mute", kState, 0, 1, true);
        driver.ReverseLink("Probe Engine Mute", kState, 0, 1, true);
    });
    EXPECT_EQ(gSystemBuilder->GetQueued(), 0u);
    EXPECT_EQ(errors, "");
    driver.setValue(true);
    EXPECT_TRUE(driver.GetValue()) << "the value works without a net object";
}

TEST_F(SwitchDriverTest, TheIntegerComparesTheWholeValueAndKeepsItsLowByte)
{
    tInteger driver(nullptr, "Driver Test Mode", 50, true);
    Listen(driver.GetAudioObject(), kState);
    Tick();
    driver.setValue(44);
    QSignalSpy changed(&driver, &tInteger::ValueChanged);
    driver.setValue(300);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 300);
    EXPECT_EQ(driver.GetIntegerValue(), 44);
    EXPECT_EQ(driver.property("integerValue").toInt(), 44);
    driver.setValue(44);
    EXPECT_EQ(changed.count(), 1);
    Tick();
    EXPECT_EQ(Heard(kState), (std::vector<QByteArray>{Bytes({44})}));
    Send(driver.GetAudioObject(), kState, Bytes({7}));
    RunEvents();
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toInt(), 7);
}

TEST_F(SwitchDriverTest, TheListBoxSelectsByIndexAndValue)
{
    tList driver(nullptr, "Driver Test List", {10, 20, 30}, 50);
    EXPECT_EQ(driver.GetCurrentIndex(), 0);
    EXPECT_EQ(driver.GetValue(), 10);
    EXPECT_EQ(driver.GetPosition(), 0);
    QSignalSpy index(&driver, &tList::CurrentIndexChanged);
    QSignalSpy value(&driver, &tList::ValueChanged);
    driver.SetValue(25);
    EXPECT_EQ(driver.GetValue(), 10) << "a value in no entry is ignored";
    driver.SetCurrentIndex(2);
    EXPECT_EQ(driver.GetValue(), 30);
    EXPECT_EQ(driver.GetPosition(), 512);
    EXPECT_EQ(index.count(), 1);
    EXPECT_EQ(value.count(), 0) << "the tick sends it; no value signal";
    driver.SetCurrentIndex(7);
    EXPECT_EQ(driver.GetValue(), 0) << "an index without an entry selects 0";
    EXPECT_EQ(driver.GetCurrentIndex(), -1);
    driver.SetValue(20);
    EXPECT_EQ(driver.GetCurrentIndex(), 1);
    EXPECT_EQ(value.count(), 1);

    // Received: kept even when in no entry.
    Send(driver.GetAudioObject(), kState, Bytes({25}));
    RunEvents();
    EXPECT_EQ(driver.GetValue(), 25);
    EXPECT_EQ(driver.GetCurrentIndex(), -1);
    EXPECT_EQ(driver.GetPosition(), tList::kNotInList);
    EXPECT_EQ(value.count(), 2);
    EXPECT_EQ(index.count(), 3);

    tList repeated(nullptr, nullptr, {10, 20, 10}, 50);
    repeated.SetCurrentIndex(1);
    repeated.SetCurrentIndex(2);
    EXPECT_EQ(repeated.GetValue(), 10);
    EXPECT_EQ(repeated.GetPosition(), 0);
    EXPECT_EQ(repeated.GetCurrentIndex(), 0) << "the first key holding 10";
}

TEST_F(SwitchDriverTest, DeltasStepThroughTheList)
{
    struct sStep
    {
        SWORD mDelta;
        int mPosition;
        int mIndex;
    };
    struct sCase
    {
        const char* mWhat;
        int mCount;
        int mStart;
        std::vector<sStep> mSteps;
    };
    const sCase cases[] = {
        {"3 entries: step 6", 3, 0, {{21, 126, 0}, {2, 256, 1}, {-100, 0, 0}, {100, 512, 2}}},
        {"200 entries: step 256", 200, 5, {{1, 6 * 256, 6}, {-3, 3 * 256, 3}, {-10, 0, 0}}},
        {"1 entry: step 1", 1, 0, {{200, 0, 0}, {-5, 0, 0}}},
        {"86 entries: end to end in 85 units", 86, 0, {{84, 84 * 256, 84}, {1, 85 * 256, 85}}},
    };
    for (const sCase& row : cases)
    {
        QList<UBYTE> values;
        for (int i = 0; i < row.mCount; ++i)
        {
            values.append(UBYTE(i + 1));
        }
        tList driver(nullptr, "Driver Test Stepped List", values, 50);
        driver.SetCurrentIndex(row.mStart);
        for (const sStep& step : row.mSteps)
        {
            Send(driver.GetAudioObject(), kDelta, Word(UWORD(step.mDelta)));
            EXPECT_EQ(driver.GetPosition(), step.mPosition) << row.mWhat << ", delta " << step.mDelta;
            EXPECT_EQ(driver.GetCurrentIndex(), step.mIndex) << row.mWhat << ", delta " << step.mDelta;
        }
    }
}

TEST_F(SwitchDriverTest, AnEmptyListBoxIgnoresDeltas)
{
    tList driver(nullptr, "Driver Test Empty List", {}, 50);
    EXPECT_EQ(driver.GetValue(), 0);
    EXPECT_EQ(driver.GetCurrentIndex(), -1);
    QSignalSpy index(&driver, &tList::CurrentIndexChanged);
    for (SWORD delta : {SWORD(1), SWORD(-1), SWORD(300)})
    {
        Send(driver.GetAudioObject(), kDelta, Word(UWORD(delta)));
    }
    RunEvents();
    EXPECT_EQ(driver.GetValue(), 0);
    EXPECT_EQ(driver.GetCurrentIndex(), -1);
    EXPECT_EQ(driver.GetPosition(), 0);
    EXPECT_EQ(index.count(), 0);
    driver.AddValue(5);
    driver.AddValue(6);
    EXPECT_EQ(driver.GetCount(), 2);
    Send(driver.GetAudioObject(), kDelta, Word(100));
    EXPECT_EQ(driver.GetValue(), 6) << "filled later, it steps";
    driver.ClearValues();
    EXPECT_EQ(driver.GetCount(), 0);
}

TEST_F(SwitchDriverTest, EachDriverSignalsItsReadOnEveryDividerthTick)
{
    tBoolean boolean(nullptr, "Driver Test Read Boolean", 50, true);
    tInteger integer(nullptr, "Driver Test Read Integer", 50, true);
    tList list(nullptr, "Driver Test Read List", {1, 2}, 50);
    QSignalSpy booleanRead(&boolean, &tBoolean::SwitchRead);
    QSignalSpy integerRead(&integer, &tInteger::SwitchRead);
    QSignalSpy listRead(&list, &tList::SwitchRead);
    for (int tick = 0; tick < 49; ++tick)
    {
        Tick();
    }
    RunEvents();
    EXPECT_EQ(booleanRead.count() + integerRead.count() + listRead.count(), 0);
    Tick();
    RunEvents();
    EXPECT_EQ(booleanRead.count(), 1);
    EXPECT_EQ(integerRead.count(), 1);
    EXPECT_EQ(listRead.count(), 1);
}

TEST_F(SwitchDriverTest, ASecondNameKeepsTheFirstNetObject)
{
    struct sCase
    {
        const char* mWhat;
        std::function<std::unique_ptr<cQtSwitchDriverBase>()> mMake;
    };
    const sCase cases[] = {
        {"boolean", [] { return std::make_unique<tBoolean>(nullptr, "Driver Test First", 50, true); }},
        {"integer", [] { return std::make_unique<tInteger>(nullptr, "Driver Test First", 50, true); }},
        {"list box", [] { return std::make_unique<tList>(nullptr, "Driver Test First", QList<UBYTE>{1}, 50); }},
    };
    for (const sCase& row : cases)
    {
        std::unique_ptr<cQtSwitchDriverBase> driver = row.mMake();
        const cNetObject* const first = driver->GetAudioObject();
        const std::string errors = CaptureErrors([&] { driver->setNetObjectName("Driver Test Second"); });
        EXPECT_TRUE(Contains(errors, "Driver already has a net object")) << row.mWhat << errors;
        EXPECT_EQ(driver->GetAudioObject(), first) << row.mWhat;
        EXPECT_EQ(driver->netObjectName(), QString("Driver Test First")) << row.mWhat;
        EXPECT_EQ(gRegistryRouter->GetHandle("Driver Test Second"), kNoHandle) << row.mWhat;
        driver.reset();
        EXPECT_EQ(gRegistryRouter->GetHandle("Driver Test First"), kNoHandle) << row.mWhat;
    }
}
} // namespace
