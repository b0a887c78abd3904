/*
 * Holds the strips last received for a meter view beside two editable rows, and derives the dirty
 * flag by comparing them. setStrips replaces both sides, while the edit methods change only the
 * rows, after checking their arguments, and leave mStrips alone. The row models' signals then
 * bring updateDirty in through the event loop, so the flag follows an edit slightly later rather
 * than before the edit method returns. reset feeds mStrips through setStrips again to drop the
 * edits.
 */
#include "Common/TouchScreen/UIManagers/CustomMeterConfig.h"

#include "JVNet/Core/Trace.h"

namespace
{

// Type 0 with number 0 marks a gap between meters; it has no channel to look up and is exempt from
// the once-a-row rule.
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
    // Settles the flag at once, as the rows' own signals are still queued; when they arrive they
    // find the same result and signal nothing.
    updateDirty();
}

bool cCustomMeterConfig::IsRow(int row, const char* what) const
{
    if (row >= 0 && row < kNumberOfRows)
    {
        return true;
    }
    DEBUG_ERR_TRACE("Custom meter view: %s: no row %d", what, row);
    return false;
}

bool cCustomMeterConfig::IsStrip(int row, int strip, const char* what) const
{
    // The row must be checked first: GetRow gives the second row for any number but 0.
    if (!IsRow(row, what))
    {
        return false;
    }
    if (strip >= 0 && strip < GetRow(row)->count())
    {
        return true;
    }
    DEBUG_ERR_TRACE("Custom meter view: %s: row %d has no strip %d", what, row, strip);
    return false;
}

bool cCustomMeterConfig::addStrip(int row, int type, int number)
{
    if (!IsRow(row, "add"))
    {
        return false;
    }
    // Both values must fit a byte, as a key travels in the view's message as one byte for the type
    // and one for the number.
    if (type < 0 || type > 255 || number < 0 || number > 255)
    {
        DEBUG_ERR_TRACE("Custom meter view: add: no strip %d %d", type, number);
        return false;
    }
    // Both rows and their spacers count together: with 200 strips in one row and 55 in the other,
    // the next is refused.
    if (StripCount() >= kMaximumStrips)
    {
        DEBUG_ERR_TRACE("Custom meter view: add: a view holds %d strips at most", kMaximumStrips);
        return false;
    }
    sChannelStripKey key;
    key.mChannelStripType = eChannelStripType(type);
    key.mChannelStripTypeNumber = UBYTE(number);
    auto* const strip = new cMeterStrip(mChannelOf);
    if (!IsSameStripKey(key, kSpacer))
    {
        // Only the target row is searched, so the same channel may stand once in each row.
        for (const cMeterStrip* held : GetRow(row)->toList())
        {
            if (IsSameStripKey(held->GetKey(), key))
            {
                DEBUG_ERR_TRACE("Custom meter view: add: row %d shows strip %d %d already", row, type, number);
                // The strip has no parent and no row has taken it yet, so each refusal from here
                // on must delete it.
                delete strip;
                return false;
            }
        }
        strip->setChannel(key);
        // The lookup's result shows only after setChannel. An edit with an unknown channel is
        // refused here, whereas setStrips keeps such a strip as received.
        if (strip->GetChannel() == nullptr)
        {
            DEBUG_ERR_TRACE("Custom meter view: add: no channel %d %d", type, number);
            delete strip;
            return false;
        }
    }
    GetRow(row)->append(strip);
    return true;
}

bool cCustomMeterConfig::addChannel(int row, QObject* channel)
{
    const auto* const held = qobject_cast<const cChannel*>(channel);
    if (held == nullptr)
    {
        DEBUG_ERR_TRACE("Custom meter view: add: no channel given");
        return false;
    }
    // Going through the key gives a channel object the same limit and duplicate checks as a
    // typed-in strip.
    const sChannelStripKey key = held->GetKey();
    return addStrip(row, int(key.mChannelStripType), int(key.mChannelStripTypeNumber));
}

bool cCustomMeterConfig::removeStrip(int row, int strip)
{
    if (!IsStrip(row, strip, "remove"))
    {
        return false;
    }
    GetRow(row)->remove(strip);
    return true;
}

bool cCustomMeterConfig::moveStrip(int row, int from, int to)
{
    // Both places must hold a strip already, so to ends at count - 1. In a row of four, moving 0
    // to 2 calls the model with 0 and 3, and moving 2 to 0 calls it with 2 and 0.
    if (!IsStrip(row, from, "move") || !IsStrip(row, to, "move"))
    {
        return false;
    }
    // The model's move takes the place the strip goes before.
    GetRow(row)->move(from, to > from ? to + 1 : to);
    return true;
}

bool cCustomMeterConfig::moveToOtherRow(int row, int strip)
{
    if (!IsStrip(row, strip, "move to the other row"))
    {
        return false;
    }
    QQmlObjectListModel<cMeterStrip>* const from = GetRow(row);
    QQmlObjectListModel<cMeterStrip>* const to = GetRow(1 - row);
    const sChannelStripKey key = from->at(strip)->GetKey();
    // Checked before either row changes, so a refusal leaves both as they were. The strip limit
    // needs no check, since the total stays the same.
    if (!IsSameStripKey(key, kSpacer))
    {
        for (const cMeterStrip* held : to->toList())
        {
            if (IsSameStripKey(held->GetKey(), key))
            {
                DEBUG_ERR_TRACE("Custom meter view: move: row %d shows that strip already", 1 - row);
                return false;
            }
        }
    }
    // The other row gets a strip of its own, because the old one belongs to the row it leaves and
    // goes with it. The key was copied beforehand for this.
    auto* const moved = new cMeterStrip(mChannelOf);
    if (IsSameStripKey(key, kSpacer))
    {
        moved->setSpacer();
    }
    else
    {
        moved->setChannel(key);
    }
    from->remove(strip);
    to->append(moved);
    return true;
}

void cCustomMeterConfig::reset()
{
    // Passes a copy because setStrips overwrites mStrips and then goes on reading its argument.
    setStrips(tCustomMeterStrips(mStrips));
    updateDirty();
}

void cCustomMeterConfig::setDirty(bool dirty)
{
    // Signals real changes only, so repeated updateDirty calls do not disturb the pages.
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
    // Sizes are compared before contents, here and for each row below, which also keeps the
    // indexes into mStrips in range.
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
