#pragma once

// A list box for the QML pages: item texts with one-byte values, the current
// index, and a switch driver whose state is the current item's value, so that
// other objects can follow or set the selection by name. GUI thread; the
// driver is released with DestroyDriver.
#include "JVNet/Core/Types.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <map>

class cQtIntegerSwitchDriver;

class cQtListBoxBackendBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ GetCurrentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QStringList descriptions READ GetDescriptions CONSTANT)
    Q_PROPERTY(QString currentDescription READ GetCurrentDescription NOTIFY currentIndexChanged)
    Q_PROPERTY(int value READ GetValue WRITE setValue NOTIFY currentIndexChanged)
    Q_PROPERTY(QVariantList data READ GetData CONSTANT)
    Q_PROPERTY(int count READ GetCount CONSTANT)
public:
    // Texts and values pair up; extra entries of the longer list are dropped with a trace.
    cQtListBoxBackendBase(const char* name, QStringList texts, QList<UBYTE> values, QObject* parent);
    ~cQtListBoxBackendBase() override;

    int GetCurrentIndex() const { return mCurrentIndex; }
    QStringList GetDescriptions() const { return mTexts; }
    QString GetCurrentDescription() const;
    int GetValue() const;
    QVariantList GetData() const;
    int GetCount() const { return mTexts.size(); }
    cQtIntegerSwitchDriver* GetDriver() const { return mDriver; }
    void DestroyDriver();

public slots:
    // An index outside the list is refused with a trace.
    void setCurrentIndex(int index);
    // Selects the first item of that value; an unknown value is refused with a trace.
    void setValue(int value);
    int dataAt(int index) const;

signals:
    void currentIndexChanged();

private:
    void OnDriverValue();
    void Select(int index);

    QStringList mTexts;
    QList<UBYTE> mValues;
    int mCurrentIndex = 0;
    cQtIntegerSwitchDriver* mDriver;
};

// A list box whose items stand for values of T (an enumeration, say).
template <typename T>
class cQtListBoxBackend : public cQtListBoxBackendBase
{
public:
    cQtListBoxBackend(const char* name, const QStringList& texts, const QList<T>& values, QObject* parent)
        : cQtListBoxBackendBase(name, texts, Bytes(values), parent)
    {
        for (int i = 0; i < values.size(); ++i)
        {
            mTypedValues[i] = values[i];
        }
    }

    // The current item's value; T() without items.
    T GetTypedValue() const
    {
        const auto found = mTypedValues.find(GetCurrentIndex());
        return found != mTypedValues.end() ? found->second : T();
    }

private:
    static QList<UBYTE> Bytes(const QList<T>& values)
    {
        QList<UBYTE> bytes;
        for (const T& value : values)
        {
            bytes.append(UBYTE(value));
        }
        return bytes;
    }

    std::map<int, T> mTypedValues;
};
