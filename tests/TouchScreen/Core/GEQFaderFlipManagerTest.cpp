// The GEQ fader-flip state as the page drives it and the bank switcher reports it: the presses
// of each console's table, each 3-byte message a peer on the state parameter sees, and the
// messages that are short, out of range or unknown, which change nothing.
#include "TouchScreen/Core/GEQFaderFlipManager.h"

#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "tests/TouchScreen/Core/ClientFixture.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QThread>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
typedef cGEQFaderFlipManager tManager;

// What a press asks for: channel A, channel B, no channel, or a cancel.
enum ePress
{
    A,
    B,
    NONE,
    CANCEL,
};

// One row of the press table. mPresses and mStates run in parallel, one state for each press, but
// mSent can be shorter, since a press that changes nothing sends no message.
struct sPressCase
{
    const char* mName;
    eUnitType mUnitType;
    std::vector<ePress> mPresses;
    // The state after each press.
    std::vector<int> mStates;
    // What the peer on the state parameter saw, in order.
    std::vector<std::vector<UBYTE>> mSent;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const sPressCase& pressCase, std::ostream* out)
{
    *out << pressCase.mName;
}

// Input 4 (number 3 from 0) and input 8: strip type 1.
const std::vector<UBYTE> kOffA{0, 1, 3};
// The three bytes are the state, the strip type and the strip number counted from 0. Going off is
// sent with type and number zero, whatever channel was chosen before.
const std::vector<UBYTE> kNone{0, 0, 0};

// Two input channels, a recording peer and the manager under test. The manager is not built in
// SetUp, because the unit type decides how many pages it steps through, so a test calls Make
// first.
class cGEQFaderFlipManagerTest : public cClientFixture
{
protected:
    void SetUp() override
    {
        cClientFixture::SetUp();
        // Numbers count from 0, so this 3 is the last byte of channel A's messages, as the 7 below
        // is of channel B's.
        mChannelA = MakeInput(3);
        mChannelB = MakeInput(7);
        mPeer = std::make_unique<cRecordingObject>("Test Bank Switcher", 5);
        mPeer->mPassToBase = false;
    }
    void TearDown() override
    {
        // The manager goes first, while the peer it is linked to and the channels it may still
        // point at exist. The base fixture is torn down last, after the objects that were built on
        // it.
        mManager.reset();
        mPeer.reset();
        mChannelB.reset();
        mChannelA.reset();
        cClientFixture::TearDown();
    }
    static std::unique_ptr<cChannel> MakeInput(UBYTE number)
    {
        return std::make_unique<cChannel>(cChannel::INPUT_CHANNEL, number, nullptr, sMixerConfigurationSettings(),
                                          sInputConfigurationSettings(), false, nullptr);
    }
    // Must run before Press, as mManager is null until then. The link and the two signal handlers
    // are in place before a test can press anything, so no message or signal of the test is
    // missed.
    void Make(eUnitType unitType)
    {
        mManager = std::make_unique<tManager>(tManager::kName, unitType, nullptr);
        // Joins the manager's state parameter to method 0x1004 of the peer, which is the method
        // Sent() checks in the messages it collects.
        Link(*mManager, tManager::kStateMethod, *mPeer, 0x1004, false, false);
        // Capturing this is sound because the connection ends with the manager, and TearDown
        // destroys the manager before the fixture's vectors go.
        QObject::connect(mManager.get(), &tManager::stateChanged,
                         [this](tManager::eGEQFaderFlipState state) { mStates.push_back(int(state)); });
        QObject::connect(mManager.get(), &tManager::geqChannelChanged,
                         [this](cChannel* channel) { mChannels.push_back(channel); });
    }
    void Press(ePress press)
    {
        switch (press)
        {
        case A:
            mManager->setGEQChannel(mChannelA.get());
            break;
        case B:
            mManager->setGEQChannel(mChannelB.get());
            break;
        case NONE:
            mManager->setGEQChannel(nullptr);
            break;
        case CANCEL:
            mManager->cancelFaderFlip();
            break;
        }
        // Settling here lets a test read Sent() and the recorded signals straight after a press.
        Settle();
    }
    // Returns what the peer has received since the fixture was set up, not just since the last
    // press, so expectations list the whole history.
    std::vector<std::vector<UBYTE>> Sent() const
    {
        std::vector<std::vector<UBYTE>> sent;
        for (const sReceivedMessage& message : mPeer->mReceived)
        {
            // This is EXPECT because an ASSERT macro needs a function that returns void.
            EXPECT_EQ(message.mMethod, 0x1004);
            sent.emplace_back(message.mData.begin(), message.mData.end());
        }
        return sent;
    }
    // A message from the peer, as the bank switcher's reverse link delivers it.
    void Report(UWORD method, const std::vector<UBYTE>& data)
    {
        mPeer->Send(kLocalConnection, mManager->GetHandle(), method,
                    QByteArray(reinterpret_cast<const char*>(data.data()), int(data.size())));
        Settle();
    }

