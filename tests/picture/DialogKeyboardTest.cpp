// The program's dialogs by the keyboard alone, in both languages: which
// widget has the focus when a dialog opens, what Return typed there does and
// what Escape does, against what each dialog is for; and where the focus is
// once a message box over a dialog is closed. Dialogs are shown, never
// exec()'d, except the password prompt's own message box, which is answered
// from inside its loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QtCharts/QChartView>

#include <functional>
#include <memory>

#include "FakeUiPrompts.h"
#include "ReportTestSupport.h"
#include "ScratchDir.h"
#include "core/dialogs/QMessageboxDlg.h"
#include "core/dialogs/QPasswordDlg.h"
#include "core/dialogs/UiPrompts.h"
#include "video/QLoginSetting.h"
#include "video/QVideoHistogram.h"
#include "simcam.h"

namespace {

// Typed into the password prompt before Return; the cases expect Return on it to accept the
// prompt, so it has to be a password the prompt takes.
const char kAccessPassword[] = "qz_lumenor";

// One dialog, shown: the widget that should have the focus, the one Return
// is typed in, and what became of the dialog.
struct Shown {
    // Shared so a dialog outlives the opener that made it; the outcome lambdas capture raw
    // pointers, so they are only valid while this member still holds the dialog.
    std::shared_ptr<QDialog> dialog;
    QWidget* first = nullptr;
    // When set, the focus is moved here before the key is typed; the report case expects the focus
    // in the name field but types Return in the author field.
    QWidget* returnIn = nullptr;  // null: wherever the focus is
    // Returns a word that the case table compares with its expected outcome.
    std::function<QString()> outcome;
};

// What a plain dialog ended with: "open", "accepted", "rejected" or
// "discarded".
QString ending(const QDialog* d)
{
    // Checked first because a dialog that was never closed would still read result() as Rejected
    // (0) and pass as "rejected".
    if (d->isVisible()) return "open";
    switch (d->result()) {
        case QDialog::Accepted:
            return "accepted";
        case QDialog::Rejected:
            return "rejected";
        // A result code of QMessageboxDlg beyond Accepted and Rejected, for its discard button.
        case QMessageboxDlg::Discarded:
            return "discarded";
    }
    // Any other code is reported with its number, so a failed expectation shows what the dialog
    // returned.
    return "ended " + QString::number(d->result());
}

// All three message-box variants share the text; setUp picks the variant, and the focus is
// expected on the button named "BtnStyle1".
Shown messageBox(void (*setUp)(QMessageboxDlg&))
{
    auto box = std::make_shared<QMessageboxDlg>();
    box->setMessageText("Disconnect the camera?");
    setUp(*box);
    Shown s{box, box->findChild<QPushButton*>("BtnStyle1"), nullptr, nullptr};
    // Captures the raw pointer, valid only while the returned Shown holds the box.
    s.outcome = [d = box.get()] { return ending(d); };
    return s;
}

// Every test gets a reset simulated camera and a picture in the store, which the report dialog
// works from; TearDown frees both.
class DialogKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SIMCAM_Reset();
        ASSERT_TRUE(reporttest::loadPicture(dir_.file("pic.png")));
        // Base folder of the report exports; each report case exports into its own numbered
        // subfolder.
        folder_ = QString::fromStdString(dir_.path());
    }
    void TearDown() override
    {
        // Runs before translator_ is destroyed with the fixture, so the application never keeps a
        // pointer to a dead translator.
        QApplication::removeTranslator(&translator_);
        ThermalImageData::getInstance().freePic();
        SIMCAM_Reset();
    }
    void useLanguage(const char* language)
    {
        // Removing first keeps a single copy of translator_ installed when the language is
        // switched from "en" to "zh".
        QApplication::removeTranslator(&translator_);
        // An ASSERT in a void helper only returns from the helper; the test goes on with whatever
        // translation was installed before.
        ASSERT_TRUE(translator_.load(QString(":/Translation/Translation/vxt_%1.qm").arg(language)));
        QApplication::installTranslator(&translator_);
    }

    // Each call of the returned function builds a fresh dialog, so every key press starts from a
    // newly opened one; any name not listed, such as "password", gets the password prompt.
    std::function<Shown()> opener(const QString& name)
    {
        if (name == "notice")
            return [] { return messageBox([](QMessageboxDlg& b) { b.setIconAndCancelHide(true); }); };
        if (name == "question")
            return [] { return messageBox([](QMessageboxDlg&) {}); };
        if (name == "save, discard, cancel")
            return [] { return messageBox([](QMessageboxDlg& b) { b.setSaveDiscardButtons(true); }); };
        if (name == "connection") {
            return [] {
                auto dlg = std::make_shared<QLoginSetting>();
                // Shared by the signal handler and the outcome, so the outcome sees whether a
                // connect request was sent even after the dialog closed.
                auto connects = std::make_shared<int>(0);
                // The dialog is the connection's context, so the handler goes away with the
                // dialog.
                QObject::connect(dlg.get(), &QLoginSetting::sendConncetDeviceSignal, dlg.get(),
                                 [connects](USBSDK_DeviceInfo) { ++*connects; });
                Shown s{dlg, dlg->deviceListWidget(), nullptr, nullptr};
                s.outcome = [d = dlg.get(), connects] {
                    if (*connects > 0) return QString("connected");
                    return d->isVisible() ? QString("open") : QString("closed");
                };
                return s;
            };
        }
        if (name == "report") {
            // ++reports_ gives each report case its own folder: the first export goes to
            // folder_/1, the next to folder_/2, so one export never meets the files of the last.
            return [this] {
                auto dlg = std::make_shared<QReportExportDlg>(&window_);
                reporttest::fillForm(*dlg, "K1", folder_ + "/" + QString::number(++reports_), 0);
                auto spy = std::make_shared<QSignalSpy>(dlg.get(), &QReportExportDlg::sendReportExportSignals);
                Shown s{dlg, dlg->nameEdit(), dlg->authorEdit(), nullptr};
                s.outcome = [d = dlg.get(), spy] {
                    // "exported" as soon as the export signal was emitted, whether the dialog also
                    // closed or not.
                    if (!spy->isEmpty()) return QString("exported");
                    return d->isVisible() ? QString("open") : QString("closed");
                };
                return s;
            };
        }
        if (name == "histogram") {
            return [] {
                auto dlg = std::make_shared<QVideoHistogram>();
                Shown s{dlg, dlg->chartView(), nullptr, nullptr};
                s.outcome = [d = dlg.get()] { return d->isVisible() ? QString("open") : QString("closed"); };
                return s;
            };
        }
        // The password prompt keeps Escape from closing it.
        return [] {
            auto dlg = std::make_shared<QPasswordDlg>();
            // The prompt's only checked line edit is taken as its password field.
            QLineEdit* edit = dlg->findChild<QLineEdit*>();
            edit->setText(kAccessPassword);
            Shown s{dlg, edit, nullptr, nullptr};
            s.outcome = [d = dlg.get()] { return ending(d); };
            return s;
        };
    }

    fixtures::ScratchDir dir_;
    QString folder_;
    int reports_ = 0;
    reporttest::FakeGrabberWindow window_;
    QTranslator translator_;
};

