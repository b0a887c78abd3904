/*
 * Builds and runs the touch-screen panel of a multi-band compressor, with the band count,
 * positions and pictures taken from a layout record. Controls are tied to effect parameters
 * through drivers, and the values those drivers report are pushed on to the threshold meters and
 * the response graph. In link and relative mode a press on a band control binds a hidden control,
 * whose movement is then spread over the same control of the panel's bands: link posts one common
 * value, relative adds one common difference. The control mode, the active kind of control and the
 * reference values taken at the press are the state these handlers share.
 */
#include "Common/TouchScreen/FXUnits/MultiBCompressorControlUnit.h"

#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXListenSwitchWidgetDriver.h"
#include "Common/TouchScreen/FXUnits/FXMouseRedirectingValueWidget.h"
#include "Common/TouchScreen/FXUnits/FXThresholdFocusedMeterWidget.h"
#include "Common/TouchScreen/FXUnits/FXThresholdMeterWidget.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/MultiBCompWidget.h"
#include "Common/TouchScreen/FXUnits/TransparentMouseWidget.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

#include "Common/MeteringUtility.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/GraphStyleData.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/JVCCValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace
{
// Parameter values are unsigned words offset around 0x8000, and 16 counts make one step. So 0x8030
// is three steps up and 0x7FF0 one step down.
constexpr UWORD kStepBase = 0x8000;
constexpr int kStep = 16;
constexpr UWORD kLastRatioStep = cFXGUIIdentity::kNumberOfMBCRatios - 1;

// Reads the member through the font manager's single instance without a null check, so that
// instance has to exist before the first panel is built.
const sFontStyle& Style(sFontStyle cFXGUIFontManager::*style) { return cFXGUIFontManager::Instance()->*style; }
// The named styles the font manager has for these panels' roles.
const sFontStyle& NameStyle() { return Style(&cFXGUIFontManager::mMultiBandCompSourceNameStyle); }
const sFontStyle& ScrollerStyle() { return Style(&cFXGUIFontManager::mMultiBandCompLibraryStyle); }
const sFontStyle& SwitchStyle() { return Style(&cFXGUIFontManager::mMultiBandCompSwitchStyle); }
const sFontStyle& CaptionStyle() { return Style(&cFXGUIFontManager::mMultiBandCompCaptionStyle); }
const sFontStyle& ValueStyle() { return Style(&cFXGUIFontManager::mMultiBandCompValueStyle); }
const sFontStyle& UnitsStyle() { return Style(&cFXGUIFontManager::mMultiBandCompUnitsStyle); }

cFXImages& Images() { return cFXImages::Current(); }

// The panel's switches are a design 75 pixels wide: a two-word label such as "Hard Knee" is drawn
// smaller rather than wrapped past the switch's edge.
template <class tSwitch>
void ShrinkToFit(tSwitch* widget)
{
    if (cTextDisplay* const label = widget->GetLabel())
    {
        label->SetShrinkToFit(true);
    }
}

// The parameter type of each kind of band control: its range limits linked and relative values.
constexpr eJVFXParameterType kKindType[] = {eJVFXParameterType(0),  eJVFXParameterType(96), eJVFXParameterType(97),
                                            eJVFXParameterType(95), eJVFXParameterType(98), eJVFXParameterType(99)};

// The table is indexed by the enum's own value, so its entries must stay in enum order and a new
// kind needs an entry at its position. Callers rule out MBC_ACTIVE_NONE before they ask for a
// range.
sJVFXParameterType KindRange(eMBCActiveControl kind) { return cFXProgramDefine::GetParameterType(kKindType[kind]); }

// Built on the first panel and kept for the program's life.
const sGraphStyleData& GraphStyle()
{
    // The initialiser runs once, on the first call. The graph widgets are given this object's
    // address, so it has to be a static rather than a temporary.
    static const sGraphStyleData style = []
    {
        // Slot 4 of the widget fonts is the 8-point regular face.
        constexpr int kRegular8 = 4;
        sFont font;
        // Looked up during that first call only: with no font manager at that moment, the default
        // sFont stays in use for later panels too.
        if (cFontManager::HasInstance())
        {
            font.mFont = cFontManager::Instance()->mScaledFonts[kRegular8].mFont;
        }
        return sGraphStyleData(font, 0, 3, 1, 0, cMultiBCompPanelConstants::GRAPH_DARK_GRID_LINE_COLOUR,
                               cMultiBCompPanelConstants::GRAPH_LIGHT_GRID_LINE_COLOUR,
                               cMultiBCompPanelConstants::GRAPH_BACKGROUND_COLOUR,
                               cMultiBCompPanelConstants::GRAPH_LEGEND_COLOUR);
    }();
    return style;
}
} // namespace

// Turns an offset value into the signed scale the meters and graph take, with 256 units to a step.
// For example 0x7EC0 is 320 counts below the base, which gives -20 steps and -5120. The division
// comes first and truncates toward zero, so part steps are dropped: 0x7FF8 gives 0. The result
// fits a 16-bit SWORD for steps from -128 to 127.
SWORD cMultiBCompressorControlUnit::ThresholdFromValue(UWORD value)
{
    return SWORD(((int(value) - int(kStepBase)) / kStep) * 256);
}

// Gives the index of the ratio, not the ratio itself. 0x8025 is 37 counts above the base, so index
// 2. The subtraction is done in int, so a value below the base becomes negative and is clamped to
// 0 instead of wrapping to a large index.
UWORD cMultiBCompressorControlUnit::RatioFromValue(UWORD value)
{
    return UWORD(std::clamp((int(value) - int(kStepBase)) / kStep, 0, int(kLastRatioStep)));
}

// Falls back to the offset base when there is no driver, no interpreter, or an interpreter of
// another class. Callers can therefore use the result directly: a missing threshold reads as 0 and
// a missing ratio as index 0.
UWORD cMultiBCompressorControlUnit::CurrentValue(const cUserControlDriverWrapper* driver)
{
    const auto* const interpreter =
        driver != nullptr ? qobject_cast<const cJVCCValueInterpreterQObject*>(driver->GetValueInterpreter()) : nullptr;
    return interpreter != nullptr ? interpreter->GetCurrentValue() : kStepBase;
}

// Moves one parameter by a difference from its own current value, which is how the bands keep
// their spacing in relative mode. The sum is formed in int before it is limited, so a large move
// cannot wrap around the 16-bit word. A null driver is skipped.
void cMultiBCompressorControlUnit::SetToRelativeValue(cUserControlDriverWrapper* driver, int delta, UWORD minimum,
                                                      UWORD maximum)
{
    if (driver != nullptr)
    {
        driver->PostContinuousControllerValue(
            cFXProgramDefine::RangeLimitValue(int(CurrentValue(driver)) + delta, minimum, maximum));
    }
}

cMultiBCompressorControlUnit::cMultiBCompressorControlUnit(const char* controlName, cFormBase* parentForm,
                                                           cFXUnit* fxUnit, eFXUnitType type, const sLayout& layout)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, type), mLayout(layout)
{
    SetHelpTag(QString::fromLatin1(layout.mHelpKey));
    CreateBackgroundPixmap((Images().*layout.mBackground)());
    // The order of these four calls matters. LayoutComponents dereferences the widgets,
    // CreateControls hands them to their drivers, and LinkSignalsAndInit connects to those drivers
    // and reads their first values.
    CreateComponents();
    LayoutComponents();
    CreateControls();
    LinkSignalsAndInit();
}

cMultiBCompressorControlUnit::~cMultiBCompressorControlUnit()
{
    // Frees only the array of pointers. The image widgets in it were created with this panel as
    // parent, so Qt deletes them along with the panel's other children.
    delete[] mBoxes;
    // The listen drivers are deleted under the same lock they were created under in
    // CreateControls. They also go before the child switches they refer to, since Qt deletes the
    // children only after this body has finished.
    SyscallMessagesPollLock();
    for (sBand& band : mBand)
    {
        delete band.mListenDriver;
        band.mListenDriver = nullptr;
    }
    SyscallMessagesPollUnLock();
}

