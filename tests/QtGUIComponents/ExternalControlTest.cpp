// The screens' external controls: each names its rotary, reverse-links its LED driver by name to a
// probe standing for the surface's screen LED on a real registry and system builder, and lights
// the LED while the screen's external-controller manager holds a widget; QML's connect calls leave
// that alone. An unknown position makes no net object and says so. The holder makes one per screen
// at its login beside the in-process engine and lets them go at its unload.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/ExternalControl.h"
#include "QtGUIComponents/Drivers/DriverQmlTypes.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/QtGUIComponents/Drivers/DriverTestSupport.h"
#include "tests/QtGUIComponents/ProbeEngineParameters.h"

#include "JVNet/Core/SystemBuilder.h"

#include <QApplication>
#include <QJSValue>
#include <QPointer>
#include <QStandardPaths>

#include <memory>

namespace
{
// The screen's dialog hosts widgets: every test of this binary runs in one widget application.
class cWidgetApplication : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr)
        {
            static int argc = 1;
            static char name[] = "OstrandSmallBackEndsTest";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
        QStandardPaths::setTestModeEnabled(true);
        // The value types the drivers' signals carry, as the program registers them.
        nDriverQmlTypes::Register();
    }
};
::testing::Environment* const kWidgetApplication = ::testing::AddGlobalTestEnvironment(new cWidgetApplication);

// A control as the manager binds one: it hears its binding through these slots.
class cBoundControl : public QObject
{
    Q_OBJECT
public slots:
    void ConnectedToExternalControl() { ++mConnected; }
    void DisconnectedFromExternalControl() { ++mDisconnected; }

public:
    int mConnected = 0;
    int mDisconnected = 0;
};

