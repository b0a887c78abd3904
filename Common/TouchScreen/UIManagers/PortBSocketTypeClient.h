#pragma once

// The touch screen's copy of the socket types of one port-B slot's 128 input
// channels, as the surface reports them ("Surface Port B Plus Socket Type,
// %02d"). A message arrives on the message thread and is only handed over by
// a queued signal; the table is written and read on the GUI thread. Made and
// owned by the port-B socket-type client manager, on the GUI thread under the
// message-poll lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <array>

class cPortBSocketTypeClient : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr UWORD kNumberOfChannels = 128;

    cPortBSocketTypeClient(const char* name, UBYTE port);
    ~cPortBSocketTypeClient() override;

    // Message thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    void DestroyDrivers();

    UBYTE GetPort() const { return mPort; }
    // GUI thread; the caller keeps the channel below 128.
    UBYTE GetInputSocketType(UBYTE channel) const { return mSocketTypes[channel]; }

signals:
    void InputSocketTypeChangedInternal(UBYTE PortNumber, UBYTE ChannelNumber, UBYTE SocketType);
    void InputSocketTypeChanged(UBYTE PortNumber, UBYTE ChannelNumber, UBYTE SocketType);

private slots:
    void InputSocketTypeChangedInternalSlot(UBYTE PortNumber, UBYTE ChannelNumber, UBYTE SocketType);

private:
    const UBYTE mPort;
    std::array<UBYTE, kNumberOfChannels> mSocketTypes{};
};
