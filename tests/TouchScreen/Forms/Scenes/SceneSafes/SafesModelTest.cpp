// The safes-model template and its node manager on real objects: the keyed
// header factories (one object per key, the display name of the last request,
// folding keys by children in order, adoption of marked headers, deferred
// deletion of what a rebuild no longer asks for), the Misc grid's four cells
// across rebuilds and its registration with the scene-safe manager, and the
// Mix and FX send tables of which leaf cells exist.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModels.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>

#include <memory>

using namespace nSafeTypes;

namespace
{
// The header tests build a local manager of this type over the fixture's mParent, so they exercise
// the key registries without a model. The DCA enums only supply type numbers here, and some tests
// cast plain integers into them.
typedef cNodeManager<eDCAColumn, eDCARow> tNodes;

// Qt keeps references to argc and argv for as long as the application lives, so both are static
// like the application itself. An instance that already exists is reused, because a process may
// hold only one QCoreApplication.
QCoreApplication* Application()
{
    static int argc = 1;
    static char name[] = "SafesModelTest";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application =
        QCoreApplication::instance() != nullptr ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
    return application;
}

// No event loop is executed in these tests, and processEvents() called outside one does not carry
// out deleteLater(). Naming the DeferredDelete type delivers those events at once, for every
// receiver because the receiver is null. A test can therefore look at an object both before and
// after its deletion.
void RunDeferredDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Members are destroyed in reverse order, so the model goes before the manager it points to, and
// the manager before the logger. TearDown still resets the model by hand so that its deferred
// deletions run while all of them exist.
class cSafesModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application();
        // The recorder must be in place before a test builds anything, since tests count the
        // errors traced during rebuilds and lookups.
        cEventLoggerInterface::SetInstance(&mTraces);
    }
    void TearDown() override
    {
        // The order matters: the model goes first, then whatever it left for deferred deletion,
        // then other posted events. The recorder is detached last, so anything traced on the way
        // still reaches a live object, and the global pointer does not outlast the fixture member.
        mModel.reset();
        RunDeferredDeletions();
        QCoreApplication::processEvents();
        cEventLoggerInterface::SetInstance(nullptr);
    }

    cRecordingEventLogger mTraces;
    QObject mParent;
    cUISceneSafeManager mManager;
    std::unique_ptr<cMiscSafesModel> mModel;
};
} // namespace

TEST_F(cSafesModelTest, ALeafKeyAskedForTwiceIsOneHeaderWithTheLastDisplayNameAndTheFirstName)
{
    tNodes nodes(&mParent);
    auto* const first = nodes.GetOrCreateColumnHeader(QStringLiteral("Gain"), QStringLiteral("DCA 3 gain"),
                                                      DCA_GAIN, 12);
    // The key comes from type and index alone, so different texts still find the first header. The
    // display name follows this request, while the name stays as first given and "other" is
    // dropped.
    auto* const second = nodes.GetOrCreateColumnHeader(QStringLiteral("Level"), QStringLiteral("other"), DCA_GAIN, 12);
    EXPECT_EQ(first, second);
    // A leaf key is the type number, a comma, the index and a semicolon. DCA_GAIN counts as 11
    // here, so index 12 gives "11,12;".
    EXPECT_EQ(first->Hash(), QStringLiteral("11,12;"));
    EXPECT_EQ(first->displayName(), QStringLiteral("Level"));
    EXPECT_EQ(first->name(), QStringLiteral("DCA 3 gain"));
    EXPECT_EQ(first->parent(), &mParent);
    // A row of the same type number and index is keyed alike, yet is another object.
    auto* const row = nodes.MakeRowHeader(QStringLiteral("Row"), eDCARow(11), 12);
    // Columns and rows live in separate registries, so equal key text does not collide. The casts
    // below bring two unrelated template types to their common base for the comparison.
    EXPECT_EQ(row->Hash(), first->Hash());
    EXPECT_NE(static_cast<cSceneSafeHeader*>(row), static_cast<cSceneSafeHeader*>(first));
    EXPECT_EQ(nodes.GetColumnHeaders().size(), 1);
    EXPECT_EQ(nodes.GetRowHeaders().size(), 1);
}

