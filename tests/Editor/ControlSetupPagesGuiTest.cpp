// The Control tab's "Dimmer" and "DCA Spills" pages in the editor's window in a real X server,
// reached as a user reaches them: an offline run, the left screen's Setup tab, "Control", then each
// page's tab. A rotary dragged with the mouse moves the surface's LED level; the brightness screen
// state turns the touch-screen backlight full up; the layout list shows the bank buttons only for
// a manual layout, and a press of "Spill Active" reaches the surface's bank switcher manager; without
// the control permission the controls grey out. Each page is checked on a screenshot.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Drivers/LEDBrightnessUSBDriver.h"
#include "Surface/Core/SpillManager.h"
#include "Surface/Core/Surface.h"
#include "TouchScreen/Forms/Setup/Control/BrightnessSetupBackend.h"
#include "TouchScreen/Forms/Setup/Control/ControlFormBackend.h"
#include "TouchScreen/Forms/Setup/Control/DCASpills/SpillsSetupForm.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QTest>

namespace
{
using nEditorWindowItems::Named;

class cControlSetupPagesGuiTest : public cSetupPagesTest
{
protected:
    // The surface's value of a brightness setting, as its net object stores it.
    static int SurfaceBrightness(UBYTE setting)
    {
        cSyscallMessagesPollLocker pollLock;
        cSurface* const surface = cApplication::Instance()->GetSurface();
        return surface != nullptr ? surface->GetLEDBrightnessDriver()->GetNetObject()->GetSetting(setting) : -1;
    }
    static bool SurfaceSpillActive()
    {
        cSyscallMessagesPollLocker pollLock;
        cSurface* const surface = cApplication::Instance()->GetSurface();
        cBankSwitcherManager* const manager = surface != nullptr ? surface->GetBankSwitcherManager() : nullptr;
        return manager != nullptr && manager->GetSpillManager() != nullptr &&
               manager->GetSpillManager()->IsSpillModeActive();
    }

    // The logged-in user's control permission, as a profile change would set it.
    static void SetControlPermission(bool allowed)
    {
        cUIManagerHolder::Instance()->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::CONTROL, allowed);
    }
    // Without the permission the named controls grey out, and come back with it.
    void ExpectGreyedWithoutPermission(std::initializer_list<const char*> names)
    {
        SetControlPermission(false);
        for (const char* name : names)
        {
            EXPECT_TRUE(WaitUntil([&] { return !Named(mScreen, name)->isEnabled(); })) << name;
        }
        Shot("setup-control-no-permission.png");
        SetControlPermission(true);
        for (const char* name : names)
        {
            EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, name)->isEnabled(); })) << name;
        }
    }
};

