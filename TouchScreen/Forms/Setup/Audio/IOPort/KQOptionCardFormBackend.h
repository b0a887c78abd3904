#pragma once

// The I/O Port page of a KQ link redundancy card: one switch, the dual redundancy of the card's
// links, linked both ways to the engine's "Port B Plus KQ Link Option Card, %02d". Made by the
// slot back end on the GUI thread, its Qt child, with the switch driver as its own Qt child;
// DestroyDrivers releases the driver's net object (harmless to repeat).
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/OptionCardFormBackendBase.h"

#include <string>

class cQtBooleanSwitchDriver;

class cKQOptionCardFormBackend : public cOptionCardFormBackendBase, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtBooleanSwitchDriver* redundancyDriver READ GetRedundancyDriver CONSTANT)
public:
    static constexpr const char* kDriverNameFormat = "Port B Plus KQ Link Option Card Dual Redundancy Switch, %d";
    static constexpr UWORD kRedundancyParameter = 0x1001;

    cKQOptionCardFormBackend(int slot, const cControlData& controlData, QObject* parent);
    ~cKQOptionCardFormBackend() override;

    void DestroyDrivers() override;

    cQtBooleanSwitchDriver* GetRedundancyDriver() const { return mRedundancy; }
    // Empty for a slot above 1.
    const std::string& GetCardObjectName() const { return mCardObjectName; }

private:
    cQtBooleanSwitchDriver* mRedundancy;
    std::string mCardObjectName;
};
