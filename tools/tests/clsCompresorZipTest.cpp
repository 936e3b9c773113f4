/*
 * Checks packing and unpacking of ZIP archives against independent tools: the zip and unzip
 * commands and libzip, which also build the archives the class must refuse. One object serves both
 * directions through a single list: AddFile fills it, packing empties it, and unpacking refills it
 * with the entry names, which strArchivo turns into full paths. A failed call returns false,
 * leaves the list empty and leaves nothing new on disk. Message boxes are recorded where silence
 * is part of the check.
 */
#include "tools/clsCompresorZip.h"

#include <sys/resource.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "platform/tests/RunFolder.h"
#include "platform/tests/TestDir.h"
#include "runtime/Variant.h"
#include "tools/clsServicioZip.h"

namespace fs = std::filesystem;
using namespace platform::testing;

namespace {

// Runs a shell command in the folder; its exit status, its output in `out`.
int run(const TestDir& dir, const std::string& cmd, std::string& out) {
    // The log lives in the test folder, so it is read and then removed before the caller looks at
    // what the folder holds. In a chain joined with && the redirection covers the last command
    // only.
    std::string log = dir / "cmd.log";
    int rc = std::system(("cd '" + dir.path() + "' && " + cmd + " > '" + log + "' 2>&1").c_str());
    out = readFile(log);
    fs::remove(log);
    return rc;
}

std::vector<std::string> names(const vb::Collection& c) {
    std::vector<std::string> v;
    // The collection counts from 1.
    for (long i = 1; i <= c.Count(); ++i) v.push_back(vb::CStr(c.Item(i)));
    return v;
}

}  // namespace

