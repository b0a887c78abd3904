#pragma once

// The pieces of the program's entry that tests reach too: the scale decision,
// the registrations, the menu table and building the main window. GUI thread.
#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include <QString>

#include <array>
#include <functional>

class cApplicationLauncher;
class cChannelTypes;
class cIPCtlrDefines;
class cMainWidget;
class QApplication;
class QMenuBar;
class QQuickWindow;

// The program's own graphics singletons: made once by InitGraphicsGlobals and kept until the process
// ends. The widget library's (theme colours, value interpreter, fonts, identity, drawing utility,
// font styles, UI settings, image factories) are in QtGUIComponents/WidgetGraphicsGlobals.h.
extern cChannelTypes* gChannelTypes;
extern cIPCtlrDefines* gIPCtlrDefines;

// Makes the graphics singletons in their order: theme, value interpreter, the font chain up to the
// touch-screen fonts (at the given scale, 1 while Qt scales), identity, channel types, controller
// definitions, drawing utility, font styles, UI settings and image factories. The identity, channel
// types and controller definitions are made once only.
void InitGraphicsGlobals(float scale);
// Releases them in their order; some through the event loop. The identity, channel types and
// controller definitions stay until the process ends; the font chain goes with
// cTouchScreenFontManager::Cleanup once the pages and the QML engine are gone.
void UnInitGraphicsGlobals();

namespace nEditorMain
{
// The scale factor from the primary screen's available height, and how it is applied.
struct sScaleDecision
{
    double mScaleFactor;
    // The screen's device pixel ratio the decision was made with.
    double mDevicePixelRatio;
    // Qt scales (its global factor); otherwise the program scales its own drawing.
    bool mQtScaling;
    int mMinimumWidth;
    int mMinimumHeight;
};
sScaleDecision DecideScale(int availableHeight, double devicePixelRatio);

// One menu entry; its action calls one of the launcher's signals or invokables.
struct sMenuEntry
{
    const char* mMenu;
    const char* mAction;
    bool mCheckable;
    bool mEnabledAtStart;
    // The launcher's signal or method, by name, as the table of the program states it.
    const char* mTrigger;
    // Whether the launcher's setConnected drives the enabled state.
    bool mEnabledByConnection;
};
extern const std::array<sMenuEntry, 8> kMenuEntries;

constexpr const char* kSingleInstanceKey = "tarquelOstrandRunning";
constexpr const char* kDiscoveryNames[] = {"CY 6 Find",   "CY 8 Find", "CY 1 Find",  "GPIO-8 Find",
                                           "Trelon Find", "QRM Find",  "Pellix Find"};

// The C library's heap as the program wants it: a few arenas for its many threads, and large blocks
// mapped on their own so that they go back to the system when freed. First thing in main, before
// any thread is started; a heap other than the C library's is left as it is.
void LimitTheHeap();
// Hands the heap's free pages back to the system once the window has drawn no frame for a while
// (CallWhenIdle): a page's frames and a page left free much in blocks too small to be unmapped on
// their own (the software rasteriser's bins among them), whose pages would otherwise stay resident.
// Called once, on the GUI thread, with the main window's scene; nothing where the heap is not the C
// library's.
void TrimTheHeapWhenIdle(QQuickWindow& window);
// Runs action on the GUI thread once the window has drawn no frame for this long since its last, once
// for each run of frames; never between frames that follow each other closely (a drag), which a
// trim's millisecond or two would make late. The action lives as long as the window.
constexpr int kIdleMilliseconds = 500;
void CallWhenIdle(QQuickWindow& window, std::function<void()> action);
void RegisterMetaTypes();
// Stops the action ticks of a running system; not part of the start or the shut-down.
void ApplicationStopping();
// Shows text centred on the splash image and runs the event loop until it ends: 1 when the
// loop's exit code is non-zero, else 0. Not part of the start.
int DisplayErrorSplash(const QString& text, QApplication& application);
// The menu bar of the table on the main window, wired to the launcher.
QMenuBar* BuildMenuBar(cMainWidget& window, cApplicationLauncher& launcher);
} // namespace nEditorMain
