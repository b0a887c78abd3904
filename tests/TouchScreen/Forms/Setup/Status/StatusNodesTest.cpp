// The tree's concrete nodes on real parts: expander nodes on a real touch-screen
// expander status manager fed the device status messages an engine sends, and
// the console and I/O-port nodes linked by the real system builder to peer
// objects that report sync, fans and RUV links as the engine's would.
#include "Common/KessrinStatusManagerParent.h"
#include "Common/TouchScreen/TouchScreenKessrinStatusManager.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIOptionCardManager.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "TouchScreen/Forms/Setup/Status/ConsoleSystemNode.h"
#include "TouchScreen/Forms/Setup/Status/IOPortSubsystemNode.h"
#include "TouchScreen/Forms/Setup/Status/IOPortSystemNode.h"
#include "TouchScreen/Forms/Setup/Status/KQSubsystemNode.h"
#include "TouchScreen/Forms/Setup/Status/KQSystemNode.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace
{
typedef cStatus S;
typedef cKessrinStatusManager tManager;

// The manager takes a parent to call back. Both callbacks stay empty because the tests read every
// outcome from the nodes.
class cParent : public cKessrinStatusManagerParent
{
public:
    void KessrinDeviceStatusChanging(tManager::eKessrinLocation, tManager::sKessrinDeviceStatus&) override {}
    void KessrinDeviceStatusChanged(tManager::eKessrinLocation, tManager::sKessrinDeviceStatus&) override {}
};

// One position's status as the engine's expander status object sends it.
struct sUnit
{
    // The defaults describe a healthy unit that is present, so a test sets only the field it is
    // about. This field must stay first: sUnit{false} is aggregate initialisation and sets the
    // first member alone, which is how the tests say "the unit has gone".
    bool mPresent = true;
    UBYTE mProductType = tManager::AUDIO_RACK_PRODUCT_KQ168;
    bool mLocked = true;
    bool mPSU1 = true;
    bool mPSU2 = true;
    bool mLinkA = true;
    bool mLinkB = true;
    UBYTE mUpdateState = 0;
    // Keep at least four entries here, because UnitMessage reads indexes 0 to 3 without a check.
    std::vector<UBYTE> mCards = {0, 0, 0, 0};
    bool mThru = false;
    UBYTE mAdditional = 0;
};

QByteArray UnitMessage(const sUnit& unit)
{
    // Bytes that are not set below stay zero. The offsets are the message's fixed layout, so a
    // field put one byte off would be read as another one.
    QByteArray bytes(32, 0);
    bytes[9] = char(unit.mPresent ? 1 : 0);
    bytes[10] = char(1);
    bytes[14] = char(unit.mUpdateState);
    bytes[15] = char(unit.mLocked ? 1 : 0);
    bytes[16] = char(unit.mPSU1 ? 1 : 0);
    bytes[17] = char(unit.mPSU2 ? 1 : 0);
    bytes[18] = char(unit.mLinkA ? 1 : 0);
    bytes[19] = char(unit.mLinkB ? 1 : 0);
    for (int card = 0; card < 4; ++card)
    {
        // The four cards fill bytes 22 to 25, right before the thru flag at 26.
        bytes[22 + card] = char(unit.mCards[size_t(card)]);
    }
    bytes[26] = char(unit.mThru ? 1 : 0);
    bytes[28] = char(unit.mAdditional);
    bytes[31] = char(unit.mProductType);
    return bytes;
}

QStringList Names(const StatusModel* list)
{
    QStringList names;
    // The list's order is kept, so a comparison with a QStringList checks the order of the rows or
    // messages as well as their names.
    for (const cStatus* status : *list)
    {
        names << status->GetName();
    }
    return names;
}

// An engine object that reports values to whoever the builder linked to it.
class cPeer : public cNetObject
{
public:
    explicit cPeer(const char* name) : cNetObject(name, 8) {}
    ~cPeer() override { Unregister(); }
    // Sends to the linked objects, then polls and runs the Qt events before it returns, so a test
    // can check the node on the next line. Call MakeLinks first: until the builder has linked a
    // node to this peer, the report has no one to reach.
    void Report(UWORD method, const QByteArray& bytes)
    {
        cJVNetMessage message;
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(bytes.constData()), UWORD(bytes.size()));
        InformOtherObjects(message);
        gRegistryRouter->SyscallPoll();
        QCoreApplication::processEvents();
    }
};

