/*
 * Builds the control panel of a four-band dynamic EQ and keeps its graph and threshold meters in
 * step with the FX parameters. The constructor creates the widgets, places them, links them to
 * drivers and then pushes the first state, and each stage uses what the one before it made. From
 * then on a driver's value change runs a per-band slot, which reads the raw value through
 * CurrentValue, converts it with one of the static functions and hands the result to the graph.
 * Drags on the graph come back through FrequencyDraged and go out through the frequency driver.
 * Page and graph size change only visibility, geometry and external controller connections.
 */
#include "Common/TouchScreen/FXUnits/DynamicEQ4ControlUnit.h"

#include "Common/TouchScreen/FXUnits/DynEQWidget.h"
#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXListenSwitchWidgetDriver.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXThresholdFocusedMeterWidget.h"
#include "Common/TouchScreen/FXUnits/FXThresholdMeterWidget.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/TransparentMouseWidget.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

#include "Common/MeteringUtility.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/JVCCValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/RadioButtonContainer.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace
{
// The ratio factor of each cut/boost step: -(1 - 1/R) below the middle step, +(1 - 1/R) above it.
constexpr double kRatios[24] = {25, 18, 12, 8, 6, 5, 4, 3.5, 3, 2.6, 2.3, 2, 1.8, 1.7, 1.6, 1.5, 1.4, 1.32, 1.26,
                                1.2, 1.16, 1.12, 1.08, 1.04};

// Filled by a constexpr constructor, so the table is a compile-time constant, and a step count too
// small for index 48 would not compile.
struct sCutBoostTable
{
    double mEntries[cDynamicEQ4ControlUnit::kNumberOfCutBoostSteps] = {};
    constexpr sCutBoostTable()
    {
        for (int k = 0; k < 24; ++k)
        {
            // Each ratio fills two mirrored entries. Ratio 2 at k = 11 gives -(1 - 1/2) = -0.5 at
            // step 11 and +0.5 at step 37, while ratio 25 gives -0.96 and +0.96 at the two ends.
            mEntries[k] = -(1.0 - 1.0 / kRatios[k]);
            mEntries[48 - k] = 1.0 - 1.0 / kRatios[k];
        }
        // The middle step belongs to no ratio, so the loop leaves it out. Its factor is 0, neither
        // cut nor boost.
        mEntries[24] = 0.0;
    }
};
constexpr sCutBoostTable CUT_BOOST_RATIO_TABLE;

// The band's Q in 1/256 at each width step.
constexpr UWORD WIDTH_Q_TABLE[] = {148, 161, 179, 204, 230, 256, 281, 307, 320, 332, 345,
                                   358, 371, 384, 396, 409, 422, 455, 473, 493, 512, 549,
                                   588, 667, 817, 960, 1116, 1280, 1475, 1817, 2215, 2560, 3077};
// WidthQ clamps its index to kNumberOfWidthSteps - 1, so a table of another length would be read
// past its end or leave its last entries out of reach.
static_assert(std::size(WIDTH_Q_TABLE) == cDynamicEQ4ControlUnit::kNumberOfWidthSteps, "one Q per width step");

// The graph's grid and legends.
constexpr UWORD kMinorFreqs[] = {13395, 15307, 16791, 18002, 19028, 19915, 20698, 21398, 26007,
                                 28702, 30615, 32098, 33310, 34335, 35223, 36005, 36707, 41314,
                                 44009, 45922, 47406, 48617, 49643, 50530, 51313, 52014};
constexpr int kMinorGains[] = {-12, -6, 6, 12};
// The codes are logarithmic in frequency: a doubling adds about 4608 and a decade about 15307, as
// from 21398 at 100 to 26007 at 200 and 36707 at 1k.
constexpr UWORD kMajorFreqs[] = {21398, 36707, 52014};
constexpr int kMajorGains[] = {0};
// The four numbers are the lengths of the four arrays in the same order, and have to change along
// with them.
const sGainFreqGraphLineData kGraphLines(kMinorFreqs, kMinorGains, kMajorFreqs, kMajorGains, 26, 4, 3, 1);
const sGraphLegend kFreqLegends[] = {{16791, QStringLiteral("50")}, {21398, QStringLiteral("100")},
                                     {26007, QStringLiteral("200")}, {32098, QStringLiteral("500")},
                                     {36707, QStringLiteral("1k")},  {41314, QStringLiteral("2k")},
                                     {47406, QStringLiteral("5k")},  {52014, QStringLiteral("10k")}};
const sGraphLegend kGainLegends[] = {{-12, QStringLiteral("-12")}, {-6, QStringLiteral("-6")},
                                     {0, QStringLiteral("0")},     {6, QStringLiteral("6")},
                                     {12, QStringLiteral("12")}};
// 8 and 5 are the lengths of the two legend arrays. The grid holds pointers to objects defined
// above it, which have static storage and so outlive every graph, as cDynEQWidget demands. They
// must stay above it, since objects in one file are initialised in the order of definition.
const sGainFreqGraphLineDataWithLegend kGraphGrid(&kGraphLines, kFreqLegends, kGainLegends, 8, 5);

// Built on the first panel and kept for the program's life.
const sGraphStyleData& GraphStyle()
{
    // The lambda runs once, on the first call, so the font manager has to hold its styles by then.
    // A style changed later does not reach the graph.
    static const sGraphStyleData style = []
    {
        sFont font;
        const sFontStyle& units = cFXGUIFontManager::Instance()->mDynamicEQUnitsStyle;
        // Without a font in the units style, the graph style gets a default-constructed sFont
        // font.
        if (units.mFont != nullptr)
        {
            font.mFont = units.mFont->mFont;
        }
        return sGraphStyleData(font, 0, 3, 1, 0, QColor(0, 112, 0), QColor(0, 160, 80), QColor(0, 0, 0),
                               QColor(230, 230, 230));
    }();
    return style;
}

// Takes a pointer to member, so callers name the style they want and the manager instance is
// looked up in this one place.
const sFontStyle& Style(sFontStyle cFXGUIFontManager::*style) { return cFXGUIFontManager::Instance()->*style; }

cFXImages& Images() { return cFXImages::Current(); }

// Stepped parameters count from 0x8000 in units of 16, so 0x8030 is step 3 and 0x7FF0 is step -1.
constexpr UWORD kStepBase = 0x8000;
constexpr int kStep = 16;
// One less than a step, so the test accepts just those values whose integer division by kStep
// gives step 0.
constexpr int kSwitchThreshold = 15;
} // namespace

