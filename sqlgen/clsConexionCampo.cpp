/*
 * Turns a map row into the description of a column, and a property's value into the literal that
 * stands for it in a statement. booCargarPropiedades has to succeed first, because strValorBAS
 * finds the value by the stored object and property and formats it by the stored type. Map fields
 * are normalised on loading, which lets the table classes compare names exactly.
 */
#include "sqlgen/clsConexionCampo.h"

#include <regex>

#include "common/FCC.h"
#include "objects/clsgestorObjetos.h"
#include "platform/ErrorTrap.h"
#include "platform/JetSql.h"
#include "platform/Texts.h"
#include "runtime/Strings.h"

namespace sqlgen {

namespace {

// A number as a literal may stand in a statement: optional sign, digits, optional decimals.
bool booNumeroSQL(const std::string& p_strTexto) {
    // The whole text has to match, so -3 and 12.50 pass while 1,5 and .5 and 1e3 fail. An accepted
    // text goes into the statement without quotes.
    static const std::regex numero(R"([-+]?[0-9]+(\.[0-9]+)?)");
    return std::regex_match(p_strTexto, numero);
}

std::string strCampo(const vb::Collection& p_Fila, long p_lngPosicion) {
    return vb::Trim(vb::UCase(vb::CStr(p_Fila.Item(p_lngPosicion))));
}

}  // namespace

std::string clsConexionCampo::strValorBAS(const vb::Collection& p_Datos, objects::clsgestorObjetos& p_GestorObjetos,
                                          bool& p_booValido) const {
    // NULL is the starting value, so an empty text, or a date that converts to nothing, leaves it
    // in place with p_booValido still true. That flag is what tells an empty value from an error.
    std::string literal = "NULL";
    p_booValido = platform::trapShow("strValorBAS", [&] {
        vb::Collection instancia = p_Datos.Sub(m_strObjeto);
        if (instancia.isNothing()) vb::raise(vb::errObjectNotSet);
        vb::Variant valor = instancia.Item(m_strPropiedad);
        // The property's number: an amount's decimals (0 to 4), a text's length.
        std::string texto = FCC::strMEM_BAS(valor, p_GestorObjetos.lngNumero(m_strObjeto, m_strPropiedad));
        if (texto.empty()) return;
        if (m_strTipo == "NUM") {
            if (!booNumeroSQL(texto))
                vb::raise(vb::errTypeMismatch,
                          platform::text(platform::Txt::ValorColumnaNoNumero, texto, strNombreSQL()));
            literal = texto;
        } else if (m_strTipo == "FEC") {
            std::string fecha = FCC::strFechaMEM_BAS(texto);
            if (!fecha.empty()) literal = "'" + fecha + "'";
        } else {
            // Only TXT columns get here, as loading refuses types other than the three. O'Brien
            // becomes 'O''Brien'.
            literal = platform::JetSql::quoted(texto, '\'');
        }
    });
    if (!p_booValido) literal = "NULL";
    return literal;
}

bool clsConexionCampo::booCargarPropiedades(const std::string& p_strConexion, const std::string& p_strTabla,
                                            const vb::Collection& p_Fila) {
    return platform::trapShowOr("Cargar Propiedades", false, [&] {
        m_strNombre = strCampo(p_Fila, 1);
        // Only S, in either case and with spaces around it, marks a key; an empty field does not.
        m_booClave = strCampo(p_Fila, 2) == "S";
        m_strObjeto = strCampo(p_Fila, 3);
        m_strPropiedad = strCampo(p_Fila, 4);
        m_strTipo = strCampo(p_Fila, 5);
        // The type is checked once the fields are stored, so a refused object is left filled and
        // has to be dropped, as booCargarTabla does.
        if (m_strTipo != "TXT" && m_strTipo != "NUM" && m_strTipo != "FEC") {
            platform::MsgBox("Tipo de campo de conexión incorrecto: " + p_strConexion + "," + p_strTabla + "," +
                                 m_strNombre + " de tipo '" + m_strTipo + "'",
                             platform::Buttons::OK, platform::Icon::Information, "Carga de Campo");
            return false;
        }
        return true;
    });
}

}  // namespace sqlgen
