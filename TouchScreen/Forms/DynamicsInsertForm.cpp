/*
 * Swaps the control form that is visible as the insert's dynamics unit changes, and filters the
 * touches that land on it. CreateComponents makes the setup popup and the highlight; later unit
 * changes go through SetDynamicsUnit, which hides the active form, has ShowFormOf find or make the
 * one in the unit's slot, and gives that form's client to the popup. The form and channel arrays
 * share the unit number as their index. Configuration signals either carry the channels' stereo
 * state into the kept forms or, on a show restore, drop them all.
 */
#include "TouchScreen/Forms/DynamicsInsertForm.h"

#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/HighlightWidget.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetTypes.h"
#include "TouchScreen/Forms/DynamicsSetupOptionsPopup.h"
#include "TouchScreen/Forms/ZezovuControlForm.h"

#include <QTouchEvent>

// Stops the build if the enumeration is renumbered, since these two targets are expected to keep
// their values.
static_assert(nCopyPasteReset::DYNAMICS_INSERT_A_TARGET == 36, "the dynamics of insert A");
static_assert(nCopyPasteReset::DYNAMICS_INSERT_B_TARGET == 37, "the dynamics of insert B");

cDynamicsInsertForm::cDynamicsInsertForm(const cControlData& controlData, QWidget* parent)
    : cFormBase(controlData, parent)
{
    // Without this attribute Qt does not deliver touch events to the widget, and event() would
    // have nothing to filter.
    setAttribute(Qt::WA_AcceptTouchEvents);
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cDynamicsInsertForm::InputConfigurationChanged);
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cDynamicsInsertForm::MixerConfigurationChanged);
    }
}

cDynamicsInsertForm::~cDynamicsInsertForm()
{
    // The active form is one of this form's registered children, so it is taken off that list
    // before the loop below deletes it. Forms already given to deleteLater are no longer in the
    // array, so none is deleted twice.
    if (mActiveZezovuControlForm != nullptr)
    {
        RemoveChildForm(mActiveZezovuControlForm);
        mActiveZezovuControlForm = nullptr;
    }
    for (cZezovuControlForm*& form : mZezovuControlForms)
    {
        delete form;
        form = nullptr;
    }
}

void cDynamicsInsertForm::AboutToHideForm()
{
    cFormBase::AboutToHideForm();
}

void cDynamicsInsertForm::AboutToShowForm()
{
    cFormBase::AboutToShowForm();
}

cZezovuControlForm* cDynamicsInsertForm::GetSlotForm(int unit) const
{
    return unit >= 0 && unit < kNumberOfSlots ? mZezovuControlForms[size_t(unit)] : nullptr;
}

cChannel* cDynamicsInsertForm::GetSlotChannel(int unit) const
{
    return unit >= 0 && unit < kNumberOfSlots ? mZezovuFormChannels[size_t(unit)].data() : nullptr;
}

// Changes only which form is reported as active; it shows, hides and registers nothing.
void cDynamicsInsertForm::setZezovuControlForm(cZezovuControlForm* form)
{
    if (form == mActiveZezovuControlForm)
    {
        return;
    }
    mActiveZezovuControlForm = form;
    emit activeZezovuControlFormChanged();
}

// Hides the active form and unregisters it, telling it first if it was showing. The pointer is not
// cleared here: ShowFormOf replaces it and DropAllForms clears it, which must come after this call
// because the work here needs it.
void cDynamicsInsertForm::HideActiveForm()
{
    if (mActiveZezovuControlForm == nullptr)
    {
        return;
    }
    if (mActiveZezovuControlForm->IsShowing())
    {
        mActiveZezovuControlForm->AboutToHideForm();
    }
    mActiveZezovuControlForm->hide();
    RemoveChildForm(mActiveZezovuControlForm);
}