    std::unique_ptr<cChannel> mChannelA;
    std::unique_ptr<cChannel> mChannelB;
    std::unique_ptr<cRecordingObject> mPeer;
    std::unique_ptr<tManager> mManager;
    std::vector<int> mStates;
    std::vector<cChannel*> mChannels;
};

class cGEQFaderFlipPressTest : public cGEQFaderFlipManagerTest, public ::testing::WithParamInterface<sPressCase>
{
};

TEST_P(cGEQFaderFlipPressTest, EachPressMovesThePageAndTellsTheBankSwitcher)
{
    const sPressCase& pressCase = GetParam();
    Make(pressCase.mUnitType);
    // The loop indexes mStates by press, so a row with unequal lengths has to stop here.
    ASSERT_EQ(pressCase.mPresses.size(), pressCase.mStates.size());
    for (size_t press = 0; press < pressCase.mPresses.size(); ++press)
    {
        Press(pressCase.mPresses[press]);
        EXPECT_EQ(int(mManager->state()), pressCase.mStates[press]) << "after press " << press;
        // Reads the state by property name, the way a QML page does, so the property and the
        // getter have to agree after each press.
        EXPECT_EQ(mManager->property("state").toInt(), pressCase.mStates[press]);
    }
    // The whole list is compared after the last press, so a surplus message, a lost one and a
    // wrong order all fail.
    EXPECT_EQ(Sent(), pressCase.mSent);
}

// Page first, then strip type 1 and the strip number. kB1 differs from kA1 in the last byte alone.
const std::vector<UBYTE> kA1{1, 1, 3};
const std::vector<UBYTE> kA2{2, 1, 3};
const std::vector<UBYTE> kA3{3, 1, 3};
const std::vector<UBYTE> kB1{1, 1, 7};

// A press on the chosen channel steps to the next page, and after the last page goes off: with
// three pages A, A, A, A gives 1, 2, 3, 0. Another channel starts at page 1 again, so A, A, B, B
// gives 1, 2, 1, 2. A null channel while off still gives page 1, sent with type and number 0. The
// lambda turns mName into the test's suffix, so names must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Consoles, cGEQFaderFlipPressTest,
    ::testing::Values(
        sPressCase{"HalfSizeHasThreePages", TRELON_HALF, {A, A, A, A}, {1, 2, 3, 0}, {kA1, kA2, kA3, kNone}},
        sPressCase{"FullSizeHasTwoPages", TRELON_FULL, {A, A, A}, {1, 2, 0}, {kA1, kA2, kNone}},
        // The editor's own unit: the third press changes nothing and sends nothing.
        sPressCase{"EditorStaysOnPageTwo", TRELON_EDITOR, {A, A, A}, {1, 2, 2}, {kA1, kA2}},
        sPressCase{"UnknownStaysOnPageTwo", UNIT_TYPE_UNKNOWN, {A, A, A}, {1, 2, 2}, {kA1, kA2}},
        sPressCase{"AnotherChannelStartsAgain", TRELON_HALF, {A, A, B, B}, {1, 2, 1, 2}, {kA1, kA2, kB1, {2, 1, 7}}},
        sPressCase{"NoChannelWhileOffIsPageOneOfNothing", TRELON_FULL, {NONE}, {1}, {{1, 0, 0}}},
        sPressCase{"CancelWhileOffSendsNothing", TRELON_FULL, {CANCEL}, {0}, {}},
        sPressCase{"CancelGoesOff", TRELON_HALF, {A, CANCEL, CANCEL}, {1, 0, 0}, {kA1, kNone}},
        sPressCase{"AfterOffTheSameChannelStartsAgain", TRELON_FULL, {A, A, A, A}, {1, 2, 0, 1},
                   {kA1, kA2, kNone, kA1}}),
    [](const ::testing::TestParamInfo<sPressCase>& info) { return std::string(info.param.mName); });

