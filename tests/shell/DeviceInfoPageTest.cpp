// The device information page: without a camera five empty values and no
// request; with the simulated camera the worker's answer fills the values;
// a failed answer closes the wait dialog before the message.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <cstring>

#include "FakeUiPrompts.h"
#include "StoppingThread.h"
#include "simcam.h"
#include "core/DeviceSdkWrapper.h"
#include "core/QDevCommExec.h"
#include "core/MetaTypes.h"
#include "core/widgets/QDevInfo.h"
#include "core/widgets/QDeviceInfoModule.h"

namespace {

using Kind = FakeUiPrompts::Kind;

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

class DeviceInfoPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerQueuedTypes();
        SIMCAM_Reset();
    }
    void TearDown() override { sdk().Close(); }
    QString value(int row) const { return module_.panel()->valueLabel(row)->text(); }

    // Opens the first camera and ties the page to a worker as the live page
    // does; the worker's answers are counted.
    void openWithWorker()
    {
        USBSDK_DeviceInfo list[64];
        std::memset(list, 0, sizeof list);
        ASSERT_GE(sdk().GetDevInfoList(list, 64), 1);
        ASSERT_TRUE(sdk().Open(&list[0]));
        auto* worker = new QDevCommExec;
        worker->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, worker, &QObject::deleteLater);
        QObject::connect(&module_, &QDeviceInfoModule::sendGetDeviceInfoSignal, worker,
                         &QDevCommExec::setGetDeviceInfoSlot);
        QObject::connect(worker, &QDevCommExec::sendGetDeviceInfoRetSignal, &module_,
                         &QDeviceInfoModule::sendGetDeviceInfoRetSignal);
        QObject::connect(worker, &QDevCommExec::sendGetDeviceInfoRetSignal, &module_, [this] { ++answers_; });
        thread_.start();
    }
    // Asks the page to read the camera and waits for the worker's answer,
    // which may come before a wait for it would start.
    bool refreshAndWait()
    {
        const int before = answers_;
        module_.refreshDevInfo();
        return QTest::qWaitFor([&] { return answers_ > before; }, testthreads::kAnswerMs);
    }

    FakeUiPrompts prompts_;
    QDeviceInfoModule module_;
    testthreads::StoppingThread thread_;  // after the module: stopped first
    int answers_ = 0;
};

TEST_F(DeviceInfoPageTest, WithoutACameraTheValuesAreEmpty)
{
    QSignalSpy asked(&module_, &QDeviceInfoModule::sendGetDeviceInfoSignal);
    module_.panel()->valueLabel(0)->setText("old");
    module_.refreshDevInfo();
    for (int row = 0; row < 5; ++row) EXPECT_EQ(value(row), "") << row;
    EXPECT_EQ(asked.count(), 0);
    EXPECT_EQ(prompts_.count(Kind::WaitStatus), 0);
}

TEST_F(DeviceInfoPageTest, ShowsTheSimulatedCamerasValues)
{
    ASSERT_NO_FATAL_FAILURE(openWithWorker());
    char serial[32] = {};
    ASSERT_TRUE(sdk().GetSerialNumber(serial));

    ASSERT_TRUE(refreshAndWait());
    ASSERT_FALSE(prompts_.calls.isEmpty());
    EXPECT_EQ(prompts_.calls.first().kind, Kind::WaitStatus);
    EXPECT_TRUE(prompts_.calls.first().shown) << "the wait dialog came first";
    EXPECT_FALSE(prompts_.last(Kind::WaitStatus).shown) << "the wait dialog is closed";
    EXPECT_EQ(value(1), "Temperature measurement");
    EXPECT_EQ(value(2), QString("640") + QChar(0x00D7) + "512");
    EXPECT_EQ(value(3), QString::fromUtf8(serial));
    EXPECT_FALSE(value(4).isEmpty());
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
}

// A read the camera does not answer is told as not read, with its code, and
// its field stays empty; the fields it answered show.
TEST_F(DeviceInfoPageTest, AReadTheCameraDoesNotAnswerIsToldAndItsFieldIsEmpty)
{
    const struct {
        const char* call;
        int code;
        int row;
        const char* told;
    } cases[] = {
        {"GetDeviceName", 7, 0,
         "Device Name could not be read,Error Code:7 (the camera is busy with another procedure)"},
        {"GetSerialNumber", 5, 3, "DeviceSN could not be read,Error Code:5 (the camera refused the command)"},
        {"GetSoftwareVersion", 8, 4,
         "SoftwareVersionInfo could not be read,Error Code:8 (the camera did not answer in time)"},
    };
    ASSERT_NO_FATAL_FAILURE(openWithWorker());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        prompts_.clear();
        for (int row = 0; row < 5; ++row) module_.panel()->valueLabel(row)->setText("earlier");
        ASSERT_EQ(SIMCAM_FailNext(c.call, 1, c.code), 1);
        ASSERT_TRUE(refreshAndWait());
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{c.told});
        EXPECT_EQ(value(c.row), "") << "not the earlier value, nor another";
        EXPECT_EQ(value(2), QString("640") + QChar(0x00D7) + "512") << "what was read shows";
    }
}

TEST_F(DeviceInfoPageTest, AFailedAnswerClosesTheWaitDialogFirst)
{
    module_.panel()->valueLabel(3)->setText("kept");
    DeviceInformation failed;
    emit module_.sendGetDeviceInfoRetSignal(failed);
    ASSERT_EQ(prompts_.calls.size(), 2);
    EXPECT_EQ(prompts_.calls[0].kind, Kind::WaitStatus);
    EXPECT_FALSE(prompts_.calls[0].shown);
    EXPECT_EQ(prompts_.calls[1].kind, Kind::Notice);
    EXPECT_EQ(prompts_.calls[1].text, "Failed to get device information");
    EXPECT_EQ(value(3), "kept");

    DeviceInformation observation;
    observation.bValid = 1;
    observation.nDeviceType = 0;
    emit module_.sendGetDeviceInfoRetSignal(observation);
    EXPECT_EQ(value(1), "Observation");
}

}  // namespace
