#pragma once

// What the tab controllers need of the screens' user-interface dialogs: after
// a tab change the help bubbles follow the new page. The application object
// installs itself as the source while it lives; without one (tests, tools,
// the console stand-in) there are no dialogs and no help. GUI thread only.
#include "JVNet/Core/Types.h"

class cHelpBubbleDialog
{
public:
    virtual ~cHelpBubbleDialog() = default;
    virtual bool IsHelpActive() const = 0;
    virtual void UpdateHelpBubblesVisible() = 0;
};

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
