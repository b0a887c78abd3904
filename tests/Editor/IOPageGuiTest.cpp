// The I/O page in the editor's window in a real X server, reached as a user reaches it: an offline
// run, then the left screen's I/O tab (id 3). Its tabs switch by a click and by the dialog's screen
// states 7 (outputs), 8 (inputs) and 14 (virtual sound check), each told to the page's back end;
// the inputs tab shows the input patch matrix, drawn, with the back end's virtual sound-check mode
// driver; Shift held in the editor is patch mode.
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "TouchScreen/Forms/IO/IOFormBackend.h"
#include "TouchScreen/Forms/IO/VirtualSoundCheckBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>

namespace
{
using nEditorWindowItems::Named;

class cIOPageTest : public cOfflineLeftScreenTest
{
};

TEST_F(cIOPageTest, TheIOTabShowsTheIOScreenWhoseTabsFollowClicksAndTheScreenStates)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Click(Named(screen, "tab3")));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "ioScreen") != nullptr; }));
    QQuickItem* const page = Named(screen, "ioScreen");
    cIOFormBackend* const backend = left->GetIOFormBackend();
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(page->property("ioFormBackend").value<QObject*>(), backend);
    for (int id = 0; id < 4; ++id)
    {
        EXPECT_NE(Named(page, QStringLiteral("ioTab%1").arg(id)), nullptr) << id;
    }
    QSignalSpy tabs(backend, &cIOFormBackend::InputOutputTabChanged);

    // A click on "Inputs" loads the input patch matrix with the back end's mode driver.
    ASSERT_TRUE(Click(Named(page, "ioTab1")));
    EXPECT_EQ(page->property("currentTab").toInt(), 1);
    ASSERT_EQ(tabs.count(), 1);
    EXPECT_EQ(tabs.at(0).at(0).value<cIOFormBackend::eTabType>(), cIOFormBackend::INPUTS);
    ASSERT_TRUE(WaitUntil([&] { return Named(page, "inputPatchingMatrixPage") != nullptr; }));
    QQuickItem* const inputs = Named(page, "inputPatchingMatrixPage");
    EXPECT_EQ(inputs->property("vsModeDriver").value<QObject*>(), backend->GetSoundCheckBackend()->GetModeDriver());
    EXPECT_EQ(inputs->property("ioFormBackend").value<QObject*>(), backend);
    // The matrix draws its cells once its regions have moved in.
    auto* const matrix = inputs->property("matrix").value<QQuickItem*>();
    ASSERT_NE(matrix, nullptr);
    QImage frame;
    ASSERT_TRUE(WaitUntil([&] {
        if (!Frame(frame))
        {
            return false;
        }
        const QRectF area = matrix->mapRectToScene(QRectF(0, 0, matrix->width(), matrix->height()));
        const qreal ratio = frame.devicePixelRatio();
        return nImageContent::DistinctColours(frame.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect())) > 4;
    }));
    frame.save(EditorTestFolder() + "/io-inputs.png");

    // The dialog's screen states switch the tabs through the back end.
    struct sRow
    {
        cScreen::eScreenState mState;
        int mTab;
    };
    for (const sRow& row : {sRow{cScreen::USB_OUTPUT_STATE, 0}, sRow{cScreen::VIRTUAL_SOUNDCHECK_IO_STATE, 3},
                            sRow{cScreen::USB_INPUT_STATE, 1}})
    {
        tabs.clear();
        left->setScreenState(row.mState);
        ASSERT_TRUE(WaitUntil([&] { return page->property("currentTab").toInt() == row.mTab; })) << int(row.mState);
        ASSERT_EQ(tabs.count(), 1) << int(row.mState);
        EXPECT_EQ(int(tabs.at(0).at(0).value<cIOFormBackend::eTabType>()), row.mTab);
        EXPECT_EQ(Named(screen, "ioScreen"), page) << "the page stays";
    }
    // Back on the inputs tab, the matrix kept its page; Shift held is patch mode there.
    EXPECT_EQ(Named(page, "inputPatchingMatrixPage"), inputs);
    EXPECT_FALSE(inputs->property("assignMode").toBool());
    QQuickItem* const loader = Named(screen, "ioPage");
    ASSERT_NE(loader, nullptr);
    loader->setProperty("shiftHeld", true);
    EXPECT_TRUE(page->property("assignMode").toBool());
    EXPECT_TRUE(inputs->property("assignMode").toBool());
    loader->setProperty("shiftHeld", false);
    EXPECT_FALSE(inputs->property("assignMode").toBool());
}
} // namespace
