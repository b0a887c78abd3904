#pragma once

// One FX rack slot as the engine builds it, for the FX manager and driver
// tests: "FX Manager 06" (slot 1 of FX DSP 1) with its FX DSP, the FX channel
// processor and "FX Global Tap Tempo", a storage file in a temporary folder,
// a DSP write recorder, and a test clock that only moves when a test moves
// it. Ticks and messages are delivered on the test's thread.
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVNet/Core/Convert.h"
#include "Platform/DSP/DSPWriteRecorder.h"
#include "StageBox/Core/FPGAFxChannelProc.h"
#include "StageBox/Core/FPGAMonitorProc.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/FXManagerDriver.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/TrelonFDSPFx.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "tests/StageBox/Core/EngineNeighbourFixture.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace nFXManagerTest
{
inline ULONGLONG gNowMs = 1000;
inline ULONGLONG TestNow()
{
    return gNowMs;
}

constexpr UBYTE kFXNumber = 1;
constexpr UBYTE kBoard = 1;
constexpr UBYTE kAbsolute = 5;

class cFXManagerFixture : public nEngineNeighbourTest::cEngineNeighbourFixture
{
public:
    void SetUp() override
    {
        cEngineNeighbourFixture::SetUp();
        gNowMs = 1000;
        mFDSP = std::make_unique<cUSBDriverFDSP>(mUSB.get());
        mFXChannels = std::make_unique<cFPGAFxChannelProc>(mFDSP.get());
        mMonitorProcessor = std::make_unique<cFPGAMonitorProc>(mFDSP.get());
        mFXDSP = std::make_unique<cTrelonFDSPFx>(2, 2, FDSP::TRANSACTION_QUEUED, 512, 0x8000, mUSB.get(), true, kBoard);
        mFXDSP->SetFirstAbsoluteFx(UBYTE(kBoard * 4));
        MakeSlot();
    }
    void TearDown() override
    {
        DeleteSlot();
        mMonitorManager.reset();
        mFXDSP.reset();
        mMonitorProcessor.reset();
        mFXChannels.reset();
        mFDSP.reset();
        cEngineNeighbourFixture::TearDown();
    }

    void MakeSlot()
    {
        // The slot links itself to the monitor manager's two listen sources.
        if (!mMonitorManager)
        {
            mMonitorManager = std::make_unique<cRecordingObject>("Monitor Manager", 2);
        }
        mTapTempo = &Make<cFXGlobalTapTempo>(mMonitorProcessor.get(), cFXGlobalTapTempo::kName, *mStorage);
        cSyscallMessagesPollLocker pollLock;
        mDriver = std::make_unique<cFXManagerDriver>(kFXNumber, mTapTempo, *mStorage, nullptr, mFXDSP.get(), kBoard,
                                                     mFXChannels.get());
        Manager().SetClock(&TestNow);
    }
    void DeleteSlot()
    {
        cSyscallMessagesPollLocker pollLock;
        mDriver.reset();
    }
    // Both objects go and come back from the same storage file, as across a restart.
    void Restart()
    {
        DeleteSlot();
        CloseStorage();
        OpenStorage();
        MakeSlot();
    }

    cFXManagerNetObject& Manager() const { return *mDriver->GetFXManager(); }

    // One action tick after time moved on by ms.
    void TickAfter(ULONGLONG ms)
    {
        gNowMs += ms;
        Tick();
    }
    // Ticks 20 ms apart until the slot is idle and unmuted again, at most limit ticks; the count taken.
    int TickUntilLoaded(int limit = 100)
    {
        for (int ticks = 1; ticks <= limit; ++ticks)
        {
            TickAfter(20);
            if (Manager().GetJVFXProgramState() == cFXManager::PROGRAM_IDLE &&
                Manager().GetCodeLoadState() == cFXManager::CODE_LOAD_IDLE && !Manager().IsProgramChanged())
            {
                return ticks;
            }
        }
        return -1;
    }

    // A status of the given program and values (others 0), gains -4 dB.
    static QByteArray Status(UWORD program, std::vector<std::pair<UBYTE, UWORD>> values = {}, UBYTE version = 5)
    {
        QByteArray bytes(sFXManagerStatus::kLength, '\0');
        bytes[0] = char(version);
        bytes[1] = 1;
        bytes[2] = char(program >> 8);
        bytes[3] = char(program);
        const QByteArray name("Status Name");
        bytes.replace(4, name.size(), name);
        for (int at : {23, 25})
        {
            bytes[at] = char(0x7C);
            bytes[at + 1] = 0;
        }
        for (const auto& value : values)
        {
            bytes[27 + 2 * value.first] = char(value.second >> 8);
            bytes[28 + 2 * value.first] = char(value.second);
        }
        return bytes;
    }
    static QByteArray Word(UWORD value) { return QByteArray(1, char(value >> 8)) + QByteArray(1, char(value)); }

    // Sends a whole status from the test's own connection and loads it.
    void LoadProgram(UWORD program, std::vector<std::pair<UBYTE, UWORD>> values = {})
    {
        Deliver(0, 0x7000, Manager().GetHandle(), M_ALL_SET_CURRENT_STORE, Status(program, std::move(values)));
        ASSERT_GT(TickUntilLoaded(), 0);
    }
    void SetValue(UBYTE slot, UWORD value, UWORD source = 0x7000)
    {
        Deliver(0, source, Manager().GetHandle(), UWORD(cFXManagerNetObject::P_VALUE + slot), Word(value));
    }

    // The words written to one address of one core of the slot, in order.
    std::vector<ULONG> WordsAt(UBYTE core, UWORD address) const
    {
        std::vector<ULONG> values;
        for (const sFXDSPWrite& write : mDSP.GetFXWrites(kAbsolute))
        {
            if (write.mKind == FX_DSP_WRITE_WORD && write.mCore == core && write.mAddress == address)
            {
                values.push_back(write.mValue);
            }
        }
        return values;
    }

    cDSPWriteRecorder mDSP;
    std::unique_ptr<cRecordingObject> mMonitorManager;
    std::unique_ptr<cUSBDriverFDSP> mFDSP;
    std::unique_ptr<cFPGAFxChannelProc> mFXChannels;
    std::unique_ptr<cFPGAMonitorProc> mMonitorProcessor;
    std::unique_ptr<cTrelonFDSPFx> mFXDSP;
    cFXGlobalTapTempo* mTapTempo = nullptr;
    std::unique_ptr<cFXManagerDriver> mDriver;
};
} // namespace nFXManagerTest
