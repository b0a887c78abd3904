#pragma once

// The mix mixer as the engine builds it, for the mix mixer's tests: real
// non-volatile storage on a file in a temporary folder, the registry and system
// builder, the inert DSP layer under a write recorder, the DCA, ganging and
// follow-pan neighbours, and a stand-in for the main PAFL gains object that the
// mixer links to (or the real one, on the mixer's storage). Messages are
// delivered on the test's own thread.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/MainPAFLGains.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MixMixerDriver.h"
#include "StageBox/Core/StageBoxMIDIManager.h"
#include "tests/StageBox/Core/InputMixerTestFixture.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace nMixMixerTest
{
using nMixerTest::Configuration;
using nMixerTest::dB;
using nMixerTest::kOff;
using nMixerTest::Level;
using nMixerTest::sNamedConfiguration;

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

class cMixMixerFixture : public nMixerTest::cMixerFixture<cMixMixer>
{
public:
    using cMixerFixture::Build;

    void Build() override
    {
        BuildNeighbours();
        if (mWithMainPAFLGains)
        {
            mRealMainPAFLGains = std::make_unique<cMainPAFLGains>(*mStorage);
        }
        else
        {
            mMainPAFLGains = std::make_unique<cFakeMainPAFLGains>();
            for (int p = 0; p < 26; ++p)
            {
                if (!mHeldMainPAFLValues[p].isEmpty())
                {
                    mMainPAFLGains->mValues[p] = mHeldMainPAFLValues[p];
                }
            }
        }
        BuildMatrix();
        mMixProc = std::make_unique<cFPGAMixProc>(&mFDSP);
        mDSP.Clear();
        mDriver = std::make_unique<cMixMixerDriver>(*mStorage, mConfiguration, mDCA.get(), mGanging.get(), mSceneSafes,
                                                    mUpdateFilter, mFPGA.get(), mMixProc.get(), mFollowPan.get());
        mMixer = mDriver->GetMixMixer();
        mStartUpSends = SendCoefficients();
        mStartUpOutputs = OutputCoefficients();
        // The links from the main PAFL gains are made, and it tells its values.
        AddListeners("Mix Listener", "Mix Sender");
    }

    void Destroy() override
    {
        mMIDI.reset();
        DestroyListeners();
        mDriver.reset();
        mMixer = nullptr;
        mMainPAFLGains.reset();
        mRealMainPAFLGains.reset();
        mMixProc.reset();
        DestroyNeighbours();
    }

    // ---- messages

    void ListenToRange(UWORD first, UWORD count)
    {
        for (UWORD method = first; method < first + count; ++method)
        {
            ListenTo(method);
        }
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
        return nMixerTest::MatrixCoefficients<sSendWrite>(*mFPGA, mDSP, mFPGA->GetNumberOfMixChannels(),
                                                          mFPGA->GetMixChannelBase());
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

    std::unique_ptr<cFakeMainPAFLGains> mMainPAFLGains;
    // Set before Build: the real main PAFL gains on the mixer's storage, in place of the stand-in.
    bool mWithMainPAFLGains = false;
    std::unique_ptr<cMainPAFLGains> mRealMainPAFLGains;
    std::unique_ptr<cFPGAMixProc> mMixProc;
    std::unique_ptr<cMixMixerDriver> mDriver;
    std::unique_ptr<cStageBoxMIDIManager> mMIDI;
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
