#pragma once

// The back end of the SIP setup page: one tab per channel family that can be made SIP-safe (inputs,
// FX returns, groups), each with the list of its channels, a stereo pair listed once by its left
// channel. The tabs and lists are built anew, as a whole, when the mixer or input configuration
// changes; a list handed to QML before stays valid until control returns to the event loop. Made on
// first use by the Setup screen's Audio tab back end, its Qt child. GUI thread only; no lock and no
// net object of its own (the SIP drivers are the holder's sipSettings).
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QObject>

#include <map>

class cChannel;
class cTabModel;

class cSIPFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cTabModel* sipSafeChannelTabModel READ GetTabModel CONSTANT)
    // QML sees it as a model of channels; the registration also names it "SIPSafeChannelListModel*".
    Q_PROPERTY(QQmlObjectListModelBase* sipSafeChannelListModel READ GetChannelListModelBase NOTIFY
                   sipSafeChannelListModelChanged)
    Q_PROPERTY(int tabId READ GetTabId WRITE setTabId NOTIFY tabIdChanged)
public:
    cSIPFormBackend(const cControlData& controlData, QObject* parent);

    cTabModel* GetTabModel() const { return mTabModel; }
    // The list of the member type equal to the tab id, or null when there is none.
    QQmlObjectListModel<cChannel>* GetChannelListModel() const;
    QQmlObjectListModelBase* GetChannelListModelBase() const { return GetChannelListModel(); }
    int GetTabId() const { return mTabId; }

    // The "SoftKey Setup" button: this page's own screen, the one whose control data built it, goes
    // to the soft-key set-up; traced when the page has no screen.
    Q_INVOKABLE void showSoftKeySetup();

public slots:
    void setTabId(int tabId);
    void Reconstruct();

signals:
    void sipSafeChannelListModelChanged();
    // Declared for QML's binding; the back end emits sipSafeChannelListModelChanged for a new id.
    void tabIdChanged();

private:
    void ConstructSIPTabs();
    void ConnectSignalSlots();

    int mTabId = 0;
    cTabModel* mTabModel = nullptr;
    std::map<UBYTE, QQmlObjectListModel<cChannel>*> mChannelLists;
};
