// The QML tab model as back ends build it in code: the None tab, the id map through inserts,
// removals and moves, manual control, and the object list model the tabs live in.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/QQmlObjectListModel.h"
#include "QtGUIComponents/Widgets/TabModel.h"

#include <QPointer>
#include <QSignalSpy>

namespace
{
// currentIndexChanged and currentTabChanged (by name, "null" for none) and tabChangeRequest, in order.
class cModelLog
{
public:
    // The lambdas hold this log's address and are tied to no receiver object, so they stay
    // connected as long as the model lives. The model must not signal once the log is gone.
    explicit cModelLog(cTabModel& model)
    {
        QObject::connect(&model, &cTabModel::currentIndexChanged, [this](int i) { mEvents << QString("index:%1").arg(i); });
        QObject::connect(&model, &cTabModel::currentTabChanged,
                         [this](cTabInfo* tab) { mEvents << "tab:" + (tab == nullptr ? QString("null") : tab->name()); });
        QObject::connect(&model, &cTabModel::tabChangeRequest, [this](int i) { mEvents << QString("request:%1").arg(i); });
    }
    // Swapping empties the log, so each check sees only what happened since the one before.
    QStringList Take()
    {
        QStringList events;
        events.swap(mEvents);
        return events;
    }

private:
    QStringList mEvents;
};

// The tab has no parent, which is what lets a list adopt it. Its data is ten times its id, so the
// two cannot be mistaken for each other.
cTabInfo* MakeTab(const char* name, int id)
{
    return new cTabInfo(name, id, true, true, QVariant(id * 10));
}

TEST(TabModelTest, TheNoneTabIsChosenByChoosingTheCurrentTabAgain)
{
    // The optional id makes the constructor add a None tab under it. It takes index 0, so appended
    // tabs start at 1.
    cTabModel model(cTabModel::AutomaticControl, 99, nullptr);
    ASSERT_EQ(model.tabs()->count(), 1);
    cTabInfo* const none = model.tabs()->at(0);
    EXPECT_EQ(none->name(), "None");
    EXPECT_EQ(none->tabId(), 99);
    EXPECT_TRUE(none->enabled());
    EXPECT_FALSE(none->visible());
    EXPECT_FALSE(none->tabData().isValid());
    EXPECT_EQ(model.indexOf(99), 0);
    model.appendTab(MakeTab("Bank", 9));
    // Id 0 lands at index 2, so a mix-up of id and index would show in the checks below.
    model.appendTab(MakeTab("Processing", 0));

    cModelLog log(model);
    model.setCurrentTabId(0);
    EXPECT_EQ(log.Take(), QStringList({"index:2", "tab:Processing"}));
    // Index 2 is already current, and choosing it again falls back to the None tab at index 0.
    model.setCurrentIndex(2);
    EXPECT_EQ(log.Take(), QStringList({"index:0", "tab:None"}));
    EXPECT_EQ(model.currentTab(), none);

    // Without a None tab, the current tab again is nothing at all.
    cTabModel plain(nullptr);
    plain.appendTab("A");
    cModelLog plainLog(plain);
    // Index 0 is current from the start, and with no None tab to fall back to, nothing is
    // signalled.
    plain.setCurrentIndex(0);
    EXPECT_EQ(plainLog.Take(), QStringList());
}

TEST(TabModelTest, ManualControlOnlyAsksUntilTheOwnerChanges)
{
    cTabModel model(cTabModel::ManualControl, std::nullopt, nullptr);
    for (const char* name : {"A", "B", "C"})
    {
        model.appendTab(name);
    }
    cModelLog log(model);
    // Both setters only send a request under manual control; the index stays at 0 until changeTab
    // is called.
    model.setCurrentIndex(2);
    model.setCurrentTab(model.tabs()->at(1));
    EXPECT_EQ(log.Take(), QStringList({"request:2", "request:1"}));
    EXPECT_EQ(model.currentIndex(), 0);
    model.changeTab(2);
    EXPECT_EQ(log.Take(), QStringList({"index:2", "tab:C"}));
    // changeTab compares nothing.
    model.changeTab(2);
    EXPECT_EQ(log.Take(), QStringList({"index:2", "tab:C"}));
}

TEST(TabModelTest, TheIdMapFollowsAppendsInsertsRemovalsAndMoves)
{
    cTabModel model(nullptr);
    cTabInfo* const a = MakeTab("A", 0);
    cTabInfo* const b = MakeTab("B", 1);
    cTabInfo* const c = MakeTab("C", 2);
    model.appendTab(a);
    model.appendTab(b);
    model.appendTab(c);

    // moveTab takes the final position: A goes to index 2, and B and C move up. All three ids have
    // to be mapped anew.
    model.moveTab(0, 2);
    EXPECT_EQ(model.tabs()->toList(), QList<cTabInfo*>({b, c, a}));
    EXPECT_EQ(model.indexOf(0), 2);
    EXPECT_EQ(model.indexOf(1), 0);
    EXPECT_EQ(model.indexOf(2), 1);
    model.moveTab(2, 0);
    EXPECT_EQ(model.tabs()->toList(), QList<cTabInfo*>({a, b, c}));
    EXPECT_EQ(model.indexOf(0), 0);

    // Inserting and removing record only the tab concerned; the others keep their entries.
    cTabInfo* const d = MakeTab("D", 7);
    // The list is now A, D, B, C. B stands at row 2, but its entry still says 1, the same as D's.
    model.insertTab(1, d);
    EXPECT_EQ(model.indexOf(d), 1);
    EXPECT_EQ(model.indexOf(7), 1);
    EXPECT_EQ(model.indexOf(1), 1);
    QPointer<cTabInfo> removed = b;
    model.removeTab(b);
    EXPECT_EQ(model.indexOf(1), -1);
    // With B gone, C is at row 2 again, which is what its untouched entry says.
    EXPECT_EQ(model.indexOf(2), 2);
    EXPECT_EQ(model.tabs()->count(), 3);
    // The removed tab is deleted later through the event queue. No event loop runs here, so the
    // pending deletions are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(removed.isNull());

    // A tab that is not there: nothing leaves the list.
    cTabInfo stranger("X", 42, true, true, QVariant());
    model.removeTab(&stranger);
    EXPECT_EQ(model.tabs()->count(), 3);
    EXPECT_EQ(model.indexOf(&stranger), -1);

    cModelLog log(model);
    // An unknown id is not ignored: the index becomes -1, the current tab null, and both are
    // announced.
    model.setCurrentTabId(1234);
    EXPECT_EQ(log.Take(), QStringList({"index:-1", "tab:null"}));
    EXPECT_EQ(model.currentTab(), nullptr);
}

TEST(TabModelTest, TabNamesRebuildTheTabsOnlyWhenTheyDiffer)
{
    cTabModel model(cTabModel::AutomaticControl, 5, nullptr);
    QSignalSpy names(&model, &cTabModel::tabNamesChanged);
    // The new tabs are numbered by position, so "Two" gets id 1, and the whole replacement is
    // announced once.
    model.setTabNames({"One", "Two"});
    ASSERT_EQ(names.count(), 1);
    ASSERT_EQ(model.tabs()->count(), 2);
    EXPECT_EQ(model.tabs()->at(1)->tabId(), 1);
    EXPECT_EQ(model.tabs()->at(1)->name(), "Two");
    // The None tab went with the others.
    EXPECT_EQ(model.noneTab(), nullptr);
    model.setTabNames({"One", "Two"});
    EXPECT_EQ(names.count(), 1);
    // The current index stays what it was.
    EXPECT_EQ(model.currentIndex(), 0);
    EXPECT_EQ(model.currentTab()->name(), "One");
}

TEST(TabModelTest, TabInfoAnnouncesChanges)
{
    cTabInfo tab;
    EXPECT_EQ(tab.tabId(), -1);
    EXPECT_FALSE(tab.enabled());
    EXPECT_TRUE(tab.visible());
    QSignalSpy name(&tab, &cTabInfo::nameChanged);
    QSignalSpy enabled(&tab, &cTabInfo::enabledChanged);
    QSignalSpy visible(&tab, &cTabInfo::visibleChanged);
    tab.setName("Same");
    // setName announces even an equal name, giving two signals. The other setters compare first:
    // enabled starts false, so only the change to true counts, and visible is already true.
    tab.setName("Same");
    tab.setEnabled(false);
    tab.setEnabled(true);
    tab.setVisible(true);
    EXPECT_EQ(name.count(), 2);
    EXPECT_EQ(enabled.count(), 1);
    EXPECT_EQ(visible.count(), 0);
}

// The list model the tabs live in.
class cOther : public QObject
{
};

TEST(ObjectListModelTest, RolesFollowTheItemClassProperties)
{
    QQmlObjectListModel<cTabInfo> list;
    // Roles start at Qt::UserRole, 256, with the object itself. The properties follow in the order
    // of the meta object, with the inherited objectName first.
    const QHash<int, QByteArray> roles = list.roleNames();
    EXPECT_EQ(roles.value(256), "qtObject");
    EXPECT_EQ(roles.value(257), "objectName");
    EXPECT_EQ(roles.value(258), "name");
    EXPECT_EQ(roles.value(262), "tabData");
    EXPECT_EQ(list.roleForName("tabId"), 259);
    EXPECT_EQ(list.roleForName("nothing"), -1);

    cTabInfo* const tab = MakeTab("A", 3);
    list.append(tab);
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    // The list listens to its items, so a change made on the tab reaches views as dataChanged
    // naming just the role of that property.
    tab->setVisible(false);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(2).value<QVector<int>>(), QVector<int>({261}));
    EXPECT_TRUE(list.setData(list.index(0), "B", 258));
    EXPECT_EQ(tab->name(), "B");
    // tabId cannot be written through the model, and neither can the object role below.
    EXPECT_FALSE(list.setData(list.index(0), 8, 259));
    EXPECT_FALSE(list.setData(list.index(0), QVariant(), 256));
    EXPECT_EQ(list.data(list.index(0), 259).toInt(), 3);
    EXPECT_FALSE(list.data(list.index(4), 259).isValid());
}