class StatusNodesTest : public cRegistryWithBuilderFixture
{
protected:
    // The Qt application comes first because the nodes' changes travel as Qt events. The option
    // cards come before the expander manager, which takes a raw pointer to them.
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cRegistryWithBuilderFixture::SetUp();
        mOptionCards = std::make_unique<cUIOptionCardManager>(std::string(), nullptr);
        mOptionCards->SetSocketManager(&mSockets);
        mManager = std::make_unique<cTouchScreenKessrinStatusManager>(
            &mParent, tManager::KESSRIN_LOCATION_IO_PORT_1, "TouchScreen StageBox Port B Kessrin Status Manager, 1",
            QList<cSocket::eSocketLocation>{cSocket::SOCKET_LOCATION_IO_PORT_1}, &mSockets, mOptionCards.get());
    }
    // Goes from user to used: the nodes hold the manager's pointer and the manager holds the
    // option cards'. Events still queued are run before the base fixture takes down the registry.
    void TearDown() override
    {
        mTree.reset();
        mManager.reset();
        mOptionCards.reset();
        QCoreApplication::processEvents();
        cRegistryWithBuilderFixture::TearDown();
    }

    // The position is added to the parameter number. A pair takes two positions, so 0 and 1 are KQ
    // 1 primary and secondary, 2 is KQ 2 primary, 4 is KQ 3 primary, and 8, after the four pairs,
    // is the primary hub. The events are run too, so the node has heard of the change on return.
    void Send(UBYTE position, const sUnit& unit)
    {
        Deliver(kLocalConnection, 0x4003, mManager->GetHandle(), UWORD(PARAMETER_BASE + position), UnitMessage(unit));
        QCoreApplication::processEvents();
    }
    // Sends three bytes: ReportCard(0, 17) gives 1, 0, 17. The tests below see ID 17 as the giga
    // RUV card and ID 25 as the fibre RUV card.
    void ReportCard(UBYTE slot, UBYTE cardID)
    {
        Deliver(kLocalConnection, 0x4004, mOptionCards->GetHandle(), PARAMETER_BASE,
                QByteArray(1, char(1)) + char(slot) + char(cardID));
        QCoreApplication::processEvents();
    }
    // Delivers messages until the builder is idle with an empty queue, as one link may need
    // several exchanges. The bound on the rounds keeps a builder that never settles from hanging
    // the test, and the last delivery hands over what the final round left behind.
    static void MakeLinks()
    {
        for (int round = 0; round < 100000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++round)
        {
            DeliverAll();
        }
        DeliverAll();
    }
    // A pair of positions as the trees make them.
    cKQSystemNode* Pair(tManager::eKessrinDevice primary)
    {
        // The secondary's device number is the primary's plus one. The primary is made first
        // because it is the secondary's parent; the tree is the primary's parent, so no test
        // deletes either node.
        auto* const node = new cKQSystemNode(mManager.get(), primary, mTree.get());
        node->AddChainedChild(new cKQSystemNode(mManager.get(), tManager::eKessrinDevice(primary + 1), node));
        return node;
    }

    // The order of these members matters: each is used by ones declared after it, and C++ destroys
    // them in reverse, so the tree goes first even if TearDown has not reset it.
    cParent mParent;
    cSocketManager mSockets{nullptr, cSocketManager::NO_SOCKETS};
    std::unique_ptr<cUIOptionCardManager> mOptionCards;
    std::unique_ptr<cTouchScreenKessrinStatusManager> mManager;
    std::unique_ptr<cSystemNode> mTree = std::make_unique<cSystemNode>("Tree", "", nullptr);
};

// ---------------------------------------------------------------- expanders

TEST_F(StatusNodesTest, APositionThatNeverHadAUnitStaysInvisibleAndOk)
{
    // The name "Disconnected" does not by itself mean that a unit was lost: a node that never had
    // one bears it too. It is GetExistance that tells the two apart, as DoesntExist or Existed.
    cKQSystemNode* const node = Pair(tManager::KQ_2_PRIMARY);
    EXPECT_FALSE(node->visible());
    EXPECT_EQ(node->GetName(), "Disconnected");
    EXPECT_EQ(node->GetSubtitle(), "KQ 2 Primary");
    EXPECT_EQ(node->combinedStatus(), S::DEVICE_OK);
    // A loss that was never a presence is nothing.
    Send(2, sUnit{false});
    EXPECT_EQ(node->GetExistance(), cSystemNode::DoesntExist);
}

TEST_F(StatusNodesTest, AUnitThatLeavesIsShownDisconnectedAndComesBackReconnected)
{
    // Follows one node from DoesntExist to Exists, Existed and back to Exists. Only the return
    // from Existed leaves a "Device reconnected" message; the first arrival is silent.
    cKQSystemNode* const node = Pair(tManager::KQ_1_PRIMARY);
    QSignalSpy visible(node, &cSystemNode::visibleChanged);
    Send(0, sUnit{});
    EXPECT_EQ(node->GetExistance(), cSystemNode::Exists);
    EXPECT_TRUE(node->visible());
    // At least one signal is asked for, not exactly one, so a repeated notification does not fail
    // the test.
    EXPECT_GE(visible.count(), 1);
    EXPECT_EQ(node->GetName(), "KQ168");
    EXPECT_TRUE(node->GetMessages()->isEmpty()) << Names(node->GetMessages()).join(", ").toStdString();
    EXPECT_EQ(node->combinedStatus(), S::DEVICE_OK);

    sUnit linkDown;
    linkDown.mLinkB = false;
    Send(0, linkDown);
    EXPECT_EQ(Names(node->GetMessages()), QStringList{"Link B down"});

    Send(0, sUnit{false});
    EXPECT_EQ(node->GetExistance(), cSystemNode::Existed);
    EXPECT_TRUE(node->visible());
    EXPECT_EQ(node->combinedStatus(), S::DEVICE_ERROR);
    // Looks for this one message among whatever else the loss may leave in the list.
    EXPECT_TRUE(Names(node->GetMessages()).contains("Device disconnected"));
    EXPECT_EQ(node->GetName(), "Disconnected");

    Send(0, sUnit{});
    EXPECT_EQ(node->GetExistance(), cSystemNode::Exists);
    // The whole list is compared here: the return must also have removed "Device disconnected" and
    // the earlier "Link B down".
    EXPECT_EQ(Names(node->GetMessages()), QStringList{"Device reconnected"});
    EXPECT_EQ(node->combinedStatus(), S::DEVICE_INFORMATION);
}

