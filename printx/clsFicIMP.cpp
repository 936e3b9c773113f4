/*
 * Builds and reads document files that start with text header lines and go on with raw content cut
 * by the lengths those lines give. The record layouts in m_colFormato serve both directions, so
 * booCargarFormato has to succeed first. booGenerarFichero writes the header, appends images and
 * RIM records and closes with an MD5 mark. booCargar reads the first record and passes on to
 * booCargarFichero_Formato1, where the content is embedded, or to booCargarFichero_Formato2, which
 * converts XML with definition files fetched by FTP. Both fill colVariables and colRegsRIM, and
 * progress and errors go to the caller's report.
 */
#include "printx/clsFicIMP.h"

#include <cmath>
#include <vector>

#include "common/UTL_FIC.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/SuiteTitle.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/Definiciones.h"
#include "printx/FicheroDOC.h"
#include "printx/UTL_FOR_FIC.h"
#include "printx/clsConversorFormatos.h"
#include "printx/clsOlmMD5.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace printx {

namespace {

namespace FF = UTL_FOR_FIC;

void informar(const std::string& p_strTexto, const std::string& p_strOrigen, vb::Collection& p_colInforme) {
    B_FUN_IMAGEN::AgregarLogInformacion(p_strTexto, p_strOrigen, p_colInforme);
}

// p_booEjecucion marks a line that comes from a trapped run-time error rather than from a check
// made here.
void error(const std::string& p_strTexto, const std::string& p_strOrigen, vb::Collection& p_colInforme,
           bool p_booEjecucion = false) {
    B_FUN_IMAGEN::AgregarLogError(p_strTexto, p_strOrigen, p_colInforme, p_booEjecucion);
}

// Each value is keyed by its field name, which is how booLineaCabecera and strTexto find it again.
vb::Collection colValores(std::initializer_list<std::pair<const char*, std::string>> p_Valores) {
    vb::Collection valores = vb::Collection::New();
    for (const auto& [nombre, valor] : p_Valores) valores.Add(valor, nombre);
    return valores;
}

// A missing key gives an empty text instead of a run-time error, so callers need not test for each
// field.
std::string strTexto(const vb::Collection& p_col, const char* p_strClave) {
    return p_col.Exists(p_strClave) ? vb::CStr(p_col.Item(p_strClave)) : std::string();
}

// A header count or length: the numeric value of the field's text, rounded.
int64_t lngNumero(const vb::Collection& p_col, const char* p_strClave) {
    return definiciones::lngNumero64(strTexto(p_col, p_strClave));
}

// In upper case because it is compared with names that went through trimKey.
constexpr const char* kPassword = "PASSWORD";

}  // namespace

clsFicIMP::~clsFicIMP() { BorrarExtraidos(); }

// Deletes the image files that a load cut out and forgets the list. An entry has "ARCHIVO" only
// once its extraction succeeded, so a list left half done by a failed load is handled too. With
// the list set to Nothing, a second call does nothing.
void clsFicIMP::BorrarExtraidos() {
    if (!colArchivosWMF) return;
    for (const auto& e : colArchivosWMF) {
        vb::Collection imagen = vb::Collection::from(e.value);
        if (imagen && imagen.Exists("ARCHIVO")) UTL_FIC::booBorrarFichero(vb::CStr(imagen.Item("ARCHIVO")));
    }
    colArchivosWMF = {};
}

// Loads the "OLM" record layouts from the given table. On failure m_colFormato is Nothing and no
// header line can be built afterwards.
bool clsFicIMP::booCargarFormato(const platform::DatabaseRef& p_Dtb, vb::Collection& p_colInforme,
                                 const std::string& p_strTabla) {
    m_colFormato = FF::colCargarFormato(p_Dtb, p_strTabla, "OLM");
    if (m_colFormato) return true;
    error(platform::text(platform::Txt::DefinicionSinFormato, p_strTabla), "booCargarFormato", p_colInforme);
    return false;
}

// Gives the form in which a header line may appear in the report: the value of the PASSWORD
// variable is replaced, other lines come back as they are. A variable line holding "PASSWORD=abc"
// keeps its text up to the "=" and ends in "*****".
std::string clsFicIMP::strLineaInforme(const std::string& p_strLinea) const {
    std::string registro;
    if (!m_colFormato || !FF::booIdentificarRegistro(m_colFormato, p_strLinea, registro) || registro != "VR:")
        return p_strLinea;
    vb::Collection campo = FF::colCamposRegistro(FF::colRegistroFormato(m_colFormato, registro));
    if (!campo || !campo.Exists("VARIABLE")) return p_strLinea;
    const std::string texto = FF::strExtraerCampoRegistro(p_strLinea, campo.Sub("VARIABLE"));
    const long igual = vb::InStr(texto, "=");
    // Position 1 would mean an empty name and 0 that there is no "=", so a name needs the sign at
    // 2 or later.
    if (igual < 2 || vb::trimKey(vb::Left(texto, igual - 1)) != kPassword) return p_strLinea;
    return vb::Left(p_strLinea, vb::InStr(p_strLinea, "=")) + "*****";
}

