#pragma once

// The network face of a channel's compressor and, for a stereo pair or mix,
// of the second side's compressor, which follows the first: it mirrors the
// first compressor's values, relays changes made on it to both, and unpacks
// the compressor's side-chain package into one parameter per value (and
// packs single side-chain changes back). Created and deleted by the audio
// core under the message-poll lock; syscall thread only; no lock. It queues
// its links when built and unregisters itself when deleted.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <string>

class cCompressorIntermediate : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 54;
    static constexpr UWORD kMakeupRange = 0x1005;
    static constexpr UWORD kReserved = 0x1008;
    static constexpr UWORD kModel = 0x1009;
    static constexpr UWORD kLastMirrored = 0x1023;
    static constexpr UWORD kSideChainBypassed = 0x1024;
    static constexpr UWORD kSideChainBandPass = 0x1025;
    static constexpr UWORD kSideChainBandPassFrequency = 0x1026;
    static constexpr UWORD kSideChainPackage = 0x1027;
    static constexpr UWORD kSideChainBandRecord = 0x1028; // + band
    static constexpr UWORD kSideChainBandGain = 0x102A;   // + band, then frequency, width, type, Q type, bypass
    static constexpr UBYTE kBands = 2;

    // secondObject null or empty: a mono channel's intermediate.
    cCompressorIntermediate(const char* name, const char* object, const char* secondObject);
    ~cCompressorIntermediate() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    const std::string& GetObjectName() const { return mObjectName; }
    const std::string& GetSecondObjectName() const { return mSecondObjectName; }
    bool HasSecondObject() const { return !mSecondObjectName.empty(); }
    // The compressor parameter an intermediate parameter mirrors.
    static UWORD CompressorParameter(UWORD parameter);
    // The copy of a parameter (a gain as its 16-bit pattern, a flag as 0 or 1).
    ULONG GetValue(UWORD parameter) const { return mValues[parameter - 0x1000]; }

private:
    enum eEncoding : UBYTE
    {
        ENC_BYTE = 0,
        ENC_BOOL,
        ENC_WORD,
        ENC_GAIN,
    };
    static eEncoding EncodingOf(UWORD parameter);
    void CreateAssignments();
    void HandleSideChainValue(const cJVNetMessage& message);
    void UnpackBand(const cJVNetMessage& message, UBYTE band, int offset);
    void UnpackPackage(const cJVNetMessage& message);
    // Stores value when it differs and tells it as its own parameter from from's sender.
    void StoreAndInform(const cJVNetMessage& from, UWORD parameter, ULONG value);
    void AppendValue(cJVNetMessage& message, UWORD parameter) const;

    std::string mObjectName;
    std::string mSecondObjectName;
    ULONG mValues[kNumberOfParameters] = {};
};
