/*
 * Runs an interactive EQ graph: a mode table decides which bands and filters exist, and gestures
 * or outside calls change their frequency, gain and type. Each change stores the value, moves the
 * handle and asks for a new curve, with separate mutexes guarding the fields that other threads
 * may write. Init must run once before input is accepted; it builds the bands, sizes the graph and
 * then creates the drivers. The overview and scale dirty flags mark what later painting has to
 * rebuild. Selection is a single number that holds either a band index or one of the SELECTED_
 * constants.
 */
#include "QtGUIComponents/Widgets/ParametricWidget.h"
#include "QtGUIComponents/ColourPalette.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/HPFBand.h"
#include "QtGUIComponents/Widgets/HPFWidgetDriver.h"
#include "QtGUIComponents/Widgets/LPFBand.h"
#include "QtGUIComponents/Widgets/LPFWidgetDriver.h"
#include "QtGUIComponents/Widgets/PEQBand.h"
#include "QtGUIComponents/Widgets/ParametricWidgetDriver.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/UIUtility.h"
#include "QtGUIComponents/qml/PEQGraph.h"

#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QEvent>
#include <QMetaType>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

// Before C++17, a static constexpr array that is used through its address needs this definition
// outside the class.
constexpr float cParametricWidget::FREQ_VALUES[];
constexpr float cParametricWidget::ALT_FREQ_VALUES[];
constexpr signed char cParametricWidget::SCALE_VALUES[];
constexpr signed char cParametricWidget::CUT_TYPE_SCALE_VALUES[];

namespace
{
// The labels' colour: the project's white.
const QColor kLabelColour(255, 255, 255);
// The Arial 8-point bold slot of the font manager.
constexpr int kLabelFontSlot = 7;
// The band-pass handle's travel: 50 Hz to 12 kHz.
constexpr UWORD kBandPassMinWord = 16791;
constexpr UWORD kBandPassMaxWord = 53226;
// -9 dB, the fixed gain the engine gives the contour shelves.
constexpr SWORD kContourGain = -2304;

// One band's row in a mode table. Frequencies are graph words, while the gain limits are whole dB
// that Init multiplies by 256.
struct sBandLayout
{
    // Must match the length of mTypes, since the pointer carries no length.
    UBYTE mNumberOfTypes;
    const UBYTE* mTypes;
    UWORD mFreqMin;
    UWORD mFreqMax;
    SBYTE mGainMinDB;
    SBYTE mGainMaxDB;
    QRgb mColour;
};

// Everything Init needs to know about one mode.
struct sModeLayout
{
    int mMode;
    int mNumberOfBands;
    const sBandLayout* mBands;
    bool mHPF;
    bool mLPF;
    // Filter bands drawn as fills alone, and whether their handles are held on the 0 dB line.
    bool mFilterFillOnly;
    bool mFilterGainZero;
    // For the four-band layouts this range of -20 to 20 dB is wider than the bands' 15 dB either
    // way, so a handle at its gain limit still lies inside the graph.
    SBYTE mGraphMinDB;
    SBYTE mGraphMaxDB;
    bool mCutTypeScale;
};

// The first entry of each type table is the band's starting type, so this band starts as a low
// shelf. The bands keep pointers to these tables, which therefore must be static constants.
constexpr UBYTE kLowBandTypes[] = {nPEQ::LFSHELF, nPEQ::BELL, nPEQ::HPASS};
constexpr UBYTE kBellTypes[] = {nPEQ::BELL};
constexpr UBYTE kHighBandTypes[] = {nPEQ::HFSHELF, nPEQ::BELL, nPEQ::LPASS};
constexpr UBYTE kLowCutTypes[] = {nPEQ::HPASS, nPEQ::LOW_CONTOUR};
constexpr UBYTE kHighCutTypes[] = {nPEQ::LPASS, nPEQ::HIGH_CONTOUR};
constexpr UBYTE kHighPassTypes[] = {nPEQ::HPASS};

constexpr sBandLayout kFourBands[] = {
    {3, kLowBandTypes, 10699, 26007, -15, 15, GRAPHICS_FACTORY_RGBA[15]},
    {1, kBellTypes, 14420, 36707, -15, 15, GRAPHICS_FACTORY_RGBA[16]},
    {1, kBellTypes, 32098, 54709, -15, 15, GRAPHICS_FACTORY_RGBA[17]},
    {3, kHighBandTypes, 41314, 56622, -15, 15, GRAPHICS_FACTORY_RGBA[18]},
};
constexpr sBandLayout kTwoCutBands[] = {
    {2, kLowCutTypes, 10699, 47406, -15, 15, GRAPHICS_FACTORY_RGBA[13]},
    {2, kHighCutTypes, 22611, 56622, -15, 15, GRAPHICS_FACTORY_RGBA[18]},
};
constexpr sBandLayout kOneHighPassBand[] = {
    {1, kHighPassTypes, 10699, 41314, -20, 5, GRAPHICS_FACTORY_RGBA[15]},
};

constexpr sModeLayout kModes[] = {
    {cParametricWidget::FOUR_BAND_PEQ, 4, kFourBands, false, false, false, false, -20, 20, false},
    {cParametricWidget::TWO_BAND_FILTERS, 2, kTwoCutBands, false, false, false, false, -25, 6, true},
    {cParametricWidget::ONE_BAND_HIGH_PASS, 1, kOneHighPassBand, false, false, false, false, -25, 6, true},
    {cParametricWidget::HPF_ONLY, 0, nullptr, true, false, false, true, -25, 6, true},
    {cParametricWidget::HPF_AT_TOP, 0, nullptr, true, false, false, true, -25, 6, true},
    {cParametricWidget::HPF_AND_LPF, 0, nullptr, true, true, false, true, -25, 6, true},
    {cParametricWidget::LPF_ONLY, 0, nullptr, false, true, false, true, -25, 6, true},
    {cParametricWidget::LPF_AT_TOP, 0, nullptr, false, true, false, true, -25, 6, true},
};
// Every other mode: the four bands with both filters as fills.
constexpr sModeLayout kOtherMode = {0, 4, kFourBands, true, true, true, false, -20, 20, false};

// Searches the table by mode number, so row order does not matter. A mode without a row gets
// kOtherMode instead of an error.
const sModeLayout& LayoutOf(int mode)
{
    for (const sModeLayout& layout : kModes)
    {
        if (layout.mMode == mode)
        {
            return layout;
        }
    }
    return kOtherMode;
}

// The cast drops the fraction: 5 pixels at a factor of 1.5 give 7.
int Scaled(double pixels)
{
    return int(pixels * cScreenScaling::GetScalingFactor());
}
} // namespace

