#pragma once

// Transparent overlays that keep the user from operating a widget (usually a
// whole form) while something forbids it. While blocking, the overlay covers
// the watched widget, eats its presses, releases, moves and touches, shows the
// pop-up "Permission denied!" on the parent form and emits PermissionBlocked()
// at every press. The permission overlay blocks while the current user lacks
// one permission, follows the user's permission changes, and follows the
// user-profile manager once it exists even when made before it. GUI thread.
// The overlay is a child of the watched widget; neither that widget nor the
// form is owned; the pop-up is.
#include "JVNet/Core/UserPermissions.h"

#include <QPointer>
#include <QWidget>

class cFormBase;
class cPopupMessage;

class cBlockingWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char* kTraceFile = "QtGUIComponents/Widgets/BlockingWidget";
    static constexpr int kNoParentFormLine = 180;

    // Covers the form, which also shows the pop-up.
    explicit cBlockingWidget(cFormBase* form);
    // popupAreaWidth and popupAreaHeight of 0 give the pop-up's default area.
    cBlockingWidget(QWidget* widget, cFormBase* form, int popupAreaWidth = 0, int popupAreaHeight = 0);
    ~cBlockingWidget() override;

    virtual bool ProcessEvent(QEvent* event);
    virtual bool IsBlocking() { return mBlockingEnabled; }
    virtual void CreatePopup();

    // The state a constructor leaves: not blocking, filtering the watched widget, hidden.
    void Init();
    bool GetBlockingEnabled() const { return mBlockingEnabled; }
    void SetBlockingEnabled(bool enabled);
    void UpdateShowing();
    bool ShouldShow() const;
    void SetParentForm(cFormBase* form);
    void DestroyPopup();
    void SetWillCreatePopup(bool willCreate);
    cPopupMessage* GetPopup() const;

signals:
    void PermissionBlocked();

public slots:
    virtual void Pressed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override {}

private:
    QWidget* mWatchedWidget;
    cFormBase* mParentForm;
    QPointer<cPopupMessage> mPopup;
    bool mBlockingEnabled = false;
    bool mWillCreatePopup = true;
    int mPopupAreaWidth;
    int mPopupAreaHeight;
};

class cPermissionBlockingWidget : public cBlockingWidget
{
    Q_OBJECT
public:
    cPermissionBlockingWidget(cFormBase* form, nPermissions::eUserPermissions permission);
    cPermissionBlockingWidget(QWidget* widget, cFormBase* form, nPermissions::eUserPermissions permission,
                              int popupAreaWidth = 0, int popupAreaHeight = 0);

    bool IsBlocking() override { return GetBlockingEnabled() && mEnabled; }

    void SetPermission(nPermissions::eUserPermissions permission);
    void UpdateBlockingEnabled();
    // Read afresh, not stored; granted without a user-profile manager.
    bool GetPermissionState() const;
    void SetEnabled(bool enabled);
    nPermissions::eUserPermissions GetPermission() const { return mPermission; }
    bool HasPermission() const { return mHasPermission; }

public slots:
    void PermissionChanged(bool hasPermission, nPermissions::eUserPermissions permission);

protected:
    void paintEvent(QPaintEvent*) override {}

private slots:
    // A user-profile manager came or went: read the permission from it and follow it.
    void PermissionSourceChanged();

private:
    void Init(nPermissions::eUserPermissions permission);
    void FollowCurrentSource();

    nPermissions::eUserPermissions mPermission = nPermissions::AUDIO;
    bool mHasPermission = true;
    bool mEnabled = true;
};
