// Arbitrary messages to the metering ballistics page's back end, linked by the system builder to a
// real "Metering Repeater" on storage in a temporary folder, with the GUI thread's queued work
// between them.
//
// Input: a sequence of records: a source byte (odd: the linked repeater, even: an object no link
// listed), a method byte (0x1000 + the byte modulo 4, so half go to the form's two parameters and
// the rest to the default entry point), a length byte n and n bytes of payload; a record cut short
// by the end of the input is sent with what there is.
//
// A value from another object, or shorter than a word, must change nothing; a word from the
// repeater must become the form's value, shown inside the control's range. The sanitizers watch
// the rest.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/TouchScreenMeteringRepeater.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Forms/Setup/Audio/MeteringBallisticsForm.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
QTemporaryDir* gFolder = nullptr;
cNonVolatileStorageManager* gStorage = nullptr;
cTouchScreenMeteringRepeater* gRepeater = nullptr;
cMeteringBallisticsForm* gForm = nullptr;

void Fail(const char* what)
{
    nFuzz::Fail("MeteringBallisticsFormFuzz", what);
}

// The queued signal, then the queued slot.
void RunQueued()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gFolder = new QTemporaryDir();
    gStorage = new cNonVolatileStorageManager(gFolder->filePath("EngineNV.dat"), 0x10000, false, true);
    {
        cSyscallMessagesPollLocker pollLock;
        gRepeater = new cTouchScreenMeteringRepeater(cTouchScreenMeteringRepeater::kName, *gStorage);
        const cControlData screen(
            new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
        gForm = new cMeteringBallisticsForm(screen, nullptr);
    }
    nFuzz::SettleLinks(200);
    RunQueued();
    if (!gForm->HasAttackArrived() || !gForm->HasPeakHoldArrived())
    {
        Fail("the repeater's values did not arrive");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 3 <= size)
    {
        const bool linked = (data[position] & 1) != 0;
        const UWORD method = UWORD(0x1000 + data[position + 1] % 4);
        const size_t length = std::min<size_t>(data[position + 2], size - position - 3);
        const uint8_t* const payload = data + position + 3;
        const UWORD attackBefore = gForm->GetLastAttack();
        const UWORD holdBefore = gForm->GetLastPeakHold();
        nFuzz::Post(gForm->GetHandle(), linked ? gRepeater->GetHandle() : UWORD(77), method, payload, length);
        nFuzz::DeliverAll();
        RunQueued();
        const bool word = length >= 2;
        const UWORD value = word ? UWORD(payload[0] << 8 | payload[1]) : UWORD(0);
        if ((!linked || !word) && (gForm->GetLastAttack() != attackBefore || gForm->GetLastPeakHold() != holdBefore))
        {
            Fail("a value from another object, or short, was taken");
        }
        if (linked && word && method == cMeteringBallisticsForm::ATTACK)
        {
            const int shown = gForm->GetAttackValueDriver()->GetNetworkValue();
            if (gForm->GetLastAttack() != value || shown != cMeteringBallisticsForm::AttackWordForRate(value) ||
                shown < cMeteringBallisticsForm::kAttackMinimum || shown > cMeteringBallisticsForm::kAttackMaximum)
            {
                Fail("an attack from the repeater was not shown inside the control's range");
            }
        }
        if (linked && word && method == cMeteringBallisticsForm::PEAK_HOLD_FRAMES &&
            (gForm->GetLastPeakHold() != value ||
             gForm->GetPeakHoldValueDriver()->GetNetworkValue() != cMeteringBallisticsForm::PeakHoldControlForFrames(value)))
        {
            Fail("a peak hold from the repeater was not shown");
        }
        position += 3 + length;
    }
    return 0;
}