cParametricWidget::cParametricWidget(const cControlData& controlData, QWidget* parent)
    : cParametricWidgetBase(parent),
      cControlData(controlData),
      mFontStyle{&cFontManager::Instance()->mScaledFonts[kLabelFontSlot], &kLabelColour},
      mBorderWidth(std::max(1.0, cScreenScaling::GetScalingFactor())),
      mBorderColour(167, 169, 172),
      mOpaqueCornerColour(42, 60, 65)
{
    // Queued signals look up argument types by the name written in the signature, so these aliases
    // have to be registered before such a signal crosses threads.
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<SBYTE>("SBYTE");
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<SWORD>("SWORD");
    setStyleSheet(QStringLiteral("background-color: rgb(77, 77, 79);"));
    // Qt then does not clear the background before painting, so the painting has to cover the
    // corners outside the rounded border as well.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
}

cParametricWidget::~cParametricWidget()
{
    // No message or tick may reach a driver, or through it this widget, while they go.
    cSyscallMessagesPollLocker lock;
    CleanUpBasedOnSize();
    qDeleteAll(mBands);
    mBands.clear();
    delete mPEQDriver;
    mPEQDriver = nullptr;
    delete mHPFDriver;
    mHPFDriver = nullptr;
    delete mLPFDriver;
    mLPFDriver = nullptr;
    delete mHPFBand;
    mHPFBand = nullptr;
    delete mLPFBand;
    mLPFBand = nullptr;
}