// Makes the unit's form on first use and reuses it afterwards; the client is passed only to a form
// made here. Unit numbers count from 0 and the trace from 1, so unit 15 takes the last slot, while
// unit 16 is refused and traced as 17. The active form changes without a signal, which is left to
// the caller. The client must not be null.
bool cDynamicsInsertForm::ShowFormOf(cDynamicsUnitClient* client, cChannel* channel)
{
    const int unit = client->GetDynamicsUnitNumber();
    if (unit >= kNumberOfSlots)
    {
        // The rack has 32 units; the page assigns the first 16 and keeps forms for those only.
        DEBUG_ERR_TRACE("Dynamics insert form: dynamics unit %d has no slot, refused", unit + 1);
        return false;
    }
    // No channel counts as mono.
    const bool stereo = channel != nullptr && channel->IsStereo();
    // A reference to the slot, so that the form made below is stored in the array at once.
    cZezovuControlForm*& form = mZezovuControlForms[size_t(unit)];
    if (form == nullptr)
    {
        form = new cZezovuControlForm(mFormName.toLatin1().constData(), this, client, stereo);
        form->move(0, 0);
    }
    mActiveZezovuControlForm = form;
    mZezovuFormChannels[size_t(unit)] = channel;
    if (form->dynamicsUnitStereo() != stereo)
    {
        form->SetDynamicsUnitStereo(stereo);
    }
    AddChildForm(form);
    // The form is told it is about to show only when this page is itself showing and the form has
    // not been told already.
    if (IsShowing() && !form->IsShowing())
    {
        form->AboutToShowForm();
    }
    form->show();
    return true;
}

void cDynamicsInsertForm::HandClientToPopup()
{
    if (mDynamicsOptionsPopup == nullptr || mActiveZezovuControlForm == nullptr)
    {
        return;
    }
    mDynamicsOptionsPopup->SetDynamicsUnitClient(mActiveZezovuControlForm->GetClient(),
                                                 mActiveZezovuControlForm->dynamicsUnitStereo());
}

