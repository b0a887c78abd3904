#pragma once

// Shared by the automatic mic mixer's tests: the processing blocks' fixture
// (registry with builder, inert input processor seen by a DSP write
// recorder, a control object) with the engine's aligned storage file, the
// meter level table, and helpers that speak the mixer's parameters. Messages
// are delivered on the test's own thread; the tests with a USB thread start
// it themselves.
#include "Common/Misc/CoeffLookup.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/Convert.h"
#include "StageBox/Core/BlockMessage.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "StageBox/Core/MeterLevelTodBConvertLookup.h"
#include "tests/StageBox/Core/ProcessingBlockFixture.h"

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

class cAutoMicMixerFixture : public cProcessingBlockFixture
{
protected:
    using cAMM = cAutoMicMixer;

    void SetUp() override
    {
        cProcessingBlockFixture::SetUp();
        // The engine box's storage starts every block on an 8-byte boundary, as the mixer's pieces need.
        mStorage.reset();
        OpenAlignedStorage();
        gMeterTodBLookup = &mLookup;
        // The source of the mixer's links to the input mixer, so that the builder's queue empties. It takes
        // the place of the channels' plainer stand-in, which would hold the name.
        {
            cSyscallMessagesPollLocker pollLock;
            cInputChannelFixture::mInputMixer.reset();
        }
        mInputMixer = MakeRecorder("Input Mixer", UWORD(0x9F28 - PARAMETER_BASE));
    }
    void DestroyObjectsUnderTest() override
    {
        cProcessingBlockFixture::DestroyObjectsUnderTest();
        cSyscallMessagesPollLocker pollLock;
        mInputMixer.reset();
        mWatcher.reset();
    }
    void TearDown() override
    {
        cProcessingBlockFixture::TearDown();
        gMeterTodBLookup = nullptr;
    }

    void OpenAlignedStorage()
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(StoragePath(), kEngineStorageSize, false, true);
        ASSERT_TRUE(mStorage->IsMapped());
    }

    cAMM& MakeAMM(cUSBManager* usb = nullptr)
    {
        mAMM = &Make<cAMM>(*mStorage, mInputConfiguration, mMixerConfiguration, mInputProcessor.get(),
                           usb != nullptr ? usb : &mManager);
        DeliverAll();
        return *mAMM;
    }
    // The mixer goes and comes back on the same storage file, as at a restart.
    cAMM& RestartAMM()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mObjects.clear();
        }
        DeliverAll();
        mStorage.reset();
        OpenAlignedStorage();
        mDSP.Clear();
        return MakeAMM();
    }

    // A mixer on a new storage file.
    cAMM& FreshAMM()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mObjects.clear();
        }
        DeliverAll();
        mStorage.reset();
        QFile::remove(StoragePath());
        OpenAlignedStorage();
        mDSP.Clear();
        return MakeAMM();
    }

    void SendAMM(UWORD method, const QByteArray& data) { Send(*mAMM, method, data); }
    // A second control (the control's own messages are passed on to everyone but it) follows each of the
    // methods; what it is told from then on is what Heard() gives.
    void WatchAMM(std::initializer_list<UWORD> methods)
    {
        if (!mWatcher)
        {
            mWatcher = MakeRecorder("AMM Page", 0x400);
        }
        for (UWORD method : methods)
        {
            Subscribe(*mAMM, kLocalConnection, mWatcher->GetHandle(), method, method);
        }
        Heard();
    }
    std::vector<sReceivedMessage> Heard()
    {
        DeliverAll();
        std::vector<sReceivedMessage> heard = Parameters(*mWatcher);
        mWatcher->mReceived.clear();
        return heard;
    }

    static QByteArray Bool(bool value) { return Bytes({value ? 1 : 0}); }
    static QByteArray GainWord(SWORD gain) { return Word(GainToUWORD(gain)); }
    // The table with the given filled filled, the rest empty.
    static QByteArray Table(const std::map<int, int>& filled)
    {
        QByteArray table;
        for (int slot = 0; slot < nAMM::kNumberOfSlots; ++slot)
        {
            const auto found = filled.find(slot);
            table += Word(found == filled.end() ? nAMM::kEmptySlot : UWORD(found->second));
        }
        return table;
    }
    void AssignTable(const std::map<int, int>& filled) { SendAMM(cAMM::AMM_CHANNELS, Table(filled)); }
    QByteArray Status() { return Ask(*mAMM, M_ALL_GET_CURRENT_STORE).mData; }

    // What the control received on one method, in order.
    static std::vector<QByteArray> On(const std::vector<sReceivedMessage>& received, UWORD method)
    {
        std::vector<QByteArray> values;
        for (const sReceivedMessage& message : received)
        {
            if (message.mMethod == method)
            {
                values.push_back(message.mData);
            }
        }
        return values;
    }

    // The AMM words of one input as the processor last got them.
    ULONG OutputGainWord(UBYTE input) const
    {
        return mDSP.GetLastValueOr(Processor(), UWORD(cFPGAInputProc::GetChannelBaseAddress(input) + 2), 0xDEADBEEF);
    }
    ULONG InputGainWord(UBYTE input) const
    {
        return mDSP.GetLastValueOr(Processor(), UWORD(cFPGAInputProc::GetChannelBaseAddress(input) + 46), 0xDEADBEEF);
    }
    // The processor layer keeps a coefficient word with its low four bits cleared.
    static ULONG Coefficient(SWORD gain) { return ULONG(COEFF_LOOKUP.GetCoeffS3d24(gain, 0, 0)) & ~0xFu; }
    UBYTE Processor() const { return UBYTE(mInputProcessor->GetProcessorIdentity()); }

    sInputConfigurationSettings mInputConfiguration;
    sMixerConfigurationSettings mMixerConfiguration;
    cMeterLevelTodBConvertLookup mLookup;
    cAMM* mAMM = nullptr;
    std::unique_ptr<cRecordingObject> mInputMixer;
    std::unique_ptr<cRecordingObject> mWatcher;
};
