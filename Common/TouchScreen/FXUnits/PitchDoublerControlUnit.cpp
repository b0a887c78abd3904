/*
 * Builds a two-sided effect panel and ties its widgets to the parameters of the loaded FX program.
 * The constructor makes the widgets, places them from a table of design rectangles and then
 * creates the drivers, an order that matters because the later steps use the widget pointers the
 * first one stores. Both sides live in mSides, index 0 for left and 1 for right, and the drivers
 * in mDrivers, indexed by parameter number. A driver feeds its readout through its value
 * interpreter, and a press on a readout toggles the connection of the control it belongs to.
 */
#include "Common/TouchScreen/FXUnits/PitchDoublerControlUnit.h"

#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "Common/TouchScreen/FXUnits/FXFaderStyles.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXPanelSupport.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/FaderLookup.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/FaderWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TwinTextWidget.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"

using nFXPanelSupport::Place;
using nFXPanelSupport::Style;

namespace
{
// The general styles of the value displays and captions: white values, grey units; the FX style
// while the program has no general fonts.
const sFontStyle& GeneralStyle(bool value)
{
    // Without a font manager the value and the unit text get the same FX style, so the argument
    // only matters once the manager exists.
    if (!cFontManager::HasInstance())
    {
        return Style(&cFXGUIFontManager::mPitchDoublerLabelStyle);
    }
    cFontManager* const fonts = cFontManager::Instance();
    return value ? fonts->mStyle12White : fonts->mStyle12Grey;
}

// The design rectangles of one side: the left's, and the right's.
struct sSideGeometry
{
    // Of the two knob rectangles only the height is used, as the height of the fader's knob; their
    // positions and widths are not read.
    nFXPanelSupport::sRect mDelay, mDelayKnob, mCents, mCentsKnob, mDelayDisplay, mCentsDisplay, mSpeed, mDepth,
        mLevel, mLevelDisplay, mModulation, mShade, mActive;
};
// Row 0 is the left side and row 1 the right, matching mSides, and each row follows the field
// order of sSideGeometry. The right row is not a plain shift of the left: the delay fader moves by
// 450 (35 to 485) but the cents fader by 451 (123 to 574), so a change to one side has to be
// worked out separately for the other.
constexpr sSideGeometry kGeometry[2] = {
    {{35, 116, 58, 97}, {39, 116, 52, 29}, {123, 40, 58, 173}, {127, 40, 52, 29}, {32, 224, 64, 24},
     {129, 224, 44, 24}, {265, 48, 40, 40}, {210, 102, 40, 40}, {256, 172, 40, 40}, {207, 224, 44, 24},
     {207, 55, 47, 32}, {198, 14, 122, 165}, {208, 44, 45, 16}},
    {{485, 116, 58, 97}, {489, 116, 52, 29}, {574, 40, 58, 173}, {578, 40, 52, 29}, {483, 224, 64, 24},
     {579, 224, 44, 24}, {716, 48, 40, 40}, {662, 102, 40, 40}, {707, 172, 40, 40}, {657, 224, 44, 24},
     {657, 55, 47, 32}, {648, 14, 122, 165}, {658, 44, 45, 16}},
};

// Joins the five-argument Place as an overload for table rectangles. The inner call is qualified
// because, inside this namespace, the bare name would find only this overload.
void Place(QWidget* widget, const nFXPanelSupport::sRect& rect)
{
    nFXPanelSupport::Place(widget, rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}
} // namespace

cPitchDoublerControlUnit::cPitchDoublerControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_PITCH_DOUBLER)
{
    SetHelpTag(QStringLiteral("FXPitchDoubler"));
    CreateBackgroundPixmap(cFXImages::Current().GetPitchDoublerFXUnitBackground());
    CreateComponents();
    LayoutComponents();
    CreateControls();
}

cPitchDoublerControlUnit::~cPitchDoublerControlUnit() = default;

