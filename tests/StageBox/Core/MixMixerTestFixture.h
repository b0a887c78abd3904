#pragma once

// The mix mixer as the engine builds it, for the mix mixer's tests: real
// non-volatile storage on a file in a temporary folder, the registry and system
// builder, the inert DSP layer under a write recorder, the DCA, ganging and
// follow-pan neighbours, and a stand-in for the main PAFL gains object that the
// mixer links to. Messages are delivered on the test's own thread.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MixMixerDriver.h"
#include "StageBox/Core/StageBoxMIDIManager.h"
#include "tests/StageBox/Core/InputMixerTestFixture.h"

#include <map>
#include <utility>

namespace nMixMixerTest
{
using nInputMixerTest::Configuration;
using nInputMixerTest::dB;
using nInputMixerTest::kOff;
using nInputMixerTest::Level;
using nInputMixerTest::sNamedConfiguration;

// The main PAFL gains object as far as the mix mixer sees it: 26 parameters,
// each answering a new subscriber with the value it holds.
class cFakeMainPAFLGains : public cRecordingObject
{
public:
    cFakeMainPAFLGains() : cRecordingObject("Main PAFL Gains", 26)
    {
        mValues[0] = mValues[1] = Bytes({MAIN_CHANNEL, 0});
        for (int p = 2; p < 26; ++p)
        {
            mValues[p] = Word(0);
        }
    }

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        cJVNetMessage message = MakeMessage(connectionId, GetHandle(), handle, destinationMethod,
                                            mValues[sourceMethod - 0x1000]);
        SyscallSendMessage(message);
    }

    // A value changes and its subscribers are told.
    void Change(int parameter, const QByteArray& value)
    {
        mValues[parameter] = value;
        cJVNetMessage message = MakeMessage(kLocalConnection, GetHandle(), 0xFFFF, UWORD(0x1000 + parameter), value);
        InformOtherObjects(message);
        gRegistryRouter->SyscallPoll();
    }

    QByteArray mValues[26];
};

// A mix-to-mix coefficient as written into the mixing matrix.
struct sSendWrite
{
    int mSource;
    int mDestination;
    ULONG mCoefficient;
    int mSourcePoint;
};

class cMixMixerFixture : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        gCrossFadeTimeInFrames = 0;
    }

    void TearDown() override
    {
        Destroy();
        gCrossFadeTimeInFrames = 0;
        cRegistryWithBuilderFixture::TearDown();
    }

