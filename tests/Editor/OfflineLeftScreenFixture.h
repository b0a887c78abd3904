#pragma once

// The editor program started for a GUI test that works the left screen
// offline as a user does: "Run offline" on a full-size console, the show
// recall question answered, and the screen's tabs shown. Main thread, in an
// X server.
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "Common/TouchScreen/UIManagers/SourceSelectorManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectForm.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QImage>
#include <QMetaObject>
#include <QQuickItem>
#include <QString>

class cOfflineLeftScreenTest : public ::testing::Test
{
protected:
    void SetUp() override { mProgram.Start(); }
    void TearDown() override { mProgram.ShutDown(); }
    cMainWidget& Window() { return *mProgram.GetMainWindow(); }
    // A frame of the window once it shows more than a blank page.
    bool Frame(QImage& frame)
    {
        return WaitUntil([&] {
            frame = Window().grabFramebuffer();
            return !frame.isNull() && nImageContent::DistinctColours(frame) > 8;
        });
    }
    bool Click(QQuickItem* item) { return item != nullptr && QMetaObject::invokeMethod(item, "clicked"); }
    // How many widgets of the kind are alive, wherever they lie: a form made before its page shows
    // is counted without asking anything that would make it.
    template <class tWidget>
    static int Alive()
    {
        const QWidgetList widgets = QApplication::allWidgets();
        return int(std::count_if(widgets.begin(), widgets.end(),
                                 [](QWidget* widget) { return qobject_cast<tWidget*>(widget) != nullptr; }));
    }
    // The window as the screen shows it, its widgets over the scene, kept in the test's folder and in
    // OSTRAND_PAGE_SHOTS.
    void Keep(const QString& name)
    {
        const QImage frame = nEditorWindowItems::OnScreen(Window());
        ASSERT_FALSE(frame.isNull());
        frame.save(EditorTestFolder() + "/" + name);
        if (!qEnvironmentVariableIsEmpty("OSTRAND_PAGE_SHOTS"))
        {
            frame.save(qEnvironmentVariable("OSTRAND_PAGE_SHOTS") + "/" + name);
        }
    }
    // Runs offline and waits for the left screen's tabs; its dialog and page on success.
    void RunOfflineToTheLeftScreen(cUserInterfaceDialog*& left, QQuickItem*& screen)
    {
        using nEditorWindowItems::Item;
        using nEditorWindowItems::Named;
        using nEditorWindowItems::Object;
        mProgram.GetLauncher()->runOfflineSlot(TRELON_FULL);
        ASSERT_TRUE(nEditorWindowItems::ShowRecallQuestionOpens(Window()));
        ASSERT_TRUE(QMetaObject::invokeMethod(Object(Window(), "showRecallContinue"), "clicked"));
        ASSERT_TRUE(WaitUntil([&] { return Item(Window(), "surfaceInterface")->property("status").toInt() == 1; }));
        left = cApplication::Instance()->GetLeftUserInterfaceDialog();
        ASSERT_NE(left, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return left->IsReady(); }));
        screen = Item(Window(), "leftScreenPage");
        ASSERT_TRUE(WaitUntil([&] { return Named(screen, "tab7") != nullptr && Named(screen, "tab7")->isVisible(); }));
    }
    // The source selectors once their links to the engine's are made: a selector built by this call
    // takes the engine's list when its links come, over any slot set before them.
    static cSourceSelectorManager* LinkedSourceSelectors()
    {
        cSourceSelectorManager* const manager = cUIManagerHolder::Instance()->GetSourceSelectorManager();
        EXPECT_TRUE(WaitUntil([] { return gSystemBuilder == nullptr || !gSystemBuilder->HasLinksUnderWay(); }));
        return manager;
    }
    // The same, then the left screen's hosted source-select form and the holder that places it.
    void RunOfflineToTheSourceSelectForm(cUserInterfaceDialog*& left, QQuickItem*& screen, cFormHolder*& holder,
                                         cSourceSelectForm*& form)
    {
        RunOfflineToTheLeftScreen(left, screen);
        if (HasFatalFailure())
        {
            return;
        }
        holder = qobject_cast<cFormHolder*>(left->property("legacySourceSelectForm").value<QObject*>());
        ASSERT_NE(holder, nullptr);
        form = qobject_cast<cSourceSelectForm*>(holder->GetForm());
        ASSERT_NE(form, nullptr);
    }
    // The same, then the right screen's dialog and page once it is ready.
    void RunOfflineToBothScreens(cUserInterfaceDialog*& left, QQuickItem*& leftScreen, cUserInterfaceDialog*& right,
                                 QQuickItem*& rightScreen)
    {
        RunOfflineToTheLeftScreen(left, leftScreen);
        if (HasFatalFailure())
        {
            return;
        }
        right = cApplication::Instance()->GetRightUserInterfaceDialog();
        ASSERT_NE(right, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return right->IsReady(); }));
        rightScreen = nEditorWindowItems::Item(Window(), "rightScreenPage");
        ASSERT_NE(rightScreen, nullptr);
    }

    cEditorProgram mProgram;
};
