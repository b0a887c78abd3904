// The automatic mic mixer page in the editor's window in a real X server, reached as a user reaches
// it: an offline run, then Setup, Audio and "AMM" by real mouse clicks. The screen's hosted AMM form
// (widget 7) comes over the page's placeholder; its switches, clicked where the user would, reach
// the in-process engine's "AutoMicMixer"; the engine's own changes (as a peer's would) come back to
// the page; the layout follows the mixer count and mode; the strips follow the selected block and
// the input assignments. Checked by value on the engine and on grabbed frames of the form.
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/HighlightWidget.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelControls.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelOverview.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMForm.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMImages.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMOverviewWidget.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMSetupForm.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/UserControlMeter.h"
#include "tests/Support/HostedFormPoints.h"
#include "tests/Editor/AMMPageFixture.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace
{
using nAMMEngine::SendByte;
using nEditorWindowItems::Named;
typedef cUIAutoMicMixerManager tManager;

// What the engine's mixer holds, read under the poll lock as the syscall thread would.
struct sEngineAMM
{
    bool mFound = false;
    UBYTE mMode = 0;
    UBYTE mBypass[4] = {};
    UBYTE mBestMic[4] = {};
    UBYTE mActive[96] = {};
    UBYTE mCount = 0;
    UWORD mSlots[64] = {};
};

sEngineAMM Engine()
{
    sEngineAMM engine;
    cSyscallMessagesPollLocker pollLock;
    const cAutoMicMixer* const mixer = nAMMEngine::Mixer();
    if (mixer == nullptr || mixer->GetShared().mMode == nullptr)
    {
        return engine;
    }
    const auto& shared = mixer->GetShared();
    engine.mFound = true;
    engine.mMode = *shared.mMode;
    for (int k = 0; k < 4; ++k)
    {
        engine.mBypass[k] = shared.mBypass[k];
        engine.mBestMic[k] = shared.mBMO[k];
    }
    for (int k = 0; k < 96; ++k)
    {
        engine.mActive[k] = shared.mActiveInputs[k];
    }
    engine.mCount = *shared.mNumberOfAMMs;
    for (int k = 0; k < 64; ++k)
    {
        engine.mSlots[k] = shared.mAMMChannels[k];
    }
    return engine;
}

class cSetupAMMPageTest : public cAMMPageTest
{
protected:
    // Runs to the AMM tab and finds the screen's form.
    void OpenThePage()
    {
        OpenTheAMMTab();
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
        mManager = cUIManagerHolder::Instance()->ammManager();
        ASSERT_NE(mManager, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return Engine().mFound; }));
    }

    tManager* mManager = nullptr;
};

// The form is made at the tab's first showing, for its screen alone, and kept: until then neither
// screen holds one. The one made then takes a click on the first mixer's bypass to the engine; the
// other screen's, asked for, is its own and stays hidden.
TEST_F(cSetupAMMPageTest, TheFormIsMadeAtTheTabsFirstShowingAndItsBypassReachesTheEngine)
{
    cUserInterfaceDialog* right = nullptr;
    QQuickItem* rightScreen = nullptr;
    RunOfflineToBothScreens(mLeft, mScreen, right, rightScreen);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Alive<cAMMForm>(), 0) << "an AMM form made before its page showed";
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("setupTab1"));
    EXPECT_EQ(Alive<cAMMForm>(), 0);
    ASSERT_TRUE(Press("audioTab6"));
    ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "ammPlaceholder") != nullptr && Alive<cAMMForm>() > 0; }));
    EXPECT_EQ(Alive<cAMMForm>(), 1);
    cLegacyWidgetManager* const legacy = cLegacyWidgetManager::Instance();
    mHolder = qobject_cast<cFormHolder*>(legacy->GetWidget(nTouchScreen::Left, cLegacyWidgetManager::AMMForm));
    ASSERT_NE(mHolder, nullptr);
    EXPECT_EQ(mHolder->objectName(), QStringLiteral("AMMFormHolder"));
    mForm = qobject_cast<cAMMForm*>(mHolder->GetForm());
    ASSERT_NE(mForm, nullptr);
    EXPECT_EQ(mForm->GetPosition(), nTouchScreen::Left);
    ASSERT_TRUE(WaitUntil([&] { return mHolder->isVisible(); }));
    EXPECT_EQ(Alive<cAMMForm>(), 1);

    ASSERT_TRUE(WaitUntil([&] { return Engine().mFound; }));
    const sEngineAMM before = Engine();
    ASSERT_TRUE(ClickOn(mForm->GetBypassSwitch(0)));
    ASSERT_TRUE(WaitUntil([&] { return Engine().mBypass[0] != before.mBypass[0]; }));
    ASSERT_TRUE(SendByte(UWORD(cAutoMicMixer::BYPASS), before.mBypass[0]));
    EXPECT_TRUE(WaitUntil([&] { return mForm->GetBypassSwitch(0)->GetIsOn() == (before.mBypass[0] != 0); }));

    auto* const other =
        qobject_cast<cFormHolder*>(legacy->GetWidget(nTouchScreen::Right, cLegacyWidgetManager::AMMForm));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, mHolder);
    EXPECT_EQ(Alive<cAMMForm>(), 2);
    EXPECT_EQ(other->parentWidget(), legacy->GetParentWidget());
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(legacy->GetWidget(nTouchScreen::Left, cLegacyWidgetManager::AMMForm), mHolder);
}

