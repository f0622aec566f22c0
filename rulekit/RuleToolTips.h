// The tooltips of the rule tool buttons, alike in the live video's rule
// toolbar and in the picture page's tool bar: what each button draws or
// does, in the user's language. Read them again on a language change.
#pragma once

#include <QCoreApplication>
#include <QString>

class RuleToolTips {
    Q_DECLARE_TR_FUNCTIONS(RuleToolTips)

public:
    // The tool that draws rules of the item kind (RuleItem::Kind, point to
    // polygon); empty for any other kind.
    static QString forKind(int kind);
    // The button that deletes every rule.
    static QString clearRules();
};
