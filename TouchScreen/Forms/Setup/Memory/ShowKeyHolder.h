#pragma once

// One show as a list item ("ShowKey" in "Forms.Setup.Memory.Shows" 1.0): a copy of its key, fixed
// for the holder's life, so that a page's selection and its open questions can hold on to a show
// across list rebuilds. The show manager page's list models own their holders. GUI thread.
#include "Surface/Core/ShowManagement/ShowKey.h"

#include <QObject>
#include <QString>

class cShowKeyHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString showName READ showName CONSTANT)
    Q_PROPERTY(bool factoryShow READ factoryShow CONSTANT)
    Q_PROPERTY(bool localShow READ localShow CONSTANT)
    Q_PROPERTY(bool usbShow READ usbShow CONSTANT)
    Q_PROPERTY(QString showSize READ showSize CONSTANT)
    Q_PROPERTY(QString lastModified READ lastModified CONSTANT)
public:
    explicit cShowKeyHolder(const sShowKey& key, QObject* parent = nullptr) : QObject(parent), mKey(key) {}

    const sShowKey& GetKey() const { return mKey; }

    QString showName() const { return mKey.mName; }
    bool factoryShow() const { return mKey.mLocation == SHOW_LOCATION_FACTORY; }
    bool localShow() const { return mKey.mLocation == SHOW_LOCATION_USER; }
    bool usbShow() const { return mKey.mLocation == SHOW_LOCATION_USB; }
    QString showSize() const { return QStringLiteral("%1KB").arg(mKey.mSize); }
    QString lastModified() const { return mKey.mDate; }

private:
    const sShowKey mKey;
};
