/*
 * Builds the touch-screen panel of a delay effect with a left and a right time, and turns touches
 * on its tap fields into delay values. Construction creates the widgets, places them and then
 * binds them to the FX unit's parameters, with constant tables indexed by the panel's enums
 * supplying place, kind and parameter. A touch on a tap field reaches TapPressed, which asks that
 * tap's own timer for a value and posts it through that tap's driver. Several widgets share one
 * place on the screen, so ControlsState reads four switches and decides which of them is visible.
 * Tempo follows the left delay: a change there reaches the note selectors through BPMChanged.
 */
#include "Common/TouchScreen/FXUnits/BucketBrigadeControlUnit.h"

#include "Common/TouchScreen/FXUnits/FX4FigureValueWidget.h"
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

// CreateMeter passes the address of this one value as the meter's step list. Being static, it
// stays valid for the meter's whole life, which a local would not.
const GAIN cBucketBrigadeControlUnit::TAP_METER_STEP = cFXTapUtility::GetTapDelayMeterOnThreshold(eJVFXProgramType(21));

namespace
{
using cPanel = cBucketBrigadeControlUnit;

// The time shown as a tempo.
constexpr eJVFXParameterFormat kBPMFormat = eJVFXParameterFormat(27);
// Only the global left and right taps ask for this format; the panel's own left, linked and right
// taps pass no format to their drivers.
constexpr eJVFXParameterFormat kMsFormat = eJVFXParameterFormat(3);

// A place in unscaled panel coordinates. It has to go through GetResizedRect before it becomes
// widget geometry.
struct sRect
{
    int mX;
    int mY;
    int mWidth;
    int mHeight;
};

// Ties a rotary's place, look and parameter to one index. CreateComponents, LayoutComponents and
// CreateControls all use that index, so moving a row without changing eRotary binds a knob to the
// wrong parameter.
struct sRotaryRow
{
    sRect mRect;
    // Selects the picture only. The size on screen comes from mRect, so a large knob needs both,
    // as the 70 by 70 regeneration row has.
    bool mLarge;
    UWORD mParameter;
};
// In eRotary order.
constexpr sRotaryRow kRotaries[cPanel::NUMBER_OF_ROTARIES] = {
    {{49, 65, 60, 60}, false, cPanel::INPUT_LOW_CUT},  {{227, 65, 60, 60}, false, cPanel::INPUT_HIGH_CUT},
    {{137, 173, 60, 60}, false, cPanel::WIDTH},        {{901, 95, 60, 60}, false, cPanel::LOW_DAMPING},
    {{1020, 95, 60, 60}, false, cPanel::HIGH_DAMPING}, {{785, 231, 70, 70}, true, cPanel::REGENERATION}};

// Decides two things that must agree: the image set picked in CreateComponents and the insets
// worked out in LayoutComponents.
enum eSwitchKind
{
    VERTICAL_TWO,
    VERTICAL_THREE,
    SQUARE
};
struct sSwitchRow
{
    sRect mRect;
    eSwitchKind mKind;
    // CreateControls narrows this to UBYTE when it looks up the parameter type, so ids must stay
    // below 256; 256 itself would look up parameter 0.
    UWORD mParameter;
};
// In eSwitch order.
constexpr sSwitchRow kSwitches[cPanel::NUMBER_OF_SWITCHES] = {
    {{409, 307, 61, 62}, VERTICAL_TWO, cPanel::LOCK_GLOBAL},
    {{522, 307, 61, 62}, VERTICAL_TWO, cPanel::NOTE_MODE},
    {{635, 307, 61, 62}, VERTICAL_TWO, cPanel::BPM_MS_MODE},
    {{892, 248, 51, 80}, VERTICAL_THREE, cPanel::LEFT_EQ_MODE},
    {{1044, 248, 51, 80}, VERTICAL_THREE, cPanel::RIGHT_EQ_MODE},
    {{515, 87, 70, 45}, SQUARE, cPanel::LINK},
    {{788, 104, 70, 45}, SQUARE, cPanel::DISTORTION}};

// In eTap order.
constexpr sRect kTapRects[cPanel::NUMBER_OF_TAPS] = {{383, 176, 100, 66}, {607, 176, 100, 66}, {607, 176, 100, 66},
                                                     {500, 176, 100, 66}, {383, 176, 100, 66}, {607, 176, 100, 66},
                                                     {500, 176, 100, 66}};

// Rows come in two groups of three, fractions and then notes. Within a group the order is left,
// left shown in the right-hand place while linked, and right; ControlsState relies on this order
// for its index arithmetic.
struct sNoteRow
{
    sRect mRect;
    UWORD mParameter;
    // Handed to CreateParameterDriver beside the parameter. It differs in each row, even where
    // rows drive the same parameter: LEFT_NOTE appears four times, with 159, 231, 15 and 87.
    int mNumber;
};
// In eNote order.
constexpr sNoteRow kNotes[cPanel::NUMBER_OF_NOTE_WIDGETS] = {
    {{404, 159, 68, 108}, cPanel::LEFT_NOTE, 159},  {{628, 159, 68, 108}, cPanel::LEFT_NOTE, 231},
    {{628, 159, 68, 108}, cPanel::RIGHT_NOTE, 160}, {{404, 159, 68, 108}, cPanel::LEFT_NOTE, 15},
    {{628, 159, 68, 108}, cPanel::LEFT_NOTE, 87},   {{628, 159, 68, 108}, cPanel::RIGHT_NOTE, 16}};

// In eLabel order.
constexpr sRect kLabels[cPanel::NUMBER_OF_LABELS] = {
    {433, 142, 9, 11},  {651, 142, 10, 11}, {413, 142, 48, 11}, {636, 142, 50, 11}, {534, 142, 31, 11},
    {488, 227, 27, 12}, {711, 227, 27, 12}, {527, 251, 37, 11}, {572, 310, 11, 19}, {572, 344, 10, 20}};

QRect Resized(const sRect& rect)
{
    return cFXGUIIdentity::GetResizedRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

// Picks the widget class in CreateTaps. Every tap other than the two BPM ones counts as
// four-figure, so a newly added tap gets that widget unless it is excluded here.
bool IsFourFigure(int tap)
{
    return tap != cPanel::BPM_TAP && tap != cPanel::GLOBAL_BPM_TAP;
}

// Falls back to program type 0 without a unit. TapRange needs this because the tap signals are
// connected even when CreateControls has stopped early for lack of a unit.
eJVFXProgramType ProgramOf(const cFXUnit* unit)
{
    return eJVFXProgramType(unit != nullptr ? unit->GetProgramType() : 0);
}
} // namespace

// The order of the calls matters: LayoutComponents dereferences the widgets that CreateComponents
// stores, and CreateControls attaches drivers to those same widgets.
cBucketBrigadeControlUnit::cBucketBrigadeControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_BUCKET_BRIGADE)
{
    CreateBackgroundPixmap(cFXImages::Current().GetBucketBrigadeFXUnitBackground());
    CreateComponents();
    LayoutComponents();
    CreateControls();
}

