/*
 * Drives the monitor manager with messages and ticks and checks what reaches the listen hardware,
 * the mixers' PAFL feeds and the subscribers. When a message brings a new source, the source is
 * stored, the feeds are muted and the subscribers told at once, while the processors are
 * programmed on the fourth tick after it. BuildManager rebuilds manager and driver over chosen
 * mixers and empties the DSP recorder, so the expected lists hold the writes in their exact order.
 * Some tests call the driver directly, which programs without the wait.
 */
#include "StageBox/Core/MonitorManager.h"

#include "StageBox/Core/FPGADynProc.h"
#include "StageBox/Core/FPGAFxChannelProc.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/FXReturnMixerDriver.h"
#include "StageBox/Core/FXReturnMixer.h"
#include "StageBox/Core/FXSendMixer.h"
#include "StageBox/Core/FXSendMixerDriver.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MixMixerDriver.h"
#include "StageBox/Core/MonitorManagerDriver.h"
#include "tests/StageBox/Core/InputMixerTestFixture.h"

#include <algorithm>
#include <functional>
#include <ostream>

namespace
{
using namespace nInputMixerTest;
using namespace nMonitor;
typedef cMonitorManager tManager;
typedef cMonitorManagerDriver tDriver;

// What a matrix listen cell carries while its listen is on; an off cell holds 0. An FX listen uses
// the separate value below, in a coefficient of the FX channel processor and not in the matrix.
constexpr ULONG kMatrixListenOn = 0x07fffffc;
constexpr ULONG kFXListenOn = 0x4000000;

// One write of the listen programming: processor, command address, value.
struct sWrite
{
    int mProcessor;
    UWORD mAddress;
    ULONG mValue;
    // Compares all three fields, so comparing two vectors of writes checks their order and number
    // as well as the values.
    bool operator==(const sWrite& other) const
    {
        return mProcessor == other.mProcessor && mAddress == other.mAddress && mValue == other.mValue;
    }
};
// GoogleTest finds this through the argument's namespace and prints a readable write when a
// comparison fails. Hex stays set on a stream, so the decimal base is put back for whatever is
// printed next.
void PrintTo(const sWrite& write, std::ostream* stream)
{
    *stream << "proc " << write.mProcessor << " @0x" << std::hex << write.mAddress << " = 0x" << write.mValue
            << std::dec;
}

// A constant of a processor, as its command address.
sWrite Constant(int processor, UWORD offset, ULONG value)
{
    // Constants sit at command addresses from 0xe000 up, so offset 40 becomes 0xe028. The sum is
    // an int, and the braces would refuse to narrow it without the cast.
    return {processor, UWORD(0xe000 + offset), value};
}
sWrite FXCoefficient(UWORD address, ULONG value)
{
    return {FPGA_FX_CHANNEL_PROCESSOR, address, value};
}

// The four listen coefficients of an FX unit set to 0.
std::vector<sWrite> FXListenCleared(UWORD fxUnit)
{
    // An FX unit has a block of 128 coefficients: unit 4 gives 4 * 128 + 91 = 603 up to 606. The
    // order is ascending because the tests compare it with the order of the driver's writes.
    std::vector<sWrite> writes;
    for (UWORD offset = 91; offset <= 94; ++offset)
    {
        writes.push_back(FXCoefficient(UWORD(fxUnit * 128 + offset), 0));
    }
    return writes;
}

// A stored listen, without its apply state.
struct sListen
{
    ULONG mPoint;
    ULONG mType;
    int mLeft;
    int mRight;
    int mFXUnit;
    // The apply state and the wait count are not part of sListen, so two listens compare equal
    // whether or not they have reached the hardware yet.
    bool operator==(const sListen& other) const
    {
        return mPoint == other.mPoint && mType == other.mType && mLeft == other.mLeft && mRight == other.mRight &&
               mFXUnit == other.mFXUnit;
    }
};
void PrintTo(const sListen& l, std::ostream* stream)
{
    *stream << "point " << l.mPoint << " type " << l.mType << " " << l.mLeft << "/" << l.mRight << " fx "
            << l.mFXUnit;
}
// The state at start and after ClearAllMonitorSource. Its type is INPUT, so it differs from what a
// payload of {0} leaves behind, which has type NONE; the clear counts that difference as a change.
const sListen kNoListen = {SOURCE_POINT_NONE, AUDIO_CHANNEL_TYPE_INPUT, 1, 1, 0};

class MonitorManager : public cInputMixerFixture
{
protected:
    void SetUp() override
    {
        cInputMixerFixture::SetUp();
        // Two PAFL buses.
        mConfiguration = LCRConfiguration().mConfiguration;
        Build();
        // The default setup has the input and FX send mixers, but no FX return mixer and no mix
        // mixer.
        BuildManager(mMixer, false, true);
    }
    void TearDown() override
    {
        // The driver was given a pointer to the fixture's input mixer, so it goes before the base
        // class tears that down.
        DestroyManager();
        cInputMixerFixture::TearDown();
    }

