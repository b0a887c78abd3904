/*
 * Keeps a copy of the compressor's parameters and passes changes between the network, the first
 * compressor and an optional second one. The links queued at construction define the routes;
 * incoming messages are then decoded, stored in mValues and forwarded by EntrypointMessage.
 * Side-chain data travels in two forms: single values go out to the first compressor, while packed
 * records and packages come back from it, are relayed whole to the second and are split into
 * single parameters here. UpdateNewObject answers a newly linked object from the stored copies.
 */
#include "StageBox/Core/CompressorIntermediate.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/Compressor.h"
#include "StageBox/Core/CompressorTables.h"

namespace
{
// UnpackBand reads the first 9 bytes of a band record; the full 29 are still required and set the
// distance between bands. A package is 4 + 29 * 2 = 62 bytes.
constexpr UWORD kBandRecordLength = 29;
constexpr UWORD kPackageLength = 4 + kBandRecordLength * cCompressorIntermediate::kBands;
constexpr UWORD kBandGroups = 6; // gain, frequency, width, type, Q type, bypass
// From this number on, the compressor's own parameters lie kShift higher: 0x100A here is 0x1011
// there.
constexpr UWORD kFirstShifted = 0x100A;
constexpr UWORD kShift = 7;
} // namespace

// A null name becomes an empty string, since a std::string must not be built from null; an empty
// second name is what HasSecondObject reads as mono.
cCompressorIntermediate::cCompressorIntermediate(const char* name, const char* object, const char* secondObject)
    : cNetObject(name, kNumberOfParameters, false, false), mObjectName(object != nullptr ? object : ""),
      mSecondObjectName(secondObject != nullptr ? secondObject : "")
{
    mValues[kModel - 0x1000] = nCompressor::MANUAL_RMS;
    mValues[0x1002 - 0x1000] = 256;
    mValues[kSideChainBandPassFrequency - 0x1000] = 26007; // 200 Hz
    for (UBYTE band = 0; band < kBands; ++band)
    {
        // Index arithmetic as in the parameter layout: group 1 is frequency and group 2 is width,
        // so band 1's frequency is 0x102A + 2 + 1 = 0x102D. The remaining values start at 0.
        mValues[kSideChainBandGain + 1 * kBands + band - 0x1000] = 41314; // 2 kHz
        mValues[kSideChainBandGain + 2 * kBands + band - 0x1000] = 3328;
    }
    CreateAssignments();
}

cCompressorIntermediate::~cCompressorIntermediate()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

UWORD cCompressorIntermediate::CompressorParameter(UWORD parameter)
{
    // The model must be picked out first: 0x1009 lies below the shifted range and would otherwise
    // map to itself instead of the compressor's type parameter.
    if (parameter == kModel)
    {
        return cCompressor::kType;
    }
    return parameter >= kFirstShifted ? UWORD(parameter + kShift) : parameter;
}

cCompressorIntermediate::eEncoding cCompressorIntermediate::EncodingOf(UWORD parameter)
{
    // Mirrored parameters take their encoding from the compressor's own table, so both sides read
    // a payload alike. Callers deal with the make-up range, the package and the band records
    // before asking for an encoding.
    if (parameter <= kLastMirrored && parameter != kReserved && parameter != kMakeupRange)
    {
        switch (nCompressorTables::kParameters[CompressorParameter(parameter) - 0x1000].mEncoding)
        {
        case nCompressorTables::ENC_GAIN:
            return ENC_GAIN;
        case nCompressorTables::ENC_WORD:
            return ENC_WORD;
        case nCompressorTables::ENC_BOOL:
            return ENC_BOOL;
        default:
            return ENC_BYTE;
        }
    }
    if (parameter == kReserved || parameter == kSideChainBandPassFrequency)
    {
        return ENC_WORD;
    }
    if (parameter == kSideChainBypassed || parameter == kSideChainBandPass)
    {
        return ENC_BOOL;
    }
    // Two parameters per group: 0x102F is (0x102F - 0x102A) / 2 = group 2, the width of band 1,
    // hence a word. The clamp below keeps the table index in range.
    const UWORD group = UWORD((parameter - kSideChainBandGain) / kBands);
    const eEncoding groups[kBandGroups] = {ENC_GAIN, ENC_WORD, ENC_WORD, ENC_BYTE, ENC_BYTE, ENC_BOOL};
    return groups[group < kBandGroups ? group : kBandGroups - 1];
}

