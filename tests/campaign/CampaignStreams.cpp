/*
 * Gives each named stream its own 64-bit Mersenne Twister and draws integers, reals, chances, list
 * picks and typed field texts from them. Each twister is seeded by mixing the run's seed with the
 * stream's number. A draw advances only the stream it names, so draws on one stream leave the
 * sequences of the others unchanged.
 */
#include "CampaignStreams.h"

#include <cmath>

namespace {

// splitmix64: a stream's seed from the run's seed and the stream's number,
// well apart for neighbouring seeds.
std::uint64_t split(std::uint64_t seed, std::uint64_t stream)
{
    // Adding (stream + 1) multiples keeps stream 0 from mixing the bare seed.
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL * (stream + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Texts no field should turn into another number.
const char* const kHostile[] = {
    "1,5", "-1", "0.975", " 12", "12 ", "1e3", "\xef\xbc\x90\xef\xbc\x91\xef\xbc\x92" /* ０１２ */, "", "+5", "0",
    "12abc", "-5 7", "1.5", "123456789012345678901234567890", "abc", "0x10", ".", "-", "nan", "inf", "1..2"};

}  // namespace

CampaignStreams::CampaignStreams(std::uint64_t seed) : seed_(seed)
{
    for (int s = 0; s < kStreams; ++s) streams_[s].seed(split(seed, std::uint64_t(s)));
}

int CampaignStreams::below(Stream s, int n)
{
    // Returns without drawing, so an empty range does not advance the stream.
    if (n <= 0) return 0;
    return int(std::uniform_int_distribution<int>(0, n - 1)(streams_[s]));
}

double CampaignStreams::uniform(Stream s, double lo, double hi)
{
    return std::uniform_real_distribution<double>(lo, hi)(streams_[s]);
}

bool CampaignStreams::chance(Stream s, double p)
{
    // The real drawn is never below 0, so p <= 0 never comes true.
    return uniform(s, 0.0, 1.0) < p;
}

QString CampaignStreams::pick(Stream s, const QStringList& from)
{
    return from.isEmpty() ? QString() : from.at(below(s, from.size()));
}

QString CampaignStreams::typedText(double low, double high, int decimals)
{
    // When low >= high there is no range to probe, so only hostile texts (kind 0) are drawn;
    // otherwise each of the four kinds is equally likely.
    const int kinds = low < high ? 4 : 1;
    const int kind = below(Texts, kinds);
    if (kind == 0) return QString::fromUtf8(kHostile[below(Texts, int(sizeof kHostile / sizeof *kHostile))]);
    // Example: decimals 2 gives step 0.01, so the edges of 0..100 print as "0.00", "100.00",
    // "-0.01" and "100.01".
    const double step = decimals > 0 ? std::pow(10.0, -decimals) : 1.0;
    switch (kind) {
        case 1: {  // a limit, or one past it
            const double edges[] = {low, high, low - step, high + step};
            return QString::number(edges[below(Texts, 4)], 'f', decimals);
        }
        case 2:  // one decimal more than the field shows
            return QString::number(uniform(Texts, low, high), 'f', decimals + 1);
        // Kind 3: a plain value inside the range, shown with the field's own decimals.
        default:
            return QString::number(uniform(Texts, low, high), 'f', decimals);
    }
}