TEST_F(StatusNodesTest, DismissingADisconnectedPrimaryClearsItsDisconnectedSecondaryToo)
{
    cKQSystemNode* const primary = Pair(tManager::KQ_1_PRIMARY);
    cKQSystemNode* const secondary = primary->GetChainedChild();
    Send(0, sUnit{});
    Send(1, sUnit{});
    // Both units have to be in the Existed state before the dismissal, since a unit that is still
    // present is not dismissed, as the next test shows.
    Send(0, sUnit{false});
    Send(1, sUnit{false});
    ASSERT_EQ(primary->GetExistance(), cSystemNode::Existed);
    ASSERT_EQ(secondary->GetExistance(), cSystemNode::Existed);
    primary->dismissDisconnectedNode();
    EXPECT_EQ(primary->GetExistance(), cSystemNode::DoesntExist);
    EXPECT_EQ(secondary->GetExistance(), cSystemNode::DoesntExist);
    EXPECT_TRUE(primary->GetMessages()->isEmpty());
    EXPECT_TRUE(secondary->GetMessages()->isEmpty());
    EXPECT_FALSE(primary->visible());
    EXPECT_EQ(primary->combinedStatus(), S::DEVICE_OK);
}

TEST_F(StatusNodesTest, DismissingTheLastUnitOfACascadeClearsTheLinkToIt)
{
    // The primary's link B is what leads to the secondary here. When the secondary goes, the
    // primary keeps an error on that link although it is itself present.
    cKQSystemNode* const primary = Pair(tManager::KQ_1_PRIMARY);
    cKQSystemNode* const secondary = primary->GetChainedChild();
    Send(0, sUnit{});
    Send(1, sUnit{});
    sUnit cascadeDown;
    cascadeDown.mLinkB = false;
    Send(0, cascadeDown);
    Send(1, sUnit{false});
    ASSERT_EQ(primary->GetLinkStatus()->GetStatusB(), S::DEVICE_ERROR);
    // The primary is still there: dismissing it stops at once.
    primary->dismissDisconnectedNode();
    EXPECT_EQ(secondary->GetExistance(), cSystemNode::Existed);
    // Dismissing the secondary reaches back to the primary: its link B turns from DEVICE_ERROR to
    // DEVICE_UNKNOWN_REDUNDANT, which does not count as a fault, so the primary's combined status
    // is OK again.
    secondary->dismissDisconnectedNode();
    EXPECT_EQ(secondary->GetExistance(), cSystemNode::DoesntExist);
    EXPECT_EQ(primary->GetLinkStatus()->GetStatusB(), S::DEVICE_UNKNOWN_REDUNDANT);
    EXPECT_EQ(primary->combinedStatus(), S::DEVICE_OK);
}

TEST_F(StatusNodesTest, AManagerReleasedWhileItsChangesAreQueuedLeavesTheNodeWithoutAUnit)
{
    cKQSystemNode* const node = Pair(tManager::KQ_1_PRIMARY);
    Send(0, sUnit{});
    ASSERT_EQ(node->GetName(), "KQ168");
    // A change told, then the manager goes (as the holder unloads it) before the node hears of it.
    sUnit kq32;
    kq32.mProductType = tManager::AUDIO_RACK_PRODUCT_KQ32;
    // Uses Deliver and not Send, because Send would run the Qt events at once and nothing would be
    // left in the queue when the manager is destroyed.
    Deliver(kLocalConnection, 0x4003, mManager->GetHandle(), PARAMETER_BASE, UnitMessage(kq32));
    mManager.reset();
    QCoreApplication::processEvents();
    // The queued change must not make the node read the destroyed manager's data. It ends with no
    // status and no type, neither the old KQ168 nor the announced KQ32.
    EXPECT_EQ(node->GetDeviceStatus(), nullptr);
    EXPECT_EQ(node->GetUnitType(), tManager::AUDIO_RACK_PRODUCT_NONE);
}

struct sRowCase
{
    // Used as the test's name suffix, so it must be unique in its table and made of letters,
    // digits or underscores, as GoogleTest requires.
    const char* mName;
    UBYTE mProductType;
    QStringList mRows;
};

// The rows are listed in display order. Of these five products only the KQ32 has a Power row, and
// the dual master has no row at all.
const sRowCase kRowCases[] = {
    {"KQ32ListsLinkPowerAndAudioSync", tManager::AUDIO_RACK_PRODUCT_KQ32, {"Link", "Power", "Audio Sync Lock"}},
    {"PZ4816ListsAudioSyncOnly", tManager::AUDIO_RACK_PRODUCT_PZ4816, {"Audio Sync Lock"}},
    {"OW2412ListsLinkOnly", tManager::AUDIO_RACK_PRODUCT_OW2412, {"Link"}},
    {"UlvrinListsNothing", tManager::AUDIO_RACK_PRODUCT_PZ_DUAL_MASTER, {}},
    {"KQ168ListsLinkAndAudioSync", tManager::AUDIO_RACK_PRODUCT_KQ168, {"Link", "Audio Sync Lock"}},
};

