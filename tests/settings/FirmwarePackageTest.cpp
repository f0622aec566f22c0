// The combined firmware package on its own: the mark and the zip copy, the
// install file's burn list, the matching of burn entries, and the checked
// opening and unpacking of archives written by an outside zip writer.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <ostream>
#include <string>
#include <vector>

#include "FirmwarePackageWriter.h"
#include "settings/FirmwarePackage.h"

using firmwaretest::Entry;

namespace {

// Turns a QStringList into a std::vector of std::string, order kept, so expectations can be
// written as brace lists of plain strings and compared element by element.
std::vector<std::string> toStd(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& s : list) out.push_back(s.toStdString());
    return out;
}

// --- mark and copy ---------------------------------------------------------

struct CopyCase {
    // Also becomes the suffix of the test's name through the name generator below, so it has to be
    // unique within the suite and made only of letters, digits and underscores.
    const char* name;
    QByteArray package;
    bool ok;
    QByteArray archive;  // the copy when ok
};
// gtest finds this overload by argument-dependent lookup and uses it for the parameter in failure
// messages, which then show only the case name instead of the raw bytes.
void PrintTo(const CopyCase& c, std::ostream* os)
{
    *os << c.name;
}

// Gives a fixed, repeatable byte sequence in which byte i is (7·i + 3) mod 256. For example, i = 0
// gives 3, i = 1 gives 10 and i = 37 gives 262 mod 256 = 6. Because 7 is odd, every run of 256
// bytes holds each value once, so a copy that drops or shifts bytes can't go unnoticed.
QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = char((i * 7 + 3) & 0xff);
    return bytes;
}

class CopyPackageAsZip : public ::testing::TestWithParam<CopyCase> {};

// The archive path is filled in advance with 30000 'x' bytes, which is more than the longest
// package here (4 + 24593 bytes). If the file were only overwritten and not truncated, the
// leftover tail would make the comparison fail.
TEST_P(CopyPackageAsZip, WritesPkOverTheMarkOrRefuses)
{
    QTemporaryDir dir;
    const QString package = dir.filePath("pkg.bin");
    const QString archive = dir.filePath("pkg.zip");
    ASSERT_TRUE(firmwaretest::writeFile(package, GetParam().package));
    // A longer file already at the archive path is replaced, not patched.
    ASSERT_TRUE(firmwaretest::writeFile(archive, QByteArray(30000, 'x')));

    // The archive is checked only when success is expected. On failure the test says nothing about
    // what is left at the archive path.
    EXPECT_EQ(FirmwarePackage::CopyPackageAsZip(package, archive), GetParam().ok);
    if (GetParam().ok) {
        EXPECT_EQ(firmwaretest::readAll(archive), GetParam().archive);
    }
    // The source package has to come out byte-for-byte unchanged in every case, whether the copy
    // was accepted or refused.
    EXPECT_EQ(firmwaretest::readAll(package), GetParam().package);
}

// 3·8192 + 17 = 24593 bytes, so together with the 4-byte mark the package is more than three
// 8192-byte blocks long and ends partway into a fourth.
const QByteArray kLong = pattern(3 * 8192 + 17);

