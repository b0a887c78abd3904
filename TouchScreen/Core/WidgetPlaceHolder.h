#pragma once

// The QML item (WidgetPlaceHolderBase) that stands where a legacy QWidget form is shown: given a
// screen position and a widget id, it has the legacy widget manager lay the registered widget
// over its scene rectangle and show it while the item is visible, in a window and not suppressed
// (while another item of the key shows the widget, one that is not leaves it alone: a page its
// loader let go may be deleted well after its successor showed the form), and it paints the
// widget's snapshot, refreshed every 500 ms while visible (magenta while it has none) and taken
// once before the next frame after changes; a fitted form's snapshot is of its scaled frame. Made
// and deleted by the QML engine on the GUI thread; it takes the manager from the UI manager
// holder when it is made.
#include "Common/Misc/TouchScreenPosition.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"

#include <QColor>
#include <QMetaObject>
#include <QPixmap>
#include <QPointer>
#include <QQuickPaintedItem>

#include <vector>

class cWidgetPlaceHolder : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(nTouchScreen::ePosition position READ GetPosition WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(cLegacyWidgetManager::eLegacyWidgetID widgetID READ GetWidgetID WRITE setWidgetID NOTIFY
                   widgetIDChanged)
    Q_PROPERTY(bool suppress READ GetSuppress WRITE setSuppress NOTIFY suppressChanged)
    Q_PROPERTY(QPixmap pixmap READ GetPixmap NOTIFY pixmapChanged)
    // Set where the placeholder stands in a scrolling page: it takes its form's own size, and the form
    // shows only inside the clipping items above it.
    Q_PROPERTY(bool scrolled READ GetScrolled WRITE setScrolled NOTIFY scrolledChanged)
    // Set where the form is drawn at the placeholder's scale: the whole form, at one scale in both
    // directions, from the placeholder's top left; touches on it land on the form where drawn.
    Q_PROPERTY(bool fitted READ GetFitted WRITE setFitted NOTIFY fittedChanged)
    // What a fitted form's frame shows where the form paints nothing (the rest of its holder, the
    // edges of its scaled drawing): the page's colour, as a widget over the page does not let the
    // page show through. None (transparent) unless set.
    Q_PROPERTY(QColor background READ GetBackground WRITE setBackground NOTIFY backgroundChanged)
public:
    static constexpr int kRefreshMilliseconds = 500;

    explicit cWidgetPlaceHolder(QQuickItem* parent = nullptr);
    ~cWidgetPlaceHolder() override;

    nTouchScreen::ePosition GetPosition() const { return mPosition; }
    cLegacyWidgetManager::eLegacyWidgetID GetWidgetID() const { return mWidgetID; }
    bool GetSuppress() const { return mSuppress; }
    bool GetScrolled() const { return mScrolled; }
    bool GetFitted() const { return mFitted; }
    QColor GetBackground() const { return mBackground; }
    // A snapshot still due is taken first, so that a reader never finds an old one.
    QPixmap GetPixmap() const;
    bool IsRefreshing() const { return mTimerId != 0; }

    // Stores the snapshot (none due any more), tells QML and schedules a repaint.
    void SetPixmap(const QPixmap& pixmap);
    // A fresh snapshot is taken once before the window's next frame (or at the next GetPixmap),
    // however many changes ask for one meanwhile: a page being made moves and sizes its
    // placeholder many times, and each snapshot draws the whole form.
    void SetSnapshotDue();
    bool IsSnapshotDue() const { return mSnapshotDue; }
    // What every refresh tick does: a fresh snapshot of the registered widget, which is not moved or shown.
    void Refresh();
    void paint(QPainter* painter) override;

public slots:
    // Each stores a changed value, tells QML and has the manager update the widget; an unknown value is
    // refused, traced.
    void setPosition(nTouchScreen::ePosition position);
    void setWidgetID(cLegacyWidgetManager::eLegacyWidgetID id);
    void setSuppress(bool suppress);
    void setScrolled(bool scrolled);
    void setFitted(bool fitted);
    void setBackground(const QColor& background);
    // Places the widget again: for a placeholder moved inside a scrolling item, whose own geometry
    // does not change.
    void relayout() { UpdateWidget(); }

signals:
    void positionChanged(nTouchScreen::ePosition position);
    void widgetIDChanged(cLegacyWidgetManager::eLegacyWidgetID id);
    void suppressChanged(bool suppress);
    void scrolledChanged(bool scrolled);
    void fittedChanged(bool fitted);
    void backgroundChanged(const QColor& background);
    void pixmapChanged();

protected:
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void timerEvent(QTimerEvent* event) override;
    void updatePolish() override;

private:
    void UpdateWidget();
    void TakeDueSnapshot();
    // Before the key changes: the widget shown for the old key goes, as no placeholder stands for it
    // any more (a page that loses its screen's back end turns to the left screen's key).
    void LeaveKey();
    void SetRefreshing(bool refreshing);
    // The widget follows the items above this one: a page laid out again moves the placeholder in
    // the scene without changing its own geometry.
    void FollowAncestors();

    nTouchScreen::ePosition mPosition = nTouchScreen::Other;
    cLegacyWidgetManager::eLegacyWidgetID mWidgetID = cLegacyWidgetManager::Unknown;
    bool mSuppress = false;
    bool mScrolled = false;
    bool mFitted = false;
    QColor mBackground;
    QPixmap mPixmap;
    bool mSnapshotDue = false;
    int mTimerId = 0;
    QPointer<cLegacyWidgetManager> mManager;
    std::vector<QMetaObject::Connection> mAncestorConnections;
};
