/*
 * Turns an attached document's stored values into the keyed collections the print engine takes,
 * one entry of "DATOS" and "TOTALES" per list. A normal page wraps its long text with
 * TextoAColeccion, keeps the lines that fit and leaves the rest in the caller's
 * p_colListadosAnexos, where an annex page's lines are then found. The object keeps nothing
 * between calls, so normal pages have to run before the annex pages that print their overflow.
 * booDefinicionesCorrectas tests beforehand the widths and line counts that this splitting divides
 * and cuts by.
 */
#include "attached/clsImpresion.h"

#include <memory>

#include "attached/VARGLOBAL.h"
#include "common/FuncionesBasicas.h"
#include "filing/VentanasPresentacion.h"
#include "messages/clsGestorMensajes.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/SuiteTitle.h"
#include "platform/Texts.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/clsCampoImpresion.h"
#include "printx/clsListaImpresion.h"
#include "printx/clsPaginaImpresion.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace attached {

namespace {

// The same key finds a field's text in p_colMAC and names its column in every printed line:
// counter 7 gives "K_7" in both places.
std::string clave(int32_t p_lngContador) { return "K_" + std::to_string(p_lngContador); }

// The vector shares ownership of the objects, so each stays alive while a caller walks it.
template <class T>
std::vector<std::shared_ptr<T>> objetos(const vb::Collection& p_col) {
    std::vector<std::shared_ptr<T>> r;
    for (const auto& e : p_col) r.push_back(e.value.as<T>());
    return r;
}

// A printed line is a collection with a single text, stored under the key of its detail field.
vb::Collection linea(const std::string& p_strClave, const std::string& p_strTexto) {
    vb::Collection c = vb::Collection::New();
    c.Add(vb::Variant(p_strTexto), p_strClave);
    return c;
}

}  // namespace

void clsImpresion::ImprimirPaginaAnexo(printx::ClsProcesadorImpresion& p_objProcImp,
                                       printx::clsPaginaImpresion& p_objPagAnexo, vb::Collection& p_colMAC,
                                       vb::Collection& p_colDetalles) {
    platform::trapShow("Imprimir Página Anexo", [&] {
        vb::Collection entrada = vb::Collection::New();
        entrada.Add(p_colDetalles, "DATOS");
        entrada.Add(vb::Collection::New(), "TOTALES");
        vb::Collection listas = vb::Collection::New();
        // The lines go to the first list; the page's other lists print empty rather than missing.
        for (const auto& e : p_objPagAnexo.colListas()) {
            const std::string id = e.value.as<printx::clsListaImpresion>()->strID_Lista();
            // The count is zero only on the first pass, since each pass adds one entry; that picks
            // the first list without a separate flag.
            if (listas.Count() == 0) {
                listas.Add(entrada, id);
                continue;
            }
            vb::Collection vacia = vb::Collection::New();
            vacia.Add(vb::Collection::New(), "DATOS");
            vacia.Add(vb::Collection::New(), "TOTALES");
            listas.Add(vacia, id);
        }
        bool impresa = false;
        p_objProcImp.booImprimirPagina_y_Anexos(p_objPagAnexo.strCodigo(), p_colMAC, listas, false, impresa);
    });
}

