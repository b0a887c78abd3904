#pragma once

// The net object of an EQ graph driver: 7n + 5 parameters for n bands. It
// sends the gains, frequencies, widths and EQ types of its bands and the
// shared HPF type, LPF type and band-pass frequency when the driver's value
// differs from its last-known copy on a tick, and takes every field from the
// engine (bypass, range, band-pass flag and fully-bypassed flag are taken
// only). A received value is stored in the copy and the driver both, so it is
// not echoed back. Syscall thread (ticks, messages); made and deleted by its
// driver under the message-poll lock; links are queued from the GUI thread.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <memory>

class cPEQDriver;

class cPEQNetObject2 : public cNetObject
{
public:
    static constexpr UWORD kFullyBypassed = 0x1000;
    static constexpr UWORD kBandPass = 0x1001;
    static constexpr UWORD kBandPassFreq = 0x1002;
    static constexpr UWORD kHPFType = 0x1003;
    static constexpr UWORD kLPFType = 0x1004;
    static constexpr UWORD kFirstBandParameter = 0x1005;
    static constexpr UWORD kSharedParameters = 5;
    static constexpr UWORD kBandFields = 7;

    // The named object's parameter numbers of one band's fields; 0 writes the default instead.
    struct sBandParameters
    {
        UWORD mBypass;
        UWORD mFreqRange;
        UWORD mFreq;
        UWORD mWidth;
        UWORD mGain;
        UWORD mType;
        UWORD mHPFType;
        UWORD mLPFType;
        UWORD mBandPass;
        UWORD mBandPassFreq;
    };
    struct sBandDefaults
    {
        bool mBypass;
        UWORD mFreqRangeMin;
        UWORD mFreqRangeMax;
        UWORD mFreq;
        UWORD mWidth;
        GAIN mGain;
        UBYTE mType;
        UBYTE mHPFType;
        UBYTE mLPFType;
        bool mBandPass;
        UWORD mBandPassFreq;
    };

    cPEQNetObject2(const char* name, cPEQDriver* driver, UBYTE bands);
    ~cPEQNetObject2() override;

    // Queue the links (two-way, the named object sending its value at once) or, with remove, their
    // removal. False, with a trace, when a band is past the last or a link could not be queued.
    bool LinkBypass(const char* name, UWORD parameter, UBYTE remove);
    bool LinkBand(UBYTE band, const char* name, const sBandParameters& parameters, UBYTE remove,
                  const sBandDefaults& defaults);

    UWORD GainParameter(UBYTE band) const { return UWORD(kFirstBandParameter + band); }
    UWORD FreqParameter(UBYTE band) const { return UWORD(kFirstBandParameter + mBands + band); }
    UWORD WidthParameter(UBYTE band) const { return UWORD(kFirstBandParameter + 2 * mBands + band); }
    UWORD TypeParameter(UBYTE band) const { return UWORD(kFirstBandParameter + 3 * mBands + band); }
    UWORD QTypeParameter(UBYTE band) const { return UWORD(kFirstBandParameter + 4 * mBands + band); }
    UWORD BypassParameter(UBYTE band) const { return UWORD(kFirstBandParameter + 5 * mBands + band); }
    UWORD FreqRangeParameter(UBYTE band) const { return UWORD(kFirstBandParameter + 6 * mBands + band); }

    void ActionTick() override;
    void EntrypointMessage(cJVNetMessage& message) override;

private:
    struct sCopy
    {
        GAIN mGain = 0;
        UWORD mFreq = 0;
        UWORD mWidth = 0;
        UBYTE mType = 0;
        bool mBypassed = false;
        UWORD mRangeMin = 0;
        UWORD mRangeMax = 0;
    };
    enum eBandField : UBYTE
    {
        FIELD_GAIN,
        FIELD_FREQ,
        FIELD_WIDTH,
        FIELD_TYPE,
        FIELD_QTYPE,
        FIELD_BYPASS,
        FIELD_RANGE,
    };

    bool QueueLink(const char* name, UWORD theirs, UWORD ours, UBYTE remove, bool twoWay);
    void SendBandFields(UBYTE band);
    void SendSharedFields();
    void Send(UWORD parameter, UWORD value, UWORD length, bool underPollLock);
    void ReceiveShared(const cJVNetMessage& message);
    void ReceiveBandField(const cJVNetMessage& message, eBandField field, UBYTE band);

    const UBYTE mBands;
    cPEQDriver* const mDriver;
    std::unique_ptr<sCopy[]> mCopy;
    UBYTE mHPFType = 0;
    UBYTE mLPFType = 0;
    UWORD mBandPassFreq;
    bool mBandPass = false;
    bool mFullyBypassed = false;
    cJVNetMessage mOutgoing;
};
