/*
 * Checks a taxpayer and a return held as collections of property values, and writes each failure
 * to the caller's error list as a code with its field and value. booInicializar must come first,
 * because it supplies the object manager and the two object names that the checks use. From the
 * manager come the property lists, the values, and the types, widths and defaults that the rules
 * compare against. The work is cut into trapped steps, so one failing check does not keep the next
 * from running. A false result therefore means either a reported finding or something that could
 * not be read or run.
 */
#include "rules/clsGesVal130.h"

#include "checks/ReglasModulo.h"
#include "checks/clsValBanco.h"
#include "checks/clsValNIF.h"
#include "common/FCC.h"
#include "common/UTL_STR.h"
#include "errors/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/ErrorTrap.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace rules {

namespace {

// Titles handed to the trapping helpers, so a message box shows which check failed. kTituloTopes
// serves both checks on amounts.
constexpr const char* kTituloDeclarante = "booValidarDeclarante";
constexpr const char* kTituloDeclaracion = "booValidarDeclaracion";
constexpr const char* kTituloObligatorios = "Campos obligatorios";
constexpr const char* kTituloTopes = "Topes Importes";
constexpr const char* kTituloPorcentaje = "Validar Porcentaje ";

// The largest amount a property of so many digits holds, two of them decimals: width 5 gives
// 999.99. Widths beyond the money type set no limit of their own.
bool booLimite(int32_t p_lngNumero, vb::Currency& p_curLimite) {
    // Sixteen nines times the factor below still fit in 64 bits; seventeen would overflow. A width
    // of 0 skips the loop and gives a limit of 0, so only an amount of 0 passes.
    if (p_lngNumero >= 17) return false;
    int64_t nueves = 0;
    for (int32_t i = 0; i < p_lngNumero; ++i) nueves = nueves * 10 + 9;
    // The nines count hundredths, and the raw money value has four decimals. Width 5 gives 99999,
    // times 100 is 9999900 raw, which is 999.99.
    p_curLimite = vb::Currency::fromRaw(nueves * (vb::Currency::kScale / 100));
    return true;
}

}  // namespace

// Starts with a manager of its own, so the pointer is set even before booInicializar replaces it.
clsGesVal130::clsGesVal130() : m_GesObj(std::make_shared<objects::clsgestorObjetos>()) {}

// Shares ownership of the caller's manager and copies both names. The names go as they are into
// every later lookup and finding, so they must match objects that the manager has loaded.
bool clsGesVal130::booInicializar(GestorObjetosRef& p_GesObj, const std::string& p_strObjDeclarante,
                                  const std::string& p_strObjDeclaracion) {
    return platform::trapShow("Inicializar Gestor Validaciones", [&] {
        m_GesObj.reset();
        m_GesObj = p_GesObj;
        m_strObjDeclarante = p_strObjDeclarante;
        m_strObjDeclaracion = p_strObjDeclaracion;
    });
}

// The empty text counts as numeric, so a caller that needs a value must test for blank as well.
vb::Variant clsGesVal130::booSoloNumeros(const std::string& p_strCadena) { return vb::hasNoNonDigit(p_strCadena); }

// Gets the raw value from the manager, then converts it inside a trap titled by the caller. On
// failure p_strValor keeps its former content, so callers must look at the result before using it.
bool clsGesVal130::booLeerTexto(const char* p_strTitulo, const std::string& p_strObjeto,
                                const std::string& p_strPropiedad, const vb::Collection& p_colDatos,
                                std::string& p_strValor) {
    vb::Variant v{std::string()};
    if (!vb::existing(m_GesObj).RecuperarValor(p_strObjeto, p_strPropiedad, v, p_colDatos)) return false;
    return platform::trapShow(p_strTitulo, [&] { p_strValor = vb::CStr(v); });
}

// Works as booLeerTexto does, but the variant starts as money and is converted to money. The
// output is written only when both reading and conversion succeed.
bool clsGesVal130::booLeerImporte(const char* p_strTitulo, const std::string& p_strObjeto,
                                  const std::string& p_strPropiedad, const vb::Collection& p_colDatos,
                                  vb::Currency& p_curValor) {
    vb::Variant v{vb::Currency()};
    if (!vb::existing(m_GesObj).RecuperarValor(p_strObjeto, p_strPropiedad, v, p_colDatos)) return false;
    return platform::trapShow(p_strTitulo, [&] { p_curValor = vb::CCur(v); });
}