// Builds one header line from the layout of p_strRegistro and the values keyed by field name.
// p_strLinea is emptied first and filled only when every check has passed, so it stays empty on
// False.
bool clsFicIMP::booLineaCabecera(const std::string& p_strRegistro, const vb::Collection& p_colValores,
                                 std::string& p_strLinea, vb::Collection& p_colInforme) {
    static const char* kOrigen = "booGenerarFichero";
    p_strLinea.clear();
    vb::Collection registros = m_colFormato ? m_colFormato.Sub("FTO_REGS") : vb::Collection();
    if (!registros || !registros.Exists(p_strRegistro)) {
        error(platform::text(platform::Txt::DefinicionSinRegistro, p_strRegistro), kOrigen, p_colInforme);
        return false;
    }
    vb::Collection registro = registros.Sub(p_strRegistro);
    // Every value must be there and be written whole: a cut count or length would make a file
    // that reads back wrong.
    for (const auto& c : registro.Sub("REG_CPOS")) {
        vb::Collection campo = vb::Collection::from(c.value);
        // Fields flagged as defining the record type are not asked of the caller.
        if (vb::CBool(campo.Item("CPO_DEFINE_TIPO"))) continue;
        const std::string nombre = vb::CStr(campo.Item("CPO_NOM"));
        if (!p_colValores.Exists(nombre)) {
            error("No se pudo recuperar el valor del campo '" + nombre + "'.", kOrigen, p_colInforme);
            return false;
        }
        if (!FF::booValorCabe(campo, vb::CStr(p_colValores.Item(nombre)))) {
            error(platform::text(platform::Txt::DefinicionValorNoCabe, nombre, p_strRegistro), kOrigen, p_colInforme);
            return false;
        }
    }
    p_strLinea = FF::strGenerarRegistro(registro, p_colValores);
    return true;
}

