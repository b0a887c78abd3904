// The insert page's editor: the pending send and return choice, their labels and descriptions,
// loading the channel's patch (Cancel), Apply and Unassign.
#include "TouchScreen/Forms/Processing/InsertForm.h"

#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "Common/TouchScreen/DynamicsRack.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/UserPermissions.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "QtGUIComponents/qml/SocketStatusWidget.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"
#include "TouchScreen/Forms/Processing/InsertFormUi.h"

#include <QCoreApplication>

namespace
{
// Point type handed to the point manager when looking up a dynamics unit's receive point; the send
// side has its own type, so the two must not be swapped.
constexpr UBYTE kDynamicsInputType = 34;
constexpr UBYTE kDynamicsOutputType = SOURCE_DYNAMICS_UNIT;
// Upper bound of the valid choices. The slots refuse a selection above it or below zero before
// acting on it, so a kind added past this value stays refused until the bound moves too.
constexpr int kHighestSelection = SOURCE_SELECTION_WISTRO;

// Looks the text up in the shared translation context, while FormText uses the form's own. A text
// passed to the wrong helper finds no translation, and Qt then returns it untranslated.
QString CommonText(const char* text)
{
    return QCoreApplication::translate("cUICommonTr", text);
}

QString FormText(const char* text)
{
    return QCoreApplication::translate("cInsertForm", text);
}

QString ResetWarning()
{
    return FormText("Wistro will be reset on Apply");
}

// An inclusive range test, so the socket kinds must stay contiguous in the enumeration. The
// location conversions below also rely on each socket kind having the same number as its socket
// location.
bool IsSocketKind(eSourceSelection kind)
{
    return kind >= SOURCE_SELECTION_LOCAL_SOCKETS && kind <= SOURCE_SELECTION_ULVRIN;
}

// Shows or hides every widget of the list.
void SetVisible(std::initializer_list<QWidget*> widgets, bool visible)
{
    for (QWidget* const widget : widgets)
    {
        widget->setVisible(visible);
    }
}

// The bracket of the slots that change the pending choice: the check runs once when the outermost ends.
class cDirtyTestBracket
{
public:
    // Suspending returns a flag that the destructor hands back. That lets brackets nest: a slot
    // that changes another list or driver can set off a second slot with a bracket of its own.
    explicit cDirtyTestBracket(cInsertForm& form) : mForm(form), mResume(form.SuspendTestForDirtyStatus()) {}
    ~cDirtyTestBracket() { mForm.PerformTestForDirtyStatus(mResume); }
    // A copy would hand the same flag back twice and end the suspension early, so copying is ruled
    // out.
    cDirtyTestBracket(const cDirtyTestBracket&) = delete;
    cDirtyTestBracket& operator=(const cDirtyTestBracket&) = delete;

private:
    cInsertForm& mForm;
    const bool mResume;
};
} // namespace

// A null list, a list without a current item and an item of another class all read as Unassigned,
// so callers need no null test of their own.
eSourceSelection cInsertForm::CurrentSelection(const cTrelonListSelectionWidget* list)
{
    const auto* const item = list != nullptr ? qobject_cast<const cSourcesListItem*>(list->CurrentItem()) : nullptr;
    return item != nullptr ? item->GetSource() : SOURCE_SELECTION_UNASSIGNED;
}

// Finds the entry by its source and not by its position, since the row of a kind depends on what
// the list holds. The first match wins; a value the list does not offer leaves the current choice
// as it is.
void cInsertForm::SetSelection(eSourceSelection value, cTrelonListSelectionWidget* list)
{
    if (list == nullptr || list->GetUserControl() == nullptr)
    {
        return;
    }
    const QList<cAbstractListItem*>& items = list->GetUserControl()->GetItems();
    for (int index = 0; index < items.size(); ++index)
    {
        const auto* const item = qobject_cast<const cSourcesListItem*>(items[index]);
        if (item != nullptr && item->GetSource() == value)
        {
            list->SetCurrentIndex(index);
            return;
        }
    }
}

cSocket::eSocketLocation cInsertForm::SocketLocationFromSelection(eSourceSelection value)
{
    if (IsSocketKind(value))
    {
        // The cast carries the number over unchanged, which works only while both enumerations
        // number the locations alike.
        return cSocket::eSocketLocation(int(value));
    }
    DEBUG_ERR_TRACE("%s: Selection is not a socket type", kTraceFile);
    // A marker outside the usable locations; LoadSockets tests for it before it asks the manager
    // for anything.
    return kNoSocketLocation;
}

// The inverse of SocketLocationFromSelection, with the same reliance on equal numbers. A location
// outside the range is traced and becomes Unassigned.
eSourceSelection cInsertForm::SelectionFromSocketLocation(cSocket::eSocketLocation location)
{
    if (location >= cSocket::LOC_LOCAL && location <= cSocket::LOC_PZ)
    {
        return eSourceSelection(int(location));
    }
    DEBUG_ERR_TRACE("%s: Invalid socket for insert", kTraceFile);
    return SOURCE_SELECTION_UNASSIGNED;
}

// Yields null when there is no socket manager or the kind is not a socket. Rows and SocketAt both
// accept that null, so the slots can store the result without testing it. Outputs serve the send
// lists, inputs the return list.
cInsertForm::tSockets cInsertForm::LoadSockets(eSourceSelection kind, bool outputs) const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cSocketManager* const sockets = holder != nullptr ? holder->GetSocketManager() : nullptr;
    if (sockets == nullptr)
    {
        return nullptr;
    }
    const cSocket::eSocketLocation location = SocketLocationFromSelection(kind);
    if (location == kNoSocketLocation)
    {
        return nullptr;
    }
    // The manager keeps its models; the helper only walks the one of the location.
    const ListModelHelper<cSocket> list =
        outputs ? sockets->GetOutputSockets(location) : sockets->GetInputSockets(location);
    // The new helper wraps the same model as the manager's, so the returned list owns no sockets;
    // it is only a way to walk them.
    return tSockets(new ListModelHelper<cSocket>(list.GetModel()));
}

// Counts through the list from the start, as the helper is walked by iteration. With 8 sockets,
// row 7 gives the last one, while row 8, a negative row or a null list gives null.
cSocket* cInsertForm::SocketAt(const tSockets& sockets, int row)
{
    if (!sockets || row < 0)
    {
        return nullptr;
    }
    int index = 0;
    for (cSocket* const socket : *sockets)
    {
        if (index++ == row)
        {
            return socket;
        }
    }
    return nullptr;
}