TEST_F(cSafesModelTest, FoldingHeadersAreKeyedByTheirNamesAndTakeNewChildrenInPlace)
{
    tNodes nodes(&mParent);
    // Asking again for the same type and index returns the same leaf and also clears its mark. The
    // later calls leaf(1, 0) and leaf(2, 5) rely on this to carry l10 and l25 over into the second
    // build.
    const auto leaf = [&](int type, int index) {
        return static_cast<cSceneSafeNode*>(
            nodes.GetOrCreateColumnHeader(QStringLiteral("leaf"), QStringLiteral("leaf"), eDCAColumn(type), UBYTE(index)));
    };
    cSceneSafeNode* const l10 = leaf(1, 0);
    cSceneSafeNode* const l11 = leaf(1, 1);
    cSceneSafeNode* const l25 = leaf(2, 5);
    NodeList pair{l10, l11};
    auto* const group = nodes.GetOrCreateColumnGroupHeader(QStringLiteral("Pair"), QStringLiteral("Pair"), pair);
    EXPECT_EQ(group->Hash(), QStringLiteral("_Pair"));
    NodeList nested{l25, group};
    auto* const top = nodes.GetOrCreateColumnGroupHeader(QStringLiteral("Top"), QStringLiteral("Top"), nested);
    EXPECT_EQ(top->Hash(), QStringLiteral("_Top"));
    // A name asked for twice in one build: a second header, counted in its key.
    NodeList none;
    auto* const twin = nodes.GetOrCreateColumnGroupHeader(QStringLiteral("Pair"), QStringLiteral("Pair"), none);
    EXPECT_NE(twin, group);
    // The header holding "_Pair" is unmarked, which means it was already used in this build, so it
    // is not handed out again. The key gets "#2" instead.
    EXPECT_EQ(twin->Hash(), QStringLiteral("_Pair#2"));
    // A folding header reports children even when its list is empty, so an empty group is not
    // taken for a leaf.
    EXPECT_TRUE(twin->hasChildren());

    // The next build: the same names over other children keep their headers, which take the new ones.
    MarkSceneSafeHeaderTree(top);
    // The twin does not hang below top, so marking that tree cannot reach it. Neither it nor l11
    // is asked for again, which leaves both for DeleteMarkedHeaders().
    twin->SetMarked(true);
    l11->SetMarked(true);
    cSceneSafeNode* const l12 = leaf(1, 2);
    NodeList changed{leaf(1, 0), l12};
    // The match is made on the second argument, the name. The new display name "Pair 2" therefore
    // changes only what is shown, and the key remains "_Pair".
    EXPECT_EQ(nodes.GetOrCreateColumnGroupHeader(QStringLiteral("Pair 2"), QStringLiteral("Pair"), changed), group);
    EXPECT_EQ(group->displayName(), QStringLiteral("Pair 2"));
    EXPECT_EQ(group->name(), QStringLiteral("Pair"));
    EXPECT_FALSE(group->IsMarked());
    ASSERT_EQ(group->GetChildHeaderCount(), 2);
    EXPECT_EQ(group->GetChildHeaders()[0], l10);
    EXPECT_EQ(group->GetChildHeaders()[1], l12);
    EXPECT_EQ(group->GetChildren(), (NodeList{l10, l12}));
    EXPECT_EQ(l12->GetColumnParent(), group);
    // Taking a child also moves its QObject ownership to the group, so tree parent and owner
    // agree.
    EXPECT_EQ(l12->parent(), group);
    EXPECT_EQ(l11->GetColumnParent(), nullptr) << "a child no longer listed loses its parent";
    // The first build listed the leaf before the group. Reversing them shows that the child order
    // follows the latest request and not the order of creation.
    NodeList order{group, leaf(2, 5)};
    EXPECT_EQ(nodes.GetOrCreateColumnGroupHeader(QStringLiteral("Top"), QStringLiteral("Top"), order), top);
    EXPECT_EQ(top->GetChildren(), (NodeList{group, l25}));
    nodes.DeleteMarkedHeaders();
    // value() yields null for a key that is absent, so these checks show the entries have left the
    // registry, although the objects still await deletion.
    EXPECT_EQ(nodes.GetColumnHeaders().value(QStringLiteral("_Pair#2")), nullptr);
    EXPECT_EQ(nodes.GetColumnHeaders().value(QStringLiteral("1,1;")), nullptr);
    EXPECT_EQ(nodes.GetColumnHeaders().value(QStringLiteral("_Pair")), group);
    // Its old child goes later, and it leaves the group's list alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(group->GetChildren(), (NodeList{l10, l12}));
    EXPECT_FALSE(l10->IsMarked());
}

