#pragma once

// The input mixer as the engine builds it, for the input mixer's tests: real
// non-volatile storage on a file in a temporary folder, the registry and system
// builder, the inert DSP layer under a write recorder, and the neighbours the
// mixer calls. Messages are delivered on the test's own thread.
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/InputToMatrixProxy.h"
#include "tests/StageBox/Core/MixerTestSupport.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace nInputMixerTest
{
using nMixerTest::Configuration;
using nMixerTest::dB;
using nMixerTest::kOff;
using nMixerTest::LCRConfiguration;
using nMixerTest::LCRPlusConfiguration;
using nMixerTest::Level;
using nMixerTest::LRConfiguration;
using nMixerTest::LRMConfiguration;
using nMixerTest::sNamedConfiguration;
using nMixerTest::SurroundConfiguration;

// The automatic mic mixer as the input mixer links to it: tells each input's assignment.
class cFakeAutoMicMixer : public cRecordingObject
{
public:
    cFakeAutoMicMixer() : cRecordingObject("AutoMicMixer", 97) {}

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        cJVNetMessage message;
        message.mConnectionId = connectionId;
        message.mDestination = handle;
        message.mSource = GetHandle();
        message.mMethod = destinationMethod;
        message.AppendDataBufferUBYTE(mAssigned[sourceMethod - 0x1001] ? 1 : 0);
        SyscallSendMessage(message);
    }

    bool mAssigned[96] = {};
};

// A coefficient written into the mixing matrix.
struct sCoefficientWrite
{
    int mInput;
    int mBus;
    ULONG mCoefficient;
    int mSourcePoint;
};

class cInputMixerFixture : public nMixerTest::cMixerFixture<cInputMixer>
{
public:
    using cMixerFixture::Build;

    void Build() override
    {
        BuildNeighbours();
        mAutoMicMixer = std::make_unique<cFakeAutoMicMixer>();
        std::copy(mHeldAMMAssignments, mHeldAMMAssignments + 96, mAutoMicMixer->mAssigned);
        BuildMatrix();
        mDSP.Clear();
        mDriver = std::make_unique<cInputMixerDriver>(*mStorage, mConfiguration, mInputConfiguration, mDCA.get(),
                                                      mGanging.get(), mSceneSafes, mUpdateFilter, mFPGA.get(),
                                                      mFollowPan.get());
        mMixer = mDriver->GetInputMixer();
        mMixer->CreateAutoMicMixerAssignments();
        mStartUpWrites = Coefficients();
        // The links to the automatic mic mixer are made, and it tells its assignments.
        AddListeners("Mixer Listener", "Mixer Sender");
    }

    void Destroy() override
    {
        DestroyListeners();
        mDriver.reset();
        mMixer = nullptr;
        mAutoMicMixer.reset();
        DestroyNeighbours();
    }

    // ---- messages

    // Both the listener and the sender hear of every parameter of the mixer and its proxy.
    void ListenToAll()
    {
        for (cRecordingObject* object : {mListener.get(), mSender.get()})
        {
            for (cNetObject* publisher :
                 {static_cast<cNetObject*>(mMixer), static_cast<cNetObject*>(mMixer->GetMatrixProxy())})
            {
                for (UWORD p = 0; p < publisher->GetNumberOfParameters(); ++p)
                {
                    publisher->AddObjectToInformList(kLocalConnection, object->GetHandle(), UWORD(0x1000 + p),
                                                     UWORD(0x1000 + p), 0, 0, false);
                }
            }
        }
    }

    // ---- coefficients

    // The input-to-bus coefficients written since the recorder was last cleared, in order.
    std::vector<sCoefficientWrite> Coefficients() const
    {
        return nMixerTest::MatrixCoefficients<sCoefficientWrite>(*mFPGA, mDSP, 96, 0);
    }

    std::vector<sCoefficientWrite> TakeCoefficients()
    {
        std::vector<sCoefficientWrite> writes = Coefficients();
        mDSP.Clear();
        return writes;
    }

    void PairInputs(int left)
    {
        mInputConfiguration.mIsStereo[left / 2] = true;
        mDriver->NewInputStereoConfiguration();
    }

    std::unique_ptr<cFakeAutoMicMixer> mAutoMicMixer;
    std::unique_ptr<cInputMixerDriver> mDriver;
    std::vector<sCoefficientWrite> mStartUpWrites;
    // What the automatic mic mixer holds when the mixer links to it.
    bool mHeldAMMAssignments[96] = {};
};
} // namespace nInputMixerTest
