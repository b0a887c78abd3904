#pragma once

// One channel slot of one automatic mic mixer on the QML input-assign view: the input channel the
// touch screen's AMM manager holds there, or none (always none for a slot outside the mixer's
// share of the current count). Assigning goes to the manager, and the strip
// shows what the manager then holds, so a refused assignment is never shown as made. GUI thread;
// owned by its mixer's strips; no lock.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QPointer>

class cAMMStrip : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ GetChannel NOTIFY channelChanged)
    Q_PROPERTY(int ammNumber READ GetAMMNumber CONSTANT)
    Q_PROPERTY(int slot READ GetSlot CONSTANT)
public:
    cAMMStrip(int amm, int slot, cUIAutoMicMixerManager* manager, QObject* parent);

    cChannel* GetChannel() const { return mChannel; }
    int GetAMMNumber() const { return mAMM; }
    int GetSlot() const { return mSlot; }
    // Takes the slot's channel from the manager again; channelChanged when it differs.
    void Refresh();

signals:
    void channelChanged();

public slots:
    // A visible mono input channel goes into the slot; anything else is refused with a trace.
    // True when the slot holds the channel afterwards.
    bool setChannel(cChannel* channel);
    // Empties the slot; true when it is empty afterwards.
    bool setSpacer();

private:
    bool Assign(sChannelStripKey key);
    // The slot lies within its mixer's share of the manager's current count.
    bool InShare() const;
    cChannel* LookUp() const;

    const int mAMM;
    const int mSlot;
    QPointer<cUIAutoMicMixerManager> mManager;
    QPointer<cChannel> mChannel;
};
