#pragma once

// One control of the advanced controller page's picture: the colour it is filled with and the two
// short lines that describe its function, and, for a rotary or fader, the channel it works on,
// whose colour it then follows. GUI thread; owned by its strip (Qt parent).
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelStripKeyMetaType.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

class cColourAndTextObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor colour READ GetColour NOTIFY ColourChanged)
    Q_PROPERTY(QString text1 READ GetText1 NOTIFY Text1Changed)
    Q_PROPERTY(QString text2 READ GetText2 NOTIFY Text2Changed)
    Q_PROPERTY(cChannel* channel READ GetChannel NOTIFY channelChanged)
    Q_PROPERTY(cChannel* mixChannel READ GetMixChannel NOTIFY channelChanged)
public:
    explicit cColourAndTextObject(QObject* parent);

    QColor GetColour() const { return mColour; }
    const QString& GetText1() const { return mText1; }
    const QString& GetText2() const { return mText2; }
    cChannel* GetChannel() const { return mChannel; }
    cChannel* GetMixChannel() const { return mMixChannel; }
    sChannelStripKey GetKey() const { return mKey; }

    // Each signals only when the value changes.
    void SetText1(const QString& text);
    void SetText2(const QString& text);
    // Follows the channel's colour from now on (transparent without one); no channel detaches.
    void ConnectToChannel(cChannel* channel, sChannelStripKey key, cChannel* mixChannel);

public slots:
    void SetColour(QColor colour);

signals:
    void ColourChanged();
    void Text1Changed();
    void Text2Changed();
    void channelChanged();

private:
    QColor mColour = Qt::transparent;
    QString mText1;
    QString mText2;
    QPointer<cChannel> mChannel;
    QPointer<cChannel> mMixChannel;
    sChannelStripKey mKey;
    QMetaObject::Connection mColourConnection;
};
