/*
 * Keeps a group of switches in step with one selected index. User clicks arrive through
 * RadioButtonInteraction and driver values through SetState, and both end in
 * SetSelectedButtonIndex, which checks the range, asks the change listener and lets ApplySelection
 * switch the buttons and emit the signals. The index shown by the buttons and the atomic state
 * read by drivers are brought back together on every path through it.
 */
#include "QtGUIComponents/Widgets/RadioButtonContainer.h"

#include "QtGUIComponents/Widgets/SwitchWidget.h"

#include "JVNet/Core/Trace.h"

#include <QThread>

cRadioButtonContainer::cRadioButtonContainer(QObject* parent) : cSwitchControlObject(parent)
{
}

void cRadioButtonContainer::SetState(UBYTE state)
{
    if (QThread::currentThread() == thread())
    {
        SetSelectedButtonIndex(state);
        return;
    }
    // Stored now so that the driver's next read is not taken for a change of the switch's own.
    if (mChangeListener == nullptr && state < mButtonCount.load())
    {
        mCurrentState.store(state);
    }
    // Queued with this object as context, so Qt drops the call if the container is destroyed
    // first.
    QMetaObject::invokeMethod(this, [this, state] { SetSelectedButtonIndex(state); }, Qt::QueuedConnection);
}

void cRadioButtonContainer::AddButton(cSwitchWidget* button)
{
    if (button == nullptr || button->GetNumberOfStates() != 2 || mButtons.contains(button))
    {
        return;
    }
    // The container alone decides which button is on, so the button's own mouse handling is
    // suspended.
    button->SetRadioSwitch(true);
    button->SetMouseControlSuspended(true);
    mButtons.append(button);
    mButtonCount.store(mButtons.size());
    // With the initial index 0, the first button added (size 1, 1 - 1 == 0) comes on at once,
    // without a signal.
    if (mButtons.size() - 1 == mSelectedIndex)
    {
        button->SetState(1);
    }
    if (button->IsPressActivated())
    {
        connect(button, &cSwitchWidget::Pressed, this, [this, button] { RadioButtonInteraction(button); });
    }
    else
    {
        connect(button, &cSwitchWidget::Released, this, [this, button] { RadioButtonInteraction(button); });
    }
}

void cRadioButtonContainer::RemoveButton(cSwitchWidget* button)
{
    if (!mButtons.contains(button))
    {
        return;
    }
    disconnect(button, nullptr, this, nullptr);
    mButtons.removeAll(button);
    mButtonCount.store(mButtons.size());
}

void cRadioButtonContainer::SetSelectedButton(cSwitchWidget* button)
{
    const int index = mButtons.indexOf(button);
    if (index < 0)
    {
        DEBUG_ERR_TRACE("Cannot set selected button to a button not in the radio container");
        return;
    }
    SetSelectedButtonIndex(UBYTE(index));
}

cSwitchWidget* cRadioButtonContainer::GetSelectedButton() const
{
    return mSelectedIndex >= 0 && mSelectedIndex < mButtons.size() ? mButtons[mSelectedIndex] : nullptr;
}

bool cRadioButtonContainer::SetSelectedButtonIndex(UBYTE index)
{
    if (index >= mButtons.size())
    {
        DEBUG_ERR_TRACE("Index %d out of range. Number of buttons is %d", index, int(mButtons.size()));
        // Puts the index still shown back into the driver's state, which may already hold the
        // rejected value.
        mCurrentState.store(UBYTE(mSelectedIndex));
        return index == mSelectedIndex;
    }
    // Reselecting the current button succeeds without asking the listener or emitting a selection
    // signal.
    if (index == mSelectedIndex)
    {
        mCurrentState.store(index);
        return true;
    }
    if (mChangeListener != nullptr && !mChangeListener->RadioButtonChangeAllowed(index))
    {
        mBlockedIndex = index;
        mCurrentState.store(UBYTE(mSelectedIndex));
        return false;
    }
    ApplySelection(index);
    return true;
}

void cRadioButtonContainer::ApplySelection(UBYTE index)
{
    // All buttons go off before one comes on, and the index is stored before the signals, so
    // handlers already see the new selection.
    for (cSwitchWidget* button : mButtons)
    {
        button->SetState(0);
    }
    mButtons[index]->SetState(1);
    mSelectedIndex = index;
    mCurrentState.store(index);
    emit SelectedIndexChanged(index);
    emit SelectedButtonChanged(mButtons[index]);
}

void cRadioButtonContainer::PerformBlockedButtonChange()
{
    if (mBlockedIndex < 0)
    {
        DEBUG_ERR_TRACE("PerformBlockedButtonChange when button change was not blocked");
        return;
    }
    // Goes through the normal path, so the listener is asked again and must allow the change by
    // now.
    SetSelectedButtonIndex(UBYTE(mBlockedIndex));
    mBlockedIndex = -1;
}

void cRadioButtonContainer::RadioButtonInteraction(QWidget* widget)
{
    cSwitchWidget* const button = qobject_cast<cSwitchWidget*>(widget);
    const int index = mButtons.indexOf(button);
    if (index < 0)
    {
        DEBUG_ERR_TRACE("Unknown button linked to radio button container");
        return;
    }
    // A click on the selected button must not leave it off. It still counts as a user selection
    // below.
    if (index == mSelectedIndex)
    {
        button->SetState(1);
    }
    // A refused change emits no UserButtonSelection.
    if (SetSelectedButtonIndex(UBYTE(index)))
    {
        emit UserButtonSelection(UBYTE(mSelectedIndex));
        emit UserButtonSelection(button);
    }
}