    // Any of the mixers may be left out; the FX mixers keep their own storage file.
    void BuildManager(cInputMixer* inputMixer, bool fxReturnMixer, bool fxSendMixer, cMixMixer* mixMixer = nullptr)
    {
        // Also sets the FX drivers to null, so a mixer left out of this build is not carried over
        // from the last one.
        DestroyManager();
        mFXStorage =
            std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("FXNV.dat"), 0x40000, false, true);
        if (fxReturnMixer)
        {
            mFXReturnDriver = std::make_unique<cFXMixerDriver>(*mFXStorage, mConfiguration, mDCA.get(), mSceneSafes,
                                                               mUpdateFilter, mFPGA.get(), mFollowPan.get());
        }
        if (fxSendMixer)
        {
            mFXSendDriver = std::make_unique<cFXSendMixerDriver>(*mFXStorage, mDCA.get(), mSceneSafes, mUpdateFilter,
                                                                 nullptr, mConfiguration);
        }
        // Empties the recorder after the mixers were built and just before the driver is, so what
        // remains are the writes of the driver's own construction.
        mDSP.Clear();
        mDriver = std::make_unique<tDriver>(inputMixer, mFXReturnDriver.get(), mixMixer, mFXSendDriver.get(),
                                            &mInputProcessor, &mMixProcessor, &mDynamicsProcessor,
                                            &mFXChannelProcessor, mFPGA.get());
        mManager = mDriver->GetMonitorManager();
        mPage = MakeRecorder("Listen Page");
        for (UWORD method : {tManager::LISTEN_SOURCE, UWORD(tManager::LISTEN_SOURCE + 1)})
        {
            // Both the listener and the sender subscribe, so a test can tell whether a change is
            // also reported to the object that sent it.
            for (cRecordingObject* object : {mListener.get(), mSender.get()})
            {
                mManager->AddObjectToInformList(kLocalConnection, object->GetHandle(), method, method, 0, 0, false);
            }
        }
    }
    void DestroyManager()
    {
        // Takes things down in reverse order of use: the driver was given pointers to the FX
        // mixers, and those were built on the storage manager. mManager came from the driver and
        // is nulled with it.
        mPage.reset();
        mDriver.reset();
        mManager = nullptr;
        mFXSendDriver.reset();
        mFXReturnDriver.reset();
        mFXStorage.reset();
    }

    void SendSource(UBYTE paflBus, const QByteArray& payload)
    {
        // The PAFL buses have consecutive methods: bus 1 is LISTEN_SOURCE + 1.
        Send(UWORD(tManager::LISTEN_SOURCE + paflBus), payload, mManager);
    }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Tick();
        }
    }
    sListen Stored(UBYTE paflBus) const
    {
        const tManager::sListenSource& l = mManager->GetListenSource(paflBus);
        return {l.mPoint, l.mType, l.mLeft, l.mRight, l.mFXUnit};
    }
    // The matrix address of listen unit n from source type t.
    UWORD MatrixListen(UBYTE n, UBYTE t) const
    {
        // The sources of one type take four consecutive matrix inputs, one for each listen unit.
        // Unit 3 from type 2 is input base + 3 + 4 * 2 = base + 11, with unit 3 as the second
        // argument.
        return mFPGA->GetCoefficientAddress(UWORD(mFPGA->GetListenBase() + n + 4 * t), n);
    }
    std::vector<sWrite> MatrixListenOff(UBYTE firstUnit) const
    {
        // A bus has two units, 2 * bus and 2 * bus + 1, so firstUnit is 0 or 2. Going unit by unit
        // over three source types gives six writes.
        std::vector<sWrite> writes;
        for (UBYTE n = firstUnit; n < firstUnit + 2; ++n)
        {
            for (UBYTE t = 0; t < 3; ++t)
            {
                writes.push_back({FPGA_MIXER, MatrixListen(n, t), 0});
            }
        }
        return writes;
    }
    // What the listen programming wrote since the recorder was last cleared: every write to the
    // processors it reaches, and the listen cells of the matrix.
    std::vector<sWrite> ListenWrites() const
    {
        std::vector<UWORD> listenCells;
        for (UBYTE n = 0; n < 4; ++n)
        {
            // Looks at a fourth source type too, though MatrixListenOff expects three, so a write
            // to one of those cells would show up as an extra entry.
            for (UBYTE t = 0; t < 4; ++t)
            {
                listenCells.push_back(MatrixListen(n, t));
            }
        }
        std::vector<sWrite> writes;
        for (const sDSPWrite& write : mDSP.GetWrites())
        {
            // Of the writes to the matrix just the listen cells count, which keeps other matrix
            // programming out of the comparison. The other processors have no such filter: an
            // unexpected command word to one of them makes the lists differ.
            const bool matrixListen = write.mProcessor == FPGA_MIXER &&
                                      std::find(listenCells.begin(), listenCells.end(), write.mAddress) !=
                                          listenCells.end();
            if (write.IsCommandWord() && (write.mProcessor != FPGA_MIXER || matrixListen))
            {
                writes.push_back({write.mProcessor, write.mAddress, write.mValue});
            }
        }
        return writes;
    }
    std::vector<sWrite> TakeListenWrites()
    {
        // Empties the whole recorder after reading it, so the next call returns just what came
        // later.
        std::vector<sWrite> writes = ListenWrites();
        mDSP.Clear();
        return writes;
    }
    bool FXSendMuted(UBYTE paflBus) const
    {
        // An FX mixer that was not built counts as not muted, which lets a test use the same
        // expectation with and without it.
        return mFXSendDriver && mFXSendDriver->GetFXSendMixer()->GetPAFLBusMuted(paflBus);
    }
    bool FXReturnMuted(UBYTE paflBus) const
    {
        return mFXReturnDriver && mFXReturnDriver->GetFXMixer()->GetPAFLBusMuted(paflBus);
    }

    // The processors live as long as the fixture and are shared by each manager that BuildManager
    // makes, so they are not constructed anew with it.
    cFPGAInputProc mInputProcessor{&mFDSP};
    cFPGAMixProc mMixProcessor{&mFDSP};
    cFPGADynProc mDynamicsProcessor{&mFDSP};
    cFPGAFxChannelProc mFXChannelProcessor{&mFDSP};
    std::unique_ptr<cNonVolatileStorageManager> mFXStorage;
    std::unique_ptr<cFXMixerDriver> mFXReturnDriver;
    std::unique_ptr<cFXSendMixerDriver> mFXSendDriver;
    std::unique_ptr<tDriver> mDriver;
    // Comes from mDriver and is not owned here; it holds until the next BuildManager or
    // DestroyManager.
    tManager* mManager = nullptr;
    std::unique_ptr<cRecordingObject> mPage;
};

