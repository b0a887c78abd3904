// The automatic mic mixer's setup form in the editor's window in a real X server, reached as a
// user reaches it: an offline run, Setup, Audio, "AMM", then the page's setup switch, all by real
// mouse clicks. Its mode, follow-fader and value controls, clicked and dragged where the user
// would, reach the in-process engine's "AutoMicMixer"; the engine's own changes (as a peer's would)
// come back; without the setup right the form is blocked. Checked by value on the engine and on
// grabbed frames of the form.
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/FaderWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/RotaryWidgetWithMask.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelControls.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMForm.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMSetupForm.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMValueWidget.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/OrbitalValueWidget.h"
#include "tests/Support/HostedFormPoints.h"
#include "tests/Editor/AMMPageFixture.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QQuickItem>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace
{
using nAMMEngine::SendByte;
using nAMMEngine::SendWord;
using nEditorWindowItems::Named;
typedef cUIAutoMicMixerManager tManager;

// What the engine's mixer holds of the common settings, read under the poll lock.
struct sEngineSettings
{
    bool mFound = false;
    UBYTE mMode = 0;
    UBYTE mFollowFader = 0;
    SWORD mHold = 0;
    SWORD mDepth = 0;
    UBYTE mAttenuation = 0;
    UWORD mHPF = 0;
    SWORD mPriority[4] = {};
};

sEngineSettings Engine()
{
    sEngineSettings engine;
    cSyscallMessagesPollLocker pollLock;
    const cAutoMicMixer* const mixer = nAMMEngine::Mixer();
    if (mixer == nullptr || mixer->GetShared().mMode == nullptr)
    {
        return engine;
    }
    const auto& shared = mixer->GetShared();
    engine.mFound = true;
    engine.mMode = *shared.mMode;
    engine.mFollowFader = *shared.mFollowFaderMode;
    engine.mHold = *shared.mHoldTime;
    engine.mDepth = *shared.mGateDepth;
    engine.mAttenuation = *shared.mAttenPerOpenMic;
    engine.mHPF = mixer->GetHPFFrequency();
    for (int k = 0; k < 4; ++k)
    {
        engine.mPriority[k] = shared.mPriorityLevel[k];
    }
    return engine;
}

class cSetupAMMSetupFormTest : public cAMMPageTest
{
protected:
    // Runs to the AMM tab in NOM mode.
    void OpenThePage()
    {
        OpenTheAMMTab();
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
        ASSERT_TRUE(WaitUntil([&] { return Engine().mFound; }));
        // NOM mode to begin with, whatever the kept settings held.
        ASSERT_TRUE(SendByte(cAutoMicMixer::MODE, 1));
        ASSERT_TRUE(WaitUntil([&] { return mForm->IsNOMMode(); }));
    }
    // Then turns setup on by a click.
    void OpenTheSetupForm()
    {
        OpenThePage();
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
        EXPECT_EQ(mForm->GetSetupPanel(), nullptr) << "made before its first use";
        ASSERT_TRUE(ClickOn(mForm->GetSetupSwitch()));
        ASSERT_TRUE(WaitUntil([&] { return mForm->GetSetupPanel() != nullptr && mForm->GetSetupPanel()->isVisible(); }));
        mSetup = mForm->GetSetupPanel();
        // The switch first, then its handler on the GUI thread.
        ASSERT_TRUE(WaitUntil([&] {
            return mSetup->GetNOMModeSwitch()->GetIsOn() && !mSetup->GetVIvezoveSwitch()->GetIsOn() &&
                   mSetup->GetChairPanel()->isVisibleTo(mSetup);
        }));
    }

    cAMMSetupForm* mSetup = nullptr;
};

TEST_F(cSetupAMMSetupFormTest, TheSetupSwitchOpensTheFormOnceAndItsModeSwitchesAlwaysShowOppositeStates)
{
    OpenTheSetupForm();
    if (HasFatalFailure())
    {
        return;
    }
    // In the bottom panel, where the strips were.
    EXPECT_EQ(mSetup->pos(), QPoint(0, 2));
    EXPECT_EQ(mSetup->parentWidget(), mForm->GetChannelControlsContainer()->parentWidget());
    EXPECT_FALSE(mForm->GetChannelControlsContainer()->isVisibleTo(mForm));
    EXPECT_EQ(mForm->GetHelpTag(), QStringLiteral("AMMSetupSubForm"));
    EXPECT_FALSE(mSetup->GetVIvezoveSwitch()->GetIsOn());
    EXPECT_TRUE(mSetup->GetChairPanel()->isVisibleTo(mSetup));
    EXPECT_TRUE(mSetup->GetNOMSettingsPanel()->isVisibleTo(mSetup));
    // The NOM attenuation list offers exactly its three steps.
    cTrelonListSelectionWidget* const list = mSetup->GetNOMAttenuationList();
    ASSERT_EQ(list->Count(), 3);
    const QStringList items{QStringLiteral("3 dB"), QStringLiteral("4.5 dB"), QStringLiteral("6 dB")};
    for (int k = 0; k < 3; ++k)
    {
        list->SetCurrentIndex(k);
        EXPECT_EQ(list->GetSelectedItemText(), items[k]);
    }
    const QImage nomShot = mSetup->grab().toImage();
    EXPECT_GT(nImageContent::DistinctColours(nomShot), 8);
    Keep(nomShot, QStringLiteral("setup-amm-setup-nom.png"));

    // Gain sharing on turns NOM off in the engine and hides the NOM and chair settings.
    ASSERT_TRUE(ClickOn(mSetup->GetVIvezoveSwitch()));
    ASSERT_TRUE(WaitUntil([&] { return Engine().mMode == 0; }));
    EXPECT_FALSE(mSetup->GetNOMModeSwitch()->GetIsOn());
    EXPECT_TRUE(mSetup->GetVIvezoveSwitch()->GetIsOn());
    EXPECT_FALSE(mSetup->GetChairPanel()->isVisibleTo(mSetup));
    EXPECT_FALSE(mSetup->GetNOMSettingsPanel()->isVisibleTo(mSetup));
    // The page's own record of the mode follows through the manager.
    EXPECT_TRUE(WaitUntil([&] { return !mForm->IsNOMMode() && mForm->GetVIvezoveLogo()->isVisibleTo(mForm); }));
    const QImage sharingShot = mSetup->grab().toImage();
    EXPECT_NE(sharingShot, nomShot);
    Keep(sharingShot, QStringLiteral("setup-amm-setup-sharing.png"));

    // NOM on by its own switch: the engine follows, gain sharing goes off, the panels come back.
    ASSERT_TRUE(ClickOn(mSetup->GetNOMModeSwitch()));
    ASSERT_TRUE(WaitUntil([&] { return Engine().mMode == 1; }));
    EXPECT_FALSE(mSetup->GetVIvezoveSwitch()->GetIsOn());
    EXPECT_TRUE(mSetup->GetChairPanel()->isVisibleTo(mSetup));

    // The engine's own change (as a peer's) comes back to both switches.
    ASSERT_TRUE(SendByte(cAutoMicMixer::MODE, 0));
    EXPECT_TRUE(WaitUntil([&] {
        return !mSetup->GetNOMModeSwitch()->GetIsOn() && mSetup->GetVIvezoveSwitch()->GetIsOn() &&
               !mSetup->GetChairPanel()->isVisibleTo(mSetup);
    }));
    ASSERT_TRUE(SendByte(cAutoMicMixer::MODE, 1));
    EXPECT_TRUE(WaitUntil([&] { return mSetup->GetNOMModeSwitch()->GetIsOn() && !mSetup->GetVIvezoveSwitch()->GetIsOn(); }));

    // Follow fader, both ways.
    const UBYTE follow = Engine().mFollowFader;
    ASSERT_TRUE(ClickOn(mSetup->GetFollowFaderSwitch()));
    ASSERT_TRUE(WaitUntil([&] { return Engine().mFollowFader != follow; }));
    ASSERT_TRUE(SendByte(cAutoMicMixer::FOLLOW_FADER_MODE, follow));
    EXPECT_TRUE(WaitUntil([&] { return mSetup->GetFollowFaderSwitch()->GetIsOn() == (follow != 0); }));

    // Setup off and on again shows the same form; a block press turns it off.
    ASSERT_TRUE(ClickOn(mForm->GetSetupSwitch()));
    ASSERT_TRUE(WaitUntil([&] { return !mSetup->isVisible() && mForm->GetChannelControlsContainer()->isVisible(); }));
    ASSERT_TRUE(ClickOn(mForm->GetSetupSwitch()));
    ASSERT_TRUE(WaitUntil([&] { return mSetup->isVisible(); }));
    EXPECT_EQ(mForm->GetSetupPanel(), mSetup);
}

// Calls a function once, the first time its object is hidden.
class cOnFirstHide : public QObject
{
public:
    explicit cOnFirstHide(std::function<void()> action) : mAction(std::move(action)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && mAction)
        {
            const std::function<void()> action = std::move(mAction);
            mAction = nullptr;
            action();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> mAction;
};

TEST_F(cSetupAMMSetupFormTest, AModeThatChangesAgainWhileTheFormFollowsTheLastOneIsNotWrittenBack)
{
    OpenTheSetupForm();
    if (HasFatalFailure())
    {
        return;
    }
    // The engine goes to gain sharing; while the form hides its NOM panels for that, the engine
    // goes back to NOM and the message thread sets the NOM switch on. The form then shows NOM, and
    // the engine stays there: the gain-sharing switch set to follow the first change is not taken
    // for a press that turns NOM off.
    bool backToNOM = false;
    cOnFirstHide filter([&] {
        ASSERT_TRUE(SendByte(cAutoMicMixer::MODE, 1));
        // No events here: the form's handler is still running.
        QElapsedTimer timer;
        timer.start();
        while (!mSetup->GetNOMModeSwitch()->GetIsOn() && timer.elapsed() < kEventLoopTimeOutMilliseconds)
        {
            QThread::msleep(1);
        }
        backToNOM = mSetup->GetNOMModeSwitch()->GetIsOn();
    });
    mSetup->GetChairPanel()->installEventFilter(&filter);
    ASSERT_TRUE(SendByte(cAutoMicMixer::MODE, 0));
    ASSERT_TRUE(WaitUntil([&] { return backToNOM; }));
    mSetup->GetChairPanel()->removeEventFilter(&filter);
    EXPECT_TRUE(WaitUntil([&] {
        return mSetup->GetNOMModeSwitch()->GetIsOn() && !mSetup->GetVIvezoveSwitch()->GetIsOn() &&
               mSetup->GetChairPanel()->isVisibleTo(mSetup) && mForm->IsNOMMode();
    }));
    EXPECT_EQ(Engine().mMode, 1);
}

TEST_F(cSetupAMMSetupFormTest, DragsAndTheListReachTheEngineAndTheEnginesValuesComeBack)
{
    OpenTheSetupForm();
    if (HasFatalFailure())
    {
        return;
    }
    // The side-chain high-pass: a drag to the right raises it in the engine.
    ASSERT_TRUE(SendWord(cAutoMicMixer::SC_HPF_FREQUENCY, 20000));
    ASSERT_TRUE(WaitUntil([&] { return Engine().mHPF == 20000; }));
    cAMMValueWidget* const hpf = mSetup->GetHPFField();
    const float shown = (20000.0f - 10699.0f) / (47406.0f - 10699.0f);
    ASSERT_TRUE(WaitUntil([&] { return std::abs(hpf->GetPosition() - shown) < 0.01f; })) << hpf->GetPosition();
    ASSERT_TRUE(DragOn(hpf, 54, 0));
    EXPECT_TRUE(WaitUntil([&] { return Engine().mHPF > 20000 + 3000; })) << Engine().mHPF;
    EXPECT_NE(hpf->cursor().shape(), Qt::BlankCursor);

    // The hold time's field, dragged down, lowers it.
    const SWORD hold = Engine().mHold;
    // (The engine keeps it in its own units, half the manager's.)
    // Moved away first, so that the wait for 300 ends only once it has reached the field and its
    // echo cannot cross the drag.
    cAMMValueWidget* const holdField = mSetup->GetHoldField();
    const UWORD away = hold == 200 ? 500 : 400;
    const float start = holdField->GetPosition();
    ASSERT_TRUE(SendWord(cAutoMicMixer::HOLD_TIME, away));
    ASSERT_TRUE(WaitUntil([&] { return Engine().mHold == away / 2 && holdField->GetPosition() != start; }))
        << Engine().mHold;
    const float awayShown = holdField->GetPosition();
    ASSERT_TRUE(SendWord(cAutoMicMixer::HOLD_TIME, 300));
    ASSERT_TRUE(WaitUntil([&] { return Engine().mHold == 150 && holdField->GetPosition() != awayShown; }))
        << Engine().mHold;
    ASSERT_TRUE(DragOn(holdField, -60, 0));
    EXPECT_TRUE(WaitUntil([&] { return Engine().mHold < 150; })) << Engine().mHold;

    // The off attenuation knob follows the engine's gate depth.
    cRotaryWidgetWithMask* const depth = mSetup->GetOffAttenuationKnob()->GetKnob();
    ASSERT_TRUE(SendWord(cAutoMicMixer::GATE_DEPTH, 30208));
    EXPECT_TRUE(WaitUntil([&] { return depth->GetPosition() > 0.99f; })) << depth->GetPosition();
    ASSERT_TRUE(SendWord(cAutoMicMixer::GATE_DEPTH, 9728));
    EXPECT_TRUE(WaitUntil([&] { return depth->GetPosition() < 0.01f; })) << depth->GetPosition();

    // The NOM attenuation list shows the engine's step.
    cTrelonListSelectionWidget* const list = mSetup->GetNOMAttenuationList();
    for (const UBYTE step : {UBYTE(2), UBYTE(1), UBYTE(0)})
    {
        ASSERT_TRUE(SendByte(cAutoMicMixer::ATTEN_PER_OPEN_MIC, step));
        EXPECT_TRUE(WaitUntil([&] { return list->CurrentIndex() == int(step); })) << list->CurrentIndex();
    }

    const QImage shot = mSetup->grab().toImage();
    EXPECT_GT(nImageContent::DistinctColours(shot), 8);
    Keep(shot, QStringLiteral("setup-amm-setup-values.png"));
    ASSERT_TRUE(SendWord(cAutoMicMixer::HOLD_TIME, UWORD(hold * 2)));
}

// A drag on the side-chain high-pass field while the view that draws the form scaled is fitted again or
// moved under the held button (its page laid out late, as on a loaded machine): the value follows the
// finger's moves alone, neither jumping with the field's new place nor with the view's replay of the
// press there.
TEST_F(cSetupAMMSetupFormTest, ADragAcrossARefitOfTheFormsViewMovesTheValueByTheFingersMovesAlone)
{
    OpenTheSetupForm();
    if (HasFatalFailure())
    {
        return;
    }
    cAMMValueWidget* const hpf = mSetup->GetHPFField();
    QPointF unused;
    QGraphicsProxyWidget* const proxy = nHostedFormPoints::Embedding(hpf, unused);
    ASSERT_NE(proxy, nullptr) << "the form is drawn in a view";
    QGraphicsView* const view = proxy->scene()->views().first();
    QWindow* const window = Window().windowHandle();
    ASSERT_NE(window, nullptr);
    struct sCase
    {
        const char* mWhat;
        double mScale;
        QPoint mShift;
    };
    const sCase cases[] = {
        {"fitted larger", 1.25, QPoint(0, 0)},
        {"fitted smaller", 0.8, QPoint(0, 0)},
        {"moved", 1.0, QPoint(0, 40)},
        {"fitted and moved", 1.2, QPoint(-30, 25)},
    };
    const float shown = (20000.0f - 10699.0f) / (47406.0f - 10699.0f);
    for (const sCase& row : cases)
    {
        const QTransform transform = view->transform();
        const QPoint place = view->pos();
        ASSERT_TRUE(SendWord(cAutoMicMixer::SC_HPF_FREQUENCY, 20000));
        ASSERT_TRUE(WaitUntil([&] { return Engine().mHPF == 20000 && std::abs(hpf->GetPosition() - shown) < 0.01f; }))
            << row.mWhat;
        QPoint at;
        QWidget* target = nullptr;
        ASSERT_TRUE(Reach(hpf, false, at, target)) << row.mWhat;
        const QPoint start = Window().mapTo(Window().window(), at);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
        view->setTransform(QTransform::fromScale(transform.m11() * row.mScale, transform.m22() * row.mScale));
        view->move(place + row.mShift);
        QCoreApplication::processEvents();
        const double scale = view->transform().m11();
        constexpr int kSteps = 10;
        constexpr int kDistance = 54;
        for (int step = 1; step <= kSteps; ++step)
        {
            QTest::mouseMove(window, start + QPoint(kDistance * step / kSteps, 0));
            QCoreApplication::processEvents();
        }
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + QPoint(kDistance, 0));
        // The field's own pixels, 270 of which span the range, are the window's over the drawn scale;
        // the step across the change moves nothing.
        const double expected = kDistance / scale / 270.0 * (47406.0 - 10699.0);
        EXPECT_TRUE(WaitUntil([&] { return Engine().mHPF > 20000 + 0.75 * expected; }))
            << row.mWhat << ": " << Engine().mHPF << ", about " << 20000 + expected;
        EXPECT_LT(Engine().mHPF, 20000 + 1.1 * expected) << row.mWhat;
        view->setTransform(transform);
        view->move(place);
        QCoreApplication::processEvents();
    }
}

TEST_F(cSetupAMMSetupFormTest, WithoutTheSetupRightTheFormIsBlockedAndNothingReachesTheEngine)
{
    OpenTheSetupForm();
    if (HasFatalFailure())
    {
        return;
    }
    cUIUserProfileManager* const profiles = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    profiles->SetCurrentUserPermission(nPermissions::AMM_SETUP, false);
    cPermissionBlockingWidget* const blocker = mSetup->GetPermissionBlocker();
    ASSERT_NE(blocker, nullptr);
    ASSERT_TRUE(WaitUntil([&] {
        QWidget* const target = mSetup->GetVIvezoveSwitch();
        return nHostedFormPoints::TopmostAt(Window(), nHostedFormPoints::InWindow(Window(), target, target->rect().center())) == blocker;
    }));
    ASSERT_TRUE(ClickOn(mSetup->GetVIvezoveSwitch(), true));
    ASSERT_TRUE(WaitUntil([&] { return blocker->GetPopup() != nullptr && blocker->GetPopup()->IsDisplaying(); }));
    auto* const ok = blocker->GetPopup()->findChild<QWidget*>(QStringLiteral("OK Button"));
    ASSERT_TRUE(ClickOn(ok));
    ASSERT_TRUE(WaitUntil([&] { return !blocker->GetPopup()->IsDisplaying(); }));
    // A drag over the blocked field moves nothing either.
    const float before = mSetup->GetHPFField()->GetPosition();
    QWidget* const hpf = mSetup->GetHPFField();
    QCoreApplication::processEvents();
    const QPoint centre = nHostedFormPoints::InWindow(Window(), hpf, hpf->rect().center());
    QTest::mousePress(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseMove(&Window(), centre + QPoint(80, 0));
    QTest::mouseRelease(&Window(), Qt::LeftButton, Qt::NoModifier, centre + QPoint(80, 0));
    EXPECT_FLOAT_EQ(mSetup->GetHPFField()->GetPosition(), before);
    EXPECT_FALSE(mSetup->GetVIvezoveSwitch()->GetIsOn());
    EXPECT_EQ(Engine().mMode, 1);
    // With the right back the same click acts.
    profiles->SetCurrentUserPermission(nPermissions::AMM_SETUP, true);
    ASSERT_TRUE(WaitUntil([&] { return !blocker->isVisible(); }));
    ASSERT_TRUE(ClickOn(mSetup->GetVIvezoveSwitch()));
    ASSERT_TRUE(WaitUntil([&] { return Engine().mMode == 0; }));
    ASSERT_TRUE(SendByte(cAutoMicMixer::MODE, 1));
    EXPECT_TRUE(WaitUntil([&] { return Engine().mMode == 1; }));
}
TEST_F(cSetupAMMSetupFormTest, InGainSharingTheStripsPriorityFaderSetsTheInputsPriorityAndFollowsTheEngine)
{
    OpenThePage();
    if (HasFatalFailure())
    {
        return;
    }
    tManager* const manager = cUIManagerHolder::Instance()->ammManager();
    ASSERT_NE(manager, nullptr);
    // Input 3 (number 2) into mixer 1's first slot: AMM channel 0, the first strip of block 0.
    manager->SetAMMInput(tManager::AMM_1, 0, sChannelStripKey{INPUT_CHANNEL, 2});
    manager->FlushChangesToNetwork();
    cAMMChannelControls* const strip = mForm->GetStrip(0);
    ASSERT_EQ(mForm->GetSelectedBlock(), 0);
    ASSERT_TRUE(WaitUntil([&] { return strip->GetKey().mChannelStripTypeNumber == 2 && strip->GetAMMNumber() == 0u; }));
    cFaderWidget* const fader = strip->GetPriorityFader();
    // In NOM mode there is no priority to set.
    EXPECT_FALSE(fader->isVisibleTo(strip));
    EXPECT_FALSE(strip->GetPriorityLabel()->isVisibleTo(strip));
    ASSERT_TRUE(SendByte(cAutoMicMixer::MODE, 0));
    ASSERT_TRUE(WaitUntil([&] { return !strip->IsNOMMode() && fader->isVisibleTo(strip); }));
    EXPECT_TRUE(strip->GetPriorityValueBackground()->isVisibleTo(strip));
    EXPECT_TRUE(strip->GetPriorityTouchArea()->isVisibleTo(strip));
    EXPECT_FALSE(strip->GetChairSwitch()->isVisibleTo(strip));

    // From the engine (as from a peer): +4 dB first, so that the fader moves, then 0 dB, the middle of its
    // -15 to +15 dB. The fader already stood in the middle: a wait for it there alone passes while the
    // engine's 0 dB is still on its way, and it would then arrive after the drag below and put the
    // fader back.
    ASSERT_TRUE(SendWord(UWORD(cAutoMicMixer::PRIORITY_LEVEL + 2), 0x8400));
    ASSERT_TRUE(WaitUntil([&] { return std::abs(fader->GetPosition() - 0x1300 / float(0x1E00)) < 0.01f; }))
        << fader->GetPosition();
    ASSERT_TRUE(SendWord(UWORD(cAutoMicMixer::PRIORITY_LEVEL + 2), 0x8000));
    ASSERT_TRUE(WaitUntil([&] { return std::abs(fader->GetPosition() - 0.5f) < 0.01f; })) << fader->GetPosition();
    EXPECT_TRUE(WaitUntil([&] { return !strip->GetPriorityValue()->GetText().isEmpty(); }));
    const SWORD middle = Engine().mPriority[2];
    // Dragged up by a real drag, the input's priority rises in the engine.
    ASSERT_TRUE(DragOn(fader, 0, -40));
    EXPECT_TRUE(WaitUntil([&] { return Engine().mPriority[2] > middle; })) << Engine().mPriority[2];
    EXPECT_GT(fader->GetPosition(), 0.5f);
    const QImage shot = mForm->grab().toImage();
    EXPECT_GT(nImageContent::DistinctColours(shot), 8);
    Keep(shot, QStringLiteral("setup-amm-priority.png"));

    // Back to NOM: the fader goes.
    ASSERT_TRUE(SendByte(cAutoMicMixer::MODE, 1));
    EXPECT_TRUE(WaitUntil([&] { return strip->IsNOMMode() && !fader->isVisibleTo(strip); }));
    ASSERT_TRUE(SendWord(UWORD(cAutoMicMixer::PRIORITY_LEVEL + 2), 0x8000));
    manager->SetAMMInput(tManager::AMM_1, 0, sChannelStripKey());
    manager->FlushChangesToNetwork();
    EXPECT_TRUE(WaitUntil([&] { return strip->GetAMMNumber() == cAMMChannelControls::kNoAMM; }));
}
} // namespace
