#pragma once

// The mute groups page's back end: for the selected one of the eight mute groups, its mute and
// PAFL switches on the engine's "DCA Levels and Mutes" and, per member type, a grid of assignment
// cells (routing cells of the DCA kind) that put channels into the group. Made by the mute-groups
// form as its Qt child and deleted with it, GUI thread only; values reach it by queued signals.
// Its cells' net objects go under the message-poll lock, held only for that; no lock of its own.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QList>
#include <QMap>
#include <QObject>

class cChannel;
class cQtIntegerSwitchDriver;
class cRoutingSendData;
class cTabModel;
// The routing page's name for a list of cells, under which QML knows it.
typedef QQmlObjectListModel<cRoutingSendData> RoutingModel;

class cMuteGroupsQuickWidget : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(int muteGroupNumber READ muteGroupNumber WRITE setMuteGroupNumber NOTIFY muteGroupNumberChanged)
    Q_PROPERTY(cTabModel* muteGroupTabs READ muteGroupTabs CONSTANT)
    Q_PROPERTY(int tabId READ tabId WRITE setTabId NOTIFY tabIdChanged)
    Q_PROPERTY(RoutingModel* routingDataForMuteGroup READ routingDataForMuteGroup NOTIFY routingDataForMuteGroupChanged)
    Q_PROPERTY(cQtIntegerSwitchDriver* muteIntegerSwitchDriver READ muteIntegerSwitchDriver CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* paflIntegerSwitchDriver READ paflIntegerSwitchDriver CONSTANT)
    Q_PROPERTY(bool havePermission READ havePermission NOTIFY havePermissionChanged)
public:
    typedef RoutingModel tCells;
    static constexpr UBYTE kNumberOfMuteGroups = 8;
    static constexpr UBYTE kUnlink = 255;
    // Parameters of "DCA Levels and Mutes" (mute groups follow the 16 DCAs) and "Bank Switcher Manager".
    static constexpr UWORD kMuteParameter = 0x1028;
    static constexpr UWORD kPAFLParameter = 0x1050;
    static constexpr UWORD kSurfacePAFLParameter = 0x1012;
    static constexpr UBYTE kReadDivider = 50;
    // Bound of a wait for the builder, in 1 ms retries.
    static constexpr int kBuilderWaitRetries = 5000;

    cMuteGroupsQuickWidget(const cControlData& controlData, QObject* parent);
    ~cMuteGroupsQuickWidget() override;

    // Makes the drivers, the tabs and the cells and links the surface PAFL driver; a second call is
    // refused with a trace.
    void Init();
    void ConstructMuteGroups();
    void ConnectSignalSlots();
    void CreateMuteGroupAssignmetsData();
    void CreateStaticAssignments();
    // Relinks the switches and every cell to group, also when it is the group already; above 7 it
    // is refused with a trace and nothing changes.
    void SetMuteGroupNumber(UBYTE group);
    void LinkMuteSwitch(UBYTE remove);
    void LinkPAFLSwitch(UBYTE remove);
    // Every cell of every tab to channel.
    void LinkRouting(cChannel* channel, UBYTE remove);
    // The cells go at once: their net objects and queued links under the message-poll lock.
    void ClearSendData();
    // ClearSendData once the builder is idle, from the event loop while it is not.
    void ClearSendDataWithWait();
    // The cells and the three drivers; safe to repeat. Nothing links afterwards.
    void DestroyDrivers();

    int muteGroupNumber() const { return mMuteGroupNumber; }
    void setMuteGroupNumber(int group);
    cTabModel* muteGroupTabs() const { return mMuteGroupTabs; }
    int tabId() const { return mTabId; }
    tCells* routingDataForMuteGroup() const { return mAssignmentData.value(mTabId, nullptr); }
    cQtIntegerSwitchDriver* muteIntegerSwitchDriver() const { return mMuteDriver; }
    cQtIntegerSwitchDriver* paflIntegerSwitchDriver() const { return mPAFLDriver; }
    cQtIntegerSwitchDriver* GetSurfacePAFLDriver() const { return mSurfacePAFLDriver; }
    UBYTE GetSurfacePAFLNumber() const { return mSurfacePAFLNumber; }
    cChannel* GetMuteGroupChannel() const { return mMuteGroupChannel; }
    const QMap<int, tCells*>& GetAssignmentData() const { return mAssignmentData; }
    const QMap<int, QList<cChannel*>>& GetChannelLists() const { return mChannelLists; }
    bool IsReconstructScheduled() const { return mReconstructScheduled; }
    bool havePermission() const;
    // The screen's dialog shows the soft-key set-up.
    Q_INVOKABLE void showSoftKeySetup();

public slots:
    void setTabId(int id);
    void SurfacePAFLNumberChanged(int number);
    // After a mixer or input configuration change: once the builder is idle, the cells are made
    // again and linked to the group.
    void Reconstruct();

signals:
    void routingDataForMuteGroupChanged();
    void tabIdChanged(int tabId);
    void muteGroupNumberChanged();
    void havePermissionChanged();

private:
    cQtIntegerSwitchDriver* MakeDriver(const char* name);
    void ReconstructStep();
    void ClearSendDataStep();
    void LinkCellsToGroup();
    void ReleaseModels();

    cTabModel* const mMuteGroupTabs;
    cQtIntegerSwitchDriver* mMuteDriver = nullptr;
    cQtIntegerSwitchDriver* mPAFLDriver = nullptr;
    cQtIntegerSwitchDriver* mSurfacePAFLDriver = nullptr;
    // By member type.
    QMap<int, QList<cChannel*>> mChannelLists;
    QMap<int, tCells*> mAssignmentData;
    cChannel* mMuteGroupChannel = nullptr;
    UBYTE mMuteGroupNumber = 0;
    UBYTE mSurfacePAFLNumber = 0;
    int mTabId = 0;
    bool mInitialised = false;
    bool mDestroyed = false;
    bool mReconstructScheduled = false;
    bool mClearScheduled = false;
    int mReconstructRetries = 0;
    int mClearRetries = 0;
};