// Zero for a null list or one without a model, so a test such as n < Rows(list) fails for any row
// from 0 up and no socket is looked up.
int cInsertForm::Rows(const tSockets& sockets)
{
    return sockets && sockets->GetModel() != nullptr ? sockets->GetModel()->rowCount() : 0;
}

// The unit is narrowed to an unsigned word without a range test, so a negative number would turn
// into a large one. Callers check the unit against kNumberOfDynamicsUnits first.
cAudioReceivePoint* cInsertForm::DynamicsReceivePoint(int unit) const
{
    return mPointManager != nullptr ? mPointManager->GetReceivePoint(kDynamicsInputType, UWORD(unit)) : nullptr;
}

cAudioSendPoint* cInsertForm::DynamicsSendPoint(int unit) const
{
    return mPointManager != nullptr ? mPointManager->GetSendPoint(kDynamicsOutputType, UWORD(unit)) : nullptr;
}

cFXUnit* cInsertForm::FXUnit(int unit) const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cFXRack* const rack = holder != nullptr ? holder->GetFXRack() : nullptr;
    // The range is tested before the cast to a byte: a number such as 256 would otherwise wrap to
    // 0 and return the first unit.
    return rack != nullptr && unit >= 0 && unit < kNumberOfFXUnits ? rack->GetFXUnit(UBYTE(unit)) : nullptr;
}

// Tells a move made by the user from one made by code. Where touch links a widget to the external
// controller, the linked widget counts as operated; otherwise the one being dragged does. The
// socket slots use this to decide whether the opposite side follows.
bool cInsertForm::IsOperatedByUser(const cValueWidget* widget) const
{
    if (GetFlags().testFlag(TOUCH_TOGGLES_EXTERNAL_LINK))
    {
        const cExternalControllerManagerBase* const manager = GetExternalControllerManager();
        return manager != nullptr && manager->GetWidget() == widget;
    }
    return widget->IsDragging();
}

// Shows the point's description and keeps it current through the signal. The point is stored in
// the caller's field so that Undescribe can later break exactly this connection; call Undescribe
// first, or the former point goes on writing to the label.
void cInsertForm::Describe(cAudioSendPoint*& source, cTextDisplay* label, cAudioSendPoint* point)
{
    source = point;
    if (point == nullptr)
    {
        // The label keeps its text here. A caller that needs it blank sets an empty text itself,
        // as the return slot does for its second description.
        return;
    }
    connect(point, &cAudioSendPoint::DescriptionChanged, label, &cTextDisplay::SetText);
    // The signal reports only later changes, so the present text has to be set once by hand.
    label->SetText(point->GetDescription());
}

void cInsertForm::Describe(cAudioReceivePoint*& source, cTextDisplay* label, cAudioReceivePoint* point)
{
    source = point;
    if (point == nullptr)
    {
        return;
    }
    connect(point, &cAudioReceivePoint::DescriptionChanged, label, &cTextDisplay::SetText);
    label->SetText(point->GetDescription());
}

// Breaks the link made by Describe and forgets the point, but leaves the label's text alone.
// Calling it with nothing stored does no harm, so the slots can start with it every time.
void cInsertForm::Undescribe(cAudioSendPoint*& source, cTextDisplay* label)
{
    if (source != nullptr)
    {
        disconnect(source, &cAudioSendPoint::DescriptionChanged, label, &cTextDisplay::SetText);
    }
    source = nullptr;
}

void cInsertForm::Undescribe(cAudioReceivePoint*& source, cTextDisplay* label)
{
    if (source != nullptr)
    {
        disconnect(source, &cAudioReceivePoint::DescriptionChanged, label, &cTextDisplay::SetText);
    }
    source = nullptr;
}

// Switches the driver between lists of units. The sets are compared by address, and the caller's
// field remembers which one the driver holds. A new set starts at the proposed entry even during a
// load, so a load has to choose the kind before it sets the number.
void cInsertForm::UseDataSet(cUserControlDataRepresenter* driver, const sRepresentedData*& current,
                             const sRepresentedData* set, UWORD proposed)
{
    if (set != current)
    {
        current = set;
        driver->SetDataSet(set, SWORD(proposed));
        return;
    }
    // With the set unchanged, a user's choice of the kind moves to the proposed unit, but a load
    // must not: it would replace the channel's number with a proposal.
    if (!mUpdatingFromPoints)
    {
        driver->SetSelectedData(SWORD(proposed));
    }
}

// Gives the driver the range of a socket list and returns the row it now stands on. Despite its
// name, count is the highest row: 16 sockets are passed as 15. The return value spares the caller
// from reading the driver back too early.
SWORD cInsertForm::UseSocketRange(cUserControlDataRepresenter* driver, const sRepresentedData*& current,
                                  const sRepresentedData* set, int count)
{
    // An empty list arrives as -1, or -2 for a stereo return, and is held at 0 so that the
    // unsigned value does not wrap.
    const UWORD top = count < 0 ? 0 : UWORD(count);
    if (set != current)
    {
        current = set;
        driver->SetDataSet(set);
        driver->SetMinMaxDataAndValue(0, SWORD(top), 0);
        return 0;
    }
    // The current row survives only while loading from the channel and only if the range already
    // fits at both ends. In every other case the list may have changed beneath the number, so it
    // restarts at the first socket.
    if (!(mUpdatingFromPoints && driver->DoesRangeMatch(driver->GetValue(0), driver->GetValue(SWORD(top)))))
    {
        driver->SetMinMaxDataAndValue(0, SWORD(top), 0);
        return 0;
    }
    return driver->GetSelectedData();
}

