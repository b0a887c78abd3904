/*
 * Translates between three numberings: the data values of a table, their indexes, and the
 * controller values that stand for those indexes. The coding depends on the controller type and on
 * mOffsetEncoding; TopMaximum, IndexOf and ValueOfIndex must agree on it. mMin and mMax hold the
 * range in use, which may be narrower than the table's full range from GetMin and GetMax. Setters
 * look up the data, post range and value to the controller, and announce the text; changes coming
 * back from the controller arrive in ValueChanged.
 */
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"

#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/Widgets/JVCCValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

#include "JVNet/Core/Trace.h"

#include <algorithm>

namespace
{
// The interpreter of a representer makes no text of its own: the table's texts are shown.
const cJVCCFormat kNoTextFormat(cJVCCFormat::DONT_INTERPRET);

// What a representer given no table stands on: one entry.
constexpr SWORD kNoTableValue = 0;
const QString kNoTableText;
const sRepresentedData kNoTable = {&kNoTableValue, &kNoTableText, 1};

constexpr int kOffsetBase = 0x8000;
constexpr int kOffsetStep = 16;
constexpr int kPlainStep = 256;

// Saturates where a plain cast would wrap: a plain linear table of 257 entries would end at 65664,
// which becomes 65535.
UWORD ToWord(int value)
{
    return UWORD(std::clamp(value, 0, 0xFFFF));
}

// Whatever it returns has at least one entry and both arrays, which the index clamp and the
// unchecked table accesses elsewhere rely on.
const sRepresentedData* Checked(const sRepresentedData* data)
{
    if (data == nullptr || data->mCount == 0 || data->mValues == nullptr || data->mTexts == nullptr)
    {
        DEBUG_ERR_TRACE("Represented data missing or empty: one blank entry used");
        return &kNoTable;
    }
    return data;
}
} // namespace

cUserControlDataRepresenter::cUserControlDataRepresenter(cUserControl* control, const char* name,
                                                         const sRepresentedData* data,
                                                         cExternalControllerManagerBase* manager,
                                                         eContinuousControllerType type, bool offsetEncoding,
                                                         cTextDisplay* display)
    : cUserControlDriverWrapper(control, type), mData(Checked(data)), mOffsetEncoding(offsetEncoding)
{
    // The range is worked out before Init because the driver is made with it, and after mData and
    // mOffsetEncoding are set because both feed into it.
    mMin = BaseMinimum(mData);
    mMax = TopMaximum(mData);
    Init(&kNoTextFormat, control, name, mMin, mMax, false, nullptr, manager);
    if (display == nullptr && control != nullptr)
    {
        display = control->GetTextDisplay();
    }
    ConnectTextDisplay(display);
}

UWORD cUserControlDataRepresenter::BaseMinimum(const sRepresentedData* /*data*/) const
{
    return GetControllerType() == cUserControl::LINEAR && mOffsetEncoding ? UWORD(kOffsetBase) : UWORD(0);
}

// The controller value of the last entry. Five entries give 4 for the delta types, 1152 for plain
// linear (256 * 5 - 128) and 32832 for offset linear (32768 + 16 * 4).
UWORD cUserControlDataRepresenter::TopMaximum(const sRepresentedData* data) const
{
    const int count = data->mCount;
    switch (GetControllerType())
    {
    case cUserControl::DELTA:
    case cUserControl::DELAYED_DELTA:
        return ToWord(count - 1);
    case cUserControl::LINEAR:
        // Plain: half a step above the last entry, so the last entry has a span like the others.
        return mOffsetEncoding ? ToWord(kOffsetStep * count + kOffsetBase - kOffsetStep)
                               : ToWord(kPlainStep * count - kPlainStep / 2);
    default:
        return 0;
    }
}

UWORD cUserControlDataRepresenter::Clamped(UWORD value) const
{
    // std::clamp needs its lower bound not above its upper one, and SetRangeAndValue stores bounds
    // unchecked. With an inverted range every value becomes mMin.
    return std::clamp(value, mMin, std::max(mMin, mMax));
}

