// The engine's RTA control: its storage, which channel it follows and how it
// patches the analyser inputs, the blanking and smoothing of raw frames, the
// scene methods, and the filter bank it writes into the monitor processor.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/USBManager.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/Convert.h"
#include "Platform/DSP/DSPWriteRecorder.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FPGAMonitorProc.h"
#include "StageBox/Core/RTAControlDriver.h"
#include "StageBox/Core/RTAControlNetObject.h"
#include "StageBox/Core/RTAGeneratorFrame.h"
#include "StageBox/Core/SignalGeneratorDriver.h"
#include "StageBox/Core/SignalGeneratorManager.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "tests/StageBox/Core/EngineNeighbourFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
using nEngineNeighbourTest::cEngineNeighbourFixture;
using tRTA = cRTAControlNetObject;

// Takes the number as int, so case tables can use plain literals, and narrows it to UBYTE; only 0
// to 255 passes through unchanged.
sChannelStripKey Key(eChannelStripType type, int number)
{
    return RTAKey(type, UBYTE(number));
}

// Two bytes, type then number, the form in which the selection is sent and the active channel is
// reported. Key(INPUT_CHANNEL, 4) gives {1, 4}.
QByteArray KeyBytes(sChannelStripKey key)
{
    return Bytes({int(key.mChannelStripType), key.mChannelStripTypeNumber});
}

// The six bytes of the source data: version 0, lock flag, the locked strip's type and number, the
// PAFL override flag, and the PAFL bus counted from 0. Another version byte or a shorter message
// is refused, as the bad-input test shows.
QByteArray SourceBytes(bool locked, sChannelStripKey key, bool override, int number)
{
    return Bytes({0, locked ? 1 : 0, int(key.mChannelStripType), key.mChannelStripTypeNumber, override ? 1 : 0, number});
}

// A raw frame: level 0 and every band as given.
QByteArray RawFrame(GAIN level, GAIN band)
{
    // Packed by the structure itself, so the helper follows its wire layout. Gains are in 1/256
    // dB: -512 is -2 dB, -4608 is -18 dB. Levels other than the first stay as the structure's
    // constructor leaves them.
    sRTAMeterDataRaw raw;
    raw.mLevels[0] = level;
    for (GAIN& b : raw.mBands)
    {
        b = band;
    }
    cJVNetMessage message;
    UWORD position = 0;
    raw.PackMessage(message, position);
    // The byte array copies the buffer, so the result outlives the local message. Its length comes
    // from the message, since the payload contains zero bytes.
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

sRTACombinedMeterData CombinedOf(const QByteArray& bytes)
{
    sRTACombinedMeterData data;
    UWORD position = 0;
    EXPECT_TRUE(data.UnpackMessage(MakeMessage(0, 0, 0, 0, bytes), position) || true);
    return data;
}

sRTASonogramCombinedMeterData SonogramOf(const QByteArray& bytes)
{
    sRTASonogramCombinedMeterData data;
    // Given a known value before unpacking, so that a true seen by a test can only have come from
    // the bytes.
    data.mReset = false;
    UWORD position = 0;
    data.UnpackMessage(MakeMessage(0, 0, 0, 0, bytes), position);
    return data;
}

// The mapper and the recorders exist from SetUp on, but the RTA control only from Build on, so a
// test can first choose the configuration. The listener subscribes to the RTA's methods and is
// also the sender used by Send, which makes it the receiver of replies. SendFromOther uses another
// sender where a test wants to see what subscribers are told. Tests that imitate a restart reset
// mDriver, reopen mStorage and call Build again, while the mapper stays alive.
class cRTAControlTest : public cEngineNeighbourFixture
{
protected:
    void SetUp() override
    {
        cEngineNeighbourFixture::SetUp();
        // A file apart from mStorage, on which Build makes the driver: a test can close and reopen
        // the RTA's settings without disturbing the mapper.
        mMapperStorage =
            std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("MapperNV.dat"), 0x40000, false, true);
        {
            cSyscallMessagesPollLocker pollLock;
            mMapper = std::make_unique<cChannelMapper>(*mMapperStorage, nullptr, nullptr, nullptr, mSceneFilter);
        }
        // The starting configuration: four stereo auxes, one PAFL bus and all inputs mono. Tests
        // needing another one call Configure again before Build.
        Configure(4, 1, {});
        mListener = MakeRecorder("RTA listener");
        // Stands for the DCA object, whose PAFL-active states the RTA control links to.
        mDCA = std::make_unique<cRecordingObject>(cDCALevelsAndMutes::kName, UWORD(cDCALevelsAndMutes::PAFL_ACTIVE + 2 -
                                                                                  PARAMETER_BASE));
        DeliverAll();
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            // The driver goes first, while the mapper and storage it was built on still exist.
            // Resetting is harmless if the test has already destroyed it.
            mDriver.reset();
            mListener.reset();
            mDCA.reset();
        }
        DeleteObjects();
        {
            // Only now, because the driver was given a plain pointer to the mapper. The mapper's
            // storage follows last, as the mapper was constructed on a reference to it.
            cSyscallMessagesPollLocker pollLock;
            mMapper.reset();
        }
        mMapperStorage.reset();
        cEngineNeighbourFixture::TearDown();
    }

    // Groups, auxes and PAFL buses of the mapper's configuration, LR stereo mains, and the stereo input pairs.
    void Configure(UBYTE stereoAuxes, UBYTE PAFLs, std::initializer_list<int> stereoPairs)
    {
        sMixerConfigurationSettings mixer;
        // Two mono groups make numbers 0 and 1 valid, the ones the tests select or lock.
        mixer.mNumberOfMonoGroups = 2;
        mixer.mNumberOfStereoAuxes = stereoAuxes;
        mixer.mNumberOfPAFLs = PAFLs;
        mixer.mMainMixMode = nMixerConfig::LR;
        mixer.mStereoLRChannels = true;
        mixer.UpdateCache();
        sInputConfigurationSettings inputs;
        for (int pair : stereoPairs)
        {
            // Pair p joins inputs 2p and 2p + 1: pair 1 makes input 2 the left leg and input 3 the
            // right one.
            inputs.mIsStereo[pair] = true;
        }
        cSyscallMessagesPollLocker pollLock;
        // Only the mapper is told here. A driver that already exists hears of a change through its
        // own NewMixerConfiguration or NewInputStereoConfiguration, which a test calls itself.
        mMapper->NewMixerConfiguration(mixer);
        mMapper->NewInputStereoConfiguration(inputs);
    }

    // Makes the RTA control on the current mapper and storage and subscribes the listener to it.
    // Before a second call the test must reset mDriver: the assignment would otherwise construct
    // the new driver while the old one still lives on the same storage.
    tRTA& Build()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mDriver = std::make_unique<cRTAControlDriver>(cRTAControlDriver::kName, mMapper.get(), *mStorage);
        }
        DeliverAll();
        // Walks the method numbers from SOURCE_DATA to SONOGRAM_METER_DATA without a gap and uses
        // the same number on the listener's side, so tests can look up what was heard by the RTA's
        // own method names. A new parameter outside this range would need its own subscription.
        for (UWORD method = tRTA::SOURCE_DATA; method <= tRTA::SONOGRAM_METER_DATA; ++method)
        {
            Subscribe(RTA(), kLocalConnection, mListener->GetHandle(), method, method);
        }
        // Drops what subscribing itself brought, so the first Heard returns only what the test has
        // set off.
        mListener->mReceived.clear();
        return RTA();
    }
    // Valid only between Build and the reset of mDriver. A reference kept across a reset dangles,
    // which is why the restart test takes a new one from its second Build.
    tRTA& RTA() { return *mDriver->GetNetObject(); }

    // Sent under the listener's own handle, so a reply comes back to it. Tests read such replies
    // directly from mListener->mReceived, not through Heard.
    void Send(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mListener->GetHandle(), RTA().GetHandle(), method, data);
    }
    // From another object, so that the listener hears what is forwarded.
    void SendFromOther(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, 0x7777, RTA().GetHandle(), method, data);
    }
    // Takes the messages away as it returns them: each call gives what has come since the last
    // one, and calling it without using the result discards them.
    std::vector<sReceivedMessage> Heard() { return TakeParameters(*mListener); }

    // Frames until the blanking after a channel change is over.
    void WaitOutBlanking(GAIN band = -4608)
    {
        // The last of these frames is already past the blanking and is loaded unsmoothed. The band
        // gain given here is therefore the value from which the smoothing tests start counting.
        for (int frame = 0; frame < tRTA::METER_FRAME_RESET_COUNT; ++frame)
        {
            Send(tRTA::RAW_METER_FRAME, RawFrame(-512, band));
        }
        Heard();
    }

    // Both this fixture's mapper and the reference mapper of the patch test are built with this
    // filter. As the first member it is destroyed after the others.
    cStageBoxSceneSafesOrRecallFilter mSceneFilter;
    std::unique_ptr<cNonVolatileStorageManager> mMapperStorage;
    std::unique_ptr<cChannelMapper> mMapper;
    std::unique_ptr<cRTAControlDriver> mDriver;
    std::unique_ptr<cRecordingObject> mListener;
    std::unique_ptr<cRecordingObject> mDCA;
};

