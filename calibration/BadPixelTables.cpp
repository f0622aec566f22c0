#include "BadPixelTables.h"

#include <QFont>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <utility>

#include "camsdk.h"
#include "core/CameraRefusal.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/dialogs/UiPrompts.h"

namespace {

using Kind = BadPixelLists::Kind;

constexpr int kToastSuccess = 0;
constexpr int kToastFailure = 1;
constexpr int kToastMs = 2000;

// What differs between the pixel and the column side.
struct KindTexts {
    const char* deleteAllQuestion;
    const char* readFailure;
    const char* what;      // what a failed read could not read
    const char* readCall;  // the camera call that reads the list
};

const KindTexts kTexts[BadPixelLists::kKinds] = {
    {QT_TRANSLATE_NOOP("BadPixelTables", "Are you sure you want to delete all bad point markers?"),
     QT_TRANSLATE_NOOP("BadPixelTables", "Failed to get Bad Pixels"),
     QT_TRANSLATE_NOOP("BadPixelTables", "The bad pixels"), "GetBadPixels"},
    {QT_TRANSLATE_NOOP("BadPixelTables", "Are you sure you want to delete all bad column markers?"),
     QT_TRANSLATE_NOOP("BadPixelTables", "Failed to get Bad Columns"),
     QT_TRANSLATE_NOOP("BadPixelTables", "The bad columns"), "GetBadPixelCols"},
};

QTableWidgetItem* centredItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

}  // namespace

BadPixelTables::BadPixelTables(QWidget* page, Owner* owner, QTableWidget* const (&tables)[BadPixelLists::kKinds],
                               QLoadingMsgDlg* busy, int firstRow)
    : QObject(page), page_(page), owner_(owner), tables_{tables[0], tables[1]}, busy_(busy), lists_(firstRow)
{
}

// ---- Rows and entries --------------------------------------------------------

void BadPixelTables::appendRow(Kind kind, int index)
{
    QTableWidget* table = tables_[kind];
    const int row = lists_.rowOf(index);
    table->setRowCount(row + 1);
    table->setItem(row, 0, centredItem(QString::number(index + 1)));
    table->setItem(row, 1, centredItem(lists_.text(kind, index)));
    auto* button = new QPushButton(table);  // owned by the table's cell
    button->setObjectName(QStringLiteral("delBtnStyle"));
    button->setFocusPolicy(Qt::NoFocus);
    owner_->rowButtonMade(kind, button);
    table->setCellWidget(row, kButtonColumn, button);
}

void BadPixelTables::renumberFrom(Kind kind, int index)
{
    for (int i = index; i < lists_.count(kind); ++i)
        tables_[kind]->setItem(lists_.rowOf(i), 0, centredItem(QString::number(i + 1)));
}

int BadPixelTables::add(Kind kind, int x, int y)
{
    // The camera takes no more; a row it would never hold is not shown.
    if (kind == BadPixelLists::Pixels && lists_.count(kind) >= BadPixelLists::kMaxWritten) {
        notice(tr("The movement can only set and save 256 bad points at most"));
        return -1;
    }
    unsent_[kind] = true;
    const int index = addEntry(kind, x, y);
    if (keepUnsent_) showUnsent(kind, index, true);
    return index;
}

int BadPixelTables::addEntry(Kind kind, int x, int y)
{
    const int index = kind == BadPixelLists::Pixels ? lists_.addPixel(x, y) : lists_.addCol(x);
    appendRow(kind, index);
    owner_->entryAdded(kind, index);
    return index;
}

bool BadPixelTables::remove(Kind kind, int index)
{
    if (index < 0 || index >= lists_.count(kind)) return false;
    unsent_[kind] = true;
    owner_->entryRemoved(kind, index);
    lists_.remove(kind, index);
    tables_[kind]->removeRow(lists_.rowOf(index));
    renumberFrom(kind, index);
    tables_[kind]->clearSelection();
    return true;
}

void BadPixelTables::clear(Kind kind)
{
    unsent_[kind] = lists_.count(kind) > 0 || unsent_[kind];
    owner_->entriesCleared(kind);
    lists_.clear(kind);
    tables_[kind]->setRowCount(lists_.rowOf(0));
    tables_[kind]->clearSelection();
}

void BadPixelTables::take(Kind kind, const BadPixelLists& read)
{
    clear(kind);
    for (int i = 0; i < read.count(kind); ++i) {
        if (kind == BadPixelLists::Pixels)
            addEntry(kind, read.pixel(i).x(), read.pixel(i).y());
        else
            addEntry(kind, read.col(i), 0);
    }
    // The table is the camera's list now.
    unsent_[kind] = false;
}

