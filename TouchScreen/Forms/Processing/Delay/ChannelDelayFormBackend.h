#pragma once

// One family of the delay page (inputs, groups, auxes, mains or matrices):
// a delay cell per mono channel and left leg of the family, rebuilt on every
// configuration change until its drivers are destroyed, and the family's
// selected channel, which follows the screen's selection when it has a cell
// here. GUI thread only; made by the delay page back end, its cells are its
// children. DestroyDrivers goes before deletion.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "QtGUIComponents/qml/ChannelDelayBackend.h"

#include <QObject>
#include <QVector>

class cChannelDelayFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ GetChannel NOTIFY channelChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannelDelayBackend>* channelDelayObjects READ GetChannelDelayObjects CONSTANT)
    Q_PROPERTY(int userPermission READ GetUserPermission CONSTANT)
    // Whether the current user holds userPermission: the cells' controls are enabled by it.
    Q_PROPERTY(bool hasPermission READ HasPermission NOTIFY hasPermissionChanged)
public:
    // The family by its tab of the delay page (cDelayFormBackend::eDelayFormTab).
    cChannelDelayFormBackend(int tab, const cControlData& controlData, QObject* parent);
    ~cChannelDelayFormBackend() override;

    // The strip types of a tab's family; none for a value that is no tab.
    static QVector<eChannelStripType> StripTypesOf(int tab);
    // The permission that guards a tab's controls.
    static nPermissions::eUserPermissions PermissionOf(int tab);

    void CreateUI();
    // Later configuration changes no longer rebuild the cells.
    void DestroyDrivers();
    // Whether the channel has a cell in this family.
    bool SelectedChannelIsValid(cChannel* channel) const;

    cChannel* GetChannel() const { return mChannel; }
    QQmlObjectListModel<cChannelDelayBackend>* GetChannelDelayObjects() const { return mChannelDelayObjects; }
    int GetUserPermission() const { return int(PermissionOf(mTab)); }
    int GetTab() const { return mTab; }
    bool HasPermission() const { return mHasPermission; }
    bool IsTornDown() const { return mTornDown; }

public slots:
    void ConfigurationChanged();
    void ChangeChannel(cChannel* channel);
    // A change that only shows a restore prompt (flag set) leaves the cells.
    void MixConfigurationChanged(bool showRestore);

signals:
    void channelChanged(cChannel* channel);
    void hasPermissionChanged();

private:
    void Rebuild();
    void PermissionChanged(bool allowed, nPermissions::eUserPermissions permission);

    cChannel* mChannel = nullptr;
    QQmlObjectListModel<cChannelDelayBackend>* mChannelDelayObjects = nullptr;
    const QVector<eChannelStripType> mStripTypes;
    const int mTab;
    bool mTornDown = false;
    bool mHasPermission = true;
};