TEST_F(DialogKeyboardTest, FirstFieldHasTheFocusReturnPressesTheMainButtonEscapeCancels)
{
    FakeUiPrompts prompts;
    struct Case {
        const char* dialog;
        Qt::Key key;
        const char* outcome;
    };
    const Case cases[] = {
        {"notice", Qt::Key_Return, "accepted"},
        {"notice", Qt::Key_Escape, "rejected"},
        {"question", Qt::Key_Return, "accepted"},
        {"question", Qt::Key_Enter, "accepted"},
        {"question", Qt::Key_Escape, "rejected"},
        {"save, discard, cancel", Qt::Key_Return, "accepted"},
        {"save, discard, cancel", Qt::Key_Escape, "rejected"},
        {"connection", Qt::Key_Return, "connected"},
        {"connection", Qt::Key_Escape, "closed"},
        {"report", Qt::Key_Return, "exported"},
        {"report", Qt::Key_Escape, "closed"},
        {"histogram", Qt::Key_Return, "open"},
        {"histogram", Qt::Key_Escape, "closed"},
        {"password", Qt::Key_Return, "accepted"},
        {"password", Qt::Key_Escape, "open"},
    };
    // Every case runs under both translations, since button texts and shortcuts come from the
    // translation.
    for (const char* language : {"en", "zh"}) {
        useLanguage(language);
        for (const Case& c : cases) {
            const std::unique_ptr<char[]> key(QTest::toString(c.key));  // QTest hands over a new[] string
            SCOPED_TRACE(std::string(language) + ", " + c.dialog + ", " + key.get());
            const Shown s = opener(c.dialog)();
            s.dialog->show();
            // Lets the show and the window activation be handled before the focus is read.
            QApplication::processEvents();
            EXPECT_TRUE(s.dialog->isActiveWindow());
            QWidget* focused = QApplication::focusWidget();
            // A null expected widget stops the test here instead of comparing against nothing.
            ASSERT_NE(s.first, nullptr);
            EXPECT_EQ(focused, s.first) << "focus on " << (focused ? focused->metaObject()->className() : "nothing");
            // With returnIn null the key goes to the widget that really has the focus, so a wrong
            // focus changes what Return does.
            QWidget* typedIn = s.returnIn ? s.returnIn : focused;
            ASSERT_NE(typedIn, nullptr);
            typedIn->setFocus();
            // Qt::Key_Enter is the keypad key, so it is sent with KeypadModifier as a real keypad
            // would send it.
            QTest::keyClick(typedIn, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_EQ(s.outcome(), c.outcome);
            // Hidden so the next case's dialog can become the active window.
            s.dialog->hide();
        }
    }
}

// A refused password is told in a message box over the prompt; once it is
// closed with Return, the prompt is the active window again and the next
// try is typed into its field.
TEST_F(DialogKeyboardTest, AfterTheRefusalIsClosedThePasswordFieldHasTheFocus)
{
    for (const char* language : {"en", "zh"}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        // A shown parent window for the prompt, so closing the box over it leaves another window
        // the focus could go to.
        QWidget owner;
        owner.show();
        QPasswordDlg dlg(&owner);
        QLineEdit* edit = dlg.findChild<QLineEdit*>();
        dlg.show();
        QApplication::processEvents();
        edit->setText("wrong");
        QString told;
        // Return in the field raises the refusal box in its own loop, so keyClick below does not
        // return until the box closes; this zero timer runs inside that loop, reads the message
        // and closes the box with Return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageboxDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // The message itself is the word-wrapped label; the box's other labels are passed
            // over.
            for (QLabel* l : box->findChildren<QLabel*>())
                if (l->wordWrap()) told = l->text();
            QWidget* in = box->focusWidget();
            // Falls back to the box when nothing in it has the focus.
            QTest::keyClick(in ? in : box, Qt::Key_Return);
        });
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
        // Compared with the translation of the current language, so both languages are checked.
        EXPECT_EQ(told, QCoreApplication::translate("QPasswordDlg", "Password error"));
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(dlg.isActiveWindow());
        EXPECT_EQ(QApplication::focusWidget(), edit);
        dlg.hide();
    }
}

}  // namespace
