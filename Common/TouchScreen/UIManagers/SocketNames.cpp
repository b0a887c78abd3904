// The socket's texts, the engine objects it names and the expander cards that fit it.
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketBuildTexts.h"
#include "Common/TouchScreen/UIManagers/SocketNameWriter.h"
#include "JVNet/Core/Trace.h"

#include <QCoreApplication>


namespace
{
// One location's analogue inputs: how many have a name, and a format taking the prefix and a
// number counted from 1.
struct sPreampNames
{
    cSocket::eSocketLocation mLocation;
    UWORD mCount;
    const char* mFormat;
};
// The engine's names of its analogue inputs, by location; the prefix fills the %s.
constexpr sPreampNames kPreampNames[] = {
    {cSocket::LOC_LOCAL, cSocket::kNumberOfLocalPreamps, "%sStageBox Analogue Input, Number %02d"},
    {cSocket::LOC_IO_PORT_1, cSocket::kNumberOfPortPreamps, "%sStageBox Port B Analogue Input, Slot 1, Number %02d"},
    {cSocket::LOC_IO_PORT_2, cSocket::kNumberOfPortPreamps, "%sStageBox Port B Analogue Input, Slot 2 Number %02d"},
    {cSocket::LOC_PZ, cSocket::kNumberOfPortPreamps, "%sStageBox PZ Analogue Input, Number %02d"},
};

const sPreampNames* PreampRow(cSocket::eSocketLocation location)
{
    for (const sPreampNames& row : kPreampNames)
    {
        if (row.mLocation == location)
        {
            return &row;
        }
    }
    return nullptr;
}

struct sLocationTexts
{
    const char* mName;
    // The description's format and the words for an input and an output; a null format is the
    // word alone.
    const char* mFormat;
    const char* mInput;
    const char* mOutput;
};
// Indexed by the location's value, so the rows must keep the order of eSocketLocation. The extra
// row at the end serves values outside the real locations, negative ones included. USB says Play
// for an input and Rec for an output.
const sLocationTexts kLocationTexts[cSocket::NUMBER_OF_SOCKET_LOCATIONS + 1] = {
    {QT_TRANSLATE_NOOP("cSocket", "Unknown Socket Location"), nullptr, "Unknown", "Unknown"},
    {QT_TRANSLATE_NOOP("cSocket", "Local"), "Local %1", "Input", "Output"},
    {QT_TRANSLATE_NOOP("cSocket", "I/O Port 1"), "I/O Port 1 %1", "Input", "Output"},
    {QT_TRANSLATE_NOOP("cSocket", "I/O Port 2"), "I/O Port 2 %1", "Input", "Output"},
    {QT_TRANSLATE_NOOP("cSocket", "Ulvrin"), "Ulvrin %1", "Input", "Output"},
    {QT_TRANSLATE_NOOP("cSocket", "USB"), "USB %1", "Play", "Rec"},
    {QT_TRANSLATE_NOOP("cSocket", "ZY"), nullptr, "Unknown", "Unknown"},
    {QT_TRANSLATE_NOOP("cSocket", "Virtual SoundCheck"), nullptr, "Virtual SoundCheck",
     "Virtual SoundCheck"},
    {QT_TRANSLATE_NOOP("cSocket", "Unknown Socket Location"), nullptr, "Unknown", "Unknown"},
};

const sLocationTexts& LocationTexts(cSocket::eSocketLocation location)
{
    const int row = location >= 0 && location < cSocket::NUMBER_OF_SOCKET_LOCATIONS
                        ? int(location)
                        : int(cSocket::NUMBER_OF_SOCKET_LOCATIONS);
    return kLocationTexts[row];
}

// What a card ID makes of a socket of one direction.
struct sCardFit
{
    // False leaves the socket's present type alone, and mType is then not read.
    bool mSetsType;
    cSocket::eSocketType mType;
    cSocket::eKessrinSlotType mSlot;
    // Fitted, before the output masks below.
    bool mFitted;
};
enum eOutputRule
{
    ALL_OUTPUTS,
    // KQ168: 8 outputs in each 16 sockets.
    NOT_BIT_8,
    // KQ164: 4 outputs in each 16 sockets.
    NOT_BIT_4_OR_8,
    // PZ4816: 16 outputs.
    BELOW_16,
};
struct sCardRow
{
    std::initializer_list<int> mIds;
    sCardFit mInput;
    sCardFit mOutput;
    eOutputRule mOutputRule;
};
// Used where a card offers nothing in a direction: the socket keeps its type, gets the empty slot
// and counts as not fitted.
constexpr sCardFit kNone = {false, cSocket::SOCKET_XLR, cSocket::KessrinEmptySlot, false};
constexpr sCardFit Fit(cSocket::eSocketType type, cSocket::eKessrinSlotType slot)
{
    return {true, type, slot, true};
}
// ID 0 has a row of its own, so it is known and untraced though it fits nothing; an ID in no row,
// such as 5, is traced as unrecognised.
const sCardRow kCardRows[] = {
    {{0}, kNone, kNone, ALL_OUTPUTS},
    {{1, 7, 18}, Fit(cSocket::SOCKET_XLR, cSocket::KessrinInputSlot), kNone, ALL_OUTPUTS},
    {{2, 6, 19}, kNone, Fit(cSocket::SOCKET_XLR, cSocket::KessrinOutputSlot), ALL_OUTPUTS},
    {{3}, Fit(cSocket::SOCKET_AES, cSocket::KessrinInputSlot), kNone, ALL_OUTPUTS},
    {{4}, kNone, Fit(cSocket::SOCKET_AES, cSocket::KessrinOutputSlot), ALL_OUTPUTS},
    {{9, 13}, Fit(cSocket::SOCKET_XLR, cSocket::Kessrin1608Slot), Fit(cSocket::SOCKET_XLR, cSocket::Kessrin1608Slot),
     NOT_BIT_8},
    {{10, 17}, Fit(cSocket::SOCKET_XLR, cSocket::Kessrin1604Slot), Fit(cSocket::SOCKET_XLR, cSocket::Kessrin1604Slot),
     NOT_BIT_4_OR_8},
    {{11, 16}, Fit(cSocket::SOCKET_XLR, cSocket::KessrinPZ4816Slot),
     Fit(cSocket::SOCKET_XLR, cSocket::KessrinPZ4816Slot), BELOW_16},
    {{12, 15}, kNone, Fit(cSocket::SOCKET_XLR, cSocket::Kessrin012Slot), ALL_OUTPUTS},
    {{20}, Fit(cSocket::SOCKET_XLR, cSocket::KessrinInputSlot), Fit(cSocket::SOCKET_XLR, cSocket::KessrinOutputSlot),
     ALL_OUTPUTS},
    {{253}, Fit(cSocket::SOCKET_REMOTE, cSocket::DualMasterSlot), Fit(cSocket::SOCKET_REMOTE, cSocket::DualMasterSlot),
     ALL_OUTPUTS},
    {{254}, Fit(cSocket::SOCKET_XLR, cSocket::QuarvelSlot), Fit(cSocket::SOCKET_XLR, cSocket::QuarvelSlot),
     ALL_OUTPUTS},
};

const sCardRow* CardRow(int cardId)
{
    for (const sCardRow& row : kCardRows)
    {
        for (int id : row.mIds)
        {
            if (id == cardId)
            {
                return &row;
            }
        }
    }
    return nullptr;
}

bool OutputFits(eOutputRule rule, UWORD socketIndex)
{
    switch (rule)
    {
    case NOT_BIT_8:
        // Indices 0 to 7 and 16 to 23 pass, 8 to 15 and 24 to 31 do not, and so on in steps of 16.
        return (socketIndex & 8) == 0;
    case NOT_BIT_4_OR_8:
        // The mask 12 is bits 4 and 8 together, so 0 to 3 and 16 to 19 pass while 4 to 15 do not.
        return (socketIndex & 12) == 0;
    case BELOW_16:
        return socketIndex < 16;
    case ALL_OUTPUTS:
        break;
    }
    return true;
}
} // namespace

