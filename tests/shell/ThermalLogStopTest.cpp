// The thermal log going off by itself: a line the disk refuses after a good
// switch-on stops the log. The user, who ticked its box and believes a log
// is being kept, is told once at the next refresh of temperatures (whose
// reads write the log), with the folder and the cause, and the box unticks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <memory>

#include "ConnectedMainWindow.h"
#include "FakeUiPrompts.h"
#include "IoFaults.h"
#include "advanced/QAdvancedSetting.h"
#include "advanced/QOtherSettings.h"
#include "core/AppPaths.h"
#include "core/ConfigManager.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "core/WriteFailure.h"
#include "liveview/QVideoPreviewModuleWidget.h"
#include "shell/MainWindow.h"
#include "video/QLoginSetting.h"

namespace {

using Kind = FakeUiPrompts::Kind;

class ThermalLogStop : public ConnectedMainWindow {
protected:
    void SetUp() override
    {
        ConnectedMainWindow::SetUp();
        AppPaths::get().prepareLogs();
    }
    void TearDown() override
    {
        IoFaults::stop();
        if (box()->isChecked()) box()->click();
        ConnectedMainWindow::TearDown();
    }

    QOtherSettings* other() const { return window_->advancedSetting()->otherSettings(); }
    QCheckBox* box() const { return other()->thermalLogCheckBox(); }
    qint64 logSize() const { return QFileInfo(AppPaths::get().logDir() + "/thermal.log").size(); }
    // The live page's refresh, as its timer's tick brings it.
    void refresh() { live()->setUpdateTemperSlots(); }
};

TEST_F(ThermalLogStop, IsToldOnceAtTheNextRefreshAndTheBoxUnticks)
{
    const QString logs = AppPaths::get().logDir();
    // Watched from the click on: the log's file is opened by it.
    IoFaults::watch(logs);
    box()->click();
    ASSERT_TRUE(box()->isChecked());
    ASSERT_TRUE(QTest::qWaitFor([&] { return live()->isConnected() && logSize() > 0; }, livepagetest::kWaitMs));
    refresh();
    ASSERT_EQ(prompts_.count(Kind::Notice), 0) << "a log that is written has nothing to tell";

    IoFaults::diskFullAfter(0);
    refresh();
    const bool struck = IoFaults::fired();
    IoFaults::stop();
    ASSERT_TRUE(struck) << "the refresh's reads write the log";
    const QString told =
        QCoreApplication::translate("QOtherSettings", "The thermal log could not be written in %1: %2 The log is now off.")
            .arg(QDir::toNativeSeparators(logs), WriteFailure::cause(ENOSPC));
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{told});
    EXPECT_FALSE(box()->isChecked()) << "the box shows the log off";

    // Later refreshes, the factory page's own look: nothing more.
    const qint64 stopped = logSize();
    refresh();
    other()->checkThermalLogSlot();
    EXPECT_EQ(prompts_.count(Kind::Notice), 1) << "told once";
    EXPECT_EQ(logSize(), stopped) << "the log is off";

    // Switched on again over a disk that takes lines: written, not told.
    box()->click();
    ASSERT_TRUE(box()->isChecked());
    refresh();
    EXPECT_GT(logSize(), stopped);
    EXPECT_EQ(prompts_.count(Kind::Notice), 1);
}

}  // namespace
