#include "TouchScreen/Core/PageBackendPlaceholders.h"

#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/qml/SelMixToPAFLBackend.h"
#include "TouchScreen/Forms/Setup/Audio/MeteringBallisticsForm.h"
#include "TouchScreen/Forms/Setup/Config/NameAndColourForm.h"
#include "TouchScreen/Forms/Setup/Config/UserProfilesBackend.h"

cPageBackendPlaceholder::cPageBackendPlaceholder(const char* pageName, const cControlData& controlData,
                                                 QObject* parent)
    : QObject(parent), mPageName(QString::fromLatin1(pageName)), mControlData(controlData)
{
    setObjectName(controlData.ApplyObjectNamePrefix(mPageName + QStringLiteral("Backend")));
}

void cPageBackendPlaceholder::DestroyDrivers()
{
    mDriversDestroyed = true;
    ReleaseLog().append(mPageName);
}

void cPageBackendPlaceholder::SetScreenState(cScreen::eScreenState state)
{
    mScreenState = int(state);
    mScreenStates.append(int(state));
    emit screenStateChanged();
}

QStringList& cPageBackendPlaceholder::ReleaseLog()
{
    static QStringList log;
    return log;
}

QObject* cSetupFormBackend::GetUserProfilesBackend()
{
    if (mUserProfilesBackend == nullptr)
    {
        mUserProfilesBackend = new cUserProfilesBackend(GetControlData(), this);
    }
    return mUserProfilesBackend;
}

void cSetupFormBackend::EnsurePageResources()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(setuppages);
        return true;
    }();
    Q_UNUSED(loaded);
}

QObject* cSetupFormBackend::GetNameAndColourFormBackend()
{
    if (mNameAndColourForm == nullptr)
    {
        mNameAndColourForm = new cNameAndColourForm(GetControlData(), this);
    }
    return mNameAndColourForm;
}

QObject* cSetupFormBackend::GetMeteringBallisticsFormBackend()
{
    if (mMeteringBallisticsForm == nullptr)
    {
        // Its net object is made under the message-poll lock; its links are only queued.
        cSyscallMessagesPollLocker pollLock;
        mMeteringBallisticsForm = new cMeteringBallisticsForm(GetControlData(), this);
    }
    return mMeteringBallisticsForm;
}

QObject* cSetupFormBackend::GetSelMixToPAFLBackend()
{
    if (mSelMixToPAFL == nullptr)
    {
        mSelMixToPAFL = new cSelMixToPAFLBackend(
            cControlData::ApplyPrefix(GetControlData().GetPosition(), "TargetPAFLMixSelectPopup").Text(),
            GetControlData(), this);
    }
    return mSelMixToPAFL;
}

void cSetupFormBackend::DestroyDrivers()
{
    if (auto* const form = qobject_cast<cNameAndColourForm*>(mNameAndColourForm))
    {
        form->DestroyDrivers();
    }
    if (auto* const form = qobject_cast<cMeteringBallisticsForm*>(mMeteringBallisticsForm))
    {
        form->DestroyDrivers();
    }
    if (auto* const popup = qobject_cast<cSelMixToPAFLBackend*>(mSelMixToPAFL))
    {
        popup->DestroyDrivers();
    }
    cPageBackendPlaceholder::DestroyDrivers();
}
