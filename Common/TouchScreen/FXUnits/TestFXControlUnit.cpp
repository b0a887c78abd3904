/*
 * Shows an effect program's parameter table as a generic panel, with one value widget and one
 * driver for each slot. Construction makes the widgets, moves them onto their pages, then creates
 * and links the drivers, and last shows the selected page; each step uses pointers stored by the
 * one before. Parameters the program fixes are pinned, and their values wait in mPinnedPosts until
 * a timer finds that the system builder has finished its links. A later reset refreshes names,
 * formats and pins on the same widgets and drivers.
 */
#include "Common/TouchScreen/FXUnits/TestFXControlUnit.h"

#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXPanelSupport.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXTapUtility.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/RadioButtonContainer.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserControlCCDeltaDriverQObject.h"
#include "QtGUIComponents/Widgets/UserControlCCDriverQObject.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"

#include <QTimer>

#include <cstring>

namespace
{
// The project font styles of the panel's texts.
enum eTextStyle
{
    NAME_STYLE = 20,
    SMALL_STYLE = 21,
    VALUE_STYLE = 22,
    LABEL_STYLE = 23,
    BUTTON_ON_STYLE = 24,
};

// Looks the five styles up once and keeps them. While the font manager does not exist yet, callers
// get default styles and the next call tries again. The enum's values must stay consecutive from
// NAME_STYLE, since they index the array: VALUE_STYLE is 22, so it reads styles[2].
const sFontStyle& ProjectStyle(eTextStyle style)
{
    static sFontStyle styles[5];
    static bool made = false;
    if (!made && cProjectFontManager::HasInstance())
    {
        for (int k = 0; k < 5; ++k)
        {
            styles[k] = cProjectFontManager::Instance()->GetFontStyle(NAME_STYLE + k);
        }
        made = true;
    }
    return styles[int(style) - NAME_STYLE];
}

// The grid's offsets: (offset + constant) x 1.47 in single precision, truncated.
int Grid(int offset, int constant)
{
    return int(float(offset + constant) * 1.47f);
}

QString ParameterName(const sJVFXCCParameter& parameter)
{
    return cFXGUIIdentity::GetParameterNameAsQString(parameter);
}

// A panel without a unit falls back to program 0, so the table lookups still have a program to
// work with.
eJVFXProgramType ProgramOf(cFXUnit* unit)
{
    return unit != nullptr ? eJVFXProgramType(unit->GetProgramType()) : eJVFXProgramType(0);
}

constexpr const char* kPageLabels[cTestFXControlUnit::kNumberOfPages] = {"Params 1 to 24", "Params 25 to 48",
                                                                        "Params 49 to 72"};
} // namespace

const GAIN cTestFXControlUnit::TAP_METER_STEP[NUMBER_OF_TAP_METER_STEPS] = {
    GAIN(cFXTapUtility::GetTapDelayMeterOnThreshold(eJVFXProgramType(22)))};

// A null unit is accepted and gives the type of an empty rack. The last call is needed because the
// pages are created hidden and the page signal is connected only after the buttons have been
// added, so no page would otherwise be shown at the start.
cTestFXControlUnit::cTestFXControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit,
                         fxUnit != nullptr ? fxUnit->GetSFXUnitType().mType : FX_UNIT_EMPTY_RACK)
{
    CreateBackgroundPixmap(cFXImages::Current().GetNullFXUnitBackground());
    CreateComponents();
    LayoutComponents();
    CreateControls();
    SetParamPageVisible(UBYTE(mPageGroup->GetSelectedIndex()));
}

// The drivers are deleted here, before the base class destroys the child widgets they were made
// for. mInterpreters points to the same objects through another base class, so it must not be
// deleted as well.
cTestFXControlUnit::~cTestFXControlUnit()
{
    cSyscallMessagesPollLocker pollLock;
    for (cContinuousControllerDriver*& driver : mDrivers)
    {
        delete driver;
        driver = nullptr;
    }
}

