#pragma once

// The input mixer as the engine builds it, for the input mixer's tests: real
// non-volatile storage on a file in a temporary folder, the registry and system
// builder, the inert DSP layer under a write recorder, and the neighbours the
// mixer calls. Messages are delivered on the test's own thread.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SceneManager.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/USBManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "Platform/DSP/DSPWriteRecorder.h"
#include "StageBox/Core/ChannelGangingBase.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/FollowPanSettings.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/InputToMatrixProxy.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace nInputMixerTest
{
// Gains in 1/256 dB.
constexpr SWORD kOff = -32767;
constexpr SWORD dB(int decibels)
{
    return SWORD(decibels * 256);
}

// A mixer configuration by its counts, in the order of its wire form.
inline sMixerConfigurationSettings Configuration(UBYTE monoGroups, UBYTE stereoGroups, UBYTE monoFXSends,
                                                 UBYTE stereoFXSends, UBYTE monoAuxes, UBYTE stereoAuxes,
                                                 UBYTE monoMatrices, UBYTE stereoMatrices, UBYTE pafls,
                                                 nMixerConfig::eMainMixMode mode)
{
    sMixerConfigurationSettings c;
    c.mNumberOfMonoGroups = monoGroups;
    c.mNumberOfStereoGroups = stereoGroups;
    c.mNumberOfMonoFXSends = monoFXSends;
    c.mNumberOfStereoFXSends = stereoFXSends;
    c.mNumberOfMonoAuxes = monoAuxes;
    c.mNumberOfStereoAuxes = stereoAuxes;
    c.mNumberOfMonoMatrices = monoMatrices;
    c.mNumberOfStereoMatrices = stereoMatrices;
    c.mNumberOfPAFLs = pafls;
    c.mMainMixMode = mode;
    c.mStereoLRChannels = true;
    c.UpdateCache();
    return c;
}

// A named configuration, for tables of cases.
struct sNamedConfiguration
{
    const char* mName;
    sMixerConfigurationSettings mConfiguration;
};

inline std::ostream& operator<<(std::ostream& stream, const sNamedConfiguration& c)
{
    return stream << c.mName;
}

// Every kind of bus in mode "LR", one PAFL bus.
inline sNamedConfiguration LRConfiguration()
{
    return {"LR", Configuration(4, 2, 2, 2, 4, 2, 2, 2, 1, nMixerConfig::LR)};
}
// The surround mains, two PAFL buses.
inline sNamedConfiguration SurroundConfiguration()
{
    return {"Surround", Configuration(2, 2, 0, 2, 2, 2, 2, 1, 2, nMixerConfig::SURR_5P1)};
}
// "L C R" with two PAFL buses.
inline sNamedConfiguration LCRConfiguration()
{
    return {"LCR", Configuration(2, 1, 2, 1, 2, 1, 2, 1, 2, nMixerConfig::LCR)};
}
// "L C R +" with one PAFL bus.
inline sNamedConfiguration LCRPlusConfiguration()
{
    return {"LCRPlus", Configuration(2, 1, 2, 1, 2, 1, 2, 1, 1, nMixerConfig::LCR_PLUS)};
}
// "LR+M", no mono FX sends.
inline sNamedConfiguration LRMConfiguration()
{
    return {"LRM", Configuration(4, 1, 0, 2, 4, 2, 2, 2, 1, nMixerConfig::LRM)};
}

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

class cInputMixerFixture : public cRegistryWithBuilderFixture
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
    // The case tables of the tests drive the fixture from outside.
    QString StoragePath() const { return mFolder.filePath("EngineNV.dat"); }

    // Builds the mixer as the engine does; storage kept from an earlier build stands.
    void Build(const sMixerConfigurationSettings& configuration)
    {
        mConfiguration = configuration;
        Build();
    }

    void Build()
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(StoragePath(), 0x200000, false, true);
        mDCA = MakeDCA();
        mGanging = std::make_unique<cChannelGangingBase>(mInputConfiguration);
        mFollowPan = std::make_unique<cFollowPanSettings>(mConfiguration);
        mAutoMicMixer = std::make_unique<cFakeAutoMicMixer>();
        std::copy(mHeldAMMAssignments, mHeldAMMAssignments + 96, mAutoMicMixer->mAssigned);
        mFPGA = std::make_unique<cFPGAMixer>(&mFDSP, BusCounts(mConfiguration));
        mDSP.Clear();
        mDriver = std::make_unique<cInputMixerDriver>(*mStorage, mConfiguration, mInputConfiguration, mDCA.get(),
                                                      mGanging.get(), mSceneSafes, mUpdateFilter, mFPGA.get(),
                                                      mFollowPan.get());
        mMixer = mDriver->GetInputMixer();
        mStartUpWrites = Coefficients();
        // The links to the automatic mic mixer are made, and it tells its assignments.
        DeliverAll();
        mListener = std::make_unique<cRecordingObject>("Mixer Listener");
        mSender = std::make_unique<cRecordingObject>("Mixer Sender");
        // They only record what they are told.
        mListener->mPassToBase = false;
        mSender->mPassToBase = false;
    }

    // The DCA object the mixer is built with.
    virtual std::unique_ptr<cDCALevelsAndMutes> MakeDCA()
    {
        return std::make_unique<cDCALevelsAndMutes>(mConfiguration);
    }

    void Destroy()
    {
        mListener.reset();
        mSender.reset();
        mDriver.reset();
        mMixer = nullptr;
        mAutoMicMixer.reset();
        mFollowPan.reset();
        mGanging.reset();
        mDCA.reset();
        mFPGA.reset();
        mStorage.reset();
    }

    // A restart: every object built again over the same storage file.
    void Restart()
    {
        Destroy();
        DeliverAll();
        Build();
    }

    static sFPGAMixerBusCounts BusCounts(const sMixerConfigurationSettings& c)
    {
        sFPGAMixerBusCounts counts;
        counts.mNumberOfMonoGroups = c.mNumberOfMonoGroups;
        counts.mNumberOfStereoGroups = c.mNumberOfStereoGroups;
        counts.mNumberOfMonoFXSends = c.mNumberOfMonoFXSends;
        counts.mNumberOfStereoFXSends = c.mNumberOfStereoFXSends;
        counts.mNumberOfMonoAuxes = c.mNumberOfMonoAuxes;
        counts.mNumberOfStereoAuxes = c.mNumberOfStereoAuxes;
        counts.mNumberOfMonoMatrices = c.mNumberOfMonoMatrices;
        counts.mNumberOfStereoMatrices = c.mNumberOfStereoMatrices;
        counts.mNumberOfPAFLs = c.mNumberOfPAFLs;
        counts.mMainMixMode = c.mMainMixMode;
        return counts;
    }

    // ---- the mixer's buses

    // The first bus of a kind, or -1.
    int FirstBus(eMixType type) const
    {
        for (int bus = 0; bus < 56; ++bus)
        {
            if (mMixer->GetMixType(UWORD(bus)) == type)
            {
                return bus;
            }
        }
        return -1;
    }

    // ---- messages

    // Sends a parameter message to the mixer (or another object) from the sender and delivers everything.
    void Send(UWORD method, const QByteArray& data, const cNetObject* to = nullptr)
    {
        Deliver(kLocalConnection, mSender->GetHandle(), (to != nullptr ? to : mMixer)->GetHandle(), method, data);
    }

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

    void ListenTo(UWORD method, const cNetObject* publisher = nullptr)
    {
        cNetObject* from = publisher != nullptr ? const_cast<cNetObject*>(publisher) : mMixer;
        from->AddObjectToInformList(kLocalConnection, mListener->GetHandle(), method, method, 0, 0, false);
    }

    // What the listener was told since the last call, parameter methods only.
    std::vector<sReceivedMessage> TakeInforms(cRecordingObject* object = nullptr)
    {
        DeliverAll();
        cRecordingObject* from = object != nullptr ? object : mListener.get();
        std::vector<sReceivedMessage> informs = Parameters(*from);
        from->mReceived.clear();
        return informs;
    }

    // The informs of one method among these.
    static std::vector<QByteArray> DataOf(const std::vector<sReceivedMessage>& informs, UWORD method)
    {
        std::vector<QByteArray> data;
        for (const sReceivedMessage& message : informs)
        {
            if (message.mMethod == method)
            {
                data.push_back(message.mData);
            }
        }
        return data;
    }

    // The informs among these that came from one publisher.
    static std::vector<sReceivedMessage> From(const std::vector<sReceivedMessage>& informs, const cNetObject& publisher)
    {
        std::vector<sReceivedMessage> result;
        for (const sReceivedMessage& message : informs)
        {
            if (message.mSource == publisher.GetHandle())
            {
                result.push_back(message);
            }
        }
        return result;
    }

    static size_t CountIn(const std::vector<sReceivedMessage>& informs, UWORD first, UWORD count)
    {
        size_t n = 0;
        for (const sReceivedMessage& message : informs)
        {
            n += message.mMethod >= first && message.mMethod < first + count ? 1 : 0;
        }
        return n;
    }

    // ---- coefficients

    // The mixing-matrix coefficients written since the recorder was last cleared, in order.
    std::vector<sCoefficientWrite> Coefficients() const
    {
        std::map<UWORD, std::pair<int, int>> cells;
        for (int bus = 0; bus < mFPGA->GetNumberOfMixChannels(); ++bus)
        {
            for (int input = 0; input < 96; ++input)
            {
                const UWORD row = UWORD(input + mFPGA->GetMixRow(UBYTE(bus)) * 96);
                cells[mFPGA->GetCoefficientAddress(row, mFPGA->GetMixSlot(UBYTE(bus)))] = {input, bus};
            }
        }
        std::vector<sCoefficientWrite> writes;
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

    std::vector<sCoefficientWrite> TakeCoefficients()
    {
        std::vector<sCoefficientWrite> writes = Coefficients();
        mDSP.Clear();
        return writes;
    }

    // Clears what earlier steps wrote and told.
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

    SWORD Raw(int input, int bus) const { return mMixer->GetRawGain(UBYTE(input), UBYTE(bus)); }
    const cMixer::sInputAttributes& Record(int input) const { return mMixer->GetAttributes(UBYTE(input)); }

    void PairInputs(int left)
    {
        mInputConfiguration.mIsStereo[left / 2] = true;
        mDriver->NewInputStereoConfiguration();
    }

    QTemporaryDir mFolder;
    sMixerConfigurationSettings mConfiguration = LRConfiguration().mConfiguration;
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
    std::unique_ptr<cFakeAutoMicMixer> mAutoMicMixer;
    std::unique_ptr<cFPGAMixer> mFPGA;
    std::unique_ptr<cInputMixerDriver> mDriver;
    cInputMixer* mMixer = nullptr;
    std::unique_ptr<cRecordingObject> mListener;
    std::unique_ptr<cRecordingObject> mSender;
    std::vector<sCoefficientWrite> mStartUpWrites;
    // What the automatic mic mixer holds when the mixer links to it.
    bool mHeldAMMAssignments[96] = {};
};

// The wire form of a level.
inline QByteArray Level(SWORD gain)
{
    return Word(GainToUWORD(gain));
}
} // namespace nInputMixerTest
