// The channel strip tests' entry: the widget tests' application on the X platform with the widget
// graphics globals, and the touch screen's fonts on top of them, cleaned as the program cleans them.
#include "tests/QtGUIComponents/WidgetGraphicsTestRun.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/QtGUIComponents/Widgets/ChannelStrips/ChannelStripsTestSupport.h"

#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "tests/Support/GLDriverResidency.h"

#include <QStandardPaths>

namespace
{
class cTouchScreenFonts : public ::testing::Environment
{
public:
    void SetUp() override
    {
        cTouchScreenFontManager::Init(1.0f);
        StartChannelStripsEngine();
    }
    void TearDown() override { StopChannelStripsEngine(); }
};

void AtEnd()
{
    cTouchScreenFontManager::Cleanup();
    KeepGLDriversLoaded();
}
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // Quick pages render in software: the GL driver keeps allocations that outlive the process's checks.
    qputenv("QT_QUICK_BACKEND", "software");
    ::testing::AddGlobalTestEnvironment(new cTouchScreenFonts());
    return RunWithWidgetGraphics(argc, argv, WidgetTestErrors(), &AtEnd);
}
