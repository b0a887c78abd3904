#pragma once

// The touch-screen page of one insert point (A or B) of the screen's selected channel: where the
// insert send goes and where its return comes from (sockets, an FX unit or a dynamics unit), the
// operating level and the in switch; once the insert is fully patched to a unit, that unit's
// controls instead of the patching panels. The pending choice stays local until Apply or Unassign
// hands it to the channel, whose insert-point signals reload the page. GUI thread only: made per
// screen and insert point by the screen's dialog inside a form holder, which owns it; the channel,
// racks and points belong to the UI manager holder. Drivers are net objects made on this thread
// and linked through the system builder. No lock of its own.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/SourcesListItem.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class cAudioReceivePoint;
class cAudioSendPoint;
class cAudioSendReceivePointManager;
class cDynamicsInsertForm;
class cDynamicsUnitClient;
class cFXInsertControlForm;
class cFXLibraryForm;
class cFXPEQObject;
class cFXUnit;
class cImageWidget;
class cInsertFormUi;
class cListboxControlDriverWrapper;
class cSocketStatusWidget;
class cSwitchControlDriverWrapper;
class cTextDisplay;
class cTrelonListSelectionWidget;
class cUserControlDataRepresenter;
class cValueWidget;
struct sRepresentedData;
template <typename T>
class ListModelHelper;

class cInsertForm : public cFormBase
{
    Q_OBJECT
    Q_PROPERTY(cDynamicsInsertForm* dynamicsInsertForm READ dynamicsInsertForm WRITE setDynamicsInsertForm NOTIFY
                   dynamicsInsertFormChanged)
    Q_PROPERTY(bool dynamicsLibraryPanelCanShow READ GetDynamicsLibraryPanelCanShow WRITE setDynamicsLibraryPanelCanShow
                   NOTIFY dynamicsLibraryPanelCanShow)
public:
    static constexpr const char* kTraceFile = "TouchScreen/Forms/Processing/InsertForm";
    static constexpr int kNumberOfFXUnits = 12;
    // The dynamics units the page assigns; the rack has more.
    static constexpr int kNumberOfDynamicsUnits = 16;
    // The channel selector's bypass and operating-level parameters, insert A then B.
    static constexpr UWORD kInsertABypassParameter = 0x1031;
    static constexpr UWORD kInsertALevelParameter = 0x1032;
    static constexpr UWORD kInsertBBypassParameter = 0x1034;
    static constexpr UWORD kInsertBLevelParameter = 0x1035;
    // What the socket location of a selection that is no socket comes out as: no list has it.
    static constexpr cSocket::eSocketLocation kNoSocketLocation = cSocket::LOC_VIRTUAL_SOUND_CHECK;

    // One result of the check that enables Apply and Cancel.
    struct sCheckResult
    {
        bool mDiffers = false;
        bool mValid = false;
        bool mSame = false;
        bool mBroken = false;
        bool mCancelAllowed = false;
    };

    cInsertForm(const cControlData& controlData, cChannel::eInsertPoint point, QObject* helpBackend = nullptr);
    ~cInsertForm() override;

    void AboutToHideForm() override;
    void AboutToShowForm() override;
    void ActionPopupResult(cPopupMessage* popup, eMessageResult result) override;

    cDynamicsInsertForm* dynamicsInsertForm() const { return mDynamicsInsertForm; }
    void setDynamicsInsertForm(cDynamicsInsertForm* form);
    bool GetDynamicsLibraryPanelCanShow() const { return mDynamicsControlsShown; }
    // For QML, where the property's name is its signal's too.
    Q_INVOKABLE bool GetDynamicsShown() const { return mDynamicsControlsShown; }
    void setDynamicsLibraryPanelCanShow(bool canShow);

    // The check: runs unless suspended, shows its results and returns them.
    sCheckResult TestForDirtyStatus();
    // True when this call suspended the check (the caller then resumes it).
    bool SuspendTestForDirtyStatus();
    void PerformTestForDirtyStatus(bool resume);

    cChannel::sChannelInsertTargetAndSourcePoints CreateChannelInsertTargetAndSourcePoints() const;
    cFXUnit* GetCurrentFXUnit() const;
    cDynamicsUnitClient* GetCurrentDynamicsUnit() const;
    // A page with a channel that has this form's insert point: the only state it may be operated in.
    bool HasLoadedChannel() const;

    static bool IsFX(const cAudioSendPoint* point);
    static bool IsFX(const cAudioReceivePoint* point);
    static bool IsSocket(const cAudioSendPoint* point);
    static bool IsSocket(const cAudioReceivePoint* point);
    static bool IsInvalidTarget(const cAudioReceivePoint* point);
    static bool IsMuted(const cAudioSendPoint* point);

