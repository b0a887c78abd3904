/*
 * Shows the front panel of one FX unit at a time, together with the library form for that unit. A
 * selected channel decides mShownUnit, and mFrontPanels keeps one slot per unit that stays null
 * until its panel is first shown or after it has been dropped. Program changes empty or refill a
 * slot, and ShowShownPanel fills an empty one on demand, so code that reads a slot has to allow
 * for null.
 */
#include "TouchScreen/Forms/FX/FXUnitForm.h"
#include "TouchScreen/Forms/FX/FXLibraryForm.h"

#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"

#include <QPainter>

#include <cmath>

namespace
{
// Truncates, unlike the rounding used for the form's size: at a factor of 1.5, 21 gives 31 and not
// 32.
int Scaled(int value)
{
    return int(value * cScreenScaling::GetScalingFactor());
}
} // namespace

cFXUnitForm::cFXUnitForm(const cControlData& controlData, QWidget* parent) : cFormBase(controlData, parent)
{
    setObjectName(QStringLiteral("FXUnitForm"));
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // Without a holder the rack stays null: no panels are made and no unit signals are connected,
    // but the form still opens.
    mFXRack = holder != nullptr ? holder->GetFXRack() : nullptr;
    const double scale = cScreenScaling::GetScalingFactor();
    setFixedSize(int(std::lround(1160 * scale)), int(std::lround(822 * scale)));
    mBorder = new cImageWidget(this);
    mBorder->setObjectName(QStringLiteral("FXUnitBorder"));
    mBorder->SetImage(cFXImages::Current().GetFXUnitBorder(), cImageWidget::eScaleMode(1));
    mBorder->setGeometry(cQRMScreenScaling::GetScaledGeometry(12, kPanelFrameTop, 1136, 400));
    CreateFXFrontPanel(mFXRack != nullptr ? mFXRack->GetFXUnit(0) : nullptr);
    if (auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner()))
    {
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this, &cFXUnitForm::ChangeChannel);
        // The signal only tells later changes, so the present selection is fetched once by hand.
        // The library form does not exist yet at this point; it gets the resulting unit further
        // down through SetFXUnit.
        ChangeChannel(dialog->GetSelectedChannel());
    }
    // Needed when the selection was no FX channel or there was no dialog: unit 0 then remains the
    // shown one and its panel is still hidden.
    ShowShownPanel();
    mFXLibraryForm = new cFXLibraryForm("FXUnitForm", 185, 251, kPanelFrameTop, *this, this);
    mFXLibraryForm->setGeometry(cQRMScreenScaling::GetScaledGeometry(12, 559, 185, 251));
    AddChildForm(mFXLibraryForm);
    mFXLibraryForm->SetFXUnit(mShownUnit);
    connect(mFXLibraryForm, &cFXLibraryForm::LibraryPopupAreaResized, this, &cFXUnitForm::UpdateFXRack);
    for (int i = 0; mFXRack != nullptr && i < kNumberOfUnits; ++i)
    {
        if (cFXUnit* const unit = mFXRack->GetFXUnit(UBYTE(i)))
        {
            // Emitted on the syscall thread where the program type arrives.
            connect(unit, &cFXUnit::JVFXDSPProgTypeChanged, this, &cFXUnitForm::JVFXDSPProgTypeChanged,
                    Qt::QueuedConnection);
        }
    }
}

cFXUnitForm::~cFXUnitForm() = default;

// Null means either a number outside the rack or a panel that is not made at the moment.
cFXControlUnitBase* cFXUnitForm::GetFrontPanel(UBYTE unit) const
{
    return unit < kNumberOfUnits ? mFrontPanels[unit] : nullptr;
}

// Overwrites the unit's slot without deleting what it held, so callers come here only with an
// empty slot. The new panel stays hidden; showing it is left to the caller.
void cFXUnitForm::CreateFXFrontPanel(cFXUnit* unit)
{
    if (unit == nullptr || unit->GetFXUnitNumber() >= kNumberOfUnits)
    {
        DEBUG_ERR_TRACE("No FX unit for a front panel of the FX unit form");
        return;
    }
    cFXControlUnitBase* const panel = cFXForm::CreateFXControlUnit("FXUnitForm", this, unit);
    const UBYTE number = unit->GetFXUnitNumber();
    mFrontPanels[number] = panel;
    if (panel == nullptr)
    {
        return;
    }
    panel->hide();
    panel->move(Scaled(21), Scaled(kPanelTop));
    AddChildForm(panel);
    // The panel was no child yet when the form came up, so on a visible form it is told here.
    if (number == mShownUnit && isVisible())
    {
        panel->AboutToShowForm();
    }
}

