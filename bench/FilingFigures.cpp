// The print module's runs as whole programs on a copy of the assembled program folder:
// - a paper run of 200 returns (data file to PDF files, barcodes and PDF417 included) against a
//   bare QPdfWriter program drawing the same documents, pages, background pictures (as text and
//   rectangles), number of text items and barcodes (as 1-bit images of the same sizes), all
//   counted in the run's own PDF files;
// - an internet run of 100 returns (the NET text with its digest, zipped, and the filing sheet)
//   against `zip` of the same text.
// Usage: FilingFigures [returns of the paper run] [returns of the internet run]
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "bench/ProgramRuns.h"
#include "files/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Database.h"
#include "platform/Encoding.h"
#include "printmodule/tests/RegistrosDeclaracion.h"
#include "runtime/Regional.h"

namespace {

namespace fs = std::filesystem;

// The inflated text of every compressed stream of a PDF file, back to back.
std::string streams(const std::string& pdf) {
    std::string out;
    for (size_t at = pdf.find("stream"); at != std::string::npos; at = pdf.find("stream", at + 1)) {
        if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0) continue;
        size_t begin = at + 6;
        if (begin < pdf.size() && pdf[begin] == '\r') ++begin;
        if (begin < pdf.size() && pdf[begin] == '\n') ++begin;
        size_t end = pdf.find("endstream", begin);
        if (end == std::string::npos) break;
        z_stream z{};
        if (inflateInit(&z) != Z_OK) continue;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + begin));
        z.avail_in = static_cast<uInt>(end - begin);
        char buffer[65536];
        int rc = Z_OK;
        while (rc == Z_OK) {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            rc = inflate(&z, Z_NO_FLUSH);
            out.append(buffer, sizeof buffer - z.avail_out);
        }
        inflateEnd(&z);
        at = end;
    }
    return out;
}

long count(const std::string& text, const std::regex& what) {
    return std::distance(std::sregex_iterator(text.begin(), text.end(), what), std::sregex_iterator());
}

struct Folder {
    std::string app;  // the copy of the program folder
    std::string module() const { return app + "/ModImp"; }
};

Folder copyProgramFolder(const bench::Scratch& s) {
    Folder f{s / "app"};
    fs::create_directories(f.module());
    fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAR11.MDB", f.app + "/ZEPRAR11.MDB");
    fs::copy_file(std::string(ZEPRA_APP_DIR) + "/ModImp/STELPA", f.module() + "/STELPA");
    fs::copy(std::string(ZEPRA_APP_DIR) + "/ModImp/_WMF", f.module() + "/_WMF", fs::copy_options::recursive);
    return f;
}

// The data file of n returns of different taxpayers, numbered by the run, and its parameters.
std::string runFiles(const bench::Scratch& s, const Folder& f, const std::string& name, int n,
                     const std::string& internet) {
    vb::ScopedRegional regional{vb::RegionalSettings{}};
    platform::DatabaseRef db = platform::Database::open(f.app + "/ZEPRAR11.MDB", false, true);
    objects::clsgestorObjetos programa;
    files::clsProcesadorFicheros entrada;
    if (!programa.booCargarGestorObjetos(db, "OBJETOS") || !entrada.booFormatos_Cargar(db, "MI_FORMATO_ENTRADA"))
        throw std::runtime_error("the program database gives no objects or formats");
    std::string datos;
    for (int i = 0; i < n; ++i) {
        vb::Collection r = printmodule::testing::colRegistrosDeclaracion(
            programa, entrada, printmodule::testing::strNifValido(10000000 + i),
            "CONTRIBUYENTE NUMERO " + std::to_string(i + 1), "");
        for (const auto& registro : r) datos += vb::CStr(registro.value) + "\r\n";
    }
    const std::string data = s / (name + ".txt"), parameters = s / (name + ".ini");
    std::ofstream(data, std::ios::binary) << platform::toCp1252(datos);
    std::ofstream(parameters, std::ios::binary)
        << "[Parametros]\r\nFICHERODATOS=" << data << "\r\nFICHEROERRORES=" << s / (name + ".err")
        << "\r\nFICHEROINTERNET=" << internet
        << "\r\nCOPIASINTERESADO=1\r\nCOPIASADMINISTRACION=1\r\nIMPRESORA=PDF\r\nIDIOMA=C\r\nOLM=S\r\n";
    return parameters;
}

bench::Run runModule(const Folder& f, const std::string& parameters) {
    return bench::runProgram({f.module() + "/STELPA", parameters}, "",
                             {"ZEPRA_DESATENDIDO=1", "QT_QPA_PLATFORM=offscreen"});
}

std::vector<std::string> pdfFiles(const Folder& f) {
    std::vector<std::string> r;
    if (fs::exists(f.app + "/PDF"))
        for (const auto& e : fs::directory_iterator(f.app + "/PDF"))
            if (e.path().extension() == ".pdf") r.push_back(e.path().string());
    return r;
}

