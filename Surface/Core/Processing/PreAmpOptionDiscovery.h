#pragma once

// "PreAmp Option Discovery": the surface's copy of the engine's preamp
// option flags, one a input (0..95), each true when that input's trim, not
// its preamp, is on the surface. Linked one-way from the engine's "PreAmp
// Option Manager" with the current values sent at once; every flag starts
// true. Each change is passed on to this object's own subscribers. Created
// by the surface at its initial enquiry, under the message-poll lock;
// messages arrive on the syscall thread; no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>

class cSurface;

class cPreAmpOptionDiscovery : public cNetObject
{
public:
    static constexpr const char* kName = "PreAmp Option Discovery";
    static constexpr const char* kEngineName = "PreAmp Option Manager";
    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr UWORD kNumberOfParameters = kNumberOfInputs;
    static constexpr UWORD FIRST_INPUT_PARAMETER = 0x1000;

    // enginePrefix: put in front of the engine manager's name; surface: not owned, may be null.
    cPreAmpOptionDiscovery(const char* enginePrefix, cSurface* surface);
    ~cPreAmpOptionDiscovery() override;

    void EntrypointMessage(cJVNetMessage& message) override;

    // False for an input above 95.
    bool GetInputPreAmpTrimOnSurface(UBYTE input) const;
    cSurface* GetSurface() const { return mSurface; }

private:
    void CreateAssignments(const char* enginePrefix);

    std::array<bool, kNumberOfInputs> mTrimOnSurface;
    cSurface* mSurface;
};
