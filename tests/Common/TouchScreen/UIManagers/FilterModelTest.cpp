// The filtered views of object lists and the list walker, over a real list
// model whose items change under them, each view checked by Qt's model tester
// throughout.
#include "TouchScreen/Core/QQmlObjectListModel.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"
#include "tests/Support/QtTestHelpers.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QJSEngine>
#include <QSignalSpy>

#include <memory>

// Each item announces its own changes through the property's notify signal, which lets a view
// filter again when a value changes inside the list. Q_OBJECT in a source file needs the moc
// output included at the end of that file.
class cFilterItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
public:
    explicit cFilterItem(int value) : mValue(value) {}
    int value() const { return mValue; }
    void setValue(int value)
    {
        // Setting the same value emits nothing, so a signal always means a real change.
        if (value != mValue)
        {
            mValue = value;
            emit valueChanged();
        }
    }
signals:
    void valueChanged();

private:
    int mValue;
};

namespace
{
// This predicate takes the item by reference, where sIsOdd takes a pointer, so the two cover both
// forms the view accepts. Zero counts as even.
struct sIsEven
{
    bool operator()(const cFilterItem& item) const { return item.value() % 2 == 0; }
};
typedef cSimpleFilterModelObjectImpl<cFilterItem, sIsEven> tEvenView;

// The list starts as 0, 1, 2, 3, 4 and the view shows its even items. Tester and spies are
// attached once the view has its source, so the first filling is not counted.
class cFilterModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureQtApplication("FilterModelTest");
        mList = std::make_unique<QQmlObjectListModel<cFilterItem>>();
        for (int value : {0, 1, 2, 3, 4})
        {
            mList->append(new cFilterItem(value));
        }
        mView = std::make_unique<tEvenView>(mList.get(), nullptr);
        // In fatal mode the run is aborted as soon as the view breaks one of Qt's model rules, for
        // example by announcing an insert that does not match its rows.
        mTester = std::make_unique<QAbstractItemModelTester>(mView.get(),
                                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
        mCount = std::make_unique<QSignalSpy>(mView.get(), &cSimpleFilterModelObject::rowCountChanged);
        mCountProperty = std::make_unique<QSignalSpy>(mView.get(), &cSimpleFilterModelObject::countChanged);
    }
    // Reads the rows through the same list walker that has a test of its own below, so the values
    // come in the view's order and not the list's.
    std::vector<int> Values() const
    {
        std::vector<int> values;
        for (cFilterItem* item : ListModelHelper<cFilterItem>(mView.get()))
        {
            values.push_back(item->value());
        }
        return values;
    }

    // Members are destroyed in reverse order, so spies and tester go before the view, and the view
    // before the list it filters.
    std::unique_ptr<QQmlObjectListModel<cFilterItem>> mList;
    std::unique_ptr<tEvenView> mView;
    std::unique_ptr<QAbstractItemModelTester> mTester;
    std::unique_ptr<QSignalSpy> mCount;
    std::unique_ptr<QSignalSpy> mCountProperty;
};

