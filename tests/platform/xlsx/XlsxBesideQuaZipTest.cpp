// The writer in a process that also uses QuaZip (as the program does for
// firmware packages): both write their zip files, alternately, and both
// files read back.
//
// The program also has the system's minizip loaded before the writer is
// (OpenCV's image codecs bring it in through GDAL and libkml), after QuaZip
// in the lookup order; its own calls between its functions (zipOpen to
// zipOpen3) then bind to QuaZip's. The test loads it the same way first.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include "XlsxDump.h"
#include "XlsxWorkbook.h"

namespace {

bool writeArchive(const QString& path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate)) return false;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo("Install"))) return false;
    file.write("burn main.bin\n");
    file.close();
    zip.close();
    return zip.getZipError() == 0;
}

TEST(XlsxBesideQuaZip, BothWriteTheirZipFiles)
{
    ASSERT_NE(dlopen("libminizip.so.1", RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const QString archive = dir.filePath(QString("package%1.zip").arg(round));
        ASSERT_TRUE(writeArchive(archive));
        const std::string sheet = dir.filePath(QString("data%1.xlsx").arg(round)).toStdString();
        XlsxWorkbook book(sheet);
        EXPECT_TRUE(book.writeText(0, 0, "Index"));
        EXPECT_TRUE(book.writeNumber(1, 0, round));
        ASSERT_TRUE(book.close()) << book.error();
        const xlsxtest::Dump dump = xlsxtest::readXlsx(sheet);
        ASSERT_TRUE(dump.ok);
        EXPECT_EQ(dump.at("A2").value, std::to_string(round));
        QuaZip check(archive);
        ASSERT_TRUE(check.open(QuaZip::mdUnzip));
        EXPECT_EQ(check.getFileNameList(), QStringList{"Install"});
    }
}

}  // namespace
