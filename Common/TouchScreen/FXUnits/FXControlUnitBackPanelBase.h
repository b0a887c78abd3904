#pragma once

// The rear view of one FX unit: shows what feeds the unit and patches it unassigned, as a channel
// insert (also two mono inserts of two channels) or as a system FX fed from its FX send bus, a mix
// or a direct output. Nothing changes until Apply, which hands one ordered task list to the
// patching model; Cancel re-reads the unit's patching. The unit's points are the only record: the
// panel re-reads them after every patching or configuration change. GUI thread only; the unit, the
// patching model and the name manager are not owned and outlive the panel; the controls are its Qt
// children. The concrete panel (cFXUniversalBackPanel) dresses it for the unit's effect.
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include "QtGUIComponents/Widgets/FormBase.h"

#include <QImage>
#include <QList>

class cAudioSendReceivePointManager;
class cColouredWidget;
class cFXUnit;
class cImageWidget;
class cListboxControlDriverWrapper;
class cPermissionBlockingWidget;
class cPopupMessage;
class cScrollArea;
class cSwitchWidget;
class cTextDisplay;
class cTrelonListSelectionWidget;
class cTrelonStyledPanel;
class cUserControlDataRepresenter;
class cValueWidget;
struct sRepresentedData;
class QPaintEvent;

class cFXControlUnitBackPanelBase : public cFormBase, public cNameChangeListener
{
    Q_OBJECT
public:
    static constexpr const char* kHelpTag = "FXBackPanel";
    static constexpr int kPatchingUnassigned = 0;
    static constexpr int kPatchingInsert = 1;
    static constexpr int kPatchingSystemFX = 2;

    cFXControlUnitBackPanelBase(cFormBase* parentForm, cFXUnit* unit);
    // Only the dressed panel is made.
    ~cFXControlUnitBackPanelBase() override = 0;

    void UpdateName(sChannelStripKey key, const QString& name) override;
    virtual void SetFxUnitBackPaneStyle() = 0;
    void ActionPopupResult(cPopupMessage* popup, eMessageResult result) override;

    cFXUnit* GetFXUnit() const { return mFXUnit; }
    const QImage& GetSystemFXBackground() const { return mSystemFXBackground; }
    const QImage& GetInsertFXBackground() const { return mInsertFXBackground; }
    // The dirty checks run so far: exactly one follows each user action.
    int GetDirtyCheckCount() const { return mDirtyCheckCount; }
    cPopupMessage* GetUnassignPopup() const { return mUnassignPopup; }

    // The four number selectors. A representer's value comes back from its driver later than it is
    // set (first announced with the value still held), so the panel keeps what it set or what the
    // user turned to, and takes no echo of its own settings for a turn.
    enum eNumber : int
    {
        SYSTEM_FX_NUMBER,
        INSERT_NUMBER,
        DUAL_MONO_LEFT_NUMBER,
        DUAL_MONO_RIGHT_NUMBER,
        NUMBER_OF_NUMBERS
    };
    SWORD GetNumber(eNumber number) const { return mNumbers[number].mValue; }

    // The selection as sources (the system-FX list, the insert list with its numbers).
    sAudioSource GetSelectedSystemFXAudioSource() const;
    sAudioSource GetSelectedInsertFXAudioSource(bool dualMono, bool left) const;

public slots:
    void LayoutControls();
    void EFXUnitTypeChanged();
    void SyncState();
    void PatchingTypeChanged(int index);
    void SystemFXChannelTypeChanged(int index);
    void SystemFXChannelNumberChanged(UWORD number);
    void InsertFXChannelTypeChanged(int index);
    void InsertFXChannelNumberChanged(UWORD number);
    void DualMonoStateChangedSignal(UBYTE state);
    void InsertFXDualMonoLeftChannelNumberChanged(UWORD number);
    void InsertFXDualMonoRightChannelNumberChanged(UWORD number);
    void ApplyPressed();
    void CancelPressed();
    void ViewOutputsStateChangedSignal(UBYTE state);
    void UnassignOutputsPressed();
    void MixerConfigurationChanged(bool showRestore);
    void InputConfigurationChanged();
    void Resize();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Sets the update rule's busy flag; true when this call set it (and so owns the dirty check).
    bool BeginUpdate();
    // Clears the flag and runs the dirty check when this call set it.
    void EndUpdate(bool owner);

    cFXUnit* const mFXUnit;
    QImage mSystemFXBackground;
    QImage mInsertFXBackground;