// The panel is the Qt parent of its widgets, so they are deleted along with it and none is deleted
// by hand here.
cBucketBrigadeControlUnit::~cBucketBrigadeControlUnit() = default;

void cBucketBrigadeControlUnit::CreateComponents()
{
    cFXGUIFontManager* const fonts = cFXGUIFontManager::Instance();
    CreateCommonComponents(fonts->mBucketBrigadeSourceNameStyle,
                           fonts->mBucketBrigadeLibraryStyle);
    cFXImages& images = cFXImages::Current();
    for (int index = 0; index < NUMBER_OF_ROTARIES; ++index)
    {
        cRotaryWidget* const rotary = new cRotaryWidget(GetFlags(), this);
        rotary->SetAffinePotImages(kRotaries[index].mLarge ? images.GetBucketBrigadeLargeTFTControlAffinePot()
                                                           : images.GetBucketBrigadeSmallTFTControlAffinePot(),
                                   false);
        mRotaries[size_t(index)] = rotary;
    }
    for (int index = 0; index < NUMBER_OF_SWITCHES; ++index)
    {
        cSwitchImages* const set = kSwitches[index].mKind == VERTICAL_TWO ? images.GetBucketBrigadeVerticalTwoSwitch()
                                   : kSwitches[index].mKind == VERTICAL_THREE
                                       ? images.GetBucketBrigadeVerticalThreeSwitch()
                                       : images.GetBucketBrigadeSquareSwitch();
        mSwitches[size_t(index)] = new cUserControlSwitch(set, GetFlags(), this);
    }
    mSwitches[BPM_MS_SWITCH]->SetInverted(true);
    CreateTaps();
    CreateNotesLabelsAndMeters();
    // Only these four switches affect which widgets are visible. The connection is queued, so
    // ControlsState runs from the event loop after the switch has finished emitting its signal,
    // not in the middle of its state change.
    for (const eSwitch which : {LOCK_GLOBAL_SWITCH, BPM_MS_SWITCH, NOTE_MODE_SWITCH, LINK_SWITCH})
    {
        connect(mSwitches[size_t(which)], &cUserControlSwitch::StateChangedSignal, this,
                &cBucketBrigadeControlUnit::ControlsState, Qt::QueuedConnection);
    }
    // Sets the first visibility; without it, widgets that share a place would all show at once. It
    // must stay after CreateTaps and CreateNotesLabelsAndMeters, since it dereferences every tap,
    // note and label.
    ControlsState();
}

