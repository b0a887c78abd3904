#pragma once

// The engine's driver of one FX rack slot: the slot's driver base (code
// loads, coefficients, wet and dry on the FX return channel) and the audio
// driver that owns its net object, "FX Manager %02d" with the slot's absolute
// number (FX number + 4 x board) plus one. Created by the audio core under
// the message-poll lock, four per FX DSP; syscall thread; no lock. The FX
// DSP, FX channel processor, tap tempo, monitor manager and storage outlive it.
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cFPGAFxChannelProc;
class cFXGlobalTapTempo;
class cFXManagerNetObject;
class cMonitorManager;
class cNonVolatileStorageManager;
class cTrelonFDSPFx;

class cFXManagerDriver : public cFXManagerDriverBase, public cAudioDriver
{
public:
    static constexpr UBYTE kSlotsPerBoard = 4;

    cFXManagerDriver(UBYTE fxNumber, cFXGlobalTapTempo* tapTempo, cNonVolatileStorageManager& storage,
                     cMonitorManager* monitor, cTrelonFDSPFx* fxDsp, UBYTE board, cFPGAFxChannelProc* fxChannels);
    ~cFXManagerDriver() override;

    void SetRecallFilter(bool filter);
    cFXManagerNetObject* GetFXManager() const { return mNetObject; }

private:
    cFXManagerNetObject* mNetObject = nullptr;
};
