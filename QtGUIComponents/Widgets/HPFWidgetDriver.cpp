/*
 * Carries the high-pass bypass, frequency and type between net messages and the graph widget.
 * Incoming values go straight to the widget. Each tick compares the widget's frequency and type
 * with the copies held here and sends whichever differs, so the widget never has to call the
 * driver when the user changes the graph.
 */
#include "QtGUIComponents/Widgets/HPFWidgetDriver.h"

#include "QtGUIComponents/Widgets/ParametricWidget.h"
#include "QtGUIComponents/Widgets/WidgetDriverMessages.h"

namespace
{
const char* const kDriver = "HPF Graph Driver";
} // namespace

cHPFWidgetDriver::cHPFWidgetDriver(const char* name, cParametricWidget* widget)
    : cNetObject(name, 4, true, false), mWidget(widget)
{
    widget->setObjectName(QString::fromLatin1(name != nullptr ? name : ""));
}

cHPFWidgetDriver::~cHPFWidgetDriver()
{
    // Leaves the net before the members that the message handlers use are destroyed.
    Unregister();
}

void cHPFWidgetDriver::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kBypassMethod:
        if (nWidgetDriverMessages::HasLength(kDriver, message, 1))
        {
            // Bypass keeps no copy here and is not compared in the tick.
            mWidget->SetHPFBypass(message.GetDataBufferUBYTE(0));
        }
        return;
    case kFreqMethod:
        if (nWidgetDriverMessages::HasLength(kDriver, message, 2))
        {
            NewFreq(message);
        }
        return;
    case kTypeMethod:
        if (nWidgetDriverMessages::HasLength(kDriver, message, 1))
        {
            NewType(message);
        }
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cHPFWidgetDriver::NewFreq(cJVNetMessage& message)
{
    // The copy is set along with the widget, so a tick that reads the same value back sends
    // nothing.
    mFreq = message.GetDataBufferUWORD(0);
    mWidget->SetHPFFreq(mFreq);
}

void cHPFWidgetDriver::NewType(cJVNetMessage& message)
{
    mHPFType = message.GetDataBufferUBYTE(0);
    mWidget->SetHPFType(nPEQ::eHighPassType(mHPFType));
}

void cHPFWidgetDriver::ActionTick()
{
    const UWORD freq = mWidget->GetHPFGraphFreq();
    if (freq != mFreq)
    {
        // The senders transmit the copy, so it must be updated before the call.
        mFreq = freq;
        SendFreqMessage();
    }
    const int type = int(mWidget->GetHPFType());
    if (type != mHPFType)
    {
        mHPFType = type;
        SendHPFTypeMessage();
    }
}

void cHPFWidgetDriver::ReSend()
{
    // Sends the held copies, not a fresh reading of the widget.
    SendHPFTypeMessage();
    SendFreqMessage();
}

void cHPFWidgetDriver::SendFreqMessage()
{
    nWidgetDriverMessages::SendUWORD(*this, mMessage, kFreqMethod, mFreq);
}

void cHPFWidgetDriver::SendHPFTypeMessage()
{
    nWidgetDriverMessages::SendUBYTE(*this, mMessage, kTypeMethod, UBYTE(mHPFType));
}
