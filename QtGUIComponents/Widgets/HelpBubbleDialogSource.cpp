/*
 * Reaches the screens' dialogs through the one installed source and passes a tab change on to
 * them, both or neither.
 */
#include "QtGUIComponents/Widgets/HelpBubbleDialogSource.h"

#include "QtGUIComponents/Widgets/HelpBubbleDialog.h"

cHelpBubbleDialogSource* cHelpBubbleDialogSource::sInstance = nullptr;

void cHelpBubbleDialogSource::UpdateHelpBubbles()
{
    if (sInstance == nullptr)
    {
        return;
    }
    cHelpBubbleDialog* const first = sInstance->GetHelpBubbleDialog(0);
    cHelpBubbleDialog* const second = sInstance->GetHelpBubbleDialog(1);
    // A missing first screen ends the refresh; a missing second does not count against it.
    if (first == nullptr || !first->IsHelpActive() || (second != nullptr && !second->IsHelpActive()))
    {
        return;
    }
    first->UpdateHelpBubblesVisible();
    if (second != nullptr)
    {
        second->UpdateHelpBubblesVisible();
    }
}
