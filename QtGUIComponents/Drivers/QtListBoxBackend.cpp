#include "QtGUIComponents/Drivers/QtListBoxBackend.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"

#include <algorithm>

cQtListBoxBackendBase::cQtListBoxBackendBase(const char* name, QStringList texts, QList<UBYTE> values,
                                             QObject* parent)
    : QObject(parent), mTexts(std::move(texts)), mValues(std::move(values)),
      // On the tick scan: the selection made here goes to the linked parameter.
      mDriver(new cQtIntegerSwitchDriver(this, name, 50, true))
{
    if (mTexts.size() != mValues.size())
    {
        DEBUG_ERR_TRACE("%s: %d texts for %d values", name, int(mTexts.size()), int(mValues.size()));
        const int count = std::min(mTexts.size(), mValues.size());
        mTexts = mTexts.mid(0, count);
        mValues = mValues.mid(0, count);
    }
    if (!mValues.isEmpty())
    {
        mDriver->setValue(mValues.front());
    }
    connect(mDriver, &cQtIntegerSwitchDriver::ValueChanged, this, &cQtListBoxBackendBase::OnDriverValue);
}

cQtListBoxBackendBase::~cQtListBoxBackendBase()
{
    DestroyDriver();
}

void cQtListBoxBackendBase::DestroyDriver()
{
    mDriver->DestroyDriver();
}

QString cQtListBoxBackendBase::GetCurrentDescription() const
{
    return mTexts.value(mCurrentIndex);
}

int cQtListBoxBackendBase::GetValue() const
{
    return mValues.isEmpty() ? 0 : mValues.at(mCurrentIndex);
}

QVariantList cQtListBoxBackendBase::GetData() const
{
    QVariantList data;
    for (UBYTE value : mValues)
    {
        data.append(int(value));
    }
    return data;
}

int cQtListBoxBackendBase::dataAt(int index) const
{
    return index >= 0 && index < mValues.size() ? mValues.at(index) : 0;
}

void cQtListBoxBackendBase::setCurrentIndex(int index)
{
    if (index < 0 || index >= mValues.size())
    {
        DEBUG_ERR_TRACE("%s: no item %d of %d", mDriver->GetName(), index, int(mValues.size()));
        return;
    }
    Select(index);
}

void cQtListBoxBackendBase::setValue(int value)
{
    const int index = value >= 0 && value <= 255 ? mValues.indexOf(UBYTE(value)) : -1;
    if (index < 0)
    {
        DEBUG_ERR_TRACE("%s: no item has the value %d", mDriver->GetName(), value);
        return;
    }
    Select(index);
}

void cQtListBoxBackendBase::Select(int index)
{
    if (index == mCurrentIndex)
    {
        return;
    }
    mCurrentIndex = index;
    mDriver->setValue(mValues.at(index));
    emit currentIndexChanged();
}

void cQtListBoxBackendBase::OnDriverValue()
{
    const int index = mValues.indexOf(mDriver->GetIntegerValue());
    if (index < 0)
    {
        DEBUG_ERR_TRACE("%s: no item has the value %d", mDriver->GetName(), mDriver->GetIntegerValue());
        return;
    }
    if (index != mCurrentIndex)
    {
        mCurrentIndex = index;
        emit currentIndexChanged();
    }
}
