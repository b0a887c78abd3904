#pragma once

// The widget library's share of the program's graphics start-up and shut-down,
// in the program's order: theme colours, the QML value interpreter, the font
// chain up to the project's fonts, the QML identity, drawing utility, font
// styles, UI settings, graphics factory and the switch image factories;
// released in the reverse order. A program with more graphics globals puts them
// in that order through the step hook (the editor adds its touch-screen fonts
// after the fonts and its channel types after the identity). GUI thread; the
// program's graphics start-up calls them, and the widget tests.
#include <functional>

class cDrawingUtility;
class cFontStyles;
class cProjectSwitchImageFactory;
class cProjectThemeColours;
class cQmlIdentity;
class cQmlValueInterpreterSingleton;
class cUISettings;

// Null before InitWidgetGraphicsGlobals and after UnInitWidgetGraphicsGlobals.
extern cProjectThemeColours* gThemeColours;
extern cQmlValueInterpreterSingleton* gQmlValueInterpreterSingleton;
extern cDrawingUtility* gDrawingUtility;
extern cFontStyles* gFontStyles;
extern cUISettings* gUISettings;
extern cProjectSwitchImageFactory* gProjectSwitchImageFactory;
// Made by the first InitWidgetGraphicsGlobals and kept to the end of the process.
extern cQmlIdentity* gQmlIdentity;

// The start-up steps, in their order; the hook hears of each once it is done.
enum class eGraphicsStartStep
{
    THEME,
    VALUE_INTERPRETER,
    FONTS,
    IDENTITY,
    DRAWING_UTILITY,
    FONT_STYLES,
    UI_SETTINGS,
    GRAPHICS_FACTORY,
    SWITCH_IMAGE_FACTORIES,
};
using tGraphicsStartHook = std::function<void(eGraphicsStartStep)>;

// The fonts are made for scale (1 while Qt scales).
void InitWidgetGraphicsGlobals(float scale, const tGraphicsStartHook& afterStep = tGraphicsStartHook());
// The QObject singletons go through the event loop: pages may still hold them until it runs. The
// font chain is not released here: its top link's Cleanup does, once the event loop has ended and
// the pages are gone, and before a new start (cProjectFontManager::Cleanup where the widget
// library is the top; one font style points at this theme's colour).
void UnInitWidgetGraphicsGlobals();
// The QML types and singletons of the look: "Fonts" (module "FontStyles" 1.0), "Theme" (module
// "ThemeColours" 1.0), "Identity" and the creatable "TextStyle" (module "Trelon" 1.0),
// "Interpreter" (module "ValueInterpreter" 1.0) and the uncreatable "ProjectCCFormat" and
// "JVCCFormat" (module "Trelon" 1.0).
void RegisterWidgetGraphicsQmlTypes();
