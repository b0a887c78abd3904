/*
 * Draws one text into a cached pixmap and copies that pixmap to the screen on each paint. Setters
 * store a value, drop the cached size hints when the size may change, and go through
 * AnnounceVisuals, which marks the pixmap dirty and asks for a repaint. The drawing itself waits
 * for paintEvent, so several changes between two paints cost one redraw. DocumentRect,
 * VisualAlignment and the font helpers are shared by measuring and drawing, and have to stay in
 * step for the text to fit its box.
 */
#include "QtGUIComponents/Widgets/TextDisplay.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/OwnThreadCall.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace
{
// Font styles refer to their colour by pointer, so the fallback black needs storage that outlives
// the constructor that uses it.
const QColor kBlack(0, 0, 0);
} // namespace

cTextDisplay::cTextDisplay(QWidget* parent) : cSquishableWidget(parent, false)
{
    sFontStyle style;
    if (cFontManager::HasInstance())
    {
        style = cFontManager::Instance()->mStyle12Black;
    }
    else
    {
        // The font stays unset here; StyleFont then falls back to the widget's own font.
        style.mColour = &kBlack;
    }
    Construct(QString(), style);
}

cTextDisplay::cTextDisplay(QString text, const sFontStyle& style, QWidget* parent) : cSquishableWidget(parent, false)
{
    Construct(std::move(text), style);
}

// Shared by both constructors. The wrap mode and the shrink flag are not set here and keep their
// initialisers from the class.
void cTextDisplay::Construct(QString text, const sFontStyle& style)
{
    mText = std::move(text);
    mFontStyle = style;
    mActiveColour = QColor(255, 165, 0);
    mActive = false;
    mBackground = Qt::transparent;
    mBorderColour = Qt::transparent;
    mCornerRadius = 0;
    mBorderWidth = 1;
    mPixmapDirty = false;
    mAlignment = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextExpandTabs;
    // Only an indent above zero has an effect, so -1 means none.
    mIndent = -1;
    mTextOrientation = Qt::Horizontal;
    mMargin = 0;
    mMinimumSizeHint = QSize(-1, -1);
    mSizeHint = QSize(-1, -1);
    mSizeHintsValid = false;
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::Label));
}

void cTextDisplay::AnnounceVisuals()
{
    // Called, not connected: two connections to itself on each of thousands of displays cost their
    // memory. The picture is redrawn first, on the display's own thread, as a connection would.
    nOwnThread::Call(this, [this] { UpdatePixmap(); });
    emit UpdateVisuals();
}

// The change of visibility is queued to the display's own thread, while CallSetVisible is emitted
// at once on the caller's thread. A listener connected directly can therefore hear of the change
// before it has happened.
void cTextDisplay::ThreadSafeSetVisible(bool visible)
{
    QMetaObject::invokeMethod(this, [this, visible] { setVisible(visible); }, Qt::QueuedConnection);
    emit CallSetVisible(visible);
}

QFont cTextDisplay::StyleFont() const
{
    return mFontStyle.mFont != nullptr ? mFontStyle.mFont->mFont : font();
}

// The size hints stay valid, because SizeForWidth measures with the style's font and not with the
// shrunk one.
void cTextDisplay::SetShrinkToFit(bool shrink)
{
    if (shrink != mShrinkToFit)
    {
        mShrinkToFit = shrink;
        UpdatePixmap();
    }
}

