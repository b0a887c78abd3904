// The cells of a safes model built from two real header trees: the lattice
// with its parents, children and All cell, values through it, a rebuild that
// keeps every cell with its states and identity, one with fewer rows whose
// cells leave the tables at once and go later, registration of leaf cells
// only, a new leaf cell's existence, and the refusals.
#include "tests/TouchScreen/Forms/Scenes/SceneSafes/SceneSafesTreeFixture.h"

#include <QPointer>
#include <QSignalSpy>

#include <algorithm>
#include <memory>
#include <tuple>

using namespace nSceneSafesTree;

namespace
{
// The initializer runs during static initialization, so the environment is registered before
// googletest starts any test. Googletest takes ownership of the pointer and deletes it, so nothing
// here may do so.
[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new cTreeEnvironment("SceneSafeCellBuilderTest"));

// A leaf cell of column type 4 on row type 1 does not apply.
bool StaticExists(eColumn column, eRow row)
{
    // Column types 1 and 2, used by the fixture's own trees, give true for every row. Only the
    // test that makes c40 and r10 gets a false: (4,1) fails, while (4,0) and (2,1) pass.
    return !(column == 4 && row == 1);
}

// Columns: root over G (over c10, c11) and c20. Rows: root over r00 and r01. A rebuild asks the same
// headers again, as the node manager returns them, and makes a new root where the children change.
class cSceneSafeCellBuilderTest : public ::testing::Test
{
protected:
    // Builds bottom up, because a group or root is made from a list of headers that must already
    // exist. The traces are cleared first since the tests compare exact error counts, which lines
    // left by an earlier test would spoil.
    void SetUp() override
    {
        Traces().Clear();
        c10 = Column(1, 0, &mModel, QStringLiteral("c10"));
        c11 = Column(1, 1, &mModel, QStringLiteral("c11"));
        G = Columns({c10, c11}, &mModel, QStringLiteral("G"));
        c20 = Column(2, 0, &mModel, QStringLiteral("c20"));
        columnRoot = Columns({G, c20}, &mModel);
        r00 = Row(0, 0, &mModel, QStringLiteral("r00"));
        r01 = Row(0, 1, &mModel, QStringLiteral("r01"));
        rowRoot = Rows({r00, r01}, &mModel);
    }
    // The live cells are the model's to delete, not its QObject children; so are those kept aside.
    void TearDown() override
    {
        // Runs while the fixture's members still exist, so the cells go before mModel and the
        // tables do. A test that deletes a cell by hand must also take it out of mCells, or it
        // would be deleted a second time here.
        tBuilder::DeleteCells(mCells);
        tBuilder::DeleteCells(mParked);
    }

    // The result tells whether there is an All cell to announce. It is true on a rebuild that
    // keeps the same cell and also when an earlier cell has gone, and false when there was none
    // before and none after. mAllNode is updated by the call.
    bool Build(cSceneSafeHeader* columns, cSceneSafeHeader* rows)
    {
        return mBuilder.CreateModel(columns, rows, mAllNode);
    }
    // Finds the cell by the key of its two headers, not by their addresses: c10 with r00 gives
    // "1,0;|0,0;", G with the row root "_G|_All Rows". Two roots of the same name would therefore
    // share their keys. A missing pair gives null, which callers have to check before they
    // dereference it.
    tCell* At(cSceneSafeColumnHeader* column, cSceneSafeRowHeader* row) const
    {
        return static_cast<tCell*>(mCells.value(HashHeaderPair(column, row), nullptr));
    }
    // Counts instead of asking whether the child is there, so that a link made twice shows up as
    // 2. The const_cast only matches the list's element type; nothing is changed through it.
    int Count(const cSceneSafeNode* parent, const cSceneSafeNode* child) const
    {
        return int(parent->GetChildren().count(const_cast<cSceneSafeNode*>(child)));
    }

