#pragma once

// The processing overview's strip of one mix output (group, aux, main, matrix): EQ, GEQ,
// compressor, routing and meters.
// Its drivers and their links are still to come; in this form it keeps the link state only.
// Made by the counted handle on the QML engine thread and used there; no lock.
#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEnd.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelStripLinks.h"

class cMultiChannelMixOutputStripBackEnd : public cMultiChannelStripBackEnd
{
    Q_OBJECT
public:
    explicit cMultiChannelMixOutputStripBackEnd(cChannel* channel, QObject* parent = nullptr);

    eStripType GetStripType() const override { return MixOutput; }
    cChannel* GetChannel() const override { return mChannel; }
    void CreateRemoveAllAssignments(bool remove, bool partial) override;
    void DestroyDrivers() override;
    // Whether the mix's graphic EQ runs as the 12-band PEQ; false until its type driver comes.
    bool IsUsingNEQ12() const override { return false; }
    bool AreAssignmentsMade() const { return mLinks.mMade; }
    int GetTimesAssignmentsMade() const { return mLinks.mTimesMade; }
    bool AreDriversDestroyed() const { return mLinks.mDriversDestroyed; }

private:
    cChannel* const mChannel;
    sMultiChannelStripLinks mLinks;
};