TEST(clsCompresorZip, PacksAnArchiveThatUnzipListsAndTests) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    writeFile(dir / "in/Net 130.txt", std::string(5000, 'n') + "fin");
    // The explicit length is needed because the data starts with a zero byte, which would
    // otherwise end the string at once.
    writeFile(dir / "in/b.bin", std::string("\x00\x01\x02\xff", 4));
    writeFile(dir / "salida.zip", "an older file that must not survive");
    tools::clsCompresorZip zip;
    // The blanks around the path must be trimmed for the file to be found.
    zip.AddFile("  " + (dir / "in/Net 130.txt") + " ");
    zip.AddFile("");
    zip.AddFile(dir / "in/b.bin");
    // The empty name is counted in the list but skipped when packing: three items here, two files
    // in the listing below.
    EXPECT_EQ(zip.colFiles().Count(), 3);
    ASSERT_TRUE(zip.booComprimir(dir / "salida.zip"));
    EXPECT_EQ(zip.colFiles().Count(), 0);

    std::string out;
    // unzip -t reads every entry and verifies its checksum.
    ASSERT_EQ(run(dir, "unzip -t salida.zip", out), 0) << out;
    ASSERT_EQ(run(dir, "unzip -l salida.zip", out), 0) << out;
    EXPECT_NE(out.find("Net 130.txt"), std::string::npos) << out;
    EXPECT_NE(out.find("b.bin"), std::string::npos) << out;
    EXPECT_NE(out.find("2 files"), std::string::npos) << out;
    ASSERT_EQ(run(dir, "unzip -p salida.zip 'Net 130.txt'", out), 0);
    EXPECT_EQ(out, std::string(5000, 'n') + "fin");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(clsCompresorZip, FailedPackingLeavesNoArchiveAndEmptiesTheList) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    writeFile(dir / "a.txt", "a");
    tools::clsCompresorZip zip;
    zip.AddFile(dir / "a.txt");
    zip.AddFile(dir / "falta.txt");
    // One missing file fails the whole archive, even though the first could be packed.
    EXPECT_FALSE(zip.booComprimir(dir / "salida.zip"));
    EXPECT_EQ(zip.colFiles().Count(), 0);
    EXPECT_FALSE(fs::exists(dir / "salida.zip"));
    // Added again because the failed call emptied the list; this time only the destination folder
    // is missing.
    zip.AddFile(dir / "a.txt");
    EXPECT_FALSE(zip.booComprimir(dir / "no_existe/salida.zip"));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(clsCompresorZip, UnpacksAnArchiveWrittenByZip) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    writeFile(dir / "src/uno.txt", "primero");
    writeFile(dir / "src/dos.txt", std::string(20000, 'x'));
    writeFile(dir / "src/sub/tres.txt", "tercero");
    std::string out;
    // The -D option leaves out folder entries, so the archive holds three files and sub must be
    // created from the path of the last one.
    ASSERT_EQ(run(dir, "cd src && zip -q -D ../paquete.zip uno.txt dos.txt sub/tres.txt", out), 0) << out;

    tools::clsCompresorZip zip;
    ASSERT_TRUE(zip.booDescomprimir(dir / "paquete.zip", dir / "dest"));
    EXPECT_EQ(names(zip.colFiles()), (std::vector<std::string>{"uno.txt", "dos.txt", "sub/tres.txt"}));
    // The list keeps names as stored in the archive, while strArchivo puts the destination in
    // front. It counts from 1 and gives an empty text outside the range.
    EXPECT_EQ(zip.strArchivo(1), dir / "dest/uno.txt");
    EXPECT_EQ(zip.strArchivo(3), dir / "dest/sub/tres.txt");
    EXPECT_EQ(zip.strArchivo(0), "");
    EXPECT_EQ(zip.strArchivo(4), "");
    EXPECT_EQ(readFile(zip.strArchivo(2)), std::string(20000, 'x'));
    EXPECT_EQ(readFile(zip.strArchivo(3)), "tercero");
    // Nothing but the entries is left in the folder.
    long count = 0;
    for (auto it = fs::recursive_directory_iterator(dir / "dest"); it != fs::recursive_directory_iterator(); ++it)
        ++count;
    // Three files and the folder sub.
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(clsCompresorZip, RefusesEntriesThatReachOutsideTheFolder) {
    for (const char* bad : {"../x", "sub/../../x", "/tmp/x"}) {
        SCOPED_TRACE(bad);
        TestDir dir;
        int err = 0;
        zip_t* za = zip_open((dir / "malo.zip").c_str(), ZIP_CREATE, &err);
        ASSERT_NE(za, nullptr);
        // libzip does not copy these buffers and reads them when the archive is closed, so they
        // must live until then.
        static const char ok[] = "bien";
        static const char evil[] = "mal";
        // A good entry goes first to show that it is not unpacked either when a later one is
        // refused.
        zip_file_add(za, "bien.txt", zip_source_buffer(za, ok, 4, 0), 0);
        ASSERT_GE(zip_file_add(za, bad, zip_source_buffer(za, evil, 3, 0), 0), 0);
        ASSERT_EQ(zip_close(za), 0);

        tools::clsCompresorZip zip;
        // The destination is two levels deep, so both relative names would land in dest/x, still
        // inside the test folder where it can be looked for.
        fs::create_directories(dir / "dest/inner");
        EXPECT_FALSE(zip.booDescomprimir(dir / "malo.zip", dir / "dest/inner"));
        EXPECT_EQ(zip.colFiles().Count(), 0);
        EXPECT_EQ(zip.strArchivo(1), "");
        EXPECT_FALSE(fs::exists(dir / "dest/x"));
        EXPECT_FALSE(fs::exists(dir / "x"));
        EXPECT_TRUE(fs::is_empty(dir / "dest/inner"));
    }
}

