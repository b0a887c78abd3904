// The controller unit lists beside the real unit finder, in a network namespace of this process's
// own, fed by announcements of the controllers' find strings sent from loopback addresses: a unit
// of the list's model is found and listed, one of another model leaves the list alone, and a silent
// one is lost and taken out. With them, the labels of the controllers' keys for every model.
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/NetworkNamespace.h"
#include "tests/Support/RecordingEventLogger.h"

#include "TouchScreen/Forms/Setup/IPController/IPCtlrAvailableUnitsList.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrSoftKeyAdvancedSetupForm.h"

#include "JVNet/QT/MultiUnitFinder.h"
#include "JVNet/QT/UnitFinderDatagram.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QUdpSocket>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Null when this process got a network namespace of its own, otherwise the reason it did not. It
// is set once in main, before the tests run, and read in SetUp.
const char* gOwnNetworkFailure = nullptr;

// Keeps the NULs inside a literal, at which a plain conversion from const char* would stop. The
// array length less the closing NUL is used: the "Stage Left" announcement is an array of 31 and
// gives 30 bytes. A digit from 0 to 7 straight after \0 in such a literal would be read as part of
// the escape.
template <size_t tLength>
QByteArray Raw(const char (&text)[tLength])
{
    return QByteArray(text, int(tLength - 1));
}

// Name and address are joined in list order, so one comparison checks both and the order as well.
std::vector<std::string> Names(const cIPCtlrAvailableUnitsList& list)
{
    std::vector<std::string> names;
    for (const cUnitInfo* unit : list.GetUnits()->toList())
    {
        names.push_back(unit->GetName().toStdString() + " " + unit->GetAddress().toString().toStdString());
    }
    return names;
}

// Each test gets a fresh finder, published through the global pointer, and lists that live until
// TearDown. Announcements travel through real sockets, so their effects have to be waited for with
// the event loop running.
class IPCtlrUnitListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (gOwnNetworkFailure != nullptr)
        {
            // Without its own namespace the test would share the loopback announcement port with
            // whatever else runs on the machine, and units found there would upset the counts.
            SKIP_WITHOUT_ISOLATION("no network namespace of its own: " << gOwnNetworkFailure);
        }
        cEventLoggerInterface::SetInstance(&mTraces);
        mFinder = std::make_unique<cMultiUnitFinder>();
        // The lists are not handed a finder when they are made, so the global is set before a test
        // can make one.
        gMultiUnitFinder = mFinder.get();
        for (const char* findString : cMultiUnitFinder::START_UP_FIND_STRINGS)
        {
            mFinder->StartFindingUnits(QString::fromLatin1(findString), false);
        }
    }
    void TearDown() override
    {
        // The lists go while the finder still exists, and the global is cleared before the finder
        // is deleted, so that it never points at a dead object.
        mLists.clear();
        gMultiUnitFinder = nullptr;
        mFinder.reset();
        cEventLoggerInterface::SetInstance(nullptr);
    }
    // The unit's address is not in the datagram: it is the address the sender is bound to, which
    // is how one process can pose as several units. Port 0 lets the system choose a free source
    // port. A failed assertion leaves only this helper; the test itself goes on.
    static void Announce(const char* address, const QByteArray& datagram)
    {
        QUdpSocket sender;
        ASSERT_TRUE(sender.bind(QHostAddress(QString::fromLatin1(address)), 0));
        ASSERT_EQ(sender.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost),
                                       nUnitFinderDatagram::kAnnouncementPort),
                  datagram.size());
    }
    // The lists are held by pointer, so a reference returned earlier stays valid when the vector
    // grows. The first test relies on this, still using cy6 after two more lists have been added.
    cIPCtlrAvailableUnitsList& List(eIPControllerManagerType model)
    {
        mLists.push_back(std::make_unique<cIPCtlrAvailableUnitsList>(model, cControlData(), nullptr));
        return *mLists.back();
    }

    cRecordingEventLogger mTraces;
    std::unique_ptr<cMultiUnitFinder> mFinder;
    std::vector<std::unique_ptr<cIPCtlrAvailableUnitsList>> mLists;
};

