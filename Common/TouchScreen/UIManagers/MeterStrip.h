#pragma once

// One strip of a custom meter view's row (QML "CustomMeterConfigStrip"): the
// touch-screen channel it shows, or none for a spacer. Owned by the row model
// that holds it, or by the page that declares it; GUI thread only. Without a
// channel look-up (a page's own strip) it shows the channel it is given.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelStripKeyMetaType.h"

#include <QObject>

#include <functional>

// The touch-screen channel of a key; null for a spacer or a key the model lacks.
using tChannelOfKey = std::function<cChannel*(sChannelStripKey)>;

class cMeterStrip : public QObject
{
    Q_OBJECT
    Q_PROPERTY(sChannelStripKey key READ GetKey NOTIFY channelChanged)
    Q_PROPERTY(cChannel* channel READ GetChannel WRITE SetChannelProperty NOTIFY channelChanged)
public:
    explicit cMeterStrip(tChannelOfKey channelOf = {}, QObject* parent = nullptr);

    // A strip without a channel has type 0, number 0.
    sChannelStripKey GetKey() const;
    cChannel* GetChannel() const { return mChannel; }
    void SetChannelProperty(cChannel* channel);

public slots:
    void setChannel(sChannelStripKey key);
    void setChannel(cChannel* channel);
    void setSpacer();

signals:
    void channelChanged();

private:
    tChannelOfKey mChannelOf;
    cChannel* mChannel = nullptr;
};
