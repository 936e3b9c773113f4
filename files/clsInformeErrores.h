#pragma once
// The correction report of one record: a note per failed field check, and a copy of the record
// in which every field with wrong content or wrong markers holds the field's default value.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace files {

class ClsCampo;

class clsInformeErrores {
public:
    clsInformeErrores();

    std::string strFormato;

    const std::string& strRegistro() const { return m_strRegistro; }
    const std::string& strRegistroCorregido() const { return m_strRegistroCorregido; }
    // The notes (clsInformeNota) in the order they were added.
    const vb::Collection& colNotas() const { return m_colNotas; }

    void Inicializar(const std::string& p_strFormato, const std::string& p_strRegistro);
    // A note on the field; a note of kind 2 or 3 also puts the field's default into the
    // corrected record.
    void AgregarNota(ClsCampo& p_objCampo, int32_t p_lngFila, const std::string& p_strValor, int32_t p_lngError,
                     const std::string& p_strDesCas, const std::string& p_strDesEus);
    // Number of notes that corrected the record.
    int32_t lngCorregidos() const;
    // Appends one entry {ERROR_DESCRIPCION, CAMPO_DESCRIPCION, CAMPO_VALOR} per corrected note
    // of a field with a counter.
    void InformeModificaciones(vb::Collection& p_colAvisos) const;

private:
    std::string m_strRegistro;
    std::string m_strRegistroCorregido;
    vb::Collection m_colNotas;
};

}  // namespace files
