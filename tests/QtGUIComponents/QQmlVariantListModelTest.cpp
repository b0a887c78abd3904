// The list model of plain values: its one role, each edit with its notifications under Qt's model
// tester, the answers beyond the list, and the calls QML makes through a script engine.
#include "QtGUIComponents/QQmlVariantListModel.h"
#include "tests/Support/QtTestHelpers.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QColor>
#include <QJSEngine>
#include <QQmlEngine>
#include <QSignalSpy>

#include <functional>

namespace
{
class cVariantListModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureQtApplication("QtGUIComponentsQQmlVariantListModelTest");
        mTester = std::make_unique<QAbstractItemModelTester>(&mModel,
                                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    QQmlVariantListModel mModel;
    std::unique_ptr<QAbstractItemModelTester> mTester;
};

TEST_F(cVariantListModelTest, EachEditAnnouncesItsRowsAndTheCountOnce)
{
    EXPECT_EQ(mModel.roleNames(), (QHash<int, QByteArray>{{256, "qtVariant"}}));
    QSignalSpy counts(&mModel, &QQmlVariantListModel::countChanged);
    QSignalSpy inserted(&mModel, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&mModel, &QAbstractItemModel::modelReset);
    struct sCase
    {
        const char* mWhat;
        std::function<void()> mEdit;
        QVariantList mList;
        int mCounts;
        int mInsertions;
        int mResets;
    };
    const sCase cases[] = {
        {"one text", [&] { mModel.append(QStringLiteral("Cue A")); }, {QStringLiteral("Cue A")}, 1, 1, 0},
        {"a list in one insertion", [&] { mModel.appendList({2, QColor(Qt::red)}); },
         {QStringLiteral("Cue A"), 2, QColor(Qt::red)}, 1, 1, 0},
        {"an empty list", [&] { mModel.appendList({}); }, {QStringLiteral("Cue A"), 2, QColor(Qt::red)}, 0, 0, 0},
        {"a clear", [&] { mModel.clear(); }, {}, 1, 0, 1},
        {"a clear of nothing", [&] { mModel.clear(); }, {}, 0, 0, 0},
    };
    for (const sCase& c : cases)
    {
        counts.clear();
        inserted.clear();
        resets.clear();
        c.mEdit();
        EXPECT_EQ(mModel.list(), c.mList) << c.mWhat;
        EXPECT_EQ(mModel.count(), c.mList.size()) << c.mWhat;
        EXPECT_EQ(mModel.rowCount(), c.mList.size()) << c.mWhat;
        EXPECT_EQ(counts.count(), c.mCounts) << c.mWhat;
        EXPECT_EQ(inserted.count(), c.mInsertions) << c.mWhat;
        EXPECT_EQ(resets.count(), c.mResets) << c.mWhat;
    }
}

TEST_F(cVariantListModelTest, RowsAndRolesBeyondTheListGiveNothing)
{
    mModel.appendList({QStringLiteral("Off"), QStringLiteral("On")});
    EXPECT_EQ(mModel.index(1, 0).data(256), QVariant(QStringLiteral("On")));
    EXPECT_EQ(mModel.get(0), QVariant(QStringLiteral("Off")));
    EXPECT_FALSE(mModel.index(1, 0).data(Qt::DisplayRole).isValid());
    EXPECT_FALSE(mModel.index(1, 0).data(257).isValid());
    EXPECT_FALSE(mModel.index(2, 0).data(256).isValid());
    EXPECT_FALSE(mModel.get(2).isValid());
    EXPECT_FALSE(mModel.get(-1).isValid());
    EXPECT_EQ(mModel.rowCount(mModel.index(0, 0)), 0);
}

TEST_F(cVariantListModelTest, QmlReadsAndAppendsThroughTheInvokables)
{
    QJSEngine engine;
    QQmlEngine::setObjectOwnership(&mModel, QQmlEngine::CppOwnership);
    engine.globalObject().setProperty("model", engine.newQObject(&mModel));
    engine.evaluate("model.append('48kHz'); model.appendList([44.1, 'Pro'])");
    EXPECT_EQ(engine.evaluate("model.count").toInt(), 3);
    EXPECT_EQ(engine.evaluate("model.get(2)").toString(), QStringLiteral("Pro"));
    EXPECT_EQ(engine.evaluate("model.list().join('|')").toString(), QStringLiteral("48kHz|44.1|Pro"));
    EXPECT_TRUE(engine.evaluate("model.get(3)").isUndefined());
    engine.evaluate("model.clear()");
    EXPECT_EQ(mModel.count(), 0);
}
} // namespace