// Construction alone switches off the listen units of both buses, units 0 and 1 before units 2 and
// 3, twelve writes in all. The wait count already stands at 3 while the state is idle.
TEST_F(MonitorManager, StartsListeningToNothingWithTheListenUnitsOff)
{
    for (UBYTE paflBus = 0; paflBus < 2; ++paflBus)
    {
        EXPECT_EQ(kNoListen, Stored(paflBus));
        EXPECT_EQ(tManager::APPLY_IDLE, mManager->GetListenSource(paflBus).mState);
        EXPECT_EQ(3, mManager->GetListenSource(paflBus).mWaitCount);
        EXPECT_FALSE(mMixer->GetPAFLBusMuted(paflBus));
    }
    std::vector<sWrite> expected = MatrixListenOff(0);
    const std::vector<sWrite> bus1 = MatrixListenOff(2);
    expected.insert(expected.end(), bus1.begin(), bus1.end());
    EXPECT_EQ(expected, ListenWrites());
    EXPECT_TRUE(mManager->IsRegistered());
    EXPECT_STREQ("Monitor Manager", mManager->GetName());
}

// The point decides what follows it: nothing for 0, then type, left and right for a channel point,
// a unit for an FX point, or left and right for a dynamics band. Fields a form lacks are stored as
// type NONE, channels 1 and 1 and unit 0. The case {12, 15, 99, 99} separates the two outputs: the
// inform repeats all four bytes, while the reply to a new subscriber is rebuilt from the stored
// listen as {12, 15}.
TEST_F(MonitorManager, ReadsEveryPayloadFormAndRepliesInItsLength)
{
    const struct
    {
        QByteArray mPayload;
        sListen mStored;
        QByteArray mReply;
    } cases[] = {
        {Bytes({0}), {0, AUDIO_CHANNEL_TYPE_NONE, 1, 1, 0}, Bytes({0})},
        {Bytes({3, 0, 5, 6}), {3, AUDIO_CHANNEL_TYPE_INPUT, 5, 6, 0}, Bytes({3, 0, 5, 6})},
        {Bytes({8, 2, 10, 11}), {8, AUDIO_CHANNEL_TYPE_MIX, 10, 11, 0}, Bytes({8, 2, 10, 11})},
        {Bytes({11, 1, 2, 3}), {11, AUDIO_CHANNEL_TYPE_FX_RETURN, 2, 3, 0}, Bytes({11, 1, 2, 3})},
        {Bytes({14, 7}), {14, AUDIO_CHANNEL_TYPE_NONE, 1, 1, 7}, Bytes({14, 7})},
        {Bytes({12, 15, 99, 99}), {12, AUDIO_CHANNEL_TYPE_NONE, 1, 1, 15}, Bytes({12, 15})},
        {Bytes({17, 3, 4}), {17, AUDIO_CHANNEL_TYPE_NONE, 3, 4, 0}, Bytes({17, 3, 4})},
        {Bytes({23, 30, 31}), {23, AUDIO_CHANNEL_TYPE_NONE, 30, 31, 0}, Bytes({23, 30, 31})},
    };
    for (UBYTE paflBus = 0; paflBus < 2; ++paflBus)
    {
        const UWORD method = UWORD(tManager::LISTEN_SOURCE + paflBus);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::to_string(paflBus) + ": " + c.mPayload.toHex().toStdString());
            Forget();
            SendSource(paflBus, c.mPayload);
            EXPECT_EQ(c.mStored, Stored(paflBus));
            // Passed on as it came, to the sender too.
            EXPECT_EQ(std::vector<QByteArray>{c.mPayload}, DataOf(TakeInforms(), method));
            EXPECT_EQ(std::vector<QByteArray>{c.mPayload}, DataOf(TakeInforms(mSender.get()), method));

            // The page subscribes under a method number of its own, 0x1234, so the reply must come
            // back under the number the subscriber gave.
            Subscribe(*mManager, kLocalConnection, mPage->GetHandle(), 0x1234, method, true);
            EXPECT_EQ(std::vector<QByteArray>{c.mReply}, DataOf(TakeInforms(mPage.get()), 0x1234));
            // Without this the next case's inform would reach the page as well and stand beside
            // the single reply expected there.
            mManager->RemoveObjectFromInformList(kLocalConnection, mPage->GetHandle(), 0x1234, method, false);
        }
    }
}

// A bad payload must leave the bus as it was. Bus 1 first gets a valid mix listen that is fully
// applied, so a dropped message that still stored, unmuted, informed or started a new wait would
// be seen.
TEST_F(MonitorManager, DropsAPayloadThatIsNotAListenSource)
{
    SendSource(1, Bytes({8, 2, 10, 11}));
    Ticks(4);
    // Point 24 is one past the last point, 23, and FX unit 16 one past the last unit, 15. The
    // short payloads lack one byte of the form their point calls for.
    const struct
    {
        QByteArray mPayload;
        const char* mError;
    } cases[] = {
        {QByteArray(), "without a point"},
        {Bytes({3, 0, 5}), "needs 4 bytes, the message holds 3"},
        {Bytes({14}), "needs 2 bytes, the message holds 1"},
        {Bytes({17, 3}), "needs 3 bytes, the message holds 2"},
        {Bytes({24}), "Unknown Monitor Select Type"},
        {Bytes({255, 0, 1, 2}), "Unknown Monitor Select Type"},
        {Bytes({14, 16}), "FX unit 16 out of range"},
    };
    const sListen before = Stored(1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mPayload.toHex().toStdString());
        Forget();
        const std::string errors = CaptureErrors([&] { SendSource(1, c.mPayload); });
        EXPECT_TRUE(Contains(errors, c.mError)) << errors;
        EXPECT_EQ(before, Stored(1));
        EXPECT_EQ(tManager::APPLY_IDLE, mManager->GetListenSource(1).mState);
        EXPECT_TRUE(mMixer->GetPAFLBusMuted(1));
        EXPECT_TRUE(TakeInforms().empty());
        // Four ticks are enough for a listen started by mistake to be programmed and show up in
        // the recorder.
        Ticks(4);
        EXPECT_TRUE(ListenWrites().empty());
    }
}

