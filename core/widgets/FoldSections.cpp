/*
 * Keeps an ordered list of header / page pairs and decides which pages are visible. Sections are
 * only appended, so the index returned by add() stays valid. setOpen() is the single path that
 * opens a section. For a group section it first hides every other non-solo page, then shows or
 * hides the requested one. setArrow() keeps each header's icons and its open flag in step with
 * that.
 */
#include "FoldSections.h"

#include <QWidget>

#include "QIconTextRBtn.h"

namespace {

// Icon sets of a header: normal, hover, pressed, disabled.
const QStringList& closedArrows()
{
    // Built once on the first call and returned by reference, so every header shares the same
    // list.
    static const QStringList arrows = {
        QStringLiteral("url(:/Resource/Skin/downArrow_n.png);"), QStringLiteral("url(:/Resource/Skin/downArrow_s.png);"),
        QStringLiteral("url(:/Resource/Skin/downArrow_s.png);"), QStringLiteral("url(:/Resource/Skin/downArrow_n.png);")};
    return arrows;
}

const QStringList& openArrows()
{
    static const QStringList arrows = {
        QStringLiteral("url(:/Resource/Skin/upArrow_n.png);"), QStringLiteral("url(:/Resource/Skin/upArrow_s.png);"),
        QStringLiteral("url(:/Resource/Skin/upArrow_s.png);"), QStringLiteral("url(:/Resource/Skin/upArrow_n.png);")};
    return arrows;
}

constexpr int kHeaderWidth = 254;
constexpr int kHeaderHeight = 32;

}  // namespace

QIconTextRBtn* FoldSections::makeHeader(QWidget* parent)
{
    auto* header = new QIconTextRBtn(parent);
    header->setObjectName(QStringLiteral("IconTextRBtn"));
    header->setIconList(closedArrows());
    header->setBtnState(QIconTextRBtn::NormalState);
    header->setFixedSize(kHeaderWidth, kHeaderHeight);
    return header;
}

int FoldSections::add(QIconTextRBtn* header, QWidget* page, bool solo)
{
    // A new section starts with its open flag false, whatever the page's current visibility is.
    sections_.append(Section{header, page, solo, false});
    return sections_.size() - 1;
}

void FoldSections::setArrow(int section, bool open)
{
    // Uses unchecked indexing, so section must be an index that add() returned.
    Section& s = sections_[section];
    s.header->setIconList(open ? openArrows() : closedArrows());
    s.header->setBtnState(QIconTextRBtn::NormalState);
    s.open = open;
}

bool FoldSections::toggle(int section)
{
    // Reads the page's hidden state rather than the open flag, so a page hidden by other code
    // counts as closed and gets opened.
    const bool open = sections_.at(section).page->isHidden();
    setOpen(section, open);
    return open;
}

void FoldSections::setOpen(int section, bool open)
{
    // The rest of the group closes first, so a page that hands something
    // back when it hides (the live rule tools, the live video) does so
    // before the opened page takes it.
    if (!sections_.at(section).solo) {
        // This loop also runs when a group section is being closed, so closing one group section
        // hides the whole group.
        for (int s = 0; s < sections_.size(); ++s) {
            if (s == section || sections_.at(s).solo) continue;
            sections_[s].page->hide();
            setArrow(s, false);
        }
    }
    // A solo section skips the loop above and changes only its own page and arrow.
    sections_[section].page->setVisible(open);
    setArrow(section, open);
}

void FoldSections::closeGroup()
{
    for (int s = 0; s < sections_.size(); ++s) {
        // Solo sections keep their state; only group members are hidden and get closed arrows.
        if (sections_.at(s).solo) continue;
        sections_[s].page->hide();
        setArrow(s, false);
    }
}
