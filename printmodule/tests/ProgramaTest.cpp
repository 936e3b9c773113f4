// STELPA as the filing manager starts it: a process on a parameters file and a data file built
// here, printing to the PDF printer, its error file, the copies it keeps beside itself and its
// exit status.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/IniFile.h"
#include "printmodule/FicherosModulo.h"
#include "printmodule/tests/ModuloProceso.h"
#include "printx/clsOlmMD5.h"
#include "printx/tests/DigestoDeReferencia.h"

namespace printmodule {
namespace {

namespace fs = std::filesystem;
using testing::colRegistrosDeclaracion;
using testing::DatosDeclaracion;
using testing::Linea;

class Programa : public testing::ModuloProceso {};

TEST_F(Programa, OneReturn) {
    int salida = ejecutar(ficheros({registros()}));
    EXPECT_EQ(salida, 0);
    std::vector<Linea> l = lineasRun();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].codigo, "094");
    EXPECT_EQ(l[1].codigo, "098");
    EXPECT_EQ(l[1].referencia, "REF0000001");
    EXPECT_EQ(l[2].codigo, "101");
    for (const char* copia : {kCopiaParametros, kCopiaDatos, kCopiaErrores, kCopiaPDF})
        EXPECT_TRUE(fs::exists(dir / (std::string("app/ModImp/") + copia))) << copia;
    EXPECT_EQ(platform::testing::readFile(dir / "app/ModImp/OLMERR.TXT"), platform::testing::readFile(errores_));
    // The administration copy and the taxpayer copy, each a new file in the PDF folder.
    size_t pdfs = 0;
    for (const auto& e : fs::directory_iterator(dir / "app/PDF")) pdfs += e.path().extension() == ".pdf";
    EXPECT_EQ(pdfs, 2u);
}

TEST_F(Programa, AnAsciiDataFileIsReadInTheOemCodePage) {
    EXPECT_EQ(ejecutar(ficheros({registros("12345678Z", "IBAÑEZ ORTUÑO, JON")}, "", true)), 0);
    std::vector<std::string> pdfs;
    for (const auto& e : fs::directory_iterator(dir / "app/PDF")) pdfs.push_back(e.path().string());
    ASSERT_FALSE(pdfs.empty());
    std::string texto = platform::testing::capture("pdftotext '" + pdfs[0] + "' -");
    EXPECT_NE(texto.find("IBAÑEZ ORTUÑO, JON"), std::string::npos) << texto;
}

TEST_F(Programa, ThreeReturnsAreNumbered) {
    // Returns without a reference of their own get the run's.
    auto sinReferencia = [&](const std::string& nif) {
        vb::Collection r = registros(nif, "GARCIA LOPEZ, ANA");
        vb::Collection g = vb::Collection::New();
        for (long i = 1; i <= r.Count(); ++i) {
            std::string x = vb::CStr(r.Item(i));
            if (vb::Left(x, 3) == "R04") x = "R04" + std::string(13, ' ') + x.substr(16);
            g.Add(x);
        }
        return g;
    };
    int salida =
        ejecutar(ficheros({sinReferencia("12345678Z"), sinReferencia("00000000T"), sinReferencia("11111111H")}));
    EXPECT_EQ(salida, 0);
    std::vector<std::string> referencias;
    for (const Linea& x : lineasRun())
        if (x.codigo == "098") referencias.push_back(x.referencia);
    EXPECT_EQ(referencias, (std::vector<std::string>{"REF0000001", "REF0000002", "REF0000003"}));
}

// A paper run of no return ends well, and says that there was nothing to print.
TEST_F(Programa, EmptyDataFile) {
    int salida = ejecutar(ficheros({}));
    EXPECT_EQ(salida, 0);
    std::vector<Linea> l = lineasRun();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].codigo, "094");
    EXPECT_EQ(l[1].codigo + " " + l[1].tipo, "182 AVI");
    EXPECT_NE(l[1].descripcion.find("no hay nada que imprimir"), std::string::npos) << l[1].descripcion;
    EXPECT_EQ(l[2].codigo, "101");
    EXPECT_FALSE(fs::exists(dir / "app/PDF") && !fs::is_empty(dir / "app/PDF"));
}

