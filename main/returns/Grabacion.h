#pragma once
// What the record classes share to write the working database: the statement run with the
// storage interface's reporting flags, where an UPDATE that matches no row counts as a failure
// (the record it meant to change is gone), and the object set built around instances.
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/Database.h"
#include "runtime/Collection.h"

namespace returns::Grabacion {

// Runs the statement on the working database (gobjBDEscritura) with its two reporting flags;
// an UPDATE that changes no row is False too, and with the first flag it is shown in the storage
// interface's own box (the description, two line breaks, the statement).
bool booEjecutar(const std::string& p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado);
// The open database of the working database's storage interface; error 91 when there is none.
platform::DatabaseRef dtbEscritura();
// True when every text of the object set's instance of that object can be stored as the
// windows let it be typed: no control character (a NUL, a line break, a tab) and nothing the
// files' code page (Windows-1252) cannot hold. Otherwise a box under the title names the first
// property that cannot, and the answer is False: the record is not written.
bool booTextosAdmisibles(const vb::Collection& p_colDatos, const std::string& p_strObjeto,
                         const std::string& p_strTitulo);
// A text of an instance's values as the record class read them: two equal texts mean the stored
// record did not change in between. Empty for no instance (the record is not stored).
std::string strHuella(const vb::Collection& p_colInstancia);
// The refusal of a save whose record another workstation changed after the window read it,
// given the record's text as it is now (strHuella): empty, the record is gone and the box says so.
void AvisarRegistroCambiado(const std::string& p_strAhora, const std::string& p_strIdioma);
// A new object set holding each instance under its object name (the instances, not copies).
vb::Collection colConjunto(std::initializer_list<std::pair<const char*, vb::Collection>> p_Instancias);

}  // namespace returns::Grabacion
