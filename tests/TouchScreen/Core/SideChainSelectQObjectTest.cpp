// The side-chain source select of the gate and compressor pages beside the in-process engine: linked
// to the screen's channel selector, a source set on the page reaches the selected channel's side-chain
// select intermediate, and a source changed there (or current when linking) reaches the page on the
// GUI thread; short, unknown and bad messages are traced and dropped with nothing passed on.
#include "JVNet/Core/MethodNumbers.h"
#include "StageBox/Core/SideChainSelectIntermediate.h"
#include "TouchScreen/Core/SideChainSelectQObject.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/OfflineEngineFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
// The engine's own selector, found by name. Selecting an input on it decides which channel's
// intermediate the page object is linked to.
constexpr const char* kSelector = "Control Surface Channel Selector 01";
// The network name of the object under test. Messages are sent to it by this name, and a lookup by
// it shows whether the object is still registered.
constexpr const char* kName = "Le Comp Form Side Chain Select";
constexpr UWORD kSelectChannel = 0x10DA;

sChannelStripKey Key(eChannelStripType type, UBYTE number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = number;
    return key;
}

// The argument counts from 0 and the name from 1, with two digits: true and 3 give "SC Select
// Compressor, Input Channel 04 - Intermediate".
std::string Intermediate(bool compressor, int input)
{
    char name[96];
    std::snprintf(name, sizeof(name), compressor ? "SC Select Compressor, Input Channel %02d - Intermediate"
                                                 : "SC Select Gate, Input Channel %02d - Intermediate",
                  input + 1);
    return name;
}

class cSideChainSelectQObjectTest : public cOfflineEngineFixture
{
protected:
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        qRegisterMetaType<sChannelStripKey>();
        ASSERT_TRUE(StartEngine());
        // Taken only after the engine has started, and held to the end of SetUp while the object
        // is built and registers its name beside the running engine.
        cSyscallMessagesPollLocker pollLock;
        mSelect = std::make_unique<cSideChainSelectQObject>(nullptr, kName);
    }
    void TearDown() override
    {
        {
            // The inner block releases the lock before the base fixture takes the engine down.
            // DestroyDrivers comes before the reset, and may be a repeat when the test has already
            // called it.
            cSyscallMessagesPollLocker pollLock;
            mSelect->DestroyDrivers();
            mSelect.reset();
        }
        cOfflineEngineFixture::TearDown();
    }
    // The selector's selected channel, as a surface selects it: strip type, then its two bytes.
    bool SelectInput(UBYTE input)
    {
        QByteArray data;
        data.append(char(INPUT_CHANNEL)).append(char(0)).append(char(input));
        return SendFromNowhere(kSelector, kSelectChannel, data);
    }
    // Reads the engine's view of the source under the lock. A name not found gives 0xFF and 0xFF,
    // which matches none of the sources used here, so a caller in WaitUntil keeps trying.
    std::pair<ULONG, UBYTE> Source(const std::string& name)
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const select = dynamic_cast<cSideChainSelectIntermediate*>(nVXBoxTest::FindLocal(name));
        return select != nullptr ? std::make_pair(select->GetSourceType(), select->GetSourceNumber())
                                 : std::make_pair(ULONG(0xFF), UBYTE(0xFF));
    }
    // A signal that has not been recorded yet gives false, so a missing one fails the expectation
    // instead of reading past the end of the spy.
    static bool SpyHas(const QSignalSpy& spy, int index, sChannelStripKey key)
    {
        if (spy.count() <= index)
        {
            return false;
        }
        const sChannelStripKey got = spy.at(index).at(0).value<sChannelStripKey>();
        return IsSameStripKey(got, key);
    }

    std::unique_ptr<cSideChainSelectQObject> mSelect;
};

