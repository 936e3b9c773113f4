// STELPA when its run cannot finish: a disk that fills while the documents are written (a file
// size limit on the process, so every write past it fails) and a run killed part-way. The user
// is told, the run does not end "101", and no file left where the user takes the results from
// is a partial one.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>

#include <QImage>

#include "platform/WorkFolder.h"
#include "printmodule/tests/ModuloProceso.h"

namespace printmodule {
namespace {

namespace fs = std::filesystem;
using testing::Linea;

class FallosPrograma : public testing::ModuloProceso {
protected:
    // Starts STELPA on the parameters file; with a limit, no file of the process grows past
    // that many bytes; with a moment, the run ends itself there as a kill -9 would end it. Its
    // standard error goes to a file of the test.
    pid_t lanzar(const std::string& parametros, rlim_t limite = RLIM_INFINITY, const std::string& temporal = "",
                 const std::string& momento = "") {
        const std::string programa = dir / "app/ModImp/STELPA", salida = dir / "stderr.txt";
        pid_t pid = ::fork();
        if (pid == 0) {
            if (!temporal.empty()) ::setenv("TMPDIR", temporal.c_str(), 1);
            if (!momento.empty()) ::setenv("ZEPRA_PARADA", momento.c_str(), 1);
            int fd = ::open(salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) ::dup2(fd, 2);
            struct rlimit r {
                limite, limite
            };
            ::setrlimit(RLIMIT_FSIZE, &r);
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
            ::execl(programa.c_str(), programa.c_str(), parametros.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }
    // The exit status; -1 when the process did not end by itself.
    static int esperar(pid_t pid) {
        int estado = 0;
        ::waitpid(pid, &estado, 0);
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    }
    // The run's PDF files by name, in name order.
    std::vector<std::string> pdfs() {
        std::vector<std::string> r;
        for (const std::string& f : pdfsRun()) r.push_back(fs::path(f).filename());
        return r;
    }
    // A file the user would take for a document: every visible PDF file must read whole.
    void soloEnteros() {
        for (const std::string& f : pdfs()) {
            if (f.front() == '.') continue;  // a hidden file of a job being written
            SCOPED_TRACE(f);
            const std::string ruta = dir / ("app/PDF/" + f);
            std::string bytes = platform::testing::readFile(ruta);
            EXPECT_NE(bytes.find("%%EOF", bytes.size() > 64 ? bytes.size() - 64 : 0), std::string::npos);
            EXPECT_EQ(std::system(("pdfinfo '" + ruta + "' >/dev/null 2>&1").c_str()), 0);
        }
    }
    std::string descripcion(const char* codigo) {
        for (const Linea& l : lineasUnidas())
            if (l.codigo == codigo) return l.descripcion;
        return "<" + std::string(codigo) + " missing>";
    }
    std::string salidaError() { return platform::testing::readFile(dir / "stderr.txt"); }
    // The code of the error file's last line; empty without one.
    std::string ultimoCodigo() {
        std::vector<std::string> c = codigosRun();
        return c.empty() ? std::string() : c.back();
    }

    // Whether this system gives a user its own mount namespace (no privilege needed).
    static bool montajesPosibles() { return std::system("unshare -Urm true >/dev/null 2>&1") == 0; }
    // STELPA in a mount namespace of its own in which each folder is a new tmpfs with those
    // options: a small one is a folder that fills, "ro" one that cannot be written. The
    // temporary folder is the test's "tmp". Returns the exit status.
    // A command given runs after the mounts, before the program (to fill a folder, say).
    int enMontajes(const std::string& parametros, const std::vector<std::pair<std::string, std::string>>& montajes,
                   const std::string& antes = "") {
        fs::create_directories(dir / "tmp");
        std::string orden;
        for (const auto& [carpeta, opciones] : montajes) {
            fs::create_directories(carpeta);
            orden += "mount -t tmpfs -o '" + opciones + "' tmpfs '" + carpeta + "' && ";
        }
        if (!antes.empty()) orden += antes + " && ";
        const std::string programa = dir / "app/ModImp/STELPA";
        orden = "TMPDIR='" + (dir / "tmp") + "' unshare -Urm sh -c \"" + orden + "exec '" + programa + "' '" +
                parametros + "'\" 2>'" + (dir / "stderr.txt") + "'";
        int estado = std::system(orden.c_str());
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    }
    // The images of a PDF file as pdfimages lists them.
    static int imagenes(const std::string& pdf) {
        std::string lista = platform::testing::capture("pdfimages -list '" + pdf + "' | tail -n +3 | wc -l");
        return std::atoi(lista.c_str());
    }
};

TEST_F(FallosPrograma, ADiskThatFillsLeavesNoPartialDocumentAndTellsTheUser) {
    struct Caso {
        const char* nombre;
        std::string internet;
        rlim_t limite;
        std::string temporal;  // else the temporary folder is a small one that fills (mount options)
        const char* aviso;     // the box of the step that failed, when it is the document's end
    } casos[] = {
        // Above the size of the run's pictures and files, below that of a printed copy.
        {"paper run", "", 512 * 1024, "", "No se puede terminar el documento"},
        // No file of an internet run outgrows what its start must write (the program database's
        // shared index), so its returns' print records fill their folder instead (at the first or
        // a later return).
        {"internet run", dir / "salida.130", RLIM_INFINITY, "size=16k", nullptr},
    };
    // The copies printed over a page image like a photograph, each far larger than the run's
    // pictures and files: the paper run's own page images make small copies.
    QImage ruido(794, 1123, QImage::Format_RGB32);
    std::mt19937 azar(130);
    for (int y = 0; y < ruido.height(); ++y)
        for (int x = 0; x < ruido.width(); ++x) ruido.setPixel(x, y, azar() & 0xFFFFFF);
    for (const std::string nombre : {"M130_ADM_C", "M130_INT_C"}) {
        fs::remove(dir / ("app/ModImp/_WMF/" + nombre + ".svg"));
        ASSERT_TRUE(ruido.save(QString::fromStdString(dir / ("app/ModImp/_WMF/" + nombre + ".png"))));
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove_all(dir / "app/PDF");
        const std::string par = ficheros({registros("12345678Z"), registros("00000000T")}, c.internet);
        if (c.temporal.empty()) {
            EXPECT_NE(esperar(lanzar(par, c.limite)), 0);
        } else if (!montajesPosibles()) {
            std::cout << "[  SKIPPED ] " << c.nombre << ": no mount namespace for a user on this system\n";
            continue;
        } else {
            EXPECT_NE(enMontajes(par, {{dir / "tmp", c.temporal}}), 0);
        }
        // No document is whole at this size: none is published, and no part file stays.
        EXPECT_EQ(pdfs(), std::vector<std::string>{}) << ::testing::PrintToString(pdfs());
        std::vector<std::string> codigos = codigosRun();
        ASSERT_FALSE(codigos.empty()) << platform::testing::readFile(dir / "stderr.txt");
        EXPECT_EQ(codigos.back(), "102") << ::testing::PrintToString(codigos);
        EXPECT_EQ(std::count(codigos.begin(), codigos.end(), "101"), 0);
        // The error file tells the filing manager the return was not processed: every one of a
        // paper run, the one whose records no longer fitted of an internet run.
        if (c.internet.empty()) {
            EXPECT_EQ(std::count(codigos.begin(), codigos.end(), "099"), static_cast<long>(codigos.size()) - 2);
        } else {
            EXPECT_EQ(std::count(codigos.begin(), codigos.end(), "099"), 1) << ::testing::PrintToString(codigos);
        }
        if (c.aviso) {
            EXPECT_NE(platform::testing::readFile(dir / "stderr.txt").find(c.aviso), std::string::npos)
                << platform::testing::readFile(dir / "stderr.txt");
        }
        if (!c.internet.empty()) {
            EXPECT_FALSE(fs::exists(c.internet));  // no filing file of a failed run
        }
    }
}

TEST_F(FallosPrograma, ARunKilledPartWayLeavesOnlyWholeDocuments) {
    std::vector<vb::Collection> declaraciones;
    for (long i = 0; i < 12; ++i) declaraciones.push_back(registros(testing::strNifValido(10000000 + i)));
    const std::string par = ficheros(declaraciones);
    // Killed as soon as its first document is out, before the next ones are written.
    pid_t pid = lanzar(par, RLIM_INFINITY, "", "documento-publicado");
    EXPECT_EQ(esperar(pid), -1) << "the run ended before it could be killed";
    auto publicados = [&] {
        std::vector<std::string> p = pdfs();
        return std::count_if(p.begin(), p.end(), [](const std::string& f) { return f.front() != '.'; });
    };
    EXPECT_EQ(publicados(), 1);
    soloEnteros();
    std::vector<std::string> codigos = codigosRun();
    EXPECT_EQ(std::count(codigos.begin(), codigos.end(), "101"), 0) << ::testing::PrintToString(codigos);
}

// A temporary folder that fills while a return is printed (its pictures and document files
// are written there): at any level of free room, a return either prints every picture on both
// copies and ends "098" in a run that ends "101", or fails with "099" in a run that ends
// "102" with a failure status; never a copy without its barcodes reported as printed.
TEST_F(FallosPrograma, ATemporaryFolderThatFillsFailsTheReturnInsteadOfPrintingItWithoutPictures) {
    if (!montajesPosibles()) GTEST_SKIP() << "no mount namespace for a user on this system";
    const std::string par = ficheros({registros("12345678Z")});
    // A run with room: the pictures each copy carries.
    ASSERT_EQ(enMontajes(par, {{dir / "tmp", "size=64m"}}), 0) << salidaError();
    std::vector<std::string> completos = pdfs();
    ASSERT_EQ(completos.size(), 2u);
    // Each copy's pictures, by its kind in the file's name.
    auto clase = [](const std::string& f) { return f.find("_A_") != std::string::npos ? 'A' : 'I'; };
    std::map<char, int> esperadas;
    for (const std::string& f : completos) esperadas[clase(f)] = imagenes(dir / ("app/PDF/" + f));
    ASSERT_EQ(esperadas.size(), 2u) << ::testing::PrintToString(completos);
    int fallidas = 0, buenas = 0;
    for (int kb = 16; kb <= 1024; kb += kb < 256 ? 16 : 128) {
        SCOPED_TRACE(std::to_string(kb) + " KB");
        fs::remove_all(dir / "app/PDF");
        int salida = enMontajes(par, {{dir / "tmp", "size=" + std::to_string(kb) + "k"}});
        std::vector<std::string> codigos = codigosRun();
        ASSERT_GE(codigos.size(), 2u) << salidaError();
        std::vector<std::string> hechos = pdfs();
        if (codigos.back() == "101") {
            ++buenas;
            EXPECT_EQ(salida, 0);
            EXPECT_EQ(std::count(codigos.begin(), codigos.end(), "098"), 1);
            ASSERT_EQ(hechos.size(), 2u);
            for (const std::string& f : hechos) EXPECT_EQ(imagenes(dir / ("app/PDF/" + f)), esperadas[clase(f)]) << f;
        } else {
            ++fallidas;
            EXPECT_NE(salida, 0);
            EXPECT_EQ(codigos.back(), "102");
            EXPECT_EQ(std::count(codigos.begin(), codigos.end(), "098"), 0) << ::testing::PrintToString(codigos);
            EXPECT_EQ(std::count(codigos.begin(), codigos.end(), "099"), 1);
            // What was published is whole.
            for (const std::string& f : hechos) EXPECT_EQ(imagenes(dir / ("app/PDF/" + f)), esperadas[clase(f)]) << f;
        }
    }
    // The levels reach from a folder too small for anything to one with room.
    EXPECT_GT(fallidas, 0);
    EXPECT_GT(buenas, 0);
}

// A PDF folder that cannot be written, or that fills: the return fails and its "099" line
// says why.
TEST_F(FallosPrograma, APdfFolderThatCannotBeWrittenIsNamedAsTheCause) {
    if (!montajesPosibles()) GTEST_SKIP() << "no mount namespace for a user on this system";
    const std::string par = ficheros({registros("12345678Z")});
    const std::string carpeta = dir / "app/PDF";
    struct Caso {
        const char* opciones;
        const char* causa;
    } casos[] = {{"ro", "No se puede escribir en la carpeta '"},
                 {"size=32k", "No queda espacio libre en la carpeta '"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.opciones);
        EXPECT_NE(enMontajes(par, {{carpeta, c.opciones}}), 0);
        EXPECT_EQ(ultimoCodigo(), "102");
        const std::string texto = descripcion("099");
        EXPECT_NE(texto.find(c.causa + carpeta + "'"), std::string::npos) << texto;
    }
    // In a Basque run the sentence and the cause are Basque, the system's text after them.
    std::string vasco = platform::testing::readFile(par);
    vasco.replace(vasco.find("IDIOMA=C"), 8, "IDIOMA=E");
    vasco = dir.put("par.ini", vasco);
    const Caso vascos[] = {
        {"ro", "Ezin da '%s' karpetan idatzi: Diskoa edo karpeta irakurtzeko soilik da (Read-only file system)."},
        {"size=32k", "Ez dago leku librerik '%s' karpetan."}};
    for (const Caso& c : vascos) {
        SCOPED_TRACE(std::string("Basque ") + c.opciones);
        EXPECT_NE(enMontajes(vasco, {{carpeta, c.opciones}}), 0);
        std::string causa = c.causa;
        causa.replace(causa.find("%s"), 2, carpeta);
        const std::string texto = descripcion("099");
        EXPECT_NE(texto.find(causa), std::string::npos) << texto;
        EXPECT_EQ(texto.find("No se"), std::string::npos) << texto;
    }
}

// A PDF folder that is a plain file fails an internet run at its filing sheet: the run's line for
// the sheet names its folder and why, in the run's language.
TEST_F(FallosPrograma, AFilingSheetThatCannotBePrintedIsNamedWithItsFolderAndCause) {
    const std::string internet = dir / "app/NorteLo/2012T01cE000001.130", carpeta = dir / "app/PDF";
    fs::create_directories(dir / "app/NorteLo");
    fs::remove_all(carpeta);
    dir.put("app/PDF", "a plain file where the PDF folder should be");
    const std::pair<const char*, const char*> idiomas[] = {
        {"C", "No se ha podido imprimir la hoja de la presentación por internet: No se puede crear la carpeta '"},
        {"E", "Ezin izan da Interneteko aurkezpenaren orria inprimatu: "}};
    for (const auto& [idioma, texto] : idiomas) {
        SCOPED_TRACE(idioma);
        std::string par = platform::testing::readFile(ficheros({registros("12345678Z")}, internet));
        par.replace(par.find("IDIOMA=C"), 8, std::string("IDIOMA=") + idioma);
        EXPECT_NE(ejecutar(dir.put("par.ini", par)), 0);
        EXPECT_EQ(ultimoCodigo(), "102");
        const std::string linea = descripcion("167");
        EXPECT_NE(linea.find(texto), std::string::npos) << linea;
        EXPECT_NE(linea.find("'" + carpeta + "'"), std::string::npos) << linea;
        if (std::string(idioma) == "E") { EXPECT_EQ(linea.find("No se"), std::string::npos) << linea; }
    }
}

// A temporary folder that fills at any step of an internet run (the returns' pictures and print
// records, the filing file's body, its digest): the line of the step that failed ("099" for a
// return, "107" for the filing file) names the cause in the run's language, and no box of the
// run is one without it.
TEST_F(FallosPrograma, ATemporaryFolderThatFillsAtAnyStepOfAnInternetRunIsNamed) {
    if (!montajesPosibles()) GTEST_SKIP() << "no mount namespace for a user on this system";
    const std::string internet = dir / "app/NorteLo/2012T01cE000001.130";
    fs::create_directories(dir / "app/NorteLo");
    std::vector<vb::Collection> declaraciones;
    for (long i = 0; i < 30; ++i) declaraciones.push_back(registros(testing::strNifValido(10000000 + i)));
    const std::string base = platform::testing::readFile(ficheros(declaraciones, internet));
    const std::pair<const char*, const char*> idiomas[] = {{"C", "No queda espacio libre en el disco"},
                                                           {"E", "Ez dago leku librerik diskoan"}};
    for (const auto& [idioma, causa] : idiomas) {
        std::string par = base;
        par.replace(par.find("IDIOMA=C"), 8, std::string("IDIOMA=") + idioma);
        par = dir.put("par.ini", par);
        std::map<std::string, int> fallos;  // the failed step's code, by how often
        bool cuerpo = false;
        // Pages of 4 KB: the steps that fill the folder lie far apart, at 16 KB a picture, about
        // 300 KB the filing file's body and about 350 KB its digest's copy.
        for (int kb = 16; kb <= 480; kb += kb < 296 ? 40 : 8) {
            SCOPED_TRACE(std::string(idioma) + " " + std::to_string(kb) + " KB");
            if (enMontajes(par, {{dir / "tmp", "size=" + std::to_string(kb) + "k"}}) == 0) break;
            EXPECT_EQ(ultimoCodigo(), "102");
            for (const char* codigo : {"099", "107"}) {
                const std::string texto = descripcion(codigo);
                if (texto.front() == '<') continue;
                ++fallos[codigo];
                EXPECT_NE(texto.find(causa), std::string::npos) << texto << "\n" << salidaError();
            }
            const std::string cajas = salidaError();
            cuerpo = cuerpo || cajas.find("MD5") != std::string::npos;
            for (const char* suelto :
                 {"Error al generar el MD5\n", "Errorea MD5 kodea sortzean\n", "(No such file or directory)"})
                EXPECT_EQ(cajas.find(suelto), std::string::npos) << cajas;
            EXPECT_FALSE(fs::exists(internet));
        }
        EXPECT_GT(fallos["099"], 0);
        EXPECT_GT(fallos["107"], 0);
        EXPECT_TRUE(cuerpo) << "no size stopped the run at the filing file's digest";
    }
}

// A temporary folder that cannot be written (the print module's work folder): the run's lines
// name that folder and why, in the run's language, never a file without a name.
TEST_F(FallosPrograma, ATemporaryFolderThatCannotBeWrittenIsNamedWithItsCause) {
    if (!montajesPosibles()) GTEST_SKIP() << "no mount namespace for a user on this system";
    const std::pair<const char*, const char*> idiomas[] = {{"C", "El disco o la carpeta solo se pueden leer"},
                                                           {"E", "Diskoa edo karpeta irakurtzeko soilik da"}};
    for (const auto& [idioma, causa] : idiomas) {
        SCOPED_TRACE(idioma);
        std::string par = platform::testing::readFile(ficheros({registros("12345678Z")}));
        par.replace(par.find("IDIOMA=C"), 8, std::string("IDIOMA=") + idioma);
        EXPECT_NE(enMontajes(dir.put("par.ini", par), {{dir / "tmp", "ro"}}), 0);
        std::string lineas;
        for (const Linea& l : lineasUnidas()) lineas += l.codigo + " " + l.descripcion + "\n";
        EXPECT_NE(lineas.find("'" + (dir / "tmp")), std::string::npos) << lineas << salidaError();
        EXPECT_NE(lineas.find(causa), std::string::npos) << lineas;
        EXPECT_EQ((lineas + salidaError()).find("''"), std::string::npos) << lineas << salidaError();
    }
}

// A full folder of the internet filing files, or a full temporary folder, is named as the cause
// on the line of the step that failed ("107" for the filing file, "099" for a return), in the
// run's language.
TEST_F(FallosPrograma, AFullFilingOrTemporaryFolderIsNamedInTheRunsLanguage) {
    if (!montajesPosibles()) GTEST_SKIP() << "no mount namespace for a user on this system";
    const std::string nortelo = dir / "app/NorteLo", internet = nortelo + "/2012T01cE000001.130";
    struct Caso {
        const char* nombre;
        std::string carpeta, opciones, antes, internet;
        const char* codigo;
    } casos[] = {
        // The folder's every page taken by another file.
        {"full filing folder", nortelo, "size=64k", "head -c 65536 /dev/zero > '" + nortelo + "/relleno'", internet,
         "107"},
        {"full temporary folder", dir / "tmp", "size=16k", "", "", "099"},
    };
    const std::pair<const char*, const char*> idiomas[] = {{"C", "No queda espacio libre en el disco"},
                                                           {"E", "Ez dago leku librerik diskoan"}};
    for (const Caso& c : casos) {
        for (const auto& [idioma, causa] : idiomas) {
            SCOPED_TRACE(std::string(c.nombre) + " " + idioma);
            std::string par = platform::testing::readFile(ficheros({registros("12345678Z")}, c.internet));
            par.replace(par.find("IDIOMA=C"), 8, std::string("IDIOMA=") + idioma);
            EXPECT_NE(enMontajes(dir.put("par.ini", par), {{c.carpeta, c.opciones}}, c.antes), 0);
            EXPECT_EQ(ultimoCodigo(), "102");
            const std::string texto = descripcion(c.codigo);
            EXPECT_NE(texto.find(causa), std::string::npos) << texto << "\n" << salidaError();
            EXPECT_FALSE(fs::exists(internet));
        }
    }
}

// The run's own failures before any return: the error file says why wherever its path can be
// read, and is never the run's data or parameters file.
// A temporary folder that any user may write (HOME or TMPDIR another user's, as after su
// without "-"): the run is refused in its language before anything goes there or is printed.
TEST_F(FallosPrograma, AnOpenTemporaryFolderIsRefusedBeforeTheRunWritesAnything) {
    const std::string abierta = dir / "abierta";
    fs::create_directories(abierta);
    ASSERT_EQ(::chmod(abierta.c_str(), 0777), 0);
    const std::string par = ficheros({registros()});
    std::string texto = platform::testing::readFile(par);
    const size_t idioma = texto.find("IDIOMA=C");
    ASSERT_NE(idioma, std::string::npos);
    struct Caso {
        char idioma;
        std::string dice;
    } casos[] = {{'C', "No se puede usar la carpeta '" + abierta + "'"}, {'E', "Ezin da '" + abierta + "' karpeta"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        texto[idioma + 7] = c.idioma;
        platform::testing::writeFile(par, texto);
        EXPECT_EQ(esperar(lanzar(par, RLIM_INFINITY, abierta)), 1);
        EXPECT_NE(salidaError().find(c.dice), std::string::npos) << salidaError();
        EXPECT_TRUE(fs::is_empty(abierta));
        EXPECT_FALSE(fs::exists(errores_));
        EXPECT_EQ(pdfs(), std::vector<std::string>{});
    }
}

TEST_F(FallosPrograma, ARunThatCannotStartSaysWhyInItsErrorFile) {
    const std::string par = ficheros({registros()});
    // The data file missing: message 534 with its path, then 102.
    fs::remove(datos_);
    EXPECT_NE(esperar(lanzar(par)), 0);
    EXPECT_NE(descripcion("534").find(datos_), std::string::npos) << descripcion("534");
    EXPECT_EQ(ultimoCodigo(), "102");
    // A parameters file without its data file's entry: the check's text.
    fs::remove(errores_);
    const std::string sinDatos = dir.put("sin.ini", "[Parametros]\r\nFICHEROERRORES=" + errores_ + "\r\nIDIOMA=C\r\n");
    EXPECT_NE(esperar(lanzar(sinDatos)), 0);
    EXPECT_NE(descripcion("102").find("FICHERODATOS"), std::string::npos) << descripcion("102");
    EXPECT_EQ(ultimoCodigo(), "102");
    // No error file to name: the box on standard error says why.
    fs::remove(errores_);
    struct Caso {
        std::string parametros, texto;
    } casos[] = {{dir / "no-existe.ini", "No se encuentra el fichero de parámetros"},
                 {dir.put("vacio.ini", ""), "Error en Fichero de Parámetros"},
                 {dir.put("basura.ini", std::string("\x01\xFF\0[[=\r\n\xFE", 9)), "Error en Fichero de Parámetros"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.parametros);
        EXPECT_NE(esperar(lanzar(c.parametros)), 0);
        EXPECT_NE(salidaError().find(c.texto), std::string::npos) << salidaError();
        EXPECT_FALSE(fs::exists(errores_));
    }
}

// Parameters the run cannot use: the box names the entry or the file and why, in the run's
// language, and no technical box follows it.
TEST_F(FallosPrograma, BadParametersAreNamedInTheRunsLanguage) {
    const std::string base = platform::testing::readFile(ficheros({registros("12345678Z")}));
    const std::string sinCarpeta = dir / "no-hay/err.txt";
    // "\" is a folder mark of the run's names too: this one climbs two levels above a/b.
    fs::create_directories(dir / "a/b");
    const std::string trepa = dir / "a/b/..\\../trepa.txt";
    struct Caso {
        std::string de, a;
        const char *es, *eu;
    } casos[] = {
        {"FICHEROERRORES=" + errores_, "FICHEROERRORES=" + sinCarpeta,
         "No se puede crear el fichero '%': No se encuentra el fichero o la carpeta (No such file or directory). Es "
         "el fichero de errores de la entrada 'FICHEROERRORES'",
         "Ezin da '%' fitxategia sortu: Ez da aurkitzen fitxategia edo karpeta (No such file or directory). "
         "Parametro-fitxategiko 'FICHEROERRORES' sarrerako"},
        {"FICHEROERRORES=" + errores_, "FICHEROERRORES=" + (dir / ""),
         "No se puede crear el fichero '%': La ruta es una carpeta, no un fichero (Is a directory)",
         "Ezin da '%' fitxategia sortu: Bide-izena karpeta bat da, ez fitxategi bat (Is a directory)"},
        {"FICHEROERRORES=" + errores_, "FICHEROERRORES=" + trepa,
         "El nombre del fichero de errores sale de su carpeta: %",
         "Errore-fitxategiaren izena bere karpetatik ateratzen da: %"},
        {"COPIASINTERESADO=1", "COPIASINTERESADO=99999999999",
         "El número es demasiado grande (como mucho 32767) en la entrada 'COPIASINTERESADO' de la sección "
         "'Parametros'",
         "Zenbakia handiegia da (gehienez 32767) sarrera honetan: 'COPIASINTERESADO' ('Parametros' atala)"},
    };
    for (const Caso& c : casos) {
        for (const char* idioma : {"C", "E"}) {
            SCOPED_TRACE(c.a + " " + idioma);
            std::string par = base;
            par.replace(par.find(c.de), c.de.size(), c.a);
            par.replace(par.find("IDIOMA=C"), 8, std::string("IDIOMA=") + idioma);
            EXPECT_NE(esperar(lanzar(dir.put("par.ini", par))), 0);
            std::string esperado = *idioma == 'E' ? c.eu : c.es;
            if (size_t p = esperado.find('%'); p != std::string::npos)
                esperado.replace(p, 1, c.a.substr(c.a.find('=') + 1));
            const std::string cajas = salidaError();
            EXPECT_NE(cajas.find(esperado), std::string::npos) << cajas;
            for (const char* tecnico :
                 {"Bad file name or number", "Overflow", "Invalid procedure call", "[booAbrir]", "booCopiarFichero"})
                EXPECT_EQ(cajas.find(tecnico), std::string::npos) << cajas;
        }
    }
    EXPECT_FALSE(fs::exists(sinCarpeta));
    EXPECT_FALSE(fs::exists(dir / "trepa.txt"));
    EXPECT_FALSE(fs::exists(dir / "a/b/..\\../trepa.txt"));
}

// An error file named where a colleague left a link: the check that it can be made creates
// nothing through the link, and the run names the file.
TEST_F(FallosPrograma, AnErrorFileThatIsALinkCreatesNothingThroughIt) {
    const std::string base = platform::testing::readFile(ficheros({registros("12345678Z")}));
    const std::string enlace = dir / "enlace.txt", destino = dir / "ajeno/creado.txt";
    fs::create_directories(dir / "ajeno");
    fs::create_symlink(destino, enlace);
    std::string par = base;
    const std::string de = "FICHEROERRORES=" + errores_;
    par.replace(par.find(de), de.size(), "FICHEROERRORES=" + enlace);
    EXPECT_NE(esperar(lanzar(dir.put("par.ini", par))), 0);
    EXPECT_NE(salidaError().find("'" + enlace + "'"), std::string::npos) << salidaError();
    EXPECT_FALSE(fs::exists(destino));
    EXPECT_TRUE(fs::is_symlink(enlace));
}

TEST_F(FallosPrograma, AnErrorFileThatIsTheDataOrParametersFileIsRefused) {
    ficheros({registros()});
    const std::string datos = platform::testing::readFile(datos_);
    for (const std::string& nombre : {datos_, dir / "par2.ini"}) {
        SCOPED_TRACE(nombre);
        const std::string par =
            dir.put("par2.ini", "[Parametros]\r\nFICHERODATOS=" + datos_ + "\r\nFICHEROERRORES=" + nombre +
                                    "\r\nIMPRESORA=PDF\r\nIDIOMA=C\r\n");
        const std::string antes = platform::testing::readFile(nombre);
        EXPECT_NE(esperar(lanzar(par)), 0);
        EXPECT_EQ(platform::testing::readFile(nombre), antes);
        EXPECT_EQ(platform::testing::readFile(datos_), datos);
        EXPECT_NE(salidaError().find("no puede ser el fichero de datos ni el de parámetros"), std::string::npos)
            << salidaError();
    }
}

// A run killed part-way leaves its document folders and barcode pictures in the temporary
// folder and may leave a hidden part file in the PDF folder; the next run removes those of
// ended processes, and nothing of a process still running.
TEST_F(FallosPrograma, TheNextRunRemovesWhatAKilledRunLeft) {
    const std::string tmp = dir / "tmp";
    fs::create_directories(tmp);
    std::vector<vb::Collection> declaraciones;
    for (long i = 0; i < 6; ++i) declaraciones.push_back(registros(testing::strNifValido(10000000 + i)));
    // Killed once its first document's folder is made.
    pid_t pid = lanzar(ficheros(declaraciones), RLIM_INFINITY, tmp, "carpeta-documento");
    // The document folders of a process, in the run's work folder.
    auto propias = [&](long id) {
        std::vector<std::string> r;
        const std::string p = "P" + std::to_string(id) + "_";
        for (const auto& run : fs::directory_iterator(tmp))
            if (fs::exists(run.path() / "OLM"))
                for (const auto& e : fs::directory_iterator(run.path() / "OLM"))
                    if (e.path().filename().string().rfind(p, 0) == 0) r.push_back(e.path());
        return r;
    };
    ASSERT_EQ(esperar(pid), -1) << "the run ended before it could be killed";
    ASSERT_FALSE(propias(pid).empty());
    // A part file of the killed run, and the files of a process that runs (this one).
    fs::create_directories(dir / "app/PDF");
    const std::string muerta = dir.put("app/PDF/." + std::to_string(pid) + "_1.pdf.part", "%PDF-1.4");
    const std::string viva = dir.put("app/PDF/." + std::to_string(::getpid()) + "_1.pdf.part", "%PDF-1.4");
    platform::WorkFolder enCurso(tmp);
    fs::create_directories(enCurso.shownName() + "OLM/P" + std::to_string(::getpid()) + "_001000");
    EXPECT_EQ(esperar(lanzar(ficheros({registros()}), RLIM_INFINITY, tmp)), 0) << salidaError();
    EXPECT_FALSE(fs::exists(muerta));
    EXPECT_TRUE(fs::exists(viva));
    EXPECT_EQ(propias(pid), std::vector<std::string>{});
    EXPECT_EQ(propias(::getpid()).size(), 1u);
    // Nor any barcode picture or temporary file of a run: only the running process's work folder.
    std::vector<std::string> quedan;
    for (const auto& e : fs::directory_iterator(tmp))
        if (e.path().filename().string().starts_with("zepra-")) quedan.push_back(e.path().string() + "/");
    EXPECT_EQ(quedan, std::vector<std::string>{enCurso.shownName()});
}

// The work folder of a main program at work in the temporary folder stays, whatever its age;
// the user's own files there, of names like the suite's, stay too.
TEST_F(FallosPrograma, WhatARunningProgramOrTheUserHoldsStays) {
    const std::string tmp = dir / "tmp";
    fs::create_directories(tmp);
    const std::vector<std::string> delUsuario = {"OLM67E2.TMP",         "OLMnota.TMP",        "OLMabcdef/nota.txt",
                                                 "OLMNET_a1B2c3/x",     "STELPA.lck",         "OLMBMPRBC_X_10_10.BMP",
                                                 "_$$0123456789AB.TMP", "PDF0123456789AB.TMP"};
    for (const std::string& f : delUsuario) dir.put("tmp/" + f, "del usuario");
    // A main program at work, in a process of its own.
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    pid_t principal = ::fork();
    if (principal == 0) {
        platform::WorkFolder propia(tmp);
        const std::string ruta = propia.shownName();
        if (::write(tubo[1], ruta.data(), ruta.size()) != static_cast<ssize_t>(ruta.size())) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char buf[512] = {};
    ASSERT_GT(::read(tubo[0], buf, sizeof buf - 1), 0);
    const std::string enCurso = buf;
    dir.put("tmp/" + fs::path(enCurso).parent_path().filename().string() + "/OLM0123456789AB.TMP", "en curso");
    for (const std::string& f : delUsuario)
        fs::last_write_time(tmp + "/" + f, fs::file_time_type::clock::now() - std::chrono::hours(48));
    EXPECT_EQ(esperar(lanzar(ficheros({registros()}), RLIM_INFINITY, tmp)), 0) << salidaError();
    EXPECT_TRUE(fs::exists(enCurso + "OLM0123456789AB.TMP"));
    for (const std::string& f : delUsuario) EXPECT_TRUE(fs::exists(tmp + "/" + f)) << f;
    // Once it has ended, the next run takes its work folder, and only that.
    ::kill(principal, SIGKILL);
    ::waitpid(principal, nullptr, 0);
    EXPECT_EQ(esperar(lanzar(ficheros({registros()}), RLIM_INFINITY, tmp)), 0) << salidaError();
    EXPECT_FALSE(fs::exists(enCurso));
    for (const std::string& f : delUsuario) EXPECT_TRUE(fs::exists(tmp + "/" + f)) << f;
    ::close(tubo[0]);
    ::close(tubo[1]);
}

}  // namespace
}  // namespace printmodule