class cExternalControlTest : public cDriverTest
{
protected:
    void SetUp() override
    {
        cDriverTest::SetUp();
        gSystemBuilder->SetRetryTimeLimit(0);
        mLED = std::make_unique<cProbeSwitch>(cExternalControl::kLeftLEDObject);
        cUIManagerHolder::CreateInstance();
        mDialog = new cUserInterfaceDialog(nTouchScreen::Left, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
        Settle();
    }
    void TearDown() override
    {
        mDialog->DestroyDrivers();
        delete mDialog;
        Settle();
        cUIManagerHolder::DeleteInstance();
        mLED.reset();
        cDriverTest::TearDown();
    }
    // The screen's manager holds a widget as its base binds one (the touch screen's own manager
    // binds nothing in this program).
    void Bind(QObject* control)
    {
        mDialog->GetExternalControllerManager()->cExternalControllerManagerBase::ConnectWidget(
            control, "Probe Bound Control", 0x1000, 0, cExternalControllerManagerBase::ABSOLUTE_CONTROL);
        Settle();
    }

    std::unique_ptr<cProbeSwitch> mLED;
    cUserInterfaceDialog* mDialog = nullptr;
};

TEST_F(cExternalControlTest, TheLEDFollowsTheScreensManagerAndQMLsConnectCallsLeaveItAlone)
{
    cExternalControl control(nTouchScreen::Left, nullptr);
    EXPECT_EQ(control.netObjectName(), QStringLiteral("Left External Control"));
    EXPECT_EQ(control.GetLEDDriver()->netObjectName(), QStringLiteral("Left External Control LED Driver"));
    EXPECT_EQ(control.GetLEDDriver()->parent(), &control);
    EXPECT_EQ(control.GetMinimumValue(), 0);
    EXPECT_EQ(control.GetMaximumValue(), 0xFFFF);
    mLED->mSwitch = 1;
    Settle();
    // Linked with the current value sent: the LED shows the manager, which holds nothing.
    EXPECT_FALSE(control.GetLEDDriver()->GetValue());
    EXPECT_EQ(mLED->mSwitch, 0);

    cBoundControl bound;
    Bind(&bound);
    EXPECT_TRUE(control.GetLEDDriver()->GetValue());
    EXPECT_EQ(mLED->mSwitch, 1);

    control.connectControl(100, 0, 200, false, QJSValue());
    control.connectDeltaControl(100, 0, 200, true, QJSValue());
    control.disconnectControl();
    control.updateLED();
    Settle();
    EXPECT_TRUE(control.GetLEDDriver()->GetValue());
    EXPECT_EQ(mLED->mSwitch, 1);

    mDialog->GetExternalControllerManager()->DisconnectWidget(&bound);
    Settle();
    EXPECT_FALSE(control.GetLEDDriver()->GetValue());
    EXPECT_EQ(mLED->mSwitch, 0);

    // Destroyed, it touches no driver any more; a second time is harmless.
    control.DestroyDrivers();
    control.DestroyDrivers();
    EXPECT_TRUE(control.IsDestroyed());
    EXPECT_EQ(control.GetObjectName(), nullptr);
    EXPECT_EQ(control.GetLEDDriver()->GetObjectName(), nullptr);
    Bind(&bound);
    EXPECT_FALSE(control.GetLEDDriver()->GetValue());
}

TEST_F(cExternalControlTest, TheRightScreenWithoutADialogIsDarkAndAnUnknownPositionMakesNoNetObject)
{
    cProbeSwitch right(cExternalControl::kRightLEDObject);
    cExternalControl control(nTouchScreen::Right, nullptr);
    EXPECT_EQ(control.netObjectName(), QStringLiteral("Right External Control"));
    EXPECT_EQ(control.GetLEDDriver()->netObjectName(), QStringLiteral("Right External Control LED Driver"));
    Settle();
    EXPECT_FALSE(control.GetLEDDriver()->GetValue());
    // The left screen's binding is not the right one's.
    cBoundControl bound;
    Bind(&bound);
    control.updateLED();
    EXPECT_FALSE(control.GetLEDDriver()->GetValue());
    control.DestroyDrivers();

    cExternalControl unknown(nTouchScreen::ePosition(5), nullptr);
    EXPECT_EQ(unknown.GetObjectName(), nullptr);
    EXPECT_EQ(unknown.GetLEDDriver()->GetObjectName(), nullptr);
    EXPECT_EQ(mErrors.Count("External control for unknown screen position 5"), 1);
    unknown.updateLED();
    EXPECT_FALSE(unknown.GetLEDDriver()->GetValue());
}
class cExternalControlHolderTest : public cHolderChannelsFixture
{
};

TEST_F(cExternalControlHolderTest, TheHolderMakesOneControlPerScreenAtLoginAndLetsThemGoAtTheUnload)
{
    auto* const left = qobject_cast<cExternalControl*>(mHolder->externalControl(nTouchScreen::Left));
    auto* const right = qobject_cast<cExternalControl*>(mHolder->externalControl(nTouchScreen::Right));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->GetPosition(), nTouchScreen::Left);
    EXPECT_EQ(right->GetPosition(), nTouchScreen::Right);
    EXPECT_EQ(left->netObjectName(), QStringLiteral("Left External Control"));
    EXPECT_EQ(mHolder->externalControl(nTouchScreen::Left), left) << "made once";
    EXPECT_EQ(mHolder->property("leftExternalControl").value<QObject*>(), left);
    EXPECT_EQ(mHolder->property("rightExternalControl").value<QObject*>(), right);
    EXPECT_EQ(mHolder->externalControl(2), nullptr);
    EXPECT_EQ(mHolder->externalControl(-1), nullptr);

    QPointer<cExternalControl> gone = left;
    mHolder->UnloadAll();
    Settle();
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(mHolder->externalControl(nTouchScreen::Left), nullptr);
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(nVXBoxTest::FindLocal("Left External Control"), nullptr);
    EXPECT_EQ(nVXBoxTest::FindLocal("Right External Control LED Driver"), nullptr);
}
} // namespace

#include "ExternalControlTest.moc"