// Slots run along rows of six, four rows to a page. Slot 31 is column 1 and, as 31 % 24 = 7, row
// 1: l = 118 and v = 56, so the label sits at x = int(148 x 1.47) = 217 and y = int(74 x 1.47) =
// 108.
QRect cTestFXControlUnit::NumberRect(int slot)
{
    const int l = 118 * (slot % 6);
    const int v = 56 * ((slot % kSlotsPerPage) / 6);
    return QRect(Grid(l, 30), Grid(v, 18), 29, 22);
}

QPoint cTestFXControlUnit::ValuePosition(int slot)
{
    return QPoint(Grid(118 * (slot % 6), 50), Grid(56 * ((slot % kSlotsPerPage) / 6), 8));
}

// The name starts where the 44-pixel value widget ends: in row 0 the value is at y = 11 and the
// name at y = 55, in row 1 they are at 94 and 138. A change to either constant or to the widget's
// height breaks this fit.
QPoint cTestFXControlUnit::NamePosition(int slot)
{
    return QPoint(Grid(118 * (slot % 6), 50), Grid(56 * ((slot % kSlotsPerPage) / 6), 38));
}

void cTestFXControlUnit::CreateComponents()
{
    const eJVFXProgramType program = ProgramOf(GetFXUnit());
    mProgramName = new cTextDisplay(cFXGUIIdentity::GetNameAsQString(ULONG(program)), ProjectStyle(NAME_STYLE), this);
    mUnitTypeName =
        new cTextDisplay(GetFXUnit() != nullptr ? QString(GetFXUnit()->GetSFXUnitType().mName) : QString(),
                         ProjectStyle(NAME_STYLE), this);
    CreateCommonComponents(ProjectStyle(NAME_STYLE), ProjectStyle(SMALL_STYLE));
    // The panel shows the program's name in place of its source's.
    GetReceivePointNameDisplay()->hide();
    for (int slot = 0; slot < kNumberOfSlots; ++slot)
    {
        // The value widgets start with no parent; LayoutComponents hands each one to its page,
        // which then owns it. The name labels start on the panel and are moved to the pages in the
        // same way.
        mValues[size_t(slot)] = new cValueWidget(ProjectStyle(VALUE_STYLE), ProjectStyle(LABEL_STYLE), GetFlags(),
                                                 cValueWidgetBase::eDisplayStyle(1), nullptr);
        mNames[size_t(slot)] = new cTextDisplay(QString(), ProjectStyle(LABEL_STYLE), this);
    }
    for (int side = 0; side < 2; ++side)
    {
        const eMeterType type = eMeterType(METER_FX_UNIT_OUTPUT_1 + side);
        mTapMeters[size_t(side)] = new cMeterWidget(this);
        mTapMeters[size_t(side)]->Init(-12288, 0, 1, nullptr, 4608);
        mTapMeters[size_t(side)]->DisableOverlay(true);
        nFXPanelSupport::LinkMeter(this, mTapMeters[size_t(side)],
                                   nFXPanelSupport::SlotName(this, side == 0 ? "Left Tap Meter" : "Right Tap Meter"),
                                   type, 0x7FFF, -384);
    }
    // Units are counted from 1 in the meter names; 0 stands for a panel without a unit.
    const int number = GetFXUnit() != nullptr ? int(GetFXUnit()->GetFXUnitNumber()) + 1 : 0;
    for (int side = 0; side < 2; ++side)
    {
        cMeterWidget* const led = new cMeterWidget(this);
        led->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        led->SetStepped(NUMBER_OF_TAP_METER_STEPS, TAP_METER_STEP, cBasicMeterWidget::eAlignment(0));
        led->Init(-12288, 0, 1, cFXImages::Current().GetBucketBrigadeMeterImages(), 4608);
        // Spelled as the console names them.
        const QByteArray name = QByteArray(GetUnitName()) + " FXUnit " + QByteArray::number(number) +
                                (side == 0 ? " Left Tap Led Meter" : " Right Tap LED Meter");
        if (cMeterWidgetDriverWrapper* const driver = nFXPanelSupport::LinkMeter(
                this, led, name, eMeterType(METER_FX_UNIT_OUTPUT_1 + side), 0x7FFF, -384))
        {
            // The decay step is larger than the meter's whole span of 12288, so the LED drops out
            // at once instead of sinking by 384 a step like the other meters.
            driver->SetAttackAndDecayStep(0x7FFF, -32767);
        }
        mTapLEDs[size_t(side)] = led;
    }
    // n counts from 1 for the meter's name, while the output type and the array index count from
    // 0: n = 3 is named with a 3, reads METER_FX_UNIT_OUTPUT_1 + 2 and is stored in
    // mDebugMeters[2]. The first two read the same outputs as the tap meters.
    for (int n = 1; n <= kDebugMeters; ++n)
    {
        auto* const meter = new cMeterWidget(this);
        meter->Init(-12288, 0, 1, nullptr, 4608);
        meter->DisableOverlay(true);
        nFXPanelSupport::LinkMeter(this, meter,
                                   nFXPanelSupport::SlotName(this, "Output Debug Meter") + ' ' + QByteArray::number(n),
                                   eMeterType(METER_FX_UNIT_OUTPUT_1 + n - 1), 0x7FFF, -384);
        mDebugMeters[size_t(n - 1)] = meter;
    }
    mPageGroup = new cRadioButtonContainer(this);
    for (int page = 0; page < kNumberOfPages; ++page)
    {
        // A page is made after the meters and so lies above them, and its 1109-pixel width covers
        // the tap meters at x = 1087. It has to be transparent for them and the panel's background
        // to show through. The style sheet names no selector, so it also applies to the widgets
        // later placed on the page.
        auto* const widget = new QWidget(this);
        QPalette palette = widget->palette();
        palette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::transparent, Qt::SolidPattern));
        widget->setPalette(palette);
        widget->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 0);"));
        widget->hide();
        mPages[size_t(page)] = widget;
        auto* const button = new cSwitchWidget(this);
        button->SetStyle(QStringLiteral("LATCHING_GREY_GREEN"), true);
        mPageGroup->AddButton(button);
        mPageButtons[size_t(page)] = button;
    }
    connect(mPageGroup, &cRadioButtonContainer::SelectedIndexChanged, this, &cTestFXControlUnit::SetParamPageVisible);
    for (int page = 0; page < kNumberOfPages; ++page)
    {
        mPageButtons[size_t(page)]->SetFonts(ProjectStyle(VALUE_STYLE), ProjectStyle(BUTTON_ON_STYLE));
        mPageButtons[size_t(page)]->SetLabelText(QString::fromLatin1(kPageLabels[page]));
    }
}

