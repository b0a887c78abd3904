#pragma once

// Conversions between the words of a configuration CSV file and the system's
// values, read from the tables of CSVImportProjectDefines. Lookups take text
// that the reader has already trimmed and lower-cased. "Raise" a status means
// set it to the level when it is lower. Pure functions; any thread.
#include "Common/CSVImport/CSVImportDefines.h"
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "Common/TouchScreen/UIManagers/Socket.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace CSVImportUtilities
{
using nCSVImportDefines::eCSVLineStatus;
using nCSVImportDefines::eTriStateBool;

void IncreaseStatusErrorLevel(eCSVLineStatus& status, eCSVLineStatus level);
// 0 when the text is not a non-negative decimal number.
int ToPositiveInt(const QString& text, eCSVLineStatus& status, eCSVLineStatus level);
eTriStateBool OnOffToBool(const QString& text, eCSVLineStatus& status, eCSVLineStatus level);
QString BoolToOnOff(eTriStateBool value);
UBYTE ToRGBColour(const QString& text, eCSVLineStatus& status);
QString BackLightColourToColourName(UBYTE colour);
SLONG ChannelToChannelStripType(const QString& text, int number, eCSVLineStatus& status);
QString ChannelStripToChannel(SLONG stripType);
// The maximum channel number of the strip type, 0 when it has none.
int ChannelStripMaximum(SLONG stripType);
void ValidateChannelStripKey(const sChannelStripKey& key, eCSVLineStatus& status);
UBYTE SourceStringToAudioSourceType(const QString& text, eCSVLineStatus& status, int& offset, bool& acceptedAsInput);
cSocket::eSocketLocation SourceStringToSocketLocation(const QString& text);
cSocket::eSocketLocation SourceTypeToSocketLocation(UBYTE sourceType, unsigned& number);
QString AudioSourceToSourceString(UBYTE sourceType, unsigned& number);
QString AudioSourceToLocation(UBYTE sourceType, unsigned& number);
QString AudioSourceToChannel(UBYTE sourceType);
UBYTE LocationToAudioTargetType(const QString& text, eCSVLineStatus& status, int& offset);
QString AudioTargetToLocation(UBYTE targetType, unsigned& number);
UBYTE LocationToVSCSocketLocation(const QString& text, eCSVLineStatus& status);
QString VSCLocationToLocationString(UBYTE port);
bool IsStereoSourceType(UBYTE sourceType);
// number is a pair counted from 1; it becomes the leg counted from 1.
void ToStereo(const QString& text, UBYTE sourceType, unsigned& number, eCSVLineStatus& status);
// number is a leg counted from 0; it becomes the pair counted from 0.
QString FromStereo(UBYTE sourceType, unsigned& number);
bool IgnoreSourceNumber(UBYTE sourceType);
bool ChannelStripTypeIsStereo(SLONG stripType);
void ValidateGainRange(UWORD gain, eCSVLineStatus& status);
bool IgnoreLine(const QString& line);
void SectionHeaderToType(const QString& text, eCSVSections& section);
QString TypeToSectionHeader(eCSVSections section);
void GetVersionLineAsList(QStringList& list);
void GetSecionHeaderAsList(QStringList& list, eCSVSections section);
void PadList(QStringList& list, int count);
QList<SLONG> GetChannelTypeList();
QList<UBYTE> GetAudioTargetList();
} // namespace CSVImportUtilities