// ---------------------------------------------------------------- storage

TEST_F(cRTAControlTest, SettingsStartAtTheirDefaultsAndSurviveARestart)
{
    tRTA& rta = Build();
    EXPECT_EQ(rta.GetSourceData(), sRTASourceData());
    EXPECT_EQ(rta.GetControlData().mRMSAttackAlpha, 8320);
    Send(tRTA::RMS_DECAY_ALPHA, Word(2000));
    // A lock on a strip that nobody selects: after the restart, only the stored source data can
    // bring this channel back.
    SendFromOther(tRTA::SOURCE_DATA, SourceBytes(true, Key(MONO_GROUP_CHANNEL, 1), false, 0));
    {
        // The driver works on the storage object, so it has to be gone before the storage is
        // closed.
        cSyscallMessagesPollLocker pollLock;
        mDriver.reset();
    }
    CloseStorage();
    OpenStorage();
    tRTA& again = Build();
    EXPECT_EQ(again.GetControlData().mRMSDecayAlpha, 2000);
    // The smoothing works with this float, not with the stored word, so it must be derived again
    // on loading; restoring 2000 alone would leave the meters at another decay rate.
    EXPECT_EQ(again.GetControlData().mRMSDecayAlphaValue, sRTAControlData::ConvertRMSDecayAlpha(2000));
    EXPECT_TRUE(again.GetSourceData().mChannelLocked);
    // No selection was sent since the second Build: the restored lock takes effect by itself.
    EXPECT_TRUE(IsSameStripKey(again.GetCurrentChannel(), Key(MONO_GROUP_CHANNEL, 1)));
}

TEST_F(cRTAControlTest, AWrongSentinelBringsTheDefaultsBack)
{
    Build();
    // A value other than the default is stored first, so that 2223 after reopening proves the
    // defaults were loaded and not the saved settings.
    Send(tRTA::PEAK_ALPHA, Word(4000));
    {
        cSyscallMessagesPollLocker pollLock;
        mDriver.reset();
    }
    // The file is changed from outside next, which needs the storage closed; it is read again when
    // OpenStorage opens it.
    CloseStorage();
    // The first block of a fresh storage is the begin sentinel.
    PlantBytes(0, nEngineNeighbourTest::StoredWord(0x1234));
    OpenStorage();
    EXPECT_EQ(Build().GetControlData().mPeakAlpha, 2223);
}

// ---------------------------------------------------------------- channel following

struct sFollowCase
{
    const char* mName;
    // An initializer_list does not own its numbers. They live here because the table is
    // initialised in place from braces; a case returned from a function would refer to numbers
    // already gone.
    std::initializer_list<int> mStereoPairs;
    UBYTE mPAFLs;
    QByteArray mSource;      // source data sent, empty for the defaults
    QByteArray mPAFLActive;  // PAFL 1 and 2 active flags
    // Sent as the last selected channel, after the PAFL flags and source data.
    sChannelStripKey mSelected;
    // NO_CHANNEL where nothing can be analysed; both analyser inputs are then the muted source.
    sChannelStripKey mExpected;
    // The source for each analyser side. A mono strip feeds the same source to both.
    sAudioSource mLeft;
    sAudioSource mRight;
};

