/*
 * Encodes values into the fixed-width fields of a text record, and cuts, replaces and checks them
 * there. A field is loaded from a row of properties and then given its place by
 * booAgregar_LngIni_Campos, which must happen before positions are asked for. Building a record
 * goes through AnexarValorFichero: a fast path without boxes appends the field or declines, and
 * then the full path looks the value up, falls back on the default and reports problems.
 * Splitting, loading and checking share strExtraerValor. Positions start at 1.
 */
#include "files/ClsCampo.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>

#include "files/Avisos.h"
#include "files/ModFunction.h"
#include "files/clsInformeErrores.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "runtime/Regional.h"
#include "runtime/Strings.h"

namespace files {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
using platform::trapQuiet;
using platform::trapShow;
using platform::trapShowOr;

namespace {

// Shared by the box of a failed lookup and the box that names what was not found.
const char* const kTituloValorFichero = "Valor Fichero";

// Zero or less gives the empty text. Callers rely on this, as a signed field of width 0 asks for
// -1 zeros.
std::string ceros(long n) { return n > 0 ? std::string(static_cast<size_t>(n), '0') : std::string(); }

// The number as the column text holds it, or 0 when the text is no number; beyond the type's
// range the conversion raises its overflow.
int32_t numeroLargo(const std::string& texto) { return vb::IsNumeric(texto) ? vb::CLng(texto) : 0; }
// Widths are kept in 16 bits, so a column text of "40000" raises the overflow instead of being cut
// down.
int16_t numeroCorto(const std::string& texto) { return vb::IsNumeric(texto) ? vb::CInt(texto) : 0; }

// Just "S" means yes once the text has gone through trimKey; anything else, the empty text
// included, means no.
bool esSiOSi(const std::string& texto) { return vb::trimKey(texto) == "S"; }

}  // namespace

// Gives the text that the encoder reads, with "." as decimal mark whatever the regional settings
// are. An object has no such text and raises a type mismatch, which the lookups treat as a value
// not found.
std::string strTextoValor(const vb::Variant& p_valor) {
    switch (p_valor.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: return {};
    case vb::VarType::String: return p_valor.asString();
    case vb::VarType::Long: return std::to_string(p_valor.asLong());
    case vb::VarType::Currency: return p_valor.asCurrency().toDecimalText();
    case vb::VarType::Double: {
        std::string texto = vb::doubleToText(p_valor.asDouble());
        // With "," as the regional mark, 1.5 arrives as "1,5" and must go back to "1.5", since the
        // decimal formats accept no other mark than the point.
        const std::string& marca = vb::regional().decimal;
        return marca == "." ? texto : vb::Replace(texto, marca, ".");
    }
    case vb::VarType::Object: vb::raise(vb::errTypeMismatch);
    default: return vb::CStr(p_valor);
    }
}

// ---- Markers, lengths and positions ---------------------------------------------------------

void ClsCampo::strTipoCampo(const std::string& v) {
    // The class and the marks are derived together with the code, because the encoder chooses its
    // format by the class and not by the code.
    m_strTipoCampo = v;
    CompilarTipo();
}

// Finds the class and the marks of the type code by exact comparison, so the code must already be
// trimmed and in capitals, as the loader passes it. An unknown code is not reported here but when
// the field is used.
void ClsCampo::CompilarTipo() {
    struct Tipo {
        const char* codigo;
        Clase clase;
        const char* inicial;
        const char* final_;
    };
    // In "NE+" the plus belongs to the opening mark, in "NE+-" the sign belongs to the value. With
    // width 5, the value 42 gives "*@+00042#" for the first and "*@+0042#" for the second.
    static const Tipo tipos[] = {
        {"TXT", Clase::Txt, "", ""},
        {"NUM", Clase::Num, "", ""},
        {"NE+", Clase::Num, "*@+", "#"},
        {"NNE+", Clase::Num, "*&+", "#"},
        {"INE+", Clase::Num, "*\\+", "#"},
        {"NUM+-", Clase::NumSigno, "", ""},
        {"NE+-", Clase::NumSigno, "*@", "#"},
        {"NNE+-", Clase::NumSigno, "*&", "#"},
        {"NUMN", Clase::NumN, "", ""},
        {"DEC3+-", Clase::Dec3, "", ""},
        {"DEC3", Clase::Dec3Sin, "", ""},
        {"CENT", Clase::Cent, "", ""},
        {"CENT+-", Clase::CentSigno, "", ""},
        {"CENT3", Clase::Cent3, "", ""},
        {"CENT3+-", Clase::Cent3Signo, "", ""},
    };
    // Everything is reset before the search, so a change to an unknown code does not keep the
    // marks of the previous type.
    m_clase = Clase::Desconocida;
    m_strMarcaInicial = m_strMarcaFinal = "";
    m_intLongMarcas = 0;
    for (const Tipo& t : tipos)
        if (m_strTipoCampo == t.codigo) {
            m_clase = t.clase;
            m_strMarcaInicial = t.inicial;
            m_strMarcaFinal = t.final_;
            // The marks are plain ASCII, so their byte length is also their length in characters;
            // "*@+" and "#" make 4.
            m_intLongMarcas = static_cast<int8_t>(std::strlen(t.inicial) + std::strlen(t.final_));
            return;
        }
}

// The room taken in the record: the width of the value plus its marks, so an "NE+" field of width
// 5 takes 9 characters. Every position is reckoned with this length.
int32_t ClsCampo::lngLongRealCampo() const { return m_intLongCampo + m_intLongMarcas; }

// Outside a table the row is ignored. In a table, base 11 with rows of 20 characters puts row 3 at
// 11 + 2 * 20 = 51. A row below 1 shows a box and gives 0, which callers recognise as no position.
int32_t ClsCampo::lngPosicionInicial(int32_t p_lngFila) const {
    int32_t inicio = 0;
    trapShow("lngPosicionInicial", [&] {
        if (!m_booEnTabla) {
            inicio = m_lngPosicionBase;
        } else if (p_lngFila < 1) {
            avisar("Debe especificar el número de la fila del campo que desea recuperar.", "Posición Inicial");
        } else {
            inicio = m_lngPosicionBase + (p_lngFila - 1) * m_lngLongitudFilaTabla;
        }
    });
    return inicio;
}

// Gives the position just after the field, not its last character: start 11 and length 5 give 16.
// BooAsignarValor takes the rest of the record from there.
int32_t ClsCampo::lngPosicionFinal(int32_t p_lngFila) const {
    int32_t fin = 0;
    trapShow("lngPosicionFinal", [&] {
        // Checked here as well, because adding the length to the 0 of a refused row would look
        // like a real position.
        if (m_booEnTabla && p_lngFila < 1) {
            avisar("Debe especificar el número de la fila del campo que desea recuperar.", "Posición Inicial");
            return;
        }
        fin = lngPosicionInicial(p_lngFila) + lngLongRealCampo();
    });
    return fin;
}

// Places the field at p_lngInicial and moves that variable past it, so the caller passes the same
// variable through the fields in record order. From 1, a field that takes 9 characters leaves 10
// for the next one.
bool ClsCampo::booAgregar_LngIni_Campos(bool p_booTrue, int32_t& p_lngInicial, int32_t p_lngLongitudFila) {
    platform::TrapSteps paso("lngPosicionInicial");
    paso([&] {
        m_lngPosicionBase = p_lngInicial;
        m_booEnTabla = p_booTrue;
        m_lngLongitudFilaTabla = p_booTrue ? p_lngLongitudFila : 0;
        if (p_booTrue && p_lngLongitudFila == 0) {
            avisar("La longitud de la fila no puede ser 0 en un campo de una tabla.",
                   "Establecer posiciones iniciales");
            paso.fail();
        }
        // Runs after a failed row length too, as fail() marks the result without leaving the step,
        // so the fields that follow still get their places.
        p_lngInicial += lngLongRealCampo();
    });
    return paso.ok();
}

// ---- Loading --------------------------------------------------------------------------------

std::string ClsCampo::strValorColumna(const vb::Collection& p_Datos, const std::string& p_strColumna,
                                      const std::string& p_strFormato, const std::string& p_strTablaBD) const {
    // A missing column shows a box and reads as empty text, so loading goes on: a missing LONGITUD
    // becomes 0 and a missing OBLIGATORIO becomes no.
    std::string clave = vb::trimKey(p_strColumna);
    if (!p_Datos.Exists(clave)) {
        avisar("No se pudo recuperar la propiedad '" + p_strColumna + "' del formato '" + p_strFormato +
                   "' de la tabla '" + p_strTablaBD + "'.",
               "");
        return {};
    }
    return vb::CStr(p_Datos.Item(clave));
}

// Each property is loaded in a step of its own, so one that raises an error makes the result false
// but leaves the others loaded. A missing column alone shows its box without making the result
// false.
bool ClsCampo::booAsignarPropiedades(const vb::Collection& p_Datos, const std::string& p_strFormato,
                                     const std::string& p_strTablaBD) {
    const char* titulo = "Asignar Propiedades";
    auto columna = [&](const char* nombre) { return strValorColumna(p_Datos, nombre, p_strFormato, p_strTablaBD); };
    platform::TrapSteps paso(titulo);
    paso([&] { m_strNombreCampo = vb::trimKey(columna("NOMBRE")); });
    // Goes through the setter so that the class and the marks are derived from the loaded code.
    paso([&] { strTipoCampo(vb::trimKey(columna("TIPO_DATO"))); });
    paso([&] { m_strCampoCiego = vb::trimKey(columna("VAL_DEF")); });
    // Kept as written, without trimKey, because it is a text for people and not a key to compare.
    paso([&] { m_strCampoDescripcion = columna("DESCRIPCION"); });
    paso([&] { m_strObjeto = vb::trimKey(columna("OBJETO")); });
    paso([&] { m_strPropiedad = vb::trimKey(columna("PROPIEDAD")); });
    paso([&] { m_strTipoVisor = vb::trimKey(columna("TIPO_VISOR")); });
    paso([&] { m_lngContador = numeroLargo(columna("CONTADOR")); });
    paso([&] { m_intLongCampo = numeroCorto(columna("LONGITUD")); });
    paso([&] { m_booDefineTipo = esSiOSi(columna("DEFINE_REG")); });
    paso([&] { m_booObligatorio = esSiOSi(columna("OBLIGATORIO")); });
    return paso.ok();
}

// ---- The encoder ----------------------------------------------------------------------------

ClsCampo::Clase ClsCampo::claseFormateo() const {
    // An unknown type is treated as text after a box, and the box comes back at each call. Callers
    // therefore keep the result instead of asking twice.
    if (m_clase != Clase::Desconocida) return m_clase;
    MsgBox("Tipo de campo desconocido '" + m_strTipoCampo + "'", Buttons::OK, Icon::None, "");
    return Clase::Txt;
}

// These names are what booVerificarRegistro compares to choose its content test, so a name changed
// here must be changed there too.
std::string ClsCampo::strTipoFormateo() const {
    switch (claseFormateo()) {
    case Clase::Num: return "FTO_NUM";
    case Clase::NumSigno: return "FTO_NUM+-";
    case Clase::NumN: return "FTO_NUMN";
    // Easy to mix up: "FTO_DEC3" is the form with a sign, and "FTO_DEC3+" the one without.
    case Clase::Dec3: return "FTO_DEC3";
    case Clase::Dec3Sin: return "FTO_DEC3+";
    case Clase::Cent: return "FTO_CENT";
    case Clase::CentSigno: return "FTO_CENT+-";
    case Clase::Cent3: return "FTO_CENT3";
    case Clase::Cent3Signo: return "FTO_CENT3+-";
    default: return "FTO_TXT";
    }
}

// The empty text passes, so a caller that needs at least one digit has to check the length itself,
// as conSigno does.
bool ClsCampo::booEsNumerico(const std::string& p_strTexto) { return vb::hasNoNonDigit(p_strTexto); }

// Leaves the last character even when it is a zero: "007" gives "7", "000" gives "0" and the empty
// text stays empty.
std::string ClsCampo::strQuitarCerosIzquierda(const std::string& p_strTexto) {
    size_t i = 0;
    while (i + 1 < p_strTexto.size() && p_strTexto[i] == '0') ++i;
    return p_strTexto.substr(i);
}

// The first digit stays even when it is a zero, so "500" gives "5" and "000" gives "0".
std::string ClsCampo::strQuitarCerosDerecha(const std::string& p_strTexto) {
    size_t n = p_strTexto.size();
    while (n > 1 && p_strTexto[n - 1] == '0') --n;
    return p_strTexto.substr(0, n);
}

// Splits a number into sign, integer and decimal digits: "-012.50" with "." gives "-", "12" and
// "5". A sign is accepted just in first place and the separator just once. The empty text or a
// lone sign passes with empty parts, which the decimal formats then fill with zeros. After a false
// result the parts may be half filled and must not be used.
bool ClsCampo::booDescomponerNumero(const std::string& p_strValor, const std::string& p_strSeparador,
                                    std::string& p_strSigno, std::string& p_strEntero, std::string& p_strDecimal) {
    p_strSigno.clear();
    p_strEntero.clear();
    p_strDecimal.clear();
    bool ok = true;
    if (!trapShow("Descomponer Numero", [&] {
            // With a one-byte separator the bytes are read as they stand: any other byte of a
            // multi-byte character is refused as the character itself would be.
            bool porBytes = p_strSeparador.size() == 1 && static_cast<unsigned char>(p_strSeparador[0]) < 0x80;
            std::u32string u = porBytes ? std::u32string() : vb::toU32(p_strValor);
            std::u32string sep = porBytes ? std::u32string(1, char32_t(p_strSeparador[0])) : vb::toU32(p_strSeparador);
            size_t largo = porBytes ? p_strValor.size() : u.size();
            bool enDecimales = false;
            for (size_t i = 0; i < largo && ok; ++i) {
                char32_t c = porBytes ? char32_t(static_cast<unsigned char>(p_strValor[i])) : u[i];
                if (c >= U'0' && c <= U'9') {
                    (enDecimales ? p_strDecimal : p_strEntero) += static_cast<char>(c);
                } else if (c == U'+' || c == U'-') {
                    if (i == 0)
                        p_strSigno = static_cast<char>(c);
                    else
                        ok = false;
                } else if (sep.size() == 1 && c == sep[0]) {
                    if (enDecimales) ok = false;
                    enDecimales = true;
                } else {
                    ok = false;
                }
            }
            // Zeros that carry no value are removed before the callers measure the parts, so
            // "0001.5000" fits one integer place and one decimal.
            p_strEntero = strQuitarCerosIzquierda(p_strEntero);
            p_strDecimal = strQuitarCerosDerecha(p_strDecimal);
        }))
        ok = false;
    return ok;
}

// Pads on the right or cuts to the width, counting characters and not bytes; with width 5, "AB"
// becomes "AB" and three blanks. A text that is too long is cut without being refused.
bool ClsCampo::booFormatearValorTexto(const std::string& p_strValor, std::string& p_strResultado) const {
    long l = m_intLongCampo;
    // Set beforehand so that a failure still leaves a field of blanks with the right width.
    p_strResultado = vb::Space(l > 0 ? l : 0);
    return trapShowOr("Formatear Valor Texto", false, [&] {
        std::string t = vb::Trim(p_strValor);
        long n = vb::Len(t);
        p_strResultado = n < l ? t + vb::Space(l - n) : vb::Left(t, l);
        return true;
    });
}

namespace {

// Sign and digits ("+42", "-007") into the signed form of width l; false when it does not fit.
bool conSigno(const std::string& s, long l, std::string& r) {
    // With width 5, "-007" loses its zeros, needs 2 characters and becomes "-0007". On refusal r
    // is not touched, so the zeros that the caller put there remain.
    if (s.size() < 2 || (s[0] != '+' && s[0] != '-') || !ClsCampo::booEsNumerico(s.substr(1))) return false;
    std::string digitos = ClsCampo::strQuitarCerosIzquierda(s.substr(1));
    long n = 1 + static_cast<long>(digitos.size());
    if (n > l) return false;
    r = s.substr(0, 1) + ceros(l - n) + digitos;
    return true;
}

}  // namespace

// With width 5, "42" becomes "00042", or "+0042" with sign. A value that does not fit is refused
// and never cut, as losing digits would change the amount.
bool ClsCampo::booFormatearValorNumerico(const std::string& p_strValor, bool p_booConSigno,
                                         std::string& p_strResultado) const {
    long l = m_intLongCampo;
    // The result starts as a zero of the full width, which is what a refused value leaves in the
    // record.
    p_strResultado = p_booConSigno ? "+" + ceros(l - 1) : ceros(l);
    bool ok = false;
    trapShow("Formatear Valor Numerico", [&] {
        std::string s = vb::Trim(p_strValor);
        if (p_booConSigno) {
            // An empty value counts as zero, and a missing sign as plus.
            if (s.empty())
                s = "+0";
            else if (s[0] != '+' && s[0] != '-')
                s = "+" + s;
            ok = conSigno(s, l, p_strResultado);
            return;
        }
        if (!booEsNumerico(s)) return;
        // Leading zeros go before measuring, so "0000042" still fits a width of 5.
        s = strQuitarCerosIzquierda(s);
        long n = static_cast<long>(s.size());
        if (n > l) return;
        p_strResultado = ceros(l - n) + s;
        ok = true;
    });
    return ok;
}

// Like the signed number, but a leading "N" in the value also means minus: with width 5, "N42"
// becomes "-0042". The "N" is read here and not written.
bool ClsCampo::booFormatearValorN(const std::string& p_strValor, std::string& p_strResultado) const {
    long l = m_intLongCampo;
    p_strResultado = "+" + ceros(l - 1);
    return trapShowOr("Formatear Valor N", false, [&] {
        std::string s = vb::Trim(p_strValor);
        if (s.empty())
            s = "+0";
        else if (s[0] == 'N')
            s = "-" + s.substr(1);
        else if (s[0] != '+' && s[0] != '-')
            s = "+" + s;
        return conSigno(s, l, p_strResultado);
    });
}

// Writes a number with a fixed count of decimals, with or without a visible point. Width 10 with 3
// decimals, sign and point leaves 5 integer places, so "12.5" becomes "+00012.500". Width 6 with 2
// decimals, no sign and no point leaves 4, and "12.5" becomes "001250".
bool ClsCampo::booFormatearValorDecimal(const std::string& p_strValor, int16_t p_intDecimales, bool p_booConSigno,
                                        bool p_booPuntoImplicito, std::string& p_strResultado) const {
    long d = p_intDecimales;
    long enteros = m_intLongCampo - d - (p_booConSigno ? 1 : 0) - (p_booPuntoImplicito ? 0 : 1);
    std::string punto = p_booPuntoImplicito ? "" : ".";
    p_strResultado = (p_booConSigno ? "+" : "") + ceros(enteros) + punto + ceros(d);
    bool ok = false;
    trapShow("Formatear Valor Decimal", [&] {
        std::string signo, entero, decimal;
        // Decimal classes take the value untrimmed: a blank is a character that does not fit.
        if (!booDescomponerNumero(p_strValor, ".", signo, entero, decimal)) return;
        // Too many decimals are refused and not rounded: "1.005" does not fit a format with 2.
        if (static_cast<long>(decimal.size()) > d || static_cast<long>(entero.size()) > enteros) return;
        if (p_booConSigno) {
            if (signo.empty()) signo = "+";
        } else {
            // A minus can't be written in an unsigned field, so even "-0" is refused; a plus is
            // accepted and left out.
            if (signo == "-") return;
            signo.clear();
        }
        p_strResultado.assign(signo).append(ceros(enteros - static_cast<long>(entero.size()))).append(entero);
        p_strResultado.append(punto).append(decimal).append(ceros(d - static_cast<long>(decimal.size())));
        ok = true;
    });
    return ok;
}

// Takes the class from the caller instead of calling claseFormateo again, which would repeat the
// box for an unknown type. The value quoted is the one tried, without its tabs and line ends.
std::string ClsCampo::strMensajeNoAjusta(Clase p_clase, const std::string& v) const {
    const std::string& n = m_strNombreCampo;
    switch (p_clase) {
    case Clase::Num: return "Valor incorrecto '" + v + "' para el campo numérico sin signo '" + n + "'";
    case Clase::NumSigno: return "Valor incorrecto '" + v + "' para campo numérico con signo '" + n + "'";
    case Clase::NumN: return "Valor incorreco '" + v + "' para campo tipo NUMN '" + n + "'";
    case Clase::Dec3: return "Valor incorrecto '" + v + "' para campo con 3 decimales y signo '" + n + "'";
    case Clase::Dec3Sin: return "Valor incorrecto  '" + v + "' para campo con 3 decimales sin signo '" + n + "'";
    case Clase::Cent: return "Valor incorrecto '" + v + "' para campo en centieuros sin signo '" + n + "'";
    case Clase::CentSigno: return "Valor incorrecto '" + v + "' para campo en centieuros con signo '" + n + "'";
    case Clase::Cent3: return "Valor incorrecto '" + v + "' para campo en milieuros sin signo '" + n + "'";
    case Clase::Cent3Signo: return "Valor incorrecto '" + v + "' para campo en milieuros con signo '" + n + "'";
    default: return "Intenta asignar un valor erróneo '" + v + "' en un campo de texto '" + n + "'.";
    }
}

// The full encoder: cleans the value, formats it by class and puts the marks around it. A value
// that does not fit still gives a field, with zeros for a number, so the record keeps its length;
// an empty p_strMensaje is the sign that the value was accepted.
std::string ClsCampo::strFormatearValorFichero(const std::string& p_strValor, bool p_booMostrarMensajes,
                                               std::string& p_strMensaje) const {
    p_strMensaje.clear();
    std::string convertido;
    trapShow("Formatear Valor", [&] {
        std::string v;
        v.reserve(p_strValor.size());
        // Dropped before the width is measured, so a line end in the value can't split the record
        // or take up room in the field.
        for (char c : p_strValor)
            if (c != '\t' && c != '\n' && c != '\r') v += c;
        Clase clase = claseFormateo();
        bool ok;
        switch (clase) {
        case Clase::Num: ok = booFormatearValorNumerico(v, false, convertido); break;
        case Clase::NumSigno: ok = booFormatearValorNumerico(v, true, convertido); break;
        case Clase::NumN: ok = booFormatearValorN(v, convertido); break;
        case Clase::Dec3: ok = booFormatearValorDecimal(v, 3, true, false, convertido); break;
        case Clase::Dec3Sin: ok = booFormatearValorDecimal(v, 3, false, false, convertido); break;
        case Clase::Cent: ok = booFormatearValorDecimal(v, 2, false, true, convertido); break;
        case Clase::CentSigno: ok = booFormatearValorDecimal(v, 2, true, true, convertido); break;
        case Clase::Cent3: ok = booFormatearValorDecimal(v, 3, false, true, convertido); break;
        case Clase::Cent3Signo: ok = booFormatearValorDecimal(v, 3, true, true, convertido); break;
        default: ok = booFormatearValorTexto(v, convertido); break;
        }
        if (!ok) {
            // The message is handed back in any case; the flag just decides whether a box is shown
            // as well.
            p_strMensaje = strMensajeNoAjusta(clase, v);
            if (p_booMostrarMensajes) avisar(p_strMensaje, "Formatear Valor Fichero");
        }
    });
    std::string r;
    // The longest pair of marks takes 4 characters, so one reservation is enough.
    r.reserve(convertido.size() + 4);
    return r.append(m_strMarcaInicial).append(convertido).append(m_strMarcaFinal);
}

// The value for a field without data, still to be encoded. The field's own default wins unless it
// is blank or "FILLER"; otherwise numbers get a zero in the form of their class. The hundredths
// and thousandths get the empty text, which their format turns into zeros.
std::string ClsCampo::strValorDefecto() const {
    std::string valor;
    std::string descripcion;
    // The title names the field; it is built only when there is a failure to show.
    bool ok = trapQuiet(
        [&] {
            std::string v = vb::trimKey(m_strCampoCiego);
            if (v != "FILLER" && !v.empty()) {
                // The member is returned as it stands; the key v serves just for the comparison.
                valor = m_strCampoCiego;
                return;
            }
            switch (claseFormateo()) {
            case Clase::Num: valor = "0"; break;
            case Clase::NumSigno:
            case Clase::NumN: valor = "+0"; break;
            case Clase::Dec3: valor = "+0.000"; break;
            case Clase::Dec3Sin: valor = "0.000"; break;
            default: break;
            }
        },
        descripcion);
    if (!ok) MsgBox(descripcion, Buttons::OK, Icon::Information, "Valor Defecto '" + m_strNombreCampo + "'");
    return valor;
}

// Just the empty text counts as no value. A field of blanks cut from a record therefore passes,
// while a record that ends before the field does not.
bool ClsCampo::booCampoConValor(const std::string& p_strValor) const {
    return !m_booObligatorio || !p_strValor.empty();
}

// ---- Value sources --------------------------------------------------------------------------

struct ClsCampo::Fuente {
    // When true, the default value is used and buscar is not called.
    bool saltarBusqueda = false;
    // When false, a mandatory field may stay empty without a box.
    bool aplicarObligatorio = true;
    bool mostrarFalloBusqueda = false;  // the failed lookup's own box, titled "Valor Fichero"
    // Built only when the source's error flag is set, and then shown.
    std::function<std::string()> textoNoEncontrado;
    // Raises an error when there is no such value; that is how strValorFichero learns that the
    // lookup failed.
    std::function<vb::Variant()> buscar;
};

// Common course of the sources: start with the default, replace it by the value found, check that
// a mandatory field has one, report, and encode. After a failed lookup the default is what gets
// encoded. p_booAjustado is set to false when the value does not fit and is never set to true, so
// one flag started as true can serve a whole record; it may be null.
std::string ClsCampo::strValorFichero(const Fuente& p_fuente, bool* p_booAjustado) {
    bool error = false;
    std::string valor = strValorDefecto();
    if (!p_fuente.saltarBusqueda) {
        std::string encontrado;
        // The two traps differ just in showing the error. With the shown one, a failed lookup
        // gives its own box and then the source's text.
        bool ok = p_fuente.mostrarFalloBusqueda
                      ? trapShow(kTituloValorFichero, [&] { encontrado = strTextoValor(p_fuente.buscar()); })
                      : trapQuiet([&] { encontrado = strTextoValor(p_fuente.buscar()); });
        if (ok)
            valor = std::move(encontrado);
        else
            error = true;
    }
    // Checked before encoding, since padding would turn an empty value into blanks or zeros and
    // hide that it is missing.
    if (p_fuente.aplicarObligatorio && !booCampoConValor(valor)) {
        avisar("El campo " + m_strNombreCampo + "es obligatorio. No tiene valor", "Carga Maestro");
        error = true;
    }
    if (error && p_fuente.textoNoEncontrado) avisar(p_fuente.textoNoEncontrado(), kTituloValorFichero);
    std::string mensaje;
    std::string codificado = strFormatearValorFichero(valor, true, mensaje);
    if (!mensaje.empty() && p_booAjustado) *p_booAjustado = false;
    return codificado;
}

// Looks in two levels: the collection of the object, then the property in it. The lookup is left
// out when both names are empty; with just one of them empty it is tried and fails with its boxes.
std::string ClsCampo::strValorFichero_PorObjetoyPropiedad(const vb::Collection& p_Datos, bool* p_booAjustado) {
    Fuente f;
    f.saltarBusqueda = m_strObjeto.empty() && m_strPropiedad.empty();
    f.aplicarObligatorio = !f.saltarBusqueda;
    f.mostrarFalloBusqueda = true;
    f.textoNoEncontrado = [&] {
        return "No se encuentra la propiedad '" + m_strPropiedad + "' en el objeto '" + m_strObjeto + "'.";
    };
    f.buscar = [&] { return p_Datos.Sub(m_strObjeto).Item(m_strPropiedad); };
    return strValorFichero(f, p_booAjustado);
}

// A counter of 0 means that the field has none and takes its default. Otherwise the key is "K_"
// and the number, such as "K_12", the same key under which booCargar_Maestro stores the value.
std::string ClsCampo::strValorFichero_PorContador(const vb::Collection& p_Datos, bool* p_booAjustado) {
    Fuente f;
    f.saltarBusqueda = m_lngContador == 0;
    f.aplicarObligatorio = !f.saltarBusqueda;
    f.textoNoEncontrado = [&] {
        return "No se encuentra el contador '" + std::to_string(m_lngContador) + "' en el objeto '" + m_strObjeto +
               "'.";
    };
    f.buscar = [&] { return p_Datos.Item("K_" + std::to_string(m_lngContador)); };
    return strValorFichero(f, p_booAjustado);
}

// Takes the value by position. The lookup is quiet and the source has no text of its own, so a
// missing position leads to the default without a box for the lookup.
std::string ClsCampo::strValorFichero_Col(const vb::Collection& p_Dato, int16_t p_intNum, bool* p_booAjustado) {
    Fuente f;
    f.buscar = [&] { return p_Dato.Item(static_cast<long>(p_intNum)); };
    return strValorFichero(f, p_booAjustado);
}

std::string ClsCampo::strValorFichero_ValDefect(bool* p_booAjustado) {
    Fuente f;
    f.saltarBusqueda = true;
    f.aplicarObligatorio = false;
    return strValorFichero(f, p_booAjustado);
}

// An absent or empty collection leads to the default, but unlike the sources by object and by
// counter, a mandatory field is still checked then.
std::string ClsCampo::strValorFichero_PorNombre(const vb::Collection& p_Datos, bool* p_booAjustado) {
    Fuente f;
    f.saltarBusqueda = p_Datos.isNothing() || p_Datos.Count() == 0;
    f.mostrarFalloBusqueda = true;
    f.textoNoEncontrado = [&] {
        return "No se encuentra el Campo '" + m_strNombreCampo + "' en el objeto '" + m_strObjeto + "'.";
    };
    f.buscar = [&] { return p_Datos.Item(vb::Trim(m_strNombreCampo)); };
    return strValorFichero(f, p_booAjustado);
}

// ---- Whole records --------------------------------------------------------------------------

namespace {

// A part of a view from a place within it, without the bounds check that throws.
[[gnu::always_inline]] inline std::string_view tramo(std::string_view s, size_t desde,
                                                     size_t n = std::string_view::npos) {
    // Needs desde no greater than the size: the subtraction is unsigned and would wrap round to a
    // huge length.
    return std::string_view(s.data() + desde, std::min(n, s.size() - desde));
}

// Whether every byte is a digit (the empty text too).
[[gnu::always_inline]] inline bool soloDigitos(std::string_view s) {
    // One comparison covers both ends: a byte under "0" becomes a large number when made unsigned,
    // for example "/" gives 255.
    for (char c : s)
        if (static_cast<unsigned char>(c - '0') > 9) return false;
    return true;
}

// Removes blanks alone, not tabs. A text without blanks at its ends, the usual case, returns after
// looking at two characters.
[[gnu::always_inline]] inline std::string_view sinBlancos(std::string_view s) {
    if (!s.empty() && s.front() != ' ' && s.back() != ' ') return s;
    size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return tramo(s, b, s.find_last_not_of(' ') - b + 1);
}

// strQuitarCerosIzquierda and strQuitarCerosDerecha on views.
[[gnu::always_inline]] inline std::string_view sinCerosIzquierda(std::string_view s) {
    size_t i = 0;
    while (i + 1 < s.size() && s[i] == '0') ++i;
    return tramo(s, i);
}

[[gnu::always_inline]] inline std::string_view sinCerosDerecha(std::string_view s) {
    size_t n = s.size();
    while (n > 1 && s[n - 1] == '0') --n;
    return tramo(s, 0, n);
}

// n copies of a padding character; a short run is copied from a ready text, which costs less
// than filling.
[[gnu::always_inline]] inline void anexarRelleno(std::string& r, long n, char c) {
    static constexpr std::string_view kCeros = "0000000000000000000000000000000000000000000000000000000000000000";
    // Must be at least as long as kCeros, because the length check below looks at kCeros for both
    // characters.
    static constexpr std::string_view kBlancos = "                                                                ";
    if (n <= 0) return;
    if (static_cast<size_t>(n) <= kCeros.size())
        r.append(c == '0' ? kCeros.data() : kBlancos.data(), static_cast<size_t>(n));
    else
        r.append(static_cast<size_t>(n), c);
}

[[gnu::always_inline]] inline void anexarCeros(std::string& r, long n) { anexarRelleno(r, n, '0'); }

// The signed integer forms: the sign, then the digits of cuerpo without leading zeros, in l.
[[gnu::always_inline]] inline bool anexarConSigno(char signo, std::string_view cuerpo, long l, std::string& r) {
    // All checks come before the first append, so a refusal leaves r as it was. An empty body, as
    // after a lone sign, is refused.
    if (cuerpo.empty() || !soloDigitos(cuerpo)) return false;
    std::string_view digitos = sinCerosIzquierda(cuerpo);
    long n = 1 + static_cast<long>(digitos.size());
    if (n > l) return false;
    r += signo;
    anexarCeros(r, l - n);
    r.append(digitos);
    return true;
}

// Whether a text has bytes from 0x80 and bytes under a blank, in one pass without branches: a
// text of printable ASCII throughout needs no look at each character.
struct BytesRaros {
    bool altos, control;
};

// Gathers the evidence of all bytes and judges it once at the end. A tab shows how a control byte
// is found: 0x09 - 0x20 gives 0xE9, whose top bit is set, while "A" gives 0x41 - 0x20 = 0x21 and
// leaves it clear.
BytesRaros bytesRaros(std::string_view s) {
    constexpr uint64_t kAltos = 0x8080808080808080ULL, kBlancos = 0x2020202020202020ULL;
    const char* p = s.data();
    size_t n = s.size();
    uint64_t altos = 0, control = 0;
    // Eight bytes at a time: a byte under a blank borrows into its own top bit, and only such a
    // byte starts a borrow, so the test is exact for the word as a whole.
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        // The text may start at any address, so the eight bytes are copied into the word instead
        // of being read through a cast pointer.
        std::memcpy(&w, p, 8);
        altos |= w;
        control |= (w - kBlancos) & ~w;
    }
    for (; n > 0; ++p, --n) {
        auto u = static_cast<unsigned char>(*p);
        altos |= u;
        // Uses the top bit of a byte, so the mask that judges the words fits the remaining bytes
        // too.
        control |= u < ' ' ? 0x80u : 0u;
    }
    return {(altos & kAltos) != 0, (control & kAltos) != 0};
}

// Just a is raised to capitals, and in ASCII alone, so b must be given in capitals.
bool igualSinCaso(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c != b[i]) return false;
    }
    return true;
}

}  // namespace

