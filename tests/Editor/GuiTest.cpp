// The editor's window in a real X server (the shared QML view needs GL):
// the connection page's first frame, an offline run up to the released
// interface, the menu table, and a quit while a system still starts.
#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorMain.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchImageFactory.h"
#include "JVNet/Core/SystemBuilder.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Forms/Setup/ConnectionFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QImage>
#include <QMenuBar>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSet>

#include <vector>

namespace
{
// More than a handful of colours: text and controls were drawn, not just a cleared buffer.
int DistinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
    {
        for (int x = 0; x < image.width(); x += 4)
        {
            colours.insert(image.pixel(x, y));
        }
    }
    return colours.size();
}

QQuickItem* Item(cMainWidget& window, const char* name)
{
    return window.rootObject() != nullptr ? window.rootObject()->findChild<QQuickItem*>(name) : nullptr;
}

// Pop-ups are not items, and their content hangs below them in the object tree.
QObject* Object(cMainWidget& window, const char* name)
{
    return window.rootObject() != nullptr ? window.rootObject()->findChild<QObject*>(name) : nullptr;
}

class cEditorWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { mProgram.Start(); }
    void TearDown() override { mProgram.ShutDown(); }

    cMainWidget& Window() { return *mProgram.GetMainWindow(); }

    bool WaitForDrawnFrame(QImage& frame)
    {
        return WaitUntil([&] {
            if (!Window().isVisible() || Window().rootObject() == nullptr)
            {
                return false;
            }
            frame = Window().grabFramebuffer();
            return !frame.isNull() && DistinctColours(frame) > 8;
        });
    }

    cEditorProgram mProgram;
};

TEST_F(cEditorWindowTest, ConnectionPageIsDrawnThenAnOfflineRunReleasesTheInterface)
{
    QImage page;
    ASSERT_TRUE(WaitForDrawnFrame(page)) << "status " << Window().status();
    page.save(EditorTestFolder() + "/connection-page.png");
    ASSERT_NE(Item(Window(), "connectionPage"), nullptr);
    EXPECT_TRUE(Item(Window(), "connectionPage")->isVisible());

    mProgram.GetLauncher()->connectionFormBackend()->runOffline();
    // After the automatic login the show-recall question is drawn over the page, and its
    // "Continue" lets the interface be built.
    ASSERT_NE(Object(Window(), "showRecallPopup"), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Object(Window(), "showRecallPopup")->property("opened").toBool(); }));
    QImage question;
    ASSERT_TRUE(WaitForDrawnFrame(question));
    question.save(EditorTestFolder() + "/show-recall-question.png");
    EXPECT_NE(question, page);
    EXPECT_FALSE(Object(Window(), "recallShowSwitch")->property("checked").toBool());
    // Offline there is no console's own show location.
    EXPECT_EQ(Object(Window(), "showLocationTabs")->property("count").toInt(), 2);
    EXPECT_TRUE(Object(Window(), "showRecallContinue")->property("enabled").toBool());
    EXPECT_FALSE(Item(Window(), "surfaceInterface")->property("active").toBool());
    ASSERT_TRUE(QMetaObject::invokeMethod(Object(Window(), "showRecallContinue"), "clicked"));
    ASSERT_TRUE(WaitUntil([&] { return Item(Window(), "surfaceInterface")->property("status").toInt() == 1; }));
    EXPECT_FALSE(Object(Window(), "showRecallPopup")->property("opened").toBool());
    EXPECT_FALSE(Item(Window(), "connectionPage")->isVisible());
    QImage surface;
    ASSERT_TRUE(WaitForDrawnFrame(surface));
    surface.save(EditorTestFolder() + "/surface-interface.png");
    EXPECT_NE(surface, page);
    // The page reported the connection: the entries that need one are usable.
    for (QAction* action : mProgram.GetMenuBar()->findChildren<QAction*>("actionDisconnectTriggered"))
    {
        EXPECT_TRUE(action->isEnabled());
    }
}

TEST_F(cEditorWindowTest, MenuBarHoldsTheTableOnTopOfThePage)
{
    QMenuBar* const bar = mProgram.GetMenuBar();
    ASSERT_NE(bar, nullptr);
    QStringList menus;
    for (QAction* menu : bar->actions())
    {
        menus << menu->text();
    }
    EXPECT_EQ(menus, QStringList({"&Connection", "&Settings", "&Help"}));
    for (const nEditorMain::sMenuEntry& entry : nEditorMain::kMenuEntries)
    {
        QAction* const action = bar->findChild<QAction*>(entry.mTrigger);
        ASSERT_NE(action, nullptr) << entry.mAction;
        EXPECT_EQ(action->text(), entry.mAction);
        EXPECT_EQ(action->isCheckable(), entry.mCheckable) << entry.mAction;
        EXPECT_EQ(action->isEnabled(), entry.mEnabledAtStart) << entry.mAction;
    }
    // Closing the window does not close it: it is a quit request.
    int quits = 0;
    QObject::connect(mProgram.GetLauncher(), &cApplicationLauncher::actionQuitTriggered, [&] { ++quits; });
    Window().close();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(Window().isVisible());
}