    // What tests and the page read.
    cChannel::eInsertPoint GetInsertPoint() const { return mInsertPoint; }
    const QString& GetInsertLetter() const { return mInsertLetter; }
    cChannel* GetChannel() const { return mChannel; }
    cAudioSendPoint* GetPairedInsertSendPoint() const { return mPairedInsertSendPoint; }
    bool IsDirtyTestSuspended() const { return mDirtyTestSuspended; }
    bool AreFXControlsShown() const { return mFXControlsShown; }
    cFXUnit* GetShownFXUnit() const { return mShownFXUnit; }
    cDynamicsUnitClient* GetShownDynamicsUnit() const { return mShownDynamicsUnit; }
    cFormBase* GetFXControlUnit(int unit) const;
    cFXLibraryForm* GetFXLibraryForm() const { return mFXLibraryForm; }
    cFXInsertControlForm* GetFXInsertControlForm() const { return mFXInsertControlForm; }
    cFXPEQObject* GetFXPEQPanel() const { return mFXPEQPanel; }
    cImageWidget* GetFXUnitBorder() const { return mFXUnitBorder; }
    cPopupMessage* GetUnassignPopup() const { return mUnassignPopup; }
    const QStringList& GetActiveHelpTags() const { return mActiveHelpTags; }
    const cInsertFormUi& Ui() const { return *mUi; }
    cTrelonListSelectionWidget* GetOperatingLevelModeSelect() const { return mOperatingLevelModeSelect; }
    cTrelonListSelectionWidget* GetSendLeftTargetSelect() const { return mSendLeftTargetSelect; }
    cTrelonListSelectionWidget* GetSendRightTargetSelect() const { return mSendRightTargetSelect; }
    cTrelonListSelectionWidget* GetReturnSourceSelect() const { return mReturnSourceSelect; }
    cUserControlDataRepresenter* GetSendLeftSocketDriver() const { return mSendLeftSocketDriver; }
    cUserControlDataRepresenter* GetSendRightSocketDriver() const { return mSendRightSocketDriver; }
    cUserControlDataRepresenter* GetReturnSocketDriver() const { return mReturnSocketDriver; }
    cSwitchControlDriverWrapper* GetInSwitchDriver() const { return mInSwitchDriver; }
    cListboxControlDriverWrapper* GetLevelModeDriver() const { return mLevelModeDriver; }

    // The selection helpers: the value of a list's current item, selecting by value, and the
    // mapping between selections and socket locations (traced, with fallbacks, for bad values).
    static eSourceSelection CurrentSelection(const cTrelonListSelectionWidget* list);
    static void SetSelection(eSourceSelection value, cTrelonListSelectionWidget* list);
    static cSocket::eSocketLocation SocketLocationFromSelection(eSourceSelection value);
    static eSourceSelection SelectionFromSocketLocation(cSocket::eSocketLocation location);

signals:
    void dynamicsInsertFormChanged();
    void dynamicsLibraryPanelCanShow();

public slots:
    void ChangeChannel(cChannel* channel);
    void SendPointUpdated(cChannel* channel);
    void ReceivePointUpdated(cChannel* channel);
    void SendLeftTargetSelectChanged(int targetTypeIndex);
    void SendRightTargetSelectChanged(int targetTypeIndex);
    void ReturnSourceSelectChanged(int sourceTypeIndex);
    void SendLeftSocketViewChanged(QString text);
    void SendRightSocketViewChanged(QString text);
    void ReturnSocketViewChanged(QString text);
    void SendLeftTargetDisplayStateChanged(bool visible);
    void ReturnSourceDisplayStateChanged(bool visible);
    void ApplyPressed();
    void CancelPressed();
    void UnassignPressed();
    void InsertInStateChanged(UBYTE state);
    void FXUnitChanged(cFXUnit* fxUnit);
    void FXUnitTypeChanged(cFXUnit* fxUnit);
    void PEQButtonPressedRequested();
    void DynamicsUnitChanged(cDynamicsUnitClient* dynamicsUnitClient);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Holds a socket list model of one location; empty without a list.
    typedef std::unique_ptr<ListModelHelper<cSocket>> tSockets;
    // One description label and the point that feeds it.
    struct sDescription;

    void CreateUI();
    void CreateSelectors();
    void CreateButtons();
    void CreateLabels();
    void CreateDrivers();
    void SetChannelAndInitState();
    void SetActiveHelpTag(bool active);
    bool IsStereo() const;
    bool IsOperatedByUser(const cValueWidget* widget) const;

