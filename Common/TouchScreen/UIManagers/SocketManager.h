#pragma once

// The touch screen's sockets, as far as the expander status, the option
// cards and the port-B socket types need them yet: the sockets of each
// location and direction, the I/O ports sized to their cards, and the port-B
// input socket types taken from the surface. The socket pages' models come
// with those pages. A manager made with I/O port sockets builds them and the
// port-B socket-type clients at once; one made without starts empty, for
// callers that add their own sockets. Created, read and changed on the GUI
// thread only; DestroyDrivers before it is deleted.
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "JVNet/Core/Types.h"

#include <QList>
#include <QObject>

#include <map>
#include <memory>
#include <utility>

class cPortBSocketTypeClientManager;

class cSocketManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSocketsPerIOPort = 128;

    explicit cSocketManager(QObject* parent = nullptr, int socketsPerIOPort = 0);
    ~cSocketManager() override;

    // Makes count sockets of a location and direction (inputs for locations 1 to 5 and 7, outputs for
    // 1 to 6); other pairs are traced and get none.
    void AddSockets(cSocket::eSocketLocation location, cSocket::eDirection direction, int count);
    // The sockets of one location and direction in row order; empty for any other location, and
    // traced as "Invalid direction" for a direction other than 0 or 1.
    QList<cSocket*> GetSockets(cSocket::eSocketLocation location, cSocket::eDirection direction) const;
    QList<cSocket*> GetInputSockets(cSocket::eSocketLocation location) const;

    // Port 0 or 1 (or 2, the virtual sound-check inputs): the sockets from firstSocket on, as many as
    // the counts, exist and the others not; AES marks those that exist. Any other port does nothing.
    void SetIOPortSizeAndAES(int port, int numberOfInputs, int numberOfOutputs, int firstSocket, bool aes);
    cPortBSocketTypeClientManager* GetPortBSocketTypeClientManager() const { return mPortBSocketTypes.get(); }

    void DestroyDrivers();

public slots:
    // Port 0 or 1; another port, or a channel beyond the port's sockets, is ignored.
    void InputSocketTypeChanged(UBYTE PortNumber, UBYTE ChannelNumber, UBYTE SocketType);

private:
    static bool HasSockets(cSocket::eSocketLocation location, cSocket::eDirection direction);
    static void SizeSockets(const QList<cSocket*>& sockets, int count, int first, bool aes);

    std::map<std::pair<int, int>, QList<cSocket*>> mSockets;
    std::unique_ptr<cPortBSocketTypeClientManager> mPortBSocketTypes;
};
