/*
 * Builds the controls of an FX unit used as an insert and keeps them tied to one unit and,
 * optionally, one channel. The constructor makes the empty panels, CreateComponents fills them,
 * and only then does SetFXUnit take effect. SetFXUnit moves the parameter links and signals from
 * the old unit to the new one, while RelinkMeters redoes the layout and the meters whenever the
 * unit, its dual mono state or the input configuration changes. Dual mono shows a second switch
 * and second meters; otherwise a single set and a status text are shown.
 */
#include "TouchScreen/Forms/FX/FXInsertControlForm.h"

#include "Common/Discovery.h"
#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/FaderLookup.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/HeaderConstants.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/HighlightWidget.h"
#include "QtGUIComponents/Widgets/LabeledComponent.h"
#include "QtGUIComponents/Widgets/LabeledComponentLayout.h"
#include "QtGUIComponents/Widgets/PopupMessageTypes.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/StereoReadyMeterContainer.h"
#include "QtGUIComponents/Widgets/StereoReadyMeterDriverWrapper.h"
#include "QtGUIComponents/Widgets/SwitchControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/SwitchableColouredPanel.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "TouchScreen/Core/GUIMeteringUtility.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Forms/FX/FXFormKit.h"

#include <cmath>
#include <cstdio>

using namespace nFXFormKit;

namespace
{
// In design pixels, so it must go through the scale before it is used as a widget size or
// position.
constexpr int H = FX_BOTTOM_PANEL_HEIGHT;
constexpr UWORD kValueParameter = 4096;
constexpr UWORD kInsertInParameter = 4097;
constexpr UWORD kWetParameter = 4243;
constexpr UWORD kDryParameter = 4244;
constexpr GAIN kMeterMinimum = -12288;
// The values of the remove argument of the drivers' Link calls: the same call with the same names
// makes a link with the first and removes it with the second.
constexpr UBYTE kMake = 0;
constexpr UBYTE kRemove = 255;
// Both formats take the engine prefix and then a one-based unit number in two digits, so unit 0 is
// addressed as 01.
constexpr const char* kPEQIntermediate = "%sParametric EQ, FX Return %02d - Intermediate";
constexpr const char* kFXManager = "%sFX Manager %02d";
// The fader law up to 0 dB, for the dry and wet levels.
constexpr cFaderLookup kLevelLookup(196);

// The six panels: x and width, at y 0 and H high.
struct sPanelPlace
{
    int mX;
    int mWidth;
};
// The insert-in and unit panels share one place, because the constructor shows just one of them.
constexpr sPanelPlace kInsertInPlace{0, 195};
constexpr sPanelPlace kUnitPlace{0, 195};
constexpr sPanelPlace kSendPlace{207, 195};
constexpr sPanelPlace kPEQPlace{415, 110};
constexpr sPanelPlace kParallelPlace{537, 195};
constexpr sPanelPlace kReturnPlace{744, 195};

// The format must take a string and then an integer, in that order. A name longer than 127
// characters is cut. The temporary prefix lives until the snprintf call has finished, so its
// pointer stays valid there.
QByteArray EngineName(const char* format, UBYTE unit)
{
    char name[128];
    std::snprintf(name, sizeof(name), format, EnginePrefix().constData(), int(unit) + 1);
    return QByteArray(name);
}

cTrelonStyledPanel* MakePanel(QWidget* parent, const sPanelPlace& place, bool visible)
{
    auto* const panel = new cTrelonStyledPanel(parent);
    panel->SetStyle(QStringLiteral("FX_PANEL_STYLE"));
    panel->setGeometry(ScaledRect(place.mX, 0, place.mWidth, H));
    panel->setVisible(visible);
    return panel;
}

cTextDisplay* MakeText(const QString& text, cTouchScreenFontManager::eStyle style, Qt::Alignment alignment,
                       QWidget* parent, const QRect& rect)
{
    auto* const display = new cTextDisplay(text, Style(style), parent);
    display->SetAlignment(alignment);
    display->setGeometry(rect);
    return display;
}

// Compares strip type and number and nothing else of the key, which is what decides whether two
// keys mean the same strip here.
bool SameStrip(const sChannelStripKey& a, const sChannelStripKey& b)
{
    return a.mChannelStripType == b.mChannelStripType && a.mChannelStripTypeNumber == b.mChannelStripTypeNumber;
}

// Whether the point's patched send point belongs to the strip.
bool FedBy(const cAudioReceivePoint* point, const sChannelStripKey& key)
{
    const cAudioSendPoint* const send = point != nullptr ? point->GetSendPoint() : nullptr;
    return send != nullptr && SameStrip(send->GetChannelStripKey(), key);
}
} // namespace

