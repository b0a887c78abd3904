// The preamp page's RF area in the editor's window in a real X server, reached as a user reaches
// it: an offline run, an input selected, the left screen's Processing tab on its Preamp page.
// Without a receiver system the area is blank; with one, a receiver of the registry assigned the
// input's socket shows its panel (name, battery, RF bar) and a touch opens its pop-up with its
// texts; a media-control receiver in its place shows its own panel; unassigned, a touch leads to
// the Setup screen. The receivers are played into the holder's own mirrors as the engine's
// registries report them. Each step is checked on a screenshot.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIExternalDeviceManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlManager.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/RFInputSelection.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QTest>

namespace
{
using nEditorWindowItems::Named;

QImage Region(const QImage& frame, QQuickItem* item)
{
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const qreal ratio = frame.devicePixelRatio();
    return frame.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
}

class cPreampRFPanelTest : public cOfflineLeftScreenTest
{
protected:
    // The item's part of a frame once it differs from before and shows at least colours colours.
    bool RegionOf(QQuickItem* item, QImage& region, const QImage& before, int colours)
    {
        QImage frame;
        return WaitUntil([&] {
            if (!Frame(frame))
            {
                return false;
            }
            region = Region(frame, item);
            return nImageContent::DistinctColours(region) >= colours && region != before;
        });
    }
    void Tap(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, at);
    }
    static QString Text(QObject* below, const char* name)
    {
        QObject* const found = below != nullptr ? below->findChild<QObject*>(name) : nullptr;
        return found != nullptr ? found->property("text").toString() : QStringLiteral("<none>");
    }
};

TEST_F(cPreampRFPanelTest, TheRFAreaShowsTheReceiverFeedingTheInputsSocket)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    sRFInputSelection selection;
    SelectTheThirdInput(left, selection);
    if (HasFatalFailure())
    {
        return;
    }
    cUIExternalDeviceManager* const shure = selection.mShure;
    cUISennheiserMediaControlManager* const media = selection.mMedia;
    const sAudioSource socket = selection.mSocket;
    ASSERT_TRUE(Click(Named(screen, "tab0")));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "preampForm") != nullptr; }));
    QQuickItem* const page = Named(screen, "preampForm");
    QQuickItem* const area = Named(page, "rfInfoPanel");
    ASSERT_NE(area, nullptr);
    // No receiver system: a blank panel in its place.
    ASSERT_TRUE(WaitUntil([&] { return !area->property("shown").toBool(); }));
    QImage blank;
    ASSERT_TRUE(RegionOf(area, blank, QImage(), 1));

    // The registry's receiver assigned the input's socket.
    shure->SetShureSystemActive(true);
    cUIExternalDevice* const receiver = shure->GetExternalDevice(0);
    receiver->SetNodeName("0A1B2C3D");
    receiver->SetDeviceName("Stage Rack");
    receiver->SetConnected(true);
    receiver->SetChannelName(0, "Lead Vox");
    receiver->SetBatteryBars(0, 4);
    receiver->SetRFLevel(0, -75);
    receiver->SetFreq(0, 606200);
    receiver->SetGain(0, 12);
    receiver->SetAudioSource(0, socket);
    // The receiver's panel is made as it is first shown.
    QQuickItem* panel = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        panel = Named(area, "externalDeviceRFInfoPanel");
        return panel != nullptr && panel->isVisible();
    }));
    EXPECT_EQ(Text(panel, "rfChannelName"), QStringLiteral("Rx1:Lead Vox"));
    EXPECT_EQ(Named(panel, "rfBatteryImage")->property("source").toString(),
              QStringLiteral("qrc:/Batteries/BatteryVert_4_Xlarge.png"));
    EXPECT_GT(Named(panel, "rfBarFill")->height(), 0.0);
    QImage shown;
    ASSERT_TRUE(RegionOf(area, shown, blank, 8));
    shown.save(EditorTestFolder() + "/preamp-rf-receiver.png");

    // A touch opens the receiver's pop-up with its texts; it is made then, not with the page.
    EXPECT_EQ(page->findChild<QObject*>("externalDevicePreampPopup"), nullptr);
    Tap(Named(area, "rfInfoArea"));
    QObject* const popup = page->findChild<QObject*>("externalDevicePreampPopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return popup->property("opened").toBool(); }));
    EXPECT_EQ(Text(popup, "popupNodeName"), QStringLiteral("0A1B2C3D"));
    EXPECT_EQ(Text(popup, "popupDeviceName"), QStringLiteral("Stage Rack"));
    EXPECT_EQ(Text(popup, "popupStatus"), QStringLiteral("Online"));
    EXPECT_EQ(Text(popup, "popupFrequency"), QStringLiteral("606.200 MHz"));
    EXPECT_EQ(Text(popup, "popupGain"), QStringLiteral("12 dB"));
    EXPECT_EQ(Text(popup, "popupAudioSource").left(6), QStringLiteral("Local "));
    QImage withPopup;
    ASSERT_TRUE(RegionOf(page, withPopup, QImage(), 8));
    withPopup.save(EditorTestFolder() + "/preamp-rf-popup.png");

    // Unassigned in the registry: the pop-up closes with the association; a media-control
    // receiver on the same socket takes the area.
    receiver->SetAudioSource(0, sAudioSource());
    ASSERT_TRUE(WaitUntil([&] { return !popup->property("opened").toBool(); }));
    EXPECT_FALSE(panel->isVisible());
    media->SetSystemEnabled(true);
    cUISennheiserMediaControlDevice* const device = media->GetExternalDevice(0);
    device->SetInitId("EM Mic Receiver,10.0.0.7,53212");
    device->SetDeviceType(1);
    device->SetConnected(true);
    device->SetSourceChannelName("1:Vox");
    device->SetBatteryPercentage(60);
    device->SetAudioSource(socket);
    QQuickItem* mediaPanel = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        mediaPanel = Named(area, "sennheiserMediaControlRFInfoPanel");
        return mediaPanel != nullptr && mediaPanel->isVisible();
    }));
    EXPECT_EQ(Text(mediaPanel, "rfChannelName"), QStringLiteral("Rx1:Vox"));
    QImage mediaShown;
    ASSERT_TRUE(RegionOf(area, mediaShown, shown, 8));
    mediaShown.save(EditorTestFolder() + "/preamp-rf-media-control.png");

    // Nothing associated: a touch on the invitation leads to the Setup screen.
    device->SetAudioSource(sAudioSource());
    ASSERT_TRUE(WaitUntil([&] { return !mediaPanel->isVisible(); }));
    EXPECT_TRUE(Named(area, "rfAssociateText")->isVisible());
    Tap(Named(area, "rfInfoArea"));
    EXPECT_TRUE(WaitUntil([&] { return left->GetTFTState() == cUserInterfaceDialog::TFT_STATE_RADIO_SWITCH_SETUP; }));
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
