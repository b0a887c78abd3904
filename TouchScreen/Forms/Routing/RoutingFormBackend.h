#pragma once

// The routing page of one screen: the cell lists the page can show (what
// sends into a group, main, mix or matrix, where an input sends to, which
// channels a DCA or monitor holds, which DCAs and mute groups a channel is
// in), each kind's filled when first asked for or linked, rebuilt (the kinds
// made so far) on each mixer or input configuration change, and linked to the
// channel selected on the screen; with the global direct-output
// controls, the aux send-source selector and the follow-main-pan copy. Made
// by the screen's dialog on first use, GUI thread only; the dialog's holder
// calls DestroyDrivers, then deletes it later. The cells' net objects go under
// the message-poll lock; their queued links are dropped under it too, taking
// the system builder's lock inside it (poll lock first, builder lock second).
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/FollowPanSetting.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "TouchScreen/Core/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Routing/DCASettingsMenu.h"
#include "TouchScreen/Forms/Routing/DirectOutSourceSelectMenu.h"
#include "TouchScreen/Forms/Routing/MixGrouping.h"
#include "TouchScreen/Forms/Routing/RoutingGroup.h"
#include "TouchScreen/Forms/Routing/RoutingModelProxy.h"
#include "TouchScreen/Forms/Routing/RoutingSendData.h"
#include "TouchScreen/Forms/Routing/RoutingType.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <utility>

class cChannel;
class cQtSignalSlotContinuousControllerDriver;
class cTabModel;
class cUserInterfaceDialog;

typedef QQmlObjectListModel<cRoutingSendData> RoutingModel;

class cRoutingFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cRoutingType::eRoutingType type READ GetType WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(RoutingModel* routingDataIn READ routingDataIn CONSTANT)
    Q_PROPERTY(RoutingModel* routingDataInToGroupInputs READ routingDataInToGroupInputs CONSTANT)
    Q_PROPERTY(cRoutingModelProxy* routingDataInToGroupFXReturns READ routingDataInToGroupFXReturns CONSTANT)
    Q_PROPERTY(RoutingModel* routingDataInInputs READ routingDataInInputs CONSTANT)
    Q_PROPERTY(cRoutingModelProxy* routingDataInFXReturns READ routingDataInFXReturns CONSTANT)
    Q_PROPERTY(RoutingModel* routingDataInGroups READ routingDataInGroups CONSTANT)
    Q_PROPERTY(RoutingModel* routingDataInToMainInputs READ routingDataInToMainInputs CONSTANT)
    Q_PROPERTY(cRoutingModelProxy* routingDataInToMainFXReturns READ routingDataInToMainFXReturns CONSTANT)
    Q_PROPERTY(RoutingModel* routingDataInToMainGroups READ routingDataInToMainGroups CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cMixGrouping>* groupingsIn READ groupingsIn CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cRoutingGroup>* routingDataOut READ routingDataOut CONSTANT)
    Q_PROPERTY(int outCount READ outCount NOTIFY outCountChanged)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* ipDirectOutBackend READ ipDirectOutBackend CONSTANT)
    Q_PROPERTY(cQtListBoxBackend<eInputChannelSourcePoint>* auxSendSourceBackend READ auxSendSourceBackend CONSTANT)
    Q_PROPERTY(RoutingModel* dcas READ dcas CONSTANT)
    Q_PROPERTY(RoutingModel* muteGroups READ muteGroups CONSTANT)
    Q_PROPERTY(cTabModel* dcaTabs READ dcaTabs CONSTANT)
    Q_PROPERTY(cTabModel* monTabs READ monTabs CONSTANT)
    Q_PROPERTY(cDCASettingsMenu* dcaSettingsBackend READ dcaSettingsBackend CONSTANT)
    Q_PROPERTY(cDirectOutSourceSelectMenu* directOutSettingsBackend READ directOutSettingsBackend CONSTANT)
    Q_PROPERTY(bool hidden READ IsHidden WRITE setHidden NOTIFY hiddenChanged)
    Q_PROPERTY(cChannel* currentChannel READ GetCurrentChannel WRITE setCurrentChannel NOTIFY currentChannelChanged)
    Q_PROPERTY(QQmlObjectListModel<cFollowPanSetting>* followPanSettings READ followPanSettings CONSTANT)
    Q_PROPERTY(bool followPanSettingsDirty READ followPanSettingsDirty NOTIFY followPanSettingsDirtyChanged)
    Q_PROPERTY(bool followPanSettingsDestructiveChange READ followPanSettingsDestructiveChange NOTIFY
                   followPanSettingsDestructiveChangeChanged)
    Q_PROPERTY(bool currentChannelFollowPan READ currentChannelFollowPan NOTIFY currentChannelFollowPanChanged)
    Q_PROPERTY(bool currentChannelInvertPan READ currentChannelInvertPan NOTIFY currentChannelInvertPanChanged)
    Q_PROPERTY(bool followPanSettingsAllFollowOnState READ followPanSettingsAllFollowOnState NOTIFY
                   followPanSettingsAllFollowOnStateChanged)
    Q_PROPERTY(bool followPanSettingsAllInvertOnState READ followPanSettingsAllInvertOnState NOTIFY
                   followPanSettingsAllInvertOnStateChanged)
