// The print module's runs as whole programs on a copy of the assembled program folder, each side
// run seven times in turn with the other, the medians and the ratios pair by pair printed:
// - paper runs of 20, 200 and 1,000 returns (data file to PDF files, barcodes and PDF417
//   included) against a bare QPdfWriter program drawing the same documents, pages, background
//   pictures (each picture file parsed once per run, drawn as text and rectangles), number of
//   text items and barcodes (as 1-bit images of the same sizes), all counted in the run's own PDF
//   files, each file synced as the print module syncs its PDF files; in processor and in wall
//   time, both sides on one processor (the module then draws on one worker);
// - the paper run of 200 returns on four processors (four workers) against the plain program on
//   one, in wall time;
// - an internet run of 100 returns (the NET text with its digest, zipped, and the filing sheet)
//   against plain programs that do the print module's work for each return and write the same
//   NET text but for its date, time, digest and stamps (PlainFiling), zip it and draw the same
//   sheet; and the cost of each return past the first (the runs of 100 and of 1 return, on both
//   sides).
// Usage: FilingFigures [returns of the paper runs, by commas] [returns of the internet run]
#include <sched.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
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

// While it lives, this program and the programs it starts run on the first n processors it may
// run on (all of them for 0); ok() is false when it has fewer.
class OnProcessors {
public:
    explicit OnProcessors(int n) {
        ::sched_getaffinity(0, sizeof before_, &before_);
        if (n == 0) return;
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        int taken = 0;
        for (int i = 0; i < CPU_SETSIZE && taken < n; ++i)
            if (CPU_ISSET(i, &before_)) {
                CPU_SET(i, &cpus);
                ++taken;
            }
        ok_ = taken == n && ::sched_setaffinity(0, sizeof cpus, &cpus) == 0;
    }
    ~OnProcessors() { ::sched_setaffinity(0, sizeof before_, &before_); }
    OnProcessors(const OnProcessors&) = delete;
    OnProcessors& operator=(const OnProcessors&) = delete;
    bool ok() const { return ok_; }

private:
    cpu_set_t before_;
    bool ok_ = true;
};

