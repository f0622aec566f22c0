/*
 * Keeps rule records packed at the front of a fixed array. Every operation reads the count through
 * size(), so a stray count never indexes past the array.
 */
#include "PicRuleList.h"

#include <algorithm>
#include <cstring>

int PicRuleList::size() const
{
    return std::clamp<int>(count, 0, kCapacity);
}

void PicRuleList::clear()
{
    std::memset(this, 0, sizeof *this);
}

bool PicRuleList::append(PicRuleRecord* record)
{
    if (isFull()) return false;
    const int n = size();
    record->rule.ruleId = n + 1;
    records[n] = *record;
    count = n + 1;
    return true;
}

void PicRuleList::remove(quint32 key)
{
    int n = size();
    for (int i = 0; i < n; ++i) {
        if (records[i].key != key) continue;
        // Shifts the tail down one slot. Removing index 1 of 4 moves records 2 and 3 to 1 and 2,
        // and the freed last slot is zeroed.
        std::memmove(&records[i], &records[i + 1], size_t(n - i - 1) * sizeof(PicRuleRecord));
        --n;
        std::memset(&records[n], 0, sizeof(PicRuleRecord));
        break;
    }
    count = n;
    // Runs even when no key matched, so the ids are rewritten to 1..count either way.
    for (int i = 0; i < n; ++i) records[i].rule.ruleId = i + 1;
}

PicRuleRecord* PicRuleList::find(quint32 key)
{
    const int n = size();
    for (int i = 0; i < n; ++i)
        if (records[i].key == key) return &records[i];
    return nullptr;
}

const PicRuleRecord* PicRuleList::find(quint32 key) const
{
    return const_cast<PicRuleList*>(this)->find(key);
}