// The default value as a view, without building a string. An unknown class, which needs its box,
// and a default with characters beyond ASCII are declined. The view points into the member or a
// literal, so it must be used before the field is changed.
bool ClsCampo::booValorDefectoRapido(std::string_view& p_strValor) const {
    if (m_clase == Clase::Desconocida || !vb::isAscii(m_strCampoCiego)) return false;
    std::string_view v = sinBlancos(m_strCampoCiego);
    if (!v.empty() && !igualSinCaso(v, "FILLER")) {
        // The text goes out with its blanks; the trimmed view was just for the comparison.
        p_strValor = m_strCampoCiego;
        return true;
    }
    switch (m_clase) {
    case Clase::Num: p_strValor = "0"; break;
    case Clase::NumSigno:
    case Clase::NumN: p_strValor = "+0"; break;
    case Clase::Dec3: p_strValor = "+0.000"; break;
    case Clase::Dec3Sin: p_strValor = "0.000"; break;
    default: p_strValor = {}; break;
    }
    return true;
}

[[gnu::always_inline]] inline bool ClsCampo::booAnexarCodificado(std::string_view p_strValor,
                                                                 std::string& p_strSalida) const {
    // Tabs and line ends are dropped by the full path; other than ASCII characters are counted
    // there, so only a text that is padded is taken here. A number's own checks refuse any byte
    // that is not a digit, sign or point, so only texts are looked at byte by byte.
    bool ascii = true;
    // The look at the bytes is needed for texts, where a cut at a byte count could split a
    // character. Control bytes other than tabs and line ends stay in the text.
    if (m_clase == Clase::Txt) {
        BytesRaros raros = bytesRaros(p_strValor);
        ascii = !raros.altos;
        if (raros.control)
            for (char c : p_strValor)
                if (c == '\t' || c == '\n' || c == '\r') return false;
    }
    std::string_view s = sinBlancos(p_strValor);
    long l = m_intLongCampo;
    // Remembers where the field begins, so a refusal can take back the marks and whatever was
    // written after them.
    size_t marca = p_strSalida.size();
    std::string& r = p_strSalida;
    if (m_intLongMarcas) r += m_strMarcaInicial;
    bool ok = true;
    long d = 0;
    bool conSigno = false, implicito = true;
    switch (m_clase) {
    case Clase::Txt: {
        // The padding is reckoned in characters: "Ñ" takes two bytes but one place, so in width 3
        // it gets two blanks.
        long n = ascii ? static_cast<long>(s.size()) : vb::Len(s);
        if (n < l) {
            r.append(s);
            anexarRelleno(r, l - n, ' ');
        } else if (ascii && l >= 0) {
            // Cuts by bytes, which is right just for ASCII. Another text that fills the width or
            // passes it goes to the full path, and so does a negative width.
            r.append(tramo(s, 0, static_cast<size_t>(l)));
        } else {
            ok = false;
        }
        break;
    }
    case Clase::Num: {
        if (!ok || !soloDigitos(s)) {
            ok = false;
            break;
        }
        std::string_view digitos = sinCerosIzquierda(s);
        long n = static_cast<long>(digitos.size());
        if (n > l) {
            ok = false;
            break;
        }
        anexarCeros(r, l - n);
        r.append(digitos);
        break;
    }
    case Clase::NumSigno:
    case Clase::NumN: {
        if (!ok) break;
        char signo = '+';
        std::string_view cuerpo = s;
        // An empty value is a zero with plus. The leading "N" stands for minus in the N class
        // alone; in the other one it stays in the body and is refused as no digit.
        if (s.empty())
            cuerpo = "0";
        else if (s[0] == '+' || s[0] == '-')
            signo = s[0], cuerpo = tramo(s, 1);
        else if (m_clase == Clase::NumN && s[0] == 'N')
            signo = '-', cuerpo = tramo(s, 1);
        ok = anexarConSigno(signo, cuerpo, l, r);
        break;
    }
    // The decimal classes just set their decimals, sign and point here; the block after the
    // switch, entered when d is above 0, writes them all.
    case Clase::Dec3: d = 3, conSigno = true, implicito = false; break;
    case Clase::Dec3Sin: d = 3, implicito = false; break;
    case Clase::Cent: d = 2; break;
    case Clase::CentSigno: d = 2, conSigno = true; break;
    case Clase::Cent3: d = 3; break;
    case Clase::Cent3Signo: d = 3, conSigno = true; break;
    default: ok = false; break;
    }
    if (ok && d > 0) {
        // Sign first only, one point, digits otherwise.
        char signo = 0;
        size_t desde = 0, punto = std::string_view::npos;
        if (!s.empty() && (s[0] == '+' || s[0] == '-')) signo = s[0], desde = 1;
        // Checks the characters and finds the point in one pass; a second point or a later sign
        // ends it with a refusal.
        for (size_t i = desde; i < s.size() && ok; ++i) {
            if (s[i] >= '0' && s[i] <= '9') continue;
            if (s[i] == '.' && punto == std::string_view::npos)
                punto = i;
            else
                ok = false;
        }
        // Places left for the integer part. A signed field of width 8 with 3 decimals and no
        // visible point has 8 - 3 - 1 = 4, so "-1.25" is written as "-0001250".
        long enteros = l - d - (conSigno ? 1 : 0) - (implicito ? 0 : 1);
        std::string_view entero, decimal;
        if (ok) {
            entero = sinCerosIzquierda(tramo(s, desde, punto == std::string_view::npos ? s.npos : punto - desde));
            decimal = punto == std::string_view::npos ? std::string_view() : sinCerosDerecha(tramo(s, punto + 1));
            // Both parts are measured without their useless zeros and before anything is written,
            // so no digit is ever cut off.
            ok = static_cast<long>(decimal.size()) <= d && static_cast<long>(entero.size()) <= enteros;
        }
        if (ok && conSigno && !signo) signo = '+';
        if (ok && !conSigno && signo == '-') ok = false;
        if (ok) {
            if (conSigno) r += signo;
            anexarCeros(r, enteros - static_cast<long>(entero.size()));
            r.append(entero);
            if (!implicito) r += '.';
            r.append(decimal);
            anexarCeros(r, d - static_cast<long>(decimal.size()));
        }
    }
    if (!ok) {
        // Returns the output to its length at entry. The caller appends the field again by the
        // full path, so anything left here would shift the record.
        r.resize(marca);
        return false;
    }
    if (m_intLongMarcas) r += m_strMarcaFinal;
    return true;
}

