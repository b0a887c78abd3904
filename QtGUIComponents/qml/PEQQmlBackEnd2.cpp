/*
 * Joins the EQ bands listed in QML to a driver and draws their combined curve. Driver signals
 * arrive in the setters, which pass the value to the band at that index; the bands' own change
 * signals come back through handlers that write the value to the driver. Size and axis ranges give
 * the scales for the position conversions, and a change to them makes the bands recalculate.
 * Redrawing is gathered into a timer pass, coarse while some band is dirty and at every column
 * otherwise. Loops that call into bands run over a guarded copy of the list, since such calls may
 * change it.
 */
#include "QtGUIComponents/qml/PEQQmlBackEnd2.h"

#include "QtGUIComponents/qml/QPainterPathWrapper.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Trace.h"

#include <QPainterPath>
#include <QQuickItem>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace
{
// Columns per point in a coarse pass. ResponseAt recognises a coarse curve by the length this step
// gives, so the bands have to lay theirs out with the same step.
constexpr int kCoarseStep = 10;

// |a - b| * 10^12 <= min(|a|, |b|), as Qt compares doubles.
bool FuzzyEqual(double a, double b)
{
    // When either value is 0 the right side is 0 and just exact equality passes, so a first size,
    // however small, counts as a change from 0.
    return std::fabs(a - b) * 1000000000000.0 <= std::min(std::fabs(a), std::fabs(b));
}

// A band's dB at column x. A curve of every column (the HPF and band-pass bands always, the others
// after a full pass) is read at x itself, also in a coarse pass; a coarse curve (every tenth column)
// at its own position, drawn straight between two coarse columns; a curve of any other length is not
// laid out for this graph and adds nothing.
double ResponseAt(const std::vector<double>& response, int width, int x)
{
    // The length tells the layouts apart: at a width of 400 a full curve has 401 entries and a
    // coarse one 41. The full length is tested first, which settles a width of 0, where both are
    // 1.
    if (response.size() == size_t(width) + 1)
    {
        return response[size_t(x)];
    }
    if (response.size() != size_t(width / kCoarseStep) + 1)
    {
        return 0.0;
    }
    const size_t below = size_t(x / kCoarseStep);
    const int past = x % kCoarseStep;
    // The last coarse column has no right neighbour: at a width of 405 the entries end at column
    // 400, and columns 401 to 405 keep that value.
    if (past == 0 || below + 1 >= response.size())
    {
        return response[below];
    }
    // Column 23 lies three tenths of the way from entry 2 to entry 3.
    return response[below] + (response[below + 1] - response[below]) * double(past) / double(kCoarseStep);
}

cPEQQmlBackEnd2* Owner(QQmlListProperty<cPEQQmlBandBase2>* list)
{
    // The constructor gives the list property this object as its data, which is what makes the
    // cast back valid.
    return static_cast<cPEQQmlBackEnd2*>(list->data);
}
} // namespace

cPEQQmlBackEnd2::cPEQQmlBackEnd2(QQuickItem* parent)
    : QObject(parent),
      mCombinedPath(new QPainterPathWrapper(this)),
      mCombinedPathLine(new QPainterPathWrapper(this)),
      mLowFrequencyWord(FreqToUWORD(mLowFrequencyHz)),
      mHighFrequencyWord(FreqToUWORD(mHighFrequencyHz)),
      mBandListProperty(this, this, &cPEQQmlBackEnd2::BandListAppend, &cPEQQmlBackEnd2::BandListCount,
                        &cPEQQmlBackEnd2::BandListAt, &cPEQQmlBackEnd2::BandListClear)
{
    // The size setters do no layout themselves: they store and emit, and these connections bring
    // the change to qmlSizeChanged.
    connect(this, &cPEQQmlBackEnd2::heightChanged, this, &cPEQQmlBackEnd2::qmlSizeChanged);
    connect(this, &cPEQQmlBackEnd2::widthChanged, this, &cPEQQmlBackEnd2::qmlSizeChanged);
    setQMLPEQObjectAndStart();
}

cPEQQmlBackEnd2::~cPEQQmlBackEnd2()
{
    for (const QPointer<cPEQQmlBandBase2>& band : Snapshot())
    {
        if (!band.isNull())
        {
            // Disconnected before the band is let go, so a signal it emits in SetBackEnd cannot
            // reach an object that is being destroyed.
            disconnect(band.data(), nullptr, this, nullptr);
            band->SetBackEnd(nullptr);
        }
    }
}

