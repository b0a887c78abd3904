/*
 * Keeps the tabs in a list model, with a map from tab id to row beside it and a current index into
 * the list. Choosing by id or by tab comes down to setCurrentIndex, which changes the tab through
 * changeTab under automatic control and otherwise only emits a request for the owner to answer.
 */
#include "QtGUIComponents/Widgets/TabModel.h"

#include <QQmlEngine>

cTabModel::cTabModel(QObject* parent) : QObject(parent), mTabs(new QQmlObjectListModel<cTabInfo>(this)) {}

cTabModel::cTabModel(eTabControl tabControl, std::optional<int> noneTabId, QObject* parent) : cTabModel(parent)
{
    mTabControl = tabControl;
    if (noneTabId.has_value())
    {
        // Made before other tabs can be added, it takes row 0 and is current from the start, as
        // the current index begins at 0.
        mNoneTab = new cTabInfo(QStringLiteral("None"), *noneTabId, true, false, QVariant());
        mTabs->append(mNoneTab.data());
        mIdMap.insert(*noneTabId, 0);
        mHasNoneTab = true;
    }
}

void cTabModel::RegisterQmlTypes()
{
    // Must run before an engine loads a page that imports the module.
    qRegisterMetaType<cTabInfo*>("cTabInfo*");
    qRegisterMetaType<cTabModel*>("cTabModel*");
    qRegisterMetaType<QQmlObjectListModel<cTabInfo>*>("QQmlObjectListModel<cTabInfo>*");
    qmlRegisterType<cTabInfo>("Trelon", 1, 0, "TabInfo");
    qmlRegisterType<cTabModel>("Trelon", 1, 0, "TabModel");
}

cTabInfo* cTabModel::currentTab() const
{
    return mTabs->at(mCurrentIndex);
}

void cTabModel::appendTab(cTabInfo* tab)
{
    if (tab == nullptr)
    {
        return;
    }
    // Before the append, the count is the row the tab will take: 3 when rows 0 to 2 are filled.
    mIdMap.insert(tab->tabId(), mTabs->count());
    mTabs->append(tab);
}

cTabInfo* cTabModel::appendTab(const QString& name)
{
    const int id = mTabs->count();
    auto* tab = new cTabInfo(name, id, true, true, QVariant());
    mIdMap.insert(id, id);
    mTabs->append(tab);
    return tab;
}

void cTabModel::insertTab(int index, cTabInfo* tab)
{
    if (tab == nullptr)
    {
        return;
    }
    mIdMap.insert(tab->tabId(), index);
    mTabs->insert(index, tab);
}

void cTabModel::removeTab(cTabInfo* tab)
{
    if (tab == nullptr)
    {
        return;
    }
    mIdMap.remove(tab->tabId());
    mTabs->remove(mTabs->indexOf(tab));
}

// Moving row 1 to row 3 passes 4 to the list, while moving row 3 to row 1 passes 1.
void cTabModel::moveTab(int from, int to)
{
    // The list counts its destination as the row the item goes before.
    mTabs->move(from, to > from ? to + 1 : to);
    // The rows between the two places shift as well, so the whole map is rebuilt.
    mIdMap.clear();
    for (int i = 0; i < mTabs->count(); ++i)
    {
        mIdMap.insert(mTabs->at(i)->tabId(), i);
    }
}

int cTabModel::indexOf(cTabInfo* tab) const
{
    return mTabs->indexOf(tab);
}

int cTabModel::indexOf(int tabId) const
{
    return mIdMap.value(tabId, -1);
}

void cTabModel::setCurrentTabId(int tabId)
{
    setCurrentIndex(indexOf(tabId));
}

void cTabModel::setCurrentTab(cTabInfo* tab)
{
    setCurrentIndex(mTabs->indexOf(tab));
}

void cTabModel::setCurrentIndex(int index)
{
    // With a None tab this path goes straight to changeTab, so no request is sent even under
    // manual control.
    if (index == mCurrentIndex)
    {
        if (!mHasNoneTab)
        {
            return;
        }
        // Choosing the current tab again chooses none.
        changeTab(mTabs->indexOf(mNoneTab.data()));
        return;
    }
    if (mTabControl != AutomaticControl)
    {
        // The current index stays as it was until the owner calls changeTab.
        emit tabChangeRequest(index);
        return;
    }
    changeTab(index);
}

void cTabModel::changeTab(int index)
{
    // Stored before the signals, so that a handler reading the current index or tab gets the new
    // one.
    mCurrentIndex = index;
    emit currentIndexChanged(index);
    emit currentTabChanged(mTabs->at(index));
}

void cTabModel::setTabNames(QStringList names)
{
    // An equal list keeps the existing tabs; a different one replaces them all, with ids counted
    // from 0.
    if (names == mTabNames)
    {
        return;
    }
    mTabNames = names;
    // The None tab goes with the other tabs.
    mNoneTab = nullptr;
    mHasNoneTab = false;
    mTabs->clear();
    for (int i = 0; i < names.size(); ++i)
    {
        mTabs->append(new cTabInfo(names.at(i), i, true, true, QVariant()));
    }
    emit tabNamesChanged(names);
}
