/*
 * Builds the de-esser panel in a fixed sequence: widgets and their signal wiring first, then
 * geometry, then the drivers that tie controls to program parameters 0 to 6 and 9. The linked
 * rotaries have no drivers, so they exchange positions and connection state with the left rotaries
 * through signals. A state change of the link switch decides which right-hand set is visible. The
 * meters get their drivers together with their widgets, while the listen drivers are made last and
 * are deleted by hand under the message-poll lock.
 */
#include "Common/TouchScreen/FXUnits/DeEsserControlUnit.h"

#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXListenSwitchWidgetDriver.h"
#include "Common/TouchScreen/FXUnits/FXPanelSupport.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/RotaryValueWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TwinTextWidget.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"

#include <cstdio>

using nFXPanelSupport::sRect;

// The spacing narrows towards the top: two gaps of 1280, four of 512, then 256 and 255. A shorter
// list under the same NUMBER_OF_METER_STEPS would still compile, with the rest filled by 0, which
// breaks the rising order after 25.
const SWORD cDeEsserControlUnit::METER_STEP[cDeEsserControlUnit::NUMBER_OF_METER_STEPS] = {
    -5094, -3814, -2534, -2022, -1510, -998, -486, -230, 25};

namespace
{
// Rectangles are in design units; LayoutComponents passes each one through Scaled before use.
constexpr sRect kNameRect = {461, 290, 196, 30};
constexpr sRect kScrollerRect = {461, 325, 196, 30};
// Reduction, frequency, response; the linked set lies where the right one does.
constexpr sRect kLeftRotaryRects[cDeEsserControlUnit::NUMBER_OF_ROTARIES] = {
    {99, 255, 90, 90}, {279, 75, 90, 90}, {279, 255, 90, 90}};
// Each right rotary lies 660 units to the right of its left counterpart: 99 + 660 = 759 and 279 +
// 660 = 939. The listen switches and meters keep the same distance; the read-outs are 658 apart.
constexpr sRect kRightRotaryRects[cDeEsserControlUnit::NUMBER_OF_ROTARIES] = {
    {759, 255, 90, 90}, {939, 75, 90, 90}, {939, 255, 90, 90}};
// In eRotary order, like the rectangles, the pot pictures and the parameter table. Reordering
// eRotary means reordering all of them.
constexpr const char* kLinkedNames[cDeEsserControlUnit::NUMBER_OF_ROTARIES] = {
    "LeftLinkedReductionRotary", "LeftLinkedFrequencyRotary", "LeftLinkedResponseRotary"};
// The second rectangle serves two widgets, the right read-out and the linked one, of which
// LinkPressed shows one at a time.
constexpr sRect kReadOutRects[cDeEsserControlUnit::NUMBER_OF_SIDES] = {{215, 59, 80, 34}, {873, 59, 80, 34}};
constexpr sRect kLinkRect = {492, 34, 134, 42};
constexpr sRect kFilterRect = {532, 173, 105, 90};
constexpr sRect kListenRects[cDeEsserControlUnit::NUMBER_OF_SIDES] = {{102, 27, 70, 97}, {762, 27, 70, 97}};
constexpr sRect kMeterRects[cDeEsserControlUnit::NUMBER_OF_SIDES] = {{52, 169, 191, 23}, {712, 169, 191, 23}};

// Parameters by side and rotary, then the link and the filter type; 7 and 8 have no control.
constexpr UWORD kRotaryParameters[cDeEsserControlUnit::NUMBER_OF_SIDES][cDeEsserControlUnit::NUMBER_OF_ROTARIES] = {
    {0, 1, 2}, {3, 4, 5}};
constexpr UWORD kLinkParameter = 6;
constexpr UWORD kFilterParameter = 9;

// The output meters' points and numbers, and the listen points, by side.
constexpr eMeterType kMeterTypes[cDeEsserControlUnit::NUMBER_OF_SIDES] = {eMeterType(31), eMeterType(33)};
// These go into the driver names only; the point that is metered comes from kMeterTypes.
constexpr int kMeterNumbers[cDeEsserControlUnit::NUMBER_OF_SIDES] = {1, 3};
// Each value serves twice: as the number in the listen driver's name and as the source point
// handed to that driver.
constexpr nMonitor::eSourcePoint kListenPoints[cDeEsserControlUnit::NUMBER_OF_SIDES] = {nMonitor::SOURCE_POINT_PT_3,
                                                                                        nMonitor::SOURCE_POINT_PT_4};
// All steps of METER_STEP fall inside this range: the lowest, -5094, is 282 above the minimum and
// the highest, 25, is 231 below the maximum.
constexpr GAIN kMeterMinimum = -5376;
constexpr GAIN kMeterMaximum = 256;
constexpr int kMeterStyle = 3;
constexpr SWORD kScaleOffset = 4608;
constexpr GAIN kMeterAttack = 32767;
constexpr GAIN kMeterDecay = -384;

// Without a font manager the read-outs get a default-constructed style, so they can still be
// created.
sFontStyle ReadOutStyle()
{
    return cFontManager::HasInstance() ? cFontManager::Instance()->mStyle12White : sFontStyle();
}
} // namespace