// This flag decides between two ways of working in SetControlMode and SetActiveControl: with it,
// controls bind to the external controller; without it, mouse events on the band controls are
// redirected to the hidden ones.
bool cMultiBCompressorControlUnit::HasExternalControl() const
{
    return GetFlags().testFlag(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK);
}

// Maps a kind and a band to the stored control and driver, so that the loops over kinds need no
// switch of their own. The band is not checked here and must be within the array. MBC_ACTIVE_NONE
// ends up at the ratio entry, so callers that may hold it have to test for it first.
cMultiBCompressorControlUnit::sControl<cFXMouseRedirectingValueWidget>&
cMultiBCompressorControlUnit::Kind(eMBCActiveControl kind, int band)
{
    sBand& entry = mBand[size_t(band)];
    switch (kind)
    {
    case MBC_ACTIVE_ATTACK:
        return entry.mAttack;
    case MBC_ACTIVE_RELEASE:
        return entry.mRelease;
    case MBC_ACTIVE_THRESHOLD:
        return entry.mThreshold;
    case MBC_ACTIVE_GAIN:
        return entry.mGain;
    case MBC_ACTIVE_RATIO:
    case MBC_ACTIVE_NONE:
        break;
    }
    return entry.mRatio;
}

cFXMouseRedirectingValueWidget* cMultiBCompressorControlUnit::GetBandControl(eMBCActiveControl kind, int band) const
{
    // The cast only lets this const method reuse Kind. The entry's pointer is copied out and the
    // object is not changed.
    return kind == MBC_ACTIVE_NONE ? nullptr
                                   : const_cast<cMultiBCompressorControlUnit*>(this)->Kind(kind, band).mControl;
}

cUserControlDriverWrapper* cMultiBCompressorControlUnit::GetBandDriver(eMBCActiveControl kind, int band) const
{
    return kind == MBC_ACTIVE_NONE ? nullptr
                                   : const_cast<cMultiBCompressorControlUnit*>(this)->Kind(kind, band).mDriver;
}

// ---------------------------------------------------------------- components

cFXMouseRedirectingValueWidget* cMultiBCompressorControlUnit::CreateValueControl(sValueWidgetImages* images,
                                                                                 QWidget* parent)
{
    auto* const control = new cFXMouseRedirectingValueWidget(ValueStyle(), UnitsStyle(), images, GetFlags(), parent);
    control->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return control;
}

