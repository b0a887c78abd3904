#pragma once

// The inner body of a list box: paints the rows, the scroll-bar groove and the
// scroller from images drawn once per size. Its paint events reach the list
// box through the list box's event filter. GUI thread.
#include "JVNet/Core/Types.h"

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QWidget>

class cAbstractListItem;
class cListboxWidget;

class cListboxBoxWidget : public QWidget
{
    Q_OBJECT
public:
    explicit cListboxBoxWidget(cListboxWidget* listbox);

    virtual void CreatePixmaps();
    // The row background for the item; the flags say which look it got.
    virtual const QPixmap* GetPixmapForItem(UWORD index, cAbstractListItem* item, bool& selected, bool& touched,
                                            bool& inactive);

    static UBYTE GetScrollerWidth();
    static UBYTE GetScrollerHeight();

    void SetScrollBarShown(bool shown) { mScrollBarShown = shown; }
    bool IsScrollBarShown() const { return mScrollBarShown; }
    const QPixmap& GetScrollerPixmap() const { return mScroller; }
    // Painted by the list box on this body's paint events.
    void PaintBody();

public slots:
    void Update();

private:
    void PaintRows(QPainter& painter);

    QPixmap mScroller;
    QPixmap mGroove;
    QRect mGrooveRect;
    bool mScrollBarShown = true;
    QColor mBackground;
    cListboxWidget* mListbox;
    QPixmap mRowDefault;
    QPixmap mRowActive;
    QPixmap mRowSelected;
    QPixmap mRowTouched;
    QPixmap mRowInactive;
};
