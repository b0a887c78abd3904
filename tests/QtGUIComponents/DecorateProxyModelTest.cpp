// The decorated proxy over a real object list model of touch-screen channels, as the DCA and
// monitor strips mark channels: the decoration roles after the source's, marks that stay with
// their channel whatever its row or source, the setData rules, and rows announced only as the
// source announces them, with Qt's model tester watching every edit.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/DecorateProxyModel.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/QtTestHelpers.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPointF>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <vector>

namespace
{
typedef cDecorateProxyModel<cChannel*, bool> tMarkedChannels;
typedef QQmlObjectListModel<cChannel> tChannelList;

// A channel list that also takes row edits through the item-model interface, as a proxy passes
// them on: each new row is a fresh channel from the fixture.
class cEditableChannelList : public tChannelList
{
public:
    explicit cEditableChannelList(std::function<cChannel*()> make) : mMake(std::move(make)) {}
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override
    {
        if (parent.isValid() || row < 0 || row > rowCount() || count <= 0)
        {
            return false;
        }
        for (int r = row; r < row + count; ++r)
        {
            insert(r, mMake());
        }
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override
    {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        {
            return false;
        }
        for (int r = 0; r < count; ++r)
        {
            remove(row);
        }
        return true;
    }

private:
    std::function<cChannel*()> mMake;
};

class cDecorateProxyModelTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        EnsureQtApplication("QtGUIComponentsDecorateProxyModelTest");
        cRegistryFixture::SetUp();
        cEventLoggerInterface::SetInstance(&mErrors);
        for (int n = 0; n < 4; ++n)
        {
            mList.append(MakeChannel());
        }
    }
    void TearDown() override
    {
        mProxy.reset();
        mList.clear();
        for (cChannel* channel : mChannels)
        {
            channel->DestroyDrivers();
        }
        qDeleteAll(mChannels);
        mChannels.clear();
        cEventLoggerInterface::SetInstance(nullptr);
        cRegistryFixture::TearDown();
    }
    // Owned by the fixture, not the list, so that removing one from a list keeps it.
    cChannel* MakeChannel()
    {
        cChannel* const channel = new cChannel(cChannel::INPUT_CHANNEL, UBYTE(mChannels.size()), nullptr,
                                               sMixerConfigurationSettings(), sInputConfigurationSettings(), true,
                                               &mOwner);
        mChannels.push_back(channel);
        return channel;
    }
    tMarkedChannels& Proxy(QAbstractItemModel* source)
    {
        mProxy = std::make_unique<tMarkedChannels>(QList<QByteArray>{"marked"});
        mProxy->setSourceModel(source);
        mTester = std::make_unique<QAbstractItemModelTester>(mProxy.get(),
                                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
        return *mProxy;
    }
    QVariant Mark(int row) const { return mProxy->index(row, 0).data(mProxy->FirstDecorationRole()); }
    bool SetMark(int row, const QVariant& value)
    {
        return mProxy->setData(mProxy->index(row, 0), value, mProxy->FirstDecorationRole());
    }

    cErrorRecorder mErrors;
    QObject mOwner;
    std::vector<cChannel*> mChannels;
    tChannelList mList;
    std::unique_ptr<tMarkedChannels> mProxy;
    std::unique_ptr<QAbstractItemModelTester> mTester;
};

TEST_F(cDecorateProxyModelTest, DecorationRolesFollowTheSourcesAndOtherRolesAreTheSources)
{
    tMarkedChannels bare({"marked"});
    EXPECT_EQ(bare.FirstDecorationRole(), 256);
    EXPECT_EQ(bare.rowCount(), 0);

    tMarkedChannels& proxy = Proxy(&mList);
    const QHash<int, QByteArray> source = mList.roleNames();
    const int first = 256 + source.size();
    EXPECT_EQ(proxy.FirstDecorationRole(), first);
    QHash<int, QByteArray> expected = source;
    expected.insert(first, "marked");
    EXPECT_EQ(proxy.roleNames(), expected);
    EXPECT_EQ(proxy.count(), 4);
    for (auto role = source.cbegin(); role != source.cend(); ++role)
    {
        EXPECT_EQ(proxy.index(2, 0).data(role.key()), mList.index(2, 0).data(role.key())) << role.value().constData();
    }
    EXPECT_EQ(proxy.ItemAt(2), mChannels[2]);
    EXPECT_EQ(proxy.ItemAt(4), nullptr);
}

TEST_F(cDecorateProxyModelTest, SetDataMarksOneChannelAndAnnouncesThatIndexAndRoleOnly)
{
    tMarkedChannels& proxy = Proxy(&mList);
    QSignalSpy changes(&proxy, &QAbstractItemModel::dataChanged);
    EXPECT_EQ(Mark(2), QVariant(false));
    ASSERT_TRUE(SetMark(2, true));
    EXPECT_EQ(Mark(2), QVariant(true));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex(), proxy.index(2, 0));
    EXPECT_EQ(changes[0][1].toModelIndex(), proxy.index(2, 0));
    EXPECT_EQ(changes[0][2].value<QVector<int>>(), QVector<int>{proxy.FirstDecorationRole()});
    EXPECT_EQ(Mark(1), QVariant(false));

