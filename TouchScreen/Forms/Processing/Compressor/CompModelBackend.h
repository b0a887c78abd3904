#pragma once

// What every compressor model back end of the compressor page shares: it
// makes its drivers through these calls, each named with the screen's
// position code (a "%s" in a name is first filled with "Processing"), and
// each remembers how its driver is linked (a channel selector parameter, or
// a metering repeater parameter to which the screen's metering offset is
// added) and how it is destroyed. A driver made without a name is a local
// view switch: never linked. Made on the GUI thread by the compressor page,
// which calls Link once and DestroyDrivers before deletion.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"

#include <QList>
#include <QObject>

#include <functional>
#include <vector>

class cNonLinearLookup;
class cQtBooleanSwitchDriver;
class cQtIntegerSwitchDriver;
class cQtNonLinearContinuousControllerDriver;
class cQtSignalSlotContinuousControllerDriver;
class cSteppedMeterDriver;

class cCompModelBackend : public QObject, public cControlData
{
    Q_OBJECT
public:
    // The make-up gain range every model's gain driver follows.
    static constexpr UWORD kGainRangeParameter = 0x1059;
    static constexpr UWORD kGainParameter = 0x105A;

    cCompModelBackend(const cControlData& controlData, QObject* parent);
    ~cCompModelBackend() override;

    // Every control to its parameter on objectName, every meter to its parameter on repeaterName.
    virtual void Link(const char* objectName, const char* repeaterName, bool remove);
    // Every driver the model made; again, nothing.
    void DestroyDrivers();

protected:
    // parameter 0: never linked. rangeParameter: a range link made before the value link.
    cQtSignalSlotContinuousControllerDriver* Continuous(const char* name, UWORD minimum, UWORD maximum,
                                                        UWORD parameter, UWORD rangeParameter = 0);
    cQtNonLinearContinuousControllerDriver* NonLinear(const char* name, const cNonLinearLookup* lookup,
                                                      UWORD parameter);
    // A null name makes a local switch.
    cQtBooleanSwitchDriver* Boolean(const char* name, UWORD parameter);
    cQtIntegerSwitchDriver* Integer(const char* name, UWORD parameter);
    cQtSignalSlotMeterDriver* Meter(const char* name, GAIN bottom, GAIN top, GAIN attack, GAIN decay,
                                    eBallisticsSetting ballistics, UWORD repeaterParameter, bool startAtZero = false);
    cSteppedMeterDriver* Stepped(const std::vector<GAIN>& table, GAIN alignment, const char* name, GAIN attack, GAIN decay,
                                 eBallisticsSetting ballistics, UWORD repeaterParameter);
    // For a driver of its own kind (a graph): how it is linked and destroyed.
    void Keep(std::function<void(const char* object, const char* repeater, UBYTE remove)> link,
              std::function<void()> destroy);

private:
    QByteArray Name(const char* name) const;

    std::vector<std::function<void(const char*, const char*, UBYTE)>> mLinks;
    std::vector<std::function<void()>> mDestroys;
};
