#include "Common/TouchScreen/UIManagers/CustomMeterConfig.h"

namespace
{

constexpr sChannelStripKey kSpacer{};
} // namespace

cCustomMeterConfig::cCustomMeterConfig(tChannelOfKey channelOf, QObject* parent)
    : QObject(parent), mChannelOf(std::move(channelOf)), mRow1(new QQmlObjectListModel<cMeterStrip>(this)),
      mRow2(new QQmlObjectListModel<cMeterStrip>(this))
{
    // After the edit has finished, so a move's remove and insert count as one change.
    for (QQmlObjectListModel<cMeterStrip>* row : {mRow1, mRow2})
    {
        connect(row, &QAbstractItemModel::rowsInserted, this, &cCustomMeterConfig::updateDirty, Qt::QueuedConnection);
        connect(row, &QAbstractItemModel::rowsMoved, this, &cCustomMeterConfig::updateDirty, Qt::QueuedConnection);
        connect(row, &QAbstractItemModel::rowsRemoved, this, &cCustomMeterConfig::updateDirty, Qt::QueuedConnection);
    }
}

void cCustomMeterConfig::setStrips(const tCustomMeterStrips& strips)
{
    // A view shows two rows at most; more would leave it dirty for ever.
    mStrips = strips.mid(0, kNumberOfRows);
    // The rows own their strips (none has a parent), and delete them later once cleared.
    mRow1->clear();
    mRow2->clear();
    for (int row = 0; row < strips.size() && row < kNumberOfRows; ++row)
    {
        for (const sChannelStripKey& key : strips[row])
        {
            auto* const strip = new cMeterStrip(mChannelOf);
            if (!IsSameStripKey(key, kSpacer))
            {
                strip->setChannel(key);
            }
            GetRow(row)->append(strip);
        }
    }
    updateDirty();
}

void cCustomMeterConfig::reset()
{
    setStrips(tCustomMeterStrips(mStrips));
    updateDirty();
}

void cCustomMeterConfig::setDirty(bool dirty)
{
    if (dirty != mDirty)
    {
        mDirty = dirty;
        emit dirtyChanged(mDirty);
    }
}

void cCustomMeterConfig::updateDirty()
{
    setDirty(ComputeDirty());
}

bool cCustomMeterConfig::ComputeDirty() const
{
    const int rows = mRow1->isEmpty() ? 0 : (mRow2->isEmpty() ? 1 : 2);
    if (mStrips.size() != rows)
    {
        return true;
    }
    for (int row = 0; row < rows; ++row)
    {
        const QQmlObjectListModel<cMeterStrip>* model = GetRow(row);
        if (mStrips[row].size() != model->count())
        {
            return true;
        }
        for (int i = 0; i < model->count(); ++i)
        {
            if (!IsSameStripKey(mStrips[row][i], model->at(i)->GetKey()))
            {
                return true;
            }
        }
    }
    return false;
}
