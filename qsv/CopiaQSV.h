#pragma once
// The automatic backup: the database named in section "QSV_AGREGAR", key "Archivo" of the INI
// file is copied into the archive named in section "QSV", key "ArchivoQSV", as one consistent
// snapshot taken through the database engine (the database may be open in another program at
// the same time). The archive is written under a temporary name beside it and renamed over the
// old one only when complete, so a failed copy leaves the previous archive as it was.
#include <string>

namespace qsv {

// Copies one database into the archive; raises vb::RuntimeError on failure.
void CopiarBaseDatos(const std::string& p_strBD, const std::string& p_strArchivo);
// Reads the two keys and makes the copy. 0 on success (also when no database is named: there is
// nothing to copy), 1 with the reason in p_strError otherwise.
int Ejecutar(const std::string& p_strFicheroINI, std::string& p_strError);

}  // namespace qsv
