#pragma once

// The touch screen's view of the current user role: its ID (0 to 4, 0 the
// unrestricted role) and the range of scenes it may use. Least form: it holds
// what it is told (by the user-profile side or a test) and announces changes.
// GUI thread; the values are read from any thread under its mutex.
#include "JVNet/Core/Types.h"

#include <QMutex>
#include <QObject>

class cUIRoleManager : public QObject
{
    Q_OBJECT
public:
    explicit cUIRoleManager(QObject* parent = nullptr) : QObject(parent) {}

    void DestroyDrivers() {}
    UBYTE GetCurrentRoleID() const;
    UWORD GetCurrentRoleAllowedScenesStartNumber() const;
    UWORD GetCurrentRoleAllowedScenesEndNumber() const;
    // Emits CurrentRoleIDChanged when anything changed, and RoleProfileChanged beside it when the
    // role stayed and only its range changed. GUI thread.
    void SetCurrentRole(UBYTE role, UWORD firstScene, UWORD lastScene);

signals:
    void CurrentRoleIDChanged(UBYTE role);
    void RoleProfileChanged(UBYTE role);

private:
    mutable QMutex mMutex;
    UBYTE mRole = 0;
    UWORD mFirstScene = 0;
    UWORD mLastScene = 499;
};
