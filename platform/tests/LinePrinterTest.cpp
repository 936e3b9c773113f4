// Line printing: to a PDF through Qt (read back with an independent PDF reader), to a text
// file, and the recording printer the other components test with.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/Files.h"
#include "platform/LinePrinter.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtLinePrinter.h"
#include "runtime/Error.h"

using namespace platform;

namespace {

std::string run(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe.get())) > 0) out.append(buf.data(), n);
    return out;
}

TEST(LinePrinter, PdfHoldsTheLinesInOrderAndBreaksPages) {
    platform::testing::TestDir dir;
    std::string pdf = dir / "listado.pdf";
    ui::QtLinePrinter printer(pdf);
    printer.setFont({"Courier New", 8, false});
    printer.printLine("    Formato: MI01  señal");
    for (int i = 1; i <= 150; ++i) printer.printLine("linea " + std::to_string(i));
    printer.endDoc();
    ASSERT_TRUE(isFile(pdf));
    std::string text = run("pdftotext -layout '" + pdf + "' -");
    // The reader's layout mode may widen runs of blanks: the words are what is compared.
    EXPECT_NE(text.find("Formato: MI01"), std::string::npos) << text.substr(0, 300);
    EXPECT_NE(text.find("señal"), std::string::npos);
    size_t first = text.find("linea 1\n"), last = text.find("linea 150");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(last, std::string::npos);
    EXPECT_LT(first, last);
    std::string info = run("pdfinfo '" + pdf + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    std::string fonts = run("pdffonts '" + pdf + "'");
    EXPECT_NE(fonts.find("LiberationMono"), std::string::npos) << fonts;
}

TEST(LinePrinter, FileAppendsEachDocument) {
    platform::testing::TestDir dir;
    std::string path = dir / "impreso.txt";
    FileLinePrinter printer(path);
    printer.printLine("uno");
    printer.printLine("");
    printer.endDoc();
    printer.printLine("dos");
    printer.endDoc();
    std::string bytes;
    ASSERT_TRUE(readFileBytes(path, bytes));
    EXPECT_EQ(bytes, "uno\r\n\r\ndos\r\n");
}

TEST(LinePrinter, RecordingKeepsDocumentsAndFontsAndCanRefuse) {
    ScopedLinePrinter rec;
    auto p = linePrinter();
    p->setFont({"Courier New", 8, true});
    p->printLine("a");
    p->endDoc();
    p->endDoc();
    ASSERT_EQ(rec->documents.size(), 2u);
    EXPECT_EQ(rec->texts(0), std::vector<std::string>{"a"});
    EXPECT_TRUE(rec->documents[0][0].font.bold);
    EXPECT_TRUE(rec->documents[1].empty());
    rec->refuse = true;
    EXPECT_THROW(p->printLine("b"), vb::RuntimeError);
}

TEST(LinePrinter, WithoutAnInstalledPrinterEveryStepFails) {
    EXPECT_THROW(linePrinter()->printLine("x"), vb::RuntimeError);
    EXPECT_THROW(linePrinter()->endDoc(), vb::RuntimeError);
}

}  // namespace
