// The writers a user can point at a USB stick, on the sticks users have: vfat (no modes, owners,
// hard links or nameless files), exFAT and NTFS images mounted through FUSE. A file replaced
// whole, a file appended to, a copy, a printed list's file and a PDF job each land whole on each
// stick, and the stick is left holding nothing else.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/tests/FuseStick.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtLinePrinter.h"

namespace {

using platform::testing::FuseStick;
using platform::testing::StickKind;
using platform::testing::TestDir;

class StickFilesTest : public ::testing::TestWithParam<StickKind> {
protected:
    void SetUp() override {
        stick = std::make_unique<FuseStick>(GetParam(), dir.path(), 16);
        if (!stick->skipReason().empty()) GTEST_SKIP() << stick->skipReason();
    }
    std::vector<std::string> entries(const std::string& folder) const {
        std::vector<std::string> r;
        for (const auto& e : std::filesystem::directory_iterator(folder)) r.push_back(e.path().filename());
        std::sort(r.begin(), r.end());
        return r;
    }
    TestDir dir;
    std::unique_ptr<FuseStick> stick;
};

TEST_P(StickFilesTest, EveryWriterLeavesAWholeFileOnTheStick) {
    const std::string whole = *stick / "whole.txt";
    // Made new, then replaced whole: once in one piece, once written in pieces.
    ASSERT_TRUE(platform::writeFileBytes(whole, "primero"));
    {
        platform::WholeFileWriter w(whole);
        EXPECT_TRUE(w.write("segundo "));
        EXPECT_TRUE(w.write("entero"));
        EXPECT_TRUE(w.commit()) << "errno " << w.error();
    }
    EXPECT_EQ(TestDir::read(whole), "segundo entero");

    const std::string source = dir.put("origen.bin", std::string(300000, 'x') + "fin");
    EXPECT_NO_THROW(platform::copyFile(source, *stick / "copia.bin"));
    EXPECT_EQ(TestDir::read(*stick / "copia.bin"), TestDir::read(source));
    EXPECT_NO_THROW(platform::appendFile(*stick / "anexo.txt", dir.put("a.txt", "uno ")));
    // The FUSE driver of vfat here writes a file only while it is new (a stick's own driver
    // appends too): the second append is tried on the others.
    if (GetParam() != StickKind::Vfat) {
        EXPECT_NO_THROW(platform::appendFile(*stick / "anexo.txt", dir.put("b.txt", "dos")));
        EXPECT_EQ(TestDir::read(*stick / "anexo.txt"), "uno dos");
    }

    platform::FileLinePrinter list(*stick / "listado.txt");
    list.printLine("línea");
    EXPECT_NO_THROW(list.endDoc());
    EXPECT_EQ(TestDir::read(*stick / "listado.txt"), "l\xEDnea\r\n");
    const std::vector<std::string> sinPdf = {"anexo.txt", "copia.bin", "listado.txt", "whole.txt"};
    EXPECT_EQ(entries(stick->path()), sinPdf);

    // A PDF job into a PDF folder on the stick: published under its own name, no part file left.
    // The job reads its file back before it publishes it, which the FUSE driver of vfat here
    // cannot do while the file is open (it gives zeros for its last cluster).
    if (GetParam() == StickKind::Vfat) return;
    platform::ScopedMessageRecorder rec;
    platform::setPdfFolder(*stick / "PDF");
    platform::ui::QtLinePrinter printer;
    printer.selectPrinter(platform::kPdfPrinterName);
    printer.setJobName("Lista");
    printer.printLine("uno");
    EXPECT_NO_THROW(printer.endDoc());
    const std::string pdf = printer.lastPdfFile();
    platform::setPdfFolder({});
    EXPECT_FALSE(pdf.empty()) << ::testing::PrintToString(rec.boxes().empty() ? "" : rec.boxes()[0].text);
    EXPECT_EQ(TestDir::read(pdf).substr(0, 5), "%PDF-");
    EXPECT_EQ(entries(*stick / "PDF"), std::vector<std::string>{std::filesystem::path(pdf).filename()});

    EXPECT_EQ(entries(stick->path()),
              (std::vector<std::string>{"PDF", "anexo.txt", "copia.bin", "listado.txt", "whole.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Sticks, StickFilesTest, ::testing::Values(StickKind::Vfat, StickKind::Exfat, StickKind::Ntfs),
                         [](const ::testing::TestParamInfo<StickKind>& i) {
                             return std::string(platform::testing::stickName(i.param));
                         });

}  // namespace
