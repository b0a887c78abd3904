// The Setup screen's "RF Devices" page in the editor's window in a real X server, reached as a user
// reaches it: an offline run, an input selected, Setup, then Config, then "RF Devices", each by a
// real click. With both receiver systems off the page offers to switch them on, and its Apply asks
// first and then sends the switch; once the registry reports a receiver, its channel is a row; a
// touch on the row proposes the selected input's socket, Apply sends the association, and once the
// registry reports it the row shows the socket and the preamp page's RF area shows the receiver.
// The reports are played into the holder's own mirrors as the registry makes them; what the page
// sends is heard on the mirrors' inform lists. Each step is checked on a screenshot.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/ExternalDeviceTouchScreenDefs.h"
#include "Common/TouchScreen/UIManagers/UIExternalDeviceManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlManager.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/Config/ConfigFormBackend.h"
#include "TouchScreen/Forms/Setup/Config/ExternalDeviceBrowserBackend.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Common/TouchScreen/UIManagers/MirrorRequestRecorder.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/RFInputSelection.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>

namespace
{
using nEditorWindowItems::Named;

class cRFDeviceBrowserTest : public cSetupPagesTest
{
protected:
    // A real click on an item anywhere in the window (the page's questions sit in its overlay).
    ::testing::AssertionResult PressInWindow(const char* name)
    {
        QQuickItem* item = nullptr;
        if (!WaitUntil([&] {
                item = Named(mScreen->window()->contentItem(), name);
                return item != nullptr && item->isVisible() && item->width() > 0 && item->isEnabled();
            }))
        {
            return ::testing::AssertionFailure() << name << " does not show enabled";
        }
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        return ::testing::AssertionSuccess();
    }
    static QString Text(QQuickItem* below, const char* name)
    {
        QQuickItem* const found = below != nullptr ? Named(below, name) : nullptr;
        return found != nullptr ? found->property("text").toString() : QStringLiteral("<none>");
    }
    // The item's part of the window once it shows at least colours colours.
    bool Drawn(QQuickItem* item, int colours)
    {
        QImage frame;
        return WaitUntil([&] {
            if (!Frame(frame))
            {
                return false;
            }
            const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            const qreal ratio = frame.devicePixelRatio();
            const QImage region = frame.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
            return nImageContent::DistinctColours(region) >= colours;
        });
    }
};

TEST_F(cRFDeviceBrowserTest, AReceiverChannelIsAssociatedWithTheSelectedInputsSocketByTouches)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    sRFInputSelection selection;
    SelectTheThirdInput(mLeft, selection);
    if (HasFatalFailure())
    {
        return;
    }
    cUIExternalDeviceManager* const shure = selection.mShure;
    const sAudioSource socket = selection.mSocket;
    cRequestRecorder heard;
    heard.Listen(*shure, cUIExternalDeviceManager::kSetSystemActive);
    heard.Listen(*shure, cUIExternalDeviceManager::kAudioSourceRequest);