// The feeds mute with the message and the hardware follows later: three ticks take the state from
// WAITING to DUE without a write, and the fourth writes and returns to IDLE. The same timing holds
// with no mixer at all, so the wait does not depend on there being a feed to mute.
TEST_F(MonitorManager, MutesTheFeedsOfEveryMixerPresentAtOnceAndListensOnTheFourthTick)
{
    const struct
    {
        const char* mName;
        bool mInput;
        bool mFXReturn;
        bool mFXSend;
    } cases[] = {
        {"input and FX send mixers", true, false, true},
        {"FX return mixer alone", false, true, false},
        {"no mixer", false, false, false},
    };
    for (const auto& c : cases)
    {
        for (UBYTE paflBus = 0; paflBus < 2; ++paflBus)
        {
            SCOPED_TRACE(std::string(c.mName) + ", bus " + std::to_string(paflBus));
            // The fixture's input mixer is not rebuilt here. A case ends by going back to no
            // listen, which unmutes it, and so the cases without an input mixer can expect it
            // unmuted.
            BuildManager(c.mInput ? mMixer : nullptr, c.mFXReturn, c.mFXSend);
            const UBYTE first = UBYTE(2 * paflBus);
            Forget();

            SendSource(paflBus, Bytes({3, 0, 5, 6}));
            EXPECT_EQ(c.mInput, mMixer->GetPAFLBusMuted(paflBus));
            EXPECT_EQ(c.mFXReturn, FXReturnMuted(paflBus));
            EXPECT_EQ(c.mFXSend, FXSendMuted(paflBus));
            EXPECT_FALSE(mMixer->GetPAFLBusMuted(UBYTE(1 - paflBus)));
            EXPECT_EQ(tManager::APPLY_WAITING, mManager->GetListenSource(paflBus).mState);
            Ticks(3);
            EXPECT_TRUE(ListenWrites().empty());
            EXPECT_EQ(tManager::APPLY_DUE, mManager->GetListenSource(paflBus).mState);
            Tick();
            // Offsets of the input processor's constants, by bus and then left and right. They are
            // not evenly spaced: the codes are at 40 and 42 for bus 0 but at 56 and 57 for bus 1.
            const UWORD codes[2][2] = {{40, 42}, {56, 57}};
            const UWORD pickOffs[2][2] = {{4, 5}, {6, 7}};
            // Channel codes come first, then the pick-offs, and last the matrix cells that switch
            // the listen on. Channel 5 gives code 2560, channel 6 gives 3072, and point 3 of an
            // input picks off at 48.
            const std::vector<sWrite> listen = {
                Constant(FPGA_INPUT_PROCESSOR, codes[paflBus][0], tDriver::ChannelCode(5)),
                Constant(FPGA_INPUT_PROCESSOR, codes[paflBus][1], tDriver::ChannelCode(6)),
                Constant(FPGA_INPUT_PROCESSOR, pickOffs[paflBus][0], 48),
                Constant(FPGA_INPUT_PROCESSOR, pickOffs[paflBus][1], 48),
                {FPGA_MIXER, MatrixListen(first, LISTEN_SOURCE_INPUT), kMatrixListenOn},
                {FPGA_MIXER, MatrixListen(UBYTE(first + 1), LISTEN_SOURCE_INPUT), kMatrixListenOn},
            };
            EXPECT_EQ(listen, TakeListenWrites());
            EXPECT_EQ(tManager::APPLY_IDLE, mManager->GetListenSource(paflBus).mState);
            // Once applied, a listen is not written again by later ticks.
            Ticks(4);
            EXPECT_TRUE(ListenWrites().empty());

            // Back to none: the feeds and the old listen go at once, the listen units are switched off again later.
            SendSource(paflBus, Bytes({0}));
            EXPECT_FALSE(mMixer->GetPAFLBusMuted(paflBus));
            EXPECT_FALSE(FXReturnMuted(paflBus));
            EXPECT_FALSE(FXSendMuted(paflBus));
            EXPECT_EQ(MatrixListenOff(first), TakeListenWrites());
            Ticks(4);
            EXPECT_EQ(MatrixListenOff(first), TakeListenWrites());
        }
    }
}