// Every name under a folder, "name=content" for files, sorted.
std::vector<std::string> tree(const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string rel = fs::relative(e.path(), root).string();
        out.push_back(e.is_directory() ? rel + "/" : rel + "=" + readFile(e.path().string()));
    }
    // Directory iteration has no fixed order, so sorting makes two listings comparable.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(clsCompresorZip, AFailedUnpackLeavesTheDestinationAsItWas) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    // A failed ASSERT here leaves only the lambda, not the test. The texts must outlive zip_close,
    // which string literals do.
    auto archive = [&](const char* file, std::vector<std::pair<const char*, const char*>> entries) {
        int err = 0;
        zip_t* za = zip_open((dir / file).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(za, nullptr);
        for (const auto& [name, text] : entries)
            ASSERT_GE(zip_file_add(za, name, zip_source_buffer(za, text, std::strlen(text), 0), 0), 0);
        ASSERT_EQ(zip_close(za), 0);
    };
    fs::create_directories(dir / "dest/old");
    dir.put("dest/keep.txt", "antes");
    // The snapshot holds an empty folder and a file that both archives also carry, so lost folders
    // and replaced contents would show.
    const std::vector<std::string> before = tree(dir / "dest");

    // "a/b" makes a folder that the file "a" cannot then take the place of.
    archive("choque.zip", {{"keep.txt", "nuevo"}, {"x/y/a/b", "1"}, {"x/y/a", "2"}});
    tools::clsCompresorZip zip;
    // The clash comes at the third entry, after keep.txt and the folders under x were already due;
    // neither may show afterwards.
    EXPECT_FALSE(zip.booDescomprimir(dir / "choque.zip", dir / "dest"));
    EXPECT_EQ(tree(dir / "dest"), before);
    EXPECT_EQ(zip.colFiles().Count(), 0);

    archive("bueno.zip", {{"keep.txt", "nuevo"}, {"old/n/m", "3"}});
    ASSERT_TRUE(zip.booDescomprimir(dir / "bueno.zip", dir / "dest"));
    // On success the existing file is replaced and the existing folder is added to, not emptied.
    EXPECT_EQ(tree(dir / "dest"), (std::vector<std::string>{"keep.txt=nuevo", "old/", "old/n/", "old/n/m=3"}));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(clsCompresorZip, MissingOrDamagedArchivesFail) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    tools::clsCompresorZip zip;
    EXPECT_FALSE(zip.booDescomprimir(dir / "falta.zip", dir / "dest"));
    EXPECT_EQ(zip.colFiles().Count(), 0);

    writeFile(dir / "a.txt", std::string(3000, 'a'));
    zip.AddFile(dir / "a.txt");
    ASSERT_TRUE(zip.booComprimir(dir / "bueno.zip"));
    std::string bytes = readFile(dir / "bueno.zip");
    // The directory of a ZIP archive is at its end, so half the file has lost it.
    writeFile(dir / "corto.zip", bytes.substr(0, bytes.size() / 2));
    EXPECT_FALSE(zip.booDescomprimir(dir / "corto.zip", dir / "dest"));
    // Damaged data of an entry: the checksum fails and no file is written.
    std::string damaged = bytes;
    // The local header takes 30 bytes plus 5 for the name a.txt, so without extra fields the data
    // starts at 35 and byte 40 lies within it. The exclusive or with a non-zero mask always
    // changes the byte.
    damaged[40] = static_cast<char>(damaged[40] ^ 0x55);
    writeFile(dir / "danado.zip", damaged);
    // The folder must exist for is_empty, which throws on a missing path.
    fs::create_directories(dir / "dest");
    EXPECT_FALSE(zip.booDescomprimir(dir / "danado.zip", dir / "dest"));
    EXPECT_EQ(zip.colFiles().Count(), 0);
    EXPECT_TRUE(fs::is_empty(dir / "dest"));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(clsCompresorZip, PasswordProtectsTheEntries) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    writeFile(dir / "secreto.txt", "datos del declarante");
    tools::clsCompresorZip zip;
    zip.strPassword("clave-de-prueba");
    zip.AddFile(dir / "secreto.txt");
    ASSERT_TRUE(zip.booComprimir(dir / "cifrado.zip"));
    // The word occurs only in the contents, not in the entry name, which ZIP encryption leaves
    // readable.
    EXPECT_EQ(readFile(dir / "cifrado.zip").find("declarante"), std::string::npos);

    tools::clsCompresorZip wrong;
    wrong.strPassword("otra");
    EXPECT_FALSE(wrong.booDescomprimir(dir / "cifrado.zip", dir / "mal"));
    EXPECT_FALSE(fs::exists(dir / "mal/secreto.txt"));
    // The packing object still holds its password, and its list now names the unpacked file.
    ASSERT_TRUE(zip.booDescomprimir(dir / "cifrado.zip", dir / "bien"));
    EXPECT_EQ(readFile(zip.strArchivo(1)), "datos del declarante");
}

