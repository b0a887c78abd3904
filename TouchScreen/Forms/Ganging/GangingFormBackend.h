#pragma once

// The ganging page's back end: one gang driver per gang of the engine's
// "Channel Ganging", named after the screen, the gang tabs (highlighted while
// a gang is in use), each gang's marks over the visible input and mix
// channels, and a local copy of the gang being edited that reaches the engine
// only on apply. Marking, Apply and Cancel act only with the permission of the
// gang's kind (input and group gangs: INPUT_GANGING; the others: MIX_GANGING).
// GUI thread only; made and released under the message-poll lock by the
// dialog's lazy holder, which calls DestroyDrivers (unregistering the drivers)
// before it deletes it later. The drivers report the engine's settings on the
// syscall thread; that reaches this object queued.
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "StageBox/Core/ChannelGangingBase.h"
// Whole, not declared: QML reads these through properties of their pointer types.
#include "TouchScreen/Forms/Ganging/ChannelGangQObjectWrapper.h"
#include "TouchScreen/Forms/Ganging/DecorateProxyModelWrapper.h"
#include "TouchScreen/Forms/Ganging/GangChannelProxy.h"
#include "TouchScreen/Forms/Ganging/HighlightTabInfo.h"

#include <QList>
#include <QObject>

#include <array>

class cChannel;
class cGangDriverQObject;

class cGangingFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cTabModel* tabs READ GetTabs CONSTANT)
    Q_PROPERTY(cTabModel* inputMemberSelectionTabs READ GetInputMemberSelectionTabs CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cGangChannelProxy>* inputStrips READ GetInputStrips CONSTANT)
    Q_PROPERTY(cTabModel* mixMemberSelectionTabs READ GetMixMemberSelectionTabs CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cGangChannelProxy>* mixStrips READ GetMixStrips CONSTANT)
    Q_PROPERTY(cChannelGangQObjectWrapper* currentGangSettings READ GetCurrentGangSettings WRITE
                   SetCurrentGangSettings NOTIFY currentGangSettingsChanged)
    Q_PROPERTY(int currentGangIndex READ GetCurrentGangIndex WRITE setCurrentGangIndex NOTIFY currentGangIndexChanged)
    Q_PROPERTY(bool showMixTabs READ GetShowMixTabs NOTIFY showMixTabsChanged)
    Q_PROPERTY(bool showInputTabs READ GetShowInputTabs NOTIFY showInputTabsChanged)
    Q_PROPERTY(bool inputPermission READ GetInputPermission NOTIFY inputPermissionChanged)
    Q_PROPERTY(bool mixPermission READ GetMixPermission NOTIFY mixPermissionChanged)
    Q_PROPERTY(bool gangIsFull READ GetGangIsFull NOTIFY gangIsFullChanged)
    Q_PROPERTY(bool formIsDirty READ GetFormIsDirty NOTIFY formIsDirtyChanged)
    Q_PROPERTY(bool gangHasMissingMembers READ GetGangHasMissingMembers NOTIFY gangHasMissingMembersChanged)
    // Apply offers itself only with something to store and the permission to store it.
    Q_PROPERTY(bool applyEnabled READ GetApplyEnabled NOTIFY applyEnabledChanged)
    Q_PROPERTY(int numberOfChannelGangs READ GetNumberOfChannelGangs CONSTANT)
