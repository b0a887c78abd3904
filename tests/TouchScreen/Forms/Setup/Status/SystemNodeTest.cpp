// The status tree's own rules with real nodes, statuses and messages: the
// roll-up, the message swaps of a status, acknowledgement, tabs, the
// flattened children and the search for the worst problem.
#include "TouchScreen/Forms/Setup/Status/KQSystemNode.h"
#include "TouchScreen/Forms/Setup/Status/StatusMessage.h"
#include "TouchScreen/Forms/Setup/Status/SystemNode.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace
{
// Drives real status nodes through their public calls and reads back what they show. Three tables
// of cases feed the parameterised tests for the roll-up, for a status's message swaps and for the
// choice of the node to focus; the plain tests follow one scenario each. Rows, messages and child
// nodes are hung on a node, a state is changed, and the node's displayStatus, combinedStatus,
// message list or signals are compared with the expected outcome. Signals are counted with a
// QSignalSpy, so the point at which a spy is created decides which changes it counts.
typedef cStatus S;

// Keeps the list's order, so comparing the result with an expected QStringList checks the order of
// the messages as well as their names.
QStringList Names(const StatusModel* list)
{
    QStringList names;
    for (const cStatus* status : *list)
    {
        names << status->GetName();
    }
    return names;
}

class SystemNodeTest : public ::testing::Test
{
protected:
    // mNode is already built when this runs: member initialisers run in the fixture's constructor,
    // which gtest calls before SetUp.
    void SetUp() override { nSyscallTest::EnsureQtApplication(); }

    // The node under test has no parent and belongs to the fixture. The tests build its rows and
    // children with new, hand them this node or one below it, and do not delete them.
    std::unique_ptr<cSystemNode> mNode = std::make_unique<cSystemNode>("Node", "Sub", nullptr);
};

// ---------------------------------------------------------------- roll-up

struct sRollUpCase
{
    // Becomes the last part of the test's name through the lambda at the instantiation, so it must
    // be unique in the table, not empty, and made of letters and digits.
    const char* mName;
    // Applied to the parent node alone; the child node keeps the existence it was constructed
    // with.
    cSystemNode::eExistance mExistance;
    S::eDeviceStatus mRow;
    S::eDeviceStatus mChild;
    S::eDeviceStatus mExpected;
};

// Existence is decided first and the rows count just for a node that Exists: two ERROR inputs
// under DoesntExist give OK, and two OK inputs under Existed give ERROR. Among existing nodes the
// highest state wins, and UPDATING ranks above ERROR: an ERROR row with an UPDATING child gives
// UPDATING. UNKNOWN_REDUNDANT ranks below OK, so an unknown row beside an OK child gives OK.
const sRollUpCase kRollUps[] = {
    {"NeverExistedShowsOkWhateverItsRowsSay", cSystemNode::DoesntExist, S::DEVICE_ERROR, S::DEVICE_ERROR, S::DEVICE_OK},
    {"ExistedShowsError", cSystemNode::Existed, S::DEVICE_OK, S::DEVICE_OK, S::DEVICE_ERROR},
    {"ExistedShowsErrorEvenBelowAnUpdate", cSystemNode::Existed, S::DEVICE_UPDATING, S::DEVICE_OK, S::DEVICE_ERROR},
    {"AWarningRowRollsUp", cSystemNode::Exists, S::DEVICE_WARNING, S::DEVICE_OK, S::DEVICE_WARNING},
    {"AnUpdatingChildOutranksAnErrorRow", cSystemNode::Exists, S::DEVICE_ERROR, S::DEVICE_UPDATING, S::DEVICE_UPDATING},
    {"AnUnknownRowRanksBelowOk", cSystemNode::Exists, S::DEVICE_UNKNOWN_REDUNDANT, S::DEVICE_OK, S::DEVICE_OK},
};

class RollUpTest : public SystemNodeTest, public ::testing::WithParamInterface<sRollUpCase>
{
};

// Builds one row on the node and one row on a child node, so that each case can place a state at
// either level.
TEST_P(RollUpTest, ShowsTheWorstOfItsRowsAndChildren)
{
    const sRollUpCase& c = GetParam();
    auto* const row = new cStatus("Row", c.mRow, cScreen::HOME_SCREEN_STATE, mNode.get());
    mNode->AddStatus(row);
    auto* const child = new cSystemNode("Child", "", mNode.get());
    child->AddStatus(new cStatus("Child row", c.mChild, cScreen::HOME_SCREEN_STATE, child));
    mNode->AddChild(child);
    // Set after the rows and the child are in place, so the DoesntExist and Existed cases show
    // existence overriding states that are already listed.
    mNode->setExistance(c.mExistance);
    EXPECT_EQ(mNode->displayStatus(), c.mExpected);
    // Without a chained unit the two roll-ups agree, which is why one expected value serves both.
    // The next test shows where they part.
    EXPECT_EQ(mNode->combinedStatus(), c.mExpected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RollUpTest, ::testing::ValuesIn(kRollUps),
                         [](const ::testing::TestParamInfo<sRollUpCase>& info) { return info.param.mName; });

// A chained unit is attached with AddChainedChild, not AddChild. Its fault counts in the primary's
// combinedStatus but stays out of the primary's displayStatus, so the primary's own entry does not
// look faulty because of its secondary.
TEST_F(SystemNodeTest, AChainedUnitRollsUpIntoItsPrimaryButNotIntoItsOwnDisplay)
{
    auto* const primary = new cKQSystemNode(nullptr, cKessrinStatusManager::KQ_1_PRIMARY, mNode.get());
    auto* const secondary = new cKQSystemNode(nullptr, cKessrinStatusManager::KQ_1_SECONDARY, primary);
    primary->setExistance(cSystemNode::Exists);
    primary->AddChainedChild(secondary);
    // Created after the chaining, so the signals it counts come from the secondary's change of
    // existence and not from setting the pair up.
    QSignalSpy changes(primary, &cSystemNode::combinedStatusChanged);
    // Existed reads as ERROR whatever the rows say, which makes it a short way to give the
    // secondary a fault without adding a status.
    secondary->setExistance(cSystemNode::Existed);
    EXPECT_GE(changes.count(), 1);
    // Relies on the enumerators being ordered by severity: below ERROR means that the secondary's
    // fault has not reached the primary's display.
    EXPECT_LT(primary->displayStatus(), S::DEVICE_ERROR);
    EXPECT_EQ(primary->combinedStatus(), S::DEVICE_ERROR);
    EXPECT_EQ(secondary->GetChainedParent(), primary);
    EXPECT_EQ(secondary->parent(), primary);
    // The primary is only parented to mNode, not added to it as a child, so the one level counted
    // here is the step from primary to chained unit.
    EXPECT_EQ(secondary->GetDepth(), 1);
    EXPECT_EQ(secondary->GetTabPosition(), cSystemNode::LastTab);
}

TEST_F(SystemNodeTest, AddingAStatusTwiceListsItOnceAndSignalsOnce)
{
    auto* const row = new cStatus("Row", S::DEVICE_OK, cScreen::HOME_SCREEN_STATE, mNode.get());
    QSignalSpy changes(mNode.get(), &cSystemNode::combinedStatusChanged);
    mNode->AddStatus(row);
    mNode->AddStatus(row);
    EXPECT_EQ(mNode->GetStatuses()->count(), 1);
    // The counts add up over the test: 1 after the two adds, 2 after the row turns to WARNING, 3
    // after the two removals, and still 3 when the removed row changes again.
    EXPECT_EQ(changes.count(), 1);
    // A listed row's change reaches the node; a removed one's no more.
    row->setStatusA(S::DEVICE_WARNING);
    EXPECT_EQ(changes.count(), 2);
    mNode->RemoveStatus(row);
    mNode->RemoveStatus(row);
    EXPECT_EQ(changes.count(), 3);
    row->setStatusA(S::DEVICE_OK);
    EXPECT_EQ(changes.count(), 3);
}

// ---------------------------------------------------------------- a status's messages

enum eStep
{
    // The good and bad steps go through the bool setters, as a plain up or down report does.
    A_GOOD,
    A_BAD,
    B_GOOD,
    B_BAD,
    // The last two steps set the state directly. The path matters: on a fresh single side A_BAD
    // leads to ERROR, while A_ERROR is ignored and the side stays UNKNOWN_REDUNDANT.
    A_ERROR,
    A_YET_TO_SYNC,
};

struct sMessageCase
{
    const char* mName;
    // Selects the constructor with the two side names A and B, whose messages carry the side, as
    // in "Link A down". A single status leaves the side out, as in "Link lost".
    bool mPair;
    // Read just for single statuses, where it chooses between the syncing and the plain
    // constructor. A pair starts with both sides UNKNOWN_REDUNDANT whatever is written here.
    S::eDeviceStatus mFirstA;
    std::vector<eStep> mSteps;
    S::eDeviceStatus mStatusA;
    S::eDeviceStatus mStatusB;
    // The node's message names after the last step, in the order in which they were raised.
    QStringList mMessages;
};

// Takes a side from its start state through the steps. In OkErrorOk the first good report gives OK
// without a message, the bad one gives ERROR and "Link A down", and the next good one gives OK and
// swaps that for "Link A up". A side that has not been good yet raises no fault message: A_BAD
// before the first lock leaves the list empty, while A_GOOD then A_BAD gives "Link lost". Leaving
// ERROR for YET_TO_SYNC counts as a restore too. Messages are listed in the order raised, so B's
// fault can stand before A's.
const sMessageCase kMessageCases[] = {
    {"AFreshPairIgnoresAFirstBadReport", true, S::DEVICE_UNKNOWN_REDUNDANT, {A_BAD, B_BAD}, S::DEVICE_UNKNOWN_REDUNDANT,
     S::DEVICE_UNKNOWN_REDUNDANT, {}},
    {"AFreshSingleGoesToErrorWithoutAMessage", false, S::DEVICE_UNKNOWN_REDUNDANT, {A_BAD}, S::DEVICE_ERROR,
     S::DEVICE_UNKNOWN_REDUNDANT, {}},
    {"AFirstGoodReportRaisesNoMessage", true, S::DEVICE_UNKNOWN_REDUNDANT, {A_GOOD, B_GOOD}, S::DEVICE_OK, S::DEVICE_OK,
     {}},
    {"OkErrorOkLeavesOnlyTheRestoredMessage", true, S::DEVICE_UNKNOWN_REDUNDANT, {A_GOOD, A_BAD, A_GOOD}, S::DEVICE_OK,
     S::DEVICE_UNKNOWN_REDUNDANT, {"Link A up"}},
    {"ErrorAgainReplacesTheRestoredMessage", true, S::DEVICE_UNKNOWN_REDUNDANT, {A_GOOD, A_BAD, A_GOOD, A_BAD},
     S::DEVICE_ERROR, S::DEVICE_UNKNOWN_REDUNDANT, {"Link A down"}},
    {"EachSideKeepsItsOwnMessages", true, S::DEVICE_UNKNOWN_REDUNDANT, {A_GOOD, B_GOOD, B_BAD, A_BAD}, S::DEVICE_ERROR,
     S::DEVICE_ERROR, {"Link B down", "Link A down"}},
    {"AFirstLockRaisesNoMessage", false, S::DEVICE_YET_TO_SYNC, {A_BAD, A_GOOD}, S::DEVICE_OK,
     S::DEVICE_UNKNOWN_REDUNDANT, {}},
    {"ALockLostAfterTheFirstRaisesTheFault", false, S::DEVICE_YET_TO_SYNC, {A_GOOD, A_BAD}, S::DEVICE_ERROR,
     S::DEVICE_UNKNOWN_REDUNDANT, {"Link lost"}},
    {"AnErrorOnAnUnknownSideIsIgnored", false, S::DEVICE_UNKNOWN_REDUNDANT, {A_ERROR}, S::DEVICE_UNKNOWN_REDUNDANT,
     S::DEVICE_UNKNOWN_REDUNDANT, {}},
    {"BackToYetToSyncFromErrorRestores", false, S::DEVICE_YET_TO_SYNC, {A_GOOD, A_BAD, A_YET_TO_SYNC},
     S::DEVICE_YET_TO_SYNC, S::DEVICE_UNKNOWN_REDUNDANT, {"Link found"}},
};

class StatusMessageTest : public SystemNodeTest, public ::testing::WithParamInterface<sMessageCase>
{
};

TEST_P(StatusMessageTest, SwapsItsMessagesOnItsNode)
{
    const sMessageCase& c = GetParam();
    // One constructor per kind of status: the pair, the single that begins at YET_TO_SYNC, and the
    // plain single, which is used by cases that expect no message.
    cStatus* const status =
        c.mPair ? new cStatus("Link", "A", "B", cScreen::HOME_SCREEN_STATE, mNode.get(), "down", "up", true)
        : c.mFirstA == S::DEVICE_YET_TO_SYNC
            ? new cStatus("Link", c.mFirstA, cScreen::HOME_SCREEN_STATE, mNode.get(), "lost", "found", false)
            : new cStatus("Link", cScreen::HOME_SCREEN_STATE, mNode.get(), "", "", true);
    QSignalSpy changed(status, &cStatus::statusChanged);
    for (eStep step : c.mSteps)
    {
        // There is no default branch: a new eStep value needs its own case here, or the step
        // passes without doing anything.
        switch (step)
        {
        case A_GOOD: status->setStatusAFromBool(true); break;
        case A_BAD: status->setStatusAFromBool(false); break;
        case B_GOOD: status->setStatusBFromBool(true); break;
        case B_BAD: status->setStatusBFromBool(false); break;
        case A_ERROR: status->setStatusA(S::DEVICE_ERROR); break;
        case A_YET_TO_SYNC: status->setStatusA(S::DEVICE_YET_TO_SYNC); break;
        }
    }
    EXPECT_EQ(status->GetStatusA(), c.mStatusA);
    EXPECT_EQ(status->GetStatusB(), c.mStatusB);
    // The status as a whole is the worse of its sides. With A at OK and B still UNKNOWN_REDUNDANT
    // it reads OK, because unknown ranks below OK.
    EXPECT_EQ(status->GetStatus(), qMax(c.mStatusA, c.mStatusB));
    // The status was not passed to AddStatus. Its messages reach the node it was constructed with
    // all the same.
    EXPECT_EQ(Names(mNode->GetMessages()), c.mMessages);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusMessageTest, ::testing::ValuesIn(kMessageCases),
                         [](const ::testing::TestParamInfo<sMessageCase>& info) { return info.param.mName; });

// A recovered side is OK, but its restored message is INFORMATION and counts in the node's roll-up
// like a row. The node therefore goes from ERROR to INFORMATION, and reaches OK once the message
// is acknowledged.
TEST_F(SystemNodeTest, AfterARecoveryTheNodeShowsInformationUntilTheMessageIsAcknowledged)
{
    auto* const link = new cStatus("Link", "A", "B", cScreen::HOME_SCREEN_STATE, mNode.get(), "down", "up", true);
    mNode->AddStatus(link);
    link->setStatusAFromBool(true);
    link->setStatusAFromBool(false);
    EXPECT_EQ(mNode->combinedStatus(), S::DEVICE_ERROR);
    link->setStatusAFromBool(true);
    EXPECT_EQ(mNode->combinedStatus(), S::DEVICE_INFORMATION);
    // Starts counting here, so the reports made above cannot satisfy the check that the
    // acknowledgement itself signals.
    QSignalSpy changes(mNode.get(), &cSystemNode::combinedStatusChanged);
    mNode->acknowledgeMessage(link->GetARestoredMessage());
    EXPECT_TRUE(mNode->GetMessages()->isEmpty());
    EXPECT_EQ(mNode->combinedStatus(), S::DEVICE_OK);
    EXPECT_GE(changes.count(), 1);
    // A restored side that is OK stays OK: only a faulty side is taken out.
    EXPECT_EQ(link->GetStatusA(), S::DEVICE_OK);
}

// Acknowledging a dismissable fault puts the side back to UNKNOWN_REDUNDANT. From there it behaves
// like a side of a fresh pair: bad reports are ignored until a good one arrives, and that good one
// raises no message.
TEST_F(SystemNodeTest, AcknowledgingAFaultTakesItsSideOutUntilItReportsGoodAgain)
{
    auto* const link = new cStatus("Link", "A", "B", cScreen::HOME_SCREEN_STATE, mNode.get(), "down", "up", true);
    mNode->AddStatus(link);
    link->setStatusBFromBool(true);
    link->setStatusBFromBool(false);
    // Stops the test if the fault was not raised, since the acknowledgement below would then show
    // nothing.
    ASSERT_EQ(Names(mNode->GetMessages()), QStringList{"Link B down"});
    mNode->acknowledgeMessage(link->GetBFaultMessage());
    EXPECT_EQ(link->GetStatusB(), S::DEVICE_UNKNOWN_REDUNDANT);
    // A has not reported and B is now unknown as well, and two unknown sides roll up to OK at the
    // node.
    EXPECT_EQ(mNode->combinedStatus(), S::DEVICE_OK);
    // Further reports of the fault are ignored; the side coming up raises nothing.
    link->setStatusBFromBool(false);
    EXPECT_EQ(link->GetStatusB(), S::DEVICE_UNKNOWN_REDUNDANT);
    link->setStatusBFromBool(true);
    EXPECT_EQ(link->GetStatusB(), S::DEVICE_OK);
    EXPECT_TRUE(mNode->GetMessages()->isEmpty());
}

// Acknowledging acts on the status as a whole, not just on the side that the message names: B is
// OK and stays so, while A, which is faulty, is taken out and loses its fault message too.
TEST_F(SystemNodeTest, AcknowledgingTheBRestoredMessageWhileBIsOkResetsAFaultyA)
{
    auto* const link = new cStatus("Link", "A", "B", cScreen::HOME_SCREEN_STATE, mNode.get(), "down", "up", true);
    link->setStatusAFromBool(true);
    link->setStatusBFromBool(true);
    link->setStatusBFromBool(false);
    link->setStatusBFromBool(true);
    link->setStatusAFromBool(false);
    // B's fault was swapped for "Link B up" before A went down, hence this order. The extra
    // parentheses keep the macro from reading the comma inside the braces as an argument
    // separator.
    ASSERT_EQ(Names(mNode->GetMessages()), (QStringList{"Link B up", "Link A down"}));
    QSignalSpy aChanges(link, &cStatus::statusAChanged);
    mNode->acknowledgeMessage(link->GetBRestoredMessage());
    EXPECT_EQ(link->GetStatusA(), S::DEVICE_UNKNOWN_REDUNDANT);
    EXPECT_EQ(link->GetStatusB(), S::DEVICE_OK);
    EXPECT_EQ(aChanges.count(), 1);
    EXPECT_TRUE(mNode->GetMessages()->isEmpty());
}

TEST_F(SystemNodeTest, AMessageThatIsNotDismissableLeavesItsStatusAsItWas)
{
    // The closing false makes the messages not dismissable. Acknowledging the fault still takes it
    // off the node's list, but the side stays at ERROR, where a dismissable one would go to
    // UNKNOWN_REDUNDANT.
    auto* const sync = new cStatus("Sync", S::DEVICE_YET_TO_SYNC, cScreen::HOME_SCREEN_STATE, mNode.get(), "lost",
                                   "recovered", false);
    sync->setStatusAFromBool(true);
    sync->setStatusAFromBool(false);
    mNode->acknowledgeMessage(sync->GetAFaultMessage());
    EXPECT_EQ(sync->GetStatusA(), S::DEVICE_ERROR);
    EXPECT_TRUE(mNode->GetMessages()->isEmpty());
}

TEST_F(SystemNodeTest, AnAcknowledgedNotificationWithoutAParentIsReleased)
{
    // A QPointer turns null when its object is deleted, so the test can ask about the note after
    // its release without touching freed memory.
    QPointer<cStatusMessage> note =
        new cStatusMessage("Note", S::DEVICE_INFORMATION, cScreen::EVENT_LOG_STATE, nullptr, false, true);
    mNode->AddMessage(note);
    EXPECT_EQ(mNode->combinedStatus(), S::DEVICE_INFORMATION);
    mNode->acknowledgeMessage(note);
    // No event loop runs in the test, so a deferred delete has to be delivered by hand before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(note.isNull());
    // A status's own message stays with its status.
    auto* const link = new cStatus("Link", cScreen::HOME_SCREEN_STATE, mNode.get(), "down", "up", true);
    QPointer<cStatus> fault = link->GetAFaultMessage();
    mNode->AddMessage(fault);
    mNode->acknowledgeMessage(fault);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The same steps as for the note above, yet the object survives: this message was made by its
    // status, which still hands it out.
    EXPECT_FALSE(fault.isNull());
}

// Uses plain cStatus objects as messages. They count in the roll-up while they are listed, and
// acknowledging one does not alter its own state.
TEST_F(SystemNodeTest, ClearMessagesEmptiesTheListAndAPlainNoteIgnoresDismissal)
{
    auto* const note = new cStatus("Firmware Updated", S::DEVICE_OK, cScreen::HOME_SCREEN_STATE, mNode.get());
    auto* const error = new cStatus("Firmware update failed", S::DEVICE_ERROR, cScreen::HOME_SCREEN_STATE, mNode.get());
    mNode->AddMessage(note);
    mNode->AddMessage(error);
    EXPECT_EQ(mNode->combinedStatus(), S::DEVICE_ERROR);
    mNode->acknowledgeMessage(error);
    EXPECT_EQ(error->GetStatusA(), S::DEVICE_ERROR);
    mNode->clearMessages();
    EXPECT_TRUE(mNode->GetMessages()->isEmpty());
    // The error object still exists and still reads ERROR. The node is back to OK because roll-up
    // follows the lists, not the objects that were built with the node.
    EXPECT_EQ(mNode->combinedStatus(), S::DEVICE_OK);
}

// ---------------------------------------------------------------- shape

TEST_F(SystemNodeTest, ChildrenGetTheirTabsAndTheFlattenedListHoldsChainedUnits)
{
    // An only child is both first and last, and LastTab wins.
    auto* const only = new cSystemNode("Only", "", mNode.get());
    mNode->AddChild(only);
    EXPECT_EQ(only->GetTabPosition(), cSystemNode::LastTab);

    cSystemNode parent("Parent", "", nullptr);
    auto* const x = new cKQSystemNode(nullptr, cKessrinStatusManager::KQ_1_PRIMARY, &parent);
    auto* const x2 = new cKQSystemNode(nullptr, cKessrinStatusManager::KQ_1_SECONDARY, x);
    // Chained before the primary is added to the parent. The flattened list puts a chained unit
    // right after its primary, giving four entries for three children.
    x->AddChainedChild(x2);
    auto* const middle = new cSystemNode("Middle", "", &parent);
    auto* const y = new cSystemNode("Y", "", &parent);
    parent.AddChild(x);
    parent.AddChild(middle);
    parent.AddChild(y);
    EXPECT_EQ(x->GetTabPosition(), cSystemNode::FirstTab);
    EXPECT_EQ(middle->GetTabPosition(), cSystemNode::MiddleTab);
    EXPECT_EQ(y->GetTabPosition(), cSystemNode::LastTab);
    const QList<cSystemNode*> flattened = parent.GetFlattenedChildren()->toList();
    EXPECT_EQ(flattened, (QList<cSystemNode*>{x, x2, middle, y}));
    // Depth runs down the children.
    parent.setDepth(2);
    EXPECT_EQ(y->GetDepth(), 3);
}

// ---------------------------------------------------------------- focus

struct sFocusCase
{
    const char* mName;
    // One entry per node to build; the state is given to the single row of that node.
    std::vector<S::eDeviceStatus> mChildren;
    int mExpected;  // the child asked to take focus, -1 for none
};

// The walk starts with the first node as candidate and replaces it only by a worse one, so
// WARNING, INFORMATION, WARNING keeps node 0. An UPDATING node further on is skipped: OK,
// UPDATING, WARNING gives node 2. As the first node it stays the candidate, because ERROR ranks
// below UPDATING. A result below INFORMATION asks nobody.
const sFocusCase kFocusCases[] = {
    {"TheWorstWins", {S::DEVICE_OK, S::DEVICE_WARNING, S::DEVICE_ERROR}, 2},
    {"TiesKeepTheEarlierNode", {S::DEVICE_WARNING, S::DEVICE_INFORMATION, S::DEVICE_WARNING}, 0},
    {"AnUpdatingNodeIsPassedOver", {S::DEVICE_OK, S::DEVICE_UPDATING, S::DEVICE_WARNING}, 2},
    {"AnUpdatingFirstNodeIsTheStartingCandidate", {S::DEVICE_UPDATING, S::DEVICE_ERROR}, 0},
    {"NothingBelowInformationTakesFocus", {S::DEVICE_OK, S::DEVICE_OK}, -1},
    {"TheFirstErrorStopsTheWalk", {S::DEVICE_ERROR, S::DEVICE_ERROR}, 0},
};

class FocusTest : public SystemNodeTest, public ::testing::WithParamInterface<sFocusCase>
{
};

TEST_P(FocusTest, AsksTheWorstNodeForFocus)
{
    SystemNodeList list;
    std::vector<std::unique_ptr<cSystemNode>> nodes;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (S::eDeviceStatus status : GetParam().mChildren)
    {
        nodes.push_back(std::make_unique<cSystemNode>("N", "", nullptr));
        nodes.back()->AddStatus(new cStatus("Row", status, cScreen::HOME_SCREEN_STATE, nodes.back().get()));
        spies.push_back(std::make_unique<QSignalSpy>(nodes.back().get(), &cSystemNode::requestFocus));
        list.append(nodes.back().get());
    }
    cSystemNode::FocusWorstChild(&list);
    for (size_t index = 0; index < nodes.size(); ++index)
    {
        // With an expected index of -1 no node matches, so every spy must have counted nothing.
        EXPECT_EQ(spies[index]->count(), int(index) == GetParam().mExpected ? 1 : 0) << "node " << index;
    }
    // Locals are destroyed in reverse order: spies, nodes, then the list. Emptying the list now
    // leaves it no pointers to nodes that are already gone.
    list.clear();
}

INSTANTIATE_TEST_SUITE_P(Cases, FocusTest, ::testing::ValuesIn(kFocusCases),
                         [](const ::testing::TestParamInfo<sFocusCase>& info) { return info.param.mName; });

// One call walks the whole way down: the root, its worst child, then the worst unit of that
// child's chain. The primary is passed over because the fault belongs to the secondary behind it.
TEST_F(SystemNodeTest, FocusGoesDownToTheWorstChainedUnit)
{
    auto* const subsystem = new cSystemNode("Ulvrin", "", mNode.get());
    auto* const primary = new cKQSystemNode(nullptr, cKessrinStatusManager::KQ_1_PRIMARY, subsystem);
    auto* const secondary = new cKQSystemNode(nullptr, cKessrinStatusManager::KQ_1_SECONDARY, primary);
    primary->AddChainedChild(secondary);
    subsystem->AddChild(primary);
    mNode->AddChild(subsystem);
    primary->setExistance(cSystemNode::Exists);
    secondary->setExistance(cSystemNode::Existed);
    SystemNodeList root;
    root.append(mNode.get());
    QSignalSpy rootFocus(mNode.get(), &cSystemNode::requestFocus);
    QSignalSpy subsystemFocus(subsystem, &cSystemNode::requestFocus);
    QSignalSpy primaryFocus(primary, &cSystemNode::requestFocus);
    QSignalSpy secondaryFocus(secondary, &cSystemNode::requestFocus);
    cSystemNode::FocusWorstChild(&root);
    EXPECT_EQ(rootFocus.count(), 1);
    EXPECT_EQ(subsystemFocus.count(), 1);
    EXPECT_EQ(primaryFocus.count(), 0);
    EXPECT_EQ(secondaryFocus.count(), 1);
    root.clear();
    // The list adopted the parentless node: the fixture still owns it.
    mNode->setParent(nullptr);
}
} // namespace
