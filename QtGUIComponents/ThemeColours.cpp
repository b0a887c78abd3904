#include "QtGUIComponents/ThemeColours.h"

#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/ProjectThemeColours.h"

#include "JVNet/Core/Trace.h"

cThemeColours::cThemeColours(QObject* parent)
    : QObject(parent), tftActiveColour(255, 165, 0), blockingLayerColour(0, 0, 0)
{
}

cThemeColours* cThemeColours::Instance()
{
    if (gThemeColours == nullptr)
    {
        DEBUG_ERR_TRACE("gThemeColours is NULL");
    }
    return gThemeColours;
}