TEST(ObjectListModelTest, EditsMoveRowsAndIgnoreWhatIsNotThere)
{
    QQmlObjectListModel<cTabInfo> list;
    QList<cTabInfo*> items;
    for (const char* name : {"A", "B", "C", "D"})
    {
        items.append(MakeTab(name, 0));
        list.append(items.last());
    }
    const auto names = [&list] {
        QString text;
        for (cTabInfo* tab : list.toList())
        {
            text += tab->name();
        }
        return text;
    };
    QSignalSpy moved(&list, &QAbstractItemModel::rowsMoved);
    list.move(1, 1);
    // The target is the row to insert before, as in Qt's beginMoveRows. Moving row 1 before row 2
    // changes nothing, so no move is signalled.
    list.move(1, 2);
    EXPECT_EQ(moved.count(), 0);
    // A goes before row 3, where D stands, which gives BCAD; moveTab would have put it last. Then
    // D, at row 3, goes before row 1 and gives BDCA.
    list.move(0, 3);
    EXPECT_EQ(names(), "BCAD");
    list.move(3, 1);
    EXPECT_EQ(names(), "BDCA");

    QSignalSpy count(&list, &QQmlObjectListModelBase::countChanged);
    cOther other;
    // The list takes a QObject here, but keeps only items of its own class; other objects, null
    // and rows out of range leave it unchanged.
    list.append(&other);
    list.append(static_cast<cTabInfo*>(nullptr));
    list.remove(7);
    list.remove(-1);
    list.remove(&other);
    EXPECT_EQ(count.count(), 0);
    EXPECT_FALSE(list.contains(&other));
    EXPECT_EQ(list.get(4), nullptr);

    list.prepend(MakeTab("P", 0));
    list.insert(2, MakeTab("I", 0));
    EXPECT_EQ(names(), "PBIDCA");
    EXPECT_EQ(count.count(), 2);
}