// Writes the file in the order the reader expects: DEF, CF1, one CAW per image, one "VR:" per
// variable, then the bytes of the images in CAW order, the RIM records and the MD5 mark. The
// reader finds each part by adding up lengths, so a change of order here needs the same change in
// booCargarFichero_Formato1. An empty p_strFichero receives the name of a temporary file, which is
// then the caller's.
bool clsFicIMP::booGenerarFichero(const std::string& p_strFicheroRIM, int32_t p_lngNumRegsRIM,
                                  const vb::Collection& p_colWMF, const vb::Collection& p_colVariables,
                                  std::string& p_strFichero, vb::Collection& p_colInforme) {
    static const char* kOrigen = "booGenerarFichero";
    informar("Generación de fichero", kOrigen, p_colInforme);
    bool ok = true;
    bool creado = false;
    std::string descripcion;
    const bool trap = platform::trapQuiet(
        [&] {
            if (!UTL_FIC::booExisteFichero(p_strFicheroRIM)) {
                error("No se encuentra el archivo RIM '" + p_strFicheroRIM + "'.", kOrigen, p_colInforme);
                ok = false;
                return;
            }
            // Measured now because the length goes into CF1, ahead of the bytes themselves.
            const uint64_t longitudRIM = platform::fileLength(p_strFicheroRIM);
            informar("Tamaño fichero RIM: " + std::to_string(longitudRIM), kOrigen, p_colInforme);
            if (p_strFichero.empty()) {
                p_strFichero = UTL_FIC::strNombreFicheroTemporal("OLM");
                if (p_strFichero.empty()) vb::raise(vb::errPathFileAccess);
                informar("Fichero resultado temporal: " + p_strFichero, kOrigen, p_colInforme);
            } else {
                UTL_FIC::booBorrarFichero(p_strFichero);
            }
            const long numVariables = p_colVariables ? p_colVariables.Count() : 0;
            const long numWMF = p_colWMF ? p_colWMF.Count() : 0;

            // Every header line is built before the file is touched.
            std::vector<std::string> lineas(1);
            ok = booLineaCabecera("DEF", colValores({{"TIPO", "IMP"}, {"SUBTIPO", "WMF+RIM"}}), lineas.back(),
                                  p_colInforme);
            // The empty element is added first because booLineaCabecera writes its result into
            // lineas.back(). If an earlier line failed the element stays empty, but then the
            // method returns before anything is written.
            lineas.emplace_back();
            ok = ok && booLineaCabecera("CF1",
                                        colValores({{"NUM_WMF", std::to_string(numWMF)},
                                                    {"LONG_RIM", std::to_string(longitudRIM)},
                                                    {"NUM_RIM", std::to_string(p_lngNumRegsRIM)},
                                                    {"NUM_VARS", std::to_string(numVariables)}}),
                                        lineas.back(), p_colInforme);
            std::vector<std::string> imagenes;
            for (long i = 1; ok && i <= numWMF; ++i) {
                vb::Collection imagen = p_colWMF.Sub(i);
                const std::string fichero = strTexto(imagen, "FICHERO");
                if (!UTL_FIC::booExisteFichero(fichero)) {
                    error(platform::text(platform::Txt::DefinicionSinWmf, fichero), kOrigen, p_colInforme);
                    ok = false;
                    break;
                }
                // Paths are kept in the order of the CAW lines, so that the bytes appended below
                // match the lengths announced in the header.
                imagenes.push_back(fichero);
                lineas.emplace_back();
                ok = booLineaCabecera("CAW",
                                      colValores({{"COD_WMF", strTexto(imagen, "CODIGO")},
                                                  {"LON_WMF", std::to_string(platform::fileLength(fichero))}}),
                                      lineas.back(), p_colInforme);
            }
            for (long i = 1; ok && i <= numVariables; ++i) {
                vb::Collection variable = p_colVariables.Sub(i);
                lineas.emplace_back();
                // Name and value are trimmed and joined: " MODELO" and "A1 " become "MODELO=A1",
                // which booCargarVariable splits again at the first "=".
                ok = booLineaCabecera("VR:",
                                      colValores({{"VARIABLE", vb::Trim(strTexto(variable, "NOMBRE")) + "=" +
                                                                   vb::Trim(strTexto(variable, "VALOR"))}}),
                                      lineas.back(), p_colInforme);
            }
            // creado is still false here, so a failure in the header does not reach the deletion
            // at the end.
            if (!ok) return;

            FicheroDOC fichero;
            // Set before the opening, so a failure from here on, that of the opening included,
            // removes the file.
            creado = true;
            if (!fichero.booAbrir(p_strFichero, FicheroDOC::Modo::Escritura)) vb::raise(vb::errPathFileAccess);
            for (const std::string& linea : lineas) {
                // The report gets the masked form of the line, the file the real one.
                informar("Grabar: '" + strLineaInforme(linea) + "'.", kOrigen, p_colInforme);
                if (!fichero.booEscribirLinea(linea)) vb::raise(vb::errDiskFull);
            }
            // The header must be complete on disk before appendFile adds to the same file by its
            // name; a failed close counts as a full disk.
            if (!fichero.booCerrar()) vb::raise(vb::errDiskFull);

            for (const std::string& imagen : imagenes) {
                informar("Agregamos fichero WMF: '" + imagen + "'.", kOrigen, p_colInforme);
                // An inner trap turns a failed append into a plain error line and an orderly
                // return.
                if (!platform::trapQuiet([&] { platform::appendFile(p_strFichero, imagen); })) {
                    error("Error al agregar fichero.", kOrigen, p_colInforme);
                    ok = false;
                    return;
                }
            }
            informar("Agregamos fichero RIM: '" + p_strFicheroRIM + "'.", kOrigen, p_colInforme);
            if (!platform::trapQuiet([&] { platform::appendFile(p_strFichero, p_strFicheroRIM); })) {
                error("Error al agregar fichero.", kOrigen, p_colInforme);
                ok = false;
                return;
            }
            informar("Agregamos HASH.", kOrigen, p_colInforme);
            // The mark goes last, behind all content. The reader reserves kLongitudMarca bytes for
            // it when it checks the lengths.
            clsOlmMD5 marca(false);
            if (!marca.booCodificarFichero(p_strFichero)) {
                error("Error al agregar el HASH.", kOrigen, p_colInforme);
                ok = false;
            }
        },
        descripcion);
    // Reached with a description only when something was raised; failures found by the checks have
    // already added their own line.
    if (!trap) error(descripcion, kOrigen, p_colInforme, true);
    if (!trap || !ok) {
        // A half-written document file is of no use to anyone: it goes.
        if (creado) UTL_FIC::booBorrarFichero(p_strFichero);
        return false;
    }
    informar("Fichero generado correctamente.", kOrigen, p_colInforme);
    return true;
}

