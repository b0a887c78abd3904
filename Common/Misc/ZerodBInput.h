#pragma once

// A net object of five parameters with fixed values, for controls that have
// nothing real to control: they link to it and see these values, and any
// change they send is answered with the fixed value, so they snap back. The
// engine makes one named "Zero dB Mic-Pre"; the surface's channel-mapper
// discovery makes one named "Surace Zero dB Input". Created and owned by its maker under the message-poll lock;
// syscall thread only; no lock.
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cZerodBInput : public cNetObject
{
public:
    static constexpr const char* kEngineName = "Zero dB Mic-Pre";

    // The parameters' values and widths, parameter 0 first.
    struct sFixedValue
    {
        UWORD mValue;
        bool mWord; // two bytes; else one
    };
    static constexpr sFixedValue kFixedValues[] = {
        {0x9400, true}, {0, false}, {1, false}, {0x8000, true}, {0, true},
    };
    static constexpr UWORD kNumberOfParameters = sizeof(kFixedValues) / sizeof(kFixedValues[0]);
    static_assert(kNumberOfParameters == 5, "five fixed parameters");

    explicit cZerodBInput(const char* name);
    ~cZerodBInput() override;

    // A value other than the fixed one is answered with the fixed one to every subscriber.
    void EntrypointMessage(cJVNetMessage& message) override;
    // A new subscriber is sent the fixed value.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

private:
    static void AppendFixedValue(cJVNetMessage& message, UWORD parameter);
};