// Inlined into its one caller, the builder's step for each field.
[[gnu::always_inline]] inline bool ClsCampo::booAnexarRapido(const vb::Collection& p_Datos, ModoValor p_modo,
                                                             int16_t p_intNum, std::string& p_strRegistro) const {
    // Finds the value by pointer, without raising errors, and declines whatever would need a box:
    // an unknown class, a value not found, or an empty mandatory one. A valor that stays null past
    // the switch means that the default is wanted.
    if (m_clase == Clase::Desconocida) return false;
    const vb::Variant* valor = nullptr;
    bool obligatorio = true;
    switch (p_modo) {
    case ModoValor::Col: {
        if (p_Datos.isNothing()) return false;
        valor = p_Datos.impl().Find(static_cast<long>(p_intNum));
        if (!valor) return false;
        break;
    }
    case ModoValor::Mac:
        if (m_lngContador == 0) {
            // As in the full path, a field without a counter takes its default and is not checked
            // for being mandatory.
            obligatorio = false;
        } else {
            if (p_Datos.isNothing()) return false;
            // A 32-bit number takes at most 11 characters with its sign, so with the prefix the
            // key fits in 16.
            char clave[16] = {'K', '_'};
            char* fin = std::to_chars(clave + 2, clave + sizeof clave, m_lngContador).ptr;
            valor = p_Datos.impl().Find(std::string_view(clave, static_cast<size_t>(fin - clave)));
            if (!valor) return false;
        }
        break;
    case ModoValor::Mao:
        if (m_strObjeto.empty() && m_strPropiedad.empty()) {
            obligatorio = false;
        } else {
            if (p_Datos.isNothing()) return false;
            const vb::Variant* objeto = p_Datos.impl().Find(m_strObjeto);
            // The cast gives null when the value found is no collection, and the field then goes
            // to the full path like one that was not found.
            auto* propiedades = objeto ? dynamic_cast<const vb::CollectionImpl*>(objeto->objectPtr()) : nullptr;
            valor = propiedades ? propiedades->Find(m_strPropiedad) : nullptr;
            if (!valor) return false;
        }
        break;
    case ModoValor::Vac: obligatorio = false; break;
    default: return false;
    }
    std::string_view texto;
    // Declared outside the switch because texto may point into it until the field has been
    // appended.
    char numero[16];
    if (!valor) {
        if (!booValorDefectoRapido(texto)) return false;
    } else {
        switch (valor->type()) {
        case vb::VarType::Empty:
        // Leaves texto empty, the same text that strTextoValor gives for these two types.
        case vb::VarType::Null: break;
        case vb::VarType::String: texto = *valor->stringPtr(); break;
        case vb::VarType::Long: {
            char* fin = std::to_chars(numero, numero + sizeof numero, valor->asLong()).ptr;
            texto = std::string_view(numero, static_cast<size_t>(fin - numero));
            break;
        }
        // Amounts, doubles and the remaining types need the conversions of strTextoValor, so the
        // full path takes them.
        default: return false;
        }
    }
    // Declined so that the full path can show its box for the missing value.
    if (obligatorio && m_booObligatorio && texto.empty()) return false;
    return booAnexarCodificado(texto, p_strRegistro);
}

