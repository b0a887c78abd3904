/*
 * Makes the drivers behind a compressor model's controls and meters, and keeps with them the steps
 * that later link and destroy them. Each factory method builds one driver, wraps those steps in
 * closures and hands them to Keep, which files them in two lists. Link and DestroyDrivers then
 * only walk the lists, in the order the drivers were made, without knowing their kinds. A derived
 * model therefore has to make its drivers before the page calls Link; one made afterwards stays
 * unlinked until the next call.
 */
#include "TouchScreen/Forms/Processing/Compressor/CompModelBackend.h"

#include "TouchScreen/Forms/Processing/Compressor/CompStepTables.h"

#include "JVNet/Core/Convert.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtNonLinearContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/qml/SteppedMeterDriver.h"
#include "TouchScreen/Forms/Processing/ProcessingPageLinks.h"

using namespace nProcessingPage;

cCompModelBackend::cCompModelBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
}

cCompModelBackend::~cCompModelBackend()
{
    // The closures are members of this class, so they still exist here although the derived part
    // of the object is already gone. The QObject base, which deletes child objects, is destroyed
    // only after this body.
    DestroyDrivers();
}

QByteArray cCompModelBackend::Name(const char* name) const
{
    // Returns the bytes by value, so a caller that takes constData() from the result holds a
    // pointer that dies with the temporary.
    return Named(*this, name, "Processing");
}

void cCompModelBackend::Link(const char* objectName, const char* repeaterName, bool remove)
{
    // The closures share one signature with a UBYTE flag, so the bool is converted once, ahead of
    // the loop.
    const UBYTE removeFlag = BoolToUBYTE(remove);
    for (const auto& link : mLinks)
    {
        // Both names go to every closure: those of controls read the first and ignore the second,
        // those of meters do the reverse.
        link(objectName, repeaterName, removeFlag);
    }
}

void cCompModelBackend::DestroyDrivers()
{
    // The list is walked but not emptied, so a second call runs each destroy step again.
    for (const auto& destroy : mDestroys)
    {
        destroy();
    }
}

void cCompModelBackend::Keep(std::function<void(const char*, const char*, UBYTE)> link, std::function<void()> destroy)
{
    // Calling an empty std::function throws, so a driver that is not to be linked leaves no entry
    // and Link needs no test. The two lists can thus differ in length and must not be matched by
    // index: the opto model has eleven destroy steps but ten links.
    if (link)
    {
        mLinks.push_back(std::move(link));
    }
    // Stored without a test, so the caller must always pass a callable destroy step.
    mDestroys.push_back(std::move(destroy));
}

cQtSignalSlotContinuousControllerDriver* cCompModelBackend::Continuous(const char* name, UWORD minimum,
                                                                       UWORD maximum, UWORD parameter,
                                                                       UWORD rangeParameter)
{
    // The temporary from Name lives until this whole statement ends, which covers the constructor
    // call but nothing later.
    auto* const driver = new cQtSignalSlotContinuousControllerDriver(this, Name(name).constData(), minimum, maximum,
                                                                     false, kReadDivider);
    std::function<void(const char*, const char*, UBYTE)> link;
    if (parameter != 0)
    {
        // Driver and numbers are captured by value because the closure runs long after this call
        // has returned.
        link = [driver, parameter, rangeParameter](const char* object, const char*, UBYTE remove) {
            // The range goes first, on making and on removing alike. The gain drivers, for
            // instance, link 0x1059 and then 0x105A. A rangeParameter given with parameter 0 has
            // no effect, since no closure is made.
            if (rangeParameter != 0)
            {
                driver->LinkRange(object, rangeParameter, remove);
            }
            driver->Link(object, parameter, remove, true);
        };
    }
    Keep(std::move(link), [driver] { driver->DestroyDriver(); });
    return driver;
}

cQtNonLinearContinuousControllerDriver* cCompModelBackend::NonLinear(const char* name, const cNonLinearLookup* lookup,
                                                                     UWORD parameter)
{
    auto* const driver = new cQtNonLinearContinuousControllerDriver(this, Name(name).constData(), lookup, kReadDivider);
    // Unlike Continuous, this has no test for parameter 0: the driver is linked to whatever number
    // is given.
    Keep([driver, parameter](const char* object, const char*,
                             UBYTE remove) { driver->Link(object, parameter, remove, true); },
         [driver] { driver->DestroyDriver(); });
    return driver;
}

cQtBooleanSwitchDriver* cCompModelBackend::Boolean(const char* name, UWORD parameter)
{
    // The temporary made inside the conditional also lasts to the end of the statement, so the
    // name can be read during construction.
    auto* const driver =
        new cQtBooleanSwitchDriver(this, name != nullptr ? Name(name).constData() : nullptr, kReadDivider, true);
    std::function<void(const char*, const char*, UBYTE)> link;
    // Either a null name or parameter 0 is enough to leave the closure empty and the switch local.
    if (name != nullptr && parameter != 0)
    {
        link = [driver, parameter](const char* object, const char*, UBYTE remove) {
            driver->Link(object, parameter, remove, kSendNow, true);
        };
    }
    Keep(std::move(link), [driver] { driver->DestroyDriver(); });
    return driver;
}

cQtIntegerSwitchDriver* cCompModelBackend::Integer(const char* name, UWORD parameter)
{
    auto* const driver =
        new cQtIntegerSwitchDriver(this, name != nullptr ? Name(name).constData() : nullptr, kReadDivider, true);
    std::function<void(const char*, const char*, UBYTE)> link;
    // Same rule as in Boolean: without both a name and a parameter the switch only gets a destroy
    // step.
    if (name != nullptr && parameter != 0)
    {
        link = [driver, parameter](const char* object, const char*, UBYTE remove) {
            driver->Link(object, parameter, remove, kSendNow, true);
        };
    }
    Keep(std::move(link), [driver] { driver->DestroyDriver(); });
    return driver;
}

cQtSignalSlotMeterDriver* cCompModelBackend::Meter(const char* name, GAIN bottom, GAIN top, GAIN attack, GAIN decay,
                                                   eBallisticsSetting ballistics, UWORD repeaterParameter,
                                                   bool startAtZero)
{
    auto* const driver =
        new cQtSignalSlotMeterDriver(this, Name(name).constData(), bottom, top, attack, decay, startAtZero, ballistics);
    // The offset is read once, when the meter is made, and the sum is captured, so making and
    // removing the link use the same number even if the offset changes in between.
    const UWORD parameter = UWORD(repeaterParameter + GetMeteringParamOffset());
    Keep([driver, parameter](const char*, const char* repeater,
                             UBYTE remove) { driver->Link(repeater, parameter, remove != 0); },
         [driver] { driver->DestroyDriver(); });
    return driver;
}

cSteppedMeterDriver* cCompModelBackend::Stepped(const std::vector<GAIN>& table, GAIN alignment, const char* name,
                                                GAIN attack, GAIN decay, eBallisticsSetting ballistics,
                                                UWORD repeaterParameter)
{
    auto* const driver =
        new cSteppedMeterDriver(nCompStepTables::ToList(table), alignment, this, Name(name).constData(), attack, decay, false, ballistics);
    const UWORD parameter = UWORD(repeaterParameter + GetMeteringParamOffset());
    // Meters link to the repeater name, and their Link takes a bool, so the flag is turned back
    // from UBYTE.
    Keep([driver, parameter](const char*, const char* repeater,
                             UBYTE remove) { driver->Link(repeater, parameter, remove != 0); },
         [driver] { driver->DestroyDriver(); });
    return driver;
}
