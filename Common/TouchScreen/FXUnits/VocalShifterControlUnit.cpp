/*
 * Binds pitch, width and link controls to eight effect parameters and keeps a second set of
 * left-side widgets, the mirrors, in step with the left controls. The mirrors have no drivers: a
 * move on either side raises a signal that runs Follow, which copies the current value to the
 * partner. Both Follow overloads share mFollowing, which ends the exchange after one step. The
 * flatten buttons bypass the controls and post to the drivers. LinkPressed decides whether the
 * right controls or the mirrors are visible. Widgets must be created before LayoutComponents and
 * CreateControls run, as both use them unchecked.
 */
#include "Common/TouchScreen/FXUnits/VocalShifterControlUnit.h"

#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXPanelSupport.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "QtGUIComponents/Widgets/RotaryValueWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"

using nFXPanelSupport::Place;
using nFXPanelSupport::Style;

// ResetControlUnit is empty for this panel, so the state maps, interpreters and drivers set up
// here serve for the panel's whole life.
cVocalShifterControlUnit::cVocalShifterControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_VOCAL_SHIFT)
{
    SetHelpTag(QStringLiteral("FXVocalShifter"));
    CreateBackgroundPixmap(cFXImages::Current().GetVocalShiftFXUnitBackground());
    CreateComponents();
    LayoutComponents();
    CreateControls();
}

cVocalShifterControlUnit::~cVocalShifterControlUnit() = default;

void cVocalShifterControlUnit::CreateComponents()
{
    CreateCommonComponents(Style(&cFXGUIFontManager::mVocalShifterSourceNameStyle),
                           Style(&cFXGUIFontManager::mVocalShifterLibraryStyle));
    cFXImages& images = cFXImages::Current();
    const sFontStyle& value = Style(&cFXGUIFontManager::mVocalShifterValueStyle);
    const auto rotary = [&] {
        auto* const made = new cRotaryValueWidget(value, GetFlags(), this);
        made->SetAffinePotImages(images.GetVocalShiftAffinePot(), false);
        return made;
    };
    mSemitone[LEFT] = rotary();
    mCents[LEFT] = rotary();
    mSemitone[MIRROR] = rotary();
    mCents[MIRROR] = rotary();
    // The mirrors start hidden, which is the unlinked display. An explicit hide is needed because
    // Qt would otherwise show them along with the panel.
    mSemitone[MIRROR]->hide();
    mCents[MIRROR]->hide();
    mSemitone[RIGHT] = rotary();
    mCents[RIGHT] = rotary();
    mWidth = new cRotaryWidget(GetFlags(), this);
    mWidth->SetAffinePotImages(images.GetVocalShiftSmallAffinePot(), false);
    for (const eSide side : {LEFT, RIGHT, MIRROR})
    {
        mOctave[side] = new cUserControlSwitch(images.GetVocalShiftSwitch(), GetFlags(), this);
        mOctave[side]->SetInverted(true);
    }
    mOctave[MIRROR]->hide();
    for (const eSide side : {LEFT, RIGHT, MIRROR})
    {
        // Plain switches without a parameter of their own: a press acts on three other parameters,
        // so no driver is made for them.
        mFlatten[side] = new cSwitchWidget(this);
        mFlatten[side]->SetSwitchImages(images.GetVocalShiftSwitch());
        mFlatten[side]->SetMomentary(true);
    }
    mFlatten[MIRROR]->hide();
    mLink = new cUserControlSwitch(images.GetVocalShiftSwitch(), GetFlags(), this);

    // Automatic connections throughout: a left control moved by its driver signals on the syscall
    // thread, and its mirror follows on the GUI thread.
    for (const auto& pair :
         {std::make_pair(mSemitone[LEFT], mSemitone[MIRROR]), std::make_pair(mCents[LEFT], mCents[MIRROR])})
    {
        // The lambdas capture these pointers by value, so they stay valid after the loop and its
        // temporary list are gone.
        cRotaryValueWidget* const left = pair.first;
        cRotaryValueWidget* const mirror = pair.second;
        // Naming the partner as context object makes the call run in the partner's thread and
        // drops the connection if the partner is destroyed. The signal's own value is ignored, as
        // Follow reads the position when it runs.
        connect(left, &cRotaryValueWidget::PositionUpdated, mirror, [this, left, mirror] { Follow(left, mirror); });
        connect(mirror, &cRotaryValueWidget::PositionUpdated, left, [this, left, mirror] { Follow(mirror, left); });
        // The link to the external controller stays with the left control: the mirror is told of
        // changes and passes its own toggle requests back.
        connect(left, &cUserControl::ConnectionChanged, mirror, &cRotaryValueWidget::ExternalControlSlaved);
        connect(mirror, &cUserControl::ToggleConnection, left, &cUserControl::ToggleConnection);
    }
    cUserControlSwitch* const leftOctave = mOctave[LEFT];
    cUserControlSwitch* const mirrorOctave = mOctave[MIRROR];
    connect(leftOctave, &cUserControlSwitch::StateChangedSignal, mirrorOctave,
            [this, leftOctave, mirrorOctave] { Follow(leftOctave, mirrorOctave); });
    connect(mirrorOctave, &cUserControlSwitch::StateChangedSignal, leftOctave,
            [this, leftOctave, mirrorOctave] { Follow(mirrorOctave, leftOctave); });
    connect(mFlatten[LEFT], &cSwitchWidget::StateChangedSignal, this, &cVocalShifterControlUnit::FlattenLeft);
    connect(mFlatten[RIGHT], &cSwitchWidget::StateChangedSignal, this, &cVocalShifterControlUnit::FlattenRight);
    // The mirror stands for the left side, so its button flattens the left parameters although it
    // sits in the right half.
    connect(mFlatten[MIRROR], &cSwitchWidget::StateChangedSignal, this, &cVocalShifterControlUnit::FlattenLeft);
    // Connected before CreateControls makes the link's driver, so a linked state that the driver
    // brings also swaps the right half.
    connect(mLink, &cUserControlSwitch::StateChangedSignal, this, &cVocalShifterControlUnit::LinkPressed);
}

