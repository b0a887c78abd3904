// The published vocabulary of the request paths, generated from one table of path forms and the
// strip-word sets they run over. Built on first use, so no order of static initialisation can hand
// out an empty list; read-only afterwards, from any thread.
#include "StageBox/Core/CustomController/ConfigManagerQRM.h"

namespace CustomController
{
namespace
{
constexpr const char* kS12[] = {"aux", "dca", "fx", "fxret", "grp", "ip", "main", "mtx", "staux", "stfx", "stgrp",
                                "stmtx"};
constexpr const char* kS8[] = {"aux", "grp", "ip", "main", "mtx", "staux", "stgrp", "stmtx"};
constexpr const char* kS7[] = {"aux", "grp", "main", "mtx", "staux", "stgrp", "stmtx"};

struct sStripSet
{
    const char* const* mWords;
    size_t mCount;
};

constexpr sStripSet kNone{nullptr, 0};
constexpr sStripSet S12{kS12, sizeof(kS12) / sizeof(kS12[0])};
constexpr sStripSet S8{kS8, sizeof(kS8) / sizeof(kS8[0])};
constexpr sStripSet S7{kS7, sizeof(kS7) / sizeof(kS7[0])};
static_assert(S12.mCount == 12 && S8.mCount == 8 && S7.mCount == 7, "the three strip-word sets");

// One path form: head, an outer strip word s, middle, an inner strip word t, tail. A form without
// a set contributes one pattern; for two sets, s is the outer loop.
struct sPatternForm
{
    const char* mHead;
    sStripSet mOuter;
    const char* mMiddle;
    sStripSet mInner;
    const char* mTail;
};

#define NUMBER "\\d+"

constexpr sPatternForm kForms[] = {
    {"ammchactive/" NUMBER, kNone, "", kNone, ""},
    {"amminout/" NUMBER, kNone, "", kNone, ""},
    {"custmidi", kNone, "", kNone, ""},
    {"faderonoff/", S12, "/" NUMBER, kNone, ""},
    {"faderstart/", S12, "/" NUMBER, kNone, ""},
    {"grmeter/comp/", S8, "/" NUMBER, kNone, ""},
    {"grmeter/gate/", S8, "/" NUMBER, kNone, ""},
    {"leveldown/", S12, "/" NUMBER, kNone, ""},
    {"levelup/", S12, "/" NUMBER, kNone, ""},
    {"mainlevel/", S12, "/" NUMBER, kNone, ""},
    {"meter/ /fx/" NUMBER, kNone, "", kNone, ""},
    {"meter/ /fxret/" NUMBER, kNone, "", kNone, ""},
    {"meter/ /mon/" NUMBER, kNone, "", kNone, ""},
    {"meter/ /stfx/" NUMBER, kNone, "", kNone, ""},
    {"meter/postcomp/", S8, "/" NUMBER, kNone, ""},
    {"meter/postdelay/ip/" NUMBER, kNone, "", kNone, ""},
    {"meter/postfad/", S7, "/" NUMBER, kNone, ""},
    {"meter/postgeq/", S7, "/" NUMBER, kNone, ""},
    {"meter/postins/", S7, "/" NUMBER, kNone, ""},
    {"meter/postpeq/", S8, "/" NUMBER, kNone, ""},
    {"meter/postpre/", S8, "/" NUMBER, kNone, ""},
    {"mute/", S12, "/" NUMBER, kNone, ""},
    {"mutegrp/" NUMBER, kNone, "", kNone, ""},
    {"outputBal/", S12, "/" NUMBER, kNone, ""},
    {"pafl/", S12, "/" NUMBER "/" NUMBER, kNone, ""},
    {"paflclear/" NUMBER, kNone, "", kNone, ""},
    {"pan/mainlevel/", S12, "/" NUMBER, kNone, ""},
    {"pan/sendlevel/", S12, "/" NUMBER "/", S12, "/" NUMBER},
    {"scenerecall", kNone, "", kNone, ""},
    {"sendlevel/", S12, "/" NUMBER "/", S12, "/" NUMBER},
    {"sendleveldown/", S12, "/" NUMBER "/", S12, "/" NUMBER},
    {"sendlevelup/", S12, "/" NUMBER "/", S12, "/" NUMBER},
    {"sendonoff/", S12, "/" NUMBER "/", S12, "/" NUMBER},
    {"sourcesel/" NUMBER, kNone, "", kNone, ""},
    {"talkbackassign/", S12, "/" NUMBER, kNone, ""},
    {"taptempo/" NUMBER "/global/lefths", kNone, "", kNone, ""},
    {"taptempo/" NUMBER "/global/righths", kNone, "", kNone, ""},
    {"taptempo/" NUMBER "/local/lefths", kNone, "", kNone, ""},
    {"taptempo/" NUMBER "/local/righths", kNone, "", kNone, ""},
};

#undef NUMBER

constexpr size_t CountPatterns()
{
    size_t count = 0;
    for (const sPatternForm& form : kForms)
    {
        const size_t outer = form.mOuter.mCount == 0 ? 1 : form.mOuter.mCount;
        count += outer * (form.mInner.mCount == 0 ? 1 : form.mInner.mCount);
    }
    return count;
}
static_assert(CountPatterns() == 917, "the published vocabulary has 917 patterns");

// Appends head + each word of set + rest, or head + rest for a form without a set.
void Expand(std::vector<std::string>& patterns, const std::string& head, const sStripSet& set,
            const std::string& rest)
{
    if (set.mCount == 0)
    {
        patterns.push_back(head + rest);
        return;
    }
    for (size_t i = 0; i < set.mCount; ++i)
    {
        patterns.push_back(head + set.mWords[i] + rest);
    }
}

std::vector<std::string> BuildPatterns()
{
    std::vector<std::string> patterns;
    patterns.reserve(CountPatterns());
    for (const sPatternForm& form : kForms)
    {
        if (form.mInner.mCount == 0)
        {
            Expand(patterns, form.mHead, form.mOuter, std::string(form.mMiddle) + form.mTail);
            continue;
        }
        for (size_t i = 0; i < form.mOuter.mCount; ++i)
        {
            Expand(patterns, std::string(form.mHead) + form.mOuter.mWords[i] + form.mMiddle, form.mInner, form.mTail);
        }
    }
    return patterns;
}
} // namespace

const std::vector<std::string>& cConfigManagerQRM::AllObjectRequestRegExpStrs()
{
    static const std::vector<std::string> patterns = BuildPatterns();
    return patterns;
}
} // namespace CustomController
