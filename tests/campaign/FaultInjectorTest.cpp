// A fault left standing for a call or a writer no fault met yet: armed at
// each step until what it waits for is made, taken back between steps, and
// given up after its steps; aimed at its writer and nothing else.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include "CampaignStreams.h"
#include "FaultInjector.h"
#include "IoFaults.h"
#include "camsdk.h"
#include "simcam.h"

namespace {

bool openCamera()
{
    USBSDK_DeviceInfo list[4];
    return USBSDK_Init() && USBSDK_GetDevInfoList(list, 4) > 0 && USBSDK_Open(&list[0]) == 1;
}

// Draws faults until one stands.
FaultInjector::Fault drawStanding(FaultInjector& injector, CampaignStreams& streams, const FaultInjector::Aim& aim)
{
    for (int i = 0; i < 500; ++i) {
        const FaultInjector::Fault f = injector.start(streams, aim, 0);
        if (f.standing) return f;
        injector.clear();
    }
    return FaultInjector::Fault();
}

class FaultInjectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SIMCAM_Reset();
        ASSERT_TRUE(home_.isValid());
    }
    void TearDown() override
    {
        IoFaults::stop();
        USBSDK_Close();
        SIMCAM_Reset();
    }
    QTemporaryDir home_;
    CampaignStreams streams_{7};
};

TEST_F(FaultInjectorTest, AStandingRefusalIsArmedEachStepUntilItsCallIsMadeOrItsStepsRunOut)
{
    ASSERT_TRUE(openCamera());
    FaultInjector injector(home_.path(), {}, false);
    FaultInjector::Aim aim;
    aim.unfaultedCallsAnywhere = QStringList{"GetBrightness"};
    const FaultInjector::Fault f = drawStanding(injector, streams_, aim);
    ASSERT_TRUE(f.standing);
    ASSERT_EQ(f.call, "GetBrightness");

    // Between steps it is taken back: the call answers.
    injector.clear();
    int value = 0;
    EXPECT_EQ(USBSDK_GetBrightness(&value), 1);
    // Armed again in the next step: the call is refused.
    ASSERT_TRUE(injector.resumeStanding().standing);
    EXPECT_EQ(USBSDK_GetBrightness(&value), 0);
    injector.dropStanding();  // it struck
    injector.clear();
    EXPECT_FALSE(injector.resumeStanding().standing);

    // One never made gives up after its steps.
    ASSERT_TRUE(drawStanding(injector, streams_, aim).standing);
    int steps = 0;
    while (injector.resumeStanding().standing) ++steps;
    EXPECT_EQ(steps, FaultInjector::kStandingSteps);
    EXPECT_EQ(USBSDK_GetBrightness(&value), 1);
}

TEST_F(FaultInjectorTest, ACameraCallStandsOnlyOverAnOpenCamera)
{
    FaultInjector injector(home_.path(), {}, false);
    FaultInjector::Aim aim;
    aim.unfaultedCallsAnywhere = QStringList{"GetBrightness"};
    EXPECT_FALSE(drawStanding(injector, streams_, aim).standing);
    aim.unfaultedWriters = QStringList{"Config.ini"};
    const FaultInjector::Fault f = drawStanding(injector, streams_, aim);
    EXPECT_EQ(f.writer, "Config.ini");
    EXPECT_TRUE(f.call.isEmpty());
}

TEST_F(FaultInjectorTest, AStandingDiskFaultStrikesItsWriterOnly)
{
    IoFaults::watch(home_.path());
    FaultInjector injector(home_.path(), {}, false);
    FaultInjector::Aim aim;
    aim.unfaultedWriters = QStringList{"Snapshot/#/IR_#.png"};
    const FaultInjector::Fault f = drawStanding(injector, streams_, aim);
    ASSERT_EQ(f.writer, "Snapshot/#/IR_#.png");
    ASSERT_TRUE(QDir().mkpath(home_.path() + "/Snapshot/20261215"));
    const auto put = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("x") == 1 && file.flush();
    };
    EXPECT_TRUE(put(home_.path() + "/Config.ini"));
    EXPECT_TRUE(put(home_.path() + "/Snapshot/20261215/notes.txt"));
    EXPECT_FALSE(IoFaults::fired());
    // Its first call or its second: the file's write, or its close.
    QFile shot(home_.path() + "/Snapshot/20261215/IR_101010.png");
    const bool written = shot.open(QIODevice::WriteOnly) && shot.write("x") == 1 && shot.flush();
    shot.close();
    EXPECT_TRUE(IoFaults::fired());
    EXPECT_EQ(written, f.code != 1);
    EXPECT_TRUE(IoFaults::struckAt().endsWith("IR_101010.png"));
}

}  // namespace
