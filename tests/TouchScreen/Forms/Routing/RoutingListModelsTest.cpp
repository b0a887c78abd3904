// The routing page's small lists over real list models: the proxy keeps the
// cells that are not hidden and follows a cell hiding itself, leaves out a row
// that cannot say; a group over the proxy counts only what shows and says so;
// the headers keep what they were made with; and the lists never own these
// items.
#include "TouchScreen/Forms/Routing/MixGrouping.h"
#include "TouchScreen/Forms/Routing/RoutingGroup.h"
#include "TouchScreen/Forms/Routing/RoutingModelProxy.h"
#include "TouchScreen/Core/QQmlObjectListModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <memory>
#include <vector>

// A cell as the lists see it: a name and whether its channel is hidden.
class cFakeRoutingCell : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(bool hidden READ hidden NOTIFY hiddenChanged)
public:
    // The parent owns the cell, so tests create cells with new and never delete them.
    cFakeRoutingCell(QString name, bool hidden, QObject* parent) : QObject(parent), mName(name), mHidden(hidden) {}
    QString name() const { return mName; }
    bool hidden() const { return mHidden; }
    // Stores the value before emitting, because a listener may read hidden() back while the signal
    // is being delivered. It emits even when the value is unchanged, so each call counts as one
    // notification.
    void SetHidden(bool hidden)
    {
        mHidden = hidden;
        emit hiddenChanged(hidden);
    }
signals:
    void hiddenChanged(bool hidden);

private:
    QString mName;
    bool mHidden;
};

