/*
 * Passes activation to Qt, which activates the top-level window that contains the given widget.
 */
#include "Common/TouchScreen/XcbHelper.h"

#include "JVNet/Core/Trace.h"

#include <QWidget>

void cXcbHelper::ActivateWindow(QWidget* widget)
{
    if (widget == nullptr)
    {
        DEBUG_ERR_TRACE("Null widget");
        return;
    }
    widget->activateWindow();
}

void cXcbHelper::SetPrimaryXcbOutput() {}
