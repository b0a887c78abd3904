#pragma once

// The process-wide pieces of the editor between the Qt application object and
// the event loop: the scale, the registrations, the settings' names, the unit
// finder, the main window with its menu bar and root page and the launcher,
// and their release in a fixed order. main owns one; the GUI tests run one in
// their own process. GUI thread only.
#include "Editor/EditorMain.h"

#include <memory>

class QSharedMemory;
class cApplicationLauncher;
class cEventLoggerController;
class cMainWidget;
class cMultiUnitFinder;
class QMenuBar;

class cEditorProgram
{
public:
    cEditorProgram();
    ~cEditorProgram();

    // True when another instance holds the segment; a segment nobody holds is cleared first.
    static bool IsAnotherInstanceRunning(QSharedMemory& guard);

    // After the Qt application exists: everything up to the shown window.
    void Start();
    // In order: a running system stopped, the launcher, the finder, the logger, the QML engine.
    void ShutDown();

    cMainWidget* GetMainWindow() const { return mWindow.get(); }
    cApplicationLauncher* GetLauncher() const { return mLauncher; }
    QMenuBar* GetMenuBar() const { return mMenuBar; }
    const nEditorMain::sScaleDecision& GetScaleDecision() const { return mScale; }

private:
    void ApplyScale();
    void CreateUnitFinder();
    void CreateMainWindow();

    bool mStarted = false;
    nEditorMain::sScaleDecision mScale{1.0, 1.0, true, 0, 0};
    cEventLoggerController* mEventLogger = nullptr;
    cMultiUnitFinder* mUnitFinder = nullptr;
    std::unique_ptr<cMainWidget> mWindow;
    cApplicationLauncher* mLauncher = nullptr;
    QMenuBar* mMenuBar = nullptr;
};

