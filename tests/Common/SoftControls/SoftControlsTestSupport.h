#pragma once

// Shared by the soft-control tests: the real registry and system builder
// delivered on the test's thread, engine stand-ins that answer a link with
// their current value and record what they are sent, an LED recorder, and
// the assignment helpers of one owner over a small mixer.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftControls/SoftControlFactoryBase.h"
#include "Common/SoftControls/SoftLEDCallback.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace nSoftControlTest
{
inline sChannelStripKey Key(int type, int number)
{
    return sChannelStripKey{eChannelStripType(type), UBYTE(number)};
}

// An engine object: answers a new subscriber with the value it holds and keeps what it is sent.
class cFakeEngineObject : public cRecordingObject
{
public:
    cFakeEngineObject(const char* name, UWORD numberOfParameters) : cRecordingObject(name, numberOfParameters)
    {
        mPassToBase = false;
    }

    // Records everything; only the message system's own methods reach the base.
    void EntrypointMessage(cJVNetMessage& message) override
    {
        cRecordingObject::EntrypointMessage(message);
        if (message.mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
        }
    }

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        ++mSyncs[sourceMethod];
        auto value = mValues.find(sourceMethod);
        if (value == mValues.end())
        {
            return;
        }
        cJVNetMessage message;
        message.mConnectionId = connectionId;
        message.mDestination = handle;
        message.mSource = GetHandle();
        message.mMethod = destinationMethod;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(value->second.constData()),
                                       UWORD(value->second.size()));
        SyscallSendMessage(message);
    }
    // Reports a new value to every subscriber of method.
    void Inform(UWORD method, const QByteArray& value)
    {
        mValues[method] = value;
        cJVNetMessage message;
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(value.constData()), UWORD(value.size()));
        InformOtherObjects(message);
    }
    // The data of every parameter message received on method, in order.
    std::vector<QByteArray> Sent(UWORD method) const
    {
        std::vector<QByteArray> data;
        for (const sReceivedMessage& received : mReceived)
        {
            if (received.mMethod == method)
            {
                data.push_back(received.mData);
            }
        }
        return data;
    }

    std::map<UWORD, QByteArray> mValues;
    std::map<UWORD, int> mSyncs;
};

// The colours a control asks for, in order.
class cLEDRecorder : public cSoftLEDCallback
{
public:
    void SetLEDState(UWORD index, eRGBLEDColours colour) override { mCalls.emplace_back(index, colour); }
    eRGBLEDColours Last() const { return mCalls.empty() ? RGB_LED_OFF : mCalls.back().second; }
    std::vector<std::pair<UWORD, eRGBLEDColours>> mCalls;
};

// Two mono and one stereo of each bus kind, 4 mono FX sends, linked LR; inputs 4 and 5 a stereo pair.
inline sMixerConfigurationSettings SmallMixer()
{
    sMixerConfigurationSettings mixer;
    mixer.mNumberOfMonoGroups = 2;
    mixer.mNumberOfStereoGroups = 1;
    mixer.mNumberOfMonoAuxes = 4;
    mixer.mNumberOfStereoAuxes = 2;
    mixer.mNumberOfMonoFXSends = 4;
    mixer.mNumberOfStereoFXSends = 2;
    mixer.mNumberOfMonoMatrices = 2;
    mixer.mNumberOfStereoMatrices = 1;
    mixer.mNumberOfPAFLs = 2;
    mixer.mMainMixMode = nMixerConfig::LR;
    mixer.mStereoLRChannels = true;
    mixer.UpdateCache();
    return mixer;
}

inline sInputConfigurationSettings PairedInputs()
{
    sInputConfigurationSettings inputs;
    inputs.mIsStereo[2] = true;
    return inputs;
}

class cSoftControlTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        mMapper = std::make_unique<cFakeEngineObject>("Channel Mapper", 0x120);
        mHelpers = std::make_unique<cSoftControlAssignmentHelpers>(
            "Surface Soft Control Assignement Helper", "", "", "Metering Repeater", "MIDI Manager",
            "Scene Manager", SmallMixer(), PairedInputs(), TRELON_HALF);
        MakeLinks();
    }
    void TearDown() override
    {
        mControls.clear();
        mHelpers.reset();
        mEngine.clear();
        mMapper.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    // Lets the builder make every link it was asked for.
    void MakeLinks()
    {
        for (int i = 0; i < 100000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++i)
        {
            DeliverAll();
        }
        DeliverAll();
    }

    cFakeEngineObject& Engine(const char* name, UWORD numberOfParameters = 0x7000)
    {
        mEngine.push_back(std::make_unique<cFakeEngineObject>(name, numberOfParameters));
        return *mEngine.back();
    }

    // Builds key index 3's control through the base factory and makes its links.
    template <class tControl = cSoftControl>
    tControl* Build(const cSoftSetting& setting, bool isLED = false, cSoftLEDCallback* callback = nullptr)
    {
        cSoftControlFactoryBase factory;
        mControls.emplace_back(factory.FromSoftSetting(&setting, 3, isLED, callback, "Surface", mHelpers.get()));
        MakeLinks();
        return dynamic_cast<tControl*>(mControls.back().get());
    }

    void Press(cSoftControl* control, bool state)
    {
        control->SwitchStateChanged(state);
        DeliverAll();
    }

    void TickControls(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            for (auto& control : mControls)
            {
                control->ActionTick();
            }
            DeliverAll();
        }
    }

    std::unique_ptr<cFakeEngineObject> mMapper;
    std::unique_ptr<cSoftControlAssignmentHelpers> mHelpers;
    std::vector<std::unique_ptr<cFakeEngineObject>> mEngine;
    std::vector<std::unique_ptr<cSoftControl>> mControls;
    cLEDRecorder mLEDs;
};
} // namespace nSoftControlTest
