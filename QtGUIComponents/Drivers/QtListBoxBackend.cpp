/*
 * Keeps two parallel lists in step: the row values in the driver and the row texts in a list
 * model, matched by position. Selection lives only in the driver; index, value and text are read
 * from it on demand. The driver's signals are passed on as the one signal that the QML properties
 * listen to. The functions at the end turn a member's items into row values and back into data.
 */
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtSignalSlotListBoxDriver.h"
#include "QtGUIComponents/QQmlVariantListModel.h"

#include <QMetaType>

namespace
{
// Every list box reads its value on the tick scan at the pages' divider.
constexpr UBYTE kReadDivider = 50;
} // namespace

cQtListBoxBackendBase::cQtListBoxBackendBase(const char* name, QStringList descriptions, QList<UBYTE> values,
                                             QObject* parent)
    : QObject(parent), mDriver(new cQtSignalSlotListBoxDriver(this, name, std::move(values), kReadDivider)),
      mDescriptions(new QQmlVariantListModel(this))
{
    for (const QString& description : descriptions)
    {
        mDescriptions->append(description);
    }
    // Both driver signals are needed: the value can change while the index stays the same, for
    // instance from one value without a row to another, with the index at -1 throughout.
    connect(mDriver, &cQtSignalSlotListBoxDriver::CurrentIndexChanged, this,
            &cQtListBoxBackendBase::currentIndexChanged);
    connect(mDriver, &cQtSignalSlotListBoxDriver::ValueChanged, this, &cQtListBoxBackendBase::currentIndexChanged);
}

cQtListBoxBackendBase::~cQtListBoxBackendBase()
{
    // Before the children go: the net object calls into the driver.
    DestroyDriver();
}

int cQtListBoxBackendBase::GetCurrentIndex() const
{
    return mDriver->GetCurrentIndex();
}

QStringList cQtListBoxBackendBase::GetDescriptions() const
{
    QStringList descriptions;
    for (const QVariant& description : mDescriptions->list())
    {
        descriptions.append(description.toString());
    }
    return descriptions;
}

QString cQtListBoxBackendBase::GetCurrentDescription() const
{
    const int index = mDriver->GetCurrentIndex();
    if (index < 0)
    {
        // The parameter holds a value no row stands for: nothing to name, nothing wrong here.
        return QString();
    }
    if (index >= mDescriptions->count())
    {
        DEBUG_ERR_TRACE("List box index out of range");
        return QString();
    }
    return mDescriptions->get(index).toString();
}

int cQtListBoxBackendBase::GetValue() const
{
    return mDriver->GetValue();
}

// Counts the texts, not the driver's values; the two agree only while each value has a text.
int cQtListBoxBackendBase::GetCount() const
{
    return mDescriptions->count();
}

void cQtListBoxBackendBase::Link(const char* objectName, UWORD parameter, UBYTE remove, UBYTE sendCurrentValue)
{
    // The last argument fixes this link as two-way; ReverseLink leaves that choice to the caller.
    mDriver->Link(objectName, parameter, remove, sendCurrentValue, true);
}

void cQtListBoxBackendBase::ReverseLink(const char* objectName, UWORD parameter, UBYTE remove,
                                        UBYTE sendCurrentValue, bool twoWay)
{
    mDriver->ReverseLink(objectName, parameter, remove, sendCurrentValue, twoWay);
}

void cQtListBoxBackendBase::DestroyDriver()
{
    mDriver->DestroyDriver();
}

// Adds to both lists in one call, which keeps row numbers matching. Adding to only one would shift
// the texts of later rows against their values.
void cQtListBoxBackendBase::AddItem(UBYTE value, QString description)
{
    mDriver->AddValue(value);
    mDescriptions->append(description);
    // The count, and the row of the driver's value, may have changed.
    emit currentIndexChanged();
}

void cQtListBoxBackendBase::AppendItem(QString description)
{
    // With three texts present the new row gets the value 3. The count is cut to a byte, so with
    // 256 texts present the value is 0 again.
    AddItem(UBYTE(mDescriptions->count()), std::move(description));
}

void cQtListBoxBackendBase::Clear()
{
    // Both lists are emptied before the signal, so whoever reads the properties in answer to it
    // does not find texts left without values.
    mDriver->ClearValues();
    mDescriptions->clear();
    emit currentIndexChanged();
}

void cQtListBoxBackendBase::setCurrentIndex(int index)
{
    mDriver->SetCurrentIndex(index);
}

void cQtListBoxBackendBase::setValue(UBYTE value)
{
    mDriver->SetValue(value);
}

// ---------------------------------------------------------------- item kinds

QList<UBYTE> nListBoxItems::Values(const QList<UBYTE>& items)
{
    // Items 5 and 9 give the values 0 and 1: the parameter carries the row number, and the item is
    // looked up from the row.
    QList<UBYTE> values;
    for (int row = 0; row < items.size(); ++row)
    {
        values.append(UBYTE(row));
    }
    return values;
}

QList<UBYTE> nListBoxItems::Values(const QList<QVariant>& items)
{
    QList<UBYTE> values;
    // Counts only the items that do not convert, apart from the row number: such an item, then 7,
    // then another such item give 0, 7, 1. A counted value can therefore equal a number's own
    // value, and the first row holding it is then the current one.
    UBYTE counted = 0;
    for (const QVariant& item : items)
    {
        // Numbers, and what Qt reads as one (bool, a text: "7" is 7, "abc" 0); objects are counted.
        if (item.canConvert(QMetaType::Int))
        {
            // Keeps the low byte: 300 becomes 44.
            values.append(UBYTE(item.toInt()));
        }
        else
        {
            values.append(counted++);
        }
    }
    return values;
}

QVariant nListBoxItems::Datum(const UBYTE* item)
{
    // No item reads as 0, the same as an item that is 0. The cast makes the variant hold an int.
    return QVariant(int(item != nullptr ? *item : 0));
}

QVariant nListBoxItems::Datum(const QVariant* item)
{
    return item != nullptr ? *item : QVariant();
}

// These match the extern template declarations in the header, which keep other sources from
// building these two members themselves; without these lines the link would lack them.
template class cQtListBoxBackend<UBYTE>;
template class cQtListBoxBackend<QVariant>;