// The manager is built over the mix mixer alone. The mute shows as the raw gain of mix 0 going to
// kOff in both PAFL mixes of bus 1, and a listen of none brings the earlier gain back.
TEST_F(MonitorManager, MutesTheMixMixersFeedToo)
{
    // What the mix mixer links to at construction; it has nothing to tell.
    struct cQuietObject : cRecordingObject
    {
        using cRecordingObject::cRecordingObject;
        void UpdateNewObject(UWORD, UWORD, UWORD, UWORD) override {}
    } mainPAFLGains("Main PAFL Gains", 64);
    // A local object, so it dies at the end of the test and before TearDown; mainPAFLGains is
    // declared ahead of it and outlives it.
    cMixMixerDriver mixDriver(*mStorage, mConfiguration, mDCA.get(), mGanging.get(), mSceneSafes, mUpdateFilter,
                              mFPGA.get(), &mMixProcessor, mFollowPan.get());
    cMixMixer* mixMixer = mixDriver.GetMixMixer();
    BuildManager(nullptr, false, false, mixMixer);
    // Mix 0 listened to on bus 1: its sends into that bus's two PAFL mixes are on.
    Send(cMixMixer::PAFL + 2 * 0 + 1, Bytes({1}), mixMixer);
    // There are two PAFL mixes to a bus, so those of bus 1 start at the first one plus 2.
    const UBYTE paflMix = UBYTE(mixMixer->GetFirstPAFL() + 2);
    const SWORD listened = mixMixer->GetRawGain(0, paflMix);
    // If the send were off already, the mute below would prove nothing.
    ASSERT_NE(kOff, listened);

    SendSource(1, Bytes({9, 2, 0, 0}));
    EXPECT_EQ(kOff, mixMixer->GetRawGain(0, paflMix));
    EXPECT_EQ(kOff, mixMixer->GetRawGain(0, UBYTE(paflMix + 1)));
    SendSource(1, Bytes({0}));
    EXPECT_EQ(listened, mixMixer->GetRawGain(0, paflMix));
    // The manager was given mixMixer, which is destroyed with mixDriver when the test returns, so
    // the manager has to go first.
    DestroyManager();
}

// A source equal to the stored one goes no further than the inform: no mute, no wait and no
// writes. The last line puts the same listen as arguments, point 17 being SOURCE_POINT_MBC_BAND_2,
// and gets false for no change.
TEST_F(MonitorManager, SameSourceAgainChangesNothingButIsPassedOn)
{
    SendSource(0, Bytes({17, 3, 4}));
    Ticks(4);
    // Unmuted behind the manager's back: a repeat must not mute again.
    mMixer->MutePAFLBuss(false, 0);
    Forget();

    SendSource(0, Bytes({17, 3, 4}));
    EXPECT_FALSE(mMixer->GetPAFLBusMuted(0));
    EXPECT_EQ(tManager::APPLY_IDLE, mManager->GetListenSource(0).mState);
    EXPECT_EQ(std::vector<QByteArray>{Bytes({17, 3, 4})}, DataOf(TakeInforms(), tManager::LISTEN_SOURCE));
    Ticks(4);
    EXPECT_TRUE(ListenWrites().empty());
    EXPECT_FALSE(mManager->NewMonitorSource(0, SOURCE_POINT_MBC_BAND_2, AUDIO_CHANNEL_TYPE_NONE, 3, 4, 0));
}

// What is undone depends on the old listen. Leaving an FX point zeroes the four listen
// coefficients of its unit, 603 to 606 for unit 4, while leaving a channel point switches off the
// six matrix cells of the bus. Both happen with the message; the new listen still waits its four
// ticks.
TEST_F(MonitorManager, FXListenIsClearedAtOnceWhenAChannelPointFollows)
{
    const UWORD fx4 = 4 * 128;
    Forget();
    SendSource(1, Bytes({15, 4}));
    Ticks(4);
    // From no listen there is nothing to undo, so this is the sole write: point 15 on bus 1 is
    // offset 94, address 4 * 128 + 94 = 606.
    EXPECT_EQ(std::vector<sWrite>{FXCoefficient(fx4 + 94, kFXListenOn)}, TakeListenWrites());

    SendSource(1, Bytes({8, 0, 1, 2}));
    EXPECT_EQ(FXListenCleared(4), TakeListenWrites());
    Ticks(3);
    EXPECT_TRUE(ListenWrites().empty());
    Tick();
    const std::vector<sWrite> listen = {
        Constant(FPGA_INPUT_PROCESSOR, 56, tDriver::ChannelCode(1)),
        Constant(FPGA_INPUT_PROCESSOR, 57, tDriver::ChannelCode(2)),
        Constant(FPGA_INPUT_PROCESSOR, 6, 1040),
        Constant(FPGA_INPUT_PROCESSOR, 7, 1040),
        {FPGA_MIXER, MatrixListen(2, LISTEN_SOURCE_INPUT), kMatrixListenOn},
        {FPGA_MIXER, MatrixListen(3, LISTEN_SOURCE_INPUT), kMatrixListenOn},
    };
    EXPECT_EQ(listen, TakeListenWrites());

    // From a channel point the old listen is undone in the matrix.
    SendSource(1, Bytes({19, 8, 9}));
    EXPECT_EQ(MatrixListenOff(2), TakeListenWrites());
}