// Works once per widget; a second call leaves a trace and changes nothing. A driver name is used
// just when the mode has the matching bands or filter.
void cParametricWidget::Init(const char* peqDriverName, ePEQModes mode, const char* hpfDriverName,
                             const char* lpfDriverName)
{
    if (mInitialised)
    {
        DEBUG_ERR_TRACE("Trying to setup %s on a previously set up %s!", peqDriverName ? peqDriverName : "",
                        "cParametricWidget");
        return;
    }
    const sModeLayout& layout = LayoutOf(mode);
    mMode = mode;
    InitBasedOnNumberOfBands(UBYTE(layout.mNumberOfBands));
    for (int i = 0; i < layout.mNumberOfBands; ++i)
    {
        const sBandLayout& bandLayout = layout.mBands[i];
        cPEQBand* const band = mBands[i];
        band->SetAvailableEQTypes(bandLayout.mNumberOfTypes, bandLayout.mTypes);
        // Converts dB to the 1/256 dB steps of SWORD gains: 15 becomes 3840.
        band->SetRange(bandLayout.mFreqMin, bandLayout.mFreqMax, SWORD(bandLayout.mGainMinDB * 256),
                       SWORD(bandLayout.mGainMaxDB * 256));
        band->SetColour(QColor(bandLayout.mColour));
    }
    if (layout.mHPF)
    {
        mHPFBand = new cHPFBand(this, layout.mFilterFillOnly);
        if (layout.mFilterGainZero)
        {
            // With both limits at 0 the filter's handle has no vertical travel.
            mHPFBand->SetGainRange(0, 0);
        }
    }
    if (layout.mLPF)
    {
        mLPFBand = new cLPFBand(this, layout.mFilterFillOnly);
        if (layout.mFilterGainZero)
        {
            mLPFBand->SetGainRange(0, 0);
        }
    }
    // Has to come before InitBasedOnSize, which takes the 0 dB line and the handle positions from
    // the graph's scale.
    mGraph->SetGainRange(layout.mGraphMinDB, layout.mGraphMaxDB);
    mCutTypeScale = layout.mCutTypeScale;
    InitBasedOnSize();
    mScaleDirty = true;
    // Queued because SetBypass and SetBandPass may be called off the GUI thread, while their
    // handlers call update(), which belongs to the GUI thread.
    connect(this, &cParametricWidget::BypassSignal, this, &cParametricWidget::BypassEvent, Qt::QueuedConnection);
    connect(this, &cParametricWidget::BandPassSignal, this, &cParametricWidget::BandPassEvent, Qt::QueuedConnection);

    // The drivers are made last and under the lock, so that no polled message reaches the widget
    // before its bands have a size and all its drivers exist.
    cSyscallMessagesPollLocker lock;
    if (!mBands.isEmpty())
    {
        mPEQDriver = new cParametricWidgetDriver(peqDriverName, UBYTE(mBands.size()), this);
    }
    if (mHPFBand != nullptr)
    {
        mHPFDriver = new cHPFWidgetDriver(hpfDriverName, this);
    }
    if (mLPFBand != nullptr)
    {
        mLPFDriver = new cLPFWidgetDriver(lpfDriverName, this);
    }
    // The mouse handlers ignore input until this is set.
    mInitialised = true;
    if (mPEQDriver != nullptr)
    {
        mPEQDriver->ReSend();
    }
    if (mHPFDriver != nullptr)
    {
        mHPFDriver->ReSend();
    }
    if (mLPFDriver != nullptr)
    {
        mLPFDriver->ReSend();
    }
}

// Deletes earlier bands first; pointers to them are invalid afterwards.
void cParametricWidget::InitBasedOnNumberOfBands(UBYTE count)
{
    qDeleteAll(mBands);
    mBands.clear();
    for (int i = 0; i < count; ++i)
    {
        mBands.append(new cPEQBand(this));
    }
}

// Rebuilds all that depends on the pixel size. The graph is resized first, because the column
// count, the 0 dB line and the handle positions are read from it.
void cParametricWidget::InitBasedOnSize()
{
    mGraph->Resize(size());
    CleanUpBasedOnSize();
    mOverviewColumns = mGraph->GetWidth();
    // With no width, both arrays stay null and the column count stays 0.
    if (mOverviewColumns > 0)
    {
        mOverviewDB.reset(new double[size_t(mOverviewColumns)]);
        mOverviewY.reset(new float[size_t(mOverviewColumns)]);
        // Fills the overview with a flat 0 dB line, so it has defined values before the first real
        // calculation.
        const float zeroY = float(int(mGraph->GetGraphPosFromGain(0.0)));
        std::fill_n(mOverviewY.get(), mOverviewColumns, zeroY);
        std::fill_n(mOverviewDB.get(), mOverviewColumns, 0.0);
    }
    if (mHPFBand != nullptr)
    {
        mHPFBand->SetPixelWidth(mGraph);
    }
    if (mLPFBand != nullptr)
    {
        mLPFBand->SetPixelWidth(mGraph);
    }
    for (cPEQBand* band : qAsConst(mBands))
    {
        band->SetPixelWidth(mGraph);
    }
    {
        // The handle is also written by SetBandPassFreq, hence the lock. Its x follows the stored
        // frequency and its y stays on the 0 dB line.
        QMutexLocker bandPass(&mBandPassMutex);
        mBandPassX = int(mGraph->GetGraphPosFromFreq(mBandPassFreq));
        mBandPassY = int(mGraph->GetGraphPosFromGain(0.0));
    }
    mOverviewDirty = true;
    const double b = mBorderWidth;
    const double r = mBorderRadius;
    mInnerPath = QPainterPath();
    // The inner radius shrinks by the border width so that both edges share the same corner
    // centre: a radius of 8 with a border of 2 gives 6.
    mInnerPath.addRoundedRect(QRectF(b, b, width() - 2 * b, height() - 2 * b), r - b, r - b, Qt::AbsoluteSize);
}