// Tries one point size after another, starting with the style's own. A 12 point font is tried at
// 12, 11 and so on down to 7; if none fits, 6 is taken without measuring, so the text may still be
// cut there. A font set in pixels reports a point size of -1 and comes back unchanged.
QFont cTextDisplay::DrawnFont() const
{
    QFont font = StyleFont();
    if (!mShrinkToFit || mText.isEmpty() || font.pointSize() <= kSmallestShrunkPointSize)
    {
        return font;
    }
    QRect rect = DocumentRect();
    if (mTextOrientation == Qt::Vertical)
    {
        // Text on end is laid out along the height, so a box 30 wide and 200 high is measured as
        // 200 by 30. The swap and the letter spacing must match those in CreatePixmap, or the size
        // chosen here would not fit what is drawn.
        rect = QRect(0, 0, rect.height(), rect.width());
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    }
    // These are the flags CreatePixmap draws with; measuring with others could accept a size that
    // wraps differently on screen.
    const int flags = VisualAlignment() | mTextWrapMode;
    for (int size = font.pointSize(); size > kSmallestShrunkPointSize; --size)
    {
        font.setPointSize(size);
        const QRect needed = QFontMetrics(font).boundingRect(rect, flags, mText);
        if (needed.width() <= rect.width() && needed.height() <= rect.height())
        {
            return font;
        }
    }
    font.setPointSize(kSmallestShrunkPointSize);
    return font;
}

QColor cTextDisplay::StyleColour() const
{
    return mFontStyle.mColour != nullptr ? *mFontStyle.mColour : kBlack;
}

void cTextDisplay::InvalidateHints()
{
    mSizeHintsValid = false;
}

void cTextDisplay::SetText(QString text)
{
    // A value's units, or a value that rounds to the same text, come again on every change:
    // measuring, laying out and drawing them again would show nothing new.
    if (text == mText)
    {
        return;
    }
    mText = std::move(text);
    // The hints go before updateGeometry, since the layout answers that call by asking for
    // sizeHint again and would otherwise get the old size.
    InvalidateHints();
    updateGeometry();
    AnnounceVisuals();
}

void cTextDisplay::TextChanged(QString text)
{
    SetText(std::move(text));
}

// For settings that change both the size and the picture, such as margin, indent and alignment.
void cTextDisplay::UpdateLabel()
{
    InvalidateHints();
    updateGeometry();
    AnnounceVisuals();
}

void cTextDisplay::SetFontStyle(const sFontStyle& style)
{
    if (style == mFontStyle)
    {
        return;
    }
    // A new colour alone cannot change the size, so the layout is disturbed only when the font
    // pointer differs.
    const bool fontChanged = style.mFont != mFontStyle.mFont;
    mFontStyle = style;
    if (fontChanged)
    {
        InvalidateHints();
        updateGeometry();
    }
    AnnounceVisuals();
}

void cTextDisplay::SetActiveColour(QColor colour)
{
    if (colour == mActiveColour)
    {
        return;
    }
    mActiveColour = colour;
    // The colour is drawn only while active; otherwise storing it is enough, and the next
    // SetActive redraws with it.
    if (mActive)
    {
        AnnounceVisuals();
    }
}

void cTextDisplay::SetActive(bool active)
{
    if (active != mActive)
    {
        mActive = active;
        AnnounceVisuals();
    }
}