// Calls the driver without the manager, so the writes come at once. An FX point is one coefficient
// at offset 91 + 2 * bus, plus 1 for point 4: point 3 on bus 1 is 93. FX points 1 and 2, a unit of
// 16 and a channel point of an FX return write nothing.
TEST_F(MonitorManager, ProgramsEachPointOnEachBus)
{
    // The last case shows that a dynamics point outranks the channel type: the listen goes to
    // processor 3 and matrix source type 2 although the type says input.
    const struct
    {
        const char* mName;
        UBYTE mBus;
        ULONG mPoint;
        eAudioChannelType mType;
        UBYTE mLeft;
        UBYTE mRight;
        UBYTE mFXUnit;
        std::vector<sWrite> mWrites;
    } cases[] = {
        {"input trim, bus 0", 0, SOURCE_POINT_TRIM, AUDIO_CHANNEL_TYPE_INPUT, 9, 95, 0,
         {Constant(1, 40, 528), Constant(1, 42, 3760), Constant(1, 4, 96), Constant(1, 5, 96),
          {0, 0, 0}, {0, 1, 0}}},
        {"mix compressor, bus 1", 1, SOURCE_POINT_COMP, AUDIO_CHANNEL_TYPE_MIX, 40, 41, 0,
         {Constant(2, 30, tDriver::ChannelCode(40)), Constant(2, 31, tDriver::ChannelCode(41)),
          Constant(2, 26, 2256), Constant(2, 27, 2256), {0, 2, 1}, {0, 3, 1}}},
        {"mix HPF, bus 0", 0, SOURCE_POINT_HPF, AUDIO_CHANNEL_TYPE_MIX, 0, 1, 0,
         {Constant(2, 28, 0), Constant(2, 29, 512), Constant(2, 24, 0), Constant(2, 25, 0), {0, 0, 1},
          {0, 1, 1}}},
        {"dynamic EQ band 1, bus 0", 0, SOURCE_POINT_DYNEQ_BAND_1, AUDIO_CHANNEL_TYPE_NONE, 3, 4, 0,
         {Constant(3, 29, tDriver::ChannelCode(3)), Constant(3, 30, tDriver::ChannelCode(4)),
          Constant(3, 25, 2160), Constant(3, 26, 2160), {0, 0, 2}, {0, 1, 2}}},
        {"multiband band 4, bus 1", 1, SOURCE_POINT_MBC_BAND_4, AUDIO_CHANNEL_TYPE_NONE, 31, 31, 0,
         {Constant(3, 31, tDriver::ChannelCode(31)), Constant(3, 32, tDriver::ChannelCode(31)),
          Constant(3, 27, 2064), Constant(3, 28, 2064), {0, 2, 2}, {0, 3, 2}}},
        {"FX point 3, bus 0", 0, SOURCE_POINT_PT_3, AUDIO_CHANNEL_TYPE_NONE, 1, 1, 5,
         {FXCoefficient(5 * 128 + 91, kFXListenOn)}},
        {"FX point 4, bus 0", 0, SOURCE_POINT_PT_4, AUDIO_CHANNEL_TYPE_NONE, 1, 1, 5,
         {FXCoefficient(5 * 128 + 92, kFXListenOn)}},
        {"FX point 3, bus 1", 1, SOURCE_POINT_PT_3, AUDIO_CHANNEL_TYPE_NONE, 1, 1, 2,
         {FXCoefficient(2 * 128 + 93, kFXListenOn)}},
        {"FX point 4, bus 1", 1, SOURCE_POINT_PT_4, AUDIO_CHANNEL_TYPE_NONE, 1, 1, 15,
         {FXCoefficient(15 * 128 + 94, kFXListenOn)}},
        {"FX point 1", 0, SOURCE_POINT_PT_1, AUDIO_CHANNEL_TYPE_NONE, 1, 1, 5, {}},
        {"FX point 2", 1, SOURCE_POINT_PT_2, AUDIO_CHANNEL_TYPE_NONE, 1, 1, 5, {}},
        {"FX point 3 of a 17th unit", 0, SOURCE_POINT_PT_3, AUDIO_CHANNEL_TYPE_NONE, 1, 1, 16, {}},
        {"channel point of an FX return", 0, SOURCE_POINT_GATE, AUDIO_CHANNEL_TYPE_FX_RETURN, 1, 1, 0, {}},
        {"channel type of a dynamics point", 0, SOURCE_POINT_MBC_BAND_1, AUDIO_CHANNEL_TYPE_INPUT, 2, 3, 0,
         {Constant(3, 29, tDriver::ChannelCode(2)), Constant(3, 30, tDriver::ChannelCode(3)),
          Constant(3, 25, 1968), Constant(3, 26, 1968), {0, 0, 2}, {0, 1, 2}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        std::vector<sWrite> expected = c.mWrites;
        // Matrix addresses come from the fixture's FPGA object, so the table holds a short form
        // that is resolved here: {0, 2, 1} becomes the cell of unit 2 from source type 1.
        for (sWrite& write : expected)
        {
            // {0, unit, type} stands for the matrix listen cell switched on.
            if (write.mProcessor == FPGA_MIXER)
            {
                write = {FPGA_MIXER, MatrixListen(UBYTE(write.mAddress), UBYTE(write.mValue)), kMatrixListenOn};
            }
        }
        mDSP.Clear();
        mDriver->NewMonitorSettings(c.mType, c.mLeft, c.mRight, c.mFXUnit, eSourcePoint(c.mPoint), c.mBus);
        EXPECT_EQ(expected, TakeListenWrites());
    }
}

// Checks the pick-off of each channel point for an input on bus 0 and a mix on bus 1, with left
// and right alike.
TEST_F(MonitorManager, PicksOffEachChannelPoint)
{
    const struct
    {
        ULONG mPoint;
        ULONG mInput;
        ULONG mMix;
    } cases[] = {
        {1, 400, 0},   {2, 512, 0},     {3, 48, 32},      {4, 96, 48},      {5, 672, 0}, {6, 992, 0},
        {7, 0, 0},     {8, 1040, 368},  {9, 0, 1888},     {10, 1200, 2080}, {11, 1712, 2256},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mPoint);
        // Collects the errors of both calls. The insert return traces one for the input and one
        // for the mix, and its pick-offs are written all the same; the other zeros in the table
        // trace nothing.
        const std::string errors = CaptureErrors([&] {
            mDSP.Clear();
            mDriver->NewMonitorSettings(AUDIO_CHANNEL_TYPE_INPUT, 0, 0, 0, eSourcePoint(c.mPoint), 0);
            // The fallback 0xFFFF stands for a missing write. A fallback of 0 would hide one, as
            // several points have 0 as their pick-off.
            EXPECT_EQ(c.mInput, mDSP.GetLastValueOr(FPGA_INPUT_PROCESSOR, 0xe004, 0xFFFF));
            EXPECT_EQ(c.mInput, mDSP.GetLastValueOr(FPGA_INPUT_PROCESSOR, 0xe005, 0xFFFF));
            mDriver->NewMonitorSettings(AUDIO_CHANNEL_TYPE_MIX, 0, 0, 0, eSourcePoint(c.mPoint), 1);
            EXPECT_EQ(c.mMix, mDSP.GetLastValueOr(FPGA_MIX_PROCESSOR, 0xe000 + 26, 0xFFFF));
            EXPECT_EQ(c.mMix, mDSP.GetLastValueOr(FPGA_MIX_PROCESSOR, 0xe000 + 27, 0xFFFF));
        });
        // The insert return has no pick-off of its own.
        EXPECT_EQ(c.mPoint == SOURCE_POINT_INSERT_RET ? 2 : 0, int(CountOf(errors, "Unknown Monitor Select Type")));
    }
    // The multiband bands lie 32 apart from 1968 and the dynamic EQ bands 112 apart from 2160. The
    // index is the distance from the first band, so the eight points have to stay consecutive.
    const ULONG bands[] = {1968, 2000, 2032, 2064, 2160, 2272, 2384, 2496};
    for (ULONG point = SOURCE_POINT_MBC_BAND_1; point <= SOURCE_POINT_DYNEQ_BAND_4; ++point)
    {
        mDriver->NewMonitorSettings(AUDIO_CHANNEL_TYPE_NONE, 0, 0, 0, eSourcePoint(point), 0);
        EXPECT_EQ(bands[point - SOURCE_POINT_MBC_BAND_1], mDSP.GetLastValueOr(FPGA_DYN_PROCESSOR, 0xe000 + 25, 0));
    }
}

// The byte is rotated left by five and then shifted up by four, so the low three bits count in
// steps of 512 and the upper five in steps of 16. For 95 = 11 * 8 + 7 that makes 7 * 512 + 11 * 16
// = 3760, and 8 wraps round to 16.
TEST_F(MonitorManager, ChannelCodeRotatesTheNumberWithinItsByte)
{
    const struct
    {
        UBYTE mChannel;
        ULONG mCode;
    } cases[] = {{0, 0}, {1, 512}, {5, 2560}, {7, 3584}, {8, 16}, {9, 528}, {95, 3760}, {255, 4080}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.mCode, tDriver::ChannelCode(c.mChannel)) << int(c.mChannel);
    }
}

