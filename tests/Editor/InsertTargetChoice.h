#pragma once

// Picks an insert's target on the insert page as a user does, kind first, then unit. A new kind
// posts the page's own proposal through the socket drivers; the unit is chosen only once that
// proposal has come back, so a late proposal can never overwrite it.
#include "Common/TouchScreen/DynamicsRack.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"
#include "TouchScreen/Forms/Processing/InsertForm.h"
#include "tests/Support/EventLoopWait.h"

#include <QCoreApplication>

inline bool ChooseInsertTarget(cInsertForm* form, eSourceSelection kind, int unit, bool mono = true)
{
    cInsertForm::SetSelection(kind, form->GetSendLeftTargetSelect());
    form->SendLeftTargetDisplayStateChanged(false);
    int proposal = 0;
    if (kind == SOURCE_SELECTION_WISTRO)
    {
        const UBYTE free = cUIManagerHolder::Instance()->GetDynamicsRack()->FindFirstFreeUnit(mono);
        proposal = free == cDynamicsRack::kNoFreeUnit ? 0 : int(free);
    }
    cUserControlDataRepresenter* const send = form->GetSendLeftSocketDriver();
    cUserControlDataRepresenter* const ret = form->GetReturnSocketDriver();
    if (!WaitUntil([&] { return send->GetSelectedData() == proposal && ret->GetSelectedData() == proposal; }))
    {
        return false;
    }
    // Each value comes back through its driver before the page has heard of it.
    send->SetSelectedData(SWORD(unit));
    if (!WaitUntil([&] { return send->GetSelectedData() == unit; }))
    {
        return false;
    }
    ret->SetSelectedData(SWORD(unit));
    const bool chosen = WaitUntil([&] { return send->GetSelectedData() == unit && ret->GetSelectedData() == unit; });
    QCoreApplication::processEvents();
    return chosen;
}
