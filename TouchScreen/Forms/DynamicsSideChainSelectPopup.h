#pragma once

// The pop-up in which the user picks the external side-chain source of a dynamics unit: a channel
// type, then one channel of it, or "Self Keyed". It reads the unit's side-chain flags and source
// from the unit's client, and Apply sends the flags as read with the chosen source; the per-band
// choices belong to the unit's control form. It follows the unit while hidden too, so that the
// form's side-chain button always names the source (SelectedSourceText). GUI thread; the control
// form owns it and places it on its parent's local layer.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QList>
#include <QMetaObject>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <array>

class cDynamicsSideChainSelectListWidgetPainter;
class cDynamicsUnitClient;
class cListboxControlDriverWrapper;
class cQRMListboxWidget;
class cSwitchWidget;
class cTextDisplay;
class cTrelonListSelectionWidget;
class cTrelonListSelectionWidgetParent;
class cTrelonStyledPanel;

class cDynamicsSideChainSelectPopup : public QWidget, public cControlData
{
    Q_OBJECT
public:
    static constexpr const char* kTraceFile = "TouchScreen/Forms/DynamicsSideChainSelectPopup";
    static constexpr int kPopupLayer = 5;
    static constexpr int kNumberOfTypes = 9;

    cDynamicsSideChainSelectPopup(const char* name, cTrelonListSelectionWidgetParent* parent,
                                  const cControlData& controlData);
    ~cDynamicsSideChainSelectPopup() override;

    void SetDynamicsUnit(cDynamicsUnitClient* client);
    void Close();
    bool IsDisplaying() const { return mDisplaying; }
    sChannelStripKey GetSelectedChannelStripKey() const;
    void ResetToTargetChannel();
    bool TreatAsSelfKeyed() const;
    void PopulateChannelTypeList();
    // The scaled rectangle the pop-up takes on its parent's layer.
    static QRect Location();

    sChannelStripKey GetTargetKey() const { return mTargetChannelStripKey; }
    const std::array<bool, 16>& GetTargetFlags() const { return mTargetSideChainFlags; }
    cTrelonListSelectionWidget* GetTypeList() const { return mChannelTypeList; }
    cQRMListboxWidget* GetChannelList() const { return mChannelList; }
    cSwitchWidget* GetApplyButton() const { return mApplyButton; }
    cSwitchWidget* GetCancelButton() const { return mCancelButton; }
    cTextDisplay* GetNoChannelsLabel() const { return mNoChannelsLabel; }
    cTextDisplay* GetOfThisTypeLabel() const { return mOfThisTypeLabel; }
    const QList<cDynamicsSideChainSelectListWidgetPainter*>& GetPainters() const { return mChannelPainters; }

signals:
    void SelectedSourceText(QString Description);

public slots:
    void Display();
    void ExternalCloseRequest(QPoint Pos);
    void NotifySourceText();

private slots:
    void ApplyPressed();
    void CancelPressed();
    void ChannelTypeChanged(int Index);
    void SetAvailableChannelListToTarget();
    void CheckDirtyStatus();
    void SetTargetSideChainSettings();
    // The unit's side chain heard from the network: the target taken again only when it differs, so that
    // the same source sent again (a new watcher's copy, an echo) leaves a choice not yet applied alone.
    void NetworkSourceHeard();

private:
    // The source as the pop-up names it: an input pair by its left-hand channel.
    sChannelStripKey TargetKeyOf(sChannelStripKey key) const;

private slots:
    void InputConfigurationChanged();
    void MixerConfigurationChanged();
    void ChannelTypeListClosed(bool Visible);

private:
    void RunDirtyCheck();
    void DeletePainters();
    bool MixMissing(const sChannelStripKey& key) const;

    cDynamicsUnitClient* mDynamicsUnitClient = nullptr;
    cTrelonListSelectionWidgetParent* mListSelectionParent;
    cTrelonStyledPanel* mPanel = nullptr;
    cTextDisplay* mExternalSourceLabel = nullptr;
    cTrelonListSelectionWidget* mChannelTypeList = nullptr;
    cListboxControlDriverWrapper* mChannelTypeListDriver = nullptr;
    QList<cDynamicsSideChainSelectListWidgetPainter*> mChannelPainters;
    cQRMListboxWidget* mChannelList = nullptr;
    cListboxControlDriverWrapper* mChannelListDriver = nullptr;
    cTextDisplay* mNoChannelsLabel = nullptr;
    cTextDisplay* mOfThisTypeLabel = nullptr;
    cSwitchWidget* mApplyButton = nullptr;
    cSwitchWidget* mCancelButton = nullptr;
    bool mDisplaying = false;
    std::array<bool, 16> mTargetSideChainFlags{};
    sChannelStripKey mTargetChannelStripKey;
    bool mUpdating = false;
    QMetaObject::Connection mSourceNameConnection;
    QMetaObject::Connection mClientConnection;
};
