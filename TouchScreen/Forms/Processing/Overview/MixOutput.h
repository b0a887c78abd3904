#pragma once

// One leg of a mix output that can feed a patch point: its kind (audio source
// type), number, side and the channel now behind it, with the send point it
// patches from. Held by its mix output model; GUI thread.
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QPointer>
#include <QString>

class cAudioSendPoint;
class cChannel;

class cMixOutput : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString reallyShortNameMono READ GetReallyShortNameMono CONSTANT)
    Q_PROPERTY(QString reallyShortNameStereo READ GetReallyShortNameStereo CONSTANT)
    Q_PROPERTY(cAudioSendPoint* audioSendPoint READ GetAudioSendPoint NOTIFY channelChanged)
    Q_PROPERTY(cChannel* channel READ GetChannel NOTIFY channelChanged)
public:
    // side: 0 left, 1 right, 2 the main's third leg; type: an eAudioSourceType.
    cMixOutput(UBYTE side, QObject* parent, UBYTE number, bool stereo, UBYTE type);

    QString GetReallyShortNameMono() const;
    QString GetReallyShortNameStereo() const;
    cAudioSendPoint* GetAudioSendPoint() const { return mSendPoint; }
    cChannel* GetChannel() const { return mChannel; }
    UBYTE GetNumber() const { return mNumber; }
    UBYTE GetSide() const { return mSide; }
    bool IsStereo() const { return mStereo; }
    UBYTE GetType() const { return mType; }

    // The PAFL object behind a PAFL output is valid; false for every other kind.
    Q_INVOKABLE bool isPAFLValid() const;

    // A new channel (or none): the send point is worked out again and channelChanged told.
    void SetChannel(cChannel* channel);
    void UpdateAudioSendPoint();

signals:
    void channelChanged();

private:
    QPointer<cChannel> mChannel;
    cAudioSendPoint* mSendPoint = nullptr;
    const UBYTE mNumber;
    const UBYTE mSide;
    const bool mStereo;
    const UBYTE mType;
};
