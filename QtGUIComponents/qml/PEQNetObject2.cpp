/*
 * Carries EQ values between a driver and the objects linked to it by parameter number. On each
 * tick the driver's values are compared with the copies kept here, and a difference is stored and
 * sent out. An incoming message is sorted by its number into a shared parameter or a band field,
 * checked for length, stored in the copy and handed to the driver. Linking pairs another object's
 * parameters with these numbers, or writes a default to the driver where that object has none.
 */
#include "QtGUIComponents/qml/PEQNetObject2.h"

#include "QtGUIComponents/qml/PEQDriver.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

// The band copies start at zero, so the first tick sends those fields in which the driver already
// holds something else. The band-pass frequency starts at the driver's default instead, and is not
// sent while the driver still reports that value.
cPEQNetObject2::cPEQNetObject2(const char* name, cPEQDriver* driver, UBYTE bands)
    : cNetObject(name, UWORD(kBandFields * bands + kSharedParameters), true, false),
      mBands(bands),
      mDriver(driver),
      mCopy(new sCopy[bands]),
      mBandPassFreq(cPEQDriver::kDefaultBandPassFreq)
{
}

cPEQNetObject2::~cPEQNetObject2()
{
    // Unregistering here happens while the copies and the outgoing message still exist, as members
    // are destroyed after the destructor's body.
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cPEQNetObject2::QueueLink(const char* name, UWORD theirs, UWORD ours, UBYTE remove, bool twoWay)
{
    return cAudioDriver::QueueLinkCommand(name, theirs, GetName(), ours, remove != 0, true, twoWay);
}

bool cPEQNetObject2::LinkBypass(const char* name, UWORD parameter, UBYTE remove)
{
    return QueueLink(name, parameter, kFullyBypassed, remove, true);
}

bool cPEQNetObject2::LinkBand(UBYTE band, const char* name, const sBandParameters& p, UBYTE remove,
                              const sBandDefaults& d)
{
    if (band >= mBands)
    {
        DEBUG_ERR_TRACE("%s: band %d of %d not linked", GetName(), int(band), int(mBands));
        return false;
    }
    // One row per field in link order: the named object's parameter, ours, whether both ways, and the
    // default the driver takes when the parameter is 0.
    struct sRow
    {
        UWORD mTheirs;
        UWORD mOurs;
        bool mTwoWay;
        void (*mDefault)(cPEQDriver&, UBYTE, const sBandDefaults&);
    };
    // The last four rows name shared parameters that do not depend on the band, so linking several
    // bands with them set queues a link to the same parameter each time.
    const sRow rows[] = {
        {p.mBypass, BypassParameter(band), true,
         [](cPEQDriver& v, UBYTE b, const sBandDefaults& x) { v.WriteBandBypassed(b, x.mBypass); }},
        // The range only ever comes from the engine.
        {p.mFreqRange, FreqRangeParameter(band), false,
         [](cPEQDriver& v, UBYTE b, const sBandDefaults& x) { v.WriteBandFreqRange(b, x.mFreqRangeMin, x.mFreqRangeMax); }},
        {p.mFreq, FreqParameter(band), true,
         [](cPEQDriver& v, UBYTE b, const sBandDefaults& x) { v.WriteBandFreq(b, x.mFreq); }},
        {p.mWidth, WidthParameter(band), true,
         [](cPEQDriver& v, UBYTE b, const sBandDefaults& x) { v.WriteBandWidthIndex(b, x.mWidth); }},
        {p.mGain, GainParameter(band), true,
         [](cPEQDriver& v, UBYTE b, const sBandDefaults& x) { v.WriteBandGain(b, x.mGain); }},
        {p.mType, TypeParameter(band), true,
         [](cPEQDriver& v, UBYTE b, const sBandDefaults& x) { v.WriteBandEQType(b, x.mType); }},
        {p.mHPFType, kHPFType, true,
         [](cPEQDriver& v, UBYTE, const sBandDefaults& x) { v.WriteBandHPFType(x.mHPFType); }},
        {p.mLPFType, kLPFType, true,
         [](cPEQDriver& v, UBYTE, const sBandDefaults& x) { v.WriteBandLPFType(x.mLPFType); }},
        {p.mBandPass, kBandPass, true,
         [](cPEQDriver& v, UBYTE, const sBandDefaults& x) { v.WriteBandPass(x.mBandPass); }},
        {p.mBandPassFreq, kBandPassFreq, true,
         [](cPEQDriver& v, UBYTE, const sBandDefaults& x) { v.WriteBandPassFreq(x.mBandPassFreq); }},
    };
    bool queued = true;
    for (const sRow& row : rows)
    {
        if (row.mTheirs != 0)
        {
            // The call stands left of the && so that a failed link does not keep the later ones
            // from being queued; one failure still makes the result false.
            queued = QueueLink(name, row.mTheirs, row.mOurs, remove, row.mTwoWay) && queued;
        }
        else
        {
            row.mDefault(*mDriver, band, d);
        }
    }
    return queued;
}

void cPEQNetObject2::Send(UWORD parameter, UWORD value, UWORD length, bool underPollLock)
{
    // The message object is reused for each send, so the old payload has to go first or the new
    // value would be appended behind it.
    mOutgoing.SetLength(0);
    if (length == 1)
    {
        // A length of 1 sends the low byte alone; any other length sends the whole word.
        mOutgoing.AppendDataBufferUBYTE(UBYTE(value));
    }
    else
    {
        mOutgoing.AppendDataBufferUWORD(value);
    }
    mOutgoing.mConnectionId = kNoConnection;
    mOutgoing.mDestination = kNoHandle;
    mOutgoing.mMethod = parameter;
    if (underPollLock)
    {
        // The lock lasts until this branch returns and so covers the whole delivery. Gains and
        // frequencies are sent this way, the other fields without it.
        cSyscallMessagesPollLocker pollLock;
        InformOtherObjects(mOutgoing);
        return;
    }
    InformOtherObjects(mOutgoing);
}

void cPEQNetObject2::SendBandFields(UBYTE band)
{
    sCopy& copy = mCopy[band];
    const GAIN gain = mDriver->ReadBandGain(band);
    if (gain != copy.mGain)
    {
        // Storing the value before sending it means the copy already matches while the other
        // objects are being informed, and the next tick finds no difference unless the driver
        // changes again.
        copy.mGain = gain;
        Send(GainParameter(band), GainToUWORD(gain), 2, true);
    }
    const UWORD freq = mDriver->ReadBandFreq(band);
    if (freq != copy.mFreq)
    {
        copy.mFreq = freq;
        Send(FreqParameter(band), freq, 2, true);
    }
    const UWORD width = mDriver->ReadBandWidthIndex(band);
    if (width != copy.mWidth)
    {
        copy.mWidth = width;
        Send(WidthParameter(band), width, 2, false);
    }
    const UBYTE type = mDriver->ReadBandEQType(band);
    if (type != copy.mType)
    {
        copy.mType = type;
        Send(TypeParameter(band), type, 1, false);
    }
}

void cPEQNetObject2::SendSharedFields()
{
    const UBYTE hpf = mDriver->ReadBandHPFType();
    if (hpf != mHPFType)
    {
        mHPFType = hpf;
        Send(kHPFType, hpf, 1, false);
    }
    const UBYTE lpf = mDriver->ReadBandLPFType();
    if (lpf != mLPFType)
    {
        mLPFType = lpf;
        Send(kLPFType, lpf, 1, false);
    }
    const UWORD bandPassFreq = mDriver->ReadBandPassFreq();
    if (bandPassFreq != mBandPassFreq)
    {
        mBandPassFreq = bandPassFreq;
        Send(kBandPassFreq, bandPassFreq, 2, false);
    }
}

void cPEQNetObject2::ActionTick()
{
    for (UBYTE band = 0; band < mBands; ++band)
    {
        SendBandFields(band);
    }
    SendSharedFields();
}

void cPEQNetObject2::ReceiveShared(const cJVNetMessage& message)
{
    // The band-pass frequency is a word, the other four shared parameters are one byte each; a
    // message that fails the payload check changes neither the copy nor the driver.
    const UWORD needed = message.mMethod == kBandPassFreq ? 2 : 1;
    if (!cAudioDriver::HasPayload(message, needed, GetName()))
    {
        return;
    }
    switch (message.mMethod)
    {
    case kFullyBypassed:
        mFullyBypassed = UBYTEToBool(message.GetDataBufferUBYTE(0));
        mDriver->UpdateFullyBypassed(mFullyBypassed);
        break;
    case kBandPass:
        mBandPass = UBYTEToBool(message.GetDataBufferUBYTE(0));
        mDriver->UpdateBandPass(mBandPass);
        break;
    case kBandPassFreq:
        mBandPassFreq = message.GetDataBufferUWORD(0);
        mDriver->UpdateBandPassFreq(mBandPassFreq);
        break;
    case kHPFType:
        mHPFType = message.GetDataBufferUBYTE(0);
        mDriver->UpdateHPFType(mHPFType);
        break;
    // EntrypointMessage passes on 0x1000 to 0x1004 and nothing else, so what is left here is
    // kLPFType.
    default:
        mLPFType = message.GetDataBufferUBYTE(0);
        mDriver->UpdateLPFType(mLPFType);
        break;
    }
}

void cPEQNetObject2::ReceiveBandField(const cJVNetMessage& message, eBandField field, UBYTE band)
{
    // Payload bytes by field, indexed by eBandField: a new or moved field has to change the enum,
    // this table and the parameter numbering together.
    static constexpr UWORD kNeeded[] = {2, 2, 2, 1, 0, 1, 4};
    if (field == FIELD_QTYPE)
    {
        DEBUG_ERR_TRACE("PEQ Graph Driver QType. Handling NYI");
        return;
    }
    if (!cAudioDriver::HasPayload(message, kNeeded[field], GetName()))
    {
        return;
    }
    sCopy& copy = mCopy[band];
    switch (field)
    {
    case FIELD_GAIN:
        copy.mGain = UWORDToGain(message.GetDataBufferUWORD(0));
        mDriver->UpdateBandGain(band, copy.mGain);
        break;
    case FIELD_FREQ:
        copy.mFreq = message.GetDataBufferUWORD(0);
        mDriver->UpdateBandFreq(band, copy.mFreq);
        break;
    case FIELD_WIDTH:
        copy.mWidth = message.GetDataBufferUWORD(0);
        mDriver->UpdateBandWidthIndex(band, copy.mWidth);
        break;
    case FIELD_TYPE:
        copy.mType = message.GetDataBufferUBYTE(0);
        mDriver->UpdateBandEQType(band, copy.mType);
        break;
    case FIELD_BYPASS:
        copy.mBypassed = message.GetDataBufferUBYTE(0) != 0;
        mDriver->UpdateBandBypassed(band, copy.mBypassed);
        break;
    // The frequency range is the one field left: two words in one message, the minimum at byte 0
    // and the maximum at byte 2.
    default:
        copy.mRangeMin = message.GetDataBufferUWORD(0);
        copy.mRangeMax = message.GetDataBufferUWORD(2);
        mDriver->UpdateBandFreqRange(band, copy.mRangeMin, copy.mRangeMax);
        break;
    }
}

void cPEQNetObject2::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= kFullyBypassed && method < kFirstBandParameter)
    {
        ReceiveShared(message);
        return;
    }
    // With no bands this range is empty, so the division by mBands below is not reached.
    if (method >= kFirstBandParameter && method < kFirstBandParameter + kBandFields * mBands)
    {
        // The numbers run through all bands of one field before the next field begins. With 3
        // bands, 0x1009 is offset 4: field 4 / 3 = 1, the frequency, of band 4 % 3 = 1, which is
        // what FreqParameter(1) yields.
        const UWORD offset = UWORD(method - kFirstBandParameter);
        ReceiveBandField(message, eBandField(offset / mBands), UBYTE(offset % mBands));
        return;
    }
    cNetObject::EntrypointMessage(message);
}
