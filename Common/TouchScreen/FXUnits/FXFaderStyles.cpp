/*
 * Draws a fader's track marks and knob into the pixmaps that the base class holds. SetFaderStyle
 * is the way in: it either restyles the skin already on the widget or builds a new one, whose
 * constructor installs itself and then loads the knob pictures through SetStyle. CreateBackground
 * and CreateFader later turn the current style and pictures into mTrackPixmap and mKnobPixmap. The
 * style therefore has to be set before either of them can give a useful result.
 */
#include "Common/TouchScreen/FXUnits/FXFaderStyles.h"

#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/FaderWidget.h"

#include <QPainter>

namespace
{
const QColor kGrey(230, 230, 230);
const QColor kWhite(255, 255, 255);

// Each mark is a left and a right rectangle one pixel high either side of the fader slot.
#define NORMAL_MARK(y, colour) {1, y, 23, 1, colour}, {33, y, 24, 1, colour}
// A wide mark reaches one pixel further out on both sides: columns 0 to 23 and 33 to 57, which
// fills the 58-pixel style width. Columns 24 to 32 stay clear for the slot.
#define WIDE_MARK(y, colour) {0, y, 24, 1, colour}, {33, y, 25, 1, colour}

const cFXFaderStyles::sColouredRect kStyle0Rects[] = {
    NORMAL_MARK(12, kGrey),  WIDE_MARK(13, kWhite),   NORMAL_MARK(14, kGrey),  NORMAL_MARK(27, kWhite),
    NORMAL_MARK(41, kWhite), NORMAL_MARK(54, kWhite), NORMAL_MARK(68, kWhite), NORMAL_MARK(80, kGrey),
    WIDE_MARK(81, kWhite),   NORMAL_MARK(82, kGrey),
};

const cFXFaderStyles::sColouredRect kStyle1Rects[] = {
    NORMAL_MARK(12, kGrey),   WIDE_MARK(13, kWhite),    NORMAL_MARK(14, kGrey),   NORMAL_MARK(28, kWhite),
    NORMAL_MARK(42, kWhite),  NORMAL_MARK(57, kWhite),  NORMAL_MARK(71, kWhite),  NORMAL_MARK(84, kGrey),
    WIDE_MARK(85, kWhite),    NORMAL_MARK(86, kGrey),   NORMAL_MARK(100, kWhite), NORMAL_MARK(114, kWhite),
    NORMAL_MARK(129, kWhite), NORMAL_MARK(143, kWhite), NORMAL_MARK(156, kGrey),  WIDE_MARK(157, kWhite),
    NORMAL_MARK(158, kGrey),
};
#undef NORMAL_MARK
#undef WIDE_MARK

// Counts rectangles, not marks: the 10 marks of style 0 give 20 entries.
constexpr UWORD Count(size_t bytes, size_t one) { return UWORD(bytes / one); }

const cFXFaderStyles::sFXStyle kStyle0 = {58, 97, Count(sizeof(kStyle0Rects), sizeof(kStyle0Rects[0])), kStyle0Rects};
const cFXFaderStyles::sFXStyle kStyle1 = {58, 173, Count(sizeof(kStyle1Rects), sizeof(kStyle1Rects[0])),
                                          kStyle1Rects};
} // namespace

void cFXFaderStyles::sColouredRect::Paint(QPainter* painter) const
{
    painter->fillRect(QRect(int(x), int(y), int(width), int(height)), colour);
}

cFXFaderStyles::cFXFaderStyles(cFaderWidget* widget, eFXFaderStyle style) : mStyle(style)
{
    mFader = widget;
    if (widget != nullptr)
    {
        // The widget takes ownership and deletes the set it had.
        widget->SetFaderImageData(this);
    }
    // SetStyle is called directly because mStyle already equals style, so ChangeStyle would do
    // nothing.
    SetStyle(style);
}

cFXFaderStyles::~cFXFaderStyles() = default;

// Any value other than style 1 yields the style 0 table, so CreateBackground rejects unknown
// styles before asking.
const cFXFaderStyles::sFXStyle& cFXFaderStyles::GetStyleTable(eFXFaderStyle style)
{
    return style == FX_FADER_STYLE_1 ? kStyle1 : kStyle0;
}

void cFXFaderStyles::SetStyle(eFXFaderStyle style)
{
    mStyle = style;
    if (style != FX_FADER_STYLE_0 && style != FX_FADER_STYLE_1)
    {
        DEBUG_ERR_TRACE("Unhandled skin");
        return;
    }
    mClipTrackUnderKnob = false;
    cFXImages& images = cFXImages::Current();
    mFaderImage = QPixmap::fromImage(images.GetPitchDoublerFaderImage());
    mFaderTFTImage = QPixmap::fromImage(images.GetPitchDoublerFaderTFTImage());
    if (mFader != nullptr)
    {
        mFader->SetShowFaderWhenDisabled(true);
        mFader->RequestUpdate();
    }
}

void cFXFaderStyles::ChangeStyle(eFXFaderStyle style)
{
    if (style != mStyle)
    {
        SetStyle(style);
    }
}

void cFXFaderStyles::SetFaderStyle(cFaderWidget* widget, eFXFaderStyle style)
{
    if (widget == nullptr)
    {
        DEBUG_ERR_TRACE("No fader for FX fader style %d", int(style));
        return;
    }
    // The cast gives null both for no image data and for another kind of skin; either way a new
    // set is installed below.
    if (auto* const styles = dynamic_cast<cFXFaderStyles*>(widget->GetFaderImageData()))
    {
        styles->ChangeStyle(style);
        return;
    }
    // The result is not kept here because the constructor hands the object to the widget, which
    // owns it.
    new cFXFaderStyles(widget, style);
}

void cFXFaderStyles::CreateFader()
{
    if (mFader == nullptr || mFader->width() == 0 || mFader->height() == 0)
    {
        return;
    }
    const QPixmap& image = mFader->IsDisplayedAsConnected() ? mFaderTFTImage : mFaderImage;
    // The knob is stretched to the fader's width but keeps its own height. A null picture has
    // height 0, so qMax leaves a transparent pixmap one pixel high.
    QPixmap pixmap(mFader->width(), qMax(1, image.height()));
    pixmap.fill(Qt::transparent);
    if (!image.isNull())
    {
        QPainter painter(&pixmap);
        painter.drawPixmap(QRect(0, 0, mFader->width(), image.height()), image);
    }
    mKnobPixmap = pixmap;
}

void cFXFaderStyles::CreateBackground()
{
    if (mStyle != FX_FADER_STYLE_0 && mStyle != FX_FADER_STYLE_1)
    {
        DEBUG_ERR_TRACE("Unhandled skin");
        return;
    }
    CreateScaleLines(&GetStyleTable(mStyle));
}

void cFXFaderStyles::CreateScaleLines(const sFXStyle* table)
{
    if (table == nullptr)
    {
        return;
    }
    QPixmap pixmap(int(table->width), int(table->height));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    for (UWORD index = 0; index < table->count; ++index)
    {
        table->rects[index].Paint(&painter);
    }
    // Painting ends before the pixmap is shared with mTrackPixmap, so no painter is active on it
    // during the copy.
    painter.end();
    mTrackPixmap = pixmap;
}