void cParametricWidget::CleanUpBasedOnSize()
{
    mOverviewDB.reset();
    mOverviewY.reset();
    // Reset together with the arrays, so the count cannot describe freed memory.
    mOverviewColumns = 0;
}

void cParametricWidget::resizeEvent(QResizeEvent* event)
{
    cParametricWidgetBase::resizeEvent(event);
    InitBasedOnSize();
    mScaleDirty = true;
    update();
}

void cParametricWidget::changeEvent(QEvent* event)
{
    cParametricWidgetBase::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
    {
        mScaleDirty = true;
        update();
    }
}

// ---------------------------------------------------------------- pointer and touch

void cParametricWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !mInitialised || !isEnabled())
    {
        return;
    }
    event->accept();
    BeginGesture(event->pos());
}

void cParametricWidget::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) == 0 || !mInitialised || !isEnabled())
    {
        return;
    }
    UpdateGesture(event->pos());
}

// Nothing to finish: the drag has already stored its values, and the band stays selected after
// release.
void cParametricWidget::mouseReleaseEvent(QMouseEvent*) {}

// Tries the high-pass filter, the low-pass filter and then the bands from 0 up, and returns the
// closest within 32 scaled pixels. A distance of exactly the limit does not count. Hidden filters
// are skipped, but bypassed ones can still be picked. With no hit, the caller's handle is left
// untouched.
SWORD cParametricWidget::NearestHandle(QPoint p, QPoint& handle) const
{
    int limit = Scaled(32.0);
    SWORD chosen = SELECTED_NONE;
    const auto consider = [&](const cCurveData* band, SWORD selection) {
        const QPoint centre(band->mHandleX, band->mHandleY);
        const int distance = cUIUtility::GetLocationDelta(p, GetRect(centre));
        // Strictly nearer: on equal distances the earlier candidate keeps the selection.
        if (distance < limit)
        {
            limit = distance;
            chosen = selection;
            handle = centre;
        }
    };
    if (mHPFBand != nullptr && mHPFBand->mVisible)
    {
        consider(mHPFBand, SELECTED_HPF);
    }
    if (mLPFBand != nullptr && mLPFBand->mVisible)
    {
        consider(mLPFBand, SELECTED_LPF);
    }
    for (int i = 0; i < mBands.size(); ++i)
    {
        consider(mBands[i], SWORD(i));
    }
    return chosen;
}

// Chooses what the press takes hold of, in order: the band-pass handle while that mode is on, a
// lone filter, then the nearest handle. It stores the selection and the grab offset that
// UpdateGesture works from.
void cParametricWidget::BeginGesture(QPoint p)
{
    if (mBandPassMode)
    {
        {
            QMutexLocker bandPass(&mBandPassMutex);
            // Keeps the handle from jumping to the pointer: with the handle at 100 and a press at
            // 93 the offset is 7, and a move to 110 puts it at 117.
            mDragOffsetX = mBandPassX - p.x();
            mDragOffsetY = mBandPassY - p.y();
        }
        mSelectedBand = SELECTED_BAND_PASS;
        emit BandPassSelected();
        update();
        return;
    }
    // True when exactly one filter exists and there are no bands.
    if (mBands.isEmpty() && ((mHPFBand != nullptr) != (mLPFBand != nullptr)))
    {
        // A lone filter is taken wherever the press lands.
        const cPFBand* const band = mHPFBand != nullptr ? static_cast<cPFBand*>(mHPFBand) : mLPFBand;
        mDragOffsetX = band->mHandleX - p.x();
        mDragOffsetY = band->mHandleY - p.y();
        if (mHPFBand != nullptr)
        {
            mSelectedBand = SELECTED_HPF;
            emit HPFBandSelected();
        }
        else
        {
            mSelectedBand = SELECTED_LPF;
            emit LPFBandSelected();
        }
        update();
        return;
    }
    QPoint handle;
    // A press away from all handles clears the earlier selection and emits no selection signal.
    mSelectedBand = NearestHandle(p, handle);
    if (mSelectedBand != SELECTED_NONE)
    {
        mDragOffsetX = handle.x() - p.x();
        mDragOffsetY = handle.y() - p.y();
        if (mSelectedBand == SELECTED_HPF)
        {
            emit HPFBandSelected();
        }
        else if (mSelectedBand == SELECTED_LPF)
        {
            emit LPFBandSelected();
        }
        else
        {
            emit PEQBandSelected(SBYTE(mSelectedBand));
        }
    }
    update();
}