// ---------------------------------------------------------------- statics

std::string cSocket::PreampName(const std::string& stageBoxPrefix, eSocketLocation location, UWORD number)
{
    const sPreampNames* const row = PreampRow(location);
    // The number counts from 0 and the name from 1: local number 0 ends in "Number 01". A location
    // without a row, or a number at or past the count, gives an empty string instead of a name the
    // table does not cover.
    if (row == nullptr || number >= row->mCount)
    {
        return std::string();
    }
    char name[kNameLength];
    nSocketNameWriter::Write(name, sizeof(name), row->mFormat, stageBoxPrefix.c_str(), {int(number) + 1});
    return name;
}

cSocket::eSocketLocation cSocket::IOPortToLocation(int port)
{
    switch (port)
    {
    case 0:
        return LOC_IO_PORT_1;
    case 1:
        return LOC_IO_PORT_2;
    case 2:
        return LOC_VIRTUAL_SOUND_CHECK;
    default:
        return NUMBER_OF_SOCKET_LOCATIONS;
    }
}

int cSocket::LocationToIOPort(eSocketLocation location)
{
    switch (location)
    {
    case LOC_VIRTUAL_SOUND_CHECK:
        return 2;
    case LOC_IO_PORT_2:
        return 1;
    default:
        // Port 0 is the answer for LOC_IO_PORT_1 and also for every location that is no port, so a
        // 0 does not prove that the socket is on one; callers have to know that already.
        return 0;
    }
}

