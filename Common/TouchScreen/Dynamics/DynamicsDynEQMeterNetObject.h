#pragma once

// The live gain of the four dynamic-EQ bands of a dynamics unit, linked by the control form to the
// metering repeater's band meters (methods 0x100 to 0x103, a signed word in 1/256 dB less 18 dB).
// Messages arrive on the syscall thread, which stores each value atomically and asks the graph
// for a repaint at most once per four messages, and only after a change; the GUI thread reads
// the values when it paints. Owned by its graph, which makes and deletes it on the GUI thread
// under the message-poll lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <atomic>

class QWidget;

class cDynamicsDynEQMeterNetObject : public cNetObject
{
public:
    static constexpr UWORD kFirstMeterMethod = 0x100;
    static constexpr UBYTE kBands = 4;
    // The engine sends the band's gain less 18 dB.
    static constexpr SWORD kWireOffset = 4608;
    static constexpr UBYTE kMessagesPerRepaint = 4;

    // graph may be null (a test, the fuzz target): nothing is repainted then.
    cDynamicsDynEQMeterNetObject(const char* name, QWidget* graph);
    ~cDynamicsDynEQMeterNetObject() override;

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    // Any thread: the band's gain in 1/256 dB; 0 for a band above 3.
    SWORD GetMeterValue(unsigned char band) const;
    // Repaints asked for so far; any thread.
    unsigned GetRepaintRequests() const { return mRepaintRequests.load(); }

private:
    QWidget* const mGraph;
    std::atomic<SWORD> mMeterValues[kBands] = {};
    // Syscall thread only.
    UBYTE mMessageCount = 0;
    bool mChanged = false;
    std::atomic<unsigned> mRepaintRequests{0};
};