QPainterPathWrapperBase* cPEQQmlBackEnd2::combinedPath() const
{
    return mCombinedPath;
}

QPainterPathWrapperBase* cPEQQmlBackEnd2::combinedPathLine() const
{
    return mCombinedPathLine;
}

void cPEQQmlBackEnd2::setQMLPEQObjectAndStart()
{
    InitBasedOnSize();
    for (size_t i = 0; i < mBands.size(); ++i)
    {
        ConnectBand(mBands[i], int(i));
    }
}

cPEQQmlBackEnd2::tBands cPEQQmlBackEnd2::Snapshot() const
{
    // Copies the raw pointers into guarded ones. A band deleted during a loop then reads as null,
    // and a change to mBands does not disturb the iteration.
    return tBands(mBands.begin(), mBands.end());
}

cPEQQmlBandBase2* cPEQQmlBackEnd2::GetBand(int index) const
{
    return index >= 0 && size_t(index) < mBands.size() ? mBands[size_t(index)] : nullptr;
}

cPEQQmlBandBase2* cPEQQmlBackEnd2::DriverBand(uint index) const
{
    return index < mBands.size() ? mBands[index] : nullptr;
}

// ---- The band list, as QML fills it.

void cPEQQmlBackEnd2::BandListAppend(QQmlListProperty<cPEQQmlBandBase2>* list, cPEQQmlBandBase2* band)
{
    Owner(list)->AppendBand(band);
}

int cPEQQmlBackEnd2::BandListCount(QQmlListProperty<cPEQQmlBandBase2>* list)
{
    return Owner(list)->GetBandCount();
}

cPEQQmlBandBase2* cPEQQmlBackEnd2::BandListAt(QQmlListProperty<cPEQQmlBandBase2>* list, int index)
{
    return Owner(list)->GetBand(index);
}

void cPEQQmlBackEnd2::BandListClear(QQmlListProperty<cPEQQmlBandBase2>* list)
{
    Owner(list)->ClearBands();
}

void cPEQQmlBackEnd2::AppendBand(cPEQQmlBandBase2* band)
{
    if (band == nullptr)
    {
        DEBUG_ERR_TRACE("EQ graph: no band to append");
        return;
    }
    // A band held twice would answer to two indexes and write its values to two driver bands.
    if (std::find(mBands.begin(), mBands.end(), band) != mBands.end())
    {
        DEBUG_ERR_TRACE("EQ graph: band %d listed twice, the second left out",
                        int(std::find(mBands.begin(), mBands.end(), band) - mBands.begin()));
        return;
    }
    // The calls below run band code that may end in the band's deletion; the guard keeps a dead
    // pointer out of the list.
    const QPointer<cPEQQmlBandBase2> guard(band);
    band->SetBackEnd(this);
    band->SetPixelWidth(mPixelWidth);
    band->UpdateSPlaneCalculation(false);
    if (guard.isNull())
    {
        return;
    }
    // The index is the place the band is about to take, and ConnectBand stores it in the handlers
    // that choose the driver's band.
    const int index = int(mBands.size());
    mBands.push_back(band);
    ConnectBand(band, index);
    connect(band, &QObject::destroyed, this, &cPEQQmlBackEnd2::ForgetBand);
    // The driver's signals report changes as they happen, so a band that joins later has to fetch
    // the current values here.
    SyncBands();
    emit bandListChanged();
    // Whether every band is bypassed may change with the list.
    emit allBandsBypassedChanged();
}

void cPEQQmlBackEnd2::ConnectBand(cPEQQmlBandBase2* band, int index)
{
    // The lambdas carry the index because these signals have to find one driver band. The
    // band-pass signals need none, as that setting is shared. With this object as context, the
    // disconnect calls in ClearBands and the destructor remove the lambdas too.
    connect(band, &cPEQQmlBandBase2::FreqChanged, this, [this, index] { BandFreqChanged(index); });
    connect(band, &cPEQQmlBandBase2::GainChanged, this, [this, index] { BandGainChanged(index); });
    connect(band, &cPEQQmlBandBase2::WidthChanged, this, [this, index] { BandWidthChanged(index); });
    connect(band, &cPEQQmlBandBase2::BandPassChanged, this, &cPEQQmlBackEnd2::BandPassChanged);
    connect(band, &cPEQQmlBandBase2::BandPassFreqChanged, this, &cPEQQmlBackEnd2::BandPassFreqChanged);
    connect(band, &cPEQQmlBandBase2::bypassedChanged, this, &cPEQQmlBackEnd2::allBandsBypassedChanged);
}

