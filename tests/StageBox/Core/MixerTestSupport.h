#pragma once

// What the input and mix mixers' fixtures share: configurations by their
// counts, gains in wire form, the informs a listener was told, the
// coefficients written into the mixing matrix, and a fixture that builds a
// mixer's neighbours on real non-volatile storage in a temporary folder under
// the registry and system builder, with the inert DSP layer under a write
// recorder. Messages are delivered on the test's own thread.
#include "AES-Standards/GainConvert.h"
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
#include "StageBox/Core/FPGAProcessors.h"
#include "StageBox/Core/FollowPanSettings.h"
#include "StageBox/Core/MixTypes.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace nMixerTest
{
// Gains in 1/256 dB.
constexpr SWORD kOff = -32767;
constexpr SWORD dB(int decibels)
{
    return SWORD(decibels * 256);
}

// The wire form of a level.
inline QByteArray Level(SWORD gain)
{
    return Word(GainToUWORD(gain));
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

// The mixing matrix's bus counts for a configuration.
inline sFPGAMixerBusCounts BusCounts(const sMixerConfigurationSettings& c)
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

// The coefficients written into the mixing matrix since the recorder was last cleared, in order, each as
// tWrite{source, bus, coefficient, source point}. Sources are the rows from firstRow, sources to a bus.
template <typename tWrite>
std::vector<tWrite> MatrixCoefficients(cFPGAMixer& fpga, const cDSPWriteRecorder& dsp, int sources, int firstRow)
{
    std::map<UWORD, std::pair<int, int>> cells;
    for (int bus = 0; bus < fpga.GetNumberOfMixChannels(); ++bus)
    {
        for (int source = 0; source < sources; ++source)
        {
            const UWORD row = UWORD(firstRow + source + fpga.GetMixRow(UBYTE(bus)) * sources);
            cells[fpga.GetCoefficientAddress(row, fpga.GetMixSlot(UBYTE(bus)))] = {source, bus};
        }
    }
    std::vector<tWrite> writes;
    for (const sDSPWrite& write : dsp.GetWrites(FPGA_MIXER))
    {
        const auto cell = cells.find(write.mAddress);
        if (write.mKind == DSP_WRITE_COEFFICIENT && cell != cells.end())
        {
            writes.push_back({cell->second.first, cell->second.second, write.mValue >> 4, int(write.mValue & 0xF)});
        }
    }
    return writes;
}

// A mixer of kind tMixer (the input or the mix mixer) as the engine builds it. A fixture of one
// mixer builds the mixer over the neighbours made here and takes them down again in Destroy.
template <typename tMixer>
class cMixerFixture : public cRegistryWithBuilderFixture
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
    virtual void Build() = 0;
    virtual void Destroy() = 0;

    // A restart: every object built again over the same storage file.
    void Restart()
    {
        Destroy();
        DeliverAll();
        Build();
    }

    // The DCA object the mixer is built with.
    virtual std::unique_ptr<cDCALevelsAndMutes> MakeDCA()
    {
        return std::make_unique<cDCALevelsAndMutes>(*mDCAStorage, mSceneSafes, mUpdateFilter, mConfiguration);
    }

    static sFPGAMixerBusCounts BusCounts(const sMixerConfigurationSettings& c) { return nMixerTest::BusCounts(c); }

    // ---- the mixer's buses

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

    SWORD Raw(int source, int bus) const { return mMixer->GetRawGain(UBYTE(source), UBYTE(bus)); }
    decltype(auto) Record(int channel) const { return mMixer->GetAttributes(UBYTE(channel)); }

    // ---- messages

    // Sends a parameter message to the mixer (or another object) from the sender and delivers everything.
    void Send(UWORD method, const QByteArray& data, const cNetObject* to = nullptr)
    {
        Deliver(kLocalConnection, mSender->GetHandle(), (to != nullptr ? to : mMixer)->GetHandle(), method, data);
    }

    void ListenTo(UWORD method, const cNetObject* publisher = nullptr)
    {
        cNetObject* from = publisher != nullptr ? const_cast<cNetObject*>(publisher) : mMixer;
        from->AddObjectToInformList(kLocalConnection, mListener->GetHandle(), method, method, 0, 0, false);
    }

    // What the listener (or another recorder) was told since the last call, parameter methods only.
    std::vector<sReceivedMessage> TakeInforms(cRecordingObject* object = nullptr)
    {
        return TakeParameters(object != nullptr ? *object : *mListener);
    }

    static std::vector<QByteArray> DataOf(const std::vector<sReceivedMessage>& informs, UWORD method)
    {
        return ::DataOf(informs, method);
    }
    static std::vector<sReceivedMessage> From(const std::vector<sReceivedMessage>& informs, const cNetObject& publisher)
    {
        return ::From(informs, publisher);
    }
    static size_t CountIn(const std::vector<sReceivedMessage>& informs, UWORD first, UWORD count)
    {
        return ::CountIn(informs, first, count);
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

protected:
    // The storage and the neighbours that every mixer is built with, in the engine's order.
    void BuildNeighbours()
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(StoragePath(), 0x200000, false, true);
        // The DCA object keeps its own file too, for the same reason as the gangs below.
        mDCAStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("DCANV.dat"), 0x1000, false, true);
        mDCA = MakeDCA();
        // The gangs keep their own file, so that the mixer's records lie where its tests look for them.
        mGangingStorage =
            std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("GangingNV.dat"), 0x1000, false, true);
        mGanging = std::make_unique<cChannelGangingMaster>(*mGangingStorage, mConfiguration, mInputConfiguration);
        mFollowPan = std::make_unique<cFollowPanSettings>(*mGangingStorage, mConfiguration);
    }

    void BuildMatrix() { mFPGA = std::make_unique<cFPGAMixer>(&mFDSP, BusCounts(mConfiguration)); }

    // Once the mixer's links are made: a listener and a sender that only record what they are told.
    void AddListeners(const char* listener, const char* sender)
    {
        DeliverAll();
        mListener = MakeRecorder(listener);
        mSender = MakeRecorder(sender);
    }

    void DestroyListeners()
    {
        mListener.reset();
        mSender.reset();
    }

    // The neighbours, after the mixer has gone.
    void DestroyNeighbours()
    {
        mFollowPan.reset();
        mGanging.reset();
        mGangingStorage.reset();
        mDCA.reset();
        mDCAStorage.reset();
        mFPGA.reset();
        mStorage.reset();
    }

public:
    QTemporaryDir mFolder;
    sMixerConfigurationSettings mConfiguration = LRConfiguration().mConfiguration;
    sInputConfigurationSettings mInputConfiguration;
    cStageBoxSceneSafesOrRecallFilter mSceneSafes;
    cStageBoxSceneSafesOrRecallFilter mUpdateFilter;
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
    cUSBDriverFDSP mFDSP{&mManager};
    cDSPWriteRecorder mDSP;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cNonVolatileStorageManager> mDCAStorage;
    std::unique_ptr<cDCALevelsAndMutes> mDCA;
    std::unique_ptr<cNonVolatileStorageManager> mGangingStorage;
    std::unique_ptr<cChannelGangingBase> mGanging;
    std::unique_ptr<cFollowPanSettings> mFollowPan;
    std::unique_ptr<cFPGAMixer> mFPGA;
    tMixer* mMixer = nullptr;
    std::unique_ptr<cRecordingObject> mListener;
    std::unique_ptr<cRecordingObject> mSender;
};
} // namespace nMixerTest
