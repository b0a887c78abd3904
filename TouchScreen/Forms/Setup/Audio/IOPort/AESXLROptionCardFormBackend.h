#pragma once

// The I/O Port page of the four AES/XLR cards (no to three AES inputs): the output sample rate and
// format and, per input the card has, its sample-rate converter bypass, each linked both ways to
// the engine's "Port B Plus AES Option Card, %02d". The drivers' names carry the slot index (0 or
// 1), the card object's the port number (01 or 02), as the consoles name them. Made by the slot
// back end on the GUI thread, its Qt child; DestroyDrivers releases what was made (harmless to
// repeat).
#include "Common/PortBPlusAesXlr.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/OptionCardFormBackendBase.h"

#include <string>

class cOptionCard;
class cQtBooleanSwitchDriver;

class cAESXLROptionCardFormBackend : public cOptionCardFormBackendBase, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtListBoxBackendBase* sampleRateDriver READ GetSampleRateDriver CONSTANT)
    Q_PROPERTY(cQtListBoxBackendBase* modeDriver READ GetModeDriver CONSTANT)
    Q_PROPERTY(QQmlObjectListModelBase* srcBypasses READ GetSRCBypassesBase CONSTANT)
public:
    static constexpr UWORD kSampleRateParameter = 0x1000;
    static constexpr UWORD kFirstSRCBypassParameter = 0x1001;
    static constexpr UWORD kModeParameter = 0x1004;

    cAESXLROptionCardFormBackend(int slot, cOptionCard* card, const cControlData& controlData, QObject* parent);
    ~cAESXLROptionCardFormBackend() override;

    void DestroyDrivers() override;

    // The AES inputs of a card type: 0 to 3, or -1 for a type that is no AES/XLR card.
    static int InputsOf(int type);

    // Null for a card type outside the four.
    cQtListBoxBackend<ePortBPlusAESXlrSampleRate>* GetSampleRateDriver() const { return mSampleRate; }
    cQtListBoxBackend<ePortBPlusAESXlrMode>* GetModeDriver() const { return mMode; }
    QQmlObjectListModel<cQtBooleanSwitchDriver>* GetSRCBypasses() const { return mSRCBypasses; }
    QQmlObjectListModelBase* GetSRCBypassesBase() const { return mSRCBypasses; }
    const std::string& GetCardObjectName() const { return mCardObjectName; }

private:
    cQtListBoxBackend<ePortBPlusAESXlrSampleRate>* mSampleRate = nullptr;
    cQtListBoxBackend<ePortBPlusAESXlrMode>* mMode = nullptr;
    QQmlObjectListModel<cQtBooleanSwitchDriver>* mSRCBypasses = nullptr;
    std::string mCardObjectName;
};
