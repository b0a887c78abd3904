#pragma once

// Small item classes for the object list model's tests, in C++ and from QML: a named item with a
// uid, a writable value, a read-only and a constant property; a subclass of it; one that asks to be
// heard through all its signals, with a signal no property announces; a class with a property QML
// keeps for itself; and a class of no model.
#include <QObject>
#include <QString>

class cListItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString uid READ uid WRITE setUid NOTIFY uidChanged)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int twice READ twice NOTIFY valueChanged)
    Q_PROPERTY(int fixed READ fixed CONSTANT)
public:
    explicit cListItem(const QString& name, QObject* parent = nullptr, const QString& uid = QString())
        : QObject(parent), mName(name), mUid(uid)
    {
    }

    QString name() const { return mName; }
    QString uid() const { return mUid; }
    int value() const { return mValue; }
    int twice() const { return 2 * mValue; }
    int fixed() const { return 7; }

    void setName(const QString& name)
    {
        if (name != mName)
        {
            mName = name;
            emit nameChanged();
        }
    }
    void setUid(const QString& uid)
    {
        if (uid != mUid)
        {
            mUid = uid;
            emit uidChanged();
        }
    }
    void setValue(int value)
    {
        if (value != mValue)
        {
            mValue = value;
            emit valueChanged();
        }
    }

signals:
    void nameChanged();
    void uidChanged();
    void valueChanged();

private:
    QString mName;
    QString mUid;
    int mValue = 0;
};

class cDerivedListItem : public cListItem
{
    Q_OBJECT
    Q_PROPERTY(bool extra READ extra CONSTANT)
public:
    using cListItem::cListItem;
    bool extra() const { return true; }
};

// Heard by a model through one connection to all its signals. Its notify signal carries a text and
// its other signal an item, so a queued delivery that copied arguments by the wrong signal's types
// would show.
class cHeardListItem : public cListItem
{
    Q_OBJECT
    Q_CLASSINFO("ListModelHearsAllSignals", "true")
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
public:
    using cListItem::cListItem;
    QString label() const { return mLabel; }
    void setLabel(const QString& label)
    {
        if (label != mLabel)
        {
            mLabel = label;
            emit labelChanged(label);
        }
    }

signals:
    void labelChanged(QString label);
    void poked(QObject* by);

private:
    QString mLabel;
};

// "index" is a name a delegate has already.
class cIndexedItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int first READ first CONSTANT)
    Q_PROPERTY(int index READ index CONSTANT)
    Q_PROPERTY(int after READ after NOTIFY afterChanged)
public:
    using QObject::QObject;
    int first() const { return 1; }
    int index() const { return 2; }
    int after() const { return 3; }

signals:
    void afterChanged();
};

class cForeignItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
public:
    using QObject::QObject;
    QString name() const { return QStringLiteral("foreign"); }
};