// Appends one field to the record being built, so the calls must follow the order of the fields.
// p_booAjustado is left alone when the fast path succeeds, as the value did fit. A mode without a
// case of its own appends nothing.
void ClsCampo::AnexarValorFichero(const vb::Collection& p_Datos, ModoValor p_modo, int16_t p_intNum,
                                  std::string& p_strRegistro, bool* p_booAjustado) {
    if (booAnexarRapido(p_Datos, p_modo, p_intNum, p_strRegistro)) return;
    switch (p_modo) {
    case ModoValor::Col: p_strRegistro += strValorFichero_Col(p_Datos, p_intNum, p_booAjustado); break;
    case ModoValor::Mac: p_strRegistro += strValorFichero_PorContador(p_Datos, p_booAjustado); break;
    case ModoValor::Mao: p_strRegistro += strValorFichero_PorObjetoyPropiedad(p_Datos, p_booAjustado); break;
    case ModoValor::Vac: p_strRegistro += strValorFichero_ValDefect(p_booAjustado); break;
    default: break;
    }
}

// Cuts by bytes, so the record must be ASCII throughout; the caller has to know that, as it is not
// checked here. Start 3 and length 2 take "CD" from "ABCDE". Table fields and fields without a
// valid position go to booLlenarColeccion.
bool ClsCampo::booLlenarColeccionAscii(const std::string& p_strRegistro, vb::Collection& p_Datos) {
    int32_t inicio = m_lngPosicionBase, largo = lngLongRealCampo();
    if (m_booEnTabla || inicio < 1 || largo < 0 || p_Datos.isNothing())
        return booLlenarColeccion(p_strRegistro, 0, p_Datos);
    size_t desde = static_cast<size_t>(inicio - 1);
    std::string_view valor =
        desde < p_strRegistro.size() ? tramo(p_strRegistro, desde, static_cast<size_t>(largo)) : std::string_view();
    // A missing mandatory value takes the full path, with its box.
    if (m_booObligatorio && valor.empty()) return booLlenarColeccion(p_strRegistro, 0, p_Datos);
    p_Datos.impl().AddText(valor);
    return true;
}

