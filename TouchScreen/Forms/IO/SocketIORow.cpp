/*
 * Answers for a row out of its socket through a guarded pointer: once the socket is destroyed the
 * row has no name, is unassigned and falls back to index 0, short name "1".
 */
#include "TouchScreen/Forms/IO/SocketIORow.h"

#include "Common/TouchScreen/UIManagers/Socket.h"

cSocketIORow::cSocketIORow(cSocket* socket, QObject* parent) : cIORow(parent), mSocket(socket) {}

QString cSocketIORow::name() const
{
    return mSocket != nullptr ? mSocket->GetName() : QString();
}

QString cSocketIORow::ShortName() const
{
    return QStringLiteral("%1").arg(SocketIndex() + 1);
}

bool cSocketIORow::Assigned() const
{
    return mSocket != nullptr && mSocket->TieLineAssigned();
}

QObject* cSocketIORow::raw() const
{
    return mSocket;
}

int cSocketIORow::SocketIndex() const
{
    return mSocket != nullptr ? mSocket->GetSocketIndex() : 0;
}
