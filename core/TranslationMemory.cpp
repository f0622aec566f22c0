#include "TranslationMemory.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

namespace {

struct Origin {
    QByteArray context, source, disambiguation;
    int n = -1;
    QString given;  // the text as given, with its placeholders
    // For a text with placeholders: matches it with the arguments filled
    // in; group i is the argument of placeholders_[i].
    std::shared_ptr<QRegularExpression> pattern;
    QStringList placeholders;
};

struct Memory {
    std::mutex mutex;
    QHash<QString, Origin> byText;  // text given -> where it came from
    std::vector<QString> withArgs;  // the texts given that hold placeholders
};

Memory& memory()
{
    static Memory m;
    return m;
}

const QRegularExpression& placeholder()
{
    static const QRegularExpression re(QStringLiteral("%(\\d{1,2})"));
    return re;
}

// A pattern for given with its placeholders as groups.
void buildPattern(Origin& o)
{
    QString re = QStringLiteral("^");
    int from = 0;
    QRegularExpressionMatchIterator it = placeholder().globalMatch(o.given);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        re += QRegularExpression::escape(o.given.mid(from, m.capturedStart() - from));
        const QString name = m.captured(1);
        const int seen = o.placeholders.indexOf(name);
        if (seen >= 0) {
            re += QStringLiteral("\\%1").arg(seen + 1);
        } else {
            o.placeholders << name;
            re += QStringLiteral("(.*?)");
        }
        from = m.capturedEnd();
    }
    re += QRegularExpression::escape(o.given.mid(from)) + QStringLiteral("$");
    o.pattern = std::make_shared<QRegularExpression>(re, QRegularExpression::DotMatchesEverythingOption);
}

QString translateAgain(const Origin& o)
{
    return QCoreApplication::translate(o.context.constData(), o.source.constData(),
                                       o.disambiguation.isEmpty() ? nullptr : o.disambiguation.constData(), o.n);
}

// One piece of shown text; false when it is not known.
bool retranslatePiece(const QString& piece, QString* out)
{
    Origin found;
    QStringList args;
    {
        Memory& m = memory();
        std::lock_guard<std::mutex> lock(m.mutex);
        const auto exact = m.byText.constFind(piece);
        if (exact != m.byText.cend()) {
            found = *exact;
        } else {
            // The text with the most of its own words wins.
            int best = -1;
            for (const QString& given : m.withArgs) {
                const Origin& o = m.byText[given];
                const QRegularExpressionMatch match = o.pattern->match(piece);
                if (!match.hasMatch() || given.size() <= best) continue;
                best = given.size();
                found = o;
                args.clear();
                for (int i = 1; i <= o.placeholders.size(); ++i) args << match.captured(i);
            }
            if (best < 0) return false;
        }
    }
    // Outside the lock: translating comes back through translate().
    const QString again = translateAgain(found);
    if (args.isEmpty()) {
        *out = again;
        return true;
    }
    QString filled;
    int from = 0;
    QRegularExpressionMatchIterator it = placeholder().globalMatch(again);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        filled += again.mid(from, m.capturedStart() - from);
        const int index = found.placeholders.indexOf(m.captured(1));
        filled += index >= 0 ? args.at(index) : m.captured(0);
        from = m.capturedEnd();
    }
    *out = filled + again.mid(from);
    return true;
}

}  // namespace

TranslationMemory::TranslationMemory(QObject* parent) : QTranslator(parent) {}

QString TranslationMemory::translate(const char* context, const char* sourceText, const char* disambiguation,
                                     int n) const
{
    const QString given = QTranslator::translate(context, sourceText, disambiguation, n);
    if (given.isEmpty() || !context || !sourceText) return given;
    Memory& m = memory();
    std::lock_guard<std::mutex> lock(m.mutex);
    if (m.byText.contains(given)) return given;
    Origin o;
    o.context = context;
    o.source = sourceText;
    o.disambiguation = disambiguation;
    o.n = n;
    o.given = given;
    if (placeholder().match(given).hasMatch()) {
        // A text that is little more than its arguments would match anything.
        if (QString(given).remove(placeholder()).trimmed().size() < 2) return given;
        buildPattern(o);
        m.withArgs.push_back(given);
    }
    m.byText.insert(given, o);
    return given;
}

bool TranslationMemory::isEmpty() const
{
    return QTranslator::isEmpty();
}

QString TranslationMemory::retranslate(const QString& shown)
{
    QString out;
    if (retranslatePiece(shown, &out)) return out;
    // Texts put together line by line.
    QStringList lines = shown.split(QLatin1Char('\n'));
    if (lines.size() < 2) return shown;
    for (QString& line : lines)
        if (retranslatePiece(line, &out)) line = out;
    return lines.join(QLatin1Char('\n'));
}

void TranslationMemory::clear()
{
    Memory& m = memory();
    std::lock_guard<std::mutex> lock(m.mutex);
    m.byText.clear();
    m.withArgs.clear();
}
