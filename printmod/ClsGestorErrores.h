#pragma once
// The error file of a filing run: one fixed-width record of format "ERROR" (of the format
// table handed to booInicializar) per line, CR LF ended, in Windows-1252. Each entry gives a
// correlative number, a reference, a code, a kind and a description; a description wider than
// the description field goes on over continuation lines (code "000", kind "-----") cut at
// blanks. Grave errors, warnings and messages are counted; a kind past its limit is dropped.
//
// Entries (collections keyed "CORRELATIVO", "CODIGO", "TIPO", "DESCRIPCION", "REFERENCIA") can
// also be collected in a caller's collection and written later. Every operation shows a box
// under its title on a failure and reports it through its result.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "files/clsProcesadorFicheros.h"
#include "platform/Database.h"
#include "printmod/clsManejadorFichero.h"
#include "runtime/Collection.h"

namespace printmod {

class ClsGestorErrores {
public:
    // A limit of 0 or less means none. A kind has too many entries when its counter is above
    // its limit; the check comes before the count, so limit + 1 entries are kept.
    int32_t lngNumMaximoAvisos() const { return m_lngMaxAvisos; }
    void lngNumMaximoAvisos(int32_t v) { m_lngMaxAvisos = v; }
    int32_t lngNumMaximoErrores() const { return m_lngMaxErrores; }
    void lngNumMaximoErrores(int32_t v) { m_lngMaxErrores = v; }
    int32_t lngNumMaximoMensajes() const { return m_lngMaxMensajes; }
    void lngNumMaximoMensajes(int32_t v) { m_lngMaxMensajes = v; }
    const std::string& strCodigoErroresEjecucion() const { return m_strCodigoEjecucion; }
    void strCodigoErroresEjecucion(const std::string& v) { m_strCodigoEjecucion = v; }
    const std::string& strFicheroErrores() const { return m_strFichero; }
    void strFicheroErrores(const std::string& v) { m_strFichero = v; }

    // Resets the grave-error counter and loads the record formats of the table.
    bool booInicializar(const platform::DatabaseRef& p_Dtb, const std::string& p_strTablaFtoFicErrores);

    // Append the entries (or the one entry) to the error file, creating it when missing; stop at
    // the first that fails. Neither count nor limit. Box "Grabar Error".
    bool booGrabarListaErrores(const vb::Collection& p_Errores);
    bool booGrabarError(const vb::Collection& p_Errores);
    // Appends an entry of the execution-error code, kind "GRAVE" and correlative number 0.
    bool booGrabarErrorEjGrave(const std::string& p_strDescripcion, const std::string& p_strRef);

    // Counts the entry and adds it at the end of the collection (dropped past the limit).
    bool booActualizarColeccionErrores(int32_t p_lngNumeroDeclaracion, const std::string& p_strCodigo,
                                       const std::string& p_strTipo, const std::string& p_strDescripcion,
                                       const std::string& p_strReferencia, vb::Collection& p_colErrores);
    // Counts the entry and writes it to the file opened by booAbrirFicErrores (dropped past the
    // limit, with success). False when a line could not be written, the file not being open
    // among the causes.
    bool booActualizarFicheroErrores(int32_t p_lngNumeroDeclaracion, const std::string& p_strCodigo,
                                     const std::string& p_strTipo, const std::string& p_strDescripcion,
                                     const std::string& p_strReferencia);

    // A return whose closing lines come later holds their place in the file: the lines written
    // meanwhile wait behind the hold, so the file (its counts and limits too) is that of a run
    // that closed each return at once. booSoltar writes the lines p_Escribir writes in the
    // hold's place, then every line no longer held; false when one of those could not be written.
    int64_t lngRetener();
    bool booSoltar(int64_t p_lngRetencion, const std::function<void()>& p_Escribir);

    int32_t lngErroresGraves() const { return m_lngGraves; }
    int32_t lngAvisos() const { return m_lngAvisos; }
    int32_t lngMensajes() const { return m_lngMensajes; }
    bool booDemasiadosAvisos() const { return demasiados(m_lngAvisos, m_lngMaxAvisos); }
    bool booDemasiadosErroresGraves() const { return demasiados(m_lngGraves, m_lngMaxErrores); }
    bool booDemasiadosMensajes() const { return demasiados(m_lngMensajes, m_lngMaxMensajes); }

    // Closing a file that is not open does nothing and succeeds.
    bool booCerrarFicErrores();
    // Creates strFicheroErrores, or empties it.
    bool booAbrirFicErrores();

private:
    // The pieces of a description, one a line, at the width of the description field.
    std::vector<std::string> Descomponer(const std::string& p_strDescripcion) const;
    static bool demasiados(int32_t contador, int32_t limite) { return limite >= 1 && contador > limite; }
    // Counts the entry of the kind; false when its kind already has too many.
    bool booContar(const std::string& p_strTipo);
    static vb::Collection colEntrada(int32_t p_lngNumero, const std::string& p_strCodigo, const std::string& p_strTipo,
                                     const std::string& p_strDescripcion, const std::string& p_strReferencia);
    bool booEscribirEntrada(int16_t p_intNumero, const vb::Collection& p_Entrada);
    bool booAnexar(const vb::Collection& p_Entradas, const std::string& p_strTitulo);

    bool booEscribirAhora(int32_t p_lngNumeroDeclaracion, const std::string& p_strCodigo, const std::string& p_strTipo,
                          const std::string& p_strDescripcion, const std::string& p_strReferencia);
    struct LineaRetenida {
        int32_t numero;
        std::string codigo, tipo, descripcion, referencia;
    };
    // The lines behind the first hold: a stretch of a hold (its number, held until released)
    // or of lines written meanwhile (number 0).
    struct Tramo {
        int64_t retencion = 0;
        bool retenido = false;
        std::vector<LineaRetenida> lineas;
    };
    std::deque<Tramo> m_Retenidas;
    int64_t m_lngRetenciones = 0;
    Tramo* m_Soltando = nullptr;  // the hold whose lines are being written in its place

    int32_t m_lngMaxAvisos = 2500;
    int32_t m_lngMaxErrores = 1000;
    int32_t m_lngMaxMensajes = 0;
    int32_t m_lngGraves = 0;
    int32_t m_lngAvisos = 0;
    int32_t m_lngMensajes = 0;
    std::string m_strCodigoEjecucion;
    std::string m_strFichero;
    files::clsProcesadorFicheros m_formatos;
    clsManejadorFichero m_fichero;
};

}  // namespace printmod