namespace
{
typedef QQmlObjectListModel<cFakeRoutingCell> tCells;

// Reads the rows through the model's roles instead of the cell pointers, so the result is what a
// view would see, in row order. An empty model gives an empty list.
QStringList Shown(const QAbstractItemModel& model)
{
    QStringList names;
    // Role numbers belong to each model, so the role is looked up by name. The fallback of -1
    // stands for a model without a "name" role.
    const int nameRole = model.roleNames().key("name", -1);
    for (int row = 0; row < model.rowCount(); ++row)
    {
        names << model.index(row, 0).data(nameRole).toString();
    }
    return names;
}

class RoutingListModelsTest : public ::testing::Test
{
protected:
    cFakeRoutingCell* Cell(const char* name, bool hidden)
    {
        return new cFakeRoutingCell(name, hidden, &mOwner);
    }
    // Outlives the locals of a test body, as the fixture is destroyed after the body returns.
    // Lists on the stack may still name it as parent: they are destroyed first and take themselves
    // off its child list, so nothing is deleted twice.
    QObject mOwner;
};

TEST_F(RoutingListModelsTest, ProxyWithoutSourceOrOverAnEmptyListCountsNothing)
{
    cRoutingModelProxy proxy(nullptr);
    EXPECT_EQ(proxy.count(), 0);
    EXPECT_EQ(proxy.property("count").toInt(), 0);
    tCells empty(&mOwner);
    proxy.setSourceModel(&empty);
    // Rechecks the proxy's model contract whenever it signals a change, and aborts the run on a
    // breach, so it guards later steps without an expectation of its own.
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(proxy.count(), 0);
}

TEST_F(RoutingListModelsTest, ProxyShowsTheCellsNotHiddenAndFollowsACellHidingItself)
{
    tCells cells(&mOwner);
    cRoutingModelProxy proxy(nullptr);
    proxy.setSourceModel(&cells);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy counts(&proxy, &cRoutingModelProxy::rowCountChanged);

    cFakeRoutingCell* const fx2 = Cell("FX 2", true);
    // The hidden cell sits between two visible ones, so source row 2 has to become proxy row 1.
    cells.append(QList<cFakeRoutingCell*>{Cell("FX 1", false), fx2, Cell("FX 3", false)});
    EXPECT_EQ(Shown(proxy), (QStringList{"FX 1", "FX 3"}));
    EXPECT_EQ(proxy.count(), 2);
    EXPECT_GE(counts.count(), 1);

    counts.clear();
    fx2->SetHidden(false);
    EXPECT_EQ(Shown(proxy), (QStringList{"FX 1", "FX 2", "FX 3"}));
    // One cell appearing takes the count from 2 to 3 and must be announced exactly once.
    EXPECT_EQ(counts.count(), 1);
    fx2->SetHidden(true);
    EXPECT_EQ(Shown(proxy), (QStringList{"FX 1", "FX 3"}));
    // The spy was not cleared after the first toggle, so 2 is the total for showing and hiding
    // again.
    EXPECT_EQ(counts.count(), 2);

    // Row 0 of the source is "FX 1". "FX 2" is hidden again by now, which leaves only "FX 3".
    cells.remove(0);
    EXPECT_EQ(Shown(proxy), (QStringList{"FX 3"}));
    counts.clear();
    cells.clear();
    EXPECT_EQ(proxy.count(), 0);
    EXPECT_GE(counts.count(), 1) << "a cleared list changes the count";
}

TEST_F(RoutingListModelsTest, ProxyLeavesOutARowThatCannotSayWhetherItIsHidden)
{
    QStandardItemModel source;
    const int hiddenRole = Qt::UserRole + 1;
    // The item's constructor stores its text under DisplayRole, so naming that role "name" lets
    // Shown() find it.
    source.setItemRoleNames({{Qt::DisplayRole, "name"}, {hiddenRole, "hidden"}});
    auto row = [&](const char* name, const QVariant& hidden) {
        auto* const item = new QStandardItem(name);
        item->setData(hidden, hiddenRole);
        // The model takes ownership of the item here.
        source.appendRow(item);
    };
    row("shown", false);
    // An invalid QVariant converts to false, so a plain toBool() would pass this row off as not
    // hidden. The expectation below demands that it is left out.
    row("unknown", QVariant());
    row("hidden", true);
    cRoutingModelProxy proxy(nullptr);
    proxy.setSourceModel(&source);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(Shown(proxy), (QStringList{"shown"}));

    // A model with no role of that name shows nothing at all.
    QStandardItemModel unnamed;
    unnamed.appendRow(new QStandardItem("a"));
    cRoutingModelProxy blind(nullptr);
    blind.setSourceModel(&unnamed);
    EXPECT_EQ(blind.count(), 0);
}

TEST_F(RoutingListModelsTest, GroupOverAProxyCountsOnlyTheVisibleCellsAndSaysWhenThatChanges)
{
    tCells cells(&mOwner);
    cRoutingModelProxy proxy(nullptr);
    proxy.setSourceModel(&cells);
    cRoutingGroup group("Aux", &proxy, &mOwner);
    // Counts the same cells without the proxy, as a contrast: hiding a cell must not alter this
    // group.
    cRoutingGroup plain("Aux", &cells, &mOwner);
    EXPECT_EQ(group.name(), "Aux");
    EXPECT_EQ(group.unwrap(), &proxy);
    EXPECT_EQ(group.number(), 0);
    QSignalSpy numbers(&group, &cRoutingGroup::numberChanged);
    QSignalSpy plainNumbers(&plain, &cRoutingGroup::numberChanged);

    cFakeRoutingCell* const a = Cell("Aux 1", false);
    cFakeRoutingCell* const b = Cell("Aux 2", false);
    cells.append(QList<cFakeRoutingCell*>{a, b});
    EXPECT_EQ(group.number(), 2);
    EXPECT_GE(numbers.count(), 1);
    // Both cells go in with a single append, so the unfiltered group reports one change, not one
    // for each cell.
    EXPECT_EQ(plainNumbers.count(), 1);

    numbers.clear();
    a->SetHidden(true);
    b->SetHidden(true);
    EXPECT_EQ(group.number(), 0) << "a block whose cells all hide shows none";
    EXPECT_EQ(plain.number(), 2);
    // The count falls from 2 to 1 to 0, so at least two signals are due.
    EXPECT_GE(numbers.count(), 2);
    numbers.clear();
    b->SetHidden(false);
    EXPECT_EQ(group.number(), 1);
    EXPECT_GE(numbers.count(), 1);
}

TEST_F(RoutingListModelsTest, GroupsAndHeadersLeftInTheirListsKeepTheirParentWhenRemoved)
{
    QQmlObjectListModel<cRoutingGroup> groups(&mOwner);
    QQmlObjectListModel<cMixGrouping> headers(&mOwner);
    tCells cells(&mOwner);
    // QPointer turns null when its object is deleted, which lets the end of the test tell whether
    // removal destroyed the item.
    QPointer<cRoutingGroup> group = new cRoutingGroup("Grp", &cells, &mOwner);
    QPointer<cMixGrouping> header = new cMixGrouping("Ip", 48, &mOwner);
    groups.append(group.data());
    headers.append(header.data());
    EXPECT_EQ(headers.get(0)->property("name").toString(), "Ip");
    EXPECT_EQ(headers.get(0)->property("number").toInt(), 48);
    const int numberRole = groups.roleNames().key("number", -1);
    ASSERT_GE(numberRole, 0);
    QSignalSpy rows(&groups, &QAbstractItemModel::dataChanged);
    // The group counts this list directly, so its number goes from 0 to 1 while it is itself a row
    // in another list.
    cells.append(Cell("Grp 1", false));
    EXPECT_EQ(groups.index(0, 0).data(numberRole).toInt(), 1);
    EXPECT_GE(rows.count(), 1) << "a group's count change refreshes its row";

    groups.remove(0);
    headers.remove(0);
    // A deletion requested with deleteLater() waits for the event loop, which does not run here.
    // Delivering such events now makes a deletion by the lists show up in the checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Asserts rather than expects, since the parent checks would otherwise dereference a null
    // pointer.
    ASSERT_FALSE(group.isNull());
    ASSERT_FALSE(header.isNull());
    EXPECT_EQ(group->parent(), &mOwner);
    EXPECT_EQ(header->parent(), &mOwner);
}

TEST_F(RoutingListModelsTest, GroupWhoseModelIsGoneCountsNothing)
{
    // Has no parent, so the test alone decides when the list dies. The cell belongs to mOwner and
    // outlives it.
    auto cells = std::make_unique<tCells>(nullptr);
    cells->append(Cell("Mtx 1", false));
    cRoutingGroup group("Mtx", cells.get(), &mOwner);
    EXPECT_EQ(group.number(), 1);
    // Destroys the list while the group still refers to it. The group must then answer 0 and null
    // instead of reaching into the dead model.
    cells.reset();
    EXPECT_EQ(group.number(), 0);
    EXPECT_EQ(group.unwrap(), nullptr);
}
} // namespace

#include "RoutingListModelsTest.moc"
