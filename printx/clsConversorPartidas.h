#pragma once
// The table of boxes whose number or sequence differs between the province's numbering and the
// common numbering of the common transmission format, and the conversion of a box both ways.
// A box is a number and a sequence; a record for sequence -1 stands for every sequence of its
// box. The table is built in code for the model of the return (AgregarConversiones). A box
// that is in no record converts to itself and leaves the caller's type and replacement texts
// as they were. Conversions never fail; a record that an index refuses while the table is
// built shows a box titled "AgregarConversion".
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Collection.h"

namespace printx {

class clsConversorPartidas {
public:
    bool booAgregada() const { return m_booAgregada; }
    void booAgregada(bool v) { m_booAgregada = v; }
    // The records of model "220", or of every other model, then those of every model.
    void AgregarConversiones(const std::string& p_strModelo);

    // Province box to common box, with the common value type and the value to write when the
    // box's value does not fit that type.
    void ConversionTirvala_Comun(int32_t p_lngNumParTirvala, int32_t p_lngNumSecTirvala, int32_t& p_lngNumParComun,
                                 int32_t& p_lngNumSecComun, std::string& p_strTipoComun,
                                 std::string& p_strVecComun) const;
    // Common box to province box, with the province type; p_booGenerable True unless the record
    // says otherwise.
    void ConversionComun_Tirvala(int32_t p_lngNumParComun, int32_t p_lngNumSecComun, int32_t& p_lngNumParTirvala,
                                 int32_t& p_lngNumSecTirvala, std::string& p_strTipoTirvala,
                                 bool& p_booGenerable) const;

    // Records in each index.
    long lngNumeroConversiones() const { return m_colTirvala.Count(); }
    long lngNumeroConversionesComun() const { return m_colComun.Count(); }

    // "K_" + number + "_" + sequence, or "K_" + number + "_K" for every sequence.
    static std::string strClavePartida(int32_t p_lngNumero, int32_t p_lngSecuencia);

private:
    struct Conversion {
        int32_t npTirvala, nsTirvala;
        std::string tpTirvala;
        int32_t npComun, nsComun;
        std::string tpComun, vecComun;
        bool generable;
    };

    void AgregarConversion(int32_t p_lngNPTirvala, int32_t p_lngNSTirvala, const std::string& p_strTPTirvala,
                           int32_t p_lngNPComun, int32_t p_lngNSComun, const std::string& p_strTPComun,
                           const std::string& p_strVecComun, bool p_booGenerable);
    // The record under the key, or null.
    const Conversion* objBuscar(const vb::Collection& p_colIndice, const std::string& p_strClave) const;

    bool m_booAgregada = false;
    std::vector<Conversion> m_Conversiones;
    // Both indexes hold the record's place in m_Conversiones under its key.
    vb::Collection m_colTirvala = vb::Collection::New();
    vb::Collection m_colComun = vb::Collection::New();
};

}  // namespace printx