// Makes the faders and readouts of one side and wires each readout to its fader. All of them are
// children of the panel, so side holds plain pointers and owns nothing.
void cPitchDoublerControlUnit::CreateSide(sSide& side)
{
    side.mDelay = new cFaderWidget(GetFlags(), this);
    side.mCents = new cFaderWidget(GetFlags(), this);
    for (cFaderWidget* const fader : {side.mDelay, side.mCents})
    {
        fader->SetMouseControlForced(true);
    }
    cFXFaderStyles::SetFaderStyle(side.mDelay, cFXFaderStyles::FX_FADER_STYLE_0);
    cFXFaderStyles::SetFaderStyle(side.mCents, cFXFaderStyles::FX_FADER_STYLE_1);
    side.mDelayDisplay = new cTwinTextWidget(GeneralStyle(true), GeneralStyle(false), this);
    side.mCentsDisplay = new cTwinTextWidget(GeneralStyle(true), GeneralStyle(false), this);
    // The lambdas copy these local pointers and so keep no reference to side. Passing the fader as
    // the context object ends the connection when the fader is destroyed.
    cFaderWidget* const delay = side.mDelay;
    cFaderWidget* const cents = side.mCents;
    connect(side.mDelayDisplay, &cTwinTextWidget::MousePressed, delay, [delay] { delay->PublicToggleConnection(); });
    connect(side.mCentsDisplay, &cTwinTextWidget::MousePressed, cents, [cents] { cents->PublicToggleConnection(); });
}