    // Declared first and so destroyed last, after both builders that were given its address.
    QObject mModel;
    CellModel mCells;
    tTable mTable;
    cSceneSafeCell* mAllNode = nullptr;
    tBuilder mBuilder{mCells, &mModel, &mTable, &StaticExists};
    // The same with a place for the dropped cells, as a model builds.
    CellModel mParked;
    // Works on the same mCells and mTable as mBuilder, so a test builds with one of the two and
    // stays with it.
    tBuilder mKeeping{mCells, &mModel, &mTable, &StaticExists, &mParked};
    tColumnHeader* c10;
    tColumnHeader* c11;
    tColumnHeader* G;
    tColumnHeader* c20;
    tColumnHeader* columnRoot;
    tRowHeader* r00;
    tRowHeader* r01;
    tRowHeader* rowRoot;
};
} // namespace

TEST_F(cSceneSafeCellBuilderTest, EveryPairOfHeadersGetsOneCellLinkedToItsNeighbours)
{
    ASSERT_TRUE(Build(columnRoot, rowRoot));
    // Five column headers (c10, c11, G, c20 and the root) by three row headers (r00, r01 and the
    // root). Groups and roots get cells too, not just the leaves.
    EXPECT_EQ(mCells.size(), 5 * 3);
    tCell* const all = At(columnRoot, rowRoot);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(mAllNode, all);
    EXPECT_TRUE(all->IsAllCell());
    EXPECT_EQ(mCells.value(QStringLiteral("_G|_All Rows")), At(G, rowRoot));
    EXPECT_EQ(mCells.value(QStringLiteral("1,0;|0,0;")), At(c10, r00));

    // Each entry names a cell by its two headers and then the parent header expected in each
    // direction, null where the header is a root. The entries cover leaf, group and root headers
    // on both axes.
    const struct
    {
        cSceneSafeColumnHeader* mColumn;
        cSceneSafeRowHeader* mRow;
        cSceneSafeColumnHeader* mColumnParent;
        cSceneSafeRowHeader* mRowParent;
    } lattice[] = {
        {c10, r00, G, rowRoot},          {c11, r01, G, rowRoot},       {c20, r00, columnRoot, rowRoot},
        {G, r00, columnRoot, rowRoot},   {c10, rowRoot, G, nullptr},   {G, rowRoot, columnRoot, nullptr},
        {columnRoot, r01, nullptr, rowRoot},
    };
    for (const auto& c : lattice)
    {
        tCell* const cell = At(c.mColumn, c.mRow);
        ASSERT_NE(cell, nullptr) << qPrintable(c.mColumn->name() + c.mRow->name());
        EXPECT_EQ(cell->columnHeader(), c.mColumn);
        EXPECT_EQ(cell->rowHeader(), c.mRow);
        EXPECT_EQ(cell->parent(), nullptr) << "the model deletes its cells itself";
        // A parent is one step up on one axis with the other header unchanged: for (c10, r00) the
        // column parent is (G, r00) and the row parent is (c10, row root). Every cell checked here
        // thus sits in two hierarchies at once.
        EXPECT_EQ(cell->GetColumnParent(), c.mColumnParent ? At(c.mColumnParent, c.mRow) : nullptr);
        EXPECT_EQ(cell->GetRowParent(), c.mRowParent ? At(c.mColumn, c.mRowParent) : nullptr);
        // One level up in each direction holds it as a child, once.
        if (c.mColumnParent != nullptr)
        {
            EXPECT_EQ(Count(At(c.mColumnParent, c.mRow), cell), 1);
        }
        if (c.mRowParent != nullptr)
        {
            EXPECT_EQ(Count(At(c.mColumn, c.mRowParent), cell), 1);
        }
        // Besides its parent cells, both headers hold the cell directly, and this goes for group
        // cells as well.
        EXPECT_EQ(Count(c.mColumn, cell), 1);
        EXPECT_EQ(Count(c.mRow, cell), 1);
    }
    EXPECT_EQ(At(G, r00)->GetChildren().size(), 2);
    // Children come from both axes: (c10, root) and (c11, root) below G, plus (G, r00) and (G,
    // r01) below the row root, which makes 4. The cell (G, r00) has only the 2 from G, since r00
    // is a leaf.
    EXPECT_EQ(At(G, rowRoot)->GetChildren().size(), 4);
    EXPECT_EQ(all->GetChildren().size(), 4);
    EXPECT_TRUE(At(c10, r00)->GetChildren().isEmpty());

    // A value set on the All cell reaches every cell at once; one leaf changed makes every cell above
    // it Partial once the passes have climbed.
    all->setOnGS(cSceneSafeNode::On);
    // Checked before Settle on purpose: a value travels down within the call, while the way up
    // needs the passes that Settle runs.
    for (const cSceneSafeCell* cell : mCells)
    {
        EXPECT_EQ(cell->onGS(), cSceneSafeNode::On);
    }
    Settle();
    At(c11, r01)->setOnGS(cSceneSafeNode::Off);
    Settle();
    // These are the cells reached from (c11, r01) by going up on either axis or both. The cell
    // (c20, row root) is not among them, so it has to stay On below.
    for (tCell* cell : {At(G, r01), At(c11, rowRoot), At(G, rowRoot), At(columnRoot, r01), all})
    {
        EXPECT_EQ(cell->onGS(), cSceneSafeNode::Partial);
    }
    EXPECT_EQ(At(c20, rowRoot)->onGS(), cSceneSafeNode::On);
    EXPECT_EQ(c11->onGS(), cSceneSafeNode::Partial) << "its header hears of it too";
}

