#pragma once

// The network face of one parametric filter (an input's EQ and low-pass
// filter, a mix's EQ, an FX return's EQ, the talkback high-pass filter):
// controls link to it, it relays their changes to the unit and, for a stereo
// pair or mix, passes the unit's full data on to the second unit so that it
// stays equal to the first. It keeps a plain copy of every band setting and
// no stored state. Created and deleted by the audio core under the
// message-poll lock; syscall thread only; no lock. It queues its links when
// built and unregisters itself when deleted.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/PEQBand.h"
#include "StageBox/Core/PairedIntermediate.h"

#include <vector>

class cParametricEQIntermediate : public cPairedIntermediate
{
public:
    static constexpr UWORD NumberOfParameters(UBYTE bands) { return UWORD(2 + 8 * bands); }
    static constexpr UWORD kBypassParameter = 0x1000;
    static constexpr UWORD kFullDataParameter = 0x1001;
    static constexpr UWORD kFirstBandParameter = 0x1002;

    // secondObject null or empty: a mono channel's intermediate.
    cParametricEQIntermediate(const char* name, UBYTE bands, const char* object, const char* secondObject);
    ~cParametricEQIntermediate() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UBYTE GetNumberOfBands() const { return mBands; }

    // The copy, as a test reads it.
    using sBand = nPEQBand::sRangedBandCopy;
    const sBand& GetBand(UBYTE band) const { return mBandCopies.at(band); }
    bool IsBypassed() const { return mBypass; }

private:
    // The band parameters, as the unit numbers them (each one method lower here).
    using eBandParameter = nPEQBand::eBandParameter;
    UWORD BandParameter(eBandParameter parameter, UBYTE band) const
    {
        return UWORD(kFirstBandParameter + parameter * mBands + band);
    }

    void CreateAssignments();
    void SetBypassed(const cJVNetMessage& message);
    void SetParametric(const cJVNetMessage& message);
    void SetBandData(const cJVNetMessage& message, UBYTE band);
    void SetBandValue(const cJVNetMessage& message, eBandParameter parameter, UBYTE band);
    void SetBandFrequencyRange(const cJVNetMessage& message, UBYTE band);
    // Splits a 29-byte band block into the six band parameters, informing each that differs.
    void SplitBandBlock(const cJVNetMessage& message, int offset, UBYTE band);

    UBYTE mBands;
    bool mBypass = false;
    std::vector<sBand> mBandCopies;
};
