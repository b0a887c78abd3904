#pragma once

// A fixed 0 dB preamp: a strip whose source has no preamp links its preamp
// controls here, and whatever is sent to them is answered with the fixed
// values, so the controls spring back. Owned by the surface's channel mapper
// discovery; syscall thread only; no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cZerodBInput : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 5;
    static constexpr UWORD kGain = 0x9400;
    static constexpr UWORD kTrim = 0x8000;

    explicit cZerodBInput(const char* name);
    ~cZerodBInput() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

private:
    // The fixed value of a parameter in its wire form; false for a method that is no parameter.
    bool FixedValue(UWORD method, cJVNetMessage& message) const;
};
