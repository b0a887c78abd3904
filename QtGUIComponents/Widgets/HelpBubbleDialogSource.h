#pragma once

// The screens' user-interface dialogs as the tab controllers reach them. The
// program installs a source that asks the running application object; without
// one, or without an application (tests, tools, the console stand-in), there
// are no dialogs and no help to refresh. GUI thread only.
#include "JVNet/Core/Types.h"

class cHelpBubbleDialog;

class cHelpBubbleDialogSource
{
public:
    virtual ~cHelpBubbleDialogSource() = default;
    // The dialog of screen 0 or 1; null for a screen the unit does not have.
    virtual cHelpBubbleDialog* GetHelpBubbleDialog(UBYTE screen) const = 0;

    static void SetInstance(cHelpBubbleDialogSource* source) { sInstance = source; }
    static cHelpBubbleDialogSource* Instance() { return sInstance; }

    // Refreshes the bubbles of both screens when help is active on every screen there is.
    static void UpdateHelpBubbles();

private:
    static cHelpBubbleDialogSource* sInstance;
};
