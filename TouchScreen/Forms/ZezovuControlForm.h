#pragma once

// The touch-screen control form of one dynamics unit (a four-band dynamic EQ and a three- or
// four-band multiband compressor on one channel insert): an overview of both graphs with the
// unit-wide controls, and a page for each graph. The dynamics insert form keeps one per unit
// number and shows it as its child form; the form talks to the engine only through the unit's
// client, its controls' driver wrappers and the metering repeater. GUI thread only; the client's
// signals come from the syscall thread and arrive queued. Owns its widgets and pop-ups (Qt
// children), not the client. No lock of its own.
#include "Common/TouchScreen/Dynamics/DynamicsDynEQGraphDriver.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompFreqDriver.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompGainDriver.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QByteArray>
#include <QString>

#include <array>

class cColouredWidget;
class cDynamicsDynEQWidget;
class cDynamicsMultiBCompWidget;
class cDynamicsSideChainSelectPopup;
class cDynamicsThresholdMeterWidget;
class cDynamicsUnitClient;
class cFXMouseRedirectingValueWidget;
class cImageWidget;
class cListenHighlightWidget;
class cMeterWidget;
class cMeterWidgetBase;
class cMeterWidgetDriverWrapper;
class cRadioButtonContainer;
class cRotaryWidget;
class cSwitchWidget;
class cTextDisplay;
class cTransparentMouseWidget;
class cUserControl;
class cUserControlDriverWrapper;
class cUserControlSwitch;
class cValueWidget;

