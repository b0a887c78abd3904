/*
 * Ties the widgets of a four-band equaliser to their parameter drivers and keeps them in arrays
 * indexed by band. A change arrives at an argument-free slot named for its band, which passes a
 * fixed index on to one private handler shared by the four bands; static conversions turn raw
 * parameter words into the values a band works with. The opposite direction, from the graph to a
 * driver, enters through FrequencyDraged. Pointers start out null, so a getter returns null until
 * its widget or driver has been made.
 */
#pragma once

// The front panel of the four-band dynamic EQ: the response graph, a "Thresh" and a "Filter" page
// of per-band controls, a threshold meter and cut and boost meters per band, and the tap meters.
// Every control is linked through its driver to one parameter of the unit's FX manager; the
// graph, the fades and the threshold meters follow the drivers' values through the band slots, and
// a dragged ring posts its band's frequency. GUI thread; made and owned by the FX forms. The graph's
// meter object and the drivers are made and deleted under the message-poll lock by their owners;
// the four listen-switch drivers are net objects the panel owns, made and deleted under that lock.
#include "Common/TouchScreen/FXUnits/DynEQBand.h"
#include "Common/TouchScreen/FXUnits/DynEQFreqDriver.h"
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"

#include <array>
#include <string>

// Pointers to these types are enough for this header, so their full definitions stay out of it.
// cDynEQBand is different: WidthBandType returns a type nested in it, and a nested type cannot be
// forward declared, hence the include above.
class cColouredWidget;
class cDynEQWidget;
class cFXListenSwitchWidgetDriver;
class cFXThresholdFocusedMeterWidget;
class cFXThresholdMeterWidget;
class cImageWidget;
class cMeterWidget;
class cMeterWidgetBase;
class cRadioButtonContainer;
class cRotaryWidget;
class cSwitchWidget;
class cTransparentMouseWidget;
class cUserControlDataRepresenter;
class cUserControlSwitch;
class cValueWidget;

// Qt's meta-object compiler needs the QObject-derived base first in the list, so
// cFXControlUnitBase must stay ahead of the plain interface iDynEQFreqDriver. That interface lets
// the panel be told of a dragged frequency without the caller knowing the panel class.
class cDynamicEQ4ControlUnit : public cFXControlUnitBase, public iDynEQFreqDriver
{
    Q_OBJECT
public:
    // Sizes the per-band arrays, but is not the one place that fixes the number of bands: the
    // BlockBand and Band...Changed slots are written out for 0 to 3, and the parameter groups
    // below are four apart. A different count needs all of these changed together.
    static constexpr int kBands = 4;
    // The program's parameter indices, the first of each group of four.
    enum eParameter : UWORD
    {
        // A band's parameter is the first index of its group plus the band number: the threshold
        // of band 2 is 12 + 2 = 14, and its frequency is 4 + 2 = 6. The last per-band group,
        // BAND_IN, covers 24 to 27; the indices 28 to 31 have no name here.
        WIDTH = 0,
        FREQUENCY = 4,
        CUT_BOOST = 8,
        THRESHOLD = 12,
        ABOVE_BELOW = 16,
        RELEASE = 20,
        BAND_IN = 24,
        // BYPASS, TRIM and SIDE_CHAIN are single parameters of the whole unit, not the start of a
        // group. A band number must not be added to them: BYPASS + 1 is already TRIM.
        BYPASS = 32,
        TRIM = 33,
        SIDE_CHAIN = 34,
    };
    // Both step counts are odd, so each range has a middle step: counted from 0, that is step 24
    // of 49 and step 16 of 33. An even count would have none.
    static constexpr int kNumberOfCutBoostSteps = 49;
    static constexpr int kNumberOfWidthSteps = 33;
    static constexpr int kLargeGraphHeight = 262;
    static constexpr int kSmallGraphHeight = 140;

    cDynamicEQ4ControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cDynamicEQ4ControlUnit() override;

    void ResetControlUnit() override {}
    // Posts the band's frequency to its driver; a band outside 0 to 3 only traces.
    void FrequencyDraged(int band, UWORD freq) override;

    // The conversions of the band slots, from a parameter's raw word.
    static double CutBoostRatio(UWORD value);
    // Like its neighbours, this is static and depends on its arguments, not on the state of a
    // panel, so it can be called without building one.
    static UWORD WidthQ(UWORD value);
    // The band is needed beside the word, because the same width value may stand for a different
    // band type in another band.
    static cDynEQBand::eDynEQBandType WidthBandType(int band, UWORD value);
    // The result is signed although the raw word is not, so it must not be mixed up with the
    // parameter value it came from.
    static SWORD Threshold(UWORD value);
    static bool IsAbove(UWORD value);