// Creation order counts twice here. A widget needs its parent first, so boxes and panels come
// before the band controls, and the threshold controls before their focus meters. Qt also stacks
// later siblings above earlier ones, which puts the fades over the band controls and the graph
// over the band panels.
void cMultiBCompressorControlUnit::CreateComponents()
{
    const int bands = mLayout.mBands;
    CreateCommonComponents(NameStyle(), ScrollerStyle());
    // This hidden switch holds the three-state slope parameter, while the visible momentary button
    // only advances it. The button's label is written from the switch's state, so it follows
    // changes that did not come from the button. The type control is split in the same way.
    mSlope.mControl = new cUserControlSwitch(UBYTE(3), GetFlags(), this);
    mSlope.mControl->hide();
    const auto button = [this]
    {
        auto* const widget = new cSwitchWidget(this);
        widget->SetSwitchImages(Images().GetMBCGreyGreenMomentrySwitch());
        widget->SetMomentary(true);
        widget->SetFonts(SwitchStyle(), SwitchStyle());
        ShrinkToFit(widget);
        return widget;
    };
    mSlopeButton = button();
    mType.mControl = new cUserControlSwitch(UBYTE(cFXGUIIdentity::kNumberOfMBCTypes), GetFlags(), this);
    mType.mControl->hide();
    mTypeButton = button();
    const auto latching = [this](cSwitchImages* images, const char* off, const char* on)
    {
        auto* const widget = new cUserControlSwitch(images, GetFlags(), this);
        widget->SetFonts(SwitchStyle(), SwitchStyle());
        widget->SetLabelText(QString::fromLatin1(off), QString::fromLatin1(on));
        ShrinkToFit(widget);
        return widget;
    };
    mKnee.mControl = latching(Images().GetMBCGreyGreenLatchingSwitch(), "Hard Knee", "Soft Knee");
    mBypass.mControl = latching(Images().GetMBCGreyRedLatchingSwitch(), "Bypass", "Bypass");
    mTrim.mControl = CreateValueControl(Images().GetMBCTrimTFTControlImages(), this);
    // One box per band, holding that band's attack and release controls. LayoutBands puts them at
    // one common place and SetActiveBand shows one at a time.
    mBoxes = new cImageWidget*[size_t(bands)];
    for (int b = 0; b < bands; ++b)
    {
        // The layout stores a pointer to a cFXImages method instead of a picture, so it is called
        // on the current image set here. A null entry gives the box an empty image.
        QImage (cFXImages::*const picture)() = mLayout.mBoxes[b];
        mBoxes[b] = new cImageWidget(this);
        mBoxes[b]->SetImage(picture != nullptr ? (Images().*picture)() : QImage(), cImageWidget::STRETCH_TO_WIDGET);
    }
    for (int b = 0; b < bands; ++b)
    {
        mBand[size_t(b)].mSelectArea = new cTransparentMouseWidget(this);
    }
    for (int b = 0; b < bands; ++b)
    {
        mBand[size_t(b)].mPanel = new cTransparentMouseWidget(this);
    }
    for (int b = 0; b < bands; ++b)
    {
        // The listen switch is a child of the select area, so its position in LayoutBands is
        // relative to that area.
        mBand[size_t(b)].mListen = new cSwitchWidget(mBand[size_t(b)].mSelectArea);
        mBand[size_t(b)].mListen->SetSwitchImages(Images().GetMBCPFLSwitch());
    }
    // A frequency lies between two neighbouring bands, so there is one fewer than there are bands:
    // three for four bands, two for three.
    for (int k = 0; k < bands - 1; ++k)
    {
        mFrequency[size_t(k)].mControl = CreateValueControl(Images().GetMBCFrequencyTFTControlImages(), this);
    }
    CreateBandComponents();
    CreateMeters();
    // The fades are made after the controls and meters of the same parents so that they cover
    // them. Being transparent for mouse events, they dim a bypassed band but still let presses
    // through to the controls beneath.
    for (int b = 0; b < bands; ++b)
    {
        sBand& band = mBand[size_t(b)];
        band.mPanelFade = new cImageWidget(band.mPanel);
        band.mPanelFade->SetImage(Images().GetMBCBandPanelFade(), cImageWidget::STRETCH_TO_WIDGET);
        band.mPanelFade->setAttribute(Qt::WA_TransparentForMouseEvents);
        band.mBoxFade = new cImageWidget(mBoxes[b]);
        band.mBoxFade->SetImage(Images().GetMBCAttackRelPanelFade(), cImageWidget::STRETCH_TO_WIDGET);
        band.mBoxFade->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    mLinkSwitch = new cSwitchWidget(this);
    mLinkSwitch->SetSwitchImages(Images().GetMBCLinkSwitch());
    mLinkSwitch->setObjectName(QStringLiteral("LinkButton"));
    mRelativeSwitch = new cSwitchWidget(this);
    mRelativeSwitch->SetSwitchImages(Images().GetMBCRelativeSwitch());
    mRelativeSwitch->setObjectName(QStringLiteral("RelButton"));
    mGraphBackground = new cImageWidget(this);
    mGraphBackground->SetImage(Images().GetMultiBCompLargeGraphBackground(), cImageWidget::STRETCH_TO_WIDGET);
    CreateGraph();
    // Made after the graph, so it lies above it where the two overlap and receives the press.
    mGraphToggleArea = new cTransparentMouseWidget(this);
    // These two controls are never shown. They take the movement in link and relative mode, and
    // their drivers' value changes are what LinkedControlChange and RelativeControlChange respond
    // to.
    for (sControl<cFXMouseRedirectingValueWidget>* hidden : {&mLinkControl, &mRelativeControl})
    {
        hidden->mControl = new cFXMouseRedirectingValueWidget(ValueStyle(), GetFlags(),
                                                              cValueWidgetBase::PICTURE_BY_STATE, this);
        hidden->mControl->hide();
    }
    mLinkControl.mDriver = CreateHiddenDriver(mLinkControl.mControl, mLayout.mLinkDriverName);
    mRelativeControl.mDriver = CreateHiddenDriver(mRelativeControl.mControl, mLayout.mRelativeDriverName);
    // Has to be set before LayoutComponents runs, because LayoutGraph reads it to choose the
    // graph's height and the background's visibility.
    mLargeGraphMode = false;
    mLinkReference = 0;
    mLinkEchoPending = false;
    mRelativeReference = 0;
}

// Gain, ratio, threshold and the in switch are children of the band's panel and stay in view with
// it. Attack, release and their captions are children of the band's box, so they appear and vanish
// with the selected band.
void cMultiBCompressorControlUnit::CreateBandComponents()
{
    const int bands = mLayout.mBands;
    for (int b = 0; b < bands; ++b)
    {
        sBand& band = mBand[size_t(b)];
        band.mIn.mControl = new cUserControlSwitch(Images().GetMBCInSwitch(), GetFlags(), band.mPanel);
        band.mGain.mControl = CreateValueControl(Images().GetMBCSmallTFTControlImages(), band.mPanel);
        band.mRatio.mControl = CreateValueControl(Images().GetMBCSmallTFTControlImages(), band.mPanel);
        band.mThreshold.mControl = CreateValueControl(Images().GetMBCSquareTFTControlImages(), band.mPanel);
    }
    for (int b = 0; b < bands; ++b)
    {
        sBand& band = mBand[size_t(b)];
        const auto caption = [this, b](const char* text, const sFontStyle& style, QColor active)
        {
            auto* const display = new cTextDisplay(QString::fromLatin1(text), style, mBoxes[b]);
            display->SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            display->SetActiveColour(active);
            return display;
        };
        band.mLinkCaption = caption("Link", CaptionStyle(), QColor(255, 200, 0));
        band.mAttackCaption = caption("Attack", CaptionStyle(), Qt::white);
        band.mReleaseCaption = caption("Release", CaptionStyle(), Qt::white);
        band.mAttack.mControl = CreateValueControl(Images().GetMBCAttackRelTFTControlImages(), mBoxes[b]);
        band.mRelease.mControl = CreateValueControl(Images().GetMBCAttackRelTFTControlImages(), mBoxes[b]);
    }
}

// Builds an object name from the panel's name and the unit number counted from 1, or 0 without a
// unit. A negative number means the format has just "%s" and "%d"; otherwise it needs a third
// conversion for the number. Unit number 0 and point 2 with "%s %d Listen Switch %d" end in "1
// Listen Switch 2".
bool cMultiBCompressorControlUnit::FormatName(char* buffer, size_t size, const char* format, int number) const
{
    const int unit = GetFXUnit() != nullptr ? int(GetFXUnit()->GetFXUnitNumber()) + 1 : 0;
    const int written = number < 0 ? std::snprintf(buffer, size, format, GetUnitName(), unit)
                                   : std::snprintf(buffer, size, format, GetUnitName(), unit, number);
    // snprintf returns the length the whole text would have had, so a result equal to the size
    // already means a lost character. A shortened name could match another object's, so the caller
    // is told not to use it.
    if (written < 0 || written >= int(size))
    {
        DEBUG_ERR_TRACE("FX panel object name too long: %s", buffer);
        return false;
    }
    return true;
}

// Attaches a driver to the meter and links it to the metering repeater, at the parameter that
// belongs to this meter type and unit. When the name does not fit, the meter stays on the panel
// without a link.
void cMultiBCompressorControlUnit::LinkMeter(cMeterWidgetBase* meter, const char* format, int number, int meterType)
{
    char name[kNameLength];
    if (!FormatName(name, sizeof(name), format, number))
    {
        return;
    }
    const sScreenObjectName prefixed = ApplyPrefix(GetPosition(), name);
    auto* const driver = new cMeterWidgetDriverWrapper(meter, prefixed.Text(), 0x7FFF, -384, false, 0);
    const UBYTE unitNumber = GetFXUnit() != nullptr ? GetFXUnit()->GetFXUnitNumber() : 0;
    const std::string repeater = cUIManagerHolder::GetStageBoxPrefix() + "Metering Repeater";
    driver->Link(repeater.c_str(), cMeteringUtility::GetParamPoint(eMeterType(meterType), unitNumber), 0);
}

void cMultiBCompressorControlUnit::CreateMeters()
{
    const int bands = mLayout.mBands;
    for (int b = 0; b < bands; ++b)
    {
        // The layout's number follows the four-band numbering and need not equal the band index
        // plus one. A band with number 4 reads meter type 34 even when it is the third band of its
        // panel.
        const int number = mLayout.mMeterNumber[b];
        sBand& band = mBand[size_t(b)];
        band.mMeter = new cFXThresholdMeterWidget(-18688, 512, band.mPanel);
        LinkMeter(band.mMeter, "%s FX:%d Thresh Meter %d", number, 30 + number);
        // The focus meter is a child of the threshold control, not of the panel, so it moves with
        // that control and is placed in its coordinates.
        band.mFocusMeter = new cFXThresholdFocusedMeterWidget(THRESHOLD_FOCUSED_METER_BOTTOM_DB,
                                                              THRESHOLD_FOCUSED_METER_TOP_DB, band.mThreshold.mControl);
        LinkMeter(band.mFocusMeter, "%s FX:%d ThrshFoc Meter %d", number, 30 + number);
    }
    mLeftTapMeterHolder = new cColouredWidget(this, QColor(0, 0, 0));
    mRightTapMeterHolder = new cColouredWidget(this, QColor(0, 0, 0));
    mLeftTapMeter = new cMeterWidget(mLeftTapMeterHolder);
    mLeftTapMeter->Init(-12288, 0, 5, nullptr, 4608);
    LinkMeter(mLeftTapMeter, "%s %d Left Tap Meter", -1, 31);
    mRightTapMeter = new cMeterWidget(mRightTapMeterHolder);
    mRightTapMeter->Init(-12288, 0, 5, nullptr, 4608);
    LinkMeter(mRightTapMeter, "%s %d Right Tap Meter", -1, 32);
}

// Creates the graph and asks the system builder to link one metering source per band to it. The
// graph exists even when there is no builder; it then lacks only its metering input, and the later
// threshold, gain and ratio updates still reach it.
void cMultiBCompressorControlUnit::CreateGraph()
{
    char name[kNameLength];
    FormatName(name, sizeof(name), "%s %d Meter Netobject", -1);
    const sScreenObjectName prefixed = ApplyPrefix(GetPosition(), name);
    const bool four = mLayout.mBands == 4;
    mGraph = new cMultiBCompWidget(prefixed.Text(),
                                   four ? cMultiBCompWidget::MBC_FOUR_BANDS : cMultiBCompWidget::MBC_THREE_BANDS,
                                   &GraphStyle(), &MBC_GRAPH_LINE_DATA, this);
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no system builder, the graph's meters are not linked", GetUnitName());
        return;
    }
    const UBYTE unitNumber = GetFXUnit() != nullptr ? GetFXUnit()->GetFXUnitNumber() : 0;
    const std::string repeater = cUIManagerHolder::GetStageBoxPrefix() + "Metering Repeater";
    for (int b = 0; b < mLayout.mBands; ++b)
    {
        // FX meter slots 4 to 7, one per band of the four-band numbering.
        sParameterLinkingCommand command;
        std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", repeater.c_str());
        std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", prefixed.Text());
        command.mSourceParameter =
            cMeteringUtility::GetParamPoint(eMeterType(34 + mLayout.mMeterNumber[b]), unitNumber);
        // The destination counts by band index while the source counts by the layout's meter
        // number. For band index 2 with meter number 4 the source is type 38 and the destination
        // 0x102.
        command.mDestinationParameter = UWORD(0x100 + b);
        gSystemBuilder->AddLinkCommandToList(command, false);
    }
}

