// The dynamic-EQ page of the dynamics unit's control form: four bands with their controls, meters
// and overlays, the unit's master trim and in/out meters, and the graph's callbacks.
#include "TouchScreen/Forms/ZezovuControlForm.h"

#include "Common/TouchScreen/Dynamics/DynamicsDynEQWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsImages.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsThresholdMeterWidget.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXPanelSupport.h"
#include "Common/TouchScreen/FXUnits/TransparentMouseWidget.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"

#include <algorithm>
#include <iterator>

namespace
{
const cDynamicsImages& Images() { return cDynamicsImages::Instance(); }

// R(k) of the cut/boost steps 54 + k and 54 - k, k = 1 to 54.
constexpr double kCutBoostRatios[54] = {1.04, 1.06, 1.08, 1.1,  1.12, 1.14, 1.16, 1.18, 1.2,  1.23, 1.26,
                                        1.29, 1.32, 1.36, 1.4,  1.45, 1.5,  1.55, 1.6,  1.65, 1.7,  1.75,
                                        1.8,  1.85, 2,    2.15, 2.3,  2.45, 2.6,  2.75, 3,    3.25, 3.5,
                                        3.75, 4,    4.5,  5,    6,    7,    8,    9,    10,   11,   12,
                                        13,   14,   15,   16,   17,   18,   19,   21,   23,   25};
// Indexed by step, 0 to 32, and passed to the graph as plain integers. The steps come from
// DynEQ4BandWidthChanged, where the span between kWidthMinimum and kWidthMaximum, 512, divided by
// 16 gives 32 intervals and so 33 entries. Changing the limits or the divisor means changing this
// table too.
constexpr int kWidthQ[cZezovuControlForm::kWidthSteps] = {148, 161, 179, 204, 230, 256, 281, 307, 320, 332, 345,
                                                          358, 371, 384, 396, 409, 422, 455, 473, 493, 512, 549,
                                                          588, 667, 817, 960, 1116, 1280, 1475, 1817, 2215, 2560,
                                                          3077};
// The centre step has no table entry, so 54 ratios used once for cut and once for boost, plus the
// centre, make 109 steps.
static_assert(std::size(kCutBoostRatios) * 2 + 1 == cZezovuControlForm::kCutBoostSteps, "one ratio per step");

// Parameter points of band 0; band N adds N.
constexpr UWORD kWidthPoint = 31;
// Each constant starts a run of four consecutive points, one per band, and the runs follow each
// other without gaps from 31 to 58. GetDynEQDriver turns a point back into band and control by
// division, so moving one run or leaving a gap breaks that lookup.
constexpr UWORD kFrequencyPoint = 35;
constexpr UWORD kCutBoostPoint = 39;
constexpr UWORD kThresholdPoint = 43;
constexpr UWORD kAboveBelowPoint = 47;
constexpr UWORD kReleasePoint = 51;
constexpr UWORD kBandInPoint = 55;
// The trim belongs to the whole unit, so no band number is added to it.
constexpr UWORD kTrimPoint = 0;
constexpr UWORD kWidthMinimum = 32768;
constexpr UWORD kWidthMaximum = 33280;
// A meter number given to LinkMeter, not a parameter point given to Bind, so its overlap with the
// band-in points 56 to 58 is no clash. Band N again adds N.
constexpr UBYTE kThresholdMeter = 56;
constexpr int kCentreStep = 54;
constexpr QColor kOverlayColour{0, 40, 50, 150};

const sFontStyle& ValueStyle() { return nFXPanelSupport::Style(&cFXGUIFontManager::mDynamicEQValueStyle); }
const sFontStyle& UnitsStyle() { return nFXPanelSupport::Style(&cFXGUIFontManager::mDynamicEQUnitsStyle); }
} // namespace

// Turns a step into a signed slope, 1 - 1/R, positive above the centre and negative below it. Step
// 79 gives k = 25, R = 2 and a result of 0.5; step 29 mirrors it to -0.5. The ends, steps 0 and
// 108, use R = 25 and give -0.96 and 0.96.
double cZezovuControlForm::CutBoostRatio(int step)
{
    const int c = std::clamp(step, 0, kCutBoostSteps - 1);
    // The centre must leave early: k would be 0 there and the lookup below would read index -1.
    if (c == kCentreStep)
    {
        return 0.0;
    }
    const int k = c > kCentreStep ? c - kCentreStep : kCentreStep - c;
    const double value = 1.0 - 1.0 / kCutBoostRatios[k - 1];
    return c > kCentreStep ? value : -value;
}

