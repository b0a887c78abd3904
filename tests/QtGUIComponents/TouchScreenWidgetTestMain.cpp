// The entry of the widget tests whose widgets read the touch screen's managers and fonts: one
// application on the X platform (an X server of its own gives the display), the widget graphics globals and the
// touch-screen fonts made as the program makes them, the error traces recorded, and the fonts and
// the image manager released after the tests as the program releases them.
#include "Common/TouchScreen/UIManagers/ImageManager.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/Support/GLDriverResidency.h"

#include "JVNet/Core/EventLoggerInterface.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    cEventLoggerInterface::SetInstance(&WidgetTestErrors());
    InitWidgetGraphicsGlobals(1.0f);
    cTouchScreenFontManager::Init(1.0f);
    const int result = RUN_ALL_TESTS();
    UnInitWidgetGraphicsGlobals();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    cTouchScreenFontManager::Cleanup();
    cImageManager::DeleteInstance();
    cEventLoggerInterface::SetInstance(nullptr);
    KeepGLDriversLoaded();
    return result;
}