// Returns a new list on each call. Its order matters: checks that stop at the first finding report
// the earliest property in it.
vb::Collection clsGesVal130::colPropiedades(const std::string& p_strObjeto) {
    vb::Collection lista = vb::Collection::New();
    vb::existing(m_GesObj).ObtenerListaPropiedades(p_strObjeto, lista);
    return lista;
}

void clsGesVal130::AgregarError(errors::clsListaErrores& p_lista, int32_t p_lngCodigo, std::string& p_strObjeto,
                                const std::string& p_strCampo, const std::string& p_strValor) {
    // Local copies keep the caller's field and value unchanged whatever the list does with its
    // arguments. The object name is passed on directly.
    std::string campo = p_strCampo, valor = p_strValor, campoAdicional, valorAdicional, complemento;
    p_lista.booAgregarError(p_lngCodigo, p_strObjeto, 0, campo, campoAdicional, 0, 0, valor, valorAdicional,
                            complemento, vb::Collection(), true);
}

// Runs four steps in order: mandatory properties, identifier, name, bank account. A return inside
// a step leaves only that step, so one call can report several findings, such as 1 and 7 for the
// same empty NIF.
bool clsGesVal130::booValidarDeclarante(vb::Collection& p_colDatos, ListaErroresRef& p_objListaErrores,
                                        int16_t& p_intAppRevision) {
    platform::TrapSteps paso(kTituloDeclarante);
    std::string& objeto = m_strObjDeclarante;

    paso([&] {
        // The list is dereferenced inside the step, here and in the later ones, so a null list
        // fails within the trap and not outside it.
        if (!booCamposObligatorios(objeto, p_colDatos, vb::existing(p_objListaErrores))) paso.fail();
    });

    // Shared between steps: the identifier step sets it and the name step reads it, so their order
    // matters. If the NIF cannot be read it stays false and the name needs three words.
    bool extranjero = false;
    paso([&] {
        auto& lista = vb::existing(p_objListaErrores);
        std::string nif;
        if (!booLeerTexto(kTituloDeclarante, objeto, "NIF", p_colDatos, nif)) {
            paso.fail();
            return;
        }
        if (!booValidarNif(nif, lista, p_intAppRevision, &extranjero)) paso.fail();
    });

    paso([&] {
        auto& lista = vb::existing(p_objListaErrores);
        std::string nombre;
        if (!booLeerTexto(kTituloDeclarante, objeto, "NOMBRE", p_colDatos, nombre)) {
            paso.fail();
            return;
        }
        vb::Collection palabras = vb::Collection::New();
        UTL_STR::DescomponerCadena(nombre, " ", palabras, 0, true, false);
        long n = palabras.Count();
        // Three words at least; two are enough for a foreign person.
        if (n < 2 || (n == 2 && !extranjero)) {
            AgregarError(lista, 3, objeto, "NOMBRE", nombre);
            paso.fail();
        }
    });

    paso([&] {
        auto& lista = vb::existing(p_objListaErrores);
        const char* campos[] = {"ENTIDAD", "SUCURSAL", "DC", "CUENTA"};
        std::string valores[4];
        for (int i = 0; i < 4; ++i) {
            if (!booLeerTexto(kTituloDeclarante, objeto, campos[i], p_colDatos, valores[i])) {
                paso.fail();
                return;
            }
        }
        // The account is optional: four blank parts end the step without a finding. Once one part
        // is filled, the whole account is checked.
        if ((vb::Trim(valores[0]) + vb::Trim(valores[1]) + vb::Trim(valores[2]) + vb::Trim(valores[3])).empty()) return;
        checks::clsValBanco banco;
        banco.strCuenta(valores[3]);
        banco.strDC(valores[2]);
        banco.strEntidad(valores[0]);
        banco.strSucursal(valores[1]);
        if (banco.booValidar()) return;
        // Picks the field to blame: the first one, in the order of campos, that is blank or holds
        // a non-digit. With 1234, 56A8, 06 that is SUCURSAL. When all four are numeric, as with a
        // wrong 07, the blame stays on DC.
        std::string culpable = "DC";
        for (int i = 0; i < 4; ++i) {
            // The blank test is needed because booSoloNumeros accepts the empty text.
            if (!booSoloNumeros(valores[i]).asBool() || vb::Trim(valores[i]).empty()) {
                culpable = campos[i];
                break;
            }
        }
        AgregarError(lista, 9, objeto, culpable, "");
        paso.fail();
    });
    return paso.ok();
}