// Both left-hand panels are always made and one of them is hidden, so later code can set the texts
// of either without asking which form it is in. The components are not made here, and until they
// are SetFXUnit refuses to work.
cFXInsertControlForm::cFXInsertControlForm(cFormBase* parent, bool inInsertForm)
    : cFormBase(parent), mInInsertForm(inInsertForm)
{
    mInsertInPanel = MakePanel(this, kInsertInPlace, !inInsertForm);
    mUnitPanel = MakePanel(this, kUnitPlace, inInsertForm);
    mSendPanel = MakePanel(this, kSendPlace, true);
    mPEQPanel = MakePanel(this, kPEQPlace, true);
    mParallelPanel = MakePanel(this, kParallelPlace, true);
    mReturnPanel = MakePanel(this, kReturnPlace, true);
}

// The argument is a format with one %s, which receives the form's name: with the name "A", "FX
// Insert Control %s In" becomes "FX Insert Control A In". The position prefix is added after that,
// so two forms at one position need different names to keep their drivers apart.
QByteArray cFXInsertControlForm::Name(const char* what) const
{
    char name[sScreenObjectName::kCapacity];
    std::snprintf(name, sizeof(name), what, mName.constData());
    return QByteArray(ApplyPrefix(GetPosition(), name).Text());
}

void cFXInsertControlForm::CreateComponents(const char* name)
{
    // Stored before anything else, because the creators below build their driver names from it
    // through Name.
    mName = name != nullptr ? name : "";
    CreateInsertInPanel();
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    MakeText(tr("FX Unit: "), cTouchScreenFontManager::LABEL, left, mUnitPanel, ScaledRect(7, 4, 180, 26));
    mUnitNumber = MakeText(QString(), cTouchScreenFontManager::LABEL, left, mUnitPanel, ScaledRect(7, 4, 180, 26));
    mDualMono = MakeText(QString(), cTouchScreenFontManager::LABEL, left, mUnitPanel, ScaledRect(7, 48, 180, 26));
    CreateMeters(mSendPanel, true);
    CreatePEQPanel();
    mDry = CreateLevel("ParallelDryTextField", 20, tr("Dry", "Processing control"), "FX Insert Control %s Dry",
                       mDryDriver);
    mWet = CreateLevel("ParallelWetTextField", 130, tr("Wet", "Processing control"), "FX Insert Control %s Wet",
                       mWetDriver);
    CreateMeters(mReturnPanel, false);
    // A new input configuration can change whether the unit's source counts as stereo, which
    // decides how the meters are set up and linked.
    connect(cUIManagerHolder::Instance(), &cUIManagerHolder::inputConfigurationChanged, this,
            &cFXInsertControlForm::InputConfigurationChanged);
}