void cPEQQmlBackEnd2::ClearBands()
{
    // The list is emptied before the bands are released, so a handler that runs meanwhile finds no
    // bands rather than half-released ones. The disconnect also drops the link to ForgetBand, so a
    // band destroyed later is not looked up.
    const tBands removed = Snapshot();
    mBands.clear();
    for (const QPointer<cPEQQmlBandBase2>& band : removed)
    {
        if (!band.isNull())
        {
            disconnect(band.data(), nullptr, this, nullptr);
            band->SetBackEnd(nullptr);
        }
    }
    if (mCalculateCombinedCurve)
    {
        SetCombinedPathDirty();
    }
    emit bandListChanged();
    // Whether every band is bypassed may change with the list.
    emit allBandsBypassedChanged();
}

void cPEQQmlBackEnd2::ForgetBand(QObject* band)
{
    // Called from the band's QObject destructor: its address is compared, never followed.
    const auto held = std::find_if(mBands.begin(), mBands.end(),
                                   [band](cPEQQmlBandBase2* b) { return static_cast<QObject*>(b) == band; });
    // Not finding the band is no error: it may have left the list already.
    if (held == mBands.end())
    {
        return;
    }
    mBands.erase(held);
    if (mCalculateCombinedCurve)
    {
        SetCombinedPathDirty();
    }
    emit bandListChanged();
    // Whether every band is bypassed may change with the list.
    emit allBandsBypassedChanged();
}

// ---- The driver.

void cPEQQmlBackEnd2::setDriver(cPEQDriverInterface* driver)
{
    if (driver == mDriver.data())
    {
        return;
    }
    if (!mDriver.isNull())
    {
        // Cuts the old driver off completely, or its signals would go on changing the bands
        // alongside the new one's.
        disconnect(mDriver.data(), nullptr, this, nullptr);
    }
    mDriver = driver;
    if (driver != nullptr)
    {
        connect(driver, &cPEQDriverInterface::GainChanged, this, &cPEQQmlBackEnd2::SetBandGain);
        connect(driver, &cPEQDriverInterface::FreqChanged, this, &cPEQQmlBackEnd2::SetBandFreq);
        connect(driver, &cPEQDriverInterface::WidthChanged, this, &cPEQQmlBackEnd2::SetBandWidth);
        connect(driver, &cPEQDriverInterface::TypeChanged, this, &cPEQQmlBackEnd2::SetBandType);
        connect(driver, &cPEQDriverInterface::FreqRangeChanged, this, &cPEQQmlBackEnd2::SetBandFreqRange);
        connect(driver, &cPEQDriverInterface::BypassChanged, this, &cPEQQmlBackEnd2::SetBypass);
        connect(driver, &cPEQDriverInterface::FullyBypassedChanged, this, &cPEQQmlBackEnd2::SetFullyBypassed);
        connect(driver, &cPEQDriverInterface::BandPassChanged, this, &cPEQQmlBackEnd2::SetBandPass);
        connect(driver, &cPEQDriverInterface::BandPassFreqChanged, this, &cPEQQmlBackEnd2::SetBandPassFreq);
        connect(driver, &cPEQDriverInterface::HPFTypeChanged, this, &cPEQQmlBackEnd2::SetHPFType);
        connect(driver, &cPEQDriverInterface::LPFTypeChanged, this, &cPEQQmlBackEnd2::SetLPFType);
        // Follows the connections, so that a change made while the values are being read is
        // signalled as well.
        SyncBands();
    }
    emit driverChanged();
}

