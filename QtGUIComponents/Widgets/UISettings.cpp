#include "QtGUIComponents/Widgets/UISettings.h"

#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include "JVNet/Core/Trace.h"

cUISettings::cUISettings(QObject* parent) : QObject(parent)
{
}

cUISettings* cUISettings::Instance()
{
    if (gUISettings == nullptr)
    {
        DEBUG_ERR_TRACE("gUISettings is NULL");
    }
    return gUISettings;
}

QObject* cUISettings::UISettingsSingletonProvider(QQmlEngine*, QJSEngine*)
{
    return Instance();
}

bool cUISettings::DisplayAsConnectedEnabled()
{
    // A control outliving the settings keeps working with the defaults.
    const cUISettings* const settings = Instance();
    return settings != nullptr ? settings->enableDisplayAsConnected : cUISettings().enableDisplayAsConnected;
}
