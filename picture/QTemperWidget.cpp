/*
 * Keeps one rule's three temperatures (°C) with its show flags and renders them. setResult stores
 * the key and values, turns the record's per-value shown fields into flags, and hands them to
 * applyShowFlags. That method rewrites each number in the configured unit and hides what the flags
 * or a point rule exclude. result() rebuilds the record from the kept state.
 */
#include "QTemperWidget.h"

#include <QLabel>

#include "QTemperResult.h"
#include "rulekit/TemperValueText.h"
#include "core/ConfigManager.h"

QTemperWidget::QTemperWidget(QWidget* parent) : RuleResultBlock(parent)
{
    setObjectName(QStringLiteral("QTemperWidget"));
    // The captions are short technical marks, the same in every language.
    setCaptions(QStringLiteral("Max"), QStringLiteral("Min"), QStringLiteral("Avg"));
}

void QTemperWidget::setRuleLookup(const RuleLookup* lookup)
{
    lookup_ = lookup;
}

void QTemperWidget::setResult(const RuleTemperResult& r)
{
    setKey(r.key);
    avg_ = r.avg;
    max_ = r.max;
    min_ = r.min;
    RuleShowFlags flags;
    // The valueFields table links each record field, flag member and block slot through member
    // pointers.
    for (const QTemperResult::ValueField& f : QTemperResult::valueFields()) flags.*f.flag = r.*f.shown;
    applyShowFlags(flags);
}

void QTemperWidget::applyShowFlags(const RuleShowFlags& flags)
{
    flags_ = flags;
    const RuleTemperResult kept = result();
    const int unit = ConfigManager::getInstance().getTemperUnitCache();
    const bool point = QTemperResult::isPointRule(lookup_, key(), title());
    bool any = false;
    for (const QTemperResult::ValueField& f : QTemperResult::valueFields()) {
        const bool shown = f.shownWith(flags, point);
        // Every number is rewritten in the current unit, even a hidden one.
        setValueText(f.blockValue, TemperValueNumber(kept.*f.celsius, unit));
        captionLabel(f.blockValue)->setVisible(shown);
        valueLabel(f.blockValue)->setVisible(shown);
        any = any || shown;
    }
    // With no value shown, the whole block hides itself.
    setVisible(any);
}

RuleTemperResult QTemperWidget::result() const
{
    RuleTemperResult r;
    r.title = title();
    r.key = key();
    r.avg = avg_;
    r.max = max_;
    r.min = min_;
    for (const QTemperResult::ValueField& f : QTemperResult::valueFields()) r.*f.shown = flags_.*f.flag;
    return r;
}