QString cSocket::GetLocationName(eSocketLocation location)
{
    return QCoreApplication::translate("cSocket", LocationTexts(location).mName, "Socket location");
}

QString cSocket::GenerateDescription(eSocketLocation location, bool isInput)
{
    const sLocationTexts& texts = LocationTexts(location);
    const QString word = QCoreApplication::translate("cSocket", isInput ? texts.mInput : texts.mOutput);
    if (texts.mFormat == nullptr)
    {
        return word;
    }
    // The word is translated on its own and then put into the translated format, so a language can
    // place it freely: a local input becomes "Local Input", a USB output "USB Rec". The last
    // argument of translate tells equal source texts apart and is not displayed.
    return QCoreApplication::translate("cSocket", texts.mFormat, "%1:'Input'/'Output'").arg(word);
}

// ---------------------------------------------------------------- the socket's own texts

std::string cSocket::StageBoxPrefix()
{
    cSocketBuildTexts* const texts = cSocketBuildTexts::Current();
    return texts != nullptr ? texts->StageBoxPrefix() : nDiscoveryPrefixes::StageBox();
}

void cSocket::CreateDescriptions()
{
    cSocketBuildTexts* const texts = cSocketBuildTexts::Current();
    mDescription = texts != nullptr ? texts->Description(mLocation, mIsInput) : GenerateDescription(mLocation, mIsInput);
    // A blank and " L", " R" or the number (at most five digits), in one allocation.
    char tail[8] = {' '};
    int length = 1;
    if (mLocation == LOC_USB)
    {
        tail[length++] = mSocketIndex == 0 ? 'L' : 'R';
    }
    else
    {
        char digits[6];
        int count = 0;
        // Digits come out lowest first and are turned round below: index 11 yields 2, then 1, and
        // the tail reads " 12". Starting from index + 1 also guarantees at least one digit.
        for (unsigned value = unsigned(mSocketIndex) + 1; value != 0; value /= 10)
        {
            digits[count++] = char('0' + value % 10);
        }
        while (count > 0)
        {
            tail[length++] = digits[--count];
        }
    }
    const QLatin1String end(tail, length);
    mName.reserve(mDescription.size() + end.size());
    // Appends rather than assigns, so mName must be empty when this runs; a second run would add
    // the description again. A local input with index 11 ends as "Local Input 12", a USB input
    // with index 0 as "USB Play L".
    mName.append(mDescription).append(end);
}

QString cSocket::GetReallyShortNameMono() const
{
    return QString::number(int(mSocketIndex) + 1);
}

QString cSocket::GetReallyShortNameStereo() const
{
    return QStringLiteral("%1/%2").arg(int(mSocketIndex) + 1).arg(int(mSocketIndex) + 2);
}

// ---------------------------------------------------------------- engine objects

