#pragma once

// The run of a widget test program with the engine and the holder beside it: the widget tests'
// application with the widget graphics globals, the touch screen's fonts on top of them, and the
// engine started by start before the first test and ended by stop after the last; the fonts are
// cleaned and the GL drivers kept loaded at the end, as the program does.
#include "tests/QtGUIComponents/WidgetGraphicsTestRun.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "tests/Support/GLDriverResidency.h"

#include <QStandardPaths>

namespace nHolderEngineBeside
{
class cEnvironment : public ::testing::Environment
{
public:
    cEnvironment(void (*start)(), void (*stop)()) : mStart(start), mStop(stop) {}
    void SetUp() override
    {
        cTouchScreenFontManager::Init(1.0f);
        mStart();
    }
    void TearDown() override { mStop(); }

private:
    void (*const mStart)();
    void (*const mStop)();
};

inline void AtEnd()
{
    cTouchScreenFontManager::Cleanup();
    KeepGLDriversLoaded();
}

inline int Run(int& argc, char** argv, void (*start)(), void (*stop)())
{
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ::testing::AddGlobalTestEnvironment(new cEnvironment(start, stop));
    return RunWithWidgetGraphics(argc, argv, WidgetTestErrors(), &AtEnd);
}
} // namespace nHolderEngineBeside
