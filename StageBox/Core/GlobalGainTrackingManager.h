#pragma once

// "Global Gain Tracking Manager": switches gain tracking on or off for a
// range of input channels with one message (parameter 0: strip type, first
// and last input 0-based, the switch). It widens the range to whole stereo
// pairs of the engine's input stereo configuration and informs parameter
// 1 + n, linked one way to the gain-tracking switch of input n's digital
// attenuator, for every input in the range. It keeps no state. Created by the
// audio core under the message-poll lock and owned by it; syscall thread
// only; no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cJVNetMessage;
struct sInputConfigurationSettings;

class cGlobalGainTrackingManager : public cNetObject
{
public:
    static constexpr const char* kName = "Global Gain Tracking Manager";
    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr UWORD kNumberOfParameters = 1 + kNumberOfInputs;
    static constexpr UWORD SET_GAIN_TRACKING = 0x1000;
    static constexpr UWORD INPUT_GAIN_TRACKING = 0x1001; // + input, 0-based
    static constexpr UWORD kCommandLength = 4;
    // The attenuator's gain-tracking switch.
    static constexpr UWORD kAttenuatorGainTracking = 0x1003;

    // Without a configuration the engine identification's is read.
    explicit cGlobalGainTrackingManager(const sInputConfigurationSettings* inputConfiguration = nullptr);
    ~cGlobalGainTrackingManager() override;

    cGlobalGainTrackingManager(const cGlobalGainTrackingManager&) = delete;
    cGlobalGainTrackingManager& operator=(const cGlobalGainTrackingManager&) = delete;

    void EntrypointMessage(cJVNetMessage& message) override;

    void CreateAssignments();
    // The command; a range that is inverted, of another strip type or beyond
    // the inputs is traced and sends nothing.
    void SetGainTrackingState(const cJVNetMessage& message);
    // Informs every method from first to last with the state.
    void SendGainTrackingState(UWORD firstMethod, UWORD lastMethod, UBYTE state);

private:
    bool IsStereo(int input) const;

    const sInputConfigurationSettings* mInputConfiguration;
};
