#pragma once

// One strip slot of a bank's layer, for the pages: the channel strip key on
// it and that strip's touch-screen channel. Its slots are the page's way of
// assigning a strip (each an assignment task of the bank switcher manager);
// the manager brings it to the surface's reports. Lives on the GUI thread;
// the manager writes it from the message thread too, so key and channel are
// atomic. Owned by its layer.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelStripKeyMetaType.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <atomic>

class cUIBankSwitcherManager;

class cStrip : public QObject
{
    Q_OBJECT
    Q_PROPERTY(sChannelStripKey key READ key WRITE writeKey NOTIFY channelChanged)
    Q_PROPERTY(cChannel* channel READ channel WRITE writeChannel NOTIFY channelChanged)
public:
    cStrip(eBank bank, UBYTE layer, UBYTE strip, QObject* parent);
    ~cStrip() override;

    sChannelStripKey key() const { return Unpacked(mKey.load()); }
    cChannel* channel() const { return mChannel.load(); }
    // The property writes: stored as given, no look-up and no task.
    void writeKey(sChannelStripKey Key);
    void writeChannel(cChannel* Channel);

    // A strip setting from the surface: no task. Emits channelChanged when the channel changed.
    void setChannelFromNetwork(sChannelStripKey key);
    // Stores a differing key and looks its channel up, without a signal: true when the channel
    // changed and the caller owes channelChanged, once it holds no lock.
    bool StoreKey(sChannelStripKey key);
    // The owner's signal, for the caller of StoreKey.
    void EmitChannelChanged() { emit channelChanged(); }

    eBank GetBank() const { return mBank; }
    UBYTE GetLayer() const { return mLayer; }
    UBYTE GetStrip() const { return mStrip; }

public slots:
    void setChannelStripKey(sChannelStripKey NewKey);
    void setChannelStripTypeAndNumber(eChannelStripType NewType, int NewTypeNumber);
    void setChannel(cChannel* NewChannel);
    void setSpacer();
    void UpdateChannel();

signals:
    void channelChanged();

private:
    // The channel the holder's channel manager has for the key; null without one.
    static cChannel* LookUp(sChannelStripKey key);
    // Stores a channel that differs: true when it did.
    bool StoreChannel(cChannel* channel);
    cUIBankSwitcherManager* GetManager() const;

    // A key as one 64-bit word: the type in the low half, the number above it.
    static ULONGLONG Packed(sChannelStripKey key);
    static sChannelStripKey Unpacked(ULONGLONG word);

    std::atomic<ULONGLONG> mKey{0};
    std::atomic<cChannel*> mChannel{nullptr};
    eBank mBank;
    UBYTE mLayer;
    UBYTE mStrip;
};
