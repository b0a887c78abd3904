/*
 * Draws the visible rows, the groove and the scroller of a list box, taking items, indices, offset
 * and styles from the list box at each paint. CreatePixmaps prepares the images for the current
 * size and has to run before they can show. PaintBody first lets the list box settle a pending
 * scroll, then paints the scroller and the rows from the same offset. For a row, GetPixmapForItem
 * chooses the background and reports the look, from which PaintRows picks the font and colour
 * before the item paints its content.
 */
#include "QtGUIComponents/Widgets/ListboxBoxWidget.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ProjectGraphicsFactoryLists.h"
#include "QtGUIComponents/Widgets/AbstractListItem.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SharedPixmaps.h"
#include "QtGUIComponents/Widgets/UISettings.h"

#include "JVNet/Core/Trace.h"

#include <QPainter>

#include <cmath>

namespace
{
double Scale()
{
    return cScreenScaling::GetScalingFactor();
}

// Every list box of a size shows the same rows: one pixmap of each, however many list boxes.
QPixmap Row(QSize size, const char* style)
{
    return nSharedPixmaps::FromImage(
        tProjectGraphicsFactory::GetImage<cListPainters::ListboxItemBackground>(size, QLatin1String(style)));
}

const QColor kRowPen(189, 189, 189);
} // namespace

cListboxBoxWidget::cListboxBoxWidget(cListboxWidget* listbox) : QWidget(listbox), mListbox(listbox)
{
    setStyleSheet(QStringLiteral("background-color: rgb(77, 77, 79);"));
    // Tells Qt not to erase the widget before painting; PaintBody keeps the promise by filling the
    // whole rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    const cUISettings* const settings = cUISettings::Instance();
    mBackground = settings != nullptr ? settings->listboxBackGroundColour : cUISettings().listboxBackGroundColour;
}

UBYTE cListboxBoxWidget::GetScrollerWidth()
{
    return UBYTE(int(8 * Scale()));
}

UBYTE cListboxBoxWidget::GetScrollerHeight()
{
    return UBYTE(int(28 * Scale()));
}

void cListboxBoxWidget::Update()
{
    cDrawingUtility::Update(this);
}

void cListboxBoxWidget::CreatePixmaps()
{
    const double scale = Scale();
    // At scale 1, a body 300 wide with items 40 high gets rows of 290 x 36 and a groove from x
    // 292. That leaves a gap of 2 beside the groove and 4 between rows. The sizes are those at the
    // time of the call, so a new body size or item height needs another call.
    const QSize rowSize(mScrollBarShown ? int(width() - 10 * scale) : width(),
                        int(mListbox->GetItemHeight() - 4 * scale));
    mRowDefault = Row(rowSize, "DEFAULT");
    mRowActive = Row(rowSize, "TFTACTIVE");
    mRowSelected = Row(rowSize, "SELECTED");
    mRowTouched = Row(rowSize, "TOUCHED");
    mRowInactive = Row(rowSize, "INACTIVE");
    mScroller = nSharedPixmaps::FromImage(tProjectGraphicsFactory::GetImage<cListPainters::ListboxSlider>(
        QSize(int(std::lround(8 * scale)), int(std::lround(28 * scale))), QStringLiteral("DEFAULT")));
    mGrooveRect = QRect(int(width() - 8 * scale), 0, int(8 * scale), height());
    mGroove = nSharedPixmaps::FromImage(tProjectGraphicsFactory::GetImage<cListPainters::ListboxSliderGroove>(
        mGrooveRect.size(), QStringLiteral("DEFAULT")));
}

