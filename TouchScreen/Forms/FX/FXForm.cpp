/*
 * Runs the screen of the effects rack: a title strip with tap tempo and front and back tabs, a
 * scrolling row of unit buttons, and one large panel for the selected unit. mSelectedUnit and
 * mShowingBackPanel decide which panel that is; ShownPanel turns them into a slot of mFrontPanels
 * or mBackPanels. Only the first front panel is made at the start, the others when they are first
 * needed. Code that changes either value must hide the old panel first, because ShownPanel no
 * longer finds it afterwards. A changed effect reaches JVFXDSPProgTypeChanged, which replaces the
 * unit's front panel.
 */
#include "TouchScreen/Forms/FX/FXForm.h"
#include "TouchScreen/Forms/FX/FXLibraryForm.h"

#include "Common/Discovery.h"
#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/TransparentMouseWidget.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVFXSystem/CPPHostCode/Manager/FXTapUtility.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/Wait.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/GraphicsFactoryInterface.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/FlickableScrollArea.h"
#include "QtGUIComponents/Widgets/LabeledComponent.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidgetDriver.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/FX/FXBackPanelFactory.h"
#include "TouchScreen/Forms/FX/FXBottomPanel.h"
#include "TouchScreen/Forms/FX/FXControlUnitTable.h"
#include "TouchScreen/Forms/FX/FXFormKit.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "TouchScreen/Forms/FX/FXUnitButton.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QScrollBar>

#include <cstdio>

using namespace nFXFormKit;

namespace
{
constexpr UWORD kTapTempoParameter = 0x1000;
constexpr int kFXParameterFormatTapTempo = 26;
} // namespace

// Polls the builder until it is idle or the time limit has passed. Returns true at once when there
// is no builder or it is idle already. False means the limit ran out: that is only traced, and the
// caller decides whether to carry on.
bool cFXForm::WaitForIdleBuilder(const char* what)
{
    QElapsedTimer waited;
    waited.start();
    while (gSystemBuilder != nullptr && gSystemBuilder->IsBusy())
    {
        if (waited.elapsed() >= kBuilderWaitMilliseconds)
        {
            DEBUG_ERR_TRACE("System builder still busy after %d ms: %s goes ahead", kBuilderWaitMilliseconds,
                            what);
            return false;
        }
        Wait(1);
    }
    return true;
}

cFXForm::cFXForm(const cControlData& controlData, QWidget* parent)
    : cFormBase(controlData, parent), mBackPanelFactory(&nFXBackPanelFactory::CreateFXBackPanel)
{
    mHelpTagList = QStringList{QStringLiteral("FXFrontPanel")};
    setObjectName(QStringLiteral("FXForm"));
    Init();
}

cFXForm::~cFXForm()
{
    {
        // Held only while the drivers are deleted; the inner block releases it before the widgets
        // below are taken down.
        cSyscallMessagesPollLocker pollLock;
        // Taken by reference so that the null is written back into the array and not into a copy.
        for (cSwitchWidgetDriver*& driver : mFormDrivers)
        {
            delete driver;
            driver = nullptr;
        }
    }
    // Deleted by hand, and before its images. Left to Qt's parent ownership, the switch would
    // outlive this body and still be there after mCloseImages had gone.
    delete mCloseSwitch;
    mCloseSwitch = nullptr;
    delete mCloseImages;
}

