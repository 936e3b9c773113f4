#pragma once
// One printable document in memory: its print records ("DOC", "PAG", "CAM" lines, kept as they
// came), the document's properties, its pages with their fields, and its variables. The holder
// fills it record by record right after creating it; afterwards it is read, printed or saved.
// When the variable BORRADOR is "S" every page gains, as it is added, two fields with the text
// of an invalid copy in the document's language (IDIOMA "E" Basque, else Spanish), before its
// own fields.
//
// Failures: a run-time failure shows a box under the operation's name and gives false or
// Nothing; writing the records reports in the caller's run log instead.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace printx {

class clsGesDocOLM;

class clsDocOLM {
public:
    clsDocOLM();

    // Path of the container the document was opened from; kept for the viewer.
    std::string strArchivo;
    // The last "DOC" record's property set; Nothing until one is added.
    vb::Collection colPropiedades;
    // Pages in the order of their "PAG" records: "CAMPOS" and "PROPIEDADES".
    vb::Collection colPaginas;
    // Keyed by name: "NOMBRE" and "VALOR".
    vb::Collection colVariablesInternet;

    // False, storing nothing, for a record without a type (no ":" or ":" first).
    bool booAgregarRegistroImpresion(const std::string& p_strRegistro);
    // Every record, each ended by CR LF, written whole; an empty path becomes a new temporary
    // file "OLM".
    bool booGenerarFicheroRIM(std::string& p_strFichero, vb::Collection& p_colInforme) const;
    int32_t lngNumRegsRIM() const { return static_cast<int32_t>(m_colRegistrosRIM.Count()); }
    // One entry "FICHERO", "CODIGO" per distinct page code, in page order, keyed by code, from
    // the library only; Nothing, after a box per page, when an image is missing.
    vb::Collection colPreimpresosWMF(const std::string& p_strBiblioteca) const;
    // Saves the document as a container through the manager's zip service: its print records
    // and its page images from the manager's library in a marked document file, coded in
    // Base64 (own alphabet) and zipped; reports in the log "OLM-SAVE". False when a step failed.
    bool booGuardar(const std::string& p_strFichero, clsGesDocOLM& p_objGesDoc);
    // The value under the name; "V0100" for an empty VERSION.
    std::string strVariableInternet(const std::string& p_strNombre) const;
    std::string strCodigoDocumento() const;
    std::string strVersionDocumento() const;

private:
    static void AgregarCampo(vb::Collection& p_colCampos, const std::string& p_strTipo, int32_t p_lngX, int32_t p_lngY,
                             const std::string& p_strValor);
    static bool booContieneClave(const vb::Collection& p_col, const std::string& p_strClave);
    std::string strTextoCopiaNoValida() const;

    vb::Collection m_colRegistrosRIM;
};

}  // namespace printx
