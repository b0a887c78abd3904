/*
 * Stores all four values before signalling once, so listeners never see a half-updated slot.
 */
#include "Common/TouchScreen/UIManagers/IPStatus.h"

void cIPStatus::Set(int connectionState, bool error, const QString& targetHostName, const QString& unitName)
{
    mConnectionState = connectionState;
    mError = error;
    mTargetHostName = targetHostName;
    mUnitName = unitName;
    emit statusChanged();
}