// The order matters: the rack is looked up first because the button row and the first panel read
// it, and the library form exists before anything can select a unit, since FXUnitSelected uses it
// without a null test.
void cFXForm::Init()
{
    setAutoFillBackground(true);
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // A missing holder or rack is not fatal: mFXRack stays null, and the code below tests it
    // before each use, leaving a form without unit buttons or panels.
    mFXRack = holder != nullptr ? holder->GetFXRack() : nullptr;
    if (mFXRack == nullptr)
    {
        DEBUG_ERR_TRACE("FX rack form made without an FX rack: it shows no unit");
    }
    InitTitle();
    InitButtonPanel();
    InitBottomPanels();
    mSelectedUnit = 0;
    mShowingBackPanel = false;
    // Only unit 0 gets its panel here. Without a rack the null is passed on, and
    // CreateFXFrontPanel traces it and leaves the slot empty.
    CreateFXFrontPanel(mFXRack != nullptr ? mFXRack->GetFXUnit(0) : nullptr);
    if (mUnitButtons[0] != nullptr)
    {
        mUnitButtons[0]->SetOn(true);
    }
    if (mFrontPanels[0] != nullptr)
    {
        mFrontPanels[0]->show();
        UpdateActiveChildAndInform(mFrontPanels[0]);
    }
    mFXLibraryForm = new cFXLibraryForm("FXForm", 185, 251, kPanelFrameTop, *this, this);
    mFXLibraryForm->setGeometry(cQRMScreenScaling::GetScaledGeometry(12, 629, 185, 251));
    AddChildForm(mFXLibraryForm);
    ConnectSignals();
    mFXLibraryForm->SetFXUnit(0);
    connect(mFXLibraryForm, &cFXLibraryForm::LibraryPopupAreaResized, this, &cFXForm::UpdateFXPanel);
    InitLinks();
    // Comes last because it places the button panel, which it uses without a null test, and the
    // bottom panels.
    Resize();
}

void cFXForm::InitTitle()
{
    mTapTempo = new cValueWidget(Style(cTouchScreenFontManager::SMALL_LABEL), QSize(Scaled(176), Scaled(44)),
                                 GetFlags(), cValueWidget::TEXT_ONLY, nullptr);
    mTapTempo->setObjectName(QStringLiteral("FXGlobalTapTempo"));
    mTapTempo->SetDontToggleConnection(true);
    // GlobalTapPressed works from the time carried by each press, so the widget has to report it.
    mTapTempo->SetReportMousePressTimes(true);
    mTapTempo->SetMouseMoveControlEnabled(false);
    auto* const labelled = new cLabeledComponent(this);
    labelled->Init(tr("Global Tap Tempo"), Style(cTouchScreenFontManager::TAP_LABEL), mTapTempo, 2, ALIGN_TOP);
    labelled->move((Scaled(kWidth) - Scaled(176)) / 2, Scaled(8));
    // Takes the same minimum and maximum that GlobalTapPressed checks an interval against before
    // posting it through this driver.
    mTapTempoDriver = new cUserControlDriverWrapper(
        cFXCCFormat::GetJVCCFormat(eJVFXParameterFormat(kFXParameterFormatTapTempo)), mTapTempo,
        ApplyPrefix(GetPosition(), "Touchscreen FX Global Tap Tempo").Text(), cFXTapUtility::GetGlobalMsMin(),
        cFXTapUtility::GetGlobalMsMax(), false, GetExternalControllerManager(), cUserControl::LINEAR);
    mTapTempo->ConnectToValueInterpreter(mTapTempoDriver->GetValueInterpreter());
    // Starts with no earlier press, so the first tap only sets the starting time.
    DisarmTap();
    const QByteArray target = EnginePrefix() + QByteArrayLiteral("FX Global Tap Tempo");
    mTapTempoDriver->Link(target.constData(), kTapTempoParameter, 0, true);

    mFrontLabel = new cTextDisplay(tr("Front Panel"), Style(cTouchScreenFontManager::TAB_ACTIVE), this);
    mFrontLabel->setObjectName(QStringLiteral("FXFrontPanelLabel"));
    mFrontLabel->setGeometry(ScaledRect(7, 5, 146, 61));
    mFrontLabel->SetAlignment(Qt::AlignCenter);
    mBackLabel = new cTextDisplay(tr("Back Panel"), Style(cTouchScreenFontManager::TAB_INACTIVE), this);
    mBackLabel->setObjectName(QStringLiteral("FXBackPanelLabel"));
    mBackLabel->setGeometry(ScaledRect(155, 5, 146, 61));
    mBackLabel->SetAlignment(Qt::AlignCenter);
    // Each overlay covers its label exactly, as the tab's release signal is taken from the overlay
    // and not from the text display. A label resized later would need its overlay resized with it.
    mFrontOverlay = new cTransparentMouseWidget(mFrontLabel);
    mFrontOverlay->setGeometry(0, 0, mFrontLabel->width(), mFrontLabel->height());
    mBackOverlay = new cTransparentMouseWidget(mBackLabel);
    mBackOverlay->setGeometry(0, 0, mBackLabel->width(), mBackLabel->height());

    connect(mTapTempo, &cValueWidget::MousePressTime, this, &cFXForm::GlobalTapPressed);
    connect(mFrontOverlay, &cTransparentMouseWidget::Released, this, &cFXForm::FrontPanelButton);
    connect(mBackOverlay, &cTransparentMouseWidget::Released, this, &cFXForm::BackPanelButton);

    // Owned by this form and not by the switch, hence the explicit delete in the destructor.
    mCloseImages = new cSwitchImages(1);
    mCloseImages->SetPixmapFromFile(0, cSwitchImages::UP, "://Buttons/WhiteOnGreyX.png");
    mCloseSwitch = new cSwitchWidget(this);
    mCloseSwitch->setObjectName(QStringLiteral("FXFormCloseSwitch"));
    mCloseSwitch->SetMomentary(true);
    mCloseSwitch->SetSwitchImages(mCloseImages);
    mCloseSwitch->setGeometry(Scaled(kWidth) - Scaled(74), 0, Scaled(74), Scaled(74));
    connect(mCloseSwitch, &cSwitchWidget::Pressed, this, &cFXForm::ClosePressed);

    setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
}