public:
    void Build(const sMixerConfigurationSettings& configuration)
    {
        mConfiguration = configuration;
        Build();
    }

    // Builds the mixer as the engine does; storage kept from an earlier build stands.
    void Build()
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("EngineNV.dat"), 0x200000, false,
                                                                true);
        mDCA = std::make_unique<cDCALevelsAndMutes>(mConfiguration);
        mGanging = std::make_unique<cChannelGangingBase>(mInputConfiguration);
        mFollowPan = std::make_unique<cFollowPanSettings>(mConfiguration);
        mMainPAFLGains = std::make_unique<cFakeMainPAFLGains>();
        for (int p = 0; p < 26; ++p)
        {
            if (!mHeldMainPAFLValues[p].isEmpty())
            {
                mMainPAFLGains->mValues[p] = mHeldMainPAFLValues[p];
            }
        }
        mFPGA = std::make_unique<cFPGAMixer>(&mFDSP, nInputMixerTest::cInputMixerFixture::BusCounts(mConfiguration));
        mMixProc = std::make_unique<cFPGAMixProc>(&mFDSP);
        mDSP.Clear();
        mDriver = std::make_unique<cMixMixerDriver>(*mStorage, mConfiguration, mDCA.get(), mGanging.get(), mSceneSafes,
                                                    mUpdateFilter, mFPGA.get(), mMixProc.get(), mFollowPan.get());
        mMixer = mDriver->GetMixMixer();
        mStartUpSends = SendCoefficients();
        mStartUpOutputs = OutputCoefficients();
        // The links from the main PAFL gains are made, and it tells its values.
        DeliverAll();
        mListener = std::make_unique<cRecordingObject>("Mix Listener");
        mSender = std::make_unique<cRecordingObject>("Mix Sender");
        mListener->mPassToBase = false;
        mSender->mPassToBase = false;
    }

    void Destroy()
    {
        mMIDI.reset();
        mListener.reset();
        mSender.reset();
        mDriver.reset();
        mMixer = nullptr;
        mMainPAFLGains.reset();
        mFollowPan.reset();
        mGanging.reset();
        mDCA.reset();
        mMixProc.reset();
        mFPGA.reset();
        mStorage.reset();
    }

    void Restart()
    {
        Destroy();
        DeliverAll();
        Build();
    }

    // ---- messages

    void Send(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mSender->GetHandle(), mMixer->GetHandle(), method, data);
    }

    void ListenTo(UWORD method)
    {
        mMixer->AddObjectToInformList(kLocalConnection, mListener->GetHandle(), method, method, 0, 0, false);
    }

    void ListenToRange(UWORD first, UWORD count)
    {
        for (UWORD method = first; method < first + count; ++method)
        {
            ListenTo(method);
        }
    }

    std::vector<sReceivedMessage> TakeInforms()
    {
        DeliverAll();
        std::vector<sReceivedMessage> informs = Parameters(*mListener);
        mListener->mReceived.clear();
        return informs;
    }

    static std::vector<QByteArray> DataOf(const std::vector<sReceivedMessage>& informs, UWORD method)
    {
        return nInputMixerTest::cInputMixerFixture::DataOf(informs, method);
    }

    // The replies the sender received, of any method.
    std::vector<sReceivedMessage> TakeReplies()
    {
        DeliverAll();
        std::vector<sReceivedMessage> replies = mSender->mReceived;
        mSender->mReceived.clear();
        return replies;
    }

    // ---- coefficients

    // The mix-to-mix coefficients written since the recorder was last cleared, in order.
    std::vector<sSendWrite> SendCoefficients() const
    {
        std::map<UWORD, std::pair<int, int>> cells;
        const int buses = mFPGA->GetNumberOfMixChannels();
        for (int to = 0; to < buses; ++to)
        {
            for (int from = 0; from < buses; ++from)
            {
                const UWORD row = UWORD(mFPGA->GetMixChannelBase() + from + mFPGA->GetMixRow(UBYTE(to)) * buses);
                cells[mFPGA->GetCoefficientAddress(row, mFPGA->GetMixSlot(UBYTE(to)))] = {from, to};
            }
        }
        std::vector<sSendWrite> writes;
        for (const sDSPWrite& write : mDSP.GetWrites(FPGA_MIXER))
        {
            const auto cell = cells.find(write.mAddress);
            if (write.mKind == DSP_WRITE_COEFFICIENT && cell != cells.end())
            {
                writes.push_back({cell->second.first, cell->second.second, write.mValue >> 4, int(write.mValue & 0xF)});
            }
        }
        return writes;
    }

    // The last coefficient written for each send since the recorder was last cleared.
    std::map<std::pair<int, int>, ULONG> LastSends() const
    {
        std::map<std::pair<int, int>, ULONG> last;
        for (const sSendWrite& write : SendCoefficients())
        {
            last[{write.mSource, write.mDestination}] = write.mCoefficient;
        }
        return last;
    }

    // The direct output coefficient last written for each bus since the recorder was last cleared.
    std::map<int, ULONG> OutputCoefficients() const
    {
        std::map<int, ULONG> outputs;
        for (const sDSPWrite& write : mDSP.GetWrites(FPGA_MIX_PROCESSOR))
        {
            if (write.mKind == DSP_WRITE_COEFFICIENT && write.mAddress % cFPGAMixProc::GetChannelBaseAddress(1) ==
                                                            cFPGAMixProc::kDirectOutOffset)
            {
                outputs[write.mAddress / cFPGAMixProc::GetChannelBaseAddress(1)] = write.mValue;
            }
        }
        return outputs;
    }

    void Forget()
    {
        DeliverAll();
        mDSP.Clear();
        if (mListener)
        {
            mListener->mReceived.clear();
        }
        if (mSender)
        {
            mSender->mReceived.clear();
        }
        mErrors.Take();
    }

    SWORD Raw(int source, int destination) const { return mMixer->GetRawGain(UBYTE(source), UBYTE(destination)); }
    const cMixMixer::sMixAttributes& Record(int mix) const { return mMixer->GetAttributes(UBYTE(mix)); }

    // The first bus of a kind, or -1.
    int FirstBus(eMixType type) const
    {
        for (int bus = 0; bus < 56; ++bus)
        {
            if (mMixer->GetMixType(UBYTE(bus)) == type)
            {
                return bus;
            }
        }
        return -1;
    }

    QTemporaryDir mFolder;
    sMixerConfigurationSettings mConfiguration = nInputMixerTest::LRConfiguration().mConfiguration;
    sInputConfigurationSettings mInputConfiguration;
    cStageBoxSceneSafesOrRecallFilter mSceneSafes;
    cStageBoxSceneSafesOrRecallFilter mUpdateFilter;
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
    cUSBDriverFDSP mFDSP{&mManager};
    cDSPWriteRecorder mDSP;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cDCALevelsAndMutes> mDCA;
    std::unique_ptr<cChannelGangingBase> mGanging;
    std::unique_ptr<cFollowPanSettings> mFollowPan;
    std::unique_ptr<cFakeMainPAFLGains> mMainPAFLGains;
    std::unique_ptr<cFPGAMixer> mFPGA;
    std::unique_ptr<cFPGAMixProc> mMixProc;
    std::unique_ptr<cMixMixerDriver> mDriver;
    std::unique_ptr<cStageBoxMIDIManager> mMIDI;
    cMixMixer* mMixer = nullptr;
    std::unique_ptr<cRecordingObject> mListener;
    std::unique_ptr<cRecordingObject> mSender;
    std::vector<sSendWrite> mStartUpSends;
    std::map<int, ULONG> mStartUpOutputs;
    // What the main PAFL gains object holds when the mixer links to it.
    QByteArray mHeldMainPAFLValues[26];
};

// The parameter of a send from mix to destination.
inline UWORD SendMethod(UWORD base, int mix, int destination)
{
    return UWORD(base + 56 * mix + destination);
}
} // namespace nMixMixerTest