// Both In switches are made at once, the second for the other side of a dual mono insert. Reset
// later picks which parts are shown and where the first switch sits.
void cFXInsertControlForm::CreateInsertInPanel()
{
    const double s = Scale();
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    MakeText(tr("Insert"), cTouchScreenFontManager::LABEL, left, mInsertInPanel, ScaledRect(7, 4, 180, 26));
    mFirstName = MakeText(QString(), cTouchScreenFontManager::LABEL, left, mInsertInPanel, ScaledRect(7, 30, 180, 26));
    mSecondName =
        MakeText(tr("Second Name"), cTouchScreenFontManager::LABEL, left, mInsertInPanel, ScaledRect(7, 123, 180, 26));
    cSwitchWidget** const switches[] = {&mInSwitch, &mSecondInSwitch};
    cSwitchControlDriverWrapper** const drivers[] = {&mInDriver, &mSecondInDriver};
    const char* const names[] = {"FX Insert Control %s In", "FX Insert Control %s 2nd In"};
    // The dual mono positions, each below its name label. The x of 58 used for both centres an 80
    // wide switch in the 195 wide panel.
    const int ys[] = {66, 164};
    for (int i = 0; i < 2; ++i)
    {
        auto* const button = new cSwitchWidget(mInsertInPanel);
        button->SetInverted(true);
        button->setFixedSize(int(80 * s), int(44 * s));
        ApplySwitchStyle(button, QStringLiteral("LATCHING_GREY_GREEN"));
        button->SetLabelText(QStringLiteral("Out"), QStringLiteral("In"));
        button->move(Rounded(58 * s), Rounded(ys[i] * s));
        *switches[i] = button;
        *drivers[i] = new cSwitchControlDriverWrapper(button, Name(names[i]).constData());
    }
    // Takes up the same area as the second switch, so Reset must never show the two together.
    mStatus = MakeText(QString(), cTouchScreenFontManager::STATUS, Qt::AlignCenter, mInsertInPanel,
                       ScaledRect(7, 161, 180, 26));
    // The status follows the first switch alone; in dual mono, where the second one counts too,
    // the text is hidden.
    connect(mInSwitch, &cSwitchWidget::StateChangedSignal, this, &cFXInsertControlForm::InsertStateChanged);
    // Made last so that it lies above the switches, as Qt stacks later siblings on top. It covers
    // the whole panel, whose size was already set in the constructor.
    auto* const blocking = new cPermissionBlockingWidget(mInsertInPanel, this, nPermissions::OUTPUT_INSERT_FX_ROUTING, 0, 0);
    blocking->setGeometry(mInsertInPanel->rect());
}

// Serves both sides: send selects which members are filled and which names the drivers get. Two
// meters are made each time; the second is for dual mono and Reset hides it otherwise.
void cFXInsertControlForm::CreateMeters(cTrelonStyledPanel* panel, bool send)
{
    const Qt::Alignment centre = Qt::AlignCenter;
    MakeText(tr("Insert"), cTouchScreenFontManager::LABEL, centre, panel, ScaledRect(7, H / 2 - 26, 107, 26));
    MakeText(send ? tr("Send") : tr("Return"), cTouchScreenFontManager::LABEL, centre, panel,
             ScaledRect(7, H / 2, 107, 26));
    cStereoReadyMeterContainer** const meters[] = {send ? &mSendMeter : &mReturnMeter,
                                                  send ? &mSecondSendMeter : &mSecondReturnMeter};
    cStereoReadyMeterDriverWrapper** const drivers[] = {send ? &mSendMeterDriver : &mReturnMeterDriver,
                                                        send ? &mSecondSendMeterDriver : &mSecondReturnMeterDriver};
    const char* const names[] = {send ? "FX Insert Control %s Send Meter" : "FX Insert Control %s Return Meter",
                                 send ? "FX Insert Control %s 2nd Send Meter"
                                      : "FX Insert Control %s 2nd Return Meter"};
    const int xs[] = {114, 151};
    for (int i = 0; i < 2; ++i)
    {
        auto* const meter = new cStereoReadyMeterContainer(panel);
        meter->setGeometry(ScaledRect(xs[i], 22, 23, H - 44));
        meter->Init(kMeterMinimum, 0);
        meter->ShowScaleNumbers(true);
        *meters[i] = meter;
        *drivers[i] = new cStereoReadyMeterDriverWrapper(meter, Name(names[i]).constData());
    }
}

