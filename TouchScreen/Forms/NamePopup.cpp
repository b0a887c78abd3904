/*
 * Builds a panel with an embedded keyboard, places it on the owner form's layer and passes the
 * applied name on. SetFormBase has to come before Display, which refuses to show an unbuilt
 * pop-up. The keyboard's apply and close signals come back to this class, which takes the whole
 * pop-up off the layer.
 */
#include "TouchScreen/Forms/NamePopup.h"

#include "Common/TouchScreen/XcbHelper.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "TouchScreen/Forms/KeyboardForm.h"

cNamePopup::cNamePopup(QWidget* parent, bool flag) : QWidget(parent), mFlag(flag)
{
}

void cNamePopup::SetFormBase(cFormBase* form)
{
    // The first form stays for good: a later call, even with another form, changes nothing.
    if (mUICreated)
    {
        return;
    }
    // The keyboard takes the form's control data and lies on its layer: nothing is built without one.
    if (form == nullptr)
    {
        DEBUG_ERR_TRACE("Name pop-up: no base form, nothing built");
        return;
    }
    // The form is stored first because CreateUI reads it for the keyboard's control data and to
    // decide whether to show the keyboard.
    mForm = form;
    CreateUI();
    mUICreated = true;
}

void cNamePopup::CreateUI()
{
    mPanel = new cTrelonStyledPanel(this);
    mPanel->SetStyle(QStringLiteral("FAKE_QML_STYLE"), true);
    mPanel->setFixedSize(kWidth, kHeight);
    setFixedSize(kWidth, kHeight);
    // The keyboard gets no base form of its own, so its cancel emits CloseRequested, which closes
    // this pop-up, instead of removing the keyboard from a layer.
    mKeyboard = new cKeyboardForm(mForm != nullptr ? static_cast<const cControlData&>(*mForm) : cControlData(),
                                  kMaxNameLength, nCharSets::NO_BKWD_SLASH, nullptr, this);
    connect(mKeyboard, &cKeyboardForm::ApplyButtonPressedSignal, this, &cNamePopup::ApplyButtonPressed);
    connect(mKeyboard, &cKeyboardForm::CloseRequested, this, &cNamePopup::Close);
    mKeyboard->setObjectName(QStringLiteral("NameEditWidget"));
    // A derived pop-up may build itself early: its keyboard opens once the base form is set.
    if (mForm == nullptr)
    {
        DEBUG_ERR_TRACE("Name pop-up: keyboard built before its base form, left closed");
        return;
    }
    // The keyboard hides itself when constructed, and its Open() refuses to work without a base
    // form, so it is signalled and shown directly.
    emit mKeyboard->openRequested();
    mKeyboard->show();
}

void cNamePopup::SetText(QString text)
{
    if (mKeyboard != nullptr)
    {
        mKeyboard->SetText(text);
    }
}

void cNamePopup::Display()
{
    if (!mUICreated || mForm == nullptr)
    {
        DEBUG_ERR_TRACE("Name pop-up shown before its base form was set");
        return;
    }
    const double scale = cScreenScaling::GetScalingFactor();
    // Centres the pop-up in the scaled area: at scale 1 the left edge is (1161 - 1093) / 2 = 34
    // and the top (735 - 661) / 2 = 37. The rectangle is kept for ExternalCloseRequest.
    mPopupRect = QRect(int((scale * kAreaWidth - width()) * 0.5), int((scale * kAreaHeight - height()) * 0.5), width(),
                       height());
    mForm->AddToLocalLayer(this, mPopupRect, eUILayer(0), true);
    cXcbHelper::ActivateWindow(this);
    emit mKeyboard->openRequested();
}

void cNamePopup::Close()
{
    if (mUICreated && mForm != nullptr)
    {
        mForm->RemoveFromLocalLayer(this);
    }
}

void cNamePopup::ApplyButtonPressed(QString name)
{
    // Closing comes before the signal, so a slot of NameApplied can display another pop-up without
    // this one being removed after it.
    if (mCloseOnApply)
    {
        Close();
    }
    emit NameApplied(name);
}

void cNamePopup::ExternalCloseRequest(QPoint point)
{
    if (!mPopupRect.contains(point))
    {
        Close();
    }
}