// A clear acts like a listen of none: it unmutes at once and writes the six matrix cells of the
// bus off, now and again on the fourth tick. A bus is reported just when its stored listen differs
// from the default.
TEST_F(MonitorManager, ClearAllTellsOfEachBusThatChanged)
{
    SendSource(0, Bytes({3, 0, 5, 6}));
    Ticks(4);
    Forget();
    mManager->ClearAllMonitorSource();
    EXPECT_EQ(kNoListen, Stored(0));
    EXPECT_EQ(kNoListen, Stored(1));
    EXPECT_FALSE(mMixer->GetPAFLBusMuted(0));
    EXPECT_FALSE(FXSendMuted(0));
    // Bus 1 had nothing to clear; nobody sent this, so the sender hears of it too.
    std::vector<sReceivedMessage> informs = TakeInforms();
    EXPECT_EQ(std::vector<UWORD>{tManager::LISTEN_SOURCE}, Methods(informs));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, DataOf(informs, tManager::LISTEN_SOURCE));
    EXPECT_EQ(1u, TakeInforms(mSender.get()).size());
    EXPECT_EQ(MatrixListenOff(0), TakeListenWrites());
    Ticks(4);
    EXPECT_EQ(MatrixListenOff(0), TakeListenWrites());

    // A listen of none sent by a page is stored with type 4, which the clear sets back.
    SendSource(1, Bytes({0}));
    Forget();
    mManager->ClearAllMonitorSource();
    EXPECT_EQ(std::vector<UWORD>{UWORD(tManager::LISTEN_SOURCE + 1)}, Methods(TakeInforms()));
    // The second clear finds nothing different and stays silent, so the inform before it came from
    // the type alone.
    mManager->ClearAllMonitorSource();
    EXPECT_TRUE(TakeInforms().empty());
}

// The clear needs unit, point and bus all to match the stored listen, here unit 9 at point 14
// (PT_3) on bus 1. The first three misses each change one of them: the point, the unit, then the
// bus.
TEST_F(MonitorManager, FXManagerClearsOnlyAListenToThatUnitAndPoint)
{
    SendSource(0, Bytes({3, 0, 5, 6}));
    SendSource(1, Bytes({14, 9}));
    Ticks(4);
    Forget();
    const struct
    {
        UBYTE mFXUnit;
        ULONG mPoint;
        UBYTE mBus;
    } misses[] = {{9, SOURCE_POINT_PT_4, 1}, {8, SOURCE_POINT_PT_3, 1}, {9, SOURCE_POINT_PT_3, 0},
                  // A channel listen keeps FX unit 0 but listens to no FX unit.
                  {0, SOURCE_POINT_PREAMP, 0}};
    for (const auto& miss : misses)
    {
        mManager->ClearFXMonitorListen(miss.mFXUnit, eSourcePoint(miss.mPoint), miss.mBus);
    }
    EXPECT_EQ(3u, Stored(0).mPoint);
    EXPECT_EQ(14u, Stored(1).mPoint);
    EXPECT_TRUE(TakeInforms().empty());
    EXPECT_TRUE(ListenWrites().empty());
    EXPECT_TRUE(Contains(CaptureErrors([&] { mManager->ClearFXMonitorListen(9, SOURCE_POINT_PT_3, 2); }),
                         "PAFLNumber Out of Range"));

    mManager->ClearFXMonitorListen(9, SOURCE_POINT_PT_3, 1);
    // The type is NONE and not INPUT: this path leaves what a {0} payload would, unlike
    // ClearAllMonitorSource.
    EXPECT_EQ((sListen{0, AUDIO_CHANNEL_TYPE_NONE, 1, 1, 0}), Stored(1));
    EXPECT_FALSE(mMixer->GetPAFLBusMuted(1));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, DataOf(TakeInforms(), tManager::LISTEN_SOURCE + 1));
    EXPECT_EQ(1u, TakeInforms(mSender.get()).size());
    // The coefficients of unit 9, 9 * 128 + 91 = 1243 up to 1246, are zeroed within the call,
    // without waiting for a tick.
    EXPECT_EQ(FXListenCleared(9), TakeListenWrites());
}