// The frame and the button inside it are separate: the frame's colour follows the return EQ's own
// parameter through a driver, while the button has no driver here and gets its state through
// SetPEQSwitchState.
void cFXInsertControlForm::CreatePEQPanel()
{
    const double s = Scale();
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    MakeText(tr("FX Unit"), cTouchScreenFontManager::LABEL, left, mPEQPanel, ScaledRect(7, 4, 96, 26));
    MakeText(tr("Output"), cTouchScreenFontManager::SMALL_LABEL, left, mPEQPanel, ScaledRect(7, 33, 96, 23));
    // Yellow while the return EQ is in (0), grey while it is out.
    mPEQFrame = new cSwitchableColouredPanel(mPEQPanel, QColor(255, 255, 0), QColor(180, 180, 180));
    // Slightly larger than the button, so that the frame's colour shows as a border around it. At
    // scale 1 the frame is 84 by 48, the button 80 by 44, and the inset 2 on each side.
    mPEQFrame->setFixedSize(int(80 * s + 4 * s), int(44 * s + 4 * s));
    mPEQFrame->move(Rounded(s * int((110 - (80 * s + 4)) / 2)), Rounded(s * ((H - 40) / 2)));
    mPEQFrameDriver = new cSwitchControlDriverWrapper(mPEQFrame, Name("FX Insert Control %s PEQ Switch").constData());
    mPEQButton = new cSwitchWidget(mPEQFrame);
    mPEQButton->setFixedSize(int(80 * s), int(44 * s));
    const int inset = int(int(2 * s) * 1.47);
    mPEQButton->move(inset, inset);
    ApplySwitchStyle(mPEQButton, QStringLiteral("LATCHING_GREY_GREEN"));
    mPEQButton->SetLabelText(tr("PEQ", "Processing control"));
    connect(mPEQButton, &cSwitchWidget::Pressed, this, &cFXInsertControlForm::FXUnitPEQPressed);

    // Copy, paste and reset of the unit's return PEQ, over the whole panel; locked to the unit's FX
    // return once a unit is set.
    mPEQHighlight = new cCPRHighlightWidget(*this, mPEQPanel, nCopyPasteReset::FX_UNIT_PEQ_TARGET, QString(),
                                            QString(), Qt::transparent);
    mPEQHighlight->setFixedSize(mPEQPanel->size());
    mPEQHighlight->SetIndicatorIconSize(QSize(Rounded(240 * s), Rounded(40 * s)));
    mPEQHighlight->setObjectName(QStringLiteral("CPRParametricHighlightWidget"));
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // Without a copy, paste and reset manager the highlight widget is still made, but stays
    // unconnected.
    if (cUICopyPasteResetManager* const cpr = holder != nullptr ? holder->copyPasteResetManager() : nullptr)
    {
        cpr->ConnectCPRHighlightWidget(mPEQHighlight);
    }
}

// Returns the value box and hands the new driver back through the reference, so each call fills
// two members. The calls place their boxes at y 20 and 130, which leaves 10 design pixels between
// components 100 high.
cValueWidget* cFXInsertControlForm::CreateLevel(const char* objectName, int y, const QString& label,
                                                const char* driverName, cUserControlDriverWrapper*& driver)
{
    const double s = Scale();
    auto* const box = new cValueWidget(Style(cTouchScreenFontManager::VALUE_BOX), QSize(Rounded(120 * s), Rounded(72 * s)),
                                       GetFlags(), cValueWidget::SLIDER_STRIP, nullptr);
    auto* const labelled = new cLabeledComponent(mParallelPanel);
    labelled->setObjectName(QString::fromLatin1(objectName));
    labelled->Init(label, Style(cTouchScreenFontManager::LABEL), box, 2, ALIGN_TOP);
    labelled->setGeometry(ScaledRect(38, y, 120, 100));
    // The driver gets the address of the lookup; that is valid for the whole run because the table
    // is a namespace constant.
    driver = new cUserControlDriverWrapper(SharedValueFormat(cJVCCFormat::GAIN_OFFSET_DB), box,
                                           Name(driverName).constData(), &kLevelLookup, GetExternalControllerManager());
    // Comes last, since the interpreter belongs to the driver just made.
    box->ConnectToValueInterpreter(driver->GetValueInterpreter());
    return box;
}

cStereoReadyMeterDriverWrapper* cFXInsertControlForm::GetSendMeterDriver(bool second) const
{
    return second ? mSecondSendMeterDriver : mSendMeterDriver;
}

cStereoReadyMeterDriverWrapper* cFXInsertControlForm::GetReturnMeterDriver(bool second) const
{
    return second ? mSecondReturnMeterDriver : mReturnMeterDriver;
}