    cDynEQWidget* GetGraph() const { return mGraph; }
    bool IsLargeGraph() const { return mLargeGraphMode; }
    int GetPage() const;
    cSwitchWidget* GetThreshPageSwitch() const { return mThreshPageSwitch; }
    cSwitchWidget* GetFilterPageSwitch() const { return mFilterPageSwitch; }
    cTransparentMouseWidget* GetGraphToggleArea() const { return mGraphToggleArea; }
    cImageWidget* GetLargeGraphBackground() const { return mLargeGraphBackground; }
    cUserControlSwitch* GetBypassSwitch() const { return mBypassSwitch; }
    cUserControlSwitch* GetSideChainSwitch() const { return mSideChainSwitch; }
    cValueWidget* GetTrimControl() const { return mTrim.mControl; }
    // In this and the other getters that take a band, the caller must pass 0 to 3. The number is
    // cast to size_t and goes unchecked into the array, so a negative band would become a huge
    // index rather than a null result.
    cUserControlSwitch* GetBandInSwitch(int band) const { return mBandIn[size_t(band)].mSwitch; }
    cUserControlSwitch* GetReleaseSwitch(int band) const { return mRelease[size_t(band)].mSwitch; }
    cUserControlSwitch* GetAboveBelowSwitch(int band) const { return mAboveBelow[size_t(band)].mSwitch; }
    cRotaryWidget* GetCutBoostControl(int band) const { return mCutBoost[size_t(band)].mControl; }
    cValueWidget* GetThresholdControl(int band) const { return mThreshold[size_t(band)].mControl; }
    cValueWidget* GetFrequencyControl(int band) const { return mFrequency[size_t(band)].mControl; }
    cValueWidget* GetWidthControl(int band) const { return mWidth[size_t(band)].mControl; }
    // The getter is const but the driver it returns is not: a caller can still act on the
    // parameter through it.
    cUserControlDriverWrapper* GetFrequencyDriver(int band) const { return mFrequency[size_t(band)].mDriver; }
    cUserControlDriverWrapper* GetCutBoostDriver(int band) const { return mCutBoost[size_t(band)].mDriver; }
    cUserControlDriverWrapper* GetThresholdDriver(int band) const { return mThreshold[size_t(band)].mDriver; }
    cSwitchWidget* GetListenSwitch(int band) const { return mListenSwitch[size_t(band)]; }
    cFXListenSwitchWidgetDriver* GetListenDriver(int band) const { return mListenDriver[size_t(band)]; }
    cImageWidget* GetBandFade(int band) const { return mBandFade[size_t(band)]; }
    cFXThresholdMeterWidget* GetThresholdMeter(int band) const { return mThresholdMeter[size_t(band)]; }
    cFXThresholdFocusedMeterWidget* GetThresholdFocusMeter(int band) const
    {
        return mThresholdFocusMeter[size_t(band)];
    }
    cColouredWidget* GetCutMeterHolder(int band) const { return mCutMeterHolder[size_t(band)]; }
    cColouredWidget* GetBoostMeterHolder(int band) const { return mBoostMeterHolder[size_t(band)]; }
    cMeterWidget* GetLeftTapMeter() const { return mLeftTapMeter; }
    cMeterWidget* GetRightTapMeter() const { return mRightTapMeter; }
    cMeterWidget* GetCutMeter(int band) const { return mCutMeter[size_t(band)]; }
    cMeterWidget* GetBoostMeter(int band) const { return mBoostMeter[size_t(band)]; }
    // Releases from external control asked for so far, for the tests of the graph toggle.
    int GetReleaseRequests() const { return mReleaseRequests; }

public slots:
    void LayoutComponents();
    void ToggleGraphMode();
    void SetParamPageVisible(UBYTE page);
    // These slots take no argument, so a signal that does not say which band it belongs to can be
    // connected to the one for its band. The slot's name and the index it passes on must agree.
    void BlockBand0() { BlockBand(0); }
    void BlockBand1() { BlockBand(1); }
    void BlockBand2() { BlockBand(2); }
    void BlockBand3() { BlockBand(3); }
    void Bypass();
    void Band0AboveBelowChanged() { AboveBelowChanged(0); }
    void Band1AboveBelowChanged() { AboveBelowChanged(1); }
    void Band2AboveBelowChanged() { AboveBelowChanged(2); }
    void Band3AboveBelowChanged() { AboveBelowChanged(3); }
    // For example, Band2CutBoostChanged calls CutBoostChanged(2), which concerns the entries at
    // index 2 of the per-band arrays and parameter CUT_BOOST + 2 = 10. Connecting a driver to the
    // slot of another band would update the wrong band without any error.
    void Band0CutBoostChanged() { CutBoostChanged(0); }
    void Band1CutBoostChanged() { CutBoostChanged(1); }
    void Band2CutBoostChanged() { CutBoostChanged(2); }
    void Band3CutBoostChanged() { CutBoostChanged(3); }
    void Band0FrequencyChanged() { FrequencyChanged(0); }
    void Band1FrequencyChanged() { FrequencyChanged(1); }
    void Band2FrequencyChanged() { FrequencyChanged(2); }
    void Band3FrequencyChanged() { FrequencyChanged(3); }
    void Band0WidthChanged() { WidthChanged(0); }
    void Band1WidthChanged() { WidthChanged(1); }
    void Band2WidthChanged() { WidthChanged(2); }
    void Band3WidthChanged() { WidthChanged(3); }
    void Band0ThresholdChanged() { ThresholdChanged(0); }
    void Band1ThresholdChanged() { ThresholdChanged(1); }
    void Band2ThresholdChanged() { ThresholdChanged(2); }
    void Band3ThresholdChanged() { ThresholdChanged(3); }

private:
    // A template because the control differs by parameter: cut and boost use a rotary, the other
    // pairs a value box. The struct has no destructor of its own, so it deletes neither pointer;
    // copying it copies just the two addresses.
    template <typename tControl>
    struct sControl
    {
        tControl* mControl = nullptr;
        cUserControlDriverWrapper* mDriver = nullptr;
    };
    // The same pairing for controls that are switches. Control and driver share one index, so a
    // band's widget and its parameter link cannot drift apart as two separate arrays might.
    struct sSwitch
    {
        cUserControlSwitch* mSwitch = nullptr;
        cUserControlDriverWrapper* mDriver = nullptr;
    };