// Drops what an earlier load left, checks the MD5 mark and chooses the loader from the DEF record.
// p_booGuardar becomes True only for an XML file of subtype XML:RP, and keeps that value even if
// the loading then fails.
bool clsFicIMP::booCargar(const std::string& p_strFichero, GestorDocumentosXML* p_objGesDoc, bool& p_booGuardar,
                          vb::Collection& p_colInforme) {
    static const char* kOrigen = "booCargar";
    p_booGuardar = false;
    // Goes first because the list is the only record of the files extracted by the previous load.
    BorrarExtraidos();
    colVariables = {};
    objFTP.reset();
    informar("Carga del fichero " + p_strFichero, kOrigen, p_colInforme);
    // Created before the file is looked for, so callers find an empty collection and not Nothing
    // when it does not exist.
    colRegsRIM = vb::Collection::New();
    if (!UTL_FIC::booExisteFichero(p_strFichero)) {
        error("No se encuentra '" + p_strFichero + "'.", kOrigen, p_colInforme);
        return false;
    }
    bool ok = true;
    // Lives outside the trapped block so that it can still be closed after a run-time error.
    FicheroDOC fichero;
    std::string descripcion;
    const bool trap = platform::trapQuiet(
        [&] {
            clsOlmMD5 marca;
            const bool marcaOK = marca.booDecodificarFichero(p_strFichero);
            // Checking a mark makes no copy; removing one that was never made would show a box.
            if (!marca.strFicheroCodificado().empty()) marca.DestruirFicheroTemporal();
            // The result is only reported here, because its effect depends on the type read below:
            // an IMP file stops on a failed mark, an XML:RP one goes on.
            if (marcaOK)
                informar("MD5 comprobado correctamente.", kOrigen, p_colInforme);
            else
                error("Error MD5: " + marca.strError(), kOrigen, p_colInforme);

            if (!fichero.booAbrir(p_strFichero, FicheroDOC::Modo::Lectura)) vb::raise(vb::errPathFileAccess);
            informar("Fichero abierto", kOrigen, p_colInforme);
            vb::Collection def;
            if (!booCargarRegistro(fichero, "DEF", def, p_colInforme)) {
                ok = false;
                return;
            }
            const std::string tipo = strTexto(def, "TIPO");
            // The subtype is compared trimmed and in upper case, whereas the type must match
            // exactly as the field gives it.
            const std::string subtipo = vb::trimKey(strTexto(def, "SUBTIPO"));
            informar("Tipo de fichero: " + tipo, kOrigen, p_colInforme);
            informar("Subtipo de fichero: " + subtipo, kOrigen, p_colInforme);
            if (tipo == "XML" && subtipo == "XML:RP") {
                p_booGuardar = true;
                if (!booCargarFichero_Formato2(p_strFichero, fichero, p_objGesDoc, p_colInforme)) {
                    error("Error al cargar Fichero Formato2", kOrigen, p_colInforme);
                    ok = false;
                }
                return;
            }
            if (tipo != "IMP" || subtipo != "WMF+RIM") {
                error("Tipo de fichero no tratable.", kOrigen, p_colInforme);
                ok = false;
                return;
            }
            // Formato1 adds its image entries to this collection, so it has to exist before the
            // call.
            colArchivosWMF = vb::Collection::New();
            if (!marcaOK) {
                error("Error de comprobación MD5: " + marca.strError(), kOrigen, p_colInforme);
                ok = false;
                return;
            }
            if (!booCargarFichero_Formato1(p_strFichero, fichero, p_colInforme)) {
                error("Error al cargar Fichero Formato1", kOrigen, p_colInforme);
                ok = false;
            }
        },
        descripcion);
    // The loaders close the file themselves once past the header; this covers the returns and
    // errors before that point.
    if (fichero.booAbierto()) fichero.booCerrar();
    if (!trap) error(descripcion, kOrigen, p_colInforme);
    if (!trap || !ok) {
        // Images extracted before the failure are deleted here, so the loaders can return at once
        // without tidying them up.
        BorrarExtraidos();
        return false;
    }
    informar("Carga realizada", kOrigen, p_colInforme);
    return true;
}

// Reads exactly one line and accepts it only if it is of the expected type, so the calls must
// follow the order of the records in the file. The line is consumed even when it is refused.
// p_colValores is Nothing whenever the result is False.
bool clsFicIMP::booCargarRegistro(FicheroDOC& p_Fichero, const std::string& p_strRegistro, vb::Collection& p_colValores,
                                  vb::Collection& p_colInforme) {
    static const char* kOrigen = "booCargarRegistro";
    p_colValores = {};
    informar("Tipo de registro esperado: '" + p_strRegistro + "'.", kOrigen, p_colInforme);
    std::string linea;
    if (!p_Fichero.booLeerLinea(linea)) {
        error("Fin de fichero no esperado", kOrigen, p_colInforme);
        return false;
    }
    informar("Registro='" + strLineaInforme(linea) + "'.", kOrigen, p_colInforme);
    std::string registro;
    if (!FF::booIdentificarRegistro(m_colFormato, linea, registro)) {
        error("No se pudo identificar el registro.", kOrigen, p_colInforme);
        return false;
    }
    if (registro != p_strRegistro) {
        error("El tipo de registro: '" + registro + "' no es el esperado.", kOrigen, p_colInforme);
        return false;
    }
    p_colValores = FF::colValoresRegistro(linea, FF::colRegistroFormato(m_colFormato, p_strRegistro));
    if (!p_colValores) {
        error("No se pudo recuperar los valores del registro.", kOrigen, p_colInforme);
        return false;
    }
    return true;
}

