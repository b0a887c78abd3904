// The connection page's unit list beside the real unit finder, in a network namespace of this
// process's own, fed by announcements from loopback addresses: consoles are listed once each in the
// order found, other families never, a lost unit leaves only when address, name and family match,
// the unit the editor is connected to is left out, and the typed address is checked as text.
#include "tests/Support/DiscoveryTestHelpers.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/NetworkNamespace.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObject.h"
#include "JVNet/QT/MultiUnitFinder.h"
#include "JVNet/QT/UnitFinderDatagram.h"
#include "TouchScreen/Forms/Setup/ConnectionFormBackend.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QUdpSocket>

#include <memory>
#include <string>
#include <vector>

namespace
{
const char* gOwnNetworkFailure = nullptr;

using tRows = std::vector<std::string>;

class cConnectionUnitListTest : public cDiscoveryFixture
{
protected:
    void SetUp() override
    {
        if (gOwnNetworkFailure != nullptr)
        {
            SKIP_WITHOUT_ISOLATION("no network namespace of its own: " << gOwnNetworkFailure);
        }
        cDiscoveryFixture::SetUp();
        mFinder = std::make_unique<cMultiUnitFinder>();
        gMultiUnitFinder = mFinder.get();
        for (const char* findString : cMultiUnitFinder::START_UP_FIND_STRINGS)
        {
            mFinder->StartFindingUnits(QString::fromLatin1(findString), false);
        }
        mBackend = std::make_unique<cConnectionFormBackend>();
    }
    void TearDown() override
    {
        if (gOwnNetworkFailure != nullptr)
        {
            return;
        }
        mBackend.reset();
        cDiscovery::DeleteInstance();
        gMultiUnitFinder = nullptr;
        mFinder.reset();
        cDiscoveryFixture::TearDown();
    }

    static void Announce(const char* address, const char* findString, const char* name)
    {
        QByteArray datagram("JV_UFV2");
        datagram.append('\0').append(findString).append('\0').append(name).append('\0').append('\0');
        QUdpSocket sender;
        ASSERT_TRUE(sender.bind(QHostAddress(QString::fromLatin1(address)), 0));
        ASSERT_EQ(sender.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost),
                                       nUnitFinderDatagram::kAnnouncementPort),
                  datagram.size());
    }
    bool FinderHas(int count)
    {
        return WaitUntil([&] { return mFinder->GetFoundUnits().size() == count; });
    }
    tRows Rows() const
    {
        tRows rows;
        for (const cEditorUnitInfo* unit : mBackend->GetUnitList()->toList())
        {
            rows.push_back(unit->GetName().toStdString() + " " + unit->GetAddressText().toStdString());
        }
        return rows;
    }
    static sUnit Unit(const char* address, const char* name, const char* findString = "Trelon Find")
    {
        return sUnit{QHostAddress(QString::fromLatin1(address)), QString::fromLatin1(name),
                     QString::fromLatin1(findString), QString()};
    }
    // The editor connecting to host: the discovery object it reaches the unit through.
    static void ConnectingTo(const char* host)
    {
        cDiscovery::Instance()->ReplaceStageBoxDiscoveryObject(
            [host] {
                return new cStageBoxDiscoveryObject(ENABLE_LOCAL_OBJECTS, DONT_FORCE_LOCAL_CONNECTION,
                                                    cStageBoxDiscoveryObject::kObjectName, host, false,
                                                    cStageBoxDiscoveryObjectBase::DEFAULT_MAX_NUMBER_OF_DISCOVERY_RETRIES,
                                                    false, nullptr);
            });
    }

    std::unique_ptr<cMultiUnitFinder> mFinder;
    std::unique_ptr<cConnectionFormBackend> mBackend;
};