// ---- Cut and splice -------------------------------------------------------------------------

std::string ClsCampo::strExtraerValor(const std::string& p_strRegistro, int16_t p_intFila) const {
    // Cuts the field with its marks, counting characters. A position below 1 gives the empty text,
    // and an error in the cut does the same without a box, so callers see both as a missing value.
    std::string valor;
    trapQuiet([&] {
        int32_t inicio = lngPosicionInicial(p_intFila);
        if (inicio >= 1) valor = vb::Mid(p_strRegistro, inicio, lngLongRealCampo());
    });
    return valor;
}

// Replaces the field in the record: with start 3 and width 2, putting 7 into "AB00C" gives
// "AB07C". A value that does not fit is written as zeros and the result is still true, so the
// caller must look at p_strMensajeError to learn of it.
bool ClsCampo::BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor, int16_t p_intFila,
                               bool p_booMostrarMensajeError, std::string& p_strMensajeError) {
    p_strMensajeError.clear();
    return trapShow("Asignar Valor", [&] {
        int32_t inicio = lngPosicionInicial(p_intFila);
        // Raised so that the trap shows it and answers false, with the record unchanged.
        if (inicio < 1) vb::raise(vb::errInvalidCall);
        int32_t fin = lngPosicionFinal(p_intFila);
        std::string antes = vb::Left(p_strRegistro, inicio - 1);
        // fin is the first character after the field; when it lies beyond the record, nothing
        // follows.
        std::string despues = fin <= vb::Len(p_strRegistro) ? vb::Mid(p_strRegistro, fin) : std::string();
        std::string codificado = strFormatearValorFichero(p_strValor, p_booMostrarMensajeError, p_strMensajeError);
        p_strRegistro = antes + codificado + despues;
    });
}