int32_t clsGesVal130::lngErrorNif(const std::string& p_strNif, int16_t p_intAppRevision, bool* p_booExtranjero) {
    checks::clsValNIF validador;
    validador.intAppRevision(p_intAppRevision);
    validador.strValor(p_strNif);
    // Written before the early return below, so the caller learns that the person is foreign even
    // when the identifier gets error 7. The name rule depends on this.
    if (p_booExtranjero)
        *p_booExtranjero = validador.booPFExtranjeroConNie() || validador.booPFExtranjeroConNieNoResidente() ||
                           validador.booPFExtranjeroSinNie();
    // Correctness is tested before the kind of person, so an identifier that fails both gets 7 and
    // not 8.
    if (!validador.booVal_Correcto()) return 7;
    return validador.booPF() ? 0 : 8;
}

bool clsGesVal130::booValidarNif(const std::string& p_strNif, errors::clsListaErrores& p_lista,
                                 int16_t p_intAppRevision, bool* p_booExtranjero) {
    const int32_t error = lngErrorNif(p_strNif, p_intAppRevision, p_booExtranjero);
    // The finding is filed under the taxpayer object named in booInicializar, whatever the origin
    // of p_strNif.
    if (error != 0) AgregarError(p_lista, error, m_strObjDeclarante, "NIF", p_strNif);
    return error == 0;
}

bool clsGesVal130::booValidarDeclaracion(vb::Collection& p_colDatos, ListaErroresRef& p_objListaErrores) {
    bool resultado = true;
    std::string& objeto = m_strObjDeclaracion;
    using Comprobacion = bool (clsGesVal130::*)(std::string&, const vb::Collection&, errors::clsListaErrores&);
    // Member pointers let the four checks share one trap and one way of counting failures. The
    // order here is the order of findings in the list.
    for (Comprobacion c : {&clsGesVal130::booCamposObligatorios, &clsGesVal130::booValidarTopesImportes,
                           &clsGesVal130::booValidarImportesVacios, &clsGesVal130::booValidarPorcentaje}) {
        // Reset for each check, so a check that raises an error cannot inherit the success of the
        // one before.
        bool correcto = false;
        if (!platform::trapShow(kTituloDeclaracion,
                                [&] { correcto = (this->*c)(objeto, p_colDatos, vb::existing(p_objListaErrores)); }) ||
            !correcto)
            resultado = false;
    }
    return resultado;
}

// Serves both the taxpayer and the return. It stops at the first missing property, so a call adds
// at most one error 1 even if several are missing.
bool clsGesVal130::booCamposObligatorios(std::string& p_strObjeto, const vb::Collection& p_colDatos,
                                         errors::clsListaErrores& p_lista) {
    platform::TrapSteps paso(kTituloObligatorios);
    paso([&] {
        for (const auto& e : colPropiedades(p_strObjeto)) {
            std::string propiedad = vb::CStr(e.value);
            if (vb::existing(m_GesObj).booErrorDatoObligatorio(p_strObjeto, propiedad, p_colDatos)) {
                AgregarError(p_lista, 1, p_strObjeto, propiedad, "");
                paso.fail();
                return;
            }
        }
    });
    return paso.ok();
}

// Compares each property of type IMPORTE with the limit its width allows. The first amount beyond
// its limit ends the check, while an unreadable one only makes it fail and the loop goes on.
bool clsGesVal130::booValidarTopesImportes(std::string& p_strObjeto, const vb::Collection& p_colDatos,
                                           errors::clsListaErrores& p_lista) {
    bool resultado = true;
    if (!platform::trapShow(kTituloTopes, [&] {
            auto& gestor = vb::existing(m_GesObj);
            for (const auto& e : colPropiedades(p_strObjeto)) {
                std::string propiedad = vb::CStr(e.value);
                if (gestor.strTipoDato(p_strObjeto, propiedad) != "IMPORTE") continue;
                vb::Currency limite;
                bool hayLimite = booLimite(gestor.lngNumero(p_strObjeto, propiedad), limite);
                vb::Currency valor;
                if (!booLeerImporte(kTituloTopes, p_strObjeto, propiedad, p_colDatos, valor)) {
                    resultado = false;  // an amount that cannot be read is not judged
                    continue;
                }
                // The limit itself passes in both signs: with width 5, 999.99 and -999.99 are
                // accepted and 999.991 is not. Without a limit, the amount only has to be
                // readable.
                if (hayLimite && (valor > limite || valor < -limite)) {
                    AgregarError(p_lista, 16, p_strObjeto, propiedad, vb::CStr(valor));
                    resultado = false;
                    return;
                }
            }
        }))
        resultado = false;
    return resultado;
}