void cVocalShifterControlUnit::LayoutComponents()
{
    Place(GetReceivePointNameDisplay(), 539, 21, 134, 28);
    Place(GetLibraryScroller(), 539, 41, 134, 28);
    Place(mSemitone[LEFT], 69, 96, 66, 66);
    Place(mCents[LEFT], 236, 96, 66, 66);
    // Right controls and mirrors get identical rectangles, so LinkPressed can exchange them by
    // visibility alone.
    for (const eSide side : {RIGHT, MIRROR})
    {
        Place(mSemitone[side], 488, 96, 66, 66);
        Place(mCents[side], 655, 96, 66, 66);
        Place(mOctave[side], 496, 203, 51, 37);
        Place(mFlatten[side], 660, 203, 51, 37);
    }
    Place(mWidth, 374, 149, 40, 40);
    Place(mOctave[LEFT], 75, 203, 51, 37);
    Place(mFlatten[LEFT], 243, 203, 51, 37);
    Place(mLink, 369, 38, 51, 37);
}

void cVocalShifterControlUnit::CreateControls()
{
    struct sBinding
    {
        UBYTE mParam;
        cUserControl* mControl;
        cUserControl::eContinuousControllerType mType;
    };
    // One control per parameter; the mirrors are left out because they act through the left
    // controls. Each row carries its parameter number, which is also the index into mDrivers, so
    // the order of rows is free, but all eight numbers must appear for the array to be filled.
    const sBinding bindings[] = {
        {LEFT_CENT_PARAM, mCents[LEFT], cUserControl::DELTA},
        {LEFT_SEMI_PARAM, mSemitone[LEFT], cUserControl::LINEAR},
        {LEFT_OCT_PARAM, mOctave[LEFT], cUserControl::LINEAR},
        {RIGHT_CENT_PARAM, mCents[RIGHT], cUserControl::DELTA},
        {RIGHT_SEMI_PARAM, mSemitone[RIGHT], cUserControl::LINEAR},
        {RIGHT_OCT_PARAM, mOctave[RIGHT], cUserControl::LINEAR},
        {WIDTH_PARAM, mWidth, cUserControl::LINEAR},
        {LINK_PARAM, mLink, cUserControl::LINEAR},
    };
    for (const sBinding& binding : bindings)
    {
        // Every control but the link keeps away from the external controllers what the program fixes.
        mDrivers[binding.mParam] =
            CreateParameterDriver(binding.mParam, binding.mControl, binding.mParam != LINK_PARAM, binding.mType);
    }
    const eJVFXProgramType program = eJVFXProgramType(GetFXUnit() != nullptr ? GetFXUnit()->GetProgramType() : 0);
    for (const auto& state :
         {std::make_pair(mOctave[LEFT], LEFT_OCT_PARAM), std::make_pair(mOctave[MIRROR], LEFT_OCT_PARAM),
          std::make_pair(mOctave[RIGHT], RIGHT_OCT_PARAM), std::make_pair(mLink, LINK_PARAM)})
    {
        // Follow hands over state numbers, and a switch converts between state and position
        // through this map. The left octave switch and its mirror therefore need the same map, or
        // equal numbers would mean different shifts.
        state.first->SetStateMapForLinearOffsetParam(cFXProgramDefine::GetParameterType(program, state.second));
    }
    const auto show = [](cRotaryValueWidget* rotary, cUserControlDriverWrapper* driver) {
        if (driver != nullptr)
        {
            rotary->ConnectToValueInterpreter(driver->GetValueInterpreter());
        }
    };
    show(mCents[LEFT], mDrivers[LEFT_CENT_PARAM]);
    // The mirrors use the left drivers' interpreters, so the same position reads as the same text
    // on both.
    show(mCents[MIRROR], mDrivers[LEFT_CENT_PARAM]);
    show(mSemitone[LEFT], mDrivers[LEFT_SEMI_PARAM]);
    show(mSemitone[MIRROR], mDrivers[LEFT_SEMI_PARAM]);
    show(mCents[RIGHT], mDrivers[RIGHT_CENT_PARAM]);
    show(mSemitone[RIGHT], mDrivers[RIGHT_SEMI_PARAM]);
    // Where touches bind controls to the external controller, a mirror's touch binds its original.
    const bool external = GetFlags().testFlag(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK);
    mSemitone[MIRROR]->SetMouseControlSuspended(external);
    mCents[MIRROR]->SetMouseControlSuspended(external);
}

