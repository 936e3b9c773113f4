#include "backup/ClsConversionBD.h"

#include <vector>

#include "common/UTL_FIC.h"
#include "platform/Database.h"
#include "platform/DatabaseFile.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/StopPoint.h"
#include "platform/TempFile.h"
#include "platform/Texts.h"
#include "platform/Transaction.h"
#include "platform/WorkFolder.h"
#include "runtime/Strings.h"

namespace backup {

namespace {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;

void aviso(const std::string& p_strTexto, const std::string& p_strTitulo = {}) {
    MsgBox(p_strTexto, Buttons::OK, Icon::Information, p_strTitulo);
}

// The design version of a database, read-only or through a connection that leaves the file as
// it found it; raises when it cannot be read.
int32_t lngLeerVersion(const std::string& p_strBD, bool p_booSoloLectura = true) {
    platform::DatabaseRef db = p_booSoloLectura ? platform::Database::open(p_strBD, false, true)
                                                : platform::Database::openAsFound(p_strBD, false);
    return vb::CLng(db->scalar("SELECT MAX(NUMERO) FROM T_VERSION"));
}

std::string corchetes(const std::string& p_strTabla) { return "[" + p_strTabla + "]"; }

// Raises, naming the tables, when a row of the database still lacks the row it refers to.
void ComprobarRelaciones(platform::Database& p_db) {
    auto rotas = p_db.query("PRAGMA main.foreign_key_check");
    if (rotas->eof()) return;
    vb::raise(platform::dbErrNoRelatedRecord, platform::text(platform::Txt::ConversionRelacionRota,
                                                             vb::CStr(rotas->value(0)), vb::CStr(rotas->value(2))));
}

// Copies (or moves) one database file over another as a whole file renamed into place; on failure
// the box names both files and the error.
bool booReemplazarBD(const std::string& p_strOrigen, const std::string& p_strDestino, bool p_booMover) {
    platform::TrapSteps paso("Transpasar Datos", platform::Icon::Information, platform::AfterFailure::Stop,
                             [&](long, const std::string& p_strError) {
                                 return "Origen: " + platform::shownName(p_strOrigen) + vb::vbCrLf +
                                        "Destino: " + platform::shownName(p_strDestino) + vb::vbCrLf +
                                        "Error: " + p_strError;
                             });
    return paso([&] {
        if (p_booMover)
            platform::replaceDatabaseFile(p_strOrigen, p_strDestino);
        else
            platform::copyDatabaseFile(p_strOrigen, p_strDestino);
    });
}

}  // namespace

ClsConversionBD::ClsConversionBD() = default;

bool ClsConversionBD::booAgregarTabla(const std::string& p_strTabla, bool p_booTraspasarDatos) {
    const std::string tabla = vb::trimKey(p_strTabla);
    m_booTransferirTodas = false;
    vb::Collection entrada = vb::Collection::New();
    entrada.Add(tabla, "TABLA");
    entrada.Add(p_booTraspasarDatos, "DATOS");
    if (platform::trapShow("booAgregarTabla", [&] { m_colTablas.Add(entrada, tabla); })) return true;
    MsgBox("Nombre de Tabla repetido '" + tabla + "'.");
    return false;
}

bool ClsConversionBD::booTablaConsignada(const std::string& p_strTabla) const {
    return m_colTablas.Exists(vb::trimKey(p_strTabla));
}

int32_t ClsConversionBD::lngVersionBD(const std::string& p_strBD) {
    if (!UTL_FIC::booExisteFichero(p_strBD)) {
        aviso("No se encuentra la base de datos cuya versión desea consultar." + vb::vbCrLf + vb::vbCrLf +
                  "Base de datos: " + platform::shownName(p_strBD),
              "Nueva Versión");
        return 0;
    }
    return platform::trapShowOr("Nueva Versión", 0, [&] { return lngLeerVersion(p_strBD); });
}

std::string ClsConversionBD::strFalloBaseDatos(const std::string& p_strBD, bool p_booMismoDiseno,
                                               const std::string& p_strReferencia) const {
    // Rows come over only from the carried tables of an older design; one of the same design comes
    // in whole and must hold every table as the reference has it.
    std::vector<std::string> tablas;
    for (const auto& e : m_colTablas) {
        vb::Collection entrada = vb::Collection::from(e.value);
        if (p_booMismoDiseno || vb::CBool(entrada.Item("DATOS"))) tablas.push_back(vb::CStr(entrada.Item("TABLA")));
    }
    return platform::databaseFault(p_strBD, tablas, p_strReferencia);
}

int32_t ClsConversionBD::lngVersionSinAviso(const std::string& p_strBD) {
    // Read through a read-write connection, which takes a log it opened away when it closes.
    return platform::trapQuietOr(0, [&] { return lngLeerVersion(p_strBD, false); });
}

bool ClsConversionBD::booComprobarTablas(const std::string& p_strBD) {
    if (!UTL_FIC::booExisteFichero(p_strBD)) {
        aviso("No se encuentra el archivo '" + platform::shownName(p_strBD) + "'.");
        return false;
    }
    bool ok = true;
    long cuenta = 0;
    ok = platform::trapShow("booComprobarTablas",
                            [&] {
                                // Only read: opened read-only, so the check leaves the file as it stands.
                                platform::DatabaseRef db = platform::Database::open(p_strBD, false, true);
                                if (m_booTransferirTodas) return;
                                for (const std::string& nombre : db->tableNames()) {
                                    std::string tabla = vb::trimKey(nombre);
                                    if (vb::Left(tabla, 4) == "MSYS") continue;
                                    ++cuenta;
                                    if (!booTablaConsignada(tabla)) {
                                        aviso("No se encuentra la tabla '" + tabla + "'.");
                                        ok = false;
                                        return;
                                    }
                                }
                            }) &&
         ok;
    if (ok && !m_booTransferirTodas && cuenta != m_colTablas.Count()) {
        aviso("El número de tablas de la BD " + std::to_string(cuenta) + " es diferente al de tablas consignadas " +
              std::to_string(m_colTablas.Count()) + ".");
        ok = false;
    }
    return ok;
}

bool ClsConversionBD::booCopiaRegistroTablas(const std::string& p_strBD_Origen, const std::string& p_strBD_Rellenar) {
    const std::string titulo = "Copia Registro de Tablas";
    platform::DatabaseRef destino;
    bool ok = true;
    // Every carried table is emptied before the first is filled.
    if (!p_strBD_Rellenar.empty()) {
        ok = platform::trapShow(titulo, [&] {
            destino = platform::Database::open(p_strBD_Rellenar, false, false);
            for (const auto& e : m_colTablas) {
                vb::Collection entrada = vb::Collection::from(e.value);
                if (vb::CBool(entrada.Item("DATOS")))
                    destino->execute("DELETE FROM " + corchetes(vb::CStr(entrada.Item("TABLA"))));
            }
        });
    }
    if (ok) {
        ok = platform::trapShow(titulo, [&] {
            // The origin is held open read-only while its rows are read through the destination's
            // connection; the append matches the fields by name.
            platform::DatabaseRef origen = platform::Database::open(p_strBD_Origen, false, true);
            if (!destino) destino = platform::Database::open(p_strBD_Rellenar, false, false);
            destino->execute("ATTACH DATABASE ? AS ORIGEN", {platform::nativePath(p_strBD_Origen)});
            platform::undoOnFailure(
                [&] {
                    // One transaction whose relationships are checked at its end: an older file
                    // that another program wrote may hold a row without the row it refers to.
                    platform::Transaction copia(destino);
                    destino->execute("PRAGMA defer_foreign_keys = ON");
                    for (const auto& e : m_colTablas) {
                        vb::Collection entrada = vb::Collection::from(e.value);
                        if (!vb::CBool(entrada.Item("DATOS"))) continue;
                        std::string tabla = corchetes(vb::CStr(entrada.Item("TABLA")));
                        destino->execute("INSERT INTO " + tabla + " SELECT * FROM ORIGEN." + tabla);
                        platform::stopPoint("carrying-table");
                    }
                    if (m_fnAmpararFilas) m_strAvisoFilasAmparadas = m_fnAmpararFilas(*destino);
                    ComprobarRelaciones(*destino);
                    copia.commit();
                },
                [&] { destino->execute("DETACH DATABASE ORIGEN"); });
            destino->execute("DETACH DATABASE ORIGEN");
        });
    }
    if (destino) platform::trapIgnore([&] { destino->close(); });
    // Rows given back in a copy that was undone were given back in nothing.
    if (!ok) m_strAvisoFilasAmparadas.clear();
    return ok;
}

void ClsConversionBD::BorrarFichero(const std::string& p_strFichero) {
    if (p_strFichero.empty()) return;
    platform::trapIgnore([&] { platform::removeDatabaseFile(p_strFichero); });
}

bool ClsConversionBD::booTranspasarDatos(const std::string& p_strBD_Origen, const std::string& p_strBD_Destino) {
    return booTranspasarDatos(p_strBD_Origen, p_strBD_Destino, false);
}

bool ClsConversionBD::booTranspasarDatos(const std::string& p_strBD_Origen, const std::string& p_strBD_Destino,
                                         bool p_booOrigenPropio) {
    std::string origen = p_strBD_Origen, destino = p_strBD_Destino, intermedia;
    bool error = false, hecho = false;
    const std::string titulo = "Transpasar Datos";
    m_strAvisoFilasAmparadas.clear();

    if (origen.empty()) {
        aviso("Debe establecer el parametro 'strBD_Origen'.");
        error = true;
    }
    if (destino.empty()) {
        aviso("Debe establecer el parametro 'strBD_Destino'.");
        error = true;
    }
    if (!error) {
        int32_t versionOrigen = lngVersionBD(origen);
        int32_t versionDestino = lngVersionBD(destino);
        // A version that cannot be read (its box is shown) is no design at all, and rows of a
        // newer design would lose what the older one cannot hold.
        if (versionOrigen == 0 || versionDestino == 0) {
            error = true;
        } else if (versionOrigen > versionDestino) {
            aviso(platform::text(platform::Txt::ConversionVersionPosterior, versionOrigen, versionDestino,
                                 platform::shownName(origen)),
                  titulo);
            error = true;
        } else if (const std::string fallo = p_booOrigenPropio
                                                 ? std::string()
                                                 : strFalloBaseDatos(origen, versionOrigen == versionDestino,
                                                                     versionOrigen == versionDestino ? destino : "");
                   !fallo.empty()) {
            aviso(platform::text(platform::Txt::ConversionNoSeTraspasa, fallo, platform::shownName(origen)), titulo);
            error = true;
        } else if (versionOrigen == versionDestino) {
            hecho = true;
            if (!booReemplazarBD(origen, destino, p_booOrigenPropio)) error = true;
        }
    }
    if (!hecho && m_objConversorPersonalizado) {
        bool respuesta = false;
        if (!platform::trapShow(titulo, [&] {
                respuesta = m_objConversorPersonalizado->booTraspasarDatos(*this, origen, destino, intermedia, error);
            }))
            error = true;
        if (respuesta) {
            if (intermedia.empty())
                hecho = true;
            else
                origen = intermedia;
        }
    }
    if (!hecho) {
        std::string temporal;
        if (!error && !booComprobarTablas(destino)) error = true;
        // The working copy sits beside the destination, so that it can be renamed over it.
        if (!error && !platform::trapShow(
                          titulo, [&] { temporal = platform::makeTempFile(UTL_FIC::strExtraerRuta(destino), "OLM"); }))
            error = true;
        // Copied as the database checked above, never through a link put at its name since.
        if (!error && !booReemplazarBD(destino, temporal, false)) error = true;
        platform::stopPoint("conversion-copy-made");
        if (!error && !booCopiaRegistroTablas(origen, temporal)) error = true;
        if (!error && !platform::trapShow(titulo, [&] { platform::replaceDatabaseFile(temporal, destino); }))
            error = true;
        BorrarFichero(temporal);
    }
    if (!intermedia.empty()) UTL_FIC::booBorrarFichero(intermedia);
    return !error;
}

}  // namespace backup