void cFXForm::InitButtonPanel()
{
    mButtonPanel = new cColouredWidget(this, QColor(0, 0, 0, 0));
    mButtonPanel->setObjectName(QStringLiteral("FXButtonPanel"));
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    mButtonContent = new QWidget();
    mButtonContent->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 0);"));
    mButtonContent->setGeometry(ScaledRect(0, 0, 1670, 144));
    mScrollArea = new cFlickableScrollArea(mButtonPanel);
    mScrollArea->setObjectName(QStringLiteral("FXButtonScrollArea"));
    mScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mScrollArea->setFrameShape(QFrame::NoFrame);
    mScrollArea->setWidget(mButtonContent);
    const int contentHeight = mButtonContent->height();
    // The window onto the row is 1110 design pixels wide and the content 1670, so 560 are out of
    // sight at any time. With both scroll bars off, the row moves by flicking or by the
    // ensureVisible call in FXUnitSelected.
    mScrollArea->setGeometry(Scaled(25), Scaled(15), Scaled(1110), contentHeight + Scaled(16));
    mScrollArea->mHorizontalFlicking = true;
    mScrollArea->mHorizontalStartDistance = Scaled(2);
    mScrollArea->viewport()->setFixedHeight(contentHeight);
    for (int i = 0; i < kNumberOfUnits; ++i)
    {
        cFXUnit* const unit = mFXRack != nullptr ? mFXRack->GetFXUnit(UBYTE(i)) : nullptr;
        // A unit the rack does not have leaves a null button and a gap in the row: places follow
        // the index, so unit 3 sits at 420 whether or not unit 2 exists. Users of mUnitButtons
        // therefore test for null.
        if (unit == nullptr)
        {
            continue;
        }
        mUnitButtons[size_t(i)] = new cFXUnitButton(this, unit, *this, mButtonContent);
        mUnitButtons[size_t(i)]->move(Scaled(140 * i), 0);
        mUnitButtons[size_t(i)]->setObjectName(QStringLiteral("cFXForm::mFXButton:%1").arg(i));
    }
}

// The slot deletes and creates widgets, so the queued connection matters: it runs the slot in the
// thread this form lives in. By then the unit may have changed again, which does no harm, as a
// rebuild reads the type from the unit and not from the signal.
void cFXForm::ConnectSignals()
{
    if (mFXRack == nullptr)
    {
        return;
    }
    for (int i = 0; i < kNumberOfUnits; ++i)
    {
        if (cFXUnit* const unit = mFXRack->GetFXUnit(UBYTE(i)))
        {
            // Emitted on the syscall thread where the program type arrives.
            connect(unit, &cFXUnit::JVFXDSPProgTypeChanged, this, &cFXForm::JVFXDSPProgTypeChanged,
                    Qt::QueuedConnection);
        }
    }
}

