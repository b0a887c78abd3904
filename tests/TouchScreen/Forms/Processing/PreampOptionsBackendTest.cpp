// The preamp options beside recording stand-ins of the engine's preamp option manager and global
// gain-tracking manager, on a real registry and system builder: the three links, the two "all"
// requests sent once each on the next tick (disable first) however often they were raised, the
// gain-tracking range sent at once and unchanged, and every request after DestroyDriver ignored
// with a trace.
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Forms/Processing/Preamp/GlobalPreAmpNetObject.h"
#include "TouchScreen/Forms/Processing/Preamp/PreampOptionsBackend.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>

#include <memory>

namespace
{
// Checks what the preamp options send by letting two recording objects take the managers' places
// and reading back what reached them. The fixture creates the recorders, then the back end on a
// screen's control data, and settles the builder so that the links exist before a test body runs.
// A test raises requests on the back end, delivers the queued messages and compares what Requests
// picks out of a recorder. Ticks are driven by hand through Tick, so a test can look at the state
// before and after one.
struct sScreen
{
    explicit sScreen(nTouchScreen::ePosition position)
        : mData(new cControlData::cControlDataInternal(nullptr, {}, position, nullptr, nullptr))
    {
    }
    ~sScreen() { mData.DestroyControlData(); }
    cControlData mData;
};

class cPreampOptionsTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cRegistryWithBuilderFixture::SetUp();
        gSystemBuilder->SetRetryTimeLimit(0);
        mOptionManager = std::make_unique<cRecordingObject>("PreAmp Option Manager", 0x60);
        mTrackingManager = std::make_unique<cRecordingObject>("Global Gain Tracking Manager", 0x61);
        mBackend = std::make_unique<cPreampOptionsBackend>(mScreen.mData, nullptr);
        Settle();
    }
    // What a manager was sent at its methods or parameters, not the builder's link traffic.
    static std::vector<sReceivedMessage> Requests(const cRecordingObject& manager)
    {
        // Arrival order is kept, so a test can check which request came first by index.
        std::vector<sReceivedMessage> requests;
        for (const sReceivedMessage& message : manager.mReceived)
        {
            if (message.mMethod == 0x0100 || message.mMethod == 0x0101 || message.mMethod == 0x1000)
            {
                requests.push_back(message);
            }
        }
        return requests;
    }
    void TearDown() override
    {
        // The back end goes before the managers it is linked to, and Settle then works off what
        // the removals queued while the builder is still in use.
        mBackend.reset();
        mOptionManager.reset();
        mTrackingManager.reset();
        Settle();
        cRegistryWithBuilderFixture::TearDown();
    }
    static void Settle()
    {
        // Qt events handled at the end of a round can queue new builder work or messages, so one
        // pass might stop too early.
        for (int round = 0; round < 10; ++round)
        {
            while (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0)
            {
                DeliverAll();
            }
            DeliverAll();
            QCoreApplication::processEvents();
        }
    }
    void Tick()
    {
        // GetNetObject is null after DestroyDriver, so Tick may only be called before it.
        mBackend->GetNetObject()->ActionTick();
        DeliverAll();
    }

    // Declared before the back end, which is built from its control data, and so destroyed after
    // it.
    sScreen mScreen{nTouchScreen::Right};
    std::unique_ptr<cRecordingObject> mOptionManager;
    std::unique_ptr<cRecordingObject> mTrackingManager;
    std::unique_ptr<cPreampOptionsBackend> mBackend;
};

TEST_F(cPreampOptionsTest, TheNetObjectIsNamedByScreenAndLinkedToBothManagers)
{
    EXPECT_EQ(mBackend->objectName(), QStringLiteral("GlobalPreAmpOptions"));
    cGlobalPreAmpNetObject* const object = mBackend->GetNetObject();
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->GetName(), "Ri Global PreAmp Option");
    EXPECT_EQ(object->GetNumberOfParameters(), 3);
    const struct
    {
        UWORD mParameter;
        int mSubscribers;
    } cases[] = {{0x1000, 1}, {0x1001, 1}, {0x1002, 1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(object->GetNumberOfInformListItems(c.mParameter), c.mSubscribers) << c.mParameter;
    }
    // One-way: the managers publish nothing to it.
    EXPECT_EQ(mOptionManager->GetNumberOfInformListItems(0x0100), 0);
}