TEST_F(cSafesModelTest, AMarkedHeaderAskedForAgainIsAdoptedAndLeavesItsTwinsAnUnmarkedOneKeepsThem)
{
    tNodes nodes(&mParent);
    auto* const marked = nodes.MakeRowHeader(QStringLiteral("A"), DCA_CHANNEL_ROW, 1);
    auto* const kept = nodes.MakeRowHeader(QStringLiteral("B"), DCA_CHANNEL_ROW, 2);
    auto* const twin = nodes.MakeRowHeader(QStringLiteral("T"), DCA_CHANNEL_ROW, 3);
    // Both ways, as the scene-safe manager pairs twins.
    for (cSceneSafeNode* node : {static_cast<cSceneSafeNode*>(marked), static_cast<cSceneSafeNode*>(kept)})
    {
        twin->addTwin(node);
        node->addTwin(twin);
    }
    marked->SetMarked(true);
    // Adopting a marked header cuts its twin links on both sides, so a rebuild starts pairing
    // afresh. Header B below was never marked, counts as in use, and keeps its twin.
    EXPECT_EQ(nodes.MakeRowHeader(QStringLiteral("A"), DCA_CHANNEL_ROW, 1), marked);
    EXPECT_FALSE(marked->IsMarked());
    EXPECT_FALSE(twin->GetTwins().contains(marked));
    EXPECT_EQ(nodes.MakeRowHeader(QStringLiteral("B"), DCA_CHANNEL_ROW, 2), kept);
    EXPECT_TRUE(twin->GetTwins().contains(kept));
}

TEST_F(cSafesModelTest, MarkedHeadersLeaveTheRegistryAtOnceAndAreDeletedLater)
{
    tNodes nodes(&mParent);
    // QPointer turns null when its object is destroyed, which lets the test tell removal from the
    // registry from actual deletion.
    QPointer<cSceneSafeColumnHeaderImpl<eDCAColumn>> gone =
        nodes.GetOrCreateColumnHeader(QStringLiteral("Mute"), QStringLiteral("Mute"), DCA_MUTE, 0);
    QPointer<cSceneSafeColumnHeaderImpl<eDCAColumn>> stays =
        nodes.GetOrCreateColumnHeader(QStringLiteral("Gain"), QStringLiteral("Gain"), DCA_GAIN, 0);
    NodeList children{gone.data(), stays.data()};
    QPointer<cSceneSafeColumnHeaderImpl<eDCAColumn>> root =
        nodes.GetOrCreateColumnGroupHeader(QStringLiteral("All Columns"), QStringLiteral("All Columns"), children);
    MarkSceneSafeHeaderTree(root);
    EXPECT_TRUE(root->IsMarked() && gone->IsMarked() && stays->IsMarked());
    // As a rebuild asks: the kept leaf, then the root by its name over it alone.
    NodeList kept{nodes.GetOrCreateColumnHeader(QStringLiteral("Gain"), QStringLiteral("Gain"), DCA_GAIN, 0)};
    QPointer<cSceneSafeColumnHeaderImpl<eDCAColumn>> newRoot =
        nodes.GetOrCreateColumnGroupHeader(QStringLiteral("All Columns"), QStringLiteral("All Columns"), kept);
    EXPECT_EQ(newRoot, root);
    nodes.DeleteMarkedHeaders();
    QStringList keys = nodes.GetColumnHeaders().keys();
    keys.sort();
    // Hash keys come in no fixed order, hence the sort. Digits sort before the underscore, so the
    // leaf key stands first.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("11,0;"), QStringLiteral("_All Columns")}));
    // Still there until the event loop runs the deletions.
    EXPECT_FALSE(gone.isNull());
    RunDeferredDeletions();
    EXPECT_TRUE(gone.isNull());
    ASSERT_FALSE(stays.isNull());
    ASSERT_FALSE(newRoot.isNull());
    EXPECT_EQ(stays->parent(), newRoot.data());
    EXPECT_EQ(newRoot->GetChildren(), (NodeList{stays.data()}));
    // Asked for again later: a new object.
    EXPECT_NE(nodes.GetOrCreateColumnHeader(QStringLiteral("Mute"), QStringLiteral("Mute"), DCA_MUTE, 0), nullptr);
    // The three are the kept Gain leaf, the root and the newly made Mute leaf.
    EXPECT_EQ(nodes.GetColumnHeaders().size(), 3);
}

