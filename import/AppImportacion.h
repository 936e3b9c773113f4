#pragma once
// The host of the import: what only the calling program can do while the wizard reads and
// imports a data file (check a record against its own data, store it). The wizard calls these
// members at fixed points; an argument passed by reference may be changed and is read back.
// AntesDeImportar and booVisibleCancelar are optional: their defaults do nothing and answer
// False. A failure of the others is reported by the wizard and ends the reading.
#include <string>

#include "runtime/Collection.h"

namespace import {

class clsGesImportacion;
class VentanaImportacion;

class AppImportacion {
public:
    virtual ~AppImportacion() = default;
    // Once per reading of the file, before its first line: the record-format table of the format.
    virtual void CargarFormato(std::string& p_strTablaFormato) = 0;
    // Set to False before the first line and read before each: True stops the treatment.
    virtual bool booRechazarTodo() const = 0;
    virtual void booRechazarTodo(bool p_booRechazar) = 0;
    // May change the line and name its format itself (True with the name in p_strFormato).
    virtual bool booIdentificarRegistrosEspeciales(std::string& p_strRegistro, std::string& p_strFormato,
                                                   bool p_booSinUso, std::string& p_strTablaFormato) = 0;
    // Checks one well-formed record of an entity: its data (under its entity's name, then its
    // ancestors' data under theirs), may set reject or exists, may change the keys and the
    // corrections. True: the record is correct.
    virtual bool booValidar(vb::Collection& p_colDatos, const std::string& p_strEntidad,
                            clsGesImportacion& p_objGesImportacion, std::string& p_strClave,
                            std::string& p_strClavePadre, bool& p_booRechazar, bool& p_booExiste,
                            vb::Collection& p_colCorrecciones) = 0;
    // Once at the start of the import, with the wizard window.
    virtual void AntesDeImportar(VentanaImportacion& /*p_frmImportar*/) {}
    virtual bool booVisibleCancelar() const { return false; }
    // Once per stored record, in file order; the answer is not used.
    virtual bool booImportar(vb::Collection& p_colDatos, const std::string& p_strEntidad,
                             vb::Collection& p_colDatosSiguiente, std::string& p_strEntidadSiguiente,
                             bool& p_booSiguienteTratado, bool& p_booSustituir, bool p_booSinUso,
                             vb::Collection& p_colMensajes) = 0;
};

}  // namespace import
