#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/ProjectCCFormat.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/QmlValueInterpreterSingleton.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/FontStyles.h"
#include "QtGUIComponents/Widgets/ProjectSwitchImageFactory.h"
#include "QtGUIComponents/Widgets/QmlIdentity.h"
#include "QtGUIComponents/Widgets/SwitchImageFactory.h"
#include "QtGUIComponents/Widgets/TextStyle.h"
#include "QtGUIComponents/Widgets/UISettings.h"

#include <QQmlEngine>

cProjectThemeColours* gThemeColours = nullptr;
cQmlValueInterpreterSingleton* gQmlValueInterpreterSingleton = nullptr;
cDrawingUtility* gDrawingUtility = nullptr;
cFontStyles* gFontStyles = nullptr;
cUISettings* gUISettings = nullptr;
cProjectSwitchImageFactory* gProjectSwitchImageFactory = nullptr;
cQmlIdentity* gQmlIdentity = nullptr;

// A static library's resources are linked in only when named.
static void InitWidgetImages()
{
    Q_INIT_RESOURCE(widgetimages);
}

void InitWidgetGraphicsGlobals(float scale)
{
    InitWidgetImages();
    gThemeColours = new cProjectThemeColours();
    gQmlValueInterpreterSingleton = new cQmlValueInterpreterSingleton();
    cFontManager::Init(scale);
    // It has no state: a second start keeps it.
    if (gQmlIdentity == nullptr)
    {
        gQmlIdentity = new cQmlIdentity();
    }
    gDrawingUtility = new cDrawingUtility();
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
    delete gDrawingUtility;
    gDrawingUtility = nullptr;
    cFontManager::Cleanup();
    releaseLater(gQmlValueInterpreterSingleton);
    releaseLater(gThemeColours);
}

void RegisterWidgetGraphicsQmlTypes()
{
    qmlRegisterType<cTextStyle>("Trelon", 1, 0, "TextStyle");
    qmlRegisterSingletonType<cFontStyles>("FontStyles", 1, 0, "Fonts", &cFontStyles::FontsSingletonProvider);
    qmlRegisterSingletonType<cThemeColours>("ThemeColours", 1, 0, "Theme", &cThemeColours::SingletonProvider);
    qmlRegisterSingletonType<cQmlIdentity>("Trelon", 1, 0, "Identity", &cQmlIdentity::SingletonProvider);
    // The interpreter's operations take the word types, the places by their full name and the project
    // types' keys.
    cJVCCFormat::RegisterQmlTypes();
    cProjectCCFormat::RegisterQmlTypes();
    qRegisterMetaType<cJVCCFormat::eJVCCTypeDecimalPlaces>();
    qmlRegisterSingletonType<cQmlValueInterpreterSingleton>("ValueInterpreter", 1, 0, "Interpreter",
                                                            &cQmlValueInterpreterSingleton::SingletonProvider);
}
