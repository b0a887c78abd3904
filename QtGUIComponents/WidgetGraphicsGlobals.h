#pragma once

// The widget library's share of the program's graphics start-up and shut-down:
// theme colours, drawing utility, fonts, UI settings, graphics factory and the
// switch image factories, made in that order and released in the reverse one.
// GUI thread; the program's graphics start-up calls them, and the widget tests.
class cDrawingUtility;
class cFontStyles;
class cProjectSwitchImageFactory;
class cProjectThemeColours;
class cUISettings;

// Null before InitWidgetGraphicsGlobals and after UnInitWidgetGraphicsGlobals.
extern cProjectThemeColours* gThemeColours;
extern cDrawingUtility* gDrawingUtility;
extern cFontStyles* gFontStyles;
extern cUISettings* gUISettings;
extern cProjectSwitchImageFactory* gProjectSwitchImageFactory;

// The fonts are made for scale (1 while Qt scales).
void InitWidgetGraphicsGlobals(float scale);
// The QObject singletons go through the event loop: pages may still hold them until it runs.
void UnInitWidgetGraphicsGlobals();