// Creates one widget per tap and connects it to the two slots at the same index in the tables
// below. Both tables must keep eTap order, otherwise a touch on one field would feed another tap's
// timer and driver.
void cBucketBrigadeControlUnit::CreateTaps()
{
    const sFontStyle& style = cFXGUIFontManager::Instance()->mBucketBrigadeValueStyle;
    sValueWidgetImages* const images = cFXImages::Current().GetBucketBrigadeTapImages();
    typedef void (cBucketBrigadeControlUnit::*tPressed)(long);
    typedef void (cBucketBrigadeControlUnit::*tConnection)(bool);
    static constexpr tPressed kPressed[NUMBER_OF_TAPS] = {
        &cBucketBrigadeControlUnit::LeftTapPressed,       &cBucketBrigadeControlUnit::LeftLinkedTapPressed,
        &cBucketBrigadeControlUnit::RightTapPressed,      &cBucketBrigadeControlUnit::BPMTapPressed,
        &cBucketBrigadeControlUnit::GlobalLeftTapPressed, &cBucketBrigadeControlUnit::GlobalRightTapPressed,
        &cBucketBrigadeControlUnit::GlobalBPMTapPressed};
    static constexpr tConnection kConnection[NUMBER_OF_TAPS] = {
        &cBucketBrigadeControlUnit::LeftTapConnectionChanged,
        &cBucketBrigadeControlUnit::LeftLinkedTapConnectionChanged,
        &cBucketBrigadeControlUnit::RightTapConnectionChanged,
        &cBucketBrigadeControlUnit::BPMTapConnectionChanged,
        &cBucketBrigadeControlUnit::GlobalLeftTapConnectionChanged,
        &cBucketBrigadeControlUnit::GlobalRightTapConnectionChanged,
        &cBucketBrigadeControlUnit::GlobalBPMTapConnectionChanged};
    for (int tap = 0; tap < NUMBER_OF_TAPS; ++tap)
    {
        cValueWidgetBase* widget = nullptr;
        if (IsFourFigure(tap))
        {
            auto* const figures = new cFX4FigureValueWidget(style, images, GetFlags(), this);
            figures->SetCellAlignment(cUIUtility::ALIGN_RIGHT, 6);
            widget = figures;
        }
        else
        {
            widget = new cValueWidget(style, style, images, GetFlags(), this);
        }
        widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // A touch taps: it never drags the time nor lets go of an external
        // controller.
        widget->SetDontToggleConnection(true);
        // Needed for the tap timing: MousePressTime, connected below, carries the press time that
        // the timers work from.
        widget->SetReportMousePressTimes(true);
        widget->SetMouseMoveControlEnabled(false);
        connect(widget, &cValueWidgetBase::MousePressTime, this, kPressed[tap]);
        connect(widget, &cUserControl::ConnectionChanged, this, kConnection[tap]);
        mTaps[size_t(tap)] = widget;
    }
}

