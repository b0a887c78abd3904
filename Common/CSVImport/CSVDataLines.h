/*
 * Line objects carry one parsed or collected row each, together with its status, between the CSV
 * file object, the import manager and the list shown to the user. Each kind answers the same three
 * calls: ApplyData sends the row to the manager, summary describes it, and GetLineAsList gives its
 * fields for writing. The version and error kinds leave the first and last of these empty. A
 * channel line can still be completed after construction; the other kinds take their values in the
 * constructor.
 */
#pragma once

// The kinds of configuration CSV lines: the version line, a line that could not
// be read, a channel, an output patch and a virtual sound-check patch. Owned
// by their file object; GUI thread only.
#include "Common/CSVImport/CSVDataLineBase.h"
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/Socket.h"

// The writer produces the version row itself, so this object adds no fields. If one were written,
// it would become a row of bare commas, which the reader skips.
class cVersionLine : public cCSVDataLineBase
{
    Q_OBJECT
public:
    cVersionLine(QObject* parent, nCSVImportDefines::eCSVLineStatus status, int lineIndex, const QString& text);
    void ApplyData(cImportDataManager*) override {}
    QString summary() const override;
    void GetLineAsList(QStringList&) const override {}

private:
    QString mText;
};

// Keeps the section in which the unreadable row stood, so that it is listed with its neighbours.
class cGenericError : public cCSVDataLineBase
{
    Q_OBJECT
public:
    cGenericError(QObject* parent, eCSVSections section, nCSVImportDefines::eCSVLineStatus status, int lineIndex,
                  const QString& text);
    void ApplyData(cImportDataManager*) override {}
    QString summary() const override;
    void GetLineAsList(QStringList&) const override {}

private:
    QString mText;
};

// The preamp values an export found for the channel's input socket.
struct sChannelPreamp
{
    cSocket::eSocketLocation mLocation = cSocket::NO_LOCATION;
    UWORD mNumber = 0;
    // Whole decibels; 0 when absent.
    UWORD mGain = 0;
    // Three states keep "not given" apart from "off": the first is written as an empty field, the
    // second as "Off".
    nCSVImportDefines::eTriStateBool mPad = nCSVImportDefines::TRI_NOT_GIVEN;
    nCSVImportDefines::eTriStateBool mPhantom = nCSVImportDefines::TRI_NOT_GIVEN;
};

// Built with the strip, name and colour first; the source follows through SetSource once its
// columns are checked.
class cChannelLine : public cCSVDataLineBase
{
    Q_OBJECT
public:
    cChannelLine(QObject* parent, nCSVImportDefines::eCSVLineStatus status, int lineIndex, const sChannelStripKey& key,
                 const QString& name, UBYTE colour, const sAudioSource& source);
    void ApplyData(cImportDataManager* manager) override;
    QString summary() const override;
    void GetLineAsList(QStringList& list) const override;

    const sChannelStripKey& Key() const { return mKey; }
    const QString& Name() const { return mName; }
    UBYTE Colour() const { return mColour; }
    const sAudioSource& Source() const { return mSource; }
    void SetSource(const sAudioSource& source) { mSource = source; }
    // Lets preamp values be filled in after construction. They reach the written fields, while
    // ApplyData does not send them.
    sChannelPreamp& Preamp() { return mPreamp; }
    const sChannelPreamp& Preamp() const { return mPreamp; }

private:
    // The strip number in the key counts from 0: "Input,64" in the file is number 63 here.
    sChannelStripKey mKey;
    QString mName;
    // One of the colours in kColours, or kNoColour when the word was not known.
    UBYTE mColour;
    // For stereo types the number is a leg counted from 0, not a pair. The type is kNoSourceType
    // when the row names no usable source.
    sAudioSource mSource;
    sChannelPreamp mPreamp;
};

class cOutputLine : public cCSVDataLineBase
{
    Q_OBJECT
public:
    cOutputLine(QObject* parent, nCSVImportDefines::eCSVLineStatus status, int lineIndex, const sAudioTarget& target,
                const sAudioSource& source);
    void ApplyData(cImportDataManager* manager) override;
    QString summary() const override;
    void GetLineAsList(QStringList& list) const override;

    const sAudioTarget& Target() const { return mTarget; }
    const sAudioSource& Source() const { return mSource; }

private:
    // Counted from 0, with the table offset of its location already added.
    sAudioTarget mTarget;
    sAudioSource mSource;
};

class cVirtualSoundCheckLine : public cCSVDataLineBase
{
    Q_OBJECT
public:
    // The port of the file being read or written (0 "IO 1", 1 "IO 2", 255 not set); GUI thread.
    static UBYTE mIOPort;

    cVirtualSoundCheckLine(QObject* parent, nCSVImportDefines::eCSVLineStatus status, int lineIndex, UWORD channel,
                           UWORD socket);
    void ApplyData(cImportDataManager* manager) override;
    QString summary() const override;
    void GetLineAsList(QStringList& list) const override;

    UWORD Channel() const { return mChannel; }
    UWORD Socket() const { return mSocket; }

private:
    // Both numbers count from 0; the file shows them one higher.
    UWORD mChannel;
    UWORD mSocket;
};
