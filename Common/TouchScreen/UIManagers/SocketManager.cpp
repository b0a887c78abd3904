#include "Common/TouchScreen/UIManagers/SocketManager.h"

#include "Common/TouchScreen/UIManagers/PortBSocketTypeClientManager.h"
#include "JVNet/Core/Trace.h"

cSocketManager::cSocketManager(QObject* parent, int socketsPerIOPort) : QObject(parent)
{
    if (socketsPerIOPort <= 0)
    {
        return;
    }
    for (cSocket::eSocketLocation location : {cSocket::SOCKET_LOCATION_IO_PORT_1, cSocket::SOCKET_LOCATION_IO_PORT_2})
    {
        AddSockets(location, cSocket::DIRECTION_INPUT, socketsPerIOPort);
        AddSockets(location, cSocket::DIRECTION_OUTPUT, socketsPerIOPort);
    }
    mPortBSocketTypes = std::make_unique<cPortBSocketTypeClientManager>();
    connect(mPortBSocketTypes.get(), &cPortBSocketTypeClientManager::InputSocketTypeChanged, this,
            &cSocketManager::InputSocketTypeChanged);
}

cSocketManager::~cSocketManager() = default;

void cSocketManager::DestroyDrivers()
{
    if (mPortBSocketTypes != nullptr)
    {
        mPortBSocketTypes->DestroyDrivers();
    }
}

bool cSocketManager::HasSockets(cSocket::eSocketLocation location, cSocket::eDirection direction)
{
    if (direction == cSocket::DIRECTION_INPUT)
    {
        return (location >= 1 && location <= 5) || location == 7;
    }
    return location >= 1 && location <= 6;
}

void cSocketManager::AddSockets(cSocket::eSocketLocation location, cSocket::eDirection direction, int count)
{
    if ((direction != cSocket::DIRECTION_INPUT && direction != cSocket::DIRECTION_OUTPUT) ||
        !HasSockets(location, direction))
    {
        DEBUG_ERR_TRACE("No sockets of location %d, direction %d", int(location), int(direction));
        return;
    }
    QList<cSocket*>& sockets = mSockets[{int(location), int(direction)}];
    for (int socket = 0; socket < count; ++socket)
    {
        sockets.append(new cSocket(location, direction, sockets.size(), this));
    }
}

QList<cSocket*> cSocketManager::GetSockets(cSocket::eSocketLocation location, cSocket::eDirection direction) const
{
    if (direction != cSocket::DIRECTION_INPUT && direction != cSocket::DIRECTION_OUTPUT)
    {
        DEBUG_ERR_TRACE("Invalid direction");
        return {};
    }
    const auto found = mSockets.find({int(location), int(direction)});
    return found != mSockets.end() ? found->second : QList<cSocket*>();
}

QList<cSocket*> cSocketManager::GetInputSockets(cSocket::eSocketLocation location) const
{
    return GetSockets(location, cSocket::DIRECTION_INPUT);
}

void cSocketManager::SizeSockets(const QList<cSocket*>& sockets, int count, int first, bool aes)
{
    for (cSocket* socket : sockets)
    {
        const bool exists = socket->GetIndex() >= first && socket->GetIndex() < first + count;
        socket->setExists(exists);
        if (exists && aes)
        {
            socket->SetAES(true);
        }
    }
}

void cSocketManager::SetIOPortSizeAndAES(int port, int numberOfInputs, int numberOfOutputs, int firstSocket, bool aes)
{
    const cSocket::eSocketLocation location = cSocket::IOPortToLocation(port);
    if (location == cSocket::NO_LOCATION)
    {
        return;
    }
    SizeSockets(GetSockets(location, cSocket::DIRECTION_INPUT), numberOfInputs, firstSocket, aes);
    if (location != cSocket::SOCKET_LOCATION_VIRTUAL_SOUNDCHECK)
    {
        SizeSockets(GetSockets(location, cSocket::DIRECTION_OUTPUT), numberOfOutputs, firstSocket, aes);
    }
}

void cSocketManager::InputSocketTypeChanged(UBYTE port, UBYTE channel, UBYTE type)
{
    if (port > 1)
    {
        return;
    }
    const QList<cSocket*> sockets = GetInputSockets(cSocket::IOPortToLocation(port));
    if (channel < sockets.size())
    {
        sockets[channel]->SetInputSocketType(type);
    }
}
