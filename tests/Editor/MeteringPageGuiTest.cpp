// The metering page in the editor's window in a real X server, reached as a user reaches it: an
// offline run, then the left screen's Meters tab. Its inputs tab draws a strip per input; a source
// point chosen in its options goes to the engine's "Global Metering Sources" and, on the engine's
// echo, the strips follow it and the page names it; a user view stored on the in-process surface's
// custom metering manager comes back and is drawn in order, spacer included; a mixer configuration
// renewal rebuilds the views. Each step is checked on a screenshot.
#include "Common/TouchScreen/UIManagers/CustomMeteringManagerClient.h"
#include "Common/TouchScreen/UIManagers/MeteringFormBackend.h"
#include "Common/TouchScreen/UIManagers/MeteringSourcesManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"
#include "tests/Support/StripKeys.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>

#include <vector>

namespace
{
using nEditorWindowItems::Collect;
using nEditorWindowItems::Named;
using nEditorWindowItems::Region;

using nTestStripKeys::Key;

// The strips drawn below an item: the visible channel strips and spacers.
std::vector<QQuickItem*> DrawnStrips(QQuickItem* below)
{
    std::vector<QQuickItem*> found;
    Collect(below,
            [](QQuickItem* item) {
                return item->isVisible() && (item->objectName().startsWith(QLatin1String("meterStrip ")) ||
                                             item->objectName() == QLatin1String("meterSpacer"));
            },
            found);
    return found;
}

class cMeteringPageTest : public cOfflineLeftScreenTest
{
protected:
    // A frame whose page region differs from the one before, for a page that has just changed.
    bool FrameOf(QQuickItem* page, QImage& region, const QImage& before = QImage())
    {
        QImage frame;
        return WaitUntil([&] {
            if (!Frame(frame))
            {
                return false;
            }
            region = Region(frame, page);
            return nImageContent::DistinctColours(region) > 8 && region != before;
        });
    }
};

TEST_F(cMeteringPageTest, TheMetersTabShowsTheStripsFollowsTheSourcePointAndTheUserViews)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }

    // Meters: the inputs tab first, a strip for every input.
    ASSERT_TRUE(Click(Named(screen, "tab1")));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "inputMeteringForm") != nullptr; }));
    QQuickItem* const page = Named(screen, "meteringPage");
    ASSERT_NE(page, nullptr);
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    auto* const backend = qobject_cast<cMeteringFormBackend*>(holder->meteringFormBackend());
    cMeteringSourcesManager* const sources = holder->GetMeteringSourcesManager();
    ASSERT_NE(backend, nullptr);
    ASSERT_NE(sources, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return int(DrawnStrips(page).size()) == backend->GetInputMeters()->count(); }));
    for (int id = 0; id < 8; ++id)
    {
        EXPECT_NE(Named(page, QStringLiteral("meteringTab%1").arg(id)), nullptr) << id;
    }
    QQuickItem* const sourceText = Named(page, "sourcePointText");
    ASSERT_NE(sourceText, nullptr);
    ASSERT_TRUE(WaitUntil([&] {
        return sourceText->property("text").toString() == QStringLiteral("Current Meter Source Point: Post Delay");
    }));
    // A strip's level meter is drawn over the strip's whole height, not at the meter's own default.
    QQuickItem* const level = Named(page, "levelMeter");
    ASSERT_NE(level, nullptr);
    auto* const leftLeg = level->property("leftMeter").value<QQuickItem*>();
    ASSERT_NE(leftLeg, nullptr);
    EXPECT_GT(level->height(), 0);
    EXPECT_EQ(leftLeg->height(), level->height());
    // The numbers are the scale's beside each row of strips: none drawn over the bars.
    EXPECT_TRUE(leftLeg->property("scaleLinesOnly").toBool());
    QImage inputs;
    ASSERT_TRUE(FrameOf(page, inputs));
    inputs.save(EditorTestFolder() + "/metering-inputs.png");

    // "Metering Options": "Post Gate/PEQ" in the input list goes to the engine; its echo relinks the
    // strips and renames the point.
    ASSERT_TRUE(Click(Named(page, "meteringOptions")));
    QObject* const inputList = page->findChild<QObject*>("inputSourceList");
    ASSERT_NE(inputList, nullptr);
    QObject* const box = inputList->findChild<QObject*>("sourceBox");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->property("enabled").toBool());
    QObject* const mixList = page->findChild<QObject*>("mixSourceList");
    ASSERT_NE(mixList, nullptr);
    EXPECT_FALSE(mixList->findChild<QObject*>("sourceBox")->property("enabled").toBool()) << "only the page's family";
    ASSERT_TRUE(QMetaObject::invokeMethod(box, "activated", Q_ARG(int, 1)));
    ASSERT_TRUE(WaitUntil([&] {
        return sources->GetInputMeterSourcePoint() == METER_INPUT_POST_GATE_PEQ &&
               backend->GetInputMeterType() == METER_INPUT_POST_GATE_PEQ;
    }));
    EXPECT_EQ(backend->GetInputMeters()->at(4)->GetLeftMeterParameter(), 0x10CB + 4);
    ASSERT_TRUE(WaitUntil([&] {
        return sourceText->property("text").toString() == QStringLiteral("Current Meter Source Point: Post Gate/PEQ");
    }));
    QImage chosen;
    ASSERT_TRUE(FrameOf(page, chosen, inputs));
    chosen.save(EditorTestFolder() + "/metering-source-point.png");
    ASSERT_TRUE(Click(page->findChild<QQuickItem*>("closeOptions")));

    // User 1: empty, it asks for options; a view stored on the surface comes back and is drawn.
    ASSERT_TRUE(Click(Named(page, "meteringTab3")));
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const empty = Named(page, "emptyViewText");
        return empty != nullptr && empty->isVisible();
    }));
    QImage emptyView;
    ASSERT_TRUE(FrameOf(page, emptyView, chosen));
    holder->GetCustomMeteringManagerClient()->SetCustomMetering(
        {{Key(INPUT_CHANNEL, 5), Key(NO_CHANNEL, 0), Key(INPUT_CHANNEL, 7)}, {Key(INPUT_CHANNEL, 0)}}, 0);
    QQuickItem* const userForm = Named(page, "userMeteringForm0");
    ASSERT_NE(userForm, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return DrawnStrips(userForm).size() == 4; }));
    const std::vector<QQuickItem*> row = DrawnStrips(Named(userForm, "userRow0"));
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0]->property("backend").value<QObject*>(), backend->GetInputMeters()->at(5));
    EXPECT_EQ(row[1]->objectName(), QStringLiteral("meterSpacer"));
    EXPECT_EQ(row[2]->property("backend").value<QObject*>(), backend->GetInputMeters()->at(7));
    // Laid out in that order, the spacer a gap of a strip's width.
    EXPECT_TRUE(WaitUntil([&] { return row[0]->x() < row[1]->x() && row[1]->x() < row[2]->x(); }));
    EXPECT_EQ(row[1]->width(), row[0]->width());
    QImage userView;
    ASSERT_TRUE(FrameOf(page, userView, emptyView));
    userView.save(EditorTestFolder() + "/metering-user-view.png");

    // A mixer configuration renewal rebuilds the views from the same strips.
    holder->NewMixerConfiguration(false);
    ASSERT_TRUE(WaitUntil([&] { return DrawnStrips(userForm).size() == 4; }));
    EXPECT_EQ(backend->GetUserMetersTab1Row1()->at(0), backend->GetInputMeters()->at(5));

    // The FX and Mix tabs show their lists.
    ASSERT_TRUE(Click(Named(page, "meteringTab2")));
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const mix = Named(page, "mixMeteringForm");
        return mix != nullptr && int(DrawnStrips(mix).size()) == backend->GetMixMeters()->count();
    }));
    ASSERT_TRUE(Click(Named(page, "meteringTab1")));
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const fx = Named(page, "fxMeteringForm");
        return fx != nullptr && int(DrawnStrips(fx).size()) == backend->GetFXMeters()->count();
    }));
    EXPECT_FALSE(Named(page, "sourcePointHeader")->isVisible()) << "the FX tab names no source point";

    // The right screen's Meters tab shows the same back end's strips, on its own tab model: the left
    // page stays on its FX tab.
    QQuickItem* const right = nEditorWindowItems::Item(Window(), "rightScreenPage");
    ASSERT_NE(right, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Named(right, "tab1") != nullptr && Named(right, "tab1")->isVisible(); }));
    ASSERT_TRUE(Click(Named(right, "tab1")));
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const inputs = Named(right, "inputMeteringForm");
        return inputs != nullptr && int(DrawnStrips(inputs).size()) == backend->GetInputMeters()->count();
    }));
    EXPECT_NE(Named(page, "fxMeteringForm"), nullptr);
    QImage rightInputs;
    ASSERT_TRUE(FrameOf(Named(right, "meteringPage"), rightInputs));
}
} // namespace
