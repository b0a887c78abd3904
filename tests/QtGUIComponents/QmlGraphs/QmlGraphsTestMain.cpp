// The QML graph tests' entry: one application on the X platform (an X server of its own gives the display) with
// the scene graph rendering on the GUI thread through Mesa's OpenGL, the widget graphics globals
// made as the program makes them, and the error traces recorded.
#include "tests/QtGUIComponents/QmlGraphs/QmlGraphsTestSupport.h"
#include "tests/QtGUIComponents/WidgetGraphicsTestRun.h"
#include "tests/Support/GLDriverResidency.h"

#include "QtGUIComponents/qml/GraphQmlTypes.h"

#include <QStandardPaths>
#include <QThreadPool>

cRecordingEventLogger& QmlGraphsTestErrors()
{
    static cRecordingEventLogger logger;
    return logger;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // The sonogram draws with its own shader: OpenGL, not the software back end; on the GUI thread
    // unless the run asks for the render thread ("threaded").
    qunsetenv("QT_QUICK_BACKEND");
    if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
    {
        qputenv("QSG_RENDER_LOOP", "basic");
    }
    // Mesa's rasteriser threads end while the process exits, where LeakSanitizer's check stops
    // every thread and its tracer can fault on one that ends under it: the rasteriser draws on the
    // calling thread instead.
    if (qEnvironmentVariableIsEmpty("LP_NUM_THREADS"))
    {
        qputenv("LP_NUM_THREADS", "0");
    }
    nGraphQmlTypes::Register();
    return RunWithWidgetGraphics(argc, argv, QmlGraphsTestErrors(), [] {
        // The image loads' pool threads end here, not during the exit's leak check.
        QThreadPool::globalInstance()->waitForDone();
        KeepGLDriversLoaded();
    });
}