// Turns the pointer position plus the grab offset into a new value for the selected item, and does
// nothing when none is selected.
void cParametricWidget::UpdateGesture(QPoint p)
{
    const int x = mDragOffsetX + p.x();
    switch (mSelectedBand)
    {
    case SELECTED_NONE:
        return;
    case SELECTED_BAND_PASS:
    {
        UWORD word;
        // Beyond either edge the frequency goes to its limit, so a fast drag still reaches the
        // end. This also keeps negative values from the cast below, where -1 would become 65535.
        if (x < 0)
        {
            word = kBandPassMinWord;
        }
        else if (x > width())
        {
            word = kBandPassMaxWord;
        }
        else
        {
            word = mGraph->GetFreqFromGraphPos(UWORD(x));
            // Inside the widget a frequency past the limits is dropped and the handle stays where
            // it was.
            if (word < kBandPassMinWord || word > kBandPassMaxWord)
            {
                return;
            }
        }
        SetBandPassFreq(word);
        return;
    }
    case SELECTED_HPF:
        if (mHPFBand != nullptr)
        {
            DragFilterBand(mHPFBand, x);
        }
        return;
    case SELECTED_LPF:
        if (mLPFBand != nullptr)
        {
            DragFilterBand(mLPFBand, x);
        }
        return;
    default:
        // SelectBand stores whatever number it is given, so the index is checked before use.
        if (mSelectedBand >= 0 && mSelectedBand < mBands.size())
        {
            DragPEQBand(mBands[mSelectedBand], x, mDragOffsetY + p.y());
        }
        return;
    }
}

void cParametricWidget::EndGesture(QPoint) {}

// The handle is placed and passed through SanitiseCoords first, and the frequency is then read
// back from it. The stored value therefore matches the position shown, not the raw pointer. The
// two mutexes are taken in turn, not nested.
void cParametricWidget::DragFilterBand(cPFBand* band, int x)
{
    {
        QMutexLocker handle(&band->mHandleMutex);
        band->mHandleX = x;
        band->SanitiseCoords();
    }
    {
        QMutexLocker freq(&band->mFreqMutex);
        band->mFreq = mGraph->GetFreqFromGraphPos(band);
    }
    RequestSPlaneCalculation(band);
}

// Moves the handle first and derives gain and frequency from where it ends up, each under its own
// mutex, before one request for the new curve.
void cParametricWidget::DragPEQBand(cPEQBand* band, int x, int y)
{
    const bool usesGain = band->mTypeUsesGain;
    {
        QMutexLocker handle(&band->mHandleMutex);
        band->mHandleX = x;
        // A type without gain ignores vertical movement, so its handle slides along its present
        // height.
        if (usesGain)
        {
            band->mHandleY = y;
        }
        band->SanitiseCoords();
    }
    {
        // Also for a type without gain: its gain follows the handle's height, to a pixel's worth.
        QMutexLocker gain(&band->mGainMutex);
        band->mGain = SWORD(std::trunc(mGraph->GetGainFromGraphPos(band)));
    }
    {
        QMutexLocker freq(&band->mFreqMutex);
        band->mFreq = mGraph->GetFreqFromGraphPos(band);
    }
    RequestSPlaneCalculation(band);
}

// ---------------------------------------------------------------- band values

cPEQBand* cParametricWidget::Band(UBYTE band)
{
    // The per-band setters and getters all pass through this check. For a bad index it leaves a
    // trace, the getters return 0 and the setters store nothing.
    if (band >= mBands.size())
    {
        DEBUG_ERR_TRACE("Band out of range!");
        return nullptr;
    }
    return mBands[band];
}

