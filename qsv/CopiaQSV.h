#pragma once
// The automatic backup: the database named in section "QSV_AGREGAR", key "Archivo" of the INI
// file is copied into the archive named in section "QSV", key "ArchivoQSV", as one consistent
// snapshot taken through the database engine (the database may be open in another program at
// the same time). The archive is written under a temporary name beside it and renamed over the
// old one only when complete and when the copy passes the check of a working database (SQLite's
// quick check, every working table there), so a failed copy or a damaged database leaves the
// previous archive as it was.
#include <string>

namespace qsv {

// Exit status of a copy refused because the database failed the check.
inline constexpr int kEstadoRechazada = 2;
// The helper's line on standard error that gives the reason of a status other than 0.
inline constexpr const char* kPrefijoMotivo = "QSV: ";

// The reason in the helper's standard error (its last line that gives one), or an empty text.
std::string strMotivo(const std::string& p_strSalidaError);

// Copies one database into the archive; raises vb::RuntimeError on failure. A copy that fails the
// check of a working database is not kept: the answer says why (empty when the archive was made).
std::string CopiarBaseDatos(const std::string& p_strBD, const std::string& p_strArchivo);
// Reads the two keys and makes the copy. 0 on success, kEstadoRechazada when the database failed
// the check, 1 otherwise (a key missing among them); the reason in p_strError.
int Ejecutar(const std::string& p_strFicheroINI, std::string& p_strError);

}  // namespace qsv
