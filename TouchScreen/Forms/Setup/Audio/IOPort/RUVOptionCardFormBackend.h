#pragma once

// The I/O Port page of an RUV link card: the card's mode (redundancy and where the inputs come
// from) in a list box linked both ways to the touch screen's own card model "RUV Option Card, Port
// %d", which applies it to the card, and the chosen mode's description. Made by the slot back end
// on the GUI thread, its Qt child; DestroyDrivers releases the list box's driver (harmless to
// repeat).
#include "Common/TouchScreen/OptionCards/RUVOptionCard.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/OptionCardFormBackendBase.h"

#include <QStringList>

#include <string>

class cRUVOptionCardFormBackend : public cOptionCardFormBackendBase, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QStringList descriptions READ GetDescriptions CONSTANT)
    Q_PROPERTY(cQtListBoxBackendBase* modeComboDriver READ GetModeComboDriver CONSTANT)
public:
    static constexpr const char* kDriverNameFormat = "RUV Redundancy Mode Combo, Port %d";
    static constexpr const char* kCardModelNameFormat = "RUV Option Card, Port %d";

    cRUVOptionCardFormBackend(int slot, const cControlData& controlData, QObject* parent);
    ~cRUVOptionCardFormBackend() override;

    void DestroyDrivers() override;

    // The three modes' descriptions in mode order, from the card model's table.
    QStringList GetDescriptions() const;
    cQtListBoxBackend<eRUVMode>* GetModeComboDriver() const { return mMode; }
    const std::string& GetCardModelName() const { return mCardModelName; }

private:
    cQtListBoxBackend<eRUVMode>* mMode;
    const std::string mCardModelName;
};