// Only the two marks "KV\x03\x04" and "KVSP" are accepted. Their first two bytes become "PK" and
// everything after is copied as it is. A real zip, different third and fourth bytes, lower case, a
// 3-byte file and an empty file are all refused.
INSTANTIATE_TEST_SUITE_P(
    Marks, CopyPackageAsZip,
    ::testing::Values(CopyCase{"kv0304", QByteArray("KV\x03\x04rest", 8), true, QByteArray("PK\x03\x04rest", 8)},
                      CopyCase{"kvsp", "KVSPrest", true, "PKSPrest"},
                      CopyCase{"longerThanSeveralPieces", "KVSP" + kLong, true, "PKSP" + kLong},
                      CopyCase{"plainZip", QByteArray("PK\x03\x04rest", 8), false, {}},
                      CopyCase{"kvOtherBytes", QByteArray("KV\x03\x05rest", 8), false, {}},
                      CopyCase{"lowerCase", "kvsprest", false, {}}, CopyCase{"shorterThanMark", "KVS", false, {}},
                      CopyCase{"empty", "", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A package that doesn't exist fails, and so does an archive whose folder doesn't exist, even when
// the package itself has a valid mark.
TEST(CopyPackageAsZipFiles, MissingPackageOrUnwritableArchiveFails)
{
    QTemporaryDir dir;
    EXPECT_FALSE(FirmwarePackage::CopyPackageAsZip(dir.filePath("none.bin"), dir.filePath("a.zip")));
    const QString package = dir.filePath("pkg.bin");
    ASSERT_TRUE(firmwaretest::writeFile(package, "KVSPrest"));
    EXPECT_FALSE(FirmwarePackage::CopyPackageAsZip(package, dir.filePath("no/such/folder/a.zip")));
}

// --- burn list -------------------------------------------------------------

struct BurnCase {
    const char* name;
    // The raw bytes of the install file, handed to the parser without change.
    QByteArray install;
    // The expected burn names, in the order their commands appear.
    std::vector<std::string> burns;
};
void PrintTo(const BurnCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParseBurnList : public ::testing::TestWithParam<BurnCase> {};

// The cases show how splitting works: it happens at each single space and empty parts are kept.
// "burn  a.bin" gives "burn", "", "a.bin", so "" is taken. "burn a.bin " gives three parts, so
// "a.bin" is taken. " burn a.bin 1" starts with an empty part, so it is skipped.
TEST_P(ParseBurnList, TakesTheSecondWordOfBurnCommands)
{
    EXPECT_EQ(toStd(FirmwarePackage::ParseBurnList(GetParam().install)), GetParam().burns);
}

// The first word has to be exactly "burn", matched with case and as a whole word, and there must
// be at least three parts. Array items that aren't strings are skipped. A missing "Commands" key,
// a top-level array, broken JSON or empty input each give an empty list.
INSTANTIATE_TEST_SUITE_P(
    Commands, ParseBurnList,
    ::testing::Values(
        BurnCase{"threeWordsInOrder",
                 firmwaretest::installFile({"burn main.bin 1", "burn usb.img 2"}),
                 {"main.bin", "usb.img"}},
        BurnCase{"twoWordsSkipped", firmwaretest::installFile({"burn main.bin", "burn usb.img 2"}), {"usb.img"}},
        BurnCase{"laterWordsIgnored", firmwaretest::installFile({"burn a.bin x y z"}), {"a.bin"}},
        BurnCase{"otherCommandsSkipped", firmwaretest::installFile({"erase all now", "Burn b.bin 1", "burnx c 1"}), {}},
        BurnCase{"emptyPartsKept",
                 firmwaretest::installFile({"burn  a.bin", "burn a.bin ", " burn a.bin 1"}),
                 {"", "a.bin"}},
        BurnCase{"nonStringSkipped", R"({"Commands":[7,{"x":1},"burn a.bin 1"]})", {"a.bin"}},
        BurnCase{"noCommands", R"({"Other":["burn a.bin 1"]})", {}},
        BurnCase{"topLevelArray", R"(["burn a.bin 1"])", {}},
        BurnCase{"invalidJson", R"({"Commands":["burn a.bin 1")", {}}, BurnCase{"empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- matching --------------------------------------------------------------

struct MatchCase {
    const char* name;
    // Candidate entry paths, searched in this order.
    QStringList paths;
    QString text;
    // The expected position in paths, or -1 when no entry is chosen.
    int index;
};
void PrintTo(const MatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class FindFileIndex : public ::testing::TestWithParam<MatchCase> {};

// The rules are tried in this order: exact path, then file name, then containing. The first rule
// that finds exactly one match decides. Backslashes on either side count as '/', matching is
// case-sensitive, and empty text or text or paths with a ".." part never match.
TEST_P(FindFileIndex, OneExactPathThenOneFileNameThenOneContaining)
{
    EXPECT_EQ(FirmwarePackage::FindFileIndex(GetParam().paths, GetParam().text), GetParam().index);
}

// In "dotDot", "x/../a.bin" would be the only path containing "..". It still gives -1, so a ".."
// part is not matched by the containing rule either.
INSTANTIATE_TEST_SUITE_P(
    Paths, FindFileIndex,
    ::testing::Values(MatchCase{"fileNameBeatsContainingDecoy", {"data.bin", "a.bin"}, "a.bin", 1},
                      MatchCase{"fileNameInSubfolder", {"data.bin", "fw/a.bin"}, "a.bin", 1},
                      MatchCase{"exactBeatsFileName", {"x/main.bin", "main.bin"}, "main.bin", 1},
                      MatchCase{"exactRelativePath", {"b/a.bin", "a/a.bin"}, "a/a.bin", 1},
                      MatchCase{"containedAsLastResort", {"readme.txt", "fw/main_v2.bin"}, "main", 1},
                      // Several matches of the rule that decides name no entry.
                      MatchCase{"twoContaining", {"a1.bin", "a2.bin"}, "a", -1},
                      MatchCase{"partialNameOfInstallAndMain", {"Install.json", "main.bin", "usb.img"}, "n", -1},
                      MatchCase{"twoOfTheFileName", {"x/a.bin", "y/a.bin"}, "a.bin", -1},
                      MatchCase{"samePathTwice", {"a.bin", "a.bin"}, "a.bin", -1},
                      MatchCase{"oneExactBeforeTwoFileNames", {"x/a.bin", "a.bin", "y/a.bin"}, "a.bin", 1},
                      MatchCase{"oneFileNameBeforeTwoContaining", {"a.bin.bak", "fw/a.bin", "a.bin.old"}, "a.bin", 1},
                      MatchCase{"backslashEntry", {"x.bin", "fw/a.bin"}, "fw\\a.bin", 1},
                      MatchCase{"backslashPath", {"x.bin", "fw\\a.bin"}, "fw/a.bin", 1},
                      MatchCase{"caseSensitive", {"a.bin"}, "A.bin", -1}, MatchCase{"noMatch", {"a.bin"}, "b.bin", -1},
                      MatchCase{"empty", {"a.bin"}, "", -1}, MatchCase{"dotDot", {"a.bin", "x/../a.bin"}, "..", -1},
                      MatchCase{"dotDotComponent", {"x/../a.bin"}, "x/../a.bin", -1},
                      MatchCase{"leadingDotDot", {"a.bin"}, "../a.bin", -1}, MatchCase{"noPaths", {}, "a.bin", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Matching is case-sensitive: "install.json" is not found. The first path containing it wins, so
// "cfg/Install.json" at index 1 is chosen over the exact "Install.json" at index 2.
TEST(FindInstallIndex, FirstRelativePathContainingInstall)
{
    EXPECT_EQ(FirmwarePackage::FindInstallIndex({"main.bin", "cfg/Install.json", "Install.json"}), 1);
    EXPECT_EQ(FirmwarePackage::FindInstallIndex({"main.bin", "install.json"}), -1);
    EXPECT_EQ(FirmwarePackage::FindInstallIndex({}), -1);
}

struct NameCase {
    const char* name;
    QString entry;
    // The expected normalised path. The empty string means the name is refused.
    QString path;  // empty: refused
};
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

class SafeRelativePath : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeRelativePath, KeepsNamesInsideTheRoot)
{
    // The result is compared as std::string, so a mismatch prints readable text.
    const QString path = FirmwarePackage::SafeRelativePath(GetParam().entry);
    EXPECT_EQ(path.toStdString(), GetParam().path.toStdString());
    // What a name becomes is taken again as it stands: one judgement of
    // the name as it will be written.
    if (!path.isEmpty()) {
        // This catches a normalisation that removes something and leaves a name that would be
        // refused on its own. For example, "./m:in.bin" would become "m:in.bin", which has the
        // shape of "c:x". That is why "driveBehindDot" expects a refusal.
        EXPECT_EQ(FirmwarePackage::SafeRelativePath(path).toStdString(), path.toStdString());
    }
}

// Backslashes become '/', and "." parts, empty parts and a trailing slash are dropped. Any ".."
// part, a leading slash or backslash, or a drive letter at the start (even one that only gets
// there once "./" is removed) is refused. A colon in a later part is kept.
INSTANTIATE_TEST_SUITE_P(
    Names, SafeRelativePath,
    ::testing::Values(NameCase{"plain", "a.bin", "a.bin"}, NameCase{"subfolder", "fw/a.bin", "fw/a.bin"},
                      NameCase{"backslashes", "fw\\a.bin", "fw/a.bin"},
                      NameCase{"dotAndDoubleSlash", "./fw//a.bin", "fw/a.bin"}, NameCase{"folderEntry", "fw/", "fw"},
                      NameCase{"dotDot", "../x", ""}, NameCase{"backslashDotDot", "fw\\..\\..\\x", ""},
                      NameCase{"innerDotDot", "fw/../a.bin", ""}, NameCase{"absolute", "/etc/x", ""},
                      NameCase{"backslashAbsolute", "\\etc\\x", ""}, NameCase{"driveLetter", "C:/x", ""},
                      NameCase{"driveRelative", "c:x", ""}, NameCase{"driveBehindDot", "./m:in.bin", ""},
                      NameCase{"driveBehindDotSlash", ".//C:/x", ""},
                      NameCase{"colonInside", "fw/m:in.bin", "fw/m:in.bin"}, NameCase{"empty", "", ""},
                      NameCase{"onlyDot", "./", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- opening and unpacking -------------------------------------------------

// A package written to a scratch folder, read back as a plain zip.
class PackageFiles : public ::testing::Test {
protected:
    // The archive bytes of the entries ("PK" mark).
    QByteArray zipOf(const QVector<Entry>& entries)
    {
        // Written with the "PK" mark, so the bytes are a plain zip and need no copying step. If
        // the writer fails, the EXPECT reports it and readAll returns empty bytes.
        const QString path = dir_.filePath("written.zip");
        EXPECT_TRUE(firmwaretest::writePackage(path, entries, "PK"));
        return firmwaretest::readAll(path);
    }
    bool open(FirmwarePackage& package, const QByteArray& zip)
    {
        // QBuffer::setData does nothing while the buffer is open, so closing it first lets one
        // test open several zips in turn.
        buffer_.close();
        buffer_.setData(zip);
        // The buffer belongs to the fixture, so it outlives every FirmwarePackage declared in a
        // test body.
        return package.open(&buffer_);
    }

    // Deleted together with everything in it when the fixture is destroyed.
    QTemporaryDir dir_;
    QBuffer buffer_;
};

TEST_F(PackageFiles, UnpacksFilesBelowTheRootAndListsThemRelative)
{
    FirmwarePackage package;
    ASSERT_TRUE(
        open(package, zipOf({{"Install.json", "{}"}, {"fw/", ""}, {"fw\\main.bin", "MAIN"}, {"usb.img", "USB"}})));
    // The folder entry "fw/" is not listed, and "fw\\main.bin" is listed with a forward slash.
    EXPECT_EQ(toStd(package.entries()), (std::vector<std::string>{"Install.json", "fw/main.bin", "usb.img"}));

    const QString root = dir_.filePath("root");
    ASSERT_TRUE(QDir().mkpath(root));
    ASSERT_TRUE(package.extractTo(root));
    // Only files are listed, so this also shows that the written paths match the listed ones, with
    // "fw" created as a real subfolder.
    EXPECT_EQ(firmwaretest::below(root), (QStringList{"Install.json", "fw/main.bin", "usb.img"}));
    EXPECT_EQ(firmwaretest::readAll(root + "/fw/main.bin"), "MAIN");
    QByteArray install;
    // Reads Install.json from the unpacked root, and the bytes match what was packed.
    ASSERT_TRUE(package.readInstallFile(root, &install));
    EXPECT_EQ(install, "{}");
}

struct HostileCase {
    const char* name;
    // For a symlink entry, data holds the link target.
    Entry entry;
};
void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostilePackage : public PackageFiles, public ::testing::WithParamInterface<HostileCase> {};

// The entries before the hostile one are valid, yet the open as a whole returns false.
TEST_P(HostilePackage, IsRefusedWholeAtOpening)
{
    FirmwarePackage package;
    // The hostile entry comes last, after entries that would be unpacked.
    EXPECT_FALSE(open(package, zipOf({{"Install.json", "{}"}, {"main.bin", "MAIN"}, GetParam().entry})));
}

// Entries that climb out of the root by slash or backslash, an absolute path, a drive letter, and
// a symlink whose target lies outside the root.
INSTANTIATE_TEST_SUITE_P(Entries, HostilePackage,
                         ::testing::Values(HostileCase{"parent", {"../x", "X"}},
                                           HostileCase{"deepParent", {"fw/../../x", "X"}},
                                           HostileCase{"backslashParent", {"fw\\..\\..\\x", "X"}},
                                           HostileCase{"absolute", {"/tmp/calidra-escaped", "X"}},
                                           HostileCase{"driveLetter", {"C:\\x.bin", "X"}},
                                           HostileCase{"symlink", {"link.bin", "/etc/passwd", true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// An entry whose two headers name different files: the central directory
// names what is judged and written, a reader going by the local headers
// would write the other. The names are of one length, as a rewrite in place
// leaves them.
struct TwoNamesCase {
    const char* name;
    // The 10-byte name written into the central directory entry.
    QByteArray central;
    // The 10-byte name written into the local header.
    QByteArray local;
};
void PrintTo(const TwoNamesCase& c, std::ostream* os)
{
    *os << c.name;
}

class TwoNames : public PackageFiles, public ::testing::WithParamInterface<TwoNamesCase> {};

TEST_P(TwoNames, EntryIsRefusedUnlessBothHeadersNameTheSameFile)
{
    // The name is kept as raw bytes so it can be found inside the archive. Every name in the cases
    // is also 10 bytes long, so replacing it in place moves no offset or length field.
    const QByteArray written = "./main.bin";
    QByteArray zip =
        zipOf({{"Install.json", "{}"}, {QString::fromLatin1(written), "MAIN", false, true}, {"usb.img", "U"}});
    // Local headers come before the central directory, so the first occurrence is the local name
    // and the last is the central one. Checking that the second lies after the first makes sure
    // there are two separate copies to edit.
    const int local = zip.indexOf(written);
    const int central = zip.lastIndexOf(written);
    ASSERT_GE(local, 0);
    ASSERT_GT(central, local);
    zip.replace(central, written.size(), GetParam().central);
    zip.replace(local, written.size(), GetParam().local);

    FirmwarePackage package;
    // Opening should succeed only when both headers hold byte-identical names. When it does, the
    // listed entry has its "./" dropped.
    const bool same = GetParam().central == GetParam().local;
    EXPECT_EQ(open(package, zip), same);
    if (same) {
        EXPECT_EQ(toStd(package.entries()), (std::vector<std::string>{"Install.json", "main.bin", "usb.img"}));
    }
}

// "localLeavesTheRoot" shows that the local name is judged as well, even though the central
// directory names what is written.
INSTANTIATE_TEST_SUITE_P(Headers, TwoNames,
                         ::testing::Values(TwoNamesCase{"same", "./main.bin", "./main.bin"},
                                           // Each name on its own would be taken.
                                           TwoNamesCase{"otherSafeName", "./m_in.bin", "./main.bin"},
                                           TwoNamesCase{"otherCase", "./MAIN.bin", "./main.bin"},
                                           TwoNamesCase{"localLeavesTheRoot", "./main.bin", "../ain.bin"},
                                           // The fuzz input: a drive letter behind "./" in the
                                           // central directory only.
                                           TwoNamesCase{"driveBehindDot", "./m:in.bin", "./main.bin"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The burn files of an unpacked package, or why there are none.
struct BurnFilesCase {
    const char* name;
    QVector<Entry> entries;
    // Full paths are built by joining these to the root.
    QStringList burnt;  // relative to the root; empty: refused
    // The reason refusal() should report afterwards. It is None on success.
    FirmwarePackage::Refusal refusal;
};
void PrintTo(const BurnFilesCase& c, std::ostream* os)
{
    *os << c.name;
}

class BurnFiles : public PackageFiles, public ::testing::WithParamInterface<BurnFilesCase> {};

// With an 8-byte limit on each burn file, an 8-byte file is accepted and a 9-byte one is TooLarge.
// paths is compared even on refusal, so it has to be left empty then.
TEST_P(BurnFiles, BothResolvedOrTheWholePackageRefused)
{
    const BurnFilesCase& c = GetParam();
    // Default limits, with only the burn-file size lowered.
    FirmwarePackage::Limits limits;
    limits.maxBurnFileBytes = 8;
    FirmwarePackage package(limits);
    const QString root = dir_.filePath("root");
    ASSERT_TRUE(QDir().mkpath(root));
    ASSERT_TRUE(open(package, zipOf(c.entries)));
    ASSERT_TRUE(package.extractTo(root));

    QStringList paths;
    // Success is expected exactly when some burn files are listed.
    EXPECT_EQ(package.resolveBurnFiles(root, &paths), !c.burnt.isEmpty());
    EXPECT_EQ(package.refusal(), c.refusal);
    QStringList expected;
    for (const QString& p : c.burnt) expected << QDir(root).filePath(p);
    EXPECT_EQ(paths, expected);
}

// Each name becomes "burn <name> 1", which has the three words a burn command needs.
QByteArray burns(const QStringList& files)
{
    QStringList commands;
    for (const QString& f : files) commands << "burn " + f + " 1";
    return firmwaretest::installFile(commands);
}

using R = FirmwarePackage::Refusal;

// One burn command is already MalformedInstall. A burn that names Install.json itself, a name
// found only inside "Install.json", or two files with the same file name each give
// MissingBurnFile. In "both", "u.img" is found by file name in "fw/".
INSTANTIATE_TEST_SUITE_P(
    Installs, BurnFiles,
    ::testing::Values(
        BurnFilesCase{"both",
                      {{"Install.json", burns({"m.bin", "u.img"})}, {"m.bin", "M"}, {"fw/u.img", "U"}},
                      {"m.bin", "fw/u.img"},
                      R::None},
        BurnFilesCase{"atTheLimit",
                      {{"Install.json", burns({"m.bin", "u.img"})}, {"m.bin", "12345678"}, {"u.img", "U"}},
                      {"m.bin", "u.img"},
                      R::None},
        BurnFilesCase{"noInstall", {{"m.bin", "M"}, {"u.img", "U"}}, {}, R::NoInstallFile},
        BurnFilesCase{
            "installNotJson", {{"Install.json", "{"}, {"m.bin", "M"}, {"u.img", "U"}}, {}, R::MalformedInstall},
        BurnFilesCase{
            "oneBurn", {{"Install.json", burns({"m.bin"})}, {"m.bin", "M"}, {"u.img", "U"}}, {}, R::MalformedInstall},
        BurnFilesCase{"secondMissing",
                      {{"Install.json", burns({"m.bin", "x.img"})}, {"m.bin", "M"}, {"u.img", "U"}},
                      {},
                      R::MissingBurnFile},
        BurnFilesCase{"installNamed",
                      {{"Install.json", burns({"Install.json", "u.img"})}, {"u.img", "U"}},
                      {},
                      R::MissingBurnFile},
        BurnFilesCase{"installOnlyContaining",
                      {{"Install.json", burns({"m.bin", "stall"})}, {"m.bin", "M"}},
                      {},
                      R::MissingBurnFile},
        BurnFilesCase{"twoCandidates",
                      {{"Install.json", burns({"m.bin", "u.img"})}, {"a/m.bin", "M"}, {"b/m.bin", "M"}, {"u.img", "U"}},
                      {},
                      R::MissingBurnFile},
        BurnFilesCase{"overTheLimit",
                      {{"Install.json", burns({"m.bin", "u.img"})}, {"m.bin", "M"}, {"u.img", "123456789"}},
                      {},
                      R::TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

struct PackageFileCase {
    const char* name;
    QByteArray head;
    // The file is written with head and then grown to this size.
    qint64 size;  // -1: no file
    FirmwarePackage::Refusal refusal;
};
void PrintTo(const PackageFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class PackageFile : public PackageFiles, public ::testing::WithParamInterface<PackageFileCase> {};

TEST_P(PackageFile, IsCheckedBeforeItIsCopied)
{
    const PackageFileCase& c = GetParam();
    const QString path = dir_.filePath("pkg.bin");
    // A size of -1 means no file is created, which covers the missing-file case.
    if (c.size >= 0) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(c.head), c.head.size());
        // QFile::resize fills the added bytes with zeros. So "atTheLimit" is the 4-byte mark
        // followed by 96 zero bytes.
        ASSERT_TRUE(file.resize(c.size));
    }
    FirmwarePackage::Limits limits;
    limits.maxPackageBytes = 100;
    FirmwarePackage package(limits);
    // With maxPackageBytes set to 100, a 100-byte file passes and a 101-byte file is TooLarge. A
    // wrong mark, an empty file and a missing file are all NotAPackage.
    EXPECT_EQ(package.checkPackageFile(path), c.refusal == R::None);
    EXPECT_EQ(package.refusal(), c.refusal);
}

INSTANTIATE_TEST_SUITE_P(Files, PackageFile,
                         ::testing::Values(PackageFileCase{"atTheLimit", "KVSP", 100, R::None},
                                           PackageFileCase{"overTheLimit", "KVSP", 101, R::TooLarge},
                                           PackageFileCase{"unmarked", "PKSP", 100, R::NotAPackage},
                                           PackageFileCase{"empty", "", 0, R::NotAPackage},
                                           PackageFileCase{"missing", "", -1, R::NotAPackage}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackageFiles, NotAZipIsRefused)
{
    FirmwarePackage package;
    // Bytes that start with a zip's local-header signature but aren't a zip are refused, and so is
    // an empty buffer.
    EXPECT_FALSE(open(package, "PK\x03\x04 but nothing of a zip after the mark"));
    EXPECT_FALSE(open(package, QByteArray()));
    // After these failed opens, no entries are listed.
    EXPECT_TRUE(package.entries().isEmpty());
}

TEST_F(PackageFiles, EntryCountCapRefusesTheWholePackage)
{
    FirmwarePackage::Limits limits;
    limits.maxEntries = 2;
    FirmwarePackage package(limits);
    // With maxEntries set to 2, two entries open and a third makes the whole package fail.
    EXPECT_TRUE(open(package, zipOf({{"a", "1"}, {"b", "2"}})));
    EXPECT_FALSE(open(package, zipOf({{"a", "1"}, {"b", "2"}, {"c", "3"}})));
}

TEST_F(PackageFiles, UnpackedBytesCapCountsEveryEntry)
{
    FirmwarePackage::Limits limits;
    limits.maxUnpackedBytes = 100;
    FirmwarePackage package(limits);
    // The sizes of all entries are added up: 50 + 50 = 100 is allowed, and 50 + 51 = 101 is
    // refused at opening.
    EXPECT_TRUE(open(package, zipOf({{"a", QByteArray(50, 'a')}, {"b", QByteArray(50, 'b')}})));
    // Checking the contents after an open that stayed within the limits succeeds too.
    EXPECT_TRUE(package.checkContents());
    EXPECT_FALSE(open(package, zipOf({{"a", QByteArray(50, 'a')}, {"b", QByteArray(51, 'b')}})));
}

TEST_F(PackageFiles, InstallFileOverItsCapIsNotRead)
{
    FirmwarePackage::Limits limits;
    limits.maxInstallBytes = 16;
    FirmwarePackage package(limits);
    const QString root = dir_.filePath("root");
    ASSERT_TRUE(QDir().mkpath(root));
    QByteArray install;
    ASSERT_TRUE(open(package, zipOf({{"Install.json", QByteArray(17, ' ')}})));
    ASSERT_TRUE(package.extractTo(root));
    // With maxInstallBytes set to 16, an install file of 17 bytes is not read.
    EXPECT_FALSE(package.readInstallFile(root, &install));
    // The same package object is reopened with a new zip. Unpacking again into the same root
    // replaces Install.json with the 16-byte version.
    ASSERT_TRUE(open(package, zipOf({{"Install.json", QByteArray(16, ' ')}})));
    ASSERT_TRUE(package.extractTo(root));
    EXPECT_TRUE(package.readInstallFile(root, &install));
    ASSERT_TRUE(open(package, zipOf({{"main.bin", "MAIN"}})));
    // A 16-byte Install.json from the last unpacking is still in root. It is not read, because
    // this package has no such entry.
    EXPECT_FALSE(package.readInstallFile(root, &install));
}

TEST_F(PackageFiles, CorruptedEntryFailsTheCheckAndTheUnpacking)
{
    // The entry is stored uncompressed, so its bytes appear verbatim and can be found and changed.
    QByteArray zip = zipOf({{"main.bin", "FIRMWARE-BYTES-0123456789", false, true}});
    const int at = zip.indexOf("FIRMWARE-BYTES");
    ASSERT_GE(at, 0);
    zip[at] = 'f';  // the stored bytes no longer match their checksum
    FirmwarePackage package;
    // Opening still succeeds, so the bad checksum is noticed only when the contents are checked or
    // unpacked.
    ASSERT_TRUE(open(package, zip));
    EXPECT_FALSE(package.checkContents());
    const QString root = dir_.filePath("root");
    ASSERT_TRUE(QDir().mkpath(root));
    // Unpacking the corrupted entry fails as well, not only the separate check.
    EXPECT_FALSE(package.extractTo(root));
}

}  // namespace
