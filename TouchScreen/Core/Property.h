#pragma once

// A named, typed value a page can show and edit, with change notification: the chromatic meter
// driver describes each meter band (threshold, intensity profile, colour) with these. Abstract:
// the subclasses hold the value. Lives as the child of the object given at construction; GUI
// thread.
#include <QObject>
#include <QString>
#include <QVariant>

class cProperty : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString stringValue READ stringValue WRITE setStringValue NOTIFY valueChanged)
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
    Q_PROPERTY(bool editable READ editable NOTIFY editableChanged)
    Q_PROPERTY(ePropertyType type READ type CONSTANT)
public:
    enum ePropertyType
    {
        Int = 0,
        Float = 1,
        String = 2,
        Combo = 3,
        Group = 4,
        TextBlock = 5,
        Image = 6,
        Colour = 7,
        Font = 8,
        SizeFraction = 9,
    };
    Q_ENUM(ePropertyType)

    QString name() const { return mName; }
    bool visible() const { return mVisible; }
    bool editable() const { return mEditable; }
    ePropertyType type() const { return mType; }
    void setVisible(bool visible);

    virtual QVariant value() const = 0;
    virtual void setValue(const QVariant& value) = 0;
    virtual QString stringValue() const = 0;
    // Nothing unless a subclass reads text.
    virtual void setStringValue(const QString& text);

signals:
    void valueChanged();
    void ValueAboutToChange();
    void visibleChanged(bool visible);
    void editableChanged();

protected:
    cProperty(ePropertyType type, const QString& name, QObject* parent, bool editable);

private:
    const ePropertyType mType;
    const QString mName;
    bool mVisible;
    const bool mEditable;
};
