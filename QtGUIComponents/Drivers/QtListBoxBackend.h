#pragma once

// The QML back end of a list box bound to a parameter: the row texts as a
// list model, one byte value per row in a list-box driver that the owner
// links by name to an engine parameter, and the selected row as the row of the
// driver's current value. Made, linked and deleted on the GUI thread by its
// owner (a page back end), which calls DestroyDriver first; the driver's
// signals reach it there (DriverSignals.h). The driver and the texts are its
// QObject children.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/QQmlVariantListModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <type_traits>

class cQtSignalSlotListBoxDriver;

class cQtListBoxBackendBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ GetCurrentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QQmlVariantListModel* descriptions READ GetDescriptionsModel CONSTANT)
    Q_PROPERTY(QString currentDescription READ GetCurrentDescription NOTIFY currentIndexChanged)
    Q_PROPERTY(int value READ GetValue WRITE setValue NOTIFY currentIndexChanged)
    Q_PROPERTY(QVariant data READ data NOTIFY currentIndexChanged)
    // Changes only with AddItem, AppendItem and Clear, which announce it with the index.
    Q_PROPERTY(int count READ GetCount NOTIFY currentIndexChanged)
public:
    // The first row is current. Texts and values pair up by position; a value without a text is
    // a row QML cannot name (currentDescription traces it).
    cQtListBoxBackendBase(const char* name, QStringList descriptions, QList<UBYTE> values, QObject* parent);
    ~cQtListBoxBackendBase() override;

    // The first row holding the driver's value, or -1.
    int GetCurrentIndex() const;
    QQmlVariantListModel* GetDescriptionsModel() const { return mDescriptions; }
    QStringList GetDescriptions() const;
    // Empty, with a trace, when the current row has no text.
    QString GetCurrentDescription() const;
    // The driver's byte, also when no row holds it.
    int GetValue() const;
    int GetCount() const;
    cQtSignalSlotListBoxDriver* GetDriver() const { return mDriver; }

    // The datum of the current row, and of a row, as the member's item kind gives it.
    virtual QVariant data() const = 0;

    // The driver follows the object's parameter, and sets it (two-way).
    void Link(const char* objectName, UWORD parameter, UBYTE remove, UBYTE sendCurrentValue);
    // The driver sets the object's parameter; twoWay, and follows it.
    void ReverseLink(const char* objectName, UWORD parameter, UBYTE remove, UBYTE sendCurrentValue, bool twoWay);
    // Releases the driver's net object under the message-poll lock; again, nothing.
    void DestroyDriver();

    void AddItem(UBYTE value, QString description);
    // The value is the number of texts before the call.
    void AppendItem(QString description);
    void Clear();

public slots:
    // A row without a value selects the value 0 (the driver's rule).
    void setCurrentIndex(int index);
    // A value no row holds is ignored.
    void setValue(UBYTE value);
    virtual QVariant dataAt(int index) const = 0;

signals:
    void currentIndexChanged();

private:
    cQtSignalSlotListBoxDriver* mDriver;
    QQmlVariantListModel* mDescriptions;
};

// The item kinds of the members: what each hands the base as row values and gives back as a row's
// datum. GUI thread, as the back ends.
namespace nListBoxItems
{
// Enumerations: their own value, truncated to a byte.
template <typename T>
std::enable_if_t<std::is_enum<T>::value, QList<UBYTE>> Values(const QList<T>& items)
{
    QList<UBYTE> values;
    for (const T& item : items)
    {
        values.append(UBYTE(item));
    }
    return values;
}
// Bytes: the row numbers; the items are data only.
QList<UBYTE> Values(const QList<UBYTE>& items);
// Variants: a number's own value truncated to a byte, any other item the next of a count of them.
QList<UBYTE> Values(const QList<QVariant>& items);

template <typename T>
std::enable_if_t<std::is_enum<T>::value, QVariant> Datum(const T* item)
{
    return QVariant(int(item != nullptr ? *item : T(0)));
}
QVariant Datum(const UBYTE* item);
// Invalid without an item.
QVariant Datum(const QVariant* item);
} // namespace nListBoxItems

// A list box whose rows stand for items of T: an enumeration, UBYTE or QVariant (nListBoxItems).
// Rows are counted in a byte, so an item beyond the 256th takes the place of the one 256 earlier.
template <typename T>
class cQtListBoxBackend : public cQtListBoxBackendBase
{
public:
    cQtListBoxBackend(const char* name, QStringList descriptions, QList<T> items, QObject* parent)
        : cQtListBoxBackendBase(name, std::move(descriptions), nListBoxItems::Values(items), parent)
    {
        for (int row = 0; row < items.size(); ++row)
        {
            mItems[UBYTE(row)] = items[row];
        }
    }

    QVariant data() const override { return nListBoxItems::Datum(Find(GetCurrentIndex())); }
    QVariant dataAt(int index) const override { return nListBoxItems::Datum(Find(UBYTE(index))); }

    // The current row's item; T() when no row is current.
    T GetTypedValue() const
    {
        const T* item = Find(GetCurrentIndex());
        return item != nullptr ? *item : T();
    }

private:
    // Null for a row outside the rows.
    const T* Find(int row) const
    {
        if (row < 0 || row > 0xFF)
        {
            return nullptr;
        }
        const auto found = mItems.find(UBYTE(row));
        return found != mItems.end() ? &found->second : nullptr;
    }

    std::map<UBYTE, T> mItems;
};

// The byte and variant members are built once, with the library.
extern template class cQtListBoxBackend<UBYTE>;
extern template class cQtListBoxBackend<QVariant>;
