#pragma once

// What the four- and three-band compressor panels share: per band a threshold, gain and ratio
// control with a threshold meter on its band panel, an attack/release box shown for the selected
// band only, a listen switch and a band in switch; the crossovers, slope, type, knee, bypass and
// trim above them, the tap meters and the graph. Every control is linked through its driver to one
// parameter of the unit's FX manager; the graph, the fades and the meters follow the drivers.
// Two hidden controls carry linked editing (one kind set alike in every band) and relative editing
// (one kind moved alike in every band): bound to the external controller on screens that have one,
// otherwise dragged through the band controls' mouse redirection. GUI thread; made and owned by the
// FX forms. The listen drivers are net objects, made and deleted under the message-poll lock.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/MultiBCompPanelConstants.h"

#include <QImage>

#include <array>

class cColouredWidget;
class cFXImages;
class cFXListenSwitchWidgetDriver;
class cFXMouseRedirectingValueWidget;
class cFXThresholdFocusedMeterWidget;
class cFXThresholdMeterWidget;
class cImageWidget;
class cMeterWidget;
class cMeterWidgetBase;
class cMultiBCompWidget;
class cSwitchWidget;
class cTextDisplay;
class cTransparentMouseWidget;
class cUserControlSwitch;
class cValueWidget;
struct sValueWidgetImages;

enum eMBCControlMode : UBYTE
{
    MBC_CONTROL_NORMAL = 0,
    MBC_CONTROL_LINK = 1,
    MBC_CONTROL_RELATIVE = 2,
};

enum eMBCActiveControl : UBYTE
{
    MBC_ACTIVE_NONE = 0,
    MBC_ACTIVE_ATTACK = 1,
    MBC_ACTIVE_RELEASE = 2,
    MBC_ACTIVE_THRESHOLD = 3,
    MBC_ACTIVE_GAIN = 4,
    MBC_ACTIVE_RATIO = 5,
};

class cMultiBCompressorControlUnit : public cFXControlUnitBase, public cMultiBCompPanelConstants
{
    Q_OBJECT
public:
    static constexpr int kMaxBands = 4;
    // Parameter groups: the first parameter of each, band b adds b.
    static constexpr UBYTE THRESHOLD_PARAM = 0;
    static constexpr UBYTE BAND_IN_PARAM = 4;
    static constexpr UBYTE GAIN_PARAM = 8;
    static constexpr UBYTE RATIO_PARAM = 12;
    static constexpr UBYTE FREQUENCY_PARAM = 20;
    static constexpr UBYTE SLOPE_PARAM = 23;
    static constexpr UBYTE TRIM_PARAM = 24;
    static constexpr UBYTE TYPE_PARAM = 25;
    static constexpr UBYTE SOFT_KNEE_PARAM = 26;
    static constexpr UBYTE GLOBAL_BYPASS_PARAM = 27;
    static constexpr UBYTE ATTACK_PARAM = 28;
    static constexpr UBYTE RELEASE_PARAM = 32;
    static constexpr UBYTE THRESHOLD_METER_WIDTH = 15;
    static constexpr UBYTE THRESHOLD_METER_HEIGHT = 75;
    static constexpr UBYTE THRESHOLD_FOCUSED_METER_WIDTH = 4;
    static constexpr UBYTE THRESHOLD_FOCUSED_METER_HEIGHT = 34;
    static constexpr SWORD THRESHOLD_FOCUSED_METER_TOP_DB = -3072;
    static constexpr SWORD THRESHOLD_FOCUSED_METER_BOTTOM_DB = -6912;
    static constexpr UBYTE OUTPUT_METER_BORDER = 2;
    static constexpr UBYTE OUTPUT_METER_WIDTH = 7;
    static constexpr UBYTE OUTPUT_METER_HEIGHT = 55;
    static constexpr int kLargeGraphHeight = 227;
    static constexpr int kSmallGraphHeight = 128;
    // How long a press waits for the system builder to work through the links it released.
    static constexpr int kIdleBuilderWaitMs = 500;

    // What tells the two panels apart.
    struct sLayout
    {
        int mBands;
        const char* mHelpKey;
        QImage (cFXImages::*mBackground)();
        QImage (cFXImages::*mBoxes[kMaxBands])();
        int mSelectAreaX[kMaxBands];
        int mFrequencyX[kMaxBands - 1];
        int mBandPanelX[kMaxBands];
        // The number in the threshold meters' names and the listen points' offsets from the first.
        int mMeterNumber[kMaxBands];
        const char* mLinkDriverName;
        const char* mRelativeDriverName;
    };

    ~cMultiBCompressorControlUnit() override;

    // A reset of the slot changes nothing on these panels.
    void ResetControlUnit() override {}