void cBucketBrigadeControlUnit::CreateNotesLabelsAndMeters()
{
    cFXImages& images = cFXImages::Current();
    for (int index = 0; index < NUMBER_OF_NOTE_WIDGETS; ++index)
    {
        cFXTapNoteWidget* const note = new cFXTapNoteWidget(GetFlags(), this);
        // Indices below LEFT_NOTE_WIDGET are the fraction selectors and the rest are the note
        // selectors, the same split that ControlsState uses to show one group and hide the other.
        note->Init(index < LEFT_NOTE_WIDGET ? images.GetBucketBrigadeFractionImages()
                                            : images.GetBucketBrigadeNoteImages(),
                   false);
        mNotes[size_t(index)] = note;
    }
    // Must stay in eLabel order, as kLabels does, because picture and place are matched by index
    // alone. The ms picture appears twice, once for each side.
    const QImage pictures[NUMBER_OF_LABELS] = {
        images.GetBucketBrigadeLabel_L(),        images.GetBucketBrigadeLabel_R(),
        images.GetBucketBrigadeLabel_L_TAP(),    images.GetBucketBrigadeLabel_R_TAP(),
        images.GetBucketBrigadeLabel_TAP(),      images.GetBucketBrigadeLabel_ms(),
        images.GetBucketBrigadeLabel_ms(),       images.GetBucketBrigadeLabel_BPM(),
        images.GetBucketBrigadeLabel_Fraction(), images.GetBucketBrigadeLabel_Note()};
    for (int index = 0; index < NUMBER_OF_LABELS; ++index)
    {
        cImageWidget* const label = new cImageWidget(this);
        label->SetImage(pictures[index], cImageWidget::STRETCH_TO_WIDGET);
        mLabels[size_t(index)] = label;
    }
    CreateMeter(0);
    CreateMeter(1);
}

// Builds one tap meter, side 0 being left and any other value right, and links its driver to the
// metering source for this unit. The side also indexes mMeters and mMeterDrivers.
void cBucketBrigadeControlUnit::CreateMeter(int side)
{
    cMeterWidget* const meter = new cMeterWidget(this);
    meter->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    meter->SetStepped(NUMBER_OF_TAP_METER_STEPS, &TAP_METER_STEP, cBasicMeterWidget::eAlignment(0));
    meter->Init(-12288, 0, cMeterWidget::eMeterStyle(1), cFXImages::Current().GetBucketBrigadeMeterImages(), 4608);
    mMeters[size_t(side)] = meter;
    char name[kNameLength];
    const UBYTE unitNumber = GetFXUnit() != nullptr ? GetFXUnit()->GetFXUnitNumber() : 0;
    // The name counts units from one while GetParamPoint below takes the number from zero: unit 0
    // is named "1 Left Tap Meter" after the unit name, but is metered as 0.
    const int written = std::snprintf(name, sizeof(name), side == 0 ? "%s %d Left Tap Meter" : "%s %d Right Tap Meter",
                                      GetUnitName(), int(unitNumber) + 1);
    // snprintf returns the length the whole name needs, without the terminator, so a result equal
    // to the buffer size already means a cut. With 8 bytes, a return of 8 means that only 7
    // characters were kept. A cut name is traced and still used.
    if (written < 0 || written >= int(sizeof(name)))
    {
        DEBUG_ERR_TRACE("FX panel meter name cut: %s", name);
    }
    // Kept in a local so that the text passed to the driver's constructor stays valid throughout
    // that call.
    const sScreenObjectName prefixed = ApplyPrefix(GetPosition(), name);
    cMeterWidgetDriverWrapper* const driver =
        new cMeterWidgetDriverWrapper(meter, prefixed.Text(), 32767, -384, false, 0);
    driver->SetAttackAndDecayStep(32767, -32767);
    const std::string source = cUIManagerHolder::GetStageBoxPrefix() + "Metering Repeater";
    driver->Link(source.c_str(), cMeteringUtility::GetParamPoint(eMeterType(side == 0 ? 31 : 32), unitNumber), 0);
    mMeterDrivers[size_t(side)] = driver;
}