public:
    typedef cRoutingType::eRoutingType eRoutingType;
    typedef std::pair<eInputChannelSourcePoint, const char*> tSourcePoint;

    static constexpr UBYTE NUMBER_OF_AUX_SEND_SOURCE_POINTS = 4;
    static const tSourcePoint AUX_SEND_SOURCE_POINTS[NUMBER_OF_AUX_SEND_SOURCE_POINTS];
    // How long a rebuild waits for the system builder before it goes ahead anyway (traced), in
    // retries of 1 ms.
    static constexpr int kBuilderWaitRetries = 5000;

    cRoutingFormBackend(const cControlData& controlData, QObject* parent);
    ~cRoutingFormBackend() override;

    eRoutingType GetType() const { return mType; }
    bool IsHidden() const { return mHidden; }
    cChannel* GetCurrentChannel() const { return mCurrentChannel; }

    // A page's lists are filled when first asked for (or when a channel of its kind is linked):
    // the cells of the kinds a screen never shows are not made.
    RoutingModel* routingDataIn() const { return Made(cRoutingType::Matrix, mAllSources.value(cRoutingType::Matrix)); }
    RoutingModel* routingDataInToGroupInputs() const { return Made(cRoutingType::Group, mInputs.value(cRoutingType::Group)); }
    cRoutingModelProxy* routingDataInToGroupFXReturns() const
    {
        return Made(cRoutingType::Group, mFXReturnProxies.value(cRoutingType::Group));
    }
    RoutingModel* routingDataInInputs() const { return Made(cRoutingType::Mix, mInputs.value(cRoutingType::Mix)); }
    cRoutingModelProxy* routingDataInFXReturns() const { return Made(cRoutingType::Mix, mFXReturnProxies.value(cRoutingType::Mix)); }
    RoutingModel* routingDataInGroups() const { return Made(cRoutingType::Mix, mGroups.value(cRoutingType::Mix)); }
    RoutingModel* routingDataInToMainInputs() const { return Made(cRoutingType::Main, mInputs.value(cRoutingType::Main)); }
    cRoutingModelProxy* routingDataInToMainFXReturns() const
    {
        return Made(cRoutingType::Main, mFXReturnProxies.value(cRoutingType::Main));
    }
    RoutingModel* routingDataInToMainGroups() const { return Made(cRoutingType::Main, mGroups.value(cRoutingType::Main)); }
    QQmlObjectListModel<cMixGrouping>* groupingsIn() const { return GetGroupings(cRoutingType::Matrix); }
    QQmlObjectListModel<cMixGrouping>* GetGroupings(eRoutingType type) const { return Made(type, mGroupings.value(type)); }
    QQmlObjectListModel<cRoutingGroup>* routingDataOut() const { return Made(cRoutingType::Input, mOutGroups); }
    QQmlObjectListModel<cRoutingGroup>* GetPlainOutGroups() const { return Made(cRoutingType::Input, mPlainOutGroups); }
    RoutingModel* GetFXReturns(eRoutingType type) const { return Made(type, mFXReturns.value(type)); }
    // The visible Routes Out cells.
    int outCount() const;
    cQtSignalSlotContinuousControllerDriver* ipDirectOutBackend() const { return mIpDirectOut; }
    cQtListBoxBackend<eInputChannelSourcePoint>* auxSendSourceBackend() const { return mAuxSendSource; }
    RoutingModel* dcas() const { return mDCAs; }
    RoutingModel* muteGroups() const { return mMuteGroups; }
    cDCASettingsMenu* dcaSettingsBackend() const { return mDCASettings; }
    cDirectOutSourceSelectMenu* directOutSettingsBackend() const { return mDirectOutSettings; }
    cTabModel* dcaTabs() const { return Made(cRoutingType::DCA, mDCATabs); }
    cTabModel* monTabs() const { return Made(cRoutingType::Monitor, mMonTabs); }
    const QList<RoutingModel*>& GetDCATabLists() const { return *Made(cRoutingType::DCA, &mDCATabLists); }
    const QList<RoutingModel*>& GetMonitorTabLists() const { return *Made(cRoutingType::Monitor, &mMonitorTabLists); }
    const QList<cChannel*> GetSources(eRoutingType type) const { return Made(type, &mSources)->value(type); }
    const QList<QList<cChannel*>>& GetDestinations() const { return *Made(cRoutingType::Input, &mDestinations); }

    // The follow-pan copy (RoutingFormBackendFollowPan.cpp).
    QQmlObjectListModel<cFollowPanSetting>* followPanSettings() const { return mFollowPanSettings; }
    bool followPanSettingsDirty() const { return mFollowPanSettingsDirty; }
    bool followPanSettingsDestructiveChange() const { return mFollowPanSettingsDestructiveChange; }
    bool currentChannelFollowPan() const { return mCurrentChannelFollowPan; }
    bool currentChannelInvertPan() const { return mCurrentChannelInvertPan; }
    bool followPanSettingsAllFollowOnState() const { return mFollowPanSettingsAllFollowOnState; }
    bool followPanSettingsAllInvertOnState() const { return mFollowPanSettingsAllInvertOnState; }
    // The copy as it is becomes the baseline a discard returns to.
    void FollowPanSettingsResetOriginal();
    Q_INVOKABLE void followPanSettingsToggleAllFollow();
    Q_INVOKABLE void followPanSettingsToggleAllInvert();
    Q_INVOKABLE void followPanSettingsDiscard();
    // Only with the channel-assignment permission (a trace otherwise, nothing changes).
    Q_INVOKABLE void followPanSettingsApply();
    // The copy's follow of the cell channel: an edit not yet applied counts.
    Q_INVOKABLE bool isFollowMainPanOn(cRoutingSendData* cell) const;
    void SetFollowPanSettingsDirty(bool dirty);
    void SetFollowPanSettingsDestructiveChange(bool destructive);
    void SetFollowPanSettingsAllFollowOnState(bool state);
    void SetFollowPanSettingsAllInvertOnState(bool state);
    void SetCurrentChannelFollowPan(bool follow);
    void SetCurrentChannelInvertPan(bool invert);

    // Links (remove 0) or unlinks (0xFF) the cells of the page of type with channel.
    void LinkRoutingType(eRoutingType type, cChannel* channel, UBYTE remove);
    static QList<UBYTE> RoutingManagerChannelTypesFromRoutingType(eRoutingType type);

    static QStringList AuxSendSourceStrings();
    static QList<eInputChannelSourcePoint> AuxSendSources();
    static QStringList IpDirectOutSourceStrings();
    static QList<eInputChannelSourcePoint> IpDirectOutSources();

    // Releases every net object of the page (cells and controls); nothing links after it.
    void DestroyDrivers();
    void ClearSendData();
    // As ClearSendData, once the system builder has done its queued links (or the wait ran out).
    void ClearSendDataWithWait();
    // A rebuild, or a clear, is waiting for the system builder.
    bool IsReconstructScheduled() const { return mReconstructScheduled; }
    bool IsClearScheduled() const { return mClearScheduled; }