void cPEQQmlBackEnd2::SyncBands()
{
    if (mDriver.isNull())
    {
        return;
    }
    // The setters emit signals that may lead to the driver's deletion, so this guarded pointer is
    // tested before each round and again before the shared values. Should the list shrink
    // meanwhile, DriverBand ignores the indexes past its end.
    const QPointer<cPEQDriverInterface> driver = mDriver;
    const size_t count = mBands.size();
    for (size_t i = 0; i < count && !driver.isNull(); ++i)
    {
        const uint index = uint(i);
        const UBYTE band = UBYTE(i);
        SetBandGain(index, driver->ReadBandGain(band));
        SetBandFreq(index, driver->ReadBandFreq(band));
        SetBandWidth(index, driver->ReadBandWidthIndex(band));
        SetBandType(index, driver->ReadBandEQType(band));
        SetBandFreqRange(index, driver->ReadBandFreqRangeMin(band), driver->ReadBandFreqRangeMax(band));
        SetBypass(index, driver->ReadBandBypassed(band));
        // The filter types belong to the ends of the list, not to each band, so they are read
        // once, in the first round.
        if (i == 0 && !driver.isNull())
        {
            SetHPFType(driver->ReadBandHPFType());
            SetLPFType(driver->ReadBandLPFType());
        }
    }
    if (driver.isNull())
    {
        return;
    }
    SetBandPass(driver->ReadBandPass());
    SetBandPassFreq(driver->ReadBandPassFreq());
    const bool fullyBypassed = driver->ReadFullyBypassed();
    if (fullyBypassed != mFullyBypassed)
    {
        mFullyBypassed = fullyBypassed;
        emit fullyBypassedChanged(fullyBypassed);
    }
}

void cPEQQmlBackEnd2::SetBandGain(uint BandIndex, GAIN Gain)
{
    if (cPEQQmlBandBase2* const band = DriverBand(BandIndex))
    {
        // The gain crosses as an unsigned word with the bits of a negative value kept: -256
        // becomes 65280.
        band->SetGain(UWORD(Gain));
    }
}

void cPEQQmlBackEnd2::SetBandFreq(uint BandIndex, UWORD Freq)
{
    if (cPEQQmlBandBase2* const band = DriverBand(BandIndex))
    {
        band->SetFrequency(Freq);
    }
}

void cPEQQmlBackEnd2::SetBandWidth(uint BandIndex, UWORD Width)
{
    if (cPEQQmlBandBase2* const band = DriverBand(BandIndex))
    {
        band->SetWidth(Width);
    }
}

void cPEQQmlBackEnd2::SetBandType(uint BandIndex, UBYTE Type)
{
    if (cPEQQmlBandBase2* const band = DriverBand(BandIndex))
    {
        band->SetType(Type);
    }
}

void cPEQQmlBackEnd2::SetBandFreqRange(uint BandIndex, UWORD FreqMin, UWORD FreqMax)
{
    if (cPEQQmlBandBase2* const band = DriverBand(BandIndex))
    {
        band->SetFrequencyRangeMinMax(FreqMin, FreqMax);
    }
}

void cPEQQmlBackEnd2::SetBypass(uint BandIndex, bool Bypass)
{
    if (cPEQQmlBandBase2* const band = DriverBand(BandIndex))
    {
        band->SetBypassed(Bypass);
    }
}

void cPEQQmlBackEnd2::SetFullyBypassed(bool Bypass)
{
    if (Bypass == mFullyBypassed)
    {
        return;
    }
    mFullyBypassed = Bypass;
    emit fullyBypassedChanged(Bypass);
}

void cPEQQmlBackEnd2::SetBandPass(bool BandPass)
{
    // Stopping at an equal value ends the round trip in which a band's change is written to the
    // driver and signalled back here.
    if (BandPass == mBandPass)
    {
        return;
    }
    // Stored before the bands are told, so a signal that returns during the loop finds the new
    // value and stops above.
    mBandPass = BandPass;
    for (const QPointer<cPEQQmlBandBase2>& band : Snapshot())
    {
        if (!band.isNull())
        {
            band->SetBandPass(BandPass);
        }
    }
    emit bandPassChanged(BandPass);
}

void cPEQQmlBackEnd2::SetBandPassFreq(UWORD BandPassFreq)
{
    if (BandPassFreq == mBandPassFreq)
    {
        return;
    }
    mBandPassFreq = BandPassFreq;
    for (const QPointer<cPEQQmlBandBase2>& band : Snapshot())
    {
        if (!band.isNull())
        {
            band->SetBandPassFreq(BandPassFreq);
        }
    }
    emit bandPassFreqChanged(BandPassFreq);
}

void cPEQQmlBackEnd2::SetHPFType(UBYTE HPFType)
{
    if (!mBands.empty())
    {
        // The HPF type lives in the first band and the LPF type in the last, as the getters read
        // them; with a single band both go to it.
        mBands.front()->SetHPFType(HPFType);
    }
}

void cPEQQmlBackEnd2::SetLPFType(UBYTE LPFType)
{
    if (!mBands.empty())
    {
        mBands.back()->SetLPFType(LPFType);
    }
}

