/*
 * Records what the dialog does to a page, in order, instead of doing any page work. States are
 * kept per object, while releases go to one log shared by all of them.
 */
#include "TouchScreen/Core/PageBackendPlaceholders.h"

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
    // Repeated states are appended too, so the list shows each call.
    mScreenStates.append(int(state));
    emit screenStateChanged();
}

QStringList& cPageBackendPlaceholder::ReleaseLog()
{
    // Created on first use and returned by reference, so callers can also empty it.
    static QStringList log;
    return log;
}