UWORD cInsertForm::ProposedDynamicsUnit() const
{
    // During a load the channel's own unit number is set right after the kind, so a search for a
    // free unit would be wasted.
    if (mUpdatingFromPoints)
    {
        return 0;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    const cDynamicsRack* const rack = holder != nullptr ? holder->GetDynamicsRack() : nullptr;
    // The search depends on the channel's width, because a stereo insert takes two neighbouring
    // units. A missing rack counts as having no free unit.
    const UBYTE unit = rack != nullptr ? rack->FindFirstFreeUnit(!IsStereo()) : cDynamicsRack::kNoFreeUnit;
    // No free unit proposes the first; one the page does not offer stands for its first entry.
    return unit == cDynamicsRack::kNoFreeUnit ? 0 : UWORD(unit);
}

// Rebuilds the send side for the kind chosen in the left list: which widgets show, what the labels
// say and which range the driver has. The argument is ignored and the kind read from the list, so
// UpdateToSendPoint can call this directly with 0.
void cInsertForm::SendLeftTargetSelectChanged(int)
{
    if (!HasLoadedChannel())
    {
        return;
    }
    cDirtyTestBracket bracket(*this);
    cInsertFormUi& ui = *mUi;
    // The statuses and the warning are cleared before the kind is checked, so an early return
    // cannot leave them showing the previous choice.
    ui.mSendLeftSocketStatus->SetSocket(nullptr);
    ui.mSendRightSocketStatus->SetSocket(nullptr);
    ui.mSendWistroResetWarning->hide();
    const eSourceSelection kind = CurrentSelection(mSendLeftTargetSelect);
    if (kind > kHighestSelection || kind < 0)
    {
        DEBUG_ERR_TRACE("%s: Unhandled selection: %d", kTraceFile, int(kind));
        return;
    }
    const auto hideRight = [&] {
        SetVisible({mSendRightTargetSelect, ui.mSendRightSocketLabel, ui.mSendRightSocketValue,
                    ui.mSendRightDescription, ui.mSendRightSocketStatus},
                   false);
    };
    // Read before any selection changes here. Rack FX and Wistro are used as send and return
    // together, so the return has to be known when the send leaves such a kind.
    const eSourceSelection returnKind = CurrentSelection(mReturnSourceSelect);
    switch (kind)
    {
    case SOURCE_SELECTION_UNASSIGNED:
        SetVisible({ui.mSendLeftSocketLabel, ui.mSendLeftSocketValue, ui.mSendLeftDescription,
                    ui.mSendLeftSecondDescription},
                   false);
        hideRight();
        // A return from a unit makes no sense once nothing is sent there, so it is unassigned too.
        // A return from a socket stands on its own and is kept. The return slot has the mirrored
        // rule, but by then both sides read Unassigned, so the two do not chase each other.
        if (returnKind == SOURCE_SELECTION_RACK_FX || returnKind == SOURCE_SELECTION_WISTRO)
        {
            SetSelection(SOURCE_SELECTION_UNASSIGNED, mReturnSourceSelect);
        }
        return;
    case SOURCE_SELECTION_RACK_FX:
        ui.mSendLeftSocketLabel->SetText(CommonText("FX Unit"));
        SetVisible({ui.mSendLeftSocketLabel, ui.mSendLeftSocketValue, ui.mSendLeftDescription,
                    ui.mSendLeftSecondDescription},
                   true);
        hideRight();
        // Opens at the first FX unit; unlike for Wistro, no search for a free one is made.
        UseDataSet(mSendLeftSocketDriver, mSendLeftDataSet, cProjectUIUtility::GetFXUnitRepresentedData(), 0);
        return;
    case SOURCE_SELECTION_WISTRO:
        ui.mSendLeftSocketLabel->SetText(CommonText("Wistro"));
        SetVisible({ui.mSendLeftSocketLabel, ui.mSendLeftSocketValue, ui.mSendLeftDescription}, true);
        // The second description belongs to the neighbouring unit, which only a stereo insert
        // uses.
        ui.mSendLeftSecondDescription->setVisible(IsStereo());
        ui.mSendWistroResetWarning->show();
        hideRight();
        // Mono and stereo have separate sets, so a change of the channel's width also counts as a
        // new set and moves the driver to the proposed unit.
        UseDataSet(mSendLeftSocketDriver, mSendLeftDataSet,
                   IsStereo() ? cProjectUIUtility::GetDynamicsUnitStereoRepresentedData()
                              : cProjectUIUtility::GetDynamicsUnitMonoRepresentedData(),
                   ProposedDynamicsUnit());
        return;
    default: break;
    }
    // Sockets.
    if (IsStereo())
    {
        ui.mSendLeftSocketLabel->SetText(FormText("Left Socket"));
        ui.mSendRightSocketLabel->SetText(FormText("Right Socket"));
        SetVisible({mSendRightTargetSelect, ui.mSendRightSocketLabel, ui.mSendRightSocketValue,
                    ui.mSendRightDescription, ui.mSendRightSocketStatus},
                   true);
        mSendRightSockets = LoadSockets(CurrentSelection(mSendRightTargetSelect), true);
    }
    else
    {
        ui.mSendLeftSocketLabel->SetText(FormText("Socket"));
        hideRight();
    }
    SetVisible({ui.mSendLeftSocketLabel, ui.mSendLeftSocketValue, ui.mSendLeftDescription}, true);
    ui.mSendLeftSecondDescription->hide();
    // Must come before the range is set: the row count is taken from this list, and the socket
    // slot looks its row up in it.
    mSendLeftSockets = LoadSockets(kind, true);
    // Moving the send from a unit to a socket breaks the pairing, so a return still on a unit is
    // dropped. Sending to a socket and returning from one are independent and may differ in
    // location.
    if (returnKind == SOURCE_SELECTION_RACK_FX || returnKind == SOURCE_SELECTION_WISTRO)
    {
        SetSelection(SOURCE_SELECTION_UNASSIGNED, mReturnSourceSelect);
    }
    const int count = mSendLeftSockets ? Rows(mSendLeftSockets) - 1 : 65535;
    const SWORD left =
        UseSocketRange(mSendLeftSocketDriver, mSendLeftDataSet, cProjectUIUtility::GetDefaultRepresentedData(), count);
    // The right side proposes the next socket of the same location: next to the socket the left was
    // just set to, which its driver reports only once the value has gone round.
    SetSelection(kind, mSendRightTargetSelect);
    // With the left side restarted at row 0, the right side proposes row 1. When a stereo patch is
    // being loaded, this is only provisional: UpdateToSendPoint sets the channel's real right
    // socket afterwards.
    mSendRightSocketDriver->SetSelectedData(SWORD(left + 1));
}

// Rebuilds the right send for the location chosen in its own list, which may differ from the left
// one. On a mono channel the sockets are not reloaded and the widgets are hidden.
void cInsertForm::SendRightTargetSelectChanged(int)
{
    if (!HasLoadedChannel())
    {
        return;
    }
    cDirtyTestBracket bracket(*this);
    cInsertFormUi& ui = *mUi;
    ui.mSendRightSocketStatus->SetSocket(nullptr);
    const bool stereo = IsStereo();
    if (stereo)
    {
        ui.mSendRightSocketLabel->SetText(FormText("Right Socket"));
        mSendRightSockets = LoadSockets(CurrentSelection(mSendRightTargetSelect), true);
    }
    // The right side exists only beside a socket send of a stereo channel.
    const bool shown = stereo && IsSocketKind(CurrentSelection(mSendLeftTargetSelect));
    SetVisible({mSendRightTargetSelect, ui.mSendRightSocketLabel, ui.mSendRightSocketValue, ui.mSendRightDescription,
                ui.mSendRightSocketStatus},
               shown);
    const int count = mSendRightSockets ? Rows(mSendRightSockets) - 1 : 65535;
    // The returned row is not needed here, as no other driver is placed relative to the right
    // socket.
    UseSocketRange(mSendRightSocketDriver, mSendRightDataSet, cProjectUIUtility::GetDefaultRepresentedData(), count);
}

// The counterpart of SendLeftTargetSelectChanged for the return. One list and one driver serve
// both sides of a stereo channel, since the right return is taken from the row or unit after the
// left.
void cInsertForm::ReturnSourceSelectChanged(int)
{
    if (!HasLoadedChannel())
    {
        return;
    }
    cDirtyTestBracket bracket(*this);
    cInsertFormUi& ui = *mUi;
    ui.mReturnSocketStatus->SetSocket(nullptr);
    ui.mReturnWistroResetWarning->hide();
    const eSourceSelection kind = CurrentSelection(mReturnSourceSelect);
    if (kind > kHighestSelection || kind < 0)
    {
        DEBUG_ERR_TRACE("%s: Unhandled selection: %d", kTraceFile, int(kind));
        return;
    }
    const eSourceSelection sendKind = CurrentSelection(mSendLeftTargetSelect);
    switch (kind)
    {
    case SOURCE_SELECTION_UNASSIGNED:
        SetVisible({ui.mReturnSocketLabel, ui.mReturnSocketValue, ui.mReturnDescription, ui.mReturnSecondDescription},
                   false);
        // Leaving a unit on the return side also takes the send off it; a send to a socket is
        // kept.
        if (sendKind == SOURCE_SELECTION_RACK_FX || sendKind == SOURCE_SELECTION_WISTRO)
        {
            SetSelection(SOURCE_SELECTION_UNASSIGNED, mSendLeftTargetSelect);
        }
        return;
    case SOURCE_SELECTION_RACK_FX:
        ui.mReturnSocketLabel->SetText(CommonText("FX Unit"));
        SetVisible({ui.mReturnSocketLabel, ui.mReturnSocketValue, ui.mReturnDescription, ui.mReturnSecondDescription},
                   true);
        UseDataSet(mReturnSocketDriver, mReturnDataSet, cProjectUIUtility::GetFXUnitRepresentedData(), 0);
        return;
    case SOURCE_SELECTION_WISTRO:
        ui.mReturnSocketLabel->SetText(CommonText("Wistro"));
        SetVisible({ui.mReturnSocketLabel, ui.mReturnSocketValue, ui.mReturnDescription, ui.mReturnSecondDescription,
                    ui.mReturnWistroResetWarning},
                   true);
        UseDataSet(mReturnSocketDriver, mReturnDataSet,
                   IsStereo() ? cProjectUIUtility::GetDynamicsUnitStereoRepresentedData()
                              : cProjectUIUtility::GetDynamicsUnitMonoRepresentedData(),
                   ProposedDynamicsUnit());
        return;
    default: break;
    }
    ui.mReturnSocketLabel->SetText(FormText("Socket"));
    SetVisible({ui.mReturnSocketLabel, ui.mReturnSocketValue, ui.mReturnDescription}, true);
    ui.mReturnSecondDescription->setVisible(IsStereo());
    mReturnSockets = LoadSockets(kind, false);
    // A socket return cannot go with a send to a unit, so the send is unassigned. The user may
    // then choose a socket for it separately.
    if (sendKind == SOURCE_SELECTION_RACK_FX || sendKind == SOURCE_SELECTION_WISTRO)
    {
        SetSelection(SOURCE_SELECTION_UNASSIGNED, mSendLeftTargetSelect);
    }
    const int rows = Rows(mReturnSockets);
    if (IsStereo())
    {
        // The top row is one lower than in mono, because row n stands for the pair n and n + 1.
        // With 8 inputs the highest choice is row 6, which takes rows 6 and 7; in mono it is row
        // 7.
        UseSocketRange(mReturnSocketDriver, mReturnDataSet, cProjectUIUtility::GetStereoRepresentedData(), rows - 2);
    }
    else
    {
        UseSocketRange(mReturnSocketDriver, mReturnDataSet, cProjectUIUtility::GetDefaultRepresentedData(), rows - 1);
    }
}

// Shows what currently feeds the chosen destination, so the user sees which patch Apply would
// replace. The text argument is ignored: the number comes from the driver and the kind from the
// list.
void cInsertForm::SendLeftSocketViewChanged(QString)
{
    if (!HasLoadedChannel())
    {
        return;
    }
    cDirtyTestBracket bracket(*this);
    cInsertFormUi& ui = *mUi;
    // The old points are let go before any branch is taken, including the one that returns on a
    // bad selection. Otherwise a later change of the former destination would still write to these
    // labels.
    Undescribe(mSendLeftDescriptionSource, ui.mSendLeftDescription);
    Undescribe(mSendLeftSecondDescriptionSource, ui.mSendLeftSecondDescription);
    ui.mSendLeftSocketStatus->SetSocket(nullptr);
    const int n = mSendLeftSocketDriver->GetSelectedData();
    const eSourceSelection kind = CurrentSelection(mSendLeftTargetSelect);
    // Steps back from a destination to the send point now patched to it; null passes through, so
    // the branches need not test each point.
    const auto feeding = [](const cAudioReceivePoint* point) {
        return point != nullptr ? point->GetSendPoint() : nullptr;
    };
    bool follow = false;
    if (kind > kHighestSelection || kind < 0)
    {
        DEBUG_ERR_TRACE("%s: Unhandled selection: %d", kTraceFile, int(kind));
        return;
    }
    if (IsSocketKind(kind))
    {
        // The row is checked against the list loaded by the target slot, because the driver's
        // number may not fit a list that has just changed. SocketAt takes care of a negative row.
        cSocket* const socket = n < Rows(mSendLeftSockets) ? SocketAt(mSendLeftSockets, n) : nullptr;
        if (socket != nullptr && socket->GetReceivePoint() != nullptr)
        {
            Describe(mSendLeftDescriptionSource, ui.mSendLeftDescription, feeding(socket->GetReceivePoint()));
            ui.mSendLeftSocketStatus->SetSocket(socket);
        }
    }
    else if (kind == SOURCE_SELECTION_RACK_FX && n >= 0 && n < kNumberOfFXUnits)
    {
        if (cFXUnit* const unit = FXUnit(n))
        {
            // Inputs 0 and 1 of the unit feed the two descriptions, on mono channels as well as
            // stereo ones.
            Describe(mSendLeftDescriptionSource, ui.mSendLeftDescription, feeding(unit->GetAudioReceivePoint(0)));
            Describe(mSendLeftSecondDescriptionSource, ui.mSendLeftSecondDescription,
                     feeding(unit->GetAudioReceivePoint(1)));
        }
        follow = true;
    }
    else if (kind == SOURCE_SELECTION_WISTRO && n >= 0 && n < kNumberOfDynamicsUnits)
    {
        cAudioSendPoint* const left = feeding(DynamicsReceivePoint(n));
        Describe(mSendLeftDescriptionSource, ui.mSendLeftDescription, left);
        // A muted send point stands for no source, so a unit fed by one does not count as patched
        // and needs no warning.
        const bool leftPatched = left != nullptr && !left->IsMutedSendPoint();
        // A stereo insert on unit n also takes n + 1. The last unit has no neighbour, so there
        // only the left side is looked at.
        if (IsStereo() && n + 1 < kNumberOfDynamicsUnits)
        {
            cAudioSendPoint* const right = feeding(DynamicsReceivePoint(n + 1));
            Describe(mSendLeftSecondDescriptionSource, ui.mSendLeftSecondDescription, right);
            const bool rightPatched = right != nullptr && !right->IsMutedSendPoint();
            // Either half being in use is enough to warn; an empty text removes a warning left
            // from the previous unit.
            ui.mSendWistroResetWarning->SetText(leftPatched || rightPatched ? ResetWarning() : QString());
        }
        else
        {
            ui.mSendWistroResetWarning->SetText(leftPatched ? ResetWarning() : QString());
        }
        follow = true;
    }
    // Keeps send and return on the same unit: turning the send to unit 3 moves the return to 3.
    // Only a move by the user does this, so a load can set both sides separately, and the test for
    // a difference stops the return slot from sending the change back.
    if (follow && IsOperatedByUser(ui.mSendLeftSocketValue) && mReturnSocketDriver->GetSelectedData() != n)
    {
        mReturnSocketDriver->SetSelectedData(SWORD(n));
    }
}

// Does for the right socket what the left slot does for a socket kind. There is nothing to follow,
// because the right side is used only for sockets.
void cInsertForm::SendRightSocketViewChanged(QString)
{
    if (!HasLoadedChannel())
    {
        return;
    }
    cDirtyTestBracket bracket(*this);
    cInsertFormUi& ui = *mUi;
    Undescribe(mSendRightDescriptionSource, ui.mSendRightDescription);
    ui.mSendRightSocketStatus->SetSocket(nullptr);
    const int n = mSendRightSocketDriver->GetSelectedData();
    cSocket* const socket = n < Rows(mSendRightSockets) ? SocketAt(mSendRightSockets, n) : nullptr;
    if (socket != nullptr && socket->GetReceivePoint() != nullptr)
    {
        Describe(mSendRightDescriptionSource, ui.mSendRightDescription, socket->GetReceivePoint()->GetSendPoint());
        ui.mSendRightSocketStatus->SetSocket(socket);
    }
}

// Shows where the chosen source already goes, so the view runs the other way from the send slots:
// from a send point to what it feeds.
void cInsertForm::ReturnSocketViewChanged(QString)
{
    if (!HasLoadedChannel())
    {
        return;
    }
    cDirtyTestBracket bracket(*this);
    cInsertFormUi& ui = *mUi;
    Undescribe(mReturnDescriptionSource, ui.mReturnDescription);
    Undescribe(mReturnSecondDescriptionSource, ui.mReturnSecondDescription);
    ui.mReturnSocketStatus->SetSocket(nullptr);
    const int n = mReturnSocketDriver->GetSelectedData();
    const eSourceSelection kind = CurrentSelection(mReturnSourceSelect);
    // A send point may feed several receive points; only the first is described.
    const auto first = [](const cAudioSendPoint* point) {
        return point != nullptr ? point->GetFirstReceivePoint() : nullptr;
    };
    if (kind > kHighestSelection || kind < 0)
    {
        DEBUG_ERR_TRACE("%s: Unhandled selection: %d", kTraceFile, int(kind));
        return;
    }
    bool follow = false;
    if (IsSocketKind(kind))
    {
        cSocket* const socket = n < Rows(mReturnSockets) ? SocketAt(mReturnSockets, n) : nullptr;
        if (socket != nullptr && socket->GetSendPoint() != nullptr)
        {
            Describe(mReturnDescriptionSource, ui.mReturnDescription, first(socket->GetSendPoint()));
            ui.mReturnSocketStatus->SetSocket(socket);
        }
        // The right return is the next row of the same list, so it exists only for stereo and only
        // if the list reaches that far.
        cSocket* const next = IsStereo() && n + 1 < Rows(mReturnSockets) ? SocketAt(mReturnSockets, n + 1) : nullptr;
        if (next != nullptr && next->GetSendPoint() != nullptr)
        {
            Describe(mReturnSecondDescriptionSource, ui.mReturnSecondDescription, first(next->GetSendPoint()));
        }
        else
        {
            // Undescribe leaves the text in place, so without this the label would go on naming
            // the right side of the previous choice.
            ui.mReturnSecondDescription->SetText(QString());
        }
    }
    else if (kind == SOURCE_SELECTION_RACK_FX && n >= 0 && n < kNumberOfFXUnits)
    {
        if (cFXUnit* const unit = FXUnit(n))
        {
            Describe(mReturnDescriptionSource, ui.mReturnDescription, first(unit->GetAudioSendPoint(0)));
            cAudioReceivePoint* const second = first(unit->GetAudioSendPoint(1));
            // A target that IsInvalidTarget rejects is treated like none at all: the label is
            // blanked instead of showing that target's description.
            if (second != nullptr && !IsInvalidTarget(second))
            {
                Describe(mReturnSecondDescriptionSource, ui.mReturnSecondDescription, second);
            }
            else
            {
                ui.mReturnSecondDescription->SetText(QString());
            }
        }
        follow = true;
    }
    else if (kind == SOURCE_SELECTION_WISTRO && n >= 0 && n < kNumberOfDynamicsUnits)
    {
        cAudioReceivePoint* const left = first(DynamicsSendPoint(n));
        Describe(mReturnDescriptionSource, ui.mReturnDescription, left);
        cAudioReceivePoint* right = IsStereo() && n + 1 < kNumberOfDynamicsUnits ? first(DynamicsSendPoint(n + 1))
                                                                                   : nullptr;
        // Mono, the last unit and a right unit that feeds nothing all end up here. The unassigned
        // point takes the place of the missing one, and the validity test below decides whether it
        // is shown.
        if (right == nullptr && mPointManager != nullptr)
        {
            right = mPointManager->GetUnassignedReceivePoint();
        }
        // The warning depends on whether the unit's output already goes to a real target, where
        // the send side asks whether its input has a source.
        const bool leftPatched = left != nullptr && !IsInvalidTarget(left);
        if (right == nullptr || IsInvalidTarget(right))
        {
            ui.mReturnSecondDescription->SetText(QString());
            ui.mReturnWistroResetWarning->SetText(leftPatched ? ResetWarning() : QString());
        }
        else
        {
            Describe(mReturnSecondDescriptionSource, ui.mReturnSecondDescription, right);
            // A valid right target alone means the unit is in use, so the left side need not be
            // asked.
            ui.mReturnWistroResetWarning->SetText(ResetWarning());
        }
        follow = true;
    }
    // The mirror of the rule in the send slot: the return leads only while the user operates it,
    // and equal numbers end the exchange.
    if (follow && IsOperatedByUser(ui.mReturnSocketValue) && mSendLeftSocketDriver->GetSelectedData() != n)
    {
        mSendLeftSocketDriver->SetSelectedData(SWORD(n));
    }
}

// Acts when the list closes, not on each change within it. If the user passes over a socket, the
// return is dropped from its unit; if the list then closes on Rack FX, the return is set to Rack
// FX again.
void cInsertForm::SendLeftTargetDisplayStateChanged(bool visible)
{
    if (visible || !HasLoadedChannel())
    {
        return;
    }
    const eSourceSelection send = CurrentSelection(mSendLeftTargetSelect);
    const eSourceSelection ret = CurrentSelection(mReturnSourceSelect);
    if ((send == SOURCE_SELECTION_WISTRO || send == SOURCE_SELECTION_RACK_FX) && ret != send)
    {
        SetSelection(send, mReturnSourceSelect);
    }
}

// The same rule with the return leading: closing its list on a unit kind brings the send to that
// kind, while a socket or Unassigned leaves the send to the selection slot.
void cInsertForm::ReturnSourceDisplayStateChanged(bool visible)
{
    if (visible || !HasLoadedChannel())
    {
        return;
    }
    const eSourceSelection send = CurrentSelection(mSendLeftTargetSelect);
    const eSourceSelection ret = CurrentSelection(mReturnSourceSelect);
    if ((ret == SOURCE_SELECTION_WISTRO || ret == SOURCE_SELECTION_RACK_FX) && ret != send)
    {
        SetSelection(ret, mSendLeftTargetSelect);
    }
}

// Loads the send side from the channel's actual patch. The channel is used without a test, so the
// caller must first make sure one is loaded, as CancelPressed does.
void cInsertForm::UpdateToSendPoint()
{
    cDirtyTestBracket bracket(*this);
    // While this is set, the selection slots keep a fitting number and propose no free unit. It
    // must be cleared on every way out, so an early return added below would leave the page in
    // loading mode.
    mUpdatingFromPoints = true;
    cInsertFormUi& ui = *mUi;
    const cAudioSendPoint* const send = mChannel->GetInsertSendPoint(mInsertPoint);
    // A missing send point and one that feeds nothing are handled alike: an empty description here
    // and Unassigned in the switch below.
    const cAudioReceivePoint* const rp = send != nullptr ? send->GetFirstReceivePoint() : nullptr;
    ui.mCurrentSendLeftDescription->SetText(rp != nullptr ? rp->GetDescription() : QString());
    const cAudioReceivePoint* const pairedRp =
        IsStereo() && mPairedInsertSendPoint != nullptr ? mPairedInsertSendPoint->GetFirstReceivePoint() : nullptr;
    if (IsStereo())
    {
        ui.mCurrentSendRightDescription->SetText(pairedRp != nullptr ? pairedRp->GetDescription() : QString());
        SetVisible({ui.mCurrentSendRightDescription, ui.mCurrentSendRightLabel}, true);
        ui.mCurrentSendLeftLabel->SetText(FormText("Current Left:"));
    }
    else
    {
        SetVisible({ui.mCurrentSendRightDescription, ui.mCurrentSendRightLabel}, false);
        ui.mCurrentSendLeftLabel->SetText(FormText("Current:"));
    }
    const int parent = rp != nullptr ? int(rp->GetParentType()) : int(AUDIO_POINT_PARENT_NONE);
    switch (parent)
    {
    case AUDIO_POINT_PARENT_NONE:
        SetSelection(SOURCE_SELECTION_UNASSIGNED, mSendLeftTargetSelect);
        mSendLeftSocketDriver->SetSelectedData(0);
        if (IsStereo())
        {
            mSendRightSocketDriver->SetSelectedData(0);
        }
        break;
    case AUDIO_POINT_PARENT_FX_UNIT:
    {
        // The kind comes before the number: changing it can give the driver a new data set, which
        // starts at the proposed entry and would overwrite a number set earlier.
        SetSelection(SOURCE_SELECTION_RACK_FX, mSendLeftTargetSelect);
        const auto* const unit = dynamic_cast<const cFXUnit*>(rp->GetParent());
        mSendLeftSocketDriver->SetSelectedData(unit != nullptr ? SWORD(unit->GetFXUnitNumber()) : 0);
        break;
    }
    case AUDIO_POINT_PARENT_SOCKET:
    {
        const auto* const socket = dynamic_cast<const cSocket*>(rp->GetParent());
        // The cast fails if the parent is not a socket after all; -1 then lies outside the valid
        // locations and is traced instead of being selected.
        const int location = socket != nullptr ? int(socket->GetLocation()) : -1;
        if (location >= cSocket::LOC_LOCAL && location <= cSocket::LOC_PZ)
        {
            SetSelection(eSourceSelection(location), mSendLeftTargetSelect);
        }
        else
        {
            DEBUG_ERR_TRACE("%s: Invalid Insert Location: %d", kTraceFile, location);
        }
        // Called directly so that sockets and range are loaded even if the list already stood on
        // this location. The row is set only afterwards, as the range may put the driver back to
        // 0.
        SendLeftTargetSelectChanged(0);
        mSendLeftSocketDriver->SetSelectedData(socket != nullptr ? SWORD(socket->GetSocketIndex()) : 0);
        // The right side has to follow the left: the call above moves the right list to the left's
        // location and proposes the next row, which would undo a right socket loaded earlier.
        if (IsStereo())
        {
            const auto* const right = pairedRp != nullptr && pairedRp->GetParentType() == AUDIO_POINT_PARENT_SOCKET
                                          ? dynamic_cast<const cSocket*>(pairedRp->GetParent())
                                          : nullptr;
            if (right != nullptr)
            {
                const int rightLocation = int(right->GetLocation());
                if (rightLocation >= cSocket::LOC_LOCAL && rightLocation <= cSocket::LOC_PZ)
                {
                    SetSelection(eSourceSelection(rightLocation), mSendRightTargetSelect);
                }
                else
                {
                    DEBUG_ERR_TRACE("%s: Invalid Insert Location: %d", kTraceFile, rightLocation);
                }
                SendRightTargetSelectChanged(0);
                mSendRightSocketDriver->SetSelectedData(SWORD(right->GetSocketIndex()));
            }
            else
            {
                // The right half does not go to a socket, so there is no row to show and the first
                // one is taken.
                mSendRightSocketDriver->SetSelectedData(0);
            }
        }
        break;
    }
    case AUDIO_POINT_PARENT_DYNAMICS:
        SetSelection(SOURCE_SELECTION_WISTRO, mSendLeftTargetSelect);
        // The unit number is taken from the point's target address here and not from its parent
        // object as for sockets and FX units.
        mSendLeftSocketDriver->SetSelectedData(SWORD(rp->GetTarget().mTargetNumber));
        break;
    default: DEBUG_ERR_TRACE("%s: I don't think we should get this far.", kTraceFile); break;
    }
    mUpdatingFromPoints = false;
}

// Loads the return side in the same manner and under the same precondition as UpdateToSendPoint.
// Only the left return is read, because the right one has no control of its own.
void cInsertForm::UpdateToReceivePoint()
{
    cDirtyTestBracket bracket(*this);
    mUpdatingFromPoints = true;
    const cAudioReceivePoint* const ret = mChannel->GetInsertReturnPoint(mInsertPoint);
    const cAudioSendPoint* const sp = ret != nullptr ? ret->GetSendPoint() : nullptr;
    mUi->mCurrentReturnDescription->SetText(sp != nullptr ? sp->GetDescription() : QString());
    const int parent = sp != nullptr ? int(sp->GetParentType()) : int(AUDIO_POINT_PARENT_NONE);
    switch (parent)
    {
    case AUDIO_POINT_PARENT_NONE:
        SetSelection(SOURCE_SELECTION_UNASSIGNED, mReturnSourceSelect);
        mReturnSocketDriver->SetSelectedData(0);
        break;
    case AUDIO_POINT_PARENT_FX_UNIT:
    {
        SetSelection(SOURCE_SELECTION_RACK_FX, mReturnSourceSelect);
        const auto* const unit = dynamic_cast<const cFXUnit*>(sp->GetParent());
        mReturnSocketDriver->SetSelectedData(unit != nullptr ? SWORD(unit->GetFXUnitNumber()) : 0);
        break;
    }
    case AUDIO_POINT_PARENT_SOCKET:
    {
        const auto* const socket = dynamic_cast<const cSocket*>(sp->GetParent());
        const int location = socket != nullptr ? int(socket->GetLocation()) : -1;
        if (location >= cSocket::LOC_LOCAL && location <= cSocket::LOC_PZ)
        {
            SetSelection(eSourceSelection(location), mReturnSourceSelect);
        }
        else
        {
            DEBUG_ERR_TRACE("%s: Invalid Insert Location: %d", kTraceFile, location);
        }
        // As on the send side, the list and its range have to be in place before the row is set.
        ReturnSourceSelectChanged(0);
        mReturnSocketDriver->SetSelectedData(socket != nullptr ? SWORD(socket->GetSocketIndex()) : 0);
        break;
    }
    case AUDIO_POINT_PARENT_DYNAMICS:
        SetSelection(SOURCE_SELECTION_WISTRO, mReturnSourceSelect);
        mReturnSocketDriver->SetSelectedData(SWORD(sp->GetSource().mSourceNumber));
        break;
    default: DEBUG_ERR_TRACE("%s: I don't think we should get this far.", kTraceFile); break;
    }
    mUpdatingFromPoints = false;
}

// Resolves the chosen send into receive points. The caller fills left and right with defaults
// first, and whatever cannot be resolved keeps them: a row beyond the list stays unassigned. It
// changes nothing on the page, so it can serve the dirty check as well as Apply.
void cInsertForm::SetTargetsOf(eSourceSelection kind, cUserControlDataRepresenter* driver, const tSockets& sockets,
                               const tSockets* rightSockets, const cUserControlDataRepresenter* rightDriver,
                               cAudioReceivePoint*& left, cAudioReceivePoint*& right) const
{
    const int n = driver->GetSelectedData();
    if (kind == SOURCE_SELECTION_RACK_FX)
    {
        if (cFXUnit* const unit = n >= 0 && n < kNumberOfFXUnits ? FXUnit(n) : nullptr)
        {
            left = unit->GetAudioReceivePoint(0);
            // Both inputs are given whatever the channel's width; for Wistro the second is given
            // only in stereo.
            right = unit->GetAudioReceivePoint(1);
        }
        return;
    }
    if (kind == SOURCE_SELECTION_WISTRO)
    {
        if (n >= 0 && n < kNumberOfDynamicsUnits)
        {
            left = DynamicsReceivePoint(n);
            if (IsStereo() && n + 1 < kNumberOfDynamicsUnits)
            {
                right = DynamicsReceivePoint(n + 1);
            }
        }
        return;
    }
    if (!IsSocketKind(kind))
    {
        return;
    }
    // A socket without a receive point leaves a null field, which the check refuses.
    if (n >= 0 && n < Rows(sockets))
    {
        cSocket* const socket = SocketAt(sockets, n);
        left = socket != nullptr ? socket->GetReceivePoint() : nullptr;
    }
    // The right socket has its own list and row, so a stereo send may use two sockets that are not
    // neighbours, even at different locations.
    if (IsStereo() && rightSockets != nullptr && rightDriver != nullptr)
    {
        const int r = rightDriver->GetSelectedData();
        if (r >= 0 && r < Rows(*rightSockets))
        {
            cSocket* const socket = SocketAt(*rightSockets, r);
            right = socket != nullptr ? socket->GetReceivePoint() : nullptr;
        }
    }
}

// The counterpart of SetTargetsOf for the return, with the same use of the caller's defaults. It
// reads the return's driver and list directly.
void cInsertForm::SetSourcesOf(eSourceSelection kind, cAudioSendPoint*& left, cAudioSendPoint*& right) const
{
    const int n = mReturnSocketDriver->GetSelectedData();
    if (kind == SOURCE_SELECTION_RACK_FX)
    {
        if (cFXUnit* const unit = n >= 0 && n < kNumberOfFXUnits ? FXUnit(n) : nullptr)
        {
            left = unit->GetAudioSendPoint(0);
            right = unit->GetAudioSendPoint(1);
        }
        return;
    }
    if (kind == SOURCE_SELECTION_WISTRO)
    {
        if (n >= 0 && n < kNumberOfDynamicsUnits)
        {
            left = DynamicsSendPoint(n);
            if (IsStereo() && n + 1 < kNumberOfDynamicsUnits)
            {
                right = DynamicsSendPoint(n + 1);
            }
        }
        return;
    }
    if (!IsSocketKind(kind))
    {
        return;
    }
    if (n >= 0 && n < Rows(mReturnSockets))
    {
        cSocket* const socket = SocketAt(mReturnSockets, n);
        left = socket != nullptr ? socket->GetSendPoint() : nullptr;
    }
    // A stereo return takes neighbouring sockets: row 4 gives rows 4 and 5. If the next row does
    // not exist, the right source keeps its default.
    if (IsStereo() && n >= 0 && n + 1 < Rows(mReturnSockets))
    {
        cSocket* const socket = SocketAt(mReturnSockets, n + 1);
        right = socket != nullptr ? socket->GetSendPoint() : nullptr;
    }
}

// Turns the pending choice on the page into the four points the channel is patched with. It starts
// from a fully unassigned patch, so a side set to Unassigned needs no handling of its own.
cChannel::sChannelInsertTargetAndSourcePoints cInsertForm::CreateChannelInsertTargetAndSourcePoints() const
{
    cChannel::sChannelInsertTargetAndSourcePoints empty;
    if (mPointManager != nullptr)
    {
        empty.mLeftTarget = mPointManager->GetUnassignedReceivePoint();
        empty.mRightTarget = empty.mLeftTarget;
        // The defaults differ by direction: a send without a destination goes to the unassigned
        // receive point, a return without a source comes from the muted send point.
        empty.mLeftSource = mPointManager->GetMutedSendPoint();
        empty.mRightSource = empty.mLeftSource;
    }
    const eSourceSelection send = CurrentSelection(mSendLeftTargetSelect);
    const eSourceSelection ret = CurrentSelection(mReturnSourceSelect);
    // Both kinds are checked before either is resolved, so a bad one gives the wholly empty patch
    // and not one with only half of the choice.
    for (const eSourceSelection kind : {send, ret})
    {
        if (kind < 0 || kind > kHighestSelection)
        {
            DEBUG_ERR_TRACE("%s: Unhandled selection: %d", kTraceFile, int(kind));
            return empty;
        }
    }
    cChannel::sChannelInsertTargetAndSourcePoints points = empty;
    SetTargetsOf(send, mSendLeftSocketDriver, mSendLeftSockets, &mSendRightSockets, mSendRightSocketDriver,
                 points.mLeftTarget, points.mRightTarget);
    SetSourcesOf(ret, points.mLeftSource, points.mRightSource);
    return points;
}

// Apply and Cancel call this before they touch the patch or the drivers, for all three value
// widgets whether shown or not.
void cInsertForm::DisconnectValueWidgets()
{
    for (cValueWidget* const widget : {mUi->mSendLeftSocketValue, mUi->mSendRightSocketValue, mUi->mReturnSocketValue})
    {
        widget->PublicRequestDisconnection();
    }
}

void cInsertForm::ApplyPressed()
{
    if (!HasLoadedChannel())
    {
        DEBUG_ERR_TRACE("%s: Apply without a channel that has insert %s", kTraceFile,
                        mInsertLetter.toLatin1().constData());
        return;
    }
    DisconnectValueWidgets();
    // Replaces both sides of the insert in one call, so the channel is not given a new send with
    // the old return.
    mChannel->SetInserts(CreateChannelInsertTargetAndSourcePoints(), mInsertPoint);
    // The switch's driver sends the insert in as a user press would.
    mUi->mInSwitch->SetState(0);
}

// Drops the pending choice by loading the channel's patch again, the same way as a first display
// would need it.
void cInsertForm::CancelPressed()
{
    if (!HasLoadedChannel())
    {
        return;
    }
    // Spans both updates: between them the send already matches the channel while the return is
    // still the pending one, and a check at that moment would compare a mixture.
    cDirtyTestBracket bracket(*this);
    DisconnectValueWidgets();
    // Send first: loading it can unassign a return that stood on a unit, and the return loaded
    // next puts the channel's value there.
    UpdateToSendPoint();
    UpdateToReceivePoint();
    mCurrentFXUnit = GetCurrentFXUnit();
    mCurrentDynamicsUnit = GetCurrentDynamicsUnit();
    // Called directly, even if the unit number is the same as before, so that whatever depends on
    // it is refreshed with the rest.
    FXUnitChanged(mCurrentFXUnit);
    DynamicsUnitChanged(mCurrentDynamicsUnit);
}

namespace
{
// Unassigning patches the insert: only for a user who may patch inserts.
bool MayPatchInserts()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIUserProfileManager* const users = holder != nullptr ? holder->GetUserProfileManager() : nullptr;
    // Without a profile manager there is no permission to ask for, and the answer is no.
    if (users != nullptr && users->GetCurrentUserPermission(nPermissions::OUTPUT_INSERT_FX_ROUTING))
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: Unassign refused: the current user lacks permission %d", cInsertForm::kTraceFile,
                    int(nPermissions::OUTPUT_INSERT_FX_ROUTING));
    return false;
}
} // namespace