// LayoutComponents uses the widgets unchecked, so CreateComponents must run before it.
// CreateControls comes last because drivers attach to finished widgets; the link signal is
// connected by then, so a link state arriving through the new driver finds everything LinkPressed
// touches in place.
cDeEsserControlUnit::cDeEsserControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_DE_ESSER)
{
    SetHelpTag(QStringLiteral("FXDeEsser"));
    CreateBackgroundPixmap(cFXImages::Current().GetDeEsserFXUnitBackground());
    CreateComponents();
    LayoutComponents();
    CreateControls();
}

// The listen drivers must go here, while the switches they were given still exist: those are
// children of the panel and are deleted later, by the base destructors. The lock is held across
// both deletions. A driver that was never made is null, and deleting null does nothing.
cDeEsserControlUnit::~cDeEsserControlUnit()
{
    cSyscallMessagesPollLocker pollLock;
    for (cFXListenSwitchWidgetDriver*& driver : mListenDrivers)
    {
        delete driver;
        driver = nullptr;
    }
}

// An index outside 0 to 2 gives null, so passing NUMBER_OF_ROTARIES is harmless. The other indexed
// getters check their range in the same way.
cRotaryValueWidget* cDeEsserControlUnit::GetLeftRotary(int which) const
{
    return which >= 0 && which < NUMBER_OF_ROTARIES ? mLeftRotaries[which] : nullptr;
}

cRotaryValueWidget* cDeEsserControlUnit::GetLinkedRotary(int which) const
{
    return which >= 0 && which < NUMBER_OF_ROTARIES ? mLinkedRotaries[which] : nullptr;
}

cRotaryWidget* cDeEsserControlUnit::GetRightRotary(int which) const
{
    return which >= 0 && which < NUMBER_OF_ROTARIES ? mRightRotaries[which] : nullptr;
}

// RIGHT gives the unlinked read-out even while it is hidden; the linked one has its own getter.
cTwinTextWidget* cDeEsserControlUnit::GetFrequencyReadOut(int side) const
{
    return side >= 0 && side < NUMBER_OF_SIDES ? mFrequencyReadOuts[side] : nullptr;
}

cSwitchWidget* cDeEsserControlUnit::GetListenSwitch(int side) const
{
    return side >= 0 && side < NUMBER_OF_SIDES ? mListenSwitches[side] : nullptr;
}

// Null also for a valid side whose driver name could not be formatted, so a caller must check the
// result even for LEFT and RIGHT.
cFXListenSwitchWidgetDriver* cDeEsserControlUnit::GetListenDriver(int side) const
{
    return side >= 0 && side < NUMBER_OF_SIDES ? mListenDrivers[side] : nullptr;
}

cMeterWidget* cDeEsserControlUnit::GetMeter(int side) const
{
    return side >= 0 && side < NUMBER_OF_SIDES ? mMeters[side] : nullptr;
}