// The first match wins: no background, overlay disabled, selected, touched, inactive. At most one
// flag comes back true, so a selected row that is also inactive reports selected alone. Null means
// that no background is drawn; the content still is.
const QPixmap* cListboxBoxWidget::GetPixmapForItem(UWORD index, cAbstractListItem* item, bool& selected,
                                                   bool& touched, bool& inactive)
{
    selected = false;
    touched = false;
    inactive = false;
    if (item != nullptr && item->WantsNoBackground())
    {
        return nullptr;
    }
    if (mListbox->IsOverlayDisabled())
    {
        return &mRowDefault;
    }
    if (int(index) == mListbox->GetSelectedIndex())
    {
        selected = true;
        // A selected row looks different while the list box is shown as connected to an external
        // control.
        return mListbox->IsDisplayedAsConnected() ? &mRowActive : &mRowSelected;
    }
    if (int(index) == mListbox->GetTouchedIndex())
    {
        touched = true;
        return &mRowTouched;
    }
    if (mListbox->IsItemInactive(int(index)))
    {
        inactive = true;
        return &mRowInactive;
    }
    return &mRowDefault;
}

void cListboxBoxWidget::PaintBody()
{
    QPainter painter(this);
    painter.fillRect(rect(), mBackground);
    if (mScrollBarShown)
    {
        painter.drawPixmap(mGrooveRect, mGroove);
    }
    if (mListbox->GetItems().isEmpty())
    {
        return;
    }
    // Has to precede the reads below: it can move the offset to the selected row, and scroller and
    // rows must agree on it.
    mListbox->UpdateLocation();
    if (mListbox->GetMaxOffset() > 0 && mScrollBarShown)
    {
        const QRect scroller = mListbox->GetScrollerRect();
        if (!scroller.isEmpty())
        {
            painter.drawPixmap(scroller, mScroller);
        }
    }
    PaintRows(painter);
}

void cListboxBoxWidget::PaintRows(QPainter& painter)
{
    const double scale = Scale();
    const int itemHeight = mListbox->GetItemHeight();
    const int offset = mListbox->GetPixelsOffset();
    const QList<cAbstractListItem*>& items = mListbox->GetItems();
    painter.setPen(kRowPen);
    painter.setBrush(kRowPen);
    // Inclusive right edge, hence the 1 taken off: at scale 1 and width 300 it is 291, and the
    // groove begins at 292.
    const int right = mScrollBarShown ? int(width() - 8 * scale) - 1 : width() - 1;
    const int rowHeight = int(itemHeight - 4 * scale);
    // Starts at the first row that is at least partly visible. With items 40 high and an offset of
    // 90, that is index 2 at top -10. The list box keeps the item height at 1 or more, so the
    // division holds.
    int index = offset / itemHeight;
    int top = -(offset % itemHeight);
    while (top < height() && index < items.size())
    {
        cAbstractListItem* const item = items.at(index);
        bool selected = false;
        bool touched = false;
        bool inactive = false;
        const QPixmap* const background = GetPixmapForItem(UWORD(index), item, selected, touched, inactive);
        if (background != nullptr)
        {
            painter.drawPixmap(0, top, *background);
        }
        const QPixmap& dot = mListbox->GetDotPixmap();
        // A QRect made from two points includes both, so a row 36 high runs from top to top + 35.
        QRect row(QPoint(0, top), QPoint(right, top + rowHeight - 1));
        if (!dot.isNull() && mListbox->IsItemDotted(index))
        {
            // Drawn before the item's content, which can therefore cover it.
            painter.drawPixmap(int(row.right() - 3 * scale - dot.width()), int(top + 3 * scale), dot);
        }
        const sFontStyle* style = &mListbox->GetNormalStyle();
        if (inactive)
        {
            style = &mListbox->GetInactiveStyle();
        }
        else if (selected)
        {
            style = &mListbox->GetSelectedStyle();
        }
        else if (touched)
        {
            style = &mListbox->GetTouchedStyle();
        }
        if (style->mFont == nullptr)
        {
            if (inactive)
            {
                DEBUG_ERR_TRACE("Inactive font style has not been set");
            }
            // A style without a font falls back to the default font instead of keeping the one the
            // row before has set.
            painter.setFont(QFont());
        }
        else
        {
            painter.setFont(style->mFont->mFont);
        }
        // Set again for each row, since the painter is shared and CustomPaint may have changed its
        // pen.
        painter.setPen(style->mColour != nullptr ? *style->mColour : kRowPen);
        item->CustomPaint(painter, row);
        top += itemHeight;
        ++index;
    }
}
