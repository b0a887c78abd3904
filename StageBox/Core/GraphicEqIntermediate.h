#pragma once

// The network face of a mix's graphic EQ ("Graphic EQ, Mix Channel %02d -
// Intermediate"): controls link to it and it relays their changes to the
// unit; it hands the unit's computed band words to graph displays (graph band
// data and a graph-invalidate signal), and for a stereo mix it passes the left
// unit's computed bands, bypass, type and settings to the right unit, which
// then computes nothing of its own. Plain copies only, no stored state.
// Created and deleted by the audio core under the message-poll lock; syscall
// thread only; no lock. It queues its links when built and unregisters itself
// when deleted.
#include "StageBox/Core/GraphicEQConsts.h"
#include "StageBox/Core/PEQBand.h"
#include "StageBox/Core/PairedIntermediate.h"

class cGraphicEqIntermediate : public cPairedIntermediate
{
public:
    static constexpr UWORD kNumberOfParameters = 161;
    static constexpr UBYTE kParametricBands = 12;

    static constexpr UWORD kBypassParameter = 0x1000;
    static constexpr UWORD kReservedParameter = 0x1001;
    static constexpr UWORD kFullSettingsParameter = 0x1002;
    static constexpr UWORD kTypeParameter = 0x1003;
    static constexpr UWORD kGraphBandDataParameter = 0x1004;
    static constexpr UWORD kGraphInvalidateParameter = 0x1005;
    static constexpr UWORD kFirstBandFaderAndWordsParameter = 0x1006;
    static constexpr UWORD kFirstFaderParameter = 0x1022;
    static constexpr UWORD kLowPassTypeParameter = 0x103F;
    static constexpr UWORD kHighPassTypeParameter = 0x1040;
    // The parametric groups, one method per band from 0x1041 + 12 * group, in the unit's order.
    using eParametricParameter = nPEQBand::eBandParameter;
    static constexpr UWORD ParametricParameter(eParametricParameter group, UBYTE band)
    {
        return UWORD(0x1041 + kParametricBands * group + band);
    }

    // secondObject null or empty: a mono mix's intermediate.
    cGraphicEqIntermediate(const char* name, const char* object, const char* secondObject);
    ~cGraphicEqIntermediate() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // The copy, as a test reads it.
    using sBand = nPEQBand::sRangedBandCopy;
    UBYTE GetBypass() const { return mBypass; }
    UBYTE GetType() const { return mType; }
    UWORD GetFader(UBYTE band) const { return mFaders[band]; }
    const nGEQ::sBiquadWords& GetBandWords(UBYTE band) const { return mWords[band]; }
    const sBand& GetParametricBand(UBYTE band) const { return mBands[band]; }
    ULONG GetLowPassType() const { return mLowPassType; }
    ULONG GetHighPassType() const { return mHighPassType; }

private:
    void CreateAssignments(const char* primary, const char* secondary);
    bool HandleParametric(cJVNetMessage& message);
    void StoreByteAndRelay(cJVNetMessage& message, UBYTE& stored);
    void SetFilterType(cJVNetMessage& message, ULONG& stored);
    void GraphicSet(cJVNetMessage& message);
    bool GraphicSetBands(const cJVNetMessage& message);
    void NewBandCoeffData(cJVNetMessage& message);
    void SetBandData(const cJVNetMessage& message, int offset, UBYTE band);
    void SetBandValue(cJVNetMessage& message, eParametricParameter group, UBYTE band);
    void SetBandFrequencyRange(cJVNetMessage& message, UBYTE band);
    void SendGraphData(cJVNetMessage& message, UBYTE band) const;
    void SendGraphInvalidate();
    void FlushAllGraphData(UWORD connectionId, UWORD handle, UWORD destinationMethod);

    UBYTE mBypass = 0;
    UBYTE mReserved = 0;
    UBYTE mType = 0;
    UWORD mFaders[nGEQ::kNumberOfBands];
    nGEQ::sBiquadWords mWords[nGEQ::kNumberOfBands];
    sBand mBands[kParametricBands];
    ULONG mLowPassType = 0;
    ULONG mHighPassType = 0;
};