void cBucketBrigadeControlUnit::LayoutComponents()
{
    // The name display and the library scroller may be absent, so they are tested; the widgets
    // created by this class are used without a test.
    if (GetReceivePointNameDisplay() != nullptr)
    {
        GetReceivePointNameDisplay()->setGeometry(cFXGUIIdentity::GetResizedRect(77, 339, 191, 28));
    }
    if (GetLibraryScroller() != nullptr)
    {
        GetLibraryScroller()->setGeometry(cFXGUIIdentity::GetResizedRect(77, 299, 191, 28));
    }
    for (int index = 0; index < NUMBER_OF_ROTARIES; ++index)
    {
        mRotaries[size_t(index)]->setGeometry(Resized(kRotaries[index].mRect));
    }
    for (int index = 0; index < NUMBER_OF_SWITCHES; ++index)
    {
        const sRect& r = kSwitches[index].mRect;
        // The picture's insets, scaled as rectangles at the switch's corners.
        const int side = kSwitches[index].mKind == VERTICAL_TWO ? 10 : 5;
        // A two-way switch is inset by 10 at the sides and 0 at top and bottom, the other kinds by
        // 5 all round. For the switch at 409, 307 sized 61 by 62, the corner rectangles start at
        // 409, 307 and at 460, 369, each 10 wide and 0 high.
        const int top = kSwitches[index].mKind == VERTICAL_TWO ? 0 : 5;
        const QRect topLeft = cFXGUIIdentity::GetResizedRect(r.mX, r.mY, side, top);
        const QRect bottomRight =
            cFXGUIIdentity::GetResizedRect(r.mX + r.mWidth - side, r.mY + r.mHeight - top, side, top);
        // The offsets go in as top, right, bottom, left, each taken from the scaled rectangle of
        // its own corner.
        mSwitches[size_t(index)]->SetOffsets(topLeft.height(), bottomRight.width(), bottomRight.height(),
                                             topLeft.width());
        mSwitches[size_t(index)]->setGeometry(Resized(r));
    }
    // Places repeat on purpose: the linked, right and global right taps all sit at 607, 176.
    // ControlsState must leave just one widget visible at each place.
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
    mMeters[0]->setGeometry(cFXGUIIdentity::GetResizedRect(426, 95, 24, 24));
    mMeters[1]->setGeometry(cFXGUIIdentity::GetResizedRect(649, 95, 24, 24));
}

void cBucketBrigadeControlUnit::CreateControls()
{
    // Without a unit the panel still shows and switches its modes, but no parameter drivers are
    // made. The null tests in TapPressed and CreateGlobalTapControls therefore depend on the
    // mTapDrivers entries starting out null.
    if (GetFXUnit() == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no FX unit, no controls", GetUnitName());
        return;
    }
    const eJVFXProgramType program = ProgramOf(GetFXUnit());
    for (int index = 0; index < NUMBER_OF_ROTARIES; ++index)
    {
        CreateParameterDriver(kRotaries[index].mParameter, mRotaries[size_t(index)], true);
    }
    for (int index = 0; index < NUMBER_OF_SWITCHES; ++index)
    {
        CreateParameterDriver(kSwitches[index].mParameter, mSwitches[size_t(index)], false);
        mSwitches[size_t(index)]->SetStateMapForLinearOffsetParam(
            cFXProgramDefine::GetParameterType(program, UBYTE(kSwitches[index].mParameter)));
    }
    for (int index = 0; index < NUMBER_OF_NOTE_WIDGETS; ++index)
    {
        CreateParameterDriver(kNotes[index].mParameter, kNotes[index].mNumber, mNotes[size_t(index)], nullptr,
                              cUserControl::LINEAR, false);
        mNotes[size_t(index)]->SetStateMapForLinearOffsetParam(
            cFXProgramDefine::GetParameterType(program, UBYTE(kNotes[index].mParameter)));
    }
    // The own taps come first, because CreateGlobalTapControls reads their drivers to find the
    // values the global taps display.
    CreateTapControls();
    CreateGlobalTapControls();
}