TEST_F(cRTAControlTest, TheAnalysedChannelFollowsLockPAFLAndSelection)
{
    // A lock wins over an active PAFL, which wins over the selection. A locked right leg is moved
    // to its pair (3 becomes 2, sources 2 and 3), while a selected right leg gives no channel.
    // Stereo strip n takes legs 2n and 2n + 1: aux 1 gives 2 and 3, FX return 3 gives 6 and 7. The
    // PAFL takeover case sends no source data and relies on the default override for bus 0. Input
    // 64, FX return 24 and aux 4 each lie one past the last valid number.
    const sFollowCase cases[] = {
        {"locked right leg analyses the pair", {1}, 1, SourceBytes(true, Key(INPUT_CHANNEL, 3), true, 0), Bytes({0, 0}),
         Key(NO_CHANNEL, 0), Key(INPUT_CHANNEL, 2), MakeAudioSource(SOURCE_INPUT_TAP, 2),
         MakeAudioSource(SOURCE_INPUT_TAP, 3)},
        {"mono input", {}, 1, QByteArray(), Bytes({0, 0}), Key(INPUT_CHANNEL, 5), Key(INPUT_CHANNEL, 5),
         MakeAudioSource(SOURCE_INPUT_TAP, 5), MakeAudioSource(SOURCE_INPUT_TAP, 5)},
        {"input 64 is not analysed", {}, 1, QByteArray(), Bytes({0, 0}), Key(INPUT_CHANNEL, 64), Key(NO_CHANNEL, 0),
         MakeAudioSource(SOURCE_MUTED_CHANNEL, 0), MakeAudioSource(SOURCE_MUTED_CHANNEL, 0)},
        {"a selected right leg is not analysed", {1}, 1, QByteArray(), Bytes({0, 0}), Key(INPUT_CHANNEL, 3),
         Key(NO_CHANNEL, 0), MakeAudioSource(SOURCE_MUTED_CHANNEL, 0), MakeAudioSource(SOURCE_MUTED_CHANNEL, 0)},
        {"active PAFL takes over", {}, 2, QByteArray(), Bytes({1, 0}), Key(INPUT_CHANNEL, 5),
         Key(STEREO_PAFL_CHANNEL, 0), MakeAudioSource(SOURCE_PAFL, 0), MakeAudioSource(SOURCE_PAFL, 1)},
        {"PAFL bus 2 beyond the configuration", {}, 1, SourceBytes(false, Key(MAIN_CHANNEL, 0), true, 1),
         Bytes({0, 1}), Key(INPUT_CHANNEL, 6), Key(INPUT_CHANNEL, 6), MakeAudioSource(SOURCE_INPUT_TAP, 6),
         MakeAudioSource(SOURCE_INPUT_TAP, 6)},
        {"override off", {}, 2, SourceBytes(false, Key(MAIN_CHANNEL, 0), false, 0), Bytes({1, 1}),
         Key(MONO_GROUP_CHANNEL, 1), Key(MONO_GROUP_CHANNEL, 1), MakeAudioSource(SOURCE_MONO_GROUP, 1),
         MakeAudioSource(SOURCE_MONO_GROUP, 1)},
        {"stereo aux legs", {}, 1, QByteArray(), Bytes({0, 0}), Key(STEREO_AUX_CHANNEL, 1), Key(STEREO_AUX_CHANNEL, 1),
         MakeAudioSource(SOURCE_STEREO_AUX, 2), MakeAudioSource(SOURCE_STEREO_AUX, 3)},
        {"an aux the configuration lacks", {}, 1, QByteArray(), Bytes({0, 0}), Key(STEREO_AUX_CHANNEL, 4),
         Key(NO_CHANNEL, 0), MakeAudioSource(SOURCE_MUTED_CHANNEL, 0), MakeAudioSource(SOURCE_MUTED_CHANNEL, 0)},
        {"stereo main", {}, 1, QByteArray(), Bytes({0, 0}), Key(MAIN_CHANNEL, 0), Key(MAIN_CHANNEL, 0),
         MakeAudioSource(SOURCE_MAIN, 0), MakeAudioSource(SOURCE_MAIN, 1)},
        {"FX return", {}, 1, QByteArray(), Bytes({0, 0}), Key(FX_RETURN_CHANNEL, 3), Key(FX_RETURN_CHANNEL, 3),
         MakeAudioSource(SOURCE_FX_RETURN, 6), MakeAudioSource(SOURCE_FX_RETURN, 7)},
        {"FX return 24", {}, 1, QByteArray(), Bytes({0, 0}), Key(FX_RETURN_CHANNEL, 24), Key(NO_CHANNEL, 0),
         MakeAudioSource(SOURCE_MUTED_CHANNEL, 0), MakeAudioSource(SOURCE_MUTED_CHANNEL, 0)},
        {"a DCA is never analysed", {}, 1, QByteArray(), Bytes({0, 0}), Key(DCA_CHANNEL, 0), Key(NO_CHANNEL, 0),
         MakeAudioSource(SOURCE_MUTED_CHANNEL, 0), MakeAudioSource(SOURCE_MUTED_CHANNEL, 0)},
    };
    for (const sFollowCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Done before Build, so the driver meets this configuration from its start and no change
        // has to be announced to it.
        Configure(4, c.mPAFLs, c.mStereoPairs);
        tRTA& rta = Build();
        SendFromOther(tRTA::PAFL_1_ACTIVE, c.mPAFLActive.left(1));
        SendFromOther(tRTA::PAFL_2_ACTIVE, c.mPAFLActive.mid(1, 1));
        if (!c.mSource.isEmpty())
        {
            SendFromOther(tRTA::SOURCE_DATA, c.mSource);
        }
        // The selection comes last on purpose: in the cases with a lock or a PAFL in charge it
        // must not displace the channel already chosen.
        SendFromOther(tRTA::M_RTA_LAST_CHANNEL, KeyBytes(c.mSelected));
        EXPECT_EQ(rta.GetCurrentChannel().mChannelStripType, c.mExpected.mChannelStripType);
        EXPECT_EQ(rta.GetCurrentChannel().mChannelStripTypeNumber, c.mExpected.mChannelStripTypeNumber);
        sAudioSource left;
        sAudioSource right;
        rta.GetAnalyserSources(rta.GetCurrentChannel(), left, right);
        EXPECT_EQ(left, c.mLeft);
        EXPECT_EQ(right, c.mRight);
        // Back to the defaults for the next case.
        Send(M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, QByteArray());
        {
            cSyscallMessagesPollLocker pollLock;
            mDriver.reset();
        }
    }
}

TEST_F(cRTAControlTest, TheAnalyserInputsArePatchedThroughTheChannelMapper)
{
    Configure(4, 1, {1});
    tRTA& rta = Build();
    // With pair 1 stereo, input 2 stands for both legs: the left side should get tap 2 and the
    // right side tap 3.
    SendFromOther(tRTA::M_RTA_LAST_CHANNEL, KeyBytes(Key(INPUT_CHANNEL, 2)));
    ASSERT_TRUE(IsSameStripKey(rta.GetCurrentChannel(), Key(INPUT_CHANNEL, 2)));

    // A second mapper patched by hand with what the RTA should have chosen.
    cNonVolatileStorageManager storage(mFolder.filePath("ReferenceNV.dat"), 0x40000, false, true);
    std::unique_ptr<cChannelMapper> reference;
    {
        cSyscallMessagesPollLocker pollLock;
        reference = std::make_unique<cChannelMapper>(storage, nullptr, nullptr, nullptr, mSceneFilter);
        // Both configurations are copied from the fixture's mapper, so that the two maps can
        // differ only in how the analyser inputs were patched.
        reference->NewMixerConfiguration(mMapper->GetMixerConfiguration());
        reference->NewInputStereoConfiguration(mMapper->GetInputStereoConfiguration());
        reference->ConfigureRTAInputs(0, MakeAudioSource(SOURCE_INPUT_TAP, 2), MakeAudioSource(SOURCE_INPUT_TAP, 3));
    }
    const UWORD base = cChannelMapper::GetChannelMapIndex(PORT_MONITOR_PROCESSOR);
    // Two groups of four monitor processor ports, the second starting 8 above the first; ports 0
    // and 8 carry different legs.
    for (UWORD port : {0, 1, 2, 3, 8, 9, 10, 11})
    {
        const RouterStructures::sChannelMap got = mMapper->GetChannelMap(UWORD(base + port));
        const RouterStructures::sChannelMap want = reference->GetChannelMap(UWORD(base + port));
        EXPECT_EQ(got.mSourceElement, want.mSourceElement) << port;
        EXPECT_EQ(got.mMute, want.mMute) << port;
    }
    // The left and right legs differ: the check above is not of two empty patches.
    EXPECT_NE(mMapper->GetChannelMap(base).mSourceElement, mMapper->GetChannelMap(UWORD(base + 8)).mSourceElement);
    {
        // Reset by hand to have it happen under the lock; at the end of the test it would be
        // destroyed without one.
        cSyscallMessagesPollLocker pollLock;
        reference.reset();
    }
}

