#pragma once

// An insert patched to a dynamics unit: the unit's logo, and its bypass state
// followed from the unit's client so the page can grey the logo. The channel
// and the client belong to the channel manager and the dynamics rack. GUI
// thread only.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/qml/InsertInfo.h"

#include <QPointer>

class cDynamicsUnitClient;

class cDynamicsInsertInfo : public cInsertInfo
{
    Q_OBJECT
    Q_PROPERTY(bool bypassed READ GetBypassed WRITE BypassedChanged NOTIFY bypassedChanged)
public:
    cDynamicsInsertInfo(cChannel* channel, cChannel::eInsertPoint point, QObject* parent);

    bool GetBypassed() const { return mBypassed; }
    // The client that feeds the channel's insert return, or null.
    static cDynamicsUnitClient* FeedingClient(const cChannel* channel, cChannel::eInsertPoint point);

public slots:
    void Update() override;
    void BypassedChanged(bool Bypassed);

signals:
    void bypassedChanged();

private:
    QPointer<cChannel> mChannel;
    const cChannel::eInsertPoint mInsertPoint;
    bool mBypassed = false;
};
