#pragma once

// One graphic-EQ band on a surface fader: the net object "GEQ Band %d
// Control" with one parameter (4096, the band gain in the engine's gain
// encoding), linked both ways to that band of the GEQ channel's graphic-EQ
// intermediate, and a fader controller that a bank fader binding shows as it
// shows a strip. A band fader works in raw positions 0..255, not through the
// fader law. Owned by the bank switcher manager; syscall thread only, no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/Strips/StripListeners.h"

#include <string>

class cChannelStripControl;

namespace nGEQBand
{
constexpr UBYTE kNumberOfBands = 28;
constexpr UWORD kMinimumGain = 0x7400;
constexpr UWORD kMaximumGain = 0x8C00;
constexpr UWORD kFlatGain = 0x8000;
constexpr UWORD kMaximumFader = 255;
// The intermediate holds one band gain a method from here.
constexpr UWORD kFirstIntermediateBand = 4130;
} // namespace nGEQBand

// A raw fader position as a band gain; a position past the top counts as the top.
UWORD FaderValueToGEQValue(UWORD fader);
// A band gain as a raw fader position; a gain outside the band's range gives the nearer end.
UWORD GEQValueToFaderValue(UWORD gain);

class cGEQBandControl : public cNetObject, public cStripListenerFaderInterface
{
public:
    static constexpr const char* kNameFormat = "GEQ Band %d Control";
    static constexpr UWORD GAIN_PARAMETER = 0x1000;
    static constexpr UWORD kNumberOfParameters = 1;

    // enginePrefix: put in front of the intermediate's name.
    cGEQBandControl(const char* name, UBYTE band, std::string enginePrefix = std::string());
    ~cGEQBandControl() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void StageBoxGEQFader(cJVNetMessage& message);

    // Queues the two-way link to this band of the strip's mix, or its removal.
    void CreateGEQAssignments(const cChannelStripControl* strip, bool remove);
    // Unlinks the old strip (when it has a graphic EQ) and links the new one (when it has one).
    void SetGEQChannel(cChannelStripControl* strip);
    // A strip is going away: when it is this band's, the band unlinks and follows none.
    void StripGone(const cChannelStripControl* strip);
    cChannelStripControl* GetGEQChannel() const { return mGEQChannel; }
    UWORD GetGEQValue() const { return mGEQValue; }
    UBYTE GetBand() const { return mBand; }

    tFaderState GetFaderState(eFaderType type) const override;
    UBYTE GetGEQBand() const override { return mBand; }
    void SurfaceFader(eFaderType type, UWORD value, UWORD raw, cStripListenerFader* origin) override;
    void NoSendsOnFadersChanged(eFaderType) override {}
    tResetValues ResetValues() const override { return sResetValues{128, 128}; }

private:
    void LinkMix(UBYTE mix, bool remove);

    cChannelStripControl* mGEQChannel = nullptr;
    // The mix whose band is linked now; a strip in destruction can no longer be asked.
    bool mLinked = false;
    UBYTE mLinkedMix = 0;
    UWORD mGEQValue = nGEQBand::kFlatGain;
    UBYTE mBand;
    std::string mEnginePrefix;
};
