// The Audio tab's "SIP" page in the editor's window in a real X server, reached as a user reaches
// it: an offline run, then Setup, Audio and "SIP" by real mouse clicks. Switching SIP on asks first
// and "No" changes nothing; "Yes" reaches the engine's "DCA Levels and Mutes", and off needs no
// question. The PAFL bus used for SIP steps between 1 and 2 (a peer's choice shows too), and while it is not the surface's the
// red mismatch shows; the west panel is framed "SIP Enabled" only while SIP is on with the surface's
// bus. A channel's switch makes it SIP-safe on the engine; the tabs list inputs, FX
// returns and groups. Checked on screenshots.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UISIPSettings.h"
#include "Editor/Application.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/Audio/AudioFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/SIP/SIPFormBackend.h"
#include "TouchScreen/Forms/Setup/Control/ControlFormBackend.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QQuickItem>

namespace
{
using nEditorWindowItems::Named;

template <class F>
int Engine(F read)
{
    cSyscallMessagesPollLocker pollLock;
    const UWORD handle = gRegistryRouter->GetHandle(cDCALevelsAndMutes::kName);
    const auto* const dca =
        dynamic_cast<const cDCALevelsAndMutes*>(handle == kNoHandle ? nullptr : gRegistryRouter->GetObject(handle));
    return dca != nullptr ? read(*dca) : -1;
}

int EngineSIPState()
{
    return Engine([](const cDCALevelsAndMutes& dca) { return int(dca.GetSoloInPlaceState()); });
}

int EngineSIPPAFLNumber()
{
    return Engine([](const cDCALevelsAndMutes& dca) { return int(dca.GetSoloInPlacePAFLNumber()); });
}

class cSetupSIPTest : public cSetupPagesTest
{
protected:
    // A real click on an item of a pop-up, which shows in the window's overlay: the pointer comes to
    // it first, as the overlay takes a press only then.
    ::testing::AssertionResult PressInPopup(const char* name)
    {
        QQuickItem* item = nullptr;
        if (!WaitUntil([&] {
                item = Named(mScreen->window()->contentItem(), QString::fromLatin1(name));
                return item != nullptr && item->isVisible() && item->width() > 0 && item->isEnabled();
            }))
        {
            return ::testing::AssertionFailure() << name << " does not show enabled";
        }
        nEditorWindowItems::ClickWithThePointerThere(Window(), item, 20);
        return ::testing::AssertionSuccess();
    }
    // The question's answer; the first press after it opens goes to the overlay (the title).
    ::testing::AssertionResult Answer(const char* button)
    {
        const ::testing::AssertionResult title = PressInPopup("sipEnableQuestionTitle");
        return title ? PressInPopup(button) : title;
    }
};

TEST_F(cSetupSIPTest, SIPIsSwitchedOnOnlyAfterTheQuestionAndTheSafesAndBusReachTheEngine)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("setupTab1"));
    cAudioFormBackend* const audio = mLeft->GetSetupFormBackend()->GetAudioFormBackend();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->IsSIPBuilt());
    ASSERT_TRUE(Press("audioTab1"));
    QQuickItem* const page = Shown("sipScreen");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(audio->IsSIPBuilt());
    cSIPFormBackend* const form = audio->GetSIPFormBackend();
    EXPECT_EQ(page->property("backend").value<QObject*>(), static_cast<QObject*>(form));
    auto* const settings = qobject_cast<cUISIPSettings*>(cUIManagerHolder::Instance()->sipSettings());
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(WaitUntil([] { return EngineSIPState() == 0; }));
    for (const char* tab : {"sipSafeTab0", "sipSafeTab1", "sipSafeTab2"})
    {
        EXPECT_NE(Shown(tab), nullptr) << tab;
    }
    EXPECT_EQ(Named(mScreen, "sipStateButton")->property("text").toString(), QStringLiteral("SIP Disabled"));
    EXPECT_FALSE(Named(mScreen, "sipPAFLMismatch")->isVisible());
    // The bus shows as a user counts it, from 1; a peer's choice of the second comes back to the page.
    EXPECT_EQ(Named(mScreen, "sipPAFLNumber Value")->property("text").toString(), QStringLiteral("1"));
    {
        cQtSignalSlotContinuousControllerDriver peer("Watcher SIP PAFL Number", 0, 1, false, 50, nullptr);
        peer.Link((nDiscoveryPrefixes::StageBox() + cDCALevelsAndMutes::kName).c_str(),
                  cDCALevelsAndMutes::SOLO_IN_PLACE_PAFL_NUMBER, 0, true);
        ASSERT_TRUE(BuilderSettled());
        ASSERT_TRUE(WaitUntil([] { return EngineSIPPAFLNumber() == 0; }));
        peer.setNetworkValue(1);
        EXPECT_TRUE(WaitUntil([] { return EngineSIPPAFLNumber() == 1; })) << EngineSIPPAFLNumber();
        EXPECT_TRUE(WaitUntil([&] {
            return Named(mScreen, "sipPAFLNumber Value")->property("text").toString() == QLatin1String("2");
        })) << Named(mScreen, "sipPAFLNumber Value")->property("text").toString().toStdString();
        EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "sipPAFLMismatch")->isVisible(); }));
        peer.setNetworkValue(0);
        EXPECT_TRUE(WaitUntil([&] {
            return Named(mScreen, "sipPAFLNumber Value")->property("text").toString() == QLatin1String("1");
        }));
        peer.DestroyDriver();
    }
    // The west panel's frame marks solo in place as active on each screen.
    QQuickItem* const sipFrame = Named(mScreen, "sipEnabledFrame");
    ASSERT_NE(sipFrame, nullptr);
    EXPECT_FALSE(sipFrame->isVisible());
    Shot("setup-audio-sip.png");

    // On asks first; "No" leaves it off.
    QObject* const question = page->findChild<QObject*>("sipEnableQuestion");
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(Press("sipStateButton"));
    ASSERT_TRUE(WaitUntil([&] { return question->property("opened").toBool(); }));
    Shot("setup-audio-sip-question.png");
    ASSERT_TRUE(Answer("sipEnableQuestionNo"));
    ASSERT_TRUE(WaitUntil([&] { return !question->property("visible").toBool(); }));
    QTest::qWait(200);
    EXPECT_EQ(EngineSIPState(), 0);
    EXPECT_EQ(settings->GetSIPStateDriver()->GetIntegerValue(), 0);
    // "Yes" switches it on at the engine.
    ASSERT_TRUE(Press("sipStateButton"));
    ASSERT_TRUE(WaitUntil([&] { return question->property("opened").toBool(); }));
    ASSERT_TRUE(Answer("sipEnableQuestionYes"));
    EXPECT_TRUE(WaitUntil([] { return EngineSIPState() == 1; })) << EngineSIPState();
    EXPECT_TRUE(WaitUntil([&] {
        return Named(mScreen, "sipStateButton")->property("text").toString() == QLatin1String("SIP Enabled");
    }));
    EXPECT_TRUE(WaitUntil([&] { return sipFrame->isVisible(); }));
    // On the PAFL bus the surface does not use, it is not active.
    ASSERT_TRUE(Press("sipPAFLNumber Up"));
    EXPECT_TRUE(WaitUntil([] { return EngineSIPPAFLNumber() == 1; }));
    EXPECT_TRUE(WaitUntil([&] { return !sipFrame->isVisible(); }));
    ASSERT_TRUE(Press("sipPAFLNumber Down"));
    EXPECT_TRUE(WaitUntil([] { return EngineSIPPAFLNumber() == 0; }));
    EXPECT_TRUE(WaitUntil([&] { return sipFrame->isVisible(); }));
    Shot("setup-audio-sip-enabled.png");
    // Off needs no question.
    ASSERT_TRUE(Press("sipStateButton"));
    EXPECT_TRUE(WaitUntil([] { return EngineSIPState() == 0; }));
    EXPECT_FALSE(question->property("opened").toBool());
    EXPECT_TRUE(WaitUntil([&] { return !sipFrame->isVisible(); }));

    // PAFL 2 for SIP: not the surface's bus, so the mismatch shows; back to 1 and it goes.
    ASSERT_EQ(settings->GetSurfacePAFLNumber(), 0);
    ASSERT_TRUE(Press("sipPAFLNumber Up"));
    EXPECT_TRUE(WaitUntil([] { return EngineSIPPAFLNumber() == 1; })) << EngineSIPPAFLNumber();
    EXPECT_EQ(Named(mScreen, "sipPAFLNumber Value")->property("text").toString(), QStringLiteral("2"));
    EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "sipPAFLMismatch")->isVisible(); }));
    // Held at the second bus.
    ASSERT_TRUE(Press("sipPAFLNumber Up"));
    QTest::qWait(200);
    EXPECT_EQ(settings->GetSIPPAFLNumberDriver()->GetNetworkValue(), 1);
    Shot("setup-audio-sip-mismatch.png");
    ASSERT_TRUE(Press("sipPAFLNumber Down"));
    EXPECT_TRUE(WaitUntil([] { return EngineSIPPAFLNumber() == 0; }));
    EXPECT_TRUE(WaitUntil([&] { return !Named(mScreen, "sipPAFLMismatch")->isVisible(); }));

    // The first input's switch makes it SIP-safe, as the engine then reports it.
    QQmlObjectListModel<cChannel>* const inputs = form->GetChannelListModel();
    ASSERT_NE(inputs, nullptr);
    ASSERT_GT(inputs->count(), 0);
    cChannel* const first = inputs->at(0);
    const bool safe = first->IsSIPSafe();
    const QString name = QStringLiteral("sipSafe%1").arg(first->GetChannelNumber());
    ASSERT_TRUE(Press(name.toUtf8().constData()));
    EXPECT_TRUE(WaitUntil([&] { return first->IsSIPSafe() == !safe; }));
    EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, name)->property("checked").toBool() == !safe; }));
    // The groups' tab shows the groups' list.
    ASSERT_TRUE(Press("sipSafeTab2"));
    EXPECT_TRUE(WaitUntil([&] { return form->GetTabId() == 2; }));
    Shot("setup-audio-sip-groups.png");
}