UWORD cUserControlDataRepresenter::IndexOf(UWORD controllerValue) const
{
    const int value = Clamped(controllerValue);
    int index = 0;
    switch (GetControllerType())
    {
    case cUserControl::DELTA:
    case cUserControl::DELAYED_DELTA:
        index = value;
        break;
    case cUserControl::LINEAR:
        // Index 2 comes from 600 in plain coding (600 >> 8) and from 32800 with offset (32 / 16).
        // Values between two steps round down to the lower entry.
        index = mOffsetEncoding ? (value - kOffsetBase) / kOffsetStep : value >> 8;
        break;
    default:
        DEBUG_ERR_TRACE("GetIndex incorectly called for a NON_LINEAR");
        return 0;
    }
    // A range set through SetRangeAndValue need not fit the table, so the index is held inside it
    // here.
    return UWORD(std::clamp(index, 0, int(mData->mCount) - 1));
}

// The inverse of IndexOf, giving the lowest controller value of an entry: index 2 becomes 512 in
// plain coding and 32800 with offset.
UWORD cUserControlDataRepresenter::ValueOfIndex(UWORD index) const
{
    switch (GetControllerType())
    {
    case cUserControl::DELTA:
    case cUserControl::DELAYED_DELTA:
        return index;
    case cUserControl::LINEAR:
    {
        const int value = mOffsetEncoding ? kOffsetBase + kOffsetStep * index : kPlainStep * index;
        // Limited to the table's full range, not to mMin and mMax, because setters use this to
        // compute new bounds.
        return std::clamp(ToWord(value), GetMin(), GetMax());
    }
    default:
        return 0;
    }
}

UWORD cUserControlDataRepresenter::GetCurrentValue() const
{
    const auto* const interpreter = qobject_cast<const cJVCCValueInterpreterQObject*>(GetValueInterpreter());
    // Without a matching interpreter, for instance once the driver is gone, the bottom of the
    // range counts as current.
    return interpreter != nullptr ? interpreter->GetCurrentValue() : mMin;
}

QString cUserControlDataRepresenter::GetText() const
{
    return mData->mTexts[GetIndex()];
}

SWORD cUserControlDataRepresenter::GetSelectedData() const
{
    return mData->mValues[GetIndex()];
}

QString cUserControlDataRepresenter::GetTextForDataIndex(UWORD controllerValue) const
{
    return mData->mTexts[IndexOf(controllerValue)];
}

// Data not in the table maps to the first entry, and a duplicate to its first occurrence. The
// range in use is ignored; callers clamp where they need to.
UWORD cUserControlDataRepresenter::GetValue(SWORD data) const
{
    const SWORD* const end = mData->mValues + mData->mCount;
    const SWORD* const found = std::find(mData->mValues, end, data);
    return ValueOfIndex(found != end ? UWORD(found - mData->mValues) : UWORD(0));
}

bool cUserControlDataRepresenter::IsDataRepresentedWithinBounds(SWORD data) const
{
    const SWORD* const end = mData->mValues + mData->mCount;
    const SWORD* const found = std::find(mData->mValues, end, data);
    if (found == end)
    {
        return false;
    }
    const int index = int(found - mData->mValues);
    // Compares table positions, since the data values themselves need not be sorted.
    return index >= IndexOf(mMin) && index <= IndexOf(mMax);
}

void cUserControlDataRepresenter::ConnectTextDisplay(cTextDisplay* display)
{
    if (display == nullptr)
    {
        return;
    }
    connect(this, &cUserControlDataRepresenter::TextChanged, display, &cTextDisplay::TextChanged);
    // Sent at once so that a newly connected display does not wait for the next change. Displays
    // connected earlier hear it too.
    emit TextChanged(GetText());
}

void cUserControlDataRepresenter::ValueChanged()
{
    const UWORD index = GetIndex();
    // The signal carries an unsigned word, so a data value of -1 arrives as 65535.
    emit SelectedDataChanged(UWORD(mData->mValues[index]));
    emit TextChanged(mData->mTexts[index]);
}

void cUserControlDataRepresenter::Post(UWORD value)
{
    PostContinuousControllerRangeAndValue(mMin, mMax, Clamped(value));
}