double cDynamicEQ4ControlUnit::CutBoostRatio(UWORD value)
{
    // The cast to unsigned folds both range errors into one test. For 0x7FF0 the division gives
    // -1, which becomes 65535 and fails the check below just as a step past the table does. For
    // 0x8180 it gives 384 / 16 = 24, the neutral middle entry.
    UWORD step = UWORD((int(value) - int(kStepBase)) / kStep);
    if (step >= kNumberOfCutBoostSteps)
    {
        // Values outside the table take step 0, the strongest cut with factor -0.96. They are not
        // clamped to the nearer end, as WidthQ does.
        step = 0;
    }
    return CUT_BOOST_RATIO_TABLE.mEntries[step];
}

UWORD cDynamicEQ4ControlUnit::WidthQ(UWORD value)
{
    // A driver's default before the links deliver can lie outside the steps.
    const int step = std::clamp((int(value) - int(kStepBase)) / kStep, 0, kNumberOfWidthSteps - 1);
    // Step 5, value 0x8050, yields 256, a Q of 1.0. Step 0 yields 148, about 0.58, the widest
    // setting.
    return WIDTH_Q_TABLE[step];
}

// True for step 0 and false from one full step away: 0x800F passes and 0x8010 does not.
// WidthBandType uses the same test to recognise the lowest width step.
bool cDynamicEQ4ControlUnit::IsAbove(UWORD value) { return std::abs(int(value) - int(kStepBase)) <= kSwitchThreshold; }

// Only the lowest width step can select a shelf, and only on the outer bands: low on band 0, high
// on band 3. Value 0x8000 on band 1 stays a bell with the lowest Q, and any band at 0x8010 is a
// bell too.
cDynEQBand::eDynEQBandType cDynamicEQ4ControlUnit::WidthBandType(int band, UWORD value)
{
    if (!IsAbove(value))
    {
        return cDynEQBand::DYNEQ_BELL;
    }
    if (band == 0)
    {
        return cDynEQBand::DYNEQ_LOW_SHELF;
    }
    return band == kBands - 1 ? cDynEQBand::DYNEQ_HIGH_SHELF : cDynEQBand::DYNEQ_BELL;
}

// One step becomes 256, the scale of 1/256 dB: value 0x7EC0 is 320 below the base, so step -20 and
// a result of -5120. Division truncates toward zero, so an offset of -15 still counts as step 0.
// Results fit an SWORD for steps -128 to 127.
SWORD cDynamicEQ4ControlUnit::Threshold(UWORD value) { return SWORD(((int(value) - int(kStepBase)) / kStep) * 256); }

cDynamicEQ4ControlUnit::cDynamicEQ4ControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_DYNAMIC_EQ4)
{
    SetHelpTag(QStringLiteral("FXDynamicEQ4"));
    // The order of these calls matters. Layout dereferences the widgets, the controls link drivers
    // to them, and the last call connects to those drivers and feeds the graph.
    CreateBackgroundPixmap(Images().GetDynamicEQFXUnitBackground());
    CreateComponents();
    LayoutComponents();
    CreateControls();
    ConnectSignalsAndInitStates();
}

cDynamicEQ4ControlUnit::~cDynamicEQ4ControlUnit()
{
    // The listen drivers are made under this lock and are deleted under it as well. This body runs
    // before the QWidget base deletes its children, so each driver goes while its switch still
    // exists.
    cSyscallMessagesPollLocker pollLock;
    for (cFXListenSwitchWidgetDriver*& driver : mListenDriver)
    {
        delete driver;
        driver = nullptr;
    }
}

