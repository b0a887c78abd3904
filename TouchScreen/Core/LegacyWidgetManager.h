#pragma once

// The program's register of the QWidget forms that QML pages still show: each
// form is kept under a screen position and a widget id, and a QML placeholder
// with the same key (cWidgetPlaceHolder) moves the real widget over its own
// rectangle, shows or hides it and paints a snapshot of it. A form larger than
// its page is drawn at the page's scale inside a frame (a graphics view holding
// the form), which maps every touch and click back onto the form. One for the
// program, a child of the UI manager holder, made on first use; it lives as
// long as the holder. The registered widgets are not owned. A key may hold a
// maker instead, called at the first lookup that needs the widget. GUI thread
// only, the makers too.
#include "Common/Misc/TouchScreenPosition.h"

#include <QMap>
#include <QObject>
#include <QPair>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class cScaledFormFrame;
class cWidgetPlaceHolder;

class cLegacyWidgetManager : public QObject
{
    Q_OBJECT
public:
    // A fixed type: ids come from QML and other callers as plain numbers, and unknown ones are refused.
    enum eLegacyWidgetID : int
    {
        Unknown = 0,
        FXForm = 1,
        InsertAForm = 2,
        InsertBForm = 3,
        FXUnitForm = 4,
        SourceSelectForm = 5,
        AMMInputAssign = 6,
        AMMForm = 7,
        RolesForm = 8,
    };
    Q_ENUM(eLegacyWidgetID)
    static constexpr int kNumberOfIDs = 9;

    explicit cLegacyWidgetManager(QObject* parent);
    ~cLegacyWidgetManager() override;

    // The UI manager holder's manager, made as its child on first use; null while there is no holder.
    static cLegacyWidgetManager* Instance();

    // The application's main widget: every registered widget becomes its child, so that it lies over the
    // QML scene at the scene's coordinates.
    void SetParentWidget(QWidget* parent) { mParentWidget = parent; }
    QWidget* GetParentWidget() const { return mParentWidget; }

    // Replaces an earlier widget of the key (which keeps its parent and is left alone). An unknown key or a
    // null widget is refused, traced.
    bool RegisterWidget(nTouchScreen::ePosition position, eLegacyWidgetID id, QWidget* widget);
    // A widget made when first needed, for a form most visits never show: registers the maker under
    // the key in place of a widget (replacing an earlier widget or maker, as RegisterWidget does). The
    // first lookup that needs the widget (GetWidget, GetShownWidget, Snapshot, GetLaidOutSize, a
    // placeholder's update) calls the maker once and registers what it returns as RegisterWidget
    // does; a null one leaves the key empty. Registering a widget or unregistering the key drops the
    // maker uncalled. An unknown key or an empty maker is refused, traced.
    typedef std::function<QWidget*()> tMaker;
    bool RegisterMaker(nTouchScreen::ePosition position, eLegacyWidgetID id, tMaker maker);
    // The widget itself is not touched; a maker still waiting is dropped.
    void UnregisterWidget(nTouchScreen::ePosition position, eLegacyWidgetID id);
    // Makes a widget that waits for its maker.
    QWidget* GetWidget(nTouchScreen::ePosition position, eLegacyWidgetID id) const;
    // What lies over the scene for the key: the frame of a form drawn at its page's scale, else the
    // registered widget (made if it waits); null when none is registered.
    QWidget* GetShownWidget(nTouchScreen::ePosition position, eLegacyWidgetID id) const;
    // A picture of what lies over the scene for the key, as large as it is drawn. A fitted form that
    // is hidden (its placeholder suppresses it) is drawn by the form itself at its frame's scale, as
    // the frame draws nothing of a hidden form. Null when none is registered.
    QPixmap Snapshot(nTouchScreen::ePosition position, eLegacyWidgetID id) const;
    // Where a point of the registered widget is drawn, in the parent widget's coordinates; the point
    // itself for an unknown key, and for a widget not made yet (it would lie at the parent's top left).
    QPointF MapFromWidget(nTouchScreen::ePosition position, eLegacyWidgetID id, const QPointF& point) const;
    // The scale the key's widget is drawn at: 1 unless it is fitted to its placeholder.
    double GetDrawnScale(nTouchScreen::ePosition position, eLegacyWidgetID id) const;
    // The part of the key's widget its form is laid out on, from the widget's top left: a form
    // holder's area is the console's screen, and its form lays itself and its pop-ups out in that
    // area at the program's own drawing scale, so below a scale of 1 the rest of the holder stays
    // empty; any other widget is laid out on itself. A fitted form is drawn so that this part fills
    // its placeholder. Empty for an unknown key.
    QSize GetLaidOutSize(nTouchScreen::ePosition position, eLegacyWidgetID id) const;
    static QSize LaidOutSize(const QWidget* widget);
    // Made or waiting for their makers.
    int GetNumberOfWidgets() const { return mWidgets.size() + mMakers.size(); }

