// The processing overview's bank lists over real strip lists: a strip proxy keeps the strips of its
// range by their strip index, rejects rows that cannot say theirs, counts and says so; attaching a
// new list leaves every back end shown exactly by the lists that hold it, a deleted list included;
// a single-bank model's list belongs to the parent it was given, not to the model.
#include "Common/TouchScreen/UIManagers/ChannelStrip.h"
#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEnd.h"
#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEndPtr.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelStripProxy.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Forms/Routing/SingleBankModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <vector>

namespace
{
typedef QQmlObjectListModel<cChannelStrip> tStrips;

std::vector<int> Indices(const QAbstractItemModel& model)
{
    std::vector<int> indices;
    const int role = model.roleNames().key("stripIndex", -1);
    for (int row = 0; row < model.rowCount(); ++row)
    {
        indices.push_back(model.index(row, 0).data(role).toInt());
    }
    return indices;
}

class SingleBankModelTest : public ::testing::Test
{
protected:
    ~SingleBankModelTest() override
    {
        delete mOwner;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A layer of strips at the given indices, each with a back end of its own unless one is given.
    tStrips* Layer(std::vector<int> indices, std::vector<cMultiChannelStripBackEndPtr> backEnds = {})
    {
        tStrips* const strips = new tStrips(mOwner);
        for (size_t i = 0; i < indices.size(); ++i)
        {
            const cMultiChannelStripBackEndPtr backEnd =
                i < backEnds.size() ? backEnds[i] : cMultiChannelStripBackEndPtr();
            strips->append(new cChannelStrip(indices[i], backEnd, strips));
        }
        return strips;
    }
    QObject* mOwner = new QObject;
};

TEST_F(SingleBankModelTest, AProxyKeepsTheStripsOfItsRange)
{
    tStrips* const layer = Layer({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    struct sCase
    {
        int mFirst;
        int mEnd;
        std::vector<int> mShown;
    };
    const sCase cases[] = {
        {0, 8, {0, 1, 2, 3, 4, 5, 6, 7}},
        {8, 12, {8, 9, 10, 11}},
        {11, 20, {11}},
        {4, 4, {}},
        {-3, 1, {0}},
    };
    for (const sCase& c : cases)
    {
        cMultiChannelStripProxy proxy(c.mFirst, c.mEnd, nullptr);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
        proxy.UpdateSourceModel(layer);
        EXPECT_EQ(Indices(proxy), c.mShown) << c.mFirst << ".." << c.mEnd;
        EXPECT_EQ(proxy.count(), int(c.mShown.size()));
        EXPECT_EQ(proxy.property("count").toInt(), int(c.mShown.size()));
        proxy.UpdateSourceModel(nullptr);
    }
}

TEST_F(SingleBankModelTest, AProxyWithoutASourceOrOverRowsWithoutAStripIndexShowsNothing)
{
    cMultiChannelStripProxy proxy(0, 8, nullptr);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(proxy.count(), 0);
    QStandardItemModel other;
    other.appendRow(new QStandardItem("strip"));
    other.appendRow(new QStandardItem("strip"));
    proxy.setSourceModel(&other);
    EXPECT_EQ(proxy.count(), 0);
    proxy.setSourceModel(nullptr);
}

TEST_F(SingleBankModelTest, TheCountFollowsStripsAddedAndRemovedAndSaysSo)
{
    tStrips* const layer = Layer({0, 9});
    cMultiChannelStripProxy proxy(0, 8, nullptr);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    proxy.UpdateSourceModel(layer);
    proxy.setDynamicSortFilter(true);
    ASSERT_EQ(proxy.count(), 1);
    QSignalSpy changed(&proxy, &cMultiChannelStripProxy::rowCountChanged);
    layer->append(new cChannelStrip(3, cMultiChannelStripBackEndPtr(), layer));
    EXPECT_EQ(proxy.count(), 2);
    EXPECT_EQ(changed.count(), 1);
    // A strip out of range comes and goes unseen.
    layer->append(new cChannelStrip(12, cMultiChannelStripBackEndPtr(), layer));
    EXPECT_EQ(changed.count(), 1);
    cChannelStrip* const first = layer->at(0);
    layer->remove(0);
    delete first;
    EXPECT_EQ(Indices(proxy), std::vector<int>({3}));
    EXPECT_EQ(changed.count(), 2);
    // A new source says the count again.
    proxy.UpdateSourceModel(Layer({1, 2, 3}));
    EXPECT_EQ(proxy.count(), 3);
    EXPECT_GE(changed.count(), 3);
}

TEST_F(SingleBankModelTest, AttachingAListShowsItsBackEndsAndHidesTheOldOnes)
{
    const cMultiChannelStripBackEndPtr shared;
    const cMultiChannelStripBackEndPtr onlyOld;
    const cMultiChannelStripBackEndPtr onlyNew;
    tStrips* const before = Layer({0, 1}, {shared, onlyOld});
    tStrips* const after = Layer({0, 1}, {shared, onlyNew});
    cMultiChannelStripProxy proxy(0, 8, nullptr);
    proxy.UpdateSourceModel(before);
    EXPECT_EQ(shared->GetShowCount(), 1);
    EXPECT_EQ(onlyOld->GetShowCount(), 1);
    EXPECT_EQ(onlyNew->GetShowCount(), 0);
    proxy.UpdateSourceModel(after);
    EXPECT_EQ(shared->GetShowCount(), 1);
    EXPECT_EQ(onlyOld->GetShowCount(), 0);
    EXPECT_EQ(onlyNew->GetShowCount(), 1);
    // The same list again changes no count.
    proxy.UpdateSourceModel(after);
    EXPECT_EQ(shared->GetShowCount(), 1);
    EXPECT_EQ(onlyNew->GetShowCount(), 1);
    // A list deleted while shown has nothing left to hide; the next list is shown all the same.
    delete after;
    EXPECT_EQ(proxy.count(), 0);
    proxy.UpdateSourceModel(before);
    EXPECT_EQ(shared->GetShowCount(), 2);
    EXPECT_EQ(onlyOld->GetShowCount(), 1);
    EXPECT_EQ(onlyNew->GetShowCount(), 1);
    EXPECT_EQ(proxy.count(), 2);
}

TEST_F(SingleBankModelTest, ABankHoldsOneProxyPerLayerInAListOwnedByItsParent)
{
    // As QML reads it: through the registered list type.
    RegisterTouchScreenMetaTypes();
    QPointer<cSingleBankModel> bank = new cSingleBankModel(mOwner);
    QPointer<QQmlObjectListModel<cMultiChannelStripProxy>> list = bank->unwrap();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parent(), mOwner);
    EXPECT_EQ(bank->property("unwrap").value<QObject*>(), static_cast<QObject*>(list.data()));
    QAbstractItemModelTester tester(list.data(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (int layer = 0; layer < 6; ++layer)
    {
        auto* const proxy = new cMultiChannelStripProxy(0, 8, list.data());
        proxy->UpdateSourceModel(Layer({0, 5, 9}));
        list->insert(layer, proxy);
    }
    ASSERT_EQ(list->count(), 6);
    const int itemRole = list->roleNames().key("qtObject", -1);
    auto* const third = list->index(2, 0).data(itemRole).value<cMultiChannelStripProxy*>();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->count(), 2);
    // The model goes alone; its list stays with the parent.
    delete bank.data();
    EXPECT_FALSE(bank);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 6);
    delete mOwner;
    mOwner = nullptr;
    EXPECT_FALSE(list);
}
} // namespace
