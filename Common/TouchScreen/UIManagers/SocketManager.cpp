#include "Common/TouchScreen/UIManagers/SocketManager.h"

#include "Common/KessrinStatusManager.h"
#include "JVNet/Core/Trace.h"

cSocket::cSocket(eSocketLocation location, eDirection direction, int index, QObject* parent)
    : QObject(parent), mLocation(location), mDirection(direction), mIndex(index)
{
}

void cSocket::KessrinDeviceChanged(bool present, int cardId)
{
    const bool known = cardId >= 0 && (cardId < cKessrinStatusManager::kNumberOfCardDescriptions ||
                                       cardId == cKessrinStatusManager::kDualMasterCard ||
                                       cardId == cKessrinStatusManager::kQuarvelIOCard);
    if (!known)
    {
        DEBUG_ERR_TRACE("Unrecognised Kessrin card ID: 0x%02X", unsigned(cardId));
    }
    mCardId = known ? cardId : 0;
    mExists = present && mCardId != 0;
    emit kessrinDeviceChanged();
}

cSocketManager::cSocketManager(QObject* parent) : QObject(parent) {}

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
