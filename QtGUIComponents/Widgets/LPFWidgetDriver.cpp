/*
 * Engine messages set the band in the widget, while ActionTick polls the graph's frequency and
 * sends it when it differs from mFreq. That one copy holds the last frequency received or sent,
 * and SendFreqMessage sends from it.
 */
#include "QtGUIComponents/Widgets/LPFWidgetDriver.h"

#include "QtGUIComponents/Widgets/ParametricWidget.h"
#include "QtGUIComponents/Widgets/WidgetDriverMessages.h"

namespace
{
const char* const kDriver = "LPF Graph Driver";
} // namespace

cLPFWidgetDriver::cLPFWidgetDriver(const char* name, cParametricWidget* widget)
    : cNetObject(name, 2, true, false), mWidget(widget)
{
    widget->setObjectName(QString::fromLatin1(name != nullptr ? name : ""));
}

cLPFWidgetDriver::~cLPFWidgetDriver()
{
    Unregister();
}

void cLPFWidgetDriver::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kBypassMethod:
        // The length is checked before the payload is read; a message that fails the check changes
        // nothing.
        if (nWidgetDriverMessages::HasLength(kDriver, message, 1))
        {
            mWidget->SetLPFBypass(message.GetDataBufferUBYTE(0));
        }
        return;
    case kFreqMethod:
        if (nWidgetDriverMessages::HasLength(kDriver, message, 2))
        {
            NewFreq(message);
        }
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cLPFWidgetDriver::NewFreq(cJVNetMessage& message)
{
    mFreq = message.GetDataBufferUWORD(0);
    mWidget->SetLPFFreq(mFreq);
}

void cLPFWidgetDriver::ActionTick()
{
    const UWORD freq = mWidget->GetLPFGraphFreq();
    if (freq != mFreq)
    {
        // Stored first, because SendFreqMessage takes the value from mFreq.
        mFreq = freq;
        SendFreqMessage();
    }
}

void cLPFWidgetDriver::ReSend()
{
    // Sends the stored copy whether or not it has changed.
    SendFreqMessage();
}

void cLPFWidgetDriver::SendFreqMessage()
{
    nWidgetDriverMessages::SendUWORD(*this, mMessage, kFreqMethod, mFreq);
}