// "SoftKey Setup" on the right screen's SIP page opens the right screen's soft-key set-up; the left
// screen, left on its Audio tab, stays there.
TEST_F(cSetupSIPTest, SoftKeySetupOpensOnThePagesOwnScreen)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("setupTab1"));
    cSetupFormBackend* const leftSetup = mLeft->GetSetupFormBackend();
    ASSERT_TRUE(WaitUntil([&] { return CurrentTabId(leftSetup->GetTabModel()) == cSetupFormBackend::AUDIO; }));

    cUserInterfaceDialog* const rightDialog = cApplication::Instance()->GetRightUserInterfaceDialog();
    ASSERT_NE(rightDialog, nullptr);
    QQuickItem* const right = nEditorWindowItems::Item(Window(), "rightScreenPage");
    ASSERT_NE(right, nullptr);
    mScreen = right;
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("setupTab1"));
    ASSERT_TRUE(Press("audioTab1"));
    ASSERT_NE(Shown("sipScreen"), nullptr);
    cSetupFormBackend* const rightSetup = rightDialog->GetSetupFormBackend();
    ASSERT_NE(rightSetup, leftSetup);
    ASSERT_TRUE(Press("sipSoftKeySetupButton"));
    EXPECT_TRUE(WaitUntil([&] { return CurrentTabId(rightSetup->GetTabModel()) == cSetupFormBackend::CONTROL; }));
    EXPECT_TRUE(WaitUntil([&] {
        return CurrentTabId(rightSetup->GetControlFormBackend()->GetTabModel()) == cControlFormBackend::SOFTKEYS;
    }));
    EXPECT_NE(Shown("softKeysSetupForm"), nullptr);
    Shot("setup-audio-sip-softkeys-right.png");
    EXPECT_EQ(CurrentTabId(leftSetup->GetTabModel()), cSetupFormBackend::AUDIO);
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
