#pragma once

// The Setup and Utility screens' page tests: the left screen offline, its QML items pressed by name
// with real clicks, frames checked for drawn content and kept, and a tab model's current tab.
// Main thread, in an X server.
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/BuilderSettled.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QTest>

class cSetupPagesTest : public cOfflineLeftScreenTest
{
protected:
    // A real click at the centre of the named item, once it shows enabled and the links its page
    // asked for are made (a press before would reach nothing and be undone by the link's value).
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
        if (!BuilderSettled(mSettledRequests))
        {
            return ::testing::AssertionFailure() << "the links are still being made before " << name;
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
    // The builder's count of requests at the last settled press.
    ULONG mSettledRequests = ~ULONG(0);
};