// ---- Splitting ------------------------------------------------------------------------------

bool ClsCampo::booLlenarColeccion(const std::string& p_strRegistro, int16_t p_intFila, vb::Collection& p_Datos) {
    platform::TrapSteps paso("Llenar_COL");
    paso([&] {
        std::string valor = strExtraerValor(p_strRegistro, p_intFila);
        if (!booCampoConValor(valor)) {
            avisar("El campo " + m_strNombreCampo + "es obligatorio. No tiene valor", "Carga Maestro");
            // Makes the result false but does not leave the step, so the line that adds the value
            // still runs.
            paso.fail();
        }
        // The value keeps its place even when it failed, so later values stay where they belong.
        p_Datos.Add(valor);
    });
    return paso.ok();
}

// Adds a pair of name and value for the field, the name followed by its row in a table: "NIF" in
// row 3 is "NIF3", and row 0 adds no number.
bool ClsCampo::booFTO_CamposValoresCOL(const std::string& p_strRegistro, int16_t p_intFila, vb::Collection& p_Datos) {
    platform::TrapSteps paso("FTO CamposValoresCOL");
    paso([&] {
        std::string valor = strExtraerValor(p_strRegistro, p_intFila);
        if (!booCampoConValor(valor)) {
            avisar("El campo " + m_strNombreCampo + "es obligatorio. No tiene valor", "Carga Maestro Campos Valores");
            paso.fail();
            // Here a missing mandatory value adds no pair. The pairs carry their names, so a gap
            // does not displace the others.
            return;
        }
        vb::Collection par = vb::Collection::New();
        par.Add(m_strNombreCampo + (p_intFila != 0 ? std::to_string(p_intFila) : std::string()), "CAMPO");
        par.Add(valor, "VALOR");
        p_Datos.Add(par);
    });
    return paso.ok();
}