TEST(ObjectListModelTest, ItemsItAdoptedAreDeletedOnceTheyLeave)
{
    QObject owner;
    QQmlObjectListModel<cTabInfo> list;
    QPointer<cTabInfo> adopted = MakeTab("A", 0);
    QPointer<cTabInfo> cleared = MakeTab("B", 0);
    // This tab already has a parent, so the list holds it without adopting it and must not delete
    // it.
    QPointer<cTabInfo> kept = new cTabInfo(&owner);
    list.append(adopted.data());
    list.append(cleared.data());
    list.append(kept.data());
    EXPECT_EQ(adopted->parent(), &list);
    EXPECT_EQ(kept->parent(), &owner);
    list.remove(adopted.data());
    // Both spies start after the removal above, so they count only what clear() sends: one signal
    // for all items, not one for each.
    QSignalSpy count(&list, &QQmlObjectListModelBase::countChanged);
    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    // The count is announced before the reset ends.
    const QMetaObject::Connection check =
        QObject::connect(&list, &QQmlObjectListModelBase::countChanged, [&reset] { EXPECT_EQ(reset.count(), 0); });
    list.clear();
    // The later append announces a new count when a reset has already been recorded, which would
    // fail this check.
    QObject::disconnect(check);
    EXPECT_EQ(count.count(), 1);
    EXPECT_EQ(reset.count(), 1);
    // Clearing an empty list signals nothing.
    list.clear();
    EXPECT_EQ(reset.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(adopted.isNull());
    EXPECT_TRUE(cleared.isNull());
    EXPECT_FALSE(kept.isNull());

    // A destroyed item leaves the list at once.
    list.append(kept.data());
    // No removal is called for here: the list notices the destruction itself and so keeps no
    // dangling pointer.
    delete kept.data();
    EXPECT_EQ(list.count(), 0);
}
} // namespace
