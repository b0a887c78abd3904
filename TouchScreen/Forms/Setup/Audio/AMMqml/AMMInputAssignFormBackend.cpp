/*
 * Keeps the four mixers' strip lists in step with the AMM manager and turns list-box events into
 * manager and dialog calls. A changed count rebuilds the strips, while changed assignments only
 * refresh the existing ones. When the PAFL list closes, the source point is put back to
 * kPostPreamp before screen changes are allowed again. Without a manager the lists are still made,
 * but nothing updates them.
 */
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMInputAssignFormBackend.h"

#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMInputEvents.h"

#include <QEvent>

namespace
{
typedef cUIAutoMicMixerManager tManager;
constexpr UBYTE kPostPreamp = 0;
} // namespace

cAMMInputAssignFormBackend::cAMMInputAssignFormBackend(const cControlData& data, QObject* parent)
    : QObject(parent), cControlData(data), mAMMs(new QQmlObjectListModel<cAMMStrips>(this))
{
    setObjectName(QStringLiteral("AMMInputAssignForm"));
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    mManager = holder != nullptr ? holder->ammManager() : nullptr;
    if (mManager != nullptr)
    {
        // Called once directly, since the signal reports only later changes.
        AMMInputPAFLSourceChanged(mManager->GetAMMInputPAFLSourcePoint());
        connect(mManager, &tManager::AMMInputPAFLSourceChanged, this,
                &cAMMInputAssignFormBackend::AMMInputPAFLSourceChanged, Qt::QueuedConnection);
        // Emitted on the message thread as the engine reports, and on ours as the pages set them.
        connect(mManager, &tManager::NumberOfAMMsChanged, this, &cAMMInputAssignFormBackend::RebuildStrips,
                Qt::QueuedConnection);
        // Passing this as the context ends the connection with the object, so the lambda cannot
        // run on a deleted view.
        connect(
            mManager, &tManager::AMMInputsChanged, this,
            [this] {
                for (cAMMStrips* const strips : *mAMMs)
                {
                    strips->Refresh();
                }
            },
            Qt::QueuedConnection);
    }
    for (int amm = 0; amm < kNumberOfMixers; ++amm)
    {
        // Every mixer gets an entry whatever the manager's count, so a list index is always the
        // mixer index.
        mAMMs->append(new cAMMStrips(amm, mManager, this));
    }
}

void cAMMInputAssignFormBackend::RebuildStrips()
{
    for (cAMMStrips* const strips : *mAMMs)
    {
        strips->Rebuild();
    }
}

void cAMMInputAssignFormBackend::AMMInputPAFLSourceChanged(UBYTE source)
{
    switch (source)
    {
    case 0:
    case 3:
    case 4:
    case 7:
        return;
    case 1:
    case 2:
        DEBUG_ERR_TRACE("Invalid PAFL Source Point - Source: %d. Setting to PostPreamp", int(source));
        return;
    case 5:
    case 6:
        DEBUG_ERR_TRACE("Invalid PAFL Source Point - Source: %d. Setting to Insert A Return", int(source));
        return;
    default:
        DEBUG_ERR_TRACE("Unhandled PAFL Source - Source: %d", int(source));
        return;
    }
}

void cAMMInputAssignFormBackend::NewAMMInputPAFLSourceSelected()
{
    // Sets the point only when it differs: 3 is replaced by 0, while 0 causes no call to the
    // manager.
    if (mManager != nullptr && mManager->GetAMMInputPAFLSourcePoint() != kPostPreamp)
    {
        mManager->SetAMMInputPAFLSourcePoint(kPostPreamp);
    }
}

void cAMMInputAssignFormBackend::AMMInputPAFLSourceSetCurrentIndexBySquishSignal()
{
    NewAMMInputPAFLSourceSelected();
    DisableScreenTransition(false);
}

void cAMMInputAssignFormBackend::NumberOfAMMsListboxDisplayStateChanged(bool open)
{
    DisableScreenTransition(open);
}

void cAMMInputAssignFormBackend::AMMMeterSourceListboxDisplayStateChanged(bool open)
{
    DisableScreenTransition(open);
}

void cAMMInputAssignFormBackend::AMMInputPAFLSourceListboxDisplayStateChanged(bool open)
{
    // Only closing counts as a selection; opening just blocks screen changes.
    if (!open)
    {
        NewAMMInputPAFLSourceSelected();
    }
    DisableScreenTransition(open);
}

void cAMMInputAssignFormBackend::DisableScreenTransition(bool disable)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // Looks up the dialog at this control's own screen position; without a holder or dialog the
    // call does nothing. No count of open lists is kept here, so each open must be matched by a
    // close.
    if (cUserInterfaceDialog* const dialog = holder != nullptr ? holder->userInterfaceDialog(GetPosition()) : nullptr)
    {
        dialog->DisableScreenTransition(disable, false);
    }
}

bool cAMMInputAssignFormBackend::event(QEvent* event)
{
    // A swallowed event stops here. Everything else must reach QObject::event, which also delivers
    // queued slot calls and deferred deletion; without it the manager's queued signals would never
    // run their slots.
    return nAMMInputEvents::SwallowPointerAndTouch(event) || QObject::event(event);
}
