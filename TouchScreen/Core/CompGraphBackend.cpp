/*
 * Builds the drivers behind a compressor graph and queues the links that tie them to one
 * compressor object's parameters. Link turns its arguments into a table and passes each row to
 * QueueGraphLink, which fills a linking command and hands it to the system builder. Links are made
 * by name, so the drivers must still have their net objects when Link runs, for removal as well as
 * for adding. A drag on the graph goes the other way: setThresholdFromPos turns a position into a
 * raw threshold for the driver.
 */
#include "TouchScreen/Core/CompGraphBackend.h"

#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Joins the two parts with one space, so "Comp 1" and "Ratio" give "Comp 1 Ratio"; a null name
// counts as empty and leaves the leading space. The constructor's constData() pointers last just
// until the end of each full expression.
QByteArray DriverName(const char* name, const char* suffix)
{
    return QByteArray(name != nullptr ? name : "") + ' ' + suffix;
}

// One link: from the object's parameter to the driver's net object, and back when sent back.
struct sGraphLink
{
    UWORD mParameter;
    const char* mDriver;
    bool mSentBack;
};

bool QueueGraphLink(const char* object, bool remove, const sGraphLink& link)
{
    // GetObjectName gives null once DestroyDrivers has run, so this must come before the name is
    // formatted.
    if (link.mDriver == nullptr)
    {
        DEBUG_ERR_TRACE("Compressor graph link of %s parameter 0x%04X to a destroyed driver refused", object,
                        link.mParameter);
        return false;
    }
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("No system builder to link %s", link.mDriver);
        return false;
    }
    sParameterLinkingCommand command;
    const int length = snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", object);
    // snprintf returns the length it wanted to write, without the terminator, so a result equal to
    // the buffer size already means a lost character.
    if (length < 0 || length >= int(sizeof(command.mSourcePath)))
    {
        // A cut name would name some other object.
        DEBUG_ERR_TRACE("Compressor object name too long to link: %s", object);
        return false;
    }
    snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", link.mDriver);
    command.mSourceParameter = link.mParameter;
    command.mDestinationParameter = cCompGraphBackend::kDriverParameter;
    command.mSync = true;
    command.mRemove = remove;
    return gSystemBuilder->AddLinkCommandToList(command, link.mSentBack);
}
} // namespace

cCompGraphBackend::cCompGraphBackend(const char* name, QObject* parent)
    : cDuckerGraphBackend(parent),
      mThresholdDriver(new cQtSignalSlotContinuousControllerDriver(
          DriverName(name, "Thresh").constData(), kThresholdMinimum, kThresholdMaximum, false, kReadDivider, this)),
      mGainDriver(new cQtSignalSlotContinuousControllerDriver(DriverName(name, "Makeup Gain").constData(),
                                                              kGainMinimum, kGainMaximum, false, kReadDivider, this)),
      mRatioDriver(new cQtSignalSlotContinuousControllerDriver(DriverName(name, "Ratio").constData(), kRatioMinimum,
                                                               kRatioMaximum, false, kReadDivider, this)),
      mDepthDriver(new cQtSignalSlotContinuousControllerDriver(DriverName(name, "Depth").constData(), kDepthMinimum,
                                                               kDepthMaximum, false, kReadDivider, this)),
      mKneeDriver(new cQtBooleanSwitchDriver(DriverName(name, "SoftKnee").constData(), kReadDivider, true, this)),
      mBypassDriver(new cQtBooleanSwitchDriver(DriverName(name, "Bypass").constData(), kReadDivider, true, this)),
      mTypeDriver(new cQtIntegerSwitchDriver(this, DriverName(name, "Type").constData(), kReadDivider, true))
{
}

cCompGraphBackend::~cCompGraphBackend()
{
    // Out of the back end's hands, so that its own deletion does not take them at once.
    const QList<QObject*> drivers = {mThresholdDriver, mGainDriver, mRatioDriver, mDepthDriver,
                                     mKneeDriver,      mBypassDriver, mTypeDriver};
    for (QObject* const driver : drivers)
    {
        // Detaching comes first: a driver that was still a child would be deleted by the QObject
        // base destructor, before the event loop could do it.
        driver->setParent(nullptr);
        driver->deleteLater();
    }
}

bool cCompGraphBackend::Link(const char* object, bool remove, UWORD typeParameter, UWORD thresholdParameter,
                             UWORD gainParameter, UWORD ratioParameter, UWORD depthParameter, UWORD kneeParameter,
                             UWORD bypassParameter)
{
    if (object == nullptr || object[0] == '\0')
    {
        DEBUG_ERR_TRACE("Compressor graph %s: no object to link", mThresholdDriver->netObjectName().toUtf8().constData());
        return false;
    }
    // The flag in each row is mSentBack: type and bypass are false, so the graph follows them
    // without driving them.
    const sGraphLink links[] = {
        {typeParameter, mTypeDriver->GetObjectName(), false},
        {thresholdParameter, mThresholdDriver->GetObjectName(), true},
        {gainParameter, mGainDriver->GetObjectName(), true},
        {ratioParameter, mRatioDriver->GetObjectName(), true},
        {depthParameter, mDepthDriver->GetObjectName(), true},
        {kneeParameter, mKneeDriver->GetObjectName(), true},
        {bypassParameter, mBypassDriver->GetObjectName(), false},
    };
    bool queued = true;
    for (const sGraphLink& link : links)
    {
        // The call stands left of && so that it runs even after an earlier failure; swapped round,
        // one refused link would skip all those after it.
        queued = QueueGraphLink(object, remove, link) && queued;
    }
    return queued;
}

// Ends the net objects but leaves the driver objects in place for QML; a later Link is refused row
// by row.
void cCompGraphBackend::DestroyDrivers()
{
    mTypeDriver->DestroyDriver();
    mThresholdDriver->DestroyDriver();
    mGainDriver->DestroyDriver();
    mRatioDriver->DestroyDriver();
    mDepthDriver->DestroyDriver();
    mKneeDriver->DestroyDriver();
    mBypassDriver->DestroyDriver();
}

void cCompGraphBackend::setThresholdFromPos(double x, double)
{
    // std::clamp lets a NaN through, and converting that to int is undefined, so non-finite
    // positions stop here.
    if (!std::isfinite(x))
    {
        DEBUG_ERR_TRACE("Compressor graph threshold position %f ignored", x);
        return;
    }
    // Far beyond the driver's range either way, but kept where the conversion to int is defined.
    const double value = std::clamp((x * 92.0 - 72.0) * 256.0 + 32768.0, -65536.0, 131072.0);
    // Raw values count 256 per dB with 0 dB at 32768. x = 0.5 gives -26 dB, so 26112 (0x6600); x =
    // 0 gives 14336 (0x3800), below kThresholdMinimum, and is left to the driver to clamp.
    mThresholdDriver->setNetworkValue(int(value));
}