TEST_F(cSafesModelTest, TheMiscGridKeepsItsFourCellsAndItsStatesAcrossRebuilds)
{
    mModel = std::make_unique<cMiscSafesModel>(&mManager, nullptr);
    EXPECT_EQ(mModel->name(), QStringLiteral("Misc"));
    EXPECT_EQ(mModel->objectName(), QStringLiteral("cSafesModel Misc"));
    EXPECT_FALSE(mModel->shouldShow());
    EXPECT_EQ(mModel->columns(), nullptr);
    EXPECT_EQ(mModel->allNode(), nullptr);
    EXPECT_TRUE(mModel->cells().isEmpty());

    QStringList heard;
    // Declared after the list its lambdas write to, the receiver is destroyed first and takes the
    // connections with it. Even if an assertion ends the test early, the model's later teardown
    // cannot write to a dead list.
    QObject receiver;
    QObject::connect(mModel.get(), &cSafesModel::allNodeChanged, &receiver, [&] { heard << "allNode"; });
    QObject::connect(mModel.get(), &cSafesModel::columnsChanged, &receiver, [&] { heard << "columns"; });
    QObject::connect(mModel.get(), &cSafesModel::rowsChanged, &receiver, [&] { heard << "rows"; });
    QObject::connect(mModel.get(), &cSafesModel::cellsChanged, &receiver, [&] { heard << "cells"; });
    mModel->Rebuild(nullptr, nullptr);
    // Each Rebuild emits these four signals once, in this order, and the loop below expects the
    // same of every later rebuild.
    const QStringList order{"allNode", "columns", "rows", "cells"};
    EXPECT_EQ(heard, order);

    const QString leafKey = QStringLiteral("0,0;|0,0;");
    // A cell key joins the column key and the row key with a bar. One leaf and one root on each
    // side give 2 x 2 = 4 cells, the last being the All cell.
    const QStringList keys{leafKey, QStringLiteral("_All Columns|0,0;"), QStringLiteral("0,0;|_All Rows"),
                           QStringLiteral("_All Columns|_All Rows")};
    cSceneSafeCell* const leaf = mModel->cells().value(leafKey);
    cSceneSafeCell* const all = mModel->allNode();
    ASSERT_NE(leaf, nullptr);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(mModel->cells().value(keys.last()), all);
    EXPECT_TRUE(all->IsAllCell());
    EXPECT_EQ(mManager.GetCell(MISC_COLUMN, 0, MISC_RTA_CONTROL, 0), leaf);
    // Only the leaf cell is registered with the manager; the three cells that involve a root are
    // not counted.
    EXPECT_EQ(mManager.GetNumberOfCells(), 1);
    auto* const column = static_cast<cSceneSafeHeader*>(mModel->columns());
    auto* const row = static_cast<cSceneSafeHeader*>(mModel->rows());
    EXPECT_EQ(column->displayName(), QStringLiteral("All Columns"));
    EXPECT_EQ(row->displayName(), QStringLiteral("All Rows"));
    ASSERT_EQ(row->GetChildHeaderCount(), 1);
    EXPECT_EQ(row->GetChildHeaders()[0]->displayName(), QStringLiteral("RTA Control"));
    EXPECT_EQ(mModel->GetCellNameForHash(leafKey), QString());
    EXPECT_EQ(mModel->GetCellNameForHash(QStringLiteral("1,0;|0,0;")), QStringLiteral("Unknown"));
    // The state is set once, before the rebuilds, and not again. Finding it still On in each round
    // shows that the cell itself was kept and not replaced by a fresh one.
    leaf->setOnGS(cSceneSafeNode::On);
    QCoreApplication::processEvents();

    QList<QPointer<cSceneSafeCell>> cells;
    for (cSceneSafeCell* cell : mModel->cells())
    {
        cells << cell;
    }
    for (int rebuild = 0; rebuild < 3; ++rebuild)
    {
        SCOPED_TRACE(rebuild);
        heard.clear();
        mModel->Rebuild(nullptr, nullptr);
        // Deletions are carried out in every round, so a cell or header wrongly left marked would
        // really vanish and show up as a null pointer below.
        RunDeferredDeletions();
        EXPECT_EQ(heard, order);
        QStringList found = mModel->cells().keys();
        found.sort();
        QStringList expected = keys;
        expected.sort();
        EXPECT_EQ(found, expected);
        EXPECT_EQ(mModel->Nodes().GetColumnHeaders().size(), 2);
        EXPECT_EQ(mModel->Nodes().GetRowHeaders().size(), 2);
        EXPECT_EQ(mModel->columns(), column);
        EXPECT_EQ(mModel->rows(), row);
        EXPECT_EQ(mModel->allNode(), all);
        for (const QPointer<cSceneSafeCell>& cell : cells)
        {
            EXPECT_FALSE(cell.isNull());
        }
        EXPECT_EQ(leaf->onGS(), cSceneSafeNode::On);
        EXPECT_EQ(mManager.GetCell(MISC_COLUMN, 0, MISC_RTA_CONTROL, 0), leaf);
    }
    EXPECT_EQ(mTraces.CountErrors("All cell not found"), 0);

    // A model that goes takes its trees and cells at once, and the manager forgets its leaf cell.
    QPointer<cSceneSafeHeader> columnRoot = column;
    mModel.reset();
    // No deferred deletions are run in between: the model destroys its trees and cells directly in
    // its destructor.
    EXPECT_TRUE(columnRoot.isNull());
    for (const QPointer<cSceneSafeCell>& cell : cells)
    {
        EXPECT_TRUE(cell.isNull());
    }
    EXPECT_EQ(mManager.GetCell(MISC_COLUMN, 0, MISC_RTA_CONTROL, 0), nullptr);
}

