// The Controllers tab's "Advanced" and "Simulator" pages in the editor's window in a real X server, reached as a
// user reaches it: an offline run, the left screen's Setup tab, "Controllers", then "Simulator". The
// page shows the simulated controller of the unit the controller manager shows (the first CY6), a
// real press of its first key reaches the in-process surface's manager of that unit, and without
// the simulator permission the keys are blocked. The advanced page draws the same unit strip by
// strip, a key set through the controller manager comes back from the surface in its colour, and a
// touch on a strip header expands it. On the Device Manager page a unit announced on loopback is
// offered by the add-device pop-up, given to a slot of the surface's holder by a click and freed
// again. Checked on screenshots.
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/TouchScreen/UIManagers/IPCtlrSettings.h"
#include "Common/TouchScreen/UIManagers/IPCtlrStatusManager.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIUtility.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "TouchScreen/Forms/Setup/Controllers/ControllersFormBackend.h"
#include "JVNet/QT/UnitFinderDatagram.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrAvailableUnitsList.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrCustomiseForm.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimulatorForm.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QUdpSocket>
#include <QTest>

#include <cstdio>
#include <memory>

namespace
{
using nEditorWindowItems::Named;

class cControllersSetupPagesGuiTest : public cSetupPagesTest
{
protected:
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mProbe.reset();
        }
        cSetupPagesTest::TearDown();
    }
    cControllersFormBackend* OpenControllers()
    {
        RunOfflineToTheLeftScreen(mLeft, mScreen);
        if (::testing::Test::HasFatalFailure())
        {
            return nullptr;
        }
        EXPECT_TRUE(Press("tab6"));
        EXPECT_TRUE(Press("setupTab6"));
        cSetupFormBackend* const setup = mLeft->GetSetupFormBackend();
        return setup != nullptr ? setup->GetControllersFormBackend() : nullptr;
    }
    // A probe that hears the in-process surface manager's key parameter from now on.
    void ListenToKey(const char* manager, UWORD parameter)
    {
        cSyscallMessagesPollLocker pollLock;
        mProbe = std::make_unique<nSyscallTest::cLockedRecordingObject>("Controllers Page Test Probe", mLog);
        sParameterLinkingCommand command;
        command.mSourceParameter = parameter;
        command.mDestinationParameter = parameter;
        std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", manager);
        std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", "Controllers Page Test Probe");
        gSystemBuilder->AddLinkCommandToList(command, false);
    }
    // Whether the probe's last value of the parameter is the byte.
    bool Heard(UWORD parameter, UBYTE byte)
    {
        return mLog->WaitUntil([&](const std::vector<nSyscallTest::sRecord>& records) {
            for (auto record = records.rbegin(); record != records.rend(); ++record)
            {
                if (record->mKind == nSyscallTest::sRecord::MESSAGE && record->mMethod == parameter)
                {
                    return record->mData == std::vector<UBYTE>{byte};
                }
            }
            return false;
        });
    }
    static bool BuilderIdle()
    {
        return WaitUntil([] {
            cSyscallMessagesPollLocker pollLock;
            return !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0;
        });
    }
    static void SetSimulatorPermission(bool allowed)
    {
        cUIManagerHolder::Instance()->GetUserProfileManager()->SetCurrentUserPermission(
            nPermissions::IP_CONTROLLER_SIMULATOR, allowed);
    }

    std::shared_ptr<nSyscallTest::cRecordLog> mLog = std::make_shared<nSyscallTest::cRecordLog>();
    std::unique_ptr<nSyscallTest::cLockedRecordingObject> mProbe;
};

