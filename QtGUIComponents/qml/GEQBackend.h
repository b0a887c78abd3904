#pragma once

// The fader bank of a graphic EQ: one continuous-controller driver per band
// fader, linked two ways to consecutive parameters of an engine object (the
// channel selector's band gains for the graphic EQ page), in band order for
// the faders of GEQ.qml. Made, linked and destroyed on the GUI thread by the
// page's back end, which calls DestroyDrivers before deleting it; the drivers'
// net objects are made and deleted under the message-poll lock by the drivers.
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include "JVNet/Core/Types.h"

#include <QObject>

class cGEQBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cQtSignalSlotContinuousControllerDriver>* faderDrivers READ faderDrivers CONSTANT)
public:
    // -12 dB to +12 dB as gain words; 0x8000 is 0 dB.
    static constexpr UWORD kFaderMinimum = 0x7400;
    static constexpr UWORD kFaderMaximum = 0x8C00;
    static constexpr UBYTE kReadInterval = 50;

    // Faders named "<name> Fader 01" onward.
    cGEQBackend(const char* name, UBYTE faderCount, const cControlData& context, QObject* parent);
    ~cGEQBackend() override;

    QQmlObjectListModel<cQtSignalSlotContinuousControllerDriver>* faderDrivers() { return &mFaderDrivers; }

    // Fader k (from 0) to the object's parameter firstParam + k, two ways.
    void Link(const char* object, UWORD firstParam);
    void DestroyDrivers();

private:
    QQmlObjectListModel<cQtSignalSlotContinuousControllerDriver> mFaderDrivers;
};
