#pragma once

// "Metering Repeater", the metering repeater that the editor runs: the
// engine's audio core makes it offline, the application online. It fills
// the selected-channel strips from the surface channel selectors' reports
// (strip type in byte 0, number in byte 2) and sends each new selection's
// gain-reduction meters a first value with its marker set. It lives beside
// the engine code because the audio core builds it. Created under the
// message-poll lock and owned by its maker; syscall thread only; no lock.
// The storage must outlive it.
#include "Common/MeteringRepeater.h"
#include "JVNet/Core/Types.h"

#include <functional>

class cNonVolatileStorageManager;

class cTouchScreenMeteringRepeater : public cMeteringRepeater
{
public:
    static constexpr const char* kName = "Metering Repeater";
    static constexpr UWORD kNumberOfParameters = 2877;
    // Whether an input (or a main bus) of the given strip type and number is a stereo pair, as the
    // engine's configuration says; called on the syscall thread.
    using tStereoLookup = std::function<bool(SLONG stripType, UBYTE number)>;

    cTouchScreenMeteringRepeater(const char* name, cNonVolatileStorageManager& storage);
    ~cTouchScreenMeteringRepeater() override;

    // Without one, inputs and main buses read as mono.
    void SetStereoLookup(tStereoLookup lookup) { mStereoLookup = std::move(lookup); }

protected:
    void ChannelSelectSwitchPressed(sSelectedChannelStrip& strip, cJVNetMessage& message) override;

private:
    tStereoLookup mStereoLookup;
};
