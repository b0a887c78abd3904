/*
 * Builds an effect panel from child widgets, places them and ties them to the parameters and meter
 * slots of an FX unit. The constructor depends on its order: CreateComponents fills the widget
 * arrays, LayoutComponents dereferences them to set geometry, and CreateControls hands the
 * finished widgets to drivers. From then on the In and link switches steer the panel: their state
 * signals lead to LinkSwitch, which swaps the two lower rows, and to the slots that show or hide
 * the fades. These slots read the switches' current states, so the panel keeps no link flag of its
 * own that could drift from them.
 */
#include "Common/TouchScreen/FXUnits/TransientControllerControlUnit.h"

#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

#include "Common/MeteringUtility.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/MeterLEDWidgets.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"

#include <cstdio>
#include <string>

// The header gives this step as -3 dB, so the table counts 256 units to the decibel. Raising
// NUMBER_OF_METER_STEPS without adding a value here would still compile and leave the extra steps
// at zero.
const SWORD cTransientControllerControlUnit::METER_STEP[NUMBER_OF_METER_STEPS] = {-768};

namespace
{
using cPanel = cTransientControllerControlUnit;

// A plain aggregate of x, y, width and height, so that the tables below can be constexpr. The
// numbers are design coordinates and go through Resized before a widget gets them.
struct sRect
{
    int mX;
    int mY;
    int mWidth;
    int mHeight;
};

QRect Resized(const sRect& rect)
{
    return cFXGUIIdentity::GetResizedRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

// A row's design rectangles, in ePot order, then Tran/Cont and In; the lower rows lie 174 to 193
// below the upper one, so each is given in full.
struct sRowRects
{
    sRect mPots[cPanel::NUMBER_OF_POTS];
    sRect mTranCont;
    sRect mIn;
};
constexpr sRowRects kUpperRow = {{{430, 74, 70, 70}, {540, 64, 90, 90}, {669, 64, 90, 90}, {800, 74, 70, 70}},
                                 {935, 69, 111, 80},
                                 {302, 83, 64, 64}};
// Used for both the linked and the right row, which therefore lie exactly on top of each other;
// LinkSwitch keeps one of them hidden.
constexpr sRowRects kLowerRow = {{{430, 248, 70, 70}, {540, 238, 90, 90}, {669, 238, 90, 90}, {800, 248, 70, 70}},
                                 {935, 242, 111, 80},
                                 {302, 262, 64, 64}};

// mRed picks the widget class in CreateMeters: true makes a one-step cMeterWidget, false a
// cMultiLEDWidget. A type occurs once with each, so a red LED and a multi LED share one meter
// slot: meters 1 and 3 both show type 31.
struct sMeterRow
{
    bool mRed;
    UBYTE mMeterType;
    sRect mRect;
};
// Meters 1 to 8: the lower row's always show meter types 32 and 34, whatever the link.
constexpr sMeterRow kMeters[cPanel::NUMBER_OF_METERS] = {
    {true, 31, {383, 63, 23, 23}},  {true, 32, {383, 238, 23, 23}},  {false, 31, {383, 88, 23, 23}},
    {false, 32, {383, 268, 23, 23}}, {true, 33, {891, 63, 23, 23}},  {true, 34, {891, 238, 23, 23}},
    {false, 33, {891, 88, 23, 23}},  {false, 34, {891, 268, 23, 23}}};

// Indexed by eFade. The last two are equal because the two lower rows share their place. The fades
// start at x 263, to the right of the link switch, which ends at 124 + 64 = 188, so shading the
// lower row leaves that switch uncovered.
constexpr sRect kFades[cPanel::NUMBER_OF_FADES] = {{263, 36, 819, 136}, {263, 209, 819, 136}, {263, 209, 819, 136}};

// Without a unit this gives program type 0 instead of dereferencing null.
eJVFXProgramType ProgramOf(const cFXUnit* unit)
{
    return eJVFXProgramType(unit != nullptr ? unit->GetProgramType() : 0);
}
} // namespace

cTransientControllerControlUnit::cTransientControllerControlUnit(const char* controlName, cFormBase* parentForm,
                                                                 cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_TRANSIENT)
{
    SetHelpTag(QStringLiteral("FXTransientController"));
    CreateBackgroundPixmap(cFXImages::Current().GetTransientFXUnitBackground());
    CreateComponents();
    LayoutComponents();
    CreateControls();
}

// The raw widget pointers need no delete here: the widgets were created with this panel as their
// parent, and Qt deletes children with it.
cTransientControllerControlUnit::~cTransientControllerControlUnit() = default;

// Takes the panel's numbering from 1, one above the array index: 3 returns mMeters[2], the multi
// LED of the upper row's first pair. 0, 9 or anything else out of range returns null, so callers
// must check.
cMeterWidgetBase* cTransientControllerControlUnit::GetMeter(int number) const
{
    return number >= 1 && number <= NUMBER_OF_METERS ? mMeters[size_t(number - 1)] : nullptr;
}

// Creation order is also stacking order, as Qt puts later siblings on top. The fades come after
// the rows and meters so that they cover them; a widget added after the fades would stay bright in
// a shaded row.
void cTransientControllerControlUnit::CreateComponents()
{
    cFXGUIFontManager* const fonts = cFXGUIFontManager::Instance();
    CreateCommonComponents(fonts->mTransientControllerSourceNameStyle, fonts->mTransientControllerLibraryStyle);
    for (sRow& row : mRows)
    {
        CreateRow(row);
    }
    mLinkSwitch = new cUserControlSwitch(cFXImages::Current().GetTransientYellowSwitch(), GetFlags(), this);
    CreateMeters();
    for (size_t fade = 0; fade < mFades.size(); ++fade)
    {
        cImageWidget* const widget = new cImageWidget(this);
        widget->SetImage(cFXImages::Current().GetTransientPanelFade(), cImageWidget::STRETCH_TO_WIDGET);
        // A shaded row can still be touched.
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget->hide();
        mFades[fade] = widget;
    }
    // Automatic connections: the switches signal on the GUI thread, so the rows and fades change
    // there, whichever thread moved the switch.
    connect(mLinkSwitch, &cUserControlSwitch::StateChangedSignal, this, &cTransientControllerControlUnit::LinkSwitch);
    connect(mRows[UPPER_ROW].mIn, &cUserControlSwitch::StateChangedSignal, this,
            &cTransientControllerControlUnit::LeftInChanged);
    connect(mRows[RIGHT_ROW].mIn, &cUserControlSwitch::StateChangedSignal, this,
            &cTransientControllerControlUnit::RightInChanged);
    connect(mRows[LINKED_ROW].mIn, &cUserControlSwitch::StateChangedSignal, this,
            &cTransientControllerControlUnit::LinkLeftInChanged);
    // Called by hand to set the starting view, since no signal has been sent yet. It needs the
    // rows, the link switch and the fades to exist, so it cannot move further up.
    LinkSwitch();
    FadeFollows(UPPER_FADE, mRows[UPPER_ROW].mIn);
    if (IsLinked())
    {
        FadeFollows(LOWER_LINKED_FADE, mRows[LINKED_ROW].mIn);
    }
    else
    {
        FadeFollows(LOWER_RIGHT_FADE, mRows[RIGHT_ROW].mIn);
    }
}

// Fills one row with widgets that have neither position nor parameter yet; LayoutComponents and
// BindRow supply those. The same code serves the three rows, so what sets them apart lies in the
// tables and in CreateControls.
void cTransientControllerControlUnit::CreateRow(sRow& row)
{
    cFXImages& images = cFXImages::Current();
    for (int pot = 0; pot < NUMBER_OF_POTS; ++pot)
    {
        // The large image goes to the pots that have 90 by 90 rectangles in the row tables; the
        // other two are 70 by 70. A change here needs the matching change there.
        const bool large = pot == ATTACK_POT || pot == SUSTAIN_POT;
        cRotaryWidget* const rotary = new cRotaryWidget(GetFlags(), this);
        rotary->SetAffinePotImages(large ? images.GetTransientLargeAffinePot() : images.GetTransientSmallAffinePot(),
                                   false);
        row.mPots[size_t(pot)] = rotary;
    }
    row.mTranCont = new cUserControlSwitch(images.GetTransientToggleSwitch(), GetFlags(), this);
    row.mIn = new cUserControlSwitch(images.GetTransientGreenSwitch(), GetFlags(), this);
}

void cTransientControllerControlUnit::CreateMeters()
{
    // Meters are made even without a unit and then use unit number 0, whereas CreateControls makes
    // no drivers in that case.
    const UBYTE unitNumber = GetFXUnit() != nullptr ? GetFXUnit()->GetFXUnitNumber() : 0;
    const std::string source = cUIManagerHolder::GetStageBoxPrefix() + "Metering Repeater";
    for (int index = 0; index < NUMBER_OF_METERS; ++index)
    {
        const sMeterRow& row = kMeters[index];
        cMeterWidgetBase* meter = nullptr;
        if (row.mRed)
        {
            cMeterWidget* const led = new cMeterWidget(this);
            led->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            led->SetStepped(NUMBER_OF_METER_STEPS, METER_STEP, cBasicMeterWidget::eAlignment(0));
            led->Init(-12288, 0, cMeterWidget::eMeterStyle(1), cFXImages::Current().GetTransientMeterImages(), 4608);
            meter = led;
        }
        else
        {
            cMultiLEDWidget* const led = new cMultiLEDWidget(this);
            led->Init(cFXImages::Current().GetTransientMultiLED(), false);
            meter = led;
        }
        mMeters[size_t(index)] = meter;
        char name[kNameLength];
        // Both numbers are shown counting from 1: for unit number 0 and index 2 the name ends in
        // "1 Output Meter 3".
        const int written = std::snprintf(name, sizeof(name), "%s %d Output Meter %d", GetUnitName(),
                                          int(unitNumber) + 1, index + 1);
        // snprintf returns the length it wanted to write, so a result equal to the buffer size
        // already means a lost character. A cut name is traced and still used; two names cut
        // before their last digit would be the same.
        if (written < 0 || written >= int(sizeof(name)))
        {
            DEBUG_ERR_TRACE("FX panel meter name cut: %s", name);
        }
        const sScreenObjectName prefixed = ApplyPrefix(GetPosition(), name);
        cMeterWidgetDriverWrapper* const driver =
            new cMeterWidgetDriverWrapper(meter, prefixed.Text(), 32767, -384, false, 0);
        if (row.mRed)
        {
            // A one-step LED follows the level at once both ways.
            driver->SetAttackAndDecayStep(32767, -32767);
        }
        // The meter type and the unit number together choose the point to read, so the same table
        // serves whichever unit the panel was given.
        driver->Link(source.c_str(), cMeteringUtility::GetParamPoint(eMeterType(row.mMeterType), unitNumber), 0);
    }
}

// Sets geometry only, with no effect on visibility or links, so it can run again on existing
// widgets. CreateComponents must have run first, because the rows, meters and fades are used
// without a null check; the name display and the scroller are checked.
void cTransientControllerControlUnit::LayoutComponents()
{
    if (GetReceivePointNameDisplay() != nullptr)
    {
        GetReceivePointNameDisplay()->setGeometry(cFXGUIIdentity::GetResizedRect(56, 178, 186, 28));
    }
    if (GetLibraryScroller() != nullptr)
    {
        GetLibraryScroller()->setGeometry(cFXGUIIdentity::GetResizedRect(56, 207, 186, 28));
    }
    for (int row = 0; row < NUMBER_OF_ROWS; ++row)
    {
        // The linked and the right row both take the lower rectangles, so swapping them at run
        // time needs no new layout.
        const sRowRects& rects = row == UPPER_ROW ? kUpperRow : kLowerRow;
        for (int pot = 0; pot < NUMBER_OF_POTS; ++pot)
        {
            mRows[size_t(row)].mPots[size_t(pot)]->setGeometry(Resized(rects.mPots[pot]));
        }
        mRows[size_t(row)].mTranCont->setGeometry(Resized(rects.mTranCont));
        mRows[size_t(row)].mIn->setGeometry(Resized(rects.mIn));
    }
    mLinkSwitch->setGeometry(cFXGUIIdentity::GetResizedRect(124, 277, 64, 64));
    for (int index = 0; index < NUMBER_OF_METERS; ++index)
    {
        mMeters[size_t(index)]->setGeometry(Resized(kMeters[index].mRect));
    }
    for (int fade = 0; fade < NUMBER_OF_FADES; ++fade)
    {
        mFades[size_t(fade)]->setGeometry(Resized(kFades[fade]));
    }
}

// Links one control to one FX parameter. The target comes from the unit and the index alone, so
// the upper and the linked row, given the same index, reach the same parameter and differ in
// control and driver name. Index 4 on unit number 0 gives a name ending in "1 ParamControl 5",
// with " Linked" added for the linked row; without that suffix the two drivers would share a name.
void cTransientControllerControlUnit::MakeDriver(UBYTE index, cUserControl* control, bool linked)
{
    cFXUnit* const unit = GetFXUnit();
    const UBYTE unitNumber = unit != nullptr ? unit->GetFXUnitNumber() : 0;
    const std::string name = std::string(GetUnitName()) + ' ' + std::to_string(int(unitNumber) + 1) + " ParamControl " +
                             std::to_string(int(index) + 1) + (linked ? " Linked" : "");
    // The comparison is >= because kNameLength has to leave room for the terminating zero. On
    // failure the control stays on the panel without a driver.
    if (unit == nullptr || name.size() >= size_t(kNameLength))
    {
        DEBUG_ERR_TRACE("%s: no driver for FX parameter %d", GetUnitName(), int(index));
        return;
    }
    const sScreenObjectName prefixed = ApplyPrefix(GetPosition(), name.c_str());
    const sJVFXCCParameter parameter = cFXProgramDefine::GetFXParameter(ProgramOf(unit), index);
    const sJVFXParameterType& range = cFXProgramDefine::GetParameterType(parameter);
    // Not stored: the wrapper becomes a Qt child of its control and goes with it.
    auto* const driver = new cUserControlDriverWrapper(cFXCCFormat::GetJVCCFormat(range.mFormat), control,
                                                       prefixed.Text(), range.mMinimum, range.mMaximum, false,
                                                       GetExternalControllerManager(), cUserControl::LINEAR);
    char target[cFXUnit::kLinkNameLength];
    unit->GetFXCCNameToLinkTo(target, index);
    driver->LinkRange(target, unit->GetFXCCRangeParamToLinkTo(index), 0);
    driver->Link(target, unit->GetFXCCValueParamToLinkTo(index), 0, true);
    // The class of the control decides here. A switch gets a map from the parameter's range to its
    // states, and the control mode is not looked at; a pot whose parameter has the fixed mode is
    // closed to external control.
    if (auto* const toggle = qobject_cast<cUserControlSwitch*>(control))
    {
        toggle->SetStateMapForLinearOffsetParam(range);
    }
    else if (parameter.mControlMode == kJVFXControlModeFixed)
    {
        control->SetExternalControlSuspended(true);
    }
}

// Relies on the parameters of a channel lying in ePot order, followed by Tran/Cont and In. With
// firstParameter 6 the pots take 6 to 9, Tran/Cont 10 and In 11, as the R constants say.
// Reordering ePot or those constants would bind pots to the wrong parameters without any error.
void cTransientControllerControlUnit::BindRow(const sRow& row, UBYTE firstParameter, bool linked)
{
    for (int pot = 0; pot < NUMBER_OF_POTS; ++pot)
    {
        MakeDriver(UBYTE(firstParameter + pot), row.mPots[size_t(pot)], linked);
    }
    MakeDriver(UBYTE(firstParameter + NUMBER_OF_POTS), row.mTranCont, linked);
    MakeDriver(UBYTE(firstParameter + NUMBER_OF_POTS + 1), row.mIn, linked);
}

void cTransientControllerControlUnit::CreateControls()
{
    if (GetFXUnit() == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no FX unit, no controls", GetUnitName());
        return;
    }
    BindRow(mRows[UPPER_ROW], PRE_GAIN_L_PARAM, false);
    // The linked row edits the left channel's parameters under names of its own.
    BindRow(mRows[LINKED_ROW], PRE_GAIN_L_PARAM, true);
    BindRow(mRows[RIGHT_ROW], PRE_GAIN_R_PARAM, false);
    MakeDriver(STEREO_LINK_PARAM, mLinkSwitch, false);
}

// Any state other than 0 counts as on, and a null switch counts as off.
bool cTransientControllerControlUnit::IsOn(const cUserControlSwitch* which) const
{
    return which != nullptr && which->GetCurrentState() != 0;
}

// A null switch reads as off, so its fade would be shown.
void cTransientControllerControlUnit::FadeFollows(eFade fade, const cUserControlSwitch* in)
{
    mFades[size_t(fade)]->setVisible(!IsOn(in));
}

// Covers the pots and the two switches. The row's fade is a separate widget, which the caller must
// set as well, or it would stay over the other row.
void cTransientControllerControlUnit::ShowRow(const sRow& row, bool shown)
{
    for (cRotaryWidget* const pot : row.mPots)
    {
        pot->setVisible(shown);
    }
    row.mTranCont->setVisible(shown);
    row.mIn->setVisible(shown);
}

// With the link on, the right row and its fade go, and the linked row appears with its fade set
// from its own In switch; with the link off, the roles swap. The fade is worked out afresh because
// the slots below ignore changes of a row that is out of view.
void cTransientControllerControlUnit::LinkSwitch()
{
    const bool linked = IsLinked();
    const sRow& hidden = mRows[size_t(linked ? RIGHT_ROW : LINKED_ROW)];
    const sRow& shown = mRows[size_t(linked ? LINKED_ROW : RIGHT_ROW)];
    ShowRow(hidden, false);
    mFades[size_t(linked ? LOWER_RIGHT_FADE : LOWER_LINKED_FADE)]->hide();
    // The hidden row's pots let go of the external controller; its switches keep theirs.
    for (cRotaryWidget* const pot : hidden.mPots)
    {
        pot->PublicRequestDisconnection();
    }
    ShowRow(shown, true);
    FadeFollows(linked ? LOWER_LINKED_FADE : LOWER_RIGHT_FADE, shown.mIn);
}

void cTransientControllerControlUnit::LeftInChanged()
{
    FadeFollows(UPPER_FADE, mRows[UPPER_ROW].mIn);
}

void cTransientControllerControlUnit::RightInChanged()
{
    // The hidden row's In switch keeps its driver and can still change. Without this test its fade
    // would come up over the linked row, which has the same rectangle.
    if (!IsLinked())
    {
        FadeFollows(LOWER_RIGHT_FADE, mRows[RIGHT_ROW].mIn);
    }
}

void cTransientControllerControlUnit::LinkLeftInChanged()
{
    // The mirror of the test in RightInChanged. The upper In switch is bound to the same parameter
    // but has its own slot and fade.
    if (IsLinked())
    {
        FadeFollows(LOWER_LINKED_FADE, mRows[LINKED_ROW].mIn);
    }
}
