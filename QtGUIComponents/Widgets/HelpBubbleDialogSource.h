#pragma once

// The screens' user-interface dialogs as the tab controllers reach them, and
// what the help viewer needs of the running application to open for help
// authoring: the selected USB drive and who is logged in. The program installs
// a source that asks the running application object; without one, or without
// an application (tests, tools, the console stand-in), there are no dialogs,
// no help to refresh and no help authoring. GUI thread only.
#include "JVNet/Core/Types.h"

#include <QString>

class cHelpBubbleDialog;
class cUserIdentification;

class cHelpBubbleDialogSource
{
public:
    virtual ~cHelpBubbleDialogSource() = default;
    // The dialog of screen 0 or 1; null for a screen the unit does not have.
    virtual cHelpBubbleDialog* GetHelpBubbleDialog(UBYTE screen) const = 0;
    // The folder of the selected USB drive with its trailing separator (the USB hot-plug file
    // manager's), empty when no drive is selected or there is no application.
    virtual QString GetUSBFolder() const { return QString(); }
    // Who is logged in, when the unit keeps user profiles; null when it keeps none.
    virtual const cUserIdentification* GetUserIdentification() const { return nullptr; }

    static void SetInstance(cHelpBubbleDialogSource* source) { sInstance = source; }
    static cHelpBubbleDialogSource* Instance() { return sInstance; }

    // Refreshes the bubbles of both screens when help is active on every screen there is.
    static void UpdateHelpBubbles();

private:
    static cHelpBubbleDialogSource* sInstance;
};