// Rebuilds the object names from the unit's number, so making and removing address the same links
// as long as the engine prefix has not changed in between. To remove links, pass the unit they
// were made for, not the new one.
void cFXInsertControlForm::MakeUnitLinks(cFXUnit* unit, UBYTE remove)
{
    const UBYTE number = unit->GetFXUnitNumber();
    CreateStaticAssignments(EngineName(kFXManager, number).constData(), EngineName(kPEQIntermediate, number).constData(),
                            remove);
}

void cFXInsertControlForm::CreateStaticAssignments(const char* fxManagerName, const char* peqName, UBYTE remove)
{
    // The dry driver stands for all the components, since CreateComponents makes them in one go;
    // the wet and PEQ frame drivers are then used unchecked.
    if (mDryDriver == nullptr)
    {
        DEBUG_ERR_TRACE("FX insert control links before its components: %s", mName.constData());
        return;
    }
    mDryDriver->Link(fxManagerName, kDryParameter, remove, true);
    mWetDriver->Link(fxManagerName, kWetParameter, remove, true);
    mPEQFrameDriver->Link(peqName, kValueParameter, remove, 1);
}

// Judged by the source patched to the unit's first receive point. With no unit or nothing patched
// there, the answer is mono.
bool cFXInsertControlForm::IsStereo() const
{
    const cAudioSendPoint* const send = mUnit != nullptr ? mUnit->GetSendPointForFirstAudioReceivePoint() : nullptr;
    return send != nullptr &&
           cFXUnit::TreatSourceAsStereo(send->GetSource(), cUIManagerHolder::Instance()->GetAudioSendReceivePointManager());
}

// Works in a fixed order: lay out, set the meters to mono or stereo and unlink them, then link
// again. Linking without the unlink would leave the meters on their former sources. The stereo
// state is read once, so the meters and their links cannot disagree.
void cFXInsertControlForm::RelinkMeters()
{
    if (mUnit == nullptr)
    {
        return;
    }
    const bool stereo = IsStereo();
    Reset(mUnit, mChannel);
    ResetSendPointMeters(stereo);
    ResetReceivePointMeters(stereo);
    LinkSendPointMeters(mUnit, stereo);
    LinkReceivePointMeters(mUnit, stereo);
}

// Calling it again with the same unit is cheap and useful: it takes the new channel and redoes the
// meters, but leaves links, signals and names alone. A null unit is traced and the current one
// stays in place. A null channel is allowed and hides the dual mono side text.
void cFXInsertControlForm::SetFXUnit(cFXUnit* unit, cChannel* channel)
{
    if (mDryDriver == nullptr || unit == nullptr)
    {
        DEBUG_ERR_TRACE("FX insert control without %s: %s", unit == nullptr ? "a unit" : "components",
                        mName.constData());
        return;
    }
    // Decided before mUnit is overwritten, as both halves of the function depend on it.
    const bool changed = unit != mUnit;
    if (changed && mUnit != nullptr)
    {
        // The old unit must be let go completely; otherwise its levels would stay linked to these
        // controls and its name changes would overwrite the new unit's labels.
        MakeUnitLinks(mUnit, kRemove);
        disconnect(mUnit, &cFXUnit::FirstReceivePointNameChanged, mFirstName, &cTextDisplay::TextChanged);
        disconnect(mUnit, &cFXUnit::SecondReceivePointNameChanged, mSecondName, &cTextDisplay::TextChanged);
        disconnect(mUnit, &cFXUnit::FXIsDualMonoInsert, this, &cFXInsertControlForm::DualMonoInsertChanged);
    }
    mUnit = unit;
    mChannel = channel;
    // Comes before the early return, so that an unchanged unit also gets its layout and meters
    // refreshed.
    RelinkMeters();
    if (!changed)
    {
        return;
    }
    MakeUnitLinks(unit, kMake);
    connect(unit, &cFXUnit::FirstReceivePointNameChanged, mFirstName, &cTextDisplay::TextChanged);
    connect(unit, &cFXUnit::SecondReceivePointNameChanged, mSecondName, &cTextDisplay::TextChanged);
    connect(unit, &cFXUnit::FXIsDualMonoInsert, this, &cFXInsertControlForm::DualMonoInsertChanged);
    // The names as they are now: the signals bring only later changes.
    mFirstName->SetText(unit->GetFirstReceivePointName());
    // The label is visible only in dual mono; an empty name does not replace its text.
    if (!unit->GetSecondReceivePointName().isEmpty())
    {
        mSecondName->SetText(unit->GetSecondReceivePointName());
    }
    // One-based for the user, so unit 0 reads "FX Unit: 1". The key below keeps the zero-based
    // number.
    mUnitNumber->SetText(QStringLiteral("FX Unit: %1").arg(int(unit->GetFXUnitNumber()) + 1));
    sChannelStripKey key;
    key.mChannelStripType = FX_RETURN_CHANNEL;
    key.mChannelStripTypeNumber = unit->GetFXUnitNumber();
    mPEQHighlight->SetChannelLocked(key);
    // Connected before it was locked: a task already pending is shown again, now for this unit.
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUICopyPasteResetManager* const cpr = holder != nullptr ? holder->copyPasteResetManager() : nullptr;
    if (cpr != nullptr && cpr->GetPendingTask() != nCopyPasteReset::NO_TASK)
    {
        cpr->UpdateHighlightWidgetsForPendingTask();
    }
}