    // What the rules refuse changes nothing and announces nothing; a number converts.
    struct sCase
    {
        const char* mWhat;
        int mRow;
        QVariant mValue;
        bool mTaken;
        QVariant mMarkAfter;
    };
    const sCase cases[] = {
        {"no value", 2, QVariant(), false, QVariant(true)},
        {"a point", 2, QVariant(QPointF(1, 2)), false, QVariant(true)},
        {"a number", 2, QVariant(0), true, QVariant(false)},
        {"a row beyond the list", 4, QVariant(true), false, QVariant()},
        {"a negative row", -1, QVariant(true), false, QVariant()},
    };
    for (const sCase& c : cases)
    {
        changes.clear();
        EXPECT_EQ(SetMark(c.mRow, c.mValue), c.mTaken) << c.mWhat;
        EXPECT_EQ(Mark(c.mRow), c.mMarkAfter) << c.mWhat;
        EXPECT_EQ(changes.count(), c.mTaken ? 1 : 0) << c.mWhat;
    }
    // A role of the source goes to the source, which takes the channel's writable properties only.
    EXPECT_FALSE(proxy.setData(proxy.index(0, 0), QVariant(true), 256));
}

TEST_F(cDecorateProxyModelTest, MarksStayWithTheirChannelWhileTheSourceEditsAndWhenItIsSetAgain)
{
    tMarkedChannels& proxy = Proxy(&mList);
    ASSERT_TRUE(SetMark(1, true));
    cChannel* const marked = mChannels[1];
    QSignalSpy counts(&proxy, &cDecorateProxyModelBase::rowCountChanged);

    // The source's own edits reach the proxy's views through the identity proxy only.
    struct sEdit
    {
        const char* mWhat;
        std::function<void()> mEdit;
        int mRowCountSignals;
    };
    const sEdit edits[] = {
        {"an insertion before it", [&] { mList.insert(0, MakeChannel()); }, 1},
        {"a move", [&] { mList.move(2, 5); }, 0},
        {"a removal", [&] { mList.remove(0); }, 1},
        {"a reset", [&] { mList.replaceAll(QList<cChannel*>{mChannels[3], marked, mChannels[0]}); }, 0},
    };
    for (const sEdit& e : edits)
    {
        counts.clear();
        e.mEdit();
        EXPECT_EQ(proxy.rowCount(), mList.rowCount()) << e.mWhat;
        EXPECT_EQ(counts.count(), e.mRowCountSignals) << e.mWhat;
        for (int row = 0; row < mList.rowCount(); ++row)
        {
            EXPECT_EQ(Mark(row), QVariant(mList.at(row) == marked)) << e.mWhat << ", row " << row;
        }
    }

    // Set again, and over another list holding the marked channel at another row.
    proxy.setSourceModel(&mList);
    EXPECT_EQ(Mark(1), QVariant(true));
    tChannelList other;
    other.append(mChannels[2]);
    other.append(mChannels[3]);
    other.append(marked);
    proxy.setSourceModel(&other);
    EXPECT_EQ(Mark(0), QVariant(false));
    EXPECT_EQ(Mark(2), QVariant(true));
    EXPECT_EQ(proxy.RowValue<0>(2), true);
}

// A channel the source took on its own has no entry yet and reads unmarked; a row past the source
// reads invalid even while the decorations hold more entries than the source has rows.
TEST_F(cDecorateProxyModelTest, DataIsBoundedByTheRowsNotByTheDecorations)
{
    tMarkedChannels& proxy = Proxy(&mList);
    ASSERT_EQ(proxy.EntryCount(), 4);
    mList.append(MakeChannel());
    EXPECT_EQ(proxy.EntryCount(), 4);
    EXPECT_EQ(Mark(4), QVariant(false));
    EXPECT_FALSE(Mark(5).isValid());

    tChannelList one;
    one.append(mChannels[0]);
    proxy.setSourceModel(&one);
    EXPECT_EQ(proxy.EntryCount(), 4);
    EXPECT_EQ(Mark(0), QVariant(false));
    EXPECT_FALSE(Mark(1).isValid());
    EXPECT_FALSE(Mark(3).isValid());
}

