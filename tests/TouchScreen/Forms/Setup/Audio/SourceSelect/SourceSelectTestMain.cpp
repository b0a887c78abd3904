// The source-select tests' entry: the widget tests' application on the X platform with the widget
// graphics globals and the touch screen's fonts, and the engine with the holder beside them.
#include "tests/QtGUIComponents/WidgetGraphicsTestRun.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectTestSupport.h"

#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "tests/Support/GLDriverResidency.h"

#include <QStandardPaths>

namespace
{
class cEngineBeside : public ::testing::Environment
{
public:
    void SetUp() override
    {
        cTouchScreenFontManager::Init(1.0f);
        StartSourceSelectEngine();
    }
    void TearDown() override { StopSourceSelectEngine(); }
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
    ::testing::AddGlobalTestEnvironment(new cEngineBeside());
    return RunWithWidgetGraphics(argc, argv, WidgetTestErrors(), &AtEnd);
}
