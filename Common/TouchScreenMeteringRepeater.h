#pragma once

// "Metering Repeater", the metering repeater that the editor runs: the
// engine's audio core makes it offline, the application online. Beside its
// base's meters it adds the compressor threshold and output meters of the
// channel selected on each selector (the top four parameters), which come
// with the metering chain. It lives beside the engine code because the audio
// core builds it. Created under the message-poll lock and owned by its
// maker; syscall thread only; no lock. The storage must outlive it.
#include "Common/MeteringRepeater.h"
#include "JVNet/Core/Types.h"

class cNonVolatileStorageManager;

class cTouchScreenMeteringRepeater : public cMeteringRepeater
{
public:
    static constexpr const char* kName = "Metering Repeater";
    static constexpr UWORD kNumberOfParameters = 2877;

    cTouchScreenMeteringRepeater(const char* name, cNonVolatileStorageManager& storage);
    ~cTouchScreenMeteringRepeater() override;
};