TEST_F(cSceneSafeCellBuilderTest, ARebuildOfTheSameTreesKeepsEveryCellWithItsStates)
{
    ASSERT_TRUE(Build(columnRoot, rowRoot));
    Settle();
    At(c10, r01)->setOnRF(cSceneSafeNode::On);
    At(c20, r00)->setExists(false);
    G->setFolded(false);
    Settle();
    // Guarded pointers, because a plain address could match by chance if a cell were deleted and a
    // new one made in the same memory. A deleted cell reads as null here and fails the comparison.
    QHash<QString, QPointer<cSceneSafeCell>> before;
    for (auto it = mCells.begin(); it != mCells.end(); ++it)
    {
        before.insert(it.key(), it.value());
    }
    cSceneSafeCell* const allBefore = mAllNode;
    // The second round starts from what the first rebuild left, so links that pile up with each
    // build would show.
    for (int rebuild = 0; rebuild < 2; ++rebuild)
    {
        EXPECT_TRUE(Build(columnRoot, rowRoot)) << "the All cell is announced every time";
        Settle();
        // Runs before the comparison so that a cell wrongly queued for deletion is really gone by
        // then.
        RunDeferredDeletes();
        EXPECT_EQ(mAllNode, allBefore);
        ASSERT_EQ(mCells.size(), before.size());
        for (auto it = before.begin(); it != before.end(); ++it)
        {
            EXPECT_EQ(mCells.value(it.key()), it.value().data()) << qPrintable(it.key());
        }
        EXPECT_EQ(At(c10, r01)->onRF(), cSceneSafeNode::On);
        // Partial because c10 is On in this row and c11 is still Off. The group's state has to
        // survive the rebuild along with the leaf's.
        EXPECT_EQ(At(G, r01)->onRF(), cSceneSafeNode::Partial);
        EXPECT_FALSE(At(c20, r00)->GetExists());
        EXPECT_FALSE(G->folded());
        EXPECT_EQ(Count(c10, At(c10, r01)), 1) << "a child of its header once, however many rebuilds";
        EXPECT_EQ(Count(At(G, r01), At(c10, r01)), 1);
    }
    EXPECT_EQ(Traces().ErrorCount(), 0u);
}

