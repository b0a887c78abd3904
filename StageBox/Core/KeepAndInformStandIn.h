#pragma once

// Stand-in for an engine object whose real form comes with its driver (the
// local preamps "StageBox Analogue Input, Number %02d" and "StageBox Digital
// Input"): it answers to its name with its parameters, keeps the last value
// each parameter was sent (up to kMaximumValueBytes) and tells it to the
// parameter's other subscribers and to each new one. Values live in memory
// only; nothing reaches hardware. Created and deleted by the audio core under
// the message-poll lock; syscall thread only; no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <vector>

class cKeepAndInformStandIn : public cNetObject
{
public:
    static constexpr UWORD kMaximumValueBytes = 8;

    cKeepAndInformStandIn(const char* name, UWORD numberOfParameters);
    ~cKeepAndInformStandIn() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // The kept bytes of a parameter (index from 0); empty until one was sent.
    std::vector<UBYTE> GetValue(UWORD parameter) const;

private:
    struct sValue
    {
        UBYTE mLength = 0;
        std::array<UBYTE, kMaximumValueBytes> mBytes{};
    };
    std::vector<sValue> mValues;
};
