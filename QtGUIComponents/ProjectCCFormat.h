#pragma once

// The project's value formats: delay times and distances at 96 kHz, meter ballistics, pan,
// stereo width, filter widths, the graphic-EQ band gain, the compressor models' scales, fader
// labels, divergence and MIDI fader values, numbered after the general types. The static
// InterpretValue is pure and may run on any thread; a format object is set on the GUI thread
// and carries no lock, like its base.
#include "QtGUIComponents/JVCCFormat.h"

class cProjectCCFormat : public cJVCCFormat
{
    Q_OBJECT
public:
    // Continues eJVCCType, whose 27 is DERIVED_TYPE.
    enum eProjectCCType : qint32
    {
        DELAY_TIME_MS_96K = 27,
        DELAY_DISTANCE_FT_96K = 28,
        DELAY_DISTANCE_M_96K = 29,
        DB_PER_FRAME_TO_MS_PER_10DB = 30,
        FRAMES_TO_TIME = 31,
        FILTER_WIDTH = 32,
        PAN = 33,
        STEREO_IMAGE_WIDTH = 34,
        GEQ_BAND_GAIN = 35,
        STANDARD_COMPRESSOR_RATIO = 36,
        SUPPRESS_VALUE_OUPUT = 37,
        OPTO_COMPRESSOR_RATIO = 38,
        SIXTEEN_T_COMPRESSOR_RATIO = 39,
        SIXTEEN_VU_COMPRESSOR_RATIO = 40,
        MIGHTY_THRESHOLD = 41,
        MIGHTY_RELEASE = 42,
        COMP_1176_INPUT_OUTPUT = 43,
        COMP_1176_ATTACK_RELEASE = 44,
        COMP_BUS_RATIO = 45,
        COMP_BUS_ATTACK = 46,
        COMP_BUS_RELEASE = 47,
        COMP_BUS_THRESHOLD = 48,
        PLUS_ONE = 49,
        FADER_LABEL = 50,
        DIVERGENCE_PERCENTAGE = 51,
        MIDI_FADER = 52,
        GAIN_OFFSET_DB_NON_LEVEL_TYPE = 53,
    };
    Q_ENUM(eProjectCCType)

    // The base type is DERIVED_TYPE: the project type decides.
    explicit cProjectCCFormat(eProjectCCType type, eJVCCTypeDecimalPlaces places = NO_DECIMAL_PLACES,
                              bool compressUnits = false, QObject* parent = nullptr);

    // The uncreatable "ProjectCCFormat" of module "Trelon" 1.0, through which QML names the
    // project types' keys. GUI thread, before the first page loads; repeating it is harmless.
    static void RegisterQmlTypes();

    // The texts of value in type with places decimals; compressUnits drops the space before the
    // translated units. exponent is the speed of sound (m/s) of the two distances and handed on
    // by GEQ_BAND_GAIN; no other type reads it. A type outside 27..53 is traced and written as
    // the plain number.
    static cValueUnitStrings InterpretValue(UWORD value, double exponent, eProjectCCType type,
                                            eJVCCTypeDecimalPlaces places, bool compressUnits);
    // The same (value text, units text) without the QObject, for callers that only read them:
    // the QML value interpreter, on every binding's update.
    static QPair<QString, QString> Texts(UWORD value, double exponent, eProjectCCType type,
                                         eJVCCTypeDecimalPlaces places, bool compressUnits);

    eProjectCCType GetProjectType() const { return mProjectType; }
    void SetProjectType(eProjectCCType type) { mProjectType = type; }

    // The project type, seen through the base's type.
    eJVCCType GetFormatType() const override;
    // The static InterpretValue with this object's type, places and compress flag.
    QPair<QString, QString> InterpretValue(UWORD value, double exponent) const override;

private:
    eProjectCCType mProjectType;
};

// The shared delay and ballistics formats of the pages: one object each for the whole program,
// made before main and kept to its end; read only, from the GUI thread.
inline const cProjectCCFormat gDelayTimeMsFormat(cProjectCCFormat::DELAY_TIME_MS_96K,
                                                 cJVCCFormat::TWO_DECIMAL_PLACES);
inline const cProjectCCFormat gDelayDistanceFtFormat(cProjectCCFormat::DELAY_DISTANCE_FT_96K,
                                                     cJVCCFormat::TWO_DECIMAL_PLACES);
inline const cProjectCCFormat gDelayDistanceMFormat(cProjectCCFormat::DELAY_DISTANCE_M_96K,
                                                    cJVCCFormat::TWO_DECIMAL_PLACES);
inline const cProjectCCFormat gDecayRateFormat(cProjectCCFormat::DB_PER_FRAME_TO_MS_PER_10DB,
                                               cJVCCFormat::TWO_DECIMAL_PLACES);
inline const cProjectCCFormat gFramesToTimeFormat(cProjectCCFormat::FRAMES_TO_TIME, cJVCCFormat::NO_DECIMAL_PLACES);
