#pragma once

// The touch screen's mirror of the two PAFL buses' target mixes, which the
// engine keeps in "Main PAFL Gains" parameters 0 and 1: the PAFL setup page
// reads the targets here, posts a new one through PostTargetPAFLMixChannel
// and hears of changes through TargetPAFLMixChannelChanged. Messages arrive
// on the syscall thread, which only emits the private signal; the queued
// connection stores the targets on the GUI thread, where they are read. A
// post only queues a message to this object. So the targets are touched on
// the GUI thread alone and need no lock. The owner calls DestroyDrivers
// (under the message-poll lock) before deleting it.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/ChannelStripKeyMetaType.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <string>

class cUITargetPAFLMixChannelControl : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr const char* kName = "PAFL Form TargetPAFLMixChannelControl";
    static constexpr const char* kEngineObjectName = "Main PAFL Gains";
    static constexpr UWORD kNumberOfParameters = 2;
    static constexpr UWORD PAFL_0_TARGET = 0x1000;
    static constexpr UWORD PAFL_1_TARGET = 0x1001;
    static constexpr UBYTE kNumberOfPAFLs = 2;

    // GUI thread, under the message-poll lock; queues the links to the engine object.
    cUITargetPAFLMixChannelControl(QObject* parent, const char* name);
    ~cUITargetPAFLMixChannelControl() override;

    // enginePrefix: the stage-box discovery object's prefix; the other form reads it from the discovery.
    void CreateLinks();
    void CreateLinks(const std::string& enginePrefix);
    void DestroyDrivers();

    // GUI thread.
    sChannelStripKey GetTargetPAFLMixChannel(UBYTE paflNumber) const;
    void PostTargetPAFLMixChannel(UBYTE paflNumber, sChannelStripKey target);

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;

signals:
    void PrivateTargetPAFLMixChannelUpdated(UBYTE paflNumber, sChannelStripKey target);
    void TargetPAFLMixChannelChanged(UBYTE paflNumber);

public slots:
    void SetTargetPAFLMixChannel(UBYTE paflNumber, sChannelStripKey target);

private:
    sChannelStripKey mTargets[kNumberOfPAFLs];
};