// The clamp keeps the index inside the table for any int, so a caller may pass an unchecked step
// and gets the nearest end value.
int cZezovuControlForm::WidthQ(int step) { return kWidthQ[std::clamp(step, 0, kWidthSteps - 1)]; }

// Builds the widgets only; drivers come later in CreateDynEQ4Controls and positions in
// LayoutDynEQ4Components. Widgets sharing a parent stack in creation order, the latest on top, so
// the order of these loops decides what covers what inside a band's panel. Each widget is given a
// Qt parent, which owns it and deletes it.
void cZezovuControlForm::CreateDynEQ4Components()
{
    const auto valueBox = [](sValueWidgetImages* images, QFlags<cControlData::ControlFlags> flags, QWidget* parent)
    {
        auto* const box = new cValueWidget(ValueStyle(), UnitsStyle(), images, flags, parent);
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return box;
    };
    // Listed in band order, 0 to 3, since the loop below uses the band number as the index.
    cSwitchImages* const bandImages[kBands] = {Images().GetZezovuLFSwitch(), Images().GetZezovuLMSwitch(),
                                               Images().GetZezovuHMSwitch(), Images().GetZezovuHFSwitch()};
    for (int b = 0; b < kBands; ++b)
    {
        // The band-in switch sits in the side area rather than in the band's panel, so the panel's
        // overlay cannot cover it when the band is blocked.
        mDynEQ[size_t(b)].mBandIn.mSwitch = new cUserControlSwitch(bandImages[b], GetFlags(), mDynEQSideArea);
    }
    for (sDynEQBand& band : mDynEQ)
    {
        band.mPanel = new cTransparentMouseWidget(mDynEQLowerPanel);
    }
    for (sDynEQBand& band : mDynEQ)
    {
        band.mRelease.mSwitch = new cUserControlSwitch(Images().GetDynEQBalisticsSwitch(), GetFlags(), band.mPanel);
    }
    for (sDynEQBand& band : mDynEQ)
    {
        band.mCutBoost.mControl = new cRotaryWidget(GetFlags(), band.mPanel);
        band.mCutBoost.mControl->SetAffinePotImages(cFXImages::Current().GetDynamicEQTFTControlAffinePot(), false);
    }
    for (sDynEQBand& band : mDynEQ)
    {
        band.mThreshold.mControl = valueBox(Images().GetMBCThresholdTFTControlImages(), GetFlags(), band.mPanel);
        band.mThreshold.mControl->ConnectTextDisplayToExternalControlState();
    }
    for (sDynEQBand& band : mDynEQ)
    {
        band.mAboveBelow.mSwitch =
            new cUserControlSwitch(Images().GetZezovuAboveBelowSwitch(), GetFlags(), band.mPanel);
    }
    for (sDynEQBand& band : mDynEQ)
    {
        band.mFrequency.mControl =
            valueBox(cFXImages::Current().GetDynamicEQTFTControlImages(), GetFlags(), band.mPanel);
    }
    for (sDynEQBand& band : mDynEQ)
    {
        band.mWidth.mControl = valueBox(Images().GetDynEQWidthTFTControlImages(), GetFlags(), band.mPanel);
        band.mWidth.mControl->ConnectTextDisplayToExternalControlState();
    }
    for (int b = 0; b < kBands; ++b)
    {
        sDynEQBand& band = mDynEQ[size_t(b)];
        // The two limits are in 1/256 steps, the same scale DynEQ4BandThresholdChanged uses for
        // SetThreshold: -18432 is -72 and 768 is 3.
        band.mThresholdMeter = new cDynamicsThresholdMeterWidget(-18432, 768, band.mPanel);
        LinkMeter(band.mThresholdMeter, NameOf("%s RizAzu4 Threshold Meter %d", b), UBYTE(kThresholdMeter + b),
                  mUnitNumber);
    }
    mMasterTrim.mControl = valueBox(Images().GetMasterTrimTFTControlImages(), GetFlags(), mSidePanel);
    mMasterTrim.mControl->ConnectTextDisplayToExternalControlState();
    mMasterTrimLabel = new cImageWidget(mSidePanel);
    mMasterTrimLabel->SetImage(Images().GetWistroMasterTrim(), cImageWidget::STRETCH_TO_WIDGET);
    for (int i = 0; i < 4; ++i)
    {
        mMeterBackgrounds[size_t(i)] = new cColouredWidget(mSidePanel, QColor(0, 100, 110));
        // The meter is a child of its coloured background, so it moves, shows and hides with it.
        mMeters[size_t(i)] = new cMeterWidget(mMeterBackgrounds[size_t(i)]);
        mMeters[size_t(i)]->Init(-12288, 0, 4, nullptr, 4608);
    }
    // Of the four meters made above, indices 0 and 2 are linked here, as left in and left out.
    // Their drivers are kept in members, unlike those of the threshold meters.
    mLeftInMeterDriver = LinkMeter(mMeters[0], NameOf("%s Left In Meter", 0), 64, mUnitNumber);
    mLeftOutMeterDriver = LinkMeter(mMeters[2], NameOf("%s Left Out Meter", 0), 65, mUnitNumber);
    for (int b = 0; b < kBands; ++b)
    {
        sDynEQBand& band = mDynEQ[size_t(b)];
        band.mSelfKeyed = new cSwitchWidget(band.mPanel);
        // Object names count bands from 1 while the code counts from 0: band 0 becomes
        // mSideChainDynEQBand1Switch. Any lookup by name has to allow for that.
        band.mSelfKeyed->setObjectName(QStringLiteral("mSideChainDynEQBand%1Switch").arg(b + 1));
        band.mSelfKeyed->SetSwitchImages(Images().GetZezovuSelfExtSideChainSwitch());
        band.mSelfKeyed->SetMomentary(false);
        // A transparent area created after the self-keyed switch and later placed on the same
        // rectangle. Lying on top, it takes the mouse presses instead of the switch, and the
        // form's pressed and released slots handle them. Creating it before the switch would put
        // the switch in front.
        band.mPressArea = new cColouredWidget(band.mPanel, Qt::transparent);
        band.mPressArea->SetMouseReportingEnabled(true);
        connect(band.mPressArea, &cColouredWidget::Pressed, this, &cZezovuControlForm::SideChainSelfKeyedPressed);
        connect(band.mPressArea, &cColouredWidget::Released, this, &cZezovuControlForm::SideChainSelfKeyedReleased);
        band.mWide = new cSwitchWidget(band.mPanel);
        band.mWide->setObjectName(QStringLiteral("mSideChainDynEQBand%1WideSwitch").arg(b + 1));
        band.mWide->SetSwitchImages(Images().GetZezovuWideSplitSideChainSwitch());
        band.mWide->SetMomentary(false);
    }
    for (sDynEQBand& band : mDynEQ)
    {
        // Made last, so that it lies over every other control in the panel and tints the whole
        // band. The tint is translucent, with an alpha of 150 out of 255.
        band.mOverlay = new cColouredWidget(band.mPanel, kOverlayColour);
        // The overlay only dims: mouse events pass through to the controls beneath, which can
        // still be used while the band is blocked.
        band.mOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

// Needs the widgets from CreateDynEQ4Components. The panels stand 244 apart and are 232 wide, so
// their left edges are 176, 420, 664 and 908 with a gap of 12. The other positions are the same
// for each band because those widgets are children of its panel.
void cZezovuControlForm::LayoutDynEQ4Components()
{
    for (int b = 0; b < kBands; ++b)
    {
        Place(mDynEQ[size_t(b)].mPanel, 176 + 244 * b, 0, 232, 294);
    }
    for (sDynEQBand& band : mDynEQ)
    {
        Place(band.mWidth.mControl, 7, 47, 79, 60);
    }
    for (sDynEQBand& band : mDynEQ)
    {
        Place(band.mCutBoost.mControl, 132, 10, 94, 35);
    }
    for (sDynEQBand& band : mDynEQ)
    {
        Place(band.mAboveBelow.mSwitch, 124, 7, 94, 47);
    }
    for (sDynEQBand& band : mDynEQ)
    {
        Place(band.mThreshold.mControl, 124, 58, 99, 73);
    }
    for (sDynEQBand& band : mDynEQ)
    {
        Place(band.mThresholdMeter, 94, 22, 22, 110);
    }
    for (sDynEQBand& band : mDynEQ)
    {
        Place(band.mSelfKeyed, 13, 160, 97, 38);
        // Must stay identical to the self-keyed switch's rectangle, or part of the switch would
        // receive presses directly.
        Place(band.mPressArea, 13, 160, 97, 38);
        Place(band.mWide, 122, 160, 97, 38);
    }
    for (sDynEQBand& band : mDynEQ)
    {
        Place(band.mFrequency.mControl, 7, 227, 110, 39);
        Place(band.mRelease.mSwitch, 74, 239, 82, 38);
    }
    for (sDynEQBand& band : mDynEQ)
    {
        // Slightly smaller than the 232 by 294 panel, which leaves a thin edge untinted.
        Place(band.mOverlay, 1, 1, 227, 289);
    }
}

// Binds each widget to its parameter point and stores the resulting driver. It has to run after
// the widgets exist and before ConnectDynEQ4SignalsAndInitStates, which dereferences these drivers
// without a null check.
void cZezovuControlForm::CreateDynEQ4Controls()
{
    const auto bindSwitch = [this](sSwitchBound& entry, UWORD point)
    {
        entry.mDriver = Bind(entry.mSwitch, point, cUserControl::LINEAR);
        // The state map is chosen by the parameter type of the point, so the same helper serves
        // the release, above/below and band-in switches.
        entry.mSwitch->SetStateMapForLinearOffsetParam(
            cDynamicsProgramDefines::GetParameterTypeForParamPoint(eZezovuParamPoint(point)));
    };
    const auto bindBox = [this](sBound<cValueWidget>& entry, UWORD point, int type)
    {
        entry.mDriver = Bind(entry.mControl, point, type);
        // The box takes its interpreter from the driver, so the bind on the line before has to
        // come first.
        entry.mControl->ConnectToValueInterpreter(entry.mDriver->GetValueInterpreter());
    };
    for (int b = 0; b < kBands; ++b)
    {
        bindSwitch(mDynEQ[size_t(b)].mRelease, UWORD(kReleasePoint + b));
    }
    for (int b = 0; b < kBands; ++b)
    {
        bindSwitch(mDynEQ[size_t(b)].mAboveBelow, UWORD(kAboveBelowPoint + b));
    }
    for (int b = 0; b < kBands; ++b)
    {
        mDynEQ[size_t(b)].mCutBoost.mDriver =
            Bind(mDynEQ[size_t(b)].mCutBoost.mControl, UWORD(kCutBoostPoint + b), cUserControl::LINEAR);
    }
    for (int b = 0; b < kBands; ++b)
    {
        bindBox(mDynEQ[size_t(b)].mThreshold, UWORD(kThresholdPoint + b), cUserControl::LINEAR);
    }
    for (int b = 0; b < kBands; ++b)
    {
        bindBox(mDynEQ[size_t(b)].mFrequency, UWORD(kFrequencyPoint + b), cUserControl::LINEAR);
    }
    for (int b = 0; b < kBands; ++b)
    {
        // Only the outermost bands can become shelves, as in DynEQ4BandWidthChanged, so bands 0
        // and 3 get the represented data that includes the shelf and bands 1 and 2 the plain width
        // data. Keep both places in step.
        const bool shelf = b == 0 || b == kBands - 1;
        mDynEQ[size_t(b)].mWidth.mDriver = BindRepresented(
            mDynEQ[size_t(b)].mWidth.mControl, UWORD(kWidthPoint + b),
            shelf ? cFXGUIIdentity::GetDynEQ4ShelfWidthRepresentedData() : cFXGUIIdentity::GetDynEQ4WidthRepresentedData());
    }
    // The trim is the one control on this page bound as DELTA; the others going through these
    // helpers are LINEAR.
    bindBox(mMasterTrim, kTrimPoint, cUserControl::DELTA);
    for (int b = 0; b < kBands; ++b)
    {
        bindSwitch(mDynEQ[size_t(b)].mBandIn, UWORD(kBandInPoint + b));
    }
}

// Routes every later change to the handler of its band, then runs each handler once by hand.
// Without that first pass the graph, overlays and threshold meters would not show the current
// values until something changed. The graph and all drivers must already exist.
void cZezovuControlForm::ConnectDynEQ4SignalsAndInitStates()
{
    for (int b = 0; b < kBands; ++b)
    {
        const sDynEQBand& band = mDynEQ[size_t(b)];
        // The lambdas capture the band number by value, as the loop variable is gone by the time
        // they run. Passing this as context makes Qt drop the connections when the form is
        // destroyed.
        connect(band.mBandIn.mSwitch, &cUserControlSwitch::StateChangedSignal, this,
                [this, b] { BlockDynEQ4Band(b); });
        connect(band.mAboveBelow.mDriver->GetValueInterpreter(), &cValueInterpreterQObject::ValueChanged, this,
                [this, b] { DynEQ4BandAboveBelowChanged(b); });
        connect(band.mCutBoost.mDriver->GetValueInterpreter(), &cValueInterpreterQObject::ValueChanged, this,
                [this, b] { DynEQ4BandCutBoostChanged(b); });
        connect(band.mFrequency.mDriver->GetValueInterpreter(), &cValueInterpreterQObject::ValueChanged, this,
                [this, b] { DynEQ4BandFrequencyChanged(b); });
        connect(band.mWidth.mDriver->GetValueInterpreter(), &cValueInterpreterQObject::ValueChanged, this,
                [this, b] { DynEQ4BandWidthChanged(b); });
        connect(band.mThreshold.mDriver->GetValueInterpreter(), &cValueInterpreterQObject::ValueChanged, this,
                [this, b] { DynEQ4BandThresholdChanged(b); });
    }
    for (int b = 0; b < kBands; ++b)
    {
        BlockDynEQ4Band(b);
    }
    for (int b = 0; b < kBands; ++b)
    {
        DynEQ4BandAboveBelowChanged(b);
    }
    for (int b = 0; b < kBands; ++b)
    {
        DynEQ4BandCutBoostChanged(b);
    }
    for (int b = 0; b < kBands; ++b)
    {
        DynEQ4BandFrequencyChanged(b);
    }
    for (int b = 0; b < kBands; ++b)
    {
        DynEQ4BandWidthChanged(b);
    }
    for (int b = 0; b < kBands; ++b)
    {
        DynEQ4BandThresholdChanged(b);
    }
}

// Uses two separate tests: BandBlocked decides whether the overlay shows, while the graph is told
// only whether the switch state is nonzero.
void cZezovuControlForm::BlockDynEQ4Band(int band)
{
    const sDynEQBand& entry = mDynEQ[size_t(band)];
    entry.mOverlay->setVisible(BandBlocked(entry.mBandIn.mSwitch));
    mDynEQGraph->SetEQBandIn(eZezovuDynEQBandSubType(band), entry.mBandIn.mSwitch->GetCurrentState() != 0);
}

void cZezovuControlForm::DynEQ4BandAboveBelowChanged(int band)
{
    const UWORD v = CurrentValue(mDynEQ[size_t(band)].mAboveBelow.mDriver);
    // Accepts a window of 15 either side of 32768, both ends included; any other value is reported
    // to the graph as false.
    mDynEQGraph->SetAboveBelow(eZezovuDynEQBandSubType(band), v >= 32753 && v <= 32783);
}

void cZezovuControlForm::DynEQ4BandCutBoostChanged(int band)
{
    const UWORD v = CurrentValue(mDynEQ[size_t(band)].mCutBoost.mDriver);
    // The step is brought into 0 to 108 here, so the narrowing to UBYTE below loses nothing and
    // the ratio and step sent to the graph belong together.
    const int c = v > kCutBoostSteps - 1 ? 0 : int(v);
    mDynEQGraph->SetRatioG(eZezovuDynEQBandSubType(band), CutBoostRatio(c), UBYTE(c));
}

void cZezovuControlForm::DynEQ4BandFrequencyChanged(int band)
{
    mDynEQGraph->SetFreq(eZezovuDynEQBandSubType(band), CurrentValue(mDynEQ[size_t(band)].mFrequency.mDriver));
}

// Derives both the curve type and the Q from one value. Each 16 units above 32768 make one step:
// 33024 is 256 above, giving k = 16 and a Q entry of 422.
void cZezovuControlForm::DynEQ4BandWidthChanged(int band)
{
    const UWORD v = cDynamicsProgramDefines::RangeLimitValue(CurrentValue(mDynEQ[size_t(band)].mWidth.mDriver),
                                                             kWidthMinimum, kWidthMaximum);
    const int k = (int(v) - int(kWidthMinimum)) / 16;
    auto type = cDynamicsDynEQBand::ZEZOVU_DYN_EQ_BELL;
    // Step 0 is the shelf position on the outer bands, low on band 0 and high on band 3. The
    // division rounds down, so values up to 15 above the minimum count as step 0. The middle bands
    // stay a bell there.
    if (k == 0 && band == 0)
    {
        type = cDynamicsDynEQBand::ZEZOVU_DYN_EQ_LOW_SHELF;
    }
    else if (k == 0 && band == kBands - 1)
    {
        type = cDynamicsDynEQBand::ZEZOVU_DYN_EQ_HIGH_SHELF;
    }
    mDynEQGraph->SetEQTypeAndQ(eZezovuDynEQBandSubType(band), type, WidthQ(k));
}

void cZezovuControlForm::DynEQ4BandThresholdChanged(int band)
{
    const UWORD v = CurrentValue(mDynEQ[size_t(band)].mThreshold.mDriver);
    // Scales to 1/256 steps, the unit the meter takes.
    const auto t = SWORD(cDynamicsProgramDefines::GetFromOffsetHalved(v) * 256.0);
    mDynEQ[size_t(band)].mThresholdMeter->SetThreshold(t);
    // The graph works in whole units with an offset of 18, since 4608 / 256 = 18. A converted
    // value of -10 gives t = -2560, which goes to the meter unchanged, and the graph receives
    // -7168 / 256 = -28.
    mDynEQGraph->SetThreshdBFS(eZezovuDynEQBandSubType(band), (int(t) - 4608) / 256.0);
}

// A drag on the graph is posted to the driver and not written back to the graph here. The graph is
// updated by the handler connected to the interpreter's ValueChanged signal, the same path a turn
// of the control takes.
void cZezovuControlForm::DynEQFrequencyDragged(eZezovuDynEQBandSubType band, UWORD value)
{
    if (band >= kBands)
    {
        DEBUG_ERR_TRACE("Unhandled Band Index: %d", int(band));
        return;
    }
    mDynEQ[band].mFrequency.mDriver->PostContinuousControllerValue(value);
}

void cZezovuControlForm::DynEQCutBoostDragged(eZezovuDynEQBandSubType band, UWORD value)
{
    if (band >= kBands)
    {
        DEBUG_ERR_TRACE("Unhandled Band Index: %d", int(band));
        return;
    }
    mDynEQ[band].mCutBoost.mDriver->PostContinuousControllerValue(value);
}

// Grabbing a frequency point connects whichever control the hover text mode selects: cut/boost in
// mode 1, frequency in mode 0. DynEQCutBoostDragpointActive ignores the mode and takes cut/boost.
void cZezovuControlForm::DynEQFrequencyDragpointActive(eZezovuDynEQBandSubType band)
{
    if (band >= kBands)
    {
        DEBUG_ERR_TRACE("Unhandled Band Index: %d", int(band));
    }
    else if (mHoverTextMode == 1)
    {
        mDynEQ[band].mCutBoost.mControl->PublicRequestConnection();
    }
    else if (mHoverTextMode == 0)
    {
        mDynEQ[band].mFrequency.mControl->PublicRequestConnection();
    }
    else
    {
        DEBUG_ERR_TRACE("Unhandled HoverTextMode: %d", int(mHoverTextMode));
    }
    // Runs even after an unhandled band or mode, so the multi-band graph's selection is cleared in
    // every case.
    mMultiBandGraph->DeSelectGainBand();
    mMultiBandGraph->DeSelectFreq();
}

void cZezovuControlForm::DynEQCutBoostDragpointActive(eZezovuDynEQBandSubType band)
{
    if (band >= kBands)
    {
        DEBUG_ERR_TRACE("Unhandled Band Index: %d", int(band));
    }
    else
    {
        mDynEQ[band].mCutBoost.mControl->PublicRequestConnection();
    }
    mMultiBandGraph->DeSelectGainBand();
    mMultiBandGraph->DeSelectFreq();
}

// The signed byte widens to int and CutBoostRatio clamps it, so a negative step counts as 0 and
// one above 108 as 108.
double cZezovuControlForm::DynEQGetRatioForCutBoost(SBYTE cutBoost) { return CutBoostRatio(cutBoost); }

void cZezovuControlForm::DynEQDragModePressed()
{
    // Any mode other than 0 goes to 0, so a press also brings an unexpected value back into the
    // valid pair.
    mHoverTextMode = mHoverTextMode == 0 ? 1 : 0;
    UpdateToCurrentDynamicsDynEQHoverTextMode(true);
}

// Shows the current mode on the graph and the drag-mode image, then moves the external controller
// to the matching control of one band. An unknown mode returns before anything is changed.
void cZezovuControlForm::UpdateToCurrentDynamicsDynEQHoverTextMode(bool fromPress)
{
    bool gain = false;
    if (mHoverTextMode == 1)
    {
        gain = true;
    }
    else if (mHoverTextMode != 0)
    {
        DEBUG_ERR_TRACE("Unhandeled HoverTextMode: %d", int(mHoverTextMode));
        return;
    }
    mDynEQGraph->SetDragModeIsGain(gain);
    mDragModeImage->SetImage(gain ? Images().GetDynEQGainTFTInactive() : Images().GetDynEQFreqTFTInactive(),
                             cImageWidget::STRETCH_TO_WIDGET);
    int band = -1;
    // Graph modes 9 to 12 stand for bands 0 to 3, so mode 11 picks band 2. In other modes a press
    // falls back to the graph's last selected band, while a plain refresh leaves band at -1 and
    // stops after updating the display.
    if (mTFTGraphMode >= 9 && mTFTGraphMode <= 12)
    {
        band = int(mTFTGraphMode) - 9;
    }
    else if (fromPress)
    {
        band = int(mDynEQGraph->GetLastSelectedBand());
    }
    if (band < 0 || band >= kBands)
    {
        return;
    }
    // The casts give both arms of the conditional the same pointer type, which is also what the
    // comparison with the manager's widget needs.
    cUserControl* const target = gain ? static_cast<cUserControl*>(mDynEQ[size_t(band)].mCutBoost.mControl)
                                      : static_cast<cUserControl*>(mDynEQ[size_t(band)].mFrequency.mControl);
    cExternalControllerManagerBase* const manager = GetExternalControllerManager();
    // A control that already holds the connection is not asked again. With no manager the request
    // is still made.
    if (manager == nullptr || manager->GetWidget() != target)
    {
        target->PublicRequestConnection();
    }
}

// Like the four getters after it, returns null for a band outside 0 to 3, so callers must check
// the result.
cValueWidget* cZezovuControlForm::GetDynEQFrequencyControl(int band) const
{
    return band >= 0 && band < kBands ? mDynEQ[size_t(band)].mFrequency.mControl : nullptr;
}

cRotaryWidget* cZezovuControlForm::GetDynEQCutBoostControl(int band) const
{
    return band >= 0 && band < kBands ? mDynEQ[size_t(band)].mCutBoost.mControl : nullptr;
}

QWidget* cZezovuControlForm::GetDynEQOverlay(int band) const
{
    return band >= 0 && band < kBands ? mDynEQ[size_t(band)].mOverlay : nullptr;
}

cUserControlSwitch* cZezovuControlForm::GetDynEQBandInSwitch(int band) const
{
    return band >= 0 && band < kBands ? mDynEQ[size_t(band)].mBandIn.mSwitch : nullptr;
}

cDynamicsThresholdMeterWidget* cZezovuControlForm::GetDynEQThresholdMeter(int band) const
{
    return band >= 0 && band < kBands ? mDynEQ[size_t(band)].mThresholdMeter : nullptr;
}

// Reverses the point numbering: the distance from 31 divided by 4 gives the control and the
// remainder gives the band. Point 44 is 13 away, so kind 3 and band 1, the threshold of the second
// band. Points 1 to 30 and those above 58 return null.
cUserControlDriverWrapper* cZezovuControlForm::GetDynEQDriver(UWORD point) const
{
    if (point == kTrimPoint)
    {
        return mMasterTrim.mDriver;
    }
    const int band = (int(point) - int(kWidthPoint)) % kBands;
    const int kind = (int(point) - int(kWidthPoint)) / kBands;
    // The test on the point itself is needed because integer division rounds toward zero: point 30
    // would give kind 0 with band -1. Both results are used only after this check.
    if (point < kWidthPoint || kind > 6)
    {
        return nullptr;
    }
    const sDynEQBand& entry = mDynEQ[size_t(band)];
    // The order must follow the point constants from kWidthPoint to kBandInPoint, as kind is a
    // plain index into it.
    cUserControlDriverWrapper* const drivers[7] = {entry.mWidth.mDriver,      entry.mFrequency.mDriver,
                                                   entry.mCutBoost.mDriver,   entry.mThreshold.mDriver,
                                                   entry.mAboveBelow.mDriver, entry.mRelease.mDriver,
                                                   entry.mBandIn.mDriver};
    return drivers[kind];
}