void cCompressorIntermediate::CreateAssignments()
{
    const char* self = GetName();
    const char* first = mObjectName.c_str();
    const char* second = mSecondObjectName.c_str();
    auto link = [](const char* from, UWORD fromParameter, const char* to, UWORD toParameter, bool sync,
                   bool bothWays) {
        cAudioDriver::QueueLinkCommand(from, fromParameter, to, toParameter, false, sync, bothWays);
    };
    // The make-up range 0x1005 is missing because it is linked one way only, and the model because
    // its number differs on the compressor. The reserved 0x1008 gets no link at all.
    const UWORD mirrored[] = {0x1000, 0x1001, 0x1002, 0x1003, 0x1004};
    if (HasSecondObject())
    {
        // Queued ahead of the links from the first compressor, whose values are forwarded along
        // these. They run one way, so the second compressor follows and does not report back.
        link(self, kModel, second, cCompressor::kType, false, false);
        for (UWORD parameter : mirrored)
        {
            link(self, parameter, second, parameter, false, false);
        }
        link(self, 0x1006, second, 0x1006, false, false);
        link(self, 0x1007, second, 0x1007, false, false);
        for (UWORD parameter = kFirstShifted; parameter <= kLastMirrored; ++parameter)
        {
            link(self, parameter, second, CompressorParameter(parameter), false, false);
        }
    }
    // Linked both ways: a change made here reaches the first compressor and a change made there
    // reaches this copy.
    link(first, cCompressor::kType, self, kModel, true, true);
    for (UWORD parameter : mirrored)
    {
        link(first, parameter, self, parameter, true, true);
    }
    link(first, kMakeupRange, self, kMakeupRange, true, false);
    link(first, 0x1006, self, 0x1006, true, true);
    link(first, 0x1007, self, 0x1007, true, true);
    for (UWORD parameter = kFirstShifted; parameter <= kLastMirrored; ++parameter)
    {
        link(first, CompressorParameter(parameter), self, parameter, true, true);
    }
    // The second compressor gets side-chain data only as band records or as the whole package; the
    // single values below are linked to the first compressor alone.
    if (HasSecondObject())
    {
        for (UBYTE band = 0; band < kBands; ++band)
        {
            link(self, UWORD(kSideChainBandRecord + band), second,
                 CompressorParameter(UWORD(kSideChainBandRecord + band)), false, false);
        }
        link(self, kSideChainPackage, second, cCompressor::kSideChainFullData, false, false);
    }
    for (UWORD parameter : {kSideChainBypassed, kSideChainBandPass, kSideChainBandPassFrequency})
    {
        link(self, parameter, first, CompressorParameter(parameter), false, false);
    }
    for (UBYTE band = 0; band < kBands; ++band)
    {
        for (UWORD group = 0; group < kBandGroups; ++group)
        {
            const UWORD parameter = UWORD(kSideChainBandGain + group * kBands + band);
            link(self, parameter, first, CompressorParameter(parameter), false, false);
        }
    }
    for (UBYTE band = 0; band < kBands; ++band)
    {
        link(first, CompressorParameter(UWORD(kSideChainBandRecord + band)), self, UWORD(kSideChainBandRecord + band),
             false, false);
    }
    // Of the side-chain links, this is the one with sync set; the package carries all the single
    // values.
    link(first, cCompressor::kSideChainFullData, self, kSideChainPackage, true, false);
}

void cCompressorIntermediate::AppendValue(cJVNetMessage& message, UWORD parameter) const
{
    const ULONG value = GetValue(parameter);
    switch (EncodingOf(parameter))
    {
    case ENC_GAIN:
        // Gains are stored as a 16-bit pattern, so the value is narrowed and made signed again
        // before encoding; this reverses what the receiving methods do.
        message.AppendDataBufferUWORD(GainToUWORD(SWORD(UWORD(value))));
        break;
    case ENC_WORD:
        message.AppendDataBufferUWORD(UWORD(value));
        break;
    default:
        message.AppendDataBufferUBYTE(UBYTE(value));
        break;
    }
}

void cCompressorIntermediate::StoreAndInform(const cJVNetMessage& from, UWORD parameter, ULONG value)
{
    // Equal values end here, so a package that changes one setting is told on as one parameter
    // message rather than one for each value it holds.
    if (GetValue(parameter) == value)
    {
        return;
    }
    mValues[parameter - 0x1000] = value;
    cJVNetMessage inform;
    inform.mConnectionId = from.mConnectionId;
    // The original sender is kept as the source, so the derived message appears to come from
    // whoever sent the package.
    inform.mSource = from.mSource;
    inform.mDestination = kNoHandle;
    inform.mMethod = parameter;
    AppendValue(inform, parameter);
    InformOtherObjects(inform);
}

void cCompressorIntermediate::UnpackBand(const cJVNetMessage& message, UBYTE band, int offset)
{
    // The gain goes through UWORD to stop sign extension: -256 is held as 0xFF00, not 0xFFFFFF00,
    // and so compares equal to the stored copy. The array order must match the parameter group
    // order, as the loop below derives the parameter from the index.
    const ULONG values[kBandGroups] = {
        UWORD(UWORDToGain(message.GetDataBufferUWORD(offset))), message.GetDataBufferUWORD(offset + 2),
        message.GetDataBufferUWORD(offset + 4), message.GetDataBufferUBYTE(offset + 6),
        message.GetDataBufferUBYTE(offset + 7), UBYTEToBool(message.GetDataBufferUBYTE(offset + 8)) ? 1u : 0u,
    };
    for (UWORD group = 0; group < kBandGroups; ++group)
    {
        StoreAndInform(message, UWORD(kSideChainBandGain + group * kBands + band), values[group]);
    }
}