void cPEQQmlBackEnd2::BandFreqChanged(int BandIndex)
{
    // The handler takes the value from the band, not from the signal, so the driver gets what the
    // band holds now. An index past the list is ignored.
    const cPEQQmlBandBase2* const band = GetBand(BandIndex);
    if (!mDriver.isNull() && band != nullptr)
    {
        mDriver->WriteBandFreq(UBYTE(BandIndex), band->GetFrequency());
    }
}

void cPEQQmlBackEnd2::BandGainChanged(int BandIndex)
{
    const cPEQQmlBandBase2* const band = GetBand(BandIndex);
    if (!mDriver.isNull() && band != nullptr)
    {
        mDriver->WriteBandGain(UBYTE(BandIndex), band->GetGain());
    }
}

void cPEQQmlBackEnd2::BandWidthChanged(int BandIndex)
{
    const cPEQQmlBandBase2* const band = GetBand(BandIndex);
    if (!mDriver.isNull() && band != nullptr)
    {
        mDriver->WriteBandWidthIndex(UBYTE(BandIndex), band->GetWidth());
    }
}

void cPEQQmlBackEnd2::BandFreqRangeChanged(int BandIndex)
{
    const cPEQQmlBandBase2* const band = GetBand(BandIndex);
    if (!mDriver.isNull() && band != nullptr)
    {
        mDriver->WriteBandFreqRange(UBYTE(BandIndex), band->GetFrequencyRangeMinCode(),
                                    band->GetFrequencyRangeMaxCode());
    }
}

void cPEQQmlBackEnd2::BandTypeChanged(int BandIndex)
{
    if (!mDriver.isNull() && GetBand(BandIndex) != nullptr)
    {
        mDriver->WriteBandEQType(UBYTE(BandIndex), GetBandType(BandIndex));
    }
}

void cPEQQmlBackEnd2::BandPassChanged()
{
    if (!mDriver.isNull() && !mBands.empty())
    {
        // The first band speaks for all. SetBandPass updates the bands from the front, so the
        // first one already holds the new value when a later one signals.
        mBandPass = mBands.front()->GetBandPass();
        mDriver->WriteBandPass(mBandPass);
    }
}

void cPEQQmlBackEnd2::BandPassFreqChanged()
{
    if (!mDriver.isNull() && !mBands.empty())
    {
        mBandPassFreq = mBands.front()->GetBandPassFreq();
        mDriver->WriteBandPassFreq(mBandPassFreq);
    }
}

void cPEQQmlBackEnd2::HPFTypeChanged()
{
    if (!mDriver.isNull())
    {
        mDriver->WriteBandHPFType(GetHPFType());
    }
}

void cPEQQmlBackEnd2::LPFTypeChanged()
{
    if (!mDriver.isNull())
    {
        mDriver->WriteBandLPFType(GetLPFType());
    }
}

// ---- Getters.

UWORD cPEQQmlBackEnd2::GetBandFreq(int index) const
{
    // As in the getters below, 0 stands for a missing band and cannot be told from a band that
    // holds 0.
    const cPEQQmlBandBase2* const band = GetBand(index);
    return band != nullptr ? band->GetFrequency() : 0;
}

SWORD cPEQQmlBackEnd2::GetBandGain(int index) const
{
    const cPEQQmlBandBase2* const band = GetBand(index);
    return band != nullptr ? band->GetGain() : 0;
}

UWORD cPEQQmlBackEnd2::GetBandWidth(int index) const
{
    const cPEQQmlBandBase2* const band = GetBand(index);
    return band != nullptr ? band->GetWidth() : 0;
}

UWORD cPEQQmlBackEnd2::GetBandFreqRangeMin(int index) const
{
    const cPEQQmlBandBase2* const band = GetBand(index);
    return band != nullptr ? band->GetFrequencyRangeMinCode() : 0;
}

UWORD cPEQQmlBackEnd2::GetBandFreqRangeMax(int index) const
{
    const cPEQQmlBandBase2* const band = GetBand(index);
    return band != nullptr ? band->GetFrequencyRangeMaxCode() : 0;
}

UBYTE cPEQQmlBackEnd2::GetBandType(int index) const
{
    cPEQQmlBandBase2* const band = GetBand(index);
    return band != nullptr ? band->GetType() : 0;
}

UBYTE cPEQQmlBackEnd2::GetHPFType() const
{
    return mBands.empty() ? 0 : mBands.front()->GetHPFType();
}

UBYTE cPEQQmlBackEnd2::GetLPFType() const
{
    return mBands.empty() ? 0 : mBands.back()->GetLPFType();
}