    // Told just before a registered widget is shown (true) or hidden (false), so that a form holder can
    // prepare its form; the widget framework's form holder installs it. Without one, widgets are only
    // shown and hidden.
    typedef std::function<void(QWidget* widget, bool aboutToShow)> tFormNotifier;
    void SetFormNotifier(tFormNotifier notifier) { mFormNotifier = std::move(notifier); }
    bool HasFormNotifier() const { return bool(mFormNotifier); }

    // Set as the program shuts down: placeholders no longer move or show widgets.
    void SetShuttingDown(bool shuttingDown) { mShuttingDown = shuttingDown; }
    bool IsShuttingDown() const { return mShuttingDown; }

    static bool IsKnownID(int id) { return id >= Unknown && id < kNumberOfIDs; }
    static bool IsKnownPosition(int position)
    {
        return position >= nTouchScreen::Left && position <= nTouchScreen::Other;
    }

public slots:
    // Places the placeholder's widget (made if it waits) over it, has the placeholder take a fresh
    // snapshot before the window's next frame and shows or hides the widget with it; a placeholder
    // hidden or out of its window paints nothing and drops its snapshot instead.
    void updateWidget(cWidgetPlaceHolder* placeholder);
    // A widget still waiting for its maker is not made: it is hidden already.
    void hideWidget(nTouchScreen::ePosition position, cLegacyWidgetManager::eLegacyWidgetID id);
    // A placeholder lets go of the key (it leaves it, or goes): the key's widget is hidden unless
    // another placeholder shows it now.
    void releaseWidget(const cWidgetPlaceHolder* placeholder, nTouchScreen::ePosition position,
                       cLegacyWidgetManager::eLegacyWidgetID id);

private:
    typedef QPair<int, int> tKey;
    // The key's widget, made by its waiting maker and registered first if need be.
    QWidget* WidgetOf(const tKey& key) const;
    // Under the parent widget and below its other children, as every registered widget lies.
    void Adopt(QWidget* widget, const tKey& key) const;
    void AboutToShow(QWidget* widget) const;
    void AboutToHide(QWidget* widget) const;
    void Place(cWidgetPlaceHolder* placeholder, const tKey& key, QWidget* widget);
    void PlaceFitted(cWidgetPlaceHolder* placeholder, const tKey& key, QWidget* widget);
    // Whom the key's widget is shown for now, after a placement that showed it or not.
    void NoteShown(cWidgetPlaceHolder* placeholder, const tKey& key, bool shown);
    // The placeholder would show its widget: visible, not suppressed and in a window (one out of
    // every scene, as a page its loader let go is until it is deleted, lies nowhere).
    static bool WouldShow(const cWidgetPlaceHolder* placeholder);
    // The placeholder's snapshot: none when it does not paint, taken now when the widget is about
    // to be hidden, else due before the window's next frame.
    void TakeSnapshot(cWidgetPlaceHolder* placeholder, bool hiding) const;
    // The placeholder draws its snapshot: it is in a window and visible (suppressed or not).
    static bool Paints(const cWidgetPlaceHolder* placeholder);
    // Takes the widget out of its frame, back under the parent widget, hidden; the frame goes.
    void Unframe(const tKey& key);

    // Mutable: a lookup makes a waiting widget, which to its callers was registered all along.
    mutable QMap<tKey, QPointer<QWidget>> mWidgets;
    mutable QMap<tKey, tMaker> mMakers;
    // The frames of the fitted widgets, children of the parent widget.
    QMap<tKey, QPointer<cScaledFormFrame>> mFrames;
    // The placeholder each shown widget is shown for: only it moves or hides the widget while another
    // placeholder of the key, hidden or out of its window (a page let go but not deleted yet), does not
    // show it.
    QMap<tKey, QPointer<cWidgetPlaceHolder>> mShownFor;
    QPointer<QWidget> mParentWidget;
    tFormNotifier mFormNotifier;
    bool mShuttingDown = false;
};