TEST_F(cControlSetupPagesGuiTest, TheDimmerPageTurnsTheSurfaceLightsAndTheBrightnessStateTurnsTheScreenFullUp)
{
    cControlFormBackend* const control = OpenControl();
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->IsBrightnessSetupBuilt());
    ASSERT_TRUE(Press("controlTab3"));
    QQuickItem* const page = Shown("brightnessSetupForm");
    ASSERT_NE(page, nullptr);
    // The page's drivers link to the surface as it opens: a press before their links are made, which a
    // loaded run can delay past a wait's bound, would reach nothing.
    ASSERT_TRUE(BuilderSettled());
    ASSERT_TRUE(control->IsBrightnessSetupBuilt());
    cBrightnessSetupBackend* const backend = control->GetBrightnessSetupBackend();
    EXPECT_EQ(page->property("backend").value<QObject*>(), static_cast<QObject*>(backend));
    for (const char* label : {"Touchscreen", "LED Strip", "LED Strip Balance", "LEDs", "Switch Backlights"})
    {
        EXPECT_NE(Shown((QString::fromLatin1(label) + " Rotary").toLatin1().constData()), nullptr) << label;
    }
    // The LEDs' rotary: the link brought the surface's level; a drag on its right side turns it
    // toward three quarters of the way.
    cQtSignalSlotContinuousControllerDriver* const leds = backend->GetSurfaceLEDDriver();
    ASSERT_TRUE(WaitUntil([&] { return leds->GetNetworkValue() == SurfaceBrightness(0); })) << leds->GetNetworkValue();
    QQuickItem* const rotary = Shown("LEDs Rotary");
    ASSERT_TRUE(rotary->isEnabled());
    const int before = leds->GetNetworkValue();
    const QPoint centre = rotary->mapToScene(QPointF(rotary->width() / 2, rotary->height() / 2)).toPoint();
    const int radius = int(rotary->width() / 2) - 6;
    QTest::mousePress(&Window(), Qt::LeftButton, Qt::NoModifier, centre + QPoint(radius, -2));
    QTest::mouseMove(&Window(), centre + QPoint(radius, 0));
    QTest::mouseMove(&Window(), centre + QPoint(radius, 2));
    QTest::mouseRelease(&Window(), Qt::LeftButton, Qt::NoModifier, centre + QPoint(radius, 2));
    EXPECT_TRUE(WaitUntil([&] { return leds->GetNetworkValue() > before + 100; })) << leds->GetNetworkValue();
    EXPECT_TRUE(WaitUntil([&] { return SurfaceBrightness(0) == leds->GetNetworkValue(); })) << SurfaceBrightness(0);
    // The rotary's text is the level's share of its top, 1020, in whole percent.
    const QString turned = QStringLiteral("%1%").arg(qRound(leds->GetNetworkValue() * 100.0 / 1020));
    EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "LEDs Value")->property("text").toString() == turned; }))
        << Named(mScreen, "LEDs Value")->property("text").toString().toStdString() << ", not " << turned.toStdString();
    Shot("setup-control-dimmer.png");
    ExpectGreyedWithoutPermission({"LEDs Rotary", "Touchscreen Rotary", "Switch Backlights Rotary"});

    // The brightness state (as the east panel's view button gives it): full up on the surface.
    mLeft->setScreenState(cScreen::TFT_BRIGHTNESS_SCREEN_STATE);
    EXPECT_TRUE(WaitUntil([&] { return backend->GetTouchScreenBacklightDriver()->GetNetworkValue() == 1020; }));
    EXPECT_TRUE(WaitUntil([&] { return SurfaceBrightness(2) == 1020; })) << SurfaceBrightness(2);
}

TEST_F(cControlSetupPagesGuiTest, TheDCASpillsPageShowsBanksForAManualLayoutAndStartsASpill)
{
    cControlFormBackend* const control = OpenControl();
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(Press("controlTab4"));
    QQuickItem* const page = Shown("dcaSpillsSetupForm");
    ASSERT_NE(page, nullptr);
    cSpillsSetupForm* const backend = control->GetDCASpillsSetupBackend();
    EXPECT_EQ(page->property("backend").value<QObject*>(), static_cast<QObject*>(backend));
    EXPECT_EQ(page->property("helpTag").toString(), QStringLiteral("Spills"));
    EXPECT_EQ(backend->GetUnitTypeString(), QStringLiteral("TRELON_FULL"));
    EXPECT_EQ(backend->GetLinkedBankParameters(), (std::vector<UWORD>{0x1018, 0x1019}));

    // Auto hides the banks, Manual shows them.
    ASSERT_TRUE(Press("Layout Auto"));
    ASSERT_TRUE(WaitUntil([&] { return backend->GetSpillLayoutSelectDriver()->GetValue() == 0; }));
    EXPECT_FALSE(Named(mScreen, "Bank 1")->isVisible());
    EXPECT_FALSE(Named(mScreen, "Bank 2")->isVisible());
    ASSERT_TRUE(Press("Layout Manual"));
    EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "Bank 2")->isVisible(); }));
    EXPECT_TRUE(Named(mScreen, "Bank 1")->isVisible());

    // "Spill Active" reaches the surface and lights.
    const bool active = SurfaceSpillActive();
    ASSERT_TRUE(WaitUntil([&] { return backend->GetSpillActiveSwitchDriver()->GetValue() == active; }));
    ASSERT_TRUE(Press("Spill Active"));
    EXPECT_TRUE(WaitUntil([&] { return SurfaceSpillActive() != active; }));
    EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "Spill Active")->property("checked").toBool() != active; }));
    Shot("setup-control-dca-spills.png");
    ExpectGreyedWithoutPermission({"Spill Active", "Bank 1", "Layout Auto", "Order Strip", "Right To Left"});
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
