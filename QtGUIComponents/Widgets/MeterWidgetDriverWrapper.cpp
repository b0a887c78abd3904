/*
 * Creates the display driver that feeds a meter widget, queues link and unlink commands for it,
 * and deletes it when the widget announces its end. Link and Unlink both go through the static
 * LinkMeter, which queues the command and then brings the stored link and the widget's connected
 * state into line. The widget must be set up before linking. Once the driver is gone, the
 * forwarding setters do nothing and the getters return 0 or an empty string.
 */
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/MeterNet.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

cMeterWidgetDriverWrapper::cMeterWidgetDriverWrapper(cMeterWidgetBase* widget, const char* name, GAIN attackStep,
                                                     GAIN decayStep, bool peakHold, UBYTE holdCount)
    : QObject(widget), mWidget(widget)
{
    const QString text = QString::fromUtf8(name != nullptr ? name : "");
    widget->setObjectName(QStringLiteral("MeterWidgetBase:") + text);
    setObjectName(QStringLiteral("cMeterWidgetDriverWrapper:") + text);
    mDisplayDriver = MakeDriver(widget, name, attackStep, decayStep, peakHold, holdCount);
    // As a child of the widget, the wrapper is destroyed in the widget's Qt base destructor, after
    // the meter part has gone. This signal gets the driver deleted before that.
    connect(widget, &cMeterWidgetBase::AboutToBeDeleted, this, &cMeterWidgetDriverWrapper::MeterWidgetAboutToBeDeleted);
}

cMeterWidgetDriverWrapper::~cMeterWidgetDriverWrapper()
{
    DeleteDriver(mDisplayDriver);
}

cMeterWidgetDisplayDriver* cMeterWidgetDriverWrapper::MakeDriver(cMeterWidgetBase* widget, const char* name,
                                                                GAIN attackStep, GAIN decayStep, bool peakHold,
                                                                UBYTE holdCount)
{
    // Held while the driver is built, so that message polling cannot meet it half made.
    cSyscallMessagesPollLocker locker;
    return new cMeterWidgetDisplayDriver(widget, name, attackStep, decayStep, peakHold, holdCount);
}

// Takes the pointer by reference and nulls it, so a repeated AboutToBeDeleted and then the
// wrapper's destructor find nothing left to delete.
void cMeterWidgetDriverWrapper::DeleteDriver(cMeterWidgetDisplayDriver*& driver)
{
    if (driver == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker locker;
    delete driver;
    driver = nullptr;
}

void cMeterWidgetDriverWrapper::MeterWidgetAboutToBeDeleted()
{
    DeleteDriver(mDisplayDriver);
}

// The terminator needs a byte too: with a 128-byte buffer, 127 characters fit and 128 are refused.
bool cMeterWidgetDriverWrapper::NameFits(cMeterWidgetDisplayDriver* driver, const char* objectName)
{
    // The stored name must fit and stay terminated, or a later removal would name another object.
    if (objectName != nullptr && std::strlen(objectName) < sizeof(sLink::mObjectName))
    {
        return true;
    }
    DEBUG_ERR_TRACE("Link of meter \"%s\" refused: the object name is missing or longer than %d characters",
                    driver != nullptr ? driver->GetObjectName() : "", int(sizeof(sLink::mObjectName)) - 1);
    return false;
}

void cMeterWidgetDriverWrapper::LinkMeter(cMeterWidgetBase* widget, cMeterWidgetDisplayDriver* driver, sLink& link,
                                          const char* objectName, UWORD parameter, UBYTE remove)
{
    if (!widget->IsSetUp())
    {
        DEBUG_ERR_TRACE("Don't attempt to Link() before Setup()");
        return;
    }
    if (driver == nullptr)
    {
        return;
    }
    if (!NameFits(driver, objectName))
    {
        return;
    }
    // Worked out afresh for linking and for removal, so the widget's answer must not change while
    // a link stands, or the removal would name a different destination.
    const UWORD destination =
        widget->UseDisplayValueNoBallistics() ? cMeterNet::M_METER_LEVEL_AND_PEAK : cMeterNet::M_METER_LEVEL;
    cAudioDriver::QueueLinkCommand(objectName, parameter, driver->GetObjectName(), destination, remove != 0, false,
                                   false);
    if (remove != 0)
    {
        link.mLinked = false;
        link.mParameter = 0;
        driver->ResetMeterBallistics();
    }
    else
    {
        // A caller may pass the stored name itself, as Unlink does; strncpy on overlapping buffers
        // is undefined, so that case is not copied.
        if (objectName != link.mObjectName)
        {
            std::strncpy(link.mObjectName, objectName, sizeof(link.mObjectName) - 1);
            link.mObjectName[sizeof(link.mObjectName) - 1] = '\0';
        }
        link.mParameter = parameter;
        link.mLinked = true;
    }
    widget->SetConnected(remove == 0);
}

void cMeterWidgetDriverWrapper::Link(const char* objectName, UWORD parameter, UBYTE remove)
{
    if (!mWidget->IsSetUp())
    {
        DEBUG_ERR_TRACE("Don't attempt to Link() before Setup()");
        return;
    }
    // A refused name leaves the link in place.
    if (!NameFits(mDisplayDriver, objectName))
    {
        return;
    }
    // The wrapper remembers one link. A new one first removes the old under its stored name and
    // parameter, since LinkMeter then overwrites both and the old link could no longer be named.
    if (remove == 0 && mLink.mLinked)
    {
        LinkMeter(mWidget, mDisplayDriver, mLink, mLink.mObjectName, mLink.mParameter, 255);
    }
    LinkMeter(mWidget, mDisplayDriver, mLink, objectName, parameter, remove);
}

void cMeterWidgetDriverWrapper::Unlink()
{
    // LinkMeter clears mLinked on removal, so a second Unlink queues no further command.
    if (mLink.mLinked)
    {
        LinkMeter(mWidget, mDisplayDriver, mLink, mLink.mObjectName, mLink.mParameter, 255);
    }
}

const char* cMeterWidgetDriverWrapper::GetObjectName() const
{
    return mDisplayDriver != nullptr ? mDisplayDriver->GetObjectName() : "";
}

void cMeterWidgetDriverWrapper::SetAttackAndDecayStep(GAIN attack, GAIN decay)
{
    if (mDisplayDriver != nullptr)
    {
        mDisplayDriver->SetAttackAndDecayStep(attack, decay);
    }
}

void cMeterWidgetDriverWrapper::SetAttackStep(GAIN attack)
{
    if (mDisplayDriver != nullptr)
    {
        mDisplayDriver->SetAttackStep(attack);
    }
}

void cMeterWidgetDriverWrapper::SetDecayStep(GAIN decay)
{
    if (mDisplayDriver != nullptr)
    {
        mDisplayDriver->SetDecayStep(decay);
    }
}

void cMeterWidgetDriverWrapper::ResetMeterBallistics()
{
    if (mDisplayDriver != nullptr)
    {
        mDisplayDriver->ResetMeterBallistics();
    }
}

GAIN cMeterWidgetDriverWrapper::GetAttackStep() const
{
    return mDisplayDriver != nullptr ? mDisplayDriver->GetAttackStep() : 0;
}

GAIN cMeterWidgetDriverWrapper::GetDecayStep() const
{
    return mDisplayDriver != nullptr ? mDisplayDriver->GetDecayStep() : 0;
}
