#pragma once

// The net object "Surface Channel Colours": the surface's copy of every
// channel's colour index (eRGBLEDColours, one byte), received over one-way
// links from the engine's name/colour managers, and the colour lookups of the
// strips. Once the last colour of the first burst has arrived, every change
// makes the bank switcher manager refresh the strips' colours. Created by the
// bank switcher manager at the initial enquiry under the message-poll lock;
// messages on the syscall thread; no lock of its own.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <string>

class cBankSwitcherManager;

class cSurfaceChannelColours : public cNetObject
{
public:
    static constexpr const char* kName = "Surface Channel Colours";
    static constexpr UWORD kNumberOfParameters = 402;
    static constexpr UWORD kLastParameter = PARAMETER_BASE + kNumberOfParameters - 1;
    static constexpr UBYTE kHighestColour = RGB_LED_WHITE;

    // One block of colour parameters: the channels of one type and their engine source.
    struct sBlock
    {
        eChannelStripType mType;
        UWORD mFirst;
        UBYTE mCount;
        const char* mSource;
    };

    // enginePrefix: put in front of the engine's object names. Queues the colour links at once.
    cSurfaceChannelColours(cBankSwitcherManager* manager, const std::string& enginePrefix);
    ~cSurfaceChannelColours() override;

    void EntrypointMessage(cJVNetMessage& message) override;

    // Colour 0 for a number outside the type's block; a type without colours is traced.
    eRGBLEDColours GetChannelColour(eChannelStripType type, UBYTE number) const;
    bool AllColoursReceived() const { return mAllReceived; }
    static const sBlock* BlockOf(eChannelStripType type);

private:
    void CreateAssignments(const std::string& enginePrefix);
    void ReceiveColour(const cJVNetMessage& message);
    void StoreChannelColour(UWORD index, UBYTE value);
    void LastColourRecieved();

    cBankSwitcherManager* mManager;
    bool mAllReceived = false;
    std::array<UBYTE, kNumberOfParameters> mColours{};
};
