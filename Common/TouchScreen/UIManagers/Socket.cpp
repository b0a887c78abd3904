#include "Common/TouchScreen/UIManagers/Socket.h"

#include "Common/KessrinStatusManager.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

namespace
{
struct sPreampNames
{
    cSocket::eSocketLocation mLocation;
    UWORD mCount;
    const char* mFormat;
};
// The engine's names of its analogue inputs, by location; USB sockets have no preamp.
constexpr sPreampNames kPreampNames[] = {
    {cSocket::LOCAL, cSocket::kNumberOfLocalPreamps, "StageBox Analogue Input, Number %02d"},
    {cSocket::IO_PORT_1, cSocket::kNumberOfPortPreamps, "StageBox Port B Analogue Input, Slot 1, Number %02d"},
    {cSocket::IO_PORT_2, cSocket::kNumberOfPortPreamps, "StageBox Port B Analogue Input, Slot 2 Number %02d"},
    {cSocket::PZ_PORT, cSocket::kNumberOfPortPreamps, "StageBox PZ Analogue Input, Number %02d"},
};
} // namespace

std::string cSocket::PreampName(const std::string& stageBoxPrefix, eSocketLocation location, UWORD number)
{
    for (const sPreampNames& row : kPreampNames)
    {
        if (row.mLocation == location && number < row.mCount)
        {
            char name[64];
            std::snprintf(name, sizeof(name), row.mFormat, number + 1);
            return stageBoxPrefix + name;
        }
    }
    return std::string();
}

cSocket::eSocketLocation cSocket::IOPortToLocation(int port)
{
    switch (port)
    {
    case 0:
        return SOCKET_LOCATION_IO_PORT_1;
    case 1:
        return SOCKET_LOCATION_IO_PORT_2;
    case 2:
        return SOCKET_LOCATION_VIRTUAL_SOUNDCHECK;
    default:
        return NO_LOCATION;
    }
}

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

void cSocket::setExists(bool exists)
{
    if (exists != mExists)
    {
        mExists = exists;
        emit existsChanged(exists);
    }
}

void cSocket::SetInputSocketType(UBYTE type)
{
    if (type != mInputSocketType)
    {
        mInputSocketType = type;
        emit HasPreampChanged();
    }
}
