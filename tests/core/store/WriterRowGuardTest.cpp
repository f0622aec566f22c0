// The guard of the disk door's rows bites: a row that met a fault and did not
// check what the user is told after it fails, and so does a row that checked
// nothing at all; a row that checked the message after its fault passes.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QFile>

#include "IoFaults.h"
#include "ScratchDir.h"
#include "StoreTestSupport.h"
#include "WriterRow.h"

namespace {

// What a row's body does, as the guard sees it.
struct Body {
    const char* name;
    bool checkBefore;    // checks a message before the fault
    bool fault;          // a write fails
    bool checkAfter;     // checks the message after it
    const char* fails;   // part of the guard's failure; null: the row passes
};

const Body kBodies[] = {
    {"a fault and the message checked after it", false, true, true, nullptr},
    {"a fault and no check", false, true, false, "never checked what the user is told after one"},
    {"a fault and a check made only before it", true, true, false, "never checked what the user is told after one"},
    {"no fault and no check", false, false, false, "never checked what the user is told of a failure"},
    {"no fault, a check", true, false, false, nullptr},
};

void runRow(const Body& body, const QString& folder)
{
    writerrow::beginRow();
    if (body.checkBefore) writerrow::expectToldThat(true, "before");
    if (body.fault) {
        IoFaults::watch(folder);
        IoFaults::failAt(IoFaults::Write, 1);
        QFile file(folder + "/row.txt");
        if (file.open(QIODevice::WriteOnly)) {
            file.write("a line");
            file.flush();
        }
        EXPECT_TRUE(IoFaults::fired());
        IoFaults::stop();
    }
    if (body.checkAfter) writerrow::expectErrorReturned(true, "after");
    writerrow::endRow();
}

TEST(WriterRowGuard, FailsARowThatMetAFaultWithoutCheckingWhatIsTold)
{
    fixtures::ScratchDir dir;
    const QString folder = storetest::qpath(dir.path());
    for (const Body& body : kBodies) {
        SCOPED_TRACE(body.name);
        if (body.fails) {
            EXPECT_NONFATAL_FAILURE(runRow(body, folder), body.fails);
        } else {
            runRow(body, folder);
        }
    }
}

}  // namespace