// The module on the first n processors (all for 0): it draws its copies on one worker per processor.
bench::Run runModule(const Folder& f, const std::string& parameters, int processors = 0) {
    OnProcessors on(processors);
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

// The plan of the plain program for PDF files: the documents, their pages, background pictures
// (the picture file of a document's page, by the document and the page's place from 0),
// text items (text objects of the page streams, spread evenly over the document's pages) and the
// pixel sizes of their images (on the first page).
struct Plan {
    std::string text;
    long pages = 0, texts = 0, images = 0;
};

template <typename Picture>
Plan planOf(const std::vector<std::string>& pdfs, Picture picture) {
    const std::regex page(R"(/Type\s*/Page[^s])"), text(R"((^|\s)BT\s)"),
        image(R"(/Subtype\s*/Image\s*/Width\s+(\d+)\s*/Height\s+(\d+))");
    Plan plan;
    for (const std::string& pdf : pdfs) {
        const std::string bytes = bench::readAll(pdf);
        long p = count(bytes, page), t = count(streams(bytes), text);
        plan.pages += p;
        plan.texts += t;
        std::string sizes;
        for (auto m = std::sregex_iterator(bytes.begin(), bytes.end(), image); m != std::sregex_iterator();
             ++m, ++plan.images)
            sizes += (sizes.empty() ? "" : ",") + (*m)[1].str() + "x" + (*m)[2].str();
        for (long i = 0; i < p; ++i)
            plan.text += picture(pdf, i) + "|" + std::to_string(t / p + (i < t % p ? 1 : 0)) + "|" +
                         (i == 0 ? sizes : "") + (i + 1 < p ? "\t" : "\n");
    }
    return plan;
}

uintmax_t bytesOf(const std::vector<std::string>& files) {
    uintmax_t n = 0;
    for (const std::string& f : files) n += fs::file_size(f);
    return n;
}

std::vector<std::string> plainCommand(const bench::Scratch& s, const Plan& plan, const std::string& name,
                                      const std::string& zipped) {
    const std::string planFile = s / (name + ".plan");
    std::ofstream(planFile) << plan.text;
    std::vector<std::string> argv = {std::string(ZEPRA_BENCH_DIR) + "/PlainPdfPages", planFile, s / name};
    if (!zipped.empty()) argv.push_back(zipped);
    return argv;
}

// The suite's run and the plain one in turn; before each, the outputs of both go.
bench::Pair runBoth(const bench::Scratch& s, const Folder& f, const std::string& parameters, const std::string& output,
                    const std::string& name, const std::vector<std::string>& plain, int suiteProcessors = 0,
                    int plainProcessors = 0) {
    return bench::interleaved(
        bench::kRuns,
        [&] {
            fs::remove_all(f.app + "/PDF");
            if (!output.empty()) fs::remove(output);
            fs::remove_all(s / name);
            fs::create_directories(s / name);
        },
        [&] { return runModule(f, parameters, suiteProcessors); },
        [&] {
            OnProcessors on(plainProcessors);
            return bench::runProgram(plain, "", {"QT_QPA_PLATFORM=offscreen"});
        });
}

// The paper runs on one processor (one worker) against the plain program on one, in processor
// and wall time; with `workers`, the run of n returns on that many processors against the plain
// program on one, in wall time.
bool paperRun(const bench::Scratch& s, const Folder& f, int n, int workers = 1) {
    const std::string parameters = runFiles(s, f, "papel", n, "");
    fs::remove_all(f.app + "/PDF");
    bench::Run first = runModule(f, parameters);
    if (first.status != 0) {
        std::fprintf(stderr, "STELPA ended with %d on %d returns\n", first.status, n);
        return false;
    }
    const std::vector<std::string> pdfs = pdfFiles(f);
    const Plan plan = planOf(pdfs, [&](const std::string& pdf, long) {
        return f.module() + "/_WMF/" + (pdf.find("_A_") != std::string::npos ? "M130_ADM_C.svg" : "M130_INT_C.svg");
    });
    const uintmax_t suiteBytes = bytesOf(pdfs);
    const bench::Pair runs = runBoth(s, f, parameters, "", "plain", plainCommand(s, plan, "plain", ""), workers, 1);
    if (runs.status != 0) {
        std::fprintf(stderr, "a run of the paper figure ended with %d\n", runs.status);
        return false;
    }
    std::vector<std::string> plainFiles;
    for (const auto& e : fs::directory_iterator(s / "plain")) plainFiles.push_back(e.path().string());
    std::printf(
        "# paper run: %d returns, %zu PDF files, %ld pages, %ld text items, %ld images, %ju KB against %ju KB\n", n,
        pdfs.size(), plan.pages, plan.texts, plan.images, suiteBytes / 1024, bytesOf(plainFiles) / 1024);
    const std::string figure = "print module paper run of " + std::to_string(n) + " returns";
    if (workers > 1)
        return bench::printFigure(figure + " on " + std::to_string(workers) + " processors, wall",
                                  bench::values(runs.a, &bench::Run::wallMs),
                                  bench::values(runs.b, &bench::Run::wallMs), 0.5);
    bool ok = bench::printFigure(figure, bench::values(runs.a, &bench::Run::cpuMs),
                                 bench::values(runs.b, &bench::Run::cpuMs), 1.3);
    return bench::printFigure(figure + ", wall", bench::values(runs.a, &bench::Run::wallMs),
                              bench::values(runs.b, &bench::Run::wallMs), 1.3) &&
           ok;
}

struct InternetRun {
    bench::Pair runs;
    bool ok = false;
};

// An internet run of n returns (its filing file and sheet) and the plain programs doing each
// return's work on the same data file into the same filing text, zipping it and drawing the
// same sheet.
InternetRun internetRun(const bench::Scratch& s, const Folder& f, int n) {
    InternetRun r;
    const std::string name = "internet" + std::to_string(n);
    const std::string file = s / (name + ".130");
    const std::string parameters = runFiles(s, f, name, n, file);
    fs::remove_all(f.app + "/PDF");
    bench::Run first = runModule(f, parameters);
    if (first.status != 0 || !fs::exists(file)) {
        std::fprintf(stderr, "STELPA ended with %d on an internet run of %d returns\n", first.status, n);
        return r;
    }
    const std::string text = s / (name + ".net");
    if (bench::runProgram({"/bin/sh", "-c", "unzip -p '" + file + "' > '" + text + "'"}).status != 0) return r;
    const std::vector<std::string> sheets = pdfFiles(f);
    // The sheet of one return is one page; of more, its header page, the list's first page and
    // the list's continuation pages, each with its own picture.
    const Plan plan = planOf(sheets, [&](const std::string&, long page) {
        const char* picture = n == 1 ? "M130_HI" : page == 0 ? "M130_HIC" : page == 1 ? "M130_HIL" : "M130_HIA";
        return f.module() + "/_WMF/" + picture + "_C.svg";
    });
    const std::string plainText = s / (name + ".plain.net");
    const std::vector<std::string> draw = plainCommand(s, plan, "plain" + name, plainText);
    std::string both = "'" + std::string(ZEPRA_BENCH_DIR) + "/PlainFiling' '" + f.app + "/ZEPRAR11.MDB' '" +
                       s / (name + ".txt") + "' '" + f.module() + "' '" + s / (name + ".plain.err") + "' '" +
                       plainText + "' '" + parameters + "' >/dev/null && exec";
    for (const std::string& a : draw) both += " '" + a + "'";
    r.runs = runBoth(s, f, parameters, file, "plain" + name, {"/bin/sh", "-c", both});
    if (r.runs.status != 0) {
        std::fprintf(stderr, "a run of the internet figure ended with %d\n", r.runs.status);
        return r;
    }
    std::printf(
        "# internet run: %d returns, text of %ju bytes against %ju, sheet of %ld pages and %ld text items; wall %.0f "
        "ms against %.0f ms\n",
        n, static_cast<uintmax_t>(fs::file_size(text)), static_cast<uintmax_t>(fs::file_size(plainText)), plan.pages,
        plan.texts, bench::median(bench::values(r.runs.a, &bench::Run::wallMs)),
        bench::median(bench::values(r.runs.b, &bench::Run::wallMs)));
    r.ok = true;
    return r;
}

bool internetFigures(const bench::Scratch& s, const Folder& f, int n) {
    const InternetRun one = internetRun(s, f, 1), many = internetRun(s, f, n);
    if (!one.ok || !many.ok) return false;
    auto cpu = [](const std::vector<bench::Run>& runs) { return bench::values(runs, &bench::Run::cpuMs); };
    bool ok = bench::printFigure("print module internet run of " + std::to_string(n) + " returns", cpu(many.runs.a),
                                 cpu(many.runs.b), 1.4);
    // The cost of a return past the first, run by run: each run of n less the median run of one.
    const double returns = std::max(1, n - 1);
    const double suiteOne = bench::median(cpu(one.runs.a)), plainOne = bench::median(cpu(one.runs.b));
    std::vector<double> suite, plain;
    for (size_t i = 0; i < many.runs.a.size(); ++i) {
        suite.push_back((many.runs.a[i].cpuMs - suiteOne) / returns);
        plain.push_back((many.runs.b[i].cpuMs - plainOne) / returns);
    }
    return bench::printFigure("print module internet run, cost per return", suite, plain, 1.5) && ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> paper;
    std::istringstream sizes(argc > 1 ? argv[1] : "20,200,1000");
    for (std::string n; std::getline(sizes, n, ',');)
        if (std::atoi(n.c_str()) > 0) paper.push_back(std::atoi(n.c_str()));
    int internet = argc > 2 ? std::atoi(argv[2]) : 100;
    bench::printMachine();
    bench::Scratch s("zepra-bench-filing");
    Folder f = copyProgramFolder(s);
    bool ok = true;
    for (int n : paper) ok = paperRun(s, f, n, 1) && ok;
    // The run of 200 on four processors (four workers) against the plain program on one.
    if (!paper.empty()) {
        if (!OnProcessors(4).ok())
            std::printf("# print module paper run of 200 returns on 4 processors: not measured, fewer processors\n");
        else
            ok = paperRun(s, f, 200, 4) && ok;
    }
    ok = internetFigures(s, f, internet) && ok;
    return ok ? 0 : 1;
}
