// The painter-path back ends' tests: one GUI application on the platform the run gives (an X
// server of its own), the touch screen's QML registration as the program makes it, and the
// error traces recorded.
#include "tests/QtGUIComponents/qml/PathBackEndsTestSupport.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "tests/Support/GLDriverResidency.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

cRecordingEventLogger& PathBackEndsErrors()
{
    static cRecordingEventLogger logger;
    return logger;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Mesa's rasteriser draws on the calling thread: its own threads would end during the exit's
    // leak check.
    if (qEnvironmentVariableIsEmpty("LP_NUM_THREADS"))
    {
        qputenv("LP_NUM_THREADS", "0");
    }
    QGuiApplication application(argc, argv);
    RegisterTouchScreenMetaTypes();
    cEventLoggerInterface::SetInstance(&PathBackEndsErrors());
    const int result = RUN_ALL_TESTS();
    cEventLoggerInterface::SetInstance(nullptr);
    KeepGLDriversLoaded();
    return result;
}