TEST_F(IPCtlrUnitListTest, EachListShowsTheUnitsOfItsModelAsTheyAreFoundAndLost)
{
    cIPCtlrAvailableUnitsList& cy6 = List(CY6_CONTROLLER);
    cIPCtlrAvailableUnitsList& gpio = List(GPIO_UNIT);
    EXPECT_EQ(cy6.GetFindString(), QString("CY 6 Find"));
    EXPECT_EQ(gpio.GetFindString(), QString("GPIO-8 Find"));
    EXPECT_EQ(cy6.GetUnits()->count(), 0);

    Announce("127.0.0.3", Raw("JV_UFV2\0CY 6 Find\0Stage Left\0\0"));
    ASSERT_TRUE(WaitUntil([&] { return cy6.GetUnits()->count() == 1; }));
    EXPECT_EQ(Names(cy6), std::vector<std::string>{"Stage Left 127.0.0.3"});
    EXPECT_EQ(gpio.GetUnits()->count(), 0);

    // Another model's unit, and a console: the CY6 list keeps its items as they were.
    const cUnitInfo* const kept = cy6.GetUnits()->at(0);
    Announce("127.0.0.4", Raw("JV_UFV2\0GPIO-8 Find\0Doors\0\0"));
    Announce("127.0.0.5", Raw("JV_UFV2\0Trelon Find\0Desk\0\0"));
    ASSERT_TRUE(WaitUntil([&] { return gpio.GetUnits()->count() == 1; }));
    // Comparing the pointer shows that the item was left in place. A list rebuilt with equal
    // contents would pass a check of names or count.
    EXPECT_EQ(cy6.GetUnits()->at(0), kept);
    EXPECT_EQ(Names(gpio), std::vector<std::string>{"Doors 127.0.0.4"});

    // A list made later starts with what the finder holds.
    cIPCtlrAvailableUnitsList& late = List(CY6_CONTROLLER);
    // Read without a wait: the list is filled while it is being constructed.
    EXPECT_EQ(Names(late), std::vector<std::string>{"Stage Left 127.0.0.3"});

    Announce("127.0.0.6", Raw("JV_UFV2\0CY 6 Find\0Stage Right\0\0"));
    ASSERT_TRUE(WaitUntil([&] { return cy6.GetUnits()->count() == 2; }));
    // Silent, the units are lost on the fifth tick after they were last seen, and taken out.
    for (int tick = 0; tick < cMultiUnitFinder::UNIT_LIFE_IN_TIMER_PERIODS; ++tick)
    {
        // The ticks are called directly and the event loop does not run between them, so no
        // announcement can renew a unit half-way. The checks after the loop need no wait, which
        // means the lists drop their units within the tick itself.
        mFinder->TimerFired();
    }
    EXPECT_EQ(cy6.GetUnits()->count(), 0);
    EXPECT_EQ(gpio.GetUnits()->count(), 0);
    EXPECT_EQ(late.GetUnits()->count(), 0);
    // Heard again, one is back.
    Announce("127.0.0.6", Raw("JV_UFV2\0CY 6 Find\0Stage Right\0\0"));
    ASSERT_TRUE(WaitUntil([&] { return cy6.GetUnits()->count() == 1; }));
    // Stage Left has stayed silent, so only the unit heard again returns, in both lists of its
    // model.
    EXPECT_EQ(Names(cy6), std::vector<std::string>{"Stage Right 127.0.0.6"});
    EXPECT_EQ(Names(late), std::vector<std::string>{"Stage Right 127.0.0.6"});
}

TEST_F(IPCtlrUnitListTest, AModelWithoutUnitsListsNothing)
{
    // Model 4 still has a find string, although the key labels below and the simulator's manager
    // paths refuse it.
    EXPECT_EQ(cIPCtlrAvailableUnitsList::FindStringOf(4), QString("CY 4 Find"));
    EXPECT_TRUE(cIPCtlrAvailableUnitsList::FindStringOf(5).isEmpty());
    EXPECT_TRUE(cIPCtlrAvailableUnitsList::FindStringOf(6).isEmpty());
    cIPCtlrAvailableUnitsList& none = List(eIPControllerManagerType(6));
    Announce("127.0.0.3", Raw("JV_UFV2\0CY 6 Find\0Stage Left\0\0"));
    // Nothing is expected to change in the list, so the wait is on the finder. Once it holds the
    // unit, an empty list means the unit was passed over and not merely late.
    ASSERT_TRUE(WaitUntil([&] { return mFinder->GetFoundUnits().size() == 1; }));
    EXPECT_EQ(none.GetUnits()->count(), 0);
}