TEST_F(cEditorWindowTest, QuitWhileASystemStartsStopsItBeforeTheEngineGoes)
{
    mProgram.GetLauncher()->runOfflineSlot(TRELON_HALF);
    ASSERT_NE(cApplication::Instance(), nullptr);
    mProgram.ShutDown();
    EXPECT_EQ(cApplication::Instance(), nullptr);
    EXPECT_FALSE(cQMLEngineManager::HasInstance());
    EXPECT_EQ(cTouchScreenFontManager::Instance(), nullptr);
}

TEST_F(cEditorWindowTest, FontsAreSizedForWhoScales)
{
    // Qt scales the fonts itself in its own mode; otherwise they are drawn at the program's factor.
    const nEditorMain::sScaleDecision& scale = mProgram.GetScaleDecision();
    ASSERT_NE(cTouchScreenFontManager::Instance(), nullptr);
    EXPECT_EQ(cTouchScreenFontManager::Instance()->GetScale(),
              scale.mQtScaling ? 1.0f : float(scale.mScaleFactor));
}

TEST_F(cEditorWindowTest, OwnOrQtScalingSetsTheWindowTheFactorsAndTheGraphicsSingletons)
{
    // Run under two screens (see the CMake file): one where Qt scales, one where the program does.
    const nEditorMain::sScaleDecision& scale = mProgram.GetScaleDecision();
    if (qEnvironmentVariableIsSet("OSTRAND_TEST_OWN_SCALING"))
    {
        ASSERT_FALSE(scale.mQtScaling) << "screen too large for the program's own scaling";
    }
    EXPECT_EQ(Window().minimumSize(), QSize(scale.mMinimumWidth, scale.mMinimumHeight));
    EXPECT_DOUBLE_EQ(cScreenScaling::GetPixelDenisty(), scale.mDevicePixelRatio);
    EXPECT_DOUBLE_EQ(cScreenScaling::GetScalingFactor(), scale.mQtScaling ? 1.0 : scale.mScaleFactor);
    if (!scale.mQtScaling)
    {
        EXPECT_EQ(Window().minimumSize(), QSize(int(2404 * scale.mScaleFactor), int(1530 * scale.mScaleFactor)));
        EXPECT_DOUBLE_EQ(cScreenScaling::GetQMLFontScalingFactor(),
                         scale.mScaleFactor * double(qApp->devicePixelRatio()));
    }

    const std::vector<const void*> released = {gThemeColours, gQmlValueInterpreterSingleton, gDrawingUtility,
                                               gFontStyles, gUISettings, gProjectSwitchImageFactory};
    const std::vector<const void*> kept = {gQmlIdentity, gChannelTypes, gIPCtlrDefines};
    for (const void* singleton : released)
    {
        EXPECT_NE(singleton, nullptr);
    }
    for (const void* singleton : kept)
    {
        EXPECT_NE(singleton, nullptr);
    }
    cSwitchImageFactory::Instance();
    mProgram.ShutDown();
    EXPECT_EQ(gThemeColours, nullptr);
    EXPECT_EQ(gQmlValueInterpreterSingleton, nullptr);
    EXPECT_EQ(gDrawingUtility, nullptr);
    EXPECT_EQ(gFontStyles, nullptr);
    EXPECT_EQ(gUISettings, nullptr);
    EXPECT_EQ(gProjectSwitchImageFactory, nullptr);
    EXPECT_FALSE(cSwitchImageFactory::HasInstance());
    // The identity, channel types and controller definitions stay, and a new start keeps them.
    EXPECT_EQ(std::vector<const void*>({gQmlIdentity, gChannelTypes, gIPCtlrDefines}), kept);
    mProgram.Start();
    EXPECT_EQ(std::vector<const void*>({gQmlIdentity, gChannelTypes, gIPCtlrDefines}), kept);
    EXPECT_NE(gThemeColours, nullptr);
}

struct sScaleCase
{
    int mHeight;
    double mRatio;
    bool mQtScaling;
    int mWidth;
    int mMinimumHeight;
};

class cScaleDecisionTest : public ::testing::TestWithParam<sScaleCase>
{
};

TEST_P(cScaleDecisionTest, ChoosesWhoScalesAndTheMinimumWindow)
{
    const nEditorMain::sScaleDecision decision = nEditorMain::DecideScale(GetParam().mHeight, GetParam().mRatio);
    EXPECT_DOUBLE_EQ(decision.mScaleFactor, GetParam().mHeight * 0.68 / 1080.0);
    EXPECT_EQ(decision.mQtScaling, GetParam().mQtScaling);
    EXPECT_EQ(decision.mMinimumWidth, GetParam().mWidth);
    EXPECT_EQ(decision.mMinimumHeight, GetParam().mMinimumHeight);
}

INSTANTIATE_TEST_SUITE_P(Screens, cScaleDecisionTest,
                         ::testing::Values(sScaleCase{1588, 2.0, true, 2404, 1530},
                                           sScaleCase{1588, 1.0, false, 2403, 1529},
                                           // Exactly 1 within the tolerance: Qt scales.
                                           sScaleCase{1588, 1080.0 / (1588 * 0.68), true, 2404, 1530},
                                           sScaleCase{2160, 1.0, true, 2404, 1530}));
} // namespace

int main(int argc, char** argv)
{
    StartEditorTestProcess(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