TEST_F(cSideChainSelectQObjectTest, ASourceSetOnThePageReachesTheSelectedChannelAndComesBackFromIt)
{
    struct sCase
    {
        bool mCompressor;
        UBYTE mInput;
        sChannelStripKey mChosen;
        sChannelStripKey mElsewhere;
    };
    // Panel, input and both sources differ between the rows. In the first, the compressor of input
    // 4 (3 from 0) is keyed from input 5, then from the second mono group.
    const sCase cases[] = {
        {true, 3, Key(INPUT_CHANNEL, 4), Key(MONO_GROUP_CHANNEL, 1)},
        {false, 6, Key(STEREO_AUX_CHANNEL, 2), Key(INPUT_CHANNEL, 9)},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mCompressor ? "compressor" : "gate");
        ASSERT_TRUE(SelectInput(c.mInput));
        {
            // A fresh page each time; the last one's name goes with it first.
            cSyscallMessagesPollLocker pollLock;
            // Assigning the new object straight over the old one would construct it first, and two
            // objects would then hold the same name for a moment.
            mSelect.reset();
            mSelect = std::make_unique<cSideChainSelectQObject>(nullptr, kName);
        }
        // The spy is in place before the link is made, because linking itself brings the first
        // signal, which the counts below include.
        QSignalSpy sources(mSelect.get(), &cSideChainSelectQObject::NetworkSelectedSource);
        std::atomic<bool> onGUIThread{false};
        QThread* const gui = QThread::currentThread();
        // A direct connection runs the lambda on the thread that emits, which is what is being
        // tested. A queued one would run on the object's own thread whatever the emitter was. The
        // flag is atomic because the emitter might be another thread.
        QObject::connect(mSelect.get(), &cSideChainSelectQObject::NetworkSelectedSource, mSelect.get(),
                         [&](sChannelStripKey) { onGUIThread = QThread::currentThread() == gui; },
                         Qt::DirectConnection);
        ASSERT_TRUE(mSelect->LinkToChannelSelector(c.mCompressor, kSelector));
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        // The current source comes on linking: the engine's default.
        ASSERT_TRUE(WaitUntil([&] { return sources.count() == 1; }));
        EXPECT_TRUE(onGUIThread.load());

        mSelect->SetChannel(c.mChosen);
        // The second signal is the page's own choice coming back, so the page shows what the
        // engine reports.
        ASSERT_TRUE(WaitUntil([&] { return sources.count() == 2; }));
        EXPECT_TRUE(SpyHas(sources, 1, c.mChosen));
        const std::pair<ULONG, UBYTE> chosen{ULONG(c.mChosen.mChannelStripType), c.mChosen.mChannelStripTypeNumber};
        EXPECT_TRUE(WaitUntil([&] { return Source(Intermediate(c.mCompressor, c.mInput)) == chosen; }));
        // The other dynamics block's source stays.
        EXPECT_NE(Source(Intermediate(!c.mCompressor, c.mInput)), chosen);

        // Changed elsewhere on the selected channel: the page hears it.
        QByteArray elsewhere;
        // Two bytes here, strip type and number, without the zero that stands between them when a
        // channel is selected.
        elsewhere.append(char(c.mElsewhere.mChannelStripType)).append(char(c.mElsewhere.mChannelStripTypeNumber));
        ASSERT_TRUE(SendFromNowhere(Intermediate(c.mCompressor, c.mInput).c_str(),
                                    cSideChainSelectIntermediate::kSourceParameter, elsewhere));
        ASSERT_TRUE(WaitUntil([&] { return sources.count() == 3; }));
        EXPECT_TRUE(SpyHas(sources, 2, c.mElsewhere));
    }
}