// Can be called again: the number labels are made only on the first call, and the rest is just
// placed anew. It must follow CreateComponents, whose widgets it uses without checking them.
void cTestFXControlUnit::LayoutComponents()
{
    for (int page = 0; page < kNumberOfPages; ++page)
    {
        mPages[size_t(page)]->setGeometry(0, 0, 1109, 338);
    }
    mPageButtons[0]->setGeometry(44, 345, 161, 45);
    mPageButtons[1]->setGeometry(227, 345, 161, 45);
    mPageButtons[2]->setGeometry(411, 345, 161, 45);
    GetLibraryScroller()->setGeometry(580, 326, 176, 29);
    mProgramName->setGeometry(580, 352, 176, 23);
    mUnitTypeName->setGeometry(580, 376, 176, 23);
    mTapMeters[0]->setGeometry(1087, 2, METER_WIDTH, METER_HEIGHT);
    mTapMeters[1]->setGeometry(1094, 2, METER_WIDTH, METER_HEIGHT);
    mTapLEDs[0]->move(1087, 46);
    mTapLEDs[1]->move(1087, 90);
    for (int n = 0; n < kDebugMeters; ++n)
    {
        mDebugMeters[size_t(n)]->setGeometry(1116, 2 + 49 * n, METER_WIDTH, METER_HEIGHT);
    }
    for (int slot = 0; slot < kNumberOfSlots; ++slot)
    {
        // Integer division picks the page: slots 0 to 23 go to page 0, 24 to 47 to page 1 and 48
        // to 71 to page 2.
        QWidget* const page = mPages[size_t(slot / kSlotsPerPage)];
        if (mNumbers[size_t(slot)] == nullptr)
        {
            mNumbers[size_t(slot)] =
                new cTextDisplay(QStringLiteral("%1)").arg(slot + 1), ProjectStyle(SMALL_STYLE), page);
        }
        mNumbers[size_t(slot)]->setGeometry(NumberRect(slot));
        cValueWidget* const value = mValues[size_t(slot)];
        value->setFixedSize(133, 44);
        value->setParent(page);
        // The move must come after setParent, because Qt puts a widget at (0, 0) of its new
        // parent. The same holds for the name below.
        value->move(ValuePosition(slot));
        cTextDisplay* const name = mNames[size_t(slot)];
        name->setFixedSize(133, 26);
        name->setParent(page);
        name->move(NamePosition(slot));
    }
}