// Three taps drive the single LEFT_DELAY parameter, each through its own driver with its own
// number: 1, 73 and 74. All the drivers are made before any interpreter is fetched from them.
void cBucketBrigadeControlUnit::CreateTapControls()
{
    mTapDrivers[LEFT_TAP] = CreateParameterDriver(LEFT_DELAY, 1, mTaps[LEFT_TAP], nullptr, cUserControl::DELTA, true);
    mTapDrivers[LEFT_LINKED_TAP] =
        CreateParameterDriver(LEFT_DELAY, 73, mTaps[LEFT_LINKED_TAP], nullptr, cUserControl::DELTA, true);
    mTapDrivers[BPM_TAP] =
        CreateParameterDriver(LEFT_DELAY, 74, mTaps[BPM_TAP], cFXCCFormat::GetJVCCFormat(kBPMFormat),
                              cUserControl::DELTA, true);
    mTapDrivers[RIGHT_TAP] =
        CreateParameterDriver(RIGHT_DELAY, 2, mTaps[RIGHT_TAP], nullptr, cUserControl::DELTA, true);
    const auto interpreter = [this](eTap tap)
    { return mTapDrivers[size_t(tap)] != nullptr ? mTapDrivers[size_t(tap)]->GetValueInterpreter() : nullptr; };
    mTaps[LEFT_TAP]->ConnectToValueInterpreter(interpreter(LEFT_TAP));
    // The linked tap shows the left time, as it sets it.
    mTaps[LEFT_LINKED_TAP]->ConnectToValueInterpreter(interpreter(LEFT_TAP));
    mTaps[RIGHT_TAP]->ConnectToValueInterpreter(interpreter(RIGHT_TAP));
    mTaps[BPM_TAP]->ConnectToValueInterpreter(interpreter(BPM_TAP));
    // The BPM tap's driver follows the left delay, so this connection keeps the note selectors'
    // tempo in step when that delay changes.
    if (interpreter(BPM_TAP) != nullptr)
    {
        connect(interpreter(BPM_TAP), &cValueInterpreterQObject::ValueChanged, this,
                &cBucketBrigadeControlUnit::BPMChanged);
    }
}

// Gives the three global taps drivers numbered 1 for left, 2 for right and 3 for BPM. A touch
// posts through the global driver, while the figure shown comes from the matching own tap.
void cBucketBrigadeControlUnit::CreateGlobalTapControls()
{
    const eTap taps[3] = {GLOBAL_LEFT_TAP, GLOBAL_RIGHT_TAP, GLOBAL_BPM_TAP};
    const eTap shown[3] = {LEFT_TAP, RIGHT_TAP, BPM_TAP};
    for (int index = 0; index < 3; ++index)
    {
        const cJVCCFormat* const format = cFXCCFormat::GetJVCCFormat(index == 2 ? kBPMFormat : kMsFormat);
        mTapDrivers[size_t(taps[index])] =
            cFXTapTimer::CreateGlobalTapDriver(*this, mTaps[size_t(taps[index])], index + 1, format);
        // They show this delay's own times.
        cUserControlDriverWrapper* const own = mTapDrivers[size_t(shown[index])];
        mTaps[size_t(taps[index])]->ConnectToValueInterpreter(own != nullptr ? own->GetValueInterpreter() : nullptr);
    }
}

// Finds the limits within which a tapped time must fall. The comparison relies on the global taps
// being the last entries of eTap. The linked and BPM taps use the left delay's range, since that
// is the parameter their drivers set.
void cBucketBrigadeControlUnit::TapRange(eTap tap, UWORD& minimum, UWORD& maximum) const
{
    if (tap >= GLOBAL_LEFT_TAP)
    {
        minimum = cFXTapUtility::GetGlobalMsMin();
        maximum = cFXTapUtility::GetGlobalMsMax();
        return;
    }
    const UBYTE slot = UBYTE(tap == RIGHT_TAP ? RIGHT_DELAY : LEFT_DELAY);
    const sJVFXParameterType type = cFXProgramDefine::GetParameterType(ProgramOf(GetFXUnit()), slot);
    minimum = type.mMinimum;
    maximum = type.mMaximum;
}

void cBucketBrigadeControlUnit::TapPressed(eTap tap, qint64 time)
{
    UWORD minimum = 0;
    UWORD maximum = 0;
    TapRange(tap, minimum, maximum);
    UWORD value = 0;
    // Press is called before the driver is tested, so the timer sees each touch even when there is
    // nothing to post to. Nothing is posted unless Press reports that it has filled in a value.
    if (mTapTimes[size_t(tap)].Press(time, minimum, maximum, value) && mTapDrivers[size_t(tap)] != nullptr)
    {
        mTapDrivers[size_t(tap)]->PostContinuousControllerValue(value);
    }
}

