#pragma once

// The run of a widget test program with the engine and the holder beside it: the widget tests'
// application with the widget graphics globals, the touch screen's fonts on top of them, and the
// engine started by start before the first test and ended by stop after the last; the fonts are
// cleaned and the GL drivers kept loaded at the end, as the program does. Programs whose forms
// show QML pages in widgets (the pop-up keyboard) also get the look's QML types and the shared
// QML engine, made before the first test and released after the last.
#include "tests/QtGUIComponents/WidgetGraphicsTestRun.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "tests/Support/GLDriverResidency.h"

#include <QStandardPaths>

namespace nHolderEngineBeside
{
class cEnvironment : public ::testing::Environment
{
public:
    cEnvironment(void (*start)(), void (*stop)(), bool sharedQmlEngine)
        : mStart(start), mStop(stop), mSharedQmlEngine(sharedQmlEngine)
    {
    }
    void SetUp() override
    {
        cTouchScreenFontManager::Init(1.0f);
        if (mSharedQmlEngine)
        {
            RegisterWidgetGraphicsQmlTypes();
            cQMLEngineManager::Instance();
        }
        mStart();
    }
    void TearDown() override
    {
        mStop();
        if (mSharedQmlEngine)
        {
            cQMLEngineManager::DeleteInstance();
        }
    }

private:
    void (*const mStart)();
    void (*const mStop)();
    const bool mSharedQmlEngine;
};

inline void AtEnd()
{
    cTouchScreenFontManager::Cleanup();
    KeepGLDriversLoaded();
}

inline int Run(int& argc, char** argv, void (*start)(), void (*stop)(), bool sharedQmlEngine = false)
{
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ::testing::AddGlobalTestEnvironment(new cEnvironment(start, stop, sharedQmlEngine));
    return RunWithWidgetGraphics(argc, argv, WidgetTestErrors(), &AtEnd);
}

inline int RunWithSharedQmlEngine(int& argc, char** argv, void (*start)(), void (*stop)())
{
    return Run(argc, argv, start, stop, true);
}
} // namespace nHolderEngineBeside