TEST_F(cSceneSafeCellBuilderTest, FewerRowsDropTheirCellsFromBothTablesAtOnceAndDeleteThemLater)
{
    ASSERT_TRUE(Build(columnRoot, rowRoot));
    // Makes sure the entry is there to begin with; otherwise the null expected after the rebuild
    // would prove nothing.
    ASSERT_NE(tBuilder::GetCell(mTable, eColumn(1), 0, eRow(0), 1), nullptr);
    At(c10, r00)->setOnUF(cSceneSafeNode::On);
    QPointer<cSceneSafeCell> gone = At(c10, r01);
    QPointer<cSceneSafeCell> goneGroup = At(G, rowRoot);
    QPointer<cSceneSafeCell> kept = At(c10, r00);

    // A new root over r00 alone, r01 and the old root to be deleted later.
    auto* const fewer = Rows({r00}, &mModel, QStringLiteral("Fewer Rows"));
    ASSERT_TRUE(Build(columnRoot, fewer));
    // Only the five cells on r00 carry over. The new root's different name gives it new keys, so
    // five cells are made for it, while the five on r01 and the five on the old root are dropped.
    EXPECT_EQ(mCells.size(), 5 * 2);
    EXPECT_EQ(At(c10, r01), nullptr);
    EXPECT_EQ(At(G, rowRoot), nullptr);
    EXPECT_EQ(tBuilder::GetCell(mTable, eColumn(1), 0, eRow(0), 1), nullptr) << "unregistered at once";
    EXPECT_TRUE(gone) << "deleted later";
    EXPECT_TRUE(goneGroup);
    // Together, under one object of the model's, which goes with them.
    ASSERT_NE(gone->parent(), nullptr);
    // Cells in use have no QObject parent, so a shared one marks them as dropped. Deleting that
    // single object deletes the whole batch.
    EXPECT_EQ(gone->parent(), goneGroup->parent());
    EXPECT_EQ(gone->parent()->parent(), &mModel);
    QPointer<QObject> dropped = gone->parent();
    RunDeferredDeletes();
    EXPECT_FALSE(dropped);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(goneGroup);
    EXPECT_EQ(Count(c10, kept), 1);
    EXPECT_EQ(r01->GetChildren().size(), 0) << "the deleted cells left their headers";
    EXPECT_EQ(kept, At(c10, r00));
    EXPECT_EQ(kept->onUF(), cSceneSafeNode::On);
    EXPECT_NE(mAllNode, nullptr);
    EXPECT_EQ(mAllNode, At(columnRoot, fewer));
    EXPECT_EQ(kept->GetRowParent(), At(c10, fewer));
    // Column types 1 and 2 at index 0 are c10 and c20. Their leaf cells on r00 must still be
    // registered after their neighbours on r01 have left the table.
    for (UBYTE column : {1, 2})
    {
        EXPECT_EQ(tBuilder::GetCell(mTable, eColumn(column), 0, eRow(0), 0), At(column == 1 ? c10 : c20, r00));
    }
    // Possible only now that the dropped cells are deleted. The kept cell must still find r00,
    // which hangs below the new root.
    delete r01;
    delete rowRoot;
    EXPECT_EQ(kept->rowHeader(), r00);
}

