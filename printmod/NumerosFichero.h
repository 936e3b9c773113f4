#pragma once
// Files opened under a number, as the print-module services hand them between objects: one
// object opens a file and gives its number, another writes lines to it under that number.
// Lines go out in Windows-1252 followed by CR LF, each flushed as it is written so that a
// run that stops leaves every line recorded so far. Every failure raises vb::RuntimeError:
// 52 for a number under which no file is open, the file-system errors otherwise.
#include <cstdint>
#include <string>

namespace printmod {

enum class ModoFichero { Lectura, Escritura, Anexion };

// The lowest number under which no file is open (from 1).
int16_t intFicheroLibre();
// Opens the file under the number: Escritura creates it or empties it, Anexion creates it or
// writes after its end, Lectura needs it to exist.
void AbrirFichero(int16_t p_intNumero, const std::string& p_strFichero, ModoFichero p_modo);
// The text and CR LF.
void EscribirLinea(int16_t p_intNumero, const std::string& p_strTexto);
// Closes the file under the number; raises 52 when none is open there.
void CerrarFichero(int16_t p_intNumero);

}  // namespace printmod