    // The conversions of the band slots, from a driver's raw word.
    static SWORD ThresholdFromValue(UWORD value);
    // The ratio table's index, held to its 53 steps (a driver's default before any value lies below).
    static UWORD RatioFromValue(UWORD value);
    // The current word of a driver's value interpreter; 0x8000 without one.
    static UWORD CurrentValue(const cUserControlDriverWrapper* driver);
    // Posts the driver's value plus delta, held to minimum and maximum.
    static void SetToRelativeValue(cUserControlDriverWrapper* driver, int delta, UWORD minimum, UWORD maximum);

    int GetBandCount() const { return mLayout.mBands; }
    bool IsLargeGraph() const { return mLargeGraphMode; }
    UBYTE GetActiveBand() const { return mActiveBand; }
    eMBCControlMode GetControlMode() const { return mControlMode; }
    eMBCActiveControl GetActiveControl() const { return mActiveControl; }
    UWORD GetLinkReferenceValue() const { return mLinkReference; }
    bool IsLinkEchoPending() const { return mLinkEchoPending; }
    UWORD GetRelativeReferenceValue() const { return mRelativeReference; }
    bool HasExternalControl() const;

    cMultiBCompWidget* GetGraph() const { return mGraph; }
    cImageWidget* GetGraphBackground() const { return mGraphBackground; }
    cTransparentMouseWidget* GetGraphToggleArea() const { return mGraphToggleArea; }
    cUserControlSwitch* GetSlopeStateSwitch() const { return mSlope.mControl; }
    cUserControlSwitch* GetTypeStateSwitch() const { return mType.mControl; }
    cSwitchWidget* GetSlopeButton() const { return mSlopeButton; }
    cSwitchWidget* GetTypeButton() const { return mTypeButton; }
    cUserControlSwitch* GetKneeSwitch() const { return mKnee.mControl; }
    cUserControlSwitch* GetBypassSwitch() const { return mBypass.mControl; }
    cValueWidget* GetTrimControl() const { return mTrim.mControl; }
    cValueWidget* GetFrequencyControl(int k) const { return mFrequency[size_t(k)].mControl; }
    cUserControlDriverWrapper* GetFrequencyDriver(int k) const { return mFrequency[size_t(k)].mDriver; }
    cSwitchWidget* GetLinkSwitch() const { return mLinkSwitch; }
    cSwitchWidget* GetRelativeSwitch() const { return mRelativeSwitch; }
    cFXMouseRedirectingValueWidget* GetHiddenLinkControl() const { return mLinkControl.mControl; }
    cFXMouseRedirectingValueWidget* GetHiddenRelativeControl() const { return mRelativeControl.mControl; }
    cUserControlDriverWrapper* GetLinkDriver() const { return mLinkControl.mDriver; }
    cUserControlDriverWrapper* GetRelativeDriver() const { return mRelativeControl.mDriver; }
    cMeterWidget* GetLeftTapMeter() const { return mLeftTapMeter; }
    cMeterWidget* GetRightTapMeter() const { return mRightTapMeter; }
    // Band widgets by the panel's band index (0 to bands - 1).
    cImageWidget* GetAttackReleaseBox(int band) const { return mBoxes[size_t(band)]; }
    cTransparentMouseWidget* GetBandSelectArea(int band) const { return Band(band).mSelectArea; }
    cTransparentMouseWidget* GetBandPanel(int band) const { return Band(band).mPanel; }
    cSwitchWidget* GetListenSwitch(int band) const { return Band(band).mListen; }
    cFXListenSwitchWidgetDriver* GetListenDriver(int band) const { return Band(band).mListenDriver; }
    cUserControlSwitch* GetBandInSwitch(int band) const { return Band(band).mIn.mControl; }
    cFXMouseRedirectingValueWidget* GetBandControl(eMBCActiveControl kind, int band) const;
    cUserControlDriverWrapper* GetBandDriver(eMBCActiveControl kind, int band) const;
    cFXThresholdMeterWidget* GetThresholdMeter(int band) const { return Band(band).mMeter; }
    cFXThresholdFocusedMeterWidget* GetThresholdFocusedMeter(int band) const { return Band(band).mFocusMeter; }
    cTextDisplay* GetLinkCaption(int band) const { return Band(band).mLinkCaption; }
    cTextDisplay* GetAttackCaption(int band) const { return Band(band).mAttackCaption; }
    cTextDisplay* GetReleaseCaption(int band) const { return Band(band).mReleaseCaption; }
    cImageWidget* GetBandPanelFade(int band) const { return Band(band).mPanelFade; }
    cImageWidget* GetBoxFade(int band) const { return Band(band).mBoxFade; }
    // Idle-builder waits that gave up, for the tests of the press that waits.
    int GetBuilderWaitTimeouts() const { return mBuilderWaitTimeouts; }

public slots:
    void LayoutComponents();
    void ToggleGraphMode();
    void SlopeStateChanged();
    void TypeStateChanged();
    void LinkPressed();
    void RelativePressed();
    void LinkRelConectionChanged(bool connected);
    void SetAllControlsDisplayAsDisconnectedFromExternalControl();
    void LinkedControlChange();
    void RelativeControlChange();

public:
    // A band index beyond the panel's bands is traced and changes nothing.
    void SetActiveBand(UBYTE band);
    void SetControlMode(eMBCControlMode mode);
    // band is the panel's band index; with none as control it may be any.
    void SetActiveControl(eMBCActiveControl control, SBYTE band);
    // The band slots' work, by the panel's band index.
    void BandSelected(int band);
    void BlockBand(int band);
    void ThresholdChanged(int band);
    void FrequencyChanged(int k);
    void GainChanged(int band);
    void RatioChanged(int band);

protected:
    cMultiBCompressorControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit, eFXUnitType type,
                                 const sLayout& layout);