class ExpanderRowsTest : public StatusNodesTest, public ::testing::WithParamInterface<sRowCase>
{
};

TEST_P(ExpanderRowsTest, ShowsTheRowsOfItsProduct)
{
    cKQSystemNode* const node = Pair(tManager::KQ_3_PRIMARY);
    sUnit unit;
    unit.mProductType = GetParam().mProductType;
    // Position 4 is the third pair's primary, as each of the two pairs before it takes two
    // positions.
    Send(4, unit);
    EXPECT_EQ(Names(node->GetStatuses()), GetParam().mRows);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpanderRowsTest, ::testing::ValuesIn(kRowCases),
                         [](const ::testing::TestParamInfo<sRowCase>& info) { return info.param.mName; });

TEST_F(StatusNodesTest, TheSecondaryOfAPairShowsLinkAOnly)
{
    cKQSystemNode* const primary = Pair(tManager::KQ_1_PRIMARY);
    // No unit has been sent, so whether a node has a link B is settled by its place in the pair
    // and not by a unit's report.
    EXPECT_TRUE(primary->GetLinkStatus()->HasRedundant());
    EXPECT_FALSE(primary->GetChainedChild()->GetLinkStatus()->HasRedundant());
}

TEST_F(StatusNodesTest, AUnitBackWithinTheUpdateWindowKeepsItsTabWithoutAMessage)
{
    cKQSystemNode* const node = Pair(tManager::KQ_1_PRIMARY);
    Send(0, sUnit{});
    sUnit updating;
    updating.mUpdateState = cKQSystemNode::FIRMWARE_UPDATE_STARTED;
    // While the update runs, its row replaces the product's own rows. The two spaces at the end of
    // the row's name are part of the text compared.
    Send(0, updating);
    EXPECT_TRUE(node->IsUpdating());
    EXPECT_EQ(Names(node->GetStatuses()), QStringList{"Updating...  "});
    EXPECT_EQ(node->combinedStatus(), S::DEVICE_UPDATING);
    updating.mPresent = false;
    // A loss during an update starts the reconnect timer and leaves the node at Exists. Outside an
    // update the same message would move it to Existed with an error.
    Send(0, updating);
    EXPECT_TRUE(node->IsReconnectTimerRunning());
    EXPECT_EQ(node->GetExistance(), cSystemNode::Exists);
    updating.mPresent = true;
    Send(0, updating);
    EXPECT_FALSE(node->IsReconnectTimerRunning());
    sUnit done;
    done.mUpdateState = cKQSystemNode::FIRMWARE_UPDATE_COMPLETE;
    // Completion ends the updating state and adds the message, but the update row stays on top of
    // the product rows until a report with update state 0 arrives.
    Send(0, done);
    EXPECT_FALSE(node->IsUpdating());
    EXPECT_EQ(Names(node->GetMessages()), QStringList{"Firmware Updated"});
    // The updating row stays until the unit reports no update at all.
    EXPECT_EQ(Names(node->GetStatuses()), (QStringList{"Updating...  ", "Link", "Audio Sync Lock"}));
    Send(0, sUnit{});
    EXPECT_EQ(Names(node->GetStatuses()), (QStringList{"Link", "Audio Sync Lock"}));
    EXPECT_EQ(node->combinedStatus(), S::DEVICE_OK);
}

TEST_F(StatusNodesTest, AUnitGoneForSixSecondsAfterAnUpdateLosesItsTab)
{
    cKQSystemNode* const node = Pair(tManager::KQ_1_PRIMARY);
    Send(0, sUnit{});
    sUnit updating;
    updating.mUpdateState = cKQSystemNode::FIRMWARE_UPDATE_STARTED;
    Send(0, updating);
    updating.mPresent = false;
    Send(0, updating);
    ASSERT_TRUE(node->IsReconnectTimerRunning());
    // The timer's settings are checked and its handler is then called directly, so the test need
    // not wait out the interval.
    QTimer* const timer = node->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), cKQSystemNode::kReconnectMilliseconds);
    EXPECT_TRUE(timer->isSingleShot());
    // What the timer runs when the six seconds are up.
    node->DidntReconnectAfterUpdate();
    // The node goes straight to DoesntExist, not to Existed, so no disconnected tab or message is
    // left for the user to dismiss.
    EXPECT_EQ(node->GetExistance(), cSystemNode::DoesntExist);
    EXPECT_FALSE(node->visible());
    EXPECT_FALSE(node->IsUpdating());
    EXPECT_TRUE(node->GetMessages()->isEmpty());
}

