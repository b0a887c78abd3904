#include "Common/TouchScreen/UIManagers/UIRoleManager.h"

#include <QMutexLocker>

UBYTE cUIRoleManager::GetCurrentRoleID() const
{
    QMutexLocker lock(&mMutex);
    return mRole;
}

UWORD cUIRoleManager::GetCurrentRoleAllowedScenesStartNumber() const
{
    QMutexLocker lock(&mMutex);
    return mFirstScene;
}

UWORD cUIRoleManager::GetCurrentRoleAllowedScenesEndNumber() const
{
    QMutexLocker lock(&mMutex);
    return mLastScene;
}

void cUIRoleManager::SetCurrentRole(UBYTE role, UWORD firstScene, UWORD lastScene)
{
    bool sameRole = false;
    {
        QMutexLocker lock(&mMutex);
        if (role == mRole && firstScene == mFirstScene && lastScene == mLastScene)
        {
            return;
        }
        sameRole = role == mRole;
        mRole = role;
        mFirstScene = firstScene;
        mLastScene = lastScene;
    }
    emit CurrentRoleIDChanged(role);
    if (sameRole)
    {
        emit RoleProfileChanged(role);
    }
}