void cPitchDoublerControlUnit::CreateComponents()
{
    CreateCommonComponents(Style(&cFXGUIFontManager::mPitchDoublerSourceNameStyle),
                           Style(&cFXGUIFontManager::mPitchDoublerLibraryStyle));
    cFXImages& images = cFXImages::Current();
    // In the order the widgets lie, lowest first: the shades above the rotaries, the switches and
    // captions above the shades.
    CreateSide(mSides[0]);
    CreateSide(mSides[1]);
    for (sSide& side : mSides)
    {
        // The list holds the addresses of the three members, so that the loop can store each new
        // rotary straight into its field.
        for (cRotaryWidget** const rotary : {&side.mSpeed, &side.mDepth, &side.mLevel})
        {
            *rotary = new cRotaryWidget(GetFlags(), this);
            (*rotary)->SetAffinePotImages(images.GetVocalShiftSmallAffinePot(), false);
        }
        side.mLevelDisplay = new cTwinTextWidget(GeneralStyle(true), GeneralStyle(false), this);
        cRotaryWidget* const level = side.mLevel;
        connect(side.mLevelDisplay, &cTwinTextWidget::MousePressed, level,
                [level] { level->PublicToggleConnection(); });
    }
    mWidth = new cRotaryWidget(GetFlags(), this);
    mWidth->SetAffinePotImages(images.GetVocalShiftSmallAffinePot(), false);
    for (sSide& side : mSides)
    {
        side.mShade = new cImageWidget(this);
        side.mShade->SetImage(images.GetPitchDoublerBlockingImage(), cImageWidget::STRETCH_TO_WIDGET);
        // The shade lies above the speed and depth rotaries and would otherwise take the presses
        // meant for them.
        side.mShade->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    for (sSide& side : mSides)
    {
        side.mModulation = new cUserControlSwitch(images.GetPitchDoublerSwitch(), GetFlags(), this);
    }
    // Automatic: a value from the engine changes the switch on the syscall thread, the shade follows
    // on the GUI thread.
    connect(mSides[0].mModulation, &cUserControlSwitch::StateChangedSignal, this, &cPitchDoublerControlUnit::BlockLeft);
    connect(mSides[1].mModulation, &cUserControlSwitch::StateChangedSignal, this,
            &cPitchDoublerControlUnit::BlockRight);
    for (sSide& side : mSides)
    {
        side.mActive = new cTextDisplay(QStringLiteral("Active"), GeneralStyle(true), this);
        side.mActive->SetShrinkToFit(true);
    }
}

// Needs the widgets from CreateComponents. Everything is worked out afresh from the design
// rectangles and nothing is added to earlier geometry, so a repeated call does not make positions
// drift.
void cPitchDoublerControlUnit::LayoutComponents()
{
    Place(GetReceivePointNameDisplay(), 338, 206, 115, 24);
    Place(GetLibraryScroller(), 338, 227, 115, 24);
    for (int k = 0; k < 2; ++k)
    {
        const sSideGeometry& at = kGeometry[k];
        sSide& side = mSides[k];
        Place(side.mDelay, at.mDelay);
        // The knob height is passed as a UBYTE, so it is held to 1 to 255 before the cast. A
        // scaled height of 300 becomes 255, where the bare cast would wrap it to 44, and a height
        // of 0 becomes 1.
        side.mDelay->SetFaderKnobHeight(UBYTE(qBound(1, nFXPanelSupport::Scaled(at.mDelayKnob).height(), 255)));
        Place(side.mCents, at.mCents);
        side.mCents->SetFaderKnobHeight(UBYTE(qBound(1, nFXPanelSupport::Scaled(at.mCentsKnob).height(), 255)));
        Place(side.mDelayDisplay, at.mDelayDisplay);
        Place(side.mCentsDisplay, at.mCentsDisplay);
        Place(side.mSpeed, at.mSpeed);
        Place(side.mDepth, at.mDepth);
        Place(side.mLevel, at.mLevel);
        Place(side.mLevelDisplay, at.mLevelDisplay);
        Place(side.mModulation, at.mModulation);
        const QSize margin = nFXPanelSupport::SwitchOffsets(at.mModulation.mX, at.mModulation.mY);
        side.mModulation->SetOffsets(margin.height(), margin.width(), margin.height(), margin.width());
        Place(side.mShade, at.mShade);
        Place(side.mActive, at.mActive);
    }
    nFXPanelSupport::Place(mWidth, 374, 119, 40, 40);
}

// Takes the place of CreateParameterDriver for the two level rotaries, which need a lookup table
// of their own and a link to the value alone. Returns null when there is no FX unit or the driver
// name cannot be formatted; the rotary then stays without a driver, and CreateControls checks for
// this before it connects the readout.
cUserControlDriverWrapper* cPitchDoublerControlUnit::CreateLevelDriver(UBYTE param, cUserControl* control)
{
    char name[kNameLength];
    // The number in the name counts from 1 while parameters count from 0: LEFT_LEVEL_PARAM, which
    // is 2, is formatted with 3.
    if (GetFXUnit() == nullptr || !FormatDriverName(name, "ParamControl", int(param) + 1))
    {
        DEBUG_ERR_TRACE("%s: no driver for FX parameter %d", GetUnitName(), int(param));
        return nullptr;
    }
    const eJVFXProgramType program = eJVFXProgramType(GetFXUnit()->GetProgramType());
    const sJVFXCCParameter parameter = cFXProgramDefine::GetFXParameter(program, param);
    // The fader law up to unity; the range is the law's, so only the value is linked.
    auto* const driver =
        new cUserControlDriverWrapper(cFXCCFormat::GetJVCCFormat(cFXProgramDefine::GetParameterType(parameter).mFormat),
                                      control, name, &UNITY_FADER_LOOKUP, GetExternalControllerManager());
    char target[cFXUnit::kLinkNameLength];
    // Fills the local buffer that Link takes as its target name on the next line, so the two calls
    // cannot change places.
    GetFXUnit()->GetFXCCNameToLinkTo(target, param);
    driver->Link(target, GetFXUnit()->GetFXCCValueParamToLinkTo(param), 0, true);
    // Reached only when a driver was made; after the early return above, the control is left
    // unpinned whatever its mode.
    if (parameter.mControlMode == kJVFXControlModeFixed)
    {
        Pin(control, true);
    }
    return driver;
}

// Creates a driver for thirteen parameters: eleven through the table and the two levels through
// CreateLevelDriver. Number 9 has no control here, so its entry in mDrivers keeps its initial
// null.
void cPitchDoublerControlUnit::CreateControls()
{
    struct sBinding
    {
        UBYTE mParam;
        cUserControl* mControl;
        cUserControl::eContinuousControllerType mType;
        cTwinTextWidget* mDisplay;
    };
    const sSide& left = mSides[0];
    const sSide& right = mSides[1];
    // The four faders are bound as DELTA, the rotaries and switches as LINEAR. Only the faders
    // name a readout here, as the level readouts are connected further down, once their own
    // drivers exist.
    const sBinding bindings[] = {
        {LEFT_DELAY_PARAM, left.mDelay, cUserControl::DELTA, left.mDelayDisplay},
        {RIGHT_DELAY_PARAM, right.mDelay, cUserControl::DELTA, right.mDelayDisplay},
        {LEFT_SPEED_PARAM, left.mSpeed, cUserControl::LINEAR, nullptr},
        {RIGHT_SPEED_PARAM, right.mSpeed, cUserControl::LINEAR, nullptr},
        {LEFT_DEPTH_PARAM, left.mDepth, cUserControl::LINEAR, nullptr},
        {RIGHT_DEPTH_PARAM, right.mDepth, cUserControl::LINEAR, nullptr},
        {WIDTH_PARAM, mWidth, cUserControl::LINEAR, nullptr},
        {LEFT_MOD_ON_PARAM, left.mModulation, cUserControl::LINEAR, nullptr},
        {RIGHT_MOD_ON_PARAM, right.mModulation, cUserControl::LINEAR, nullptr},
        {LEFT_CENT_PARAM, left.mCents, cUserControl::DELTA, left.mCentsDisplay},
        {RIGHT_CENT_PARAM, right.mCents, cUserControl::DELTA, right.mCentsDisplay},
    };
    for (const sBinding& binding : bindings)
    {
        // The index is the parameter number and not the row: the row of LEFT_CENT_PARAM is the
        // tenth, yet its driver goes to entry 12. If no driver comes back, the entry is null and
        // the readout stays unconnected.
        mDrivers[binding.mParam] = CreateParameterDriver(binding.mParam, binding.mControl, true, binding.mType);
        if (binding.mDisplay != nullptr && mDrivers[binding.mParam] != nullptr)
        {
            binding.mDisplay->ConnectToValueInterpreter(mDrivers[binding.mParam]->GetValueInterpreter());
        }
    }
    mDrivers[LEFT_LEVEL_PARAM] = CreateLevelDriver(LEFT_LEVEL_PARAM, left.mLevel);
    mDrivers[RIGHT_LEVEL_PARAM] = CreateLevelDriver(RIGHT_LEVEL_PARAM, right.mLevel);
    for (int k = 0; k < 2; ++k)
    {
        cUserControlDriverWrapper* const level = mDrivers[k == 0 ? LEFT_LEVEL_PARAM : RIGHT_LEVEL_PARAM];
        if (level != nullptr)
        {
            mSides[k].mLevelDisplay->ConnectToValueInterpreter(level->GetValueInterpreter());
        }
    }
    // The switches' state maps depend on the parameter type in the loaded program. Without a unit
    // there is no program type to look up, so the step is left out.
    if (GetFXUnit() != nullptr)
    {
        const eJVFXProgramType program = eJVFXProgramType(GetFXUnit()->GetProgramType());
        left.mModulation->SetStateMapForLinearOffsetParam(
            cFXProgramDefine::GetParameterType(program, LEFT_MOD_ON_PARAM));
        right.mModulation->SetStateMapForLinearOffsetParam(
            cFXProgramDefine::GetParameterType(program, RIGHT_MOD_ON_PARAM));
    }
}

// Both ends are checked, so a negative number or one of 14 and above gives null and does not read
// outside the array. A number in range can give null too, when its driver could not be made, so
// callers have to test the result.
cUserControlDriverWrapper* cPitchDoublerControlUnit::GetDriver(int param) const
{
    return param >= 0 && param < kNumberOfParams ? mDrivers[param] : nullptr;
}

// Reads the switch's state at the time of the call and takes none from the signal. When the switch
// goes off and on again before a queued call arrives, both calls see it on and leave the shade
// hidden, so the last state wins.
void cPitchDoublerControlUnit::Block(const sSide& side)
{
    // The shade lies over the side while its modulation is off.
    side.mShade->setVisible(side.mModulation->GetCurrentState() == 0);
}

void cPitchDoublerControlUnit::BlockLeft()
{
    Block(mSides[0]);
}

void cPitchDoublerControlUnit::BlockRight()
{
    Block(mSides[1]);
}