// Can be null for a valid side too, when CreateMeters could not form the driver's name.
cMeterWidgetDriverWrapper* cDeEsserControlUnit::GetMeterDriver(int side) const
{
    return side >= 0 && side < NUMBER_OF_SIDES ? mMeterDrivers[side] : nullptr;
}

void cDeEsserControlUnit::CreateComponents()
{
    // Used unchecked, unlike the font manager in ReadOutStyle: this instance must exist before a
    // panel is constructed.
    const cFXGUIFontManager* const fonts = cFXGUIFontManager::Instance();
    CreateCommonComponents(fonts->mDeEsserSourceNameStyle,
                           fonts->mDeEsserLibraryStyle);
    cFXImages& images = cFXImages::Current();
    // One picture set per kind of rotary, shared by the left, linked and right rotaries, so the
    // right side keeps its look when the sets are swapped.
    sAffinePotImages* const pots[NUMBER_OF_ROTARIES] = {
        images.GetDeEsserRedAffinePot(), images.GetDeEsserGreenAffinePot(), images.GetDeEsserBlackAffinePot()};
    for (int i = 0; i < NUMBER_OF_ROTARIES; ++i)
    {
        mLeftRotaries[i] = new cRotaryValueWidget(GetFlags(), this);
        mLeftRotaries[i]->SetAffinePotImages(pots[i], false);
    }
    for (int i = 0; i < NUMBER_OF_ROTARIES; ++i)
    {
        mLinkedRotaries[i] = new cRotaryValueWidget(GetFlags(), this);
        mLinkedRotaries[i]->setObjectName(QString::fromLatin1(kLinkedNames[i]));
        mLinkedRotaries[i]->SetAffinePotImages(pots[i], false);
    }
    for (int i = 0; i < NUMBER_OF_ROTARIES; ++i)
    {
        mRightRotaries[i] = new cRotaryWidget(GetFlags(), this);
        mRightRotaries[i]->SetAffinePotImages(pots[i], false);
    }
    // The linked set mirrors the left channel, whose controls have the drivers.
    for (int i = 0; i < NUMBER_OF_ROTARIES; ++i)
    {
        cRotaryValueWidget* const left = mLeftRotaries[i];
        cRotaryValueWidget* const linked = mLinkedRotaries[i];
        // Positions run both ways. When the left rotary moves, its twin follows; when the twin is
        // turned, the left one moves with it, and that is the one tied to the parameter. Without
        // the second connection, turning the linked rotary would change nothing else.
        connect(left, &cRotaryValueWidget::PositionUpdated, linked, &cRotaryValueWidget::UpdateToPosSlot);
        connect(linked, &cRotaryValueWidget::PositionUpdated, left, &cRotaryValueWidget::UpdateToPosSlot);
        // Connection state flows from the left rotary to its twin only, since the twin has no
        // connection of its own to report.
        connect(left, &cUserControl::ConnectionChanged, linked, &cRotaryValueWidget::ExternalControlSlaved);
        // A signal joined to a signal: the twin's toggle request is emitted again by the left
        // rotary, as though that one had been touched.
        connect(linked, &cUserControl::ToggleConnection, left, &cUserControl::ToggleConnection);
    }
    for (int side = 0; side < NUMBER_OF_SIDES; ++side)
    {
        mFrequencyReadOuts[side] = new cTwinTextWidget(ReadOutStyle(), ReadOutStyle(), this);
    }
    mLinkedFrequencyReadOut = new cTwinTextWidget(ReadOutStyle(), ReadOutStyle(), this);
    // Pressing a read-out toggles the connection of the frequency rotary it belongs to, so the
    // text works as a second touch area for that rotary.
    connect(mFrequencyReadOuts[LEFT], &cTwinTextWidget::MousePressed, mLeftRotaries[FREQUENCY],
            &cUserControl::PublicToggleConnection);
    connect(mFrequencyReadOuts[RIGHT], &cTwinTextWidget::MousePressed, mRightRotaries[FREQUENCY],
            &cUserControl::PublicToggleConnection);
    connect(mLinkedFrequencyReadOut, &cTwinTextWidget::MousePressed, mLinkedRotaries[FREQUENCY],
            &cUserControl::PublicToggleConnection);
    // The panel starts in the unlinked view. LinkPressed runs only when the switch changes state,
    // so without this both right-hand sets would lie on top of each other until the first change.
    for (cRotaryValueWidget* const linked : mLinkedRotaries)
    {
        linked->hide();
    }
    mLinkedFrequencyReadOut->hide();

    mLinkSwitch = new cUserControlSwitch(images.GetDeEsserSwitch(), GetFlags(), this);
    connect(mLinkSwitch, &cUserControlSwitch::StateChangedSignal, this, &cDeEsserControlUnit::LinkPressed);
    mFilterSwitch = new cUserControlSwitch(images.GetDeEsserFilterSwitch(), GetFlags(), this);
    for (cSwitchWidget*& listen : mListenSwitches)
    {
        listen = new cSwitchWidget(this);
        listen->SetSwitchImages(images.GetDeEsserListenSwitch());
    }
    CreateMeters();
}

