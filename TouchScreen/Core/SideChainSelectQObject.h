#pragma once

// The network end of a gate's or compressor's side-chain source selector: linked both ways to the
// screen's channel selector, it hears the selected channel's side-chain source (one strip key) and
// sends the one chosen on the page. Made and destroyed by the page's side-chain back end on the GUI
// thread, under the message-poll lock; messages arrive on the syscall thread, which hands the key
// to the GUI thread by queued call before NetworkSelectedSource is emitted there. No lock of its own.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/ChannelStripKeyMetaType.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>

class cJVNetMessage;

class cSideChainSelectQObject : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD kSourceParameter = 0x1000;
    // The channel selector's side-chain sources of the selected channel.
    static constexpr UWORD kCompressorSourceParameter = 0x1078;
    static constexpr UWORD kGateSourceParameter = 0x102F;
    // Strip type and strip number.
    static constexpr UWORD kSourceLength = 2;
    static constexpr const char* kNameFormat = "%s Side Chain Select";

    cSideChainSelectQObject(QObject* parent, const char* name);
    ~cSideChainSelectQObject() override;

    // GUI thread: queues the two-way link from the selector (with the stage box's prefix unless it
    // serves local objects) asking for the current source. False, with a trace, when not queued.
    bool LinkToChannelSelector(bool compressor, const char* selectorName);
    // GUI thread: queues the key to this object, which passes it to the selector.
    void SetChannel(sChannelStripKey key);
    // Unregisters; harmless twice.
    void DestroyDrivers();

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;

signals:
    void NetworkSelectedSource(sChannelStripKey key);
};