// Inserting or removing through the proxy goes to the source, whose announcements are the only
// ones: the model tester would stop the test at a row announced twice. The decorator marks the new
// channels by their row.
TEST_F(cDecorateProxyModelTest, RowsEditedThroughTheProxyAreAnnouncedOnceByTheSource)
{
    cEditableChannelList editable([this] { return MakeChannel(); });
    for (cChannel* channel : mChannels)
    {
        editable.append(channel);
    }
    tMarkedChannels proxy({"marked"}, nullptr, [](int row, cChannel*) { return std::make_tuple(row % 2 == 1); });
    proxy.setSourceModel(&editable);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&proxy, &QAbstractItemModel::rowsRemoved);
    QSignalSpy counts(&proxy, &cDecorateProxyModelBase::rowCountChanged);
    const int role = proxy.FirstDecorationRole();

    ASSERT_TRUE(proxy.insertRows(1, 2));
    EXPECT_EQ(inserted.count(), 2) << "one per row the source inserted";
    EXPECT_EQ(counts.count(), 2);
    EXPECT_EQ(proxy.rowCount(), 6);
    EXPECT_EQ(proxy.index(1, 0).data(role), QVariant(true));
    EXPECT_EQ(proxy.index(2, 0).data(role), QVariant(false));
    EXPECT_EQ(proxy.EntryCount(), 6);

    cChannel* const leaving = editable.at(1);
    ASSERT_TRUE(proxy.removeRows(1, 1));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(proxy.rowCount(), 5);
    EXPECT_EQ(proxy.EntryCount(), 5);
    EXPECT_FALSE(std::get<0>(proxy.Values(leaving)));

    // What the source refuses the proxy refuses, announcing nothing.
    inserted.clear();
    removed.clear();
    EXPECT_FALSE(proxy.insertRows(9, 1));
    EXPECT_FALSE(proxy.removeRows(4, 3));
    EXPECT_FALSE(proxy.insertRows(0, 0));
    EXPECT_FALSE(proxy.insertColumns(0, 1));
    EXPECT_FALSE(proxy.removeColumns(0, 1));
    EXPECT_EQ(inserted.count() + removed.count(), 0);
    EXPECT_EQ(proxy.columnCount(), 1);

    // A list that takes no row edits, as the object list models, refuses them.
    Proxy(&mList);
    EXPECT_FALSE(mProxy->insertRows(0, 1));
    EXPECT_FALSE(mProxy->removeRows(0, 1));
    EXPECT_EQ(mProxy->rowCount(), 4);
}

TEST_F(cDecorateProxyModelTest, ADestroyedChannelLeavesItsMarkBehind)
{
    tMarkedChannels& proxy = Proxy(&mList);
    ASSERT_TRUE(SetMark(3, true));
    cChannel* const doomed = mChannels[3];
    mChannels.pop_back();
    doomed->DestroyDrivers();
    delete doomed;
    EXPECT_EQ(proxy.rowCount(), 3);
    EXPECT_EQ(proxy.EntryCount(), 3);
    for (int row = 0; row < 3; ++row)
    {
        EXPECT_EQ(Mark(row), QVariant(false));
    }
}

TEST_F(cDecorateProxyModelTest, ARoleNameCountThatDoesNotMatchIsTracedAndTheProxyStillWorks)
{
    struct sCase
    {
        QList<QByteArray> mNames;
        const char* mTrace;
    };
    const sCase cases[] = {
        {{}, "Not enough role names provided for model"},
        {{"marked", "spare"}, "Too many role names provided for model"},
    };
    for (const sCase& c : cases)
    {
        mErrors.Take();
        tMarkedChannels proxy(c.mNames);
        EXPECT_EQ(mErrors.Count(c.mTrace), 1) << c.mTrace;
        proxy.setSourceModel(&mList);
        const int role = proxy.FirstDecorationRole();
        EXPECT_EQ(proxy.roleNames().value(role), c.mNames.value(0)) << c.mTrace;
        EXPECT_FALSE(proxy.roleNames().contains(role + 1)) << c.mTrace;
        EXPECT_TRUE(proxy.setData(proxy.index(0, 0), true, role)) << c.mTrace;
        EXPECT_EQ(proxy.index(0, 0).data(role), QVariant(true)) << c.mTrace;
    }
    mErrors.Take();
    tMarkedChannels right({"marked"});
    EXPECT_EQ(mErrors.Total(), 0);
}
} // namespace
