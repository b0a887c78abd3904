// Both screens' user-interface dialogs under the real UI manager holder, over
// a registry delivered on the test's thread and a stage-box discovery object
// that reports the console's model: which screens hear of a show recall's
// start and its end.
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "tests/Common/TouchScreen/UIManagers/StandInStageBox.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QVariant>

#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

namespace
{
// The dialog hosts QWidget forms: a widget application, offscreen, as the program has one.
void EnsureWidgetApplication()
{
    // The application is made once and never deleted by the fixture, so the second console's run
    // finds the first one's here.
    if (QCoreApplication::instance() == nullptr)
    {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // are static and not locals of the call.
        static int argc = 1;
        static char name[] = "OstrandDialogScreensTest";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

typedef cUserInterfaceDialog tDialog;

// One console model: the text the stage box is given, the unit type it must be read as, and
// whether its right-hand dialog is told of a recall.
struct sConsoleCase
{
    const char* mName;
    const char* mUnitTypeText; // as the engine answers the unit-type query
    int mUnitType;
    bool mRightHears;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const sConsoleCase& console, std::ostream* out)
{
    *out << console.mName;
}

class cDialogScreensTest : public cRegistryFixture, public ::testing::WithParamInterface<sConsoleCase>
{
protected:
    void SetUp() override
    {
        EnsureWidgetApplication();
        // SetUp runs once for each console, but the static's initialiser runs only once in the
        // process, so the types are registered a single time.
        static const bool registered = (RegisterTouchScreenMetaTypes(), true);
        (void)registered;
        QStandardPaths::setTestModeEnabled(true);
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        gRegistryRouter->SetSyscallPollCanRun(true);
        mStageBox = nStandInStageBox::Install();
        ASSERT_NE(mStageBox, nullptr);
        const char* const text = GetParam().mUnitTypeText;
        // One byte more than the text, for its closing zero: "Trelon V1.30" has 12 characters and
        // gets 13 bytes.
        cJVNetMessage message(UWORD(std::strlen(text) + 1));
        message.SetDataBufferString(text, 0);
        {
            cSyscallMessagesPollLocker pollLock;
            // The model is stored before the holder and the dialogs are made, so they find it from
            // the start.
            ASSERT_TRUE(mStageBox->StoreUnitType(message));
        }
        ASSERT_EQ(int(mStageBox->GetUnitType()), GetParam().mUnitType);
        cUIManagerHolder::CreateInstance();
        mHolder = cUIManagerHolder::Instance();
        mLeft = new tDialog(nTouchScreen::Left, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
        mRight = new tDialog(nTouchScreen::Right, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
        // Nothing here hands the dialogs to the holder: each must have entered itself while it was
        // constructed.
        ASSERT_EQ(mHolder->leftScreen(), mLeft);
        ASSERT_EQ(mHolder->rightScreen(), mRight);
        mLeftHeard = std::make_unique<QSignalSpy>(mLeft, &tDialog::showRecallingChanged);
        mRightHeard = std::make_unique<QSignalSpy>(mRight, &tDialog::showRecallingChanged);
    }
    void TearDown() override
    {
        // The spies watch the dialogs, so they go before them.
        mLeftHeard.reset();
        mRightHeard.reset();
        for (tDialog* dialog : {mLeft, mRight})
        {
            // A failed ASSERT in SetUp leaves these null, and GoogleTest still calls TearDown.
            if (dialog != nullptr)
            {
                dialog->DestroyDrivers();
                delete dialog;
            }
        }
        // Queued messages and deferred deletions are worked off while the holder still exists, and
        // again after it has gone. The registry's own teardown comes last.
        Settle();
        cUIManagerHolder::DeleteInstance();
        Settle();
        cDiscovery::DeleteInstance();
        cRegistryFixture::TearDown();
    }
    // Delivering a message can post events, and handling those can send more messages, hence
    // several rounds. Deferred deletions are sent explicitly because processEvents() alone does
    // not carry them out.
    static void Settle()
    {
        for (int round = 0; round < 4; ++round)
        {
            DeliverAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    // What a dialog heard, in order: true for a recall's start, false for its end.
    static std::vector<bool> Heard(const QSignalSpy& spy)
    {
        std::vector<bool> heard;
        for (const QList<QVariant>& arguments : spy)
        {
            heard.push_back(arguments.at(0).toBool());
        }
        return heard;
    }

    nStandInStageBox::cStandInStageBox* mStageBox = nullptr;
    cUIManagerHolder* mHolder = nullptr;
    tDialog* mLeft = nullptr;
    tDialog* mRight = nullptr;
    std::unique_ptr<QSignalSpy> mLeftHeard;
    std::unique_ptr<QSignalSpy> mRightHeard;
};

// Both dialogs exist in both cases, so a right-hand one that hears nothing was passed over by the
// holder, not missing.
TEST_P(cDialogScreensTest, ARecallsStartAndEndReachTheScreensTheConsoleHas)
{
    const sConsoleCase console = GetParam();
    EXPECT_EQ(mHolder->isTarquelHalf(), !console.mRightHears);
    const std::vector<bool> none;
    const std::vector<bool> started{true};
    const std::vector<bool> both{true, false};

    // The start reaches the screens once its timer has run, through the event loop.
    mHolder->RecallShowStarted();
    EXPECT_EQ(Heard(*mLeftHeard), none) << "not at once";
    ASSERT_TRUE(WaitUntil([&] { return !mLeftHeard->isEmpty(); }));
    // The wait above ends as soon as the left screen has heard. Settling gives a signal to the
    // right one time to arrive, so that its empty list on the half-size console means something.
    Settle();
    EXPECT_EQ(Heard(*mLeftHeard), started);
    EXPECT_EQ(Heard(*mRightHeard), console.mRightHears ? started : none);
    EXPECT_TRUE(mLeft->IsShowRecalling());
    EXPECT_EQ(mRight->IsShowRecalling(), console.mRightHears);

    mHolder->RecallShowFinished();
    // The end needs no wait for a timer. The full-size console's right spy now holds {true,
    // false}, while the half-size one's stays empty: no end is sent to a screen that was told of
    // no start.
    Settle();
    EXPECT_EQ(Heard(*mLeftHeard), both);
    EXPECT_EQ(Heard(*mRightHeard), console.mRightHears ? both : none);
    EXPECT_FALSE(mLeft->IsShowRecalling());
    EXPECT_FALSE(mRight->IsShowRecalling());
    EXPECT_FALSE(mHolder->IsRecallingShow());
}

// The lambda's result becomes part of each test's name, so mName must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Consoles, cDialogScreensTest,
                         ::testing::Values(sConsoleCase{"FullSize", "Trelon V1.30", 1, true},
                                           sConsoleCase{"HalfSize", "Tarquel Pocra V1.30", 3, false}),
                         [](const ::testing::TestParamInfo<sConsoleCase>& info) { return info.param.mName; });
} // namespace

// The font library keeps its caches, the offscreen platform its screen, for the process's life.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer calls this hook by its fixed C name. Each line of the string is one pattern,
    // matched against the modules in a leak's stack.
    return "leak:libfontconfig.so\nleak:libqoffscreen.so\n";
}
