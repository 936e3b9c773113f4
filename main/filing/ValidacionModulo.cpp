/*
 * Tests one return's data set against the rules in checks::reglas_modulo and turns what they
 * reject into entries of the caller's error list. Both entry points wrap the data set and the list
 * in a Comprobacion and run their checks as steps of a TrapSteps. The checks read through the
 * global object manager, which must be loaded first, and record findings through the same
 * Comprobacion. The answer combines two outcomes: the steps ran without failure, and none of them
 * recorded a finding. The payment check is separate because it depends on the bank account and on
 * whether the run is for internet.
 */
#include "main/filing/ValidacionModulo.h"

#include <string>
#include <vector>

#include "checks/ReglasModulo.h"
#include "checks/clsValNIF.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "objects/clsgestorObjetos.h"
#include "platform/ErrorTrap.h"
#include "platform/Texts.h"
#include "runtime/Currency.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace presentacion {

namespace {

namespace reglas = checks::reglas_modulo;
namespace ZM = startup::ZEPRA_MAIN;

const char* const kTitulo = "Validar Declaración";

// The error codes of the registry that name the module's refusals.
enum Codigo : int32_t {
    kNombreResidente = 12,
    kNombreExtranjero = 13,
    kPeriodo = 6,
    kAnioDatos = 121,
    kCuenta = 25,
    kPorcentaje = 122,
    kPartidas = 120,
    kTotalInternet = 163,
    kAplazamientoInternet = 203,
    kTotalCodigoBarras = 165,
};

// The data set's values as the filing run holds them, and the findings in the list.
class Comprobacion {
public:
    // Keeps references to both arguments, so the data set and the list must outlive this object.
    Comprobacion(vb::Collection& p_colConjunto, errors::clsListaErrores& p_lista)
        : m_conjunto(p_colConjunto), m_lista(p_lista) {}

    // The value passed in sets the default and the type of the result: an empty string for texts,
    // 0 for whole numbers and amounts. A failed read raises instead of returning that default,
    // because a 0 or an empty text could pass a rule and hide the failure.
    vb::Variant leer(const std::string& p_strObjeto, const std::string& p_strPropiedad, vb::Variant p_valor) {
        if (!vb::existing(ZM::gobjGestorObjetos)
                 .RecuperarValor(p_strObjeto, p_strPropiedad, p_valor, m_conjunto.Sub(p_strObjeto)))
            vb::raise(vb::errInvalidCall,
                      platform::text(platform::Txt::PresentacionValorIlegible, p_strObjeto + "." + p_strPropiedad));
        return p_valor;
    }
    std::string texto(const char* o, const std::string& p) { return vb::CStr(leer(o, p, std::string())); }
    int32_t entero(const char* o, const std::string& p) { return vb::CLng(leer(o, p, int32_t{0})); }
    vb::Currency importe(const std::string& o, const std::string& p) { return vb::CCur(leer(o, p, vb::Currency())); }

