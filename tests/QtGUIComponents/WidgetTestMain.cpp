// The widget tests' entry: one application on the X platform (xvfb-run gives the display), the
// widget graphics globals made as the program makes them, and the error traces recorded.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "tests/Support/GLDriverResidency.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // Quick pages render in software: the GL driver keeps allocations that outlive the process's checks.
    qputenv("QT_QUICK_BACKEND", "software");
    QApplication application(argc, argv);
    cEventLoggerInterface::SetInstance(&WidgetTestErrors());
    InitWidgetGraphicsGlobals(1.0f);
    const int result = RUN_ALL_TESTS();
    UnInitWidgetGraphicsGlobals();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The font chain's top link here, after the event loop, as the programs clean it.
    cProjectFontManager::Cleanup();
    cEventLoggerInterface::SetInstance(nullptr);
    KeepGLDriversLoaded();
    return result;
}