TEST_F(StatusNodesTest, AnAcknowledgedLinkFaultStaysOutUntilTheLinkIsUpAgain)
{
    cKQSystemNode* const node = Pair(tManager::KQ_1_PRIMARY);
    Send(0, sUnit{});
    sUnit down;
    down.mLinkB = false;
    Send(0, down);
    ASSERT_EQ(node->combinedStatus(), S::DEVICE_ERROR);
    // Acknowledging the fault does not make the link OK: it becomes DEVICE_UNKNOWN_REDUNDANT,
    // which leaves the combined status clean. Only the later report with link B up brings
    // DEVICE_OK.
    node->acknowledgeMessage(node->GetLinkStatus()->GetBFaultMessage());
    EXPECT_EQ(node->GetLinkStatus()->GetStatusB(), S::DEVICE_UNKNOWN_REDUNDANT);
    EXPECT_EQ(node->combinedStatus(), S::DEVICE_OK);
    Send(0, sUnit{});
    EXPECT_EQ(node->GetLinkStatus()->GetStatusB(), S::DEVICE_OK);
    EXPECT_TRUE(node->GetMessages()->isEmpty());
}

struct sDescriptionCase
{
    const char* mName;
    sUnit mUnit;
    const char* mDescription;
};

// Fields without a parameter keep sUnit's healthy defaults, so each description depends only on
// the type, cards, thru flag and additional byte.
sUnit Unit(UBYTE type, std::vector<UBYTE> cards, bool thru, UBYTE additional)
{
    sUnit unit;
    unit.mProductType = type;
    unit.mCards = std::move(cards);
    unit.mThru = thru;
    unit.mAdditional = additional;
    return unit;
}

// The line breaks are part of what is tested: the KQ32 text ends with one, the KQ168 text begins
// with one and the KQ88 text is nothing else. The thru flag picks the mode, Cascade when true and
// Redundant when false. For the KQ012 the single additional byte, here 7, yields both switch
// states and the sample rate.
const sDescriptionCase kDescriptions[] = {
    {"KQ32ListsItsFourSlotsAndEndsWithALineBreak", Unit(tManager::AUDIO_RACK_PRODUCT_KQ32, {0, 0, 0, 0}, false, 0),
     "Slot 1: Not Fitted\nSlot 2: Not Fitted\nSlot 3: Not Fitted\nSlot 4: Not Fitted\n"},
    {"KQ168BeginsWithALineBreak", Unit(tManager::AUDIO_RACK_PRODUCT_KQ168, {0, 0, 0, 0}, false, 0),
     "\nMode: Redundant"},
    {"KQ164InCascade", Unit(tManager::AUDIO_RACK_PRODUCT_KQ164, {0, 0, 0, 0}, true, 0), "\nMode: Cascade"},
    {"KQ012ReadsItsSwitchesAndRate", Unit(tManager::AUDIO_RACK_PRODUCT_KQ012, {0, 0, 0, 0}, false, 4 + 3),
     "Switch 1 Status: AES Out\nSwitch 2 Status: Line Out\nSample Rate: 44.1k\n\nMode: Redundant"},
    {"KQ88IsALineBreak", Unit(tManager::AUDIO_RACK_PRODUCT_KQ88, {0, 0, 0, 0}, false, 0), "\n"},
    {"OtherTypesHaveNone", Unit(tManager::AUDIO_RACK_PRODUCT_OW84, {0, 0, 0, 0}, false, 0), ""},
};

class DescriptionTest : public StatusNodesTest, public ::testing::WithParamInterface<sDescriptionCase>
{
};

TEST_P(DescriptionTest, DescribesTheUnit)
{
    cKQSystemNode* const node = Pair(tManager::KQ_1_PRIMARY);
    Send(0, GetParam().mUnit);
    // Converted to std::string so that the comparison with the C string is by content and a
    // failure prints readable text.
    EXPECT_EQ(node->GetDescription().toStdString(), GetParam().mDescription);
}

INSTANTIATE_TEST_SUITE_P(Cases, DescriptionTest, ::testing::ValuesIn(kDescriptions),
                         [](const ::testing::TestParamInfo<sDescriptionCase>& info) { return info.param.mName; });

TEST_F(StatusNodesTest, TheUlvrinSubsystemHasAHubWithFourPairsAndADirectPair)
{
    cKQSubsystemNode subsystem(mManager.get(), {tManager::KQ_1_PRIMARY, tManager::KQ_2_PRIMARY,
                                                tManager::KQ_3_PRIMARY, tManager::KQ_4_PRIMARY},
                               nullptr);
    ASSERT_EQ(subsystem.GetChildren()->count(), 2);
    // The hub is the first child and the direct pair the second. qobject_cast gives null for any
    // other type, hence the assertions before use.
    auto* const hub = qobject_cast<cKQSystemNode*>(subsystem.GetChildren()->at(0));
    auto* const direct = qobject_cast<cKQSystemNode*>(subsystem.GetChildren()->at(1));
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(hub->GetDevice(), tManager::PRIMARY_HUB);
    ASSERT_EQ(hub->GetChildren()->count(), 4);
    // Four pairs flatten to eight nodes, because each primary brings its chained secondary. The
    // direct pair below watches KQ 1 as well, the same position as the hub's first pair.
    EXPECT_EQ(hub->GetFlattenedChildren()->count(), 8);
    EXPECT_EQ(direct->GetDevice(), tManager::KQ_1_PRIMARY);
    EXPECT_EQ(direct->GetChainedChild()->GetDevice(), tManager::KQ_1_SECONDARY);
    EXPECT_FALSE(subsystem.visible());
    QSignalSpy visible(&subsystem, &cSystemNode::visibleChanged);
    // The hub's position follows the eight pair positions 0 to 7. Its arrival alone is enough to
    // make the whole subsystem visible.
    Send(8, Unit(tManager::AUDIO_RACK_PRODUCT_KQ_HUB, {0, 0, 0, 0}, false, 0));
    EXPECT_TRUE(subsystem.visible());
    EXPECT_GE(visible.count(), 1);
    EXPECT_EQ(hub->GetName(), "KQ Hub");
}