    void CreateComponents();
    void CreateSwitches();
    void CreateMeters();
    void CreateGraph();
    void CreateControls();
    void CreateListenDrivers();
    void ConnectSignalsAndInitStates();
    void LayoutGraph();
    void LayoutThresholdMeters();
    void Place(QWidget* widget, int x, int y, int width, int height);
    cMeterWidget* CreateMeter(QWidget* holder, GAIN minimum, GAIN maximum, int style, const char* format, int number,
                              int meterType);
    // Takes the common meter base rather than cMeterWidget, so that other kinds of meter widget
    // can be linked by the same code.
    void LinkMeter(cMeterWidgetBase* meter, const char* format, int number, int meterType);
    void ReleaseFromExternalControl(cUserControl* control);
    void BlockBand(int band);
    void AboveBelowChanged(int band);
    void CutBoostChanged(int band);
    void FrequencyChanged(int band);
    void WidthChanged(int band);
    void ThresholdChanged(int band);
    // Static, with the driver as its sole input: a handler picks the driver of its band and gets
    // back the raw word that the conversions above accept.
    static UWORD CurrentValue(const cUserControlDriverWrapper* driver);
    // Returns the string by value. A caller that needs a C string must keep the result in a local
    // for as long as it uses the pointer.
    std::string MeteringSource() const;

    cDynEQWidget* mGraph = nullptr;
    cImageWidget* mLargeGraphBackground = nullptr;
    cTransparentMouseWidget* mGraphToggleArea = nullptr;
    // The state that IsLargeGraph reports. It starts as false, so the small form is the initial
    // one.
    bool mLargeGraphMode = false;
    cSwitchWidget* mThreshPageSwitch = nullptr;
    cSwitchWidget* mFilterPageSwitch = nullptr;
    cRadioButtonContainer* mPageSelector = nullptr;
    sControl<cValueWidget> mTrim;
    cUserControlSwitch* mSideChainSwitch = nullptr;
    cUserControlDriverWrapper* mSideChainDriver = nullptr;
    // Needs no braces, as the member initialisers of sSwitch set both pointers of each entry to
    // null.
    std::array<sSwitch, kBands> mBandIn;
    cUserControlSwitch* mBypassSwitch = nullptr;
    cUserControlDriverWrapper* mBypassDriver = nullptr;
    // The braces matter for arrays of plain pointers: without them the entries would hold
    // indeterminate values, and a null test on a widget not yet made would prove nothing.
    std::array<cImageWidget*, kBands> mBandFade{};
    cColouredWidget* mLeftTapMeterHolder = nullptr;
    cColouredWidget* mRightTapMeterHolder = nullptr;
    cMeterWidget* mLeftTapMeter = nullptr;
    cMeterWidget* mRightTapMeter = nullptr;
    std::array<sSwitch, kBands> mRelease;
    std::array<sControl<cRotaryWidget>, kBands> mCutBoost;
    std::array<cImageWidget*, kBands> mPotMarks{};
    std::array<sControl<cValueWidget>, kBands> mThreshold;
    std::array<sSwitch, kBands> mAboveBelow;
    std::array<sControl<cValueWidget>, kBands> mFrequency;
    std::array<sControl<cValueWidget>, kBands> mWidth;
    std::array<cSwitchWidget*, kBands> mListenSwitch{};
    std::array<cFXListenSwitchWidgetDriver*, kBands> mListenDriver{};
    std::array<cFXThresholdMeterWidget*, kBands> mThresholdMeter{};
    std::array<cFXThresholdFocusedMeterWidget*, kBands> mThresholdFocusMeter{};
    // Holders are kept apart from the meters in them because CreateMeter takes the holder as an
    // argument: the holder has to exist before its meter.
    std::array<cColouredWidget*, kBands> mCutMeterHolder{};
    std::array<cColouredWidget*, kBands> mBoostMeterHolder{};
    std::array<cMeterWidget*, kBands> mCutMeter{};
    std::array<cMeterWidget*, kBands> mBoostMeter{};
    // A running count, not a pending flag: GetReleaseRequests reads it without setting it back, so
    // a test should compare the values before and after.
    int mReleaseRequests = 0;
};
