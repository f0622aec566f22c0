// One seed names a run. Actions, faults, typed texts and answers each draw
// from a stream of their own split off the seed, so a new kind of fault
// does not reshuffle the actions an old seed makes.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <random>

class CampaignStreams {
public:
    enum Stream { Actions, Faults, Texts, Answers, Timing, kStreams };

    explicit CampaignStreams(std::uint64_t seed);

    std::uint64_t seed() const { return seed_; }
    // A number in [0, n); 0 when n <= 0.
    int below(Stream s, int n);
    // A number in [lo, hi].
    double uniform(Stream s, double lo, double hi);
    bool chance(Stream s, double p);
    // One entry of a list; empty when the list is.
    QString pick(Stream s, const QStringList& from);

    // The texts typed into fields: hostile ones (decimal commas, signs,
    // exponents, full-width digits, blanks, 30 digits) and, for a field
    // with a range, its limits, one past each and plain values inside.
    QString typedText(double low, double high, int decimals);

private:
    std::uint64_t seed_;
    std::mt19937_64 streams_[kStreams];
};
