/*
 * Keeps a copy of the widget's band values and moves changes both ways between engine messages and
 * the widget. An incoming method number is turned into a group and a band, its length is checked
 * through one table, and the group's reader passes the value to the widget. In the other
 * direction, ActionTick compares widget and copies and sends the differences. Both directions
 * share the copies and the group base numbers, so the constructor must fill these before a message
 * or tick arrives.
 */
#include "QtGUIComponents/Widgets/ParametricWidgetDriver.h"

#include "QtGUIComponents/Widgets/ParametricWidget.h"
#include "QtGUIComponents/Widgets/WidgetDriverMessages.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Trace.h"

namespace
{
const char* const kDriver = "PEQ Graph Driver";

// What each band group's message must carry, and its reader, in group order.
struct sGroupReader
{
    UWORD mLength;
    // A pointer to member, so EntrypointMessage can call the reader on its own object once the
    // length has been checked.
    void (cParametricWidgetDriver::*mRead)(cJVNetMessage&);
};
// Indexed by the eGroup value, so the rows must stay in the enum's order; a swapped row would hand
// one group's data to another group's reader. Lengths are in bytes: 2 for one UWORD, 1 for one
// UBYTE, 4 for the two UWORDs of a range.
const sGroupReader kGroupReaders[cParametricWidgetDriver::NUMBER_OF_GROUPS] = {
    {2, &cParametricWidgetDriver::NewGain},       {2, &cParametricWidgetDriver::NewFreq},
    {2, &cParametricWidgetDriver::NewWidthIndex}, {1, &cParametricWidgetDriver::NewEQType},
    {0, &cParametricWidgetDriver::NewQType},      {1, &cParametricWidgetDriver::NewBandBypass},
    {4, &cParametricWidgetDriver::NewFreqRange},
};
} // namespace

// The parameter count is seven groups of one method a band plus the five numbers from 0x1000 to
// 0x1004; 4 bands give 33. The widget must exist and be able to answer its getters, as it is read
// from the initialiser list on.
cParametricWidgetDriver::cParametricWidgetDriver(const char* name, UBYTE numberOfBands, cParametricWidget* widget)
    : cNetObject(name, UWORD(7 * numberOfBands + 5), true, false),
      mNumberOfBands(numberOfBands),
      mWidget(widget),
      mGains(new SWORD[numberOfBands]),
      mFreqs(new UWORD[numberOfBands]),
      mWidthIndices(new UWORD[numberOfBands]),
      mTypes(new UBYTE[numberOfBands]),
      mFreqRangeMins(new UWORD[numberOfBands]),
      mFreqRangeMaxs(new UWORD[numberOfBands]),
      mBandBypasses(new UBYTE[numberOfBands]),
      mBandPassFreq(widget->GetBandPassFreq())
{
    // Groups lie back to back. With 4 bands gain starts at 0x1005, frequency at 0x1009, width at
    // 0x100D and the range group at 0x101D.
    for (int group = 0; group < NUMBER_OF_GROUPS; ++group)
    {
        mGroupMethods[group] = UWORD(kFirstBandMethod + group * numberOfBands);
    }
    // Starting from the widget's own values means the first tick finds nothing to send unless the
    // widget has changed since.
    for (UBYTE band = 0; band < numberOfBands; ++band)
    {
        mGains[band] = widget->GetGraphGain(band);
        mFreqs[band] = widget->GetGraphFreq(band);
        mWidthIndices[band] = widget->GetWidthIndex(band);
        mTypes[band] = widget->GetEQType(band);
        mFreqRangeMins[band] = widget->GetFreqRangeMin(band);
        mFreqRangeMaxs[band] = widget->GetFreqRangeMax(band);
        mBandBypasses[band] = widget->GetBandBypass(band);
    }
    widget->setObjectName(QString::fromLatin1(name != nullptr ? name : ""));
}

cParametricWidgetDriver::~cParametricWidgetDriver()
{
    // Done in the body, while the copies and the message buffer still exist; members are destroyed
    // after it.
    Unregister();
}

UBYTE cParametricWidgetDriver::BandOf(const cJVNetMessage& message, eGroup group) const
{
    // With 4 bands, frequency method 0x100B gives 0x100B - 0x1009 = band 2. There is no range
    // check here: the caller must already have matched the message to this group, as
    // EntrypointMessage does.
    return UBYTE(message.mMethod - mGroupMethods[group]);
}