// Gives a hidden control the full range from 0 to 0xFFFF without interpretation, since it has to
// stand in for several kinds of parameter. SetActiveControl narrows the range for the kind that
// was pressed. Returns null if the name does not fit, which the users of these drivers check.
cUserControlDriverWrapper* cMultiBCompressorControlUnit::CreateHiddenDriver(cFXMouseRedirectingValueWidget* control,
                                                                            const char* format)
{
    char name[kNameLength];
    if (!FormatName(name, sizeof(name), format, -1))
    {
        return nullptr;
    }
    // Shared by the hidden drivers of every panel. It is static because the drivers are handed its
    // address.
    static const cJVCCFormat kRaw(cJVCCFormat::DONT_INTERPRET);
    const sScreenObjectName prefixed = ApplyPrefix(GetPosition(), name);
    return new cUserControlDriverWrapper(&kRaw, control, prefixed.Text(), 0, 0xFFFF, false,
                                         GetExternalControllerManager(), cUserControl::LINEAR);
}

// ---------------------------------------------------------------- geometry

void cMultiBCompressorControlUnit::Place(QWidget* widget, int x, int y, int width, int height)
{
    // Coordinates are in the unscaled design and relative to the widget's parent; GetResizedRect
    // turns them into screen geometry. A null widget is passed over.
    if (widget != nullptr)
    {
        widget->setGeometry(cFXGUIIdentity::GetResizedRect(x, y, width, height));
    }
}

void cMultiBCompressorControlUnit::LayoutComponents()
{
    Place(mGraphToggleArea, 684, 0, 106, 40);
    Place(mGraphBackground, 99, 36, 581, 235);
    LayoutGraph();
    Place(GetLibraryScroller(), 685, 180, 99, 20);
    Place(GetReceivePointNameDisplay(), 685, 205, 99, 28);
    Place(mSlopeButton, 12, 5, 75, 27);
    Place(mTypeButton, 12, 48, 75, 27);
    Place(mKnee.mControl, 12, 90, 75, 27);
    Place(mLinkSwitch, 687, 41, 47, 35);
    const QRect linkOffsets = cFXGUIIdentity::GetResizedRect(687, 41, 5, 5);
    mLinkSwitch->SetOffsets(linkOffsets.width(), linkOffsets.height());
    Place(mRelativeSwitch, 736, 41, 47, 35);
    const QRect relativeOffsets = cFXGUIIdentity::GetResizedRect(736, 41, 5, 5);
    mRelativeSwitch->SetOffsets(relativeOffsets.width(), relativeOffsets.height());
    Place(mBypass.mControl, 698, 238, 75, 27);
    Place(mTrim.mControl, 691, 118, 57, 27);
    LayoutBands();
    Place(mLeftTapMeterHolder, 757, 101, 10, 59);
    Place(mRightTapMeterHolder, 767, 101, 10, 59);
    // Sized from the holders' real geometry, so both holders must be placed first. At the design
    // size of 10 by 59 a meter is 7 by 55. The left one keeps 2 pixels outside and 1 inside, the
    // right one the reverse, so the touching holders look like one evenly framed pair.
    mLeftTapMeter->setGeometry(2, 2, mLeftTapMeterHolder->width() - 3, mLeftTapMeterHolder->height() - 4);
    mRightTapMeter->setGeometry(1, 2, mRightTapMeterHolder->width() - 3, mRightTapMeterHolder->height() - 4);
}

void cMultiBCompressorControlUnit::LayoutBands()
{
    const int bands = mLayout.mBands;
    // The boxes share one rectangle on purpose; only the selected band's box is visible.
    for (int b = 0; b < bands; ++b)
    {
        Place(mBoxes[b], 2, 132, 93, 138);
    }
    for (int b = 0; b < bands; ++b)
    {
        sBand& band = mBand[size_t(b)];
        Place(band.mSelectArea, mLayout.mSelectAreaX[b], 0, 63, 35);
        // From here on, widgets inside a select area, panel or box use that parent's coordinates.
        // The listen switch ends at 60 by 27 within its 63 by 35 area.
        Place(band.mListen, 30, 10, 30, 17);
    }
    for (int k = 0; k < bands - 1; ++k)
    {
        Place(mFrequency[size_t(k)].mControl, mLayout.mFrequencyX[k], 5, 65, 27);
    }
    for (int b = 0; b < bands; ++b)
    {
        sBand& band = mBand[size_t(b)];
        Place(band.mPanel, mLayout.mBandPanelX[b], 175, 138, 94);
        band.mIn.mControl->SetOffsets(cFXGUIIdentity::GetResizedRect(6, 14, 10, 10).height(),
                                     cFXGUIIdentity::GetResizedRect(46, 41, 10, 2).width(),
                                     cFXGUIIdentity::GetResizedRect(46, 41, 10, 2).height(),
                                     cFXGUIIdentity::GetResizedRect(6, 14, 10, 10).width());
        Place(band.mIn.mControl, 6, 14, 50, 29);
        Place(band.mGain.mControl, 80, 15, 54, 27);
        Place(band.mRatio.mControl, 80, 63, 54, 27);
        Place(band.mThreshold.mControl, 5, 46, 55, 44);
        Place(band.mFocusMeter, 45, 5, THRESHOLD_FOCUSED_METER_WIDTH, THRESHOLD_FOCUSED_METER_HEIGHT);
        Place(band.mMeter, 62, 15, THRESHOLD_METER_WIDTH, THRESHOLD_METER_HEIGHT);
        Place(band.mLinkCaption, 5, 12, 25, 15);
        Place(band.mAttackCaption, 9, 35, 75, 15);
        Place(band.mReleaseCaption, 9, 84, 75, 15);
        Place(band.mAttack.mControl, 9, 50, 75, 27);
        Place(band.mRelease.mControl, 9, 99, 75, 27);
        // The fade leaves the panel's 2-pixel border uncovered: 138 by 94 less 2 on every side is
        // 134 by 90. The box fade does the same with 3 pixels, from 93 by 138 to 87 by 132.
        Place(band.mPanelFade, 2, 2, 134, 90);
        Place(band.mBoxFade, 3, 3, 87, 132);
    }
}

// Used both for the first layout and for each toggle, so it depends on nothing but
// mLargeGraphMode. The background is needed only behind the large graph, where it hides the band
// panels.
void cMultiBCompressorControlUnit::LayoutGraph()
{
    mGraphBackground->setVisible(mLargeGraphMode);
    Place(mGraph, 103, 40, 573, mLargeGraphMode ? kLargeGraphHeight : kSmallGraphHeight);
}

// ---------------------------------------------------------------- parameter controls

cUserControlDriverWrapper* cMultiBCompressorControlUnit::CreateRatioDriver(cFXMouseRedirectingValueWidget* control,
                                                                           UWORD index)
{
    // The ratio cannot use the ordinary parameter driver, because its values are shown as texts
    // from a table. Without a unit there is nothing to link to, so null is returned and the ratio
    // reads as index 0.
    cFXUnit* const unit = GetFXUnit();
    char name[kNameLength];
    if (unit == nullptr || !FormatDriverName(name, "ParamControl", index + 1))
    {
        DEBUG_ERR_TRACE("%s: no ratio driver for parameter %d", GetUnitName(), int(index));
        return nullptr;
    }
    auto* const representer =
        new cUserControlDataRepresenter(control, name, cFXGUIIdentity::GetMBCRatioRepresentedData(),
                                        GetExternalControllerManager(), cUserControl::LINEAR, true, nullptr);
    char target[cFXUnit::kLinkNameLength];
    unit->GetFXCCNameToLinkTo(target, index);
    // The range and the value are two separate parameters of the same target, and the range is
    // linked first.
    representer->LinkRange(target, unit->GetFXCCRangeParamToLinkTo(index), 0);
    representer->Link(target, unit->GetFXCCValueParamToLinkTo(index), 0, true);
    // The box shows the ratio's text.
    control->ConnectToValueInterpreter(representer->GetValueInterpreter());
    return representer;
}