// A language the program does not know is taken as Spanish, and the error file says which one
// was asked for.
TEST_F(Programa, AnUnknownLanguageRunsInSpanishAndIsReported) {
    const std::string par = ficheros({registros()});
    platform::iniWrite(par, "Parametros", "IDIOMA", "Z");
    EXPECT_EQ(ejecutar(par), 0);
    std::vector<Linea> l = lineasRun();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[1].codigo + " " + l[1].tipo, "181 AVI");
    EXPECT_NE(l[1].descripcion.find("'Z'"), std::string::npos) << l[1].descripcion;
    EXPECT_EQ(l[2].codigo, "098");
    EXPECT_EQ(l[3].descripcion, "Fin del proceso. El proceso ha terminado correctamente.");
}

// A program database that cannot be read: the error file that the parameters file names says
// why, in the run's language.
TEST_F(Programa, ADamagedProgramDatabaseIsReportedInTheErrorFile) {
    const std::string base = dir / "app/ZEPRAR11.MDB";
    const std::string entera = platform::testing::readFile(base);
    struct Caso {
        const char* nombre;
        std::string contenido;
        const char* idioma;
        const char* texto;
    } casos[] = {
        {"cut short", entera.substr(0, 8192), "C", "No se ha podido completar el proceso del módulo de impresión."},
        {"garbage", std::string(65536, '\x5A'), "E", "Ezin izan da inprimatze-moduluaren prozesua osatu."},
        {"empty", "", "C", "No se ha podido completar el proceso del módulo de impresión."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dir.put("app/ZEPRAR11.MDB", c.contenido);
        const std::string par = ficheros({registros()});
        platform::iniWrite(par, "Parametros", "IDIOMA", c.idioma);
        fs::remove(errores_);
        EXPECT_NE(ejecutar(par), 0);
        const std::vector<std::string> lineas =
            platform::splitLines(platform::fromCp1252(platform::testing::readFile(errores_)));
        ASSERT_GE(lineas.size(), 3u);
        EXPECT_EQ(lineas[0], c.texto);
        EXPECT_FALSE(vb::Trim(lineas[1]).empty());  // the reason
    }
}

TEST_F(Programa, AFailingMiddleReturnEndsTheRunWith102) {
    int salida = ejecutar(ficheros({registros(), registros("12345678A"), registros()}));
    EXPECT_NE(salida, 0);
    std::vector<std::string> c;
    for (const Linea& x : lineasRun()) c.push_back(x.codigo);
    EXPECT_EQ(c.front(), "094");
    EXPECT_EQ(c.back(), "102");
    EXPECT_EQ(std::count(c.begin(), c.end(), "098"), 2);
    EXPECT_EQ(std::count(c.begin(), c.end(), "099"), 1);
}

TEST_F(Programa, AMissingDataFileFails) {
    std::string par = ficheros({registros()});
    fs::remove(datos_);
    EXPECT_NE(ejecutar(par), 0);
    // The error file says why.
    std::vector<std::string> c;
    for (const Linea& x : lineasRun()) c.push_back(x.codigo);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c.front(), "534");
    EXPECT_EQ(c.back(), "102");
}

// An internet file takes so many returns: a data file with more is refused before any return
// is processed.
TEST_F(Programa, AnInternetRunOfTooManyReturnsIsRefusedBeforeAnyIsProcessed) {
    const std::string fichero = dir / "salida.130";
    EXPECT_NE(ejecutar(ficheros(std::vector<vb::Collection>(102, registros()), fichero)), 0);
    std::vector<std::string> c;
    for (const Linea& x : lineasRun()) c.push_back(x.codigo);
    EXPECT_EQ(c, (std::vector<std::string>{"094", "105", "102"}));
    EXPECT_FALSE(fs::exists(fichero));
}

