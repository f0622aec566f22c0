#include "NucCheckVerdict.h"

#include <QtGlobal>

#include <cmath>

namespace {

struct Look {
    const char* text;
    const char* style;
};

const Look kLooks[] = {
    {QT_TRANSLATE_NOOP("QNUCDlg", "Unknown"), "color:#F5F5F5"},
    {QT_TRANSLATE_NOOP("QNUCDlg", "Qualified"), "color:green"},
    {QT_TRANSLATE_NOOP("QNUCDlg", "Unqualified"), "color:red"},
};

}  // namespace

NucCheckVerdict::Verdict NucCheckVerdict::balance(bool ran, int state)
{
    if (!ran) return Unknown;
    return state != 0 ? Qualified : Unqualified;
}

NucCheckVerdict::Verdict NucCheckVerdict::uniformity(bool ran, float threshold, float measured)
{
    if (!ran) return Unknown;
    return threshold > measured ? Qualified : Unqualified;
}

bool NucCheckVerdict::tecCorrected(float threshold, float compensation)
{
    return !(std::fabs(compensation) > threshold);
}

const char* NucCheckVerdict::text(Verdict v)
{
    return kLooks[v].text;
}

const char* NucCheckVerdict::style(Verdict v)
{
    return kLooks[v].style;
}
