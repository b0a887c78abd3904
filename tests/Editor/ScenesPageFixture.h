#pragma once

// The Scenes page of an offline run, reached as a user reaches it: the left screen's "Scenes" tab
// (tab 4) showing the scene manager; and what its tests wait for: an item shown, a pop-up opened
// or closed, the drawn part of the window's frame an item covers. Main thread, in an X server.
#include "TouchScreen/Forms/Scenes/ScenesFormBackend.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>

class cScenesPageFixture : public cOfflineLeftScreenTest
{
protected:
    // Runs offline and clicks the left screen's Scenes tab: a test starts on the scene manager.
    void SetUp() override
    {
        cOfflineLeftScreenTest::SetUp();
        RunOfflineToTheLeftScreen(mLeft, mScreen);
        if (HasFatalFailure())
        {
            return;
        }
        ASSERT_TRUE(Click(nEditorWindowItems::Named(mScreen, "tab4")));
        ASSERT_TRUE(Shown(mScreen, "sceneManagerTab"));
        mBackend = mLeft->GetScenesFormBackend();
        ASSERT_NE(mBackend, nullptr);
    }
    bool Shown(QQuickItem* below, const char* name)
    {
        return WaitUntil([&] {
            QQuickItem* const item = nEditorWindowItems::Named(below, name);
            return item != nullptr && item->isVisible();
        });
    }
    bool Opened(const char* name) { return PopupOpenBecomes(name, true); }
    bool Closed(const char* name) { return PopupOpenBecomes(name, false); }
    // The item's part of the window's frame, once it holds drawn content.
    bool DrawnRegion(QQuickItem* item, QImage& region)
    {
        QImage frame;
        return WaitUntil([&] {
            if (item == nullptr || !Frame(frame))
            {
                return false;
            }
            const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            const qreal ratio = frame.devicePixelRatio();
            region = frame.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
            return nImageContent::DistinctColours(region) > 8;
        });
    }

    cUserInterfaceDialog* mLeft = nullptr;
    // The left screen's page.
    QQuickItem* mScreen = nullptr;
    cScenesFormBackend* mBackend = nullptr;

private:
    bool PopupOpenBecomes(const char* name, bool opened)
    {
        return WaitUntil([&] {
            QObject* const popup = nEditorWindowItems::Object(Window(), name);
            return popup != nullptr && popup->property("opened").toBool() == opened;
        });
    }
};