cFXControlUnitBase* cFXForm::CreateFXControlUnit(const char* name, cFormBase* parent, cFXUnit* unit)
{
    if (unit == nullptr)
    {
        DEBUG_ERR_TRACE("No FX unit for a %s front panel", name != nullptr ? name : "");
        return nullptr;
    }
    const eFXUnitType type = unit->GetSFXUnitType().mType;
    cFXControlUnitBase* const panel = nFXControlUnitTable::Create(type, name, parent, unit);
    // A child of the panel (none for the empty rack): it covers the panel and goes with it.
    cFXControlUnitBase::InstallPermissionOverlay(panel);
    return panel;
}

// Null means either a number out of range or a panel that has not been made yet, so callers must
// allow for it even with a valid unit.
cFXControlUnitBase* cFXForm::GetFrontPanel(UBYTE unit) const
{
    return unit < kNumberOfUnits ? mFrontPanels[unit] : nullptr;
}

cFormBase* cFXForm::GetBackPanel(UBYTE unit) const
{
    return unit < kNumberOfUnits ? mBackPanels[unit] : nullptr;
}

cFXUnitButton* cFXForm::GetUnitButton(UBYTE unit) const
{
    return unit < kNumberOfUnits ? mUnitButtons[unit] : nullptr;
}

// Leaves the panel hidden; showing it is up to the caller.
void cFXForm::PlacePanel(cFormBase* panel, UBYTE unit)
{
    panel->hide();
    panel->move(Scaled(kPanelLeft), Scaled(kPanelTop));
    AddChildForm(panel);
    // A panel made while the form is already on screen has missed the form's own AboutToShowForm,
    // so it is told here. During construction the form is not visible and the call is skipped.
    if (unit == mSelectedUnit && isVisible())
    {
        panel->AboutToShowForm();
    }
}

// Overwrites the slot without deleting what was in it, so the slot must be null on entry.
// ShowSelectedPanel and SetShowingBackPanel test for that, and JVFXDSPProgTypeChanged clears it
// first.
void cFXForm::CreateFXFrontPanel(cFXUnit* unit)
{
    if (unit == nullptr || unit->GetFXUnitNumber() >= kNumberOfUnits)
    {
        DEBUG_ERR_TRACE("No FX unit for a front panel of the rack");
        return;
    }
    cFXControlUnitBase* const panel = CreateFXControlUnit("FXForm", this, unit);
    mFrontPanels[unit->GetFXUnitNumber()] = panel;
    if (panel != nullptr)
    {
        PlacePanel(panel, unit->GetFXUnitNumber());
    }
}

// Follows the same rule as the front side: the slot must be empty on entry. If the factory returns
// null the slot stays empty, and the next attempt to show this side calls the factory again.
void cFXForm::CreateFXBackPanel(cFXUnit* unit)
{
    if (unit == nullptr || unit->GetFXUnitNumber() >= kNumberOfUnits || !mBackPanelFactory)
    {
        DEBUG_ERR_TRACE("No FX unit for a back panel of the rack");
        return;
    }
    cFormBase* const panel = mBackPanelFactory(unit, this);
    mBackPanels[unit->GetFXUnitNumber()] = panel;
    if (panel != nullptr)
    {
        PlacePanel(panel, unit->GetFXUnitNumber());
    }
}

// The result follows the side now chosen, for whichever unit is asked about. It may be null, and a
// panel returned for a unit that is not selected is normally hidden.
cFormBase* cFXForm::ShownPanel(UBYTE unit) const
{
    if (unit >= kNumberOfUnits)
    {
        return nullptr;
    }
    return mShowingBackPanel ? mBackPanels[unit] : static_cast<cFormBase*>(mFrontPanels[unit]);
}