// Creation order is stacking order here, because a later Qt sibling lies above an earlier one. The
// knobs therefore cover their pot marks, the fades cover the band controls, and the large
// background with the graph covers all of these. Moving a block changes what is drawn on top.
void cDynamicEQ4ControlUnit::CreateComponents()
{
    CreateCommonComponents(Style(&cFXGUIFontManager::mDynamicEQSourceNameStyle),
                           Style(&cFXGUIFontManager::mDynamicEQLibraryStyle));
    CreateSwitches();
    for (int b = 0; b < kBands; ++b)
    {
        mPotMarks[size_t(b)] = new cImageWidget(this);
        mPotMarks[size_t(b)]->SetImage(Images().GetDynamicEQPotMarks(), cImageWidget::STRETCH_TO_WIDGET);
        // Decoration must not take part in mouse handling, so that clicks reach whatever widget
        // lies at the same place.
        mPotMarks[size_t(b)]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    for (int b = 0; b < kBands; ++b)
    {
        mCutBoost[size_t(b)].mControl = new cRotaryWidget(GetFlags(), this);
        mCutBoost[size_t(b)].mControl->SetAffinePotImages(Images().GetDynamicEQTFTControlAffinePot(), false);
    }
    const auto valueBox = [this](sValueWidgetImages* images)
    {
        auto* const box = new cValueWidget(Style(&cFXGUIFontManager::mDynamicEQValueStyle),
                                           Style(&cFXGUIFontManager::mDynamicEQUnitsStyle), images, GetFlags(), this);
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return box;
    };
    for (int b = 0; b < kBands; ++b)
    {
        mThreshold[size_t(b)].mControl = valueBox(Images().GetDynamicEQSquareTFTControlImages());
    }
    const sFontStyle& switchStyle = Style(&cFXGUIFontManager::mDynamicEQSwitchStyle);
    // Makes plain switches, not the cUserControlSwitch type that CreateSwitches uses. No parameter
    // driver is attached to them: the page selector runs two, and the listen drivers run the
    // others. Both states carry the same label, so only the image tells them apart.
    const auto gestureSwitch = [this, &switchStyle](const QString& label)
    {
        auto* const button = new cSwitchWidget(this);
        button->SetSwitchImages(Images().GetDynamicEQGreyGreenSwitch());
        button->SetFonts(switchStyle, switchStyle, switchStyle);
        button->SetLabelText(label, label);
        return button;
    };
    for (int b = 0; b < kBands; ++b)
    {
        mListenSwitch[size_t(b)] = gestureSwitch(QStringLiteral("Listen"));
    }
    for (int b = 0; b < kBands; ++b)
    {
        mFrequency[size_t(b)].mControl = valueBox(Images().GetDynamicEQTFTControlImages());
    }
    for (int b = 0; b < kBands; ++b)
    {
        mWidth[size_t(b)].mControl = valueBox(Images().GetDynamicEQTFTControlImages());
    }
    // Has to follow the threshold boxes, since each focus meter is made as a child of its band's
    // box.
    CreateMeters();
    mTrim.mControl = valueBox(Images().GetDynamicEQSmallTFTControlImages());
    mThreshPageSwitch = gestureSwitch(QStringLiteral("Thresh"));
    mFilterPageSwitch = gestureSwitch(QStringLiteral("Filter"));
    mPageSelector = new cRadioButtonContainer(this);
    mPageSelector->AddButton(mThreshPageSwitch);
    mPageSelector->AddButton(mFilterPageSwitch);
    // Set before the signal is connected, so the slot does not run while the panel is half built.
    // The call at the end of ConnectSignalsAndInitStates applies the first page instead.
    mPageSelector->SetState(0);
    connect(mPageSelector, &cRadioButtonContainer::SelectedIndexChanged, this,
            &cDynamicEQ4ControlUnit::SetParamPageVisible);
    // Tap meters: the unit's first two output meter types.
    mLeftTapMeterHolder = new cColouredWidget(this, Qt::black);
    mRightTapMeterHolder = new cColouredWidget(this, Qt::black);
    mLeftTapMeter = CreateMeter(mLeftTapMeterHolder, -12288, 0, 5, "%s %d Left Tap Meter", -1, 31);
    mRightTapMeter = CreateMeter(mRightTapMeterHolder, -12288, 0, 5, "%s %d Right Tap Meter", -1, 32);
    for (int b = 0; b < kBands; ++b)
    {
        mBandFade[size_t(b)] = new cImageWidget(this);
        mBandFade[size_t(b)]->SetImage(Images().GetDynamicEQPanelFade(), cImageWidget::STRETCH_TO_WIDGET);
        // The fade lies over the band's controls, yet they stay usable through it: a band that is
        // out or bypassed can still be adjusted.
        mBandFade[size_t(b)]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    mLargeGraphBackground = new cImageWidget(this);
    mLargeGraphBackground->SetImage(Images().GetDynamicEQLargeGraphBackground(), cImageWidget::STRETCH_TO_WIDGET);
    CreateGraph();
    // LayoutGraph reads this flag during the first layout, so it has to be settled before
    // LayoutComponents runs.
    mLargeGraphMode = false;
    // Last, so that it lies on top.
    mGraphToggleArea = new cTransparentMouseWidget(this);
}

void cDynamicEQ4ControlUnit::CreateSwitches()
{
    const sFontStyle& switchStyle = Style(&cFXGUIFontManager::mDynamicEQSwitchStyle);
    const auto make = [this, &switchStyle](cSwitchImages* images, const char* first, const char* second)
    {
        auto* const button = new cUserControlSwitch(images, GetFlags(), this);
        // The above/below switches pass null labels and show images alone, so their fonts are not
        // set either.
        if (first != nullptr)
        {
            button->SetFonts(switchStyle, switchStyle, switchStyle);
            button->SetLabelText(QString::fromLatin1(first), QString::fromLatin1(second));
        }
        return button;
    };
    mSideChainSwitch = make(Images().GetDynamicEQGreySwitch(), "Parallel", "Cascade");
    for (int b = 0; b < kBands; ++b)
    {
        cUserControlSwitch* const in = make(Images().GetDynamicEQInSwitch(), "In", "In");
        // Replaces the fonts that make has just set, giving the first of the three the grey style
        // on these switches only.
        in->SetFonts(Style(&cFXGUIFontManager::mDynamicEQSwitchGreyStyle), switchStyle, switchStyle);
        mBandIn[size_t(b)].mSwitch = in;
    }
    mBypassSwitch = make(Images().GetDynamicEQGreyRedSwitch(), "Bypass", "Bypass");
    for (int b = 0; b < kBands; ++b)
    {
        mRelease[size_t(b)].mSwitch = make(Images().GetDynamicEQReleaseSwitch(), "Std9", "Fast9");
    }
    for (int b = 0; b < kBands; ++b)
    {
        mAboveBelow[size_t(b)].mSwitch = make(Images().GetDynamicEQAboveBelowSwitch(), nullptr, nullptr);
    }
}

std::string cDynamicEQ4ControlUnit::MeteringSource() const
{
    return cUIManagerHolder::GetStageBoxPrefix() + "Metering Repeater";
}

// Gives a meter a named driver and links it to the metering source. The name counts units from 1
// while the parameter point takes the number from 0, so unit 0 appears as 1 in the name. Without
// an FX unit both use 0.
void cDynamicEQ4ControlUnit::LinkMeter(cMeterWidgetBase* meter, const char* format, int number, int meterType)
{
    char name[kNameLength];
    const int unit = GetFXUnit() != nullptr ? int(GetFXUnit()->GetFXUnitNumber()) + 1 : 0;
    // A negative number means that the format has no third placeholder, as with the tap meters, so
    // the argument is left out.
    const int written = number < 0 ? std::snprintf(name, sizeof(name), format, GetUnitName(), unit)
                                   : std::snprintf(name, sizeof(name), format, GetUnitName(), unit, number);
    if (written < 0 || written >= int(sizeof(name)))
    {
        DEBUG_ERR_TRACE("FX panel meter name too long: %s", name);
        // A cut name could be the same as that of another meter, so the meter is left without a
        // driver and without a link.
        return;
    }
    const sScreenObjectName prefixed = ApplyPrefix(GetPosition(), name);
    auto* const driver =
        new cMeterWidgetDriverWrapper(meter, prefixed.Text(), 0x7FFF, -384, false, 0);
    const UBYTE unitNumber = GetFXUnit() != nullptr ? GetFXUnit()->GetFXUnitNumber() : 0;
    driver->Link(MeteringSource().c_str(), cMeteringUtility::GetParamPoint(eMeterType(meterType), unitNumber), 0);
}

cMeterWidget* cDynamicEQ4ControlUnit::CreateMeter(QWidget* holder, GAIN minimum, GAIN maximum, int style,
                                                  const char* format, int number, int meterType)
{
    auto* const meter = new cMeterWidget(holder);
    meter->Init(minimum, maximum, style, nullptr, 4608);
    LinkMeter(meter, format, number, meterType);
    return meter;
}

void cDynamicEQ4ControlUnit::CreateMeters()
{
    for (int b = 0; b < kBands; ++b)
    {
        // The same source type, 31 + b, feeds this meter and the focus meter of the same band.
        // They show one level over two ranges: -18176 to 512 here, and the narrower -6912 to -3072
        // there.
        mThresholdMeter[size_t(b)] = new cFXThresholdMeterWidget(-18176, 512, this);
        LinkMeter(mThresholdMeter[size_t(b)], "%s FX:%d Threshold Meter %d", b + 1, 31 + b);
    }
    for (int b = 0; b < kBands; ++b)
    {
        mThresholdFocusMeter[size_t(b)] =
            new cFXThresholdFocusedMeterWidget(-6912, -3072, mThreshold[size_t(b)].mControl);
        LinkMeter(mThresholdFocusMeter[size_t(b)], "%s FX:%d ThrshFoc Meter %d", b + 1, 31 + b);
    }
    for (int b = 0; b < kBands; ++b)
    {
        mCutMeterHolder[size_t(b)] = new cColouredWidget(this, Qt::black);
        // The cut and boost meters of a band read the same source type, 35 + b, and divide its
        // range. The cut meter ends at -4646 and the boost meter starts at -4608, each reaching
        // 3840 away from -4608. A reading of -6000 falls within the cut meter and one of -3000
        // within the boost meter.
        mCutMeter[size_t(b)] = CreateMeter(mCutMeterHolder[size_t(b)], -8448, -4646, 7, "%s FX:%d Cut Meter %d",
                                           b + 1, 35 + b);
        mCutMeter[size_t(b)]->SetAlignment(cBasicMeterWidget::eAlignment(1));
    }
    for (int b = 0; b < kBands; ++b)
    {
        mBoostMeterHolder[size_t(b)] = new cColouredWidget(this, Qt::black);
        mBoostMeter[size_t(b)] = CreateMeter(mBoostMeterHolder[size_t(b)], -4608, -768, 8,
                                             "%s FX:%d Boost Meter %d", b + 1, 35 + b);
        mBoostMeter[size_t(b)]->SetAlignment(cBasicMeterWidget::eAlignment(1));
    }
}

// Creates the graph and then links the four gain-change sources to its meter object. The source
// types are those of the cut and boost meters, so the filled areas and the bars follow the same
// readings.
void cDynamicEQ4ControlUnit::CreateGraph()
{
    char name[kNameLength];
    const int unit = GetFXUnit() != nullptr ? int(GetFXUnit()->GetFXUnitNumber()) + 1 : 0;
    const int written = std::snprintf(name, sizeof(name), "%s DynEQ %d Meter Netobject", GetUnitName(), unit);
    if (written < 0 || written >= int(sizeof(name)))
    {
        // Unlike in LinkMeter there is no return here. Layout and the slots use mGraph without a
        // null check, so the graph has to be made even with a cut name.
        DEBUG_ERR_TRACE("FX panel graph name cut: %s", name);
    }
    const sScreenObjectName prefixed = ApplyPrefix(GetPosition(), name);
    mGraph = new cDynEQWidget(this, prefixed.Text(), cDynEQWidget::DYNEQ_MODE_STANDARD, &GraphStyle(), &kGraphGrid,
                              this);
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no system builder, the graph's meters are not linked", GetUnitName());
        // The graph exists at this point and still takes parameters and drags. It only gets no
        // live gain changes.
        return;
    }
    const UBYTE unitNumber = GetFXUnit() != nullptr ? GetFXUnit()->GetFXUnitNumber() : 0;
    for (int b = 0; b < kBands; ++b)
    {
        sParameterLinkingCommand command;
        std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", MeteringSource().c_str());
        // Has to be the very name given to the graph's meter object above, since the link finds
        // its destination by it.
        std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", prefixed.Text());
        command.mSourceParameter = cMeteringUtility::GetParamPoint(eMeterType(35 + b), unitNumber);
        // Bands are told apart by destination parameter: 0x100 for band 0 up to 0x103 for band 3.
        command.mDestinationParameter = UWORD(0x100 + b);
        gSystemBuilder->AddLinkCommandToList(command, false);
    }
}

void cDynamicEQ4ControlUnit::Place(QWidget* widget, int x, int y, int width, int height)
{
    // Callers give design coordinates relative to the widget's parent, and GetResizedRect turns
    // them into the real ones. Sizes read back from a placed widget are already real and must not
    // pass through here again.
    widget->setGeometry(cFXGUIIdentity::GetResizedRect(x, y, width, height));
}

void cDynamicEQ4ControlUnit::LayoutComponents()
{
    Place(mGraphToggleArea, 0, 0, 130, 80);
    Place(mLargeGraphBackground, 133, 3, 523, 266);
    LayoutGraph();
    if (GetLibraryScroller() != nullptr)
    {
        Place(GetLibraryScroller(), 5, 86, 124, 30);
    }
    if (GetReceivePointNameDisplay() != nullptr)
    {
        Place(GetReceivePointNameDisplay(), 5, 61, 124, 20);
    }
    Place(mTrim.mControl, 676, 154, 60, 33);
    Place(mSideChainSwitch, 30, 143, 73, 28);
    Place(mThreshPageSwitch, 30, 190, 73, 28);
    Place(mFilterPageSwitch, 30, 230, 73, 28);
    // The four In switches form a two by two block: bands 0 and 1 in the upper row, 2 and 3 in the
    // lower.
    const int inX[kBands] = {672, 733, 672, 733};
    const int inY[kBands] = {17, 17, 66, 66};
    for (int b = 0; b < kBands; ++b)
    {
        Place(mBandIn[size_t(b)].mSwitch, inX[b], inY[b], 40, 29);
    }
    Place(mBypassSwitch, 687, 226, 73, 28);
    for (int b = 0; b < kBands; ++b)
    {
        // Bands repeat every 131 units, so the knob of band 2 lies at 216 + 262 = 478. The
        // controls of the two pages share this space, which works because SetParamPageVisible
        // shows one set at a time.
        const int d = 131 * b;
        Place(mBandFade[size_t(b)], 137 + d, 153, 123, 113);
        Place(mRelease[size_t(b)].mSwitch, 141 + d, 158, 45, 30);
        Place(mCutBoost[size_t(b)].mControl, 216 + d, 160, 34, 34);
        Place(mPotMarks[size_t(b)], 206 + d, 155, 53, 52);
        Place(mAboveBelow[size_t(b)].mSwitch, 210 + d, 223, 46, 39);
        Place(mCutMeterHolder[size_t(b)], 140 + d, 207, 48, 9);
        Place(mBoostMeterHolder[size_t(b)], 209 + d, 207, 48, 9);
        Place(mThreshold[size_t(b)].mControl, 139 + d, 219, 51, 44);
        // There is no band offset because this meter is a child of the threshold box, so its
        // position counts from the box's own corner.
        Place(mThresholdFocusMeter[size_t(b)], 42, 5, 4, 34);
        Place(mFrequency[size_t(b)].mControl, 144 + d, 161, 73, 28);
        Place(mWidth[size_t(b)].mControl, 144 + d, 196, 73, 28);
        Place(mListenSwitch[size_t(b)], 144 + d, 231, 73, 28);
        for (cMeterWidget* const meter : {mCutMeter[size_t(b)], mBoostMeter[size_t(b)]})
        {
            const QWidget* const frame = meter->parentWidget();
            // Works from the frame's real size, so the holder has to be placed first. A QRect
            // built from two points includes both corners: a frame 48 wide gives 2 to 45, leaving
            // a border of 2 on either side.
            meter->setGeometry(QRect(QPoint(2, 2), QPoint(frame->width() - 3, frame->height() - 3)));
        }
    }
    LayoutThresholdMeters();
    Place(mLeftTapMeterHolder, 746, 137, 10, 59);
    Place(mRightTapMeterHolder, 756, 137, 10, 59);
    // The two holders touch, so the inner borders are 1 wide and the outer ones 2. With holders 10
    // wide the left meter runs from 2 to 8 and the right one from 1 to 7, both 7 wide with a gap
    // of 2 between them.
    mLeftTapMeter->setGeometry(
        QRect(QPoint(2, 2), QPoint(mLeftTapMeterHolder->width() - 2, mLeftTapMeterHolder->height() - 3)));
    mRightTapMeter->setGeometry(
        QRect(QPoint(1, 2), QPoint(mRightTapMeterHolder->width() - 3, mRightTapMeterHolder->height() - 3)));
}

void cDynamicEQ4ControlUnit::LayoutGraph()
{
    // Reads mLargeGraphMode, so callers set the flag first. Only the height of the graph differs
    // between the modes.
    mLargeGraphBackground->setVisible(mLargeGraphMode);
    Place(mGraph, 137, 5, 515, mLargeGraphMode ? kLargeGraphHeight : kSmallGraphHeight);
}

// These meters are visible on both pages and move to make room for the page's controls. Band 1
// sits at x = 323 on the threshold page and at 361 on the filter page. The page comes from the
// selector, so this has to run again after each page change.
void cDynamicEQ4ControlUnit::LayoutThresholdMeters()
{
    const bool filter = mPageSelector->GetSelectedIndex() != 0;
    for (int b = 0; b < kBands; ++b)
    {
        Place(mThresholdMeter[size_t(b)], (filter ? 230 : 192) + 131 * b, filter ? 174 : 190, 15, 73);
    }
}

int cDynamicEQ4ControlUnit::GetPage() const { return mPageSelector->GetSelectedIndex(); }

// Attaches each widget to its FX parameter. The drivers stored here are the ones
// ConnectSignalsAndInitStates listens to, and any of them may stay null, which the code that uses
// them later has to allow for.
void cDynamicEQ4ControlUnit::CreateControls()
{
    cFXUnit* const unit = GetFXUnit();
    const eJVFXProgramType program = eJVFXProgramType(unit != nullptr ? unit->GetProgramType() : 0);
    const auto descriptor = [program](UWORD index)
    { return cFXProgramDefine::GetParameterType(cFXProgramDefine::GetFXParameter(program, UBYTE(index))); };
    const auto linkSwitch = [this, &descriptor](sSwitch& entry, UWORD index)
    {
        entry.mDriver = CreateParameterDriver(index, entry.mSwitch, false);
        // The switch takes its mapping from parameter value to state from the parameter's own
        // type. Without an FX unit the type comes from program 0.
        entry.mSwitch->SetStateMapForLinearOffsetParam(descriptor(index));
    };
    const auto linkBox = [this](sControl<cValueWidget>& entry, UWORD index)
    {
        entry.mDriver = CreateParameterDriver(index, entry.mControl, false);
        // The value interpreter belongs to the driver, so a box without a driver gets none.
        if (entry.mDriver != nullptr)
        {
            entry.mControl->ConnectToValueInterpreter(entry.mDriver->GetValueInterpreter());
        }
    };
    for (int b = 0; b < kBands; ++b)
    {
        linkSwitch(mRelease[size_t(b)], UWORD(RELEASE + b));
    }
    for (int b = 0; b < kBands; ++b)
    {
        linkSwitch(mAboveBelow[size_t(b)], UWORD(ABOVE_BELOW + b));
    }
    for (int b = 0; b < kBands; ++b)
    {
        mCutBoost[size_t(b)].mDriver = CreateParameterDriver(UWORD(CUT_BOOST + b), mCutBoost[size_t(b)].mControl, true);
    }
    for (int b = 0; b < kBands; ++b)
    {
        linkBox(mThreshold[size_t(b)], UWORD(THRESHOLD + b));
    }
    for (int b = 0; b < kBands; ++b)
    {
        linkBox(mFrequency[size_t(b)], UWORD(FREQUENCY + b));
    }
    for (int b = 0; b < kBands; ++b)
    {
        // The outer bands start with a shelf, the inner ones with the widest bell.
        const sRepresentedData* const data = b == 0 || b == kBands - 1
                                                 ? cFXGUIIdentity::GetDynEQ4ShelfWidthRepresentedData()
                                                 : cFXGUIIdentity::GetDynEQ4WidthRepresentedData();
        char name[kNameLength];
        // The width driver is built by hand because it needs a table of represented values, and
        // its text depends on whether the band can be a shelf.
        if (unit == nullptr || data == nullptr || !FormatDriverName(name, "ParamControl", WIDTH + b + 1))
        {
            DEBUG_ERR_TRACE("%s: no width driver for band %d", GetUnitName(), b);
            // The band keeps a null width driver. CurrentValue then reports step 0, so the graph
            // shows a shelf on an outer band and the widest bell on an inner one.
            continue;
        }
        auto* const representer = new cUserControlDataRepresenter(mWidth[size_t(b)].mControl, name, data,
                                                                   GetExternalControllerManager(),
                                                                   cUserControl::LINEAR, true, nullptr);
        char target[cFXUnit::kLinkNameLength];
        unit->GetFXCCNameToLinkTo(target, UWORD(WIDTH + b));
        // Range and value are separate parameters of the same named target, so both links use the
        // one name fetched above.
        representer->LinkRange(target, unit->GetFXCCRangeParamToLinkTo(UWORD(WIDTH + b)), 0);
        representer->Link(target, unit->GetFXCCValueParamToLinkTo(UWORD(WIDTH + b)), 0, true);
        mWidth[size_t(b)].mControl->ConnectToValueInterpreter(representer->GetValueInterpreter());
        mWidth[size_t(b)].mDriver = representer;
    }
    linkBox(mTrim, TRIM);
    mSideChainDriver = CreateParameterDriver(SIDE_CHAIN, mSideChainSwitch, false);
    mSideChainSwitch->SetStateMapForLinearOffsetParam(descriptor(SIDE_CHAIN));
    for (int b = 0; b < kBands; ++b)
    {
        linkSwitch(mBandIn[size_t(b)], UWORD(BAND_IN + b));
    }
    CreateListenDrivers();
    mBypassDriver = CreateParameterDriver(BYPASS, mBypassSwitch, false);
    mBypassSwitch->SetStateMapForLinearOffsetParam(descriptor(BYPASS));
}

void cDynamicEQ4ControlUnit::CreateListenDrivers()
{
    // Band b listens at the unit's FX point b + 1.
    const UBYTE unit = GetFXUnit() != nullptr ? GetFXUnit()->GetFXUnitNumber() : 0;
    cSyscallMessagesPollLocker pollLock;
    for (int b = 0; b < kBands; ++b)
    {
        const auto point = nMonitor::eSourcePoint(nMonitor::SOURCE_POINT_PT_1 + b);
        char name[kNameLength];
        // A name that cannot be formed leaves the pointer as it was, and the other bands still get
        // their drivers.
        if (FormatDriverName(name, "Listen Switch", int(point)))
        {
            mListenDriver[size_t(b)] = new cFXListenSwitchWidgetDriver(name, mListenSwitch[size_t(b)], point, unit);
        }
    }
}

void cDynamicEQ4ControlUnit::ConnectSignalsAndInitStates()
{
    using tSlot = void (cDynamicEQ4ControlUnit::*)();
    // The signals carry no band number, so each band has its own slot, and these tables let the
    // loops choose it by index. The entries must stay in band order.
    static constexpr tSlot kBlock[kBands] = {&cDynamicEQ4ControlUnit::BlockBand0, &cDynamicEQ4ControlUnit::BlockBand1,
                                             &cDynamicEQ4ControlUnit::BlockBand2, &cDynamicEQ4ControlUnit::BlockBand3};
    static constexpr tSlot kAboveBelow[kBands] = {
        &cDynamicEQ4ControlUnit::Band0AboveBelowChanged, &cDynamicEQ4ControlUnit::Band1AboveBelowChanged,
        &cDynamicEQ4ControlUnit::Band2AboveBelowChanged, &cDynamicEQ4ControlUnit::Band3AboveBelowChanged};
    static constexpr tSlot kCutBoost[kBands] = {
        &cDynamicEQ4ControlUnit::Band0CutBoostChanged, &cDynamicEQ4ControlUnit::Band1CutBoostChanged,
        &cDynamicEQ4ControlUnit::Band2CutBoostChanged, &cDynamicEQ4ControlUnit::Band3CutBoostChanged};
    static constexpr tSlot kFrequency[kBands] = {
        &cDynamicEQ4ControlUnit::Band0FrequencyChanged, &cDynamicEQ4ControlUnit::Band1FrequencyChanged,
        &cDynamicEQ4ControlUnit::Band2FrequencyChanged, &cDynamicEQ4ControlUnit::Band3FrequencyChanged};
    static constexpr tSlot kWidth[kBands] = {
        &cDynamicEQ4ControlUnit::Band0WidthChanged, &cDynamicEQ4ControlUnit::Band1WidthChanged,
        &cDynamicEQ4ControlUnit::Band2WidthChanged, &cDynamicEQ4ControlUnit::Band3WidthChanged};
    static constexpr tSlot kThreshold[kBands] = {
        &cDynamicEQ4ControlUnit::Band0ThresholdChanged, &cDynamicEQ4ControlUnit::Band1ThresholdChanged,
        &cDynamicEQ4ControlUnit::Band2ThresholdChanged, &cDynamicEQ4ControlUnit::Band3ThresholdChanged};

    connect(mGraphToggleArea, &cTransparentMouseWidget::Pressed, this, &cDynamicEQ4ControlUnit::ToggleGraphMode);
    for (int b = 0; b < kBands; ++b)
    {
        connect(mBandIn[size_t(b)].mSwitch, &cUserControlSwitch::StateChangedSignal, this, kBlock[b]);
    }
    for (int b = 0; b < kBands; ++b)
    {
        // A band's fade depends on the bypass switch as well as on its own In switch, so a bypass
        // change has to refresh all four bands.
        connect(mBypassSwitch, &cUserControlSwitch::StateChangedSignal, this, kBlock[b]);
    }
    connect(mBypassSwitch, &cUserControlSwitch::StateChangedSignal, this, &cDynamicEQ4ControlUnit::Bypass);
    const auto follow = [this](cUserControlDriverWrapper* driver, tSlot slot)
    {
        // A parameter without a driver or interpreter is simply not followed. Its band keeps what
        // the initial calls below give it.
        if (driver != nullptr && driver->GetValueInterpreter() != nullptr)
        {
            connect(driver->GetValueInterpreter(), &cValueInterpreterQObject::ValueChanged, this, slot);
        }
    };
    for (int b = 0; b < kBands; ++b)
    {
        follow(mAboveBelow[size_t(b)].mDriver, kAboveBelow[b]);
        follow(mCutBoost[size_t(b)].mDriver, kCutBoost[b]);
        follow(mFrequency[size_t(b)].mDriver, kFrequency[b]);
        follow(mWidth[size_t(b)].mDriver, kWidth[b]);
        follow(mThreshold[size_t(b)].mDriver, kThreshold[b]);
    }
    for (int b = 0; b < kBands; ++b)
    {
        // Signals report later changes only, so every slot body is run once by hand. Otherwise the
        // graph and meters would keep their own defaults until a parameter moved.
        BlockBand(b);
    }
    Bypass();
    for (int b = 0; b < kBands; ++b)
    {
        AboveBelowChanged(b);
    }
    for (int b = 0; b < kBands; ++b)
    {
        CutBoostChanged(b);
    }
    for (int b = 0; b < kBands; ++b)
    {
        FrequencyChanged(b);
    }
    for (int b = 0; b < kBands; ++b)
    {
        WidthChanged(b);
    }
    for (int b = 0; b < kBands; ++b)
    {
        ThresholdChanged(b);
    }
    SetParamPageVisible(0);
}

// Returns the raw parameter value, or 0x8000 when there is no driver or its interpreter is of
// another type. That fallback is step 0, which means above, a cut factor of -0.96, the lowest
// width step and a threshold of 0.
UWORD cDynamicEQ4ControlUnit::CurrentValue(const cUserControlDriverWrapper* driver)
{
    const auto* const interpreter =
        driver != nullptr ? qobject_cast<const cJVCCValueInterpreterQObject*>(driver->GetValueInterpreter()) : nullptr;
    return interpreter != nullptr ? interpreter->GetCurrentValue() : kStepBase;
}

void cDynamicEQ4ControlUnit::BlockBand(int band)
{
    const UBYTE in = mBandIn[size_t(band)].mSwitch->GetCurrentState();
    // The fade covers a band that is out or bypassed, while the graph is told only the In state.
    // With In on and bypass on, the fade shows but the graph still counts the band as in, and it
    // learns of the bypass through Bypass.
    mBandFade[size_t(band)]->setVisible(in == 0 || mBypassSwitch->GetCurrentState() != 0);
    mGraph->SetEQBandIn(band, in != 0);
}

void cDynamicEQ4ControlUnit::Bypass() { mGraph->SetBypass(mBypassSwitch->GetCurrentState() != 0); }

void cDynamicEQ4ControlUnit::AboveBelowChanged(int band)
{
    mGraph->SetAboveBelow(band, IsAbove(CurrentValue(mAboveBelow[size_t(band)].mDriver)));
}

void cDynamicEQ4ControlUnit::CutBoostChanged(int band)
{
    mGraph->SetRatioG(band, CutBoostRatio(CurrentValue(mCutBoost[size_t(band)].mDriver)));
}

void cDynamicEQ4ControlUnit::FrequencyChanged(int band)
{
    const cUserControlDriverWrapper* const driver = mFrequency[size_t(band)].mDriver;
    // The usual fallback of 0x8000 would be a real frequency here, a little above the 500 line at
    // 32098, so a missing driver is given the band's initial frequency instead.
    mGraph->SetFreq(band, driver != nullptr ? CurrentValue(driver) : cDynEQBand::kInitialFreq);
}

void cDynamicEQ4ControlUnit::WidthChanged(int band)
{
    const UWORD value = CurrentValue(mWidth[size_t(band)].mDriver);
    mGraph->SetEQTypeAndQ(band, WidthBandType(band, value), WidthQ(value));
}

void cDynamicEQ4ControlUnit::ThresholdChanged(int band)
{
    const SWORD threshold = Threshold(CurrentValue(mThreshold[size_t(band)].mDriver));
    mThresholdMeter[size_t(band)]->SetThreshold(threshold);
    mThresholdFocusMeter[size_t(band)]->SetThreshold(threshold);
    // The meters take the threshold in 1/256 dB, and the graph takes it in dBFS, 18 lower because
    // 4608 / 256 = 18. A threshold of -5120, or -20 dB, reaches the graph as -38.0.
    mGraph->SetThreshdBFS(band, (threshold - 4608) / 256.0);
}

// Called by the graph while the user drags a ring. The new frequency goes to the driver and not
// back into the graph, whose SetFreq is called from FrequencyChanged. Without a driver the drag is
// dropped.
void cDynamicEQ4ControlUnit::FrequencyDraged(int band, UWORD freq)
{
    if (band < 0 || band >= kBands)
    {
        DEBUG_ERR_TRACE("Unhandled Band Index: %d", band);
        return;
    }
    if (mFrequency[size_t(band)].mDriver != nullptr)
    {
        mFrequency[size_t(band)].mDriver->PostContinuousControllerValue(freq);
    }
}

void cDynamicEQ4ControlUnit::ReleaseFromExternalControl(cUserControl* control)
{
    control->PublicRequestDisconnection();
    // Counts requests, whether or not the control was connected: a page change adds 8 and opening
    // the large graph adds 16.
    ++mReleaseRequests;
}

void cDynamicEQ4ControlUnit::SetParamPageVisible(UBYTE page)
{
    const bool filter = page != 0;
    for (int b = 0; b < kBands; ++b)
    {
        const size_t i = size_t(b);
        for (QWidget* const widget :
             std::initializer_list<QWidget*>{mRelease[i].mSwitch, mCutBoost[i].mControl, mPotMarks[i],
                                             mAboveBelow[i].mSwitch, mCutMeterHolder[i], mBoostMeterHolder[i],
                                             mThreshold[i].mControl})
        {
            widget->setVisible(!filter);
        }
        for (QWidget* const widget :
             std::initializer_list<QWidget*>{mFrequency[i].mControl, mWidth[i].mControl, mListenSwitch[i]})
        {
            widget->setVisible(filter);
        }
    }
    // What goes out of sight lets go of the external controller.
    for (int b = 0; b < kBands; ++b)
    {
        // Releases the knobs and boxes of the page just hidden, so an external controller cannot
        // go on moving a value the user no longer sees. Switches are not part of this.
        if (filter)
        {
            ReleaseFromExternalControl(mCutBoost[size_t(b)].mControl);
            ReleaseFromExternalControl(mThreshold[size_t(b)].mControl);
        }
        else
        {
            ReleaseFromExternalControl(mFrequency[size_t(b)].mControl);
            ReleaseFromExternalControl(mWidth[size_t(b)].mControl);
        }
    }
    // Comes after the page change because the threshold meters stay visible and have to move to
    // their place for the new page.
    LayoutThresholdMeters();
}

void cDynamicEQ4ControlUnit::ToggleGraphMode()
{
    mLargeGraphMode = !mLargeGraphMode;
    // Only opening the large graph releases controls, and it releases those of both pages,
    // whichever is showing. Closing it reconnects nothing by itself.
    if (mLargeGraphMode)
    {
        // The large graph lies over these.
        for (int b = 0; b < kBands; ++b)
        {
            ReleaseFromExternalControl(mCutBoost[size_t(b)].mControl);
            ReleaseFromExternalControl(mThreshold[size_t(b)].mControl);
            ReleaseFromExternalControl(mFrequency[size_t(b)].mControl);
            ReleaseFromExternalControl(mWidth[size_t(b)].mControl);
        }
    }
    // Runs after the flag is flipped, because the layout takes both the background's visibility
    // and the graph's height from it.
    LayoutGraph();
}
