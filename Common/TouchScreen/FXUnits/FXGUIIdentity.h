#pragma once

// What kind of panel an FX program gets, and how big FX panels are: the program-to-effect table over
// the effect identities, the program's display name, the panel's design size and the scaling of
// design rectangles to the current UI scaling factor. Static only, over constant tables: the
// identities may be read on any thread, the geometry on the GUI thread (it reads the scaling factor).
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVNet/Core/Types.h"

#include <QRect>
#include <QSize>
#include <QString>

struct sRepresentedData;
enum eMBCompSlopeMode : UBYTE;

// A detector type of the multiband compressors; manual types use the panel's attack and release.
struct sMBCType
{
    UBYTE mType;
    UBYTE mManual;
    QString mName;
};

class cFXGUIIdentity
{
public:
    cFXGUIIdentity() = delete;

    static constexpr int kDesignWidth = 1118;
    static constexpr int kDesignHeight = 382;
    static constexpr double kZentrelHorizontal = 1.405;
    static constexpr double kZentrelVertical = 1.404;
    static constexpr ULONG kNumberOfPrograms = 29;

    // The effect type of a program; 0 (the empty rack) beyond the table.
    static eFXUnitType GetEffectTypeOfProgram(ULONG program);
    static sFXUnitType GetSFXUnitTypeOfProgram(ULONG program);
    static sFXUnitType GetSFXUnitType(eFXUnitType type);
    // The name in the program's definition, at most 19 characters; program 0's beyond the table.
    static QString GetNameAsQString(ULONG program);

    static QSize GetFXSize();
    static QRect GetResizedRect(int x, int y, int width, int height);
    static QRect FXZentrelUpscale(int x, int y, int width, int height);
    // The same at a given factor, for the geometry tables.
    static QSize GetFXSize(double factor);
    static QRect GetResizedRect(int x, int y, int width, int height, double factor);
    static QRect FXZentrelUpscale(int x, int y, int width, int height, double factor);
    // Halves go up, for negative numbers too.
    static int NearestInteger(double value);

    // The stepped lists that value widgets show as text. Init builds the three records and CleanUp
    // frees them, both on the GUI thread while no panel holds them (the UI manager holder calls
    // them); the getters give null before Init and after CleanUp, the records are read-only between.
    static constexpr UWORD kNumberOfDynEQ4Widths = 33;
    static constexpr UWORD kNumberOfMBCRatios = 53;
    static constexpr UBYTE kNumberOfMBCTypes = 6;
    static void Init();
    static void CleanUp();
    static const sRepresentedData* GetDynEQ4WidthRepresentedData();
    static const sRepresentedData* GetDynEQ4ShelfWidthRepresentedData();
    static const sRepresentedData* GetMBCRatioRepresentedData();
    // An index above 5 is traced and gives entry 0. Any thread.
    static sMBCType GetMBCType(UBYTE index);
    // "Unknown" with a trace beyond the three modes. Any thread.
    static QString GetMBCSlopeName(eMBCompSlopeMode mode);

    // Parameter names, over the constant tables of FXParameterNameTables.h; any thread.
    // The name of a sub-type; "Unhandled SubParam" beyond the table (negative values too).
    static const char* GetParameterSubTypeName(eJVFXParameterSubType subType);
    // The type's short name, at most 12 characters, trailing blanks kept.
    static QString GetParameterTypeNameAsQString(eJVFXParameterType type);
    // The technical name: the type name behind a side, channel or band prefix, or the sub-type name.
    static QString GetParameterNameAsQString(sJVFXCCParameter parameter);
    // The on-screen name in a program; a side, channel or band parameter of a type no rule names
    // is traced and called "NYI". The program matters only for the compressors' fourth band.
    static QString GetUIParameterNameAsQString(eJVFXProgramType program, sJVFXCCParameter parameter);
    // Whether the parameter's value is shown beside its name.
    static bool IsUIParameterValueVisible(sJVFXCCParameter parameter);
};
