#include "TouchScreen/Forms/Ganging/GangingFormBackend.h"

#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/GangDriverQObject.h"
#include "TouchScreen/Forms/Ganging/ChannelGangQObjectWrapper.h"

#include <cstdio>

cGangingFormBackend::cGangingFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData), mCurrentGangSettings(new cChannelGangQObjectWrapper(this))
{
    setObjectName(ApplyObjectNamePrefix(QStringLiteral("GangingForm")));
    for (UBYTE gang = 0; gang < kNumberOfGangs; ++gang)
    {
        char name[sScreenObjectName::kCapacity];
        snprintf(name, sizeof(name), kDriverName, int(gang));
        // No QObject parent: the drivers are net objects, deleted under the message-poll lock.
        cGangDriverQObject* const driver = new cGangDriverQObject(gang, ApplyPrefix(GetPosition(), name).Text(), nullptr);
        mDrivers[gang] = driver;
        // Raised on the syscall thread; heard here on the GUI thread. A driver gone by then finds no gang.
        connect(
            driver, &cGangDriverQObject::ReceivedNewGangSettings, this, [this, gang] { ExternalStateChange(gang); },
            Qt::QueuedConnection);
    }
}

cGangingFormBackend::~cGangingFormBackend()
{
    cSyscallMessagesPollLocker pollLock;
    for (cGangDriverQObject*& driver : mDrivers)
    {
        delete driver;
        driver = nullptr;
    }
}

cGangDriverQObject* cGangingFormBackend::GetGangDriver(UBYTE gang) const
{
    if (gang >= kNumberOfGangs || mDriversDestroyed)
    {
        return nullptr;
    }
    return mDrivers[gang];
}

QList<UBYTE> cGangingFormBackend::GetMemberChannelNumbers(UBYTE gang) const
{
    const cGangDriverQObject* const driver = GetGangDriver(gang);
    return driver != nullptr ? driver->GetMemberChannelNumbers() : QList<UBYTE>();
}

UBYTE cGangingFormBackend::GangContaining(sChannelStripKey key) const
{
    for (UBYTE gang = 0; gang < kNumberOfGangs; ++gang)
    {
        const cGangDriverQObject* const driver = GetGangDriver(gang);
        if (driver != nullptr && driver->Contains(key))
        {
            return gang;
        }
    }
    return kNumberOfGangs;
}

void cGangingFormBackend::setCurrentGangIndex(int gang)
{
    if (gang < 0 || gang >= kNumberOfGangs)
    {
        DEBUG_ERR_TRACE("%s: there is no gang %d; gang %d stays", qPrintable(objectName()), gang, int(mCurrentGang));
        return;
    }
    if (gang == mCurrentGang)
    {
        return;
    }
    mCurrentGang = UBYTE(gang);
    LoadGang(mCurrentGang);
    emit currentGangIndexChanged();
}

void cGangingFormBackend::LoadGang(UBYTE gang)
{
    const cGangDriverQObject* const driver = GetGangDriver(gang);
    if (driver == nullptr)
    {
        return;
    }
    // The type first: the attributes then tell every property, the type's included, at their new values.
    mCurrentGangSettings->SetGangChannelType(int(driver->GetStripType()));
    mCurrentGangSettings->SetGangAttributes(driver->GetGangAttributes());
    emit currentGangSettingsChanged();
}

bool cGangingFormBackend::ApplyCurrentGang(const QList<sChannelStripKey>& members)
{
    cGangDriverQObject* const driver = GetGangDriver(mCurrentGang);
    if (driver == nullptr)
    {
        DEBUG_ERR_TRACE("%s: gang %d has no driver; nothing applied", qPrintable(objectName()), int(mCurrentGang));
        return false;
    }
    driver->SetGangAndInform(members, mCurrentGangSettings->GetGangAttributes());
    mCurrentGangSettings->SetGangChannelType(int(driver->GetStripType()));
    return true;
}

void cGangingFormBackend::DestroyDrivers()
{
    for (cGangDriverQObject* const driver : mDrivers)
    {
        if (driver != nullptr)
        {
            driver->DestroyDriver();
        }
    }
    mDriversDestroyed = true;
}

void cGangingFormBackend::ExternalStateChange(UBYTE gang)
{
    // The page shows the engine's gang: edits not yet applied to it are replaced.
    if (gang == mCurrentGang)
    {
        LoadGang(gang);
    }
}