// For each slot, makes the driver under the message-poll lock, connects the widget to it and then
// links its range and its value to the unit. Fixed parameters are pinned on the way and their
// values set aside for PostPinnedValues.
void cTestFXControlUnit::CreateControls()
{
    const eJVFXProgramType program = ProgramOf(GetFXUnit());
    // Pinned parameters take their program's value only from a user who may change the rack's
    // effects: otherwise the panel would write to the engine on that user's behalf.
    const bool mayPost = cUserPermissionSource::CurrentUserHasPermission(nPermissions::RACK_FX_PARAMETERS);
    for (int slot = 0; slot < kNumberOfSlots; ++slot)
    {
        char name[kNameLength];
        // A skipped slot keeps null in mDrivers and mInterpreters, which is why the later users of
        // these arrays test for it. Driver names count from 1, so slot 0 is number 1.
        if (!FormatDriverName(name, "ParamControl", slot + 1) || GetFXUnit() == nullptr)
        {
            continue;
        }
        const sJVFXCCParameter parameter = cFXProgramDefine::GetFXParameter(program, UBYTE(slot));
        const sJVFXParameterType& type = cFXProgramDefine::GetParameterType(parameter);
        mNames[size_t(slot)]->SetText(ParameterName(parameter));
        const cJVCCFormat* const format = cFXCCFormat::GetJVCCFormat(type.mFormat);
        cValueWidget* const widget = mValues[size_t(slot)];
        // Precision parameters get the delta driver, the others the plain one. Either object is
        // stored twice, as a driver for linking and posting and as an interpreter for the widget
        // and its format.
        const bool delta = cFXProgramDefine::IsPrecisionControl(parameter);
        {
            cSyscallMessagesPollLocker pollLock;
            if (delta)
            {
                auto* const driver = new cUserControlCCDeltaDriverQObject(format, widget, name, type.mMinimum,
                                                                          type.mMaximum, false,
                                                                          GetExternalControllerManager());
                mDrivers[size_t(slot)] = driver;
                mInterpreters[size_t(slot)] = driver;
            }
            else
            {
                auto* const driver = new cUserControlCCDriverQObject(format, widget, name, type.mMinimum,
                                                                     type.mMaximum, false,
                                                                     GetExternalControllerManager());
                mDrivers[size_t(slot)] = driver;
                mInterpreters[size_t(slot)] = driver;
            }
            mDeltas[size_t(slot)] = delta;
        }
        // Outside the lock: connecting may signal the widget.
        widget->ConnectToValueInterpreter(mInterpreters[size_t(slot)]);
        char target[cFXUnit::kLinkNameLength];
        GetFXUnit()->GetFXCCNameToLinkTo(target, UWORD(slot));
        cContinuousControllerDriver* const driver = mDrivers[size_t(slot)];
        // The range and the value share one target name and differ only in the parameter number
        // asked of the unit.
        driver->LinkRange(target, GetFXUnit()->GetFXCCRangeParamToLinkTo(UWORD(slot)), 0);
        driver->Link(target, GetFXUnit()->GetFXCCValueParamToLinkTo(UWORD(slot)), 0, true);
        if (parameter.mControlMode == kJVFXControlModeFixed)
        {
            if (mayPost)
            {
                mPinnedPosts.push_back({slot, parameter.mValue});
            }
            // The widget is pinned whether or not the user may post; the permission decides only
            // if the fixed value is sent.
            Pin(widget, true);
        }
    }
    if (!mPinnedPosts.empty())
    {
        // A value posted before its link is made reaches nobody, and the link then takes the
        // engine's value: the pins go out once the builder has made the links queued above.
        mPinTimer = new QTimer(this);
        mPinTimer->setInterval(kPinPollMs);
        connect(mPinTimer, &QTimer::timeout, this, &cTestFXControlUnit::PostPinnedValues);
        mPinTimer->start();
    }
}

