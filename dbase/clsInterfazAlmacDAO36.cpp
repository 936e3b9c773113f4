/*
 * Keeps one database handle, m_Dtb, and passes it to a helper object, m_SGBD, for almost every
 * operation, so that callers get return values instead of errors. booConectar fills the handle,
 * the operations read it, and CerrarBD empties it; the data calls need a successful booConectar
 * first, or a handle set through Dtb. Two layers sit above the plain fetch: strConstruirWhere
 * turns conditions into text for booRecuperarDatos, and booAgregarLista uses booCrearLista, which
 * reads its rows through booRecuperarDatos. The outcome of the last statement stays in m_SGBD,
 * where booClaveDuplicada and lngRegistrosAfectados look it up.
 */
#include "dbase/clsInterfazAlmacDAO36.h"

#include <cctype>

#include "common/UTL_BAS.h"
#include "common/UTL_COL.h"
#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace dbase {

namespace {

// A number as SQL writes it: optional sign, digits, optionally a point and more digits.
bool esNumeroSQL(const std::string& s) {
    // Surrounding blanks are ignored here, so the caller has to trim the value again before
    // writing it into the statement.
    std::string t = vb::Trim(s);
    size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    // Digits on both sides of the point share one counter, so "5." and ".5" pass but "." alone
    // does not.
    size_t digitos = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digitos;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digitos;
    }
    // Both tests are needed: "-12.5" counts 3 digits and ends at i = 5, its full length, while
    // "1e5" stops at i = 1 and is refused. An empty text has no digits and is refused too.
    return digitos > 0 && i == t.size();
}

// Doubling each quote keeps it inside the literal: D'A becomes 'D''A'.
std::string literalTexto(const std::string& s) { return "'" + vb::Replace(s, "'", "''") + "'"; }

}  // namespace

clsInterfazAlmacDAO36::clsInterfazAlmacDAO36() : m_SGBD(std::make_unique<clsSGBD>()) {}

// The helper can go first because CerrarBD works on m_Dtb alone.
clsInterfazAlmacDAO36::~clsInterfazAlmacDAO36() {
    m_SGBD.reset();
    CerrarBD();
}

// With no open database the helper records the failure like one of the engine, so the result is
// False and lngRegistrosAfectados gives 0.
bool clsInterfazAlmacDAO36::booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError,
                                           bool p_booMensajeSiDuplicado) {
    return platform::trapQuietOr(
        false, [&] { return m_SGBD->booEjecutarSQL(p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado, m_Dtb); });
}

bool clsInterfazAlmacDAO36::booClaveDuplicada() const { return m_SGBD && m_SGBD->booClaveDuplicada(); }

long clsInterfazAlmacDAO36::lngRegistrosAfectados() const { return m_SGBD ? m_SGBD->lngRegistrosAfectados() : 0; }

// The exclusive flag is passed twice: the last argument is the helper's "no messages" switch, so
// an exclusive open fails at once, while a shared one offers Retry/Cancel.
bool clsInterfazAlmacDAO36::booConectar(const std::string& p_strBD, bool p_booExclusivo, bool p_booSoloLectura) {
    // The old database is released before the new open, so a failed connection does not bring the
    // previous one back.
    CerrarBD();
    bool ok = false;
    platform::trapQuiet(
        [&] { ok = m_SGBD->booAbrirBaseDatos(m_Dtb, p_strBD, p_booExclusivo, p_booSoloLectura, p_booExclusivo); });
    if (!ok) m_Dtb.reset();
    return ok;
}

bool clsInterfazAlmacDAO36::booModoExclusivo(const std::string& p_strBD, bool& p_booCancel) {
    bool ok = false;
    p_booCancel = false;
    // An error that escapes the helper may leave p_booCancel False, which callers would read as a
    // plain answer; it is forced to True to mark the test as not completed.
    if (!platform::trapQuiet([&] { ok = m_SGBD->booModoExclusivo(p_strBD, p_booCancel); })) p_booCancel = true;
    return ok;
}

vb::Variant clsInterfazAlmacDAO36::booAgregarLista(const std::string& p_strNombre, const std::string& p_strCampoCodigo,
                                                   bool p_booCodigoNumerico, const std::string& p_strCampoDesCas,
                                                   const std::string& p_strCampoDesEus,
                                                   const std::string& p_strCampoOrden, const std::string& p_strTabla,
                                                   vb::Collection& p_Listas, const bool& p_booKeyOrden) {
    return platform::trapShowOr("Agregar Lista", false, [&] {
        // The list is built apart and added to p_Listas only when complete, so a failure in
        // booCrearLista leaves p_Listas as it was.
        vb::Collection lista = vb::Collection::New();
        vb::Collection parametros = vb::Collection::New();
        // booCrearLista reads these by position: 1 code, 2 and 3 the descriptions, 4 order field,
        // 5 table. Changing the order here means changing it there.
        for (const std::string* p :
             {&p_strCampoCodigo, &p_strCampoDesCas, &p_strCampoDesEus, &p_strCampoOrden, &p_strTabla})
            parametros.Add(vb::Variant(*p));
        if (!booCrearLista(lista, parametros, p_booCodigoNumerico, p_booKeyOrden)) return false;
        p_Listas.Add(lista, vb::trimKey(p_strNombre));
        return true;
    });
}

