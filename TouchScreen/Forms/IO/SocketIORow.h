#pragma once

// An input socket as a row of the tie-line matrix, where sockets feed sockets: mono, shown, red,
// assigned while the socket feeds a tie line. GUI thread; the socket outlives the row, which its
// maker owns.
#include "TouchScreen/Forms/IO/IORow.h"

#include <QPointer>

class cSocketIORow : public cIORow
{
    Q_OBJECT
    Q_PROPERTY(int SocketIndex READ SocketIndex CONSTANT)
public:
    explicit cSocketIORow(cSocket* socket, QObject* parent = nullptr);

    QString name() const override;
    QString ShortName() const override;
    bool Stereo() const override { return false; }
    bool LeftHandSide() const override { return true; }
    QColor colour() const override { return QColor(255, 0, 0, 255); }
    bool Visible() const override { return true; }
    eAudioSourceType SourceType() const override { return eAudioSourceType(0); }
    int SourceNumber() const override { return SocketIndex(); }
    bool Assigned() const override;
    QObject* raw() const override;
    ePatchScreenGroupings Grouping() const override { return PATCH_GROUP_SOCKET_SOURCE; }
    cSocket* lookupAssignment() const override { return nullptr; }
    QString AssignmentString() const override { return QString(); }

    int SocketIndex() const;
    cSocket* Socket() const { return mSocket; }

private:
    QPointer<cSocket> mSocket;
};