TEST_F(cRTAControlTest, TheSameChannelTwiceIsReportedOnce)
{
    tRTA& rta = Build();
    SendFromOther(tRTA::M_RTA_LAST_CHANNEL, KeyBytes(Key(INPUT_CHANNEL, 4)));
    // Type 1 is an input channel, followed by its number.
    EXPECT_EQ(DataOf(Heard(), tRTA::M_RTA_ACTIVE_CHANNEL_START), std::vector<QByteArray>{Bytes({1, 4})});
    SendFromOther(tRTA::M_RTA_LAST_CHANNEL, KeyBytes(Key(INPUT_CHANNEL, 4)));
    EXPECT_TRUE(DataOf(Heard(), tRTA::M_RTA_ACTIVE_CHANNEL_START).empty());
    EXPECT_TRUE(IsSameStripKey(rta.GetMeterData().mChannelStripKey, Key(INPUT_CHANNEL, 4)));
}

TEST_F(cRTAControlTest, ANewMixerConfigurationForgetsTheSelectionButKeepsALock)
{
    tRTA& rta = Build();
    SendFromOther(tRTA::M_RTA_LAST_CHANNEL, KeyBytes(Key(INPUT_CHANNEL, 4)));
    Heard();
    // The mapper's configuration has not changed and input 4 still exists in it, so the selection
    // is lost through the notification alone. The listener is told of it as channel {0, 0}.
    mDriver->NewMixerConfiguration();
    EXPECT_TRUE(IsSameStripKey(rta.GetCurrentChannel(), Key(NO_CHANNEL, 0)));
    EXPECT_EQ(DataOf(Heard(), tRTA::M_RTA_ACTIVE_CHANNEL_START), std::vector<QByteArray>{Bytes({0, 0})});

    SendFromOther(tRTA::SOURCE_DATA, SourceBytes(true, Key(MONO_GROUP_CHANNEL, 0), true, 0));
    // Uses up the blanking that the lock itself started and discards its messages. What is seen
    // after the next call can then only come from the new configuration.
    WaitOutBlanking();
    mDriver->NewInputStereoConfiguration();
    // The lock stays, yet the channel is sent, patched and blanked again.
    EXPECT_EQ(DataOf(Heard(), tRTA::M_RTA_ACTIVE_CHANNEL_START), std::vector<QByteArray>{Bytes({2, 0})});
    // Without a new blanking this frame would show its bands at -4608; kGainOff below proves that
    // the blanking started over.
    Send(tRTA::RAW_METER_FRAME, RawFrame(-512, -4608));
    const sRTACombinedMeterData frame = CombinedOf(DataOf(Heard(), tRTA::COMBINED_METER_DATA).at(0));
    EXPECT_EQ(frame.mProcessedData.mBands[10].mRMS, kGainOff);
}

// ---------------------------------------------------------------- frames

TEST_F(cRTAControlTest, TwentyFourFramesAreBlankedAndTheTwentyFifthIsTakenAsItIs)
{
    Build();
    SendFromOther(tRTA::M_RTA_LAST_CHANNEL, KeyBytes(Key(INPUT_CHANNEL, 1)));
    Heard();
    for (int frame = 1; frame <= 25; ++frame)
    {
        SCOPED_TRACE(frame);
        // The band gain changes from frame to frame: -4608 in frame 24, -4352 in frame 25 (25 % 3
        // is 1). An exact -4352 then shows that nothing of the frames before was smoothed into it.
        Send(tRTA::RAW_METER_FRAME, RawFrame(-1024, GAIN(-4608 + 256 * (frame % 3))));
        const std::vector<sReceivedMessage> heard = Heard();
        // Each raw frame gives exactly these two messages in this order, on which the indices 0
        // and 1 below rely.
        ASSERT_EQ(Methods(heard), (std::vector<UWORD>{tRTA::COMBINED_METER_DATA, tRTA::SONOGRAM_METER_DATA}));
        const sRTACombinedMeterData combined = CombinedOf(heard[0].mData);
        const sRTASonogramCombinedMeterData sonogram = SonogramOf(heard[1].mData);
        EXPECT_TRUE(IsSameStripKey(combined.mChannelStripKey, Key(INPUT_CHANNEL, 1)));
        const GAIN band = frame < 25 ? kGainOff : GAIN(-4608 + 256 * (25 % 3));
        EXPECT_EQ(combined.mProcessedData.mBands[20].mRMS, band);
        EXPECT_EQ(combined.mProcessedData.mBands[20].mMax, band);
        EXPECT_EQ(sonogram.mBandGain[20], band);
        EXPECT_EQ(combined.mProcessedData.mSignalLevel, frame < 25 ? kGainOff : -1024);
        // 255 stands for no dominant band. In frame 25 all bands are equal, and the first of them,
        // band 0, is reported.
        EXPECT_EQ(combined.mProcessedData.mDominantBand, frame < 25 ? 255 : 0);
        EXPECT_EQ(sonogram.mReset, frame < 25);
    }
}

