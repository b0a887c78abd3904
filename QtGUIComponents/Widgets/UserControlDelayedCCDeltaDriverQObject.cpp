/*
 * Builds the delta driver without its usual net object and installs a
 * cDelayedContinuousControllerWithDelta in its place.
 */
#include "QtGUIComponents/Widgets/UserControlDelayedCCDeltaDriverQObject.h"

#include "QtGUIComponents/Widgets/DelayedContinuousControllerWithDelta.h"

cUserControlDelayedCCDeltaDriverQObject::cUserControlDelayedCCDeltaDriverQObject(
    const cJVCCFormat* format, cUserControl* control, const char* name, UWORD minimum, UWORD maximum, bool levelType,
    cExternalControllerManagerBase* manager)
    : cUserControlCCDeltaDriverQObject(format, control, name, minimum, maximum, levelType, false)
{
    if (name != nullptr && name[0] != '\0')
    {
        mAudioObject = new cDelayedContinuousControllerWithDelta(
            name, this, cDelayedContinuousControllerWithDelta::kNumberOfParameters);
    }
    // Comes last because registration reads the name of the net object made above; the base
    // constructor used here leaves registration out.
    RegisterWithManager(control, manager);
}