TEST_F(cSetupAMMPageTest, TheAudioTabsAMMPageShowsTheFormLaidOutForTheMixersCountAndMode)
{
    OpenThePage();
    if (HasFatalFailure())
    {
        return;
    }
    EXPECT_EQ(mForm->size(), QSize(cAMMForm::kWidth, cAMMForm::kHeight));
    // The form's record of the mode follows the engine's.
    ASSERT_TRUE(WaitUntil([&] { return mForm->IsNOMMode() == (Engine().mMode != 0); }));
    const int count = mManager->GetNumberOfAMMs();
    ASSERT_TRUE(tManager::NumberOfAMMsIsValid(count));

    // Every count and mode: mixer containers, switches, pictures and blocks where the layout puts them.
    struct sCase
    {
        int mCount;
        UBYTE mMode;
        int mContainerX[4];
        int mBlockX[8];
    };
    const sCase cases[] = {
        {4, 1, {48, 330, 611, 890}, {15, 149, 296, 432, 576, 711, 857, 992}},
        {2, 1, {189, 751, -1, -1}, {17, 154, 291, 427, 579, 715, 852, 989}},
        {1, 0, {470, -1, -1, -1}, {20, 158, 296, 435, 573, 711, 849, 987}},
        {2, 0, {189, 751, -1, -1}, {17, 154, 291, 427, 579, 715, 852, 989}},
    };
    // An overview picture holds its image, the catalogue's own, while it shows and none once hidden:
    // only the one shown now holds one (not the one the form was made with, before the engine's
    // count and mode came). Between two cases the count and the mode arrive one after the other, so
    // the form may show the new count in the old mode, or the new mode with the old count, for a
    // moment.
    const auto pictureOf = [](bool nom, int mixers) { return (nom ? 0 : 3) + (mixers == 1 ? 0 : mixers == 2 ? 1 : 2); };
    bool everShown[6] = {};
    for (int k = 0; k < 6; ++k)
    {
        everShown[k] = !mForm->GetOverviewPicture(k)->GetImage().isNull();
        if (mForm->GetOverviewPicture(k)->isVisibleTo(mForm))
        {
            EXPECT_TRUE(everShown[k]) << "picture " << k;
        }
    }
    EXPECT_EQ(std::count(std::begin(everShown), std::end(everShown), true), 1);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mCount << " mixers, mode " << int(c.mMode));
        const bool wasNom = mForm->IsNOMMode();
        const int wasCount = mManager->GetNumberOfAMMs();
        everShown[pictureOf(wasNom, c.mCount)] = true;
        everShown[pictureOf(c.mMode != 0, wasCount)] = true;
        mManager->SetNumberOfAMMs(c.mCount);
        ASSERT_TRUE(SendByte(cAutoMicMixer::MODE, c.mMode));
        ASSERT_TRUE(WaitUntil([&] {
            // The mode's switch first, then its handler on the GUI thread.
            return mManager->GetNumberOfAMMs() == c.mCount && mForm->IsNOMMode() == (c.mMode != 0) &&
                   mForm->GetNOMLogo()->isVisibleTo(mForm) == (c.mMode != 0) &&
                   mForm->GetStrip(7)->IsNOMMode() == (c.mMode != 0) && mForm->GetBlock(7)->x() == c.mBlockX[7];
        }));
        const bool nom = c.mMode != 0;
        EXPECT_EQ(mForm->GetNOMLogo()->isVisibleTo(mForm), nom);
        EXPECT_EQ(mForm->GetVIvezoveLogo()->isVisibleTo(mForm), !nom);
        const int picture = pictureOf(nom, c.mCount);
        everShown[picture] = true;
        const cAMMImages::ePicture kPictures[6] = {
            cAMMImages::OVERVIEW_NOM_1,      cAMMImages::OVERVIEW_NOM_2,      cAMMImages::OVERVIEW_NOM_4,
            cAMMImages::OVERVIEW_REVAVEDU_1, cAMMImages::OVERVIEW_REVAVEDU_2, cAMMImages::OVERVIEW_REVAVEDU_4,
        };
        for (int k = 0; k < 6; ++k)
        {
            cImageWidget* const overview = mForm->GetOverviewPicture(k);
            EXPECT_EQ(overview->isVisibleTo(mForm), k == picture) << "picture " << k;
            if (k == picture)
            {
                EXPECT_FALSE(overview->GetImage().isNull()) << "picture " << k << " shows without its image";
            }
            if (!everShown[k])
            {
                EXPECT_TRUE(overview->GetImage().isNull()) << "picture " << k << " holds an image it never showed";
            }
            if (k != picture)
            {
                EXPECT_TRUE(overview->GetImage().isNull()) << "hidden picture " << k << " still holds its image";
            }
            if (!overview->GetImage().isNull())
            {
                const QImage catalogued = cAMMImages::ForHolder()->GetPicture(kPictures[k]);
                EXPECT_EQ(overview->GetImage().cacheKey(), catalogued.cacheKey()) << "picture " << k;
                EXPECT_EQ(cAMMImages::SizeOf(kPictures[k]), catalogued.size()) << "picture " << k;
            }
        }
        for (int mixer = 0; mixer < 4; ++mixer)
        {
            QWidget* const container = mForm->GetMixerContainer(mixer);
            const bool shown = c.mContainerX[mixer] >= 0;
            EXPECT_EQ(container->isVisibleTo(mForm), shown) << "mixer " << mixer;
            // Its name at the top left of its part of the overview, in the form's own font.
            cTextDisplay* const name = mForm->GetMixerName(mixer);
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->isVisibleTo(mForm), shown) << "mixer " << mixer;
            if (shown)
            {
                EXPECT_EQ(name->GetText(), QStringLiteral("AMM %1").arg(mixer + 1));
                EXPECT_EQ(name->pos(), QPoint(1134 * mixer / c.mCount + 8, 2)) << "mixer " << mixer;
            }
            if (shown)
            {
                EXPECT_EQ(container->pos(), QPoint(c.mContainerX[mixer], 173)) << "mixer " << mixer;
                EXPECT_EQ(mForm->GetBestMicSwitch(mixer)->isVisibleTo(mForm), nom);
                EXPECT_EQ(mForm->GetBypassSwitch(mixer)->pos(), QPoint(nom ? 0 : 49, 0));
            }
        }
        for (int k = 0; k < 8; ++k)
        {
            EXPECT_EQ(mForm->GetBlock(k)->pos(), QPoint(c.mBlockX[k], 24)) << "block " << k;
        }
        for (int k = 0; k < 8; ++k)
        {
            EXPECT_EQ(mForm->GetStrip(k)->IsNOMMode(), nom);
        }
        const QImage shot = Grab();
        EXPECT_GT(nImageContent::DistinctColours(shot), 8);
        Keep(shot, QStringLiteral("setup-amm-%1-%2.png").arg(c.mCount).arg(int(c.mMode)));
    }
    // The strips' and the blocks' meters show the catalogue's pictures, one pixmap each for all.
    const cUserControlMeter* const firstStrip = mForm->GetStrip(0)->GetMeter();
    const cUserControlMeter* const firstBlock = mForm->GetBlock(0)->GetChannelOverview(0)->GetMeter();
    ASSERT_FALSE(firstStrip->GetOnPixmap().isNull());
    ASSERT_FALSE(firstBlock->GetOnPixmap().isNull());
    for (int k = 0; k < 8; ++k)
    {
        EXPECT_EQ(mForm->GetStrip(k)->GetMeter()->GetOnPixmap().cacheKey(), firstStrip->GetOnPixmap().cacheKey());
        EXPECT_EQ(mForm->GetStrip(k)->GetMeter()->GetOffPixmap().cacheKey(), firstStrip->GetOffPixmap().cacheKey());
        const cUserControlMeter* const block = mForm->GetBlock(k)->GetChannelOverview(0)->GetMeter();
        EXPECT_EQ(block->GetOnPixmap().cacheKey(), firstBlock->GetOnPixmap().cacheKey());
    }
    // Below its black background the form shows the page's own dark colour, in the window too, not a
    // light blank band.
    EXPECT_EQ(mForm->GetBackdrop()->geometry(), mForm->rect());
    const QPoint below = nHostedFormPoints::InWindow(Window(), mForm, QPoint(mForm->width() / 2, mForm->height() - 40));
    QColor drawn;
    EXPECT_TRUE(WaitUntil([&] {
        QImage frame;
        if (!Frame(frame) || !frame.rect().contains(below))
        {
            return false;
        }
        drawn = frame.pixelColor(below);
        return drawn == QColor(cAMMForm::kBackdropColour);
    })) << drawn.name().toStdString();
    Shot("setup-amm-page.png");
}