// Ties the widgets to the effect's parameters. Parameters that exist once per band lie in
// consecutive numbers, so a band's index is its parameter's base plus the band; for band 2, gain
// is GAIN_PARAM + 2.
void cMultiBCompressorControlUnit::CreateControls()
{
    const int bands = mLayout.mBands;
    cFXUnit* const unit = GetFXUnit();
    const eJVFXProgramType program = eJVFXProgramType(unit != nullptr ? unit->GetProgramType() : 0);
    // Looks up the type of a parameter in the running program. The switches need it to translate
    // between their state number and the offset value of that parameter.
    const auto descriptor = [program](UWORD index)
    { return cFXProgramDefine::GetParameterType(cFXProgramDefine::GetFXParameter(program, UBYTE(index))); };
    const auto linkSwitch = [this, &descriptor](sControl<cUserControlSwitch>& entry, UWORD index)
    {
        entry.mDriver = CreateParameterDriver(index, entry.mControl, false);
        entry.mControl->SetStateMapForLinearOffsetParam(descriptor(index));
    };
    // Generic over the entry, and a missing driver is tolerated: the box is then not connected to
    // any value, and CurrentValue reports the base for it.
    const auto linkBox = [this](auto& entry, UWORD index)
    {
        entry.mDriver = CreateParameterDriver(index, entry.mControl, false);
        if (entry.mDriver != nullptr)
        {
            entry.mControl->ConnectToValueInterpreter(entry.mDriver->GetValueInterpreter());
        }
    };
    const UBYTE unitNumber = unit != nullptr ? unit->GetFXUnitNumber() : 0;
    // Held while the listen drivers are created, matching the destructor, which takes the same
    // lock to delete them.
    SyscallMessagesPollLock();
    for (int b = 0; b < bands; ++b)
    {
        // FX points 1 to 4 follow the four-band numbering: the three-band HF band listens at 4.
        const int point = int(nMonitor::SOURCE_POINT_PT_1) + mLayout.mMeterNumber[b] - 1;
        char name[kNameLength];
        if (FormatName(name, sizeof(name), "%s %d Listen Switch %d", point))
        {
            const sScreenObjectName prefixed = ApplyPrefix(GetPosition(), name);
            mBand[size_t(b)].mListenDriver = new cFXListenSwitchWidgetDriver(
                prefixed.Text(), mBand[size_t(b)].mListen, nMonitor::eSourcePoint(point), unitNumber);
        }
    }
    SyscallMessagesPollUnLock();
    for (int k = 0; k < bands - 1; ++k)
    {
        linkBox(mFrequency[size_t(k)], UWORD(FREQUENCY_PARAM + k));
    }
    for (int b = 0; b < bands; ++b)
    {
        linkSwitch(mBand[size_t(b)].mIn, UWORD(BAND_IN_PARAM + b));
    }
    for (int b = 0; b < bands; ++b)
    {
        linkBox(mBand[size_t(b)].mGain, UWORD(GAIN_PARAM + b));
    }
    for (int b = 0; b < bands; ++b)
    {
        mBand[size_t(b)].mRatio.mDriver = CreateRatioDriver(mBand[size_t(b)].mRatio.mControl, UWORD(RATIO_PARAM + b));
    }
    for (int b = 0; b < bands; ++b)
    {
        linkBox(mBand[size_t(b)].mThreshold, UWORD(THRESHOLD_PARAM + b));
    }
    linkSwitch(mSlope, SLOPE_PARAM);
    linkBox(mTrim, TRIM_PARAM);
    linkSwitch(mType, TYPE_PARAM);
    linkSwitch(mKnee, SOFT_KNEE_PARAM);
    linkSwitch(mBypass, GLOBAL_BYPASS_PARAM);
    for (int b = 0; b < bands; ++b)
    {
        linkBox(mBand[size_t(b)].mAttack, UWORD(ATTACK_PARAM + b));
    }
    for (int b = 0; b < bands; ++b)
    {
        linkBox(mBand[size_t(b)].mRelease, UWORD(RELEASE_PARAM + b));
    }
}

// ---------------------------------------------------------------- wiring and initial state