// Each step of a list runs in its own trap: a failed step is shown, the following steps work with
// what was gathered so far, and the page is still sent to the engine at the end. That is why the
// working values are declared outside the traps.
void clsImpresion::ImprimirPaginaNormal(printx::ClsProcesadorImpresion& p_objProcImp,
                                        printx::clsPaginaImpresion& p_objPagina, vb::Collection& p_colMAC,
                                        const std::string& p_strTitulo, vb::Collection& p_colListadosAnexos) {
    const char* const titulo = "Imprimir página normal";
    vb::Collection listas = vb::Collection::New();
    std::vector<std::shared_ptr<printx::clsListaImpresion>> definiciones;
    // If the lists cannot be read, the vector stays empty and the page prints without list input.
    platform::trapShow(titulo, [&] { definiciones = objetos<printx::clsListaImpresion>(p_objPagina.colListas()); });
    for (const auto& lista : definiciones) {
        // Each list starts from cleared values, so a list never prints another's text or totals.
        std::string claveDetalle, texto, total1, total2;
        int32_t ancho = 0;
        bool hayTotales = false;
        int16_t hojas = 0;
        vb::Collection datos = vb::Collection::New(), exceso = vb::Collection::New(), totales = vb::Collection::New();
        platform::trapShow(titulo, [&] {
            for (const auto& campo : objetos<printx::clsCampoImpresion>(lista->colCampos())) {
                // The "DETALLE" field gives the key, width and text of the lines. Any other field
                // is a total: the first one met takes total1, a later one total2.
                if (campo->strLST_Tipo() == "DETALLE") {
                    claveDetalle = clave(campo->lngContador());
                    ancho = campo->lngLongitud();
                    // A key missing from p_colMAC reads as empty text, so the list then has no
                    // lines and its totals print blank.
                    texto = p_colMAC.Exists(claveDetalle) ? vb::CStr(p_colMAC.Item(claveDetalle)) : std::string();
                } else {
                    hayTotales = true;
                    if (vb::Trim(total1).empty())
                        total1 = clave(campo->lngContador());
                    else
                        total2 = clave(campo->lngContador());
                }
            }
        });
        platform::trapShow(titulo, [&] {
            // Leaving here keeps datos and exceso empty and hojas at 0.
            if (vb::Trim(texto).empty()) return;
            vb::Collection lineas = vb::Collection::New();
            TextoAColeccion(lineas, texto, ancho);
            long j = 0;
            for (const auto& e : lineas) {
                ++j;
                (j <= lista->lngLineas() ? datos : exceso).Add(linea(claveDetalle, vb::CStr(e.value)));
            }
            // Only the overflow counts towards the sheets: 15 lines at 10 a sheet need 2. The line
            // count fits 16 bits because TextoAColeccion stops at 32767 lines.
            if (hayTotales)
                hojas = intCalcularHojas(static_cast<int16_t>(exceso.Count()),
                                         static_cast<int16_t>(lista->lngAdi_NumLineas()));
        });
        platform::trapShow(titulo, [&] {
            if (exceso.Count() == 0) return;
            // One collection per annex page, whichever page or list fills it.
            const std::string anexo = lista->strID_PaginaAnexo();
            if (!p_colListadosAnexos.Exists(anexo)) p_colListadosAnexos.Add(vb::Collection::New(), anexo);
            vb::Collection::from(p_colListadosAnexos.Item(anexo)).Add(exceso, lista->strID_Lista());
        });
        platform::trapShow(titulo, [&] {
            if (!hayTotales) return;
            // A list without overflow prints an empty total instead of "0"; both total fields
            // carry the same number.
            const std::string valor = hojas == 0 ? std::string() : std::to_string(hojas);
            totales.Add(vb::Variant(valor), total1);
            if (!vb::Trim(total2).empty()) totales.Add(vb::Variant(valor), total2);
        });
        platform::trapShow(titulo, [&] {
            vb::Collection entrada = vb::Collection::New();
            entrada.Add(totales, "TOTALES");
            entrada.Add(datos, "DATOS");
            listas.Add(entrada, lista->strID_Lista());
        });
    }
    platform::trapShow(titulo, [&] {
        bool siempre = false, impresa = true;
        p_objProcImp.ImprimirPagina(p_colMAC, p_objPagina.strCodigo(), p_strTitulo, siempre, listas, impresa);
    });
}

bool clsImpresion::booRecuperarDatosImpresion(const std::string& p_strIdioma, std::string& p_strLoc,
                                              std::string& p_strFecha, std::string& p_strImpresora, int16_t& p_intCop) {
    const char* const titulo = "Recuperar Datos impresión";
    return platform::trapShowOr(titulo, false, [&] {
        auto ventanas = filing::ventanasPresentacion();
        // Without registered presentation windows a plain ParametrosImpresion stands in, so the
        // code below has an object to fill either way.
        std::shared_ptr<filing::ParametrosImpresion> ventana =
            ventanas ? ventanas->NuevaImpresora() : std::make_shared<filing::ParametrosImpresion>();
        ventana->strIdioma = p_strIdioma;
        ventana->booAdministracion = false;
        ventana->booHabilPrevisualizacion = false;
        ventana->booReglaIdiomaE = true;
        // The language is captured by copy, so the function stays valid even if the window keeps
        // it beyond this call.
        ventana->fnTextoMensaje = [p_strIdioma](int32_t p_lngCodigo) {
            return VARGLOBAL::GestorMensajes().strMensaje("PAN", p_lngCodigo, p_strIdioma);
        };
        ventana->Mostrar();
        if (!ventana->booAceptarPulsado) return false;
        // Each value has its own trap: one that cannot be read keeps what the caller passed in,
        // the others are still set, and the result remains true.
        platform::trapShow(titulo, [&] { p_strLoc = ventana->strValorParametro("LOC"); });
        platform::trapShow(titulo, [&] { p_strFecha = ventana->strValorParametro("FEC"); });
        platform::trapShow(titulo, [&] { p_strImpresora = ventana->strValorParametro("IMP"); });
        platform::trapShow(titulo, [&] { p_intCop = vb::CInt(vb::Variant(ventana->strValorParametro("INT"))); });
        return true;
    });
}

