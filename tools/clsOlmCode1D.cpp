/*
 * Builds the text records of a tax form's three barcodes and has F_BARCODE turn them into pictures
 * in the temporary folder. The constructor loads a table of record formats, whose fields are laid
 * end to end in the order they were added; every later call reads that table. booGenerarEtiquetas
 * drives the rest: it draws a receipt number, derives its control digit, fills one set of named
 * values and makes from it the three records, then the three pictures. Errors are trapped within
 * each method, which answers with an empty text, False or a marker value, so callers must test the
 * results.
 */
#include "tools/clsOlmCode1D.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "common/UTL_STR.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/ErrorTrap.h"
#include "platform/Folders.h"
#include "platform/Texts.h"
#include "printx/clsMD5.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"
#include "tools/F_BARCODE.h"
#include "tools/clsConvAnagr.h"

namespace tools {

namespace {

// Optional file in the Windows folder that replaces the built-in default values of fields; the
// section is the format's name and the key the field's name.
const char* const kFicheroFormatos = "OLMCODE1D.INI";
// The receipt-number override for tests; read only by a test build, since in a release it would
// let anyone choose the receipt numbers of filed returns.
const char* const kFicheroPrueba = "OLMBARCODE.INI";

// Redraws allowed when a digest holds fewer decimal digits than the receipt number needs (about
// three digests in a million do); only a broken random source ever exhausts them.
constexpr int kIntentosClave = 1000;

std::string enWindows(const char* nombre) { return UTL_FIC::strComponerRuta(platform::windowsFolder(), nombre); }

// The width is a minimum: 7 at width 2 gives "07", but 1234 at width 3 stays "1234". A caller that
// needs an exact width must cut the result itself. The buffer holds at most 15 characters.
std::string digitos(int valor, int ancho) {
    char b[16];
    std::snprintf(b, sizeof b, "%0*d", ancho, valor);
    return b;
}

}  // namespace

clsOlmCode1D::clsOlmCode1D() {
    platform::trapShow("CargarFormatos", [&] {
        const std::string ini = enWindows(kFicheroFormatos);
        // Must be set before CargarFormatos, because AgregarCampo reads each default through this
        // path while the table is being filled; left empty, the built-in values stand.
        if (UTL_FIC::booExisteFichero(ini)) m_strFicheroIni = ini;
        CargarFormatos();
    });
}

// Meant to run once per object, since fields are appended and never replaced. A format has to be
// added before its fields, and the order of the AgregarCampo calls is the order of the fields in
// the record, so moving a line changes the barcode.
void clsOlmCode1D::CargarFormatos() {
    platform::trapShow("CargarFormatos", [&] {
        // The first two sizes only go into the picture's file name; the third is the width handed
        // to F_BARCODE. The lengths below add up to 24 characters, which strGenerarRegistro
        // checks.
        AgregarFormato("F02", "A", 4100, 600, 6400);
        AgregarCampo("F02", "CABECERA", 5, kDerecha, kNumerico, "90017", true);
        AgregarCampo("F02", "EMISOR", 5, kDerecha, kNumerico, "75024", true);
        AgregarCampo("F02", "COMPLEMENTO", 1, kDerecha, kNumerico, "0", true);
        AgregarCampo("F02", "MODELO", 3, kDerecha, kNumerico, "", false);
        AgregarCampo("F02", "ORIGEN", 1, kDerecha, kNumerico, "3", true);
        AgregarCampo("F02", "JUSTIFICANTE8", 8, kDerecha, kNumerico, "", false);
        AgregarCampo("F02", "DC", 1, kDerecha, kNumerico, "", false);

        // This record has 5 + 5 + 9 + 4 = 23 characters and carries text fields, so the NIF and
        // the ANAGRAMA are aligned left.
        AgregarFormato("F01", "B", 4900, 600, 7800);
        AgregarCampo("F01", "CABECERA", 5, kDerecha, kNumerico, "90016", true);
        AgregarCampo("F01", "EMISOR", 5, kDerecha, kNumerico, "75024", true);
        AgregarCampo("F01", "NIF", 9, kIzquierda, kTexto, "", false);
        AgregarCampo("F01", "ANAGRAMA", 4, kIzquierda, kTexto, "", false);

        // The longest record, 55 characters. It takes the full thirteen-digit receipt number,
        // where F02 takes the same number in pieces: MODELO, ORIGEN, JUSTIFICANTE8 and DC.
        AgregarFormato("F03", "C", 7700, 800, 14000);
        AgregarCampo("F03", "IDENTIFICADOR", 2, kIzquierda, kNumerico, "90", true);
        AgregarCampo("F03", "FORMATO", 3, kIzquierda, kNumerico, "539", true);
        AgregarCampo("F03", "EMISOR", 5, kIzquierda, kNumerico, "75024", true);
        AgregarCampo("F03", "JUSTIFICANTE13", 13, kDerecha, kNumerico, "", false);
        AgregarCampo("F03", "IMPORTE", 12, kDerecha, kNumerico, "", false);
        AgregarCampo("F03", "MODELO", 3, kDerecha, kNumerico, "", false);
        AgregarCampo("F03", "EJERCICIO2", 2, kDerecha, kNumerico, "", false);
        AgregarCampo("F03", "NIF", 9, kIzquierda, kTexto, "", false);
        AgregarCampo("F03", "PERIODO", 2, kDerecha, kTexto, "", false);
        AgregarCampo("F03", "ANAGRAMA", 4, kIzquierda, kTexto, "", false);
    });
}

void clsOlmCode1D::AgregarFormato(const std::string& p_strNombre, const std::string& p_strCodigo, int32_t p_lngAncho,
                                  int32_t p_lngAlto, int32_t p_lngAnchoOCX) {
    platform::trapShow("AgregarFormato", [&] {
        Formato f;
        f.NOMBRE = p_strNombre;
        f.CODIGO_BMP = p_strCodigo;
        f.ANCHO_BMP = p_lngAncho;
        f.ALTO_BMP = p_lngAlto;
        f.ANCHO_OCX = p_lngAnchoOCX;
        // A name already in the table raises an error instead of overwriting the format, which
        // would lose the fields added to it.
        if (!m_colFormatos.emplace(p_strNombre, f).second) vb::raise(vb::errKeyExists);
    });
}

void clsOlmCode1D::AgregarCampo(const std::string& p_strFormato, const std::string& p_strNombre, int32_t p_lngLongitud,
                                int16_t p_intAlineacion, int16_t p_intTipo, const std::string& p_strDefecto,
                                bool p_booConstante) {
    platform::trapShow("AgregarCampo", [&] {
        auto it = m_colFormatos.find(p_strFormato);
        if (it == m_colFormatos.end()) vb::raise(vb::errInvalidCall);
        Campo c;
        c.NOMBRE = p_strNombre;
        c.LONGITUD = p_lngLongitud;
        c.ALINEACION = p_intAlineacion;
        c.TIPO = p_intTipo;
        c.VALOR_CONSTANTE = p_booConstante;
        // The INI file is asked for constant and variable fields alike, but strGenerarRegistro
        // uses the default only for constant ones; the value of a variable field has to come from
        // the caller.
        c.VALOR_DEFECTO = m_strFicheroIni.empty()
                              ? p_strDefecto
                              : UTL_FINI::strLeerINI(m_strFicheroIni, p_strFormato, p_strNombre, p_strDefecto);
        it->second.CAMPOS.push_back(c);
    });
}

// An unknown format or field is reported by the trap and gives an empty text, the same answer as
// for a field whose default is empty.
std::string clsOlmCode1D::strValorDefecto(const std::string& p_strFormato, const std::string& p_strCampo) {
    std::string result;
    platform::trapShow("strValorDefecto", [&] {
        auto it = m_colFormatos.find(p_strFormato);
        if (it == m_colFormatos.end()) vb::raise(vb::errInvalidCall);
        for (const Campo& c : it->second.CAMPOS)
            if (c.NOMBRE == p_strCampo) {
                result = c.VALOR_DEFECTO;
                return;
            }
        vb::raise(vb::errInvalidCall);
    });
    return result;
}

// Joins the format's fields, each justified to its own length, into one record. The lengths are
// summed on the way and compared with the result, so a field that came out too long or too short
// is noticed at the end. An empty text means that no valid record was made.
std::string clsOlmCode1D::strGenerarRegistro(const std::string& p_strFormato, const Valores& p_colValores) {
    std::string registro;
    const bool ok = platform::trapShow("strGenerarRegistro", [&] {
        auto it = m_colFormatos.find(p_strFormato);
        if (it == m_colFormatos.end()) vb::raise(vb::errInvalidCall);
        long esperada = 0;
        for (const Campo& c : it->second.CAMPOS) {
            esperada += c.LONGITUD;
            std::string valor;
            // A constant field ignores a value of the same name in p_colValores, so a caller
            // cannot override it.
            if (c.VALOR_CONSTANTE) {
                valor = c.VALOR_DEFECTO;
            } else if (auto v = p_colValores.find(c.NOMBRE); v != p_colValores.end()) {
                valor = v->second;
            } else {
                platform::MsgBox("No se encuentra el valor del campo '" + c.NOMBRE + "'");
            }
            // A number of the return wider than its field is never cut: it would read as another one.
            if (!c.VALOR_CONSTANTE && c.TIPO == kNumerico && vb::Len(vb::Trim(valor)) > c.LONGITUD) {
                // With a length of 12 for IMPORTE, for instance, an amount of 13 digits stops the
                // whole record here. Text fields do not pass this test and are left to
                // strJustificar.
                platform::MsgBox(platform::text(platform::Txt::CampoCodigoNoCabe, vb::Trim(valor), c.NOMBRE,
                                                std::to_string(c.LONGITUD)));
                registro.clear();
                return;
            }
            registro += UTL_STR::strJustificar(valor, c.TIPO, c.ALINEACION, c.LONGITUD);
        }
        if (vb::Len(registro) != esperada) {
            platform::MsgBox("La longitud del registro generado '" + registro + "' es incorrecta.");
            registro.clear();
        }
    });
    return ok ? registro : std::string();
}

// Hashes the identifier, date, time and an eight-digit random number, and takes the last
// p_intDigitos decimal digits of the hexadecimal digest. The random part makes two calls within
// the same second for the same identifier differ in their input. An error gives an empty text.
std::string clsOlmCode1D::strGenerarClaveMD5(const std::string& p_strIdentificador, const std::string& p_strFecha,
                                             const std::string& p_strHora, int p_intDigitos) {
    std::string clave;
    const bool ok = platform::trapShow("strGenerarClaveMD5", [&] {
        printx::clsMD5 md5;
        for (int intento = 0; intento < kIntentosClave; ++intento) {
            const int sorteo = static_cast<int>(std::floor(platform::Rnd() * 100000000.0));
            const std::string texto = p_strIdentificador + p_strFecha + p_strHora + digitos(sorteo, 8);
            const std::string resumen = vb::Trim(vb::UCase(md5.DigestStrToHexStr(texto)));
            // The digest's last decimal digits, in the order in which they stand.
            clave.clear();
            // Walks backwards and inserts at the front, which keeps the reading order: from a
            // digest ending in "7A3F09", three digits give "309".
            for (size_t i = resumen.size(); i-- > 0 && static_cast<int>(clave.size()) < p_intDigitos;)
                if (resumen[i] >= '0' && resumen[i] <= '9') clave.insert(clave.begin(), resumen[i]);
            if (static_cast<int>(clave.size()) == p_intDigitos) return;
        }
        // Reached only when every draw fell short; the last, too short key is then brought to the
        // requested width so that the length still holds.
        clave = UTL_STR::strJustificar(clave, kNumerico, kDerecha, p_intDigitos);
    });
    return ok ? clave : std::string();
}

// Remainder for numbers wider than 32 bits, worked out in doubles. The result is -1 when the
// calculation fails, for example on a zero divisor, so callers must tell -1 from a real remainder.
int32_t clsOlmCode1D::lngResto(double p_dblDividendo, double p_dblDivisor) {
    int32_t resto = -1;
    platform::trapShow("lngResto", [&] {
        if (p_dblDivisor == 0) vb::raise(vb::errDivisionByZero);
        const double q = std::fabs(p_dblDividendo / p_dblDivisor);
        double w = std::trunc(q);
        while (w > q) w -= 1;
        // An exact quotient gives 0 directly. Otherwise the whole multiples are taken away: for 20
        // and 7 the quotient is 2.857, w is 2 and the result 20 - 14 = 6.
        resto = w == q ? 0 : static_cast<int32_t>(std::nearbyint(p_dblDividendo - p_dblDivisor * w));
    });
    return resto;
}

// Adds the issuer number to the digits and takes the remainder by 7, with 7 standing for a
// remainder of 0. Valid digits are therefore 1 to 7, and "0" is returned only after the error box.
// With issuer 75024, "303312345678" gives 303312420702, whose remainder is 4.
std::string clsOlmCode1D::strDigitoControl(const std::string& p_strDoce) {
    int32_t resto = -1;
    platform::trapQuiet([&] {
        if (p_strDoce.empty() || !UTL_STR::booTodoDigitos(p_strDoce)) vb::raise(vb::errTypeMismatch);
        // The issuer comes from the F02 table, so a value set in the INI file changes both the
        // barcode and the control digit, and the two stay in step.
        const double dividendo = std::strtod(p_strDoce.c_str(), nullptr) + vb::Val(strValorDefecto("F02", "EMISOR"));
        resto = lngResto(dividendo, 7);
    });
    if (resto >= 1 && resto <= 6) return std::to_string(resto);
    if (resto == 0) return "7";
    platform::MsgBox("Error al calcular el dígito de control");
    return "0";
}

// On success p_strFichero holds the picture's path; on failure it stays empty and whatever was
// written under that path is deleted. The receipt number in the file name keeps the pictures of
// different returns apart, and the format's letter those of one return.
bool clsOlmCode1D::booObtenerBMP(const std::string& p_strFormato, const std::string& p_strJustificante,
                                 const std::string& p_strRegistro, std::string& p_strFichero) {
    p_strFichero.clear();
    std::string ruta;
    bool ok = false;
    platform::trapShow("booObtenerBMP", [&] {
        // An unknown format throws here, before the path is composed; ruta then stays empty and
        // there is nothing to delete below.
        const Formato& f = m_colFormatos.at(p_strFormato);
        ruta = UTL_FIC::strComponerRuta(UTL_FIC::strDirectorioTemporal(),
                                        "OLMBMPRBC_" + f.CODIGO_BMP + "_" + std::to_string(f.ANCHO_BMP) + "_" +
                                            std::to_string(f.ALTO_BMP) + "_" + p_strJustificante + ".BMP");
        // Saving the picture replaces a file of that name.
        F_BARCODE frm;
        // In names-only mode the record is merely checked and no picture is saved, yet the path is
        // still returned on success.
        ok = m_booSoloNombres ? frm.booComprobarCodigoBarras(p_strRegistro, f.ANCHO_OCX)
                              : frm.booObtenerCodigoBarras(p_strRegistro, ruta, f.ANCHO_OCX);
        frm.Cerrar();
    });
    if (ok)
        p_strFichero = ruta;
    else if (!ruta.empty())
        UTL_FIC::booBorrarFichero(ruta);
    return ok;
}

// Draws a record supplied ready-made, outside the format table. Its file name has the letter D,
// which none of the table's formats uses, and a time stamp in place of a receipt number.
bool clsOlmCode1D::booObtenerBMP_EAN128(const std::string& p_strRegistro, std::string& p_strArchivo,
                                        int32_t p_lngAnchoImpresion, int32_t p_lngAltoImpresion,
                                        int32_t p_lngAnchoOCX) {
    p_strArchivo.clear();
    std::string ruta;
    bool ok = false;
    platform::trapShow("booObtenerBMP_EAN128", [&] {
        const vb::Date ahora = platform::Now();
        const std::string sello = digitos(ahora.year(), 4) + digitos(ahora.month(), 2) + digitos(ahora.day(), 2) +
                                  digitos(ahora.hour(), 2) + digitos(ahora.minute(), 2) + digitos(ahora.second(), 2);
        ruta = UTL_FIC::strComponerRuta(UTL_FIC::strDirectorioTemporal(),
                                        "OLMBMPRBC_D_" + std::to_string(p_lngAnchoImpresion) + "_" +
                                            std::to_string(p_lngAltoImpresion) + "_" + sello + ".BMP");
        // The stamp counts whole seconds, so a picture made earlier in the same second has this
        // very path and is removed here.
        UTL_FIC::booBorrarFichero(ruta);
        F_BARCODE frm;
        ok = frm.booObtenerCodigoBarras(p_strRegistro, ruta, p_lngAnchoOCX);
        frm.Cerrar();
    });
    if (ok)
        p_strArchivo = ruta;
    else if (!ruta.empty())
        UTL_FIC::booBorrarFichero(ruta);
    return ok;
}

// Either all six outputs are filled or all are left empty. Results are gathered in local variables
// and copied out only at the end, so a caller never sees a partial set.
bool clsOlmCode1D::booGenerarEtiquetas(const std::string& p_strModelo, const std::string& p_strNif, bool p_booPF,
                                       const std::string& p_strNombre, int32_t p_lngEjDevengo,
                                       const std::string& p_strPeriodo, vb::Currency p_curResultado,
                                       std::string& p_strIdentificativo_REG, std::string& p_strIdentificativo_BMP,
                                       std::string& p_strJustificante_REG, std::string& p_strJustificante_BMP,
                                       std::string& p_strDatosContables_REG, std::string& p_strDatosContables_BMP) {
    for (std::string* s : {&p_strIdentificativo_REG, &p_strIdentificativo_BMP, &p_strJustificante_REG,
                           &p_strJustificante_BMP, &p_strDatosContables_REG, &p_strDatosContables_BMP})
        s->clear();
    std::string bmp[3];
    bool ok = true;
    std::string reg01, reg03, just13;
    ok = platform::trapShow(
             "booGenerarEtiquetas",
             [&] {
                 // The clock is read once, so that date and time belong to the same moment even
                 // around midnight.
                 const vb::Date ahora = platform::Now();
                 const std::string hora =
                     digitos(ahora.hour(), 2) + digitos(ahora.minute(), 2) + digitos(ahora.second(), 2);
                 const std::string fecha =
                     digitos(ahora.year(), 4) + digitos(ahora.month(), 2) + digitos(ahora.day(), 2);

                 // Forced to exactly three digits, since the control digit counts on a fixed
                 // layout: "36" becomes "036", and a longer number keeps its last three digits.
                 const std::string modelo = vb::Right(digitos(static_cast<int>(vb::Val(p_strModelo)), 3), 3);
                 std::string anagrama;
                 // Only with p_booPF set is an ANAGRAMA derived from the name; otherwise the field
                 // goes into the records as an empty value justified to its four places.
                 if (p_booPF) clsConvAnagr().booGenerarAnagrama(p_strNombre, anagrama);
                 anagrama = UTL_STR::strJustificar(anagrama, kTexto, kIzquierda, 4);

                 std::string just8 = strGenerarClaveMD5(p_strNif, fecha, hora, 8);
                 if (platform::App::instance().isTestBuild()) {
                     const std::string prueba = enWindows(kFicheroPrueba);
                     if (vb::trimKey(UTL_FINI::strLeerINI(prueba, "TEST", "ENABLED", "N")) == "Y") {
                         const std::string valor = vb::trimKey(UTL_FINI::strLeerINI(prueba, "TEST", "VALUE", "N"));
                         // Only a value of exactly eight characters replaces the drawn number; the
                         // default "N" fails this test, so a missing entry changes nothing.
                         if (vb::Len(valor) == 8) just8 = valor;
                     }
                 }

                 const std::string origen = strValorDefecto("F02", "ORIGEN");
                 // The input is 3 + 1 + 8 = 12 digits in the order they take in the receipt
                 // number. Adding the control digit gives the thirteen of JUSTIFICANTE13: "303",
                 // "3", "12345678" and "4" make "3033123456784".
                 const std::string dc = strDigitoControl(modelo + origen + just8);
                 just13 = modelo + origen + just8 + dc;

                 // The amount in whole cents, without its sign; more decimals round half away from zero.
                 const int64_t centimos = std::llabs(vb::roundHalfAwayFromZero(p_curResultado, 2).raw() / 100);
                 // One set of values serves all three formats. The keys must match the field names
                 // given in CargarFormatos, because strGenerarRegistro looks them up by name.
                 const Valores valores = {
                     {"MODELO", modelo},
                     {"PERIODO", p_strPeriodo},
                     {"NIF", p_strNif},
                     {"ANAGRAMA", anagrama},
                     {"EJERCICIO2", vb::Right(std::to_string(p_lngEjDevengo), 2)},
                     {"IMPORTE", std::to_string(centimos)},
                     {"JUSTIFICANTE8", just8},
                     {"JUSTIFICANTE13", just13},
                     {"DC", dc},
                 };
                 reg01 = strGenerarRegistro("F01", valores);
                 const std::string reg02 = strGenerarRegistro("F02", valores);
                 reg03 = strGenerarRegistro("F03", valores);
                 if (reg01.empty() || reg02.empty() || reg03.empty()) ok = false;

                 // All three pictures are attempted even after a failure; each success leaves its
                 // path in bmp, which the cleanup below needs.
                 if (!booObtenerBMP("F01", just8, reg01, bmp[0])) ok = false;
                 if (!booObtenerBMP("F02", just8, reg02, bmp[1])) ok = false;
                 if (!booObtenerBMP("F03", just8, reg03, bmp[2])) ok = false;
             }) &&
         ok;
    // One failed record or picture discards the pictures already made, so no incomplete set stays
    // in the temporary folder.
    if (!ok) {
        for (const std::string& b : bmp) UTL_FIC::booBorrarFichero(b);
        return false;
    }
    p_strIdentificativo_REG = reg01;
    p_strIdentificativo_BMP = bmp[0];
    // The caller gets the thirteen-digit receipt number here, not the F02 record, which exists
    // only inside its picture; the other two outputs are the full records.
    p_strJustificante_REG = just13;
    p_strJustificante_BMP = bmp[1];
    p_strDatosContables_REG = reg03;
    p_strDatosContables_BMP = bmp[2];
    return true;
}

}  // namespace tools
