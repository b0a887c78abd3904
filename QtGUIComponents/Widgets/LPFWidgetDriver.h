#pragma once

// The net object that ties the LPF band of a parametric EQ graph to the
// engine: bypass in, frequency both ways, with a copy that keeps an engine
// value from being echoed. Messages and ticks on the syscall thread; created
// and deleted by the widget under the message-poll lock.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"

class cParametricWidget;

class cLPFWidgetDriver : public cNetObject
{
public:
    static constexpr UWORD kBypassMethod = 0x1000;
    static constexpr UWORD kFreqMethod = 0x1001;

    cLPFWidgetDriver(const char* name, cParametricWidget* widget);
    ~cLPFWidgetDriver() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void ReSend();
    void SendFreqMessage();
    void NewFreq(cJVNetMessage& message);

private:
    cParametricWidget* const mWidget;
    UWORD mFreq = 0;
    cJVNetMessage mMessage;
};
