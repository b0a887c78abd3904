/*
 * Builds the stereo beat delay's panel and turns finger taps on it into delay times. The
 * constructor makes the widgets, places them from the tables below and then binds them to the
 * unit's parameters, in that order, since each step uses what the one before it stored. A press
 * travels from a tap widget through its slot to TapPressed, whose timer yields a value that the
 * tap's driver posts. Four switches decide through ControlsState which of several widgets stacked
 * on the same spots is visible. Without an FX unit the panel is still drawn, but nothing is bound.
 */
#include "Common/TouchScreen/FXUnits/StereoBeatDelayControlUnit.h"

#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXTapNoteWidget.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

#include "Common/MeteringUtility.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXTapUtility.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/JVCCValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"

#include <cstdio>

// CreateMeter hands this table to both tap meters, so the left and right lights switch on at the
// same level.
const SWORD cStereoBeatDelayControlUnit::TAP_METER_STEP[NUMBER_OF_TAP_METER_STEPS] = {
    cFXTapUtility::GetTapDelayMeterOnThreshold(eJVFXProgramType(22))};

namespace
{
using cPanel = cStereoBeatDelayControlUnit;

// The time shown as a tempo, and in milliseconds.
constexpr eJVFXParameterFormat kBPMFormat = eJVFXParameterFormat(27);
// Used for the global left and right taps. The delay's own left and right taps pass a null format
// to CreateParameterDriver instead.
constexpr eJVFXParameterFormat kMsFormat = eJVFXParameterFormat(2);

// A place in the panel's unscaled design coordinates. It has to pass through Resized before it
// reaches a widget, or the widget ignores the screen's scaling.
struct sRect
{
    int mX;
    int mY;
    int mWidth;
    int mHeight;
};

// One knob's place and parameter. The row's position in the table is its index in mRotaries, so
// rows can't be reordered without the enum.
struct sRotaryRow
{
    sRect mRect;
    UBYTE mParameter;
};
// In eRotary order.
constexpr sRotaryRow kRotaries[cPanel::NUMBER_OF_ROTARIES] = {
    {{71, 91, 74, 74}, cPanel::INPUT_HPF_PARAM},   {{238, 91, 74, 74}, cPanel::INPUT_LPF_PARAM},
    {{969, 263, 74, 74}, cPanel::DElAY_WIDTH_PARAM}, {{797, 91, 74, 74}, cPanel::FREQUENCY_PARAM},
    {{969, 91, 74, 74}, cPanel::SLOPE_PARAM},      {{797, 263, 74, 74}, cPanel::FEEDBACK_PARAM}};

// One switch's place and parameter. The last three rows must stay the vertical switches, because
// LayoutComponents picks them out by index.
struct sSwitchRow
{
    sRect mRect;
    UBYTE mParameter;
};
// In eSwitch order; the three vertical ones get their picture's insets.
constexpr sSwitchRow kSwitches[cPanel::NUMBER_OF_SWITCHES] = {
    {{527, 203, 64, 54}, cPanel::LINK_PARAM},        {{889, 182, 64, 54}, cPanel::SCATTER_MODE_PARAM},
    {{395, 264, 62, 115}, cPanel::GLOBAL_LOCK_PARAM}, {{658, 264, 62, 115}, cPanel::BPM_MS_MODE_PARAM},
    {{529, 264, 62, 115}, cPanel::NOTE_MODE_PARAM}};
// The order of making the switch drivers.
constexpr cPanel::eSwitch kSwitchDriverOrder[cPanel::NUMBER_OF_SWITCHES] = {
    cPanel::LINK_SWITCH, cPanel::SCATTER_SWITCH, cPanel::BPM_MS_SWITCH, cPanel::GLOBAL_LOCK_SWITCH,
    cPanel::NOTE_MODE_SWITCH};

// In eTap order.
constexpr sRect kTapRects[cPanel::NUMBER_OF_TAPS] = {{382, 111, 91, 74}, {644, 111, 91, 74}, {644, 111, 91, 74},
                                                     {513, 111, 91, 74}, {382, 111, 91, 74}, {644, 111, 91, 74},
                                                     {513, 111, 91, 74}};

// One note selector's place, parameter and control number. Several selectors share a parameter and
// a spot, so neither of those identifies a row; the index does.
struct sNoteRow
{
    sRect mRect;
    UBYTE mParameter;
    // Handed to CreateParameterDriver as the control number. It is written out because parameter +
    // 1, the rule for knobs and switches, would give selectors on one parameter the same number.
    // LEFT_NOTE_PARAM has four: 12, 12 + 72 = 84, 12 + 144 = 156 and 12 + 216 = 228.
    int mNumber;
};
// In eNote order. A second, third and fourth control of one parameter take its number plus 72,
// 144 and 216.
constexpr sNoteRow kNotes[cPanel::NUMBER_OF_NOTE_WIDGETS] = {
    {{396, 98, 68, 108}, cPanel::LEFT_NOTE_PARAM, 156},  {{650, 98, 68, 108}, cPanel::LEFT_NOTE_PARAM, 228},
    {{650, 98, 68, 108}, cPanel::RIGHT_NOTE_PARAM, 157}, {{396, 98, 68, 108}, cPanel::LEFT_NOTE_PARAM, 12},
    {{650, 98, 68, 108}, cPanel::LEFT_NOTE_PARAM, 84},   {{650, 98, 68, 108}, cPanel::RIGHT_NOTE_PARAM, 13}};
// The order of making the selector drivers.
constexpr cPanel::eNote kNoteDriverOrder[cPanel::NUMBER_OF_NOTE_WIDGETS] = {
    cPanel::LEFT_NOTE_WIDGET, cPanel::LINKED_NOTE_WIDGET, cPanel::RIGHT_NOTE_WIDGET,
    cPanel::LEFT_FRACTION,    cPanel::LINKED_FRACTION,    cPanel::RIGHT_FRACTION};

// In eLabel order.
constexpr sRect kLabels[cPanel::NUMBER_OF_LABELS] = {{416, 70, 17, 20}, {679, 70, 17, 20}, {396, 70, 64, 20},
                                                     {656, 70, 64, 20}, {533, 83, 52, 27}, {550, 269, 21, 25},
                                                     {550, 352, 16, 25}};

// Bridges the constexpr tables, which hold plain integers, to the scaled QRect that setGeometry
// takes.
QRect Resized(const sRect& rect)
{
    return cFXGUIIdentity::GetResizedRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

void ShowIf(QWidget* widget, bool shown)
{
    widget->setVisible(shown);
}

// A missing unit counts as program type 0, so a tap on an unbound panel can still look up a range
// without dereferencing null.
eJVFXProgramType ProgramOf(const cFXUnit* unit)
{
    return eJVFXProgramType(unit != nullptr ? unit->GetProgramType() : 0);
}
} // namespace

// CreateComponents already runs ControlsState, so the first arrangement comes from the switches'
// initial states, before any driver is attached to them.
cStereoBeatDelayControlUnit::cStereoBeatDelayControlUnit(const char* controlName, cFormBase* parentForm,
                                                         cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_STEREO_TAP_DELAY)
{
    CreateBackgroundPixmap(cFXImages::Current().GetBeatDelayFXUnitBackground());
    CreateComponents();
    LayoutComponents();
    CreateControls();
}

cStereoBeatDelayControlUnit::~cStereoBeatDelayControlUnit() = default;

// Fills every widget array before its last step. Creation order among the widgets is free, but
// ControlsState dereferences switches, taps, notes and labels, so it has to stay at the end.
void cStereoBeatDelayControlUnit::CreateComponents()
{
    cFXGUIFontManager* const fonts = cFXGUIFontManager::Instance();
    CreateCommonComponents(fonts->mStereoBeatDelaySourceNameStyle,
                           fonts->mStereoBeatDelayLibraryStyle);
    cFXImages& images = cFXImages::Current();
    for (int index = 0; index < NUMBER_OF_ROTARIES; ++index)
    {
        cRotaryWidget* const rotary = new cRotaryWidget(GetFlags(), this);
        rotary->SetAffinePotImages(images.GetBeatDelayTFTControlAffinePot(), false);
        mRotaries[size_t(index)] = rotary;
    }
    mSwitches[LINK_SWITCH] = new cUserControlSwitch(images.GetBeatDelayLinkSwitch(), GetFlags(), this);
    mSwitches[SCATTER_SWITCH] = new cUserControlSwitch(images.GetBeatDelayScatterSwitch(), GetFlags(), this);
    for (const eSwitch which : {GLOBAL_LOCK_SWITCH, BPM_MS_SWITCH, NOTE_MODE_SWITCH})
    {
        mSwitches[size_t(which)] = new cUserControlSwitch(images.GetBeatDelayVerticalSwitch(), GetFlags(), this);
    }
    // These two are inverted while BPM_MS_SWITCH, which uses the same picture, is not.
    // ControlsState reads the state of all three, so changing an inversion needs a check of the
    // conditions there too.
    mSwitches[GLOBAL_LOCK_SWITCH]->SetInverted(true);
    mSwitches[NOTE_MODE_SWITCH]->SetInverted(true);
    CreateTaps();
    CreateNotesLabelsAndMeters();
    // Queued: the panel re-arranges itself after the switch's own change, from the event loop.
    for (const eSwitch which : {GLOBAL_LOCK_SWITCH, BPM_MS_SWITCH, NOTE_MODE_SWITCH, LINK_SWITCH})
    {
        // SCATTER_SWITCH is left out because ControlsState doesn't read it: it changes no widget's
        // visibility.
        connect(mSwitches[size_t(which)], &cUserControlSwitch::StateChangedSignal, this,
                &cStereoBeatDelayControlUnit::ControlsState, Qt::QueuedConnection);
    }
    // Called directly, since the queued connections deliver nothing until a switch changes and the
    // event loop runs. Without it all the stacked taps and note selectors would start out
    // unarranged, on top of each other.
    ControlsState();
}

// Makes the seven tap fields and ties each to its own pair of slots. The signals carry a time or a
// flag but not which tap sent them, so the slot itself has to identify the tap.
void cStereoBeatDelayControlUnit::CreateTaps()
{
    const sFontStyle& style = cFXGUIFontManager::Instance()->mStereoBeatDelayValueStyle;
    sValueWidgetImages* const images = cFXImages::Current().GetBeatDelayTapImages();
    typedef void (cStereoBeatDelayControlUnit::*tPressed)(long);
    typedef void (cStereoBeatDelayControlUnit::*tConnection)(bool);
    // Indexed by eTap, like kConnection below and kTapRects above. Two entries swapped would still
    // compile, but a press would then feed another tap's timer and set another tap's time.
    static constexpr tPressed kPressed[NUMBER_OF_TAPS] = {
        &cStereoBeatDelayControlUnit::LeftTapPressed,       &cStereoBeatDelayControlUnit::LeftLinkedTapPressed,
        &cStereoBeatDelayControlUnit::RightTapPressed,      &cStereoBeatDelayControlUnit::BPMTapPressed,
        &cStereoBeatDelayControlUnit::GlobalLeftTapPressed, &cStereoBeatDelayControlUnit::GlobalRightTapPressed,
        &cStereoBeatDelayControlUnit::GlobalBPMTapPressed};
    static constexpr tConnection kConnection[NUMBER_OF_TAPS] = {
        &cStereoBeatDelayControlUnit::LeftTapConnectionChanged,
        &cStereoBeatDelayControlUnit::LeftLinkedTapConnectionChanged,
        &cStereoBeatDelayControlUnit::RightTapConnectionChanged,
        &cStereoBeatDelayControlUnit::BPMTapConnectionChanged,
        &cStereoBeatDelayControlUnit::GlobalLeftTapConnectionChanged,
        &cStereoBeatDelayControlUnit::GlobalRightTapConnectionChanged,
        &cStereoBeatDelayControlUnit::GlobalBPMTapConnectionChanged};
    for (int tap = 0; tap < NUMBER_OF_TAPS; ++tap)
    {
        cValueWidget* const widget = new cValueWidget(style, style, images, GetFlags(), this);
        widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // A touch taps: it never drags the time nor lets go of an external controller.
        widget->SetDontToggleConnection(true);
        // Press times are what the tap timers measure, so MousePressTime has to be reported for
        // tapping to work at all.
        widget->SetReportMousePressTimes(true);
        widget->SetMouseMoveControlEnabled(false);
        connect(widget, &cValueWidgetBase::MousePressTime, this, kPressed[tap]);
        connect(widget, &cUserControl::ConnectionChanged, this, kConnection[tap]);
        mTaps[size_t(tap)] = widget;
    }
}

// Makes the six note selectors, the seven label pictures and the two tap lights. Nothing is placed
// here; the geometry follows in LayoutComponents.
void cStereoBeatDelayControlUnit::CreateNotesLabelsAndMeters()
{
    cFXImages& images = cFXImages::Current();
    for (int index = 0; index < NUMBER_OF_NOTE_WIDGETS; ++index)
    {
        cFXTapNoteWidget* const note = new cFXTapNoteWidget(GetFlags(), this);
        // Relies on eNote listing the three fraction selectors before the three note ones: an
        // index below LEFT_NOTE_WIDGET gets the fraction pictures.
        note->Init(index < LEFT_NOTE_WIDGET ? images.GetBeatDelayFractionImages() : images.GetBeatDelayNoteImages(),
                   false);
        mNotes[size_t(index)] = note;
    }
    // In eLabel order, the same as kLabels: a picture out of step would appear in another label's
    // rectangle. Copying a QImage shares its pixels, so the array is cheap.
    const QImage pictures[NUMBER_OF_LABELS] = {
        images.GetBeatDelayLabel_L(),   images.GetBeatDelayLabel_R(),        images.GetBeatDelayLabel_L_TAP(),
        images.GetBeatDelayLabel_R_TAP(), images.GetBeatDelayLabel_TAP(),    images.GetBeatDelayLabel_Fraction(),
        images.GetBeatDelayLabel_Note()};
    for (int index = 0; index < NUMBER_OF_LABELS; ++index)
    {
        cImageWidget* const label = new cImageWidget(this);
        label->SetImage(pictures[index], cImageWidget::STRETCH_TO_WIDGET);
        mLabels[size_t(index)] = label;
    }
    CreateMeter(0);
    CreateMeter(1);
}

// Makes one tap light and links it to its metering source; side 0 is left and 1 is right. The
// light is fed by the metering repeater and not by the tap widgets, so it doesn't depend on which
// tap is visible.
void cStereoBeatDelayControlUnit::CreateMeter(int side)
{
    cMeterWidget* const meter = new cMeterWidget(this);
    meter->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    meter->SetStepped(NUMBER_OF_TAP_METER_STEPS, TAP_METER_STEP, cBasicMeterWidget::eAlignment(0));
    meter->Init(-12288, 0, cMeterWidget::eMeterStyle(1), cFXImages::Current().GetBeatDelayMeterImages(), 4608);
    mMeters[size_t(side)] = meter;
    char name[kNameLength];
    // Unit numbers count from 0 and the name shows them from 1, so unit 0 gives "... 1 Left Tap
    // Meter". With no unit, number 0 is used for the name and for the link below.
    const UBYTE unitNumber = GetFXUnit() != nullptr ? GetFXUnit()->GetFXUnitNumber() : 0;
    const int written = std::snprintf(name, sizeof(name), side == 0 ? "%s %d Left Tap Meter" : "%s %d Right Tap Meter",
                                      GetUnitName(), int(unitNumber) + 1);
    // snprintf returns the length the whole name needs, so a result equal to the buffer size
    // already means a cut, as the terminator takes one place. A cut name is traced and still used.
    if (written < 0 || written >= int(sizeof(name)))
    {
        DEBUG_ERR_TRACE("FX panel meter name cut: %s", name);
    }
    const sScreenObjectName prefixed = ApplyPrefix(GetPosition(), name);
    cMeterWidgetDriverWrapper* const driver =
        new cMeterWidgetDriverWrapper(meter, prefixed.Text(), 32767, -384, false, 0);
    // The LED follows the level at once both ways.
    driver->SetAttackAndDecayStep(32767, -32767);
    const std::string source = cUIManagerHolder::GetStageBoxPrefix() + "Metering Repeater";
    // The source is chosen by meter type, 31 for left and 32 for right, and by the unit's number
    // counted from 0, not the number shown in the name.
    driver->Link(source.c_str(), cMeteringUtility::GetParamPoint(eMeterType(side == 0 ? 31 : 32), unitNumber), 0);
}

// Places every widget once, hidden ones included, so ControlsState has to change visibility alone.
// The name display and library scroller come from the base class and may be absent, hence the null
// checks.
void cStereoBeatDelayControlUnit::LayoutComponents()
{
    if (GetReceivePointNameDisplay() != nullptr)
    {
        GetReceivePointNameDisplay()->setGeometry(cFXGUIIdentity::GetResizedRect(67, 239, 260, 45));
    }
    if (GetLibraryScroller() != nullptr)
    {
        GetLibraryScroller()->setGeometry(cFXGUIIdentity::GetResizedRect(67, 310, 260, 45));
    }
    for (int index = 0; index < NUMBER_OF_ROTARIES; ++index)
    {
        mRotaries[size_t(index)]->setGeometry(Resized(kRotaries[index].mRect));
    }
    for (int index = 0; index < NUMBER_OF_SWITCHES; ++index)
    {
        const sRect& r = kSwitches[index].mRect;
        // Holds for the last three switches of eSwitch, the vertical ones. A new switch added
        // after them would get the insets too.
        if (index >= GLOBAL_LOCK_SWITCH)
        {
            // The picture's insets, scaled as small rectangles at its top-left and lower part.
            const QRect a = cFXGUIIdentity::GetResizedRect(r.mX, 264, 15, 5);
            // This patch ends at the picture's bottom right corner: 47 + 15 = 62 is the width, and
            // 374 + 5 = 379 = 264 + 115 is the lower edge. The 264 and 374 are literals, so moving
            // a vertical row's mY or changing its size means changing them as well.
            const QRect b = cFXGUIIdentity::GetResizedRect(r.mX + 47, 374, 15, 5);
            mSwitches[size_t(index)]->SetOffsets(a.height(), b.width(), b.height(), a.width());
        }
        mSwitches[size_t(index)]->setGeometry(Resized(r));
    }
    // Several taps get the same rectangle on purpose: LEFT_TAP and GLOBAL_LEFT_TAP both sit at
    // 382, 111. ControlsState keeps at most one of each stack visible.
    for (int tap = 0; tap < NUMBER_OF_TAPS; ++tap)
    {
        mTaps[size_t(tap)]->setGeometry(Resized(kTapRects[tap]));
    }
    for (int index = 0; index < NUMBER_OF_NOTE_WIDGETS; ++index)
    {
        mNotes[size_t(index)]->setGeometry(Resized(kNotes[index].mRect));
    }
    for (int index = 0; index < NUMBER_OF_LABELS; ++index)
    {
        mLabels[size_t(index)]->setGeometry(Resized(kLabels[index]));
    }
    // The lights sit in the gaps beside the middle tap, which spans 513 to 513 + 91 = 604.
    // ControlsState doesn't touch them, so they stay visible in every mode.
    mMeters[0]->setGeometry(cFXGUIIdentity::GetResizedRect(474, 137, 26, 26));
    mMeters[1]->setGeometry(cFXGUIIdentity::GetResizedRect(616, 137, 26, 26));
}

// Binds the widgets to the unit's parameters. The delay's own tap drivers have to exist before the
// loop over the global taps, which borrows their interpreters.
void cStereoBeatDelayControlUnit::CreateControls()
{
    // With no unit the tap drivers are not created, which is why TapPressed and BPMChanged test
    // them for null.
    if (GetFXUnit() == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no FX unit, no controls", GetUnitName());
        return;
    }
    const eJVFXProgramType program = ProgramOf(GetFXUnit());
    for (int index = 0; index < NUMBER_OF_ROTARIES; ++index)
    {
        const UBYTE parameter = kRotaries[index].mParameter;
        CreateParameterDriver(parameter, parameter + 1, mRotaries[size_t(index)], nullptr, cUserControl::LINEAR, true);
    }
    CreateTapControls();
    for (const eSwitch which : kSwitchDriverOrder)
    {
        const UBYTE parameter = kSwitches[which].mParameter;
        CreateParameterDriver(parameter, parameter + 1, mSwitches[size_t(which)], nullptr, cUserControl::LINEAR, false);
        // Replaces the evenly spaced default map with one state per 16 units of the parameter's
        // range. For a range of 0x8000 to 0x8010 there is one step, so state 0 is at 0.0 and state
        // 1 at 1.0. ControlsState depends on these states.
        mSwitches[size_t(which)]->SetStateMapForLinearOffsetParam(cFXProgramDefine::GetParameterType(program, parameter));
    }
    for (const eNote which : kNoteDriverOrder)
    {
        const sNoteRow& row = kNotes[which];
        CreateParameterDriver(row.mParameter, row.mNumber, mNotes[size_t(which)], nullptr, cUserControl::LINEAR, false);
        // The same mapping matters more here, as the picture set and the range may differ in size.
        // For a range of 0x8000 to 0x80F0 there are 240 / 16 = 15 steps, so state 3 sits at 3 / 15
        // = 0.2 whatever the number of pictures.
        mNotes[size_t(which)]->SetStateMapForLinearOffsetParam(
            cFXProgramDefine::GetParameterType(program, row.mParameter));
    }
    // Paired by index with the array below: each global tap and the local tap whose time it
    // displays. The linked tap has no global partner.
    const eTap globals[3] = {GLOBAL_LEFT_TAP, GLOBAL_RIGHT_TAP, GLOBAL_BPM_TAP};
    const eTap shown[3] = {LEFT_TAP, RIGHT_TAP, BPM_TAP};
    for (int index = 0; index < 3; ++index)
    {
        const cJVCCFormat* const format = cFXCCFormat::GetJVCCFormat(index == 2 ? kBPMFormat : kMsFormat);
        mTapDrivers[size_t(globals[index])] =
            cFXTapTimer::CreateGlobalTapDriver(*this, mTaps[size_t(globals[index])], index + 1, format);
        // They show this delay's own times.
        cUserControlDriverWrapper* const own = mTapDrivers[size_t(shown[index])];
        // A global tap posts through its own driver but displays the local tap's interpreter. If
        // the local driver could not be made, the widget is given a null interpreter.
        mTaps[size_t(globals[index])]->ConnectToValueInterpreter(own != nullptr ? own->GetValueInterpreter()
                                                                                : nullptr);
    }
}

// Creates the four local tap drivers and chooses what each tap displays. Three of them act on
// LEFT_DELAY_PARAM, told apart by the control numbers 1, 73 and 74, so the left, linked and tempo
// taps all set the same time.
void cStereoBeatDelayControlUnit::CreateTapControls()
{
    mTapDrivers[LEFT_TAP] =
        CreateParameterDriver(LEFT_DELAY_PARAM, 1, mTaps[LEFT_TAP], nullptr, cUserControl::DELTA, true);
    mTapDrivers[LEFT_LINKED_TAP] =
        CreateParameterDriver(LEFT_DELAY_PARAM, 73, mTaps[LEFT_LINKED_TAP], nullptr, cUserControl::DELTA, true);
    mTapDrivers[BPM_TAP] =
        CreateParameterDriver(LEFT_DELAY_PARAM, 74, mTaps[BPM_TAP], cFXCCFormat::GetJVCCFormat(kBPMFormat),
                              cUserControl::DELTA, true);
    mTapDrivers[RIGHT_TAP] =
        CreateParameterDriver(RIGHT_DELAY_PARAM, 2, mTaps[RIGHT_TAP], nullptr, cUserControl::DELTA, true);
    // Looks the driver up at each call, so it must be used after the assignments above; earlier it
    // would yield null.
    const auto interpreter = [this](eTap tap)
    { return mTapDrivers[size_t(tap)] != nullptr ? mTapDrivers[size_t(tap)]->GetValueInterpreter() : nullptr; };
    mTaps[LEFT_TAP]->ConnectToValueInterpreter(interpreter(LEFT_TAP));
    // The linked tap shows the left time, as it sets it.
    mTaps[LEFT_LINKED_TAP]->ConnectToValueInterpreter(interpreter(LEFT_TAP));
    mTaps[RIGHT_TAP]->ConnectToValueInterpreter(interpreter(RIGHT_TAP));
    mTaps[BPM_TAP]->ConnectToValueInterpreter(interpreter(BPM_TAP));
    if (interpreter(BPM_TAP) != nullptr)
    {
        // The tempo tap's interpreter follows the left delay, so a change of that time reaches the
        // note selectors through BPMChanged, whichever control made it.
        connect(interpreter(BPM_TAP), &cValueInterpreterQObject::ValueChanged, this,
                &cStereoBeatDelayControlUnit::BPMChanged);
    }
}

// Gives the limits a tapped time must keep to. Global taps use the common millisecond range; the
// others use the range of the parameter their driver writes, which is the left delay for all but
// RIGHT_TAP. The first test needs the global taps to stay last in eTap.
void cStereoBeatDelayControlUnit::TapRange(eTap tap, UWORD& minimum, UWORD& maximum) const
{
    if (tap >= GLOBAL_LEFT_TAP)
    {
        minimum = cFXTapUtility::GetGlobalMsMin();
        maximum = cFXTapUtility::GetGlobalMsMax();
        return;
    }
    const UBYTE slot = tap == RIGHT_TAP ? RIGHT_DELAY_PARAM : LEFT_DELAY_PARAM;
    const sJVFXParameterType type = cFXProgramDefine::GetParameterType(ProgramOf(GetFXUnit()), slot);
    minimum = type.mMinimum;
    maximum = type.mMaximum;
}

// The common path of all seven taps. Each tap has its own timer, so presses on two different taps
// are never measured against each other.
void cStereoBeatDelayControlUnit::TapPressed(eTap tap, qint64 time)
{
    UWORD minimum = 0;
    UWORD maximum = 0;
    TapRange(tap, minimum, maximum);
    UWORD value = 0;
    // Press has to stay on the left of the test: it records the press even when there is no driver
    // to post to. The value is meaningful when Press returns true, and nothing is posted
    // otherwise.
    if (mTapTimers[size_t(tap)].Press(time, minimum, maximum, value) && mTapDrivers[size_t(tap)] != nullptr)
    {
        mTapDrivers[size_t(tap)]->PostContinuousControllerValue(value);
    }
}

// This slot and the six after it just name their tap. The parameter is long to match the signal,
// and is widened because long has 32 bits on some platforms.
void cStereoBeatDelayControlUnit::LeftTapPressed(long time)
{
    TapPressed(LEFT_TAP, qint64(time));
}
void cStereoBeatDelayControlUnit::LeftLinkedTapPressed(long time)
{
    TapPressed(LEFT_LINKED_TAP, qint64(time));
}
void cStereoBeatDelayControlUnit::RightTapPressed(long time)
{
    TapPressed(RIGHT_TAP, qint64(time));
}
void cStereoBeatDelayControlUnit::BPMTapPressed(long time)
{
    TapPressed(BPM_TAP, qint64(time));
}
void cStereoBeatDelayControlUnit::GlobalLeftTapPressed(long time)
{
    TapPressed(GLOBAL_LEFT_TAP, qint64(time));
}
void cStereoBeatDelayControlUnit::GlobalRightTapPressed(long time)
{
    TapPressed(GLOBAL_RIGHT_TAP, qint64(time));
}
void cStereoBeatDelayControlUnit::GlobalBPMTapPressed(long time)
{
    TapPressed(GLOBAL_BPM_TAP, qint64(time));
}

// When a tap's external controller lets go, its next press starts a new measurement.
void cStereoBeatDelayControlUnit::LeftTapConnectionChanged(bool connected)
{
    // Gaining a connection leaves the timer alone; losing it disarms this tap's timer and no
    // other. The six slots below follow the same rule for their own taps.
    if (!connected)
    {
        mTapTimers[LEFT_TAP].Disarm();
    }
}
void cStereoBeatDelayControlUnit::LeftLinkedTapConnectionChanged(bool connected)
{
    if (!connected)
    {
        mTapTimers[LEFT_LINKED_TAP].Disarm();
    }
}
void cStereoBeatDelayControlUnit::RightTapConnectionChanged(bool connected)
{
    if (!connected)
    {
        mTapTimers[RIGHT_TAP].Disarm();
    }
}
void cStereoBeatDelayControlUnit::BPMTapConnectionChanged(bool connected)
{
    if (!connected)
    {
        mTapTimers[BPM_TAP].Disarm();
    }
}
void cStereoBeatDelayControlUnit::GlobalLeftTapConnectionChanged(bool connected)
{
    if (!connected)
    {
        mTapTimers[GLOBAL_LEFT_TAP].Disarm();
    }
}
void cStereoBeatDelayControlUnit::GlobalRightTapConnectionChanged(bool connected)
{
    if (!connected)
    {
        mTapTimers[GLOBAL_RIGHT_TAP].Disarm();
    }
}
void cStereoBeatDelayControlUnit::GlobalBPMTapConnectionChanged(bool connected)
{
    if (!connected)
    {
        mTapTimers[GLOBAL_BPM_TAP].Disarm();
    }
}

// Passes the tempo that the left delay time amounts to on to the note selectors.
void cStereoBeatDelayControlUnit::BPMChanged()
{
    cUserControlDriverWrapper* const driver = mTapDrivers[BPM_TAP];
    // Null has two sources here: no driver, or an interpreter of another class, as dynamic_cast
    // also returns null for a null pointer. Either way the selectors keep their last tempo.
    const auto* const interpreter =
        driver != nullptr ? dynamic_cast<const cJVCCValueInterpreterQObject*>(driver->GetValueInterpreter()) : nullptr;
    if (interpreter == nullptr)
    {
        return;
    }
    // The current value is taken as the length of a quarter note in milliseconds: 500 ms
    // corresponds to 60000 / 500 = 120 beats per minute.
    const UWORD bpm = cFXTapUtility::MsToBPMQuaterNote(double(interpreter->GetCurrentValue()));
    // Hidden selectors are updated too, so the right tempo is already there when a switch brings
    // them into view.
    for (cFXTapNoteWidget* const note : mNotes)
    {
        note->SetBPM(bpm);
    }
}

// Rearranges the panel from the four switches' current states. It keeps no state of its own and
// sets every stacked widget each time, so it can be run again at any moment and in any order of
// switch changes.
void cStereoBeatDelayControlUnit::ControlsState()
{
    for (const eTap tap : {LEFT_TAP, LEFT_LINKED_TAP, RIGHT_TAP, GLOBAL_LEFT_TAP, GLOBAL_RIGHT_TAP, BPM_TAP,
                           GLOBAL_BPM_TAP})
    {
        // All taps and selectors are asked to let go before anything is hidden, so a control about
        // to disappear isn't left holding its external controller.
        mTaps[size_t(tap)]->PublicRequestDisconnection();
    }
    for (const eNote note : {LEFT_NOTE_WIDGET, LINKED_NOTE_WIDGET, RIGHT_NOTE_WIDGET, LEFT_FRACTION, LINKED_FRACTION,
                             RIGHT_FRACTION})
    {
        mNotes[size_t(note)]->PublicRequestDisconnection();
    }
    // Read once into locals, so all the conditions below work from one consistent set of states.
    const bool bpm = mSwitches[BPM_MS_SWITCH]->GetCurrentState() != 0;
    const bool linked = mSwitches[LINK_SWITCH]->GetCurrentState() != 0;
    const bool global = mSwitches[GLOBAL_LOCK_SWITCH]->GetCurrentState() != 0;
    const bool notes = mSwitches[NOTE_MODE_SWITCH]->GetCurrentState() != 0;
    // The right-hand place shows a second control of the left side when linked.
    ShowIf(mTaps[LEFT_TAP], !bpm && !global);
    // With milliseconds, no global lock and the link on, this and LEFT_TAP are shown and RIGHT_TAP
    // is hidden; with the link off, RIGHT_TAP takes its place. The link has no effect on the
    // global taps below.
    ShowIf(mTaps[LEFT_LINKED_TAP], !bpm && !global && linked);
    ShowIf(mTaps[RIGHT_TAP], !bpm && !global && !linked);
    ShowIf(mTaps[GLOBAL_LEFT_TAP], !bpm && global);
    ShowIf(mTaps[GLOBAL_RIGHT_TAP], !bpm && global);
    ShowIf(mTaps[BPM_TAP], bpm && !global);
    ShowIf(mTaps[GLOBAL_BPM_TAP], bpm && global);
    for (const bool noteSet : {false, true})
    {
        // Each set must be listed left, linked, right in eNote, since the two others are reached
        // by adding 1 and 2. In tempo mode with notes chosen and the link off, the first pass
        // hides all three fractions and the second shows LEFT_NOTE_WIDGET and RIGHT_NOTE_WIDGET.
        const int first = noteSet ? LEFT_NOTE_WIDGET : LEFT_FRACTION;
        const bool set = bpm && notes == noteSet;
        ShowIf(mNotes[size_t(first)], set);
        ShowIf(mNotes[size_t(first + 1)], set && linked);
        ShowIf(mNotes[size_t(first + 2)], set && !linked);
    }
    for (const eLabel label : {LABEL_TAP, LABEL_L, LABEL_R, LABEL_FRACTION, LABEL_NOTE})
    {
        ShowIf(mLabels[size_t(label)], bpm);
    }
    // The switch chooses between fractions and notes, which exist in tempo mode alone. Hiding it
    // doesn't change its state, so the same set returns when tempo mode does.
    ShowIf(mSwitches[NOTE_MODE_SWITCH], bpm);
    ShowIf(mLabels[LABEL_L_TAP], !bpm);
    ShowIf(mLabels[LABEL_R_TAP], !bpm);
}
