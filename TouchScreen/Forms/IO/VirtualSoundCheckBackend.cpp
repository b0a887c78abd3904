/*
 * Holds the port, channel range and mode chosen for virtual sound check, each in a driver linked
 * to a parameter of the channel mapper. A change of port, start or end recomputes the socket
 * window from the selected card and hands it to the socket manager, while a mode change sets the
 * record sends. The texts for the user are worked out on request from the same drivers. Start and
 * end count from 1 with the end included, whereas socket indexes count from 0, hence the start - 1
 * throughout.
 */
#include "TouchScreen/Forms/IO/VirtualSoundCheckBackend.h"

#include "Common/TouchScreen/OptionCards/OptionCard.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIOptionCardManager.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <string>

namespace
{
constexpr UBYTE kReadDivider = 50;
constexpr UBYTE kMake = 0;
constexpr const char* kChannelMapperName = "Channel Mapper";

// Must keep the order and length of PortTexts: value 0 goes with the first port's name, 1 with the
// second's.
QList<UBYTE> PortItems() { return {UBYTE(0), UBYTE(1)}; }

QStringList PortTexts()
{
    return {cSocket::GetLocationName(cSocket::LOC_IO_PORT_1), cSocket::GetLocationName(cSocket::LOC_IO_PORT_2)};
}

cSocketManager* Sockets()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetSocketManager() : nullptr;
}
} // namespace

cVirtualSoundCheckBackend::cVirtualSoundCheckBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent),
      cControlData(controlData),
      mPortSelect(new cQtListBoxBackend<UBYTE>(ApplyPrefix(GetPosition(), "Virtual SoundCheck Port Select").Text(),
                                               PortTexts(), PortItems(), this)),
      mMode(new cQtIntegerSwitchDriver(this, ApplyPrefix(GetPosition(), "Virtual SoundCheck Mode Switch").Text(),
                                       kReadDivider, true)),
      mStart(new cQtSignalSlotContinuousControllerDriver(
          ApplyPrefix(GetPosition(), "Virtual SoundCheck Port Range Select Start").Text(), 1, kMaximumChannels, false,
          kReadDivider, this)),
      mEnd(new cQtSignalSlotContinuousControllerDriver(
          ApplyPrefix(GetPosition(), "Virtual SoundCheck Port Range Select End").Text(), 1, kMaximumChannels, false,
          kReadDivider, this))
{
    connect(mPortSelect, &cQtListBoxBackendBase::currentIndexChanged, this,
            &cVirtualSoundCheckBackend::UpdateSocketPresence);
    connect(mStart, &cQtSignalSlotContinuousControllerDriver::ValuePropertyChanged, this,
            &cVirtualSoundCheckBackend::UpdateSocketPresence);
    connect(mEnd, &cQtSignalSlotContinuousControllerDriver::ValuePropertyChanged, this,
            &cVirtualSoundCheckBackend::UpdateSocketPresence);
    connect(mMode, &cQtIntegerSwitchDriver::ValueChanged, this, &cVirtualSoundCheckBackend::ModeChangedSlot);
    // Linking comes after the connections, so that a value arriving through a link finds its slot
    // connected.
    CreateStaticAssignments();
}

cVirtualSoundCheckBackend::~cVirtualSoundCheckBackend() = default;

void cVirtualSoundCheckBackend::CreateStaticAssignments()
{
    // The string needs a named local, because name points into its buffer and would dangle if the
    // sum were a temporary.
    const std::string mapper = nDiscoveryPrefixes::StageBox() + kChannelMapperName;
    const char* const name = mapper.c_str();
    mMode->Link(name, kModeParameter, kMake, 1, true);
    mPortSelect->Link(name, kPortParameter, kMake, 1);
    mStart->Link(name, kStartParameter, kMake, true);
    mStart->LinkRange(name, kStartRangeParameter, kMake);
    mEnd->Link(name, kEndParameter, kMake, true);
    mEnd->LinkRange(name, kEndRangeParameter, kMake);
}

int cVirtualSoundCheckBackend::GetPort() const { return mPortSelect->GetValue(); }
int cVirtualSoundCheckBackend::GetStart() const { return mStart->GetNetworkValue(); }
int cVirtualSoundCheckBackend::GetEnd() const { return mEnd->GetNetworkValue(); }

cOptionCard* cVirtualSoundCheckBackend::SelectedCard() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIOptionCardManager* const cards = holder != nullptr ? holder->GetOptionCardManager() : nullptr;
    return cards != nullptr ? cards->GetOptionCard(UBYTE(GetPort())) : nullptr;
}

bool cVirtualSoundCheckBackend::IsUsableCard(const cOptionCard* card)
{
    if (card == nullptr || card->GetType() == nOptionCard::NO_OPTION_CARD)
    {
        return false;
    }
    // Excludes the whole run of types between the two named ones, both included, so it relies on
    // their order in the enum: a type inserted between them becomes unusable too.
    return card->GetType() < nOptionCard::AES_XLR_ZERO_IN_FIVE_OUT ||
           card->GetType() > nOptionCard::AES_XLR_THREE_IN_TWO_OUT;
}

// The end is cut to what the card supports, separately for inputs and outputs. Start 9 and end 40
// on a card with 32 inputs and 16 outputs give first 8, inputs 32 - 8 = 24 and outputs 16 - 8 = 8.
// An unusable card gives the default window.
cVirtualSoundCheckBackend::sSocketWindow cVirtualSoundCheckBackend::Window(const cOptionCard* card, int start, int end)
{
    sSocketWindow window;
    if (!IsUsableCard(card))
    {
        return window;
    }
    window.mFirst = start - 1;
    window.mInputs = std::min(end, card->GetMaximumSupportedInputChannels()) - window.mFirst;
    window.mOutputs = std::min(end, card->GetMaximumSupportedOutputChannels()) - window.mFirst;
    window.mAES = card->IsAES();
    return window;
}