// Null can also mean that no driver was made for a valid number, so callers must check even within
// 0 to 7.
cUserControlDriverWrapper* cVocalShifterControlUnit::GetDriver(int param) const
{
    return param >= 0 && param <= LINK_PARAM ? mDrivers[param] : nullptr;
}

// Setting the partner can make it signal in turn, which calls Follow the other way round while the
// flag is still set, and that nested call returns at once. If two queued calls arrive after the
// left control went to 0.4 and then 0.6, both copy 0.6. A plain bool is enough because these calls
// run on the GUI thread.
void cVocalShifterControlUnit::Follow(cRotaryValueWidget* from, cRotaryValueWidget* to)
{
    if (mFollowing)
    {
        return;
    }
    mFollowing = true;
    to->UpdateToPosSlot(from->GetPosition());
    mFollowing = false;
}

void cVocalShifterControlUnit::Follow(cUserControlSwitch* from, cUserControlSwitch* to)
{
    if (mFollowing)
    {
        return;
    }
    mFollowing = true;
    // Passes the state and not the position, so the partner derives its position from its own
    // state map.
    to->SetState(from->GetCurrentState());
    mFollowing = false;
}

// Any side but RIGHT counts as left, MIRROR included. LEFT posts to parameters 1, 0 and 2, RIGHT
// to 4, 3 and 5.
void cVocalShifterControlUnit::Flatten(eSide side)
{
    const bool right = side == RIGHT;
    for (const UBYTE param : {right ? RIGHT_SEMI_PARAM : LEFT_SEMI_PARAM, right ? RIGHT_CENT_PARAM : LEFT_CENT_PARAM,
                              right ? RIGHT_OCT_PARAM : LEFT_OCT_PARAM})
    {
        // Each parameter is checked on its own, so one missing driver does not keep the other two
        // from being flattened.
        if (mDrivers[param] != nullptr)
        {
            mDrivers[param]->PostContinuousControllerValue(NO_SHIFT);
        }
    }
}

void cVocalShifterControlUnit::FlattenLeft(UBYTE state)
{
    // Once per press: a second no-shift sent at the release could overwrite a value a peer set
    // in between.
    if (state != 0)
    {
        Flatten(LEFT);
    }
}

void cVocalShifterControlUnit::FlattenRight(UBYTE state)
{
    // Reacts to the press alone, for the same reason as FlattenLeft.
    if (state != 0)
    {
        Flatten(RIGHT);
    }
}

// Runs on every state change of the link, whether by touch or by the driver. It reads the switch
// instead of taking the signal's value, so a queued call that arrives late still shows the newest
// state, and repeating it changes nothing.
void cVocalShifterControlUnit::LinkPressed()
{
    const bool linked = mLink->GetCurrentState() != 0;
    // State 1 hides the right controls and shows the mirrors; state 0 does the reverse.
    const eSide hidden = linked ? RIGHT : MIRROR;
    const eSide shown = linked ? MIRROR : RIGHT;
    QWidget* const hide[] = {mSemitone[hidden], mCents[hidden], mOctave[hidden], mFlatten[hidden]};
    QWidget* const show[] = {mSemitone[shown], mCents[shown], mOctave[shown], mFlatten[shown]};
    for (QWidget* const widget : hide)
    {
        widget->hide();
    }
    // The right rotaries are about to be out of sight, so they give up any external controller
    // that would still move them unseen. Unlinking needs no counterpart, since a mirror's toggle
    // goes to the left control, which stays visible.
    if (linked)
    {
        mSemitone[RIGHT]->PublicRequestDisconnection();
        mCents[RIGHT]->PublicRequestDisconnection();
    }
    for (QWidget* const widget : show)
    {
        widget->show();
    }
}
