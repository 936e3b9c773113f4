/*
 * Writes, reads, converts and draws print files made of text lines: a DOC record for the file,
 * then for each page a PAG record followed by its CAM fields. In memory a record is a collection
 * of properties, each with name, description and value; kDOC, kPAG and kCAM give their names and
 * order. booIniciarFicheroDOC must come before booAgregarPagina, which may also feed an XML writer
 * through booGenerarRegistroXML. Reading goes through booLeerPagina, which hands each field to its
 * caller, and CargarCamposPic draws a page loaded by colCargarPagina. The log functions share one
 * switch for the process.
 */
#include "printx/B_FUN_IMAGEN.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "common/UTL_FIC.h"
#include "common/UTL_STR.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/Definiciones.h"
#include "printx/EscritorXMLImpresion.h"
#include "printx/FicheroDOC.h"
#include "printx/SuperficieImagen.h"
#include "printx/TextoXML.h"
#include "printx/VersionLibreria.h"
#include "printx/clsB64.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx::B_FUN_IMAGEN {

namespace {
// Off until booLogActivo(true) is called; while it is off AgregarLog drops messages without
// creating a collection.
bool g_booLogActivo = false;
}

bool booLogActivo() { return g_booLogActivo; }
void booLogActivo(bool p_booActivo) { g_booLogActivo = p_booActivo; }

// An entry reads "[ERR]:[origin]:text", with the level trimmed and upper-cased. A log that is
// still nothing is created here, so the caller's variable changes. A failure while adding is
// swallowed, so that logging cannot stop the work being logged.
void AgregarLog(const std::string& p_strTexto, const std::string& p_strNivel, const std::string& p_strOrigen,
                vb::Collection& p_colLog) {
    if (!g_booLogActivo) return;
    platform::trapIgnore([&] {
        if (p_colLog.isNothing()) p_colLog = vb::Collection::New();
        p_colLog.Add(vb::Variant("[" + vb::trimKey(p_strNivel) + "]:[" + p_strOrigen + "]:" + p_strTexto));
    });
}

// With the execution flag a raised error reads "[ERR]:[origin]:[EJEC]:text" and can be told from
// an ordinary error message.
void AgregarLogError(const std::string& p_strTexto, const std::string& p_strOrigen, vb::Collection& p_colLog,
                     const bool& p_booErrorEjecucion) {
    AgregarLog(p_booErrorEjecucion ? "[EJEC]:" + p_strTexto : p_strTexto, "ERR", p_strOrigen, p_colLog);
}

void AgregarLogInformacion(const std::string& p_strTexto, const std::string& p_strOrigen, vb::Collection& p_colLog) {
    AgregarLog(p_strTexto, "INF", p_strOrigen, p_colLog);
}

// Copies each message of another collection as an ERR entry without the "[EJEC]:" mark; a
// p_colMensajes that is nothing adds no entry.
void AgregarLogErrores(const std::string& p_strOrigen, const vb::Collection& p_colMensajes, vb::Collection& p_colLog) {
    platform::trapIgnore([&] {
        if (p_colMensajes.isNothing()) return;
        for (const auto& mensaje : p_colMensajes)
            AgregarLogError(vb::CStr(mensaje.value), p_strOrigen, p_colLog, false);
    });
}

// Writes the log to a temporary file and has clsB64 encode that into NAME.LOG in the program's
// folder. A log that is nothing goes the same way with no lines. No step reports its failure, so a
// caller cannot tell whether the log was written.
void GrabarLog(const vb::Collection& p_colLog, const std::string& p_strNombre) {
    std::string temporal;
    platform::trapIgnore([&] {
        std::string destino = UTL_FIC::strComponerRuta(platform::App::instance().path(), p_strNombre + ".LOG");
        temporal = UTL_FIC::strNombreFicheroTemporal("OLM");
        if (temporal.empty()) return;
        platform::TextFileWriter salida;
        if (!salida.open(temporal)) return;
        if (!p_colLog.isNothing())
            for (const auto& linea : p_colLog) salida.writeLine(vb::CStr(linea.value));
        // The file must be closed before the encoder opens it, or lines still in the buffer could
        // be absent from the result; a failed close gives up.
        if (!salida.close()) return;
        clsB64 codificador;
        codificador.booInicializarModoVarmek();
        codificador.booCodificarFichero(temporal, destino, true);
    });
    // Outside the trap, so the plain temporary file is removed also after an early return or an
    // error.
    if (!temporal.empty()) UTL_FIC::booBorrarFichero(temporal);
}

bool booVersionPruebas() { return kVersionLibreriaRevision > 0; }

// Finds the mark anywhere in the text and in either case, so "x null: y" counts as well.
bool booEsValorNulo(const std::string& p_strValor) { return vb::InStr(vb::trimKey(p_strValor), "NULL:") > 0; }

// Takes an image's size from its file name, not from its content: OLMBMPRBC_1_300_200.BMP gives
// 300 wide and 200 high. A name with another start or fewer than four parts returns false with
// both sizes 0.
bool booObtenerDimensionesImagen(const std::string& p_strFichero, int32_t& p_lngAncho, int32_t& p_lngAlto) {
    p_lngAncho = 0;
    p_lngAlto = 0;
    bool ok = false;
    bool sinFallo = platform::trapQuiet([&] {
        std::string nombre = vb::trimKey(UTL_FIC::strNombreFicheroSinExtension(p_strFichero));
        if (vb::Left(nombre, 9) != "OLMBMPRBC") return;
        vb::Collection partes = vb::Collection::New();
        UTL_STR::DescomponerCadena(nombre, "_", partes, 0, true, false);
        if (partes.Count() < 4) return;
        // Val reads the leading digits and gives 0 for a part without them. Both parts are
        // converted before either output is set, so a number too big for CLng leaves no
        // half-filled size.
        int32_t ancho = vb::CLng(vb::Variant(vb::Val(vb::CStr(partes.Item(3)))));
        int32_t alto = vb::CLng(vb::Variant(vb::Val(vb::CStr(partes.Item(4)))));
        p_lngAncho = ancho;
        p_lngAlto = alto;
        ok = true;
    });
    if (!sinFallo) {
        p_lngAncho = 0;
        p_lngAlto = 0;
    }
    return ok && sinFallo;
}

}  // namespace printx::B_FUN_IMAGEN

// ---- DOC file ----