TEST_F(cSceneSafeCellBuilderTest, DroppedCellsKeptAsideComeBackAsIfMadeAnew)
{
    ASSERT_TRUE(mKeeping.CreateModel(columnRoot, rowRoot, mAllNode));
    Settle();
    const QPointer<cSceneSafeCell> leaf = At(c10, r01);
    const QPointer<cSceneSafeCell> oldAll = mAllNode;
    tCell* const leader = At(c11, r00);
    tCell* const follower = At(c20, r00);
    // Puts leaf in the middle of a chain, following leader and followed by follower. Setting it
    // aside must then cut both kinds of link: its own twin list and its place in another cell's
    // list.
    leader->addTwin(leaf);
    leaf->addTwin(follower);
    leaf->setOnRF(cSceneSafeNode::On);
    leaf->setOnRoF(cSceneSafeNode::On);
    leaf->setExists(false);
    Settle();
    // Shows that the twin link carries values, so the later check that leaf follows nobody means
    // something.
    ASSERT_EQ(follower->onRF(), cSceneSafeNode::On);

    // r01 and the root's lines go: ten cells, as many as stay, all kept aside.
    auto* const fewer = Rows({r00}, &mModel, QStringLiteral("Fewer Rows"));
    ASSERT_TRUE(mKeeping.CreateModel(columnRoot, fewer, mAllNode));
    Settle();
    RunDeferredDeletes();
    EXPECT_EQ(mCells.size(), 10);
    // Five columns on r01 and five on the old root. They wait under the same keys they had in
    // mCells.
    EXPECT_EQ(mParked.size(), 10);
    ASSERT_FALSE(leaf.isNull()) << "kept, not deleted";
    EXPECT_EQ(mParked.value(QStringLiteral("1,0;|0,1;")), leaf.data());
    EXPECT_EQ(leaf->columnHeader(), nullptr);
    EXPECT_EQ(leaf->rowHeader(), nullptr);
    EXPECT_EQ(leaf->GetColumnParent(), nullptr);
    EXPECT_EQ(leaf->GetRowParent(), nullptr);
    EXPECT_TRUE(leaf->GetTwins().isEmpty());
    EXPECT_FALSE(leader->GetTwins().contains(leaf.data()));
    EXPECT_EQ(Count(c10, leaf), 0) << "out of the lines still laid out at once";
    EXPECT_EQ(tBuilder::GetCell(mTable, eColumn(1), 0, eRow(0), 1), nullptr);
    // The flag moves on to the cell of the column root and the new row root, so that just one cell
    // in use carries it.
    EXPECT_FALSE(oldAll->IsAllCell());
    leader->setOnGS(cSceneSafeNode::On);
    EXPECT_EQ(leaf->onGS(), cSceneSafeNode::Off) << "a cell kept aside follows no twin";

    // The first trees again, the root taking r00 back as the node manager has it: the same objects, in
    // their places, with none of their old states.
    rowRoot->SetChildHeaders(NodeList{r00, r01}, cSceneSafeNode::Row);
    // The smaller root had taken r00 over. Parent cells are found through the parent headers, so
    // the rebuild needs this link back in place.
    ASSERT_EQ(r00->GetRowParent(), rowRoot);
    ASSERT_TRUE(mKeeping.CreateModel(columnRoot, rowRoot, mAllNode));
    EXPECT_EQ(mCells.size(), 15);
    EXPECT_EQ(At(c10, r01), leaf.data());
    EXPECT_EQ(mAllNode, oldAll.data());
    EXPECT_TRUE(mAllNode->IsAllCell());
    // Before it was set aside this leaf had two states On and did not exist. It comes back with
    // both Off, and existing because StaticExists gives true for column type 1.
    EXPECT_EQ(leaf->onRF(), cSceneSafeNode::Off);
    EXPECT_EQ(leaf->onRoF(), cSceneSafeNode::Off);
    EXPECT_TRUE(leaf->GetExists());
    EXPECT_EQ(leaf->columnHeader(), c10);
    EXPECT_EQ(leaf->rowHeader(), r01);
    EXPECT_EQ(leaf->GetColumnParent(), At(G, r01));
    EXPECT_EQ(leaf->GetRowParent(), At(c10, rowRoot));
    EXPECT_EQ(Count(c10, leaf), 1);
    EXPECT_EQ(Count(r01, leaf), 1);
    EXPECT_EQ(Count(At(G, r01), leaf), 1);
    EXPECT_EQ(tBuilder::GetCell(mTable, eColumn(1), 0, eRow(0), 1), leaf.data());
    Settle();
    EXPECT_EQ(At(G, r01)->onRF(), cSceneSafeNode::Off) << "its group recomputed from what it holds now";
    EXPECT_EQ(At(G, r01)->GetChildren().size(), 2);
    // All ten waiting cells went back into use, and the five on the smaller root took their place:
    // 10 - 10 + 5.
    EXPECT_EQ(mParked.size(), 5) << "the Fewer Rows line waits in turn";
    EXPECT_EQ(Traces().ErrorCount(), 0u);
}

