#pragma once

// "Metering Repeater", the metering repeater that the editor runs: the
// engine's audio core makes it offline, the application online. It fills
// the selected-channel strips from the surface channel selectors' reports
// (strip type in byte 0, number in byte 2) and sends each new selection's
// gain-reduction meters a first value with its marker set. On top of the
// base's meters it feeds each selected strip's compressor threshold meter
// (0x1B39 + selector) and output meter (0x1B3B + selector) from the input and
// mix frames, each with the strip's reset marker. It lives beside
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
    // The selected strips' compressor meters; the selector is added.
    static constexpr UWORD SELECTED_COMP_THRESHOLD = 0x1B39;
    static constexpr UWORD SELECTED_COMP_OUTPUT = 0x1B3B;
    // Whether an input (or a main bus) of the given strip type and number is a stereo pair, as the
    // engine's configuration says; called on the syscall thread.
    using tStereoLookup = std::function<bool(SLONG stripType, UBYTE number)>;

    cTouchScreenMeteringRepeater(const char* name, cNonVolatileStorageManager& storage);
    ~cTouchScreenMeteringRepeater() override;

    // Without one, inputs and main buses read as mono.
    void SetStereoLookup(tStereoLookup lookup) { mStereoLookup = std::move(lookup); }

protected:
    void ChannelSelectSwitchPressed(sSelectedChannelStrip& strip, cJVNetMessage& message) override;
    void RepeatMeteringInputMetering1(cJVNetMessage& message) override;
    void RepeatMeteringInputMetering2(cJVNetMessage& message) override;
    void RepeatMeteringMixMetering(cJVNetMessage& message) override;

    void RepeatInputCompOpMeters(sSelectedChannelStrip& strip, const cJVNetMessage& message);
    void RepeatInputCompThresholdMeters(sSelectedChannelStrip& strip, const cJVNetMessage& message);
    void RepeatMixCompMeters(sSelectedChannelStrip& strip, const cJVNetMessage& message);

private:
    // Whether the compressor meters may read this frame: the base is not shedding, the router's
    // buffer is not long, and the frame is exactly its size. Counts nothing (the base has).
    bool MayReadFrame(const cJVNetMessage& message) const;
    void SendCompMeter(UWORD method, const sSelectedChannelStrip& strip, SWORD level, UBYTE& reset);

    tStereoLookup mStereoLookup;
};