TEST_F(cControllersSetupPagesGuiTest, TheSimulatorsFirstKeyReachesTheSurfacesManagerOfTheFirstCY6)
{
    cControllersFormBackend* const controllers = OpenControllers();
    ASSERT_NE(controllers, nullptr);
    ASSERT_NE(controllers->GetIPCtlrManager(), nullptr);
    EXPECT_FALSE(controllers->IsSimulatorFormBuilt());
    ASSERT_TRUE(Press("controllersTab3"));
    QQuickItem* const form = Shown("ipCtlrSimulatorForm");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(controllers->IsSimulatorFormBuilt());
    cIPCtlrSimulatorForm* const simulator = controllers->GetSimulatorFormBackend();
    EXPECT_EQ(form->property("backend").value<QObject*>(), static_cast<QObject*>(simulator));
    // The manager's first tick shows the first CY6; the page then shows its simulated controller.
    ASSERT_NE(Shown("simCY6Page"), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return simulator->GetLinkedModel() == int(CY6_CONTROLLER) && !simulator->IsWaitingForBuilder(); }));
    ASSERT_TRUE(BuilderIdle());
    ListenToKey("Surface CY6 Manager 01", 0x100B);
    ASSERT_TRUE(BuilderIdle());

    QQuickItem* const key = Shown("simStrip0Upper");
    ASSERT_NE(key, nullptr);
    const QPoint centre = key->mapToScene(QPointF(key->width() / 2, key->height() / 2)).toPoint();
    QTest::mousePress(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_TRUE(Heard(0x100B, 1));
    Shot("setup-controllers-simulator.png");
    QTest::mouseRelease(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_TRUE(Heard(0x100B, 0));
    EXPECT_NE(Shown("simStrip5Screen"), nullptr);
    EXPECT_NE(Shown("simViewKey"), nullptr);
}

TEST_F(cControllersSetupPagesGuiTest, WithoutTheSimulatorPermissionTheKeysAreBlocked)
{
    cControllersFormBackend* const controllers = OpenControllers();
    ASSERT_NE(controllers, nullptr);
    ASSERT_TRUE(Press("controllersTab3"));
    QQuickItem* const key = Shown("simStrip0Upper");
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return key->isEnabled(); }));
    SetSimulatorPermission(false);
    EXPECT_TRUE(WaitUntil([&] { return !key->isEnabled(); }));
    EXPECT_FALSE(controllers->GetSimulatorFormBackend()->IsSimulatorAllowed());
    SetSimulatorPermission(true);
    EXPECT_TRUE(WaitUntil([&] { return key->isEnabled(); }));
}
TEST_F(cControllersSetupPagesGuiTest, TheAdvancedPageDrawsTheFirstCY6AndItsKeysInTheirColours)
{
    cControllersFormBackend* const controllers = OpenControllers();
    ASSERT_NE(controllers, nullptr);
    cIPCtlrUIManager* const manager = controllers->GetIPCtlrManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(Press("controllersTab2"));
    QQuickItem* const form = Shown("ipCtlrAdvancedForm");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->property("backend").value<QObject*>(), static_cast<QObject*>(controllers->GetAdvancedFormBackend()));
    ASSERT_TRUE(WaitUntil([&] {
        return manager->AreLinksMade() && manager->GetCurrentSettings() != nullptr &&
               manager->GetCurrentSettings()->GetType() == CY6_CONTROLLER;
    }));
    ASSERT_TRUE(BuilderIdle());
    QQuickItem* const header = Shown("advStrip0Header");
    ASSERT_NE(header, nullptr) << "model " << form->property("model").toInt() << ", widget "
                               << (form->property("widget").value<QObject*>() != nullptr) << ", page status "
                               << (Named(form, "ipCtlrAdvancedPage") != nullptr
                                       ? Named(form, "ipCtlrAdvancedPage")->property("status").toInt()
                                       : -1);
    QQuickItem* const upper = Shown("advStrip0Control0");
    ASSERT_NE(upper, nullptr);

    // Through the manager to the in-process surface and back to the page.
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, sChannelStripKey{INPUT_CHANNEL, 0}, RGB_LED_RED);
    manager->SetSoftSwitchAndLEDSetting(0, 0, &mute);
    EXPECT_TRUE(WaitUntil([&] {
        return upper->property("color").value<QColor>() == cIPCtlrUIUtility::GetQColour(RGB_LED_RED);
    }));
    const qreal collapsed = upper->width();
    ASSERT_TRUE(Press("advStrip0Header"));
    EXPECT_TRUE(WaitUntil([&] { return upper->width() > collapsed; }));
    EXPECT_NE(Shown("advUtilityControl6"), nullptr);
    EXPECT_NE(Shown("ipCtlrAdvancedLayer1"), nullptr);
    Shot("setup-controllers-advanced.png");
}

TEST_F(cControllersSetupPagesGuiTest, AFoundUnitIsGivenToASlotFromTheAddDevicePopupAndFreedAgain)
{
    cControllersFormBackend* const controllers = OpenControllers();
    ASSERT_NE(controllers, nullptr);
    ASSERT_NE(Shown("ipCtlrDeviceManagerForm"), nullptr);
    ASSERT_TRUE(Press("deviceManagerType1"));
    cIPCtlrAvailableUnitsList* const units = controllers->availableUnits(CY6_CONTROLLER);
    ASSERT_NE(units, nullptr);
    {
        const QByteArray announcement("JV_UFV2\0CY 6 Find\0Stage Left\0\0", 30);
        QUdpSocket sender;
        ASSERT_TRUE(sender.bind(QHostAddress(QStringLiteral("127.0.0.3")), 0));
        ASSERT_EQ(sender.writeDatagram(announcement, QHostAddress(QHostAddress::LocalHost),
                                       nUnitFinderDatagram::kAnnouncementPort),
                  announcement.size());
    }
    ASSERT_TRUE(WaitUntil([&] { return units->GetUnits()->count() == 1; }));
    auto* const status = qobject_cast<cIPCtlrStatusManager*>(controllers->GetIPCtlrStatusManager());
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return status->IsPeerFound(); }));

    ASSERT_TRUE(Press("deviceManagerAdd2"));
    ASSERT_NE(Shown("addDevicePopupContent"), nullptr);
    ASSERT_NE(Shown("addDeviceUnit0"), nullptr);
    Shot("setup-controllers-add-device.png");
    ASSERT_TRUE(Press("addDeviceUnit0"));
    // Through the surface's holder and back as the slot's status.
    EXPECT_TRUE(WaitUntil([&] { return status->getIndexOfIPControllerName(CY6_CONTROLLER, "Stage Left") == 2; }));
    QQuickItem* const name = Shown("deviceManagerName2");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return name->property("text").toString() == "Stage Left"; }));
    Shot("setup-controllers-device-manager.png");
    ASSERT_TRUE(Press("deviceManagerRemove2"));
    EXPECT_TRUE(WaitUntil([&] { return status->getIndexOfIPControllerName(CY6_CONTROLLER, "Stage Left") < 0; }));
    EXPECT_TRUE(WaitUntil([&] { return name->property("text").toString() == "Empty"; }));
}

} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
