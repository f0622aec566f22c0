// The program's translator, which remembers where each text it gave came
// from (context, source), so that a text already on the screen can be told
// again in the language switched to: a toast shown just before the switch
// would otherwise stay in the old language until it hides.
//
// The memory is process-wide and survives loading another catalogue into
// the translator. Threads: any (tr() runs on workers too); guarded.
#pragma once

#include <QString>
#include <QTranslator>

class TranslationMemory : public QTranslator {
public:
    explicit TranslationMemory(QObject* parent = nullptr);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override;

    // shown, a text given in an earlier language (whole, or line by line,
    // with its %1.. arguments filled in), in the language installed now;
    // the parts it does not know stay as they are.
    static QString retranslate(const QString& shown);
    // Forgets every text (tests).
    static void clear();
};