TEST_F(cSetupAMMPageTest, BypassAndBestMicClicksReachTheEngineAndTheEnginesChangesComeBack)
{
    OpenThePage();
    if (HasFatalFailure())
    {
        return;
    }
    mManager->SetNumberOfAMMs(2);
    ASSERT_TRUE(SendByte(cAutoMicMixer::MODE, 1));
    ASSERT_TRUE(WaitUntil([&] {
        return mForm->IsNOMMode() && mForm->GetMixerContainer(1)->isVisible() && mForm->GetBestMicSwitch(1)->isVisible();
    }));
    for (int mixer = 0; mixer < 2; ++mixer)
    {
        SCOPED_TRACE(testing::Message() << "mixer " << mixer + 1);
        const sEngineAMM before = Engine();
        ASSERT_TRUE(ClickOn(mForm->GetBypassSwitch(mixer)));
        ASSERT_TRUE(WaitUntil([&] { return Engine().mBypass[mixer] != before.mBypass[mixer]; }));
        ASSERT_TRUE(ClickOn(mForm->GetBestMicSwitch(mixer)));
        ASSERT_TRUE(WaitUntil([&] { return Engine().mBestMic[mixer] != before.mBestMic[mixer]; }));
        // Only that mixer changed.
        const sEngineAMM after = Engine();
        for (int other = 0; other < 4; ++other)
        {
            if (other != mixer)
            {
                EXPECT_EQ(after.mBypass[other], before.mBypass[other]);
                EXPECT_EQ(after.mBestMic[other], before.mBestMic[other]);
            }
        }
        // The engine's own change (as a peer's) comes back to the switch.
        const UBYTE restored = before.mBypass[mixer];
        ASSERT_TRUE(SendByte(UWORD(cAutoMicMixer::BYPASS + mixer), restored));
        EXPECT_TRUE(WaitUntil([&] { return mForm->GetBypassSwitch(mixer)->GetIsOn() == (restored != 0); }));
    }

    // Without the controls right the switches do not act.
    cUIUserProfileManager* const profiles = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    profiles->SetCurrentUserPermission(nPermissions::AMM_CONTROLS, false);
    const sEngineAMM blocked = Engine();
    ASSERT_TRUE(WaitUntil([&] {
        QWidget* const bypass = mForm->GetBypassSwitch(0);
        QWidget* const top = nHostedFormPoints::TopmostAt(Window(), nHostedFormPoints::InWindow(Window(), bypass, bypass->rect().center()));
        return qobject_cast<cPermissionBlockingWidget*>(top) != nullptr;
    }));
    ASSERT_TRUE(ClickOn(mForm->GetBypassSwitch(0), true));
    // The user is told, and answers "OK".
    cPermissionBlockingWidget* const blocker = mForm->GetPermissionBlockers().value(0);
    ASSERT_NE(blocker, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return blocker->GetPopup() != nullptr && blocker->GetPopup()->IsDisplaying(); }));
    auto* const ok = blocker->GetPopup()->findChild<QWidget*>(QStringLiteral("OK Button"));
    ASSERT_TRUE(ClickOn(ok));
    ASSERT_TRUE(WaitUntil([&] { return !blocker->GetPopup()->IsDisplaying(); }));
    // A click that reached the switch would have gone out by the next driver poll; the bypass of
    // mixer 2 is clicked with the right back on, and only it changes.
    profiles->SetCurrentUserPermission(nPermissions::AMM_CONTROLS, true);
    ASSERT_TRUE(WaitUntil([&] {
        QWidget* const bypass = mForm->GetBypassSwitch(1);
        QWidget* const top = nHostedFormPoints::TopmostAt(Window(), nHostedFormPoints::InWindow(Window(), bypass, bypass->rect().center()));
        return top == bypass || (top != nullptr && bypass->isAncestorOf(top));
    })) << [&] {
        QWidget* const bypass = mForm->GetBypassSwitch(1);
        QWidget* const top = nHostedFormPoints::TopmostAt(Window(), nHostedFormPoints::InWindow(Window(), bypass, bypass->rect().center()));
        return top == nullptr ? std::string("nothing")
                              : std::string(top->metaObject()->className()) + " " + top->objectName().toStdString();
    }();
    ASSERT_TRUE(ClickOn(mForm->GetBypassSwitch(1)));
    ASSERT_TRUE(WaitUntil([&] { return Engine().mBypass[1] != blocked.mBypass[1]; }));
    EXPECT_EQ(Engine().mBypass[0], blocked.mBypass[0]);
    // Left as found for whatever runs next on the kept settings.
    ASSERT_TRUE(SendByte(UWORD(cAutoMicMixer::BYPASS + 1), blocked.mBypass[1]));
    EXPECT_TRUE(WaitUntil([&] { return Engine().mBypass[1] == blocked.mBypass[1]; }));
}

