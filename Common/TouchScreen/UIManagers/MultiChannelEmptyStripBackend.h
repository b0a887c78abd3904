#pragma once

// The back end of a strip with nothing to show (no channel, a MIDI strip, an unused key): no
// channel, no drivers, no links. The channel strip manager keeps one for every such strip; a MIDI
// key gets one of its own. QML engine thread; no lock.
#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEnd.h"

class cMultiChannelEmptyStripBackend : public cMultiChannelStripBackEnd
{
    Q_OBJECT
public:
    explicit cMultiChannelEmptyStripBackend(QObject* parent = nullptr);

    eStripType GetStripType() const override { return Empty; }
    cChannel* GetChannel() const override { return nullptr; }
    void CreateRemoveAllAssignments(bool, bool) override {}
    void DestroyDrivers() override {}
};
