#pragma once

// The two texts a value format makes of a control value: the value ("-12.5") and its units
// (" dB"), both empty until set. Formatters construct it in the caller's storage and return it;
// callers read the two texts. Owned by whoever holds it, used on one thread at a time.
#include <QObject>
#include <QString>

class cValueUnitStrings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString units READ units WRITE setUnits NOTIFY unitsChanged)
public:
    explicit cValueUnitStrings(QObject* parent = nullptr);
    cValueUnitStrings(QString value, QString units, QObject* parent = nullptr);

    const QString& value() const { return mValue; }
    const QString& units() const { return mUnits; }

public slots:
    void setValue(const QString& value);
    void setUnits(const QString& units);

signals:
    void valueChanged();
    void unitsChanged();

private:
    QString mValue;
    QString mUnits;
};
