#pragma once

// The insert page's view of a dynamics unit patched into the channel's insert A or B: one control
// form per unit number the page assigns (0 to 15), made the first time the unit is shown and kept
// until a show restore, and the unit's setup options back end and copy/paste/reset highlight. It
// takes every touch sequence that reaches it, so none passes to the page behind. GUI thread only:
// made once by an insert form, which owns it; the control forms, the back end and the highlight
// are its children. The configuration signals of the UI manager holder arrive on this thread.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/Widgets/FormBase.h"

#include <QList>
#include <QPointer>

#include <array>

class QTouchEvent;
class cCPRHighlightWidget;
class cDynamicsSetupOptionsPopup;
class cDynamicsUnitClient;
class cZezovuControlForm;

class cDynamicsInsertForm : public cFormBase
{
    Q_OBJECT
    Q_PROPERTY(cDynamicsSetupOptionsPopup* dynamicsOptionsPopup READ dynamicsOptionsPopup CONSTANT)
    Q_PROPERTY(cZezovuControlForm* zezovuControlForm READ zezovuControlForm WRITE setZezovuControlForm NOTIFY
                   activeZezovuControlFormChanged)
public:
    static constexpr int kNumberOfSlots = 16;
    static constexpr int kMaximumNameLength = 63;

    cDynamicsInsertForm(const cControlData& controlData, QWidget* parent);
    ~cDynamicsInsertForm() override;

    bool event(QEvent* event) override;
    void AboutToHideForm() override;
    void AboutToShowForm() override;

    void CreateComponents(cChannel::eInsertPoint point, const char* name, cDynamicsUnitClient* client,
                          cChannel* channel);
    void CreateSetupMenuPopup(cChannel::eInsertPoint point);
    // Shows the form of the client's unit for the channel; null hides the page's form. A unit the
    // page has no slot for is traced and refused.
    void SetDynamicsUnit(cDynamicsUnitClient* client, cChannel* channel);
    void DeleteAllZezovuForms(bool resetPopup);
    void RecheckStereoStatus();
    bool touchEvent(QTouchEvent* event);

    cDynamicsSetupOptionsPopup* dynamicsOptionsPopup() const { return mDynamicsOptionsPopup; }
    cZezovuControlForm* zezovuControlForm() const { return mActiveZezovuControlForm; }
    void setZezovuControlForm(cZezovuControlForm* form);
    cZezovuControlForm* GetSlotForm(int unit) const;
    cChannel* GetSlotChannel(int unit) const;
    cCPRHighlightWidget* GetHighlight() const { return mHighlightWidget; }
    const QString& GetFormName() const { return mFormName; }
    bool IsTouchTracking() const { return mTouchTracking; }
    int GetTrackedTouchId() const { return mTrackedTouchId; }
    const QList<int>& GetSecondaryTouchIds() const { return mSecondaryTouchIds; }

signals:
    void activeZezovuControlFormChanged();

private slots:
    void InputConfigurationChanged();
    void MixerConfigurationChanged(bool ShowRestore);

private:
    void HideActiveForm();
    // False, traced, for a unit outside the slots.
    bool ShowFormOf(cDynamicsUnitClient* client, cChannel* channel);
    void HandClientToPopup();
    void DropAllForms(bool resetPopup);

    std::array<cZezovuControlForm*, kNumberOfSlots> mZezovuControlForms{};
    cZezovuControlForm* mActiveZezovuControlForm = nullptr;
    std::array<QPointer<cChannel>, kNumberOfSlots> mZezovuFormChannels{};
    cDynamicsSetupOptionsPopup* mDynamicsOptionsPopup = nullptr;
    QString mFormName;
    cCPRHighlightWidget* mHighlightWidget = nullptr;
    bool mTouchTracking = false;
    int mTrackedTouchId = -2;
    QList<int> mSecondaryTouchIds;
};