// Losing the connection disarms this tap's timer, so timing does not carry on across the break.
// Gaining a connection changes nothing.
void cBucketBrigadeControlUnit::TapConnectionChanged(eTap tap, bool connected)
{
    if (!connected)
    {
        mTapTimes[size_t(tap)].Disarm();
    }
}

// The connected signal carries a time but not which tap sent it, so each tap has a small slot that
// supplies its own index. The same holds for the ConnectionChanged slots further down.
void cBucketBrigadeControlUnit::LeftTapPressed(long time)
{
    TapPressed(LEFT_TAP, qint64(time));
}
void cBucketBrigadeControlUnit::LeftLinkedTapPressed(long time)
{
    TapPressed(LEFT_LINKED_TAP, qint64(time));
}
void cBucketBrigadeControlUnit::RightTapPressed(long time)
{
    TapPressed(RIGHT_TAP, qint64(time));
}
void cBucketBrigadeControlUnit::BPMTapPressed(long time)
{
    TapPressed(BPM_TAP, qint64(time));
}
void cBucketBrigadeControlUnit::GlobalLeftTapPressed(long time)
{
    TapPressed(GLOBAL_LEFT_TAP, qint64(time));
}
void cBucketBrigadeControlUnit::GlobalRightTapPressed(long time)
{
    TapPressed(GLOBAL_RIGHT_TAP, qint64(time));
}
void cBucketBrigadeControlUnit::GlobalBPMTapPressed(long time)
{
    TapPressed(GLOBAL_BPM_TAP, qint64(time));
}
void cBucketBrigadeControlUnit::LeftTapConnectionChanged(bool connected)
{
    TapConnectionChanged(LEFT_TAP, connected);
}
void cBucketBrigadeControlUnit::LeftLinkedTapConnectionChanged(bool connected)
{
    TapConnectionChanged(LEFT_LINKED_TAP, connected);
}
void cBucketBrigadeControlUnit::RightTapConnectionChanged(bool connected)
{
    TapConnectionChanged(RIGHT_TAP, connected);
}
void cBucketBrigadeControlUnit::BPMTapConnectionChanged(bool connected)
{
    TapConnectionChanged(BPM_TAP, connected);
}
void cBucketBrigadeControlUnit::GlobalLeftTapConnectionChanged(bool connected)
{
    TapConnectionChanged(GLOBAL_LEFT_TAP, connected);
}
void cBucketBrigadeControlUnit::GlobalRightTapConnectionChanged(bool connected)
{
    TapConnectionChanged(GLOBAL_RIGHT_TAP, connected);
}
void cBucketBrigadeControlUnit::GlobalBPMTapConnectionChanged(bool connected)
{
    TapConnectionChanged(GLOBAL_BPM_TAP, connected);
}

// Converts the left delay into a quarter-note tempo, for example 500 ms into 120 BPM, and gives it
// to every note widget. Hidden ones are included, so a later mode change shows selectors that are
// already up to date.
void cBucketBrigadeControlUnit::BPMChanged()
{
    cUserControlDriverWrapper* const driver = mTapDrivers[BPM_TAP];
    // The cast gives null both for a missing interpreter and for one of another type; in either
    // case the selectors keep their last tempo.
    const auto* const interpreter =
        driver != nullptr ? dynamic_cast<const cJVCCValueInterpreterQObject*>(driver->GetValueInterpreter()) : nullptr;
    if (interpreter == nullptr)
    {
        return;
    }
    const UWORD bpm = cFXTapUtility::MsToBPMQuaterNote(double(interpreter->GetCurrentValue()));
    for (cFXTapNoteWidget* const note : mNotes)
    {
        note->SetBPM(bpm);
    }
}

// Hides before showing, because the pairs passed here share one place and should not be visible
// together.
void cBucketBrigadeControlUnit::ShowOnly(QWidget* shown, QWidget* hidden)
{
    hidden->hide();
    shown->show();
}