TEST_F(cSideChainSelectQObjectTest, ShortUnknownAndBadMessagesAreTracedAndDroppedWithNothingPassedOn)
{
    ASSERT_TRUE(SelectInput(2));
    ASSERT_TRUE(mSelect->LinkToChannelSelector(true, kSelector));
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    QSignalSpy sources(mSelect.get(), &cSideChainSelectQObject::NetworkSelectedSource);
    ASSERT_TRUE(WaitUntil([&] { return sources.count() == 1; }));
    // Kept as the reference for the end of the test, where the wait is for the engine's source to
    // differ from it.
    const std::pair<ULONG, UBYTE> before = Source(Intermediate(true, 2));
    mLog.Clear();
    struct sCase
    {
        const char* mName;
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    };
    // The hex c805 is strip type 0xC8, which is 200, with number 5: long enough, but not a strip
    // type. The last row has a well-formed source and fails only by its parameter number.
    const sCase cases[] = {
        {"empty", cSideChainSelectQObject::kSourceParameter, QByteArray(), "side-chain source of 0 bytes"},
        {"one byte", cSideChainSelectQObject::kSourceParameter, QByteArray(1, char(INPUT_CHANNEL)),
         "side-chain source of 1 bytes"},
        {"no strip type", cSideChainSelectQObject::kSourceParameter, QByteArray::fromHex("c805"),
         "side-chain source of strip type 200"},
        {"a parameter it does not have", 0x1001, QByteArray::fromHex("0104"), ""},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const size_t errors = mLog.ErrorCount();
        ASSERT_TRUE(SendFromNowhere(kName, c.mMethod, c.mData));
        // Each message must raise the error count, including the unknown parameter, for which no
        // particular text is demanded. Waiting here also keeps the messages apart, so an error is
        // counted for the row that caused it.
        ASSERT_TRUE(WaitUntil([&] { return mLog.ErrorCount() > errors; }));
        if (c.mTrace[0] != '\0')
        {
            EXPECT_EQ(mLog.Count(c.mTrace), 1u);
        }
    }
    // A good one after them all still goes through, and is the only change the page and the engine saw.
    mSelect->SetChannel(Key(MONO_MATRIX_CHANNEL, 0));
    // Two signals: the one from linking and this one. A bad message that had been passed on would
    // have raised the count earlier and put its own key at index 1.
    ASSERT_TRUE(WaitUntil([&] { return sources.count() == 2; }));
    EXPECT_TRUE(SpyHas(sources, 1, Key(MONO_MATRIX_CHANNEL, 0)));
    EXPECT_TRUE(WaitUntil([&] { return Source(Intermediate(true, 2)) != before; }));
    EXPECT_EQ(Source(Intermediate(true, 2)), std::make_pair(ULONG(MONO_MATRIX_CHANNEL), UBYTE(0)));
    // Counted again after the engine has taken the source, so a late extra signal up to that point
    // would show.
    EXPECT_EQ(sources.count(), 2);
}

TEST_F(cSideChainSelectQObjectTest, NoSelectorOrAStoppedObjectIsNotLinkedAndDestroyingTwiceIsHarmless)
{
    mLog.Clear();
    EXPECT_FALSE(mSelect->LinkToChannelSelector(true, ""));
    EXPECT_FALSE(mSelect->LinkToChannelSelector(false, nullptr));
    // Held from here to the end of the test, over both calls of DestroyDrivers, and released
    // before TearDown takes the lock for itself.
    cSyscallMessagesPollLocker pollLock;
    mSelect->DestroyDrivers();
    EXPECT_EQ(nVXBoxTest::FindLocal(kName), nullptr);
    EXPECT_FALSE(mSelect->LinkToChannelSelector(true, kSelector));
    // Three refusals with one message: the empty name, the null name, and the valid name given
    // after the drivers were destroyed.
    EXPECT_EQ(mLog.Count("no channel selector to link to"), 3u);
    // Setting a source is still allowed as a call after destruction, but it only logs the error.
    mSelect->SetChannel(Key(INPUT_CHANNEL, 1));
    EXPECT_EQ(mLog.Count("side-chain source set after its drivers were destroyed"), 1u);
    mSelect->DestroyDrivers();
}
} // namespace
