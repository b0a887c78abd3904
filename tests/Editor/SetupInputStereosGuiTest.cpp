// The Input Stereos page in the editor's window in a real X server, reached as a user reaches it:
// an offline run, then Setup, Config and "Input Stereos" by real mouse clicks. A pair pressed to
// stereo, Apply and Yes reach the in-process engine's input configuration; the page then shows the
// engine's new configuration with nothing left to apply, also when pressed as soon as the page lets
// the user after a mixer reconfiguration, and when the system turns busy while the user is asked to
// confirm (the apply then goes once it is idle). Without the CONFIG permission its buttons
// and the mixer configuration page's controls grey out. Checked on screenshots.
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/VXIdentification.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/Config/ConfigFormBackend.h"
#include "TouchScreen/Forms/Setup/Config/StereoConfigFormBackend.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/BuilderSettled.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/EnginePeerProcess.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QTest>

#include <functional>

namespace
{
using nEditorWindowItems::Named;

// The engine's own input configuration, read from its identification object.
sInputConfigurationSettings EngineInputs()
{
    cSyscallMessagesPollLocker pollLock;
    const UWORD handle = gRegistryRouter->GetHandle(cVXIdentification::kName);
    const auto* const identification =
        dynamic_cast<const cVXIdentification*>(handle == kNoHandle ? nullptr : gRegistryRouter->GetObject(handle));
    return identification != nullptr ? identification->GetInputStereoConfiguration() : sInputConfigurationSettings();
}

// The engine's mixer configuration, likewise.
sMixerConfigurationSettings EngineMixer()
{
    cSyscallMessagesPollLocker pollLock;
    const UWORD handle = gRegistryRouter->GetHandle(cVXIdentification::kName);
    const auto* const identification =
        dynamic_cast<const cVXIdentification*>(handle == kNoHandle ? nullptr : gRegistryRouter->GetObject(handle));
    return identification != nullptr ? identification->GetMixerConfiguration() : sMixerConfigurationSettings();
}

// The input configuration the touch screen's stage-box discovery object, a subscriber of the
// engine's parameter, has heard of.
sInputConfigurationSettings HeardInputs()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    const auto* const stageBox = dynamic_cast<const cStageBoxDiscoveryObjectBase*>(
        discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr);
    return stageBox != nullptr ? stageBox->GetInputConfiguration() : sInputConfigurationSettings();
}

class cSetupInputStereosTest : public cSetupPagesTest
{
protected:
    // On the mixer configuration page: the stereo groups one up or down, applied and confirmed, and
    // the builder's relinking waited for unless the test goes on at once as a quick user would.
    void Reconfigure(const char* button, int groupsBy, bool settle = true)
    {
        ASSERT_TRUE(Press("configTab0"));
        ASSERT_NE(Shown("mixerConfigScreen"), nullptr);
        const sMixerConfigurationSettings before = EngineMixer();
        ASSERT_TRUE(Press(button));
        ASSERT_TRUE(Press("Mixer Config Apply Button"));
        QObject* const confirm = Named(mScreen, "mixerConfigScreen")->findChild<QObject*>("mixerConfigConfirm");
        ASSERT_NE(confirm, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return confirm->property("opened").toBool(); }));
        ASSERT_TRUE(QMetaObject::invokeMethod(confirm->findChild<QObject*>("mixerConfigConfirmYes"), "clicked"));
        ASSERT_TRUE(WaitUntil([&] {
            return EngineMixer().mNumberOfStereoGroups == before.mNumberOfStereoGroups + groupsBy;
        }, nEditorWindowItems::kOfflineStartTimeOutMilliseconds));
        if (settle)
        {
            ASSERT_TRUE(BuilderSettled());
        }
    }
    // Presses the page's Apply and answers the question with Yes, after whatever happens while the
    // question is open.
    void ApplyAndConfirm(QQuickItem* page, const std::function<void()>& whileAsked = {})
    {
        ASSERT_TRUE(Press("Input Stereo Config Apply Button"));
        QObject* const confirm = page->findChild<QObject*>("stereoConfigConfirm");
        ASSERT_NE(confirm, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return confirm->property("opened").toBool(); }));
        if (whileAsked)
        {
            whileAsked();
        }
        ASSERT_TRUE(QMetaObject::invokeMethod(confirm->findChild<QObject*>("stereoConfigConfirmYes"), "clicked"));
    }
    // A real click at the named item as soon as it shows enabled, as a user presses, without waiting
    // for the links being made.
    ::testing::AssertionResult TouchAtOnce(const char* name)
    {
        QQuickItem* item = nullptr;
        if (!WaitUntil([&] {
                item = Named(mScreen, name);
                return item != nullptr && item->isVisible() && item->width() > 0 && item->isEnabled();
            }, nEditorWindowItems::kOfflineStartTimeOutMilliseconds))
        {
            return ::testing::AssertionFailure() << name << " does not show enabled";
        }
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        return ::testing::AssertionSuccess();
    }
};

