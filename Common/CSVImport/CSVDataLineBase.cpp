/*
 * Holds the state shared by the CSV line types, a section, a status and a line index, and turns
 * the first two into display text. The texts sit in tables indexed by the enum values, behind
 * range checks. Status changes go through two setters with different rules, and both announce them
 * with dataStatusChanged, which the status and summary properties use to refresh.
 */
#include "Common/CSVImport/CSVDataLineBase.h"

using namespace nCSVImportDefines;

namespace
{
// Indexed directly by eCSVLineStatus, so the order must follow the enum. The assertion below
// catches a missing text but not two swapped ones.
constexpr const char* kStatusTexts[] = {
    "Status: OK",
    "Status: Unknown Colour (Skipping Channel Colour...)",
    "Status: Invalid Channel Name (Removing Invalid Characters...)",
    "Status: Unknown LR Source (Setting to Left...)",
    "Status: Invalid Preamp Data (Skipping Preamp Data...)",
    "Status: Duplicate Infered RHS Preamp (Skipping Preamp Data...)",
    "Status: Duplicate Preamp (Skipping Preamp Data...)",
    "Status: Unknown Source Location (Skipping Source...)",
    "Status: Source Number Error (Skipping Source...)",
    "Status: Unknown (Skipping...)",
    "Status Unknown Output Type (Skipping...)",
    "Status: Output Number Error (Skipping...)",
    "Status: Unknown Channel Type (Skipping...)",
    "Status: Channel Number Error (Skipping...)",
    "Status: Unknown (Skipping...)",
    "Status: Fatal Error (Stopping...)",
    "Status: implicit Stereo Preamp Assignment (This Preamp will overwrite previously set data...)",
};
static_assert(sizeof(kStatusTexts) / sizeof(kStatusTexts[0]) == PREAMP_DATA_OVERWRITTEN + 1, "one text per status");

constexpr const char* kSectionTexts[] = {
    "Section: NONE", "Section: Version", "Section: Channels", "Section: Outputs", "Section: Virtual SoundCheck",
};
static_assert(sizeof(kSectionTexts) / sizeof(kSectionTexts[0]) == CSV_SECTION_VIRTUAL_SOUND_CHECK + 1,
              "one text per section");
} // namespace

cCSVDataLineBase::cCSVDataLineBase(QObject* parent, eCSVSections section, eCSVLineStatus status, int lineIndex)
    : QObject(parent)
    , mSection(section)
    , mStatus(status)
    , mLineIndex(lineIndex)
{
}

QString cCSVDataLineBase::StatusText(int status)
{
    // Takes a plain int, so the value may lie outside the table; 17 would be one past the last
    // text.
    if (status < 0 || status > PREAMP_DATA_OVERWRITTEN)
    {
        return QStringLiteral("Status: Unknown (Skipping...)");
    }
    return QString::fromLatin1(kStatusTexts[status]);
}

QString cCSVDataLineBase::SectionText(int section)
{
    if (section < 0 || section > CSV_SECTION_VIRTUAL_SOUND_CHECK)
    {
        return QStringLiteral("Section: Unknown");
    }
    return QString::fromLatin1(kSectionTexts[section]);
}

QString cCSVDataLineBase::DataTypeAsQString() const { return SectionText(mSection); }

QString cCSVDataLineBase::StatusAsQString() const { return StatusText(mStatus); }

// Only ever raises the status: with 5 stored, a call with 3 leaves 5. The signal goes out even
// then, so listeners may be told without a change.
void cCSVDataLineBase::IncreaseDataStatusLevel(eCSVLineStatus level)
{
    if (mStatus < level)
    {
        mStatus = level;
    }
    emit dataStatusChanged();
}

void cCSVDataLineBase::SetStatus(int status)
{
    // Unlike IncreaseDataStatusLevel, this can also lower the status, and it stays silent when
    // nothing changes. Values from 17 to 255 are stored and shown as unknown.
    if (status < 0 || status > 255 || status == mStatus)
    {
        return;
    }
    mStatus = eCSVLineStatus(status);
    emit dataStatusChanged();
}

QString cCSVDataLineBase::LinePrefix() const { return QStringLiteral("Line: %1 ").arg(mLineIndex + 1); }
