// The boolean role filter over a real list model: it keeps the rows whose role is true, follows
// inserts, removals, data changes and resets with its count, leaves out rows whose role holds no
// value, and shows nothing once its model is gone.
#include "QtGUIComponents/BooleanRoleFilterModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <memory>

namespace
{
constexpr int kChosen = Qt::UserRole + 3;

QStandardItem* Row(const QString& name, const QVariant& chosen)
{
    auto* const item = new QStandardItem(name);
    item->setData(chosen, kChosen);
    return item;
}

QStringList Shown(const cBooleanRoleFilterModel& filter)
{
    QStringList names;
    for (int row = 0; row < filter.rowCount(); ++row)
    {
        names << filter.index(row, 0).data().toString();
    }
    return names;
}

TEST(cBooleanRoleFilterModelTest, KeepsTheTrueRowsThroughInsertsRemovalsChangesAndResets)
{
    QStandardItemModel source;
    source.appendRow(Row("a", true));
    source.appendRow(Row("b", false));
    // No value, and a value that is no boolean but reads as one.
    source.appendRow(Row("c", QVariant()));
    source.appendRow(Row("d", 1));
    cBooleanRoleFilterModel filter(kChosen, nullptr, &source);
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(filter.sourceModel(), &source);
    EXPECT_EQ(filter.Role(), kChosen);
    EXPECT_EQ(Shown(filter), (QStringList{"a", "d"}));
    EXPECT_EQ(filter.property("count").toInt(), 2);

    QSignalSpy counts(&filter, &cBooleanRoleFilterModel::rowCountChanged);
    source.insertRow(1, Row("e", true));
    EXPECT_EQ(Shown(filter), (QStringList{"a", "e", "d"}));
    EXPECT_EQ(counts.count(), 1);
    source.insertRow(0, Row("f", false));
    EXPECT_EQ(counts.count(), 1) << "a hidden row changes no count";

    // A change of the role shows or hides the row.
    source.item(2)->setData(false, kChosen);
    EXPECT_EQ(Shown(filter), (QStringList{"a", "d"}));
    EXPECT_EQ(counts.count(), 2);
    source.item(3)->setData(true, kChosen);
    EXPECT_EQ(Shown(filter), (QStringList{"a", "b", "d"}));
    // A row that loses its value goes.
    source.item(1)->setData(QVariant(), kChosen);
    EXPECT_EQ(Shown(filter), (QStringList{"b", "d"}));

    source.removeRow(5);
    EXPECT_EQ(Shown(filter), (QStringList{"b"}));
    EXPECT_EQ(filter.count(), 1);

    // A reset tells the count too.
    const int before = counts.count();
    source.clear();
    EXPECT_EQ(filter.count(), 0);
    EXPECT_GT(counts.count(), before);
}

TEST(cBooleanRoleFilterModelTest, ARoleWithNoValuesOrNoModelShowsNoRows)
{
    auto source = std::make_unique<QStandardItemModel>();
    source->appendRow(new QStandardItem("x"));
    source->appendRow(new QStandardItem("y"));
    cBooleanRoleFilterModel filter(kChosen, nullptr, source.get());
    EXPECT_EQ(filter.count(), 0);
    source->item(0)->setData(true, kChosen);
    EXPECT_EQ(filter.count(), 1);

    source.reset();
    filter.invalidate();
    EXPECT_EQ(filter.count(), 0);

    cBooleanRoleFilterModel empty(kChosen, nullptr, nullptr);
    EXPECT_EQ(empty.count(), 0);
}
} // namespace