void cMultiBCompressorControlUnit::LinkSignalsAndInit()
{
    using tSelf = cMultiBCompressorControlUnit;
    const int bands = mLayout.mBands;
    connect(mGraphToggleArea, &cTransparentMouseWidget::Pressed, this, &tSelf::ToggleGraphMode);
    // A press changes only the hidden switch. The label and graph follow from that switch's state
    // change, so a press and a change from elsewhere take the same path.
    connect(mSlopeButton, &cSwitchWidget::Pressed, mSlope.mControl, &cUserControlSwitch::AdvanceState);
    // Queued, so the handler runs later from the event loop and not inside the switch's own state
    // change. It reads the state at that time, so several quick changes end at the last one.
    connect(mSlope.mControl, &cUserControlSwitch::StateChangedSignal, this, &tSelf::SlopeStateChanged,
            Qt::QueuedConnection);
    connect(mTypeButton, &cSwitchWidget::Pressed, mType.mControl, &cUserControlSwitch::AdvanceState);
    connect(mType.mControl, &cUserControlSwitch::StateChangedSignal, this, &tSelf::TypeStateChanged,
            Qt::QueuedConnection);
    const auto select = [this](int b) { return [this, b] { BandSelected(b); }; };
    for (int b = 0; b < bands; ++b)
    {
        connect(mBand[size_t(b)].mSelectArea, &cTransparentMouseWidget::Pressed, this, select(b));
    }
    for (int b = 0; b < bands; ++b)
    {
        connect(mBand[size_t(b)].mListen, &cSwitchWidget::Pressed, this, select(b));
    }
    for (int b = 0; b < bands; ++b)
    {
        connect(mBand[size_t(b)].mPanel, &cTransparentMouseWidget::Pressed, this, select(b));
    }
    for (int b = 0; b < bands; ++b)
    {
        connect(mBand[size_t(b)].mIn.mControl, &cUserControlSwitch::Pressed, this, select(b));
    }
    // Attack and release are left out because they sit in a band's box, and only the active band's
    // box is visible. Pressing one of them cannot change the selection.
    for (const eMBCActiveControl kind : {MBC_ACTIVE_GAIN, MBC_ACTIVE_RATIO, MBC_ACTIVE_THRESHOLD})
    {
        for (int b = 0; b < bands; ++b)
        {
            connect(Kind(kind, b).mControl, &cValueWidgetBase::Pressed, this, select(b));
        }
    }
    // Connected after the selection above. Qt calls slots in the order they were connected, so the
    // band is already selected when SetActiveControl runs.
    for (const eMBCActiveControl kind :
         {MBC_ACTIVE_ATTACK, MBC_ACTIVE_RELEASE, MBC_ACTIVE_GAIN, MBC_ACTIVE_THRESHOLD, MBC_ACTIVE_RATIO})
    {
        for (int b = 0; b < bands; ++b)
        {
            connect(Kind(kind, b).mControl, &cValueWidgetBase::Pressed, this,
                    [this, kind, b] { SetActiveControl(kind, SBYTE(b)); });
        }
    }
    const auto block = [this](int b) { return [this, b] { BlockBand(b); }; };
    for (int b = 0; b < bands; ++b)
    {
        connect(mBand[size_t(b)].mIn.mControl, &cUserControlSwitch::StateChangedSignal, this, block(b));
    }
    // The one bypass switch is connected once per band, so a change of it refreshes the fades of
    // all of them.
    for (int b = 0; b < bands; ++b)
    {
        connect(mBypass.mControl, &cUserControlSwitch::StateChangedSignal, this, block(b));
    }
    for (int b = 0; b < bands; ++b)
    {
        BlockBand(b);
    }
    // Connected ahead of the toggles below, so the mode has already changed when the hidden
    // control's connection is toggled.
    connect(mLinkSwitch, &cSwitchWidget::Pressed, this, &tSelf::LinkPressed);
    connect(mRelativeSwitch, &cSwitchWidget::Pressed, this, &tSelf::RelativePressed);
    connect(mLinkSwitch, &cSwitchWidget::Pressed, mLinkControl.mControl, &cUserControl::PublicToggleConnection);
    connect(mRelativeSwitch, &cSwitchWidget::Pressed, mRelativeControl.mControl,
            &cUserControl::PublicToggleConnection);
    connect(mLinkControl.mControl, &cUserControl::ConnectionChanged, this, &tSelf::LinkRelConectionChanged);
    connect(mRelativeControl.mControl, &cUserControl::ConnectionChanged, this, &tSelf::LinkRelConectionChanged);
    // Connects a driver's value changes to a slot, or does nothing if the driver or its
    // interpreter is missing. It accepts both a member function and a lambda that carries a band
    // number.
    const auto follow = [this](cUserControlDriverWrapper* driver, auto slot)
    {
        if (driver != nullptr && driver->GetValueInterpreter() != nullptr)
        {
            connect(driver->GetValueInterpreter(), &cValueInterpreterQObject::ValueChanged, this, slot);
        }
    };
    follow(mLinkControl.mDriver, &tSelf::LinkedControlChange);
    follow(mRelativeControl.mDriver, &tSelf::RelativeControlChange);
    // Without an external controller the drag itself has to reach the hidden control. Attack and
    // release are redirected to the link control only, because relative mode does not cover them.
    if (!HasExternalControl())
    {
        for (int b = 0; b < bands; ++b)
        {
            for (const eMBCActiveControl kind :
                 {MBC_ACTIVE_ATTACK, MBC_ACTIVE_RELEASE, MBC_ACTIVE_GAIN, MBC_ACTIVE_THRESHOLD, MBC_ACTIVE_RATIO})
            {
                Kind(kind, b).mControl->EventRedirectTo(mLinkControl.mControl, true);
            }
        }
        for (int b = 0; b < bands; ++b)
        {
            for (const eMBCActiveControl kind : {MBC_ACTIVE_GAIN, MBC_ACTIVE_THRESHOLD, MBC_ACTIVE_RATIO})
            {
                Kind(kind, b).mControl->EventRedirectTo(mRelativeControl.mControl, true);
            }
        }
    }
    // Called directly because a signal comes only with a change. Without this the labels, captions
    // and graph would wait for the first one.
    SlopeStateChanged();
    TypeStateChanged();
    for (int b = 0; b < bands; ++b)
    {
        mBoxes[b]->hide();
    }
    mActiveBand = 0;
    mBoxes[0]->show();
    // SetControlMode returns at once when the mode is unchanged. Starting from link mode makes the
    // call to normal mode run in full, so that redirection, switch states and link captions get a
    // defined start.
    mControlMode = MBC_CONTROL_LINK;
    mActiveControl = MBC_ACTIVE_NONE;
    SetControlMode(MBC_CONTROL_NORMAL);
    for (int b = 0; b < bands; ++b)
    {
        follow(mBand[size_t(b)].mThreshold.mDriver, [this, b] { ThresholdChanged(b); });
    }
    // Values that arrived before the connections were made are fetched here, and the frequency,
    // gain and ratio loops below do the same. Each handler reads the driver itself, so an early
    // call is no different from a signalled one.
    for (int b = 0; b < bands; ++b)
    {
        ThresholdChanged(b);
    }
    for (int k = 0; k < bands - 1; ++k)
    {
        follow(mFrequency[size_t(k)].mDriver, [this, k] { FrequencyChanged(k); });
    }
    for (int k = 0; k < bands - 1; ++k)
    {
        FrequencyChanged(k);
    }
    for (int b = 0; b < bands; ++b)
    {
        follow(mBand[size_t(b)].mGain.mDriver, [this, b] { GainChanged(b); });
    }
    for (int b = 0; b < bands; ++b)
    {
        GainChanged(b);
    }
    for (int b = 0; b < bands; ++b)
    {
        follow(mBand[size_t(b)].mRatio.mDriver, [this, b] { RatioChanged(b); });
    }
    for (int b = 0; b < bands; ++b)
    {
        RatioChanged(b);
    }
}

// ---------------------------------------------------------------- band selection, graph, states

void cMultiBCompressorControlUnit::BandSelected(int band)
{
    // Avoids hiding and showing the box again when a control of the band already in view is
    // pressed.
    if (band == mActiveBand)
    {
        return;
    }
    SetActiveBand(UBYTE(band));
}

void cMultiBCompressorControlUnit::SetActiveBand(UBYTE band)
{
    // Checked before anything is hidden, so a wrong number leaves the current box visible.
    if (band >= mLayout.mBands)
    {
        DEBUG_ERR_TRACE("Band out of range! MBCBand: %d", int(band));
        return;
    }
    for (int b = 0; b < mLayout.mBands; ++b)
    {
        mBoxes[b]->hide();
    }
    mActiveBand = band;
    mBoxes[band]->show();
}

// Switches between the small and the large graph. Connections are dropped only on the way to the
// large one, and are not restored on the way back.
void cMultiBCompressorControlUnit::ToggleGraphMode()
{
    mLargeGraphMode = !mLargeGraphMode;
    if (mLargeGraphMode)
    {
        // The large graph lies over the band panels.
        for (const eMBCActiveControl kind : {MBC_ACTIVE_GAIN, MBC_ACTIVE_THRESHOLD, MBC_ACTIVE_RATIO})
        {
            for (int b = 0; b < mLayout.mBands; ++b)
            {
                // These controls would stay bound while covered by the graph. Attack and release
                // are not in the list, because their boxes end at x = 95, left of the graph's
                // background at 99.
                Kind(kind, b).mControl->PublicRequestDisconnection();
            }
        }
        mLinkControl.mControl->PublicRequestDisconnection();
        mRelativeControl.mControl->PublicRequestDisconnection();
    }
    LayoutGraph();
}

// Shows the hidden switch's state on the button and in the graph. Also called once directly while
// the panel is set up.
void cMultiBCompressorControlUnit::SlopeStateChanged()
{
    const UBYTE state = mSlope.mControl->GetCurrentState();
    mSlopeButton->SetLabelText(cFXGUIIdentity::GetMBCSlopeName(eMBCompSlopeMode(state)));
    mGraph->SetMBCSlopeMode(eMBCompSlopeMode(state));
}

void cMultiBCompressorControlUnit::TypeStateChanged()
{
    const sMBCType type = cFXGUIIdentity::GetMBCType(mType.mControl->GetCurrentState());
    mTypeButton->SetLabelText(type.mName, type.mName);
    // Attack and release can be set only for types marked manual. For the others their captions go
    // inactive and the controls are disabled in every band, not just in the one on view.
    const bool apply = type.mManual != 0;
    for (int b = 0; b < mLayout.mBands; ++b)
    {
        mBand[size_t(b)].mLinkCaption->SetActive(apply);
    }
    for (int b = 0; b < mLayout.mBands; ++b)
    {
        mBand[size_t(b)].mAttackCaption->SetActive(apply);
    }
    for (int b = 0; b < mLayout.mBands; ++b)
    {
        mBand[size_t(b)].mReleaseCaption->SetActive(apply);
    }
    for (int b = 0; b < mLayout.mBands; ++b)
    {
        mBand[size_t(b)].mAttack.mControl->setEnabled(apply);
    }
    for (int b = 0; b < mLayout.mBands; ++b)
    {
        mBand[size_t(b)].mRelease.mControl->setEnabled(apply);
    }
}

