#pragma once

// The touch screen's carrier of an input channel's processing order, the
// parametric EQ before the compressor (true, "PEQ / Comp") or after it
// (false, "Comp / PEQ"): parameter 0 is the current channel's order, parameter
// 1 the order for every input channel at once. Its creator names it and owns
// it, on the GUI thread under the message-poll lock; messages arrive on the
// syscall thread, and the stored order changes only on the GUI thread.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>

class cJVNetMessage;

class cProcessingOrderingNetObject : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(bool channelPEQComp READ GetChannelPEQComp WRITE setChannelPEQComp NOTIFY PEQCompOrderingChanged)
public:
    static constexpr UWORD kNumberOfParameters = 2;
    static constexpr UWORD kChannelMethod = 0x1000;
    static constexpr UWORD kGlobalMethod = 0x1001;

    cProcessingOrderingNetObject(const char* name, QObject* parent);
    ~cProcessingOrderingNetObject() override;

    // Caller holds the message-poll lock.
    void DestroyDrivers();
    // GUI thread.
    bool GetChannelPEQComp() const { return mChannelPEQComp; }
    // Any thread: a message to this object, through the queue.
    void SendUsAMessage(UWORD method, bool peqFirst);

    void EntrypointMessage(cJVNetMessage& message) override;

public slots:
    void setChannelPEQComp(bool peqFirst);
    void setGlobalPEQComp(bool peqFirst);
    void NetworkStoreChannelPEQComp(bool peqFirst);

signals:
    void PEQCompOrderingChanged(bool peqFirst);
    void NetworkPEQCompOrderingChanged(bool peqFirst);

private:
    bool mChannelPEQComp = true;
};