void BadPixelTables::putBackKept(Kind kind)
{
    for (int i = 0; i < kept_.count(kind); ++i) {
        const bool pixel = kind == BadPixelLists::Pixels;
        const int x = pixel ? kept_.pixel(i).x() : kept_.col(i);
        const int y = pixel ? kept_.pixel(i).y() : 0;
        if ((pixel ? lists_.findPixel(x, y) : lists_.findCol(x)) >= 0) continue;
        showUnsent(kind, addEntry(kind, x, y), true);
        unsent_[kind] = true;
    }
    kept_.clear(kind);
}

void BadPixelTables::showUnsent(Kind kind, int index, bool unsent)
{
    QTableWidgetItem* item = tables_[kind]->item(lists_.rowOf(index), 1);
    if (!item) return;
    item->setToolTip(unsent ? tr("Not in the camera yet: Set or Save sends it") : QString());
    QFont font = item->font();
    font.setItalic(unsent);
    item->setFont(font);
}

void BadPixelTables::showAllSent(Kind kind)
{
    // Pixels beyond what a write takes were not sent.
    const int sent =
        kind == BadPixelLists::Pixels ? std::min(lists_.count(kind), BadPixelLists::kMaxWritten) : lists_.count(kind);
    for (int i = 0; i < sent; ++i) showUnsent(kind, i, false);
}

int BadPixelTables::indexOfButton(Kind kind, const QObject* button) const
{
    // The button's own row, whichever row is current.
    if (!button) return -1;
    for (int i = 0; i < lists_.count(kind); ++i)
        if (tables_[kind]->cellWidget(lists_.rowOf(i), kButtonColumn) == button) return i;
    return -1;
}

QPushButton* BadPixelTables::rowButton(Kind kind, int index) const
{
    if (index < 0 || index >= lists_.count(kind)) return nullptr;
    return qobject_cast<QPushButton*>(tables_[kind]->cellWidget(lists_.rowOf(index), kButtonColumn));
}

bool BadPixelTables::confirmDeleteAll(Kind kind)
{
    return UiPrompts::instance().question(page_, tr("Tip"), tr(kTexts[kind].deleteAllQuestion));
}

// ---- Prompts -------------------------------------------------------------

bool BadPixelTables::checkConnected()
{
    if (USBSDK_Connect() != 0) return true;
    notice(CameraRefusal::noCamera());
    return false;
}

void BadPixelTables::wait(bool shown)
{
    UiPrompts::instance().waitStatus(busy_, shown);
}

void BadPixelTables::notice(const QString& text)
{
    UiPrompts::instance().notice(page_, text);
}

void BadPixelTables::toastResult(bool success)
{
    UiPrompts::instance().toast(success ? tr("Operate succeed") : tr("Operate failed"),
                                success ? kToastSuccess : kToastFailure, kToastMs);
}

// ---- Load ----------------------------------------------------------------

void BadPixelTables::refused(const QStringList& lines, int code)
{
    saveAfterSet_ = false;
    // No read-back answers a camera that is gone: the refusal is all there
    // is to tell.
    if (USBSDK_Connect() == 0) {
        CameraRefusal::report(page_, lines);
        // The tables keep what the user marked, unsent, for a Set once it
        // is connected again; a page that shows the camera's lists alone
        // empties them.
        if (!keepUnsent_) owner_->readBack();
        return;
    }
    // One message for the refusal and its read-back: what the read-back
    // could not read goes in it.
    refusal_ = lines;
    refusalGone_ = CameraRefusal::isDisconnect(code);
    if (keepUnsent_) {
        // What the user marked stays: the entries the camera lacks after
        // the read-back go back into the tables as unsent.
        putBack_ = true;
        kept_ = lists_;
    }
    owner_->readBack();
}

void BadPixelTables::tellRead(const QString& text)
{
    if (refusal_.isEmpty()) {
        notice(text);
        return;
    }
    // A camera gone is told by the refusal alone: its read-back says
    // nothing new.
    if (!refusalGone_) refusal_ << text;
}

void BadPixelTables::readEnded()
{
    if (refusal_.isEmpty()) return;
    CameraRefusal::report(page_, std::exchange(refusal_, {}));
}

void BadPixelTables::startLoad()
{
    emit sendGetALLBadPixelsSignal();
    wait(true);
}