// Buses run from 0 to 1, points to 23 and FX units to 15, and each case takes the first value
// beyond. A refused call traces its error and writes nothing to the listen hardware.
TEST_F(MonitorManager, RefusesBusesAndUnitsBeyondTheHardware)
{
    const struct
    {
        const char* mName;
        std::function<void()> mCall;
        const char* mError;
    } cases[] = {
        {"listen on bus 2",
         [&] { mDriver->NewMonitorSettings(AUDIO_CHANNEL_TYPE_INPUT, 1, 1, 0, SOURCE_POINT_HPF, 2); },
         "PAFL Number out of range for listen"},
        {"clear bus 2", [&] { mDriver->ClearFPGAProcessorListenPoints(2); }, "PAFLNumber Out of Range"},
        {"point 24", [&] { mDriver->NewMonitorSettings(AUDIO_CHANNEL_TYPE_INPUT, 1, 1, 0, eSourcePoint(24), 0); },
         "Unknown Monitor Select Type"},
        {"FX unit 16", [&] { mDriver->ClearFXMonitorSettings(16, SOURCE_POINT_PT_3, 0); },
         "FX unit 16 out of range for listen"},
        {"source on bus 2",
         [&] { EXPECT_FALSE(mManager->NewMonitorSource(2, SOURCE_POINT_HPF, AUDIO_CHANNEL_TYPE_INPUT, 1, 2, 0)); },
         "PAFLNumber Out of Range"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mDSP.Clear();
        EXPECT_TRUE(Contains(CaptureErrors(c.mCall), c.mError));
        EXPECT_TRUE(ListenWrites().empty());
    }
    // The source refused for bus 2 must not have landed in the state of a real bus.
    EXPECT_EQ(kNoListen, Stored(0));
    EXPECT_EQ(kNoListen, Stored(1));
}

// Checks the static address getters first, then what constructing a processor writes. The block of
// channel 3 starts at 3 * 128 = 384, so 423 is offset 39, the dry coefficient is at offset 59 and
// the wet one at 60.
TEST_F(MonitorManager, FXChannelProcessorMapsEachChannelAndLoadsItsFilters)
{
    EXPECT_EQ(423, cFPGAFxChannelProc::GetPEQCoeffBase(3));
    EXPECT_EQ(443, cFPGAFxChannelProc::GetFxChanelDryCoefAddress(3));
    EXPECT_EQ(444, cFPGAFxChannelProc::GetFxChanelWetCoefAddress(3));
    EXPECT_EQ(3 * 128 + 5, cFPGAFxChannelProc::GetFxChannelFXSendRightCoefAddress(3));
    EXPECT_EQ(3 * 128 + 1, cFPGAFxChannelProc::GetFxChannelFXSendPafl2CoefAddress(3));
    // The listen getters use the unit's low byte.
    EXPECT_EQ(5 * 128 + 91, cFPGAFxChannelProc::GetFxChannelFXListenAPafl1CoefAddress(0x0105));
    EXPECT_EQ(15 * 128 + 94, cFPGAFxChannelProc::GetFxChannelFXListenBPafl2CoefAddress(15));

    // The recorder has to exist before the processor, since it is the construction that writes the
    // constants and filters.
    cDSPWriteRecorder recorder;
    cFPGAFxChannelProc processor(&mFDSP);
    std::vector<sDSPWrite> constants;
    size_t biquadWords = 0;
    for (const sDSPWrite& write : recorder.GetWrites(FPGA_FX_CHANNEL_PROCESSOR))
    {
        if (write.mKind == DSP_WRITE_CONSTANT)
        {
            constants.push_back(write);
        }
        // Counts words and not biquads: each recorded word of a five-word load carries the word
        // count 5.
        biquadWords += write.mKind == DSP_WRITE_COEFFICIENT && write.mWordCount == 5 ? 1 : 0;
    }
    ASSERT_EQ(7u, constants.size());
    EXPECT_EQ(0xe001, constants[2].mAddress);
    EXPECT_EQ(0xf0000000u, constants[2].mValue);
    // Three sections in four places for each of the 16 channels, five words each.
    EXPECT_EQ(16u * 3 * 4 * 5, biquadWords);
    // The first word of a biquad carries its start mark in the low four bits.
    EXPECT_EQ(0x03d93e71u, recorder.GetLastValueOr(FPGA_FX_CHANNEL_PROCESSOR, 15 * 128 + 76, 0));
    // The fifth word from offset 86 has no start mark, its low four bits being 0. It is at offset
    // 90, right before the listen coefficients that begin at 91.
    EXPECT_EQ(0x06656460u, recorder.GetLastValueOr(FPGA_FX_CHANNEL_PROCESSOR, 2 * 128 + 86 + 4, 0));
}
} // namespace