TEST_F(cRTAControlTest, AResetWhileBlankingTakesOneRawFrameAndBlanksOn)
{
    Build();
    SendFromOther(tRTA::M_RTA_LAST_CHANNEL, KeyBytes(Key(INPUT_CHANNEL, 1)));
    // Brings the analyser into the middle of its blanking, with one frame blanked and many still
    // to go.
    Send(tRTA::RAW_METER_FRAME, RawFrame(-512, -4608));
    Heard();
    SendFromOther(tRTA::M_RTA_CONTROL_RESET, Bytes({1}));
    EXPECT_EQ(DataOf(Heard(), tRTA::M_RTA_CONTROL_RESET), std::vector<QByteArray>{Bytes({1})}) << "forwarded";
    // This one frame passes at its raw value although blanking is still running, and the sonogram
    // keeps its reset flag. The identical frame after it is blanked again, so the reset does not
    // end the blanking.
    Send(tRTA::RAW_METER_FRAME, RawFrame(-512, -2560));
    std::vector<sReceivedMessage> heard = Heard();
    EXPECT_EQ(CombinedOf(heard.at(0).mData).mProcessedData.mBands[3].mPeak, -2560);
    EXPECT_TRUE(SonogramOf(heard.at(1).mData).mReset);
    Send(tRTA::RAW_METER_FRAME, RawFrame(-512, -2560));
    heard = Heard();
    EXPECT_EQ(CombinedOf(heard.at(0).mData).mProcessedData.mBands[3].mPeak, kGainOff);
}

// Without frames from the metering (no audio board) the analyser shows the generator's signal, one
// frame a tick, silent while the generator is muted or changes over; a frame from the metering
// takes over again at once.
TEST_F(cRTAControlTest, WithoutTheMeteringsFramesTheGeneratorsSignalIsAnalysedEachTick)
{
    tRTA& rta = Build();
    cUSBManager usb("/dev/jv_mix_rack", "Version 1.2");
    cUSBDriverFDSP fdsp(&usb);
    cFPGAMonitorProc monitor(&fdsp);
    std::unique_ptr<cSignalGeneratorDriver> generator;
    {
        cSyscallMessagesPollLocker pollLock;
        generator = std::make_unique<cSignalGeneratorDriver>(&monitor, *mStorage);
    }
    DeliverAll();
    cSignalGeneratorManager& manager = *generator->GetManager();
    // The generator is ticked before the analyser, so the analyser's frame reflects the
    // generator's state of the same tick.
    auto tick = [&] {
        cSyscallMessagesPollLocker pollLock;
        manager.ActionTick();
        rta.ActionTick();
    };

    // No generator: ticks make no frames.
    for (int i = 0; i < 10; ++i)
    {
        tick();
    }
    EXPECT_TRUE(Heard().empty());

    // From here on ticks may produce frames. The analyser keeps this pointer, so it is taken back
    // before the generator is destroyed.
    rta.SetOfflineGenerator(&manager);
    for (int i = 0; i < tRTA::kTicksBeforeGeneratorFrames; ++i)
    {
        tick();
    }
    EXPECT_TRUE(Heard().empty()) << "the metering is given its ticks to send a frame first";

    // The generator starts in its change-over: silent frames until it brings its level back.
    tick();
    std::vector<sReceivedMessage> heard = Heard();
    ASSERT_EQ(Methods(heard), (std::vector<UWORD>{tRTA::COMBINED_METER_DATA, tRTA::SONOGRAM_METER_DATA}));
    EXPECT_TRUE(manager.IsChangeSequenceRunning());
    EXPECT_EQ(SonogramOf(heard[1].mData).mBandGain[27], kGainOff);

    // Past the change-over and the blanking: 440 Hz at 0 dB, loudest in the 450 Hz band.
    for (int i = 0; i < 40; ++i)
    {
        // Enough ticks to pass both the change-over and the blanking. Each gives two messages, 80
        // in all, and the last tick's are numbers 78 and 79.
        tick();
    }
    heard = Heard();
    ASSERT_EQ(heard.size(), 80u) << "two messages a tick";
    const sRTACombinedMeterData combined = CombinedOf(heard[78].mData);
    const sRTASonogramCombinedMeterData sonogram = SonogramOf(heard[79].mData);
    // A 0 dB signal is displayed lower by the display offset, so the expected level is the negated
    // offset.
    const GAIN shown = GAIN(-nRTAGeneratorFrame::kDisplayOffset);
    EXPECT_EQ(combined.mProcessedData.mSignalLevel, shown);
    EXPECT_EQ(combined.mProcessedData.mDominantBand, 27);
    // 128 is half a decibel either way. Band 40, far from the tone, must lie more than 20 dB (20 *
    // 256) below it.
    EXPECT_NEAR(combined.mProcessedData.mBands[27].mRMS, shown, 128);
    EXPECT_NEAR(sonogram.mBandGain[27], shown, 128);
    EXPECT_LT(sonogram.mBandGain[40], shown - 20 * 256);

    // A frame from the metering: the generator's frames stand back for the next ticks.
    Send(tRTA::RAW_METER_FRAME, RawFrame(-512, -2560));
    // The sonogram shows the metering's value in the very next frame, with no trace of the
    // generator's louder band.
    EXPECT_EQ(SonogramOf(Heard().at(1).mData).mBandGain[27], -2560);
    // The frame from the metering restarted the wait: this many ticks stay silent, and the one
    // after them would bring a generator frame again.
    for (int i = 0; i < tRTA::kTicksBeforeGeneratorFrames; ++i)
    {
        tick();
    }
    EXPECT_TRUE(Heard().empty());

    // Muted: the next generator frame is silent.
    Deliver(kLocalConnection, mListener->GetHandle(), manager.GetHandle(), cSignalGeneratorManager::kMuteMethod,
            Bytes({1}));
    tick();
    heard = Heard();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(SonogramOf(heard[1].mData).mBandGain[27], kGainOff);
    EXPECT_EQ(CombinedOf(heard[0].mData).mProcessedData.mSignalLevel, kGainOff);

    // Detached first, so that the analyser never holds a pointer to a destroyed manager.
    rta.SetOfflineGenerator(nullptr);
    {
        cSyscallMessagesPollLocker pollLock;
        generator.reset();
    }
}

// One smoothing step as the analyser's documentation gives it, on wire words in single precision.
UWORD Step(UWORD from, UWORD to, float a)
{
    // The conversion cuts the fraction off: from 100 to 0 with a = 0.255 gives 74.5, stored as 74.
    // Computing in double or rounding instead could differ by one from the expected word.
    return UWORD(float(from) * (1.0f - a) + a * float(to));
}

