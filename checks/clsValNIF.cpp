/*
 * Normalises a Spanish tax identifier, recognises its family by the first character, computes the
 * expected control character and compares it with the last one. The value setters go through
 * Asignar_Valor, where Tomar stores the text and runs Analizar, then Validar, when the value has
 * to be analysed. Analizar tries the personal form, the entity form, or the first and then the
 * second, and leaves the kind letter and expected controls in members. Validar reads those
 * members, and its kind queries answer false until Analizar has marked the format correct, so that
 * order must stay.
 */
#include "checks/clsValNIF.h"

#include "checks/InformeFallo.h"
#include "platform/App.h"
#include "runtime/Strings.h"

namespace checks {

namespace {

// "0" stands for a value that starts with a digit. This list and the entity list below share no
// character, so an ordinary value can fit only one family.
const std::u32string kLetrasPF = U"0KLXYZTM";
const std::u32string kLetrasPJ = U"ABCDEFGHNPQSJRUVW";
const std::u32string kLetrasDNI = U"RWAGMYFPDXBNJZSQVHLCKET";
const std::u32string kLetrasCIF = U"JABCDEFGHI";
const std::string kPrefijoPrueba = "QZUX";
const std::string kTitulo = "[ValNif]";

bool contiene(const std::u32string& letras, const std::string& letra) {
    // Searching for an empty string succeeds at position 0, so without the first test a value with
    // no kind letter would match every kind.
    return !letra.empty() && letras.find(vb::toU32(letra)) != std::u32string::npos;
}

// A NIF or CIF has nine characters: error 1 when longer, 2 when shorter.
template <class Estado>
bool booNueveCaracteres(const std::u32string& p_strValor, Estado& p_estado) {
    if (p_strValor.size() != 9) p_estado.intError(p_strValor.size() > 9 ? 1 : 2);
    return p_strValor.size() == 9;
}

}  // namespace

bool clsValNIF::pf(const char* letras) const { return booPF() && contiene(vb::toU32(letras), m_strTipo); }

bool clsValNIF::pj(const char* letras) const { return booPJ() && contiene(vb::toU32(letras), m_strTipo); }

// Test identifiers are honoured only when the caller is a test build and says so.
bool clsValNIF::booIdentificadorPrueba() const {
    return m_intAppRevision >= 1 && platform::App::instance().isTestBuild() &&
           vb::Left(m_estado.strValor(), 4) == kPrefijoPrueba;
}

void clsValNIF::booDesconocido(bool v) {
    if (v == m_booDesconocido) return;
    m_booDesconocido = v;
    m_estado.Reanalizar([&](const std::string& valor) { Asignar_Valor(valor, Familia::Cualquiera); });
}

void clsValNIF::Asignar_Valor(const std::string& p_strValor, Familia p_familia) {
    InformeFallo::booPaso(
        kTitulo + " Asignar_Valor", m_estado,
        [&] {
            std::u32string v = vb::toU32(vb::trimKey(p_strValor));
            // Zeros go before a leading digit or right behind a leading letter: "1234L" becomes
            // "00001234L" and "B123" becomes "B00000123". With digits at both ends there is no
            // control letter, so the fill stops at eight and the analysis reports error 2.
            if (!m_booDesconocido && m_booAutoFormato && !v.empty() && v.size() <= 8) {
                bool primero = vb::isDigit(v.front()), ultimo = vb::isDigit(v.back());
                if (primero && ultimo)
                    v.insert(0, 8 - v.size(), U'0');
                else if (primero)
                    v.insert(0, 9 - v.size(), U'0');
                else
                    v.insert(1, 9 - v.size(), U'0');
            }
            m_estado.Tomar(vb::toUtf8(v), [&] {
                // The reset runs inside the callback, so handing in the same analysed value again
                // keeps these members together with the flags of m_estado.
                m_booPF = m_booPJ = false;
                m_strLetraControl.clear();
                m_strDigitoControl.clear();
                m_strTipo.clear();
                if (Analizar(p_familia)) Validar(p_familia);
            });
        },
        true);
}

bool clsValNIF::Analizar(Familia p_familia) {
    if (!m_estado.booValor_Iniciado()) return false;
    bool correcto = false;
    InformeFallo::booPaso(
        kTitulo + " Analizar", m_estado,
        [&] {
            switch (p_familia) {
            case Familia::Persona:
                if (AnalizarComoNif()) m_booPF = correcto = true;
                break;
            case Familia::Entidad:
                if (AnalizarComoCif()) m_booPJ = correcto = true;
                break;
            case Familia::Cualquiera:
                if (AnalizarComoNif()) {
                    m_booPF = correcto = true;
                    // AnalizarComoNif has accepted the identifier, so the entity branch below is
                    // not reached; setting the flag here makes a test identifier count for both
                    // families.
                    if (booIdentificadorPrueba()) m_booPJ = true;
                } else if (AnalizarComoCif()) {
                    m_booPJ = correcto = true;
                }
                break;
            }
            // An unknown identifier passes with any form, even when both analyses failed and no
            // kind was stored.
            if (m_booDesconocido) correcto = true;
            m_estado.booFormato_Correcto(correcto);
        },
        true);
    return m_estado.booFormato_Correcto();
}

bool clsValNIF::AnalizarComoNif() {
    bool ok = false;
    InformeFallo::booPaso(
        kTitulo + " AnalizarComoNif", m_estado,
        [&] {
            std::u32string v = vb::toU32(m_estado.strValor());
            if (!booNueveCaracteres(v, m_estado)) return;
            std::u32string trabajo = v;
            std::u32string tipo;
            if (v[0] == U'Y' || v[0] == U'Z') {
                // Y and Z are replaced by a digit that takes part in the number, while X is
                // skipped below, which equals a leading 0. The kind keeps the original letter.
                trabajo[0] = v[0] == U'Y' ? U'1' : U'2';
                tipo = v.substr(0, 1);
            } else {
                // This comes before the kind lookup because the first letter of a test identifier
                // is not a personal kind. No kind or control letter is stored on this path.
                if (booIdentificadorPrueba()) {
                    ok = true;
                    return;
                }
                tipo = vb::isDigit(v[0]) ? U"0" : v.substr(0, 1);
            }
            if (kLetrasPF.find(tipo) == std::u32string::npos) {
                m_estado.intError(4);
                return;
            }
            m_strTipo = vb::toUtf8(tipo);
            // The number takes eight digits for plain, Y and Z values, and the seven after the
            // letter for the other kinds.
            size_t desde = (tipo == U"0" || tipo == U"Y" || tipo == U"Z") ? 0 : 1;
            long numero = 0;
            for (size_t i = desde; i < 8; ++i) {
                if (!vb::isDigit(trabajo[i])) {
                    m_estado.intError(5);
                    return;
                }
                numero = numero * 10 + (trabajo[i] - U'0');
            }
            // The published rule: the letter of number mod 23, "T" for a remainder of 0.
            long r = numero % 23;
            // The table starts at remainder 1, hence the shift. "Y1234567" gives 11234567,
            // remainder 10, index 9 and letter X.
            m_strLetraControl = vb::toUtf8(kLetrasDNI[r == 0 ? 22 : r - 1]);
            ok = true;
        },
        true);
    return ok;
}

bool clsValNIF::AnalizarComoCif() {
    bool ok = false;
    InformeFallo::booPaso(
        kTitulo + " AnalizarComoCif", m_estado,
        [&] {
            std::u32string v = vb::toU32(m_estado.strValor());
            if (!booNueveCaracteres(v, m_estado)) return;
            if (vb::isDigit(v[0])) {
                m_estado.intError(3);
                return;
            }
            if (kLetrasPJ.find(v[0]) == std::u32string::npos) {
                m_estado.intError(4);
                return;
            }
            m_strTipo = vb::toUtf8(v[0]);
            // The check sits after the kind is stored, so kind queries work, and before the digit
            // loop, which would reject the letters of the prefix with error 5.
            if (booIdentificadorPrueba()) {
                ok = true;
                return;
            }
            int suma = 0;
            for (size_t i = 1; i <= 7; ++i) {
                if (!vb::isDigit(v[i])) {
                    m_estado.intError(5);
                    return;
                }
                int d = v[i] - U'0';
                // Digits in odd positions are doubled and the digits of the result added; the
                // others count as they are. For 1234567 that is 2+6+1+5 plus 2+4+6, a sum of 26.
                if (i % 2 == 0) {
                    suma += d;
                } else {
                    int doble = 2 * d;
                    suma += doble / 10 + doble % 10;
                }
            }
            // The control completes the sum to a multiple of ten: 26 gives 4, letter D. A sum
            // ending in 0 gives 0, since 10 would lie outside the letter table.
            int control = suma % 10 == 0 ? 0 : 10 - suma % 10;
            // Kinds N and W store no digit, so Validar can match them by letter only although its
            // digit test is open to them.
            if (m_strTipo != "N" && m_strTipo != "W") m_strDigitoControl = std::to_string(control);
            m_strLetraControl = vb::toUtf8(kLetrasCIF[control]);
            ok = true;
        },
        true);
    return ok;
}

bool clsValNIF::Validar(Familia p_familia) {
    if (!m_estado.booValor_Iniciado() || !m_estado.booFormato_Correcto()) return false;
    InformeFallo::booPaso(
        kTitulo + " Validar", m_estado,
        [&] {
            std::string ultimo = vb::Right(m_estado.strValor(), 1);
            bool valido = false;
            if (p_familia != Familia::Entidad && m_booPF) {
                valido = (!m_strLetraControl.empty() && ultimo == m_strLetraControl) || booIdentificadorPrueba();
            }
            if (!valido && p_familia != Familia::Persona && m_booPJ) {
                // P, Q, S and R take only the letter, and kinds outside both conditions only the
                // digit.
                bool tomaLetra =
                    booPJEntidadNoResidente() || booPJInstitucionReligiosa() || booPJOrganismoEstatalLocal();
                bool tomaDigito = !booPJOrganismoEstatalLocal() && !booPJInstitucionReligiosa();
                if (tomaDigito && !m_strDigitoControl.empty() && ultimo == m_strDigitoControl)
                    valido = true;
                else if (tomaLetra && !m_strLetraControl.empty() && ultimo == m_strLetraControl)
                    valido = true;
                else
                    valido = booIdentificadorPrueba();
            }
            if (m_booDesconocido) valido = true;
            // Only success is written: Tomar has already cleared the flag for this value, and
            // setting it also clears the error code.
            if (valido) m_estado.booValor_Correcto(true);
        },
        true);
    return m_estado.booValor_Correcto();
}

}  // namespace checks