// Looks for one amount other than 0; finding none, it adds error 18 under "$GENERAL" because no
// single field is to blame. An object without IMPORTE properties ends the same way.
bool clsGesVal130::booValidarImportesVacios(std::string& p_strObjeto, const vb::Collection& p_colDatos,
                                            errors::clsListaErrores& p_lista) {
    bool resultado = true;
    if (!platform::trapShow(kTituloTopes, [&] {
            auto& gestor = vb::existing(m_GesObj);
            bool ilegible = false;
            for (const auto& e : colPropiedades(p_strObjeto)) {
                std::string propiedad = vb::CStr(e.value);
                if (gestor.strTipoDato(p_strObjeto, propiedad) != "IMPORTE") continue;
                vb::Currency valor;
                if (!booLeerImporte(kTituloTopes, p_strObjeto, propiedad, p_colDatos, valor)) {
                    ilegible = true;
                    continue;
                }
                if (valor != vb::Currency()) {
                    // One non-zero amount settles that the return is not empty, so the search
                    // stops. The result is still false if an earlier amount could not be read.
                    resultado = !ilegible;
                    return;
                }
            }
            // An amount that could not be read may not be 0: the check fails without judging.
            if (ilegible) {
                resultado = false;
                return;
            }
            AgregarError(p_lista, 18, p_strObjeto, "$GENERAL", "0");
            resultado = false;
        }))
        resultado = false;
    return resultado;
}

// Judges the properties whose tag carries "%": below the property's default value is error 2,
// above 100 is error 4. Unlike the amount limits, it goes on after a finding, so each percentage
// can be reported.
bool clsGesVal130::booValidarPorcentaje(std::string& p_strObjeto, const vb::Collection& p_colDatos,
                                        errors::clsListaErrores& p_lista) {
    bool resultado = true;
    vb::Collection lista;
    // Without the property list there is nothing to go through, so a failure here ends the check
    // at once.
    if (!platform::trapShow(kTituloPorcentaje, [&] { lista = colPropiedades(p_strObjeto); })) return false;
    const vb::Currency cien = vb::Currency::fromLong(100);
    for (long i = 1; i <= lista.Count(); ++i) {
        // The trap is inside the loop, so an error on one property makes the check fail but leaves
        // the following ones to be judged. Items count from 1.
        if (!platform::trapShow(kTituloPorcentaje, [&] {
                auto& gestor = vb::existing(m_GesObj);
                std::string propiedad = vb::CStr(lista.Item(i));
                int32_t decimales = gestor.intDecimales(p_strObjeto, propiedad);
                if (!UTL_STR::booTieneAtributo(gestor.strTag(p_strObjeto, propiedad), "%")) return;
                vb::Currency valor;
                if (!booLeerImporte(kTituloPorcentaje, p_strObjeto, propiedad, p_colDatos, valor)) {
                    resultado = false;  // never judged on another percentage's value
                    return;
                }
                // Judged as the return files it, not with the further decimals it may be stored with.
                valor = checks::reglas_modulo::curPorcentajePresentado(valor);
                // Taken after the adjustment above, so the finding shows the very value that was
                // compared.
                std::string texto = vb::CStr(valor);
                // The default value doubles as the minimum, converted with the property's own
                // number of decimals. With a default of 0, a percentage of 0 passes.
                vb::Currency minimo =
                    FCC::currencyBAS_MEM(vb::CStr(gestor.varValorDefecto(p_strObjeto, propiedad)), decimales);
                if (valor < minimo) {
                    AgregarError(p_lista, 2, p_strObjeto, propiedad, texto);
                    resultado = false;
                }
                // Tested apart from the minimum, with 100 itself allowed: 100 passes and 100.01 is
                // reported.
                if (valor > cien) {
                    AgregarError(p_lista, 4, p_strObjeto, propiedad, texto);
                    resultado = false;
                }
            }))
            resultado = false;
    }
    return resultado;
}

}  // namespace rules