TEST_F(cGEQFaderFlipManagerTest, TheChannelIsAnnouncedBeforeTheStateAndClearedWhenOff)
{
    Make(TRELON_FULL);
    std::vector<std::string> order;
    QObject::connect(mManager.get(), &tManager::geqChannelChanged, [&order](cChannel* channel) {
        order.push_back(channel != nullptr ? "channel" : "none");
    });
    QObject::connect(mManager.get(), &tManager::stateChanged,
                     [&order](tManager::eGEQFaderFlipState state) { order.push_back("state " + std::to_string(state)); });
    // From off, A announces the channel and then state 1. B announces its channel and state 1 once
    // more, although the page number stays the same, because the page now belongs to another
    // channel. The cancel runs the other way round: state 0 first, then the null channel.
    Press(A);
    Press(B);
    Press(CANCEL);
    EXPECT_EQ(order, (std::vector<std::string>{"channel", "state 1", "channel", "state 1", "state 0", "none"}));
    EXPECT_EQ(mManager->geqChannel(), nullptr);
    EXPECT_FALSE(mManager->showHighlights());
}

TEST_F(cGEQFaderFlipManagerTest, AReportedPageIsTakenOnTheGuiThreadAndTheSameOneAnnouncesNothing)
{
    Make(TRELON_HALF);
    Press(A);
    // Drops the state 1 that the press announced, so what follows holds just the effect of the
    // reported pages.
    mStates.clear();
    // Starts as null, so the thread check below also fails if the signal never comes.
    QThread* announcedOn = nullptr;
    QObject::connect(mManager.get(), &tManager::stateChanged,
                     [&announcedOn](tManager::eGEQFaderFlipState) { announcedOn = QThread::currentThread(); });
    // Delivered off this thread's event loop: the state is applied when the loop runs.
    Arrive(*mManager, kLocalConnection, tManager::kStateMethod, {1, 1, 3});
    EXPECT_TRUE(mStates.empty());
    Arrive(*mManager, kLocalConnection, tManager::kStateMethod, {3, 1, 3});
    // The first report repeated page 1 and announced nothing. The second is taken as it is, from
    // page 1 straight to page 3, with a single signal.
    EXPECT_EQ(mStates, std::vector<int>({3}));
    EXPECT_EQ(announcedOn, mManager->thread());
    // The channel stays; the page goes on from the reported one.
    EXPECT_EQ(mManager->geqChannel(), mChannelA.get());
    // With three pages a press on page 3 goes off, while from page 1 it would have gone to page 2.
    // Off therefore proves that the reported page was stored.
    Press(A);
    EXPECT_EQ(mManager->state(), tManager::Off);
    // Nothing goes back to the bank switcher for its own report.
    EXPECT_EQ(Sent(), (std::vector<std::vector<UBYTE>>{kA1, kNone}));
}

// One message to be dropped. mTrace is searched for inside the captured text, so it need not be
// the whole line.
struct sBadMessageCase
{
    const char* mName;
    UWORD mMethod;
    std::vector<UBYTE> mData;
    const char* mTrace;
};

void PrintTo(const sBadMessageCase& badCase, std::ostream* out)
{
    *out << badCase.mName;
}

class cGEQFaderFlipBadMessageTest : public cGEQFaderFlipManagerTest,
                                    public ::testing::WithParamInterface<sBadMessageCase>
{
};

TEST_P(cGEQFaderFlipBadMessageTest, IsTracedAndDroppedAndStoresNothing)
{
    Make(TRELON_HALF);
    // Puts the manager on page 1 with channel A first. From the off state, a message that wrongly
    // reset everything would look the same as one that was dropped.
    Press(A);
    mStates.clear();
    const sBadMessageCase& badCase = GetParam();
    // The capture encloses the delivery alone, so traces from the setup or the press cannot
    // satisfy the search.
    const std::string traces =
        CaptureJVNetTraces([&] { Arrive(*mManager, kLocalConnection, badCase.mMethod, badCase.mData); });
    EXPECT_NE(traces.find(badCase.mTrace), std::string::npos) << traces;
    EXPECT_EQ(mManager->state(), tManager::Page1);
    EXPECT_EQ(mManager->geqChannel(), mChannelA.get());
    EXPECT_TRUE(mStates.empty());
    EXPECT_EQ(Sent(), (std::vector<std::vector<UBYTE>>{kA1}));
}

