/*
 * Fills the rule temperature table from rule results. Each result finds or appends its row by rule
 * key, and the row takes the title and three value cells. The kValueColumns table of member
 * pointers lets max, min and avg share one loop. A good reading writes converted text and keeps
 * the Celsius value in the cell; a failed one writes "N/A" and keeps nothing. Both paths pass
 * their reason, or an empty one, to the row's unread prompt. Header texts are set at construction
 * and again on each language change.
 */
#include "QVideoTemperResult.h"

#include <QEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/AppHelpers.h"
#include "core/dialogs/UiPrompts.h"
#include "rulekit/TemperValueText.h"

namespace {

// The three value columns with the record's value and show flag of each.
struct ValueColumn {
    RuleResultTable::Column column;
    float RuleTemperResult::*value;
    bool RuleTemperResult::*shown;
};

const ValueColumn kValueColumns[] = {
    {RuleResultTable::MaxColumn, &RuleTemperResult::max, &RuleTemperResult::showMax},
    {RuleResultTable::MinColumn, &RuleTemperResult::min, &RuleTemperResult::showMin},
    {RuleResultTable::AvgColumn, &RuleTemperResult::avg, &RuleTemperResult::showAvg},
};

}  // namespace

QVideoTemperResult::QVideoTemperResult(QWidget* parent) : RuleResultTable(parent)
{
    setObjectName(QStringLiteral("QVideoTemperResult"));
    resize(472, 328);
    // The side panel is narrow: the table takes its whole width.
    mainLayout()->setContentsMargins(0, 0, 0, 0);
    retranslate();
}

void QVideoTemperResult::showResult(const RuleTemperResult& result)
{
    // The unit is read once per result, so a row follows the unit that is current when its result
    // arrives.
    const int unit = GetTemperUnit();
    const int row = findOrAppendRow(result.key, result.title);
    setRowTitle(row, result.title);
    // One pass per entry of kValueColumns, in table order: max, min, avg.
    for (const ValueColumn& c : kValueColumns) {
        const float celsius = result.*c.value;
        // The Celsius value is stored even when the show flag hides the text, so the cell keeps
        // the reading behind an empty text.
        setValueCell(row, c.column, result.*c.shown ? TemperValueText(celsius, unit) : QString(), celsius);
    }
    // The empty reason takes away any reason an earlier failed reading left in this row.
    UiPrompts::instance().unreadInPlace(table(), row, QString());
}

void QVideoTemperResult::showResultUnavailable(const RuleTemperResult& result, const QString& why)
{
    const int row = findOrAppendRow(result.key, result.title);
    setRowTitle(row, result.title);
    for (const ValueColumn& c : kValueColumns)
        setValueCell(row, c.column, result.*c.shown ? tr("N/A") : QString(), QVariant());
    UiPrompts::instance().unreadInPlace(table(), row, why);
}

void QVideoTemperResult::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    RuleResultTable::changeEvent(event);
}

void QVideoTemperResult::retranslate()
{
    setWindowTitle(tr("QVideoTemperResult"));
    setHeaderTexts(tr("Name"), tr("Max"), tr("Min"), tr("Avg"));
}