    void anotar(int32_t p_lngCodigo, const std::string& p_strObjeto, const std::string& p_strCampo,
                const std::string& p_strValor) {
        // The list receives local copies, so the call cannot alter the caller's strings.
        std::string objeto = p_strObjeto, campo = p_strCampo, valor = p_strValor, adicional, valorAdicional,
                    complemento;
        m_lista.booAgregarError(p_lngCodigo, objeto, 0, campo, adicional, 0, 0, valor, valorAdicional, complemento,
                                vb::Collection(), true);
        // Set whatever booAgregarError answers, so a finding the list did not take still makes the
        // check false.
        m_hallado = true;
    }
    bool hallado() const { return m_hallado; }

private:
    vb::Collection& m_conjunto;
    errors::clsListaErrores& m_lista;
    bool m_hallado = false;
};

// The required number of words in the name depends on whether the identifier is a foreigner's, and
// the same flag picks the error code, 13 for a foreigner and 12 otherwise.
void nombre(Comprobacion& c, int16_t p_intRevision) {
    checks::clsValNIF nif;
    nif.intAppRevision(p_intRevision);
    nif.strValor(c.texto("DECLARANTE", "NIF"));
    // An identifier the module does not file is already a grave error of the model rules.
    if (!nif.booPF()) return;
    const std::string texto = c.texto("DECLARANTE", "NOMBRE");
    const bool extranjero = reglas::booExtranjero(nif);
    if (reglas::intNumeroPalabras(texto) < reglas::intPalabrasMinimas(extranjero))
        c.anotar(extranjero ? kNombreExtranjero : kNombreResidente, "DECLARANTE", "NOMBRE", texto);
}

void periodoYAnios(Comprobacion& c) {
    const std::string periodo = c.texto("DEC130", "PERIODO");
    if (!reglas::booPeriodoAceptado(periodo)) c.anotar(kPeriodo, "DEC130", "PERIODO", periodo);
    const int32_t ejercicio = c.entero("DEC130", "EJERCICIO");
    // The two years are tested separately against the return's own year, so one return can get two
    // findings with the same code on different fields.
    for (const char* anio : {"GP1_ANIO", "GP3_ANIO"}) {
        const int32_t valor = c.entero("DEC130", anio);
        if (!reglas::booAnioDatosAceptado(valor, ejercicio)) c.anotar(kAnioDatos, "DEC130", anio, vb::CStr(valor));
    }
}

// Takes an index into kGruposPorcentaje, not a group number: if the entry there is 1, the result
// is "GP1_PORCENTAJE".
std::string propiedadPorcentaje(size_t p_posicion) {
    return "GP" + std::to_string(reglas::kGruposPorcentaje[p_posicion]) + "_PORCENTAJE";
}

void porcentajesYPartidas(Comprobacion& c) {
    // The vector of boxes starts with one zero entry, so that box n sits at index n and the rules
    // can address boxes by number.
    std::vector<vb::Currency> porcentajes, partidas(1);
    for (size_t i = 0; i < reglas::kGruposPorcentaje.size(); ++i)
        porcentajes.push_back(reglas::curPorcentajePresentado(c.importe("DEC130", propiedadPorcentaje(i))));
    // A negative answer means that no percentage is out of range, so the test must be >= 0: index
    // 0 is a valid finding. One percentage at most is reported, with its presented value rather
    // than the stored one.
    if (const int fuera = reglas::intPorcentajeFuera(porcentajes); fuera >= 0)
        c.anotar(kPorcentaje, "DEC130", propiedadPorcentaje(static_cast<size_t>(fuera)),
                 vb::CStr(porcentajes[static_cast<size_t>(fuera)]));
    // The boxes by their numbers, as the module reads them.
    std::vector<std::string> objetos(33), propiedades(33);
    // A box the module does not read is still added, as zero; skipping it would shift the later
    // boxes to wrong indexes.
    for (int32_t partida = 1; partida <= 32; ++partida) {
        vb::Currency valor;
        if (reglas::booPartidaLeida(partida)) {
            vb::existing(ZM::gobjGestorObjetos)
                .booObtenerObjetoyPropiedadPorPartida(partida, objetos[partida], propiedades[partida]);
            valor = c.importe(objetos[partida], propiedades[partida]);
        }
        partidas.push_back(valor);
    }
    // The module names the box of the last step that fails.
    int32_t erronea = 0;
    // A later nonzero result replaces an earlier one: 4, 0, 19 reports box 19, while 4, 0, 0
    // reports box 4.
    for (int32_t n : {reglas::lngPartidaPorcentajeErronea(porcentajes, partidas),
                      reglas::lngPartidaResultadoErronea(partidas), reglas::lngPartidaTotalErronea(partidas)})
        if (n) erronea = n;
    if (erronea)
        c.anotar(kPartidas, objetos[erronea], propiedades[erronea], vb::CStr(partidas[static_cast<size_t>(erronea)]));
}

void totalEnCodigoBarras(Comprobacion& c) {
    const vb::Currency total = c.importe("DEC130", "GP10_TOTAL");
    if (!reglas::booTotalCabeEnCodigoBarras(total))
        c.anotar(kTotalCodigoBarras, "DEC130", "GP10_TOTAL", vb::CStr(total));
}

}  // namespace

// The four checks are separate steps, so their findings collect in the same list. A value that
// cannot be read gives false through pasos.ok() even when the list gained nothing.
bool booValidarParaModulo(vb::Collection& p_colConjunto, errors::clsListaErrores& p_lista, int16_t p_intRevision) {
    Comprobacion c(p_colConjunto, p_lista);
    platform::TrapSteps pasos(kTitulo);
    pasos([&] { nombre(c, p_intRevision); });
    pasos([&] { periodoYAnios(c); });
    pasos([&] { porcentajesYPartidas(c); });
    pasos([&] { totalEnCodigoBarras(c); });
    return pasos.ok() && !c.hallado();
}

bool booValidarPagoParaModulo(vb::Collection& p_colConjunto, errors::clsListaErrores& p_lista, bool p_booInternet) {
    Comprobacion c(p_colConjunto, p_lista);
    platform::TrapSteps pasos(kTitulo);
    pasos([&] {
        const std::string entidad = c.texto("DEC130", "ENTIDAD"), sucursal = c.texto("DEC130", "SUCURSAL"),
                          dc = c.texto("DEC130", "DC"), cuenta = c.texto("DEC130", "CUENTA");
        // A sum of zero is taken as no account given, so a return without bank data passes here.
        // Any other sum must satisfy booCuentaAceptada; the finding goes on ENTIDAD, whichever of
        // the four parts is wrong.
        const vb::Currency suma = reglas::curSumaCuenta(entidad, sucursal, dc, cuenta);
        if (suma != vb::Currency() && !reglas::booCuentaAceptada(entidad, sucursal, dc, cuenta))
            c.anotar(kCuenta, "DEC130", "ENTIDAD", "");
        if (!p_booInternet) return;
        const vb::Currency total = c.importe("DEC130", "GP10_TOTAL");
        // The internet limit applies when there is no account to debit; with a positive account
        // sum the total is not compared.
        if (suma <= vb::Currency() && total > reglas::curTotalMaximoInternet())
            c.anotar(kTotalInternet, "DEC130", "GP10_TOTAL", vb::CStr(total));
        // Case and surrounding blanks are ignored, so " s " counts as "S". If both choices are
        // set, both are recorded.
        for (const char* eleccion : {"APLAZAMIENTO", "DEUDA"})
            if (vb::Trim(vb::UCase(c.texto("DEC130", eleccion))) == "S")
                c.anotar(kAplazamientoInternet, "DEC130", eleccion, "");
    });
    return pasos.ok() && !c.hallado();
}

}  // namespace presentacion