// The value 4 is the first above page 3 and comes with a well-formed channel, so the range is all
// that can fail. The 0xFF row is a single byte and is still reported as state 255. The last row's
// trace shows the method in decimal: 0x1002 is 4098, the first after the two parameters 0x1000 and
// 0x1001.
INSTANTIATE_TEST_SUITE_P(
    Messages, cGEQFaderFlipBadMessageTest,
    ::testing::Values(sBadMessageCase{"EmptyState", 0x1000, {}, "empty fader-flip state"},
                      sBadMessageCase{"StateAboveThePages", 0x1000, {4, 1, 3}, "fader-flip state 4"},
                      sBadMessageCase{"StateFarOut", 0x1000, {0xFF}, "fader-flip state 255"},
                      sBadMessageCase{"EmptySwitch", 0x1001, {}, "empty fader-flip switch state"},
                      sBadMessageCase{"ParameterBeyondItsTwo", 0x1002, {1}, "Unknown Method: 4098"}),
    [](const ::testing::TestParamInfo<sBadMessageCase>& info) { return std::string(info.param.mName); });

TEST_F(cGEQFaderFlipManagerTest, TheHardwareSwitchIsReadAndIgnored)
{
    Make(TRELON_FULL);
    // Tries both ways in, the network message and the direct call. A switch message with one byte
    // is well formed, unlike the empty one in the table above, so no fader-flip trace may appear.
    const std::string traces = CaptureJVNetTraces([&] {
        Arrive(*mManager, kLocalConnection, tManager::kHardwareSwitchMethod, {1});
        mManager->HardwareSwitchPressed(true);
        Settle();
    });
    EXPECT_EQ(traces.find("fader-flip"), std::string::npos) << traces;
    EXPECT_EQ(mManager->state(), tManager::Off);
    EXPECT_TRUE(mStates.empty());
    EXPECT_TRUE(mPeer->mReceived.empty());
}

TEST_F(cGEQFaderFlipManagerTest, PageNumbersAreTheStatesAndZeroOutsideThem)
{
    // The argument is a plain int, so values on both sides of the pages can be tried. A result of
    // 0 means either off or out of range, and a caller cannot tell the two apart.
    const std::vector<std::pair<int, int>> cases{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}, {255, 0}};
    for (const auto& pageCase : cases)
    {
        EXPECT_EQ(tManager::PageNumberFromState(pageCase.first), pageCase.second) << pageCase.first;
    }
}

TEST_F(cGEQFaderFlipManagerTest, QmlReadsTheStatesAndTheManagersState)
{
    Make(TRELON_HALF);
    Press(A);
    Press(A);
    tManager::RegisterQmlTypes();
    // A second registration has to leave the types usable, which the component below then shows.
    tManager::RegisterQmlTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\nimport GEQFaderManager 1.0\n"
                      "QtObject { property var manager: null\n"
                      "  property bool onPageTwo: manager !== null && manager.state === GEQFaders.Page2\n"
                      "  property int off: GEQFaders.Off\n  property int last: GEQFaders.Page3 }",
                      QUrl());
    // Creation is split in two so that manager is set before completeCreate finishes the object.
    // Being declared after the engine, the object is also destroyed before it.
    std::unique_ptr<QObject> object(component.beginCreate(engine.rootContext()));
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    // Wrapped as a plain QObject pointer, which the var property can hold. QML then finds state
    // through the meta-object.
    object->setProperty("manager", QVariant::fromValue<QObject*>(mManager.get()));
    component.completeCreate();
    EXPECT_TRUE(object->property("onPageTwo").toBool());
    EXPECT_EQ(object->property("off").toInt(), 0);
    EXPECT_EQ(object->property("last").toInt(), 3);
}

TEST_F(cGEQFaderFlipManagerTest, AChannelThatGoesLeavesNoChannelBehind)
{
    Make(TRELON_HALF);
    Press(A);
    // Destroys the channel while its page is still up. The manager has to let go of its pointer by
    // itself, or geqChannel() would return a dangling one.
    mChannelA.reset();
    EXPECT_EQ(mManager->geqChannel(), nullptr);
    // Losing the channel did not end the flip: the cancel still has a page to leave, so the off
    // message goes out.
    Press(CANCEL);
    EXPECT_EQ(Sent(), (std::vector<std::vector<UBYTE>>{kA1, kNone}));
}

TEST_F(cGEQFaderFlipManagerTest, DestroyDriversUnregistersAndSendsNoMore)
{
    Make(TRELON_HALF);
    mManager->DestroyDrivers();
    EXPECT_FALSE(mManager->IsRegistered());
    // A second call on the unregistered manager must do no harm.
    mManager->DestroyDrivers();
    Press(A);
    // The page still moves for the local user after the drivers are gone; just the message to the
    // peer stops.
    EXPECT_EQ(mManager->state(), tManager::Page1);
    EXPECT_TRUE(mPeer->mReceived.empty());
}
} // namespace