    cTrelonListSelectionWidget* mPatchingTypeList = nullptr;
    cTextDisplay* mReceivePointNameDisplay = nullptr;
    cSwitchWidget* mApplySwitch = nullptr;
    cSwitchWidget* mCancelSwitch = nullptr;
    cImageWidget* mApplyCross = nullptr;
    cImageWidget* mCancelCross = nullptr;
    cTextDisplay* mPatchFromLabel = nullptr;
    cTrelonListSelectionWidget* mSystemFXChannelTypeList = nullptr;
    cTextDisplay* mSystemFXChannelNumberLabel = nullptr;
    cValueWidget* mSystemFXChannelNumber = nullptr;
    cTextDisplay* mSystemFXInputDescription = nullptr;
    cSwitchWidget* mUnassignSwitch = nullptr;
    cSwitchWidget* mViewOutputsSwitch = nullptr;
    cTextDisplay* mConfigurationChangedText = nullptr;
    cTrelonListSelectionWidget* mInsertFXChannelTypeList = nullptr;
    cTextDisplay* mInsertChannelNumberLabel = nullptr;
    cValueWidget* mInsertFXChannelNumber = nullptr;
    cTextDisplay* mInsertFXInputLeftDescription = nullptr;
    cSwitchWidget* mDualMonoSwitch = nullptr;
    cValueWidget* mDualMonoLeftChannelNumber = nullptr;
    cValueWidget* mDualMonoRightChannelNumber = nullptr;
    cTextDisplay* mInsertFXInputRightDescription = nullptr;
    cColouredWidget* mOutputsOverlay = nullptr;
    cTrelonStyledPanel* mOutputsPanel = nullptr;
    cTextDisplay* mOutputTargetsTitle = nullptr;
    cScrollArea* mOutputsScrollArea = nullptr;
    QWidget* mOutputsScrollContent = nullptr;
    cTextDisplay* mOutputLabels[2] = {};
    cTextDisplay* mOutputDescriptions[2] = {};
    cPopupMessage* mUnassignPopup = nullptr;
    cPermissionBlockingWidget* mPermissionOverlay = nullptr;

    cUserControlDataRepresenter* mSystemFXChannelNumberRepresenter = nullptr;
    cUserControlDataRepresenter* mInsertFXChannelNumberRepresenter = nullptr;
    cUserControlDataRepresenter* mDualMonoLeftChannelNumberRepresenter = nullptr;
    cUserControlDataRepresenter* mDualMonoRightChannelNumberRepresenter = nullptr;

    void SetNumber(eNumber number, SWORD value);
    void SetNumberData(eNumber number, const sRepresentedData* data);

private:
    void CreateControls();
    void CreateSystemFXControls();
    void CreateInsertFXControls();
    void CreateOutputsOverlay();
    cTrelonListSelectionWidget* CreateList(const char* driverFormat);
    cValueWidget* CreateNumber();
    cUserControlDataRepresenter* CreateRepresenter(cValueWidget* control, const char* format,
                                                   const sRepresentedData* data);
    void MakeConnections();
    void PopulateSystemFXChannelTypeList();

    void CheckDirtyStatus();
    void CheckDirtyUnassigned();
    void CheckDirtySystemFX();
    void CheckDirtyInsert();
    // A change that the permission overlay forbids is refused, traced; true when it may go on.
    bool MayChangePatching() const;

    void HideInsertFXControls();
    void HideSystemFXControls();
    void ShowSystemFXControls();
    void ShowInsertFXControls();
    void ApplyDualMonoVisibility();

    void UpdateSystemFXControls(const sAudioSource& source);
    void UpdateInsertFXControls(const sAudioSource& source, const sAudioSource& right);
    bool SetSystemFXInputDescription(const sAudioSource& source);
    bool SetInsertFXInputLeftDescription();
    bool SetInsertFXInputRightDescription();
    void UpdateChannelStripKeys(sChannelStripKey systemFX, sChannelStripKey insertLeft, sChannelStripKey insertRight);
    bool IsCurrentPairInconsistent(const sAudioSource& left, const sAudioSource& right) const;
    bool IsInputPairStereo(UWORD inputNumber) const;
    // What feeds the unit's first and second input.
    sAudioSource GetLeftSource() const;
    sAudioSource GetRightSource() const;
    // Reads the unit's current pair and shows the cancel cross when it is inconsistent; true then.
    bool ShowCurrentPair(sAudioSource& left, sAudioSource& right);

    void ApplyNewSystemFX();
    void ApplyNewInsertFXSendAndReturn();

    // True when an announcement is the user's turn, not the echo of a setting; stores it.
    bool TakeNumber(eNumber number, UWORD announced);

    struct sNumber
    {
        cUserControlDataRepresenter* mRepresenter = nullptr;
        SWORD mValue = 0;
        // A setting not yet come back: announcements of other values are on their way to it.
        bool mAwaiting = false;
    };
    sNumber mNumbers[NUMBER_OF_NUMBERS];
    bool mSettingNumber = false;

    sChannelStripKey mSystemFXInputKey;
    sChannelStripKey mInsertFXInputLeftKey;
    sChannelStripKey mInsertFXInputRightKey;
    bool mUpdating = false;
    int mDirtyCheckCount = 0;
    cAudioSendReceivePointManager* mAudioSendReceivePointManager = nullptr;
    cUINameColourManager* mUINameColourManager = nullptr;
};
