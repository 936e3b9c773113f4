/*
 * Reads a plate in three scans, prefix, number and suffix, each starting at the position where the
 * one before stopped. Once the whole text is used up the format is correct, and Validar then looks
 * for a layout that fits the character counts, asking for a known province when the layout is
 * provincial. The scans share the failure flag and the separator found, so the fields must be
 * reset before each run. Format, value and province have separate flags in the state object.
 */
#include "checks/clsValMatricula.h"

#include "checks/FuncionesBasicas.h"
#include "checks/InformeFallo.h"
#include "runtime/Strings.h"

namespace checks {

namespace {

// The province codes of the provincial plates as last in force.
const char* const kProvincias =
    "A |AB|AL|AV|B |BA|BI|BU|C |CA|CC|CE|CO|CR|CS|CU|GC|GI|GR|GU|H |HU|IB|J |L |LE|LO|LU|M |MA|"
    "ML|MU|NA|O |OU|P |PO|S |SA|SE|SG|SO|SS|T |TE|TF|TO|V |VA|VI|Z |ZA";
const std::string kTitulo = "[VALMAT01]";

bool esMayuscula(char32_t c) { return c >= U'A' && c <= U'Z'; }
}  // namespace

clsValMatricula::clsValMatricula() {
    FuncionesBasicas::booDescomponerCadena(kProvincias, m_colProvincias, "|", true, true);
}

void clsValMatricula::strValor(const std::string& v) {
    m_estado.Tomar(v, [&] {
        // The scans append to the part texts and add to their counts, so leftovers of an earlier
        // plate would spoil both.
        Iniciar_Propiedades();
        if (Analizar()) Validar();
    });
}

void clsValMatricula::strSeparadores_Validos(const std::string& v) {
    if (v == m_strSeparadores_Validos) return;
    m_strSeparadores_Validos = v;
    m_estado.Reanalizar([&](const std::string& valor) { strValor(valor); });
}

void clsValMatricula::Iniciar_Propiedades() {
    m_booFallo = false;
    m_intNum_Car_Prefijo = m_intNum_Digitos = m_intNum_Car_Sufijo = 0;
    m_strPrefijo.clear();
    m_strDigitos.clear();
    m_strSufijo.clear();
    m_strFormato.clear();
    m_strProvincia.clear();
    m_booHay_Espacio_Prefijo = m_booHay_Espacio_Sufijo = m_booHay_Separador = false;
    m_strSeparador = "0";
}

bool clsValMatricula::Analizar() {
    bool correcto = false;
    InformeFallo::booPaso(kTitulo + "Analizar", m_estado, [&] {
        long pos = Analizar_Prefijo(1);
        if (m_estado.intError() > 0 || pos == 0) return;
        pos = Analizar_Digitos(pos);
        if (m_estado.intError() > 0 || pos == 0) return;
        pos = Analizar_Sufijo(pos);
        if (m_estado.intError() > 0 || pos == 0) return;
        // A fourth suffix character ends up here: 1234BCDF gives error 4.
        if (pos <= vb::Len(m_estado.strValor())) {
            m_estado.intError(4);
            return;
        }
        m_estado.booFormato_Correcto(true);
        correcto = true;
    });
    return correcto;
}

long clsValMatricula::Analizar_Prefijo(long p_lngInicio) {
    if (!m_estado.booValor_Iniciado() || p_lngInicio == 0) return 0;
    std::u32string texto = vb::toU32(m_estado.strValor());
    std::u32string separadores = vb::toU32(m_strSeparadores_Validos);
    long pos = p_lngInicio;
    while (pos <= static_cast<long>(texto.size())) {
        char32_t c = texto[pos - 1];
        // Blanks count as prefix characters. Lower case does not: it goes to the separator branch
        // and gives error 1, unless the list holds that letter or is empty.
        if (esMayuscula(c) || c == U' ') {
            // A third letter is left for the number scan, which finds no digit and gives error 2,
            // as with ABC123.
            if (m_intNum_Car_Prefijo == 2) break;
            m_strPrefijo += static_cast<char>(c);
            ++m_intNum_Car_Prefijo;
            if (c == U' ') m_booHay_Espacio_Prefijo = true;
            ++pos;
        } else if (vb::isDigit(c)) {
            break;
        } else {
            // An empty list admits any character here as the separator.
            if (!separadores.empty() && separadores.find(c) == std::u32string::npos) {
                m_booFallo = true;
            } else {
                m_booHay_Separador = true;
                m_strSeparador = vb::toUtf8(c);
                ++pos;
            }
            break;
        }
    }
    // A separator needs a prefix in front of it, so -1234 is refused.
    if (m_booHay_Separador && vb::Trim(m_strPrefijo).empty()) m_booFallo = true;
    if (m_booFallo) {
        m_estado.intError(1);
        return 0;
    }
    return pos;
}

long clsValMatricula::Analizar_Digitos(long p_lngInicio) {
    if (!m_estado.booValor_Iniciado() || p_lngInicio == 0) return 0;
    std::u32string texto = vb::toU32(m_estado.strValor());
    long pos = p_lngInicio;
    while (pos <= static_cast<long>(texto.size())) {
        char32_t c = texto[pos - 1];
        if (vb::isDigit(c)) {
            // A seventh digit is left to the suffix scan, which refuses it: 1234567 gives error 3.
            if (m_intNum_Digitos == 6) break;
            m_strDigitos += static_cast<char>(c);
            ++m_intNum_Digitos;
            ++pos;
            continue;
        }
        // After the number, only the separator that followed the prefix.
        if (m_booHay_Separador && vb::toUtf8(c) == m_strSeparador) ++pos;
        break;
    }
    if (m_intNum_Digitos == 0) m_booFallo = true;
    if (m_booFallo) {
        m_estado.intError(2);
        return 0;
    }
    return pos;
}

// The suffix may be missing altogether, since no least count is asked for; AB123456 passes with an
// empty one.
long clsValMatricula::Analizar_Sufijo(long p_lngInicio) {
    if (!m_estado.booValor_Iniciado() || p_lngInicio == 0) return 0;
    std::u32string texto = vb::toU32(m_estado.strValor());
    long pos = p_lngInicio;
    while (pos <= static_cast<long>(texto.size())) {
        char32_t c = texto[pos - 1];
        if (!esMayuscula(c) && c != U' ') {
            m_booFallo = true;
            break;
        }
        if (m_intNum_Car_Sufijo == 3) break;
        m_strSufijo += static_cast<char>(c);
        ++m_intNum_Car_Sufijo;
        if (c == U' ') m_booHay_Espacio_Sufijo = true;
        ++pos;
    }
    if (m_booFallo) {
        m_estado.intError(3);
        return 0;
    }
    return pos;
}

bool clsValMatricula::Validar() {
    // A plate that fits no layout gets no error code here; only the value flag, left unset, tells.
    if (!m_estado.booValor_Iniciado() || !m_estado.booFormato_Correcto()) return false;
    bool valido = false;
    InformeFallo::booPaso(kTitulo + "Validar", m_estado, [&] {
        // A three-character suffix excludes the provincial layouts. 1234BCD gives 2N and E1234BCD
        // gives 2E; the prefix must match exactly, so E followed by a blank gives none.
        if (m_intNum_Car_Sufijo == 3) {
            if (!m_booHay_Espacio_Sufijo && m_intNum_Digitos == 4) {
                if (m_strPrefijo == "E")
                    m_strFormato = "2E";
                else if (m_strPrefijo == "R")
                    m_strFormato = "2R";
                else if (m_strPrefijo == "C")
                    m_strFormato = "2C";
                else if (m_strPrefijo.empty())
                    m_strFormato = "2N";
            }
        } else if (m_intNum_Car_Prefijo == 2) {
            // The fixed suffixes must be tested before the general one-letter case, or AB12345R
            // would give 12 instead of 15.
            if (m_intNum_Digitos == 4 && m_intNum_Car_Sufijo == 2)
                m_strFormato = "11";
            else if (m_intNum_Digitos == 5 && m_strSufijo == "VE")
                m_strFormato = "14";
            else if (m_intNum_Digitos == 5 && m_strSufijo == "R")
                m_strFormato = "15";
            else if (m_intNum_Digitos == 5 && m_intNum_Car_Sufijo == 1)
                m_strFormato = "12";
            else if (m_intNum_Digitos == 6 && m_intNum_Car_Sufijo == 0)
                m_strFormato = "13";
            // The return leaves only this step, with valido still false. The layout stays filled
            // in, so strFormato can name one for a plate whose province is unknown.
            if (!m_strFormato.empty() && !ValidarProvincia()) return;
        }
        if (!m_strFormato.empty()) {
            m_estado.booValor_Correcto(true);
            valido = true;
        }
    });
    return valido;
}

bool clsValMatricula::ValidarProvincia() {
    if (!m_estado.booValor_Iniciado() || !m_estado.booFormato_Correcto()) return false;
    bool valido = false;
    InformeFallo::booPaso(kTitulo + "ValidarProvincia", m_estado, [&] {
        if (m_intNum_Car_Sufijo != 3 && m_intNum_Car_Prefijo == 2) {
            // A one-letter province fills the two-character prefix with a blank, so M 1234AB is
            // looked up as M.
            std::string codigo = vb::Trim(m_strPrefijo);
            if (FuncionesBasicas::booExisteClave(m_colProvincias, codigo)) m_strProvincia = codigo;
        }
        // The reset emptied this field, so a text in it means that the code was found for this
        // plate.
        if (!m_strProvincia.empty()) {
            m_estado.booProvincia_Correcto(true);
            valido = true;
        }
    });
    return valido;
}

// Typed blanks are kept and separators dropped: AB-1234-CD gives AB1234CD.
std::string clsValMatricula::strMatricula() const {
    return fmt() ? m_strPrefijo + m_strDigitos + m_strSufijo : std::string();
}

std::string clsValMatricula::strMatriculaS() const {
    if (!fmt()) return {};
    std::string s = m_booHay_Separador ? m_strSeparador : "-";
    std::string r = m_strPrefijo;
    // A part that is empty or all blanks gets no separator: 1234BCD gives 1234-BCD, while M 1234AB
    // keeps its blank and gives M -1234-AB.
    if (!vb::Replace(m_strPrefijo, " ", "").empty()) r += s;
    r += m_strDigitos;
    if (!vb::Replace(m_strSufijo, " ", "").empty()) r += s;
    return r + m_strSufijo;
}

}  // namespace checks