// rowCountChanged tells of rows inserted or removed only; the count property also hears of a reset or
// a new layout, which may leave the view with other rows.
TEST_F(cFilterModelTest, TheViewFollowsInsertsRemovalsAndItemChangesAndCountsEachOnce)
{
    EXPECT_EQ(Values(), (std::vector<int>{0, 2, 4}));
    struct sCase
    {
        const char* mWhat;
        std::function<void(QQmlObjectListModel<cFilterItem>&)> mChange;
        std::vector<int> mValues;
        int mSignals;
        int mCountSignals;
    };
    // The cases run in order on one list, each starting from what the last one left. After the
    // insert of 7 at the front, index 2 is the item 1, which turns into 8, and index 1 is the item
    // 0, which turns into 9. The reset that keeps rows takes the items at 5 and 4, which are 6 and
    // 4 by then, in that order.
    const sCase cases[] = {
        {"a matching row", [](auto& list) { list.append(new cFilterItem(6)); }, {0, 2, 4, 6}, 1, 1},
        {"a row that does not match", [](auto& list) { list.insert(0, new cFilterItem(7)); }, {0, 2, 4, 6}, 0, 0},
        {"an item that starts to match", [](auto& list) { list.at(2)->setValue(8); }, {0, 8, 2, 4, 6}, 1, 1},
        {"an item that stops matching", [](auto& list) { list.at(1)->setValue(9); }, {8, 2, 4, 6}, 1, 1},
        {"a matching row removed", [](auto& list) { list.remove(3); }, {8, 4, 6}, 1, 1},
        {"a move", [](auto& list) { list.move(0, 4); }, {8, 4, 6}, 0, 1},
        {"a reset that keeps matching rows", [](auto& list) { list.replaceAll({list.at(5), list.at(4)}); }, {6, 4},
         0, 1},
        {"a reset", [](auto& list) { list.clear(); }, {}, 0, 1},
    };
    for (const sCase& row : cases)
    {
        // Both spies are emptied first, so the numbers in the table are per case and not running
        // totals.
        mCount->clear();
        mCountProperty->clear();
        row.mChange(*mList);
        EXPECT_EQ(Values(), row.mValues) << row.mWhat;
        EXPECT_EQ(mView->count(), int(row.mValues.size())) << row.mWhat;
        EXPECT_EQ(mCount->count(), row.mSignals) << row.mWhat;
        // The two counters part at the move and the resets: no row is inserted or removed there,
        // so rowCountChanged stays silent while the count property is announced once.
        EXPECT_EQ(mCountProperty->count(), row.mCountSignals) << row.mWhat;
    }
}

// The predicate may take the item by pointer; the view may be given its source after it is made.
struct sIsOdd
{
    bool operator()(const cFilterItem* item) const { return item->value() % 2 != 0; }
};

