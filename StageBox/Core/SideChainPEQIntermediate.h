#pragma once

// The network face of an input's gate side-chain filter and, for a stereo
// pair, of the second input's filter, which it keeps equal to the first:
// controls link to it, it relays their single changes to the filter, passes
// the filter's full data on to the partner and tells its own subscribers
// each value that changed, one parameter at a time. It keeps a copy of
// every value but the coefficient words. Created and deleted by the audio
// core under the message-poll lock; syscall thread only; no lock. It queues
// its links when built and unregisters itself when deleted.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/PEQBand.h"
#include "StageBox/Core/PairedIntermediate.h"

#include <vector>

class cSideChainPEQIntermediate : public cPairedIntermediate
{
public:
    static constexpr UWORD NumberOfParameters(UBYTE bands) { return UWORD(4 + 7 * bands); }
    static constexpr UWORD kBypassed = 0x1000;
    static constexpr UWORD kBandPass = 0x1001;
    static constexpr UWORD kBandPassFrequency = 0x1002;
    static constexpr UWORD kFullData = 0x1003;
    static constexpr UWORD kFirstBandParameter = 0x1004;

    // secondObject null or empty: a mono input's intermediate.
    cSideChainPEQIntermediate(const char* name, UBYTE bands, const char* object, const char* secondObject);
    ~cSideChainPEQIntermediate() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UBYTE GetNumberOfBands() const { return mBands; }

    // The copy, as a test reads it.
    using sBand = nPEQBand::sBandCopy;
    const sBand& GetBand(UBYTE band) const { return mBandCopies.at(band); }
    bool IsBypassed() const { return mBypassed; }
    bool IsBandPass() const { return mBandPass; }
    UWORD GetBandPassFrequency() const { return mBandPassFrequency; }

private:
    using eBandParameter = nPEQBand::eBandParameter;
    UWORD BandParameter(eBandParameter parameter, UBYTE band) const
    {
        return UWORD(kFirstBandParameter + parameter * mBands + band);
    }
    // The band parameter of a method past the full data.
    eBandParameter BandParameterOf(UWORD method) const
    {
        return eBandParameter((method - kFirstBandParameter) / mBands);
    }
    void CreateAssignments();
    // The cached value of one parameter (not the full data), in its message form's number.
    ULONG CachedValue(UWORD method) const;
    // Stores value when it differs; true when it did.
    bool Store(UWORD method, ULONG value);
    void SetParametric(const cJVNetMessage& message);
    void SetBandData(const cJVNetMessage& message, UBYTE band, int offset);
    // Told as the parameter's own message from the full data's sender, so that sender hears nothing.
    void InformValue(const cJVNetMessage& from, UWORD method);
    void AppendValue(cJVNetMessage& message, UWORD method) const;
    bool IsWordParameter(UWORD method) const;

    UBYTE mBands;
    bool mBypassed = false;
    bool mBandPass = false;
    UWORD mBandPassFrequency = 26007; // 200 Hz
    std::vector<sBand> mBandCopies;
};