// ---------------------------------------------------------------- console and I/O ports

TEST_F(StatusNodesTest, TheConsoleFollowsTheSyncSourceAndTheFanManagerItIsLinkedTo)
{
    // The builder finds the peers by these names, so they must match what the console asks for. A
    // changed name would leave the console unlinked and the reports unheard.
    cPeer pll("PLL Locked Source");
    cPeer fans("Fan Manager");
    auto* const console = new cConsoleSystemNode("Le Home Screen Pendrix Status", eUnitType(1), mTree.get());
    MakeLinks();
    EXPECT_EQ(console->GetName(), "Console");
    EXPECT_EQ(console->GetSubtitle(), "Tarquel");
    EXPECT_EQ(console->objectName(), "Pendrix Status");
    EXPECT_EQ(Names(console->GetStatuses()), QStringList{"Audio Sync Lock"});

    pll.Report(PARAMETER_BASE, Bytes({1}));
    EXPECT_EQ(console->GetAudioSyncStatus()->GetStatusA(), S::DEVICE_OK);
    pll.Report(PARAMETER_BASE, Bytes({0}));
    EXPECT_EQ(Names(console->GetMessages()), QStringList{"Audio Sync Lock lost"});
    EXPECT_EQ(console->combinedStatus(), S::DEVICE_ERROR);

    // The bytes are the fan's index and whether it is stalled. The index counts from zero and the
    // row from one, so {1, 1} shows as "Fan 2".
    fans.Report(PARAMETER_BASE, Bytes({1, 1}));
    EXPECT_EQ(Names(console->GetStatuses()), (QStringList{"Audio Sync Lock", "Fan 2"}));
    EXPECT_TRUE(Names(console->GetMessages()).contains("Fan 2 stalled"));
    // Recovery removes the fan's row and puts the "recovered" message in place of the "stalled"
    // one, so the two never stand together.
    fans.Report(PARAMETER_BASE, Bytes({1, 0}));
    EXPECT_EQ(Names(console->GetStatuses()), QStringList{"Audio Sync Lock"});
    EXPECT_TRUE(Names(console->GetMessages()).contains("Fan 2 recovered"));
    EXPECT_FALSE(Names(console->GetMessages()).contains("Fan 2 stalled"));
}