// Stores the gain before the signal and the request, so a listener or calculation they trigger
// already finds it.
void cParametricWidget::SetGain(UBYTE band, SWORD gain)
{
    cPEQBand* const target = Band(band);
    if (target == nullptr)
    {
        return;
    }
    {
        QMutexLocker lock(&target->mGainMutex);
        target->mGain = gain;
    }
    {
        QMutexLocker lock(&target->mHandleMutex);
        // The handle's height is computed in dB: a gain of 1536 is drawn at 6 dB.
        target->mHandleY = int(GetGraphPosFromGain(double(gain) / 256.0));
    }
    emit GainChanged(band, gain);
    RequestSPlaneCalculation(target);
}

SWORD cParametricWidget::GetGraphGain(UBYTE band)
{
    const cPEQBand* const target = Band(band);
    return target != nullptr ? SWORD(target->mGain) : SWORD(0);
}

void cParametricWidget::SetFreq(UBYTE band, UWORD word)
{
    cPEQBand* const target = Band(band);
    if (target == nullptr)
    {
        return;
    }
    {
        QMutexLocker lock(&target->mFreqMutex);
        target->mFreq = word;
    }
    {
        QMutexLocker lock(&target->mHandleMutex);
        // Set straight from the word, without the SanitiseCoords step that a drag goes through.
        target->mHandleX = int(GetGraphPosFromFreq(word));
    }
    emit FrequencyChanged(band, word);
    RequestSPlaneCalculation(target);
}

UWORD cParametricWidget::GetGraphFreq(UBYTE band)
{
    const cPEQBand* const target = Band(band);
    return target != nullptr ? UWORD(target->mFreq) : UWORD(0);
}

void cParametricWidget::SetWidthIndex(UBYTE band, UWORD width)
{
    cPEQBand* const target = Band(band);
    if (target == nullptr)
    {
        return;
    }
    {
        QMutexLocker lock(&target->mWidthMutex);
        target->mWidthIndex = width;
    }
    RequestSPlaneCalculation(target);
}

UWORD cParametricWidget::GetWidthIndex(UBYTE band)
{
    const cPEQBand* const target = Band(band);
    return target != nullptr ? UWORD(target->mWidthIndex) : UWORD(0);
}

void cParametricWidget::SetFreqRange(UBYTE band, UWORD min, UWORD max)
{
    cPEQBand* const target = Band(band);
    if (target == nullptr)
    {
        return;
    }
    target->SetFreqRange(min, max);
    target->SetFreqRangeCoords();
}

UWORD cParametricWidget::GetFreqRangeMin(UBYTE band)
{
    const cPEQBand* const target = Band(band);
    return target != nullptr ? UWORD(target->mFreqMin) : UWORD(0);
}

UWORD cParametricWidget::GetFreqRangeMax(UBYTE band)
{
    const cPEQBand* const target = Band(band);
    return target != nullptr ? UWORD(target->mFreqMax) : UWORD(0);
}

// Some types bring a gain of their own, which replaces the stored one; going back to a bell
// afterwards does not restore the earlier gain.
void cParametricWidget::SetEQType(UBYTE band, UBYTE type)
{
    cPEQBand* const target = Band(band);
    if (target == nullptr)
    {
        return;
    }
    target->SetEQType(type);
    // Sent before the gain below is changed, so a directly connected listener still reads the old
    // gain here and hears GainChanged afterwards.
    emit EQTypeChanged(band);
    if (type == nPEQ::LOW_CONTOUR || type == nPEQ::HIGH_CONTOUR)
    {
        // The section formulas use the gain for contour types too: -2304 / 256 is -9 dB, a factor
        // of about 0.355.
        SetGain(band, kContourGain);
    }
    else if (type == nPEQ::LPASS || type == nPEQ::HPASS)
    {
        // Puts the handle on the 0 dB line; the pass formulas do not use the gain.
        SetGain(band, 0);
    }
}

UBYTE cParametricWidget::GetEQType(UBYTE band)
{
    const cPEQBand* const target = Band(band);
    return target != nullptr ? UBYTE(target->mEQType) : UBYTE(0);
}

void cParametricWidget::SetBandBypass(UBYTE band, UBYTE bypass)
{
    cPEQBand* const target = Band(band);
    if (target != nullptr)
    {
        target->SetBandBypass(bypass);
    }
    // The band's own curve is unchanged, so the combined one is marked for rebuilding without a
    // recalculation request.
    mOverviewDirty = true;
    cDrawingUtility::Update(this);
}