void cVirtualSoundCheckBackend::UpdateSocketPresence()
{
    const cOptionCard* const card = SelectedCard();
    mSocketWindow = Window(card, GetStart(), GetEnd());
    if (cSocketManager* const sockets = Sockets())
    {
        // A port code the socket manager does not size: the virtual sound-check sockets keep the
        // presence the socket model gives them.
        sockets->SetIOPortSizeAndAES(kWindowPortCode, mSocketWindow.mInputs, mSocketWindow.mOutputs,
                                     mSocketWindow.mFirst, mSocketWindow.mAES);
    }
    // Comes last, so that a listener to the validity signal already finds the new window in place.
    setCurrentPortValid(IsUsableCard(card));
}

void cVirtualSoundCheckBackend::ModeChangedSlot()
{
    cSocketManager* const sockets = Sockets();
    if (sockets == nullptr)
    {
        return;
    }
    // The start is made zero-based and the end passed unchanged: channels 9 to 16 go out as 8 and
    // 16. A mode other than VSRecord switches the sends off.
    sockets->SetVirtualRecordSends(UBYTE(GetPort()), UBYTE(GetStart() - 1), UBYTE(GetEnd()),
                                   mMode->GetIntegerValue() == VirtualSoundCheckModes::VSRecord);
}

void cVirtualSoundCheckBackend::setCurrentPortValid(bool currentPortValid)
{
    if (currentPortValid == mCurrentPortValid)
    {
        return;
    }
    // Stored before the signal, so a listener reading the property gets the new value; an
    // unchanged value emits nothing.
    mCurrentPortValid = currentPortValid;
    emit currentPortValidChanged(currentPortValid);
}

// Changes no value itself: port, range and mode act through their own links and slots. Without an
// external controller manager there is nothing to do.
void cVirtualSoundCheckBackend::applySelection()
{
    if (cExternalControllerManagerBase* const external = GetExternalControllerManager())
    {
        external->DisconnectThisWidget(mStart);
        external->DisconnectThisWidget(mEnd);
    }
}

// Pairs the output and the virtual input at the same index and lists the pairs where both are
// assigned, one per line. The text is empty when there is no such pair, for other modes and
// without a socket manager.
QString cVirtualSoundCheckBackend::willOverrideActive(VirtualSoundCheckModes::eVirtualSoundCheckMode Mode) const
{
    if (Mode != VirtualSoundCheckModes::VSRecord && Mode != VirtualSoundCheckModes::VSSoundCheck)
    {
        return QString();
    }
    cSocketManager* const sockets = Sockets();
    if (sockets == nullptr)
    {
        return QString();
    }
    const QList<cSocket*> outputs = sockets->SocketList(cSocket::IOPortToLocation(GetPort()), cSocket::Output);
    const QList<cSocket*> virtualInputs = sockets->SocketList(cSocket::LOC_VIRTUAL_SOUND_CHECK, cSocket::Input);
    QStringList lines;
    // Lists shorter than the range end give no socket beyond their rows.
    const int end = std::min({GetEnd(), int(outputs.size()), int(virtualInputs.size())});
    // A start of 0 would give index -1, hence the lower limit. With start 9, end 16 and only 12
    // outputs, the loop covers indexes 8 to 11.
    for (int i = std::max(GetStart() - 1, 0); i < end; ++i)
    {
        const cSocket* const output = outputs.at(i);
        const cSocket* const virtualInput = virtualInputs.at(i);
        if (output == nullptr || virtualInput == nullptr || !output->Assigned() || !virtualInput->Assigned())
        {
            continue;
        }
        const QString assignments = output->GetAssignmentsDescription();
        const QString name = output->GetName();
        lines.append(Mode == VirtualSoundCheckModes::VSRecord ? QString::fromUtf8("%1 \u2192 %2").arg(assignments, name)
                                                                : QString::fromUtf8("%1 \u2192 %2").arg(name, assignments));
    }
    return lines.join('\n');
}

// The first failing test decides the text, and an empty one means the socket can be used.
// SocketIndex counts from 0, so a range of 9 to 40 admits 8 to 39.
QString cVirtualSoundCheckBackend::socketUnavailableReason(int SocketIndex) const
{
    if (SocketIndex < GetStart() - 1 || SocketIndex >= GetEnd())
    {
        return tr("it is outside the range selected for Virtual SoundCheck.");
    }
    const cOptionCard* const card = SelectedCard();
    if (card == nullptr || card->GetType() == nOptionCard::NO_OPTION_CARD)
    {
        return tr("there is no card fitted in the I/O Port selected for Virtual SoundCheck.");
    }
    // A channel needs both directions, so the smaller count decides: with 32 inputs and 16
    // outputs, index 15 passes and 16 does not.
    if (SocketIndex < std::min(card->GetMaximumSupportedInputChannels(), card->GetMaximumSupportedOutputChannels()))
    {
        return QString();
    }
    return tr("the card fitted in the I/O Port selected for Virtual SoundCheck does not support this many channels.");
}

// Covers the same four drivers that CreateStaticAssignments links; one added there needs its call
// here too.
void cVirtualSoundCheckBackend::DestroyDrivers()
{
    mPortSelect->DestroyDriver();
    mMode->DestroyDriver();
    mStart->DestroyDriver();
    mEnd->DestroyDriver();
}