TEST_F(StatusNodesTest, OfflineTheConsoleLinksNoFanManagerAndShowsNoFan)
{
    cUIManagerHolder::CreateInstance();
    // Emitting the holder's signal is how the test puts it into offline mode. This comes before
    // the console is built, and the assertion below confirms that it took effect.
    emit cUIManagerHolder::Instance()->isOfflineEditorChanged(true);
    ASSERT_TRUE(cUIManagerHolder::Instance()->IsOfflineEditor());
    {
        // The inner block destroys the console and then its peers before the holder is deleted
        // below.
        cPeer pll("PLL Locked Source");
        cPeer fans("Fan Manager");
        cConsoleSystemNode console("Le Home Screen Pendrix Status", eUnitType(1), nullptr);
        MakeLinks();
        // With a link to the fan manager this report would give a stalled "Fan 1"; here it must
        // change nothing.
        fans.Report(PARAMETER_BASE, Bytes({0, 1}));
        EXPECT_EQ(Names(console.GetStatuses()), QStringList{"Audio Sync Lock"});
        EXPECT_TRUE(console.GetMessages()->isEmpty());
        // The sync source is linked all the same.
        pll.Report(PARAMETER_BASE, Bytes({1}));
        EXPECT_EQ(console.GetAudioSyncStatus()->GetStatusA(), S::DEVICE_OK);
    }
    cUIManagerHolder::DeleteInstance();
    // Objects released with deleteLater are not destroyed by a plain processEvents outside an
    // event loop, so they are flushed here and none lasts into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct sBadMessageCase
{
    const char* mName;
    UWORD mMethod;
    QByteArray mData;
    // A piece of the trace text that must be found exactly once.
    const char* mTrace;
};

// Fan indexes run from 0 to 2, so index 3 is refused even though its report is complete. The fan
// report needs two bytes and the sync report one.
const sBadMessageCase kBadConsoleMessages[] = {
    {"AFanAboveTheThirdIsIgnored", cConsoleSystemNode::PARAM_FAN_STALLED, Bytes({3, 1}), "out of range"},
    {"AShortFanReportIsDropped", cConsoleSystemNode::PARAM_FAN_STALLED, Bytes({1}), "dropped"},
    {"AnEmptySyncReportIsDropped", cConsoleSystemNode::PARAM_AUDIO_SYNC_LOCKED, QByteArray(), "dropped"},
    {"AnUnknownParameterIsTraced", UWORD(PARAMETER_BASE + 6), Bytes({1}), "Unknown Method"},
};

class ConsoleBadMessageTest : public StatusNodesTest, public ::testing::WithParamInterface<sBadMessageCase>
{
};

TEST_P(ConsoleBadMessageTest, IsTracedAndChangesNothing)
{
    auto* const console = new cConsoleSystemNode("Le Home Screen Pendrix Status", eUnitType(3), mTree.get());
    EXPECT_EQ(console->GetSubtitle(), "Tarquel Pocra");
    // Empties the record, so the count below covers only the message under test and not traces
    // from building the console.
    mErrors.Take();
    Deliver(kLocalConnection, 0x4003, console->GetHandle(), GetParam().mMethod, GetParam().mData);
    QCoreApplication::processEvents();
    EXPECT_EQ(mErrors.Count(GetParam().mTrace), 1);
    EXPECT_EQ(Names(console->GetStatuses()), QStringList{"Audio Sync Lock"});
    EXPECT_TRUE(console->GetMessages()->isEmpty());
    // DEVICE_YET_TO_SYNC is the state before any sync report. An empty report taken as "unlocked"
    // would show up here as an error.
    EXPECT_EQ(console->GetAudioSyncStatus()->GetStatusA(), S::DEVICE_YET_TO_SYNC);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConsoleBadMessageTest, ::testing::ValuesIn(kBadConsoleMessages),
                         [](const ::testing::TestParamInfo<sBadMessageCase>& info) { return info.param.mName; });

TEST_F(StatusNodesTest, AnErrorNotificationIsARowUntilCleared)
{
    auto* const console = new cConsoleSystemNode("Le Home Screen Pendrix Status", eUnitType(1), mTree.get());
    // The row comes from a direct call, not from a linked peer, and carries the screen state that
    // it should lead to.
    console->AddErrorNotification(cScreen::EVENT_LOG_STAGEBOX_ERROR_STATE);
    EXPECT_EQ(Names(console->GetStatuses()), (QStringList{"Audio Sync Lock", "Internal Error"}));
    EXPECT_EQ(console->GetErrorStatus()->GetDesiredScreenState(), cScreen::EVENT_LOG_STAGEBOX_ERROR_STATE);
    EXPECT_EQ(console->combinedStatus(), S::DEVICE_ERROR);
    console->clearError();
    EXPECT_EQ(Names(console->GetStatuses()), QStringList{"Audio Sync Lock"});
}

TEST_F(StatusNodesTest, APortThatGetsAGigaRUVCardShowsItsLinkAndItsExpanders)
{
    cPeer ruv("Port B Giga RUV Status - Port 1");
    // Makes ports 0 and 1, with the expander managers in the same order; the second port has none.
    cIOPortSubsystemNode ports("Le", 0, 2, {mManager.get(), nullptr}, mOptionCards.get(), nullptr);
    auto* const port = qobject_cast<cIOPortSystemNode*>(ports.GetChildren()->at(0));
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->GetName(), "I/O Port 1");
    // The registered name counts ports from zero and the shown name from one, so "IO Port 0" and
    // "I/O Port 1" are the same port.
    EXPECT_STREQ(port->GetNetObjectName(), "LeHome Screen IO Port 0 Status");
    EXPECT_FALSE(port->visible());
    EXPECT_FALSE(ports.visible());

    QSignalSpy visible(&ports, &cSystemNode::visibleChanged);
    // The card must be known before any RUV report, because a port without a RUV card drops link
    // reports, as a later test shows.
    ReportCard(0, 17);
    EXPECT_EQ(port->GetCardType(), nOptionCard::GIGA_RUV);
    EXPECT_TRUE(port->visible());
    EXPECT_TRUE(ports.visible());
    EXPECT_GE(visible.count(), 1);
    EXPECT_EQ(port->GetSubtitle(), cOptionCard::GetOptionCardName(nOptionCard::GIGA_RUV, 0));
    EXPECT_EQ(Names(port->GetStatuses()), QStringList{"gigaRUV"});
    EXPECT_EQ(port->GetChildren()->count(), 4);
    EXPECT_EQ(port->GetFlattenedChildren()->count(), 8);

    MakeLinks();
    ruv.Report(PARAMETER_BASE + 0, Bytes({1}));
    // Link B is reported up and then down, so the message checked below is about a change from up
    // to down. Link A stays up throughout.
    ruv.Report(PARAMETER_BASE + 1, Bytes({1}));
    ruv.Report(PARAMETER_BASE + 1, Bytes({0}));
    EXPECT_EQ(port->GetLinkStatus()->GetStatusA(), S::DEVICE_OK);
    EXPECT_EQ(Names(port->GetMessages()), QStringList{"gigaRUV B went down"});

    // The expander format with only the primary hub present names the hub.
    Send(8, Unit(tManager::AUDIO_RACK_PRODUCT_KQ_HUB, {0, 0, 0, 0}, false, 0));
    ruv.Report(PARAMETER_BASE + 4, Bytes({2}));
    EXPECT_EQ(port->GetTxFormat(), 2);
    // The subtitle joins the card's name and the hub's. The hub has to be present first, which is
    // why position 8 is sent before the format.
    EXPECT_EQ(port->GetSubtitle(), cOptionCard::GetOptionCardName(nOptionCard::GIGA_RUV, 0) + " : KQ Hub");
}

