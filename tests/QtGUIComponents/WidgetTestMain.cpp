// The widget tests' entry: one application on the X platform (an X server of its own gives the display), the
// widget graphics globals made as the program makes them, and the error traces recorded.
#include "tests/QtGUIComponents/WidgetGraphicsTestRun.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/Support/GLDriverResidency.h"

#include <QStandardPaths>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // Quick pages render in software: the GL driver keeps allocations that outlive the process's checks.
    qputenv("QT_QUICK_BACKEND", "software");
    return RunWithWidgetGraphics(argc, argv, WidgetTestErrors(), &KeepGLDriversLoaded);
}