// Chooses between the two layouts and shows or hides widgets accordingly; links are not touched.
// The channel is stored even when the function returns early because there is no unit or no switch
// yet.
void cFXInsertControlForm::Reset(cFXUnit* unit, cChannel* channel)
{
    mChannel = channel;
    if (unit == nullptr || mInSwitch == nullptr)
    {
        return;
    }
    const double s = Scale();
    if (unit->IsFXDualMonoInsert())
    {
        // Moves the first switch up to make room for the second name and switch below it.
        mInSwitch->move(Rounded(58 * s), Rounded(66 * s));
        mStatus->hide();
        mSecondName->show();
        mSecondInSwitch->show();
        mSecondSendMeter->show();
        mSecondReturnMeter->show();
        // Without a channel there is no telling which side this form belongs to, so no side is
        // shown.
        if (channel == nullptr)
        {
            mDualMono->hide();
            return;
        }
        const sChannelStripKey key = channel->GetKey();
        // Receive point 0 is the left side and 1 the right. The side shown is the one whose
        // patched send belongs to the channel's strip; if one strip feeds both, left is found
        // first. Question marks mean that neither point is fed by this channel.
        if (FedBy(unit->GetAudioReceivePoint(0), key))
        {
            mDualMono->SetText(QStringLiteral("Dual Mono Left"));
        }
        else if (FedBy(unit->GetAudioReceivePoint(1), key))
        {
            mDualMono->SetText(QStringLiteral("Dual Mono Right"));
        }
        else
        {
            mDualMono->SetText(QStringLiteral("Dual Mono ??"));
        }
        mDualMono->show();
        return;
    }
    // With a single switch, it is centred vertically: 44 is its design height, and the scale is
    // applied after the halving.
    mInSwitch->move(Rounded(58 * s), Rounded(s * ((H - 44) / 2)));
    mSecondName->hide();
    mSecondInSwitch->hide();
    mSecondSendMeter->hide();
    mSecondReturnMeter->hide();
    mStatus->show();
    mDualMono->hide();
}

// Just the first meter is given the stereo state, because a stereo signal is linked to that one
// alone; the second serves the other side of a dual mono insert. Both are unlinked.
void cFXInsertControlForm::ResetSendPointMeters(bool stereo)
{
    mSendMeterDriver->SetStereo(stereo);
    mSendMeterDriver->UnlinkMeters();
    mSecondSendMeterDriver->UnlinkMeters();
}

void cFXInsertControlForm::ResetReceivePointMeters(bool stereo)
{
    mReturnMeterDriver->SetStereo(stereo);
    mReturnMeterDriver->UnlinkMeters();
    mSecondReturnMeterDriver->UnlinkMeters();
}

