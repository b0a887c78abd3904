// The Control tab's "Custom Rotary" page in the editor's window in a real X server, reached as a
// user reaches it: an offline run, the left screen's Setup tab, "Control", then "Custom Rotary".
// A rotary's function chosen in the selection popup by real clicks and applied reaches the
// surface's "Soft Rotaries Control Manager" and shows in its row; Cancel leaves the block as it was;
// without the control permission the rotaries' buttons grey out. Checked on a screenshot.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/SoftRotaries/SoftRotaryControlManager.h"
#include "Surface/Core/Surface.h"
#include "TouchScreen/Forms/Setup/Control/ControlFormBackend.h"
#include "TouchScreen/Forms/Setup/Control/SoftRotary/SoftRotarySetupBackend.h"
#include "TouchScreen/Forms/Setup/Control/SoftRotary/SoftRotarySetupPanelBackend.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace
{
using nEditorWindowItems::Named;
using namespace nSoftRotary;

class cSoftRotarySetupGuiTest : public cSetupPagesTest
{
protected:
    // The Custom Rotary page of the left screen's Setup > Control tab, its back end once shown.
    cSoftRotarySetupBackend* OpenCustomRotary()
    {
        cControlFormBackend* const control = OpenControl();
        if (::testing::Test::HasFatalFailure())
        {
            return nullptr;
        }
        if (control == nullptr)
        {
            ADD_FAILURE() << "no Control tab";
            return nullptr;
        }
        EXPECT_FALSE(control->IsSoftRotarySetupBuilt());
        EXPECT_TRUE(Press("controlTab5"));
        QQuickItem* const page = Shown("softRotarySetupForm");
        if (page == nullptr || !control->IsSoftRotarySetupBuilt())
        {
            ADD_FAILURE() << "the page does not show";
            return nullptr;
        }
        EXPECT_EQ(page->property("backend").value<QObject*>(),
                  static_cast<QObject*>(control->GetSoftRotarySetupBackend()));
        return control->GetSoftRotarySetupBackend();
    }
    // The popup's items hang below the window's overlay, not the screen. Its columns and choosers
    // come and go as entries are chosen, so the click waits for a frame laid out with the item in
    // place (a grab polishes the scene).
    ::testing::AssertionResult PressInPopup(const char* name)
    {
        QQuickItem* item = nullptr;
        QPointF last(-1, -1);
        if (!WaitUntil([&] {
                Window().grabFramebuffer();
                item = Named(Window().quickWindow()->contentItem(), name);
                if (item == nullptr || !item->isVisible() || item->width() <= 0 || !item->isEnabled())
                {
                    return false;
                }
                const QPointF at = item->mapToScene(QPointF(0, 0));
                const bool settled = at == last;
                last = at;
                return settled;
            }))
        {
            return ::testing::AssertionFailure() << name << " does not show enabled";
        }
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        return ::testing::AssertionSuccess();
    }
    bool PopupOpen()
    {
        QObject* const popup = nEditorWindowItems::Object(Window(), "Soft Rotary Selection Popup");
        return popup != nullptr && popup->property("opened").toBool();
    }
    static sSoftControlBlock SurfaceBlock(int index)
    {
        cSyscallMessagesPollLocker pollLock;
        cSurface* const surface = cApplication::Instance()->GetSurface();
        return surface != nullptr ? surface->GetSoftRotaryControlManager()->GetBlock(index) : sSoftControlBlock();
    }
    QString Text(const QString& name) { return Shown(name.toLatin1().constData())->property("text").toString(); }
};

TEST_F(cSoftRotarySetupGuiTest, ASendLevelChosenAndAppliedByClicksReachesTheSurfaceAndCancelKeepsTheBlock)
{
    cSoftRotarySetupBackend* const backend = OpenCustomRotary();
    ASSERT_NE(backend, nullptr);
    for (int row = 0; row < 6; ++row)
    {
        EXPECT_NE(Shown(QByteArray("Soft Rotary Row ") + QByteArray::number(row)), nullptr) << row;
    }
    // The editor shows its one scene-list switch in place of the console's two and the time-out.
    EXPECT_NE(Shown("Editor Scene List On"), nullptr);
    EXPECT_FALSE(Named(mScreen, "Left Scene List On")->isVisible());
    EXPECT_FALSE(Named(mScreen, "Popout Timeout Up")->isVisible());
    // The surface's defaults: compression, threshold and gain following the selection.
    EXPECT_TRUE(WaitUntil([&] { return Text("Soft Rotary Function Button 0") == QStringLiteral("Compression"); }))
        << Text("Soft Rotary Function Button 0").toStdString();
    EXPECT_EQ(Text("Soft Rotary Title 0"), QStringLiteral("Comp  Follow Sel"));

    // Rotary 1: "Send Level", locked to input 3, sent to the channel the send chooser gives.
    ASSERT_TRUE(Press("Soft Rotary Function Button 0"));
    ASSERT_TRUE(WaitUntil([&] { return PopupOpen(); }));
    ASSERT_TRUE(PressInPopup("Soft Rotary Top Level Functions ListBox Send Level"));
    cSoftRotarySetupPanelBackend* const panel = backend->GetPanel(0);
    EXPECT_TRUE(WaitUntil([&] { return panel->GetControlType() == SRCT_SEND_LEVELS; }));
    // Description at once, title only once applied.
    EXPECT_TRUE(WaitUntil([&] { return Text("Soft Rotary Function Button 0") == QStringLiteral("Send Level"); }));
    EXPECT_EQ(Text("Soft Rotary Title 0"), QStringLiteral("Comp  Follow Sel"));
    ASSERT_TRUE(PressInPopup("Soft Rotary Selection Follow Channel Button"));
    ASSERT_TRUE(PressInPopup("Receive Channel Number"));
    ASSERT_TRUE(PressInPopup("Receive Channel Number"));
    for (int press = 0; press < 3; ++press)
    {
        ASSERT_TRUE(PressInPopup("Send Channel Type")); // Input, Group, St Group, then Aux
    }
    Shot("setup-control-custom-rotary-popup.png");
    ASSERT_TRUE(PressInPopup("Soft Rotary Selection Apply Button"));
    EXPECT_TRUE(WaitUntil([&] { return !PopupOpen(); }));
    sSoftControlBlock expected;
    expected.mControlType = SRCT_SEND_LEVELS;
    expected.mBehaviour = SRBB_LOCKED;
    expected.mSource.mChannelStripType = INPUT_CHANNEL;
    expected.mSource.mChannelStripTypeNumber = 2;
    expected.mDestination.mChannelStripType = MONO_AUX_CHANNEL;
    expected.mDestination.mChannelStripTypeNumber = 0;
    expected.mColour = RGB_LED_BLUE;
    EXPECT_TRUE(WaitUntil([&] { return SurfaceBlock(0) == expected; }))
        << int(SurfaceBlock(0).mControlType) << " " << int(SurfaceBlock(0).mBehaviour) << " "
        << int(SurfaceBlock(0).mSource.mChannelStripTypeNumber) << " "
        << int(SurfaceBlock(0).mDestination.mChannelStripType);
    EXPECT_TRUE(WaitUntil([&] { return Text("Soft Rotary Title 0") == QStringLiteral("Send  Channel Locked"); }))
        << Text("Soft Rotary Title 0").toStdString();
    EXPECT_TRUE(Text("Soft Rotary Channel 0").startsWith(QStringLiteral("Channel: Ip 3")))
        << Text("Soft Rotary Channel 0").toStdString();
    EXPECT_TRUE(Text("Soft Rotary Send Channel 0").startsWith(QStringLiteral("Send Channel: Aux 1")))
        << Text("Soft Rotary Send Channel 0").toStdString();

    // Rotary 2: a compressor model's control chosen through three columns, then cancelled.
    const sSoftControlBlock before = SurfaceBlock(1);
    ASSERT_TRUE(Press("Soft Rotary Function Button 1"));
    ASSERT_TRUE(WaitUntil([&] { return PopupOpen(); }));
    ASSERT_TRUE(PressInPopup("Soft Rotary Top Level Functions ListBox Compressor"));
    ASSERT_TRUE(PressInPopup("Soft Rotary Second Level Functions ListBox Opto"));
    ASSERT_TRUE(PressInPopup("Soft Rotary Third Level Functions ListBox Gain"));
    EXPECT_TRUE(WaitUntil([&] { return backend->GetPanel(1)->GetControlType() == SRCT_COMP_GAIN; }));
    ASSERT_TRUE(PressInPopup("Soft Rotary Selection Cancel Button"));
    EXPECT_TRUE(WaitUntil([&] { return !PopupOpen(); }));
    EXPECT_TRUE(WaitUntil([&] { return Text("Soft Rotary Function Button 1") == QStringLiteral("Threshold"); }));
    EXPECT_TRUE(SurfaceBlock(1) == before);
    Shot("setup-control-custom-rotary.png");

    // Without the control permission the rotaries' buttons grey out, and come back with it.
    cUIManagerHolder::Instance()->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::CONTROL, false);
    EXPECT_TRUE(WaitUntil([&] { return !Named(mScreen, "Soft Rotary Function Button 3")->isEnabled(); }));
    cUIManagerHolder::Instance()->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::CONTROL, true);
    EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "Soft Rotary Function Button 3")->isEnabled(); }));
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