// The table is replaced first because GetMin and GetMax are computed from it. Any narrowing of the
// previous range is dropped.
void cUserControlDataRepresenter::TakeTable(const sRepresentedData* data)
{
    mData = Checked(data);
    mMin = GetMin();
    mMax = GetMax();
}

void cUserControlDataRepresenter::SetSelectedData(SWORD data)
{
    Post(GetValue(data));
    ValueChanged();
}

void cUserControlDataRepresenter::SetSelectedDataToMin()
{
    Post(mMin);
    ValueChanged();
}

void cUserControlDataRepresenter::SetSelectedDataToMax()
{
    Post(mMax);
    ValueChanged();
}

void cUserControlDataRepresenter::SetDataSet(const sRepresentedData* data)
{
    TakeTable(data);
    // Unclamped: with offset encoding the controller raises it to the minimum, with its trace.
    PostContinuousControllerRangeAndValue(mMin, mMax, 0);
    ValueChanged();
}

void cUserControlDataRepresenter::SetDataSet(const sRepresentedData* data, SWORD value)
{
    TakeTable(data);
    Post(GetValue(value));
    ValueChanged();
}

void cUserControlDataRepresenter::SetMinimumDataAndValue(SWORD data)
{
    // Only the lower bound moves; mMax stays as it was.
    mMin = GetValue(data);
    Post(mMin);
    ValueChanged();
}

void cUserControlDataRepresenter::SetMinMaxDataAndValue(SWORD minData, SWORD maxData, SWORD data)
{
    mMin = GetValue(minData);
    // If maxData stands before minData in the table, the range shrinks to the single entry of
    // minData.
    mMax = std::max(mMin, GetValue(maxData));
    Post(GetValue(data));
    ValueChanged();
}

void cUserControlDataRepresenter::SetDataSetSameIndex(const sRepresentedData* data)
{
    const sRepresentedData* const checked = Checked(data);
    // With equal counts every index and controller value keeps its meaning, so the range stays and
    // nothing is posted. Otherwise the old table remains in use.
    if (checked->mCount != mData->mCount)
    {
        DEBUG_ERR_TRACE("SetDataSetSameIndex but data size is differnt: %d !=  %d", int(mData->mCount),
                        int(checked->mCount));
        return;
    }
    mData = checked;
    ValueChanged();
}

// Here NoEmit means that this call does not send SelectedDataChanged; TextChanged is still sent,
// with the text taken from the value just posted, not from the interpreter.
void cUserControlDataRepresenter::SetSelectedDataNoEmit(SWORD data)
{
    const UWORD value = Clamped(GetValue(data));
    Post(value);
    emit TextChanged(GetTextForDataIndex(value));
}

void cUserControlDataRepresenter::SetDataSetNoEmit(const sRepresentedData* data, SWORD value)
{
    TakeTable(data);
    const UWORD posted = Clamped(GetValue(value));
    Post(posted);
    emit TextChanged(GetTextForDataIndex(posted));
}

void cUserControlDataRepresenter::SetDataSetWithMinAndMaxNoEmit(const sRepresentedData* data, SWORD minData,
                                                                SWORD maxData, SWORD value)
{
    // Set before the lookups below, which search the new table. TakeTable is not needed, as both
    // bounds are replaced.
    mData = Checked(data);
    mMin = GetValue(minData);
    mMax = std::max(mMin, GetValue(maxData));
    const UWORD posted = Clamped(GetValue(value));
    Post(posted);
    emit TextChanged(GetTextForDataIndex(posted));
}

void cUserControlDataRepresenter::SetDataSetWithMinAndSizeNoEmit(const sRepresentedData* data, SWORD minData,
                                                                 SWORD size, SWORD value)
{
    // size counts data values, not entries: minData 10 with size 5 ends at data 14. That value
    // must be in the table, or it maps to the first entry and the range shrinks to mMin.
    SetDataSetWithMinAndMaxNoEmit(data, minData, SWORD(minData + size - 1), value);
}

// Takes raw controller values, stores and posts them unclamped, and sends no signal itself.
void cUserControlDataRepresenter::SetRangeAndValue(UWORD min, UWORD max, UWORD value)
{
    mMin = min;
    mMax = max;
    PostContinuousControllerRangeAndValue(min, max, value);
}