// There are three cases. Stereo links the first meter with the left id and leaves the second
// unlinked; dual mono links left to the first and right to the second; plain mono uses the mono
// id. Stereo wins when the unit is a dual mono insert as well.
void cFXInsertControlForm::LinkSendPointMeters(cFXUnit* unit, bool stereo)
{
    if (unit == nullptr)
    {
        return;
    }
    const UBYTE number = unit->GetFXUnitNumber();
    if (stereo || unit->IsFXDualMonoInsert())
    {
        cGUIMeteringUtility::LinkToMeteringRepeater(mSendMeterDriver, {METER_FX_SEND_LEFT, number});
        if (!stereo)
        {
            cGUIMeteringUtility::LinkToMeteringRepeater(mSecondSendMeterDriver, {METER_FX_SEND_RIGHT, number});
        }
        return;
    }
    cGUIMeteringUtility::LinkToMeteringRepeater(mSendMeterDriver, {METER_FX_SEND_MONO, number});
}

// Unlike the send side, there is no separate mono case: the first meter takes the left post-EQ
// level in every case, and the right one is added for a dual mono insert that is not stereo.
void cFXInsertControlForm::LinkReceivePointMeters(cFXUnit* unit, bool stereo)
{
    if (unit == nullptr)
    {
        return;
    }
    const UBYTE number = unit->GetFXUnitNumber();
    cGUIMeteringUtility::LinkToMeteringRepeater(mReturnMeterDriver, {METER_FX_RETURN_POST_EQ_LEFT, number});
    if (!stereo && unit->IsFXDualMonoInsert())
    {
        cGUIMeteringUtility::LinkToMeteringRepeater(mSecondReturnMeterDriver, {METER_FX_RETURN_POST_EQ_RIGHT, number});
    }
}

// Builds the command without sending it; that is left to the caller. The source is the insert's in
// parameter and the destination the value of the first In switch's audio object, linked both ways.
// A null insert name, or a switch driver that is not made yet, gives an empty path, and paths too
// long for the command's buffers are cut.
sParameterLinkingCommand cFXInsertControlForm::CreateInsertLinkingCommand(const char* insertName) const
{
    sParameterLinkingCommand command;
    const cNetObject* const object = mInDriver != nullptr ? mInDriver->GetAudioObject() : nullptr;
    std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", insertName != nullptr ? insertName : "");
    std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s",
                  object != nullptr ? object->GetName() : "");
    command.mSourceParameter = kInsertInParameter;
    command.mDestinationParameter = kValueParameter;
    command.mSync = true;
    command.mBidirectional = true;
    command.mRemove = false;
    return command;
}

// The same command aimed at the second In switch: the destination path written by the first
// builder is overwritten and everything else is kept.
sParameterLinkingCommand cFXInsertControlForm::CreateInsertSecondLinkingCommand(const char* insertName) const
{
    sParameterLinkingCommand command = CreateInsertLinkingCommand(insertName);
    const cNetObject* const object = mSecondInDriver != nullptr ? mSecondInDriver->GetAudioObject() : nullptr;
    std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s",
                  object != nullptr ? object->GetName() : "");
    return command;
}

void cFXInsertControlForm::InsertStateChanged(UBYTE state)
{
    // Any non-zero state counts as bypassed; otherwise the text becomes a single space.
    mStatus->SetText(state != 0 ? QStringLiteral("Insert Bypassed") : QStringLiteral(" "));
}

void cFXInsertControlForm::DualMonoInsertChanged()
{
    // Layout, meters and the side text depend on the dual mono state, whereas the parameter links
    // do not and stay as they are.
    RelinkMeters();
}

void cFXInsertControlForm::InputConfigurationChanged()
{
    if (mUnit != nullptr)
    {
        // Passing the same unit and channel takes the unchanged path of SetFXUnit, so this comes
        // down to RelinkMeters.
        SetFXUnit(mUnit, mChannel);
    }
}

// Reads 0 as long as the button has not been made; setting a state that early is ignored.
UBYTE cFXInsertControlForm::GetPEQSwitchState() const
{
    return mPEQButton != nullptr ? mPEQButton->GetCurrentState() : 0;
}

void cFXInsertControlForm::SetPEQSwitchState(UBYTE state)
{
    if (mPEQButton != nullptr)
    {
        mPEQButton->SetState(state);
    }
}