TEST_F(cSafesModelTest, TheMixGridsCellsExistByColumnAndRowAndABadColumnIsTraced)
{
    struct sCase
    {
        int mColumn;
        int mRow;
        bool mExists;
        bool mTraced;
    };
    // Column 45 lies outside the valid columns and is traced in row 1 but not in row 0, so row 0
    // is answered before the column is examined. For valid columns, a missing cell is a plain
    // false without a trace.
    const sCase cases[] = {
        {0, 0, false, false},  {0, 1, true, false},   {43, 8, true, false},  {1, 2, true, false},
        {1, 3, false, false},  {1, 8, false, false},  {9, 7, true, false},   {9, 3, false, false},
        {10, 7, false, false}, {10, 9, true, false},  {11, 3, true, false},  {11, 8, false, false},
        {12, 5, false, false}, {16, 8, true, false},  {18, 5, false, false}, {18, 8, true, false},
        {22, 3, false, false}, {22, 5, true, false},  {24, 6, true, false},  {24, 8, false, false},
        {27, 5, false, false}, {27, 6, true, false},  {28, 1, true, false},  {28, 3, false, false},
        {33, 5, false, false}, {33, 7, true, false},  {38, 2, true, false},  {38, 8, false, false},
        {44, 4, true, false},  {44, 1, false, false}, {44, 8, true, false},  {45, 1, false, true},
        {45, 0, false, false},
    };
    for (const sCase& c : cases)
    {
        // Column times 100 plus row names the failing case: column 43 and row 8 read as 4308.
        SCOPED_TRACE(c.mColumn * 100 + c.mRow);
        // Cleared for each case, so the count below belongs to this lookup alone.
        mTraces.Clear();
        EXPECT_EQ(cMixSafesModel::StaticExists(eMixColumn(c.mColumn), eMixRow(c.mRow)), c.mExists);
        EXPECT_EQ(mTraces.CountErrors("Invalid eMixSafeColumnType"), c.mTraced ? 1 : 0);
    }
    // In row 1, columns 4, 7, 10 and 13 have no cell while 5 and 18 do; column 4 has one in row 2.
    // The last field is not checked for this table.
    const sCase fxSends[] = {
        {0, 0, false, false}, {4, 1, false, false}, {7, 1, false, false}, {10, 1, false, false},
        {13, 1, false, false}, {4, 2, true, false}, {5, 1, true, false},  {18, 1, true, false},
    };
    for (const sCase& c : fxSends)
    {
        SCOPED_TRACE(c.mColumn * 100 + c.mRow);
        EXPECT_EQ(cFXSendSafesModel::StaticExists(eFXSendColumn(c.mColumn), eFXSendRow(c.mRow)), c.mExists);
    }
    EXPECT_TRUE(cDCASafesModel::StaticExists(DCA_GAIN, DCA_CHANNEL_ROW));
}
