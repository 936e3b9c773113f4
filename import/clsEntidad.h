#pragma once
// One importable entity, loaded from one row of IMPORTACION_ENTIDADES (column texts keyed by
// column name) in the language strIdioma ("E" Basque, anything else Spanish): its name and
// parent (trimmed, upper-cased), record type, texts, the four phrases of its step-2 question
// and the names of its associated entities. Every column the load reads must exist, except the
// optional ENTIDAD_ASOCIADA; a missing one shows a box titled "Cargar Entidad" and fails the
// load, which still reads the other columns.
#include <string>

#include "runtime/Collection.h"

namespace import {

class clsEntidad : public vb::Object {
public:
    std::string strIdioma = "C";
    std::string strNombre;
    std::string strDescricion;
    std::string strDescripcionPlural;
    std::string strPadre;
    std::string strListaMensaje;
    std::string strListaCodigo;
    std::string strListaCampo;
    std::string strTipoRegistro;
    std::string strMensajeRechazo;
    vb::Collection colFrases = vb::Collection::New();
    vb::Collection colEntidadesAsociadas = vb::Collection::New();
    vb::Collection colEntidadesDependientes = vb::Collection::New();

    // The entity asks its step-2 question: its first phrase is not "-".
    bool booComprobarExistencia() const;
    bool booCargar(const vb::Collection& p_Dato);
    bool booEsEntidadAsociada(const std::string& p_strEntidad) const;

private:
    static std::string strCampoOpcional(const vb::Collection& p_Dato, const std::string& p_strCampo);
};

}  // namespace import