public slots:
    void setType(cRoutingType::eRoutingType type);
    void setHidden(bool hidden);
    void setCurrentChannel(cChannel* channel);
    void ChangeChannel(cChannel* channel);
    void MixerConfigurationChanged(bool showRestore);
    void InputConfigurationChanged();
    void disconnectExternalController();
    void UpdateFollowPanSettingsFlags();

signals:
    void typeChanged(cRoutingType::eRoutingType type);
    void hiddenChanged(bool hidden);
    void quickWidgetVisibleChanged();
    void currentChannelChanged(cChannel* channel);
    void outCountChanged();
    void followPanSettingsDirtyChanged();
    void followPanSettingsDestructiveChangeChanged();
    void currentChannelFollowPanChanged();
    void currentChannelInvertPanChanged();
    void followPanSettingsAllFollowOnStateChanged();
    void followPanSettingsAllInvertOnStateChanged();
    void followPanSettingsUpdated();
    // The current user may no longer change assignments: an open follow-pan dialog closes unsaved.
    void assignmentPermissionLost();

protected:
    // Whether the system builder is still working through link commands.
    virtual bool BuilderBusy() const;

private slots:
    void ChangeChannelSlot();
    void Reconstruct();
    void RepopulateFollowPanSettings();
    void SetCurrentChannelPanIndicators();
    void UserPermissionChanged(bool hasPermission, nPermissions::eUserPermissions permission);