TEST_F(cConnectionUnitListTest, ConsolesAreListedOnceEachInTheOrderFoundAndOtherFamiliesNever)
{
    EXPECT_TRUE(Rows().empty());
    Announce("127.0.0.3", "Trelon Find", "Desk");
    Announce("127.0.0.4", "CY 6 Find", "Stage Left");
    Announce("127.0.0.5", "QRM Find", "Rack");
    ASSERT_TRUE(FinderHas(3));
    EXPECT_EQ(Rows(), tRows{"Desk 127.0.0.3"});
    // Heard again, the same unit stays one row; the same name elsewhere is another unit.
    Announce("127.0.0.3", "Trelon Find", "Desk");
    Announce("127.0.0.6", "Trelon Find", "Desk");
    Announce("127.0.0.7", "Trelon Find", "Monitors");
    ASSERT_TRUE(FinderHas(5));
    EXPECT_EQ(Rows(), (tRows{"Desk 127.0.0.3", "Desk 127.0.0.6", "Monitors 127.0.0.7"}));
    // Reported twice by the finder's signal, the row is not doubled.
    mBackend->UnitFound(Unit("127.0.0.3", "Desk"));
    EXPECT_EQ(Rows().size(), 3u);

    // Silent, they are lost on the finder's fifth tick and taken out; the rebuild starts from what
    // the finder still holds.
    for (int tick = 0; tick < cMultiUnitFinder::UNIT_LIFE_IN_TIMER_PERIODS; ++tick)
    {
        mFinder->TimerFired();
    }
    EXPECT_TRUE(Rows().empty());
    Announce("127.0.0.7", "Trelon Find", "Monitors");
    Announce("127.0.0.4", "CY 6 Find", "Stage Left");
    ASSERT_TRUE(FinderHas(2));
    mBackend->populateUnitsCombo();
    EXPECT_EQ(Rows(), tRows{"Monitors 127.0.0.7"});
}

TEST_F(cConnectionUnitListTest, ALostUnitLeavesOnlyWhenAddressNameAndFamilyAllMatch)
{
    Announce("127.0.0.3", "Trelon Find", "Desk");
    Announce("127.0.0.4", "Trelon Find", "Wings");
    ASSERT_TRUE(FinderHas(2));
    ASSERT_EQ(Rows().size(), 2u);
    mBackend->UnitLost(Unit("127.0.0.3", "Other"));
    mBackend->UnitLost(Unit("127.0.0.3", "Desk", "CY 6 Find"));
    mBackend->UnitLost(Unit("127.0.0.9", "Desk"));
    EXPECT_EQ(Rows(), (tRows{"Desk 127.0.0.3", "Wings 127.0.0.4"}));
    mBackend->UnitLost(Unit("127.0.0.3", "Desk"));
    EXPECT_EQ(Rows(), tRows{"Wings 127.0.0.4"});
}

TEST_F(cConnectionUnitListTest, TheUnitTheEditorConnectsToIsLeftOut)
{
    EXPECT_FALSE(mBackend->IsThisUnit(Unit("127.0.0.3", "Desk")));
    EXPECT_FALSE(mBackend->unitNameConflict("Desk"));
    // By address: the host connected to is that address.
    ConnectingTo("127.0.0.3");
    EXPECT_TRUE(mBackend->IsThisUnit(Unit("127.0.0.3", "Desk")));
    EXPECT_FALSE(mBackend->IsThisUnit(Unit("127.0.0.4", "Desk")));
    // The unit has not told its name yet: no name conflicts.
    EXPECT_FALSE(mBackend->unitNameConflict("Desk"));
    EXPECT_FALSE(mBackend->unitNameConflict(""));
    Announce("127.0.0.3", "Trelon Find", "Desk");
    Announce("127.0.0.4", "Trelon Find", "Wings");
    ASSERT_TRUE(FinderHas(2));
    EXPECT_EQ(Rows(), tRows{"Wings 127.0.0.4"});

    // By name: a unit named as the host is this one, wherever it answers from; the rebuild leaves
    // it out too, and lists the one that was connected before.
    ConnectingTo("Wings");
    EXPECT_TRUE(mBackend->IsThisUnit(Unit("127.0.0.8", "Wings")));
    mBackend->populateUnitsCombo();
    EXPECT_EQ(Rows(), tRows{"Desk 127.0.0.3"});
}

TEST(cConnectionAddressCheckTest, FourGroupsOfOneToThreeDigitsAndNothingElse)
{
    const cConnectionFormBackend backend;
    const struct
    {
        const char* mText;
        bool mValid;
    } kCases[] = {
        {"192.168.1.20", true},  {"999.999.999.999", true}, {"0.0.0.0", true},         {"192.168.1", false},
        {"192.168.1.20 ", false}, {" 192.168.1.20", false},  {"console.local", false},  {"192.168.1.20:51321", false},
        {"1921.168.1.20", false}, {"192.168.1.2000", false}, {"", false},               {"1.2.3.4.5", false},
        {"1a2.168.1.20", false},  {"192,168,1,20", false},
    };
    for (const auto& entry : kCases)
    {
        EXPECT_EQ(backend.isIPAddressValid(QString::fromLatin1(entry.mText)), entry.mValid) << entry.mText;
    }
}
} // namespace

int main(int argc, char** argv)
{
    // First of all, while this is the only thread.
    gOwnNetworkFailure = MakeOwnNetwork();
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