// The labels come from a static function that needs no finder or network, so these tests run even
// where the unit list tests cannot.
class IPCtlrKeyLabelTest : public ::testing::Test
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mTraces); }
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }
    cRecordingEventLogger mTraces;
};

TEST_F(IPCtlrKeyLabelTest, EveryModelNamesItsKeys)
{
    // Layer and switch are indexes from 0, while the labels count from 1. A null mTrace means that
    // the case must trace no error at all.
    struct sCase
    {
        eIPControllerManagerType mModel;
        UBYTE mLayer;
        UWORD mSwitch;
        const char* mLabel;
        const char* mTrace;
    };
    // Switches are numbered row by row. On the CY6 the rows start at 0 (upper), 6 (lower) and 12
    // (layer), with view at 18, so switch 13 is layer key 13 - 12 + 1 = 2. On the CY8 they start
    // at 0, 8 and 16, with view at 22, so 21 is layer key 6. The GPIO unit has inputs from 0 and
    // outputs from 8, so 10 is output 3, and its labels carry no layer.
    const sCase cases[] = {
        {CY6_CONTROLLER, 1, 2, "Layer 2 - Upper Strip Key 3", nullptr},
        {CY6_CONTROLLER, 0, 6, "Layer 1 - Lower Strip Key 1", nullptr},
        {CY6_CONTROLLER, 1, 13, "Layer 2 - Layer Key 2", nullptr},
        {CY6_CONTROLLER, 5, 18, "Layer 6 - View Key", nullptr},
        {CY8_CONTROLLER, 0, 7, "Layer 1 - Upper Strip Key 8", nullptr},
        {CY8_CONTROLLER, 0, 9, "Layer 1 - Lower Strip Key 2", nullptr},
        {CY8_CONTROLLER, 2, 21, "Layer 3 - Layer Key 6", nullptr},
        {CY8_CONTROLLER, 2, 22, "Layer 3 - View Key", nullptr},
        {GPIO_UNIT, 0, 10, "GPO Out 3", nullptr},
        {GPIO_UNIT, 0, 15, "GPO Out 8", nullptr},
        {GPIO_UNIT, 0, 2, "GPI In 3", nullptr},
        {CY1_CONTROLLER, 0, 0, "Layer 1 - Invalid", "CY1 Doesnt have switches"},
        {eIPControllerManagerType(4), 3, 0, "Layer 4 - ", "Invalid manager type"},
    };
    for (const sCase& test : cases)
    {
        // The recorder is shared by the whole table, so it is emptied to let each case count its
        // own errors only.
        mTraces.Clear();
        EXPECT_EQ(cIPCtlrSoftKeyAdvancedSetupForm::GetSelectedSwitchLabelString(test.mModel, test.mLayer, test.mSwitch)
                      .toStdString(),
                  test.mLabel);
        // The total catches an error of another kind, which the count by text below would miss.
        EXPECT_EQ(mTraces.ErrorCount(), test.mTrace != nullptr ? 1u : 0u) << test.mLabel;
        if (test.mTrace != nullptr)
        {
            EXPECT_EQ(mTraces.CountErrors(test.mTrace), 1) << test.mLabel;
        }
    }
}
} // namespace

// A main of its own is needed because a Linux network namespace belongs to the calling thread and
// is passed on to threads started later; one that was already running would stay in the old
// network.
int main(int argc, char** argv)
{
    // First of all, while this is the only thread.
    gOwnNetworkFailure = MakeOwnNetwork();
    // The sockets and the event loop waits need an application object, and this one lives until
    // every test has run.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