void cSocket::CreatePreampName()
{
    const sPreampNames* const row = PreampRow(mLocation);
    if (row == nullptr)
    {
        DEBUG_ERR_TRACE("Didn't set mPreampName");
        return;
    }
    const int number = mLocation == LOC_LOCAL ? mNumber : mSocketIndex;
    nSocketNameWriter::Write(mPreampName, sizeof(mPreampName), row->mFormat, StageBoxPrefix().c_str(), {number + 1});
}

// Returns whether the location is one with such names, not whether a name was written: an I/O port
// socket of another kind gets an empty name and still returns true, so the callers do not trace
// it.
bool cSocket::WritePortDigitalName(char* name, size_t size, const char* portFormat, const char* pzFormat) const
{
    const std::string prefix = StageBoxPrefix();
    // Two neighbouring sockets share one digital object: indices 0 and 1 give 1, 4 and 5 give 3.
    const int pair = mSocketIndex / 2 + 1;
    switch (mLocation)
    {
    case LOC_IO_PORT_1:
    case LOC_IO_PORT_2:
        if (IsKessrinSocket() || IsDanteSocket())
        {
            nSocketNameWriter::Write(name, size, portFormat, prefix.c_str(), {mLocation == LOC_IO_PORT_1 ? 1 : 2, pair});
        }
        else if (IsAESOptionCardSocket())
        {
            nSocketNameWriter::Write(name, size, "%sPort B Plus AES Option Card, %02d", prefix.c_str(),
                                     {LocationToIOPort(mLocation) + 1});
        }
        else
        {
            // Clears the name left from an earlier kind of card, which would otherwise keep naming
            // that card's object.
            name[0] = '\0';
        }
        return true;
    case LOC_PZ:
        nSocketNameWriter::Write(name, size, pzFormat, prefix.c_str(), {pair});
        return true;
    default:
        return false;
    }
}

void cSocket::CreateDigitalInputName()
{
    if (mLocation == LOC_LOCAL)
    {
        // Indices 12 and 13, the local AES inputs, share one name without a number. Other local
        // sockets return with their name untouched and without a trace.
        if (mSocketIndex == 12 || mSocketIndex == 13)
        {
            nSocketNameWriter::Write(mDigitalInputName, sizeof(mDigitalInputName), "%sStageBox Digital Input",
                                     StageBoxPrefix().c_str(), {});
        }
        return;
    }
    if (!WritePortDigitalName(mDigitalInputName, sizeof(mDigitalInputName),
                              "%sStageBox Port B Digital Input, Slot %d, Number %02d",
                              "%sStageBox PZ Digital Input, Number %02d"))
    {
        DEBUG_ERR_TRACE("Didn't set mDigitalInputName");
    }
}

void cSocket::CreateDigitalOutputName()
{
    if (mLocation == LOC_LOCAL)
    {
        return;
    }
    if (!WritePortDigitalName(mDigitalOutputName, sizeof(mDigitalOutputName),
                              "%sStageBox port B Digital Output, Slot %d, Number %02d",
                              "%sStageBox PZ Digital Output, Number %02d"))
    {
        DEBUG_ERR_TRACE("%s : Didn't set mDigitalOutputName (Location %d)", "CreateDigitalOutputName", int(mLocation));
    }
}

void cSocket::CreateSceneSafeManagerName()
{
    // A range test, so it relies on where LOC_LOCAL and LOC_PZ stand among the enumerators. The
    // name itself holds no location: the sockets that pass all get the same one.
    if (mLocation < LOC_LOCAL || mLocation > LOC_PZ)
    {
        DEBUG_ERR_TRACE("Unhandled Location in CreateSceneSafeManagerName");
        return;
    }
    nSocketNameWriter::Write(mSceneSafeManagerName, sizeof(mSceneSafeManagerName), "%sScene safe manager",
                             StageBoxPrefix().c_str(), {});
}

// ---------------------------------------------------------------- parameters

UWORD cSocket::GetDigitalInputSRCBypassParameter() const
{
    if (IsIOPortSocket() && !IsKessrinSocket() && !IsDanteSocket())
    {
        // One parameter per pair: indices 0 and 1 give 0x1001, 5 gives 0x1003.
        return UWORD(0x1001 + mSocketIndex / 2);
    }
    return 0x1000;
}

