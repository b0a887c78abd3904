// The multiband page of the dynamics unit's control form: per band the band-in, threshold, gain,
// ratio, attack and release controls with their meters and overlays, the page-wide switches, the
// hidden crossover, slope and ballistics controls, and the graph's callbacks.
#include "TouchScreen/Forms/ZezovuControlForm.h"

#include "Common/TouchScreen/Dynamics/DynamicsDynEQWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsThresholdMeterWidget.h"
#include "Common/TouchScreen/FXUnits/FXMouseRedirectingValueWidget.h"
#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXPanelSupport.h"
#include "Common/TouchScreen/FXUnits/TransparentMouseWidget.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsImages.h"

#include <algorithm>

namespace
{
const cDynamicsImages& Images() { return cDynamicsImages::Instance(); }

// Parameter points of band 0 (band N adds N) and of crossover 0 (crossover n adds n).
constexpr UWORD kThresholdPoint = 1;
// The points follow each other without gaps: thresholds 1 to 4, band-in 5 to 8, gains 9 to 12,
// ratios 13 to 16. A fifth band would run into the next group.
constexpr UWORD kBandInPoint = 5;
constexpr UWORD kGainPoint = 9;
constexpr UWORD kRatioPoint = 13;
// The three crossovers take 17, 18 and 19, directly before the slope's point.
constexpr UWORD kCrossoverPoint = 17;
constexpr UWORD kSlopePoint = 20;
constexpr UWORD kTypePoint = 21;
constexpr UWORD kKneePoint = 22;
constexpr UWORD kAttackPoint = 23;
constexpr UWORD kReleasePoint = 27;
// The raw ratio range spans 832, which is 52 steps of 16. That makes 53 values with step numbers 0
// to 52, and the maximum itself lies on the grid.
constexpr UWORD kRatioMinimum = 32768;
constexpr UWORD kRatioMaximum = 33600;
constexpr int kRatioStep = 16;
// Meter types are numbered per band too: 48 to 51 for the threshold meters and 52 to 55 for gain
// reduction.
constexpr UBYTE kThresholdMeterBase = 48;
constexpr UBYTE kGainReductionMeterBase = 52;
constexpr UWORD kGraphMeterParameter = 256;
// The last number is the alpha value. At 150 of 255 a blocked band is dimmed but can still be
// read.
constexpr QColor kOverlayColour{0, 40, 50, 150};
// The value format that shows a raw value as a plain number: the link and relative controls'.
constexpr int kPlainFormat = 15;

const sFontStyle& ValueStyle() { return nFXPanelSupport::Style(&cFXGUIFontManager::mMultiBandCompValueStyle); }
const sFontStyle& UnitsStyle() { return nFXPanelSupport::Style(&cFXGUIFontManager::mMultiBandCompUnitsStyle); }
} // namespace

// Holds any int to the ratio range and then moves it to the nearest grid value. The parameter is
// an int so that a value below or above the UWORD range is clamped and does not wrap.
UWORD cZezovuControlForm::SnapRatio(int raw)
{
    const int held = std::clamp(raw, int(kRatioMinimum), int(kRatioMaximum));
    // Adding half a step before the division rounds to the nearer step, halves upward. 32775 gives
    // (7 + 8) / 16 = 0 and stays at 32768, while 32776 gives 16 / 16 = 1 and becomes 32784.
    const int step = (held - int(kRatioMinimum) + kRatioStep / 2) / kRatioStep;
    return UWORD(int(kRatioMinimum) + step * kRatioStep);
}

UWORD cZezovuControlForm::RatioStep(UWORD raw)
{
    // A raw value outside the ratio's range (a stale default, a foreign peer) is held to it.
    const UWORD held = cDynamicsProgramDefines::RangeLimitValue(raw, kRatioMinimum, kRatioMaximum);
    // Rounds down, where SnapRatio takes the nearer step: 32783 is step 0 here but would snap to
    // 32784, which is step 1. For values already on the grid the two agree.
    return UWORD((held - kRatioMinimum) / kRatioStep);
}