// Stores the field's value in the form asked for: by object and property in nested collections, as
// a list of triples, or under the key of its counter. A field without the names or the counter
// that the mode needs is passed over and the answer is still true.
bool ClsCampo::booCargar_Maestro(const std::string& p_strRegistro, int16_t p_intFila, vb::Collection& p_Maestro,
                                 const std::string& p_strMa) {
    return trapShow("Carga Maestro", [&] {
        std::string valor = strExtraerValor(p_strRegistro, p_intFila);
        if (p_strMa == kModoMAO || p_strMa == kModoMAP) {
            if (m_strObjeto.empty() || m_strPropiedad.empty()) return;
            if (p_strMa == kModoMAO) {
                // The first property of an object creates its collection, and later ones are added
                // to the same one.
                if (!p_Maestro.Exists(m_strObjeto)) p_Maestro.Add(vb::Collection::New(), m_strObjeto);
                p_Maestro.Sub(m_strObjeto).Add(valor, m_strPropiedad);
            } else {
                vb::Collection terna = vb::Collection::New();
                terna.Add(m_strObjeto, "OBJETO");
                terna.Add(m_strPropiedad, "PROPIEDAD");
                terna.Add(valor, "VALOR");
                // Added without a key, so the same object and property may appear several times,
                // in the order of loading.
                p_Maestro.Add(terna);
            }
        } else if (p_strMa == kModoMAC && m_lngContador != 0) {
            p_Maestro.Add(valor, "K_" + std::to_string(m_lngContador));
        }
    });
}

// Writes the field's property as a line of a list, with a heading whenever the object changes.
// p_strObjeto carries the last object from one call to the next, so the caller must pass the same
// variable and visit the fields of an object together.
bool ClsCampo::booLstbox_Maestro(vb::Collection& p_Datos, vb::Collection& p_colLst, std::string& p_strObjeto) {
    if (m_strObjeto.empty() || m_strPropiedad.empty()) return true;
    const char* titulo = "Carga de Listbox";
    platform::TrapSteps paso(titulo);
    paso([&] {
        if (m_strObjeto != p_strObjeto) {
            p_colLst.Add(" ");
            p_colLst.Add("    Objeto: " + m_strObjeto);
            p_colLst.Add(" ");
            p_strObjeto = m_strObjeto;
        }
    });
    if (p_Datos.Count() >= 1) {
        paso([&] {
            p_colLst.Add("    Propiedad  " + m_strPropiedad + " " +
                         vb::CStr(p_Datos.Sub(m_strObjeto).Item(m_strPropiedad)));
        });
        // Takes out the first property, not the one named, so p_Datos is used up on the way. The
        // two are the same just when the fields are visited in the order in which they were
        // loaded.
        paso([&] { p_Datos.Sub(m_strObjeto).Remove(1); });
    } else {
        avisar("La colección esta incompleta ,faltan datos", titulo);
    }
    return paso.ok();
}

// ---- Checks ---------------------------------------------------------------------------------