// Refreshes the look of one band after a change of its in switch or of the global bypass. Both
// states are read again each time, so it does not matter which of them changed.
void cMultiBCompressorControlUnit::BlockBand(int band)
{
    if (band < 0 || band >= mLayout.mBands)
    {
        DEBUG_ERR_TRACE("Band out of range! MBCBand: %d", band);
        return;
    }
    sBand& entry = mBand[size_t(band)];
    const UBYTE in = entry.mIn.mControl->GetCurrentState();
    const UBYTE bypass = mBypass.mControl->GetCurrentState();
    // Either cause is enough to dim the band: with bypass off and the band in, it is clear; with
    // bypass on, it is dimmed even if the band is in. The graph receives the two states
    // separately.
    const bool faded = bypass != 0 || in == 0;
    entry.mPanelFade->setVisible(faded);
    entry.mBoxFade->setVisible(faded);
    mGraph->SetBypass(bypass != 0);
    mGraph->SetMBCBandIn(UBYTE(band), in != 0);
}

// ---------------------------------------------------------------- control modes

void cMultiBCompressorControlUnit::LinkPressed()
{
    // A second press on the active mode's switch returns to normal. Pressing Link while relative
    // is active goes straight to link, so the two modes exclude each other. RelativePressed
    // mirrors this.
    SetControlMode(mControlMode == MBC_CONTROL_LINK ? MBC_CONTROL_NORMAL : MBC_CONTROL_LINK);
}

void cMultiBCompressorControlUnit::RelativePressed()
{
    SetControlMode(mControlMode == MBC_CONTROL_RELATIVE ? MBC_CONTROL_NORMAL : MBC_CONTROL_RELATIVE);
}

void cMultiBCompressorControlUnit::ForEachBandControl(eMBCActiveControl kind,
                                                      void (*apply)(cFXMouseRedirectingValueWidget*, bool), bool on)
{
    for (int b = 0; b < mLayout.mBands; ++b)
    {
        apply(Kind(kind, b).mControl, on);
    }
}

// Moves the panel to another mode. It first lets go of the hidden controls and forgets the active
// kind, then sets how the band controls react, and last updates the switches and captions.
void cMultiBCompressorControlUnit::SetControlMode(eMBCControlMode mode)
{
    if (mode == mControlMode)
    {
        return;
    }
    cExternalControllerManagerBase* const manager = GetExternalControllerManager();
    const auto release = [manager](QObject* control)
    {
        if (manager != nullptr)
        {
            manager->DisconnectThisWidget(control);
        }
    };
    // Both hidden controls are released, whichever mode is being left, so that neither goes on
    // moving the bands under the new mode.
    release(mLinkControl.mControl);
    release(mRelativeControl.mControl);
    const bool external = HasExternalControl();
    if (!external)
    {
        mActiveControl = MBC_ACTIVE_NONE;
        SetAllControlsDisplayAsDisconnectedFromExternalControl();
    }
    // With no active kind, LinkedControlChange and RelativeControlChange post nothing. The bands
    // stay put until a control is pressed in the new mode.
    mActiveControl = MBC_ACTIVE_NONE;
    mControlMode = mode;
    const bool linked = mode == MBC_CONTROL_LINK;
    const bool grouped = mode == MBC_CONTROL_LINK || mode == MBC_CONTROL_RELATIVE;
    using tApply = void (*)(cFXMouseRedirectingValueWidget*, bool);
    // Both variants keep a grouped control from acting by itself. With an external controller its
    // own binding is suspended, otherwise its mouse events go to the hidden control. The lambdas
    // capture nothing, which is what lets them convert to plain function pointers.
    const tApply apply = external ? tApply([](cFXMouseRedirectingValueWidget* control, bool on)
                                           { control->SetExternalControlSuspended(on); })
                                  : tApply([](cFXMouseRedirectingValueWidget* control, bool on)
                                           { control->SetMouseRedirectingEnabled(on); });
    // Attack and release are grouped in link mode only, while gain, threshold and ratio are
    // grouped in both modes. In normal mode both flags are false, so every band control works by
    // itself again.
    ForEachBandControl(MBC_ACTIVE_ATTACK, apply, linked);
    ForEachBandControl(MBC_ACTIVE_RELEASE, apply, linked);
    ForEachBandControl(MBC_ACTIVE_GAIN, apply, grouped);
    ForEachBandControl(MBC_ACTIVE_THRESHOLD, apply, grouped);
    ForEachBandControl(MBC_ACTIVE_RATIO, apply, grouped);
    // The frequencies and the trim are not part of any group, so a binding left on one of them is
    // released when a grouped mode begins.
    if (grouped)
    {
        for (int k = 0; k < mLayout.mBands - 1; ++k)
        {
            release(mFrequency[size_t(k)].mControl);
        }
        release(mTrim.mControl);
    }
    // Attack and release cannot be moved relatively, so they must not stay bound from the previous
    // mode either.
    if (mode == MBC_CONTROL_RELATIVE)
    {
        for (const eMBCActiveControl kind : {MBC_ACTIVE_ATTACK, MBC_ACTIVE_RELEASE})
        {
            for (int b = 0; b < mLayout.mBands; ++b)
            {
                release(Kind(kind, b).mControl);
            }
        }
    }
    mLinkSwitch->SetState(linked ? 1 : 0);
    mRelativeSwitch->SetState(mode == MBC_CONTROL_RELATIVE ? 1 : 0);
    for (int b = 0; b < mLayout.mBands; ++b)
    {
        mBand[size_t(b)].mLinkCaption->setVisible(linked);
    }
}

// True only while the controller's current widget is this very control. A missing manager or a
// null control counts as not bound.
bool cMultiBCompressorControlUnit::IsBound(const QObject* control) const
{
    const cExternalControllerManagerBase* const manager = GetExternalControllerManager();
    return manager != nullptr && control != nullptr && manager->GetWidget() == control;
}

// Polls every millisecond until the builder is idle, and gives up after kIdleBuilderWaitMs.
// Returns false and counts the timeout in that case, and returns true at once when there is no
// builder. It blocks the calling thread while it waits.
bool cMultiBCompressorControlUnit::WaitForIdleBuilder()
{
    if (gSystemBuilder == nullptr)
    {
        return true;
    }
    // The released links are removed on the syscall thread; a builder that stays busy (a peer
    // that does not answer) must not freeze the screen.
    QElapsedTimer waited;
    waited.start();
    while (gSystemBuilder->IsBusy())
    {
        if (waited.elapsed() >= kIdleBuilderWaitMs)
        {
            ++mBuilderWaitTimeouts;
            DEBUG_ERR_TRACE("%s: the system builder stayed busy for %d ms, the hidden control is bound anyway",
                            GetUnitName(), kIdleBuilderWaitMs);
            return false;
        }
        QThread::msleep(1);
    }
    return true;
}