bool cPEQQmlBackEnd2::allBandsBypassed() const
{
    // An empty list counts as all bypassed, which is why adding or removing bands also signals
    // this property.
    return std::all_of(mBands.begin(), mBands.end(), [](const cPEQQmlBandBase2* band) { return band->IsBypassed(); });
}

// ---- Size and axes.

void cPEQQmlBackEnd2::setGainRangeMin(int dB)
{
    // Keeps the low eight bits and reads them as signed: -12 masks to 244 and comes back as -12,
    // while 300 becomes 44.
    const SBYTE value = SBYTE(UBYTE(dB & 0xFF));
    if (value == mGainRangeMin)
    {
        return;
    }
    mGainRangeMin = value;
    Rescale();
}

void cPEQQmlBackEnd2::setGainRangeMax(int dB)
{
    const SBYTE value = SBYTE(UBYTE(dB & 0xFF));
    if (value == mGainRangeMax)
    {
        return;
    }
    mGainRangeMax = value;
    Rescale();
}

void cPEQQmlBackEnd2::setFrequencyRangeMin(int word)
{
    // The new end is checked against the present other end, so the order matters. To move an axis
    // of 1000 to 5000 up to 6000 to 9000, the maximum has to be set first, as a minimum of 6000
    // would be refused against 5000.
    SetFrequencyRange(word, int(mHighFrequencyWord));
}

void cPEQQmlBackEnd2::setFrequencyRangeMax(int word)
{
    SetFrequencyRange(int(mLowFrequencyWord), word);
}

void cPEQQmlBackEnd2::SetFrequencyRange(int low, int high)
{
    if (low == int(mLowFrequencyWord) && high == int(mHighFrequencyWord))
    {
        return;
    }
    // Equal ends are refused along with reversed ones because the conversions divide by their
    // difference. The test also makes both casts below lossless.
    if (low < 0 || high > 0xFFFF || low >= high)
    {
        DEBUG_ERR_TRACE("EQ graph frequency axis %d to %d refused: axis kept", low, high);
        return;
    }
    mLowFrequencyWord = UWORD(low);
    mHighFrequencyWord = UWORD(high);
    Rescale();
    emit frequencyRangeChanged();
}

void cPEQQmlBackEnd2::Rescale()
{
    // A page that sets its range after its size would otherwise keep the scale of the old range.
    if (!mAllowSizeChanges)
    {
        return;
    }
    InitBasedOnSize();
    for (const QPointer<cPEQQmlBandBase2>& band : Snapshot())
    {
        if (!band.isNull())
        {
            // True asks for the full curve at every column, where the timer's coarse pass gives
            // false.
            band->UpdateSPlaneCalculation(true);
        }
    }
    if (mCalculateCombinedCurve)
    {
        SetCombinedPathDirty();
    }
}

void cPEQQmlBackEnd2::setAllowSizeChanges(bool allow)
{
    mAllowSizeChanges = allow;
    if (allow)
    {
        // Sizes that arrived while changes were not allowed are held in the QML width and height
        // and take effect now.
        qmlSizeChanged();
    }
}

void cPEQQmlBackEnd2::setHeight(double height)
{
    if (FuzzyEqual(height, mQmlHeight))
    {
        return;
    }
    mQmlHeight = height;
    emit heightChanged(height);
}

void cPEQQmlBackEnd2::setWidth(double width)
{
    if (FuzzyEqual(width, mQmlWidth))
    {
        return;
    }
    mQmlWidth = width;
    emit widthChanged(width);
}

void cPEQQmlBackEnd2::qmlSizeChanged()
{
    // Width and height arrive separately, so nothing is laid out until both are above 0. The
    // negated comparisons turn away a NaN as well.
    if (!mAllowSizeChanges || !(mQmlHeight > 0.0) || !(mQmlWidth > 0.0))
    {
        return;
    }
    // Beyond an int the size is no pixel size: kept as it was.
    if (mQmlHeight >= 2147483647.0 || mQmlWidth >= 65535.0)
    {
        // Refused before the casts, as converting a double beyond an int is undefined; the width
        // limit is tighter because columns are counted in words.
        DEBUG_ERR_TRACE("EQ graph size %g x %g refused", mQmlWidth, mQmlHeight);
        return;
    }
    const int height = int(mQmlHeight);
    const int width = int(mQmlWidth);
    // Compared as whole pixels, so going from 400.2 to 400.7 recalculates nothing.
    if (height == mPixelHeight && width == mPixelWidth)
    {
        return;
    }
    mPixelHeight = height;
    mPixelWidth = width;
    // The scale and the bands' widths have to be in place before the bands recalculate their
    // curves.
    InitBasedOnSize();
    for (const QPointer<cPEQQmlBandBase2>& band : Snapshot())
    {
        if (!band.isNull())
        {
            band->UpdateSPlaneCalculation(true);
        }
    }
}