// Makes the panel if its slot is empty, then shows it and makes it the active child. Hiding the
// previous panel is left to the caller. Returns null when there is no such unit or no panel could
// be made.
cFormBase* cFXForm::ShowSelectedPanel()
{
    cFXUnit* const unit = mFXRack != nullptr ? mFXRack->GetFXUnit(mSelectedUnit) : nullptr;
    if (ShownPanel(mSelectedUnit) == nullptr && unit != nullptr)
    {
        if (mShowingBackPanel)
        {
            CreateFXBackPanel(unit);
        }
        else
        {
            CreateFXFrontPanel(unit);
        }
    }
    // Asked again because the create functions return nothing and only store the panel in its
    // slot.
    cFormBase* const panel = ShownPanel(mSelectedUnit);
    if (panel != nullptr)
    {
        panel->show();
        UpdateActiveChildAndInform(panel);
    }
    return panel;
}

void cFXForm::FXUnitSelected(UBYTE unit, bool disconnectExternalControl)
{
    // Choosing the selected unit again does nothing at all, so the external controller keeps its
    // widget even when a disconnect was asked for.
    if (unit == mSelectedUnit)
    {
        return;
    }
    // Refused before anything is hidden, so a bad number leaves the screen as it was. It also
    // keeps mSelectedUnit a valid index, which the array accesses in this form rely on.
    if (unit >= kNumberOfUnits || mFXRack == nullptr || mFXRack->GetFXUnit(unit) == nullptr)
    {
        DEBUG_ERR_TRACE("FX rack: no unit %d to select", int(unit));
        return;
    }
    if (disconnectExternalControl)
    {
        if (cExternalControllerManagerBase* const external = GetExternalControllerManager())
        {
            external->DisconnectCurrentWidget();
        }
    }
    // Everything belonging to the old unit is switched off while mSelectedUnit still names it.
    // Going from unit 0 to 3, panel, button and bottom panel 0 go first, then the index changes,
    // then those of 3 appear.
    if (cFormBase* const old = ShownPanel(mSelectedUnit))
    {
        old->hide();
    }
    if (mUnitButtons[mSelectedUnit] != nullptr)
    {
        mUnitButtons[mSelectedUnit]->SetOn(false);
    }
    if (cFXBottomPanel* const old = mBottomPanels[mSelectedUnit])
    {
        old->HideAll();
    }
    mSelectedUnit = unit;
    ShowSelectedPanel();
    mFXLibraryForm->SetFXUnit(unit);
    ResetBottomPanels();
    if (cFXUnitButton* const button = mUnitButtons[unit])
    {
        button->SetOn(true);
        // The last two arguments are margins around the point, not a size. A margin of one button
        // width to the right of the left edge brings the whole button into view, and the same is
        // kept clear on its left.
        mScrollArea->ensureVisible(button->x(), button->y(), button->width(), button->height());
    }
}

void cFXForm::FrontPanelButton()
{
    mHelpTagList = QStringList{QStringLiteral("FXFrontPanel")};
    if (auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner()))
    {
        dialog->HideHelp();
    }
    SetShowingBackPanel(false);
}

// Unlike the front side this one leaves no help tag set. Help that is already open belongs to the
// side being left, so it is hidden; an owner of another class makes the cast null and the step is
// skipped.
void cFXForm::BackPanelButton()
{
    mHelpTagList.clear();
    if (auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner()))
    {
        dialog->HideHelp();
    }
    SetShowingBackPanel(true);
}

void cFXForm::SetShowingBackPanel(bool back)
{
    // Done before the comparison below, so a tap on the tab that is already active still closes an
    // open popup.
    mFXLibraryForm->SetPopupState(false);
    ClosePEQPopup(mSelectedUnit);
    if (back == mShowingBackPanel)
    {
        return;
    }
    // Must come before the flag changes, since ShownPanel picks the side by it; afterwards it
    // would hide the new side and leave the old one visible.
    if (cFormBase* const old = ShownPanel(mSelectedUnit))
    {
        old->hide();
    }
    mShowingBackPanel = back;
    // Both sides of the unit are made together, so that a switch back finds its panel.
    cFXUnit* const unit = mFXRack != nullptr ? mFXRack->GetFXUnit(mSelectedUnit) : nullptr;
    if (unit != nullptr && mFrontPanels[mSelectedUnit] == nullptr)
    {
        CreateFXFrontPanel(unit);
    }
    if (unit != nullptr && mBackPanels[mSelectedUnit] == nullptr)
    {
        CreateFXBackPanel(unit);
    }
    mFrontLabel->SetFontStyle(Style(back ? cTouchScreenFontManager::TAB_INACTIVE : cTouchScreenFontManager::TAB_ACTIVE));
    mBackLabel->SetFontStyle(Style(back ? cTouchScreenFontManager::TAB_ACTIVE : cTouchScreenFontManager::TAB_INACTIVE));
    ShowSelectedPanel();
    // The tab indicator is painted by this form's paintEvent according to mShowingBackPanel, so
    // the form itself needs a repaint as well as the panels.
    cDrawingUtility::Update(this);
}

