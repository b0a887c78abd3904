#pragma once

// The registrations that RegisterTouchScreenMetaTypes cannot make yet because
// the tree lacks what they name, in the order it will make them, each with why
// it waits and what the tests look for in the sources to see that it still
// does. The work that builds the missing type moves its row into the function.
// Read by the registration's tests, which check that none of these is
// registered and that none of the awaited declarations exists. Plain constant
// data; any thread.
#include <cstddef>

enum class eQmlRegistrationKind
{
    SINGLETON,
    ENUM_ONLY,
    CREATABLE,
    UNCREATABLE,
    EXTENDED_UNCREATABLE,
    // A name for queued signals, QVariant and properties: no URI, no reason.
    META_TYPE,
};

struct sPendingQmlRegistration
{
    const char* mUri;
    int mMajor;
    int mMinor;
    const char* mName;
    eQmlRegistrationKind mKind;
    // The C++ type behind the name, as the registration will spell it.
    const char* mClass;
    const char* mReason;
    // The extension class of an extended uncreatable type, else empty.
    const char* mExtension;
    // Why it is not made yet.
    const char* mWhyPending;
    // The declaration whose absence keeps it here, as the sources would spell it.
    const char* mAwaitedDeclaration;
};

inline constexpr sPendingQmlRegistration kPendingQmlRegistrations[] = {
    // The types that queued signals, QVariant and properties carry, by name.
    {"", 1, 0, "nCompressor::eAmplifier76Ratio", eQmlRegistrationKind::META_TYPE, "nCompressor::eAmplifier76Ratio",
        "", "", "The engine's compressor keeps the Amplifier 76 ratio as a plain stored number; the enumeration comes "
        "with the compressor page's ratio buttons.",
        "enum eAmplifier76Ratio"},

    // "Trelon": the touch screen's own types, then its enumerations.
    {"Trelon", 1, 0, "ValueDisplayEnums", eQmlRegistrationKind::ENUM_ONLY, "nQmlValueDisplay",
        "ValueDisplay enums only", "",
        "No part of the system defines the value display's indicator types: only their count (2) is known.",
        "namespace nQmlValueDisplay"},
    {"Trelon", 1, 0, "Compressor", eQmlRegistrationKind::ENUM_ONLY, "nCompressor", "Compressor Enum definitions only",
        "", "The engine's nCompressor names its models MANUAL_PEAK to BUS, not the COMP_MANUAL_PEAK to COMP_BUS that "
        "pages read, and has no Amplifier 76 ratio enumeration; registered as it is, a page's Compressor.COMP_OPTO "
        "would be undefined.",
        "enum eAmplifier76Ratio"},
};

inline constexpr std::size_t kPendingQmlRegistrationCount =
    sizeof(kPendingQmlRegistrations) / sizeof(kPendingQmlRegistrations[0]);