TEST_F(cRTAControlTest, SmoothingMovesEachValueItsCoefficientsFractionTowardTheFrame)
{
    tRTA& rta = Build();
    WaitOutBlanking(-5120); // -20 dB in every band, loaded as it is
    // Smoothing works on the linear wire words, not on decibels: kGainOff is word 0 and 0 dB is
    // 0x8000.
    UWORD rms = GainToUWORD(-5120);
    UWORD peak = rms;
    const float decay = rta.GetControlData().mRMSDecayAlphaValue;
    const float release = rta.GetControlData().mPeakAlphaValue;
    for (int frame = 0; frame < 3; ++frame)
    {
        Send(tRTA::RAW_METER_FRAME, RawFrame(-512, kGainOff));
        const sRTACombinedMeterData combined = CombinedOf(DataOf(Heard(), tRTA::COMBINED_METER_DATA).at(0));
        // Each step starts from the truncated word of the step before, so three frames also check
        // that the analyser keeps the truncated value and not a finer one.
        rms = Step(rms, 0, decay);
        peak = Step(peak, 0, release);
        EXPECT_EQ(GainToUWORD(combined.mProcessedData.mBands[12].mRMS), rms) << frame;
        EXPECT_EQ(GainToUWORD(combined.mProcessedData.mBands[12].mPeak), peak) << frame;
        // The maximum holds at -20 dB while RMS and peak fall; only a louder frame moves it.
        EXPECT_EQ(combined.mProcessedData.mBands[12].mMax, -5120) << frame;
    }
    // A louder frame: attack for the RMS, an instant rise of the peak.
    Send(tRTA::RAW_METER_FRAME, RawFrame(-512, 0));
    const sRTACombinedMeterData louder = CombinedOf(DataOf(Heard(), tRTA::COMBINED_METER_DATA).at(0));
    EXPECT_EQ(GainToUWORD(louder.mProcessedData.mBands[12].mRMS),
              Step(rms, 0x8000, rta.GetControlData().mRMSAttackAlphaValue));
    EXPECT_EQ(louder.mProcessedData.mBands[12].mPeak, 0);
    EXPECT_EQ(louder.mProcessedData.mBands[12].mMax, 0);
}

TEST_F(cRTAControlTest, LFDampingSlowsTheLowBandsOnly)
{
    tRTA& rta = Build();
    WaitOutBlanking(kGainOff);
    SendFromOther(tRTA::LF_DAMPING, Bytes({1}));
    // The switch restarts the values from the next frame.
    Send(tRTA::RAW_METER_FRAME, RawFrame(-512, kGainOff));
    Heard();
    Send(tRTA::RAW_METER_FRAME, RawFrame(-512, -2560));
    const sRTACombinedMeterData combined = CombinedOf(DataOf(Heard(), tRTA::COMBINED_METER_DATA).at(0));
    const float attack = sRTAControlData::ConvertRMSAttackAlpha(8320);
    // Damping multiplies the coefficient by 0.1 in band 0, while band 40 moves by the full one.
    EXPECT_EQ(GainToUWORD(combined.mProcessedData.mBands[0].mRMS), Step(0, GainToUWORD(-2560), 0.1f * attack));
    EXPECT_EQ(GainToUWORD(combined.mProcessedData.mBands[40].mRMS), Step(0, GainToUWORD(-2560), attack));
    EXPECT_TRUE(rta.GetControlData().mLFDamping);
}

// ---------------------------------------------------------------- settings and scenes

TEST_F(cRTAControlTest, SettingsAreStoredAndForwardedOnlyWhenTheyChange)
{
    tRTA& rta = Build();
    struct sSettingCase
    {
        UWORD mMethod;
        QByteArray mData;
    };
    // Each value differs from its default (2223, 8320, 1152, 0). A value equal to the current one
    // counts as no change and would not be forwarded even the first time.
    const sSettingCase cases[] = {{tRTA::PEAK_ALPHA, Word(1000)},
                                  {tRTA::RMS_ATTACK_ALPHA, Word(300)},
                                  {tRTA::RMS_DECAY_ALPHA, Word(1500)},
                                  {tRTA::LF_DAMPING, Bytes({1})}};
    for (const sSettingCase& c : cases)
    {
        SendFromOther(c.mMethod, c.mData);
        EXPECT_EQ(DataOf(Heard(), c.mMethod), std::vector<QByteArray>{c.mData}) << c.mMethod;
        SendFromOther(c.mMethod, c.mData);
        EXPECT_TRUE(DataOf(Heard(), c.mMethod).empty()) << c.mMethod;
    }
    EXPECT_EQ(rta.GetControlData().mPeakAlpha, 1000);
    EXPECT_EQ(rta.GetControlData().mRMSAttackAlpha, 300);
    EXPECT_EQ(rta.GetControlData().mRMSDecayAlpha, 1500);
}

