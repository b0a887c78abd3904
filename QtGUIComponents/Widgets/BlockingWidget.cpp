/*
 * Events reach the overlay by two ways, its own through event() and the watched widget's through
 * eventFilter(), and both end in ProcessEvent(), where a true result stops the event there. A
 * blocked press goes on to Pressed(), which creates the pop-up on first need and reuses it
 * afterwards. Showing is decided in UpdateShowing() from the blocking flag and the watched
 * widget's visibility. The permission overlay adds no event handling: changes of permission,
 * source or enabled state all become one SetBlockingEnabled() call through
 * UpdateBlockingEnabled().
 */
#include "QtGUIComponents/Widgets/BlockingWidget.h"

#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"

#include "JVNet/Core/Trace.h"

#include <QEvent>

cBlockingWidget::cBlockingWidget(cFormBase* form) : cBlockingWidget(form, form, 0, 0) {}

cBlockingWidget::cBlockingWidget(QWidget* widget, cFormBase* form, int popupAreaWidth, int popupAreaHeight)
    : QWidget(widget),
      mWatchedWidget(widget),
      mParentForm(form),
      mPopupAreaWidth(popupAreaWidth),
      mPopupAreaHeight(popupAreaHeight)
{
    // This is the base Init(); the derived class has its own with a permission argument, which
    // runs later from its constructor.
    Init();
}

cBlockingWidget::~cBlockingWidget()
{
    DestroyPopup();
}

void cBlockingWidget::Init()
{
    mBlockingEnabled = false;
    if (mWatchedWidget != nullptr)
    {
        // Installed again: it goes to the front of the widget's filters.
        mWatchedWidget->removeEventFilter(this);
        mWatchedWidget->installEventFilter(this);
        // A child starts at its parent's top left corner, so taking over the size is enough to
        // cover the widget.
        setFixedSize(mWatchedWidget->size());
    }
    // Without this attribute Qt delivers no touch events to the overlay, and the touch cases in
    // ProcessEvent() would not run for it.
    setAttribute(Qt::WA_AcceptTouchEvents);
    hide();
}

bool cBlockingWidget::ShouldShow() const
{
    return mWatchedWidget != nullptr && mWatchedWidget->isVisible() && mBlockingEnabled;
}

void cBlockingWidget::UpdateShowing()
{
    const bool show = ShouldShow();
    // This sends a show or hide event to the overlay itself, which event() keeps away from
    // ProcessEvent() so that it does not lead back here.
    setVisible(show);
    if (show)
    {
        // Over whatever the widget gained since.
        raise();
    }
}

void cBlockingWidget::SetBlockingEnabled(bool enabled)
{
    // An unchanged value returns early, so repeated permission notices neither show nor raise the
    // overlay again.
    if (enabled == mBlockingEnabled)
    {
        return;
    }
    mBlockingEnabled = enabled;
    UpdateShowing();
}

bool cBlockingWidget::ProcessEvent(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        if (IsBlocking())
        {
            // Accepted as well as reported handled: otherwise Qt would offer the press to the
            // parent, which is the watched widget, and its filter would bring the same press here
            // a second time.
            event->accept();
            Pressed();
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        // Swallowed without Pressed(), because the press that began the gesture has already been
        // answered.
        return IsBlocking();
    case QEvent::Resize:
        // The overlay's own resize arrives here too; by then both sizes are equal, so setting the
        // size again changes nothing and does not loop.
        if (mWatchedWidget != nullptr)
        {
            setFixedSize(mWatchedWidget->size());
        }
        return false;
    case QEvent::Show:
    case QEvent::Hide:
        UpdateShowing();
        return false;
    default:
        return false;
    }
}

bool cBlockingWidget::event(QEvent* event)
{
    // Its own show and hide are what UpdateShowing does: no need to decide again.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
    {
        return QWidget::event(event);
    }
    return ProcessEvent(event) || QWidget::event(event);
}

