#pragma once

// "Chromatic Meter Settings": the six meter bands' threshold, colour and
// shading profile, kept in the surface's non-volatile storage, set one band
// at a time by the touch screen's chromatic meter manager and handed to it
// whole when it links. The surface makes and owns it under the message-poll
// lock; messages arrive on the syscall thread. No lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>

class cNonVolatileStorageManager;

class cChromaticMeterSettings : public cNetObject
{
public:
    static constexpr const char* kName = "Chromatic Meter Settings";
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UBYTE kNumberOfBands = 6;
    static constexpr UWORD kStartSentinel = 0xFA9A;
    static constexpr UWORD kEndSentinel = 0x8B8B;
    static constexpr UWORD M_THRESHOLD = 0x1000;
    static constexpr UWORD M_COLOUR = 0x1001;
    static constexpr UWORD M_PROFILE = 0x1002;

    struct sBandDefaults
    {
        UWORD mThreshold;
        ULONG mColour;
        UBYTE mProfile;
    };
    static constexpr std::array<sBandDefaults, kNumberOfBands> kDefaults = {{
        {0x8C00, 0xFFA500, 0},
        {0x8300, 0xFFD700, 0},
        {0x6C00, 0x008000, 0},
        {0x5800, 0x008080, 0},
        {0x4E00, 0x0000FF, 0},
        {0x3800, 0x000000, 0},
    }};

    cChromaticMeterSettings(const char* name, cNonVolatileStorageManager& storage);
    ~cChromaticMeterSettings() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UWORD GetThreshold(UBYTE band) const;
    ULONG GetColour(UBYTE band) const;
    UBYTE GetProfile(UBYTE band) const;

private:
    void WriteDefaults();
    bool Stored() const;

    UBYTE* mStartSentinel = nullptr;
    std::array<UBYTE*, kNumberOfBands> mThresholds{};
    std::array<UBYTE*, kNumberOfBands> mColours{};
    std::array<UBYTE*, kNumberOfBands> mProfiles{};
    UBYTE* mEndSentinel = nullptr;
};