private:
    template <typename tControl>
    struct sControl
    {
        tControl* mControl = nullptr;
        cUserControlDriverWrapper* mDriver = nullptr;
    };
    struct sBand
    {
        cTransparentMouseWidget* mSelectArea = nullptr;
        cTransparentMouseWidget* mPanel = nullptr;
        cSwitchWidget* mListen = nullptr;
        cFXListenSwitchWidgetDriver* mListenDriver = nullptr;
        sControl<cUserControlSwitch> mIn;
        sControl<cFXMouseRedirectingValueWidget> mGain;
        sControl<cFXMouseRedirectingValueWidget> mRatio;
        sControl<cFXMouseRedirectingValueWidget> mThreshold;
        sControl<cFXMouseRedirectingValueWidget> mAttack;
        sControl<cFXMouseRedirectingValueWidget> mRelease;
        cFXThresholdMeterWidget* mMeter = nullptr;
        cFXThresholdFocusedMeterWidget* mFocusMeter = nullptr;
        cTextDisplay* mLinkCaption = nullptr;
        cTextDisplay* mAttackCaption = nullptr;
        cTextDisplay* mReleaseCaption = nullptr;
        cImageWidget* mPanelFade = nullptr;
        cImageWidget* mBoxFade = nullptr;
    };

    const sBand& Band(int band) const { return mBand[size_t(band)]; }
    sControl<cFXMouseRedirectingValueWidget>& Kind(eMBCActiveControl kind, int band);
    void CreateComponents();
    void CreateBandComponents();
    void CreateMeters();
    void CreateGraph();
    void CreateControls();
    void LinkSignalsAndInit();
    void LayoutGraph();
    void LayoutBands();
    void Place(QWidget* widget, int x, int y, int width, int height);
    bool FormatName(char* buffer, size_t size, const char* format, int number) const;
    void LinkMeter(cMeterWidgetBase* meter, const char* format, int number, int meterType);
    cUserControlDriverWrapper* CreateHiddenDriver(cFXMouseRedirectingValueWidget* control, const char* format);
    cUserControlDriverWrapper* CreateRatioDriver(cFXMouseRedirectingValueWidget* control, UWORD index);
    cFXMouseRedirectingValueWidget* CreateValueControl(sValueWidgetImages* images, QWidget* parent);
    bool WaitForIdleBuilder();
    bool IsBound(const QObject* control) const;
    void ForEachBandControl(eMBCActiveControl kind, void (*apply)(cFXMouseRedirectingValueWidget*, bool), bool on);

    const sLayout& mLayout;
    std::array<sBand, kMaxBands> mBand;
    cImageWidget** mBoxes = nullptr;
    sControl<cUserControlSwitch> mSlope;
    sControl<cUserControlSwitch> mType;
    sControl<cUserControlSwitch> mKnee;
    sControl<cUserControlSwitch> mBypass;
    cSwitchWidget* mSlopeButton = nullptr;
    cSwitchWidget* mTypeButton = nullptr;
    sControl<cValueWidget> mTrim;
    std::array<sControl<cValueWidget>, kMaxBands - 1> mFrequency;
    cColouredWidget* mLeftTapMeterHolder = nullptr;
    cColouredWidget* mRightTapMeterHolder = nullptr;
    cMeterWidget* mLeftTapMeter = nullptr;
    cMeterWidget* mRightTapMeter = nullptr;
    cSwitchWidget* mLinkSwitch = nullptr;
    cSwitchWidget* mRelativeSwitch = nullptr;
    cImageWidget* mGraphBackground = nullptr;
    cMultiBCompWidget* mGraph = nullptr;
    cTransparentMouseWidget* mGraphToggleArea = nullptr;
    sControl<cFXMouseRedirectingValueWidget> mLinkControl;
    sControl<cFXMouseRedirectingValueWidget> mRelativeControl;

    bool mLargeGraphMode = false;
    UBYTE mActiveBand = 0;
    eMBCControlMode mControlMode = MBC_CONTROL_NORMAL;
    eMBCActiveControl mActiveControl = MBC_ACTIVE_NONE;
    UWORD mLinkReference = 0;
    bool mLinkEchoPending = false;
    UWORD mRelativeReference = 0;
    int mBuilderWaitTimeouts = 0;
};