void BadPixelTables::getAllBadPixelsRetSlot(bool bRet, int nNum, const QVector<int>& rows, const QVector<int>& cols)
{
    BadPixelLists read;
    const BadPixelLists::Read result = read.takePixels(bRet, nNum, rows, cols);
    if (result == BadPixelLists::Read::Failed) {
        wait(false);
        readFailed(BadPixelLists::Pixels, bRet);
        readEnded();
        return;
    }
    take(BadPixelLists::Pixels, read);
    if (putBack_) putBackKept(BadPixelLists::Pixels);
    // A count beyond what arrived: the table shows what came, says the read
    // was not whole, and the columns are read still.
    if (result == BadPixelLists::Read::Clamped) tellRead(tr(kTexts[BadPixelLists::Pixels].readFailure));
    emit sendGetALLBadColsSignal();
}

void BadPixelTables::getAllBadColsRetSlot(bool bRet, int nNum, const QVector<int>& cols)
{
    wait(false);
    BadPixelLists read;
    const BadPixelLists::Read result = read.takeCols(bRet, nNum, cols);
    if (result == BadPixelLists::Read::Failed) {
        readFailed(BadPixelLists::Cols, bRet);
        readEnded();
        return;
    }
    take(BadPixelLists::Cols, read);
    if (putBack_) putBackKept(BadPixelLists::Cols);
    putBack_ = false;
    if (result == BadPixelLists::Read::Clamped) tellRead(tr(kTexts[BadPixelLists::Cols].readFailure));
    readEnded();
}

void BadPixelTables::readFailed(Kind kind, bool bRet)
{
    // Not an empty list: what the table showed stays, and so do the
    // entries a refusal would have put back.
    putBack_ = false;
    kept_.clear(BadPixelLists::Pixels);
    kept_.clear(BadPixelLists::Cols);
    if (bRet)
        tellRead(tr(kTexts[kind].readFailure));  // a count below zero: the camera gave no code
    else
        tellRead(CameraRefusal::unread(tr(kTexts[kind].what), CameraRefusal::codeOf(kTexts[kind].readCall)));
}

// ---- Set and save --------------------------------------------------------

void BadPixelTables::startSet()
{
    if (!checkConnected()) return;
    wait(true);
    const BadPixelLists::PixelWrite write = lists_.pixelWrite();
    if (write.truncated) notice(tr("The movement can only set and save 256 bad points at most"));
    emit sendSetAllBadPixelsSignal(write.rows, write.cols, write.rows.size());
}

void BadPixelTables::setAllBadPixelsRetSlot(bool bRet)
{
    if (!bRet) {
        wait(false);
        // Nothing was written: the camera keeps both lists.
        const int code = CameraRefusal::codeOf("SetBadPixels");
        refused({CameraRefusal::describe(tr("Failed to set Bad Pixels"), code)}, code);
        return;
    }
    unsent_[BadPixelLists::Pixels] = false;
    showAllSent(BadPixelLists::Pixels);
    const BadPixelLists::ColWrite write = lists_.colWrite();
    if (write.tooMany) {
        // The camera keeps its columns; an empty list would wipe them.
        saveAfterSet_ = false;
        notice(tr("Bad column numbers exceed resolution size"));
        wait(false);
        toastResult(false);
        return;
    }
    emit sendSetAllBadColsSignal(write.cols, write.cols.size());
}

void BadPixelTables::setAllBadColsRetSlot(bool bRet)
{
    if (!bRet) {
        wait(false);
        // Half done: the pixels went in before the columns were refused.
        const int code = CameraRefusal::codeOf("SetBadPixelCols");
        refused({CameraRefusal::describe(tr("Failed to set Bad Columns"), code),
                 tr("The camera took the new bad pixels and kept its bad columns.")},
                code);
        return;
    }
    unsent_[BadPixelLists::Cols] = false;
    showAllSent(BadPixelLists::Cols);
    if (saveAfterSet_) {
        // The edits are in the camera; now it stores them.
        saveAfterSet_ = false;
        emit sendSaveAllBPSignal();
        return;
    }
    wait(false);
    toastResult(true);
}

void BadPixelTables::startSave()
{
    if (!checkConnected()) return;
    if (unsent_[BadPixelLists::Pixels] || unsent_[BadPixelLists::Cols]) {
        // Save stores what the camera holds: the edits go in first.
        saveAfterSet_ = true;
        startSet();
        return;
    }
    emit sendSaveAllBPSignal();
    wait(true);
}

void BadPixelTables::setSaveAllBadSetRetSlot(bool bRet)
{
    wait(false);
    if (!bRet) {
        CameraRefusal::tell(page_, tr("Failed to save Bad Pixels"), "SaveBadPixel");
        return;
    }
    toastResult(true);
}