UBYTE cParametricWidget::GetBandBypass(UBYTE band)
{
    const cPEQBand* const target = Band(band);
    return target != nullptr ? UBYTE(target->mBandBypass) : UBYTE(0);
}

// ---------------------------------------------------------------- whole-graph values

void cParametricWidget::SetBypass(bool bypass)
{
    // Stored at once on the caller's thread; the redraw follows through the queued BypassEvent.
    mBypass = bypass;
    emit BypassSignal();
}

// The bands switch at once, but the widget's own mode, which decides what a press grabs, changes
// later in BandPassEvent.
void cParametricWidget::SetBandPass(bool bandPass)
{
    for (cPEQBand* band : qAsConst(mBands))
    {
        band->SetBandPass(bandPass);
    }
    emit BandPassSignal(bandPass);
}

void cParametricWidget::SetBandPassFreq(UWORD word)
{
    {
        QMutexLocker lock(&mBandPassMutex);
        mBandPassFreq = word;
        // Frequency and handle change under one lock, so GetBandPassHandle cannot return a
        // position half way through an update.
        mBandPassX = int(GetGraphPosFromFreq(word));
    }
    // The bands keep their own copy of the frequency, because in band-pass mode each one
    // calculates its curve from it.
    for (cPEQBand* band : qAsConst(mBands))
    {
        band->SetBandPassFreq(word);
    }
    mOverviewDirty = true;
    cDrawingUtility::Update(this);
}

UWORD cParametricWidget::GetBandPassFreq()
{
    QMutexLocker lock(&mBandPassMutex);
    return mBandPassFreq;
}

QPoint cParametricWidget::GetBandPassHandle()
{
    QMutexLocker lock(&mBandPassMutex);
    return QPoint(mBandPassX, mBandPassY);
}

void cParametricWidget::SetGraphFreqRange(UWORD min, UWORD max)
{
    mGraph->SetFreqRange(min, max);
}

cHPFBand* cParametricWidget::GetPreampHPFBand()
{
    // Null in modes without this filter. The other high-pass methods go through here, so in such
    // modes the setters do nothing and the getters return 0 or the 12 dB Butterworth type.
    if (mHPFBand == nullptr)
    {
        DEBUG_ERR_TRACE("HPF not available - will return null!");
    }
    return mHPFBand;
}

cLPFBand* cParametricWidget::GetPreampLPFBand()
{
    if (mLPFBand == nullptr)
    {
        DEBUG_ERR_TRACE("LPF not available - will return null!");
    }
    return mLPFBand;
}

UWORD cParametricWidget::GetHPFGraphFreq()
{
    const cHPFBand* const band = GetPreampHPFBand();
    return band != nullptr ? band->GetGraphFreq() : UWORD(0);
}

nPEQ::eHighPassType cParametricWidget::GetHPFType()
{
    const cHPFBand* const band = GetPreampHPFBand();
    return band != nullptr ? band->GetHPFType() : nPEQ::HPF_BUTTERWORTH_12_DB;
}

void cParametricWidget::SetHPFFreq(UWORD word)
{
    if (cHPFBand* const band = GetPreampHPFBand())
    {
        band->SetPFFreq(word);
    }
}

void cParametricWidget::SetHPFType(nPEQ::eHighPassType type)
{
    if (cHPFBand* const band = GetPreampHPFBand())
    {
        band->SetHPFType(type);
    }
}

void cParametricWidget::SetHPFBypass(UBYTE bypass)
{
    if (cHPFBand* const band = GetPreampHPFBand())
    {
        // Any non-zero byte counts as bypassed.
        band->SetBypassed(bypass != 0);
    }
}

UWORD cParametricWidget::GetLPFGraphFreq()
{
    const cLPFBand* const band = GetPreampLPFBand();
    return band != nullptr ? band->GetGraphFreq() : UWORD(0);
}

void cParametricWidget::SetLPFFreq(UWORD word)
{
    if (cLPFBand* const band = GetPreampLPFBand())
    {
        band->SetPFFreq(word);
    }
}

void cParametricWidget::SetLPFBypass(UBYTE bypass)
{
    if (cLPFBand* const band = GetPreampLPFBand())
    {
        band->SetBypassed(bypass != 0);
    }
}

// ---------------------------------------------------------------- look

void cParametricWidget::SetOpaqueCornerColour(QColor colour)
{
    // Forced opaque because Qt does not clear behind this widget: a translucent corner would let
    // old pixels show through.
    colour.setAlpha(255);
    mOpaqueCornerColour = colour;
    mScaleDirty = true;
    update();
}