    // Editing.
    void UpdateToSendPoint();
    void UpdateToReceivePoint();
    void DisconnectValueWidgets();
    void SetTargetsOf(eSourceSelection kind, cUserControlDataRepresenter* driver, const tSockets& sockets,
                      const tSockets* rightSockets, const cUserControlDataRepresenter* rightDriver,
                      cAudioReceivePoint*& left, cAudioReceivePoint*& right) const;
    void SetSourcesOf(eSourceSelection kind, cAudioSendPoint*& left, cAudioSendPoint*& right) const;
    void UseDataSet(cUserControlDataRepresenter* driver, const sRepresentedData*& current, const sRepresentedData* set,
                    UWORD proposed);
    // The socket the driver is left at: its driver reports a value set here only once it has gone round.
    SWORD UseSocketRange(cUserControlDataRepresenter* driver, const sRepresentedData*& current,
                         const sRepresentedData* set, int count);
    UWORD ProposedDynamicsUnit() const;
    void SendSocketSide(bool left, eSourceSelection kind);
    tSockets LoadSockets(eSourceSelection kind, bool outputs) const;
    static cSocket* SocketAt(const tSockets& sockets, int row);
    static int Rows(const tSockets& sockets);
    void Describe(cAudioSendPoint*& source, cTextDisplay* label, cAudioSendPoint* point);
    void Describe(cAudioReceivePoint*& source, cTextDisplay* label, cAudioReceivePoint* point);
    void Undescribe(cAudioSendPoint*& source, cTextDisplay* label);
    void Undescribe(cAudioReceivePoint*& source, cTextDisplay* label);
    cAudioReceivePoint* DynamicsReceivePoint(int unit) const;
    cAudioSendPoint* DynamicsSendPoint(int unit) const;
    cFXUnit* FXUnit(int unit) const;

    // Modes.
    void ConnectChannel(cChannel* channel, bool make);
    void CheckIfAssigned();
    void SwitchMode(bool fullyAssigned, bool anyAssigned);
    void SwitchDisplayMode(bool fullyAssigned, bool anyAssigned);
    void ShowFXUnitControls();
    void HideFXUnitControls();
    void ShowDynamicsUnitControls();
    void HideDynamicsUnitControls();
    void ClosePEQPopup();
    cFormBase* MakeFXControlUnit(cFXUnit* unit);

    // Check.
    bool ComputeDiffers(const cChannel::sChannelInsertTargetAndSourcePoints& points) const;
    bool ComputeValid(const cChannel::sChannelInsertTargetAndSourcePoints& points) const;
    void ComputeBroken(sCheckResult& result) const;

    const cChannel::eInsertPoint mInsertPoint;
    QString mInsertLetter;
    QPointer<QObject> mHelpBackend;
    QStringList mActiveHelpTags;
    std::unique_ptr<cInsertFormUi> mUi;
    cTrelonListSelectionWidget* mOperatingLevelModeSelect = nullptr;
    cTrelonListSelectionWidget* mSendLeftTargetSelect = nullptr;
    cTrelonListSelectionWidget* mSendRightTargetSelect = nullptr;
    cTrelonListSelectionWidget* mReturnSourceSelect = nullptr;
    cSwitchControlDriverWrapper* mInSwitchDriver = nullptr;
    cListboxControlDriverWrapper* mLevelModeDriver = nullptr;
    cListboxControlDriverWrapper* mSendLeftTargetSelectDriver = nullptr;
    cListboxControlDriverWrapper* mSendRightTargetSelectDriver = nullptr;
    cListboxControlDriverWrapper* mReturnSourceSelectDriver = nullptr;
    cUserControlDataRepresenter* mSendLeftSocketDriver = nullptr;
    cUserControlDataRepresenter* mSendRightSocketDriver = nullptr;
    cUserControlDataRepresenter* mReturnSocketDriver = nullptr;
    const sRepresentedData* mSendLeftDataSet = nullptr;
    const sRepresentedData* mSendRightDataSet = nullptr;
    const sRepresentedData* mReturnDataSet = nullptr;
    tSockets mSendLeftSockets;
    tSockets mSendRightSockets;
    tSockets mReturnSockets;
    cAudioSendPoint* mSendLeftDescriptionSource = nullptr;
    cAudioSendPoint* mSendLeftSecondDescriptionSource = nullptr;
    cAudioSendPoint* mSendRightDescriptionSource = nullptr;
    cAudioReceivePoint* mReturnDescriptionSource = nullptr;
    cAudioReceivePoint* mReturnSecondDescriptionSource = nullptr;
    // Guarded: a mixer configuration may take the channel away.
    QPointer<cChannel> mChannel;
    cAudioSendPoint* mPairedInsertSendPoint = nullptr;
    cAudioSendReceivePointManager* mPointManager = nullptr;
    cFXUnit* mCurrentFXUnit = nullptr;
    cDynamicsUnitClient* mCurrentDynamicsUnit = nullptr;
    cFXUnit* mShownFXUnit = nullptr;
    cDynamicsUnitClient* mShownDynamicsUnit = nullptr;
    cFXLibraryForm* mFXLibraryForm = nullptr;
    cFXInsertControlForm* mFXInsertControlForm = nullptr;
    cImageWidget* mFXUnitBorder = nullptr;
    cFXPEQObject* mFXPEQPanel = nullptr;
    std::array<cFormBase*, kNumberOfFXUnits> mFXControlUnits{};
    cDynamicsInsertForm* mDynamicsInsertForm = nullptr;
    bool mFXControlsShown = false;
    bool mDynamicsControlsShown = false;
    bool mDirtyTestSuspended = true;
    bool mUpdatingFromPoints = false;
    cPopupMessage* mUnassignPopup = nullptr;
    // Over the whole page; raised again after every mode switch, over the unit forms made since.
    QWidget* mPermissionBlocker = nullptr;
};