void cPEQQmlBackEnd2::InitBasedOnSize()
{
    const int span = int(mGainRangeMax) - int(mGainRangeMin);
    // Setting the two ends one after the other can cross them for a moment: from -15 to 15 up to
    // 20 to 30, the minimum alone gives 20 to 15. Keeping the old scale avoids dividing by zero or
    // turning the axis over.
    if (span <= 0)
    {
        DEBUG_ERR_TRACE("EQ graph gain range %d to %d dB spans nothing: scale kept", int(mGainRangeMin),
                        int(mGainRangeMax));
    }
    else
    {
        mPixelsPerDB = double(mPixelHeight) / double(span);
    }
    for (const QPointer<cPEQQmlBandBase2>& band : Snapshot())
    {
        if (!band.isNull())
        {
            band->SetPixelWidth(mPixelWidth);
        }
    }
}

UWORD cPEQQmlBackEnd2::GetFreqFromGraphPos(UWORD x) const
{
    if (!(mQmlWidth > 0.0))
    {
        return mLowFrequencyWord;
    }
    // A column past the right edge is held to the last whole pixel. With words 1000 to 5000 over a
    // width of 400, x 100 gives 2000 and x 500 gives 5000.
    const double column = double(x) > mQmlWidth ? std::trunc(mQmlWidth) : double(x);
    return UWORD(double(mLowFrequencyWord) +
                 double(int(mHighFrequencyWord) - int(mLowFrequencyWord)) * column / mQmlWidth);
}

double cPEQQmlBackEnd2::GetGraphPosFromFreq(UWORD word) const
{
    // Not clamped: a word below the axis gives a negative position and one above it a position
    // past the width.
    return (double(word) - double(mLowFrequencyWord)) * mQmlWidth /
           (double(mHighFrequencyWord) - double(mLowFrequencyWord));
}

double cPEQQmlBackEnd2::GetNormalisedGraphPosFromFreq(UWORD word) const
{
    return (double(word) - double(mLowFrequencyWord)) / (double(mHighFrequencyWord) - double(mLowFrequencyWord));
}

double cPEQQmlBackEnd2::GetGainFromGraphPos(UWORD y) const
{
    const double row = std::min(double(y), double(mPixelHeight));
    // With 15 dB at the top and 10 pixels per dB, row 180 is -3 dB, returned as -768 at 256 to the
    // dB.
    return (double(mGainRangeMax) - row / mPixelsPerDB) * 256.0;
}

double cPEQQmlBackEnd2::GetGraphPosFromGain(double dB) const
{
    // The half pixel moves the result to the middle of its row: on that same scale 0 dB lies at
    // 150.5.
    return (double(mGainRangeMax) - dB) * mPixelsPerDB + 0.5;
}

double cPEQQmlBackEnd2::GetNormalisedGraphPosFromGain(double dB) const
{
    const double span = double(mGainRangeMax) - double(mGainRangeMin);
    // A range of no dB puts every handle at the top rather than at no position.
    return span > 0.0 ? (double(mGainRangeMax) - dB) / span : 0.0;
}

// ---- Recalculation.

void cPEQQmlBackEnd2::setCalculateCombinedCurve(bool calculate)
{
    if (calculate == mCalculateCombinedCurve)
    {
        return;
    }
    mCalculateCombinedCurve = calculate;
    if (calculate)
    {
        SetCombinedPathDirty();
    }
    emit calculateCombinedCurveChanged(calculate);
}

void cPEQQmlBackEnd2::StartTimer()
{
    if (mTimerId == 0)
    {
        // An interval of 0 fires once the event loop has handled what is waiting, so several
        // changes in a row share one pass. An id of 0 means that no timer is running.
        mTimerId = startTimer(0, Qt::CoarseTimer);
    }
}

void cPEQQmlBackEnd2::SetCombinedPathDirty()
{
    mCombinedDirty = true;
    StartTimer();
}

void cPEQQmlBackEnd2::Update()
{
    // Marks nothing: the pass works on whatever is already dirty or waiting for its polish.
    StartTimer();
}