void cFXForm::UpdateFXPanel()
{
    if (cFormBase* const panel = ShownPanel(mSelectedUnit))
    {
        cDrawingUtility::Update(panel);
    }
}

// Swaps the front panel of one unit after its effect has changed. The unit may be any in the rack,
// so the new panel is shown only if it takes the place of one in view.
void cFXForm::JVFXDSPProgTypeChanged(cFXUnit* unit)
{
    if (unit == nullptr || unit->GetFXUnitNumber() >= kNumberOfUnits)
    {
        DEBUG_ERR_TRACE("FX rack: program change of %s skipped",
                        unit == nullptr ? "no unit" : QByteArray::number(unit->GetFXUnitNumber()).constData());
        return;
    }
    const UBYTE number = unit->GetFXUnitNumber();
    cFXControlUnitBase* const panel = mFrontPanels[number];
    // No panel yet means nothing to replace: the one made later picks up the new type by itself.
    if (panel == nullptr)
    {
        return;
    }
    // Waits before taking the lock, so the lock is not held for the length of the wait. The result
    // is ignored: after a timeout the replacement still goes ahead.
    WaitForIdleBuilder("the FX rack's front panel replacement");
    cSyscallMessagesPollLocker pollLock;
    // True means the existing panel already serves this effect and stays, which avoids rebuilding
    // it.
    if (panel->ResetIfSameEffect())
    {
        return;
    }
    // Worked out before the old panel goes. With the back side in view, the front panel is
    // replaced but stays hidden.
    const bool shown = number == mSelectedUnit && !mShowingBackPanel;
    // The form drops the panel from its children and the slot is cleared before the delete, so
    // neither keeps a pointer to a dead panel while the new one is being made.
    RemoveChildForm(panel);
    mFrontPanels[number] = nullptr;
    delete panel;
    CreateFXFrontPanel(unit);
    if (shown && mFrontPanels[number] != nullptr)
    {
        mFrontPanels[number]->show();
        UpdateActiveChildAndInform(mFrontPanels[number]);
    }
}

// Takes the time between two successive presses as the tempo. The first press after DisarmTap only
// stores its time; every later one is measured against the press just before it, with no
// averaging.
void cFXForm::GlobalTapPressed(long t)
{
    const qint64 now = qint64(t);
    if (!mTapArmed)
    {
        mLastTapTime = now;
        mTapArmed = true;
        return;
    }
    // A full difference: presses a minute apart must not wrap into a short interval.
    qint64 interval = now - mLastTapTime;
    // Stored even when the interval turns out to be unusable, so after a long pause the press
    // counts as the first of a new pair.
    mLastTapTime = now;
    const qint64 minimum = cFXTapUtility::GetGlobalMsMin();
    const qint64 maximum = cFXTapUtility::GetGlobalMsMax();
    // A tap up to a fifth too slow is taken as the slowest tempo. With a maximum of 2000, say, the
    // limit is 2400: 2300 becomes 2000, while 2500 is left as it is and dropped by the next test.
    if (interval > maximum && interval <= maximum * 12 / 10)
    {
        interval = maximum;
    }
    if (interval >= minimum && interval <= maximum && mTapTempoDriver != nullptr)
    {
        mTapTempoDriver->PostContinuousControllerValue(UWORD(interval));
    }
}

// Called when the form is shown and when it is hidden, so a press from before never pairs with one
// made after coming back.
void cFXForm::DisarmTap()
{
    mTapArmed = false;
    mLastTapTime = 0;
}

