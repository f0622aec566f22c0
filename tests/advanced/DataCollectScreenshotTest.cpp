// The data collection page filled from the simulated camera (26 samples,
// the first page shown), saved as PNG files in English and in Chinese for a
// look: every text whole and inside the page, the table drawn.
//
// The page's catalogue entries may not be merged yet: a TSV of
// context/source/english/chinese rows named by CALIDRA_SCREENSHOT_TSV
// translates what the program's catalogue does not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "CorrectionTestSupport.h"
#include "FakeUiPrompts.h"
#include "MetaTypes.h"
#include "QDataCollectWidget.h"
#include "ScreenshotPixels.h"
#include "ScreenshotTexts.h"
#include "SimCamera.h"
#include "StartUp.h"
#include "simcam.h"

using namespace correctiontest;

namespace {

using W = QDataCollectWidget;

class TsvTranslator : public QTranslator {
public:
    TsvTranslator(const QString& path, int language)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
            const QStringList f = line.split('\t');
            if (f.size() == 4) texts_.insert(f[0] + '\x1f' + f[1], language == 0 ? f[3] : f[2]);
        }
    }
    bool isEmpty() const override { return texts_.isEmpty(); }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        return texts_.value(QString(context) + '\x1f' + QString(source));
    }

private:
    QHash<QString, QString> texts_;
};

TEST(DataCollectScreenshot, FilledPageInBothLanguages)
{
    ASSERT_TRUE(prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())));
    const QString folder(CALIDRA_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        SIMCAM_Reset();
        SIMCAM_SetClockMode(1);
        ASSERT_TRUE(simcamera::openFirst());
        ASSERT_EQ(USBSDK_SetClearDataCollect(), 1);
        ASSERT_EQ(SIMCAM_AddDataCollectSamples(0, 26), 1);

        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(language ? ":/Translation/Translation/vxt_en.qm"
                                            : ":/Translation/Translation/vxt_zh.qm"));
        TsvTranslator pending(qEnvironmentVariable("CALIDRA_SCREENSHOT_TSV"), language);
        QApplication::installTranslator(&catalogue);
        QApplication::installTranslator(&pending);
        {
            FakeUiPrompts prompts;
            WorkerThread thread;
            W page;
            QObject::connect(&page, &W::sendGetCollectDataSignal, thread.worker(),
                             &QDevCommExec::getNewDataCollectSlot);
            QObject::connect(thread.worker(), &QDevCommExec::sendGetNewDataCollectRetSignal, &page,
                             &W::setCollectDataRet);
            page.resize(960, 560);
            page.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
            page.getButton()->click();
            ASSERT_TRUE(waitFor([&] { return page.dataTable()->rowCount() == 25; }));
            QTest::qWait(100);
            const QImage image = page.grab().toImage();
            EXPECT_TRUE(image.save(folder + QString("/data_collect_%1.png").arg(language ? "en" : "zh")));
            expectTextsFit(&page, visibleTexts(&page));
            EXPECT_GT(distinctColours(image, areaIn(page.dataTable(), &page)), 4) << "drawn";
        }
        QApplication::removeTranslator(&pending);
        QApplication::removeTranslator(&catalogue);
        DeviceSdkWrapper::getInstance().Close();
    }
}

}  // namespace
