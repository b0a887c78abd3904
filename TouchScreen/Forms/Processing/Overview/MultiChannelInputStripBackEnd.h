#pragma once

// The processing overview's strip of one input channel: preamp, gate, filters, EQ, inserts,
// compressor, pan and meters.
// Its drivers and their links are still to come; in this form it keeps the link state only.
// Made by the counted handle on the QML engine thread and used there; no lock.
#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEnd.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelStripLinks.h"

class cMultiChannelInputStripBackEnd : public cMultiChannelStripBackEnd
{
    Q_OBJECT
public:
    explicit cMultiChannelInputStripBackEnd(cChannel* channel, QObject* parent = nullptr);

    eStripType GetStripType() const override { return Input; }
    cChannel* GetChannel() const override { return mChannel; }
    void CreateRemoveAllAssignments(bool remove, bool partial) override;
    void DestroyDrivers() override;
    // The links follow the new input configuration: removed, then made again.
    void InputConfigurationChanged() override;
    bool AreAssignmentsMade() const { return mLinks.mMade; }
    int GetTimesAssignmentsMade() const { return mLinks.mTimesMade; }
    bool AreDriversDestroyed() const { return mLinks.mDriversDestroyed; }

private:
    cChannel* const mChannel;
    sMultiChannelStripLinks mLinks;
};
