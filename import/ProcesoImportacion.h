#pragma once
// The reading of an import data file and the store of its accepted records: each line is
// converted (code page 850 when the character set is "ASCII", then the host character set),
// identified (by the host, then by the format's record-format engine), corrected and verified,
// sorted into the entity whose record type is its format, linked to the most recent record of
// its parent entity, judged by the host and stored; a line that ends with messages is counted
// as rejected and written to the log "Importacion.Log" (at most 500 entries a run).
//
// A failure of the run shows a box titled "Procesar Fichero" and ends the reading after the
// current line. A read error or a cancel part-way through is reported, and the records read are
// kept for the import only when the user says so. A log entry that cannot be written is
// reported once a run.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Collection.h"

namespace files {
class clsProcesadorFicheros;
}

namespace import {

class AppImportacion;
class clsGesImportacion;
class clsEntidad;
class clsDatoImp;

// What the wizard window shows of a run: the entities' counters, their grids and the progress.
class SeguimientoImportacion {
public:
    enum class Contador { Procesados, Correctos, Erroneos, Rechazados };
    // The position of the whole file's rejected-lines counter, apart from every entity's.
    static constexpr int32_t kTotal = -1;

    virtual ~SeguimientoImportacion() = default;
    virtual void InicializarContadores() = 0;
    // Adds one to the counter of the entity at that position (from 0), or to the file's (kTotal).
    virtual void Sumar(Contador p_Contador, int32_t p_lngEntidad) = 0;
    virtual void AgregarRegistroGrid(const std::string& p_strRegistro, const std::string& p_strFormato,
                                     int32_t p_lngEntidad) = 0;
    // Characters read so far of the file's length.
    virtual void Avance(int64_t p_lngLeidos, int64_t p_lngTotal) = 0;
    virtual bool booCancelarPulsado() = 0;
    // The reading stopped before the end (the reason is given): keep the records read so far?
    virtual bool booConservarLeidos(const std::string& p_strMotivo) = 0;
};

class ProcesoImportacion {
public:
    ProcesoImportacion(clsGesImportacion& p_objGesImportacion, SeguimientoImportacion& p_objSeguimiento);

    // The log of rejected lines; "Importacion.Log" beside the program.
    std::string strFicheroLog;
    // The stored records (clsDatoImp), keyed by their keys, in file order.
    vb::Collection m_colDatos = vb::Collection::New();
    bool m_booDatosExistentes = false;
    bool m_booHayDatos = false;
    // A stored record was judged erroneous or had its format corrected.
    bool booListaErrores = false;
    int32_t lngRechazados = 0;

    // Reads the file with the format at that position (from 1) of the manager's formats and the
    // character set ("ASCII" for code page 850). False when the run failed or stopped early.
    bool ProcesarFichero(const std::string& p_strFichero, int32_t p_lngFormato, const std::string& p_strJuego);

    void AlmacenarDato(const vb::Collection& p_colMac, const clsEntidad& p_objEntidad, const std::string& p_strClave,
                       const std::string& p_strClavePadre);
    std::shared_ptr<clsDatoImp> objObtenerDato(const std::string& p_strClave) const;
    // Fills p_colDatos with the record's values under its entity's name, then those of each of
    // its ancestors (the most recent record of each ancestor entity); False when one is missing.
    bool booAsociarRegistro(vb::Collection& p_colDatos, const clsEntidad& p_objEntidad, const vb::Collection& p_colMac,
                            const vb::Collection& p_colUltimasClaves);

private:
    // Stores a verified line of the record format under the entity of that record type, linked
    // to the latest record of its parent entity and judged by the host; p_booEncontrada: an
    // entity took the line. A rejection adds its message.
    void TomarLinea(const std::string& p_strLinea, std::string& p_strFormato, AppImportacion& p_app,
                    files::clsProcesadorFicheros& p_motor, vb::Collection& p_colUltimas, int32_t& p_lngSecuencia,
                    vb::Collection& p_colMensajes, vb::Collection& p_colCorrecciones, bool& p_booEncontrada);
    void EscribirRegistroRechazado(int32_t p_lngNumero, const std::string& p_strRegistro,
                                   vb::Collection& p_colMensajes);

    clsGesImportacion& m_objGes;
    SeguimientoImportacion& m_objSeguimiento;
    int32_t m_lngRechazadosTotal = 0;
    bool m_booLogFallido = false;
};

}  // namespace import