void cParametricWidgetDriver::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // A message that fails its length check is dropped at the return and does not go on to the
    // base class.
    switch (method)
    {
    case kBypassMethod:
        if (nWidgetDriverMessages::HasLength(kDriver, message, 1))
        {
            mWidget->SetBypass(UBYTEToBool(message.GetDataBufferUBYTE(0)));
        }
        return;
    case kBandPassMethod:
        if (nWidgetDriverMessages::HasLength(kDriver, message, 1))
        {
            mWidget->SetBandPass(UBYTEToBool(message.GetDataBufferUBYTE(0)));
        }
        return;
    case kBandPassFreqMethod:
        if (nWidgetDriverMessages::HasLength(kDriver, message, 2))
        {
            // Stored before the widget is set, so the next tick compares equal and sends nothing
            // back.
            mBandPassFreq = message.GetDataBufferUWORD(0);
            mWidget->SetBandPassFreq(mBandPassFreq);
        }
        return;
    default:
        break;
    }
    // The test for zero bands protects the division below. With 4 bands the accepted methods are
    // 0x1005 to 0x1020; 0x1003 and 0x1004 lie below and go to the base class.
    if (mNumberOfBands > 0 && method >= kFirstBandMethod &&
        method < UWORD(kFirstBandMethod + NUMBER_OF_GROUPS * mNumberOfBands))
    {
        // With 4 bands, method 0x100B is offset 6, and 6 / 4 = 1 picks NewFreq; BandOf then finds
        // band 2 from the same number.
        const sGroupReader& reader = kGroupReaders[(method - kFirstBandMethod) / mNumberOfBands];
        if (nWidgetDriverMessages::HasLength(kDriver, message, reader.mLength))
        {
            (this->*reader.mRead)(message);
        }
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cParametricWidgetDriver::NewGain(cJVNetMessage& message)
{
    const UBYTE band = BandOf(message, GAIN_GROUP);
    // If the widget ends up holding another gain than the one set here, the next tick sees the
    // difference and sends the widget's value out.
    mGains[band] = UWORDToGain(message.GetDataBufferUWORD(0));
    mWidget->SetGain(band, mGains[band]);
}

void cParametricWidgetDriver::NewFreq(cJVNetMessage& message)
{
    const UBYTE band = BandOf(message, FREQ_GROUP);
    mFreqs[band] = message.GetDataBufferUWORD(0);
    mWidget->SetFreq(band, mFreqs[band]);
}

void cParametricWidgetDriver::NewWidthIndex(cJVNetMessage& message)
{
    const UBYTE band = BandOf(message, WIDTH_GROUP);
    mWidthIndices[band] = message.GetDataBufferUWORD(0);
    mWidget->SetWidthIndex(band, mWidthIndices[band]);
}

void cParametricWidgetDriver::NewEQType(cJVNetMessage& message)
{
    const UBYTE band = BandOf(message, TYPE_GROUP);
    mTypes[band] = message.GetDataBufferUBYTE(0);
    mWidget->SetEQType(band, mTypes[band]);
}

void cParametricWidgetDriver::NewQType(cJVNetMessage&)
{
    DEBUG_ERR_TRACE("PEQ Graph Driver QType. Handling NYI");
}

void cParametricWidgetDriver::NewBandBypass(cJVNetMessage& message)
{
    // Passed straight on: ActionTick does not compare the band bypass, so there is no echo to hold
    // back.
    mWidget->SetBandBypass(BandOf(message, BYPASS_GROUP), message.GetDataBufferUBYTE(0));
}

void cParametricWidgetDriver::NewFreqRange(cJVNetMessage& message)
{
    // The copies keep the range known at construction: only ReSend sends them.
    mWidget->SetFreqRange(BandOf(message, FREQ_RANGE_GROUP), message.GetDataBufferUWORD(0),
                          message.GetDataBufferUWORD(2));
}

// Polls the widget instead of being told of changes, so several moves between two ticks go out as
// one message with the latest value.
void cParametricWidgetDriver::ActionTick()
{
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        const SWORD gain = mWidget->GetGraphGain(band);
        if (gain != mGains[band])
        {
            // The copy must be updated before the send, because the Send methods read the copy and
            // not the widget. It also stops the next tick from sending the same value again.
            mGains[band] = gain;
            SendGainMessage(band);
        }
        const UWORD freq = mWidget->GetGraphFreq(band);
        if (freq != mFreqs[band])
        {
            mFreqs[band] = freq;
            SendFreqMessage(band);
        }
        const UWORD width = mWidget->GetWidthIndex(band);
        if (width != mWidthIndices[band])
        {
            mWidthIndices[band] = width;
            SendWidthIndexMessage(band);
        }
        const UBYTE type = mWidget->GetEQType(band);
        if (type != mTypes[band])
        {
            mTypes[band] = type;
            SendEQTypeMessage(band);
        }
    }
    const UWORD bandPassFreq = mWidget->GetBandPassFreq();
    if (bandPassFreq != mBandPassFreq)
    {
        mBandPassFreq = bandPassFreq;
        SendBandPassFreqMessage();
    }
}

// Works from the copies, so a change made in the widget since the last tick is not included; the
// next tick sends it.
void cParametricWidgetDriver::ReSend()
{
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        SendGainMessage(band);
        SendFreqMessage(band);
        SendWidthIndexMessage(band);
        SendFreqRangeMessage(band);
    }
    SendBandPassFreqMessage();
}

void cParametricWidgetDriver::SendGainMessage(UBYTE band)
{
    // The outgoing gain is converted to an unsigned word, as NewGain converts the incoming one
    // back. The Send methods share mMessage, so they must not run at the same time.
    nWidgetDriverMessages::SendUWORD(*this, mMessage, UWORD(mGroupMethods[GAIN_GROUP] + band),
                                     GainToUWORD(mGains[band]));
}

void cParametricWidgetDriver::SendFreqMessage(UBYTE band)
{
    nWidgetDriverMessages::SendUWORD(*this, mMessage, UWORD(mGroupMethods[FREQ_GROUP] + band), mFreqs[band]);
}

void cParametricWidgetDriver::SendWidthIndexMessage(UBYTE band)
{
    nWidgetDriverMessages::SendUWORD(*this, mMessage, UWORD(mGroupMethods[WIDTH_GROUP] + band),
                                     mWidthIndices[band]);
}

void cParametricWidgetDriver::SendEQTypeMessage(UBYTE band)
{
    nWidgetDriverMessages::SendUBYTE(*this, mMessage, UWORD(mGroupMethods[TYPE_GROUP] + band), mTypes[band]);
}

void cParametricWidgetDriver::SendFreqRangeMessage(UBYTE band)
{
    nWidgetDriverMessages::SendTwoUWORDs(*this, mMessage, UWORD(mGroupMethods[FREQ_RANGE_GROUP] + band),
                                         mFreqRangeMins[band], mFreqRangeMaxs[band]);
}

void cParametricWidgetDriver::SendBandPassFreqMessage()
{
    nWidgetDriverMessages::SendUWORD(*this, mMessage, kBandPassFreqMethod, mBandPassFreq);
}