// A small container whose entry unpacks to more than any of the suite's files is refused before
// anything is unpacked, in bounded memory; one whose data runs past the size its directory
// declares is refused while it is read. Nothing is left behind either way.
TEST(clsCompresorZip, UnpackedSizesAreBoundedBeforeAndWhileUnpacking) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    std::string out;
    // The size in megabytes is the limit for one entry plus 36, so it stays over the limit if that
    // constant changes.
    const auto megas = std::to_string(tools::clsCompresorZip::kMaximoEntrada / (1 << 20) + 36);
    ASSERT_EQ(run(dir,
                  "head -c " + megas +
                      "M /dev/zero > grande.olx && zip -q grande.zip grande.olx && "
                      "rm grande.olx",
                  out),
              0)
        << out;
    // Zeros deflate about a thousand to one, so the archive itself gives no hint of its unpacked
    // size.
    ASSERT_LT(fs::file_size(dir / "grande.zip"), 1u << 20);
    // ru_maxrss is the peak memory of this process, in kilobytes on Linux, and never falls. The
    // difference therefore shows growth past the earlier peak, without the zip command, which runs
    // as a child.
    rusage antes{};
    ::getrusage(RUSAGE_SELF, &antes);
    fs::create_directories(dir / "dest");
    tools::clsCompresorZip zip;
    EXPECT_FALSE(zip.booDescomprimir(dir / "grande.zip", dir / "dest"));
    EXPECT_TRUE(fs::is_empty(dir / "dest"));
    // The document manager's one-file service: no target, nothing in the temporary folder.
    vb::Collection parametros = vb::Collection::New(), errores = vb::Collection::New();
    parametros.Add(dir / "grande.zip", "FIC_ZIP");
    parametros.Add(dir / "salida.dat", "FICHERO");
    EXPECT_FALSE(tools::clsServicioZip().booEjecutarServicio("ZIP", "DESCOMPRIMIR", parametros, errores));
    // The service reports its failure as one item in the error collection.
    EXPECT_EQ(errores.Count(), 1);
    EXPECT_FALSE(fs::exists(dir / "salida.dat"));
    EXPECT_TRUE(platform::testing::madeInRunFolder().empty());
    rusage despues{};
    ::getrusage(RUSAGE_SELF, &despues);
    EXPECT_LT(despues.ru_maxrss - antes.ru_maxrss, 16 * 1024) << "kB";

    // One megabyte whose headers say a thousand bytes.
    writeFile(dir / "mentira.olx", std::string(1 << 20, '\0'));
    ASSERT_EQ(run(dir, "zip -q mentira.zip mentira.olx", out), 0) << out;
    std::string bytes = readFile(dir / "mentira.zip");
    const uint32_t mil = 1000;
    // The uncompressed size is at offset 22 of the local header, which opens the file, and at
    // offset 24 of the central one. Both are patched so that they agree and only the data
    // contradicts them.
    std::memcpy(&bytes[22], &mil, 4);
    const size_t central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    std::memcpy(&bytes[central + 24], &mil, 4);
    writeFile(dir / "mentira.zip", bytes);
    // The declared size is far below the limit, so the refusal has to come while the data is being
    // read.
    EXPECT_FALSE(zip.booDescomprimir(dir / "mentira.zip", dir / "dest"));
    EXPECT_TRUE(fs::is_empty(dir / "dest"));
    EXPECT_TRUE(boxes.boxes().empty());
}