TEST_F(cSetupInputStereosTest, APairPressedToStereoAndAppliedReachesTheEngine)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("setupTab2"));
    ASSERT_TRUE(Press("configTab1"));
    QQuickItem* const page = Shown("stereoConfigForm");
    ASSERT_NE(page, nullptr);
    cConfigFormBackend* const config = mLeft->GetSetupFormBackend()->GetConfigFormBackend();
    cStereoConfigFormBackend* const stereo = config->GetStereoConfigFormBackend();
    EXPECT_EQ(page->property("backend").value<QObject*>(), static_cast<QObject*>(stereo));

    // Inputs 3/4 (pair 1) as the engine has them: mono.
    const sInputConfigurationSettings before = EngineInputs();
    ASSERT_FALSE(before.mIsStereo[1]);
    QQuickItem* const pair = Shown("Input 3 4Stereo Status Button");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->property("text").toString(), QStringLiteral("Mono"));
    EXPECT_FALSE(Named(mScreen, "Input Stereo Config Apply Button")->isEnabled());
    ASSERT_TRUE(Press("Input 3 4Stereo Status Button"));
    ASSERT_TRUE(WaitUntil([&] { return pair->property("text").toString() == QLatin1String("Stereo"); }));
    EXPECT_TRUE(stereo->IsDirty());

    // Apply asks first; Yes sends it.
    ASSERT_TRUE(Press("Input Stereo Config Apply Button"));
    QObject* const confirm = page->findChild<QObject*>("stereoConfigConfirm");
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return confirm->property("opened").toBool(); }));
    EXPECT_EQ(confirm->property("title").toString(), QStringLiteral("Input Reconfiguration"));
    EXPECT_EQ(confirm->property("text").toString(), QStringLiteral("Apply selected input configuration.\nContinue?"));
    Shot("setup-config-input-stereos-confirm.png");
    ASSERT_TRUE(QMetaObject::invokeMethod(confirm->findChild<QObject*>("stereoConfigConfirmYes"), "clicked"));
    ASSERT_TRUE(WaitUntil([&] { return EngineInputs().mIsStereo[1]; }));
    // Only that pair changed on the engine, and the page shows what it now has.
    sInputConfigurationSettings wanted = before;
    wanted.mIsStereo[1] = true;
    EXPECT_TRUE(EngineInputs() == wanted);
    ASSERT_TRUE(WaitUntil([&] { return !stereo->IsDirty() && stereo->GetEditedConfiguration() == wanted; }));
    EXPECT_EQ(pair->property("text").toString(), QStringLiteral("Stereo"));
    Shot("setup-config-input-stereos.png");

    // Without the CONFIG permission the buttons grey out.
    cUIUserProfileManager* const profiles = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    profiles->SetCurrentUserPermission(nPermissions::CONFIG, false);
    EXPECT_TRUE(WaitUntil([&] { return !pair->isEnabled(); }));
    profiles->SetCurrentUserPermission(nPermissions::CONFIG, true);
    EXPECT_TRUE(WaitUntil([&] { return pair->isEnabled(); }));

    // The mixer configuration page's controls likewise.
    ASSERT_TRUE(Press("configTab0"));
    QQuickItem* const up = Shown("Mixer Config Group Stereo Up");
    ASSERT_NE(up, nullptr);
    QQuickItem* const combined = Shown("Mixer Config Combined Button");
    ASSERT_NE(combined, nullptr);
    EXPECT_TRUE(up->isEnabled());
    profiles->SetCurrentUserPermission(nPermissions::CONFIG, false);
    EXPECT_TRUE(WaitUntil([&] { return !up->isEnabled() && !combined->isEnabled(); }));
    Shot("setup-config-mixer-config-no-permission.png");
    profiles->SetCurrentUserPermission(nPermissions::CONFIG, true);
    EXPECT_TRUE(WaitUntil([&] { return up->isEnabled() && combined->isEnabled(); }));
}
TEST_F(cSetupInputStereosTest, APairAppliedAfterAMixerReconfigurationStillReachesTheEnginesSubscribers)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    // A peer over the network follows the engine's input configuration, as a second console does.
    const UWORD inputsParameter = cVXIdentification::INPUT_STEREO_CONFIGURATION_PARAMETER;
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    ASSERT_TRUE(peer.Watch(cVXIdentification::kName, {inputsParameter})) << peer.Dump();
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("setupTab2"));
    // The page has been open before, as a user looks at it first.
    ASSERT_TRUE(Press("configTab1"));
    ASSERT_NE(Shown("stereoConfigForm"), nullptr);
    // A mixer reconfiguration, in the same run: one more stereo group, applied and confirmed.
    Reconfigure("Mixer Config Group Stereo Up", 1);
    ASSERT_FALSE(HasFatalFailure());

    // Then a pair on the Input Stereos page.
    ASSERT_TRUE(Press("configTab1"));
    QQuickItem* const page = Shown("stereoConfigForm");
    ASSERT_NE(page, nullptr);
    cStereoConfigFormBackend* const stereo =
        mLeft->GetSetupFormBackend()->GetConfigFormBackend()->GetStereoConfigFormBackend();
    const sInputConfigurationSettings before = EngineInputs();
    ASSERT_FALSE(before.mIsStereo[2]);
    ASSERT_TRUE(Press("Input 5 6Stereo Status Button"));
    ASSERT_TRUE(WaitUntil([&] { return stereo->IsDirty(); }));
    ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "Input Stereo Config Apply Button")->isEnabled(); }))
        << "Apply stays disabled";
    ApplyAndConfirm(page);
    ASSERT_FALSE(HasFatalFailure());
    sInputConfigurationSettings wanted = before;
    wanted.mIsStereo[2] = true;
    EXPECT_TRUE(WaitUntil([&] { return EngineInputs() == wanted; })) << "the engine did not take the pair";
    EXPECT_TRUE(WaitUntil([&] { return HeardInputs() == wanted; })) << "the touch screen did not hear of it";
    const auto peerHeard = [&] {
        const std::vector<QByteArray> got = peer.Got(cVXIdentification::kName, inputsParameter);
        return !got.empty() && got.back().size() >= 48 && got.back().at(2) == 1;
    };
    EXPECT_TRUE(WaitUntil(peerHeard)) << "the peer did not hear of it\n" << peer.Dump();
    EXPECT_TRUE(WaitUntil([&] { return !stereo->IsDirty() && stereo->GetEditedConfiguration() == wanted; }));
    EXPECT_EQ(Named(mScreen, "Input 5 6Stereo Status Button")->property("text").toString(), QStringLiteral("Stereo"));
}
// Two reconfigurations, each followed by a pair applied on the page, and the page not looked at
// before the first: each pair reaches the engine, the touch screen and a peer over the network.
TEST_F(cSetupInputStereosTest, PairsAppliedAfterEachOfTwoMixerReconfigurationsReachTheEnginesSubscribers)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    const UWORD inputsParameter = cVXIdentification::INPUT_STEREO_CONFIGURATION_PARAMETER;
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    ASSERT_TRUE(peer.Watch(cVXIdentification::kName, {inputsParameter})) << peer.Dump();
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("setupTab2"));
    struct sStep
    {
        const char* mButton;
        int mGroupsBy;
        const char* mPair;
        int mPairIndex;
    } const steps[] = {
        {"Mixer Config Group Stereo Up", 1, "Input 5 6Stereo Status Button", 2},
        {"Mixer Config Group Stereo Down", -1, "Input 7 8Stereo Status Button", 3},
    };
    for (const sStep& step : steps)
    {
        SCOPED_TRACE(step.mPair);
        Reconfigure(step.mButton, step.mGroupsBy);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Press("configTab1"));
        QQuickItem* const page = Shown("stereoConfigForm");
        ASSERT_NE(page, nullptr);
        cStereoConfigFormBackend* const stereo =
            mLeft->GetSetupFormBackend()->GetConfigFormBackend()->GetStereoConfigFormBackend();
        const sInputConfigurationSettings before = EngineInputs();
        ASSERT_FALSE(before.mIsStereo[step.mPairIndex]);
        const size_t heardBefore = peer.Got(cVXIdentification::kName, inputsParameter).size();
        ASSERT_TRUE(Press(step.mPair));
        ASSERT_TRUE(WaitUntil([&] { return stereo->IsDirty(); }));
        ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "Input Stereo Config Apply Button")->isEnabled(); }))
            << "Apply stays disabled";
        ApplyAndConfirm(page);
        ASSERT_FALSE(HasFatalFailure());
        sInputConfigurationSettings wanted = before;
        wanted.mIsStereo[step.mPairIndex] = true;
        EXPECT_TRUE(WaitUntil([&] { return EngineInputs() == wanted; })) << "the engine did not take the pair";
        EXPECT_TRUE(WaitUntil([&] { return HeardInputs() == wanted; })) << "the touch screen did not hear of it";
        EXPECT_TRUE(WaitUntil([&] {
            const std::vector<QByteArray> got = peer.Got(cVXIdentification::kName, inputsParameter);
            return got.size() > heardBefore && got.back().size() >= 48 && got.back().at(step.mPairIndex) == 1;
        })) << "the peer did not hear of it\n" << peer.Dump();
        EXPECT_TRUE(WaitUntil([&] { return !stereo->IsDirty() && stereo->GetEditedConfiguration() == wanted; }));
    }
}
// Right after a mixer reconfiguration, a pair pressed and applied as soon as the page lets the user,
// while the system may still turn busy from the reconfiguration: the pair reaches the engine and the
// touch screen, and the page shows the engine's configuration with nothing left to apply.
TEST_F(cSetupInputStereosTest, APairAppliedAsSoonAsThePageAllowsAfterAReconfigurationReachesTheEngine)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("setupTab2"));
    Reconfigure("Mixer Config Group Stereo Up", 1, false);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(TouchAtOnce("configTab1"));
    QQuickItem* const page = Shown("stereoConfigForm");
    ASSERT_NE(page, nullptr);
    cStereoConfigFormBackend* const stereo =
        mLeft->GetSetupFormBackend()->GetConfigFormBackend()->GetStereoConfigFormBackend();
    const sInputConfigurationSettings before = EngineInputs();
    ASSERT_FALSE(before.mIsStereo[2]);
    ASSERT_TRUE(TouchAtOnce("Input 5 6Stereo Status Button"));
    ASSERT_TRUE(WaitUntil([&] { return stereo->IsDirty(); }));
    ASSERT_TRUE(TouchAtOnce("Input Stereo Config Apply Button"));
    QObject* const confirm = page->findChild<QObject*>("stereoConfigConfirm");
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return confirm->property("opened").toBool(); }));
    ASSERT_TRUE(QMetaObject::invokeMethod(confirm->findChild<QObject*>("stereoConfigConfirmYes"), "clicked"));
    sInputConfigurationSettings wanted = before;
    wanted.mIsStereo[2] = true;
    EXPECT_TRUE(WaitUntil([&] { return EngineInputs() == wanted; }, nEditorWindowItems::kOfflineStartTimeOutMilliseconds))
        << "the engine did not take the pair";
    EXPECT_TRUE(WaitUntil([&] { return HeardInputs() == wanted; })) << "the touch screen did not hear of it";
    EXPECT_TRUE(WaitUntil([&] { return !stereo->IsDirty() && stereo->GetEditedConfiguration() == wanted; }));
}
// The system turns busy (another page's apply, a reconfiguration's relinking) while the user is asked
// to confirm: the Yes is not lost, the pair goes once the system is idle again.
TEST_F(cSetupInputStereosTest, AnApplyConfirmedWhileTheSystemTurnsBusyGoesOnceItIsIdle)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("setupTab2"));
    ASSERT_TRUE(Press("configTab1"));
    QQuickItem* const page = Shown("stereoConfigForm");
    ASSERT_NE(page, nullptr);
    cStereoConfigFormBackend* const stereo =
        mLeft->GetSetupFormBackend()->GetConfigFormBackend()->GetStereoConfigFormBackend();
    cSystemBusyStatusClient* const busy = cUIManagerHolder::Instance()->GetSystemBusyStatus();
    ASSERT_NE(busy, nullptr);
    const sInputConfigurationSettings before = EngineInputs();
    ASSERT_FALSE(before.mIsStereo[3]);
    ASSERT_TRUE(Press("Input 7 8Stereo Status Button"));
    ASSERT_TRUE(WaitUntil([&] { return stereo->IsDirty(); }));
    ApplyAndConfirm(page, [&] {
        busy->SetSystemBusy(true);
        ASSERT_TRUE(busy->IsSystemBusy());
    });
    ASSERT_FALSE(HasFatalFailure());
    // Nothing goes while busy: the edit stays pending and Apply dark.
    EXPECT_TRUE(busy->IsSystemBusy());
    EXPECT_TRUE(stereo->IsDirty());
    EXPECT_FALSE(Named(mScreen, "Input Stereo Config Apply Button")->isEnabled());
    EXPECT_FALSE(EngineInputs().mIsStereo[3]);
    sInputConfigurationSettings wanted = before;
    wanted.mIsStereo[3] = true;
    EXPECT_TRUE(WaitUntil([&] { return EngineInputs() == wanted; }, nEditorWindowItems::kOfflineStartTimeOutMilliseconds))
        << "the confirmed pair never reached the engine";
    EXPECT_TRUE(WaitUntil([&] { return HeardInputs() == wanted; })) << "the touch screen did not hear of it";
    EXPECT_TRUE(WaitUntil([&] { return !stereo->IsDirty() && stereo->GetEditedConfiguration() == wanted; }));
    EXPECT_EQ(Named(mScreen, "Input 7 8Stereo Status Button")->property("text").toString(), QStringLiteral("Stereo"));
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