bool paperRun(const bench::Scratch& s, const Folder& f, int n) {
    const std::string parameters = runFiles(s, f, "papel", n, "");
    bench::Run suite = runModule(f, parameters);
    if (suite.status != 0) {
        std::fprintf(stderr, "STELPA ended with %d on %d returns\n", suite.status, n);
        return false;
    }
    // The plan of the plain program: the run's documents, their pages, background pictures, text
    // items (text objects of the page streams, spread evenly over the document's pages) and the
    // pixel sizes of their images (on the first page).
    const std::regex page(R"(/Type\s*/Page[^s])"), text(R"((^|\s)BT\s)"),
        image(R"(/Subtype\s*/Image\s*/Width\s+(\d+)\s*/Height\s+(\d+))");
    std::string plan;
    long pages = 0, texts = 0, images = 0;
    const std::vector<std::string> pdfs = pdfFiles(f);
    for (const std::string& pdf : pdfs) {
        const std::string bytes = bench::readAll(pdf);
        long p = count(bytes, page), t = count(streams(bytes), text);
        pages += p;
        texts += t;
        std::string sizes;
        for (auto m = std::sregex_iterator(bytes.begin(), bytes.end(), image); m != std::sregex_iterator();
             ++m, ++images)
            sizes += (sizes.empty() ? "" : ",") + (*m)[1].str() + "x" + (*m)[2].str();
        std::string picture =
            f.module() + "/_WMF/" + (pdf.find("_A_") != std::string::npos ? "M130_ADM_C.svg" : "M130_INT_C.svg");
        for (long i = 0; i < p; ++i)
            plan += picture + "|" + std::to_string(t / p + (i < t % p ? 1 : 0)) + "|" + (i == 0 ? sizes : "") +
                    (i + 1 < p ? "\t" : "\n");
    }
    std::ofstream(s / "plan.txt") << plan;
    fs::create_directories(s / "plain");
    bench::Run plain = bench::runProgram({std::string(ZEPRA_BENCH_DIR) + "/PlainPdfPages", s / "plan.txt", s / "plain"},
                                         "", {"QT_QPA_PLATFORM=offscreen"});
    if (plain.status != 0) {
        std::fprintf(stderr, "PlainPdfPages ended with %d\n", plain.status);
        return false;
    }
    uintmax_t bytes = 0, plainBytes = 0;
    for (const std::string& pdf : pdfs) bytes += fs::file_size(pdf);
    for (const auto& e : fs::directory_iterator(s / "plain")) plainBytes += fs::file_size(e.path());
    std::printf(
        "# paper run: %d returns, %zu PDF files, %ld pages, %ld text items, %ld images, %ju KB against %ju KB;"
        " wall %.0f ms against %.0f ms\n",
        n, pdfs.size(), pages, texts, images, bytes / 1024, plainBytes / 1024, suite.wallMs, plain.wallMs);
    return bench::printFigure("print module paper run of " + std::to_string(n) + " returns", suite.cpuMs, plain.cpuMs,
                              2);
}

bool internetRun(const bench::Scratch& s, const Folder& f, int n) {
    fs::remove_all(f.app + "/PDF");
    const std::string file = s / "salida.130";
    const std::string parameters = runFiles(s, f, "internet", n, file);
    bench::Run suite = runModule(f, parameters);
    if (suite.status != 0 || !fs::exists(file)) {
        std::fprintf(stderr, "STELPA ended with %d on an internet run of %d returns\n", suite.status, n);
        return false;
    }
    // The same text zipped by zip.
    const std::string text = s / "OLMNET.TXT", zipped = s / "plain.zip";
    if (bench::runProgram({"/bin/sh", "-c", "unzip -p '" + file + "' > '" + text + "'"}).status != 0) return false;
    bench::Run plain = bench::bestOf(
        5, [&] { fs::remove(zipped); },
        [&] {
            return bench::runProgram({"/usr/bin/zip", "-q", "-X", zipped, text});
        });
    if (plain.status != 0) return false;
    std::printf("# internet run: %d returns, text of %ju bytes; wall %.0f ms against %.0f ms\n", n,
                static_cast<uintmax_t>(fs::file_size(text)), suite.wallMs, plain.wallMs);
    return bench::printFigure("print module internet run of " + std::to_string(n) + " returns", suite.cpuMs,
                              plain.cpuMs, 20, "ms", nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    int paper = argc > 1 ? std::atoi(argv[1]) : 200, internet = argc > 2 ? std::atoi(argv[2]) : 100;
    bench::Scratch s("zepra-bench-filing");
    Folder f = copyProgramFolder(s);
    bool ok = paperRun(s, f, paper);
    ok = internetRun(s, f, internet) && ok;
    return ok ? 0 : 1;
}