// Runs on each tick of the pin timer and either waits for the next one or sends the whole batch,
// once.
void cTestFXControlUnit::PostPinnedValues()
{
    // Links set aside for an object not made yet are not waited for: their engine object may never come.
    if (gSystemBuilder != nullptr && gSystemBuilder->HasLinksUnderWay() &&
        ++mPinPolls < kPinPollLimit)
    {
        return;
    }
    mPinTimer->stop();
    // The count reaches the limit only when the wait was given up, so a normal finish leaves no
    // trace message.
    if (mPinPolls >= kPinPollLimit)
    {
        DEBUG_ERR_TRACE("%s: links still queued after %d ms, pinned values posted all the same", GetUnitName(),
                        kPinPollLimit * kPinPollMs);
    }
    for (const sPinnedPost& post : mPinnedPosts)
    {
        if (mDrivers[size_t(post.mSlot)] != nullptr)
        {
            mDrivers[size_t(post.mSlot)]->PostContinuousControllerValue(int(post.mValue));
        }
    }
    // Emptying the list also brings GetPendingPins to 0, which tells callers that nothing is
    // waiting any more.
    mPinnedPosts.clear();
}

// Reads the unit's program again and updates the texts in place. It creates no driver and queues
// no value in mPinnedPosts.
void cTestFXControlUnit::ResetControlUnit()
{
    const eJVFXProgramType program = ProgramOf(GetFXUnit());
    mProgramName->SetText(cFXGUIIdentity::GetNameAsQString(ULONG(program)));
    for (int slot = 0; slot < kNumberOfSlots; ++slot)
    {
        const sJVFXCCParameter parameter = cFXProgramDefine::GetFXParameter(program, UBYTE(slot));
        mNames[size_t(slot)]->SetText(ParameterName(parameter));
        // A slot that CreateControls skipped has no interpreter, but its name and pin state are
        // still refreshed.
        if (mInterpreters[size_t(slot)] != nullptr)
        {
            mInterpreters[size_t(slot)]->SetFormat(
                cFXCCFormat::GetJVCCFormat(cFXProgramDefine::GetParameterType(parameter).mFormat));
        }
        // Called for each slot with true or false, so a widget pinned earlier is released when its
        // parameter is not fixed in the current program.
        Pin(mValues[size_t(slot)], parameter.mControlMode == kJVFXControlModeFixed);
    }
}

// Serves as the slot for the page buttons and is also called once by the constructor. A page
// number of 3 or more is traced and changes nothing, so the page on show stays.
void cTestFXControlUnit::SetParamPageVisible(UBYTE page)
{
    if (page >= kNumberOfPages)
    {
        DEBUG_ERR_TRACE("No parameter page %d", int(page));
        return;
    }
    // The others are hidden before the new page is shown: the pages are transparent and share one
    // rectangle, so two at once would be drawn over each other.
    for (int other = 0; other < kNumberOfPages; ++other)
    {
        if (other != page)
        {
            mPages[size_t(other)]->hide();
        }
    }
    mPages[page]->show();
}