void cParametricWidget::SetBorderColour(QColor colour)
{
    // Like the other look setters that set mScaleDirty, this marks the scale for rebuilding;
    // update() by itself would not request that.
    mBorderColour = colour;
    mScaleDirty = true;
    update();
}

void cParametricWidget::SetBorderWidth(double width)
{
    mBorderWidth = width;
    mScaleDirty = true;
    update();
}

void cParametricWidget::SetBorderRadius(double radius)
{
    mBorderRadius = radius;
    mScaleDirty = true;
    update();
}

void cParametricWidget::SetUseAltFreqValues(bool use)
{
    mUseAltFreqValues = use;
    mScaleDirty = true;
    update();
}

void cParametricWidget::DimMinorGridLines(bool dim)
{
    mDimMinorGridLines = dim;
    mScaleDirty = true;
    update();
}

void cParametricWidget::HideAllGridLines(bool hide)
{
    mHideAllGridLines = hide;
    mScaleDirty = true;
    update();
}

void cParametricWidget::SetAlwaysLabelAxes(bool label)
{
    mAlwaysLabelAxes = label;
    mScaleDirty = true;
    update();
}

void cParametricWidget::HideBorder(bool hide)
{
    mHideBorder = hide;
    mScaleDirty = true;
    update();
}

void cParametricWidget::SetFontStyle(sFontStyle style)
{
    mFontStyle = style;
    UpdateScale();
}

void cParametricWidget::SetFillSeparateCurves(bool fill)
{
    // Affects the curves and not the scale, so a repaint is enough.
    mFillSeparateCurves = fill;
    update();
}

void cParametricWidget::UpdateScale()
{
    // A change made while the grid is hidden or the widget disabled is not lost: HideAllGridLines
    // and changeEvent both mark the scale dirty when that state ends.
    if (!mHideAllGridLines && isEnabled())
    {
        mScaleDirty = true;
        update();
    }
}

// ---------------------------------------------------------------- selection

void cParametricWidget::ExternalSelectPEQBand(UBYTE band)
{
    if (band >= mBands.size())
    {
        DEBUG_ERR_TRACE("Unhandled band:%d", int(band));
        return;
    }
    // The ExternalSelect methods emit nothing, so a selection coming from outside is not echoed
    // back to its sender.
    mSelectedBand = band;
    update();
}

void cParametricWidget::ExternalSelectHPFBand()
{
    mSelectedBand = SELECTED_HPF;
    update();
}

void cParametricWidget::ExternalSelectLPFBand()
{
    mSelectedBand = SELECTED_LPF;
    update();
}

void cParametricWidget::ExternalSelectBandPassBand()
{
    mSelectedBand = SELECTED_BAND_PASS;
    update();
}

// With emitSignal set it reports the selection just as a press would; clearing it to SELECTED_NONE
// is silent. The number is stored unchecked, and one that is no SELECTED_ constant is announced as
// a band index.
void cParametricWidget::SelectBand(SWORD selection, bool emitSignal)
{
    mSelectedBand = selection;
    if (emitSignal)
    {
        switch (selection)
        {
        case SELECTED_BAND_PASS:
            emit BandPassSelected();
            break;
        case SELECTED_LPF:
            emit LPFBandSelected();
            break;
        case SELECTED_NONE:
            break;
        case SELECTED_HPF:
            emit HPFBandSelected();
            break;
        default:
            emit PEQBandSelected(SBYTE(selection));
            break;
        }
    }
    update();
}

// The square of a handle, used for measuring the distance to a press. At a scale of 1.5, a centre
// of (100, 50) gives a corner at (88, 38) and sides of 24.
QRect cParametricWidget::GetRect(QPoint centre) const
{
    const double scale = cScreenScaling::GetScalingFactor();
    return QRect(int(centre.x() - 8.0 * scale), int(centre.y() - 8.0 * scale), int(16.0 * scale), int(16.0 * scale));
}

void cParametricWidget::BypassEvent()
{
    mScaleDirty = true;
    update();
}

void cParametricWidget::BandPassEvent(bool on)
{
    // A repeated signal with the same state must not clear the user's selection.
    if (on == mBandPassMode)
    {
        return;
    }
    // The old selection belongs to the other mode's handles; if it were kept, a move without a new
    // press would drag an item of that mode.
    mSelectedBand = SELECTED_NONE;
    mBandPassMode = on;
    // The bands calculate different curves in each mode, so the combined one is out of date.
    mOverviewDirty = true;
    update();
}
