#pragma once

// An insert patched to I/O sockets: where its send goes and where its return
// comes from (a local socket, an I/O port, the Ulvrin port), as texts, images
// and port numbers. A send and return on different places, or the two legs of
// a stereo send on different places, are shown together with a "!". The
// channel belongs to the channel manager; the driver makes this info afresh on
// every patch change. GUI thread only.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/qml/InsertInfo.h"

#include <QPointer>
#include <QString>

class cAudioSendPoint;

class cSocketInsertInfo : public cInsertInfo
{
    Q_OBJECT
    Q_PROPERTY(QString ioPortNumber READ GetIOPortNumber NOTIFY ioPortNumberChanged)
    Q_PROPERTY(QString sendIOPortNumber READ GetSendIOPortNumber NOTIFY sendIOPortNumberChanged)
    Q_PROPERTY(QString sendImageSource READ GetSendImageSource WRITE setSendImageSource NOTIFY sendImageSourceChanged)
public:
    cSocketInsertInfo(cChannel* channel, cChannel::eInsertPoint point, QObject* parent);

    QString GetIOPortNumber() const { return mIOPortNumber; }
    QString GetSendIOPortNumber() const { return mSendIOPortNumber; }
    QString GetSendImageSource() const { return mSendImageSource; }

    // The columns of the location table, by cSocket::eSocketLocation; empty for any other value.
    static QString GetShortLocationDescription(int location);
    static QString GetImageSourceForLocation(int location, bool send);
    static QString GetIOPortNumber(int location);
    // The location of the socket a send point feeds first, or of the socket that owns a send
    // point; cSocket::NO_LOCATION when there is none.
    static int FedSocketLocation(const cAudioSendPoint* send);
    static int OwningSocketLocation(const cAudioSendPoint* source);

public slots:
    void Update() override;
    void setSendImageSource(const QString& ImageSource);

signals:
    void ioPortNumberChanged(QString IOPortNumber);
    void sendIOPortNumberChanged(QString SendIOPortNumber);
    void sendImageSourceChanged(QString ImageSource);

private:
    void SetIOPortNumber(const QString& number);
    void SetSendIOPortNumber(const QString& number);

    QPointer<cChannel> mChannel;
    const cChannel::eInsertPoint mInsertPoint;
    QString mIOPortNumber;
    QString mSendIOPortNumber;
    QString mSendImageSource;
};