namespace printx::B_FUN_IMAGEN {

namespace {

struct Propiedad {
    const char* nombre;
    const char* descripcion;
};

// The order here is the order in which the properties are written to the DOC line.
constexpr Propiedad kDOC[] = {
    {"CODIGO_APLICACION", "Código de la aplicación"},
    {"VERSION_APLICACION", "Versión de la aplicación"},
    {"VERSION_LIBRERIA", "Versión de la librería de impresión"},
    {"TIPO_EJEMPLAR", "Tipo ejemplar: (I)nt,(A)dmón,(B)orr"},
    {"REFERENCIA", "Referencia de la declaración"},
    {"FECHA", "Fecha de generación"},
    {"HORA", "Hora de generación"},
};

// NUM_CAMPOS is filled in by booAgregarPagina just before the line is written, and it is what
// booLeerPagina checks the fields against.
constexpr Propiedad kPAG[] = {
    {"COD_PAGINA", "Código de la página"},
    {"PREIMPRESO_WMF", "Archivo WMF"},
    {"NUM_CAMPOS", "Número de campos impresos"},
    {"NUM_HOJA", "Número de Hoja"},
    {"DESCRIPCION", "Descripción"},
    {"GRUPO", "Grupo"},
    {"ID_CONTENIDO", "ID Contenido"},
    {"ORIENTACION", "Orientacion"},
    {"ESPECIAL", "Especial"},
    {"IDENTIFICATIVO", "Identificativo"},
    {"ID_PAG_FTO_COMUN", "Id.Pág formato común"},
};

// The place in this table matters: valoresCampo returns its values in this order, strRegistroCampo
// pairs them by index, and booCampoDirecto uses the index as a bit number. A new property needs a
// value at the same place in valoresCampo.
constexpr Propiedad kCAM[] = {
    {"PX", "Posición X"},
    {"PY", "Posición Y"},
    {"VALOR", "Valor"},
    {"TIPO", "Tipo (TXT,BMP)"},
    {"PARTIDA_CONTADOR", "Partida_Contador"},
    {"PARTIDA_NUMERO", "Partida_Numero"},
    {"PARTIDA_SECUENCIA", "Partida_Secuencia"},
    {"PARTIDA_TIPO", "Partida_Tipo"},
    {"PAGINA_DESGLOSE", "PaginaDesglose"},
    {"TAG", "Tag"},
    {"LISTA_MARCA", "Lista_Marca"},
    {"LISTA_ID", "Lista_ID"},
    {"LISTA_TIPO", "Lista_Tipo"},
    {"LISTA_FTO_COMUN", "Lista_fto_comun"},
};

template <size_t N>
vb::Collection catalogo(const Propiedad (&p_Propiedades)[N]) {
    vb::Collection col = vb::Collection::New();
    for (const Propiedad& p : p_Propiedades) AgregarPropiedad(col, p.nombre, p.descripcion, false, "");
    return col;
}

// The one rule for property keys: a name is stored and looked up in the same form, so " px " finds
// PX.
std::string strClave(const std::string& p_strNombre) { return vb::trimKey(p_strNombre); }

void Informar(const std::string& p_strTexto) {
    platform::MsgBox(p_strTexto, platform::Buttons::OK, platform::Icon::Information);
}

// Apostrophes, double quotes, CR and LF of a value become blanks: the reader ends a value at
// either quote, and a line holds one record.
void limpiarValorDesde(std::string& p_strTexto, size_t p_desde) {
    // Each character is replaced by one blank, so the length stays the same and the size reserved
    // by strRegistroCampo still fits. The bytes of accented letters in UTF-8 are all above 127 and
    // cannot equal any of these four, so such letters pass unchanged.
    for (size_t i = p_desde; i < p_strTexto.size(); ++i)
        if (char c = p_strTexto[i]; c == '\'' || c == '"' || c == '\r' || c == '\n') p_strTexto[i] = ' ';
}

std::string strValorRegistro(std::string p_strValor) {
    limpiarValorDesde(p_strValor, 0);
    return p_strValor;
}

}  // namespace

namespace {
// A copy of a catalogue built once (one for each thread that composes): every property's own
// collection is copied too, so a value set on one copy is none of another's.
vb::Collection copiaCatalogo(const vb::Collection& p_colModelo) {
    vb::Collection copia = vb::Collection::New();
    copia.impl().CopyOf(p_colModelo.impl());
    for (long i = 1; i <= copia.Count(); ++i) {
        vb::Collection propiedad = vb::Collection::New();
        propiedad.impl().CopyOf(p_colModelo.Sub(i).impl());
        copia.ItemRef(i) = propiedad;
    }
    return copia;
}
}  // namespace

// The model is built at the first call on each thread and only copied afterwards, so each caller
// may set values in the set it gets.
vb::Collection colPropiedadesDOC() {
    thread_local const vb::Collection modelo = catalogo(kDOC);
    return copiaCatalogo(modelo);
}
vb::Collection colPropiedadesPAG() {
    thread_local const vb::Collection modelo = catalogo(kPAG);
    return copiaCatalogo(modelo);
}
vb::Collection colPropiedadesCAM() {
    thread_local const vb::Collection modelo = catalogo(kCAM);
    return copiaCatalogo(modelo);
}

// A property is itself a collection with the keys PROPIEDAD, DESCRIPCION_PROPIEDAD and VALOR,
// filed under its normalised name. The unnamed bool has no effect. An error, such as a duplicate
// key, is shown here and not passed on, so the caller cannot tell that the property was not added.
void AgregarPropiedad(vb::Collection& p_colPropiedades, const std::string& p_strPropiedad,
                      const std::string& p_strDescripcion, bool, const std::string& p_strValor) {
    platform::trapShow("AgregarPropiedad", [&] {
        vb::Collection item = vb::Collection::New();
        item.Add(vb::Variant(p_strPropiedad), "PROPIEDAD");
        item.Add(vb::Variant(p_strDescripcion), "DESCRIPCION_PROPIEDAD");
        item.Add(vb::Variant(p_strValor), "VALOR");
        p_colPropiedades.Add(item, strClave(p_strPropiedad));
    });
}

// CAMPOS starts empty and PROPIEDADES holds the whole PAG set with blank values. The loaders
// remove that set and put the one read from the file in its place.
vb::Collection colNuevaPagina() {
    vb::Collection pagina = vb::Collection::New();
    pagina.Add(vb::Collection::New(), "CAMPOS");
    pagina.Add(colPropiedadesPAG(), "PROPIEDADES");
    return pagina;
}

// Returns the values in kCAM order, which is not the parameter order: the desglose page and the
// tag come before the four list values. The list values are trimmed and upper-cased here; the
// other texts go in as given.
ValoresCampo valoresCampo(int32_t p_lngX, int32_t p_lngY, const std::string& p_strValor, const std::string& p_strTipo,
                          const std::string& p_strPartidaContador, const std::string& p_strPartidaNumero,
                          int32_t p_lngPartidaSecuencia, const std::string& p_strPartidaTipo,
                          const std::string& p_strListaMarca, const std::string& p_strListaID,
                          const std::string& p_strListaTipo, const std::string& p_strListaFtoComun,
                          int32_t p_lngPaginaDesglose, const std::string& p_strTag) {
    // Stops the build when kCAM gains or loses a property without a matching change in
    // ValoresCampo. It checks the count, not the order.
    static_assert(std::tuple_size_v<ValoresCampo> == std::size(kCAM));
    return {std::to_string(p_lngX),
            std::to_string(p_lngY),
            p_strValor,
            p_strTipo,
            p_strPartidaContador,
            p_strPartidaNumero,
            std::to_string(p_lngPartidaSecuencia),
            p_strPartidaTipo,
            std::to_string(p_lngPaginaDesglose),
            p_strTag,
            strClave(p_strListaMarca),
            strClave(p_strListaID),
            strClave(p_strListaTipo),
            strClave(p_strListaFtoComun)};
}

// Adds the field to the page's CAMPOS as a full property set, for the booAgregarPagina that reads
// collections; strRegistroCampo turns the same values straight into a line for the other one.
void AgregarCampo(vb::Collection& p_colPagina, int32_t p_lngX, int32_t p_lngY, const std::string& p_strValor,
                  const std::string& p_strTipo, const std::string& p_strPartidaContador,
                  const std::string& p_strPartidaNumero, int32_t p_lngPartidaSecuencia,
                  const std::string& p_strPartidaTipo, const std::string& p_strListaMarca,
                  const std::string& p_strListaID, const std::string& p_strListaTipo,
                  const std::string& p_strListaFtoComun, bool, int32_t p_lngPaginaDesglose,
                  const std::string& p_strTag) {
    platform::trapShow("AgregarCampo", [&] {
        const ValoresCampo valores =
            valoresCampo(p_lngX, p_lngY, p_strValor, p_strTipo, p_strPartidaContador, p_strPartidaNumero,
                         p_lngPartidaSecuencia, p_strPartidaTipo, p_strListaMarca, p_strListaID, p_strListaTipo,
                         p_strListaFtoComun, p_lngPaginaDesglose, p_strTag);
        // The field's catalogue made with its values in place.
        vb::Collection cam = vb::Collection::New();
        for (size_t i = 0; i < std::size(kCAM); ++i)
            AgregarPropiedad(cam, kCAM[i].nombre, kCAM[i].descripcion, false, valores[i]);
        p_colPagina.Sub("CAMPOS").Add(cam);
    });
}

// The line is sized once; each value is cleaned where it is copied in.
std::string strRegistroCampo(const ValoresCampo& p_valores) {
    // 4 is the length of "CAM:", and the 4 for each property covers the blank, the "=" and the two
    // quotes: PX with value 120 takes 2 + 4 + 3 = 9 characters, " PX='120'".
    size_t largo = 4;
    for (size_t i = 0; i < std::size(kCAM); ++i) largo += std::strlen(kCAM[i].nombre) + 4 + p_valores[i].size();
    std::string linea;
    linea.reserve(largo);
    linea += "CAM:";
    for (size_t i = 0; i < std::size(kCAM); ++i) {
        linea += ' ';
        linea += kCAM[i].nombre;
        linea += "='";
        const size_t desde = linea.size();
        linea += p_valores[i];
        // Only the part from desde on is cleaned, as the quotes already in the line are the
        // record's own.
        limpiarValorDesde(linea, desde);
        linea += '\'';
    }
    return linea;
}

// A missing property shows a box and gives the empty text, so the result alone does not tell it
// from a property with a blank value.
std::string strPropiedadObjeto(const vb::Collection& p_colPropiedades, const std::string& p_strPropiedad) {
    std::string valor;
    platform::trapIgnore([&] {
        std::string clave = strClave(p_strPropiedad);
        if (p_colPropiedades.isNothing() || !p_colPropiedades.Exists(clave)) {
            Informar("No se encontró la propiedad '" + p_strPropiedad + "'.");
            return;
        }
        valor = vb::CStr(p_colPropiedades.Sub(clave).Item("VALOR"));
    });
    return valor;
}

// Changes only a property that is already in the set; a missing one shows the box and is not
// added.
void strPropiedadObjeto(vb::Collection& p_colPropiedades, const std::string& p_strPropiedad,
                        const std::string& p_strValor) {
    platform::trapIgnore([&] {
        std::string clave = strClave(p_strPropiedad);
        if (p_colPropiedades.isNothing() || !p_colPropiedades.Exists(clave)) {
            Informar("No se encontró la propiedad '" + p_strPropiedad + "'.");
            return;
        }
        p_colPropiedades.Sub(clave).ItemRef("VALOR") = vb::Variant(p_strValor);
    });
}

namespace {
// Hands out the page's own set, not a copy: the strPropiedadPagina that sets a value relies on
// this for its change to reach the page. Gives nothing, after a box, when the page has no
// PROPIEDADES.
vb::Collection colPropiedadesDe(const vb::Collection& p_colPagina) {
    if (p_colPagina.isNothing() || !p_colPagina.Exists("PROPIEDADES")) {
        Informar("No se encontró la lista de propiedades de la página.");
        return {};
    }
    return p_colPagina.Sub("PROPIEDADES");
}
}  // namespace

std::string strPropiedadPagina(const vb::Collection& p_colPagina, const std::string& p_strPropiedad) {
    std::string valor;
    platform::trapIgnore([&] {
        vb::Collection pag = colPropiedadesDe(p_colPagina);
        if (!pag.isNothing()) valor = strPropiedadObjeto(pag, p_strPropiedad);
    });
    return valor;
}

void strPropiedadPagina(vb::Collection& p_colPagina, const std::string& p_strPropiedad, const std::string& p_strValor) {
    platform::trapIgnore([&] {
        vb::Collection pag = colPropiedadesDe(p_colPagina);
        if (!pag.isNothing()) strPropiedadObjeto(pag, p_strPropiedad, p_strValor);
    });
}

// Has to be the first call on a print file: it creates the file, writes the DOC record and leaves
// the file open for booAgregarPagina. Closing is left to the caller. False when the file cannot be
// created or the record cannot be written.
bool booIniciarFicheroDOC(FicheroDOC& p_Fichero, const std::string& p_strFichero, const vb::Collection& p_colDOC) {
    bool ok = false;
    platform::trapShow("booIniciarFicheroDOC", [&] {
        if (!p_Fichero.booAbrir(p_strFichero, FicheroDOC::Modo::Escritura))
            vb::raise(75, platform::text(platform::Txt::NoSeCreaFichero, p_strFichero) + ".");
        ok = booGenerarRegistro(&p_Fichero, "DOC", p_colDOC, nullptr);
    });
    return ok;
}

// Writes a record as "PAG: NAME='value' NAME='value'", the properties in the order of the
// collection. With p_colLineas the line goes there and the file is not touched, so p_Fichero may
// be null; without it a null file or a failed write raises 61, which is shown and gives false.
bool booGenerarRegistro(FicheroDOC* p_Fichero, const std::string& p_strTipo, const vb::Collection& p_colPropiedades,
                        vb::Collection* p_colLineas) {
    bool ok = false;
    platform::trapShow("booGenerarRegistro", [&] {
        std::string linea = p_strTipo + ":";
        for (const auto& entrada : p_colPropiedades) {
            vb::Collection item = vb::Collection::from(entrada.value);
            linea +=
                " " + vb::CStr(item.Item("PROPIEDAD")) + "='" + strValorRegistro(vb::CStr(item.Item("VALOR"))) + "'";
        }
        if (p_colLineas) {
            p_colLineas->Add(vb::Variant(linea));
            ok = true;
        } else {
            if (!p_Fichero || !p_Fichero->booEscribirLinea(linea))
                vb::raise(61, platform::text(platform::Txt::NoSeEscribeEnFichero));
            ok = true;
        }
    });
    return ok;
}

// For fields already made into lines by strRegistroCampo. The page's CAMPOS is not read; the
// number of lines becomes NUM_CAMPOS.
bool booAgregarPagina(FicheroDOC& p_Fichero, vb::Collection& p_colPagina,
                      const std::vector<std::string>& p_lineasCampos) {
    bool ok = false;
    platform::trapShow("booAgregarPagina", [&] {
        if (p_colPagina.isNothing() || !p_colPagina.Exists("PROPIEDADES")) return;
        vb::Collection pag = p_colPagina.Sub("PROPIEDADES");
        // The count has to be set before PAG is written, as the record goes ahead of its fields
        // and booLeerPagina refuses a page whose count differs.
        strPropiedadObjeto(pag, "NUM_CAMPOS", std::to_string(p_lineasCampos.size()));
        if (!booGenerarRegistro(&p_Fichero, "PAG", pag, nullptr)) return;
        for (const std::string& linea : p_lineasCampos)
            if (!p_Fichero.booEscribirLinea(linea)) vb::raise(61, platform::text(platform::Txt::NoSeEscribeEnFichero));
        ok = true;
    });
    return ok;
}

// Writes the page's records to the DOC file and then, if p_objFicXML is given, its XML. The XML
// lines are gathered first and handed over together, so a field that fails its conversion sends
// none of the gathered lines to the writer, although the DOC records are already written.
bool booAgregarPagina(FicheroDOC& p_Fichero, vb::Collection& p_colPagina, EscritorXML* p_objFicXML,
                      ClsProcesadorImpresion* p_objPi) {
    bool ok = false;
    platform::trapShow("booAgregarPagina", [&] {
        if (p_colPagina.isNothing() || !p_colPagina.Exists("CAMPOS") || !p_colPagina.Exists("PROPIEDADES")) return;
        vb::Collection campos = p_colPagina.Sub("CAMPOS");
        vb::Collection pag = p_colPagina.Sub("PROPIEDADES");
        strPropiedadObjeto(pag, "NUM_CAMPOS", std::to_string(campos.Count()));
        if (!booGenerarRegistro(&p_Fichero, "PAG", pag, nullptr)) return;
        for (const auto& cam : campos)
            if (!booGenerarRegistro(&p_Fichero, "CAM", vb::Collection::from(cam.value), nullptr)) return;
        if (p_objFicXML) {
            vb::Collection lineas = vb::Collection::New();
            strPropiedadObjeto(pag, "NUM_CAMPOS", std::to_string(campos.Count()));
            // This PAG call gives the opening tag; the one after the fields, with the closing
            // flag, gives the end tag.
            if (!booGenerarRegistroXML(p_objPi, "PAG", lineas, pag, {}, false, false, *p_objFicXML)) return;
            for (const auto& cam : campos)
                if (!booGenerarRegistroXML(p_objPi, "CAM", lineas, pag, vb::Collection::from(cam.value), false, false,
                                           *p_objFicXML))
                    return;
            if (!booGenerarRegistroXML(p_objPi, "PAG", lineas, pag, {}, false, true, *p_objFicXML)) return;
            // In model 220 a field written in place takes 9 lines, DESGLOSE included. With the two
            // page tags the limit of 20 thus leaves out a BARRA page of up to two such fields: 2 +
            // 2 * 9 = 20.
            bool barra = p_objFicXML->objGeneradorFtoComun().strModelo() == "220" &&
                         strPropiedadObjeto(pag, "ESPECIAL") == "BARRA" && lineas.Count() <= 20;
            // With the two page tags in, more than two lines means that something stands between
            // them. A page whose fields all stayed out of the XML is skipped and still counts as
            // success.
            if (lineas.Count() > 2 && !barra && !p_objFicXML->booEscribirColeccion(lineas)) return;
        }
        ok = true;
    });
    return ok;
}

// Appends the pages of one print file to another. DOC records are left behind so that the target
// gets no second header, and lines without a record type are dropped too.
bool booAgregarFicImpresion(const std::string& p_strFicheroAgregar, const std::string& p_strFicheroDestino) {
    bool ok = false;
    platform::trapShow("booAgregarFicImpresion", [&] {
        FicheroDOC origen, destino;
        if (!origen.booAbrir(p_strFicheroAgregar, FicheroDOC::Modo::Lectura))
            vb::raise(53, "No se encuentra el fichero '" + p_strFicheroAgregar + "'.");
        if (!destino.booAbrir(p_strFicheroDestino, FicheroDOC::Modo::Anexar))
            vb::raise(75, platform::text(platform::Txt::FicheroNoSeAbre, p_strFicheroDestino));
        std::string linea, tipo, resto;
        while (origen.booLeerLinea(linea)) {
            if (!booDescomponerRegistroImpresion(linea, tipo, resto) || tipo == "DOC") continue;
            if (!destino.booEscribirLinea(linea)) vb::raise(61, platform::text(platform::Txt::NoSeEscribeEnFichero));
        }
        // The close is checked as well, since text still in the buffer may fail to reach the disk
        // only at this point.
        if (!destino.booCerrar()) vb::raise(61, platform::text(platform::Txt::NoSeEscribeEnFichero));
        ok = true;
    });
    return ok;
}

// Splits at the first colon, so colons inside values do no harm: "CAM: VALOR='12:30'" gives the
// type CAM and the rest " VALOR='12:30'". A line with no colon, or starting with one, is no record
// and leaves both outputs empty.
bool booDescomponerRegistroImpresion(const std::string& p_strLinea, std::string& p_strTipo, std::string& p_strResto) {
    p_strTipo.clear();
    p_strResto.clear();
    size_t dosPuntos = p_strLinea.find(':');
    if (dosPuntos == std::string::npos || dosPuntos == 0) return false;
    p_strTipo = vb::trimKey(p_strLinea.substr(0, dosPuntos));
    p_strResto = p_strLinea.substr(dosPuntos + 1);
    return true;
}

namespace {

// Each property of a record's rest in order, as name and value: a name runs up to its quoted
// value (the text before "=" trimmed and upper-cased); a value without its closing quote is
// dropped.
template <typename Propiedad>
void RecorrerValoresRegistro(const std::string& p_strResto, Propiedad p_Propiedad) {
    std::string nombre, valor;
    bool enValor = false;
    for (char c : p_strResto) {
        if (!enValor) {
            // Only an "=" outside quotes ends a name; within a value it is an ordinary character,
            // so TAG='a=b' gives a=b.
            if (c == '=')
                nombre = strClave(nombre);
            else if (c == '\'' || c == '"')
                enValor = true;
            else
                nombre += c;
        } else if (c == '\'' || c == '"') {
            // The name is cleared after each property; the blank between two properties then joins
            // the next name and goes when that name is trimmed at its "=".
            p_Propiedad(nombre, valor);
            nombre.clear();
            valor.clear();
            enValor = false;
        } else {
            valor += c;
        }
    }
}

}  // namespace

// The file holds only names and values, so the name also serves as the description. A rest without
// properties gives an empty set; nothing comes back only after an error that reached this trap.
vb::Collection colObtenerValoresRegistro(const std::string& p_strResto) {
    vb::Collection resultado;
    platform::trapShow("colObtenerValoresRegistro", [&] {
        vb::Collection col = vb::Collection::New();
        RecorrerValoresRegistro(p_strResto, [&](const std::string& p_strNombre, const std::string& p_strValor) {
            AgregarPropiedad(col, p_strNombre, p_strNombre, false, p_strValor);
        });
        resultado = col;
    });
    return resultado;
}

// Reads the file once and returns a set for each printable page, with its place in the file added
// as SEEK for colCargarPagina_PorIndice. NOIMPRIMIBLE pages are left out. p_colDOC gets the header
// and may be filled even when the index fails and comes back as nothing.
vb::Collection colCargarIndicePaginas(const std::string& p_strFichero, vb::Collection& p_colDOC) {
    p_colDOC = {};
    vb::Collection indice = vb::Collection::New();
    FicheroDOC fichero;
    bool ok = platform::trapShow("colCargarIndicePaginas", [&] {
        if (!fichero.booAbrir(p_strFichero, FicheroDOC::Modo::Lectura))
            vb::raise(53, "No se encuentra el fichero '" + p_strFichero + "'.");
    });
    if (!ok) return {};
    std::string linea, tipo, resto;
    while (!fichero.booFinFichero()) {
        // Taken before the line is read, so that SEEK points at the PAG line itself and not at its
        // first field.
        int64_t posicion = fichero.lngPosicion();
        if (!fichero.booLeerLinea(linea)) break;
        // A page without ESPECIAL fails the index, but the file is still read to its end.
        ok = platform::trapShow("colCargarIndicePaginas",
                                [&] {
                                    if (!booDescomponerRegistroImpresion(linea, tipo, resto)) return;
                                    if (tipo == "PAG") {
                                        vb::Collection pag = colObtenerValoresRegistro(resto);
                                        if (pag.isNothing()) {
                                            Informar("Error al cargar '" + linea + "'.");
                                            return;
                                        }
                                        AgregarPropiedad(pag, "SEEK", "", false, std::to_string(posicion));
                                        if (vb::CStr(pag.Sub("ESPECIAL").Item("VALOR")) != "NOIMPRIMIBLE")
                                            indice.Add(pag);
                                    } else if (tipo == "DOC") {
                                        p_colDOC = colObtenerValoresRegistro(resto);
                                    }
                                }) &&
             ok;
    }
    fichero.booCerrar();
    // One line that raised an error is enough to lose the whole index: in the loop the trap stands
    // to the left of "&& ok", so later lines are still processed but cannot turn ok back to true.
    return ok ? indice : vb::Collection{};
}

// Opens the file anew, jumps to the entry's SEEK and loads one page from there, so the entry must
// come from an index of this same file. The empty identifier and the missing extra field mean that
// no field is added to the page.
vb::Collection colCargarPagina_PorIndice(const std::string& p_strFichero, const vb::Collection& p_colIndice) {
    vb::Collection pagina;
    platform::trapShow("colCargarPagina_PorIndice", [&] {
        FicheroDOC fichero;
        if (!fichero.booAbrir(p_strFichero, FicheroDOC::Modo::Lectura))
            vb::raise(53, "No se encuentra el fichero '" + p_strFichero + "'.");
        const int64_t posicion = definiciones::lngNumero64(vb::CStr(p_colIndice.Sub("SEEK").Item("VALOR")));
        if (!fichero.booPosicionar(posicion)) vb::raise(vb::errBadRecordNumber);
        pagina = colCargarPagina(fichero, "", {});
        fichero.booCerrar();
    });
    return pagina;
}

namespace {

// The records of the page at the file's position: its PAG set into p_colPropiedades, each CAM
// record's rest to p_Campo (true when it took the field), the extra field after the first of
// them on the page whose IDENTIFICATIVO is p_strIdentificador to p_Extra. Raises what the count's
// conversion raises; false, after the box, when the fields are not the page's NUM_CAMPOS.
template <typename Campo, typename Extra>
bool booLeerPagina(FicheroDOC& p_Fichero, const std::string& p_strIdentificador, bool p_booConExtra,
                   vb::Collection& p_colPropiedades, Campo p_Campo, Extra p_Extra) {
    bool conPAG = false, extraDebido = false, extraAgregado = false;
    int64_t leidos = 0;
    std::string linea, tipo, resto;
    while (!p_Fichero.booFinFichero()) {
        // Kept so that the PAG record of the next page can be given back below.
        int64_t posicion = p_Fichero.lngPosicion();
        if (!p_Fichero.booLeerLinea(linea)) break;
        if (!booDescomponerRegistroImpresion(linea, tipo, resto) || (tipo != "PAG" && tipo != "CAM")) continue;
        if (tipo == "CAM") {
            // A refused field is not counted, so it surfaces as a count mismatch at the end.
            if (!p_Campo(resto)) continue;
            ++leidos;
            // The extra field goes in right after the page's first field, once at most; a page
            // without fields does not get it.
            if (extraDebido && !extraAgregado && p_booConExtra) {
                p_Extra();
                ++leidos;
                extraAgregado = true;
            }
            continue;
        }
        vb::Collection valores = colObtenerValoresRegistro(resto);
        if (valores.isNothing()) continue;
        if (conPAG) {
            // The next page's PAG had to be read to find the end of this one. Going back to its
            // start lets the following call begin with it, which is how a file is read page by
            // page.
            p_Fichero.booPosicionar(posicion);
            break;
        }
        p_colPropiedades = valores;
        conPAG = true;
        // The identifier is compared as it stands in the file, without the trimming and
        // upper-casing that booPaginaEsAnexo applies.
        extraDebido = !p_strIdentificador.empty() && valores.Exists("IDENTIFICATIVO") &&
                      vb::CStr(valores.Sub("IDENTIFICATIVO").Item("VALOR")) == p_strIdentificador;
    }
    // With no PAG record left the expected count is 0, so a call at the end of the file succeeds
    // with p_colPropiedades untouched, and the loaders return a page without PROPIEDADES.
    std::string numCampos = conPAG ? strPropiedadObjeto(p_colPropiedades, "NUM_CAMPOS") : "0";
    // NUM_CAMPOS knows nothing of the extra field: a page stored with 5 fields must show 6 once
    // the extra one is in.
    const int64_t esperados = definiciones::lngNumero64(numCampos) + (extraAgregado ? 1 : 0);
    if (esperados != leidos) {
        Informar("Error al cargar la página, se esperaba cargar " + std::to_string(esperados) + ", pero se cargaron " +
                 std::to_string(leidos) + ".");
        return false;
    }
    return true;
}

// The index in kCAM of a property name as its set keys it (blanks around it dropped, letters
// compared in capitals); -1 for any other name, and for one beyond plain letters.
int intPropiedadCAM(std::string_view p_strNombre) {
    // A name that met its quote without an "=" comes here as it stood in the line, so blanks and
    // small letters still have to be allowed for.
    const size_t b = p_strNombre.find_first_not_of(' ');
    if (b == std::string_view::npos) return -1;
    p_strNombre = p_strNombre.substr(b, p_strNombre.find_last_not_of(' ') - b + 1);
    for (size_t i = 0; i < std::size(kCAM); ++i) {
        const std::string_view propia = kCAM[i].nombre;
        if (propia.size() == p_strNombre.size() &&
            std::equal(propia.begin(), propia.end(), p_strNombre.begin(), [](char a, char c) {
                return static_cast<unsigned char>(c) < 0x80 && a == (c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            }))
            return static_cast<int>(i);
    }
    return -1;
}

// A CAM record's position, kind and value, when it names only properties of a CAM set, each
// once, and these four among them; false for any other record.
bool booCampoDirecto(const std::string& p_strResto, CampoImpresion& p_Campo) {
    // One bit for each place in kCAM, 14 in all, so 32 bits are enough. A bit already set means a
    // repeated name.
    uint32_t vistas = 0;
    bool directo = true;
    RecorrerValoresRegistro(p_strResto, [&](const std::string& p_strNombre, const std::string& p_strValor) {
        const int i = intPropiedadCAM(p_strNombre);
        // The walk goes on after this return, so later properties may still be copied into
        // p_Campo; the caller must discard it when the result is false.
        if (i < 0 || (vistas & (1u << i))) {
            directo = false;
            return;
        }
        vistas |= 1u << i;
        const std::string_view nombre = kCAM[i].nombre;
        if (nombre == "PX")
            p_Campo.px = p_strValor;
        else if (nombre == "PY")
            p_Campo.py = p_strValor;
        else if (nombre == "TIPO")
            p_Campo.tipo = p_strValor;
        else if (nombre == "VALOR")
            p_Campo.valor = p_strValor;
    });
    // These four stand at places 0 to 3 of kCAM, so the lowest four bits of vistas must all be
    // set.
    for (const char* propia : {"PX", "PY", "TIPO", "VALOR"})
        if (!(vistas & (1u << intPropiedadCAM(propia)))) directo = false;
    return directo;
}

}  // namespace

// Loads the page at the file's position and leaves the file at the next one. Gives nothing when
// the count does not match or an error was shown. At the end of the file it gives a page without
// PROPIEDADES, by which a caller can tell that no page was left.
vb::Collection colCargarPagina(FicheroDOC& p_Fichero, const std::string& p_strIdentificador,
                               const vb::Collection& p_colCampoExtra) {
    vb::Collection resultado;
    platform::trapShow("colCargarPagina", [&] {
        vb::Collection pagina = colNuevaPagina();
        // The blank set has to go first, as the set read from the file is added under the same
        // key.
        pagina.Remove("PROPIEDADES");
        // campos is the same collection that the page holds, so fields added to it appear in the
        // page.
        vb::Collection campos = pagina.Sub("CAMPOS"), propiedades;
        const bool leida = booLeerPagina(
            p_Fichero, p_strIdentificador, !p_colCampoExtra.isNothing(), propiedades,
            [&](const std::string& p_strResto) {
                vb::Collection valores = colObtenerValoresRegistro(p_strResto);
                if (valores.isNothing()) return false;
                campos.Add(valores);
                return true;
            },
            [&] { campos.Add(p_colCampoExtra); });
        if (!propiedades.isNothing()) pagina.Add(propiedades, "PROPIEDADES");
        if (leida) resultado = pagina;
    });
    return resultado;
}

// Reads as colCargarPagina does but puts the fields in p_Campos: as plain texts where
// booCampoDirecto allows it, otherwise as a full set in registro. This spares the nested
// collections for each plain field. CAMPOS of p_colPagina stays empty, so CargarCamposPic would
// draw no fields from that page. On failure p_colPagina is nothing and p_Campos is empty.
bool booCargarPaginaImpresion(FicheroDOC& p_Fichero, const std::string& p_strIdentificador,
                              const vb::Collection& p_colCampoExtra, vb::Collection& p_colPagina,
                              std::vector<CampoImpresion>& p_Campos) {
    p_colPagina = {};
    p_Campos.clear();
    bool ok = false;
    platform::trapShow("colCargarPagina", [&] {
        vb::Collection pagina = colNuevaPagina();
        pagina.Remove("PROPIEDADES");
        vb::Collection propiedades;
        const bool leida = booLeerPagina(
            p_Fichero, p_strIdentificador, !p_colCampoExtra.isNothing(), propiedades,
            [&](const std::string& p_strResto) {
                CampoImpresion campo;
                if (!booCampoDirecto(p_strResto, campo)) {
                    // The failed attempt may have filled some of the four texts, so the field is
                    // reset before the whole record is kept.
                    campo = CampoImpresion{};
                    campo.registro = colObtenerValoresRegistro(p_strResto);
                    if (campo.registro.isNothing()) return false;
                }
                p_Campos.push_back(std::move(campo));
                return true;
            },
            [&] {
                CampoImpresion extra;
                // The extra field arrives as a set, so it is passed on in registro like a record
                // that booCampoDirecto refused.
                extra.registro = p_colCampoExtra;
                p_Campos.push_back(std::move(extra));
            });
        if (!propiedades.isNothing()) pagina.Add(propiedades, "PROPIEDADES");
        if (leida) {
            p_colPagina = pagina;
            ok = true;
        }
    });
    if (!ok) p_Campos.clear();
    return ok;
}

// An error, such as a page without IDENTIFICATIVO, counts as no annex and shows nothing.
bool booPaginaEsAnexo(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_colPropiedadesPAG) {
    bool anexo = false;
    platform::trapIgnore([&] {
        anexo =
            p_objPi.booEsPaginaAnexo(vb::trimKey(vb::CStr(p_colPropiedadesPAG.Sub("IDENTIFICATIVO").Item("VALOR"))));
    });
    return anexo;
}

}  // namespace printx::B_FUN_IMAGEN

// ---- XML print records ----

namespace printx::B_FUN_IMAGEN {

namespace {

using TextoXML::strEscaparXML;

std::string strMensajeXML(const std::string& p_strMotivo, const std::string& p_strValor, const std::string& p_strTipo) {
    return "Error al generar partida XML: " + p_strMotivo + "\n\nValor: " + p_strValor + "\n\nTipo:  " + p_strTipo;
}

// Unlike strPropiedadObjeto this raises when the property is missing, so an incomplete record ends
// in the caller's trap instead of passing as blank. It serves the PAG set as well.
std::string strValorCAM(const vb::Collection& p_colCAM, const char* p_strNombre) {
    return vb::CStr(p_colCAM.Sub(p_strNombre).Item("VALOR"));
}

}  // namespace

// Turns a printed value into its XML type and text according to the partida type. An unknown type,
// or a date whose trimmed length is not 0, 8 or 10, shows a box and gives false.
bool booConversionValorTipoXML(const std::string& p_strTipoPartida, const std::string& p_strValor,
                               std::string& p_strTipoXML, std::string& p_strValorXML) {
    p_strTipoXML.clear();
    p_strValorXML.clear();
    bool ok = false;
    platform::trapShow("booConversionValorTipoXML", [&] {
        std::string tipo = vb::trimKey(p_strTipoPartida);
        std::string valor = vb::Trim(p_strValor);
        ok = true;
        if (tipo == "MR") {
            p_strTipoXML = "MAR";
            p_strValorXML = strEscaparXML(valor);
        } else if (tipo == "EP") {
            p_strTipoXML = "TXT";
            // Blanks inside the value go as well, so "12 34" becomes "1234".
            p_strValorXML = strEscaparXML(vb::Replace(valor, " ", ""));
        } else if (tipo == "TX") {
            p_strTipoXML = "TXT";
            p_strValorXML = strEscaparXML(valor);
        } else if (tipo == "N0") {
            p_strTipoXML = "ENT";
            p_strValorXML = vb::Trim(vb::Replace(vb::Replace(valor, ".", ""), ",", ""));
        } else if (tipo == "IM") {
            p_strTipoXML = "IMP";
            // Both separators go, so "1.234,56" becomes "123456".
            p_strValorXML = vb::Replace(vb::Replace(vb::Replace(valor, ".", ""), ",", "."), ".", "");
        } else if (tipo == "N3" || tipo == "PR") {
            p_strTipoXML = tipo == "N3" ? "DEC" : "PCT";
            // The points for thousands have to go before the comma turns into a point: "1.234,56"
            // becomes "1234.56". In the other order the decimal point would be removed too.
            p_strValorXML = vb::Trim(vb::Replace(vb::Replace(valor, ".", ""), ",", "."));
        } else if (tipo == "FE") {
            p_strTipoXML = "FEC";
            long largo = vb::Len(valor);
            if (largo == 0) {
                p_strValorXML.clear();
            } else if (largo == 8) {
                // Day, month and year without separators: "05122011" becomes "20111205".
                p_strValorXML = vb::Mid(valor, 5, 4) + vb::Mid(valor, 3, 2) + vb::Mid(valor, 1, 2);
            } else if (largo == 10) {
                // With separators: "05/12/2011" becomes "20111205". Places 3 and 6 are not read,
                // so any separator will do.
                p_strValorXML = vb::Mid(valor, 7, 4) + vb::Mid(valor, 4, 2) + vb::Mid(valor, 1, 2);
            } else {
                p_strValorXML = strEscaparXML(valor);
                Informar(strMensajeXML("Valor incorrecto en partida tipo fecha.", p_strValor, tipo));
                ok = false;
            }
        } else {
            Informar(strMensajeXML("Tipo de partida desconocido.", p_strValor, tipo));
            ok = false;
        }
    });
    return ok;
}

// Adds the XML of one PAG or CAM record to p_colLineasXML, or gives it to the list store. The
// first step builds the lines in a collection of its own and the second decides where they go, so
// an error while building adds nothing. A field that does not belong in the XML returns true;
// false means a raised error or a value that could not be converted. p_booCierre matters only for
// PAG.
bool booGenerarRegistroXML(ClsProcesadorImpresion* p_objPi, const std::string& p_strTipo,
                           vb::Collection& p_colLineasXML, const vb::Collection& p_colPropiedadesPAG,
                           const vb::Collection& p_colPropiedadesCAM, bool, bool p_booCierre,
                           EscritorXML& p_objFicXML) {
    bool ok = true;
    bool marcaLista = false, agrupada = false;
    int32_t desglose = 0;
    std::string listaID;
    vb::Collection lineas = vb::Collection::New();
    bool incluir = true;
    bool conversionFallida = false;
    ok = platform::trapShow("booGenerarRegistroXML", [&] {
        std::string idPagina = strValorCAM(p_colPropiedadesPAG, "ID_PAG_FTO_COMUN");
        if (p_strTipo == "CAM") {
            const vb::Collection& cam = p_colPropiedadesCAM;
            marcaLista = vb::trimKey(strValorCAM(cam, "LISTA_MARCA")) == "S";
            listaID = vb::trimKey(strValorCAM(cam, "LISTA_ID"));
            auto numero = static_cast<int32_t>(vb::Val(strValorCAM(cam, "PARTIDA_NUMERO")));
            std::string opciones = vb::trimKey(strValorCAM(cam, "LISTA_FTO_COMUN"));
            bool secuenciaCero = false;
            if (!listaID.empty()) {
                // A field of a list is grouped unless its options hold NO_AGRUPAR. Without a list
                // id agrupada stays false and the field is written in place.
                agrupada = vb::InStr(opciones, "NO_AGRUPAR") == 0;
                secuenciaCero = vb::InStr(opciones, "PONER_SECUENCIA_CERO") > 0;
                // With TFI among the options the field joins the list named TFI, whatever its own
                // id.
                if (vb::InStr(opciones, "TFI") > 0) listaID = "TFI";
            }
            // Outside a list a field needs a positive PARTIDA_NUMERO. Others are left out before
            // the conversion, so an unknown PARTIDA_TIPO on them shows no box.
            if (listaID.empty() && numero <= 0) {
                incluir = false;
                return;
            }
            std::string tipoXML, valorXML;
            if (!booConversionValorTipoXML(strValorCAM(cam, "PARTIDA_TIPO"), strValorCAM(cam, "VALOR"), tipoXML,
                                           valorXML)) {
                conversionFallida = true;
                return;
            }
            auto secuencia = secuenciaCero ? 0 : static_cast<int32_t>(vb::Val(strValorCAM(cam, "PARTIDA_SECUENCIA")));
            desglose = static_cast<int32_t>(vb::Val(strValorCAM(cam, "PAGINA_DESGLOSE")));
            int32_t numComun = 0, secComun = 0;
            std::string tipoComun, valorSustitucion;
            GeneradorFtoComun& generador = p_objFicXML.objGeneradorFtoComun();
            // Number and sequence are translated into the common format, and the translated ones
            // are written below. A negative numComun keeps the field out.
            generador.ConversionTirvala_Comun(numero, secuencia, numComun, secComun, tipoComun, valorSustitucion);
            bool modelo220 = generador.strModelo() == "220";
            if (modelo220) {
                auto tag = static_cast<int32_t>(vb::Val(strValorCAM(cam, "TAG")));
                // For 2850 and 2860 a TAG other than 0 is the code to write: number 2850 with TAG
                // 31 goes out as code 31.
                if ((numero == 2850 || numero == 2860) && tag != 0) numComun = tag;
                // Code 13 goes out from page "01" only; on another page the -1 makes the test
                // below skip the field.
                if (numComun == 13 && idPagina != "01") numComun = -1;
            }
            if (!tipoComun.empty()) {
                tipoXML = tipoComun;
                // A type given by the common format replaces the converted one. If it is ENT and
                // the value fails the digits test, the generator's substitute is written instead,
                // escaped here because it has not been through the conversion.
                if (tipoComun == "ENT" && !UTL_STR::booTodoDigitos(valorXML))
                    valorXML = strEscaparXML(valorSustitucion);
            }
            if (numComun < 0) {
                incluir = false;
                return;
            }
            const std::string sangria(6, ' ');
            lineas.Add(vb::Variant("   <PARTIDA>"));
            lineas.Add(vb::Variant(sangria + "<CODIGO>" + std::to_string(numComun) + "</CODIGO>"), "CODIGO");
            if (modelo220)
                lineas.Add(vb::Variant(sangria + "<DESGLOSE>" + std::to_string(desglose) + "</DESGLOSE>"), "DESGLOSE");
            lineas.Add(vb::Variant(sangria + "<SECUENCIA>" + std::to_string(secComun) + "</SECUENCIA>"), "SECUENCIA");
            lineas.Add(vb::Variant(sangria + "<VALOR>" + valorXML + "</VALOR>"), "VALOR");
            lineas.Add(vb::Variant(sangria + "<TIPO>" + tipoXML + "</TIPO>"), "TIPO");
            lineas.Add(vb::Variant(sangria + "<PX>" + strEscaparXML(strValorCAM(cam, "PX")) + "</PX>"), "PX");
            lineas.Add(vb::Variant(sangria + "<PY>" + strEscaparXML(strValorCAM(cam, "PY")) + "</PY>"), "PY");
            lineas.Add(vb::Variant("   </PARTIDA>"));
        } else if (p_strTipo == "PAG") {
            lineas.Add(vb::Variant(p_booCierre ? std::string("   </PAGINA>")
                                               : "   <PAGINA NUM='" + strEscaparXML(idPagina) + "'>"));
        }
    });
    // The first step returned normally after a failed conversion, so ok is true here and the
    // failure needs a flag of its own.
    if (conversionFallida) return false;
    if (!ok || !incluir) return ok;
    ok = platform::trapShow("booGenerarRegistroXML", [&] {
        // A marked row of a grouped list goes to the list store, and the page gets a placeholder
        // if the list is not registered yet: list TFI with desglose 2 gives
        // ">>>LIST-BOOKMARK<<<TFI_2". This branch comes before the annex test, so list rows on
        // annex pages are collected too.
        if (marcaLista && agrupada) {
            std::string clave = listaID + "_" + std::to_string(desglose);
            InfoListasXML& listas = p_objFicXML.objInfoListasXML();
            if (!listas.booListaRegistrada(clave)) p_colLineasXML.Add(vb::Variant(">>>LIST-BOOKMARK<<<" + clave));
            listas.booAgregarDatosLista(listaID, lineas, desglose);
            return;
        }
        bool anexo = p_objPi && booPaginaEsAnexo(*p_objPi, p_colPropiedadesPAG);
        // A grouped field without the S in LISTA_MARCA is left out, and an annex page adds no
        // lines of its own; both still count as success.
        bool filaSinMarca = p_strTipo == "CAM" && agrupada && !marcaLista;
        if (anexo || filaSinMarca) return;
        for (const auto& linea : lineas) p_colLineasXML.Add(linea.value);
    });
    return ok;
}

}  // namespace printx::B_FUN_IMAGEN

// ---- Drawing a DOC page ----

namespace printx::B_FUN_IMAGEN {

namespace {
// Distance between the starts of two characters, in the units of PX.
constexpr int32_t kPasoCaracter = 96;
// Taken off PY for text only; images are placed at PY itself.
constexpr int32_t kSubidaTexto = 40;
}  // namespace

// Finds the file that stands for a stored image path. An existing file is used as it is. For a
// WMF, or a name without extension, a neighbour with the same base name is tried, SVG before PNG:
// "130.WMF" may lead to "130.svg". A missing file with another extension gives the empty text.
std::string strFicheroImagen(const std::string& p_strRuta) {
    if (vb::Trim(p_strRuta).empty()) return {};
    if (UTL_FIC::booExisteFichero(p_strRuta)) return p_strRuta;
    std::string extension = vb::UCase(UTL_FIC::strExtraerExtension(p_strRuta));
    if (!extension.empty() && extension != "WMF") return {};
    std::string base =
        UTL_FIC::strComponerRuta(UTL_FIC::strExtraerRuta(p_strRuta), UTL_FIC::strNombreFicheroSinExtension(p_strRuta));
    // Both spellings are tried because file names may be case-sensitive; the first one found wins.
    for (const char* fin : {".svg", ".SVG", ".png", ".PNG"})
        if (UTL_FIC::booExisteFichero(base + fin)) return base + fin;
    return {};
}

// Joins the document's code, its version and the image's file name, all trimmed and upper-cased,
// so folders and base names must be stored in capitals where case matters.
std::string strSubRutaFicheroImagen(const vb::Collection& p_colDOC, const vb::Collection& p_colPagina) {
    std::string ruta;
    platform::trapShow("strSubRutaFicheroImagen", [&] {
        std::string imagen = strPropiedadPagina(p_colPagina, "PREIMPRESO_WMF");
        // The stored path may use either separator. Without one barra is 0 and Mid takes the whole
        // name from place 1.
        long barra = std::max(vb::InStrRev(imagen, "\\"), vb::InStrRev(imagen, "/"));
        std::string nombre = vb::trimKey(vb::Mid(imagen, barra + 1));
        ruta = UTL_FIC::strComponerRuta(
            UTL_FIC::strComponerRuta(vb::trimKey(strPropiedadObjeto(p_colDOC, "CODIGO_APLICACION")),
                                     vb::trimKey(strPropiedadObjeto(p_colDOC, "VERSION_APLICACION"))),
            nombre);
    });
    return ruta;
}

// Looks first at the path stored in the page, then in the images folder under the document's code
// and version; p_booSoloCarpeta skips the stored path. Not finding a file only gives false, and
// telling the user is left to booEstablecerPreimpreso.
bool booObtenerPreimpreso(const vb::Collection& p_colDOC, const vb::Collection& p_colPagina,
                          const std::string& p_strCarpetaImagenes, std::string& p_strFicheroImagen,
                          bool p_booSoloCarpeta) {
    p_strFicheroImagen.clear();
    bool ok = false;
    platform::trapShow("booObtenerPreimpreso", [&] {
        if (!p_booSoloCarpeta) {
            std::string guardada = strFicheroImagen(strPropiedadPagina(p_colPagina, "PREIMPRESO_WMF"));
            if (!guardada.empty()) {
                p_strFicheroImagen = guardada;
                ok = true;
                return;
            }
        }
        std::string enCarpeta = strFicheroImagen(
            UTL_FIC::strComponerRuta(p_strCarpetaImagenes, strSubRutaFicheroImagen(p_colDOC, p_colPagina)));
        if (enCarpeta.empty()) return;
        p_strFicheroImagen = enCarpeta;
        ok = true;
    });
    return ok;
}

// Adds the fallback: when the page's own image is not found the user is told, and
// p_strImagenAlternativa is taken if it can be found. p_booAlternativa is then set, so that
// CargarCamposPic writes a notice on the page. The box appears even when the alternative serves.
bool booEstablecerPreimpreso(const vb::Collection& p_colDOC, const vb::Collection& p_colPagina,
                             const std::string& p_strCarpetaImagenes, const std::string& p_strImagenAlternativa,
                             std::string& p_strFicheroImagen, bool& p_booAlternativa, bool p_booSoloCarpeta) {
    p_booAlternativa = false;
    bool ok = false;
    platform::trapShow("booEstablecerPreimpreso", [&] {
        if (booObtenerPreimpreso(p_colDOC, p_colPagina, p_strCarpetaImagenes, p_strFicheroImagen, p_booSoloCarpeta)) {
            ok = true;
            return;
        }
        Informar("No se pudo localizar el preimpreso '" + strSubRutaFicheroImagen(p_colDOC, p_colPagina) + "'.");
        std::string alternativa = strFicheroImagen(p_strImagenAlternativa);
        if (alternativa.empty()) return;
        p_strFicheroImagen = alternativa;
        p_booAlternativa = true;
        ok = true;
    });
    return ok;
}

// Loads the background and draws the page's fields on it. A given file is used unless
// p_booSoloCarpeta is set; otherwise the page decides. When the page is nothing only the
// background is loaded, and then a file name must be given and p_booSoloCarpeta be false.
bool booCargarImpresoEnPictureBox(SuperficieImagen& p_Pic, const vb::Collection& p_colDOC,
                                  const std::string& p_strFicheroImagen, const vb::Collection& p_colPagina,
                                  const std::string& p_strCarpetaImagenes, const std::string& p_strImagenAlternativa,
                                  bool p_booSoloCarpeta) {
    bool ok = false;
    platform::trapShow("booCargarImpresoEnPictureBox", [&] {
        std::string dada = p_booSoloCarpeta ? std::string() : p_strFicheroImagen;
        std::string elegida = dada;
        bool alternativa = false;
        if (!p_colPagina.isNothing() && dada.empty() &&
            !booEstablecerPreimpreso(p_colDOC, p_colPagina, p_strCarpetaImagenes, p_strImagenAlternativa, elegida,
                                     alternativa, p_booSoloCarpeta))
            return;
        // Resolves a name given by the caller; one found through the page has been resolved
        // already.
        std::string fichero = strFicheroImagen(elegida);
        if (fichero.empty()) {
            Informar("No se encuentra la imagen a cargar: '" + dada + "'.");
            return;
        }
        // Clearing waits until a file is known, so a missing image leaves the surface as it was;
        // the clearing comes before the load, so a file that cannot be loaded does not keep the
        // old drawing.
        p_Pic.Limpiar();
        if (!p_Pic.booCargarFondo(fichero))
            vb::raise(481, platform::text(platform::Txt::ImagenNoValidaNombrada, fichero));
        if (!p_colPagina.isNothing()) CargarCamposPic(p_Pic, p_colDOC, p_colPagina, alternativa);
        ok = true;
    });
    return ok;
}

// Draws in the order of CAMPOS, so where fields overlap the later one is painted last.
void CargarCamposPic(SuperficieImagen& p_Pic, const vb::Collection& p_colDOC, const vb::Collection& p_colPagina,
                     bool p_booAlternativa) {
    platform::trapShow("CargarCamposPic", [&] {
        std::string ultimoTipo;
        for (const auto& entrada : p_colPagina.Sub("CAMPOS")) {
            vb::Collection cam = vb::Collection::from(entrada.value);
            auto x = static_cast<int32_t>(vb::Val(strPropiedadObjeto(cam, "PX")));
            auto y = static_cast<int32_t>(vb::Val(strPropiedadObjeto(cam, "PY")));
            std::string valor = strPropiedadObjeto(cam, "VALOR");
            std::string tipo = strPropiedadObjeto(cam, "TIPO");
            ultimoTipo = tipo;
            if (vb::trimKey(tipo) == "BMP") {
                // For BMP the value is a file path. An image that is gone is skipped and the
                // remaining fields are still drawn.
                if (!UTL_FIC::booExisteFichero(valor)) continue;
                int32_t ancho = 0, alto = 0;
                // The result is not tested: a name without sizes leaves both at 0, and these are
                // passed on.
                booObtenerDimensionesImagen(valor, ancho, alto);
                p_Pic.booPintarImagen(valor, x, y, ancho, alto);
            } else {
                EscribirValorEnPicBox(p_Pic, x, y, valor, tipo);
            }
        }
        // Written after the fields and in the type of the last one, which changes the look only
        // when that type is MBO.
        if (p_booAlternativa)
            EscribirValorEnPicBox(p_Pic, 10, 10,
                                  "Preimpreso no localizado: " + strSubRutaFicheroImagen(p_colDOC, p_colPagina) + ".",
                                  ultimoTipo);
    });
}

// Text of type MBO is written as one piece. Other text goes character by character at a constant
// step, so columns keep their place whatever the font's real width: the third character stands at
// PX + 2 * 96 = PX + 192.
void EscribirValorEnPicBox(SuperficieImagen& p_Pic, int32_t p_lngX, int32_t p_lngY, const std::string& p_strTexto,
                           const std::string& p_strTipo) {
    platform::trapShow("EscribirValorEnPicBox", [&] {
        std::string tipo = vb::trimKey(p_strTipo);
        if (tipo == "MBO") {
            EstiloTexto marca{"Impact", 14, 128, 128, 128, false, true};
            p_Pic.EscribirTexto(p_lngX, p_lngY - kSubidaTexto, p_strTexto, marca);
            return;
        }
        EstiloTexto texto{"Courier New", 8, 0, 0, 0, false, true};
        // A record cannot hold an apostrophe, as it would end the value, so a "#" is drawn as one
        // here. Working on whole code points gives an accented letter one step, not one for each
        // of its UTF-8 bytes.
        std::u32string letras = vb::toU32(vb::Replace(p_strTexto, "#", "'"));
        for (size_t i = 0; i < letras.size(); ++i)
            p_Pic.EscribirTexto(p_lngX + kPasoCaracter * static_cast<int32_t>(i), p_lngY - kSubidaTexto,
                                vb::toUtf8(letras[i]), texto);
    });
}

}  // namespace printx::B_FUN_IMAGEN