TEST_F(cSceneSafeCellBuilderTest, OnlyLeafCellsAreRegisteredAndLookupsNeverInsert)
{
    ASSERT_TRUE(Build(columnRoot, rowRoot));
    int registered = 0;
    // The levels are column type, column index, row type and row index, the same order that
    // GetCell takes its arguments in.
    for (auto c = mTable.begin(); c != mTable.end(); ++c)
    {
        for (auto ci = c->begin(); ci != c->end(); ++ci)
        {
            for (auto r = ci->begin(); r != ci->end(); ++r)
            {
                for (cSceneSafeCell* cell : *r)
                {
                    EXPECT_TRUE(cell->GetChildren().isEmpty());
                    ++registered;
                }
            }
        }
    }
    // Three leaf columns (c10, c11, c20) by two leaf rows. The other nine of the fifteen cells
    // touch a group or a root and stay out.
    EXPECT_EQ(registered, 3 * 2);
    EXPECT_EQ(tBuilder::GetCell(mTable, eColumn(1), 1, eRow(0), 1), At(c11, r01));
    const tTable copy = mTable;
    // Each tuple is wrong in one coordinate only, so the lookup fails at a different depth each
    // time: (1, 0, 0, 9) gets through three levels and misses at the last.
    for (const auto& missing : {std::make_tuple(9, 0, 0, 0), std::make_tuple(1, 9, 0, 0),
                                std::make_tuple(1, 0, 9, 0), std::make_tuple(1, 0, 0, 9)})
    {
        EXPECT_EQ(tBuilder::GetCell(mTable, eColumn(std::get<0>(missing)), UBYTE(std::get<1>(missing)),
                                    eRow(std::get<2>(missing)), UBYTE(std::get<3>(missing))),
                  nullptr);
    }
    EXPECT_EQ(mTable, copy) << "no lookup inserted a level";

    // A group cell is neither registered nor unregistered.
    tBuilder::UnregisterCell(&mTable, At(G, r00));
    tBuilder::RegisterCell(&mTable, At(G, r00));
    EXPECT_EQ(mTable, copy);
    // Coordinates never registered leave only empty inner tables.
    auto* const stray = Column(7, 7, &mModel);
    // Lives on the stack and in neither mCells nor mTable, so it goes at the end of the test,
    // before TearDown.
    tCell unregistered(stray, r00, true, nullptr);
    tBuilder::UnregisterCell(&mTable, &unregistered);
    // Unlike a lookup, unregistering may leave new outer levels behind; what matters is that the
    // innermost holds no cell.
    EXPECT_TRUE(mTable.contains(eColumn(7)));
    EXPECT_TRUE(mTable.value(eColumn(7)).value(7).value(eRow(0)).isEmpty());
    EXPECT_EQ(tBuilder::GetCell(mTable, eColumn(1), 1, eRow(0), 1), At(c11, r01));
}

TEST_F(cSceneSafeCellBuilderTest, ANewLeafCellExistsAsTheFamilySaysAndAHiddenOneIsNotDrawn)
{
    auto* const c40 = Column(4, 0, &mModel);
    auto* const r10 = Row(1, 0, &mModel);
    auto* const columns = Columns({c40, c20}, &mModel);
    auto* const rows = Rows({r10, r00}, &mModel);
    ASSERT_TRUE(Build(columns, rows));
    EXPECT_FALSE(At(c40, r10)->GetExists());
    EXPECT_TRUE(At(c20, r10)->GetExists());
    EXPECT_TRUE(At(c40, r00)->GetExists());
    // A group's existence is worked out from its children in the passes, so it is read only after
    // them.
    Settle();
    EXPECT_TRUE(At(columns, r10)->GetExists()) << "a group exists while a child does";
    EXPECT_FALSE(At(c40, r10)->rowVisible());
    EXPECT_FALSE(At(c40, r10)->columnVisible());
    EXPECT_TRUE(At(c40, r00)->rowVisible());
    EXPECT_TRUE(At(c40, r00)->columnVisible());
    EXPECT_FALSE(At(columns, rows)->rowVisible()) << "the roots draw no line of their own";

    // A header that goes leaves its cells pointing nowhere; the cell skips it when it goes itself.
    QPointer<tCell> orphan = At(c40, r10);
    // Taken while r10 is alive, because the key is made from the header itself.
    const QString orphanKey = HashHeaderPair(c40, r10);
    delete r10;
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->rowHeader(), nullptr);
    EXPECT_FALSE(orphan->rowVisible());
    delete orphan.data();
    // Without this, mCells would keep a dangling pointer and TearDown would delete the cell again.
    mCells.remove(orphanKey);
    EXPECT_EQ(Count(c40, At(c40, r00)), 1);
}

