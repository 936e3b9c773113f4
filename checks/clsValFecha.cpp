/*
 * Splits a typed date into day, month and year in one left-to-right scan, gives a short year its
 * century, then tests the calendar and the year limits. Setting the text starts the run, and
 * changing a setting repeats it over the text held. The state object carries the error code and
 * separate flags for format and value. The getters of the parts depend on the format flag alone,
 * so callers must ask for the value flag to know that the date exists.
 */
#include "checks/clsValFecha.h"

#include "checks/InformeFallo.h"
#include "platform/Clock.h"
#include "runtime/Strings.h"

namespace checks {

namespace {

// An empty text stays empty.
std::string dosCifras(const std::string& s) { return vb::Len(s) == 1 ? "0" + s : s; }

// Century years count by their hundreds: 2000 is a leap year because 20 divides by 4, 1900 is not.
bool esBisiesto(int ano) {
    if (ano == 0) return false;
    return (ano % 100 != 0 && ano % 4 == 0) || (ano % 100 == 0 && (ano / 100) % 4 == 0);
}

}  // namespace

void clsValFecha::strValor(const std::string& v) {
    m_estado.Tomar(v, [&] {
        // The reset must come first, because Analizar_Parte appends to the digit texts and counts
        // on from what it finds.
        Iniciar_Propiedades();
        bool correcto = false;
        // correcto is set only when Analizar returns, so a scan broken off by an exception never
        // leads to Validar.
        InformeFallo::booPaso("[ValFecha]Analizar", m_estado, [&] { correcto = Analizar(); });
        if (correcto) Validar();
    });
}

void clsValFecha::Reanalizar() {
    m_estado.Reanalizar([&](const std::string& v) { strValor(v); });
}

void clsValFecha::strSeparadores_Validos(const std::string& v) {
    if (v == m_strSeparadores_Validos) return;
    m_strSeparadores_Validos = v;
    Reanalizar();
}

void clsValFecha::Formato(int32_t v) {
    if (v == m_Formato) return;
    m_Formato = v;
    Reanalizar();
}

void clsValFecha::ReglaSiglo(int32_t v) {
    if (v == m_ReglaSiglo) return;
    m_ReglaSiglo = v;
    Reanalizar();
}

void clsValFecha::intAno_Mayor_Valido(int16_t v) {
    // The limits must stay apart, so the order of two changes matters: going from 1900..1950 to
    // 2000..2050 takes the upper limit first.
    if (v == m_intAno_Mayor_Valido || v < 1500 || v > 2500 || v <= m_intAno_Menor_Valido) return;
    m_intAno_Mayor_Valido = v;
    Reanalizar();
}

void clsValFecha::intAno_Menor_Valido(int16_t v) {
    if (v == m_intAno_Menor_Valido || v < 1500 || v > 2500 || v >= m_intAno_Mayor_Valido) return;
    m_intAno_Menor_Valido = v;
    Reanalizar();
}

void clsValFecha::Iniciar_Propiedades() {
    m_booFallo = false;
    m_intNum_Digitos_Dia = m_intDia = 0;
    m_strDia.clear();
    m_intNum_Digitos_Mes = m_intMes = 0;
    m_strMes.clear();
    m_intNum_Digitos_Ano = m_intAno = 0;
    m_strAno.clear();
    m_booHay_Separador = false;
    m_strSeparador = "0";
    m_intAno_con_siglo = 0;
    m_strAno_con_Siglo.clear();
}

bool clsValFecha::Analizar() {
    Parte orden[3];
    if (m_Formato == tipffDDMMAAAA) {
        orden[0] = Parte::Dia, orden[1] = Parte::Mes, orden[2] = Parte::Ano;
    } else if (m_Formato == tipffaaaammdd) {
        orden[0] = Parte::Ano, orden[1] = Parte::Mes, orden[2] = Parte::Dia;
    } else {
        // An unknown format ends the scan without an error code of its own.
        return false;
    }
    // Positions count from 1, which leaves 0 free to mean failure. For 5/3/24 the day ends at 3,
    // the month at 5 and the year at 7, one past the text.
    long pos = 1;
    for (int i = 0; i < 3; ++i) {
        pos = Analizar_Parte(orden[i], pos, i == 0);
        if (m_estado.intError() > 0 || pos == 0) return false;
    }
    // Text left over is an error: in 01/02/20245 the year stops after four digits and the last 5
    // remains.
    if (pos <= vb::Len(m_estado.strValor())) {
        m_estado.intError(4);
        return false;
    }
    m_estado.booFormato_Correcto(true);
    Asignar_Siglo_Ano();
    return true;
}

long clsValFecha::Analizar_Parte(Parte p_parte, long p_lngInicio, bool p_booSeparador) {
    // Working in whole characters keeps positions in step with the text when it holds characters
    // outside ASCII.
    std::u32string texto = vb::toU32(m_estado.strValor());
    std::u32string separadores = vb::toU32(m_strSeparadores_Validos);
    std::string* cifras = p_parte == Parte::Dia ? &m_strDia : p_parte == Parte::Mes ? &m_strMes : &m_strAno;
    int16_t* numCifras = p_parte == Parte::Dia   ? &m_intNum_Digitos_Dia
                         : p_parte == Parte::Mes ? &m_intNum_Digitos_Mes
                                                 : &m_intNum_Digitos_Ano;
    int16_t* valor = p_parte == Parte::Dia ? &m_intDia : p_parte == Parte::Mes ? &m_intMes : &m_intAno;
    const int maximo = p_parte == Parte::Ano ? 4 : 2;

    long pos = p_lngInicio;
    while (pos >= 1 && pos <= static_cast<long>(texto.size())) {
        char32_t c = texto[pos - 1];
        if (vb::isDigit(c)) {
            // The limit is tested only when a further digit turns up. That digit is left for the
            // next part, so 05032024 splits into 05, 03 and 2024, while a separator after a full
            // part can still be taken.
            if (*numCifras == maximo) break;
            *cifras += static_cast<char>(c);
            ++*numCifras;
            ++pos;
            continue;
        }
        if (p_parte == Parte::Mes) {
            // The second separator, when typed, must be the first one.
            if (m_booHay_Separador && vb::toUtf8(c) == m_strSeparador)
                ++pos;
            else
                m_booFallo = true;
            break;
        }
        // Only the first part may choose the separator, and an empty list admits any character
        // that is not a digit. The choice is stored for the month to match, so 05-03.2024 fails
        // with error 2.
        if (p_booSeparador && (separadores.empty() || separadores.find(c) != std::u32string::npos)) {
            m_booHay_Separador = true;
            m_strSeparador = vb::toUtf8(c);
            ++pos;
            if (p_parte == Parte::Dia) break;
            continue;  // a leading year takes digits and separators up to four digits
        }
        m_booFallo = true;
        break;
    }
    // This also keeps stoi below from getting an empty text, on which it would throw.
    if (*numCifras == 0) m_booFallo = true;
    if (m_booFallo) {
        m_estado.intError(p_parte == Parte::Dia ? 1 : p_parte == Parte::Mes ? 2 : 3);
        return 0;
    }
    *valor = static_cast<int16_t>(std::stoi(*cifras));
    return pos;
}

void clsValFecha::Asignar_Siglo_Ano() {
    int referencia = platform::Now().year();
    // Without this, a clock at 1999 under tipsAnoActual would give pivot 1999 and send every
    // two-digit year to the 2000s.
    if (referencia <= 2000) referencia = 2020;
    // With the clock at 2024 the pivot is 25, so 25 becomes 2025 and 26 becomes 1926; under
    // tipsAnoActual it is 24 and 25 becomes 1925.
    int pivote = (m_ReglaSiglo == tipsAnoActual ? referencia : referencia + 1) % 2000;
    switch (m_intNum_Digitos_Ano) {
    case 4:
        m_intAno_con_siglo = m_intAno;
        m_strAno_con_Siglo = m_strAno;
        break;
    case 3:
        // Three digits lack only the millennium: 499 becomes 2499 and 500 becomes 1500, which
        // stays within the default limits.
        if (m_intAno < 500) {
            m_intAno_con_siglo = static_cast<int16_t>(m_intAno + 2000);
            m_strAno_con_Siglo = "2" + m_strAno;
        } else {
            m_intAno_con_siglo = static_cast<int16_t>(m_intAno + 1000);
            m_strAno_con_Siglo = "1" + m_strAno;
        }
        break;
    case 2:
        if (m_intAno > pivote) {
            m_intAno_con_siglo = static_cast<int16_t>(m_intAno + 1900);
            m_strAno_con_Siglo = "19" + m_strAno;
        } else {
            m_intAno_con_siglo = static_cast<int16_t>(m_intAno + 2000);
            m_strAno_con_Siglo = "20" + m_strAno;
        }
        break;
    // The scan lets through one to four digits, so this is the one-digit year: 7 becomes 2007.
    default:
        m_intAno_con_siglo = static_cast<int16_t>(m_intAno + 2000);
        m_strAno_con_Siglo = "200" + m_strAno;
        break;
    }
}

bool clsValFecha::Validar() {
    // The first test that fails gives the code. The month's range must be tested before the table
    // of 31-day months is indexed with it, and the leap year test needs the century already
    // assigned. So 31/04 gives 14, 30/02 gives 15 and 29/02/2023 gives 16.
    int16_t codigo = 0;
    if (m_intDia < 1 || m_intDia > 31)
        codigo = 10;
    else if (m_intMes < 1 || m_intMes > 12)
        codigo = 11;
    else if (m_intAno_con_siglo > m_intAno_Mayor_Valido)
        codigo = 12;
    else if (m_intAno_con_siglo < m_intAno_Menor_Valido)
        codigo = 13;
    else if (m_intDia == 31 && std::string("SNSNSNSSNSNS")[m_intMes - 1] != 'S')
        codigo = 14;
    else if (m_intMes == 2 && m_intDia > 29)
        codigo = 15;
    else if (m_intMes == 2 && m_intDia == 29 && !esBisiesto(m_intAno_con_siglo))
        codigo = 16;
    if (codigo) {
        m_estado.intError(codigo);
        return false;
    }
    m_estado.booValor_Correcto(true);
    return true;
}

std::string clsValFecha::strSeparadorDe(const vb::Variant& p_strSeparador) const {
    std::string arg;
    if (!p_strSeparador.isEmpty() && !p_strSeparador.isNull()) arg = vb::CStr(p_strSeparador);
    // Only the first character counts; a blank or missing one falls back to the separator typed,
    // then to "/".
    std::string primero = vb::Left(arg, 1);
    if (!primero.empty() && primero != " ") return primero;
    return m_booHay_Separador ? m_strSeparador : "/";
}

std::string clsValFecha::strMes_mm() const { return fmt() ? dosCifras(m_strMes) : std::string(); }
std::string clsValFecha::strDia_dd() const { return fmt() ? dosCifras(m_strDia) : std::string(); }
// Cut from the completed year, so a year typed as 7 gives 07.
std::string clsValFecha::strAno_aa() const { return vb::Right(strAno_con_Siglo(), 2); }

std::string clsValFecha::strFechaS_ddmmaa(const vb::Variant& p_strSeparador) const {
    // Without this test a date of wrong format would come out as two bare separators.
    if (!fmt()) return {};
    std::string s = strSeparadorDe(p_strSeparador);
    return strDia_dd() + s + strMes_mm() + s + strAno_aa();
}

std::string clsValFecha::strFechaS_ddmmaaaa(const vb::Variant& p_strSeparador) const {
    if (!fmt()) return {};
    std::string s = strSeparadorDe(p_strSeparador);
    return strDia_dd() + s + strMes_mm() + s + strAno_aaaa();
}

std::string clsValFecha::strFechaS_aammdd(const vb::Variant& p_strSeparador) const {
    if (!fmt()) return {};
    std::string s = strSeparadorDe(p_strSeparador);
    return strAno_aa() + s + strMes_mm() + s + strDia_dd();
}

std::string clsValFecha::strFechaS_aaaammdd(const vb::Variant& p_strSeparador) const {
    if (!fmt()) return {};
    std::string s = strSeparadorDe(p_strSeparador);
    return strAno_aaaa() + s + strMes_mm() + s + strDia_dd();
}

// No test is needed in these three: each part is empty while the format is wrong, and so is the
// joined text.
std::string clsValFecha::strFecha_ddmmaa() const { return strDia_dd() + strMes_mm() + strAno_aa(); }
std::string clsValFecha::strFecha_ddmmaaaa() const { return strDia_dd() + strMes_mm() + strAno_aaaa(); }
std::string clsValFecha::strFecha_aaaammdd() const { return strAno_aaaa() + strMes_mm() + strDia_dd(); }

vb::Variant clsValFecha::strFecha_aammdd() const {
    if (!fmt()) return vb::Variant();
    return strAno_aa() + strMes_mm() + strDia_dd();
}

// Follows the input order but with full widths: 5/3/2024 gives 05032024 here and 05/03/2024 from
// strFechaS.
std::string clsValFecha::strFecha() const {
    if (m_Formato == tipffDDMMAAAA) return strFecha_ddmmaaaa();
    if (m_Formato == tipffaaaammdd) return strFecha_aaaammdd();
    return {};
}

std::string clsValFecha::strFechaS() const {
    if (m_Formato == tipffDDMMAAAA) return strFechaS_ddmmaaaa();
    if (m_Formato == tipffaaaammdd) return strFechaS_aaaammdd();
    return {};
}

}  // namespace checks