// Builds the shown unit's panel if its slot is empty, then shows it and makes it the active child.
// If the panel cannot be made, nothing is shown and the next call tries again.
void cFXUnitForm::ShowShownPanel()
{
    if (mFrontPanels[mShownUnit] == nullptr && mFXRack != nullptr)
    {
        CreateFXFrontPanel(mFXRack->GetFXUnit(mShownUnit));
    }
    if (cFXControlUnitBase* const panel = mFrontPanels[mShownUnit])
    {
        panel->show();
        UpdateActiveChildAndInform(panel);
    }
}

void cFXUnitForm::ChangeChannel(cChannel* channel)
{
    // Selecting any other kind of channel leaves the last FX unit and mChannel as they were.
    if (channel == nullptr || !(channel->IsFXSend() || channel->isFXReturn()))
    {
        return;
    }
    const UBYTE unit = channel->GetFXUnitNumber();
    // Checked before anything is hidden, so a refused channel leaves the present panel on screen.
    if (unit >= kNumberOfUnits || mFXRack == nullptr || mFXRack->GetFXUnit(unit) == nullptr)
    {
        DEBUG_ERR_TRACE("FX unit form: channel of FX unit %d, which the rack has not", int(unit));
        return;
    }
    // The old panel must be hidden while mShownUnit still names it. For the same unit, as when
    // going from its send to its return, the panel stays up without a hide.
    if (mFrontPanels[mShownUnit] != nullptr && unit != mShownUnit)
    {
        mFrontPanels[mShownUnit]->hide();
    }
    mChannel = channel;
    mShownUnit = unit;
    ShowShownPanel();
    if (mFXLibraryForm != nullptr)
    {
        mFXLibraryForm->SetFXUnit(unit);
    }
}

// Has three outcomes: a hidden panel is deleted, a visible one is reset in place when
// ResetIfSameEffect accepts, and otherwise it is replaced. A unit with no panel needs nothing,
// since its panel will be built from the current program later.
void cFXUnitForm::JVFXDSPProgTypeChanged(cFXUnit* unit)
{
    if (unit == nullptr || unit->GetFXUnitNumber() >= kNumberOfUnits)
    {
        DEBUG_ERR_TRACE("FX unit form: program change of an FX unit outside the rack skipped");
        return;
    }
    const UBYTE number = unit->GetFXUnitNumber();
    cFXControlUnitBase* const panel = mFrontPanels[number];
    if (panel == nullptr)
    {
        return;
    }
    // A panel also counts as invisible while the form itself is hidden, so even the shown unit's
    // slot can be emptied here. AboutToShowForm refills it.
    if (!panel->isVisible())
    {
        // The child list and the slot let go of the panel before it is deleted, so neither keeps a
        // dangling pointer.
        RemoveChildForm(panel);
        mFrontPanels[number] = nullptr;
        cSyscallMessagesPollLocker pollLock;
        delete panel;
        return;
    }
    // The wait comes before the locker is made, so it is not spent under the lock.
    cFXForm::WaitForIdleBuilder("the FX unit form's panel replacement");
    cSyscallMessagesPollLocker pollLock;
    if (panel->ResetIfSameEffect())
    {
        return;
    }
    RemoveChildForm(panel);
    mFrontPanels[number] = nullptr;
    delete panel;
    CreateFXFrontPanel(unit);
    // The replacement starts hidden, and creation may have failed, so it is shown here only if it
    // belongs to the shown unit and exists.
    if (number == mShownUnit && mFrontPanels[number] != nullptr)
    {
        mFrontPanels[number]->show();
        UpdateActiveChildAndInform(mFrontPanels[number]);
    }
}

void cFXUnitForm::TabChanged()
{
    mFXLibraryForm->SetPopupState(false);
}

void cFXUnitForm::UpdateFXRack()
{
    if (cFXControlUnitBase* const panel = mFrontPanels[mShownUnit])
    {
        cDrawingUtility::Update(panel);
    }
}

void cFXUnitForm::AboutToShowForm()
{
    // Runs ahead of the base call, so that a panel dropped while the form was hidden is a child
    // form again by then.
    if (mFrontPanels[mShownUnit] == nullptr)
    {
        ShowShownPanel();
    }
    cFormBase::AboutToShowForm();
    mFXLibraryForm->AboutToShowForm();
}

void cFXUnitForm::AboutToHideForm()
{
    cFormBase::AboutToHideForm();
    mFXLibraryForm->AboutToHideForm();
}

void cFXUnitForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(127, 127, 127));
    painter.setPen(QPen(QColor(127, 127, 127), 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
