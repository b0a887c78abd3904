#pragma once

// One row of the routing page's follow-pan setup: a mix's type name, name and
// colour, which follow the channel, with its follow and invert flags, which
// the page edits. Made by the routing page back end, which keeps its rows in a
// QQmlObjectListModel; an entry whose mix this screen does not know still gets
// a row, with no channel and so no texts, so that applying hands it back.
// GUI thread, owned by its Qt parent.
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QColor>
#include <QObject>
#include <QString>

class cChannel;

class cFollowPanSetting : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool follow READ follow WRITE setFollow NOTIFY followChanged)
    Q_PROPERTY(bool invert READ invert WRITE setInvert NOTIFY invertChanged)
    Q_PROPERTY(QString channelTypeName READ channelTypeName NOTIFY channelTypeNameChanged)
    Q_PROPERTY(QString channelName READ channelName NOTIFY channelNameChanged)
    Q_PROPERTY(QColor channelColor READ channelColor NOTIFY channelColorChanged)
public:
    cFollowPanSetting(QObject* parent, cChannel* channel, bool follow, bool invert);
    // A row for a mix with no channel here: it keeps the entry's key.
    cFollowPanSetting(QObject* parent, const sChannelStripKey& key, bool follow, bool invert);

    bool follow() const { return mFollow; }
    bool invert() const { return mInvert; }
    QString channelTypeName() const { return mChannelTypeName; }
    QString channelName() const { return mChannelName; }
    QColor channelColor() const { return mChannelColor; }
    sChannelStripKey GetChannelStripKey() const { return mKey; }

    // Each stores a different value and emits its signal; an equal one does nothing.
    void SetChannelName(const QString& name);
    void SetChannelColor(const QColor& colour);
    void SetChannelTypeName(const QString& name);

public slots:
    void setFollow(bool follow);
    void setInvert(bool invert);
    void ChannelNameChanged(QString Name, cChannel* Channel);
    void ChannelColorChanged(QColor Color);

signals:
    void followChanged();
    void invertChanged();
    void channelTypeNameChanged();
    void channelNameChanged();
    void channelColorChanged();

private:
    bool mFollow;
    bool mInvert;
    QString mChannelTypeName;
    QString mChannelName;
    QColor mChannelColor;
    sChannelStripKey mKey;
};
