#pragma once

// The net object that ties the HPF band of a parametric EQ graph to the
// engine: bypass in, frequency and type both ways, with copies that keep an
// engine value from being echoed. Messages and ticks on the syscall thread;
// created and deleted by the widget under the message-poll lock.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"

class cParametricWidget;

class cHPFWidgetDriver : public cNetObject
{
public:
    static constexpr UWORD kBypassMethod = 0x1000;
    static constexpr UWORD kFreqMethod = 0x1001;
    static constexpr UWORD kTypeMethod = 0x1002;

    cHPFWidgetDriver(const char* name, cParametricWidget* widget);
    ~cHPFWidgetDriver() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    // Sends the type, then the frequency.
    void ReSend();
    void SendFreqMessage();
    void SendHPFTypeMessage();
    void NewFreq(cJVNetMessage& message);
    void NewType(cJVNetMessage& message);

private:
    cParametricWidget* const mWidget;
    UWORD mFreq = 0;
    int mHPFType = 0;
    cJVNetMessage mMessage;
};