void cTextDisplay::DecideOpacity()
{
    // Qt does not clear the area behind a widget that has WA_OpaquePaintEvent, so the attribute
    // requires the picture to cover every pixel. That takes a solid border colour, a solid
    // background and square corners; a rounded corner leaves transparent pixels.
    if (mBackground.alpha() == 255 && mBorderColour.alpha() == 255 && mCornerRadius == 0)
    {
        setStyleSheet(QStringLiteral("background-color: rgb(77, 77, 79);"));
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    }
    else
    {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    AnnounceVisuals();
}

void cTextDisplay::SetBackground(QColor colour)
{
    mBackground = colour;
    DecideOpacity();
}

void cTextDisplay::SetBorderColour(QColor colour)
{
    mBorderColour = colour;
    DecideOpacity();
}

void cTextDisplay::SetCornerRadius(int radius)
{
    mCornerRadius = radius;
    DecideOpacity();
}

void cTextDisplay::SetBorderWidth(int width)
{
    if (width != mBorderWidth)
    {
        mBorderWidth = width;
        AnnounceVisuals();
    }
}

void cTextDisplay::SetAlignment(Qt::Alignment alignment)
{
    const int bits = int(alignment) & 0x1FF;
    if (bits == (mAlignment & 0x1FF))
    {
        return;
    }
    // Only the low nine bits are replaced, so the TextExpandTabs flag set in Construct survives a
    // change of alignment.
    mAlignment = (mAlignment & ~0x1FF) | bits;
    UpdateLabel();
}

void cTextDisplay::SetIndent(SWORD indent)
{
    mIndent = indent;
    UpdateLabel();
}

void cTextDisplay::SetMargin(int margin)
{
    if (margin != mMargin)
    {
        mMargin = margin;
        UpdateLabel();
    }
}

void cTextDisplay::SetTextOrientation(Qt::Orientation orientation)
{
    mTextOrientation = orientation;
    UpdateLabel();
}

int cTextDisplay::GetAscent() const
{
    if (mFontStyle.mFont == nullptr)
    {
        return QFontMetrics(font()).ascent();
    }
    // Has to run before mAscent is read on the next line.
    mFontStyle.mFont->ValidateMetrics();
    return mFontStyle.mFont->mAscent;
}

// Swaps left and right for a right-to-left layout, so callers get the side the text is really
// drawn on.
int cTextDisplay::VisualAlignment() const
{
    return int(QStyle::visualAlignment(layoutDirection(), Qt::Alignment(mAlignment & 0x1FF)));
}

// The box the text is drawn in: the contents less the margin on all sides, less the indent on the
// side the text is aligned to. A label of 100 by 20 with margin 4, indent 6 and left alignment
// gives a box at (10, 4) of 86 by 12. Centred text gets no indent.
QRect cTextDisplay::DocumentRect() const
{
    QRect rect = contentsRect().adjusted(mMargin, mMargin, -mMargin, -mMargin);
    if (mIndent > 0)
    {
        const int alignment = VisualAlignment();
        if (alignment & Qt::AlignLeft)
        {
            rect.setLeft(rect.left() + mIndent);
        }
        if (alignment & Qt::AlignRight)
        {
            rect.setRight(rect.right() - mIndent);
        }
        if (alignment & Qt::AlignTop)
        {
            rect.setTop(rect.top() + mIndent);
        }
        if (alignment & Qt::AlignBottom)
        {
            rect.setBottom(rect.bottom() - mIndent);
        }
    }
    return rect;
}

// The whole label size for a given width, with margins and indent added around the measured text.
// A negative width means no limit, for which 2000 stands in. With margin 4, no indent and no
// contents margins, a text measuring 60 by 15 gives 68 by 23. The result is never below the
// widget's minimum size.
QSize cTextDisplay::SizeForWidth(int w) const
{
    if (minimumWidth() > 0)
    {
        w = qMax(w, minimumWidth());
    }
    const QMargins contents = contentsMargins();
    int hextra = 2 * mMargin;
    int vextra = 2 * mMargin;
    if (mIndent > 0)
    {
        // Left and right add the same amount, so the unmirrored alignment is good enough here.
        if (mAlignment & (Qt::AlignLeft | Qt::AlignRight))
        {
            hextra += mIndent;
        }
        if (mAlignment & (Qt::AlignTop | Qt::AlignBottom))
        {
            vextra += mIndent;
        }
    }
    // A text on end runs down the label in its spaced font, one line across: its box turned.
    QFont font = StyleFont();
    const bool vertical = mTextOrientation == Qt::Vertical;
    if (vertical)
    {
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
        w = -1;
    }
    const int width = (w < 0 ? 2000 : w) - contents.left() - contents.right() - hextra;
    const int flags = mAlignment & ~(Qt::AlignHCenter | Qt::AlignVCenter);
    QSize text = QFontMetrics(font).boundingRect(QRect(0, 0, width, 2000), flags, mText).size();
    if (vertical)
    {
        text.transpose();
    }
    const QSize size(text.width() + hextra + contents.left() + contents.right(),
                     text.height() + vextra + contents.top() + contents.bottom());
    return size.expandedTo(minimumSize());
}

QSize cTextDisplay::minimumSizeHint() const
{
    // Both hints are cached together and hold until InvalidateHints runs or the size policy
    // changes. The fields are mutable because Qt asks for hints through const methods.
    if (mSizeHintsValid && mHintSizePolicy == sizePolicy())
    {
        return mMinimumSizeHint;
    }
    mSizeHintsValid = true;
    mSizeHint = SizeForWidth(-1);
    // The minimum width is that of the text offered no width at all; the minimum height is the
    // smaller of the height at a huge width and the preferred height.
    mMinimumSizeHint = QSize(SizeForWidth(0).width(), qMin(SizeForWidth(16777215).height(), mSizeHint.height()));
    mHintSizePolicy = sizePolicy();
    return mMinimumSizeHint;
}

QSize cTextDisplay::sizeHint() const
{
    if (!mSizeHintsValid || mHintSizePolicy != sizePolicy())
    {
        // Called for its side effect: it fills mSizeHint as well.
        minimumSizeHint();
    }
    return mSizeHint;
}

int cTextDisplay::heightForWidth(int width) const
{
    return SizeForWidth(width).height();
}

QSize cTextDisplay::contentSize() const
{
    const QFontMetrics metrics(StyleFont());
    return QSize(metrics.horizontalAdvance(mText), metrics.height());
}

void cTextDisplay::UpdatePixmap()
{
    // Nothing can be drawn without an area. The dirty mark is not lost, because gaining a size
    // brings a resizeEvent, which comes back here.
    if (width() == 0 || height() == 0)
    {
        return;
    }
    mPixmapDirty = true;
    cDrawingUtility::Update(this);
}

void cTextDisplay::resizeEvent(QResizeEvent*)
{
    UpdatePixmap();
}

QPixmap cTextDisplay::CreatePixmap()
{
    if (width() == 0 || height() == 0)
    {
        return QPixmap();
    }
    QPixmap pixmap(size());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    cDrawingUtility::SetHighQuality(painter);
    QPainterPath border;
    border.addRoundedRect(QRectF(0, 0, width(), height()), mCornerRadius, mCornerRadius);
    // The border colour fills the whole shape and the background is then painted over its inside,
    // so a translucent background lets the border colour show through.
    painter.fillPath(border, mBorderColour);
    QPainterPath inner;
    // The inner corners shrink by the border width to keep the border even: radius 8 with a border
    // of 2 gives 6. The radius stops at zero for thick borders.
    const double innerRadius = qMax(0, mCornerRadius - mBorderWidth);
    inner.addRoundedRect(QRectF(mBorderWidth, mBorderWidth, width() - 2 * mBorderWidth, height() - 2 * mBorderWidth),
                         innerRadius, innerRadius);
    painter.fillPath(inner, mBackground);
    if (mText.isEmpty())
    {
        return pixmap;
    }
    QFont font = DrawnFont();
    QRect rect = DocumentRect();
    if (mTextOrientation == Qt::Vertical)
    {
        // Moves the origin to the top right corner and turns clockwise, so text runs downwards. On
        // a label 30 wide and 200 high, the start of the turned line lies at (30, 0) and its far
        // end at (30, 200).
        painter.translate(width(), 0);
        painter.rotate(90);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
        rect = QRect(0, 0, rect.height(), rect.width());
    }
    painter.setFont(font);
    painter.setPen(mActive ? mActiveColour : StyleColour());
    painter.drawText(rect, VisualAlignment() | mTextWrapMode, mText);
    return pixmap;
}

void cTextDisplay::paintEvent(QPaintEvent*)
{
    if (mPixmapDirty)
    {
        // Cleared before drawing, so that a change made while CreatePixmap runs marks the picture
        // dirty again instead of being lost.
        mPixmapDirty = false;
        mPixmap = CreatePixmap();
    }
    if (!mPixmap.isNull())
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, mPixmap);
    }
}