bool cBlockingWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mWatchedWidget && ProcessEvent(event))
    {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void cBlockingWidget::Pressed()
{
    // A public slot can be called without a press, so the blocking state is asked again here.
    if (!IsBlocking())
    {
        return;
    }
    // Without a form the call ends before the signal too: neither a pop-up nor PermissionBlocked()
    // follows.
    if (mParentForm == nullptr)
    {
        DebugErrTrace(kTraceFile, kNoParentFormLine, __PRETTY_FUNCTION__,
                      "Parent form has not been set yet, cannot display popup");
        return;
    }
    if (mWillCreatePopup)
    {
        // The QPointer is null before the first press and also after the pop-up was destroyed
        // elsewhere; a new one is made in both cases.
        if (mPopup.isNull())
        {
            CreatePopup();
        }
        // Asked again because CreatePopup() is virtual and an override may make none.
        if (!mPopup.isNull())
        {
            mPopup->Display();
        }
    }
    emit PermissionBlocked();
}

// Expects that no pop-up exists, since the pointer is overwritten without deleting the old one;
// Pressed() checks that first.
void cBlockingWidget::CreatePopup()
{
    mPopup = new cPopupMessage(mParentForm, tr("User Permissions"), tr("Permission denied!"),
                               nDialogButtons::OkButtons(), WARNING_ICON, true, nullptr, false, mPopupAreaWidth,
                               mPopupAreaHeight);
}

void cBlockingWidget::DestroyPopup()
{
    if (mPopup.isNull())
    {
        return;
    }
    // Closed first: a displayed pop-up must not leave its entry on the form's layer.
    if (mPopup->IsDisplaying())
    {
        mPopup->Close();
    }
    delete mPopup.data();
    mPopup = nullptr;
}

cPopupMessage* cBlockingWidget::GetPopup() const
{
    return mPopup.data();
}

void cBlockingWidget::SetParentForm(cFormBase* form)
{
    // The pop-up was built for the earlier form; the next blocked press makes one for the new
    // form.
    DestroyPopup();
    mParentForm = form;
}

void cBlockingWidget::SetWillCreatePopup(bool willCreate)
{
    if (willCreate == mWillCreatePopup)
    {
        return;
    }
    mWillCreatePopup = willCreate;
    if (!willCreate)
    {
        DestroyPopup();
    }
}

// ---------------------------------------------------------------- permission overlay

cPermissionBlockingWidget::cPermissionBlockingWidget(cFormBase* form, nPermissions::eUserPermissions permission)
    : cBlockingWidget(form)
{
    Init(permission);
}

cPermissionBlockingWidget::cPermissionBlockingWidget(QWidget* widget, cFormBase* form,
                                                     nPermissions::eUserPermissions permission, int popupAreaWidth,
                                                     int popupAreaHeight)
    : cBlockingWidget(widget, form, popupAreaWidth, popupAreaHeight)
{
    Init(permission);
}

void cPermissionBlockingWidget::Init(nPermissions::eUserPermissions permission)
{
    setObjectName(QStringLiteral("PermissionBlockingWidget"));
    mEnabled = true;
    mPermission = permission;
    // Read after mPermission is set, because GetPermissionState() asks about that member.
    mHasPermission = GetPermissionState();
    UpdateBlockingEnabled();
    FollowCurrentSource();
    // A user-profile manager made after this overlay is followed once it exists.
    connect(cUserPermissionSource::Notifier(), &cUserPermissionSource::SourceChanged, this,
            &cPermissionBlockingWidget::PermissionSourceChanged);
}

void cPermissionBlockingWidget::FollowCurrentSource()
{
    if (cUserPermissionSource* const source = cUserPermissionSource::Current())
    {
        // The unique connection lets this run again for the same source without the slot being
        // called twice per change.
        connect(source, &cUserPermissionSource::PermissionChanged, this,
                &cPermissionBlockingWidget::PermissionChanged, Qt::UniqueConnection);
    }
}

void cPermissionBlockingWidget::PermissionSourceChanged()
{
    FollowCurrentSource();
    // The stored answer came from the earlier source, and the new one need not announce a change,
    // so it is read at once.
    mHasPermission = GetPermissionState();
    UpdateBlockingEnabled();
}

bool cPermissionBlockingWidget::GetPermissionState() const
{
    return cUserPermissionSource::CurrentUserHasPermission(mPermission);
}

void cPermissionBlockingWidget::SetPermission(nPermissions::eUserPermissions permission)
{
    mPermission = permission;
    mHasPermission = GetPermissionState();
    UpdateBlockingEnabled();
}

void cPermissionBlockingWidget::PermissionChanged(bool hasPermission, nPermissions::eUserPermissions permission)
{
    // The signal carries changes of other permissions as well; only the one this overlay stands
    // for counts.
    if (permission != mPermission)
    {
        return;
    }
    mHasPermission = hasPermission;
    UpdateBlockingEnabled();
}

void cPermissionBlockingWidget::UpdateBlockingEnabled()
{
    // A disabled overlay does not block, but mHasPermission is still kept up to date, so enabling
    // it later takes effect with the current permission.
    SetBlockingEnabled(mEnabled && !mHasPermission);
}

void cPermissionBlockingWidget::SetEnabled(bool enabled)
{
    if (enabled == mEnabled)
    {
        return;
    }
    mEnabled = enabled;
    UpdateBlockingEnabled();
}