// Binds the hidden control of the current mode to the kind of control that was pressed, starting
// from the pressed band's value. MBC_ACTIVE_NONE, normal mode, and attack or release in relative
// mode all come down to releasing what was active.
void cMultiBCompressorControlUnit::SetActiveControl(eMBCActiveControl control, SBYTE band)
{
    // The band matters only with a real control, so MBC_ACTIVE_NONE may come with any band number.
    if (control != MBC_ACTIVE_NONE && (band < 0 || band >= mLayout.mBands))
    {
        DEBUG_ERR_TRACE("Band out of range! MBCBand: %d", int(band));
        return;
    }
    sControl<cFXMouseRedirectingValueWidget>* target = nullptr;
    if (mControlMode == MBC_CONTROL_LINK)
    {
        target = &mLinkControl;
    }
    else if (mControlMode == MBC_CONTROL_RELATIVE)
    {
        target = &mRelativeControl;
        if (control == MBC_ACTIVE_ATTACK || control == MBC_ACTIVE_RELEASE)
        {
            control = MBC_ACTIVE_NONE;
        }
    }
    else
    {
        control = MBC_ACTIVE_NONE;
    }
    cExternalControllerManagerBase* const manager = GetExternalControllerManager();
    if (HasExternalControl())
    {
        const bool bound = target != nullptr && IsBound(target->mControl);
        if (control == MBC_ACTIVE_NONE)
        {
            if (bound && manager != nullptr)
            {
                manager->DisconnectThisWidget(target->mControl);
            }
            mActiveControl = MBC_ACTIVE_NONE;
            return;
        }
        // The same hidden control serves one kind after another. Its old binding must be gone
        // before it takes a new range and value, so the removal is waited for. The result is not
        // used: after a timeout it is bound regardless.
        if (bound && manager != nullptr)
        {
            manager->DisconnectThisWidget(target->mControl);
            WaitForIdleBuilder();
        }
    }
    else
    {
        mActiveControl = MBC_ACTIVE_NONE;
        SetAllControlsDisplayAsDisconnectedFromExternalControl();
        if (control == MBC_ACTIVE_NONE)
        {
            return;
        }
    }
    // From here on target is not null: normal mode leaves it null but also sets the kind to
    // MBC_ACTIVE_NONE, which has returned above in both branches.
    const sJVFXParameterType range = KindRange(control);
    const UWORD value = CurrentValue(Kind(control, band).mDriver);
    // The reference is stored before the hidden control is loaded with the same value. That
    // loading can come back as a value change, and in link mode it would otherwise set the other
    // bands to this band's value on a mere press. In relative mode it gives a difference of 0.
    if (mControlMode == MBC_CONTROL_LINK)
    {
        mLinkReference = value;
        mLinkEchoPending = true;
    }
    else
    {
        mRelativeReference = value;
    }
    if (target->mDriver != nullptr)
    {
        // Taken before the drag's first move, which a posted range would put back.
        target->mDriver->TakeContinuousControllerRangeAndValue(range.mMinimum, range.mMaximum, value);
    }
    target->mControl->PublicRequestConnection();
    // The hidden control moves this kind in every band, so all of them are shown as connected, not
    // only the one pressed.
    for (int b = 0; b < mLayout.mBands; ++b)
    {
        Kind(control, b).mControl->DisplayAsConnectedToExternalControl();
    }
    // Set last, because LinkRelConectionChanged clears it on a disconnection that is reported
    // while the control is being bound again.
    mActiveControl = control;
}

// Posts the hidden control's value to the active kind in every band, which makes the bands equal
// at the first real movement.
void cMultiBCompressorControlUnit::LinkedControlChange()
{
    if (mControlMode != MBC_CONTROL_LINK)
    {
        return;
    }
    const UWORD value = CurrentValue(mLinkControl.mDriver);
    // Holds back the value that was loaded at the press. With a reference of 0x80A0, reports of
    // 0x80A0 are ignored until 0x80B0 arrives. That clears the flag, so a later return to 0x80A0
    // is posted like any other value.
    if (mLinkEchoPending && value == mLinkReference)
    {
        return;
    }
    mLinkEchoPending = false;
    if (mActiveControl == MBC_ACTIVE_NONE)
    {
        return;
    }
    const sJVFXParameterType range = KindRange(mActiveControl);
    // Limited to the active kind's range before posting, since the hidden control's own driver was
    // created for the whole word.
    const UWORD limited = cFXProgramDefine::RangeLimitValue(value, range.mMinimum, range.mMaximum);
    for (int b = 0; b < mLayout.mBands; ++b)
    {
        cUserControlDriverWrapper* const driver = Kind(mActiveControl, b).mDriver;
        if (driver != nullptr)
        {
            driver->PostContinuousControllerValue(limited);
        }
    }
}

// Passes on only the change since the last report. With a reference of 0x8000 and a new value of
// 0x8030 the difference is 48, so bands at 0x8010 and 0x8100 go to 0x8040 and 0x8130, if the range
// allows it.
void cMultiBCompressorControlUnit::RelativeControlChange()
{
    if (mControlMode != MBC_CONTROL_RELATIVE)
    {
        return;
    }
    const UWORD value = CurrentValue(mRelativeControl.mDriver);
    const int delta = int(value) - int(mRelativeReference);
    if (delta == 0)
    {
        return;
    }
    // Moved on before the kind is checked. Movement that arrives with no active kind is thereby
    // used up, and does not add to the first difference after a kind becomes active.
    mRelativeReference = value;
    if (mActiveControl != MBC_ACTIVE_THRESHOLD && mActiveControl != MBC_ACTIVE_GAIN && mActiveControl != MBC_ACTIVE_RATIO)
    {
        return;
    }
    const sJVFXParameterType range = KindRange(mActiveControl);
    for (int b = 0; b < mLayout.mBands; ++b)
    {
        // Limiting is done per band, so a band that reaches its end stops while the others go on,
        // and the spacing between them changes from then on.
        SetToRelativeValue(Kind(mActiveControl, b).mDriver, delta, range.mMinimum, range.mMaximum);
    }
}

// Handles the loss of a connection only; SetActiveControl sets up the connected state itself.
// Forgetting the kind here stops later changes of the hidden control from being posted.
void cMultiBCompressorControlUnit::LinkRelConectionChanged(bool connected)
{
    if (connected)
    {
        return;
    }
    mActiveControl = MBC_ACTIVE_NONE;
    SetAllControlsDisplayAsDisconnectedFromExternalControl();
}

void cMultiBCompressorControlUnit::SetAllControlsDisplayAsDisconnectedFromExternalControl()
{
    for (const eMBCActiveControl kind :
         {MBC_ACTIVE_ATTACK, MBC_ACTIVE_RELEASE, MBC_ACTIVE_GAIN, MBC_ACTIVE_THRESHOLD, MBC_ACTIVE_RATIO})
    {
        for (int b = 0; b < mLayout.mBands; ++b)
        {
            Kind(kind, b).mControl->DisplayAsDisconnectedFromExternalControl();
        }
    }
}

// ---------------------------------------------------------------- graph and meter updates

void cMultiBCompressorControlUnit::ThresholdChanged(int band)
{
    // Converted once and given to both meters and the graph, so the three show the same threshold
    // even when the value falls between two steps.
    const SWORD threshold = ThresholdFromValue(CurrentValue(mBand[size_t(band)].mThreshold.mDriver));
    mBand[size_t(band)].mMeter->SetThreshold(threshold);
    mBand[size_t(band)].mFocusMeter->SetThreshold(threshold);
    mGraph->SetThreshold(UBYTE(band), threshold);
}

void cMultiBCompressorControlUnit::FrequencyChanged(int k)
{
    // The graph takes its frequencies as a set, so the others are read along with the one that
    // changed, and k only says which one that was. The third exists only with four bands, which is
    // why it is read inside that branch.
    const UWORD f0 = CurrentValue(mFrequency[0].mDriver);
    const UWORD f1 = CurrentValue(mFrequency[1].mDriver);
    if (mLayout.mBands == 4)
    {
        mGraph->SetFourBandFreqs(cMultiBCompWidget::eMBCFreqParam(k), f0, f1, CurrentValue(mFrequency[2].mDriver));
    }
    else
    {
        mGraph->SetThreeBandFreqs(cMultiBCompWidget::eMBCFreqParam(k), f0, f1);
    }
}

void cMultiBCompressorControlUnit::GainChanged(int band)
{
    mGraph->SetGain(UBYTE(band), cFXProgramDefine::GetFromOffsetHalved(CurrentValue(mBand[size_t(band)].mGain.mDriver)));
}

void cMultiBCompressorControlUnit::RatioChanged(int band)
{
    // The graph is given the index into the ratios, already clamped, so a value outside the list
    // shows as the first or last ratio.
    mGraph->SetRatio(UBYTE(band), RatioFromValue(CurrentValue(mBand[size_t(band)].mRatio.mDriver)));
}
