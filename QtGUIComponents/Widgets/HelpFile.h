#pragma once

// The help file "HelpBubbles.txt" and the help version file "Version.txt" in
// the help folder: one help bubble a line, six fields separated by "|" (tag,
// box x and y, target x and y, text with "\n" for a line feed), coordinates at
// the reference scale. Reading and writing one line go through the pair of
// functions below, next to the record they carry. A line written here always
// reads back as six fields: a "|" in a text is kept as "&#124;" (the same
// character to the text box), carriage returns and NULs are dropped, and a tag
// that holds a "|", a line break or a NUL is refused. Static operations only;
// any thread, no state.
#include <QByteArray>
#include <QString>

class QIODevice;

// One bubble as a line carries it, in the viewer's pixels (already scaled).
struct sHelpFileLine
{
    QString mTag;
    int mX = 0;
    int mY = 0;
    int mTargetX = 0;
    int mTargetY = 0;
    QString mText;

    bool operator==(const sHelpFileLine& other) const
    {
        return mTag == other.mTag && mX == other.mX && mY == other.mY && mTargetX == other.mTargetX &&
               mTargetY == other.mTargetY && mText == other.mText;
    }
};

class cHelpFile
{
public:
    static constexpr int kNumberOfFields = 6;
    static constexpr const char* kHelpFileName = "HelpBubbles.txt";
    static constexpr const char* kVersionFileName = "Version.txt";

    cHelpFile() = delete;

    // In the help folder (cFileLocations::HelpDirectory()).
    static QString HelpFilePath();
    static QString VersionFilePath();

    // The next line of the device as the help file keeps it: white space at both ends removed (a
    // carriage return before the line feed with it), cut at its first NUL, decoded as UTF-8; empty
    // for a line with nothing else. False at the end of the device or when it cannot be read.
    static bool ReadLine(QIODevice& device, QString& line);
    // One line to a record, the coordinates multiplied by scale (rounded half up); a field that is
    // not a number reads as 0. False, with the trace "Wrong number of fields in line '%s'", unless
    // the line has six fields.
    static bool ParseLine(const QString& line, double scale, sHelpFileLine& record);
    // The record as one line, line feed included, the coordinates divided by scale (rounded half
    // up). False, with a trace and line untouched, for a tag that cannot be written.
    static bool FormatLine(const sHelpFileLine& record, double scale, QString& line);
    // Whether a tag survives the file as it is: no "|", line break or NUL.
    static bool IsWritableTag(const QString& tag);

    // floor(value * scale + 0.5) and floor(value / scale + 0.5), held within the range of int.
    static int ScaleCoordinate(double value, double scale);
    static int UnscaleCoordinate(double value, double scale);
    static int RoundHalfUp(double value);
};