// Has to run before the layout, binding and signal functions below, which use these widgets
// without testing them. Among children of one parent Qt stacks later ones on top, so the order of
// creation matters wherever widgets overlap.
void cZezovuControlForm::CreateMultiBCompComponents()
{
    // The type is split over two widgets. The hidden switch, with six states, is bound to the
    // parameter; the shown one displays the state and passes presses on.
    mTypeHidden.mSwitch = new cUserControlSwitch(6, GetFlags(), mMultiBandLowerPanel);
    mTypeHidden.mSwitch->hide();
    mTypeShown = new cSwitchWidget(mMultiBandLowerPanel);
    mTypeShown->SetSwitchImages(Images().GetZezovuMBCTypeSwitch());
    mTypeShown->SetMomentary(false);
    mKnee.mSwitch = new cUserControlSwitch(Images().GetZezovuKneeSwitch(), GetFlags(), mMultiBandLowerPanel);
    for (sMBCBand& band : mMBC)
    {
        band.mPanel = new cTransparentMouseWidget(mMultiBandLowerPanel);
    }
    for (sBound<cValueWidget>& crossover : mCrossovers)
    {
        crossover.mControl = new cValueWidget(ValueStyle(), UnitsStyle(), GetFlags(), cValueWidgetBase::PICTURE_BY_STATE,
                                              mMultiBandLowerPanel);
        // The crossovers have no visible box, as they are edited by dragging in the graph. Their
        // controls still exist because the drivers and the external controller connection need
        // one.
        crossover.mControl->hide();
    }
    for (int b = 0; b < kBands; ++b)
    {
        sMBCBand& band = mMBC[size_t(b)];
        band.mSelfKeyed = new cSwitchWidget(band.mPanel);
        band.mSelfKeyed->setObjectName(QStringLiteral("mSideChainMBCBand%1Switch").arg(b + 1));
        band.mSelfKeyed->SetSwitchImages(Images().GetZezovuSelfExtSideChainSwitch());
        band.mSelfKeyed->SetMomentary(false);
    }
    for (sMBCBand& band : mMBC)
    {
        // Lies on the same rectangle as the self-keyed switch and is created after it, so it is on
        // top and takes the mouse. That is how both the press and the release reach the side chain
        // handlers.
        band.mPressArea = new cColouredWidget(band.mPanel, Qt::transparent);
        band.mPressArea->SetMouseReportingEnabled(true);
        connect(band.mPressArea, &cColouredWidget::Pressed, this, &cZezovuControlForm::SideChainSelfKeyedPressed);
        connect(band.mPressArea, &cColouredWidget::Released, this, &cZezovuControlForm::SideChainSelfKeyedReleased);
    }
    for (int b = 0; b < kBands; ++b)
    {
        sMBCBand& band = mMBC[size_t(b)];
        band.mWide = new cSwitchWidget(band.mPanel);
        band.mWide->setObjectName(QStringLiteral("mSideChainMBCBand%1WideSwitch").arg(b + 1));
        band.mWide->SetSwitchImages(Images().GetZezovuWideSplitSideChainSwitch());
        band.mWide->SetMomentary(false);
    }
    cSwitchImages* const bandImages[kBands] = {Images().GetZezovuLFSwitch(), Images().GetZezovuLMSwitch(),
                                               Images().GetZezovuHMSwitch(), Images().GetZezovuHFSwitch()};
    for (int b = 0; b < kBands; ++b)
    {
        // The band-in switches are children of the side area, not of the band panel, so the
        // overlay that dims a blocked band does not cover the switch that brings it back.
        mMBC[size_t(b)].mBandIn.mSwitch = new cUserControlSwitch(bandImages[b], GetFlags(), mMBCSideArea);
    }
    // Builds the value box shared by gain, ratio, threshold, attack and release, so that all five
    // react alike to the external controller and differ just in their images.
    const auto control = [this](sValueWidgetImages* images, QWidget* parent)
    {
        auto* const box = new cFXMouseRedirectingValueWidget(ValueStyle(), UnitsStyle(), images, GetFlags(), parent);
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        box->ConnectTextDisplayToExternalControlState();
        return box;
    };
    for (sMBCBand& band : mMBC)
    {
        band.mGain.mControl = control(Images().GetMBCGainTFTControlImages(), band.mPanel);
    }
    for (sMBCBand& band : mMBC)
    {
        band.mRatio.mControl = control(Images().GetMBCRatioTFTControlImages(), band.mPanel);
    }
    for (sMBCBand& band : mMBC)
    {
        band.mThreshold.mControl = control(Images().GetMBCThresholdTFTControlImages(), band.mPanel);
    }
    for (int b = 0; b < kBands; ++b)
    {
        sMBCBand& band = mMBC[size_t(b)];
        // The meter is a child of this coloured widget, and the layout insets it, so the
        // background remains as a border around it.
        band.mGRBackground = new cColouredWidget(band.mPanel, QColor(0, 100, 110));
        band.mGRMeter = new cMeterWidget(band.mGRBackground);
        band.mGRMeter->Init(-7680, 0, 9, nullptr, 4608);
        LinkMeter(band.mGRMeter, NameOf("%s Zezovu MBC %d GR Meter", b), UBYTE(kGainReductionMeterBase + b),
                  mUnitNumber);
    }
    // The graph's meter object takes each band's gain meter on its own parameter, 256 + band.
    const QByteArray graphMeters = NameOf("%s Meter Netobject", 0);
    const std::string repeater = nFXPanelSupport::MeteringRepeaterName();
    for (int b = 0; b < kBands; ++b)
    {
        // The same meter type, 52 + b, also feeds the band's own gain reduction meter linked
        // above. Panel and graph thus show the same source.
        cAudioDriver::QueueLinkCommand(repeater.c_str(),
                                       cMeteringUtility::GetParamPoint(eMeterType(kGainReductionMeterBase + b),
                                                                       mUnitNumber),
                                       graphMeters.constData(), UWORD(kGraphMeterParameter + b), false, false, false);
    }
    for (int b = 0; b < kBands; ++b)
    {
        sMBCBand& band = mMBC[size_t(b)];
        // Each threshold meter has two inputs: the level arrives over the link set up here, and
        // the threshold mark comes from MultiBCompBandThresholdChanged.
        band.mThresholdMeter = new cDynamicsThresholdMeterWidget(-18432, 768, band.mPanel);
        LinkMeter(band.mThresholdMeter, NameOf("%s Zezovu Thresh Meter %d", b), UBYTE(kThresholdMeterBase + b),
                  mUnitNumber);
    }
    for (sMBCBand& band : mMBC)
    {
        band.mAttack.mControl = control(Images().GetMBCAttackTFTControlImages(), band.mPanel);
    }
    for (sMBCBand& band : mMBC)
    {
        band.mRelease.mControl = control(Images().GetMBCReleaseTFTControlImages(), band.mPanel);
    }
    for (sMBCBand& band : mMBC)
    {
        // Created last in the panel so that it covers the other controls. It lets mouse events
        // through, so the controls of a blocked band can still be used.
        band.mOverlay = new cColouredWidget(band.mPanel, kOverlayColour);
        band.mOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    mLinkSwitch = new cSwitchWidget(mMultiBandLowerPanel);
    mLinkSwitch->SetSwitchImages(Images().GetZezovuLinkSwitch());
    mRelativeSwitch = new cSwitchWidget(mMultiBandLowerPanel);
    mRelativeSwitch->SetSwitchImages(Images().GetZezovuRelSwitch());
    const sFontStyle& plain = ValueStyle();
    mLinkControl =
        new cFXMouseRedirectingValueWidget(plain, GetFlags(), cValueWidgetBase::PICTURE_BY_STATE, mMultiBandLowerPanel);
    mRelativeControl =
        new cFXMouseRedirectingValueWidget(plain, GetFlags(), cValueWidgetBase::PICTURE_BY_STATE, mMultiBandLowerPanel);
    mLinkControl->hide();
    mRelativeControl->hide();
    const QByteArray linkName = NameOf("%s Zezovu Link TFT Control", 0);
    const QByteArray relativeName = NameOf("%s Zezovu Rel TFT Control", 0);
    mLinkControl->setObjectName(QString::fromLatin1(linkName));
    mRelativeControl->setObjectName(QString::fromLatin1(relativeName));
    const cJVCCFormat* const format = cFXCCFormat::GetJVCCFormat(eJVFXParameterFormat(kPlainFormat));
    // One hidden control serves kinds with different ranges, so it starts with the full 16-bit
    // range, and SetMultiBCompActiveControl gives it the right one on each press. Its changes
    // reach the bands through the ValueChanged handlers, not through a parameter binding of its
    // own.
    mLinkDriver = new cUserControlDriverWrapper(format, mLinkControl, linkName.constData(), 0, 65535, false,
                                                GetExternalControllerManager(), cUserControl::LINEAR);
    mRelativeDriver = new cUserControlDriverWrapper(format, mRelativeControl, relativeName.constData(), 0, 65535, false,
                                                    GetExternalControllerManager(), cUserControl::LINEAR);
    // Starting values for the two handlers. SetMultiBCompActiveControl replaces them before a
    // hidden control is used for a kind.
    mLastLinkValue = 0;
    mLinkEchoGuard = false;
    mLastRelativeValue = 0;
}

void cZezovuControlForm::LayoutMultiBCompComponents()
{
    Place(mLinkSwitch, 19, 5, 55, 44);
    Place(mRelativeSwitch, 95, 5, 55, 44);
    Place(mKnee.mSwitch, 19, 70, 132, 44);
    Place(mTypeShown, 19, 239, 132, 38);
    for (int b = 0; b < kBands; ++b)
    {
        // Panels are 232 wide and start every 244, which leaves 12 between them: 176, 420, 664 and
        // 908.
        Place(mMBC[size_t(b)].mPanel, 176 + 244 * b, 0, 232, 294);
    }
    const double s = cScreenScaling::GetScalingFactor();
    for (sMBCBand& band : mMBC)
    {
        Place(band.mGain.mControl, 154, 10, 70, 58);
        Place(band.mRatio.mControl, 154, 73, 70, 58);
        Place(band.mThreshold.mControl, 7, 41, 99, 73);
        Place(band.mThresholdMeter, 111, 22, 22, 110);
        Place(band.mGRBackground, 137, 22, 11, 110);
        const int inset = int(2 * s);
        // Worked out from the background's real size, so the background has to be placed first.
        // The inset is scaled by hand and cut to whole pixels: at a factor of 1.5 it is 3 on each
        // side.
        band.mGRMeter->setGeometry(inset, inset, band.mGRBackground->width() - 2 * inset,
                                   band.mGRBackground->height() - 2 * inset);
        Place(band.mSelfKeyed, 13, 160, 97, 38);
        // The switch and its press area must keep the same rectangle, or part of the visible
        // switch would not answer to a press.
        Place(band.mPressArea, 13, 160, 97, 38);
        Place(band.mWide, 122, 160, 97, 38);
        Place(band.mAttack.mControl, 13, 221, 97, 74);
        Place(band.mRelease.mControl, 122, 221, 97, 74);
        Place(band.mOverlay, 1, 1, 227, 289);
    }
}

// Joins the widgets to the unit's parameters and fills the mDriver fields.
// LinkMultiBCompSignalsAndInit reads those drivers at once, so this has to run before it.
void cZezovuControlForm::CreateMultiBCompControls()
{
    const auto bindBox = [this](auto& entry, UWORD point, int type)
    {
        // The driver must exist before the next line, which takes its value interpreter so that
        // the box can show the value as text.
        entry.mDriver = Bind(entry.mControl, point, type);
        entry.mControl->ConnectToValueInterpreter(entry.mDriver->GetValueInterpreter());
    };
    const auto bindSwitch = [this](sSwitchBound& entry, UWORD point)
    {
        entry.mDriver = Bind(entry.mSwitch, point, cUserControl::LINEAR);
        // The switch counts its states from 0 while the parameter has its own offset range, so the
        // map is built from the type of the bound point.
        entry.mSwitch->SetStateMapForLinearOffsetParam(
            cDynamicsProgramDefines::GetParameterTypeForParamPoint(eZezovuParamPoint(point)));
    };
    for (int c = 0; c < kCrossovers; ++c)
    {
        bindBox(mCrossovers[size_t(c)], UWORD(kCrossoverPoint + c), cUserControl::LINEAR);
    }
    for (int b = 0; b < kBands; ++b)
    {
        bindSwitch(mMBC[size_t(b)].mBandIn, UWORD(kBandInPoint + b));
    }
    for (int b = 0; b < kBands; ++b)
    {
        bindBox(mMBC[size_t(b)].mGain, UWORD(kGainPoint + b), cUserControl::DELTA);
    }
    for (int b = 0; b < kBands; ++b)
    {
        // Ratios are shown through a table of represented values, so they use a binding call of
        // their own in place of bindBox.
        mMBC[size_t(b)].mRatio.mDriver = BindRepresented(mMBC[size_t(b)].mRatio.mControl, UWORD(kRatioPoint + b),
                                                         cFXGUIIdentity::GetMBCRatioRepresentedData());
    }
    for (int b = 0; b < kBands; ++b)
    {
        bindBox(mMBC[size_t(b)].mThreshold, UWORD(kThresholdPoint + b), cUserControl::LINEAR);
    }
    bindSwitch(mSlopeHidden, kSlopePoint);
    bindSwitch(mTypeHidden, kTypePoint);
    bindSwitch(mKnee, kKneePoint);
    for (int b = 0; b < kBands; ++b)
    {
        bindBox(mMBC[size_t(b)].mAttack, UWORD(kAttackPoint + b), cUserControl::LINEAR);
    }
    for (int b = 0; b < kBands; ++b)
    {
        bindBox(mMBC[size_t(b)].mRelease, UWORD(kReleasePoint + b), cUserControl::LINEAR);
    }
}

// Connects every handler and then calls most of them once by hand, because values that were
// already there before the connection would otherwise never reach the graph, meters and overlays.
void cZezovuControlForm::LinkMultiBCompSignalsAndInit()
{
    // A press goes to the hidden switch, and the shown one is set from there by
    // MultiBCompTypeStateChanged. It therefore also follows changes that did not start with a
    // press on it.
    connect(mTypeShown, &cSwitchWidget::Pressed, mTypeHidden.mSwitch, &cUserControlSwitch::AdvanceState);
    // Queued, so the handler runs from the event loop after the switch has finished its own
    // change. It reads the state at that time, so several quick changes end with the latest one.
    connect(mTypeHidden.mSwitch, &cUserControlSwitch::StateChangedSignal, this,
            &cZezovuControlForm::MultiBCompTypeStateChanged, Qt::QueuedConnection);
    for (int b = 0; b < kBands; ++b)
    {
        const sMBCBand& band = mMBC[size_t(b)];
        // The band number is captured by value, since the lambda outlives the loop. These
        // connections come before those for the active control below, and Qt calls slots in the
        // order of connection, so the band is selected first.
        const auto select = [this, b] { SetMultiBCompActiveBand(eZezovuMBCBandSubType(b)); };
        connect(band.mPanel, &cTransparentMouseWidget::Pressed, this, select);
        connect(band.mBandIn.mSwitch, &cUserControlSwitch::Pressed, this, select);
        connect(band.mGain.mControl, &cValueWidgetBase::Pressed, this, select);
        connect(band.mRatio.mControl, &cValueWidgetBase::Pressed, this, select);
        connect(band.mThreshold.mControl, &cValueWidgetBase::Pressed, this, select);
    }
    const eZezovuMBCActiveControl kinds[] = {MBC_ACTIVE_ATTACK, MBC_ACTIVE_RELEASE, MBC_ACTIVE_GAIN,
                                             MBC_ACTIVE_THRESHOLD, MBC_ACTIVE_RATIO};
    for (eZezovuMBCActiveControl kind : kinds)
    {
        for (int b = 0; b < kBands; ++b)
        {
            // The same call is made in every mode. In normal mode it merely clears the active
            // kind, and the band control works for itself.
            connect(GetMBCBandControl(kind, b), &cValueWidgetBase::Pressed, this,
                    [this, kind, b] { SetMultiBCompActiveControl(kind, SBYTE(b)); });
        }
    }
    for (int b = 0; b < kBands; ++b)
    {
        connect(mMBC[size_t(b)].mBandIn.mSwitch, &cUserControlSwitch::StateChangedSignal, this,
                [this, b] { MultiBCompBlockBand(b); });
    }
    for (int b = 0; b < kBands; ++b)
    {
        MultiBCompBlockBand(b);
    }
    connect(mLinkSwitch, &cSwitchWidget::Pressed, this, &cZezovuControlForm::MultiBCompLinkPressed);
    connect(mRelativeSwitch, &cSwitchWidget::Pressed, this, &cZezovuControlForm::MultiBCompRelativePressed);
    connect(mLinkControl, &cUserControl::ConnectionChanged, this, &cZezovuControlForm::MultiBCompLinkRelConectionChanged);
    connect(mRelativeControl, &cUserControl::ConnectionChanged, this,
            &cZezovuControlForm::MultiBCompLinkRelConectionChanged);
    // Turning a hidden control gets to the bands by this path: its driver's value changes, the
    // handler works out the new values and posts them to the band drivers.
    connect(mLinkDriver->GetValueInterpreter(), &cValueInterpreterQObject::ValueChanged, this,
            &cZezovuControlForm::MultiBCompLinkedControlChange);
    connect(mRelativeDriver->GetValueInterpreter(), &cValueInterpreterQObject::ValueChanged, this,
            &cZezovuControlForm::MultiBCompRelativeControlChange);
    if (!ExternalControlAllowed())
    {
        // The editor has no hardware rotary: a band control's drag turns the hidden control instead.
        for (const sMBCBand& band : mMBC)
        {
            for (cFXMouseRedirectingValueWidget* source : {band.mAttack.mControl, band.mRelease.mControl,
                                                            band.mGain.mControl, band.mThreshold.mControl,
                                                            band.mRatio.mControl})
            {
                // Attack and release are given the link control alone, as relative mode excludes
                // them; the other three also get the relative control below.
                // SetMultiBCompControlMode switches the redirecting itself on and off.
                source->EventRedirectTo(mLinkControl, true);
            }
        }
        for (const sMBCBand& band : mMBC)
        {
            for (cFXMouseRedirectingValueWidget* source :
                 {band.mGain.mControl, band.mThreshold.mControl, band.mRatio.mControl})
            {
                source->EventRedirectTo(mRelativeControl, true);
            }
        }
    }
    const UBYTE slope = mSlopeHidden.mSwitch->GetCurrentState();
    mSlopeShown->SetState(slope);
    mMultiBandGraph->SetMBCSlopeMode(slope);
    MultiBCompTypeStateChanged();
    mSelectedBand = 0;
    // Set to linked on purpose, without applying it. The request for normal two lines down would
    // return early if the mode were already normal, and the controls and switches would not be put
    // into their starting state.
    mControlMode = MBC_CONTROL_LINKED;
    mActiveControl = MBC_ACTIVE_NONE;
    SetMultiBCompControlMode(MBC_CONTROL_NORMAL);
    if (mClient != nullptr)
    {
        // The client may be absent, in which case the page works without this link. With it, a
        // status warning ends linked or relative editing.
        connect(mClient, &cDynamicsUnitClient::SetStatusWarning, this, &cZezovuControlForm::SetStatusWarning);
    }
    for (int b = 0; b < kBands; ++b)
    {
        connect(mMBC[size_t(b)].mThreshold.mDriver->GetValueInterpreter(), &cValueInterpreterQObject::ValueChanged,
                this, [this, b] { MultiBCompBandThresholdChanged(b); });
    }
    for (int b = 0; b < kBands; ++b)
    {
        MultiBCompBandThresholdChanged(b);
    }
    for (int c = 0; c < kCrossovers; ++c)
    {
        connect(mCrossovers[size_t(c)].mDriver->GetValueInterpreter(), &cValueInterpreterQObject::ValueChanged, this,
                [this, c] { MultiBCompBandFrequencyChanged(c); });
    }
    const std::array<UWORD, kCrossovers> f = CurrentCrossovers();
    for (int c = 0; c < kCrossovers; ++c)
    {
        // The graph is told about each crossover in turn, with all three frequencies every time.
        // They are read once before the loop, so each call sees the same set.
        mMultiBandGraph->SetBandFreqs(eDynMBCFreqParam(c), f[0], f[1], f[2]);
    }
    for (int b = 0; b < kBands; ++b)
    {
        connect(mMBC[size_t(b)].mGain.mDriver->GetValueInterpreter(), &cValueInterpreterQObject::ValueChanged, this,
                [this, b] { MultiBCompBandGainChanged(b); });
    }
    for (int b = 0; b < kBands; ++b)
    {
        MultiBCompBandGainChanged(b);
    }
    for (int b = 0; b < kBands; ++b)
    {
        connect(mMBC[size_t(b)].mRatio.mDriver->GetValueInterpreter(), &cValueInterpreterQObject::ValueChanged, this,
                [this, b] { MultiBCompBandRatioChanged(b); });
    }
    for (int b = 0; b < kBands; ++b)
    {
        MultiBCompBandRatioChanged(b);
    }
}

std::array<UWORD, cZezovuControlForm::kCrossovers> cZezovuControlForm::CurrentCrossovers() const
{
    return {{CurrentValue(mCrossovers[0].mDriver), CurrentValue(mCrossovers[1].mDriver),
             CurrentValue(mCrossovers[2].mDriver)}};
}

void cZezovuControlForm::MultiBCompBlockBand(int band)
{
    const sMBCBand& entry = mMBC[size_t(band)];
    // The overlay and the graph take the state by different routes: BandBlocked decides about the
    // overlay, while the graph treats any state other than 0 as band in.
    entry.mOverlay->setVisible(BandBlocked(entry.mBandIn.mSwitch));
    mMultiBandGraph->SetMBCBandIn(UBYTE(band), entry.mBandIn.mSwitch->GetCurrentState() != 0);
}

void cZezovuControlForm::MultiBCompBandThresholdChanged(int band)
{
    const UWORD v = CurrentValue(mMBC[size_t(band)].mThreshold.mDriver);
    // The graph and the meter take the threshold in steps of 1/256. A converted value of -20.5
    // becomes -5248; the cast drops any remaining fraction towards zero.
    const auto t = SWORD(cDynamicsProgramDefines::GetFromOffsetHalved(v) * 256.0);
    mMBC[size_t(band)].mThresholdMeter->SetThreshold(t);
    mMultiBandGraph->SetThreshold(UBYTE(band), t);
}

void cZezovuControlForm::MultiBCompBandGainChanged(int band)
{
    mMultiBandGraph->SetGain(UBYTE(band), CurrentValue(mMBC[size_t(band)].mGain.mDriver));
}

void cZezovuControlForm::MultiBCompBandRatioChanged(int band)
{
    // The graph wants the step number, not the raw value: 32768 becomes 0 and 33600 becomes 52.
    mMultiBandGraph->SetRatio(UBYTE(band), RatioStep(CurrentValue(mMBC[size_t(band)].mRatio.mDriver)));
}

void cZezovuControlForm::MultiBCompBandFrequencyChanged(int crossover)
{
    // All three frequencies go along with the one that changed, so the graph can place it in
    // relation to the others.
    const std::array<UWORD, kCrossovers> f = CurrentCrossovers();
    mMultiBandGraph->SetBandFreqs(eDynMBCFreqParam(crossover), f[0], f[1], f[2]);
}

void cZezovuControlForm::MultiBCompSlopeStateChanged()
{
    // The hidden switch holds the slope. The shown switch and the graph are both set from the same
    // reading, so they cannot disagree.
    const UBYTE state = mSlopeHidden.mSwitch->GetCurrentState();
    mSlopeShown->SetState(state);
    mMultiBandGraph->SetMBCSlopeMode(state);
}

void cZezovuControlForm::MultiBCompTypeStateChanged()
{
    const UBYTE state = mTypeHidden.mSwitch->GetCurrentState();
    mTypeShown->SetState(state);
    // An unknown state is still passed to the shown switch, but attack and release stay as they
    // were.
    if (state > 5)
    {
        return;
    }
    // States 0 and 1 leave attack and release to the user; 2 to 5 take both controls out of use on
    // every band.
    const bool automatic = state >= 2;
    if (automatic && (mActiveControl == MBC_ACTIVE_ATTACK || mActiveControl == MBC_ACTIVE_RELEASE))
    {
        // A hidden control that is turning attack or release has to stop before those controls are
        // disabled. The band argument has no effect when the kind is MBC_ACTIVE_NONE.
        SetMultiBCompActiveControl(MBC_ACTIVE_NONE, 0);
    }
    for (const sMBCBand& band : mMBC)
    {
        for (cFXMouseRedirectingValueWidget* control : {band.mAttack.mControl, band.mRelease.mControl})
        {
            if (automatic)
            {
                // Disabling a widget stops mouse input, not a connected external controller, so
                // the connection is given up first.
                control->PublicRequestDisconnection();
            }
            control->setEnabled(!automatic);
        }
    }
}

void cZezovuControlForm::SetStatusWarning() { SetMultiBCompControlMode(MBC_CONTROL_NORMAL); }

void cZezovuControlForm::MultiBandCompGainDragged(eZezovuMBCBandSubType band, UWORD value)
{
    if (band >= kBands)
    {
        DEBUG_ERR_TRACE("Unhandled Band Index: %d", int(band));
        return;
    }
    // Goes to this band's own driver whatever the mode. The graph is then updated through the
    // driver's change signal and MultiBCompBandGainChanged.
    mMBC[band].mGain.mDriver->PostContinuousControllerValue(value);
}

void cZezovuControlForm::MultiBandCompGainDragpointActive(eZezovuMBCBandSubType band)
{
    if (band >= kBands)
    {
        DEBUG_ERR_TRACE("Unhandled Band Index: %d", int(band));
    }
    else if (mControlMode != MBC_CONTROL_NORMAL)
    {
        // Outside normal mode, grabbing a gain point in the graph counts as pressing that band's
        // gain box, so the hidden control is loaded and connected in place of the band's own.
        SetMultiBCompActiveControl(MBC_ACTIVE_GAIN, SBYTE(band));
    }
    else
    {
        mMBC[band].mGain.mControl->PublicRequestConnection();
    }
    mSelectedBand = int(band);
    // One graph point is selected at a time: picking a gain point drops the selected equaliser
    // band and the selected crossover.
    mDynEQGraph->SelectBand(nullptr);
    mMultiBandGraph->DeSelectFreq();
}

void cZezovuControlForm::MultiBCompFrequencyDragged(eDynMBCFreqParam crossover, UWORD value)
{
    if (crossover >= kCrossovers)
    {
        return;
    }
    std::array<UWORD, kCrossovers> f = CurrentCrossovers();
    // The driver still holds the old frequency during the drag, so the new one is put in by hand
    // before the graph is asked.
    f[crossover] = value;
    const UWORD stored = mMultiBandGraph->SetBandFreqs(crossover, f[0], f[1], f[2]);
    // The value returned by the graph is posted, not the dragged one, so the parameter agrees with
    // what the graph has accepted.
    mCrossovers[crossover].mDriver->PostContinuousControllerValue(stored);
}

void cZezovuControlForm::MultiBCompFrequencyDragpointActive(eDynMBCFreqParam crossover)
{
    if (crossover < kCrossovers)
    {
        // Connects the hidden crossover control, so that the external controller can go on turning
        // the frequency picked in the graph.
        mCrossovers[crossover].mControl->PublicRequestConnection();
    }
    else
    {
        DEBUG_ERR_TRACE("Unhandled Band Index: %d", int(crossover));
    }
    mDynEQGraph->SelectBand(nullptr);
    mMultiBandGraph->DeSelectGainBand();
    // Linked and relative editing do not cover crossovers, so the mode ends here. Doing this after
    // the connection request is harmless, because entering normal mode does not disconnect
    // crossovers.
    SetMultiBCompControlMode(MBC_CONTROL_NORMAL);
}

QWidget* cZezovuControlForm::GetMBCBandPanel(int band) const
{
    // This and the following accessors give null for an index out of range, so callers may pass
    // any int but must test the result.
    return band >= 0 && band < kBands ? mMBC[size_t(band)].mPanel : nullptr;
}

QWidget* cZezovuControlForm::GetMBCOverlay(int band) const
{
    return band >= 0 && band < kBands ? mMBC[size_t(band)].mOverlay : nullptr;
}

cUserControlSwitch* cZezovuControlForm::GetMBCBandInSwitch(int band) const
{
    return band >= 0 && band < kBands ? mMBC[size_t(band)].mBandIn.mSwitch : nullptr;
}

cDynamicsThresholdMeterWidget* cZezovuControlForm::GetMBCThresholdMeter(int band) const
{
    return band >= 0 && band < kBands ? mMBC[size_t(band)].mThresholdMeter : nullptr;
}

cUserControlDriverWrapper* cZezovuControlForm::GetCrossoverDriver(int crossover) const
{
    return crossover >= 0 && crossover < kCrossovers ? mCrossovers[size_t(crossover)].mDriver : nullptr;
}

cFXMouseRedirectingValueWidget* cZezovuControlForm::GetMBCBandControl(eZezovuMBCActiveControl kind, int band) const
{
    if (band < 0 || band >= kBands)
    {
        return nullptr;
    }
    const sMBCBand& entry = mMBC[size_t(band)];
    // Has to cover the same kinds as GetMBCBandDriver and PointOfKind. A kind added to one and not
    // the others would have a control without a driver or without a range. MBC_ACTIVE_NONE gives
    // null.
    switch (kind)
    {
    case MBC_ACTIVE_ATTACK:
        return entry.mAttack.mControl;
    case MBC_ACTIVE_RELEASE:
        return entry.mRelease.mControl;
    case MBC_ACTIVE_THRESHOLD:
        return entry.mThreshold.mControl;
    case MBC_ACTIVE_GAIN:
        return entry.mGain.mControl;
    case MBC_ACTIVE_RATIO:
        return entry.mRatio.mControl;
    default:
        return nullptr;
    }
}

cUserControlDriverWrapper* cZezovuControlForm::GetMBCBandDriver(eZezovuMBCActiveControl kind, int band) const
{
    if (band < 0 || band >= kBands)
    {
        return nullptr;
    }
    const sMBCBand& entry = mMBC[size_t(band)];
    // Null for MBC_ACTIVE_NONE is what leaves BandDrivers with empty entries, which linked and
    // relative editing both test for.
    switch (kind)
    {
    case MBC_ACTIVE_ATTACK:
        return entry.mAttack.mDriver;
    case MBC_ACTIVE_RELEASE:
        return entry.mRelease.mDriver;
    case MBC_ACTIVE_THRESHOLD:
        return entry.mThreshold.mDriver;
    case MBC_ACTIVE_GAIN:
        return entry.mGain.mDriver;
    case MBC_ACTIVE_RATIO:
        return entry.mRatio.mDriver;
    default:
        return nullptr;
    }
}