struct sModeCase
{
    const char* mName;
    int mMode;
    const char* mDescription;
    QStringList mRows;
};

// Each case starts from mode 1. Mode 7 is therefore expected to leave the "gigaRUV" row and the
// empty description as they were, while mode 3 clears the rows and gives a description.
const sModeCase kModes[] = {
    {"ConvertHidesTheLink", 3, "fibreRUV convert", {}},
    {"FibreRenamesTheLink", 2, "", {"fibreRUV"}},
    {"GigaNamesTheLink", 1, "", {"gigaRUV"}},
    {"AnUnknownModeChangesNothing", 7, "", {"gigaRUV"}},
};

class ModeSwitchTest : public StatusNodesTest, public ::testing::WithParamInterface<sModeCase>
{
};

TEST_P(ModeSwitchTest, ShowsTheModeOfTheFibreCard)
{
    cPeer ruv("Port B Giga RUV Status - Port 1");
    // The card is reported before the port exists, so the port has to take its card type from the
    // option card manager when it is built.
    ReportCard(0, 25);
    cIOPortSystemNode port(0, "LeHome Screen IO Port 0 Status", mManager.get(), mOptionCards.get(), nullptr);
    ASSERT_EQ(port.GetCardType(), nOptionCard::FIBRE_RUV);
    MakeLinks();
    // Convert first, so that every mode is seen to bring the row back or leave it.
    ruv.Report(PARAMETER_BASE + 2, Bytes({3}));
    ASSERT_TRUE(port.GetStatuses()->isEmpty());
    // Mode 1 brings back the row that convert mode removed, so an unknown mode has a visible row
    // to leave alone.
    ruv.Report(PARAMETER_BASE + 2, Bytes({1}));
    ruv.Report(PARAMETER_BASE + 2, Bytes({GetParam().mMode}));
    EXPECT_EQ(port.GetDescription().toStdString(), GetParam().mDescription);
    EXPECT_EQ(Names(port.GetStatuses()), GetParam().mRows);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModeSwitchTest, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<sModeCase>& info) { return info.param.mName; });

TEST_F(StatusNodesTest, ShortOrEarlyPortReportsAreTracedAndDropped)
{
    cIOPortSystemNode port(0, "LeHome Screen IO Port 0 Status", mManager.get(), mOptionCards.get(), nullptr);
    mErrors.Take();
    // Sent straight to the port's handle with no peer or link. The payload is well formed, so the
    // missing card is the only reason to drop it.
    Deliver(kLocalConnection, 0x4003, port.GetHandle(), cIOPortSystemNode::PARAM_LINK_A, Bytes({1}));
    EXPECT_EQ(mErrors.Count("before any RUV card"), 1);
    mErrors.Take();
    Deliver(kLocalConnection, 0x4003, port.GetHandle(), cIOPortSystemNode::PARAM_TX_FORMAT, QByteArray());
    EXPECT_EQ(mErrors.Count("dropped"), 1);
    QCoreApplication::processEvents();
    // The format keeps its starting value of 0 and no row appears, so neither report left a trace
    // in the node.
    EXPECT_EQ(port.GetTxFormat(), 0);
    EXPECT_TRUE(port.GetStatuses()->isEmpty());
}

TEST_F(StatusNodesTest, DestroyingTheConsolesDriversUnregistersThePortsBelowItToo)
{
    auto* const console = new cConsoleSystemNode("Le Home Screen Pendrix Status", eUnitType(1), mTree.get());
    auto* const ports = new cIOPortSubsystemNode("Le", 0, 2, {nullptr, nullptr}, nullptr, console);
    // Adding the ports as a child is what lets the console's DestroyDrivers reach them.
    console->AddChild(ports);
    // Shows that the name was registered to begin with; otherwise the kNoHandle checks below would
    // also pass for a name that never existed.
    ASSERT_NE(gRegistryRouter->GetHandle("LeHome Screen IO Port 1 Status"), kNoHandle);
    console->DestroyDrivers();
    // The node objects themselves still live in the tree. Only their names have left the registry.
    EXPECT_EQ(gRegistryRouter->GetHandle("Le Home Screen Pendrix Status"), kNoHandle);
    EXPECT_EQ(gRegistryRouter->GetHandle("LeHome Screen IO Port 0 Status"), kNoHandle);
    EXPECT_EQ(gRegistryRouter->GetHandle("LeHome Screen IO Port 1 Status"), kNoHandle);
    // A second name made now is the only one of its kind.
    cConsoleSystemNode again("Le Home Screen Pendrix Status", eUnitType(1), nullptr);
    // The first console still exists at this point, so the name must lead to the new object's
    // handle and not to the old one.
    EXPECT_EQ(gRegistryRouter->GetHandle("Le Home Screen Pendrix Status"), again.GetHandle());
}
} // namespace