void cDeEsserControlUnit::CreateMeters()
{
    // A panel without a unit falls back to unit number 0.
    const UBYTE unit = GetFXUnit() != nullptr ? GetFXUnit()->GetFXUnitNumber() : 0;
    const std::string repeater = nFXPanelSupport::MeteringRepeaterName();
    for (int side = 0; side < NUMBER_OF_SIDES; ++side)
    {
        cMeterWidget* const meter = new cMeterWidget(this);
        mMeters[side] = meter;
        meter->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        meter->SetStepped(NUMBER_OF_METER_STEPS, METER_STEP, cBasicMeterWidget::HORIZONTAL);
        meter->Init(kMeterMinimum, kMeterMaximum, kMeterStyle, cFXImages::Current().GetDeEsserMeterImages(),
                    kScaleOffset);
        char name[kNameLength];
        if (!FormatDriverName(name, "Output Meter", kMeterNumbers[side]))
        {
            // The side keeps its meter widget but has no driver to feed it; the loop goes on with
            // the other side.
            continue;
        }
        mMeterDrivers[side] = new cMeterWidgetDriverWrapper(meter, name, kMeterAttack, kMeterDecay, false, 0);
        mMeterDrivers[side]->SetAttackAndDecayStep(kMeterAttack, kMeterDecay);
        // Meter type and unit number together select the point: with unit 2, the left meter asks
        // for type 31 of unit 2 and the right one for type 33 of unit 2.
        mMeterDrivers[side]->Link(repeater.c_str(), cMeteringUtility::GetParamPoint({kMeterTypes[side], unit}), 0);
    }
}

void cDeEsserControlUnit::LayoutComponents()
{
    GetReceivePointNameDisplay()->setGeometry(nFXPanelSupport::Scaled(kNameRect));
    GetLibraryScroller()->setGeometry(nFXPanelSupport::Scaled(kScrollerRect));
    for (int i = 0; i < NUMBER_OF_ROTARIES; ++i)
    {
        mLeftRotaries[i]->setGeometry(nFXPanelSupport::Scaled(kLeftRotaryRects[i]));
        mLinkedRotaries[i]->setGeometry(nFXPanelSupport::Scaled(kRightRotaryRects[i]));
        mRightRotaries[i]->setGeometry(nFXPanelSupport::Scaled(kRightRotaryRects[i]));
    }
    for (int side = 0; side < NUMBER_OF_SIDES; ++side)
    {
        mFrequencyReadOuts[side]->setGeometry(nFXPanelSupport::Scaled(kReadOutRects[side]));
        mListenSwitches[side]->setGeometry(nFXPanelSupport::Scaled(kListenRects[side]));
        mMeters[side]->setGeometry(nFXPanelSupport::Scaled(kMeterRects[side]));
    }
    mLinkedFrequencyReadOut->setGeometry(nFXPanelSupport::Scaled(kReadOutRects[RIGHT]));
    mLinkSwitch->setGeometry(nFXPanelSupport::Scaled(kLinkRect));
    mFilterSwitch->setGeometry(nFXPanelSupport::Scaled(kFilterRect));
}