UWORD cSocket::GetDigitalOutputModeParameter() const
{
    return IsIOPortSocket() && IsAESOptionCardSocket() ? 0x1004 : 0x1001;
}

UWORD cSocket::GetPolarityParam() const
{
    if (mIsInput)
    {
        return 0;
    }
    // The output blocks lie end to end: 128 PZ sockets from 0x1010 reach to 0x108F, the first port
    // takes 0x1090 to 0x110F and the second starts at 0x1110. Local outputs from number 12 on
    // return 0, as inputs do, without a trace.
    switch (mLocation)
    {
    case LOC_LOCAL:
        return mNumber < 12 ? UWORD(0x1000 + mNumber) : 0;
    case LOC_IO_PORT_1:
        return UWORD(0x1090 + mSocketIndex);
    case LOC_IO_PORT_2:
        return UWORD(0x1110 + mSocketIndex);
    case LOC_PZ:
        return UWORD(0x1010 + mNumber);
    default:
        DEBUG_ERR_TRACE("Socket claims to have polarity, but can't identify parameter");
        return 0;
    }
}

UWORD cSocket::GetSceneSafeParam() const
{
    if (!mIsInput)
    {
        DEBUG_ERR_TRACE("Can't GetSceneSafeParam for output socket");
        return 0;
    }
    // The blocks adjoin here too: 12 local numbers from 0x10E8, then 128 each for PZ from 0x10F4
    // and the ports from 0x1174 and 0x11F4. A local number above 11 misses this branch and ends in
    // the traced default with 0.
    if (mLocation == LOC_LOCAL && mNumber <= 11)
    {
        return UWORD(0x10E8 + mNumber);
    }
    switch (mLocation)
    {
    case LOC_PZ:
        return UWORD(0x10F4 + mNumber);
    case LOC_IO_PORT_1:
        return UWORD(0x1174 + mNumber);
    case LOC_IO_PORT_2:
        return UWORD(0x11F4 + mNumber);
    default:
        DEBUG_ERR_TRACE("Can't GetSceneSafeParam for unhandled socket location");
        return 0;
    }
}

UWORD cSocket::GetAviomRelativeMask() const
{
    DEBUG_ERR_TRACE("GetAviomRelativeMask::NYI");
    return 0;
}

UWORD cSocket::GetAviomRelativeParam() const
{
    DEBUG_ERR_TRACE("GetAviomRelativeParam::NYI");
    return 0;
}

QString cSocket::GetAviomSourceName() const
{
    DEBUG_ERR_TRACE("GetAviomSourceName::NYI");
    return QString();
}

// ---------------------------------------------------------------- expander cards

void cSocket::KessrinDeviceChanged(bool Present, int CardID)
{
    const sCardRow* const row = CardRow(CardID);
    bool fitted = false;
    if (row == nullptr)
    {
        DEBUG_ERR_TRACE("Unrecognised Kessrin card ID: 0x%02X", unsigned(CardID));
    }
    else
    {
        const sCardFit& fit = mIsInput ? row->mInput : row->mOutput;
        // Done even when Present is false or the output rule below refuses the socket: the type
        // follows the card ID alone.
        if (fit.mSetsType)
        {
            SetSocketType(fit.mType);
        }
        // With card 9 present, input index 10 is fitted and exists. Output index 10 has bit 8 set,
        // so it gets the empty slot, does not exist and is marked as having another type fitted.
        fitted = fit.mFitted && (mIsInput || OutputFits(row->mOutputRule, mSocketIndex));
        setSlotType(fitted ? fit.mSlot : KessrinEmptySlot);
    }
    if (row == nullptr)
    {
        setSlotType(KessrinEmptySlot);
    }
    setExists(Present && fitted);
    setOtherTypeFitted(Present && !fitted);
    // An unrecognised ID is kept as 0, so what is stored here is an ID from the table.
    mCardId = row != nullptr ? CardID : 0;
    // Sent last, so that a listener finds the slot, presence and card ID already updated.
    emit kessrinDeviceChanged();
}