TEST_F(cSetupAMMPageTest, StripsFollowTheSelectedBlockAndTheAssignedInputs)
{
    OpenThePage();
    if (HasFatalFailure())
    {
        return;
    }
    mManager->SetNumberOfAMMs(4);
    ASSERT_TRUE(SendByte(cAutoMicMixer::MODE, 1));
    // The engine keeps its settings in the run's data folder: no mixer bypassed, whatever ran before.
    for (int mixer = 0; mixer < 4; ++mixer)
    {
        ASSERT_TRUE(SendByte(UWORD(cAutoMicMixer::BYPASS + mixer), 0));
    }
    ASSERT_TRUE(WaitUntil([&] {
        const sEngineAMM engine = Engine();
        return engine.mCount == 4 && engine.mBypass[0] == 0 && engine.mBypass[1] == 0 && engine.mBypass[2] == 0 &&
               engine.mBypass[3] == 0 && mManager->GetNumberOfAMMs() == 4 && mForm->IsNOMMode() &&
               mForm->GetStrip(0)->IsNOMMode();
    }));
    EXPECT_EQ(mForm->GetSelectedBlock(), 0);
    EXPECT_TRUE(mForm->GetBlock(0)->AppearsSelected());

    // Input 3 (number 2) into mixer 2's first slot, which is AMM channel 16 (block 2).
    mManager->SetAMMInput(tManager::AMM_2, 0, sChannelStripKey{INPUT_CHANNEL, 2});
    mManager->FlushChangesToNetwork();
    ASSERT_TRUE(WaitUntil([&] { return Engine().mSlots[16] == 2; })) << "engine slot 16: " << Engine().mSlots[16];
    cAMMChannelOverview* const overview = mForm->GetBlock(2)->GetChannelOverview(0);
    ASSERT_TRUE(WaitUntil([&] { return overview->IsActive() && overview->GetAMMNumber() == 1; }))
        << "manager slot 16: type " << int(mManager->GetChannelStripKeyFromIndex(16).mChannelStripType) << " number "
        << int(mManager->GetChannelStripKeyFromIndex(16).mChannelStripTypeNumber) << ", overview key type "
        << int(overview->GetKey().mChannelStripType) << ", mixers " << mManager->GetNumberOfAMMs();
    EXPECT_EQ(overview->GetKey().mChannelStripTypeNumber, 2);
    EXPECT_FALSE(mForm->GetBlock(2)->GetChannelOverview(1)->IsActive());

    // Pressing block 2 by a real click shows channels 16 to 23.
    ASSERT_TRUE(ClickOn(mForm->GetBlock(2)->GetBackground()));
    ASSERT_TRUE(WaitUntil([&] { return mForm->GetSelectedBlock() == 2; }));
    EXPECT_TRUE(mForm->GetBlock(2)->AppearsSelected());
    EXPECT_FALSE(mForm->GetBlock(0)->AppearsSelected());
    for (int k = 0; k < 8; ++k)
    {
        EXPECT_EQ(mForm->GetStrip(k)->GetAMMChannelIndex(), 16 + k);
    }
    cAMMChannelControls* const strip = mForm->GetStrip(0);
    EXPECT_EQ(strip->GetAMMNumber(), 1u);
    EXPECT_TRUE(strip->GetActiveBackground()->isVisibleTo(strip));
    EXPECT_TRUE(strip->GetMeterBackground(1)->isVisibleTo(strip));
    EXPECT_FALSE(strip->GetMeterBackground(0)->isVisibleTo(strip));
    EXPECT_TRUE(strip->GetDescription()->GetText().startsWith(QStringLiteral("3: ")))
        << strip->GetDescription()->GetText().toStdString();
    EXPECT_FALSE(mForm->GetStrip(1)->GetActiveBackground()->isVisibleTo(mForm->GetStrip(1)));
    EXPECT_EQ(mForm->GetStrip(1)->GetDescription()->GetText(), QStringLiteral("Empty"));

    // The strip's on switch reaches the engine's input, and the overview turns with it.
    // First the switch shows what the engine holds (the link sends it the current value).
    ASSERT_TRUE(WaitUntil([&] { return strip->GetOnSwitch()->GetIsOn() == (Engine().mActive[2] != 0); }));
    const sEngineAMM before = Engine();
    const bool onBefore = strip->GetOnSwitch()->GetIsOn();
    ASSERT_TRUE(ClickOn(strip->GetOnSwitch()));
    EXPECT_TRUE(WaitUntil([&] { return strip->GetOnSwitch()->GetIsOn() != onBefore; })) << "the switch did not turn";
    ASSERT_TRUE(WaitUntil([&] { return Engine().mActive[2] != before.mActive[2]; }))
        << "engine input on " << int(Engine().mActive[2]) << ", switch " << strip->GetOnSwitch()->GetIsOn();
    const bool on = Engine().mActive[2] != 0;
    EXPECT_TRUE(WaitUntil([&] { return strip->GetOnSwitch()->GetIsOn() == on; }));
    EXPECT_EQ(strip->GetChairSwitch()->isEnabled(), on);
    EXPECT_TRUE(WaitUntil([&] {
        return overview->GetStateColour() == (on ? QColor(32, 255, 32) : QColor(Qt::black));
    }));
    // Mixer 2 bypassed: yellow overview, the bypassed meter on its strip.
    ASSERT_TRUE(SendByte(UWORD(cAutoMicMixer::BYPASS + 1), 1));
    EXPECT_TRUE(WaitUntil([&] {
        return overview->GetStateColour() == QColor(255, 255, 0) && strip->GetMeterBypassed()->isVisibleTo(strip);
    }));
    const QImage shot = Grab();
    EXPECT_GT(nImageContent::DistinctColours(shot), 8);
    Keep(shot, QStringLiteral("setup-amm-strips.png"));
    ASSERT_TRUE(SendByte(UWORD(cAutoMicMixer::BYPASS + 1), 0));
    EXPECT_TRUE(WaitUntil([&] { return overview->GetStateColour() != QColor(255, 255, 0); }));

    // Setup on hides the strips; pressing a block turns it off again.
    ASSERT_TRUE(ClickOn(mForm->GetSetupSwitch()));
    ASSERT_TRUE(WaitUntil([&] { return mForm->GetSetupSwitch()->GetIsOn(); }));
    EXPECT_FALSE(mForm->GetChannelControlsContainer()->isVisibleTo(mForm));
    EXPECT_TRUE(mForm->GetSetupPanel()->isVisibleTo(mForm));
    EXPECT_EQ(mForm->GetHelpTag(), QStringLiteral("AMMSetupSubForm"));
    ASSERT_TRUE(ClickOn(mForm->GetBlock(2)->GetBackground()));
    ASSERT_TRUE(WaitUntil([&] { return !mForm->GetSetupSwitch()->GetIsOn(); }));
    EXPECT_TRUE(mForm->GetChannelControlsContainer()->isVisibleTo(mForm));
    EXPECT_EQ(mForm->GetSelectedBlock(), 2);

    // Moved to mixer 1's first slot (block 0): the strip of block 2 empties, and no value of the input
    // reaches it afterwards, while the overview that now holds it follows the input.
    mManager->PerformInputToAMMAssignTasks({{tManager::AMM_2, 0, sChannelStripKey()},
                                            {tManager::AMM_1, 0, sChannelStripKey{INPUT_CHANNEL, 2}}});
    mManager->FlushChangesToNetwork();
    cAMMChannelOverview* const moved = mForm->GetBlock(0)->GetChannelOverview(0);
    ASSERT_TRUE(WaitUntil([&] {
        return Engine().mSlots[0] == 2 && !overview->IsActive() && moved->IsActive() && strip->GetAMMNumber() == 4u;
    }));
    EXPECT_EQ(strip->GetDescription()->GetText(), QStringLiteral("Empty"));
    EXPECT_FALSE(strip->GetActiveBackground()->isVisibleTo(strip));
    // The strip's links to the input are asked off with the move: until the builder has taken them
    // off, the input's value still reaches the strip.
    ASSERT_TRUE(BuilderSettled(mSettledRequests));
    const bool shown = strip->GetOnSwitch()->GetIsOn();
    ASSERT_TRUE(SendByte(UWORD(cAutoMicMixer::ACTIVE_INPUT + 2), shown ? 0 : 1));
    ASSERT_TRUE(WaitUntil([&] { return (Engine().mActive[2] != 0) != shown; }));
    ASSERT_TRUE(WaitUntil([&] { return moved->GetStateColour() == (shown ? QColor(Qt::black) : QColor(32, 255, 32)); }));
    EXPECT_EQ(strip->GetOnSwitch()->GetIsOn(), shown);
}