void cDeEsserControlUnit::CreateControls()
{
    const QFlags<cControlData::ControlFlags> flags = GetFlags();
    // A twin without a driver of its own: touching it only toggles the left control's connection.
    const bool mouseSuspended = flags.testFlag(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK);
    for (int i = 0; i < NUMBER_OF_ROTARIES; ++i)
    {
        cUserControlDriverWrapper* const driver =
            CreateParameterDriver(kRotaryParameters[LEFT][i], mLeftRotaries[i], true);
        // The driver can be null, and then the read-outs are left without a value interpreter.
        if (i == FREQUENCY && driver != nullptr)
        {
            mFrequencyReadOuts[LEFT]->ConnectToValueInterpreter(driver->GetValueInterpreter());
            // The linked read-out shares the left driver's interpreter, so it shows the left
            // frequency although it stands in the right read-out's place.
            mLinkedFrequencyReadOut->ConnectToValueInterpreter(driver->GetValueInterpreter());
        }
        mLinkedRotaries[i]->SetMouseControlSuspended(mouseSuspended);
    }
    for (int i = 0; i < NUMBER_OF_ROTARIES; ++i)
    {
        cUserControlDriverWrapper* const driver =
            CreateParameterDriver(kRotaryParameters[RIGHT][i], mRightRotaries[i], true);
        if (i == FREQUENCY && driver != nullptr)
        {
            mFrequencyReadOuts[RIGHT]->ConnectToValueInterpreter(driver->GetValueInterpreter());
        }
    }
    const eJVFXProgramType program = eJVFXProgramType(GetFXUnit() != nullptr ? GetFXUnit()->GetProgramType() : 0);
    CreateParameterDriver(kLinkParameter, mLinkSwitch, false);
    // Matches the switch's states to the link parameter's own type, which is looked up by program;
    // without a unit the program is 0.
    mLinkSwitch->SetStateMapForLinearOffsetParam(cFXProgramDefine::GetParameterType(program, UBYTE(kLinkParameter)));
    // Classic, shelf and band pass are the values 0, 1 and 2: the even spread the switch starts with.
    CreateParameterDriver(kFilterParameter, mFilterSwitch, false);

    const UBYTE unit = GetFXUnit() != nullptr ? GetFXUnit()->GetFXUnitNumber() : 0;
    // Held to the end of the function, so both listen drivers are constructed under it. The
    // parameter drivers above are created before it is taken.
    cSyscallMessagesPollLocker pollLock;
    for (int side = 0; side < NUMBER_OF_SIDES; ++side)
    {
        char name[kNameLength];
        if (FormatDriverName(name, "Listen Switch", int(kListenPoints[side])))
        {
            mListenDrivers[side] = new cFXListenSwitchWidgetDriver(name, mListenSwitches[side], kListenPoints[side], unit);
        }
    }
}

// Runs on each state change of the link switch. State 0 shows the right rotaries and read-out, any
// other state the linked ones; both sets share the same rectangles, so exactly one may be visible.
void cDeEsserControlUnit::LinkPressed()
{
    const bool linked = mLinkSwitch->GetCurrentState() != 0;
    for (int i = 0; i < NUMBER_OF_ROTARIES; ++i)
    {
        mRightRotaries[i]->setVisible(!linked);
        if (linked)
        {
            // A rotary about to be hidden gives up its connection, so that no control the user
            // cannot see stays connected. The way back needs no such step: the linked set's
            // connection belongs to the left rotary, which stays visible.
            mRightRotaries[i]->PublicRequestDisconnection();
        }
        mLinkedRotaries[i]->setVisible(linked);
    }
    mFrequencyReadOuts[RIGHT]->setVisible(!linked);
    mLinkedFrequencyReadOut->setVisible(linked);
}
