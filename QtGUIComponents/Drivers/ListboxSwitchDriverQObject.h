#pragma once

// Drives a list box as a multi-pole switch: the selected index is the switch
// value (one byte, so the first 256 items), and the rotary's delta steps move a
// fine position whose high byte is the index. ReadSwitch, WriteSwitch and
// WriteSwitchDelta run on the syscall thread and reach the list box's
// selection through the GUI thread; the connection slots run on the GUI
// thread. Made and deleted under the message-poll lock by its wrapper; the
// list box and the manager are not owned. A selection the tick has not read
// yet outlives the echo of the one before it (UnsentChange.h).
#include "JVNet/Core/SwitchBaseDriver.h"
#include "QtGUIComponents/Drivers/UnsentChange.h"

#include <QObject>

#include <atomic>

class cExternalControllerManagerBase;
class cListboxWidget;

class cListboxSwitchDriverQObject : public QObject, public cSwitchBaseDriver
{
    Q_OBJECT
public:
    // The most items a switch value can name.
    static constexpr int kMaxItems = 256;

    cListboxSwitchDriverQObject(cListboxWidget* list, const char* name, cExternalControllerManagerBase* manager);

    UBYTE ReadSwitch() override;
    void WriteSwitch(UBYTE value) override;
    void WriteSwitchDelta(SWORD delta) override;
    // The selection of WriteSwitch, keeping the fine position.
    void SetValue(UBYTE value);

    UBYTE GetCurrentIndex() const { return mCurrentIndex.load(); }
    UWORD GetFinePosition() const { return mFinePosition.load(); }

public slots:
    void ToggleConnection();
    void ConnectionRequested();
    void DisconnectionRequested();

private slots:
    void ListSelectionIndexChanged();

private:
    // The index that a value selects; false without items.
    bool IndexForValue(UBYTE value, UBYTE& index) const;
    void SelectOnList(int index);
    int SwitchItemCount() const;

    std::atomic<UBYTE> mCurrentIndex{0};
    std::atomic<UWORD> mFinePosition{0};
    // The selections from the list and the rotary's steps, kept for the tick.
    cUnsentSwitchChange mUnsent;
    cListboxWidget* mListbox;
    cExternalControllerManagerBase* mManager;
};