namespace {

// Looks from position desde onwards; with nothing left to look at, it answers true.
bool soloDigitos(const std::u32string& t, size_t desde) {
    for (size_t i = desde; i < t.size(); ++i)
        if (!vb::isDigit(t[i])) return false;
    return true;
}

// The length check refuses a lone sign, which the digit test would let through with no digits to
// look at.
bool booContenidoConSigno(const std::u32string& t) {
    return t.size() >= 2 && (t[0] == U'+' || t[0] == U'-') && soloDigitos(t, 1);
}

// The first place may also hold "N", a blank or a digit, so "N42", " 42" and "142" all pass; from
// the second on, just digits do.
bool booContenidoNumN(const std::u32string& t) {
    return t.size() >= 2 && (t[0] == U'N' || t[0] == U'+' || t[0] == U'-' || t[0] == U' ' || vb::isDigit(t[0])) &&
           soloDigitos(t, 1);
}

// Digits, with the point at position L - 3 (1-based) and, when signed, a sign first.
bool booContenidoDecimal(const std::u32string& t, bool p_booConSigno) {
    // "+00012.500" has 10 characters, so the point is expected at position 7, which leaves three
    // decimals after it.
    long l = static_cast<long>(t.size());
    for (long i = 1; i <= l; ++i) {
        char32_t c = t[static_cast<size_t>(i - 1)];
        if (p_booConSigno && i == 1) {
            if (c != U'+' && c != U'-') return false;
        } else if (i == l - 3) {
            if (c != U'.') return false;
        } else if (!vb::isDigit(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void ClsCampo::AgregarNota(clsInformeErrores* p_objInforme, int32_t p_lngFila, const std::string& p_strValor,
                           int32_t p_lngError, const std::string& p_strDescripcion) {
    // The report is optional: without one, the problems still reach the caller through the error
    // collection.
    if (p_objInforme) p_objInforme->AgregarNota(*this, p_lngFila, p_strValor, p_lngError, p_strDescripcion, "@");
}

// Checks the value, the marks and the content of one field. Each check is a step of its own, so
// one call can report several problems; a missing value, for example, also fails on its opening
// mark if the type has one. The notes carry 1 for missing data, 2 for wrong content and 3 for
// wrong marks.
bool ClsCampo::booVerificarRegistro(const std::string& p_strRegistro, int32_t p_lngFila, vb::Collection& p_Errores,
                                    clsInformeErrores* p_objInforme, bool p_booValidarNum) {
    const char* titulo = "Verificar Registro_Campo";
    platform::TrapSteps paso(titulo);
    const std::string& nombre = m_strNombreCampo;
    int16_t fila = static_cast<int16_t>(p_lngFila);
    std::string texto, posicion, interior;
    paso([&] { texto = strExtraerValor(p_strRegistro, fila); });
    paso([&] { posicion = std::to_string(lngPosicionInicial(p_lngFila)); });
    paso([&] {
        if (booCampoConValor(texto)) return;
        p_Errores.Add("El campo " + nombre + "es obligatorio. No tiene valor.");
        paso.fail();
        AgregarNota(p_objInforme, p_lngFila, texto, 1, "Falta dato obligatorio");
    });
    std::string inicial = strMarcaInicial(), final_ = strMarcaFinal();
    std::string prefijo, sufijo;
    paso([&] {
        long li = vb::Len(inicial), lf = vb::Len(final_);
        // Splits the field into opening mark, value and closing mark: "*@+00042#" with width 5
        // gives "*@+", "00042" and "#".
        prefijo = vb::Left(texto, li);
        sufijo = lf > 0 ? vb::Right(texto, lf) : std::string();
        interior = m_intLongCampo > 0 ? vb::Mid(texto, li + 1, m_intLongCampo) : std::string();
    });
    paso([&] {
        if (prefijo == inicial) return;
        p_Errores.Add("El prefijo de campo no es correcto " + nombre + " " + posicion);
        paso.fail();
        AgregarNota(p_objInforme, p_lngFila, interior, 3, "El prefijo del campo no es correcto");
    });
    paso([&] {
        if (sufijo == final_) return;
        p_Errores.Add("El sufijo de campo no es correcto " + nombre + " " + posicion);
        paso.fail();
        AgregarNota(p_objInforme, p_lngFila, interior, 3, "El sufijo del campo no es correcto");
    });
    paso([&] {
        std::string clase = strTipoFormateo();
        // Turned into whole characters, so the positions tested are those of the record and not of
        // its bytes.
        std::u32string t = vb::toU32(interior);
        bool valido = true;
        std::string mensaje, nota;
        // Amounts in hundredths or thousandths ("FTO_CENT...") and texts get no content test.
        if (clase == "FTO_NUM") {
            // A plain "NUM" is tested on request alone. The marked types "NE+", "NNE+" and "INE+"
            // share this class and are tested in any case.
            if (m_strTipoCampo == "NUM" && !p_booValidarNum) return;
            valido = soloDigitos(t, 0);
            mensaje = "Contenido Alfanumerico en un Campo numérico ";
            nota = "Contenido incorrecto en campo numérico";
        } else if (clase == "FTO_NUM+-") {
            valido = booContenidoConSigno(t);
            mensaje = "Contenido Erroneo en un Campo numérico con signo";
            nota = "Contenido incorrecto en campo numérico con signo";
        } else if (clase == "FTO_NUMN") {
            valido = booContenidoNumN(t);
            mensaje = "Contenido Erroneo en un Campo numérico con signo";
            nota = "Contenido incorrecto en campo numérico con signo";
        } else if (clase == "FTO_DEC3" || clase == "FTO_DEC3+") {
            // One test serves both forms; the flag says whether the first place must hold a sign.
            valido = booContenidoDecimal(t, clase == "FTO_DEC3");
            mensaje = "Contenido Erroneo en un Campo numérico con 3 decimales";
            nota = clase == "FTO_DEC3" ? "Contenido incorrecto en campo numérico con 3 decimales"
                                       : "Contenido incorrecto en campo numérico con 3 decimales sin signo";
        }
        if (valido) return;
        p_Errores.Add(mensaje + nombre + " " + posicion);
        paso.fail();
        AgregarNota(p_objInforme, p_lngFila, interior, 2, nota);
    });
    return paso.ok();
}

// Splits the viewer type at its commas and adds each attribute under itself as key. An attribute
// counts when a comma closes it, so "FILLER,OCULTO," gives two; empty ones are passed over.
bool ClsCampo::ObtenerAtributosTipoVisor(vb::Collection& p_colAtributos) const {
    bool ok = true;
    std::string texto = vb::trimKey(m_strTipoVisor);
    long p;
    while ((p = vb::InStr(texto, ",")) > 0) {
        std::string atributo = vb::Trim(vb::Left(texto, p - 1));
        if (!atributo.empty()) {
            std::string descripcion;
            // Trapped one by one: an attribute that can't be added shows a box and makes the
            // result false, and the rest are still read.
            if (!trapQuiet([&] { p_colAtributos.Add(atributo, atributo); }, descripcion)) {
                MsgBox(descripcion + vb::vbCrLf + m_strNombreCampo + "(" + m_strTipoVisor + "|" + atributo + ")",
                       Buttons::OK, Icon::Information, "Obtener Atributos Tipo Visor");
                ok = false;
            }
        }
        // Drops the attribute and its comma, so the text gets shorter on each turn and the loop
        // ends.
        texto = vb::Trim(vb::Mid(texto, p + 1));
    }
    return ok;
}

// A field can be imported unless an attribute marks it as filler or hidden. If the attributes
// can't all be read, the answer is false, as the missing one might be the one that forbids it.
bool ClsCampo::booImportable() const {
    bool importable = false;
    trapShow("booImportable", [&] {
        vb::Collection atributos = vb::Collection::New();
        if (!ObtenerAtributosTipoVisor(atributos)) return;
        importable = !booTieneAtributo(atributos, "FILLER") && !booTieneAtributo(atributos, "OCULTO") &&
                     !booTieneAtributo(atributos, "IMPORTACION_OCULTO");
    });
    return importable;
}

bool ClsCampo::booTieneAtributo(const vb::Collection& p_colAtributos, const std::string& p_strAtributo) {
    return !p_colAtributos.isNothing() && p_colAtributos.Exists(p_strAtributo);
}

// ---- Descriptions ---------------------------------------------------------------------------

void ClsCampo::PropiedadesGrid(vb::Collection& p_Lista) const {
    // One line with tabs between the columns, whose order the grid has to share. A counter of 0,
    // which means none, appears as "-".
    trapShow("Propiedades Grid", [&] {
        std::string t = "\t";
        p_Lista.Add((m_lngContador == 0 ? std::string("-") : std::to_string(m_lngContador)) + t + m_strNombreCampo + t +
                    m_strTipoCampo + t + std::to_string(m_intLongCampo) + t + m_strCampoCiego + t +
                    (m_booDefineTipo ? "S" : " ") + t + m_strCampoDescripcion + t + (m_booObligatorio ? "S" : " ") + t +
                    m_strObjeto + t + m_strPropiedad + t + m_strTipoVisor);
    });
}

// Empties the collection and fills it with the type codes. They are the same fifteen that
// CompilarTipo knows, so a new type has to be added in both places.
void ClsCampo::ObtenerListaTipos(vb::Collection& p_Datos) const {
    trapQuiet([&] {
        while (p_Datos.Count() > 0) p_Datos.Remove(1L);
        for (const char* tipo : {"TXT", "NUM", "NUM+-", "DEC3+-", "DEC3", "INE+", "NE+", "NNE+", "NE+-", "NNE+-",
                                 "CENT+-", "CENT", "CENT3+-", "CENT3", "NUMN"})
            p_Datos.Add(std::string(tipo));
    });
}

std::string ClsCampo::strResumenPropiedades() const {
    using ModFunction::strColumnaTexto;
    std::string linea;
    // The line is assigned once all its columns are built, so an error gives the empty text after
    // a box and not half a line.
    trapShow("Resumen Propiedades", [&] {
        std::string contador = std::to_string(m_lngContador);
        linea = strColumnaTexto(3, contador, true) + strColumnaTexto(18, m_strNombreCampo, true) +
                strColumnaTexto(1, m_strTipoCampo, true) + " " +
                strColumnaTexto(2, std::to_string(m_intLongCampo), true) + strColumnaTexto(3, contador, true) +
                strColumnaTexto(6, m_strCampoCiego, true) + strColumnaTexto(32, m_strCampoDescripcion, true) +
                strColumnaTexto(15, m_strObjeto, true) + strColumnaTexto(18, m_strPropiedad, true);
    });
    return linea;
}

// Adds twelve items without keys, so the reader has to know them by position and their order must
// stay. Each has its own quiet trap, so one that fails does not stop the rest. The returned text
// is empty in every case.
std::string ClsCampo::ObtenerDatosCampo(int16_t p_intNumCampo, int16_t p_intFila, vb::Collection& p_Datos) const {
    int32_t inicio = 0;
    trapQuiet([&] { inicio = lngPosicionInicial(p_intFila); });
    trapQuiet([&] { p_Datos.Add(int32_t{p_intNumCampo}); });
    trapQuiet([&] { p_Datos.Add(inicio); });
    // The last character of the field, marks included: start 11 and length 9 give 19.
    trapQuiet([&] { p_Datos.Add(inicio + lngLongRealCampo() - 1); });
    trapQuiet([&] { p_Datos.Add(int32_t{m_intLongCampo}); });
    trapQuiet([&] { p_Datos.Add(m_strTipoCampo); });
    trapQuiet([&] { p_Datos.Add(strValorDefecto()); });
    trapQuiet([&] { p_Datos.Add(m_strNombreCampo); });
    trapQuiet([&] { p_Datos.Add(m_strCampoDescripcion); });
    trapQuiet([&] { p_Datos.Add(m_booObligatorio); });
    trapQuiet([&] { p_Datos.Add(m_booDefineTipo); });
    trapQuiet([&] { p_Datos.Add(int32_t{m_intLongCampo}); });
    trapQuiet([&] { p_Datos.Add(m_strTipoVisor); });
    return {};
}

// One report line for the field: number, first and last position, width, counter, type, default
// value and name. An error gives the empty text without a box.
std::string ClsCampo::strLineaInforme(int16_t p_intNumCampo, int16_t p_intFila) const {
    using ModFunction::strColumnaNumero;
    using ModFunction::strColumnaTexto;
    std::string linea;
    trapQuiet([&] {
        int32_t inicio = lngPosicionInicial(p_intFila);
        linea = strColumnaNumero(p_intNumCampo, 5) + " " + strColumnaNumero(inicio, 5) + " " +
                strColumnaNumero(inicio + lngLongRealCampo() - 1, 5) + " " + strColumnaNumero(m_intLongCampo, 5) + " " +
                strColumnaNumero(m_lngContador, 5) + " " + strColumnaTexto(5, m_strTipoCampo, true) +
                strColumnaTexto(10, strValorDefecto(), true) + strColumnaTexto(40, m_strNombreCampo, true);
    });
    return linea;
}

// Adds the line even when it is empty, so a field that could not be described still takes its
// place in the report.
void ClsCampo::ObtenerInforme(int16_t p_intFila, vb::Collection& p_Datos, int16_t p_intNumCampo) const {
    trapShow("Obtener Informe", [&] { p_Datos.Add(strLineaInforme(p_intNumCampo, p_intFila)); });
}

}  // namespace files