TEST_F(cSceneSafeCellBuilderTest, WithoutAnAllCellTheModelPointsToNoDeletedCell)
{
    ASSERT_TRUE(Build(columnRoot, rowRoot));
    QPointer<cSceneSafeCell> previous = mAllNode;
    ASSERT_TRUE(previous);
    // A tree without a leaf: no cells at all.
    auto* const empty = Columns({}, &mModel);
    // True although no cell is left, because mAllNode goes from a cell to null and whoever holds
    // the old pointer must let go of it.
    EXPECT_TRUE(Build(empty, rowRoot)) << "the model is told its All cell is gone";
    EXPECT_EQ(Traces().CountErrors("All cell not found"), 1);
    EXPECT_TRUE(mCells.isEmpty());
    EXPECT_EQ(mAllNode, nullptr);
    RunDeferredDeletes();
    EXPECT_FALSE(previous);
    // Reads with value(), which inserts nothing, so the check holds whether the outer levels
    // remain or not.
    EXPECT_TRUE(mTable.value(eColumn(1)).value(0).value(eRow(0)).isEmpty());
    // Again: nothing more to announce.
    EXPECT_FALSE(Build(empty, rowRoot));
    // The error is traced on each failed build, even when the result is false because nothing
    // changed.
    EXPECT_EQ(Traces().CountErrors("All cell not found"), 2);
    EXPECT_FALSE(Build(nullptr, nullptr));
}

TEST_F(cSceneSafeCellBuilderTest, AFoldingHeaderIsRefusedAsTheHeaderOfALeafCell)
{
    // Calls CreateCell directly, once with a group on the column side and once with the root on
    // the row side, since either alone must be enough for a refusal.
    mBuilder.CreateCell(G, r00);
    mBuilder.CreateCell(c10, rowRoot);
    EXPECT_EQ(Traces().CountErrors("CreateCell on non-leaf headers: G, r00"), 1);
    EXPECT_EQ(Traces().CountErrors("CreateCell on non-leaf headers: c10, All Rows"), 1);
    EXPECT_TRUE(mCells.isEmpty());
    EXPECT_TRUE(G->GetChildren().size() == 2) << "only its two child headers";
}

TEST_F(cSceneSafeCellBuilderTest, DeletingTheCellsLeavesNoHeaderHoldingOne)
{
    ASSERT_TRUE(Build(columnRoot, rowRoot));
    Settle();
    QPointer<cSceneSafeCell> leaf = At(c10, r00);
    QPointer<cSceneSafeCell> all = mAllNode;
    tBuilder::DeleteCells(mCells);
    EXPECT_TRUE(mCells.isEmpty());
    // No deferred deletes are run in between: DeleteCells destroys the cells within the call,
    // unlike a rebuild that drops them.
    EXPECT_FALSE(leaf);
    EXPECT_FALSE(all);
    // Column and row headers are different types, so each is cast to the common node type to fit
    // in one list.
    for (const cSceneSafeNode* header : {static_cast<cSceneSafeNode*>(c10), static_cast<cSceneSafeNode*>(c11),
                                         static_cast<cSceneSafeNode*>(G), static_cast<cSceneSafeNode*>(c20),
                                         static_cast<cSceneSafeNode*>(columnRoot), static_cast<cSceneSafeNode*>(r00),
                                         static_cast<cSceneSafeNode*>(r01), static_cast<cSceneSafeNode*>(rowRoot)})
    {
        const NodeList& children = header->GetChildren();
        // A header's children mix child headers with cells, so G and the roots still have entries
        // here. Only those that are not headers would be leftovers.
        EXPECT_TRUE(std::none_of(children.begin(), children.end(),
                                 [](const cSceneSafeNode* node) { return !node->isHeader(); }))
            << qPrintable(header->name());
    }
}