void cCompressorIntermediate::UnpackPackage(const cJVNetMessage& message)
{
    StoreAndInform(message, kSideChainBypassed, UBYTEToBool(message.GetDataBufferUBYTE(0)) ? 1 : 0);
    StoreAndInform(message, kSideChainBandPass, UBYTEToBool(message.GetDataBufferUBYTE(1)) ? 1 : 0);
    StoreAndInform(message, kSideChainBandPassFrequency, message.GetDataBufferUWORD(2));
    for (UBYTE band = 0; band < kBands; ++band)
    {
        // Band 0 starts at byte 4, after two flags and the band-pass frequency, and band 1 at 4 +
        // 29 = 33.
        UnpackBand(message, band, 4 + kBandRecordLength * band);
    }
}

void cCompressorIntermediate::HandleSideChainValue(const cJVNetMessage& message)
{
    const UWORD parameter = message.mMethod;
    const eEncoding encoding = EncodingOf(parameter);
    const bool isWord = encoding == ENC_WORD || encoding == ENC_GAIN;
    if (!cAudioDriver::HasPayload(message, isWord ? 2 : 1, GetName()))
    {
        return;
    }
    ULONG value = isWord ? message.GetDataBufferUWORD(0) : message.GetDataBufferUBYTE(0);
    if (encoding == ENC_GAIN)
    {
        value = UWORD(UWORDToGain(UWORD(value)));
    }
    else if (encoding == ENC_BOOL)
    {
        value = UBYTEToBool(UBYTE(value)) ? 1 : 0;
    }
    // A repeated side-chain value is neither stored nor forwarded.
    if (value == GetValue(parameter))
    {
        return;
    }
    mValues[parameter - 0x1000] = value;
    InformOtherObjects(message);
}

void cCompressorIntermediate::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD parameter = message.mMethod;
    if (parameter < 0x1000 || parameter >= 0x1000 + kNumberOfParameters)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // The range is only relayed; no copy is kept, as UpdateNewObject works it out from the model.
    if (parameter == kMakeupRange)
    {
        InformOtherObjects(message);
        return;
    }
    // The package and band records must be caught before the general side-chain test below, which
    // their numbers would also pass and which would treat them as single values.
    if (parameter == kSideChainPackage)
    {
        if (cAudioDriver::HasPayload(message, kPackageLength, GetName()))
        {
            // The packed message is forwarded first, then split, so its receivers get the complete
            // data before the single values are told.
            InformOtherObjects(message);
            UnpackPackage(message);
        }
        return;
    }
    if (parameter >= kSideChainBandRecord && parameter < kSideChainBandGain)
    {
        if (cAudioDriver::HasPayload(message, kBandRecordLength, GetName()))
        {
            InformOtherObjects(message);
            UnpackBand(message, UBYTE(parameter - kSideChainBandRecord), 0);
        }
        return;
    }
    if (parameter >= kSideChainBypassed)
    {
        HandleSideChainValue(message);
        return;
    }
    const eEncoding encoding = EncodingOf(parameter);
    const bool isWord = encoding == ENC_WORD || encoding == ENC_GAIN;
    if (!cAudioDriver::HasPayload(message, isWord ? 2 : 1, GetName()))
    {
        return;
    }
    ULONG value = isWord ? message.GetDataBufferUWORD(0) : message.GetDataBufferUBYTE(0);
    if (encoding == ENC_GAIN)
    {
        value = UWORD(UWORDToGain(UWORD(value)));
    }
    else if (encoding == ENC_BOOL)
    {
        value = UBYTEToBool(UBYTE(value)) ? 1 : 0;
    }
    // Unlike a side-chain value, a mirrored value is forwarded even when it equals the stored
    // copy.
    mValues[parameter - 0x1000] = value;
    InformOtherObjects(message);
}

void cCompressorIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                              UWORD sourceMethod)
{
    // Packages and band records are never stored in mValues, so there is no copy to answer from
    // and the base class handles them.
    const bool packaged = sourceMethod == kSideChainPackage ||
                          (sourceMethod >= kSideChainBandRecord && sourceMethod < kSideChainBandGain);
    if (sourceMethod < 0x1000 || sourceMethod >= 0x1000 + kNumberOfParameters || packaged)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    answer.mMethod = destinationMethod;
    if (sourceMethod == kMakeupRange)
    {
        const ULONG model = GetValue(kModel);
        answer.AppendDataBufferUWORD(GainToUWORD(cCompressor::GetMinMakeupGain(model)));
        // The upper limit is 3840 (15 dB) for the bus model and 4608 (18 dB) for the others, in
        // 1/256 dB.
        answer.AppendDataBufferUWORD(GainToUWORD(model == nCompressor::BUS ? 3840 : 4608));
        answer.AppendDataBufferUBYTE(0);
    }
    else
    {
        AppendValue(answer, sourceMethod);
    }
    SyscallSendMessage(answer);
}
