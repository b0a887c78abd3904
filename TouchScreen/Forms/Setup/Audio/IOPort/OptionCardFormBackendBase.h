#pragma once

// The base of every I/O Port card page (RUV, AES/XLR, KQ link, MADI, MADI Mk2): a QObject that the
// slot back end makes for the card in its slot and releases through DestroyDrivers before the page
// is deleted with it. GUI thread only. DestroyDrivers may be reached more than once (the form's
// release, the page's destructor, the holder's release) and must be harmless when repeated.
#include <QObject>

class cOptionCardFormBackendBase : public QObject
{
    Q_OBJECT
public:
    explicit cOptionCardFormBackendBase(QObject* parent) : QObject(parent) {}
    ~cOptionCardFormBackendBase() override;

    virtual void DestroyDrivers() = 0;
};
