#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/FontStyles.h"
#include "QtGUIComponents/Widgets/ProjectSwitchImageFactory.h"
#include "QtGUIComponents/Widgets/SwitchImageFactory.h"
#include "QtGUIComponents/Widgets/UISettings.h"

cProjectThemeColours* gThemeColours = nullptr;
cDrawingUtility* gDrawingUtility = nullptr;
cFontStyles* gFontStyles = nullptr;
cUISettings* gUISettings = nullptr;
cProjectSwitchImageFactory* gProjectSwitchImageFactory = nullptr;

// A static library's resources are linked in only when named.
static void InitWidgetImages()
{
    Q_INIT_RESOURCE(widgetimages);
}

void InitWidgetGraphicsGlobals(float scale)
{
    InitWidgetImages();
    gThemeColours = new cProjectThemeColours();
    gDrawingUtility = new cDrawingUtility();
    cFontManager::Init(scale);
    gFontStyles = new cFontStyles();
    gUISettings = new cUISettings();
    tProjectGraphicsFactory::Instance();
    gProjectSwitchImageFactory = new cProjectSwitchImageFactory();
    cSwitchImageFactory::SetProjectSwitchImageFactory(gProjectSwitchImageFactory);
}

void UnInitWidgetGraphicsGlobals()
{
    const auto releaseLater = [](auto*& singleton) {
        if (singleton != nullptr)
        {
            singleton->deleteLater();
            singleton = nullptr;
        }
    };
    cSwitchImageFactory::DeleteInstance();
    cSwitchImageFactory::SetProjectSwitchImageFactory(nullptr);
    delete gProjectSwitchImageFactory;
    gProjectSwitchImageFactory = nullptr;
    tProjectGraphicsFactory::DeleteInstance();
    releaseLater(gUISettings);
    releaseLater(gFontStyles);
    cFontManager::Cleanup();
    delete gDrawingUtility;
    gDrawingUtility = nullptr;
    releaseLater(gThemeColours);
}