// Loads a file that carries its images and RIM records within it; p_Fichero must stand just behind
// DEF. First come the header records, then the check of all lengths against the file size, and
// only then the cutting. On failure booCargar removes the extracted images.
bool clsFicIMP::booCargarFichero_Formato1(const std::string& p_strFichero, FicheroDOC& p_Fichero,
                                          vb::Collection& p_colInforme) {
    static const char* kOrigen = "booCargarFichero_Formato1";
    bool ok = true;
    std::string rim;
    std::string descripcion;
    const bool trap = platform::trapQuiet(
        [&] {
            vb::Collection cf1;
            if (!booCargarRegistro(p_Fichero, "CF1", cf1, p_colInforme)) {
                ok = false;
                return;
            }
            const int64_t longitudRIM = lngNumero(cf1, "LONG_RIM");
            const int64_t numWMF = lngNumero(cf1, "NUM_WMF");
            const int64_t numRIM = lngNumero(cf1, "NUM_RIM");
            const int64_t numVariables = lngNumero(cf1, "NUM_VARS");
            informar("Contenido del fichero:", kOrigen, p_colInforme);
            informar("- Longitud RIM = " + std::to_string(longitudRIM), kOrigen, p_colInforme);
            informar("- Número   WMF   = " + std::to_string(numWMF), kOrigen, p_colInforme);
            informar("- Número   RIM   = " + std::to_string(numRIM), kOrigen, p_colInforme);
            informar("- Número   VAR   = " + std::to_string(numVariables), kOrigen, p_colInforme);
            for (int64_t i = 1; i <= numWMF; ++i) {
                informar("Carga de la cabecera " + std::to_string(i), kOrigen, p_colInforme);
                vb::Collection caw;
                if (!booCargarRegistro(p_Fichero, "CAW", caw, p_colInforme)) {
                    ok = false;
                    return;
                }
                // The image code is the key, and adding a key twice raises an error; the inner
                // trap reports that as a repeated image.
                if (!platform::trapQuiet([&] { colArchivosWMF.Add(caw, strTexto(caw, "COD_WMF")); })) {
                    error(platform::text(platform::Txt::DefinicionImagenRepetida, strTexto(caw, "COD_WMF")), kOrigen,
                          p_colInforme);
                    ok = false;
                    return;
                }
            }
            if (!booCargarVariables(p_Fichero, static_cast<int32_t>(numVariables), p_colInforme)) {
                error("Error añ cargar la variables", kOrigen, p_colInforme);
                ok = false;
                return;
            }
            // The position counts from 1: behind a header of 200 bytes it is 201. It has to be
            // taken before the file is closed.
            int64_t posicion = p_Fichero.lngPosicion();
            informar("Posición Inicial metafiles = " + std::to_string(posicion), kOrigen, p_colInforme);
            p_Fichero.booCerrar();

            // The lengths must fit in the file before anything is cut out of it. Each is checked
            // against what is left, so no sum of crafted lengths can overflow.
            const auto tamano = static_cast<int64_t>(platform::fileLength(p_strFichero));
            // Starts with what is already spoken for, the header bytes and the closing mark.
            int64_t necesario = posicion - 1 + clsOlmMD5::kLongitudMarca;
            // Claims n bytes if they are left. In a file of 1000 bytes with necesario at 240, a
            // length of 760 passes and 761 does not; after 760 only 0 still passes. A refused
            // length leaves necesario unchanged.
            auto cabe = [&](int64_t n) {
                if (n < 0 || n > tamano - necesario) return false;
                necesario += n;
                return true;
            };
            // The size test comes before the first cabe, so the remainder that cabe works out is
            // not negative.
            bool valido = numRIM >= 0 && necesario <= tamano && cabe(longitudRIM);
            for (const auto& e : colArchivosWMF) {
                if (!valido) break;
                valido = cabe(lngNumero(vb::Collection::from(e.value), "LON_WMF"));
            }
            if (!valido) {
                error(platform::text(platform::Txt::DefinicionLongitudesCabecera), kOrigen, p_colInforme);
                ok = false;
                return;
            }
            for (const auto& e : colArchivosWMF) {
                vb::Collection imagen = vb::Collection::from(e.value);
                // The same field that was checked above is read again, so the cut never uses a
                // length that was not counted.
                const int64_t longitud = lngNumero(imagen, "LON_WMF");
                informar("Extracción del metafile.", kOrigen, p_colInforme);
                informar(" - Tamaño: " + std::to_string(longitud), kOrigen, p_colInforme);
                informar(" - Código: " + vb::trimKey(strTexto(imagen, "COD_WMF")), kOrigen, p_colInforme);
                std::string destino;
                if (!FF::booExtraerCadenadeFichero(p_strFichero, posicion, longitud, destino, true)) {
                    // The path is not yet in the entry, so BorrarExtraidos would not find a partly
                    // written file.
                    UTL_FIC::booBorrarFichero(destino);
                    error("Error al extraer el metafile.", kOrigen, p_colInforme);
                    ok = false;
                    return;
                }
                // From here on the file belongs to the list: BorrarExtraidos deletes what it finds
                // under this key.
                imagen.Add(destino, "ARCHIVO");
                informar("Metafile extraido: " + destino, kOrigen, p_colInforme);
                // An image of 300 bytes at position 201 puts the next one at 501; after the last
                // image the position is that of the RIM records.
                posicion += longitud;
                informar("Posición del siguiente metafile " + std::to_string(posicion), kOrigen, p_colInforme);
            }
            // RIM data lie behind the images, although their length was the first to be checked.
            if (!FF::booExtraerCadenadeFichero(p_strFichero, posicion, longitudRIM, rim, true)) {
                error("Error al extraer los registros RIM.", kOrigen, p_colInforme);
                ok = false;
                return;
            }
            informar("Carga de los registros RIM del fichero '" + rim + "'.", kOrigen, p_colInforme);
            platform::TextFileReader lector;
            if (!lector.open(rim)) vb::raise(vb::errPathFileAccess);
            std::string linea;
            // Blank lines are left out, so NUM_RIM must count only the lines with text.
            while (lector.readLine(linea))
                if (!vb::Trim(linea).empty()) colRegsRIM.Add(linea);
            // Closed before the file is deleted below, as an open file may not be removable.
            lector.close();
            if (colRegsRIM.Count() != numRIM) {
                error(
                    "El número de registros RIM cargados " + std::to_string(colRegsRIM.Count()) + " no es el esperado.",
                    kOrigen, p_colInforme);
                ok = false;
            }
        },
        descripcion);
    // The cut RIM file is needed only while its lines are read, so it goes on success and on
    // failure alike.
    UTL_FIC::booBorrarFichero(rim);
    if (!trap) error(descripcion, kOrigen, p_colInforme, true);
    if (!trap || !ok) return false;
    informar("Carga correcta.", kOrigen, p_colInforme);
    return true;
}

