#pragma once

// The widget library's share of the program's graphics start-up and shut-down,
// in the program's order: theme colours, the QML value interpreter, fonts, the
// QML identity, drawing utility, font styles, UI settings, graphics factory
// and the switch image factories; released in the reverse order. GUI thread;
// the program's graphics start-up calls them, and the widget tests.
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

// The fonts are made for scale (1 while Qt scales).
void InitWidgetGraphicsGlobals(float scale);
// The QObject singletons go through the event loop: pages may still hold them until it runs.
void UnInitWidgetGraphicsGlobals();
// The QML types and singletons of the look: "Fonts" (module "FontStyles" 1.0), "Theme" (module
// "ThemeColours" 1.0), "Identity" and the creatable "TextStyle" (module "Trelon" 1.0),
// "Interpreter" (module "ValueInterpreter" 1.0) and the uncreatable "ProjectCCFormat" and
// "JVCCFormat" (module "Trelon" 1.0).
void RegisterWidgetGraphicsQmlTypes();
