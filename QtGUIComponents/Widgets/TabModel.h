#pragma once

// The tabs of a QML tab bar, the current one and the tab names. QML makes it
// as "TabModel", usually giving only its names; back ends build it with
// explicit tabs and ids and may keep the change of tab to themselves: with a
// tab control other than automatic the model only asks (tabChangeRequest) and
// the owner answers with changeTab. An optional None tab is chosen by
// choosing the current tab again. GUI thread only; owns its tab list.
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "QtGUIComponents/Widgets/TabInfo.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

class cTabModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* tabs READ tabs CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(cTabInfo* currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    Q_PROPERTY(QStringList tabNames READ tabNames WRITE setTabNames NOTIFY tabNamesChanged)
public:
    enum eTabControl : qint32
    {
        AutomaticControl = 0,
        ManualControl = 1
    };
    Q_ENUM(eTabControl)

    explicit cTabModel(QObject* parent = nullptr);
    // With an id, the None tab ("None", enabled, hidden) is made as tab 0.
    cTabModel(eTabControl tabControl, std::optional<int> noneTabId, QObject* parent);

    // "TabModel" and "TabInfo" in the pages' module "Trelon", with their meta types.
    static void RegisterQmlTypes();

    QQmlObjectListModel<cTabInfo>* tabs() const { return mTabs; }
    int currentIndex() const { return mCurrentIndex; }
    // The tab at the current index, or null.
    cTabInfo* currentTab() const;
    const QStringList& tabNames() const { return mTabNames; }
    eTabControl tabControl() const { return mTabControl; }
    cTabInfo* noneTab() const { return mNoneTab; }

    // The tab's id maps to the index it takes.
    void appendTab(cTabInfo* tab);
    // A tab with the id of its index, enabled and visible.
    cTabInfo* appendTab(const QString& name);
    // The ids recorded for the tabs after it keep their indexes.
    void insertTab(int index, cTabInfo* tab);
    void removeTab(cTabInfo* tab);
    // The tab ends at row to; every id is mapped afresh.
    void moveTab(int from, int to);
    int indexOf(cTabInfo* tab) const;
    // From the id map; -1 for an id it does not hold.
    int indexOf(int tabId) const;

signals:
    void currentIndexChanged(int index);
    void currentTabChanged(cTabInfo* tab);
    void tabNamesChanged(QStringList names);
    void tabChangeRequest(int index);

public slots:
    void setCurrentTabId(int tabId);
    void setCurrentIndex(int index);
    void setCurrentTab(cTabInfo* tab);
    void setTabNames(QStringList names);
    // Changes at once: no comparison, no request.
    void changeTab(int index);

private:
    QQmlObjectListModel<cTabInfo>* mTabs;
    QMap<int, int> mIdMap;
    int mCurrentIndex = 0;
    eTabControl mTabControl = AutomaticControl;
    QStringList mTabNames;
    QPointer<cTabInfo> mNoneTab;
    bool mHasNoneTab = false;
};
