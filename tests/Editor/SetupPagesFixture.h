#pragma once

// The Setup and Utility screens' page tests: the left screen offline, its QML items pressed by name
// with real clicks, frames checked for drawn content and kept, and a tab model's current tab.
// Main thread, in an X server.
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QQuickItem>
#include <QTest>

class cSetupPagesTest : public cOfflineLeftScreenTest
{
protected:
    // The builder idle with nothing queued, for a while: the links a page just opened asked for made.
    static bool BuilderSettled()
    {
        QElapsedTimer idle;
        idle.start();
        return WaitUntil(
            [&] {
                if (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0)
                {
                    idle.restart();
                }
                return idle.elapsed() > 300;
            },
            60000);
    }
    // A real click at the centre of the named item, once it shows enabled.
    ::testing::AssertionResult Press(const char* name)
    {
        QQuickItem* item = nullptr;
        if (!WaitUntil([&] {
                item = nEditorWindowItems::Named(mScreen, name);
                return item != nullptr && item->isVisible() && item->width() > 0 && item->isEnabled();
            }))
        {
            return ::testing::AssertionFailure() << name << " does not show enabled";
        }
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        return ::testing::AssertionSuccess();
    }
    // The named item once it shows with a size; null after the wait.
    QQuickItem* Shown(const char* name)
    {
        QQuickItem* item = nullptr;
        WaitUntil([&] {
            item = nEditorWindowItems::Named(mScreen, name);
            return item != nullptr && item->isVisible() && item->width() > 0;
        });
        return item;
    }
    void Shot(const char* name)
    {
        QImage frame;
        ASSERT_TRUE(Frame(frame));
        EXPECT_GT(nImageContent::DistinctColours(frame), 8);
        frame.save(EditorTestFolder() + "/" + name);
        // For a look by eye: a folder of one's choosing.
        if (qEnvironmentVariableIsSet("SETUP_PAGES_SHOTS"))
        {
            frame.save(qEnvironmentVariable("SETUP_PAGES_SHOTS") + "/" + name);
        }
    }
    // The left screen's Setup > Control tab, its back end once it is there.
    cControlFormBackend* OpenControl()
    {
        RunOfflineToTheLeftScreen(mLeft, mScreen);
        if (::testing::Test::HasFatalFailure())
        {
            return nullptr;
        }
        EXPECT_TRUE(Press("tab6"));
        EXPECT_TRUE(Press("setupTab0"));
        cSetupFormBackend* const setup = mLeft->GetSetupFormBackend();
        return setup != nullptr ? setup->GetControlFormBackend() : nullptr;
    }
    static int CurrentTabId(const cTabModel* model)
    {
        return model != nullptr && model->currentTab() != nullptr ? model->currentTab()->tabId() : -1;
    }

    cUserInterfaceDialog* mLeft = nullptr;
    QQuickItem* mScreen = nullptr;
};
