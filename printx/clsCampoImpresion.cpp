/*
 * Holds one printable field of a form: its place, length, alignment and type. booRellenar loads
 * these from a definition row and must have run before printing, since the print methods work from
 * them. A print method gets a value, in most cases from the data under the field's counter, fits
 * it to the length, works out the position and passes it to EnviarValorImpresion, which alone
 * chooses between document file and printer. Failures while printing are trapped here and shown or
 * dropped, so one bad field does not stop the rest of the form.
 */
#include "printx/clsCampoImpresion.h"

#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "printx/B_Impresion.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/Definiciones.h"
#include "printx/SalidaImpresion.h"
#include "printx/clsListaImpresion.h"

namespace printx {

using definiciones::kTab;
using definiciones::lngNumero;
using definiciones::strColumna;
using definiciones::strTU;
using platform::Buttons;
using platform::Icon;

namespace {

// "($" then one or more digits, "$", anything, "$)"; at least seven characters.
bool booValorReferencia(const std::string& v) {
    // "($12$A$)" passes: the "$" after the digits is followed by more than the closing mark. In
    // "($123$)" the "$" after the digits is already the closing one, so it fails.
    if (vb::Len(v) < 7 || vb::Left(v, 2) != "($" || vb::Right(v, 2) != "$)") return false;
    std::string resto = vb::Mid(v, 3);
    size_t i = 0;
    while (i < resto.size() && resto[i] >= '0' && resto[i] <= '9') ++i;
    // The "$" after the digits must come before the closing "$)".
    return i > 0 && i < resto.size() && resto[i] == '$' && i + 2 < resto.size();
}

// The failure being handled, a blank and the field's counter, as the printing members report it.
void MostrarFalloContador(const std::string& p_strDescripcion, const std::string& p_strTitulo, int32_t p_lngContador) {
    platform::MsgBox(p_strDescripcion + " Contador '" + std::to_string(p_lngContador) + "'", Buttons::OK,
                     Icon::Information, p_strTitulo);
}

}  // namespace

bool clsCampoImpresion::booAsignarPropiedades(const vb::Collection& p_colPropiedades, bool p_booSinMensajes,
                                              const std::string& p_strPagina) {
    return booRellenar(p_colPropiedades, p_booSinMensajes, p_strPagina, true);
}

bool clsCampoImpresion::booRellenar(const vb::Collection& p_colPropiedades, bool p_booSinMensajes,
                                    const std::string& p_strPagina, bool p_booConPartidaYLista) {
    // Leaves before a property is touched, so the field keeps its earlier definition.
    if (p_colPropiedades.isNothing()) return false;
    const vb::Collection& fila = p_colPropiedades;
    bool ok = true;
    // Each property is read in a step of its own: one that fails keeps its former value and makes
    // the result false, and the following ones are still read.
    auto paso = [&](auto&& f) {
        bool bien = p_booSinMensajes ? platform::trapQuiet(f) : platform::trapShow("Asignar Propiedades", f);
        // ok is read only after the step has run, so a false set inside the step, as for TIPO, is
        // kept.
        ok = bien && ok;
    };
    paso([&] { m_lngPx = lngNumero(strColumna(fila, "PX")); });
    paso([&] { m_lngPy = lngNumero(strColumna(fila, "PY")); });
    paso([&] { m_lngLongitud = lngNumero(strColumna(fila, "NUM")); });
    paso([&] { m_lngContador = lngNumero(strColumna(fila, "CONTADORPARTIDA")); });
    paso([&] { m_strTag = strTU(strColumna(fila, "TAG")); });
    paso([&] { m_strVital = strTU(strColumna(fila, "VITAL")); });
    if (p_booConPartidaYLista) {
        paso([&] { m_lngPartida_Numero = lngNumero(strColumna(fila, "PARTIDA_NUMERO")); });
        paso([&] { m_strPartida_Tipo = strTU(strColumna(fila, "PARTIDA_TIPO")); });
    }
    paso([&] {
        std::string alineacion = strTU(strColumna(fila, "ALINEACION"));
        // Any other code, an empty one included, means left alignment and does not count as a
        // failure.
        m_strAlineacion = (alineacion == "I" || alineacion == "D" || alineacion == "C") ? alineacion : "I";
    });
    paso([&] {
        std::string tabla = strTU(strColumna(fila, "TABLA"));
        m_booTabla = tabla == "S" || tabla == "X";
    });
    paso([&] {
        // Brings the accepted codes down to the four types that the rest of the class compares
        // with: "%" and "Q" become NUM, "$" becomes IMP.
        std::string tipo = strTU(strColumna(fila, "TIPO"));
        if (tipo == "T" || tipo == "TXT")
            m_strTipo = "TXT";
        else if (tipo == "N" || tipo == "%" || tipo == "Q" || tipo == "NUM")
            m_strTipo = "NUM";
        else if (tipo == "I" || tipo == "$" || tipo == "IMP")
            m_strTipo = "IMP";
        else if (tipo == "B" || tipo == "BMP")
            m_strTipo = "BMP";
        else {
            m_strTipo = "TXT";
            // Shown even when messages are suppressed: the definition itself is wrong.
            platform::MsgBox("Error en el campo TIPO de la tabla de Definición de impresos: Valor incorrecto '" + tipo +
                             "'.");
            ok = false;
        }
    });
    // No column is read for these three, so the texts of a former definition are wiped.
    m_strObjeto.clear();
    m_strPropiedad.clear();
    m_strDescripcion.clear();
    if (p_booConPartidaYLista) {
        paso([&] { m_strLST_ID = strTU(strColumna(fila, "LST_ID")); });
        paso([&] { m_strLST_Tipo = strTU(strColumna(fila, "LST_TIPO")); });
        paso([&] { m_strLST_FtoComun = strTU(strColumna(fila, "LST_FTO_COMUN")); });
    }
    // An empty page keeps the one the field already has.
    if (!p_strPagina.empty()) m_strPagina = p_strPagina;
    return ok;
}

std::string clsCampoImpresion::strValor(const vb::Collection& p_Datos, const ClsProcesadorImpresion* p_objPi) {
    std::string valor, descripcion;
    const bool hecho = platform::trapQuiet(
        [&] {
            // The data are keyed by counter: a field with counter 12 takes its value from "K_12".
            std::string texto = vb::CStr(p_Datos.Item("K_" + std::to_string(m_lngContador)));
            valor = strAjustarValorImpresion(texto, p_objPi);
        },
        descripcion);
    if (!hecho) {
        MostrarFalloContador(descripcion, "Valor Campo", m_lngContador);
        // EnviarValorImpresion sends nothing for an empty text, so after the box the field stays
        // blank on the form.
        valor.clear();
    }
    return valor;
}

std::string clsCampoImpresion::strAjustarValorImpresion(const std::string& p_strValor,
                                                        const ClsProcesadorImpresion* p_objPi) {
    // Set beforehand so that a failure inside the trap returns the value unfitted instead of
    // losing it.
    std::string resultado = p_strValor;
    platform::trapShow("strAjustarValorImpresion", [&] {
        if (m_strTipo == "BMP") return;
        // A reference passes whatever its length, since cutting it would lose the closing mark.
        if (booValorReferencia(p_strValor)) {
            resultado = vb::trimKey(p_strValor);
            return;
        }
        const long largo = vb::Len(p_strValor);
        // In XML generation a value longer than its field goes out whole. This test must stay
        // ahead of the number check, which would show a box for it; shorter values are still
        // aligned below.
        if (p_objPi && p_objPi->booModoGeneracionFicXML() && largo > m_lngLongitud) return;
        std::string valor = p_strValor;
        if (m_strTipo == "IMP" || m_strTipo == "NUM") {
            // Cutting a number to its field drops its leading digits: a wrong amount on the form.
            valor = vb::Trim(p_strValor);
            // Measured after trimming, so blanks around a number do not count. "1234567" in a
            // field of 5 shows the box and comes back whole.
            if (vb::Len(valor) > m_lngLongitud) {
                platform::MsgBox(platform::text(platform::Txt::ContadorNoCabe, valor, m_lngContador, m_lngLongitud),
                                 Buttons::OK, Icon::Information, "strAjustarValorImpresion");
                resultado = valor;
                return;
            }
        }
        // The aligning functions get a 16-bit width, and the test must come before the cast, which
        // would make 40000 negative. The trap shows the overflow and the value goes back unfitted.
        if (m_lngLongitud > 32767) vb::raise(vb::errOverflow);
        auto ancho = static_cast<int16_t>(m_lngLongitud);
        if (m_strAlineacion == "D")
            resultado = B_Impresion::strAlinearDerecha(valor, ancho);
        else if (m_strAlineacion == "C")
            resultado = B_Impresion::strCentrar(valor, ancho);
        else
            resultado = B_Impresion::strAlinearIzquierda(valor, ancho);
    });
    return resultado;
}

void clsCampoImpresion::EnviarValorImpresion(ClsProcesadorImpresion& p_objPi, const std::string& p_strValor,
                                             int32_t p_lngX, int32_t p_lngY, int32_t p_lngLinea,
                                             int32_t p_lngNumBarra) {
    // A failure in either output passes without a box, and the caller is not told that the value
    // was not sent.
    platform::trapIgnore([&] {
        if (vb::Trim(p_strValor).empty()) return;
        switch (p_objPi.lngModoImpresion()) {
        case ClsProcesadorImpresion::kModoFichero:
            if (SalidaDOC* doc = p_objPi.frmProcesadorDOC()) {
                ValorImpresionDOC v;
                v.lngX = p_lngX;
                v.lngY = p_lngY;
                v.strValor = p_strValor;
                v.strTipo = m_strTipo;
                v.strPartida_Contador = std::to_string(m_lngContador);
                // The place in the list goes only into the document record, 0 for a field outside
                // a list; the printer gets just position, type and text.
                v.lngPartida_Secuencia = p_lngLinea;
                v.booPruebas = false;
                v.lngPartida_Numero = m_lngPartida_Numero;
                v.strPartida_Tipo = m_strPartida_Tipo;
                v.strListaMarca = m_booTabla ? "S" : "";
                v.strListaID = m_strLST_ID;
                v.strListaTipo = m_strLST_Tipo;
                v.strListaFtoComun = m_strLST_FtoComun;
                v.booTest = true;
                v.lngNumBarra = p_lngNumBarra;
                v.strTag = m_strTag;
                doc->booImprimirValor(v);
            }
            break;
        case ClsProcesadorImpresion::kModoImpresora:
            if (SalidaImpresora* impresora = p_objPi.objSalidaImpresora())
                impresora->Impresora_ImprimirValor(p_objPi, p_lngX, p_lngY, m_strTipo, p_strValor);
            break;
        default: break;
        }
    });
}

void clsCampoImpresion::ImprimirCampo(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_Datos,
                                      int32_t p_lngNumBarra) {
    std::string descripcion;
    const bool hecho = platform::trapQuiet(
        [&] {
            std::string valor = strValor(p_Datos, &p_objPi);
            EnviarValorImpresion(p_objPi, valor, m_lngPx, m_lngPy, 0, p_lngNumBarra);
        },
        descripcion);
    if (!hecho) MostrarFalloContador(descripcion, "Imprimir Campo", m_lngContador);
}

void clsCampoImpresion::ImprimirCampoListado(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_Datos,
                                             int32_t p_lngFila, int32_t p_lngNumBarra, const int32_t& p_lngSalto) {
    std::string descripcion;
    const bool hecho = platform::trapQuiet(
        [&] {
            // Stays in the field after the call, so the last row printed sets it.
            m_lngSalto = p_lngSalto;
            std::string valor = strValor(p_Datos, &p_objPi);
            // Rows count from 1: with m_lngPy 100 and a step of 20, row 3 goes to 140.
            EnviarValorImpresion(p_objPi, valor, m_lngPx, m_lngPy + (p_lngFila - 1) * m_lngSalto, p_lngFila,
                                 p_lngNumBarra);
        },
        descripcion);
    if (!hecho) MostrarFalloContador(descripcion, "Imprimir Campo", m_lngContador);
}

void clsCampoImpresion::ImprimirCampoListaImpresion(ClsProcesadorImpresion& p_objPi,
                                                    const clsListaImpresion& p_objLista, int32_t p_lngNumSubLista,
                                                    int32_t p_lngNumElemento, const std::string& p_strValor,
                                                    int32_t p_lngNumBarra, const bool& p_booRecuperarValorColeccion,
                                                    const vb::Collection& p_colDatos) {
    platform::trapShow("ImprimirCampoListaImpresion", [&] {
        // Both ways fit the value to the field; with the flag set, p_strValor is not looked at.
        std::string valor = p_booRecuperarValorColeccion ? strValor(p_colDatos, &p_objPi)
                                                         : strAjustarValorImpresion(p_strValor, &p_objPi);
        // Sublist 0 and element 1 stand at the field's own position, and a total moves only with
        // its sublist. With m_lngPy 100, a sublist step of 200 and an element step of 10, sublist
        // 1 has its total at 300 and its element 3 at 320.
        int32_t x = m_lngPx, y = m_lngPy + p_lngNumSubLista * p_objLista.lngSublista_Salto();
        if (m_strLST_Tipo != "TOTAL") {
            x = m_lngPx + (p_lngNumElemento - 1) * p_objLista.lngIncrementoX();
            y = m_lngPy + (p_lngNumElemento - 1) * p_objLista.lngIncrementoY() +
                p_lngNumSubLista * p_objLista.lngSublista_Salto();
        }
        EnviarValorImpresion(p_objPi, valor, x, y, p_lngNumElemento, p_lngNumBarra);
    });
}

void clsCampoImpresion::ImprimirAnexo(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_Datos,
                                      int32_t p_lngNumBarra) {
    platform::trapShow("Imprimir Anexo", [&] {
        // Gives the annex values the column names booRellenar reads. This object thereby takes on
        // the annex's position, length and type, and keeps them after the call.
        vb::Collection fila = vb::Collection::New();
        fila.Add(p_Datos.Item("K_PX"), "PX");
        fila.Add(p_Datos.Item("K_PY"), "PY");
        fila.Add(p_Datos.Item("K_ALIN"), "ALINEACION");
        fila.Add(p_Datos.Item("K_LON"), "NUM");
        fila.Add(p_Datos.Item("K_TIP"), "TIPO");
        fila.Add(vb::Variant("S"), "VITAL");
        fila.Add(vb::Variant("N"), "TABLA");
        // The value comes from "K_VALOR" and not through a counter, so the document record carries
        // counter 0.
        fila.Add(vb::Variant("0"), "CONTADORPARTIDA");
        fila.Add(vb::Variant(std::string()), "TAG");
        // An annex row carries no box and no list: those properties keep their values.
        if (!booRellenar(fila, false, {}, false)) return;
        std::string valor = vb::CStr(p_Datos.Item("K_VALOR"));
        // Aligned directly, so the number box and the reference and XML rules of
        // strAjustarValorImpresion do not apply to an annex.
        if (m_strTipo != "BMP") valor = B_Impresion::Alinear(m_strAlineacion, valor, m_lngLongitud);
        EnviarValorImpresion(p_objPi, valor, m_lngPx, m_lngPy, 0, p_lngNumBarra);
    });
}

void clsCampoImpresion::ImprimirCampoPrueba(ClsProcesadorImpresion& p_objPi) {
    // Takes the same way out as real data, so the test shows the field where it will be printed.
    platform::trapIgnore([&] { EnviarValorImpresion(p_objPi, StrDatoPrueba(), m_lngPx, m_lngPy, 0, 0); });
}

std::string clsCampoImpresion::StrDatoPrueba() {
    std::string dato;
    platform::trapShow("Valor Prueba", [&] {
        // The text has exactly the field's length, to show its extent on the form: counter 12
        // gives "12XXX" in a field of 5, and "X" in a field of 1, where the counter does not fit.
        std::string contador = std::to_string(m_lngContador);
        long largo = vb::Len(contador);
        if (largo == m_lngLongitud)
            dato = contador;
        else if (largo > m_lngLongitud)
            dato = vb::String(m_lngLongitud, "X");
        else
            dato = contador + vb::String(m_lngLongitud - largo, "X");
    });
    return dato;
}

std::string clsCampoImpresion::strPropiedadesGrid() const {
    std::string linea;
    platform::trapIgnore([&] {
        // The order is description, x, y, counter and vital mark, split by tabs; whoever shows the
        // line depends on it. A failure gives an empty line.
        linea = m_strDescripcion + kTab + std::to_string(m_lngPx) + kTab + std::to_string(m_lngPy) + kTab +
                std::to_string(m_lngContador) + kTab + (booVital() ? "S" : "N");
    });
    return linea;
}

}  // namespace printx