    // Setup, Config, "RF Devices".
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("setupTab2"));
    ASSERT_TRUE(Press("configTab6"));
    QQuickItem* const page = Shown("externalDeviceBrowserForm");
    ASSERT_NE(page, nullptr);
    cConfigFormBackend* const config = mLeft->GetSetupFormBackend()->GetConfigFormBackend();
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(config->IsExternalDeviceBrowserBuilt());
    cExternalDeviceBrowserBackend* const browser = config->GetExternalDeviceBrowserBackend();

    // Both systems off: the enable panel; its Apply asks, and Yes sends the chosen switch.
    QQuickItem* const enable = Shown("rfEnablePanel");
    ASSERT_NE(enable, nullptr);
    EXPECT_FALSE(Named(page, "rfBrowser")->isVisible());
    ASSERT_TRUE(Drawn(enable, 8));
    Shot("rf-devices-enable.png");
    EXPECT_TRUE(nEditorWindowItems::NameIsWhole(Named(enable, "rfEnableShure"), QStringLiteral("Shure")));
    EXPECT_TRUE(nEditorWindowItems::NameIsWhole(Named(enable, "rfEnableSennheiser"), QStringLiteral("Sennheiser")));
    ASSERT_TRUE(Press("rfEnableShure"));
    ASSERT_TRUE(Press("rfEnableApply"));
    QQuickItem* const question = Named(mScreen->window()->contentItem(), "rfQuestionText");
    ASSERT_TRUE(WaitUntil([&] { return question != nullptr && question->isVisible(); }));
    EXPECT_EQ(question->property("text").toString(),
              QStringLiteral("Enable detection of\nselected RF Devices?\n\nNote, Console must be power-cycled to end detection."));
    Shot("rf-devices-question.png");
    ASSERT_TRUE(PressInWindow("rfQuestionYes"));
    ASSERT_TRUE(WaitUntil([&] { return !question->isVisible(); })) << "Yes closes the question";
    EXPECT_EQ(heard.Take(1), "1008=01");

    // The registry reports the system on and a receiver with two channels.
    shure->SetShureSystemActive(true);
    cUIExternalDevice* const receiver = shure->GetExternalDevice(0);
    receiver->SetNodeName("0A1B2C3D");
    receiver->SetDeviceName("Stage Rack");
    receiver->SetConnected(true);
    receiver->SetChannelName(0, "Lead Vox");
    receiver->SetChannelValidity(0, true);
    receiver->SetChannelValidity(1, true);
    QQuickItem* const list = Shown("rfDeviceChannelList");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Named(list, "rfRow1") != nullptr; }, 5000)) << "rows at the next tick";
    EXPECT_TRUE(nEditorWindowItems::NameIsWhole(Named(page, "rfShureSwitch"), QStringLiteral("Shure")));
    EXPECT_TRUE(nEditorWindowItems::NameIsWhole(Named(page, "rfSennheiserSwitch"), QStringLiteral("Sennheiser")));
    QQuickItem* const second = Named(list, "rfRow1");
    EXPECT_EQ(Text(Named(list, "rfRow0"), "rfRowNode"), QStringLiteral("0A1B2C3D"));
    EXPECT_EQ(Text(Named(list, "rfRow0"), "rfRowDevice"), QStringLiteral("Stage Rack"));
    EXPECT_EQ(Text(second, "rfRowAssigned"), QStringLiteral("-"));

    // A touch on the second row proposes the input's socket; Apply sends it.
    ASSERT_TRUE(Press("rfRow1"));
    ASSERT_TRUE(WaitUntil([&] { return browser->GetCurrentListIndex() == 1; }));
    EXPECT_EQ(browser->ChosenSocketSource(), socket);
    ASSERT_TRUE(Drawn(page, 8));
    Shot("rf-devices-proposed.png");
    ASSERT_TRUE(Press("rfSocketApply"));
    char expected[64];
    std::snprintf(expected, sizeof(expected), "1003=304131423243334400%02x%02x%04x", 1, socket.mSourceType,
                  socket.mSourceNumber);
    EXPECT_EQ(heard.Take(1), expected);

    // The registry reports the association: the row shows the socket...
    receiver->SetAudioSource(1, socket);
    const QString assigned = cExternalDeviceTouchScreenDefs::SourceDescription(socket);
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const row = Named(list, "rfRow1");
        return row != nullptr && Text(row, "rfRowAssigned") == assigned;
    }, 5000));
    EXPECT_FALSE(Named(page, "rfSocketApply")->isEnabled());
    Shot("rf-devices-associated.png");

    // ...and the preamp page's RF area shows the receiver channel feeding the input.
    ASSERT_TRUE(Press("tab0"));
    QQuickItem* const panel = Shown("externalDeviceRFInfoPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Text(panel, "rfChannelName").startsWith(QStringLiteral("Rx2"))) << Text(panel, "rfChannelName").toStdString();
    ASSERT_TRUE(Drawn(panel, 4));
    Shot("rf-devices-preamp.png");
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
