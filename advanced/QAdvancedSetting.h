// Module page 5 of the main window: the advanced (factory and service)
// tools. A row of page buttons over one area in which exactly one sub-page
// shows: the bad-pixel editor (3) and the blackbody correction dialog (5),
// whose buttons stay hidden, the factory settings (6, shown first), the
// protocol debug page (7) and the data collection (8).
//
// The page owns a device-command worker of its own on a thread of its own,
// apart from the live page's, and ties every request of its sub-pages to it
// and every answer back; three notices of the sub-pages go on to the main
// window, which hands them to the live page. The main window shows the page,
// refreshes it each time, and passes the camera's connected state on to the
// correction dialog's reset wait. GUI thread only; the destructor waits for
// the worker's current camera call.
#pragma once

#include <QThread>
#include <QWidget>

#include <array>

class QBadPixelChoose;
class QDataCollectWidget;
class QDebugWidget;
class QDevCommExec;
class QNUCDlg;
class QOtherSettings;
class QPushButton;

class QAdvancedSetting : public QWidget {
    Q_OBJECT
public:
    // Page ids, the order of the buttons and of the pages.
    enum PageId { BadPixelPage = 3, NucPage = 5, OtherSettingsPage = 6, ProDebugPage = 7, DataCollectPage = 8 };
    static constexpr int kPageCount = 5;

    explicit QAdvancedSetting(QWidget* parent = nullptr);
    ~QAdvancedSetting() override;

    // Refreshes the visible sub-page: the bad-pixel editor and the correction
    // dialog ask the camera afresh; the other three pages need nothing.
    void refreshCurModule();
    // The camera's connected state, for the correction dialog's reset wait.
    void setNUCTimerRunning(bool running);

    int currentPageId() const { return curPageId_; }
    // The button and the page of an id; null for ids without a page.
    QPushButton* pageButton(int pageId) const;
    QWidget* page(int pageId) const;
    QWidget* buttonBar() const { return buttonBar_; }
    QBadPixelChoose* badPixelChoose() const { return badPixelChoose_; }
    QNUCDlg* nucDlg() const { return nucDlg_; }
    QOtherSettings* otherSettings() const { return otherSettings_; }
    QDebugWidget* debugWidget() const { return debugWidget_; }
    QDataCollectWidget* dataCollectWidget() const { return dataCollectWidget_; }
    QDevCommExec* worker() const { return devCommExec_; }

signals:
    void sendShowHistogramSignal();
    void sendProDebugSetColorSignal(bool bRet, int nColor);
    void sendProDebugRebootSignal();

public slots:
    void setBadPixelDlgShowSlots();
    void setNUCDlgShowSlots();
    void setOtherSettingsShowSlot();
    void setProDebugWidgetShowSlot();
    void setDataCollectWidgetShowSlot();

protected:
    void changeEvent(QEvent* event) override;

private:
    void initUI();
    void initConnect();
    void retranslateText();
    void setModuleShow(int pageId);
    // The index of an id in the button and page order; -1 for other ids.
    static int indexOf(int pageId);

    int curPageId_ = OtherSettingsPage;
    QThread thread_;                                  // the worker's thread
    QDevCommExec* devCommExec_ = nullptr;             // no parent; deleteLater'ed when thread_ finishes
    QWidget* buttonBar_ = nullptr;                    // child
    std::array<QPushButton*, kPageCount> buttons_{};  // children of buttonBar_
    QWidget* moduleWidget_ = nullptr;                 // child; holds the pages
    QBadPixelChoose* badPixelChoose_ = nullptr;       // child
    QNUCDlg* nucDlg_ = nullptr;                       // child
    QOtherSettings* otherSettings_ = nullptr;         // child
    QDebugWidget* debugWidget_ = nullptr;             // child
    QDataCollectWidget* dataCollectWidget_ = nullptr; // child
};
