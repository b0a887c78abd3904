#pragma once

// The base of every touch-screen QWidget form. A form is shown in a form
// holder, whose layered layout holds the form on layer 0 and stacks above it
// what the form raises (pop-ups, list pop-ups, overlays). The form keeps its
// own local layer, the entries it has placed on the holder's layers, so that
// they leave with the form when it is hidden and come back in the same order
// when it is shown. Forms nest: the active child form follows the parent's
// show and hide notifications. The owner of the holder calls the holder's
// AboutToShowForm just before showing it and AboutToHideForm just before
// hiding it. GUI thread only. Neither the holder, the child forms nor the
// widgets of the local layer are owned; a widget destroyed while on the
// local layer leaves it.
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/HelpLinkedObject.h"
#include "QtGUIComponents/Widgets/LayeredWidgetLayout.h"
#include "QtGUIComponents/Widgets/PopupMessageTypes.h"
#include "QtGUIComponents/Widgets/TabLinkedSquishableWidget.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidgetParent.h"

#include <QList>
#include <QPoint>
#include <QString>

class cFormHolder;
class cPopupMessage;

class cFormBase : public cTabLinkedSquishableWidget,
                  public cHelpLinkedObject,
                  public cTrelonListSelectionWidgetParent,
                  public cControlData
{
    Q_OBJECT
public:
    // Where the traces of a request without a holder say they come from.
    static constexpr const char* kTraceFile = "QtGUIComponents/Widgets/FormBase";
    static constexpr int kAddWithoutHolderLine = 107;
    static constexpr int kRemoveWithoutHolderLine = 148;

    cFormBase(const cControlData& controlData, QWidget* parent);
    // A form inside parent, with its control data; not yet a child form (AddChildForm does that).
    explicit cFormBase(cFormBase* parent);
    ~cFormBase() override;

    virtual void AboutToHideForm();
    virtual void AboutToShowForm();
    virtual void AboutToAnimateForm() {}
    // The holder of this form and of its child forms.
    virtual void SetFormHolder(cFormHolder* holder);
    // rect is in the holder's coordinates. A widget has at most one entry: adding it again
    // replaces its entry, at the end.
    void AddToLocalLayer(QWidget* widget, QRect rect, eUILayer layer, bool blocking) override;
    void RemoveFromLocalLayer(QWidget* widget) override;
    int ListSelectionWidgetParentWidth() const override;
    int ListSelectionWidgetParentHeight() const override;
    // What help requests go to: the top help-linked widget of the local layer, else the active child.
    QObject* GetLinkedChild() const override;
    virtual void DestroyDrivers() {}
    virtual void ActionPopupResult(cPopupMessage*, eMessageResult) {}
    // The outgoing child is told to hide before the incoming one is told to show, while on screen.
    virtual void UpdateActiveChildAndInform(cFormBase* child);

    void AddChildForm(cFormBase* child);
    void RemoveChildForm(cFormBase* child);
    // Only while the form has a holder.
    QPoint GetFormHolderOffset() const;

    // The help key of the form's bubbles ("FXBackPanel"); empty until a derived form sets one.
    void SetHelpTag(const QString& tag) { mHelpTag = tag; }
    const QString& GetHelpTag() const { return mHelpTag; }

    bool IsShowing() const { return mShowing; }
    cFormHolder* GetFormHolder() const { return mFormHolder; }
    cFormBase* GetActiveChild() const { return mActiveChild; }
    const QList<cFormBase*>& GetChildForms() const { return mChildForms; }
    const QList<sLayeredWidgetDetail>& GetLocalLayer() const { return mLocalLayer; }

signals:
    void ResumeTabChange();
    void AboutToHideFormSignal();
    void AboutToShowFormSignal();

public slots:
    void PopupResult(cPopupMessage* popup, eMessageResult result);
    virtual void PermissionBlocked() {}

private slots:
    void LocalLayerWidgetDestroyed(QObject* widget);

private:
    void Construct();
    // Off the holder's layers, hidden, and back inside the form.
    void ParkWidget(QWidget* widget);
    void DisconnectExternalController();
    int IndexOf(const QObject* widget) const;

    bool mShowing = false;
    cFormHolder* mFormHolder = nullptr;
    QList<cFormBase*> mChildForms;
    cFormBase* mActiveChild = nullptr;
    QList<sLayeredWidgetDetail> mLocalLayer;
    QString mHelpTag;
};