TEST_F(Programa, InternetRunWritesTheFile) {
    std::string fichero = dir / "salida.130";
    int salida = ejecutar(ficheros({registros("12345678Z"), registros("00000000T")}, fichero));
    std::vector<std::string> c;
    for (const Linea& x : lineasRun()) c.push_back(x.codigo);
    EXPECT_EQ(c.back(), "101") << ::testing::PrintToString(c);
    EXPECT_EQ(salida, 0);
    ASSERT_TRUE(fs::exists(fichero));
    std::string lista = platform::testing::capture("unzip -l '" + fichero + "'");
    EXPECT_NE(lista.find("1 file"), std::string::npos) << lista;
    EXPECT_TRUE(fs::exists(dir / "app/ModImp/OLMNET.TXT"));
    // The entry's text is well-formed XML once read in its code page.
    std::string xml = platform::testing::capture("unzip -p '" + fichero +
                                                 "' | iconv -f CP1252 -t UTF-8 | xmllint --noout - 2>&1 && echo BIEN");
    EXPECT_EQ(xml, "BIEN\n");
    // Each return's printed pages are its own copy: the copies of a run share its work folder,
    // and one return's copy must never take the place of another's.
    std::string texto = platform::testing::capture("unzip -p '" + fichero + "' | iconv -f CP1252 -t UTF-8");
    const size_t impresos = texto.find("<IMPRESOS>"), segunda = texto.find("<REG NAME='2'>", impresos);
    ASSERT_NE(segunda, std::string::npos) << texto;
    const std::string primera = texto.substr(impresos, segunda - impresos), otra = texto.substr(segunda);
    EXPECT_NE(primera.find("VALOR='12345678Z'"), std::string::npos) << primera;
    EXPECT_EQ(primera.find("00000000T"), std::string::npos) << primera;
    EXPECT_NE(otra.find("VALOR='00000000T'"), std::string::npos) << otra;
    EXPECT_EQ(otra.find("12345678Z"), std::string::npos) << otra;
    // No copy is printed: only the filing sheet, a header and the list of both returns.
    texto = hoja();
    for (const char* nif : {"12345678Z", "00000000T"}) EXPECT_NE(texto.find(nif), std::string::npos) << nif;
    EXPECT_EQ(paginas, 2) << "header and list";
}

// The HASH of a run whose body is a whole number of 64-byte blocks, as the treasury reads the
// uploaded entry: the keyed digest of the second digest, which for such a body is not RFC 1321's.
TEST_F(Programa, TheHashOfARunWhoseBodyIsWholeBlocksIsTheSuitesDigest) {
    struct Envio {
        std::string cuerpo, hash;
    };
    // The uploaded text of a run of two returns whose taxpayers' names have p_lngMas more letters
    // between them (each name enters the body once as it stands).
    auto enviar = [&](size_t p_lngMas) {
        std::vector<vb::Collection> declaraciones;
        for (auto [nif, mas] :
             {std::pair{"12345678Z", p_lngMas / 2}, std::pair{"00000000T", p_lngMas - p_lngMas / 2}}) {
            DatosDeclaracion d;
            d.nif = nif;
            d.nombre += std::string(mas, 'A');
            declaraciones.push_back(colRegistrosDeclaracion(objetosPrograma, entrada, d));
        }
        const std::string fichero = dir / ("salida" + std::to_string(p_lngMas) + ".130");
        EXPECT_EQ(ejecutar(ficheros(declaraciones, fichero)), 0);
        const std::string net = platform::testing::capture("unzip -p '" + fichero + "'");
        const size_t h = net.find("<HASH>"), inicio = net.find("</RC>\r\n"), fin = net.rfind("\r\n</ENVIO>");
        if (h == std::string::npos || inicio == std::string::npos || fin == std::string::npos) return Envio{};
        return Envio{net.substr(inicio + 7, fin - inicio - 7), net.substr(h + 6, 32)};
    };
    // The body holds the run's folder, whose name may change its length from run to run.
    Envio e;
    for (size_t intento = 0, mas = 0; intento < 3; ++intento) {
        e = enviar(mas);
        ASSERT_FALSE(e.cuerpo.empty());
        if (e.cuerpo.size() % 64 == 0) break;
        mas = (mas + 64 - e.cuerpo.size() % 64) % 64;
    }
    ASSERT_EQ(e.cuerpo.size() % 64, 0u);
    EXPECT_EQ(e.hash, printx::testing::DigestoDeReferencia::fichero(e.cuerpo, printx::clsOlmMD5::strClavePorDefecto()));
}

TEST_F(Programa, InternetRunOfOneReturnPrintsTheOneReturnSheet) {
    std::string fichero = dir / "salida.130";
    EXPECT_EQ(ejecutar(ficheros({registros("12345678Z")}, fichero)), 0);
    EXPECT_TRUE(fs::exists(fichero));
    // The one-return sheet: a single page that shows the return itself.
    std::string texto = hoja();
    EXPECT_EQ(paginas, 1);
    for (const char* campo : {"12345678Z", "GARCIA LOPEZ, ANA", "130"})
        EXPECT_NE(texto.find(campo), std::string::npos) << campo << texto;
}

