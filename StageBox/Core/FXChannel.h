#pragma once

// One of the 16 FX channels (the FX returns' processing): it makes and owns
// the channel's four-band parametric EQ, "Parametric EQ, FX Channel
// %02d", over the FX channel processor. The audio core creates the sixteen
// under the message-poll lock while it builds the engine and owns them for
// the engine's life; later calls come on the syscall thread. No lock. The
// processor and the storage are not owned.
#include "JVNet/Core/Types.h"

#include <memory>

class cFPGAFxChannelProc;
class cNonVolatileStorageManager;
class cParametricEQDriver;
struct sFXSceneSafeRecallFilter;

class cFXChannel
{
public:
    static constexpr UBYTE kNumberOfFXChannels = 16;
    static constexpr const char* kParametricEQNameFormat = "Parametric EQ, FX Channel %02d";
    static constexpr const char* kParametricEQAttributesName = "FX Channel type PEQ Attributes";

    // Without a processor the EQ is built but writes nothing.
    cFXChannel(UBYTE channel, cNonVolatileStorageManager& storage, cFPGAFxChannelProc* processor);
    virtual ~cFXChannel();

    cFXChannel(const cFXChannel&) = delete;
    cFXChannel& operator=(const cFXChannel&) = delete;

    void Reset();
    void SetAudioObjectsAllowInformOtherObjects(bool allow);
    // The EQ takes the filter's FX PEQ flag; the unit flag is the FX manager driver's.
    void RecallFilterChanged(const sFXSceneSafeRecallFilter& filter);

    cParametricEQDriver* GetParametricEQDriver() const { return mParametricEQ.get(); }

private:
    void CreateParametricEQ(UBYTE channel, cNonVolatileStorageManager& storage, cFPGAFxChannelProc* processor);

    std::unique_ptr<cParametricEQDriver> mParametricEQ;
};
