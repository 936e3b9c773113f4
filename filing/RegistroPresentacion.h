#pragma once
// The record a filing run keeps of itself while its print module works, so that a run whose main
// program was killed is known at the next start and the earlier internet file it set aside goes
// back to its place.
//
// The record is a file of the user's own in "Presentaciones" of the Windows folder, held with a
// lock for the run's life (platform/LockedFile.h): a record whose lock is free is a run that
// ended without closing it. It names the run's kind, its error file, its returns in the data
// file's order and the internet file; the earlier file under the internet file's name is set
// aside by a rename into the run's work folder beside it (the same file system), named by the
// record before it moves, and renamed back when the run fails. It goes only once the run's
// returns are marked.
//
// A start, before anything sweeps the folders, takes up the records of killed runs
// (Recoger): the earlier internet file is renamed back over what the run left under its name,
// or the run's own file removed where there was none, and the lines of the run's error file are
// copied into the record, which a later step reads to tell the user (Pendientes, Quitar).
#include <string>
#include <vector>

#include "platform/LockedFile.h"

namespace filing {

// What a killed run's record tells.
struct PresentacionInterrumpida {
    enum class Fichero { Ninguno, Devuelto, Quitado, NoDevuelto };
    std::string registro;  // the record's path
    std::string tipo;      // "P" print, "I" internet
    std::vector<std::string> declaraciones;
    std::vector<std::string> lineasErrores;  // the module's error file as the run left it
    std::string ficheroInternet, apartado;   // the internet file and where the earlier one is kept
    Fichero fichero = Fichero::Ninguno;
};

class RegistroPresentacion {
public:
    RegistroPresentacion() = default;
    ~RegistroPresentacion();
    RegistroPresentacion(const RegistroPresentacion&) = delete;
    RegistroPresentacion& operator=(const RegistroPresentacion&) = delete;

    // Starts the record of a run of the kind with its error file and returns; the internet file
    // only where the run answers for the file under that name. Raises when it cannot be written.
    void Empezar(const std::string& p_strTipo, const std::string& p_strErrores,
                 const std::vector<std::string>& p_vecDeclaraciones, const std::string& p_strFicheroInternet);
    // Sets aside the earlier file under the internet file's name, when there is one. Raises when
    // it cannot (the run then stops before its module, the file where it was).
    void ApartarAnterior();
    // Whether an earlier file is kept aside.
    bool hayAnterior() const { return !m_apartado.empty(); }
    // Puts the earlier file back under its name, over what the run left there. Raises when it
    // cannot; the file stays aside, named by the record, for the next start.
    void DevolverAnterior();
    // Every return of the run was marked: a start that finds the record takes the run as done.
    void AnotarMarcadas();
    // The run is over: its record goes, and the earlier file kept aside once the returns were
    // marked. A record whose earlier file could not be put back stays for the next start.
    void Cerrar();

    // The records of killed runs, each taken up as the header says; a record still held by a
    // running program is left alone, and one of a run that had marked its returns goes with its
    // kept file. Shows nothing.
    static std::vector<PresentacionInterrumpida> Recoger();
    // Removes a taken-up record once the user has been told; one whose earlier file is still
    // aside stays.
    static void Quitar(const PresentacionInterrumpida& p_Interrumpida);
    // The folder of the records.
    static std::string strCarpeta();

private:
    void Guardar();

    platform::LockedFile m_fichero;
    std::string m_ruta, m_tipo, m_errores, m_internet;
    std::vector<std::string> m_declaraciones;
    std::string m_apartado;  // the kept file's path in the work folder, once named
    std::string m_carpetaApartado;
    bool m_marcadas = false;
};

}  // namespace filing