// The internet file's name is checked before the run touches any file: a name that climbs out
// of its folder or names one of the run's own files is refused before any return is processed;
// one of another extension, or a folder, is refused by the internet stage. Nothing found under
// any of them is deleted or written over.
TEST_F(Programa, AnInternetFileNameTouchesNoFileItDoesNotOwn) {
    fs::create_directories(dir / "app/NorteLo");
    const std::string mio = "mío, no del proceso";
    struct Caso {
        const char* nombre;
        std::string fichero;
        const char* ajeno;   // the file under the name, put there first, or null for the run's own
        const char* codigo;  // the reason's code in the error file, or "" for a refused set-up
        const char* texto;   // what the reason says
    } casos[] = {
        {"a user's file", dir / "documentos/mi_documento.pdf", "documentos/mi_documento.pdf", "161", "extensión"},
        {"the data file", dir / "datos.txt", nullptr, "", "no puede ser el fichero de datos"},
        {"the parameters file", dir / "par.ini", nullptr, "", "no puede ser el fichero de datos"},
        {"the error file", dir / "err.txt", nullptr, "", "no puede ser el fichero de datos"},
        {"climbing", dir / "app/NorteLo/../../fuera.130", "fuera.130", "", "sale de su carpeta"},
        {"a folder", dir / "carpeta.130", "carpeta.130/dentro.130", "107", ""},
        {"a wrong extension", dir / "app/NorteLo/2012T03i12345678.txt", "app/NorteLo/2012T03i12345678.txt", "161",
         "extensión"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.ajeno) dir.put(c.ajeno, mio);
        const std::string parametros = ficheros({registros("12345678Z")}, c.fichero);
        const std::string datos = platform::testing::readFile(datos_), par = platform::testing::readFile(parametros);
        EXPECT_NE(ejecutar(parametros), 0);
        std::vector<Linea> l = lineasRun();
        ASSERT_GE(l.size(), 2u);
        EXPECT_EQ(l.back().codigo, "102");
        bool dicho = false;
        for (const Linea& x : l)
            dicho = dicho || (x.tipo == "GRV" && (!*c.codigo || x.codigo == c.codigo) &&
                              x.descripcion.find(c.texto) != std::string::npos);
        EXPECT_TRUE(dicho) << ::testing::PrintToString(codigosRun());
        // Set-up refused: no return was processed.
        if (!*c.codigo) { EXPECT_EQ(l.size(), 2u); }
        EXPECT_EQ(platform::testing::readFile(datos_), datos);
        EXPECT_EQ(platform::testing::readFile(parametros), par);
        if (c.ajeno) { EXPECT_EQ(platform::testing::readFile(dir / c.ajeno), mio); }
    }
    // Nothing was written in the filing folder either.
    std::vector<std::string> norteLo;
    for (const auto& e : fs::directory_iterator(dir / "app/NorteLo")) norteLo.push_back(e.path().filename());
    EXPECT_EQ(norteLo, std::vector<std::string>{"2012T03i12345678.txt"});
}

TEST_F(Programa, InternetChecks) {
    struct Caso {
        const char* nombre;
        std::vector<vb::Collection> declaraciones;
        const char* extension;
        const char* codigo;
    } casos[] = {
        {"mismo NIF", {registros("12345678Z"), registros(" 12345678z")}, "130", "110"},
        {"extension", {registros("12345678Z")}, "131", "161"},
    };
    for (Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::string fichero = dir / (std::string("salida.") + c.extension);
        EXPECT_NE(ejecutar(ficheros(c.declaraciones, fichero)), 0);
        std::vector<std::string> codigos;
        for (const Linea& x : lineasRun()) codigos.push_back(x.codigo);
        EXPECT_NE(std::find(codigos.begin(), codigos.end(), c.codigo), codigos.end())
            << ::testing::PrintToString(codigos);
        EXPECT_EQ(codigos.back(), "102");
        EXPECT_FALSE(fs::exists(fichero));
    }
}

}  // namespace
}  // namespace printmodule