// Reads the given number of "VR:" records into a new collection and then fills in defaults.
// Reading stops at the first record that is wrong or repeats a name; a count of zero or less reads
// nothing.
bool clsFicIMP::booCargarVariables(FicheroDOC& p_Fichero, int32_t p_lngNumero, vb::Collection& p_colInforme) {
    static const char* kOrigen = "booCargarVariables";
    colVariables = vb::Collection::New();
    bool ok = true;
    for (int32_t i = 1; ok && i <= p_lngNumero; ++i) {
        informar("Carga de la variable " + std::to_string(i) + ".", kOrigen, p_colInforme);
        vb::Collection vr;
        ok = booCargarRegistro(p_Fichero, "VR:", vr, p_colInforme) &&
             booCargarVariable(strTexto(vr, "VARIABLE"), p_colInforme, false);
    }
    // The defaults come after the file's own variables, and silently, so they fill only names that
    // are absent. Added first, they would make a VERSION or ONLINE in the file count as repeated.
    booCargarVariable("VERSION=V0100", p_colInforme, true);
    booCargarVariable("ONLINE=S", p_colInforme, true);
    return ok;
}

// Splits "name=value" at the first "=", so "modelo = A=B" is stored as MODELO with the value
// "A=B". A text without "=" or without a name before it is skipped and still counts as True. With
// p_booSilencio a name already present keeps its value; otherwise it is an error.
bool clsFicIMP::booCargarVariable(const std::string& p_strTexto, vb::Collection& p_colInforme, bool p_booSilencio) {
    static const char* kOrigen = "booCargarVariable";
    const long igual = vb::InStr(p_strTexto, "=");
    if (igual < 2) return true;
    const std::string nombre = vb::trimKey(vb::Left(p_strTexto, igual - 1));
    std::string valor = vb::Trim(vb::Mid(p_strTexto, igual + 1));
    if (nombre == "VERSION" && valor.empty()) valor = "V0100";
    if (colVariables.Exists(nombre)) {
        if (p_booSilencio) return true;
        error(platform::text(platform::Txt::DefinicionVariableRepetida, nombre), kOrigen, p_colInforme);
        return false;
    }
    colVariables.Add(colValores({{"NOMBRE", nombre}, {"VALOR", valor}}), nombre);
    informar("- Nombre: " + nombre, kOrigen, p_colInforme);
    // The value itself is stored above; only the report shows asterisks.
    informar("- Valor: " + (nombre == kPassword ? std::string("*****") : valor), kOrigen, p_colInforme);
    return true;
}

// The name is matched trimmed and in upper case. An unknown variable, or no variables loaded,
// gives an empty text, except that VERSION falls back to V0100.
std::string clsFicIMP::strValorVariable(const std::string& p_strNombre) const {
    const std::string nombre = vb::trimKey(p_strNombre);
    std::string valor;
    if (colVariables && colVariables.Exists(nombre)) valor = vb::Trim(strTexto(colVariables.Sub(nombre), "VALOR"));
    if (nombre == "VERSION" && valor.empty()) valor = "V0100";
    return valor;
}

