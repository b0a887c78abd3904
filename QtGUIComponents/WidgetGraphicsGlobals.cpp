/*
 * Starts and stops the process-wide objects the widgets draw with, and registers their QML types.
 * Start-up builds them one after another into plain global pointers and calls the caller's hook
 * after each step, so the hook can already use what has been made up to then. Shut-down goes
 * backwards through them and nulls the pointers it releases. The pointers carry no lock, so both
 * calls and the pointers' readers belong on one thread.
 */
#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/ProjectCCFormat.h"
#include "QtGUIComponents/ProjectFontManager.h"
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
    // The macro declares a function outside the current scope, so it has to be expanded in a
    // function that is in no namespace; inside one the link would fail.
    Q_INIT_RESOURCE(widgetimages);
    Q_INIT_RESOURCE(faderimages);
    Q_INIT_RESOURCE(lists);
    Q_INIT_RESOURCE(meters);
    Q_INIT_RESOURCE(panels);
    Q_INIT_RESOURCE(qmlshaders);
    Q_INIT_RESOURCE(geqgraph);
    Q_INIT_RESOURCE(steppedmeters);
    Q_INIT_RESOURCE(barmeters);
    Q_INIT_RESOURCE(peqgraph);
    Q_INIT_RESOURCE(chromatic);
    Q_INIT_RESOURCE(sendlevelbars);
    Q_INIT_RESOURCE(paflmixselect);
    Q_INIT_RESOURCE(keyboard);
    Q_INIT_RESOURCE(popups);
    Q_INIT_RESOURCE(valuecontrol);
    Q_INIT_RESOURCE(controlname);
    Q_INIT_RESOURCE(tabbarbutton);
    Q_INIT_RESOURCE(highlights);
}

// Apart from gQmlIdentity the pointers are overwritten without a look at their old value, so
// UnInitWidgetGraphicsGlobals has to run between two starts.
void InitWidgetGraphicsGlobals(float scale, const tGraphicsStartHook& afterStep)
{
    // The hook is optional, and calling an empty std::function would throw.
    const auto done = [&afterStep](eGraphicsStartStep step) {
        if (afterStep)
        {
            afterStep(step);
        }
    };
    InitWidgetImages();
    // The theme comes first: a font style points at one of its colours.
    gThemeColours = new cProjectThemeColours();
    done(eGraphicsStartStep::THEME);
    gQmlValueInterpreterSingleton = new cQmlValueInterpreterSingleton();
    done(eGraphicsStartStep::VALUE_INTERPRETER);
    cProjectFontManager::Init(scale);
    done(eGraphicsStartStep::FONTS);
    // It has no state: a second start keeps it.
    if (gQmlIdentity == nullptr)
    {
        gQmlIdentity = new cQmlIdentity();
    }
    done(eGraphicsStartStep::IDENTITY);
    gDrawingUtility = new cDrawingUtility();
    done(eGraphicsStartStep::DRAWING_UTILITY);
    gFontStyles = new cFontStyles();
    done(eGraphicsStartStep::FONT_STYLES);
    gUISettings = new cUISettings();
    done(eGraphicsStartStep::UI_SETTINGS);
    // The result is dropped: the call is there so that the factory exists before its step is
    // reported.
    tProjectGraphicsFactory::Instance();
    done(eGraphicsStartStep::GRAPHICS_FACTORY);
    gProjectSwitchImageFactory = new cProjectSwitchImageFactory();
    cSwitchImageFactory::SetProjectSwitchImageFactory(gProjectSwitchImageFactory);
    done(eGraphicsStartStep::SWITCH_IMAGE_FACTORIES);
}

void UnInitWidgetGraphicsGlobals()
{
    // Takes the pointer by reference: the global is null at once, while the object lives on until
    // the event loop deletes it. A null pointer is skipped, so a repeated shut-down does nothing
    // here.
    const auto releaseLater = [](auto*& singleton) {
        if (singleton != nullptr)
        {
            singleton->deleteLater();
            singleton = nullptr;
        }
    };
    cSwitchImageFactory::DeleteInstance();
    // The borrowed pointer is withdrawn before its object is deleted, so cSwitchImageFactory is
    // not left with a dangling one.
    cSwitchImageFactory::SetProjectSwitchImageFactory(nullptr);
    delete gProjectSwitchImageFactory;
    gProjectSwitchImageFactory = nullptr;
    tProjectGraphicsFactory::DeleteInstance();
    releaseLater(gUISettings);
    releaseLater(gFontStyles);
    delete gDrawingUtility;
    gDrawingUtility = nullptr;
    releaseLater(gQmlValueInterpreterSingleton);
    // Posted after the font styles: deferred deletions run in the order they were posted, so the
    // style that points at a theme colour goes before that colour.
    releaseLater(gThemeColours);
}

void RegisterWidgetGraphicsQmlTypes()
{
    // Registering a singleton only records its provider function, which Qt calls when an engine
    // first needs the object.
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
