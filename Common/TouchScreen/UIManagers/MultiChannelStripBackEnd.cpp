#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEnd.h"

#include "Common/TouchScreen/UIManagers/Channel.h"

#include <QQmlEngine>

#include <cstdio>

cMultiChannelStripBackEnd::cMultiChannelStripBackEnd(QObject* parent) : QObject(parent)
{
    // Its handles own it: QML, which gets it without a parent from getStripForChannel, would
    // otherwise take it over and collect it under them.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

cMultiChannelStripBackEnd::~cMultiChannelStripBackEnd() = default;

void cMultiChannelStripBackEnd::Connect()
{
    if (mConnectionCount == 0)
    {
        CreateRemoveAllAssignments(false, false);
    }
    ++mConnectionCount;
}

void cMultiChannelStripBackEnd::Disconnect()
{
    --mConnectionCount;
    if (mConnectionCount == 0)
    {
        emit unused();
    }
}

void cMultiChannelStripBackEnd::PrintNetObjectName(char* buffer, cChannel* channel, const char* suffix)
{
    const sChannelStripKey key = channel != nullptr ? channel->GetKey() : sChannelStripKey();
    const int type = int(key.mChannelStripType);
    const int number = int(key.mChannelStripTypeNumber);
    std::snprintf(buffer, kNetObjectNameLength, "MultiChannel %d,%d %s", type, number,
                  suffix != nullptr ? suffix : "");
}