void cPEQQmlBackEnd2::setPinchDelta(int SelectedBand, double PinchDelta)
{
    if (cPEQQmlBandBase2* const band = GetBand(SelectedBand))
    {
        band->setPinchDelta(PinchDelta);
    }
}

void cPEQQmlBackEnd2::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mTimerId)
    {
        QObject::timerEvent(event);
        return;
    }
    // Stopped before the work, as the timer would repeat otherwise, and with the id cleared a
    // change made during the pass can start a new one.
    killTimer(mTimerId);
    mTimerId = 0;
    const tBands bands = Snapshot();
    bool dirty = false;
    bool polish = false;
    for (const QPointer<cPEQQmlBandBase2>& band : bands)
    {
        // One dirty band makes the whole pass coarse. Without any, the bands waiting for their
        // polish are computed in full.
        dirty = dirty || (!band.isNull() && band->IsDirty());
        polish = polish || (!band.isNull() && band->NeedsPolish());
    }
    if (dirty || polish)
    {
        for (const QPointer<cPEQQmlBandBase2>& band : bands)
        {
            // In a coarse pass a band that merely waits for its polish is recalculated too and
            // goes on waiting.
            if (band.isNull() || !((dirty && band->IsDirty()) || (polish && band->NeedsPolish())))
            {
                continue;
            }
            band->UpdateSPlaneCalculation(!dirty);
            // The recalculation may have led to the band's deletion, so the guard is read again
            // before the band is used.
            if (band.isNull())
            {
                continue;
            }
            if (mCalculateCombinedCurve)
            {
                mCombinedDirty = true;
            }
            band->SetDirty(false);
            // A coarse pass leaves the band marked for its polish and a full pass clears the mark:
            // a moved band is first drawn coarsely, then once more at every column.
            band->SetNeedsPolish(dirty);
            band->UpdateQML();
        }
    }
    if (mCombinedDirty)
    {
        mCombinedDirty = false;
        // When the combined curve alone was dirty, no band is, and it is drawn in full at once.
        UpdateCombinedCalculation(!dirty);
    }
    // The full computations of this pass asked for the combined curve just drawn: with nothing left
    // to do (the list taken again, a band appended during the pass may wait for its polish), no
    // further pass is needed.
    const tBands now = Snapshot();
    const bool more = std::any_of(now.begin(), now.end(), [](const QPointer<cPEQQmlBandBase2>& band)
                                  { return !band.isNull() && (band->IsDirty() || band->NeedsPolish()); });
    if (mTimerId != 0 && !more && !mCombinedDirty)
    {
        killTimer(mTimerId);
        mTimerId = 0;
    }
}

void cPEQQmlBackEnd2::UpdateCombinedCalculation(bool full)
{
    const int step = full ? 1 : kCoarseStep;
    const int count = mPixelWidth / step;
    // One more than the steps, for both edges: a width of 400 gives 41 points in a coarse pass and
    // 401 in a full one.
    std::vector<double> sum(size_t(count) + 1, 0.0);
    for (const cPEQQmlBandBase2* band : mBands)
    {
        // A bypassed band, or one kept out of the combined curve, adds nothing; with no band left
        // the sum stays 0 and the curve lies flat at 0 dB.
        if (band->IsBypassed() || !band->GetAddToCombined())
        {
            continue;
        }
        const std::vector<double>& response = band->GetResponse();
        for (int k = 0; k <= count; ++k)
        {
            // Filters in series multiply their responses, so their dB values add. ResponseAt lets
            // full and coarse curves go into the same sum.
            sum[size_t(k)] += ResponseAt(response, mPixelWidth, k * step);
        }
    }
    cPEQQmlBandBase2::tPoints points;
    points.reserve(sum.size());
    for (int k = 0; k <= count; ++k)
    {
        points.emplace_back(double(k * step), GetGraphPosFromGain(sum[size_t(k)]));
    }
    const cPEQQmlBandBase2::tPoints kept = cPEQQmlBandBase2::SimplifyCurve(points);

    QPainterPath fill;
    QPainterPath line;
    const double zero = GetGraphPosFromGain(0.0);
    // The points end at the last whole step, 400 for a coarse pass at a width of 405, while the
    // width given here is the full QML width.
    cPEQQmlBandBase2::MakePaths(kept, zero, mQmlWidth, zero, fill, line);
    mCombinedPath->setPainterPath(fill);
    mCombinedPathLine->setPainterPath(line);
}