// The remainder adds one sheet: 25 lines at 10 a sheet give 2 + 1 = 3, and 20 lines give 2. The
// guard also keeps a zero divisor out.
int16_t clsImpresion::intCalcularHojas(int16_t p_intLineas, int16_t p_intLineasHoja) {
    if (p_intLineas <= 0 || p_intLineasHoja <= 0) return 0;
    return static_cast<int16_t>(p_intLineas / p_intLineasHoja + (p_intLineas % p_intLineasHoja > 0 ? 1 : 0));
}

// Works on UTF-32 so that the width counts characters and not bytes; an accented letter stored as
// one code point takes one place. Each turn of the loop consumes at least one character, so it
// ends for any width from 1 up.
void clsImpresion::TextoAColeccion(vb::Collection& p_colLineas, const std::string& p_strTexto, int32_t p_lngAncho) {
    platform::trapShow("Texto a colección", [&] {
        if (p_lngAncho < 1) return;
        // Every line break becomes one CR: CR LF, a lone CR and a lone LF alike.
        std::u32string r;
        const std::u32string texto = vb::toU32(p_strTexto);
        for (size_t i = 0; i < texto.size(); ++i) {
            // The CR of a CR LF pair is dropped and its LF becomes the CR, so "A", CR, LF, "B"
            // yields one break and not two.
            if (texto[i] == U'\r' && i + 1 < texto.size() && texto[i + 1] == U'\n') continue;
            r.push_back(texto[i] == U'\n' ? U'\r' : texto[i]);
        }
        // A closing CR lets the last line end through the same branch as the others.
        if (r.empty() || r.back() != U'\r') r.push_back(U'\r');
        const size_t w = static_cast<size_t>(p_lngAncho);
        size_t inicio = 0;
        // At most 32767 lines, as the line numbers of the print run allow.
        while (inicio < r.size() && p_colLineas.Count() < 32767) {
            std::u32string_view resto(r.data() + inicio, r.size() - inicio);
            // Blanks after the last break add nothing (an empty line between texts still does).
            std::u32string_view cuerpo = resto;
            if (cuerpo.back() == U'\r') cuerpo.remove_suffix(1);
            // The test looks at the whole rest, not at one line: in "A", CR, CR, "B" the empty
            // middle line is kept because "B" still follows.
            if (cuerpo.find_first_not_of(U' ') == std::u32string::npos) break;
            const std::u32string_view candidato = resto.substr(0, w);
            std::u32string_view linea;
            const size_t cr = candidato.find(U'\r');
            const size_t blanco = candidato.rfind(U' ');
            // A break inside the width wins over a blank, and the CR itself is consumed without
            // being printed.
            if (cr != std::u32string::npos) {
                linea = resto.substr(0, cr);
                inicio += cr + 1;
            } else if (blanco != std::u32string::npos) {
                // The blank stays at the end of the line. "uno dos tres" at width 8 gives "uno dos
                // " and then "tres".
                linea = resto.substr(0, blanco + 1);
                inicio += blanco + 1;
            } else {
                // With neither break nor blank the word is cut: "abcdefgh" at width 5 gives
                // "abcde" and "fgh".
                linea = candidato;
                inicio += candidato.size();
            }
            std::string texto8 = vb::toUtf8(linea);
            // Conversion comes after the cut, so the width is measured on the original characters.
            FuncionesBasicas::booConvertir_Cadena_HOST_Completa(texto8);
            p_colLineas.Add(vb::Variant(texto8));
        }
    });
}

// Stops at the first list that fails, so one box is shown per call. A run-time failure also gives
// false.
bool clsImpresion::booDefinicionesCorrectas(printx::ClsProcesadorImpresion& p_objProcImp) {
    return platform::trapShowOr(platform::kSuiteTitle, false, [&] {
        for (const auto& pagina : objetos<printx::clsPaginaImpresion>(p_objProcImp.colPaginas()))
            for (const auto& lista : objetos<printx::clsListaImpresion>(pagina->colListas())) {
                // A width below 1 would make TextoAColeccion add no lines, and the text would be
                // missing from the page.
                bool sinAncho = false;
                for (const auto& campo : objetos<printx::clsCampoImpresion>(lista->colCampos()))
                    if (campo->strLST_Tipo() == "DETALLE" && campo->lngLongitud() < 1) sinAncho = true;
                // An annex page with no lines per sheet would make intCalcularHojas return 0
                // although there is overflow.
                const bool sinLineas = !lista->strID_PaginaAnexo().empty() && lista->lngAdi_NumLineas() < 1;
                if (!sinAncho && !sinLineas) continue;
                platform::MsgBox(
                    sinLineas
                        ? platform::text(platform::Txt::ListaSinLineasAnexa, lista->strID_Lista(), pagina->strCodigo())
                        : platform::text(platform::Txt::ListaSinAncho, lista->strID_Lista(), pagina->strCodigo()),
                    platform::Buttons::OK, platform::Icon::Information, platform::kSuiteTitle);
                return false;
            }
        return true;
    });
}

}  // namespace attached