private:
    // Lists (RoutingFormBackendLists.cpp).
    void CreateModels();
    // The cells of a page kind (Input, a source kind, DCA or Monitor), once per build of the lists;
    // none while the lists are cleared or going.
    void MakeLists(eRoutingType type);
    template <class T>
    T* Made(eRoutingType type, T* list) const
    {
        // The back end is never made const: the getters fill what they hand out.
        const_cast<cRoutingFormBackend*>(this)->MakeLists(type);
        return list;
    }
    void ConstructSources(eRoutingType type);
    void ConstructDestinations();
    void ConstructDCAs();
    void CreateSendDataIn(eRoutingType type);
    void AppendSendDataIn(eRoutingType type, eChannelStripType stripType, QList<cRoutingSendData*>& cells);
    void CreateSendDataOut();
    void CreateDCAAssignmentData(eRoutingType type);
    cRoutingSendData* MakeMainCell(const char* prefix, cChannel* channel, eRoutingType type, UBYTE mode);
    static void ReleaseCells(RoutingModel* list);
    // Links (RoutingFormBackendLinks.cpp).
    static void LinkCells(const RoutingModel* list, cChannel* channel, UBYTE remove);
    void LinkDirectOutput(cChannel* channel, UBYTE remove);
    void LinkAuxSendSource(cChannel* channel, UBYTE remove);
    // The waits for the system builder: true when it is idle now; otherwise the step retries from a
    // 1 ms timer, up to kBuilderWaitRetries times.
    bool BuilderIdleOrRetry(int& retries, void (cRoutingFormBackend::*step)(), const char* what);
    void ReconstructStep();
    void ClearSendDataStep();
    // The small menus (h91a's classes) and the follow-pan copy.
    void ConstructMenus();
    void DestroyMenuDrivers();
    void ConstructFollowPan();
    cUserInterfaceDialog* Dialog() const;
    cChannel* SelectedChannel() const;

    cChannel* mCurrentChannel = nullptr;
    eRoutingType mType = cRoutingType::None;
    bool mHidden = false;
    cChannel* mPendingChannel = nullptr;
    bool mChangePending = true;
    bool mReconstructPending = false;
    bool mFirstChange = true;
    bool mDestroying = false;
    bool mReconstructScheduled = false;
    bool mClearScheduled = false;
    int mReconstructRetries = 0;
    // The page kinds whose cells are made (bit per eRoutingType); a rebuild makes the same again.
    unsigned mMadeKinds = 0;
    // Between a clear and the next rebuild no list is filled.
    bool mListsCleared = false;
    int mClearRetries = 0;

    // Every list is a child of this object.
    QMap<eRoutingType, RoutingModel*> mInputs;
    QMap<eRoutingType, RoutingModel*> mFXReturns;
    QMap<eRoutingType, cRoutingModelProxy*> mFXReturnProxies;
    QMap<eRoutingType, RoutingModel*> mGroups;
    QMap<eRoutingType, RoutingModel*> mAllSources;
    QMap<eRoutingType, QQmlObjectListModel<cMixGrouping>*> mGroupings;
    QQmlObjectListModel<cRoutingGroup>* mOutGroups = nullptr;
    QQmlObjectListModel<cRoutingGroup>* mPlainOutGroups = nullptr;
    RoutingModel* mDCAs = nullptr;
    RoutingModel* mMuteGroups = nullptr;
    QList<RoutingModel*> mDCATabLists;
    QList<RoutingModel*> mMonitorTabLists;

    QMap<eRoutingType, QList<cChannel*>> mSources;
    QList<QList<cChannel*>> mDestinations;
    QList<QList<cChannel*>> mMembers;

    // Children of this object.
    cQtSignalSlotContinuousControllerDriver* mIpDirectOut = nullptr;
    cQtListBoxBackend<eInputChannelSourcePoint>* mAuxSendSource = nullptr;
    cTabModel* mDCATabs = nullptr;
    cTabModel* mMonTabs = nullptr;
    QQmlObjectListModel<cFollowPanSetting>* mFollowPanSettings = nullptr;
    // (follow, invert) of each setting as last taken from or applied to the settings in force.
    QList<std::pair<bool, bool>> mFollowPanBaseline;
    bool mFollowPanSettingsDirty = false;
    bool mFollowPanSettingsDestructiveChange = false;
    bool mCurrentChannelFollowPan = false;
    bool mCurrentChannelInvertPan = false;
    bool mFollowPanSettingsAllFollowOnState = true;
    bool mFollowPanSettingsAllInvertOnState = true;
    cDCASettingsMenu* mDCASettings = nullptr;
    cDirectOutSourceSelectMenu* mDirectOutSettings = nullptr;
};
