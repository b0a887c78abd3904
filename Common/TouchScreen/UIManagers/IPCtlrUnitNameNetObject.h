#pragma once

// The unit name of the controller selected in the controller UI manager, for the device manager
// page: asked of the surface's holder of the controller managers at each selection and changed
// through it. A name is at most 16 bytes of local 8-bit text. The name shown changes on the GUI
// thread only: an answer is checked on the syscall thread and handed over queued. A change needs
// the current user's controller set-up permission. Made and owned by the controller UI manager
// under the message-poll lock; its DestroyDrivers unregisters it.
#include "Common/TouchScreen/UIManagers/IPCtlrHolderRequester.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class cIPCtlrUnitNameNetObject : public QObject, public cIPCtlrHolderRequester
{
    Q_OBJECT
    Q_PROPERTY(QString unitName READ GetUnitName WRITE SetUnitName NOTIFY unitNameChanged)
public:
    static constexpr const char* kName = "IPCtlr Surface UI Unit Name NetObject";
    static constexpr UWORD M_SET_UNIT_NAME = 0x104;
    static constexpr UWORD M_GET_UNIT_NAME = 0x105;
    static constexpr int kMaximumLength = 16;

    // Under the message-poll lock.
    cIPCtlrUnitNameNetObject(const char* name, const char* holderName);
    ~cIPCtlrUnitNameNetObject() override;

    // GUI thread: unregisters the net object under the message-poll lock. Harmless to repeat.
    void DestroyDrivers();

    // GUI thread.
    QString GetUnitName() const { return QString::fromLocal8Bit(mUnitName); }
    // GUI thread: stores at most the first 16 bytes and sends them; the announcement follows the
    // holder's answer. Refused, traced, before the holder is found or without the permission.
    void SetUnitName(QString name);

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    // Syscall thread: a name without its NUL is traced and changes nothing.
    void StoreUnitName(cJVNetMessage& message);

signals:
    void unitNameChanged(QString UnitName);

private:
    // GUI thread.
    void Apply(const QByteArray& name);

    QByteArray mUnitName;
};