// Only asks for confirmation; the patch is changed in ActionPopupResult once the user agrees.
void cInsertForm::UnassignPressed()
{
    if (!HasLoadedChannel() || !MayPatchInserts())
    {
        return;
    }
    mUnassignPopup->Display();
}

void cInsertForm::ActionPopupResult(cPopupMessage* popup, eMessageResult result)
{
    // Everything is tested again because the popup may stay open for a while: the channel or the
    // user can change before the answer comes. Answers from other popups and anything but a
    // confirmation are ignored.
    if (popup != mUnassignPopup || result != POSITIVE_ACTION || !HasLoadedChannel() || mPointManager == nullptr ||
        !MayPatchInserts())
    {
        return;
    }
    cChannel::sChannelInsertTargetAndSourcePoints points;
    // Both sides are filled on mono channels too, so no field of the structure is left without a
    // point. The pending choice on the page plays no part.
    points.mLeftTarget = mPointManager->GetUnassignedReceivePoint();
    points.mRightTarget = points.mLeftTarget;
    points.mLeftSource = mPointManager->GetMutedSendPoint();
    points.mRightSource = points.mLeftSource;
    mChannel->SetInserts(points, mInsertPoint);
    // The opposite state to the one Apply sets: with nothing patched, the insert is switched out.
    mUi->mInSwitch->SetState(1);
}
