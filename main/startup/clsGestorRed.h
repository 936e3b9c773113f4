#pragma once
// The network manager: the running program as a numbered user of a shared working folder, its
// connection to the network database (shared with the other workstations, or exclusive) and the
// named locks of table BLOQUEOS, so that two users never change one item at once.
//
// A user is a marker file "Usuario_NNNN.TXT" of the users folder, held with an advisory lock for
// as long as the program runs: a workstation is alive exactly while it holds that lock. The
// marker and the workstation's rows of BLOQUEOS carry a token of its run, so that a lock whose
// holder's marker is free and holds that token belongs to a program that ended abnormally and
// is taken over, while a run that took a slot whose marker was deleted under a running program
// never takes that program's locks. With the switch of section "Configuracion Red" off, every member succeeds and does
// nothing. No member raises: failures come back as False (the boxes are listed with each).
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/Database.h"
#include "platform/LockedFile.h"

namespace startup {

class clsGestorRed {
public:
    // Reads the switch and the users folder from the first INI file of the program folder that
    // decides ("Habilitado" "SI" or "NO"); without one the switch is on and the users folder is
    // the program folder's "_Usuarios".
    clsGestorRed();
    // Drops this program's locks, closes the network database and gives up the marker file,
    // which is deleted.
    ~clsGestorRed();
    clsGestorRed(const clsGestorRed&) = delete;
    clsGestorRed& operator=(const clsGestorRed&) = delete;

    // Path of the network database; set before connecting.
    const std::string& strBD_RED() const { return m_strBD_RED; }
    void strBD_RED(const std::string& p_strBD) { m_strBD_RED = p_strBD; }
    // The marker file name of the running holder that the last refused lock request met; empty
    // when its holder had ended. A request without a conflict leaves it as it was.
    const std::string& strUsuarioenLinea() const { return m_strUsuarioenLinea; }
    void strUsuarioenLinea(const std::string& p_strUsuario) { m_strUsuarioenLinea = p_strUsuario; }

    // Switch off: True. Switch on: True while the network database is open.
    bool booConectado() const;
    // Switch off: True. Switch on: True while the marker file is held.
    bool booActivo() const;

    // Makes the users folder (the argument, trimmed in place, when it is not empty) and takes
    // the lowest free slot of 1 to 9999. Switch off: a warning box, then True. False when no
    // slot can be taken.
    bool booInicializar(std::string& p_strCarpetaUsuarios);
    // Opens the network database shared, first closing any connection (which drops this
    // program's locks, except after exclusive access), and clears rows left under this program's
    // marker name by a program that ended in the same slot. False when the database cannot be
    // opened: with a box naming the cause when the file cannot be used as it is (a link or FIFO
    // at its name or beside it, no database), otherwise without one (booBloqueada); a box when no
    // user is registered or strBD_RED is empty.
    bool booConectarAccesoCompartido();
    // The last connection failed for a reason the caller tells (another program holds the
    // network database), not one told already.
    bool booBloqueada() const { return m_booBloqueada; }
    // Opens the network database for this program alone and deletes every lock but its own,
    // which it keeps through the exclusive work and back to shared access. When another
    // workstation is connected it is refused: the program is connected shared again, its own
    // locks kept, and the answer is False.
    bool booConectarAccesoExclusivo();
    // Takes the lock of an item (object and value upper-cased and trimmed, an empty value "-"):
    // True when this program holds it, already held by it included. A lock of a program that
    // ended is taken over. An empty object is refused with a warning box titled "Red" (False).
    bool booBloquear(const std::string& p_strObjeto, const std::string& p_strValor);
    // Both empty: this program's locks. Value empty: this program's locks of the object. Both
    // given: that item's lock, whoever holds it. Failures are ignored.
    void Desbloquear(const std::string& p_strObjeto, const std::string& p_strValor);

    // While the marker is held, a thread of the manager advances the count in it this often, so
    // that a workstation whose mount does not carry the marker's lock can tell from its contents
    // (never from its time, which another machine's clock judges) that this program is running.
    static constexpr std::chrono::milliseconds kRenovacionMarcador{1000};
    // How long a free marker is watched for a change of its contents.
    static constexpr std::chrono::milliseconds kVigilanciaMarcador = 2 * kRenovacionMarcador + std::chrono::seconds(1);
    // Why this workstation must not start on the users folder, found by the markers once the mount
    // was accepted: a running program's marker whose lock it can take (the running program on
    // this machine, or on another whose marker changes while it is watched for p_Vigilancia), so
    // that the mount does not carry the locks to the other workstations; the text names the
    // shared folder, the marker, its machine, file and owner, and what to do. Empty when none is
    // found. Writes nothing.
    static std::string strBloqueosSinAlcance(const std::string& p_strCarpetaUsuarios,
                                             std::chrono::milliseconds p_Vigilancia = kVigilanciaMarcador);

    // This program's marker file name ("" until registered), the switch and the users folder.
    const std::string& strFicheroUsuario() const { return m_strFicheroUsuario; }
    bool booRedHabilitada() const { return m_booRedHabilitada; }
    const std::string& strCarpetaUsuarios() const { return m_strCarpetaUsuarios; }

private:
    void LeerConfiguracionRed();
    bool booCrearUsuario();
    std::string strTodosOcupados(int p_intAjenos, int p_intEnUso, const std::set<uid_t>& p_Duenos) const;
    bool booAbrirFicheroUsuario(const std::string& p_strFichero);
    void IniciarRenovacion();
    void PararRenovacion();
    std::string strRutaFicheroUsuario(const std::string& p_strFichero) const;
    bool booConectar(bool p_booExclusivo, bool p_booConservarBloqueos);
    void CerrarBDRed(bool p_booConservarBloqueos = false);
    void CerrarFicheroUsuario();
    bool booPrepararTabla();
    // Every lock when the user is empty, else that user's of one run.
    void BorrarBloqueosUsuario(const std::string& p_strUsuario, const std::string& p_strSesion = {});
    void BorrarBloqueosPuesto();
    // The holder of a lock and the token of its run; both empty when none is found.
    void strUsuarioBloqueo(const std::string& p_strObjeto, const std::string& p_strValor, std::string& p_strUsuario,
                           std::string& p_strSesion);
    bool booUsuarioEnLinea(const std::string& p_strUsuario, const std::string& p_strSesion);
    bool booInsertarBloqueo(const std::string& p_strObjeto, const std::string& p_strValor);
    // Runs a statement on the network database; failures are ignored.
    void EjecutarIgnorando(const std::string& p_strSQL, const platform::Params& p_params);

    std::string m_strBD_RED;
    std::string m_strUsuarioenLinea;
    bool m_booRedHabilitada = true;
    std::string m_strFicheroConfiguracion;
    std::string m_strCarpetaUsuarios;
    std::string m_strFicheroUsuario;
    // This run's token, written into its marker and its rows of BLOQUEOS; the token of the run
    // whose left marker this one replaced.
    std::string m_strSesion;
    std::string m_strSesionAnterior;
    platform::LockedFile m_fichero;
    // The marker's count and the thread that advances it.
    uint64_t m_lngCuenta = 0;
    std::thread m_renovador;
    std::mutex m_mutexRenovacion;
    std::condition_variable m_condRenovacion;
    bool m_booPararRenovacion = false;
    platform::DatabaseRef m_dtbRed;
    // Connected exclusively now.
    bool m_booExclusivo = false;
    bool m_booBloqueada = true;
};

}  // namespace startup