namespace {

// A name that stays one folder of the library: not empty, no separator, drive mark or
// control character, and not "." or "..".
bool booNombreSimple(const std::string& p_strNombre) {
    if (p_strNombre.empty() || p_strNombre == "." || p_strNombre == "..") return false;
    // The byte is taken as unsigned because, where char is signed, accented letters would be
    // negative and be refused as control characters.
    for (unsigned char c : p_strNombre)
        if (c < 0x20 || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

// The user says whether a server that the document file itself names may be used.
// The retrieval asks the server for an encrypted session and goes on without one, so the user
// learns that the document's credentials may then travel in the clear.
bool booConfirmarServidor(const std::string& p_strURL, const std::string& p_strUsuario, bool p_booCredenciales) {
    const std::string aviso = p_booCredenciales
                                  ? platform::text(platform::Txt::DefinicionSinCifrar) + vb::vbCrLf + vb::vbCrLf
                                  : std::string();
    // The connection needs an explicit Yes; whatever else the box returns counts as a refusal.
    return platform::MsgBox(platform::text(platform::Txt::DefinicionServidor, p_strURL, p_strUsuario) + vb::vbCrLf +
                                vb::vbCrLf + aviso + platform::text(platform::Txt::DefinicionConectar),
                            platform::Buttons::YesNo, platform::Icon::Question, platform::kSuiteTitle,
                            2) == platform::Answer::Yes;
}

}  // namespace

// Loads a file that carries only XML: it cuts the XML into a file of its own, settles which FTP
// data to use and has booGenerarArchivoRIM turn it into RIM records. A URL among the variables
// selects the document's own server, otherwise the program's FTP object is used. p_Fichero must
// stand just behind DEF.
bool clsFicIMP::booCargarFichero_Formato2(const std::string& p_strFichero, FicheroDOC& p_Fichero,
                                          GestorDocumentosXML* p_objGesDoc, vb::Collection& p_colInforme) {
    static const char* kOrigen = "booCargarFichero_Formato2";
    bool ok = true;
    std::string xml, rim;
    std::string descripcion;
    const bool trap = platform::trapQuiet(
        [&] {
            vb::Collection cf2;
            if (!booCargarRegistro(p_Fichero, "CF2", cf2, p_colInforme)) {
                ok = false;
                return;
            }
            const int64_t longitud = lngNumero(cf2, "LON_XML");
            const int64_t numVariables = lngNumero(cf2, "NUM_VARS");
            informar("Contenido del fichero:", kOrigen, p_colInforme);
            informar("- Longitud XML     = " + std::to_string(longitud), kOrigen, p_colInforme);
            informar("- Número Variables = " + std::to_string(numVariables), kOrigen, p_colInforme);
            if (!booCargarVariables(p_Fichero, static_cast<int32_t>(numVariables), p_colInforme)) {
                ok = false;
                return;
            }
            // Taken before the closing, as the cut below works by path and position.
            const int64_t posicion = p_Fichero.lngPosicion();
            informar("Posición campos XML: " + std::to_string(posicion), kOrigen, p_colInforme);
            p_Fichero.booCerrar();
            // The end may fall exactly on the end of the file: position 201 and length 800 fit in
            // 1000 bytes. When the test fails the extraction is not tried.
            if (longitud < 0 || posicion - 1 + longitud > static_cast<int64_t>(platform::fileLength(p_strFichero)) ||
                !FF::booExtraerCadenadeFichero(p_strFichero, posicion, longitud, xml, true)) {
                error("Error al extraer los campos XML.", kOrigen, p_colInforme);
                ok = false;
                return;
            }
            const std::string url = strValorVariable("URL");
            if (!url.empty()) {
                informar("El fichero trae datos FTP.", kOrigen, p_colInforme);
                // The question comes before any FTP object receives the data, and a refusal ends
                // the load. Either a user or a password is enough to count as credentials.
                if (!booConfirmarServidor(
                        url, strValorVariable("USUARIO"),
                        !strValorVariable("USUARIO").empty() || !strValorVariable("PASSWORD").empty())) {
                    error(platform::text(platform::Txt::DefinicionSinAutorizar, url), kOrigen, p_colInforme);
                    ok = false;
                    return;
                }
                // The document's data go into an object from objNuevoFTP, apart from the program's
                // one used in the other branch. Without a document manager objFTP is null, which
                // booGenerarArchivoRIM reports as an error.
                objFTP = p_objGesDoc ? p_objGesDoc->objNuevoFTP() : nullptr;
                if (objFTP) {
                    objFTP->strURL(url);
                    objFTP->strUsuario(strValorVariable("USUARIO"));
                    objFTP->strPassword(strValorVariable("PASSWORD"));
                }
            } else {
                informar("Se utilizan los datos FTP del programa.", kOrigen, p_colInforme);
                objFTP = p_objGesDoc ? p_objGesDoc->objFTP() : nullptr;
            }
            // Gives back the RIM file's path in rim and the records themselves in colRegsRIM.
            if (!booGenerarArchivoRIM(xml, objFTP.get(), strValorVariable("CODIGO"), strValorVariable("VERSION"),
                                      strValorVariable("MODELO"), strValorVariable("IDIOMA"),
                                      strValorVariable("ONLINE"), p_objGesDoc ? p_objGesDoc->strBiblioteca() : "", rim,
                                      colRegsRIM, p_objGesDoc, p_colInforme)) {
                error("Error al generar registros RIM", kOrigen, p_colInforme);
                ok = false;
                return;
            }
            informar("Se han generado " + std::to_string(colRegsRIM.Count()) + " registros RIM.", kOrigen,
                     p_colInforme);
        },
        descripcion);
    // Both are working files; the records are already in colRegsRIM, so the files go whether the
    // load succeeded or not.
    UTL_FIC::booBorrarFichero(rim);
    UTL_FIC::booBorrarFichero(xml);
    if (!trap) error(descripcion, kOrigen, p_colInforme, true);
    if (!trap || !ok) return false;
    informar("Carga correcta.", kOrigen, p_colInforme);
    return true;
}

// Makes sure that the definition files of one code and version are in the library folder and
// converts the XML with them. The result is True only if the retrieval and the conversion both
// succeed; p_strArchivoRIM and p_colRegsRIM are the conversion's output.
bool clsFicIMP::booGenerarArchivoRIM(const std::string& p_strFic_FXRP, RecuperadorFTP* p_objFTP,
                                     const std::string& p_strCodigo, const std::string& p_strVersion,
                                     const std::string& p_strModelo, const std::string& p_strIdioma,
                                     const std::string& p_strOnline, const std::string& p_strBiblioteca,
                                     std::string& p_strArchivoRIM, vb::Collection& p_colRegsRIM,
                                     GestorDocumentosXML* p_objGesDoc, vb::Collection& p_colInforme) {
    static const char* kOrigen = "booGenerarArchivoRIM";
    bool ok = false;
    std::string descripcion;
    const bool trap = platform::trapQuiet(
        [&] {
            const bool online = vb::trimKey(p_strOnline) == "S";
            // Code and version become folder names of the library: nothing else may reach the disk.
            if (!booNombreSimple(p_strCodigo) || !booNombreSimple(p_strVersion)) {
                error(platform::text(platform::Txt::DefinicionCodigoNoValido, p_strCodigo, p_strVersion), kOrigen,
                      p_colInforme);
                return;
            }
            // Code "a1" and version "V0100" give the folders a1 and V0100 under the library, the
            // server folder "a1\V0100" and the compressed library "A1_V0100.OLL". Folders keep the
            // code as written, while the library's name is put in upper case.
            const std::string carpeta =
                UTL_FIC::strComponerRuta(UTL_FIC::strComponerRuta(p_strBiblioteca, p_strCodigo), p_strVersion);
            const std::string servidor = p_strCodigo + "\\" + p_strVersion;
            const std::string archivo = vb::trimKey(p_strCodigo) + "_" + vb::trimKey(p_strVersion) + ".OLL";
            bool recuperado = false, ftpRealizado = false;
            // Without an FTP object recuperado stays false, so the method ends with the error
            // below and does not look at the local files.
            if (!p_objFTP) {
                error("El objeto FTP no está creado.", kOrigen, p_colInforme);
            } else {
                // Opens the new retrieval before the files are listed, since the program's FTP
                // object can serve one document after another.
                p_objFTP->NuevaTransferencia();
                for (const char* f : {"DOCS.TXT", "PAGS.TXT", "CPOS.TXT", "FXML.TXT"})
                    p_objFTP->AgregarArchivo(f, servidor, carpeta, false);
                // Registered as compressed and placed in the folder of the code, one level above
                // the version folder that the four text files go to.
                p_objFTP->AgregarArchivo(archivo, vb::trimKey(p_strCodigo),
                                         UTL_FIC::strComponerRuta(p_strBiblioteca, p_strCodigo), true);
                recuperado = p_objFTP->booRecuperarArchivos(false, ftpRealizado, p_strCodigo, p_colInforme);
                // The compressed library needs handling only when a transfer took place. That step
                // requires the document manager, so without one the retrieval counts as failed.
                if (recuperado && ftpRealizado)
                    recuperado =
                        p_objGesDoc && p_objGesDoc->booGestionarComprimidoBiblioteca(
                                           ftpRealizado, p_strBiblioteca, p_strCodigo, p_strVersion, p_colInforme);
            }
            if (!recuperado) {
                error("No se pudo recuperar los archivos de definición.", kOrigen, p_colInforme);
                return;
            }
            bool falta = false;
            clsConversorFormatos conversor;
            ok = conversor.booXRP_to_RIM(
                p_strFic_FXRP, UTL_FIC::strComponerRuta(carpeta, "DOCS.TXT"),
                UTL_FIC::strComponerRuta(carpeta, "PAGS.TXT"), UTL_FIC::strComponerRuta(carpeta, "CPOS.TXT"),
                UTL_FIC::strComponerRuta(carpeta, "FXML.TXT"), p_strArchivoRIM, p_strCodigo, p_strVersion, p_strModelo,
                p_strIdioma, online, p_colRegsRIM, p_colInforme, falta);
        },
        descripcion);
    if (!trap) error(descripcion, kOrigen, p_colInforme, true);
    // A run-time error overrides whatever ok holds, and the returns above leave it at its initial
    // false.
    return trap && ok;
}

}  // namespace printx
