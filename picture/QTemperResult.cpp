/*
 * Fills the rule temperature table of the picture analysis window, on top of the rows, keys and
 * value cells that RuleResultTable provides. addResult and addPictureResult append rows, and
 * changeResult finds a row by its key. Every value goes through setValue, which hands setValueCell
 * the text together with the Celsius number; keptValue later reads that number back from the
 * cell's kDataRole. valueFields drives all three per-value loops, so setShowFlags and getResults
 * work from the kept numbers rather than the shown text.
 */
#include "QTemperResult.h"

#include <QEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "RuleLookup.h"
#include "rulekit/TemperValueText.h"
#include "core/ConfigManager.h"
#include "core/ThermalImageData.h"

namespace {

const QString kNotShown = QStringLiteral("-");

// A point rule item's kind (item data key 1).
constexpr int kPointKind = 1;

int showUnit()
{
    return ConfigManager::getInstance().getTemperUnitCache();
}

}  // namespace

const std::array<QTemperResult::ValueField, 3>& QTemperResult::valueFields()
{
    // Built once, on the first call; the average is the only value marked pointShows.
    static const std::array<ValueField, 3> fields = {{
        {MaxColumn, RuleResultBlock::MaxValue, &RuleTemperResult::max, &RuleTemperResult::showMax,
         &RuleShowFlags::showMax, false},
        {MinColumn, RuleResultBlock::MinValue, &RuleTemperResult::min, &RuleTemperResult::showMin,
         &RuleShowFlags::showMin, false},
        {AvgColumn, RuleResultBlock::AvgValue, &RuleTemperResult::avg, &RuleTemperResult::showAvg,
         &RuleShowFlags::showAvg, true},
    }};
    return fields;
}

// With no item kind known, "P3" is a point rule while "Po2" and "L1" are not. A known kind other
// than 1 is never a point rule, whatever the title; a null lookup always falls back to the title.
bool QTemperResult::isPointRule(const RuleLookup* lookup, quint32 key, const QString& title)
{
    if (key == 0) return false;
    const int kind = lookup ? lookup->ruleKind(key) : 0;
    if (kind != 0) return kind == kPointKind;
    // No item to ask: the scene view names point rules "P<n>" and polygons "Po...".
    return title.startsWith(QLatin1Char('P')) && !title.startsWith(QLatin1String("Po"));
}

bool QTemperResult::pictureResult(const RuleShowFlags& flags, RuleTemperResult* out)
{
    HM_RuleTemper whole{};
    // A nonzero return means the picture gave no hot and cold values; out is then left untouched.
    if (ThermalImageData::getInstance().getHotColdTemper(&whole) != 0) return false;
    out->title = QStringLiteral("G");
    out->avg = whole.average;
    out->max = whole.maximum;
    out->min = whole.minimum;
    out->key = 0;
    out->showMin = flags.showMin;
    out->showAvg = flags.showAvg;
    out->showMax = flags.showMax;
    return true;
}

QTemperResult::QTemperResult(QWidget* parent) : RuleResultTable(parent)
{
    setObjectName(QStringLiteral("QTemperResult"));
    resize(472, 328);
    // The table takes the panel's height: its rows show while there is room.
    mainLayout()->setStretchFactor(table(), 1);
    retranslate();
    // Sized for the widest value in any unit, so a later change of unit does not make the columns
    // reflow.
    setValueTextWidth(TemperValueTextWidthOfAnyUnit(table()->fontMetrics()));
}

void QTemperResult::setRuleLookup(const RuleLookup* lookup)
{
    lookup_ = lookup;
}

void QTemperResult::addResult(const RuleTemperResult& r)
{
    setValues(appendRow(r.key, r.title), r);
}

bool QTemperResult::addPictureResult(const RuleShowFlags& flags)
{
    RuleTemperResult whole;
    if (!pictureResult(flags, &whole)) return false;
    addResult(whole);
    return true;
}

void QTemperResult::changeResult(const RuleTemperResult& r)
{
    const int row = findRow(r.key);
    if (row >= 0) setValues(row, r);
}

void QTemperResult::setShowFlags(const RuleShowFlags& flags)
{
    const int unit = showUnit();
    // The columns hold the widest value of any unit, measured in the
    // table's polished font: a unit change rewrites the values and leaves
    // the table, and the picture beside it, as wide as they were.
    table()->ensurePolished();
    setValueTextWidth(TemperValueTextWidthOfAnyUnit(table()->fontMetrics()));
    for (int row = 0; row < table()->rowCount(); ++row) {
        // Tested per row at each call, so a rule whose kind the lookup learns later is judged
        // anew.
        const bool point = isPointRule(lookup_, rowKey(row), rowTitle(row));
        for (const ValueField& f : valueFields())
            setValue(row, f.column, keptValue(row, f.column), f.shownWith(flags, point), unit);
    }
}

void QTemperResult::getResults(QVector<RuleTemperResult>& out) const
{
    for (int row = 0; row < table()->rowCount(); ++row) {
        RuleTemperResult r;
        r.title = rowTitle(row);
        for (const ValueField& f : valueFields()) {
            r.*f.celsius = keptValue(row, f.column);
            // Read from the kept numbers, so a cell that shows "-" still yields its value.
            r.*f.shown = true;
        }
        out.append(r);
    }
}

void QTemperResult::clearResults()
{
    table()->setRowCount(0);
}

void QTemperResult::setValues(int row, const RuleTemperResult& r)
{
    const int unit = showUnit();
    for (const ValueField& f : valueFields()) setValue(row, f.column, r.*f.celsius, r.*f.shown, unit);
}

void QTemperResult::setValue(int row, Column column, float celsius, bool shown, int unit)
{
    // Writing 36.5 with shown false puts "-" in the cell but keeps 36.5, which a later
    // setShowFlags can show again.
    setValueCell(row, column, shown ? TemperValueText(celsius, unit) : kNotShown, celsius);
}

float QTemperResult::keptValue(int row, Column column) const
{
    const QTableWidgetItem* item = table()->item(row, column);
    // An empty cell reads as 0.
    return item ? item->data(kDataRole).toFloat() : 0.0f;
}

void QTemperResult::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    RuleResultTable::changeEvent(event);
}

void QTemperResult::retranslate()
{
    setWindowTitle(tr("QTemperResult"));
    setHeaderTexts(tr("Name"), tr("Max"), tr("Min"), tr("Avg"));
}