// Selects the four fields from the table and turns each row into an item of p_Lista. The list is
// emptied first, so after a failure it holds no earlier content, though it may hold part of the
// new one.
bool clsInterfazAlmacDAO36::booCrearLista(vb::Collection& p_Lista, const vb::Collection& p_Parametros,
                                          bool p_booCodigoNumerico, bool p_booKeyOrden) {
    return platform::trapShowOr("Crear Lista", false, [&] {
        UTL_COL::VaciarColeccion(p_Lista);
        vb::Collection campos = vb::Collection::New(), tablas = vb::Collection::New();
        vb::Collection opciones = vb::Collection::New(), orden = vb::Collection::New();
        vb::Collection datos = vb::Collection::New();
        for (long i = 1; i <= 4; ++i) campos.Add(p_Parametros.Item(i));
        tablas.Add(p_Parametros.Item(5));
        // The order field is selected as column 4 in either case, but it sorts the rows only when
        // it also supplies the keys.
        if (p_booKeyOrden) orden.Add(p_Parametros.Item(4));
        if (!booRecuperarDatos(campos, tablas, opciones, orden, datos)) return false;
        for (long i = 1; i <= datos.Count(); ++i) {
            vb::Collection fila = datos.Sub(i);
            std::string codigo = vb::trimKey(vb::CStr(fila.Item(1)));
            std::string cas = vb::CStr(fila.Item(2)), eus = vb::CStr(fila.Item(3));
            std::string valorOrden = p_booKeyOrden ? vb::CStr(fila.Item(4)) : std::string();
            // Going through a number drops leading zeros: "007" becomes 7 and is stored as "7", so
            // its key is "K_7".
            if (p_booCodigoNumerico) codigo = vb::Trim(vb::CStr(vb::Val(codigo)));
            vb::Collection item = vb::Collection::New();
            item.Add(vb::Variant(codigo), "CODIGO");
            item.Add(vb::Variant(cas), "DES_CAS");
            item.Add(vb::Variant(eus), "DES_EUS");
            // The prefix gives even an empty code or order value a key that is not empty, "K_".
            p_Lista.Add(item, "K_" + (p_booKeyOrden ? valorOrden : codigo));
        }
        return true;
    });
}

// The three lists are empty placeholders, since the statement comes ready made. The helper fills
// campos with the field names at the first row; they stay local, so a caller who needs names must
// ask for p_booIndexar.
bool clsInterfazAlmacDAO36::booRecuperarDatosSQL(const std::string& p_strSQL, vb::Collection& p_Datos,
                                                 const bool& p_booIndexar) {
    return platform::trapQuietOr(false, [&] {
        vb::Collection campos = vb::Collection::New(), tablas = vb::Collection::New(), orden = vb::Collection::New();
        return m_SGBD->booRecuperarDatos_Extendida(m_Dtb, campos, tablas, "", orden, p_Datos, p_strSQL, p_booIndexar);
    });
}

bool clsInterfazAlmacDAO36::booObtenerDatosQuery(const std::string& p_strNombreQuery,
                                                 const vb::Collection& p_colParametrosQuery,
                                                 vb::Collection& p_colResultado) {
    return platform::trapQuietOr(false, [&] {
        return vb::CBool(m_SGBD->booObtenerDatosQuery(m_Dtb, p_strNombreQuery, p_colParametrosQuery, p_colResultado));
    });
}

// Example: ID, NUMERICO, " 12 " followed by NOMBRE, TEXTO, "D'A" gives [ID]=12 AND
// [NOMBRE]='D''A'. An empty list gives an empty text, for which the SELECT gets no WHERE.
std::string clsInterfazAlmacDAO36::strConstruirWhere(const vb::Collection& p_Opciones) {
    std::string donde;
    for (long i = 1; i <= p_Opciones.Count(); ++i)
        platform::trapShow("Construir Where", [&] {
            vb::Collection opcion = p_Opciones.Sub(i);
            std::string campo = vb::CStr(opcion.Item("CAMPO"));
            std::string valor = vb::CStr(opcion.Item("VALOR"));
            // A numeric value goes in as written only when it is a number; anything else is quoted,
            // so no value can change the statement.
            bool numerico = vb::CStr(opcion.Item("TIPO")) == "NUMERICO" && esNumeroSQL(valor);
            std::string condicion = "[" + campo + "]=" + (numerico ? vb::Trim(valor) : literalTexto(valor));
            donde += donde.empty() ? condicion : " AND " + condicion;
        });
    return donde;
}

// The last argument, an empty statement, makes the helper build the SELECT from the lists.
bool clsInterfazAlmacDAO36::booRecuperarDatos(vb::Collection& p_Campos, vb::Collection& p_Tablas,
                                              vb::Collection& p_Opciones, vb::Collection& p_CamposOrdenacion,
                                              vb::Collection& p_Datos) {
    return platform::trapShowOr("Recuperar Datos", false, [&] {
        std::string donde = strConstruirWhere(p_Opciones);
        return m_SGBD->booRecuperarDatos(m_Dtb, p_Campos, p_Tablas, donde, p_CamposOrdenacion, p_Datos, "");
    });
}

// May be called with nothing open, as booConectar and the destructor do. An error while closing is
// ignored and the handle is dropped all the same.
void clsInterfazAlmacDAO36::CerrarBD() {
    platform::trapIgnore([&] {
        if (m_Dtb) m_Dtb->close();
    });
    m_Dtb.reset();
}

vb::Variant clsInterfazAlmacDAO36::booValidarDiseñoBaseDatos(vb::Collection& p_Diseño) {
    return platform::trapQuietOr(false, [&] { return m_SGBD->booValidarDiseñoBaseDatos(m_Dtb, p_Diseño); });
}

// Goes to UTL_BAS instead of m_SGBD, so the outcome kept for the last booEjecutarSQL does not
// change.
bool clsInterfazAlmacDAO36::booCargarColeccion(vb::Collection& p_Col, const std::string& p_strSQL,
                                               int32_t p_lngMaximo) {
    return platform::trapQuietOr(
        false, [&] { return UTL_BAS::booConsultaBaseDatos(m_Dtb, p_Col, p_strSQL, p_lngMaximo, {}, false, false); });
}

}  // namespace dbase
