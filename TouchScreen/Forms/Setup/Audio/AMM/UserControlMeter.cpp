/*
 * Converts a position from 0 to 1 into a number of lit pixels and paints that many from the lit
 * picture and the rest from the unlit one. Init sets the pictures and pixel limits that
 * UpdateToPos calculates with, so it comes first. UpdateToPos stores the position, swaps in the
 * new level and asks for a repaint of the strip that changed; paintEvent later reads the level
 * again. SetCurrentPos is the same path plus a PositionChanged signal.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/UserControlMeter.h"

#include "QtGUIComponents/GraphicsFactoryInterface.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QMetaType>
#include <QPainter>

#include <algorithm>

cUserControlMeter::cUserControlMeter(QFlags<cControlData::ControlFlags> flags, QWidget* parent)
    : cUserControl(flags, parent)
{
    // A queued connection stores copies of its arguments, for which Qt must know the type by name.
    qRegisterMetaType<QRect>("QRect");
    // Levels may come from the driver's thread; painting stays on the GUI thread.
    connect(this, &cUserControlMeter::UpdateThisRect, this, &cUserControlMeter::UpdateRect, Qt::QueuedConnection);
}

void cUserControlMeter::Init(QPixmap off, QPixmap offGlow, QPixmap on, QPixmap onGlow, QPixmap disabled,
                             int farMargin, int nearMargin, bool vertical)
{
    mOffPixmap = off;
    mOffGlowPixmap = offGlow;
    mOnPixmap = on;
    mOnGlowPixmap = onGlow;
    mDisabledPixmap = disabled;
    mVertical = vertical;
    mInverted = false;
    // A vertical picture 200 high with far margin 10 and near margin 20 gives a maximum of 190, a
    // minimum of 20 and a range of 170. The level shown stays as it was until the next position
    // arrives.
    mMaxLevel = (vertical ? on.height() : on.width()) - farMargin;
    mMinLevel = nearMargin;
    mLevelRange = mMaxLevel - mMinLevel;
}

void cUserControlMeter::Init(QPixmap off, QPixmap on, QPixmap disabled, int farMargin, int nearMargin, bool vertical)
{
    // Without glow pictures the plain ones stand in, so the meter looks the same when displayed as
    // connected.
    Init(off, off, on, on, disabled, farMargin, nearMargin, vertical);
}

void cUserControlMeter::Init(const QString& style, int farMargin, int nearMargin, bool vertical)
{
    const QSize size = this->size();
    const auto picture = [&](const char* suffix) {
        // The pictures are made for the size at this moment, so the widget must be sized first,
        // and Init called again after a resize.
        if (size.isEmpty())
        {
            return QPixmap();
        }
        return QPixmap::fromImage(
            cGraphicsFactoryInterface<cProjectGraphicsFactory>::GetImage<cProjectGraphicsFactory::UserControlMeter>(
                size, style + QLatin1String(suffix)));
    };
    const QPixmap off = picture("_OFF");
    const QPixmap offGlow = picture("_OFF_GLOW");
    const QPixmap on = picture("_ON");
    const QPixmap onGlow = picture("_ON_GLOW");
    const QPixmap disabled = picture("_DISABLED");
    Init(off, offGlow, on, onGlow, disabled, farMargin, nearMargin, vertical);
}

void cUserControlMeter::SetCurrentPos(float position)
{
    const float before = GetPosition();
    UpdateToPos(position);
    // Compared after clamping: at 1.0 a request for 1.2 stores 1.0 again and emits nothing.
    if (GetPosition() != before)
    {
        emit PositionChanged(GetPosition());
    }
}

void cUserControlMeter::UpdateToPos(float position)
{
    const float clamped = std::min(1.0f, std::max(0.0f, position));
    // The position is stored as given; inversion affects only the pixels shown.
    StorePosition(clamped);
    const float shown = mInverted ? 1.0f - clamped : clamped;
    int level = 0;
    // The two ends are set directly, so float rounding cannot leave the bar a pixel short of its
    // limits.
    if (shown <= 0.0f)
    {
        level = mMinLevel;
    }
    else if (shown >= 1.0f)
    {
        level = mMaxLevel;
    }
    else
    {
        // With limits 20 and 190, position 0.5 gives 0.5 * 170 + 20 = 105. Inverted, 0.25 is shown
        // as 0.75 and gives 147.5, cut to 147.
        const int e = int(shown * float(mLevelRange) + float(mMinLevel));
        level = e < 0 ? mMinLevel : std::min(e, mMaxLevel);
    }
    // Reading the old level and writing the new one is a single step, so no level set by another
    // thread slips in between and goes unpainted.
    const int old = mLevel.exchange(level);
    if (old != level)
    {
        CallUpdateRect(ChangedRect(old, level));
    }
}

void cUserControlMeter::SetBypassed(bool bypassed)
{
    if (bypassed != IsBypassed())
    {
        cUserControl::SetBypassed(bypassed);
        cDrawingUtility::Update(this);
    }
}

void cUserControlMeter::SetInverted(bool inverted)
{
    mInverted = inverted;
    // The level is recalculated from the unchanged position, which needs mInverted set first.
    UpdateToPos(GetPosition());
    cDrawingUtility::Update(this);
}

// Sets the bar alone: the position stays, the limits are not applied, and the next UpdateToPos
// overwrites the level.
void cUserControlMeter::SetLevelInPixels(int level)
{
    const int old = mLevel.exchange(level);
    if (old != level)
    {
        CallUpdateRect(ChangedRect(old, level));
    }
}

QRect cUserControlMeter::ChangedRect(int from, int to) const
{
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    if (mVertical)
    {
        // A vertical bar grows from the bottom. At height 200, going from 50 to 80 gives rows 120
        // to 150; both corners belong to the rectangle, so it takes in one row more than changed.
        return QRect(QPoint(0, height() - high), QPoint(width() - 1, height() - low));
    }
    return QRect(QPoint(low, 0), QPoint(high, height() - 1));
}

void cUserControlMeter::CallUpdateRect(const QRect& rect)
{
    // isVisible and updatesEnabled read flags only; a stale answer costs one repaint at most.
    if (rect.isValid() && isVisible() && updatesEnabled())
    {
        emit UpdateThisRect(rect);
    }
}

void cUserControlMeter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (IsBypassed())
    {
        painter.drawPixmap(rect(), mDisabledPixmap);
        return;
    }
    const bool glow = IsDisplayedAsConnected();
    const QPixmap& lit = glow ? mOnGlowPixmap : mOnPixmap;
    const QPixmap& unlit = glow ? mOffGlowPixmap : mOffPixmap;
    const int w = mOnPixmap.width();
    const int h = mOnPixmap.height();
    // Read once, so the lit and unlit parts meet exactly even if a new level arrives during
    // painting.
    const int level = mLevel.load();
    QRect unlitPart;
    QRect litPart;
    if (mVertical)
    {
        // These rectangles are in picture pixels: height 200 and level 80 give 120 unlit rows
        // above 80 lit ones. Only the target is scaled when drawing; the source stays as it is.
        unlitPart = QRect(0, 0, w, h - level);
        litPart = QRect(0, h - level, w, level);
    }
    else
    {
        unlitPart = QRect(level, 0, w - level, h);
        litPart = QRect(0, 0, level, h);
    }
    if (!unlitPart.isEmpty())
    {
        painter.drawPixmap(cQRMScreenScaling::GetScaledGeometry(unlitPart), unlit, unlitPart);
    }
    if (!litPart.isEmpty())
    {
        painter.drawPixmap(cQRMScreenScaling::GetScaledGeometry(litPart), lit, litPart);
    }
}
