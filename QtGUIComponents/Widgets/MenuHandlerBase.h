#pragma once

// The base of the objects that own the form holder of one menu. The derived
// handler makes the holder; this base owns it and deletes it (and with it the
// form placed on it) when it is destroyed. GUI thread.
#include "QtGUIComponents/ControlData.h"

#include <QObject>

class cFormHolder;

class cMenuHandlerBase : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QObject* form READ GetCurrentFormBase CONSTANT)
public:
    cMenuHandlerBase(const cControlData& controlData, QObject* parent);
    ~cMenuHandlerBase() override;

    virtual cFormHolder* GetCurrentForm() = 0;
    virtual void ResetStateToDefault() = 0;

    // The form of the current holder; null when there is none.
    QObject* GetCurrentFormBase();
    void HideCurrentFormAndNullParent();
    void DestroyDrivers();

protected:
    cFormHolder* mFormHolder = nullptr;
};
