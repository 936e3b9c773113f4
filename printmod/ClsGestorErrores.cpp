/*
 * Counts error entries, cuts their descriptions into lines and writes them as formatted records.
 * booActualizarFicheroErrores writes to the file m_fichero holds open, unless a hold is pending:
 * then lines queue in m_Retenidas until booSoltar drains them in order.
 * booActualizarColeccionErrores only counts and stores an entry, and booAnexar opens the file
 * itself to append stored ones. Both ways of writing end in booEscribirEntrada, which relies on
 * the formats loaded by booInicializar. A queued line is counted when it is written, not when it
 * is queued.
 */
#include "printmod/ClsGestorErrores.h"

#include <algorithm>

#include "platform/ErrorTrap.h"
#include "printmod/NumerosFichero.h"
#include "runtime/Strings.h"

namespace printmod {

namespace {

const char* const kFormato = "ERROR";

}  // namespace

bool ClsGestorErrores::booInicializar(const platform::DatabaseRef& p_Dtb, const std::string& p_strTablaFtoFicErrores) {
    bool ok = false;
    platform::trapShow("Formato De Errores", [&] {
        m_lngGraves = 0;
        // Assigned inside the trap, so a load that fails midway leaves ok false.
        ok = m_formatos.booFormatos_Cargar(p_Dtb, p_strTablaFtoFicErrores);
    });
    return ok;
}

bool ClsGestorErrores::booAbrirFicErrores() {
    bool ok = false;
    platform::trapShow("booAbrirFicErrores", [&] { ok = m_fichero.booAbrir(m_strFichero, true); });
    return ok;
}

bool ClsGestorErrores::booCerrarFicErrores() {
    return platform::trapShow("", [&] { m_fichero.Cerrar(); });
}

bool ClsGestorErrores::booContar(const std::string& p_strTipo) {
    // The long and the short name of a kind share one counter: "GRAVE" and "GRV" both add to
    // m_lngGraves.
    const std::string tipo = vb::trimKey(p_strTipo);
    int32_t* contador = nullptr;
    int32_t limite = 0;
    if (tipo == "GRAVE" || tipo == "GRV") {
        contador = &m_lngGraves;
        limite = m_lngMaxErrores;
    } else if (tipo == "AVISO" || tipo == "AVI") {
        contador = &m_lngAvisos;
        limite = m_lngMaxAvisos;
    } else if (tipo == "MENSAJE" || tipo == "MEN") {
        contador = &m_lngMensajes;
        limite = m_lngMaxMensajes;
    }
    if (!contador) return true;  // a kind outside the table is neither counted nor dropped
    // With a limit of 2, entries arriving at counts 0, 1 and 2 pass and the fourth is refused; the
    // counter then stays at 3, which is what makes the booDemasiados methods answer true.
    if (demasiados(*contador, limite)) return false;
    ++*contador;
    return true;
}

// booEscribirEntrada reads the entry back by these keys, so the two must change together.
vb::Collection ClsGestorErrores::colEntrada(int32_t p_lngNumero, const std::string& p_strCodigo,
                                            const std::string& p_strTipo, const std::string& p_strDescripcion,
                                            const std::string& p_strReferencia) {
    vb::Collection e = vb::Collection::New();
    e.Add(vb::Variant(p_lngNumero), "CORRELATIVO");
    e.Add(vb::Variant(p_strCodigo), "CODIGO");
    e.Add(vb::Variant(p_strTipo), "TIPO");
    e.Add(vb::Variant(p_strDescripcion), "DESCRIPCION");
    e.Add(vb::Variant(p_strReferencia), "REFERENCIA");
    return e;
}

bool ClsGestorErrores::booActualizarFicheroErrores(int32_t p_lngNumeroDeclaracion, const std::string& p_strCodigo,
                                                   const std::string& p_strTipo, const std::string& p_strDescripcion,
                                                   const std::string& p_strReferencia) {
    LineaRetenida linea{p_lngNumeroDeclaracion, p_strCodigo, p_strTipo, p_strDescripcion, p_strReferencia};
    // While booSoltar runs its callback, lines go into the released hold's own stretch, ahead of
    // those queued after it.
    if (m_Soltando) {
        m_Soltando->lineas.push_back(std::move(linea));
        return true;
    }
    if (m_Retenidas.empty())
        return booEscribirAhora(p_lngNumeroDeclaracion, p_strCodigo, p_strTipo, p_strDescripcion, p_strReferencia);
    // Behind a hold a new stretch numbered 0 is opened, and later lines share it until the next
    // hold.
    if (m_Retenidas.back().retencion != 0) m_Retenidas.emplace_back();
    m_Retenidas.back().lineas.push_back(std::move(linea));
    return true;
}

// Numbers start at 1, which leaves 0 to mark the stretches of ordinary lines.
int64_t ClsGestorErrores::lngRetener() {
    m_Retenidas.push_back(Tramo{++m_lngRetenciones, true, {}});
    return m_lngRetenciones;
}

bool ClsGestorErrores::booSoltar(int64_t p_lngRetencion, const std::function<void()>& p_Escribir) {
    auto tramo = std::find_if(m_Retenidas.begin(), m_Retenidas.end(),
                              [&](const Tramo& t) { return t.retencion == p_lngRetencion && t.retenido; });
    // For an unknown number or a hold already released, p_Escribir still runs and its lines take
    // the usual route, but the result is false.
    if (tramo == m_Retenidas.end()) {
        p_Escribir();
        return false;
    }
    m_Soltando = &*tramo;
    // The trap keeps a failure in p_Escribir from skipping the reset of m_Soltando; otherwise
    // later lines would go on landing in this stretch.
    platform::trapShow("Actualizar Fichero de Errores", p_Escribir);
    m_Soltando = nullptr;
    tramo->retenido = false;
    bool escritas = true;
    // Only the unheld front is written. With hold 1, line A, hold 2, line B queued, releasing 2
    // first writes nothing; releasing 1 then writes the lines of 1, A, the lines of 2, and B.
    while (!m_Retenidas.empty() && !m_Retenidas.front().retenido) {
        // The write stands before the && so that one failed line does not keep the following ones
        // from being tried.
        for (const LineaRetenida& l : m_Retenidas.front().lineas)
            escritas = booEscribirAhora(l.numero, l.codigo, l.tipo, l.descripcion, l.referencia) && escritas;
        m_Retenidas.pop_front();
    }
    return escritas;
}

bool ClsGestorErrores::booEscribirAhora(int32_t p_lngNumeroDeclaracion, const std::string& p_strCodigo,
                                        const std::string& p_strTipo, const std::string& p_strDescripcion,
                                        const std::string& p_strReferencia) {
    // Starts true because an entry dropped for its limit leaves the trap early and counts as
    // success.
    bool escrito = true;
    bool ok = platform::trapShow("Actualizar Fichero de Errores", [&] {
        if (!booContar(p_strTipo)) return;
        vb::Collection entrada =
            colEntrada(p_lngNumeroDeclaracion, p_strCodigo, p_strTipo, p_strDescripcion, p_strReferencia);
        // A line that was not written is an entry lost: the caller must learn of it.
        escrito = booEscribirEntrada(m_fichero.intApuntador(), entrada);
    });
    return ok && escrito;
}

bool ClsGestorErrores::booActualizarColeccionErrores(int32_t p_lngNumeroDeclaracion, const std::string& p_strCodigo,
                                                     const std::string& p_strTipo, const std::string& p_strDescripcion,
                                                     const std::string& p_strReferencia, vb::Collection& p_colErrores) {
    return platform::trapShow("Actualizar Coleccion de Errores", [&] {
        // Leaving here keeps the trap's result true, so a dropped entry is not reported as a
        // failure.
        if (!booContar(p_strTipo)) return;
        p_colErrores.Add(colEntrada(p_lngNumeroDeclaracion, p_strCodigo, p_strTipo, p_strDescripcion, p_strReferencia));
    });
}

bool ClsGestorErrores::booAnexar(const vb::Collection& p_Entradas, const std::string& p_strTitulo) {
    bool todas = true;
    bool ok = platform::trapShow(p_strTitulo, [&] {
        // Uses a file number of its own, apart from the one m_fichero may hold open.
        int16_t numero = intFicheroLibre();
        AbrirFichero(numero, m_strFichero, ModoFichero::Anexion);
        for (const auto& e : p_Entradas) {
            if (!booEscribirEntrada(numero, vb::Collection::from(e.value))) {
                todas = false;
                // Leaves only the loop, so the file is still closed below.
                break;
            }
        }
        CerrarFichero(numero);
    });
    return ok && todas;
}

bool ClsGestorErrores::booGrabarListaErrores(const vb::Collection& p_Errores) {
    return booAnexar(p_Errores, "Grabar Error");
}

bool ClsGestorErrores::booGrabarError(const vb::Collection& p_Errores) {
    vb::Collection una = vb::Collection::New();
    // Wraps the single entry in a list, the shape booAnexar walks through.
    una.Add(p_Errores);
    return booAnexar(una, "Grabar Error");
}

bool ClsGestorErrores::booGrabarErrorEjGrave(const std::string& p_strDescripcion, const std::string& p_strRef) {
    return booGrabarError(colEntrada(0, m_strCodigoEjecucion, "GRAVE", p_strDescripcion, p_strRef));
}

bool ClsGestorErrores::booEscribirEntrada(int16_t p_intNumero, const vb::Collection& p_Entrada) {
    vb::Variant correlativo;
    std::string codigo, tipo, descripcion, referencia;
    // All five fields are read before any line is written, so an entry that fails to give one
    // leaves no partial record.
    if (!platform::trapShow("Escribir Fichero Errores", [&] {
            correlativo = p_Entrada.Item("CORRELATIVO");
            codigo = vb::CStr(p_Entrada.Item("CODIGO"));
            tipo = vb::CStr(p_Entrada.Item("TIPO"));
            descripcion = vb::CStr(p_Entrada.Item("DESCRIPCION"));
            referencia = vb::CStr(p_Entrada.Item("REFERENCIA"));
        }))
        return false;
    bool ok = true;
    for (const std::string& trozo : Descomponer(descripcion)) {
        vb::Collection valores = vb::Collection::New();
        // Values are matched by position, not by key: an empty one stands between each two data
        // values, and the order must stay that of the record format.
        for (const vb::Variant& v : {correlativo, vb::Variant(std::string()), vb::Variant(referencia),
                                     vb::Variant(std::string()), vb::Variant(codigo), vb::Variant(std::string()),
                                     vb::Variant(tipo), vb::Variant(std::string()), vb::Variant(trozo)})
            valores.Add(v);
        std::string registro = m_formatos.strCOL_FTO(kFormato, valores);
        if (!m_fichero.booEscribirFichero(p_intNumero, registro)) {
            ok = false;
            break;
        }
        // From the second piece on, only the number and the reference repeat; the code and kind
        // mark a continuation.
        codigo = "000";
        tipo = "-----";
    }
    return ok;
}

// Each round takes at least one character off resto, which is what ends the loop. An empty
// description gives no pieces.
std::vector<std::string> ClsGestorErrores::Descomponer(const std::string& p_strDescripcion) const {
    std::vector<std::string> trozos;
    platform::trapShow("Descomponer Descripción", [&] {
        const long ancho = m_formatos.lngLongitudCampo(kFormato, "", "DESCRIPCION_ERROR");
        std::string resto = p_strDescripcion;
        while (!resto.empty()) {
            if (vb::Len(resto) <= ancho) {
                trozos.push_back(resto);
                break;
            }
            // Looks one character past the width, so a blank right after a full piece counts: at
            // width 5, "abcde fgh" gives "abcde" and leaves " fgh".
            const std::string mira = vb::Left(resto, ancho + 1);
            const long blanco = vb::InStrRev(mira, " ");
            long tomados;
            if (blanco >= 2) {
                // Cut before the last blank; the next piece starts with it (the record trims it).
                trozos.push_back(vb::Left(resto, blanco - 1));
                tomados = blanco - 1;
            } else if (blanco == 1) {
                // The only blank leads, and cutting before it would take nothing. At width 5, "
                // abcdefgh" gives " abcde", five letters once the blank is trimmed, and leaves
                // "fgh".
                trozos.push_back(mira);
                tomados = ancho + 1;
            } else {
                // A word longer than the field is cut at the width; the 1 keeps the loop advancing
                // when the width is not positive.
                tomados = ancho > 0 ? ancho : 1;
                trozos.push_back(vb::Left(resto, tomados));
            }
            resto = vb::Mid(resto, tomados + 1);
        }
    });
    return trozos;
}

}  // namespace printmod
