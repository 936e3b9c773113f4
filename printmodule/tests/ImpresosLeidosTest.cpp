// The printed returns read back by their readers: worst-case returns of both languages printed
// by STELPA, every page drawn at 200 dpi, every barcode decoded by ZXingReader to the record it
// must hold (the PDF417 symbol to the payload the module kept), every value whole in the text,
// nothing dark (ink or the page images' own lines) near the page's edges.
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/tests/IndependentDcl.h"
#include "printmodule/tests/ModuloProceso.h"
#include "printx/tests/EtiquetasPagina.h"
#include "printx/tests/LecturaPdf.h"

namespace printmodule {
namespace {

// Whether the text holds the word, with no letter or digit touching it on either side.
bool comoPalabra(const std::string& texto, const std::string& palabra) {
    auto pegada = [](unsigned char c) { return std::isalnum(c) || c >= 0x80; };
    for (size_t i = texto.find(palabra); i != std::string::npos; i = texto.find(palabra, i + 1)) {
        const size_t fin = i + palabra.size();
        if ((i == 0 || !pegada(texto[i - 1])) && (fin >= texto.size() || !pegada(texto[fin]))) return true;
    }
    return false;
}

namespace fs = std::filesystem;
using printx::testing::PdfLeido;

class ImpresosLeidos : public testing::ModuloProceso {
protected:
    std::vector<std::string> codigosRun() {
        std::vector<std::string> r;
        for (const testing::Linea& l : lineasRun()) r.push_back(l.codigo + " " + l.descripcion);
        return r;
    }
    std::string parametros(const std::vector<vb::Collection>& declaraciones, const std::string& idioma,
                           const std::string& internet = "") {
        std::string par = ficheros(declaraciones, internet);
        std::string texto = platform::testing::readFile(par);
        texto = vb::Replace(texto, "IDIOMA=C", "IDIOMA=" + idioma);
        return dir.put("par.ini", texto);
    }
};

// The three barcodes' records hold the return: the identification its identifier, the receipt
// and the accounting data the same receipt number, printed beside the receipt's barcode, and the
// accounting data the result in cents; the identification and accounting records are printed
// beside their barcodes too (where the symbols, which lack the letter, hold "#" for Ñ).
void comprobarRegistros(const std::vector<std::string>& p_Codigos, const std::string& p_strTexto,
                        const testing::DatosDeclaracion& p_Datos) {
    std::string identificacion, justificante, contables;
    for (const std::string& c : p_Codigos) {
        if (c.rfind("9001675024", 0) == 0) identificacion = c;
        if (c.rfind("9001775024", 0) == 0) justificante = c;
        if (c.rfind("9053975024", 0) == 0) contables = c;
    }
    ASSERT_EQ(identificacion.size(), 23u) << ::testing::PrintToString(p_Codigos);
    ASSERT_EQ(justificante.size(), 24u);
    ASSERT_EQ(contables.size(), 55u);
    EXPECT_EQ(identificacion.substr(10, 9), p_Datos.nif);
    const std::string numero = justificante.substr(11, 13);
    EXPECT_EQ(contables.substr(10, 13), numero);
    EXPECT_NE(p_strTexto.find(numero), std::string::npos) << numero;
    std::string total = "0";
    for (const auto& [casilla, importe] : p_Datos.cajas)
        if (casilla == 28) total = importe;
    char centimos[24];
    std::snprintf(centimos, sizeof centimos, "%012lld",
                  static_cast<long long>(vb::Currency::fromDecimalText(total).raw() / 100));
    EXPECT_EQ(contables.substr(23, 12), centimos);
    const std::string impreso = vb::Replace(p_strTexto, "Ñ", "#");
    EXPECT_NE(impreso.find(identificacion), std::string::npos) << identificacion;
    EXPECT_NE(impreso.find(contables), std::string::npos) << contables;
}

// Sixty characters, with the letters the host character set keeps.
const std::string kNombreLargo = "IBAÑEZ DE ARGUIÑANO ÇURIGUEN, MARIA DEL PILAR ASUNCIONA BEGO";
// The name as the return prints it: in the host's character set, which keeps Ñ and has no Ç.
const std::string kNombreImpreso = "IBAÑEZ DE ARGUIÑANO CURIGUEN, MARIA DEL PILAR ASUNCIONA BEGO";

TEST_F(ImpresosLeidos, WorstCaseReturnsReadBack) {
    struct Caso {
        const char* nombre;
        const char* idioma;
        testing::DatosDeclaracion datos;
        std::vector<std::string> valores;        // printed whole, apart from their neighbours
        std::vector<std::string> ausentes = {};  // not printed
    };
    testing::DatosDeclaracion grande{.nombre = kNombreLargo,
                                     .dia = "30",
                                     .mes = "SEPTIEMBRE",
                                     .anyo = "2012",
                                     .telefono = "945123456",
                                     .anioRendimiento = 2009,
                                     .cajas = {{1, "9999999999999.99"},
                                               {2, "499999999999.99"},
                                               {3, "9999999999999.99"},
                                               {4, "-9500000000000.00"},
                                               {28, "0.00"}}};
    testing::DatosDeclaracion euskera = grande;
    euskera.mes = "URTARRILA";
    euskera.cajas = {{1, "1000.00"}, {2, "50.00"}, {3, "100.00"}, {4, "-50.00"}, {28, "0.00"}};
    // The taxpayer's account and the footer the filing driver writes with it: a paper copy is
    // never debited, so it prints neither.
    euskera.entidad = "2095", euskera.sucursal = "0611", euskera.dc = "06", euskera.cuenta = "1234567890";
    euskera.pie = "Kontu honetan helbideratua 2095-0611-06-1234567890";
    testing::DatosDeclaracion cero = grande;
    cero.cajas = {};
    ASSERT_EQ(vb::Len(kNombreLargo), 60);
    std::vector<Caso> casos = {
        {"castellano",
         "C",
         grande,
         {"30 SEPTIEMBRE 2012", "9.999.999.999.999,99", "-9.500.000.000.000,00", "945123456", "2009"}},
        {"euskera",
         "E",
         euskera,
         {"30 URTARRILA 2012", "-50,00", "2009"},
         {"2095", "1234567890", "HELBIDERATUA", "helbideratua"}},
        {"cero", "C", cero, {"30 SEPTIEMBRE 2012"}},
        // The name whose symbol was once not found.
        {"muñoz", "C", testing::DatosDeclaracion{.nombre = "MUÑOZ ORTIZ BEGOÑA"}, {"MUÑOZ ORTIZ BEGOÑA", "1.000,00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove_all(dir / "app/PDF");
        vb::Collection r = testing::colRegistrosDeclaracion(objetosPrograma, entrada, c.datos);
        ASSERT_EQ(ejecutar(parametros({r}, c.idioma)), 0) << ::testing::PrintToString(codigosRun());
        std::vector<std::string> f = pdfsRun();
        ASSERT_EQ(f.size(), 2u);
        const std::string carga = platform::testing::readFile(dir / "app/ModImp/OLMPDF.TXT");
        for (size_t i = 0; i < f.size(); ++i) {
            const bool administracion = i == 0;
            SCOPED_TRACE(f[i]);
            const std::string carpeta = dir / ("leido" + std::to_string(i));
            fs::create_directories(carpeta);
            PdfLeido l = printx::testing::leerPdf(f[i], carpeta, false);
            ASSERT_EQ(l.paginas, 1);
            const printx::testing::PaginaLeida& p = l.pagina[0];
            EXPECT_EQ(p.pixelesOscurosEnMargen, 0);
            EXPECT_NE(l.texto.find(vb::Replace(c.datos.nombre, "Ç", "C")), std::string::npos) << l.texto;
            for (const std::string& v : c.valores) EXPECT_NE(l.texto.find(v), std::string::npos) << v << l.texto;
            EXPECT_EQ(printx::testing::valoresNoApartados(l.texto, c.valores), std::vector<std::string>{}) << l.texto;
            // Absent as a word of its own: the digits of a stamp or a barcode's text may hold it.
            for (const std::string& v : c.ausentes) EXPECT_FALSE(comoPalabra(l.texto, v)) << v << l.texto;
            EXPECT_EQ(printx::testing::marcadoresEn(l.texto), std::vector<std::string>{}) << l.texto;
            EXPECT_EQ(p.codigos.size(), 3u) << ::testing::PrintToString(p.codigos);
            comprobarRegistros(p.codigos, l.texto, c.datos);
            // The barcodes as 1-bit pictures, never lossy, each pixel whole printer dots.
            EXPECT_EQ(l.imagenes.size(), administracion ? 4u : 3u);
            for (const printx::testing::ImagenPdf& im : l.imagenes) {
                EXPECT_EQ(im.bitsPorComponente, 1);
                EXPECT_EQ(im.codificacion, "image");
                EXPECT_TRUE(printx::testing::booPixelesDePuntosEnteros(im.ppiX)) << im.ppiX;
                EXPECT_TRUE(printx::testing::booPixelesDePuntosEnteros(im.ppiY)) << im.ppiY;
            }
            ASSERT_EQ(p.pdf417.size(), administracion ? 1u : 0u);
            if (administracion) {
                std::vector<uint8_t> expandido;
                const std::string& b = p.pdf417[0];
                ASSERT_TRUE(platform::testing::IndependentDcl::get().explode(std::vector<uint8_t>(b.begin(), b.end()),
                                                                             expandido));
                const std::string leida(expandido.begin(), expandido.end());
                ASSERT_GE(leida.size(), 100u);
                EXPECT_EQ(leida.substr(0, 9), "OLMVARMEK");
                EXPECT_EQ(leida.substr(100), carga);
            }
        }
    }
}

// ImageMagick's convert on one thread: its seeded noise differs with the number of threads it
// runs on, so a scan is the same on every machine.
std::string convertir(const std::string& p_strArgumentos) {
    return platform::testing::capture("convert -limit thread 1 " + p_strArgumentos + " 2>&1");
}

// The administration copy as an office scanner gives it back: the page drawn at the scanner's
// resolution, a degree or two off, soft and grainy (ImageMagick), still yields its three
// barcodes and its PDF417 symbol whole to ZXingReader.
TEST_F(ImpresosLeidos, AdministrationCopyReadsBackFromASkewedSoftScan) {
    if (platform::testing::capture("command -v convert").empty()) GTEST_SKIP() << "ImageMagick is not installed";
    testing::DatosDeclaracion datos{.nombre = kNombreLargo, .telefono = "945123456"};
    vb::Collection r = testing::colRegistrosDeclaracion(objetosPrograma, entrada, datos);
    // The module's clock fixed: the symbol carries the print date, so every day scans alike.
    ::setenv("ZEPRA_RELOJ", "2013-01-21 10:30:00", 1);
    const int salida = ejecutar(parametros({r}, "C"));
    ::unsetenv("ZEPRA_RELOJ");
    ASSERT_EQ(salida, 0) << ::testing::PrintToString(codigosRun());
    std::vector<std::string> f = pdfsRun();
    ASSERT_EQ(f.size(), 2u);
    const std::string& administracion = f[0];
    ASSERT_NE(administracion.find("_A_"), std::string::npos) << administracion;
    const std::string carga = platform::testing::readFile(dir / "app/ModImp/OLMPDF.TXT");
    // Resolution, skew, grain (ImageMagick's attenuation of its Gaussian noise) and the noise's
    // seed, so that every run scans alike (ImageMagick on one thread).
    struct Escaneo {
        int puntos;
        const char *grados, *grano;
        int semilla;
    } escaneos[] = {{300, "1.5", "0.2", 11},
                    {300, "-2.0", "0.2", 12},
                    {300, "2.0", "0.3", 14},
                    {250, "1.0", "0.2", 16},
                    {250, "-1.5", "0.1", 15}};
    for (const Escaneo& e : escaneos) {
        SCOPED_TRACE(std::to_string(e.puntos) + " dpi, " + e.grados + " degrees, grain " + e.grano);
        const std::string base = dir / ("escaneo" + std::to_string(e.semilla));
        platform::testing::capture("pdftoppm -r " + std::to_string(e.puntos) + " -gray -singlefile '" + administracion +
                                   "' '" + base + "'");
        convertir("'" + base + ".pgm' -background white -rotate " + e.grados + " -blur 0x1 -seed " +
                  std::to_string(e.semilla) + " -attenuate " + e.grano + " +noise Gaussian '" + base + ".png'");
        std::vector<std::string> codigos = printx::testing::textosZXing(base + ".png", "Code128");
        EXPECT_EQ(codigos.size(), 3u) << ::testing::PrintToString(codigos);
        comprobarRegistros(codigos, platform::testing::capture("pdftotext -layout '" + administracion + "' -"), datos);
        const std::string b =
            platform::testing::capture("ZXingReader -format PDF417 -bytes '" + base + ".png' 2>/dev/null");
        std::vector<uint8_t> expandido;
        ASSERT_TRUE(
            platform::testing::IndependentDcl::get().explode(std::vector<uint8_t>(b.begin(), b.end()), expandido));
        const std::string leida(expandido.begin(), expandido.end());
        ASSERT_GE(leida.size(), 100u);
        EXPECT_EQ(leida.substr(100), carga);
    }
}

// The longest print value of a property: an amount with all its digits, thousands grouped and
// its sign when it takes one, a percentage with its sign, any other value its length.
long lngValorMasLargo(const std::string& p_strTipoDato, long p_lngNum, long p_lngDecimales, bool p_booNegativo) {
    if (p_strTipoDato != "IMPORTE" && p_strTipoDato != "PORCENTAJE") return p_lngNum;
    const long enteras = p_lngNum - p_lngDecimales;
    long n = enteras + (enteras - 1) / 3 + (p_lngDecimales > 0 ? 1 + p_lngDecimales : 0);
    if (p_strTipoDato == "PORCENTAJE") return n + 1;
    return n + (p_booNegativo ? 1 : 0);
}

// Every printed value of document 130 fits its field, and every field's box (96 twips a
// character) ends before the next field of its line and 5 mm before the page's edge.
TEST_F(ImpresosLeidos, EveryPrintedFieldHoldsItsLongestValue) {
    constexpr long kPaso = 96, kBorde = 11906 - 284;
    auto filas = db->query(
        "SELECT c.ID_PAGINA, c.PX, c.PY, c.NUM, c.CONTADORPARTIDA, o.CAMPO, o.NUM AS LARGO, o.TIPO_DATO, "
        "COALESCE(o.DECIMALES, 0) AS DECIMALES, o.ADMITE_NEG FROM MI_DEFIMP_CAMPOS c JOIN MI_OBJETOS o "
        "ON o.CONTADOR = c.CONTADORPARTIDA WHERE c.ID_DOCUMENTO = '130' AND c.TIPO <> 'B' "
        "ORDER BY c.ID_PAGINA, c.PY, c.PX");
    struct Campo {
        std::string pagina, nombre;
        long px, py, num;
    };
    std::vector<Campo> campos;
    long vistos = 0;
    for (; !filas->eof(); filas->moveNext(), ++vistos) {
        auto v = [&](const char* n) { return filas->value(n); };
        Campo c{vb::CStr(v("ID_PAGINA")), vb::CStr(v("CAMPO")), vb::CLng(v("PX")), vb::CLng(v("PY")),
                vb::CLng(v("NUM"))};
        SCOPED_TRACE(c.pagina + " " + c.nombre);
        const long largo = lngValorMasLargo(vb::CStr(v("TIPO_DATO")), vb::CLng(v("LARGO")), vb::CLng(v("DECIMALES")),
                                            vb::CStr(v("ADMITE_NEG")) == "S");
        EXPECT_GE(c.num, largo);
        EXPECT_LE(c.px + c.num * kPaso, kBorde);
        campos.push_back(c);
    }
    EXPECT_GT(vistos, 60);
    for (size_t i = 0; i + 1 < campos.size(); ++i) {
        const Campo &a = campos[i], &b = campos[i + 1];
        if (a.pagina == b.pagina && a.py == b.py) {
            EXPECT_LE(a.px + a.num * kPaso, b.px) << a.pagina << " " << a.nombre << " runs into " << b.nombre;
        }
    }
}

// The internet filing sheet of a run of one return (with a bank account) and of two (one without):
// what each place shows, every value whole, the first sheet numbered 1, the job named after it.
TEST_F(ImpresosLeidos, InternetSheetShowsTheRunAndItsReturns) {
    const testing::DatosDeclaracion conCuenta{
        .nombre = kNombreLargo, .entidad = "2095", .sucursal = "0611", .dc = "06", .cuenta = "1234567890"};
    const testing::DatosDeclaracion sinCuenta{.nif = "00000000T", .nombre = "ZUBIZARRETA ÑARRO, KOLDO"};
    // Nothing to pay: no payment to print, whatever account the return holds.
    testing::DatosDeclaracion cero = conCuenta;
    cero.cajas = {};
    struct Caso {
        const char* nombre;
        std::vector<testing::DatosDeclaracion> declaraciones;
        std::vector<std::string> paginas;  // the page images printed, in order
        std::vector<std::string> valores;
    } casos[] = {
        {"una", {conCuenta}, {"13002"}, {"12345678Z", kNombreImpreso, "2095-0611-06-1234567890", "salida.130", "V1.0"}},
        {"cero", {cero}, {"13002"}, {"12345678Z", kNombreImpreso, "0,00", "salida.130"}},
        {"dos",
         {conCuenta, sinCuenta},
         {"13003", "13004"},
         {"12345678Z", "00000000T", kNombreImpreso, "ZUBIZARRETA ÑARRO, KOLDO", "2095-0611-06-1234567890",
          mensajes.strMensaje("156", "MEN", "C")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove_all(dir / "app/PDF");
        std::vector<vb::Collection> registros_;
        for (const auto& d : c.declaraciones)
            registros_.push_back(testing::colRegistrosDeclaracion(objetosPrograma, entrada, d));
        ASSERT_EQ(ejecutar(parametros(registros_, "C", dir / "salida.130")), 0)
            << ::testing::PrintToString(codigosRun());
        std::vector<std::string> f = pdfsRun();
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(fs::path(f[0]).filename().string().rfind("STELPA_130_Hoja_", 0), 0u) << f[0];
        const std::string carpeta = dir / (std::string("hoja_") + c.nombre);
        fs::create_directories(carpeta);
        PdfLeido l = printx::testing::leerPdf(f[0], carpeta, false);
        EXPECT_EQ(l.paginas, static_cast<int>(c.paginas.size()));
        for (const auto& p : l.pagina) EXPECT_EQ(p.pixelesOscurosEnMargen, 0);
        for (const std::string& v : c.valores) EXPECT_NE(l.texto.find(v), std::string::npos) << v << l.texto;
        // Each value apart from its neighbours (the file's name is the end of its path).
        std::vector<std::string> apartados;
        for (const std::string& v : c.valores)
            if (v != "salida.130") apartados.push_back(v);
        EXPECT_EQ(printx::testing::valoresNoApartados(l.texto, apartados), std::vector<std::string>{}) << l.texto;
        // A reference to a value of the filing file is not printed.
        EXPECT_EQ(printx::testing::marcadoresEn(l.texto), std::vector<std::string>{}) << l.texto;
        if (std::string(c.nombre) == "cero") { EXPECT_EQ(l.texto.find("2095"), std::string::npos) << l.texto; }
        // The sheets for a person to look at, beside the return's copies.
        const fs::path fotos = testing::carpetaFotos();
        fs::create_directories(fotos);
        platform::testing::capture("pdftoppm -r 100 -png '" + f[0] + "' '" +
                                   (fotos / (std::string("impreso-C-hoja-internet-") + c.nombre)).string() + "'");
        // Every label of each page image whole, in the text as read in its drawing order.
        for (size_t i = 0; i < c.paginas.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            const std::string leido =
                platform::testing::capture("pdftotext -raw -f " + n + " -l " + n + " '" + f[0] + "' -");
            auto etiquetas = printx::testing::etiquetasPagina(*db, c.paginas[i], "C");
            EXPECT_GE(etiquetas.size(), 3u) << c.paginas[i];
            EXPECT_EQ(printx::testing::etiquetasNoEnteras(leido, etiquetas), std::vector<std::string>{})
                << c.paginas[i] << "\n"
                << leido;
        }
    }
}

}  // namespace
}  // namespace printmodule