TEST_F(cPreampOptionsTest, AllRequestsGoOnTheNextTickOnceEachDisableFirst)
{
    // Three calls must give two messages: the repeated disable collapses into one, and it leads
    // although it was also raised last.
    mBackend->setAllAsPreampDisabled();
    mBackend->resetAllAsPreampEnabled();
    mBackend->setAllAsPreampDisabled();
    // Without this delivery the check for no requests would pass even if a message were already
    // queued.
    DeliverAll();
    EXPECT_TRUE(Requests(*mOptionManager).empty());
    EXPECT_TRUE(mBackend->GetNetObject()->IsDisableAllPending());
    EXPECT_TRUE(mBackend->GetNetObject()->IsEnableAllPending());
    Tick();
    const std::vector<sReceivedMessage> sent = Requests(*mOptionManager);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].mMethod, 0x0100);
    EXPECT_EQ(sent[0].mData, QByteArray(1, '\x01'));
    EXPECT_EQ(sent[1].mMethod, 0x0101);
    EXPECT_EQ(sent[1].mData, QByteArray(1, '\x01'));
    EXPECT_FALSE(mBackend->GetNetObject()->IsDisableAllPending());
    EXPECT_FALSE(mBackend->GetNetObject()->IsEnableAllPending());
    // Nothing pending: a tick sends nothing.
    Tick();
    // The recorder is not cleared between the ticks, so the count staying at 2 means that the
    // second tick added nothing.
    EXPECT_EQ(Requests(*mOptionManager).size(), 2u);
    EXPECT_TRUE(Requests(*mTrackingManager).empty());
}

TEST_F(cPreampOptionsTest, AGainTrackingRangeGoesAtOnceAndUnchanged)
{
    const struct
    {
        int mFirst;
        int mLast;
        bool mOn;
        // After the leading 1 come first, last and the on flag: 0, 95, true gives 01 00 5F 01.
        const char* mBytes;
    } cases[] = {
        {0, 95, true, "\x01\x00\x5F\x01"},
        {9, 3, false, "\x01\x09\x03\x00"}, // first above last is passed on
    };
    for (const auto& c : cases)
    {
        // Cleared for each row, so that exactly one message can be expected every time.
        mTrackingManager->mReceived.clear();
        mBackend->setInputGainTrackingRange(c.mFirst, c.mLast, c.mOn);
        DeliverAll();
        const std::vector<sReceivedMessage> sent = Requests(*mTrackingManager);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].mMethod, 0x1000);
        // The length is given because the bytes contain zeros: read as a C string, the first row
        // would end after one byte.
        EXPECT_EQ(sent[0].mData, QByteArray(c.mBytes, 4));
        EXPECT_EQ(sent[0].mSource, mBackend->GetNetObject()->GetHandle());
    }
    EXPECT_TRUE(Requests(*mOptionManager).empty());
}

TEST_F(cPreampOptionsTest, RequestsAfterDestroyDriverAreIgnoredWithATrace)
{
    // Left pending with no tick before the release, so this request must not reach the manager
    // either.
    mBackend->setAllAsPreampDisabled();
    mBackend->DestroyDriver();
    EXPECT_EQ(mBackend->GetNetObject(), nullptr);
    mBackend->setAllAsPreampDisabled();
    mBackend->resetAllAsPreampEnabled();
    mBackend->setInputGainTrackingRange(0, 3, true);
    mBackend->DestroyDriver();
    DeliverAll();
    EXPECT_TRUE(Requests(*mOptionManager).empty());
    EXPECT_TRUE(Requests(*mTrackingManager).empty());
    // One trace for each of the three requests made after the release; the second DestroyDriver
    // adds none.
    EXPECT_EQ(mErrors.Count("the preamp options are released"), 3);
}
} // namespace