public:
    static constexpr UBYTE kNumberOfGangs = cChannelGangingBase::kNumberOfGangs;
    static constexpr UBYTE kNumberOfMembers = sChannelGang::kNumberOfMembers;
    // Channels per member-selection page.
    static constexpr int kPageSize = 32;
    // Before the screen's prefix; %d is the gang number.
    static constexpr const char* kDriverName = "Ganging Form Gang Driver %d";

    // Caller holds the message-poll lock: the drivers register and link here.
    cGangingFormBackend(const cControlData& controlData, QObject* parent);
    // Deletes the drivers under the message-poll lock.
    ~cGangingFormBackend() override;

    // Null for a gang beyond the sixteen or once the drivers are destroyed.
    cGangDriverQObject* GetGangDriver(UBYTE gang) const;
    cChannelGangQObjectWrapper* GetCurrentGangSettings() const { return mCurrentGangSettings; }
    void SetCurrentGangSettings(cChannelGangQObjectWrapper* settings);
    int GetCurrentGangIndex() const { return mCurrentGang; }
    int GetNumberOfChannelGangs() const { return kNumberOfGangs; }
    bool AreDriversDestroyed() const { return mDriversDestroyed; }
    cTabModel* GetTabs() const { return mTabs; }
    cTabModel* GetInputMemberSelectionTabs() const { return mInputMemberSelectionTabs; }
    cTabModel* GetMixMemberSelectionTabs() const { return mMixMemberSelectionTabs; }
    QQmlObjectListModel<cGangChannelProxy>* GetInputStrips() const { return mInputStrips; }
    QQmlObjectListModel<cGangChannelProxy>* GetMixStrips() const { return mMixStrips; }
    cDecorateProxyModelWrapper* GetInputMembers(UBYTE gang) const;
    cDecorateProxyModelWrapper* GetMixMembers(UBYTE gang) const;
    cHighlightTabInfo* GetGangTab(UBYTE gang) const;
    bool GetShowMixTabs() const { return mShowMixTabs; }
    bool GetShowInputTabs() const { return mShowInputTabs; }
    bool GetInputPermission() const { return mInputPermission; }
    bool GetMixPermission() const { return mMixPermission; }
    bool GetGangIsFull() const { return mGangIsFull; }
    bool GetFormIsDirty() const { return mFormIsDirty; }
    bool GetGangHasMissingMembers() const { return mMissingMembers[mCurrentGang]; }
    bool GetApplyEnabled() const { return mApplyEnabled; }
    int GetNumberOfChannelsInCurrentGang() const { return mChannelsInCurrentGang; }

    // The stored members of a gang in slot order; none for a gang beyond the sixteen.
    QList<UBYTE> GetMemberChannelNumbers(UBYTE gang) const;
    // The gang that holds the strip, or kNumberOfGangs.
    UBYTE GangContaining(sChannelStripKey key) const;
    // The lowest gang other than the current one whose stored members hold the strip, or kNumberOfGangs.
    UBYTE PotentialMemberIsPartOfRivalGang(sChannelStripKey key) const;
    // Whether the user may edit a gang of this strip type (an unused type asks either permission).
    bool HasPermissionFor(int stripType) const;

    // Switches the edited gang to the stored one; a gang beyond the sixteen is traced and refused.
    void setCurrentGangIndex(int gang);
    // The edited gang from its driver's stored settings; unapplied edits go.
    void LoadGang(UBYTE gang);
    // Sets gang's marks from its driver's stored members.
    void LoadGangChannelNumbers(UBYTE gang);
    void LoadAllGangChannelNumbers();
    // Counts the marks of the current gang.
    void SetNumberOfChannelsInCurrentGang();
    bool CheckDirtyState() const;
    // Stores the edited gang's attributes with these members through its driver, which sends them
    // on its next tick. No members leave the gang unused. False when there is no driver.
    bool ApplyCurrentGang(const QList<sChannelStripKey>& members);
    // Caller holds the message-poll lock.
    void DestroyDrivers();
    void PermissionChanged(bool allowed, nPermissions::eUserPermissions permission);

    Q_INVOKABLE int channelIsNotInRivalGang(cChannel* channel) const;
    // Marks the channel in the current gang; refused without the permission or while the gang is full.
    Q_INVOKABLE void channelAddedtoGang(cChannel* channel);
    // Unmarks the channel (when given) and counts again; refused without the permission.
    Q_INVOKABLE void channelRemovedFromGang(cChannel* channel = nullptr);
    Q_INVOKABLE void applyButtonPressed();
    Q_INVOKABLE void resetButtonPressed();

public slots:
    void MixerConfigurationChanged();
    void InputConfigurationChanged();

signals:
    void currentGangSettingsChanged();
    void currentGangIndexChanged();
    void showMixTabsChanged();
    void showInputTabsChanged();
    void inputPermissionChanged();
    void mixPermissionChanged();
    void gangIsFullChanged();
    void formIsDirtyChanged();
    void gangHasMissingMembersChanged();
    void applyEnabledChanged();

private slots:
    // Queued from a driver: the engine's settings of a gang arrived.
    void ExternalStateChange();

private:
    void Init();
    void SetupInputChannelStrips();
    void SetupMixChannelStrips();
    void SetInputChannelTabs();
    void SetMixChannelTabs();
    void SetTabsVisibity();
    void SetFormIsDirty();
    void SetFormIsDirtyTo(bool dirty);
    void setGangIsFull();
    void UpdateGangTabHighLight();
    void UpdateApplyEnabled();
    void SetEditedType(int type);
    void ExternalGangChange(UBYTE gang);
    // The member list of the gang's kind, and the numbers of its marked rows.
    cDecorateProxyModelWrapper* MembersOfKind(UBYTE gang, int type) const;
    QList<UBYTE> MarkedNumbers(int type, bool pairStereoMains) const;
    bool CurrentGangPermitted() const;

    std::array<cGangDriverQObject*, kNumberOfGangs> mDrivers{};
    std::array<bool, kNumberOfGangs> mMissingMembers{};
    std::array<cDecorateProxyModelWrapper*, kNumberOfGangs> mInputMembers{};
    std::array<cDecorateProxyModelWrapper*, kNumberOfGangs> mMixMembers{};
    cChannelGangQObjectWrapper* mCurrentGangSettings = nullptr;
    cTabModel* mTabs = nullptr;
    cTabModel* mInputMemberSelectionTabs = nullptr;
    cTabModel* mMixMemberSelectionTabs = nullptr;
    QQmlObjectListModel<cGangChannelProxy>* mInputStrips = nullptr;
    QQmlObjectListModel<cGangChannelProxy>* mMixStrips = nullptr;
    UBYTE mCurrentGang = 0;
    UBYTE mChannelsInCurrentGang = 0;
    bool mInputPermission = true;
    bool mMixPermission = true;
    bool mShowMixTabs = true;
    bool mShowInputTabs = true;
    bool mGangIsFull = false;
    bool mFormIsDirty = false;
    bool mApplyEnabled = false;
    bool mDriversDestroyed = false;
};
