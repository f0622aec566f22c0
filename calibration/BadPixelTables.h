// The two bad-pixel tables of a bad-pixel page and the camera work on them:
// what the correction page and the advanced editor do alike. It keeps the
// lists (BadPixelLists) and the table rows in step, makes each row's delete
// button, reads both lists from the camera, writes them ("Set") and has the
// camera store them ("Save"), with the page's wait dialog, notices and
// toasts.
//
// The page keeps what is its own: how its tables look, what a press on a
// row selects, and anything that stands for an entry elsewhere (the
// editor's markers), which it learns of through the Owner calls. The camera
// requests leave as this object's signals, which the page passes on as its
// own; the answers come in through the slots. GUI thread only.
#pragma once

#include <QObject>
#include <QVector>

#include "BadPixelLists.h"

class QLoadingMsgDlg;
class QPushButton;
class QTableWidget;
class QWidget;

class BadPixelTables : public QObject {
    Q_OBJECT
public:
    using Kind = BadPixelLists::Kind;
    static constexpr int kColumns = 3;
    static constexpr int kButtonColumn = 2;

    // What the page hears of the entries as they come and go.
    class Owner {
    public:
        // A row's delete button, made: the page connects it.
        virtual void rowButtonMade(Kind kind, QPushButton* button) = 0;
        // Entry index was appended; its row is there.
        virtual void entryAdded(Kind kind, int index) = 0;
        // Entry index is going; the lists still hold it.
        virtual void entryRemoved(Kind kind, int index) = 0;
        // Every entry of the kind is going; the lists still hold them.
        virtual void entriesCleared(Kind kind) = 0;
        // The camera refused a write or did only part of it: the page reads
        // both lists back as it does when it opens, so it shows what the
        // camera holds.
        virtual void readBack() = 0;

    protected:
        ~Owner() = default;
    };

    // page: parent of the prompts and owner of the tables; tables by kind,
    // children of the page; busy: the page's wait dialog; firstRow: the
    // table row of entry 0 (1 below a title row). All outlive this object,
    // which the page owns.
    BadPixelTables(QWidget* page, Owner* owner, QTableWidget* const (&tables)[BadPixelLists::kKinds],
                   QLoadingMsgDlg* busy, int firstRow);

    const BadPixelLists& lists() const { return lists_; }

    // Edits: entry, row and the owner's side together. add returns the new
    // index; a pixel beyond the kMaxWritten the camera can take is refused
    // with the limit's notice and -1 (a camera read is not limited); remove
    // of an index that is no entry does nothing.
    int add(Kind kind, int x, int y);
    bool remove(Kind kind, int index);
    void clear(Kind kind);
    // The entry whose row holds the delete button; -1 for none.
    int indexOfButton(Kind kind, const QObject* button) const;
    // The delete button of an entry's row; null for no entry.
    QPushButton* rowButton(Kind kind, int index) const;
    // The delete-all question; true when the user agreed.
    bool confirmDeleteAll(Kind kind);

    // Camera work. Each start checks the camera where a user asked for it,
    // shows the wait dialog and sends the first request; the answers lead
    // on to the next request or end it with the dialog closed. Save stores
    // what the camera holds: with edits not yet set it sets them first and
    // saves only when the camera took them. A refused write is told with
    // what failed, what the camera took and its code, and the lists are
    // read back. A failed read is told with the camera's code and leaves
    // the table as it was: it is no empty list.
    void startLoad();
    void startSet();
    void startSave();
    // Edits of the kind the camera has not been sent.
    bool unsent(Kind kind) const { return unsent_[kind]; }
    // Rows the camera has not been sent are shown as unsent (italic, with
    // a tip) until a Set takes them. After a refused write, the entries the
    // camera did not take are put back below what it read back, unsent, so
    // a Set or Save sends them again; with the camera gone the tables stay
    // as they are. Off: the read-back alone (the correction page, whose
    // window draws its markers from the camera's read itself).
    void keepUnsentOnRefusal(bool keep) { keepUnsent_ = keep; }
    // USBSDK_Connect, or the notice that there is no camera.
    bool checkConnected();

    // The camera requests passed on as the page's signals of the same names.
    template <class Page>
    void passRequestsOn(Page* page);

signals:
    void sendGetALLBadPixelsSignal();
    void sendGetALLBadColsSignal();
    void sendSetAllBadPixelsSignal(const QVector<int>& rows, const QVector<int>& cols, int nNum);
    void sendSetAllBadColsSignal(const QVector<int>& cols, int nNum);
    void sendSaveAllBPSignal();

public slots:
    void getAllBadPixelsRetSlot(bool bRet, int nNum, const QVector<int>& rows, const QVector<int>& cols);
    void getAllBadColsRetSlot(bool bRet, int nNum, const QVector<int>& cols);
    void setAllBadPixelsRetSlot(bool bRet);
    void setAllBadColsRetSlot(bool bRet);
    void setSaveAllBadSetRetSlot(bool bRet);

private:
    void appendRow(Kind kind, int index);
    void renumberFrom(Kind kind, int index);
    // The lists of a read, put in entry by entry.
    void take(Kind kind, const BadPixelLists& read);
    void wait(bool shown);
    void notice(const QString& text);
    void toastResult(bool success);
    // A refused write (lines, the camera's code): the read-back, and the
    // message once it ended, with what the read-back could not read.
    void refused(const QStringList& lines, int code);
    int addEntry(Kind kind, int x, int y);
    // A failed read: told with the camera's code where it gave one; the
    // table keeps what it showed.
    void readFailed(Kind kind, bool bRet);
    // What a read tells: in the message of the refusal it reads back for,
    // when it is one, else on its own.
    void tellRead(const QString& text);
    // The read is over: the refusal it read back for is told.
    void readEnded();
    // The entries of kept_ the camera's read lacks, appended as unsent.
    void putBackKept(Kind kind);
    void showUnsent(Kind kind, int index, bool unsent);
    void showAllSent(Kind kind);

    QWidget* page_;                                        // not owned
    Owner* owner_;                                         // not owned
    QTableWidget* tables_[BadPixelLists::kKinds];          // not owned, by kind
    QLoadingMsgDlg* busy_;                                 // not owned
    BadPixelLists lists_;                                  // what the tables show
    bool unsent_[BadPixelLists::kKinds] = {false, false};  // edited since the camera's lists were read or set
    bool saveAfterSet_ = false;                            // a Save waits for the Set of its edits
    bool keepUnsent_ = false;                              // put refused entries back after the read-back
    bool putBack_ = false;                                 // the read-back of a refusal is under way
    BadPixelLists kept_;                                   // the tables when the write was refused
    QStringList refusal_;                                  // a refused write's message, told when its read-back ends
    bool refusalGone_ = false;                             // ... and it said the camera is gone
};

template <class Page>
void BadPixelTables::passRequestsOn(Page* page)
{
    connect(this, &BadPixelTables::sendGetALLBadPixelsSignal, page, &Page::sendGetALLBadPixelsSignal);
    connect(this, &BadPixelTables::sendGetALLBadColsSignal, page, &Page::sendGetALLBadColsSignal);
    connect(this, &BadPixelTables::sendSetAllBadPixelsSignal, page, &Page::sendSetAllBadPixelsSignal);
    connect(this, &BadPixelTables::sendSetAllBadColsSignal, page, &Page::sendSetAllBadColsSignal);
    connect(this, &BadPixelTables::sendSaveAllBPSignal, page, &Page::sendSaveAllBPSignal);
}