// Recomputes the visibility of all mode-dependent widgets from the current switch states, so it
// can be called at any time after creation and does not depend on the previous mode.
void cBucketBrigadeControlUnit::ControlsState()
{
    // Touches are set not to toggle the connection of a tap, so a change of mode asks for the
    // release here. Every tap and note is asked, including those that stay visible.
    for (cValueWidgetBase* const tap : mTaps)
    {
        tap->PublicRequestDisconnection();
    }
    for (cFXTapNoteWidget* const note : mNotes)
    {
        note->PublicRequestDisconnection();
    }
    const bool bpm = mSwitches[BPM_MS_SWITCH]->GetCurrentState() != 0;
    const bool linked = mSwitches[LINK_SWITCH]->GetCurrentState() != 0;
    const bool global = mSwitches[LOCK_GLOBAL_SWITCH]->GetCurrentState() != 0;
    const bool notes = mSwitches[NOTE_MODE_SWITCH]->GetCurrentState() != 0;
    // These two lists together cover all ten labels without overlap. A new label has to join one
    // of them, or it would stay visible in both modes.
    const eLabel msLabels[] = {LABEL_L_TAP, LABEL_R_TAP, LABEL_MS_LEFT, LABEL_MS_RIGHT};
    const eLabel bpmLabels[] = {LABEL_TAP, LABEL_BPM, LABEL_L, LABEL_R, LABEL_FRACTION, LABEL_NOTE};
    if (bpm)
    {
        for (const eTap tap : {LEFT_TAP, LEFT_LINKED_TAP, RIGHT_TAP, GLOBAL_LEFT_TAP, GLOBAL_RIGHT_TAP})
        {
            mTaps[size_t(tap)]->hide();
        }
        for (const eLabel label : msLabels)
        {
            mLabels[size_t(label)]->hide();
        }
        // In BPM mode one tap field serves both sides, so the link switch has no effect on it and
        // only the lock-global switch chooses between the pair.
        ShowOnly(mTaps[size_t(global ? GLOBAL_BPM_TAP : BPM_TAP)], mTaps[size_t(global ? BPM_TAP : GLOBAL_BPM_TAP)]);
        // The selectors of the mode shown; the other mode's three hidden.
        const int first = notes ? LEFT_NOTE_WIDGET : LEFT_FRACTION;
        const int other = notes ? LEFT_FRACTION : LEFT_NOTE_WIDGET;
        for (int index = 0; index < 3; ++index)
        {
            mNotes[size_t(other + index)]->hide();
        }
        mNotes[size_t(first)]->show();
        // The left selector is always the group's first. With link on, the right-hand place gets
        // offset 1, which drives LEFT_NOTE; with link off it gets offset 2, which drives
        // RIGHT_NOTE.
        ShowOnly(mNotes[size_t(first + (linked ? 1 : 2))], mNotes[size_t(first + (linked ? 2 : 1))]);
        for (const eLabel label : bpmLabels)
        {
            mLabels[size_t(label)]->show();
        }
        mSwitches[NOTE_MODE_SWITCH]->show();
        return;
    }
    for (const eTap tap : {BPM_TAP, GLOBAL_BPM_TAP})
    {
        mTaps[size_t(tap)]->hide();
    }
    for (cFXTapNoteWidget* const note : mNotes)
    {
        note->hide();
    }
    for (const eLabel label : bpmLabels)
    {
        mLabels[size_t(label)]->hide();
    }
    mSwitches[NOTE_MODE_SWITCH]->hide();
    // With global on, both global taps show whatever the link switch says, as there is no linked
    // version of them.
    if (global)
    {
        for (const eTap tap : {LEFT_TAP, LEFT_LINKED_TAP, RIGHT_TAP})
        {
            mTaps[size_t(tap)]->hide();
        }
        mTaps[GLOBAL_LEFT_TAP]->show();
        mTaps[GLOBAL_RIGHT_TAP]->show();
    }
    else
    {
        mTaps[GLOBAL_LEFT_TAP]->hide();
        mTaps[GLOBAL_RIGHT_TAP]->hide();
        mTaps[LEFT_TAP]->show();
        // Linked, the right-hand place holds the field that shows and sets the left delay, so both
        // sides read the same; unlinked, it holds the right delay's own field.
        ShowOnly(mTaps[size_t(linked ? LEFT_LINKED_TAP : RIGHT_TAP)],
                 mTaps[size_t(linked ? RIGHT_TAP : LEFT_LINKED_TAP)]);
    }
    for (const eLabel label : msLabels)
    {
        mLabels[size_t(label)]->show();
    }
}