// Does not hide the form itself: it switches the dialog's main tab model to another tab. Without a
// dialog or tab model the press is only traced.
void cFXForm::ClosePressed()
{
    auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner());
    if (dialog == nullptr || dialog->GetMainTabModel() == nullptr)
    {
        DEBUG_ERR_TRACE("FX rack form closed without a dialog to go back to");
        return;
    }
    dialog->GetMainTabModel()->setCurrentTabId(kBankTabId);
}

void cFXForm::AboutToShowForm()
{
    // Fills an empty front slot before the base class runs, so the panel is already placed and
    // shown by then. An empty back slot is not filled here.
    if (!mShowingBackPanel && mFrontPanels[mSelectedUnit] == nullptr)
    {
        ShowSelectedPanel();
    }
    cFormBase::AboutToShowForm();
    mFXLibraryForm->AboutToShowForm();
    DisarmTap();
}

void cFXForm::AboutToHideForm()
{
    cFormBase::AboutToHideForm();
    mFXLibraryForm->AboutToHideForm();
    DisarmTap();
}

void cFXForm::Resize()
{
    // Both screens' racks show the catalogue's own border picture.
    mBorder = cFXImages::Current().GetFXUnitBorder();
    QPixmap indicator(21, 21);
    // Filled first because a new pixmap has undefined content. If the icon cannot be loaded, a
    // plain black square remains.
    indicator.fill(Qt::black);
    {
        // The block ends the painter before the pixmap is assigned to mTabIndicator; a pixmap
        // should not be copied while it is still being painted on.
        QPainter painter(&indicator);
        painter.setRenderHint(QPainter::Antialiasing);
        const QImage image = cGraphicsFactoryInterface<cProjectGraphicsFactory>::GetImage<cProjectGraphicsFactory::Icon>(
            QSize(21, 21), QStringLiteral("TAB_INDICATOR"));
        if (!image.isNull())
        {
            painter.drawImage(0, 0, image);
        }
    }
    mTabIndicator = indicator;
    // Everything inside is placed at the screen's scale; a size left at the design one would cut off its
    // right and bottom above a scale of 1.
    setFixedSize(Scaled(kWidth), Scaled(kHeight));
    mButtonPanel->setGeometry(0, Scaled(70), Scaled(kWidth), Scaled(134));
    // Slots may be empty, so each one is tested before it is placed.
    for (cFXBottomPanel* const panel : mBottomPanels)
    {
        if (panel != nullptr)
        {
            panel->Place();
        }
    }
}

void cFXForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double scale = cScreenScaling::GetScalingFactor();
    {
        // The background is a few flat rectangles, filled as such: a picture of the whole form would
        // be resampled at every paint of the form drawn at its page's scale, and held in memory.
        painter.save();
        // Lets the rectangles below use design pixels. The restore has to come before the border
        // is drawn, because its rectangle goes through Scaled and would otherwise be scaled twice.
        painter.scale(scale, scale);
        painter.fillRect(QRect(0, 0, kWidth, kHeight), QColor(128, 128, 128));
        // The order of the fills matters, as each covers the one before: grey overall, then the
        // black title strip, then the two lines. The strip starts at 2, which leaves a grey edge
        // two pixels wide.
        painter.fillRect(QRect(2, 2, 1156, 70), Qt::black);
        // Each line starts where a tab label ends: the front label spans 7 + 146 = 153 and the
        // back one 155 + 146 = 301. Moving a label in InitTitle means moving its line here.
        painter.fillRect(QRect(153, 23, 2, 25), QColor(70, 70, 70));
        painter.fillRect(QRect(301, 23, 2, 25), QColor(70, 70, 70));
        painter.restore();
    }
    if (!mBorder.isNull())
    {
        // Drawn as the pixmap of it would be: the painter premultiplies as the conversion does.
        painter.drawImage(QRect(Scaled(12), Scaled(kPanelFrameTop), Scaled(1136), Scaled(400)), mBorder);
    }
    if (!mTabIndicator.isNull())
    {
        const QPoint at = mShowingBackPanel ? QPoint(217, 45) : QPoint(69, 45);
        painter.drawPixmap(QRect(at, QSize(int(21 * scale), int(21 * scale))), mTabIndicator);
    }
}
