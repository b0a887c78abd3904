#pragma once

// One fader strip of a layer of a bank, for the processing overview: its place in the layer and the
// back end of the channel strip assigned to it, held by a counted handle so that strips showing the
// same key share one back end. Qt child of its layer model; GUI thread (the QML engine thread)
// only; no lock.
#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEndPtr.h"

#include <QObject>

class cChannelStrip : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int stripIndex READ GetStripIndex CONSTANT)
    Q_PROPERTY(cMultiChannelStripBackEnd* channelBackend READ GetChannelBackend NOTIFY channelBackendChanged)
public:
    cChannelStrip(int stripIndex, cMultiChannelStripBackEndPtr backEnd, QObject* parent);
    ~cChannelStrip() override;

    int GetStripIndex() const { return mStripIndex; }
    cMultiChannelStripBackEnd* GetChannelBackend() const { return mBackEnd.Get(); }
    const cMultiChannelStripBackEndPtr& GetHandle() const { return mBackEnd; }

public slots:
    // Takes the handle's back end when it is another one, and says so; the one held before goes
    // when the call ends.
    void SetChannelBackend(cMultiChannelStripBackEndPtr ChannelBackend);

signals:
    void channelBackendChanged(cMultiChannelStripBackEndPtr ChannelBackend);

private:
    const int mStripIndex;
    cMultiChannelStripBackEndPtr mBackEnd;
};
