// What the result views of the picture analysis need to know of a rule item
// they show by id: its kind (a point rule shows a single value) and the
// title its row reads; and where the rules lie, which the overlay keeps
// clear of. The picture scene view answers for its rule items.
#pragma once

#include <QRect>
#include <QString>
#include <QVector>
#include <QtGlobal>

class RuleLookup {
public:
    // Kind 1..6 of the rule item with this id; 0 for 0 or an id not known.
    virtual int ruleKind(quint32 id) const = 0;
    // The title a result row shows: "G" (the whole picture) for 0 or an id
    // not known.
    virtual QString ruleTitle(quint32 id) const = 0;
    // The rectangles the rule items take on the screen, in the coordinates
    // of the scene view's widget; none by default.
    virtual QVector<QRect> ruleAreas() const { return {}; }

protected:
    ~RuleLookup() = default;
};
