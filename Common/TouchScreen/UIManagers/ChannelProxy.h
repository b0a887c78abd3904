#pragma once

// A handle on one channel strip as the mixer configuration names it (mono group 3, stereo aux 1,
// DCA 12) rather than on one of the fixed channel objects: a configuration change can move the
// strip to another channel or remove it, and the proxy follows, forwarding its channel's name
// and patching signals. Made by its cChannelProxyList, which owns it; it lives on the GUI thread
// (moved there at once when a renewal on the message thread makes it) and is resolved only at
// construction or inside a configuration delivery. Its signals from the message thread reach
// GUI receivers queued. No lock: the channel pointer alone is read across threads, atomically.
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QObject>
#include <QString>

#include <atomic>

class cChannel;
class cChannelManager;
class cSocket;

class cChannelProxy : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
public:
    cChannelProxy(sChannelStripKey key, cChannelManager* manager, const sMixerConfigurationSettings& config,
                  QObject* parent = nullptr);

    const sChannelStripKey& GetKey() const { return mKey; }
    // Null while no channel carries the key.
    cChannel* GetChannel() const { return mChannel.load(); }

    // The channel's name; empty without a channel.
    QString name() const;
    // "<type name> <key number>" counting from 0, whatever the user has named the strip; an input
    // is "Input" mono or stereo. Empty without a channel.
    QString GetConsistentUniqueName() const;
    bool IsValid() const;
    bool IsLeftHandSide() const;
    bool IsStereo() const;
    cSocket* GetPreampSocket() const;
    cChannel* GetPairedChannel() const;
    UBYTE GetChannelNumber() const;
    // False while the channel carries a key other than the proxy's.
    bool IsConsistent() const;

    // Lets go of the channel for good, announcing nothing: for a proxy its list no longer has.
    void Detach();

public slots:
    // Resolves the channel again under MixerConfig; announces only a new channel.
    void MixerConfigChanged(sMixerConfigurationSettings MixerConfig);

signals:
    void nameChanged(QString Name);
    void ReceivePointUpdated();
    void HasPreampChanged();

private:
    cChannel* Resolve(const sMixerConfigurationSettings& config) const;
    // The partner whose patching signals are forwarded too: a stereo mix's other leg, else null.
    static cChannel* ForwardedPartner(cChannel* channel);
    void ConnectPartner(cChannel* partner);
    void DisconnectPartner();
    void DisconnectChannel();

    const sChannelStripKey mKey;
    cChannelManager* const mManager;
    std::atomic<cChannel*> mChannel{nullptr};
    // The partner connected last, so that exactly that one is cut, even once the pair has split.
    cChannel* mConnectedPartner = nullptr;
};