// The surface's Reset key lights the priority of each strip that holds a channel, in R-Evavedu
// mode, and a touch there resets that strip's channel, not the selected one; copy and paste pass
// the priority by, an empty strip and NOM mode show none.
TEST_F(cSetupAMMPageTest, TheResetKeyLightsThePriorityOfEachAssignedStripAndATouchResetsItsChannel)
{
    OpenThePage();
    if (HasFatalFailure())
    {
        return;
    }
    cUICopyPasteResetManager* const cpr = cUIManagerHolder::Instance()->copyPasteResetManager();
    ASSERT_NE(cpr, nullptr);
    const auto surfaceKey = [&](const char* name) {
        QQuickItem* const key = Named(nEditorWindowItems::Item(Window(), "embeddedSurface"), QString::fromLatin1(name));
        return key != nullptr && QMetaObject::invokeMethod(key, "pressed") && QMetaObject::invokeMethod(key, "released");
    };
    mManager->SetNumberOfAMMs(4);
    ASSERT_TRUE(SendByte(cAutoMicMixer::MODE, 0));
    mManager->SetAMMInput(tManager::AMM_2, 0, sChannelStripKey{INPUT_CHANNEL, 2});
    mManager->FlushChangesToNetwork();
    ASSERT_TRUE(WaitUntil([&] { return Engine().mSlots[16] == 2 && mManager->GetNumberOfAMMs() == 4 && !mForm->IsNOMMode(); }));
    ASSERT_TRUE(ClickOn(mForm->GetBlock(2)->GetBackground()));
    cAMMChannelControls* const strip = mForm->GetStrip(0);
    ASSERT_TRUE(WaitUntil([&] { return mForm->GetSelectedBlock() == 2 && strip->GetActiveBackground()->isVisibleTo(strip); }));
    cCPRHighlightWidget* const priority = strip->GetPriorityHighlight();
    ASSERT_NE(priority, nullptr);
    EXPECT_EQ(priority->GetTarget(), nCopyPasteReset::AMM_PRIORITY_TARGET);
    EXPECT_FALSE(priority->isVisibleTo(strip)) << "no task pending";
    // Round the priority's touch area, 7 pixels out on each side.
    EXPECT_EQ(priority->geometry(), strip->GetPriorityTouchArea()->geometry().adjusted(-7, -7, 7, 7));

    ASSERT_TRUE(surfaceKey("resetSwitch"));
    ASSERT_TRUE(WaitUntil([&] { return cpr->GetPendingTask() == nCopyPasteReset::RESET_TASK; }));
    EXPECT_TRUE(WaitUntil([&] { return priority->isVisibleTo(strip); }));
    EXPECT_FALSE(mForm->GetStrip(1)->GetPriorityHighlight()->isVisibleTo(mForm->GetStrip(1))) << "an empty strip";
    // Drawn in the window in the reset task's red, where the form lies.
    const QPoint lit = nHostedFormPoints::InWindow(Window(), priority, QPoint(priority->width() / 2, priority->height() / 4));
    QColor drawn;
    EXPECT_TRUE(WaitUntil([&] {
        QImage frame;
        if (!Frame(frame) || !frame.rect().contains(lit))
        {
            return false;
        }
        drawn = frame.pixelColor(lit);
        return drawn.red() > drawn.green() + 60 && drawn.red() > drawn.blue() + 60;
    })) << drawn.name().toStdString();
    Shot("setup-amm-priority-reset.png");
    QSignalSpy touched(priority, &cCPRHighlightWidget::MousePressed);
    ASSERT_TRUE(ClickOn(priority));
    ASSERT_TRUE(WaitUntil([&] { return touched.count() == 1; }));
    EXPECT_EQ(touched.at(0).at(0).value<nCopyPasteReset::eTarget>(), nCopyPasteReset::AMM_PRIORITY_TARGET);
    const sChannelStripKey key = touched.at(0).at(1).value<sChannelStripKey>();
    EXPECT_EQ(int(key.mChannelStripType), int(INPUT_CHANNEL));
    EXPECT_EQ(int(key.mChannelStripTypeNumber), 2);

    // Copy: the priority is no copy target.
    ASSERT_TRUE(surfaceKey("copySwitch"));
    ASSERT_TRUE(WaitUntil([&] { return cpr->GetPendingTask() == nCopyPasteReset::COPY_TASK; }));
    EXPECT_TRUE(WaitUntil([&] { return !priority->isVisibleTo(strip); }));
    // NOM mode hides the priority and its target, whatever is pending.
    ASSERT_TRUE(surfaceKey("resetSwitch"));
    ASSERT_TRUE(WaitUntil([&] { return cpr->GetPendingTask() == nCopyPasteReset::RESET_TASK && priority->isVisibleTo(strip); }));
    ASSERT_TRUE(SendByte(cAutoMicMixer::MODE, 1));
    EXPECT_TRUE(WaitUntil([&] { return mForm->IsNOMMode() && !priority->isVisibleTo(strip) && !priority->isEnabled(); }));
}
} // namespace
