/*
 * Moves values between the controls of a form and the object instances for the binding rows of one
 * screen. The public transfer members only choose a direction and hand over to Transferencia,
 * which walks Controles in row order. For each row it reads the binding, settles length and
 * decimals from the row's format or from the objects manager, finds the control when the direction
 * involves a form, and then carries out the direction. A row that fails turns the answer False but
 * does not stop the later rows, so a False answer can still leave other rows transferred.
 * booObtenerControl stands apart: it looks up a single row by its key instead of walking them all.
 */
#include "screens/clsInterfazPantalla.h"

#include "common/B_Controles.h"
#include "common/FCC.h"
#include "common/FuncionesBasicas.h"
#include "objects/clsgestorObjetos.h"
#include "platform/ErrorTrap.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "screens/clsFormato.h"
#include "screens/clsGestorPantallas.h"

namespace screens {

namespace {

// The number with which a text begins, as a whole number (an empty text counts 0).
int32_t entero(const vb::Variant& v) { return vb::CLng(vb::Variant(vb::Val(vb::CStr(v)))); }

}  // namespace

std::string clsInterfazPantalla::strMEM_GRID(const vb::Collection& p_Valores,
                                             objects::clsgestorObjetos& p_GestorObjetos, clsGestorPantallas*,
                                             const std::string& p_strIdioma) {
    // The answer of the transfer is dropped here: the caller gets only the text, and a failure is
    // seen only in the message shown.
    std::string fila;
    Transferencia(nullptr, p_Valores, p_GestorObjetos, Direccion::Rejilla, fila, p_strIdioma, nullptr);
    return fila;
}

void clsInterfazPantalla::MEM_LIST(const vb::Collection& p_Valores, objects::clsgestorObjetos& p_GestorObjetos,
                                   clsGestorPantallas*, const std::string& p_strIdioma,
                                   vb::Collection& p_colValoresListado) {
    // Transferencia needs a string to clear, but the Listado direction writes nothing to it; the
    // results go through the pointer to p_colValoresListado.
    std::string fila;
    Transferencia(nullptr, p_Valores, p_GestorObjetos, Direccion::Listado, fila, p_strIdioma, &p_colValoresListado);
}

bool clsInterfazPantalla::booPAN_INI(const std::shared_ptr<platform::Form>& p_Form,
                                     objects::clsgestorObjetos& p_GestorObjetos, const std::string& p_strIdioma) {
    std::string fila;
    // Preparing reads no instance values, so an empty collection is enough.
    return Transferencia(p_Form, vb::Collection::New(), p_GestorObjetos, Direccion::Preparar, fila, p_strIdioma,
                         nullptr);
}

bool clsInterfazPantalla::booMEM_PAN(const std::shared_ptr<platform::Form>& p_Form, const vb::Collection& p_Valores,
                                     objects::clsgestorObjetos& p_GestorObjetos, const std::string& p_strIdioma) {
    std::string fila;
    return Transferencia(p_Form, p_Valores, p_GestorObjetos, Direccion::MemoriaPantalla, fila, p_strIdioma, nullptr);
}

bool clsInterfazPantalla::booPAN_MEM(const std::shared_ptr<platform::Form>& p_Form, const vb::Collection& p_Valores,
                                     objects::clsgestorObjetos& p_GestorObjetos, const std::string& p_strIdioma) {
    std::string fila;
    return Transferencia(p_Form, p_Valores, p_GestorObjetos, Direccion::PantallaMemoria, fila, p_strIdioma, nullptr);
}

bool clsInterfazPantalla::booObtenerControl(const std::shared_ptr<platform::Form>& p_Form,
                                            const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                            platform::ControlRef& p_Control) {
    bool ok = false;
    // Cleared first because the key lookup may raise before any control is assigned; the caller
    // then finds null and not the control of an earlier call.
    p_Control = nullptr;
    platform::trapShow("Obtener Control", [&] {
        // The lookup goes by the composite key of object and property, so Controles must have been
        // filled with keys made by the same strClaveCampoInterfaz.
        vb::Collection fila = Controles.Sub(clsGestorPantallas::strClaveCampoInterfaz(p_strObjeto, p_strPropiedad));
        ok = B_Controles::booAsignarControl(p_Form, vb::CStr(fila.Item(4)), entero(fila.Item(5)),
                                            vb::CStr(fila.Item(6)), p_Control);
    });
    if (!ok) p_Control = nullptr;
    return ok;
}

bool clsInterfazPantalla::Transferencia(const std::shared_ptr<platform::Form>& p_Form, const vb::Collection& p_Valores,
                                        objects::clsgestorObjetos& p_GestorObjetos, Direccion p_Direccion,
                                        std::string& p_strFila, const std::string& p_strIdioma,
                                        vb::Collection* p_Lista) {
    bool ok = true;
    bool primero = true;
    p_strFila.clear();
    for (long i = 1; i <= Controles.Count(); ++i) {
        // saltar lasts for one row, while ok lasts for the whole transfer. With three rows of
        // which the second fails, rows 1 and 3 are still carried out and the answer is False.
        bool saltar = false;
        // A failed step is shown, marks the transfer failed and skips what is left of the row.
        auto paso = [&](auto&& f) {
            if (!platform::trapShow("Transferencia", f)) {
                ok = false;
                saltar = true;
            }
        };
        // Declared outside the step because the lambdas further down the row use them too.
        std::string control, objeto, propiedad, tipo, formato, alineacion;
        int32_t indice = 0;
        paso([&] {
            vb::Collection fila = Controles.Sub(i);
            objeto = vb::CStr(fila.Item(2));
            propiedad = vb::CStr(fila.Item(3));
            control = vb::CStr(fila.Item(4));
            indice = entero(fila.Item(5));
            tipo = vb::CStr(fila.Item(6));
            formato = vb::CStr(fila.Item(7));
            alineacion = vb::CStr(fila.Item(8));
        });

        // A fresh format for each row, so nothing set by the previous row's format carries over.
        clsFormato fto;
        if (!saltar)
            paso([&] {
                // Asked for even when the row names a format, since it is both the fallback length
                // and the digit limit of numeric formats.
                int32_t longitudPropiedad = p_GestorObjetos.lngNumero(objeto, propiedad);
                if (!formato.empty()) {
                    // Only rows that name a format need the manager. Raised inside the step, so a
                    // missing manager is shown and fails this row, not the rows without a format.
                    if (!GestorPantallas) vb::raise(vb::errObjectNotSet);
                    GestorPantallas->CopiarFormato(formato, fto);
                    // Zero decimals in the format count as not given and the property decides.
                    // This has to come before the length, which depends on whether there are
                    // decimals.
                    if (fto.lngDecimales == 0) fto.lngDecimales = p_GestorObjetos.intDecimales(objeto, propiedad);
                    if (fto.lngLongitud == 0) {
                        fto.lngLongitud = longitudPropiedad;
                        // Room for the decimal mark of a number with decimals.
                        if (fto.strFormatoGenerico == "NUMERO" && fto.lngDecimales > 0) ++fto.lngLongitud;
                    }
                    // The digit limit leaves out the decimal mark: a NUMERO property of length 8
                    // with 2 decimals, under a format without length, gets lngLongitud 9 but a
                    // limit of 8 digits. Other generic formats get 0.
                    bool numerico = fto.strFormatoGenerico == "NUMERO" || fto.strFormatoGenerico == "IMPORTE";
                    fto.lngNumeroMaximoDigitos = numerico ? longitudPropiedad : 0;
                } else {
                    fto.lngLongitud = longitudPropiedad;
                    fto.lngDecimales = p_GestorObjetos.intDecimales(objeto, propiedad);
                }
            });

        platform::ControlRef ctl;
        // Grid and listing run with a null form, so no control may be looked for and ctl stays
        // null; the cases that dereference it are those that pass through here.
        if (!saltar && p_Direccion != Direccion::Rejilla && p_Direccion != Direccion::Listado)
            paso([&] {
                // A False answer raises nothing, so the flags that paso would set after an error
                // are set by hand.
                if (!B_Controles::booAsignarControl(p_Form, control, indice, tipo, ctl)) {
                    ok = false;
                    saltar = true;
                }
            });
        if (saltar) continue;

        // Shared by the three directions that produce screen text. When the instance or property
        // cannot be read, paso sets saltar and the text is made from a default Variant.
        auto textoPantalla = [&] {
            vb::Variant valor;
            paso([&] { valor = p_Valores.Sub(objeto).Item(propiedad); });
            return FCC::strMEM_PAN(valor, fto.lngLongitud, fto.lngDecimales, fto.booMostrarCero,
                                   fto.strFormatoGenerico == "CODIGO", fto.booSeparadoresMiles, fto.strFormatoGenerico,
                                   fto.booCerosIZQ, fto.booCerosDER ? 1 : 0);
        };
        switch (p_Direccion) {
        case Direccion::Preparar:
            paso([&] {
                std::string descripcion = p_GestorObjetos.strDescripcion(objeto, propiedad, p_strIdioma);
                B_Controles::InicializarControl(
                    *ctl, tipo, alineacion, fto.strFormatoGenerico, fto.booSigno, fto.booMayusculas, fto.lngLongitud,
                    descripcion, fto.lngDecimales, fto.lngNumeroMaximoDigitos, fto.booCualquierCaracter,
                    fto.booAlfabeticos, fto.booDigitos, fto.booEspacios, fto.strOtrosCaracteres, fto.strProhibidos);
            });
            break;
        case Direccion::MemoriaPantalla: {
            std::string texto = textoPantalla();
            // After a failed read the control keeps what it showed, instead of receiving the text
            // of a default value.
            if (!saltar) paso([&] { B_Controles::AsignarValorControl(*ctl, tipo, texto); });
            break;
        }
        case Direccion::PantallaMemoria:
            paso([&] {
                std::string texto;
                B_Controles::RecuperarValorControl(*ctl, tipo, texto);
                FuncionesBasicas::booConvertir_Cadena_HOST_Pantalla(texto);
                // The memory type of the property decides what the typed text becomes; length,
                // decimals and sign come from the format settled above.
                vb::Variant valor =
                    FCC::varPAN_MEM(texto, p_GestorObjetos.strTipoMemoria(objeto, propiedad), fto.lngLongitud,
                                    fto.lngDecimales, fto.strFormatoGenerico, fto.booPuntoComa, fto.booSigno ? -1 : 0);
                vb::Collection instancia = p_Valores.Sub(objeto);
                if (instancia.isNothing()) vb::raise(vb::errObjectNotSet);
                // A refused value makes the answer False without raising, and the remaining rows
                // are still taken from the screen.
                if (!p_GestorObjetos.AsignarValor(objeto, propiedad, valor, instancia)) ok = false;
            });
            break;
        case Direccion::Rejilla: {
            std::string texto = textoPantalla();
            // The flag, not an empty p_strFila, tells the first column: texts "" and "A" must give
            // "\tA", whereas a test for emptiness would lose the tab and move "A" into the first
            // column.
            p_strFila += primero ? texto : "\t" + texto;
            primero = false;
            break;
        }
        case Direccion::Listado: {
            std::string texto = textoPantalla();
            if (p_Lista) p_Lista->Add(texto);
            break;
        }
        }
    }
    return ok;
}

}  // namespace screens
