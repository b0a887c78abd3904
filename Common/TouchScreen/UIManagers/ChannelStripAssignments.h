#pragma once

// One bank's table of channel strip keys: six layers by the bank's strips,
// every entry the empty key until set. The bank switcher manager keeps three
// per bank (assigned, visible, spill) and guards them with its assignment
// mutex; this class takes no lock.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <memory>

class cChannelStripAssignments : public QObject
{
    Q_OBJECT
public:
    static constexpr UBYTE kNumberOfLayers = 6;

    cChannelStripAssignments(eBank bank, UBYTE numberOfStrips);
    ~cChannelStripAssignments() override;

    // A layer above 5 or a strip not below the count: a trace and the empty key.
    sChannelStripKey GetChannelStripKey(UBYTE layer, UBYTE strip) const;
    // The same checks; nothing is stored on failure.
    bool SetChannelStripKey(UBYTE layer, UBYTE strip, const sChannelStripKey& key);

    eBank GetBank() const { return mBank; }
    UBYTE GetNumberOfStrips() const { return mNumberOfStrips; }

private:
    bool Check(UBYTE layer, UBYTE strip) const;

    eBank mBank;
    UBYTE mNumberOfStrips;
    std::unique_ptr<sChannelStripKey[]> mLayers[kNumberOfLayers];
};
