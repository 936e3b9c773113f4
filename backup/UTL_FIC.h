#pragma once
// The backup library's file comparison: two files byte for byte, with a verdict in words.
// Missing files and differences are plain answers; only a file that exists but cannot be read
// shows a box ("Comparar Ficheros").
#include <string>

namespace backup::UTL_FIC {

// True when both files exist and hold the same bytes. p_strResultado becomes "Iguales",
// "Diferentes" or "Error"; p_strDetalle says why ("Tamaño diferente", "Contenido diferente",
// "No se encuentra " + path, or the failure's description). Both files are read in step through
// two buffers of 5000 bytes.
bool booCompararFicheros(const std::string& p_strFichero1, const std::string& p_strFichero2,
                         std::string& p_strResultado, std::string& p_strDetalle);

}  // namespace backup::UTL_FIC