class cZezovuControlForm : public cFormBase,
                           public iDynamicsDynEQGraphDriver,
                           public iDynamicsMultiBCompGainDriver,
                           public iDynamicsMultiBCompFreqDriver
{
    Q_OBJECT
    Q_PROPERTY(bool showingMBCControls READ showingMBCControls NOTIFY showingMBCControlsChanged)
    Q_PROPERTY(bool showingDynEqControls READ showingDynEqControls NOTIFY showingDynEqControlsChanged)
    Q_PROPERTY(int dynamicsUnitNumber READ dynamicsUnitNumber CONSTANT)
    Q_PROPERTY(bool dynamicsUnitStereo READ dynamicsUnitStereo WRITE setDynamicsUnitStereo NOTIFY
                   dynamicsUnitStereoChanged)
public:
    static constexpr const char* kTraceFile = "TouchScreen/Forms/ZezovuControlForm";
    static constexpr const char* kControlNameFormat = "%s Dyn ParamControl %d";
    // The graph modes, the mode group's indices.
    static constexpr UBYTE kOverviewMode = 0;
    static constexpr UBYTE kMultiBandMode = 1;
    static constexpr UBYTE kDynEQMode = 2;
    // Text limits, terminators not counted.
    static constexpr int kUnitNameLength = 70;
    static constexpr int kObjectNameLength = 63;
    static constexpr int kRepeaterNameLength = 127;
    static constexpr int kBands = 4;
    // The highest unit number a form is made for.
    static constexpr UBYTE kLastUnit = 15;
    static constexpr int kCrossovers = 3;
    static constexpr int kCutBoostSteps = 109;
    static constexpr int kWidthSteps = 33;
    // What the external controller holds: 0 none, 1-4 a multiband gain, 5 the link or relative
    // control on gain, 6-8 a crossover, 9-12 a dynamic-EQ band's frequency or cut/boost.
    static constexpr unsigned kLastTFTGraphMode = 12;

    enum eZezovuMBCControlMode : UBYTE
    {
        MBC_CONTROL_NORMAL = 0,
        MBC_CONTROL_LINKED = 1,
        MBC_CONTROL_RELATIVE = 2,
    };
    enum eZezovuMBCActiveControl : UBYTE
    {
        MBC_ACTIVE_NONE = 0,
        MBC_ACTIVE_ATTACK = 1,
        MBC_ACTIVE_RELEASE = 2,
        MBC_ACTIVE_THRESHOLD = 3,
        MBC_ACTIVE_GAIN = 4,
        MBC_ACTIVE_RATIO = 5,
    };

    // The cut/boost step's ratio value and the width step's Q x 256.
    static double CutBoostRatio(int step);
    static int WidthQ(int step);
    // The raw ratio held to its range and to the 16-step grid.
    static UWORD SnapRatio(int raw);
    // The ratio step (0 to 52) of a raw ratio, a raw value outside the range held to it.
    static UWORD RatioStep(UWORD raw);

    // name: the parent's name for the objects the form links; the unit number comes from the
    // client; stereo: the stereo flag of the channel the unit is inserted on.
    cZezovuControlForm(const char* name, cFormBase* parentForm, cDynamicsUnitClient* client, bool stereo);
    ~cZezovuControlForm() override;

    // Switches the title and the in/out meters; an odd unit stays mono.
    void SetDynamicsUnitStereo(bool stereo);
    void ClosePopups();

    void AboutToHideForm() override;
    void ActionPopupResult(cPopupMessage* popup, eMessageResult result) override;

    // iDynamicsDynEQGraphDriver
    void DynEQFrequencyDragged(eZezovuDynEQBandSubType band, UWORD value) override;
    void DynEQFrequencyDragpointActive(eZezovuDynEQBandSubType band) override;
    void DynEQCutBoostDragged(eZezovuDynEQBandSubType band, UWORD value) override;
    void DynEQCutBoostDragpointActive(eZezovuDynEQBandSubType band) override;
    double DynEQGetRatioForCutBoost(SBYTE cutBoost) override;
    // iDynamicsMultiBCompGainDriver
    void MultiBandCompGainDragged(eZezovuMBCBandSubType band, UWORD value) override;
    void MultiBandCompGainDragpointActive(eZezovuMBCBandSubType band) override;
    // iDynamicsMultiBCompFreqDriver
    void MultiBCompFrequencyDragged(eDynMBCFreqParam crossover, UWORD value) override;
    void MultiBCompFrequencyDragpointActive(eDynMBCFreqParam crossover) override;

    bool showingMBCControls() const;
    bool showingDynEqControls() const;
    int dynamicsUnitNumber() const { return mUnitNumber; }
    bool dynamicsUnitStereo() const { return mStereo; }
    void setDynamicsUnitStereo(bool stereo) { SetDynamicsUnitStereo(stereo); }

    cDynamicsUnitClient* GetClient() const { return mClient; }
    const char* GetUnitName() const { return mUnitName.data(); }

    // Side chain (per band 0 to 3; a band above 3 answers true and sets nothing).
    bool IsSelectedDynEQBandSelfKeyed(eZezovuDynEQBandSubType band) const;
    bool IsSelectedDynEQBandWide(eZezovuDynEQBandSubType band) const;
    void SetSelectedDynEQBandSelfKeyed(eZezovuDynEQBandSubType band, bool selfKeyed);
    void SetSelectedDynEQBandWide(eZezovuDynEQBandSubType band, bool wide);
    bool IsSelectedMBCBandSelfKeyed(eZezovuMBCBandSubType band) const;
    bool IsSelectedMBCBandWide(eZezovuMBCBandSubType band) const;
    void SetSelectedMBCBandSelfKeyed(eZezovuMBCBandSubType band, bool selfKeyed);
    void SetSelectedMBCBandWide(eZezovuMBCBandSubType band, bool wide);

    // External-controller focus.
    void ShowTFTConnectedGraphVisuals(QObject* control);
    void UpdateToCurrentDynamicsTFTGraphMode();
    void UpdateToCurrentDynamicsDynEQHoverTextMode(bool fromPress);

    // Linked and relative editing of the multiband bands.
    void SetMultiBCompControlMode(eZezovuMBCControlMode mode);
    void SetMultiBCompActiveControl(eZezovuMBCActiveControl control, SBYTE band);
    void SetMultiBCompActiveBand(eZezovuMBCBandSubType band);
    static void SetMultiBComp3ToRelativeValue(cUserControlDriverWrapper* a, cUserControlDriverWrapper* b,
                                              cUserControlDriverWrapper* c, int delta, UWORD minimum,
                                              UWORD maximum);
    static void SetMultiBComp4ToRelativeValue(cUserControlDriverWrapper* a, cUserControlDriverWrapper* b,
                                              cUserControlDriverWrapper* c, cUserControlDriverWrapper* d, int delta,
                                              UWORD minimum, UWORD maximum);

    // What tests and the insert page look at.
    UBYTE GetGraphMode() const;
    unsigned GetTFTGraphMode() const { return mTFTGraphMode; }
    unsigned GetHoverTextMode() const { return mHoverTextMode; }
    eZezovuMBCControlMode GetMultiBCompControlMode() const { return mControlMode; }
    eZezovuMBCActiveControl GetMultiBCompActiveControl() const { return mActiveControl; }
    int GetSelectedMBCBand() const { return mSelectedBand; }
    bool IsRightMeterDriverMade() const { return mRightInMeterDriver != nullptr; }
    cDynamicsMultiBCompWidget* GetMultiBandGraph() const { return mMultiBandGraph; }
    cDynamicsDynEQWidget* GetDynEQGraph() const { return mDynEQGraph; }
    cDynamicsSideChainSelectPopup* GetSideChainPopup() const { return mSideChainPopup; }
    cPopupMessage* GetUnassignPopup() const { return mUnassignPopup; }
    cColouredWidget* GetUnassignArea() const { return mUnassignArea; }
    cRadioButtonContainer* GetModeGroup() const { return mModeGroup; }
    cTextDisplay* GetTitle() const { return mTitle; }
    cTextDisplay* GetInsertBypassedLabel() const { return mInsertBypassedLabel; }
    cTextDisplay* GetSideChainText() const { return mSideChainText; }
    cImageWidget* GetSideChainImage() const { return mSideChainImage; }
    QWidget* GetSideChainButton() const;
    cUserControlSwitch* GetBypassSwitch() const { return mBypass.mSwitch; }
    cColouredWidget* GetMBCGraphClickArea() const { return mMBCClickArea; }
    cColouredWidget* GetDynEQGraphClickArea() const { return mDynEQClickArea; }
    cImageWidget* GetMultiBandLowerPanel() const { return mMultiBandLowerPanel; }
    cImageWidget* GetDynEQLowerPanel() const { return mDynEQLowerPanel; }
    cColouredWidget* GetDragModeArea() const { return mDragModeArea; }
    cImageWidget* GetDragModeImage() const { return mDragModeImage; }
    QWidget* GetMBCBandPanel(int band) const;
    QWidget* GetMBCOverlay(int band) const;
    QWidget* GetDynEQOverlay(int band) const;
    cUserControlSwitch* GetMBCBandInSwitch(int band) const;
    cUserControlSwitch* GetDynEQBandInSwitch(int band) const;
    cSwitchWidget* GetSideChainSwitch(bool dynEQ, bool wide, int band) const;
    cColouredWidget* GetSideChainPressArea(bool dynEQ, int band) const;
    cSwitchWidget* GetLinkSwitch() const { return mLinkSwitch; }
    cSwitchWidget* GetRelativeSwitch() const { return mRelativeSwitch; }
    cSwitchWidget* GetMBCTypeSwitch() const { return mTypeShown; }
    cUserControlSwitch* GetMBCTypeHiddenSwitch() const { return mTypeHidden.mSwitch; }
    // kind: an eZezovuMBCActiveControl other than none.
    cFXMouseRedirectingValueWidget* GetMBCBandControl(eZezovuMBCActiveControl kind, int band) const;
    cUserControlDriverWrapper* GetMBCBandDriver(eZezovuMBCActiveControl kind, int band) const;
    cFXMouseRedirectingValueWidget* GetLinkControl() const { return mLinkControl; }
    cFXMouseRedirectingValueWidget* GetRelativeControl() const { return mRelativeControl; }
    cUserControlDriverWrapper* GetLinkDriver() const { return mLinkDriver; }
    cUserControlDriverWrapper* GetRelativeDriver() const { return mRelativeDriver; }
    cUserControlDriverWrapper* GetCrossoverDriver(int crossover) const;
    cValueWidget* GetDynEQFrequencyControl(int band) const;
    cRotaryWidget* GetDynEQCutBoostControl(int band) const;
    cUserControlDriverWrapper* GetDynEQDriver(UWORD point) const;
    cDynamicsThresholdMeterWidget* GetDynEQThresholdMeter(int band) const;
    cDynamicsThresholdMeterWidget* GetMBCThresholdMeter(int band) const;
    // The current raw value a driver's interpreter holds; 32768 before the links deliver.
    static UWORD CurrentValue(const cUserControlDriverWrapper* driver);

signals:
    void showingMBCControlsChanged(bool showing);
    void showingDynEqControlsChanged(bool showing);
    void dynamicsUnitStereoChanged(bool stereo);

public slots:
    void LayoutGraphsByMode(UBYTE mode);
    void UnassignPressed();
    void MBCGraphMouseRedirectionPressed();
    void DynEqGraphMouseRedirectionPressed();
    void SetDynamicsUnitBypassed();
    void SetInsertIn();
    void DynamicsTypeChanged();
    // Side chain and external-controller focus.
    void UpdateSideChainBands();
    void SetTargetSideChainSettings();
    void SideChainSelfKeyedPressed();
    void SideChainSelfKeyedReleased();
    void TFTConnectionEstablished();
    void TFTConnectionRemoved();
    // Dynamic-EQ page.
    void DynEQDragModePressed();
    // Multiband page.
    void MultiBCompSlopeStateChanged();
    void MultiBCompTypeStateChanged();
    void SetStatusWarning();
    void MultiBCompLinkPressed();
    void MultiBCompRelativePressed();
    void MultiBCompLinkRelConectionChanged(bool connected);
    void MultiBCompLinkedControlChange();
    void MultiBCompRelativeControlChange();
    void SetAllMultiBCompControlsDisplayAsDisconnectedFromExternalControl();

private:
    // A control and the driver that binds it to one parameter point of the unit.
    template <typename tControl>
    struct sBound
    {
        tControl* mControl = nullptr;
        cUserControlDriverWrapper* mDriver = nullptr;
    };
    struct sSwitchBound
    {
        cUserControlSwitch* mSwitch = nullptr;
        cUserControlDriverWrapper* mDriver = nullptr;
    };
    struct sDynEQBand
    {
        cTransparentMouseWidget* mPanel = nullptr;
        sSwitchBound mBandIn;
        sBound<cValueWidget> mWidth;
        sBound<cRotaryWidget> mCutBoost;
        sSwitchBound mAboveBelow;
        sBound<cValueWidget> mThreshold;
        cDynamicsThresholdMeterWidget* mThresholdMeter = nullptr;
        cSwitchWidget* mSelfKeyed = nullptr;
        cColouredWidget* mPressArea = nullptr;
        cSwitchWidget* mWide = nullptr;
        sBound<cValueWidget> mFrequency;
        sSwitchBound mRelease;
        cColouredWidget* mOverlay = nullptr;
    };
    struct sMBCBand
    {
        cTransparentMouseWidget* mPanel = nullptr;
        sSwitchBound mBandIn;
        cSwitchWidget* mSelfKeyed = nullptr;
        cColouredWidget* mPressArea = nullptr;
        cSwitchWidget* mWide = nullptr;
        sBound<cFXMouseRedirectingValueWidget> mThreshold;
        cDynamicsThresholdMeterWidget* mThresholdMeter = nullptr;
        cColouredWidget* mGRBackground = nullptr;
        cMeterWidget* mGRMeter = nullptr;
        sBound<cFXMouseRedirectingValueWidget> mGain;
        sBound<cFXMouseRedirectingValueWidget> mRatio;
        sBound<cFXMouseRedirectingValueWidget> mAttack;
        sBound<cFXMouseRedirectingValueWidget> mRelease;
        cColouredWidget* mOverlay = nullptr;
    };

    // Frame (ZezovuControlForm.cpp).
    void CreateFrame(cFormBase* parentForm);
    void CreateSideChainButton();
    void CreateModeSwitches();
    void CreateListenHighlights();
    void Place(QWidget* widget, int x, int y, int width, int height) const;
    void MoveSideChainButton(QWidget* panel, int x, int y);
    void RequestAllDisconnections();
    bool BandBlocked(const cUserControlSwitch* bandIn) const;
    // "%s Dyn ParamControl %d" for point: the driver, linked to the unit's point through the client.
    cUserControlDriverWrapper* Bind(cUserControl* control, UWORD point, int controllerType);
    cUserControlDriverWrapper* BindRepresented(cUserControl* control, UWORD point, const void* data);
    void LinkDriver(cUserControlDriverWrapper* driver, UWORD point) const;
    cMeterWidgetDriverWrapper* LinkMeter(cMeterWidgetBase* meter, const QByteArray& name, UBYTE meterType,
                                         UBYTE number) const;
    QByteArray NameOf(const char* format, int value) const;
    bool ExternalControlAllowed() const;

    // Dynamic-EQ page (ZezovuControlFormDynEQPage.cpp).
    void CreateDynEQ4Components();
    void LayoutDynEQ4Components();
    void CreateDynEQ4Controls();
    void ConnectDynEQ4SignalsAndInitStates();
    void BlockDynEQ4Band(int band);
    void DynEQ4BandAboveBelowChanged(int band);
    void DynEQ4BandCutBoostChanged(int band);
    void DynEQ4BandFrequencyChanged(int band);
    void DynEQ4BandWidthChanged(int band);
    void DynEQ4BandThresholdChanged(int band);

    // Side chain and focus (ZezovuControlFormSideChain.cpp).
    bool IsSideChainSourceUsable(const sChannelStripKey& key) const;

    // Multiband page (ZezovuControlFormMultiBand.cpp).
    void CreateMultiBCompComponents();
    void LayoutMultiBCompComponents();
    void CreateMultiBCompControls();
    void LinkMultiBCompSignalsAndInit();
    void MultiBCompBlockBand(int band);
    void MultiBCompBandThresholdChanged(int band);
    void MultiBCompBandGainChanged(int band);
    void MultiBCompBandRatioChanged(int band);
    void MultiBCompBandFrequencyChanged(int crossover);
    std::array<UWORD, kCrossovers> CurrentCrossovers() const;

    // Linked and relative (ZezovuControlFormLinked.cpp).
    void WaitForSystemBuilder() const;
    void ShowKindConnected(eZezovuMBCActiveControl kind);
    void RefreshGraphFocus();
    std::array<cUserControlDriverWrapper*, kBands> BandDrivers(eZezovuMBCActiveControl kind) const;

    const UBYTE mUnitNumber;
    bool mStereo = false;
    cDynamicsUnitClient* const mClient;
    std::array<char, kUnitNameLength + 1> mUnitName{};

    cImageWidget* mBackground = nullptr;
    cDynamicsMultiBCompWidget* mMultiBandGraph = nullptr;
    cDynamicsDynEQWidget* mDynEQGraph = nullptr;
    cRadioButtonContainer* mModeGroup = nullptr;
    std::array<cSwitchWidget*, 3> mModeSwitches{};
    cColouredWidget* mMBCClickArea = nullptr;
    cColouredWidget* mDynEQClickArea = nullptr;
    cImageWidget* mSidePanel = nullptr;
    cColouredWidget* mMBCSideArea = nullptr;
    cColouredWidget* mDynEQSideArea = nullptr;
    cImageWidget* mMultiBandLowerPanel = nullptr;
    cImageWidget* mDynEQLowerPanel = nullptr;
    cTextDisplay* mTitle = nullptr;
    cTextDisplay* mInsertBypassedLabel = nullptr;
    cColouredWidget* mUnassignArea = nullptr;
    cPopupMessage* mUnassignPopup = nullptr;
    cColouredWidget* mSideChainButton = nullptr;
    cImageWidget* mSideChainImage = nullptr;
    cTextDisplay* mSideChainText = nullptr;
    cDynamicsSideChainSelectPopup* mSideChainPopup = nullptr;
    cImageWidget* mMasterTrimLabel = nullptr;
    sBound<cValueWidget> mMasterTrim;
    sSwitchBound mBypass;
    // Left in, right in, left out, right out.
    std::array<cColouredWidget*, 4> mMeterBackgrounds{};
    std::array<cMeterWidget*, 4> mMeters{};
    cMeterWidgetDriverWrapper* mLeftInMeterDriver = nullptr;
    cMeterWidgetDriverWrapper* mLeftOutMeterDriver = nullptr;
    cMeterWidgetDriverWrapper* mRightInMeterDriver = nullptr;
    cMeterWidgetDriverWrapper* mRightOutMeterDriver = nullptr;
    std::array<cListenHighlightWidget*, 2 * kBands> mListenHighlights{};
    unsigned mTFTGraphMode = 0;
    unsigned mHoverTextMode = 1;
    cSwitchWidget* mSlopeShown = nullptr;
    sSwitchBound mSlopeHidden;

    // Dynamic-EQ page.
    std::array<sDynEQBand, kBands> mDynEQ{};
    cImageWidget* mDragModeImage = nullptr;
    cColouredWidget* mDragModeArea = nullptr;

    // Multiband page.
    std::array<sMBCBand, kBands> mMBC{};
    cSwitchWidget* mLinkSwitch = nullptr;
    cSwitchWidget* mRelativeSwitch = nullptr;
    sSwitchBound mKnee;
    cSwitchWidget* mTypeShown = nullptr;
    sSwitchBound mTypeHidden;
    std::array<sBound<cValueWidget>, kCrossovers> mCrossovers{};
    cFXMouseRedirectingValueWidget* mLinkControl = nullptr;
    cFXMouseRedirectingValueWidget* mRelativeControl = nullptr;
    cUserControlDriverWrapper* mLinkDriver = nullptr;
    cUserControlDriverWrapper* mRelativeDriver = nullptr;
    int mSelectedBand = 0;
    eZezovuMBCControlMode mControlMode = MBC_CONTROL_NORMAL;
    eZezovuMBCActiveControl mActiveControl = MBC_ACTIVE_NONE;
    UWORD mLastLinkValue = 0;
    bool mLinkEchoGuard = false;
    UWORD mLastRelativeValue = 0;
};