TEST_F(cFilterModelTest, AViewWithoutASourceHasNoRowsAndOneGivenLaterFiltersIt)
{
    // Made without a source, the view must answer count, get and getItem with zero and null
    // instead of reaching for a model.
    cSimpleFilterModelObjectImpl<cFilterItem, sIsOdd> odd(nullptr, cSimpleFilterModel::kObjectRole);
    EXPECT_EQ(odd.rowCount(), 0);
    EXPECT_EQ(odd.count(), 0);
    EXPECT_EQ(odd.get(0), nullptr);
    EXPECT_EQ(odd.getItem(0), nullptr);
    QSignalSpy counts(&odd, &cSimpleFilterModelObject::rowCountChanged);
    odd.setSourceModel(mList.get());
    QAbstractItemModelTester tester(&odd, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(odd.count(), 2);
    // Row 1 of the view is the second odd item, which is the item at index 3 of the list.
    EXPECT_EQ(odd.getItem(1), mList->at(3));
    EXPECT_EQ(counts.count(), 0) << "a new source resets the view";
    mList->append(new cFilterItem(5));
    mList->append(new cFilterItem(10));
    // Only the 5 passes the predicate; the 10 is appended to the list without the view saying
    // anything.
    EXPECT_EQ(counts.count(), 1);
    EXPECT_EQ(odd.getItem(2)->value(), 5);
    // Under another role the items are not found: no row passes.
    cSimpleFilterModelObjectImpl<cFilterItem, sIsOdd> elsewhere(mList.get(), nullptr, Qt::DisplayRole);
    EXPECT_EQ(elsewhere.count(), 0);
}

TEST_F(cFilterModelTest, GetAndMapReadRowsOfTheViewOverAnInclusiveRange)
{
    QJSEngine engine;
    engine.newQObject(mView.get());
    // Wrapping an object without a parent hands it to the engine, which would delete it. The
    // fixture's unique pointer owns the view, so ownership is set back to C++.
    QQmlEngine::setObjectOwnership(mView.get(), QQmlEngine::CppOwnership);
    QJSValue seen = engine.newArray();
    engine.globalObject().setProperty("seen", seen);
    const QJSValue record = engine.evaluate("(function (item) { seen.push(item.value) })");
    ASSERT_TRUE(record.isCallable());
    struct sCase
    {
        int mStart;
        int mEnd;
        QString mSeen;
    };
    // Both ends are included, and an end of -1 means the last row, so 1 to -1 gives 2 and 4. A
    // start past the end calls nothing, and an end past the view, such as 9, stops at the last
    // row.
    const sCase cases[] = {{0, -1, "0,2,4"}, {1, -1, "2,4"}, {2, 1, ""}, {0, 0, "0"}, {1, 2, "2,4"}, {0, 9, "0,2,4"}};
    for (const sCase& row : cases)
    {
        engine.evaluate("seen.length = 0");
        mView->map(record, row.mStart, row.mEnd);
        EXPECT_EQ(engine.evaluate("seen.join(',')").toString(), row.mSeen) << row.mStart << ".." << row.mEnd;
    }
    EXPECT_EQ(mView->get(-1), nullptr);
    // Rows are counted from zero, so count() is the first index past the end and gives null like
    // -1.
    EXPECT_EQ(mView->get(mView->count()), nullptr);
    EXPECT_EQ(mView->getItem(1), mList->at(2));
    mList->clear();
    engine.evaluate("seen.length = 0");
    // With no range given the whole view is walked, which on an empty view means no call at all.
    mView->map(record);
    EXPECT_EQ(engine.evaluate("seen.length").toInt(), 0);
    EXPECT_EQ(mView->get(0), nullptr);
}

TEST_F(cFilterModelTest, MapStopsAtTheViewsEndWhenItsFunctionRemovesRows)
{
    QJSEngine engine;
    engine.newQObject(mView.get());
    QQmlEngine::setObjectOwnership(mView.get(), QQmlEngine::CppOwnership);
    // The script reaches the list as well as the view, and the fixture owns both, so neither may
    // be left to the engine to delete.
    QQmlEngine::setObjectOwnership(mList.get(), QQmlEngine::CppOwnership);
    engine.globalObject().setProperty("list", engine.newQObject(mList.get()));
    QJSValue seen = engine.newArray();
    engine.globalObject().setProperty("seen", seen);
    // The first item takes the last one away: the view has two rows left, and no call sees a hole.
    const QJSValue record = engine.evaluate(
        "(function (item) { seen.push(item === null ? 'null' : item.value); if (item && item.value === 0) "
        "list.remove(4) })");
    ASSERT_TRUE(record.isCallable());
    // The view starts as 0, 2, 4. The first call removes the item at index 4 of the list, leaving
    // 0, 2. Had the end been fixed before the walk, a third call would have pushed "null" into the
    // result.
    mView->map(record);
    EXPECT_EQ(engine.evaluate("seen.join(',')").toString(), QStringLiteral("0,2"));
    EXPECT_EQ(mView->count(), 2);
}

TEST_F(cFilterModelTest, TheWalkerFindsItemsAndReleasesOnlyAModelItOwns)
{
    ListModelHelper<cFilterItem> walker(mList.get());
    EXPECT_EQ(walker.indexOf(mList->at(3)), 3);
    // It has the same value as an item in the list but is another object: the walker finds items
    // by identity, not by value.
    cFilterItem stranger(2);
    EXPECT_EQ(walker.indexOf(&stranger), -1);
    EXPECT_EQ(ListModelHelper<cFilterItem>(nullptr).begin(), ListModelHelper<cFilterItem>(nullptr).end());
    // The guarded pointer turns null when the model is deleted, which is how the test sees the
    // release.
    QPointer<QAbstractItemModel> owned = new QQmlObjectListModel<cFilterItem>();
    {
        // The last argument makes the walker owner of its model. The second walker leaves it out,
        // so the fixture's list must outlive it.
        ListModelHelper<cFilterItem> owner(owned, cSimpleFilterModel::kObjectRole, true);
        ListModelHelper<cFilterItem> borrower(mList.get());
    }
    // The owned model goes by deferred deletion, and no event loop runs here, so those events have
    // to be sent by hand before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(owned.isNull());
    EXPECT_EQ(mList->count(), 5);
    // A plain view without QML's additions takes the same predicate.
    cSimpleFilterModel plain([](QObject* item) { return qobject_cast<cFilterItem*>(item)->value() > 2; });
    // The predicate gets a bare QObject and has to cast it itself; of the values 0 to 4 only 3 and
    // 4 pass.
    plain.setSourceModel(mList.get());
    EXPECT_EQ(plain.rowCount(), 2);
}
} // namespace

#include "FilterModelTest.moc"
