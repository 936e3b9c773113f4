#pragma once
// A file of personalised record formats (an INI file): its descriptions and formats, loading
// and saving, single fields saved and replaced, database formats imported, and the records of
// its formats read, checked and built.
#include <cstdint>
#include <string>

#include "files/clsFPFormato.h"
#include "runtime/Collection.h"

namespace files {

class clsProcesadorFicheros;

class clsFPFichero {
public:
    clsFPFichero();

    std::string strDescripcionCAS;
    std::string strDescripcionEUS;
    // The formats (clsFPFormato), keyed by name, in file order.
    vb::Collection colFormatos;

    // The file of the last successful load; empty before one.
    const std::string& strFichero() const { return m_strFichero; }

    bool booCargar(const std::string& p_strFichero);
    // Writes one field of one format into the loaded file.
    bool booGuardarCampo(const std::string& p_strFormato, const std::string& p_strCampo);
    // Puts the field object in the place of the format's field of the same name and, when a
    // file is loaded, writes it there.
    bool booModificarCampo(const std::string& p_strFormato, const std::shared_ptr<clsFPCampo>& p_objCampo);
    // Writes everything; a key the file refuses fails the save.
    bool booGuardar(const std::string& p_strFichero);
    bool booFTO_MAC(const std::string& p_strRegistro, vb::Collection& p_colValores, std::string& p_strFormato,
                    bool p_booValidar, bool p_booRecuperarValoresNoImportables, vb::Collection p_colErrores = {});
    // The record's values into p_colValores (keyed by name, or by "K_" + counter with
    // p_booPorContador) from the format named, or identified when p_strFormato is empty (which
    // then receives its name); checked when p_booValidar. Messages go to p_colErrores when given.
    bool booRecuperarValoresRegistro(const std::string& p_strRegistro, vb::Collection& p_colValores,
                                     std::string& p_strFormato, bool p_booValidar,
                                     bool p_booRecuperarValoresNoImportables, vb::Collection p_colErrores,
                                     bool p_booPorContador);
    // Appends personalised copies of the processor's formats: those p_colFormatos names (names
    // or positions), or all of them, last first, when it is Nothing. Formats with repeated
    // tables are skipped.
    bool booImportarFormato(const clsProcesadorFicheros& p_ProcesadorFicheros, const vb::Collection& p_colFormatos);
    // The record of the format from the values keyed by field name; empty on failure.
    std::string strGenerarRegistro(const std::string& p_strFormato, const vb::Collection& p_colValores);
    void GenerarDatosCalculados();
    void ObtenerDatosFormato(const std::string& p_strFormato, vb::Collection& p_colDatos);

private:
    std::string m_strFichero;
};

}  // namespace files