// The order matters: the form is shown before the popup is made, and the popup is made before
// HandClientToPopup, which does nothing unless both exist. The highlight comes last and so is
// stacked above the control form. A null client leaves the page without a form but still makes the
// popup and the highlight.
void cDynamicsInsertForm::CreateComponents(cChannel::eInsertPoint point, const char* name,
                                           cDynamicsUnitClient* client, cChannel* channel)
{
    mFormName = QString::fromLatin1(name != nullptr ? name : "").left(kMaximumNameLength);
    setObjectName(QStringLiteral("DynamicsInsertForm: %1").arg(mFormName));
    HideActiveForm();
    if (client != nullptr)
    {
        ShowFormOf(client, channel);
    }
    CreateSetupMenuPopup(point);
    HandClientToPopup();
    mHighlightWidget = new cCPRHighlightWidget(*this, this, nCopyPasteReset::eTarget(0), QString(), QString(),
                                               QColor(Qt::transparent));
    // Replaces the 0 passed to the constructor. Any point other than insert A gets the target of
    // insert B, though only the two real inserts get an object name below.
    mHighlightWidget->SetTarget(point == cChannel::INSERT_A ? nCopyPasteReset::DYNAMICS_INSERT_A_TARGET
                                                            : nCopyPasteReset::DYNAMICS_INSERT_B_TARGET);
    mHighlightWidget->setFixedSize(size());
    if (point == cChannel::INSERT_A)
    {
        mHighlightWidget->setObjectName(QStringLiteral("CPRDynamicInsertAHighlightWidget"));
    }
    else if (point == cChannel::INSERT_B)
    {
        mHighlightWidget->setObjectName(QStringLiteral("CPRDynamicInsertBHighlightWidget"));
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (cUICopyPasteResetManager* const manager = holder != nullptr ? holder->copyPasteResetManager() : nullptr)
    {
        manager->ConnectCPRHighlightWidget(mHighlightWidget);
    }
}

void cDynamicsInsertForm::CreateSetupMenuPopup(cChannel::eInsertPoint point)
{
    mDynamicsOptionsPopup = new cDynamicsSetupOptionsPopup(*this, this, mFormName.toLatin1().constData(), point);
    mDynamicsOptionsPopup->setObjectName(QStringLiteral("DynamicsInsertFormSetupOptionsPopup"));
}

void cDynamicsInsertForm::SetDynamicsUnit(cDynamicsUnitClient* client, cChannel* channel)
{
    HideActiveForm();
    if (client == nullptr || !ShowFormOf(client, channel))
    {
        return;
    }
    HandClientToPopup();
    if (mHighlightWidget != nullptr)
    {
        // A control form made just now is stacked above its older siblings and would cover the
        // highlight.
        mHighlightWidget->raise();
    }
    emit activeZezovuControlFormChanged();
}

// Goes through every slot, hidden forms included, so that a form shown again later already matches
// its channel. A slot whose channel has been deleted reads as null through its QPointer and is
// skipped.
void cDynamicsInsertForm::RecheckStereoStatus()
{
    for (int unit = 0; unit < kNumberOfSlots; ++unit)
    {
        cZezovuControlForm* const form = mZezovuControlForms[size_t(unit)];
        cChannel* const channel = mZezovuFormChannels[size_t(unit)].data();
        if (form == nullptr || channel == nullptr || form->dynamicsUnitStereo() == channel->IsStereo())
        {
            continue;
        }
        form->SetDynamicsUnitStereo(channel->IsStereo());
        HandClientToPopup();
    }
}

void cDynamicsInsertForm::InputConfigurationChanged()
{
    RecheckStereoStatus();
}

void cDynamicsInsertForm::MixerConfigurationChanged(bool ShowRestore)
{
    if (!ShowRestore)
    {
        RecheckStereoStatus();
        return;
    }
    DropAllForms(true);
}

void cDynamicsInsertForm::DeleteAllZezovuForms(bool resetPopup)
{
    DropAllForms(resetPopup);
}

void cDynamicsInsertForm::DropAllForms(bool resetPopup)
{
    // The active form goes out of sight and off the controller first, and whoever reads the active
    // form hears it has gone before the forms are deleted, later, outside this signal's delivery.
    if (mActiveZezovuControlForm != nullptr)
    {
        HideActiveForm();
        mActiveZezovuControlForm = nullptr;
        if (cExternalControllerManagerBase* const manager = GetExternalControllerManager())
        {
            manager->DisconnectCurrentWidget();
        }
        if (mDynamicsOptionsPopup != nullptr && resetPopup)
        {
            mDynamicsOptionsPopup->SetDynamicsUnitClient(nullptr, false);
        }
        emit activeZezovuControlFormChanged();
    }
    for (int unit = 0; unit < kNumberOfSlots; ++unit)
    {
        if (cZezovuControlForm* const form = mZezovuControlForms[size_t(unit)])
        {
            form->hide();
            form->deleteLater();
        }
        // Cleared at once although the form is deleted later, so that a unit shown in between gets
        // a new form and not one about to go.
        mZezovuControlForms[size_t(unit)] = nullptr;
        mZezovuFormChannels[size_t(unit)] = nullptr;
    }
}

bool cDynamicsInsertForm::event(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // This override handles touches before QWidget::event sees them, so it must turn them away
        // itself when the form is disabled.
        if (testAttribute(Qt::WA_Disabled))
        {
            return false;
        }
        return touchEvent(static_cast<QTouchEvent*>(event));
    default: return QWidget::event(event);
    }
}

// Follows one finger and sets the others aside as secondary. If finger 5 lands first it is
// tracked; finger 6 joining it goes on the secondary list. When 5 lifts, the next event holds only
// 6, nothing is found and tracking ends, yet 6 does not take over because it is still listed. A
// new finger 7 would then be tracked. Every path returns true, so the sequence stays with this
// form.
bool cDynamicsInsertForm::touchEvent(QTouchEvent* event)
{
    bool found = false;
    const QList<QTouchEvent::TouchPoint> points = event->touchPoints();
    for (const QTouchEvent::TouchPoint& point : points)
    {
        const int id = point.id();
        if (mSecondaryTouchIds.contains(id))
        {
        }
        else if (mTouchTracking)
        {
            if (id == mTrackedTouchId)
            {
                found = true;
            }
            else
            {
                mSecondaryTouchIds.append(id);
            }
        }
        else if (found)
        {
            mSecondaryTouchIds.append(id);
        }
        else
        {
            found = true;
            mTrackedTouchId = id;
        }
        // A lifted finger leaves the list, so that a later touch reusing its id can be tracked.
        if (point.state() == Qt::TouchPointReleased)
        {
            mSecondaryTouchIds.removeAll(id);
        }
    }
    mTouchTracking = found;
    if (!found)
    {
        event->accept();
        return true;
    }
    switch (event->type())
    {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate: event->accept(); return true;
    case QEvent::TouchEnd: mTouchTracking = false; return true;
    default: return true;
    }
}
