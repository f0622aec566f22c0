/*
 * Fills the live temperature overlay with rule results. Both result paths go through prepareBlock,
 * which refreshes the unit label, finds or creates the rule's block and gives it the title.
 * createBlock is how this overlay makes its blocks, and each one is a QVideoTemperWidget;
 * temperWidget's cast depends on that. The kBlockValues table of member pointers drives the three
 * values, and a value whose show flag is unset gets "-".
 */
#include "QVideoTemperShow.h"

#include <QEvent>
#include <QLabel>

#include "QVideoTemperWidget.h"
#include "core/AppHelpers.h"
#include "core/dialogs/UiPrompts.h"
#include "rulekit/TemperValueText.h"

namespace {

// The block's three values with the record's value and show flag of each.
struct BlockValue {
    RuleResultBlock::Value value;
    float RuleTemperResult::*celsius;
    bool RuleTemperResult::*shown;
};

const BlockValue kBlockValues[] = {
    {RuleResultBlock::MaxValue, &RuleTemperResult::max, &RuleTemperResult::showMax},
    {RuleResultBlock::MinValue, &RuleTemperResult::min, &RuleTemperResult::showMin},
    {RuleResultBlock::AvgValue, &RuleTemperResult::avg, &RuleTemperResult::showAvg},
};

const QString kNotShown = QStringLiteral("-");

}  // namespace

QVideoTemperShow::QVideoTemperShow(QWidget* parent) : RuleResultOverlay(parent)
{
    setObjectName(QStringLiteral("QVideoTemperShow"));
    retranslate();
}

QVideoTemperWidget* QVideoTemperShow::temperWidget(quint32 key) const
{
    // The cast is sound only because createBlock makes every block. A key with no block gives
    // null, and static_cast keeps null as null.
    return static_cast<QVideoTemperWidget*>(block(key));
}

void QVideoTemperShow::showResult(const RuleTemperResult& result)
{
    RuleResultBlock* b = prepareBlock(result);
    if (!b) return;
    // The unit is read per result, so a unit change reaches the numbers on the next refresh tick.
    const int unit = GetTemperUnit();
    for (const BlockValue& v : kBlockValues)
        b->setValueText(v.value, result.*v.shown ? TemperValueNumber(result.*v.celsius, unit) : kNotShown);
    // -1 stands for the row because a block has no rows. The empty reason takes away one left by
    // an earlier failed reading.
    UiPrompts::instance().unreadInPlace(b, -1, QString());
}

void QVideoTemperShow::showResultUnavailable(const RuleTemperResult& result, const QString& why)
{
    RuleResultBlock* b = prepareBlock(result);
    if (!b) return;
    for (const BlockValue& v : kBlockValues) b->setValueText(v.value, result.*v.shown ? tr("N/A") : kNotShown);
    UiPrompts::instance().unreadInPlace(b, -1, why);
}

RuleResultBlock* QVideoTemperShow::prepareBlock(const RuleTemperResult& result)
{
    // Without a parent there is nothing to place a block on. Both callers then return and drop the
    // result.
    if (!parentWidget()) return nullptr;
    // The unit label is set again on every result, so it stays in step with the configured unit.
    unitLabel()->setText(GetTemperUnitSymbolEx());
    RuleResultBlock* b = findOrCreateBlock(result.key);
    b->setTitle(result.title);
    return b;
}

RuleResultBlock* QVideoTemperShow::createBlock(QWidget* parent)
{
    return new QVideoTemperWidget(parent);
}

void QVideoTemperShow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    RuleResultOverlay::changeEvent(event);
}

void QVideoTemperShow::retranslate()
{
    setWindowTitle(tr("QVideoTemperShow"));
}