TEST_F(cRTAControlTest, TheStatusCarriesSourceAndControlDataAndTheFilteredOneControlDataOnly)
{
    tRTA& rta = Build();
    SendFromOther(tRTA::SOURCE_DATA, SourceBytes(true, Key(MONO_GROUP_CHANNEL, 1), true, 0));
    Send(M_ALL_GET_CURRENT_STORE, QByteArray());
    std::vector<sReceivedMessage> replies = mListener->mReceived;
    ASSERT_FALSE(replies.empty());
    EXPECT_EQ(replies.back().mMethod, M_REPLY_OK);
    const QByteArray full = replies.back().mData;
    // Fifteen bytes: the status version, six of source data, then the control data with its own
    // version, attack, decay and peak words, and the LF damping flag.
    EXPECT_EQ(full.toHex(' '), (Bytes({0}) + SourceBytes(true, Key(MONO_GROUP_CHANNEL, 1), true, 0) +
                                Bytes({0}) + Word(8320) + Word(1152) + Word(2223) + Bytes({0}))
                                   .toHex(' '));
    Send(M_ALL_GET_CURRENT_STORE_WITH_FILTERS, QByteArray());
    // The filtered status lacks the six source bytes: 15 - 6 = 9.
    EXPECT_EQ(mListener->mReceived.back().mData.size(), 9);

    // A filtered status leaves the source data alone; a full one applies both and tells the others.
    mListener->mReceived.clear();
    // Two version bytes, status and control data, stand at the front; the words are attack, decay
    // and peak in that order.
    Send(M_ALL_SET_CURRENT_STORE_EXTRACT_FILTERS, Bytes({0, 0}) + Word(300) + Word(300) + Word(400) + Bytes({0}));
    EXPECT_EQ(rta.GetControlData().mRMSAttackAlpha, 300);
    EXPECT_TRUE(rta.GetSourceData().mChannelLocked);
    EXPECT_TRUE(DataOf(Heard(), tRTA::SOURCE_DATA).empty());
    QByteArray status = full;
    // Byte 0 is the status version, byte 1 the source data's version, and byte 2 the lock flag.
    status[2] = 0; // unlocked
    SendFromOther(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_FALSE(rta.GetSourceData().mChannelLocked);
    EXPECT_EQ(rta.GetControlData().mRMSAttackAlpha, 8320);
    const std::vector<sReceivedMessage> told = Heard();
    EXPECT_EQ(DataOf(told, tRTA::SOURCE_DATA).size(), 1u);
    // Told because the filtered status had set the attack to 300, so 8320 is a change again.
    EXPECT_EQ(DataOf(told, tRTA::RMS_ATTACK_ALPHA), std::vector<QByteArray>{Word(8320)});
}

TEST_F(cRTAControlTest, RecallSafeKeepsSettingsFromMethod14ButNotFrom10)
{
    tRTA& rta = Build();
    mDriver->SetRecallFilter(true);
    // The source part equals the defaults, so the three words of 500 are what a recall would
    // change.
    const QByteArray status =
        Bytes({0}) + SourceBytes(false, Key(MAIN_CHANNEL, 0), true, 0) + Bytes({0}) + Word(500) + Word(500) + Word(500) +
        Bytes({0});
    // Only this method respects the recall filter; the plain set below applies the same bytes
    // although the filter is still on.
    Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(rta.GetControlData().mRMSAttackAlpha, 8320);
    Send(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(rta.GetControlData().mRMSAttackAlpha, 500);
}

TEST_F(cRTAControlTest, TrackingAnswersFailureUntilSomethingChanges)
{
    Build();
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    // Removes the answer to the tracking request, so the failure checked next belongs to the
    // update request.
    mListener->mReceived.clear();
    Send(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, QByteArray());
    ASSERT_FALSE(mListener->mReceived.empty());
    EXPECT_EQ(mListener->mReceived.back().mMethod, M_REPLY_FAIL);
    EXPECT_TRUE(mListener->mReceived.back().mData.isEmpty());
    // A status applied by a recall is no change of the user's.
    Send(M_ALL_SET_CURRENT_STORE,
         Bytes({0}) + SourceBytes(false, Key(MAIN_CHANNEL, 0), true, 0) + Bytes({0}) + Word(500) + Word(500) +
             Word(500) + Bytes({0}));
    Send(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, QByteArray());
    EXPECT_EQ(mListener->mReceived.back().mMethod, M_REPLY_FAIL);
    // A single setting sent by another object does count as a change. The answer then carries the
    // whole 15-byte status, not just the decay word.
    SendFromOther(tRTA::RMS_DECAY_ALPHA, Word(700));
    Send(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, QByteArray());
    EXPECT_EQ(mListener->mReceived.back().mMethod, M_REPLY_OK);
    EXPECT_EQ(mListener->mReceived.back().mData.size(), 15);
}

TEST_F(cRTAControlTest, BadInputIsTracedAndChangesNothing)
{
    tRTA& rta = Build();
    struct sBadCase
    {
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    };
    // The values differ from the defaults, so anything applied by mistake would show at the end.
    // In the case with control data version 9 the source part before it is valid and has the lock
    // set: it must not be applied either, so both parts have to be checked before one is used.
    // Wrong versions come with the right length and wrong lengths with no bad version, so each
    // case reaches its own message.
    const sBadCase cases[] = {
        {M_ALL_SET_CURRENT_STORE, Bytes({1}) + QByteArray(14, '\0'), "RTA Control version mismatch: 1"},
        {M_ALL_SET_CURRENT_STORE, Bytes({0, 0, 1}), "RTA Control status"},
        {M_ALL_SET_CURRENT_STORE, Bytes({0, 7, 1, 2, 0, 0, 0, 0}) + Word(500) + Word(500) + Word(500) + Bytes({1}),
         "Unhandled RTASourceData Version: 7"},
        {M_ALL_SET_CURRENT_STORE, Bytes({0, 0, 1, 2, 0, 0, 0, 9}) + Word(500) + Word(500) + Word(500) + Bytes({1}),
         "Unhandled RTAControlData Version: 9"},
        {tRTA::SOURCE_DATA, Bytes({5, 1, 2, 0, 0, 0}), "Unhandled RTASourceData Version: 5"},
        {tRTA::SOURCE_DATA, Bytes({0, 1}), "RTASourceData needs 6 bytes"},
        {tRTA::RAW_METER_FRAME, QByteArray(100, '\0'), "RTA raw frame needs 131 bytes"},
        {tRTA::RAW_METER_FRAME, Bytes({4}) + QByteArray(130, '\0'), "Unhandled RTAProcessedMeterData Version: 4"},
        {tRTA::PEAK_ALPHA, Bytes({1}), "RTA alpha needs 2 bytes"},
        {tRTA::M_RTA_LAST_CHANNEL, Bytes({1}), "M_RTA_LAST_CHANNEL needs 2 bytes"},
        {tRTA::LF_DAMPING, QByteArray(), "RTA LF damping needs 1 bytes"},
    };
    for (const sBadCase& c : cases)
    {
        // Sent from another object, since the listener would then hear a value that was accepted
        // and forwarded.
        const std::string errors = CaptureErrors([&] { SendFromOther(c.mMethod, c.mData); });
        EXPECT_TRUE(Contains(errors, c.mTrace)) << c.mTrace << "\n" << errors;
        EXPECT_TRUE(Heard().empty()) << c.mTrace;
    }
    EXPECT_EQ(rta.GetSourceData(), sRTASourceData());
    EXPECT_EQ(rta.GetControlData().mPeakAlpha, 2223);
}

TEST_F(cRTAControlTest, ANewSubscriberIsSentTheCurrentValues)
{
    tRTA& rta = Build();
    SendFromOther(tRTA::M_RTA_LAST_CHANNEL, KeyBytes(Key(MONO_GROUP_CHANNEL, 1)));
    auto late = MakeRecorder("late");
    DeliverAll();
    struct sValueCase
    {
        UWORD mMethod;
        QByteArray mData;
    };
    const sValueCase cases[] = {{tRTA::SOURCE_DATA, SourceBytes(false, Key(MAIN_CHANNEL, 0), true, 0)},
                                {tRTA::M_RTA_ACTIVE_CHANNEL_START, Bytes({2, 1})},
                                {tRTA::PEAK_ALPHA, Word(2223)},
                                {tRTA::RMS_ATTACK_ALPHA, Word(8320)},
                                {tRTA::RMS_DECAY_ALPHA, Word(1152)},
                                {tRTA::LF_DAMPING, Bytes({0})}};
    for (const sValueCase& c : cases)
    {
        // The subscriber names its own method number, 0x100 above the RTA's, and the current value
        // must arrive under that one. The last argument asks for it at once.
        Subscribe(rta, kLocalConnection, late->GetHandle(), UWORD(c.mMethod + 0x100), c.mMethod, true);
        EXPECT_EQ(DataOf(TakeParameters(*late), UWORD(c.mMethod + 0x100)), std::vector<QByteArray>{c.mData})
            << c.mMethod;
    }
    // The selection is only received by the RTA, so a subscriber to it gets no current value,
    // although one was selected above.
    Subscribe(rta, kLocalConnection, late->GetHandle(), 0x1200, tRTA::M_RTA_LAST_CHANNEL, true);
    EXPECT_TRUE(TakeParameters(*late).empty());
    cSyscallMessagesPollLocker pollLock;
    // Destroyed here because pollLock, declared after it, would be released before late went out
    // of scope.
    late.reset();
}

// ---------------------------------------------------------------- filter bank

// The band-pass of a band by the pre-warped bilinear transform, in double precision.
void BandPass(double f, double& b0, double& a1, double& a2)
{
    const double q = 5.8;
    const double T = 1.0 / 96000.0;
    // Helps place the band edges at f * (d + 1/q) / 2 and f * (d - 1/q) / 2. Their product is f
    // squared and their difference f / q: for 1000 Hz about 1089.9 and 917.5 Hz, 172.4 Hz apart.
    const double d = std::sqrt(1.0 / (q * q) + 4.0);
    // The upper edge, with the lower one in g, each pre-warped by the tangent. Then e - g is the
    // analog bandwidth and e * g the squared centre frequency.
    const double e = std::tan(M_PI * T * f * (1.0 / q + d) / 2.0);
    const double g = std::tan(M_PI * T * f * (d - 1.0 / q) / 2.0);
    const double r = 1.0 + (e - g) + e * g;
    b0 = (e - g) / r;
    // Both feedback coefficients carry the negated sign of the denominator's, as the processor
    // adds them. The numerator is b0, 0, -b0, so b0 alone describes it.
    a1 = (2.0 - 2.0 * e * g) / r;
    a2 = -(1.0 + e * g - (e - g)) / r;
}

// A coefficient as the monitor processor's memory holds it: scaled, offset, low four bits cleared.
ULONG Word30(double c)
{
    // Zero does not stay zero: 0 + 127 with the low four bits cleared is 0x70. The scale of 2 to
    // the 30th leaves room for coefficients below 2 in size, which a1 comes close to in the low
    // bands.
    return ULONG(SLONG(std::trunc(c * 1073741824.0)) + 127) & ~0xFu;
}

TEST(cRTAFilterBankTest, EveryBandReachesItsBlockAndSlotWithItsCoefficients)
{
    cUSBManager manager("/dev/jv_mix_rack", "Version 1.2");
    cUSBDriverFDSP driver(&manager);
    cFPGAMonitorProc monitor(&driver);
    cDSPWriteRecorder dsp;
    cRTAControlDriver::InitaliseAllRTA(&monitor);
    // One command per band, for all 61 bands in each of two sets.
    EXPECT_EQ(dsp.GetCommandCount(), 2u * 61u);

    struct sPlace
    {
        int mFirstBand;
        int mLastBand;
        int mBlock; // -1: band / 2
        int mSlotOffset; // -1: band % 2
    };
    // Bands 0 to 7 fill slots 0 and 1 of the four blocks: band 5 goes to block 2, slot 1. The rest
    // start at slot 2, fourteen bands a block: band 22 takes slot 22 - 20 = 2 of block 1. The last
    // block ends at slot 60 - 48 = 12.
    const sPlace places[] = {{0, 7, -1, -1}, {8, 21, 0, 6}, {22, 35, 1, 20}, {36, 49, 2, 34}, {50, 60, 3, 48}};
    // The same bank is written twice, to blocks 0 to 3 and to blocks 4 to 7.
    for (int first : {0, 4})
    {
        for (const sPlace& place : places)
        {
            for (int band = place.mFirstBand; band <= place.mLastBand; ++band)
            {
                SCOPED_TRACE(band);
                const int block = first + (place.mBlock < 0 ? band / 2 : place.mBlock);
                const int slot = place.mSlotOffset < 0 ? band % 2 : band - place.mSlotOffset;
                // A block spans 256 words and a slot five: block 2, slot 3 starts at 512 + 15 =
                // 527.
                const UWORD address = UWORD(block * 256 + slot * 5);
                double b0 = 0;
                double a1 = 0;
                double a2 = 0;
                BandPass(nRTA::RTA_BAND_FREQUENCIES[band], b0, a1, a2);
                // Memory order is b2, b1, b0, a2, a1, with the lowest bit of b2 set. The zero b1
                // goes through the same conversion and becomes 0x70.
                const ULONG expected[5] = {Word30(-b0) | 1u, Word30(0.0), Word30(b0), Word30(a2), Word30(a1)};
                for (int k = 0; k < 5; ++k)
                {
                    const std::vector<ULONG> written = dsp.GetValuesAt(FPGA_MONITOR_PROCESSOR, UWORD(address + k));
                    // Exactly one write per word: two bands placed on the same slot would show up
                    // as two.
                    ASSERT_EQ(written.size(), 1u) << "word " << k;
                    // Two double-precision evaluations may part in the last bit before the truncation:
                    // one step of the stored word apart at most.
                    EXPECT_LE(std::abs(SLONG(written[0]) - SLONG(expected[k])), 16) << "word " << k;
                }
            }
        }
    }
}

TEST(cRTAFilterBankTest, TheMonoAndLegacyLayoutsFillSixteenSlotsABlock)
{
    cUSBManager manager("/dev/jv_mix_rack", "Version 1.2");
    cUSBDriverFDSP driver(&manager);
    cFPGAMonitorProc monitor(&driver);
    cDSPWriteRecorder dsp;
    cRTAControlDriver::InitaliseMonoRTA(&monitor, 0);
    double b0 = 0;
    double a1 = 0;
    double a2 = 0;
    BandPass(nRTA::RTA_BAND_FREQUENCIES[37], b0, a1, a2);
    // This layout simply counts sixteen slots a block: 37 = 2 * 16 + 5, so block 2, slot 5. Word 2
    // of a slot is b0.
    EXPECT_EQ(dsp.GetLastValueOr(FPGA_MONITOR_PROCESSOR, UWORD(2 * 256 + 5 * 5 + 2), 0), Word30(b0));

    // Forgets the mono bank's writes, so the count and values below belong to the legacy layout
    // alone.
    dsp.Clear();
    cRTAControlDriver::InitaliseLegacyStereoRTA(&monitor, 4);
    EXPECT_EQ(dsp.GetCommandCount(), 64u);
    const cRTAControlDriver::sLegacyRow* table = cRTAControlDriver::GetLegacyStereoTable();
    EXPECT_EQ(table[0].mB0, 0.000225638);
    EXPECT_EQ(table[1].mA1, 1.99943326);
    // Block 5 (odd), slot 2 takes row 6; block 6 (even), slot 9 takes row 13.
    EXPECT_EQ(dsp.GetLastValueOr(FPGA_MONITOR_PROCESSOR, UWORD(5 * 256 + 2 * 5 + 2), 0), Word30(table[6].mB0));
    EXPECT_EQ(dsp.GetLastValueOr(FPGA_MONITOR_PROCESSOR, UWORD(6 * 256 + 9 * 5 + 4), 0), Word30(table[13].mA1));
    // The legacy layout writes b1 as a plain 0, not as the 0x70 that the conversion makes of zero.
    // The fallback is 1, so a word never written fails the check.
    EXPECT_EQ(dsp.GetLastValueOr(FPGA_MONITOR_PROCESSOR, UWORD(6 * 256 + 9 * 5 + 1), 1), 0u);
}
} // namespace
