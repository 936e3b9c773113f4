#pragma once
// The common transmission format of one return: an envelope ENVIO with the header of the
// sending (E_CABECERA) and, inside its one declaration DECLAR, the header of the return
// (D_CABECERA) and the data section D_DATOS, which holds the data file written beforehand by
// the common-format XML writer. The header format is built in code at creation; its values come
// from the objects "CABECERA" and "XML" of the caller's value collection, or are constants, or
// the date and time of the writing.
//
// The document is ISO-8859-1 as it declares (a character beyond that code page is written as a
// character reference) and every header value is escaped, so the file is always well formed.
// booGenerarFichero writes the document beside the data file and renames it into the data
// file's place only when every line was written: a failure leaves the data file as it was and
// no other file behind. Failures show an information box under the operation's name (the data
// checks with the texts of the format) and make the result False; strModelo is then empty.
#include <cstdint>
#include <string>
#include <vector>

#include "printx/EscritorXMLImpresion.h"
#include "printx/clsConversorPartidas.h"
#include "runtime/Collection.h"
#include "runtime/Date.h"

namespace printx {

namespace TextoXML {
class EscritorLineas;
}

class clsGeneradorFtoComun : public GeneradorFtoComun {
public:
    clsGeneradorFtoComun();

    // Plain texts of the public interface; nothing the output depends on.
    std::string strEjercicio() const { return m_strEjercicio; }
    void strEjercicio(const std::string& v) { m_strEjercicio = v; }
    std::string strPeriodo() const { return m_strPeriodo; }
    void strPeriodo(const std::string& v) { m_strPeriodo = v; }
    std::string strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& v) { m_strIdioma = v; }
    std::string strHash() const { return m_strHash; }
    void strHash(const std::string& v) { m_strHash = v; }

    const vb::Collection& colValoresObjetoPropiedad() const { return m_colValores; }
    void colValoresObjetoPropiedad(const vb::Collection& p_col) { m_colValores = p_col; }

    // Loads the box table for strModelo on the first call, then converts.
    void ConversionTirvala_Comun(int32_t p_lngNumParTirvala, int32_t p_lngNumSecTirvala, int32_t& p_lngNumParComun,
                                 int32_t& p_lngNumSecComun, std::string& p_strTipoComun,
                                 std::string& p_strValorErrorConversion) override;
    void ConversionComun_Tirvala(int32_t p_lngNumParComun, int32_t p_lngNumSecComun, int32_t& p_lngNumParTirvala,
                                 int32_t& p_lngNumSecTirvala, std::string& p_strTipoTirvala);
    // Adds an empty section (name upper-cased and trimmed); a name already there fails.
    bool booAgregarSeccion(const std::string& p_strNombre, const std::string& p_strDescripcion);
    bool booGenerarFichero(const std::string& p_strFicheroDatos);
    // "CABECERA:MODELO" of the value collection; empty, after its box, when it cannot be read.
    std::string strModelo() const override;

    // The administration code written as ADMON: one upper-case letter, a setting of the
    // deployment (ZEPRA_ADMON; "T" by default). A value that is not one letter A-Z is refused.
    static std::string strAdministracion();
    static bool booAdministracion(const std::string& p_strLetra);

private:
    struct Campo {
        std::string nombre, descripcion;
        int32_t tipo;
        std::string definicion;
    };
    struct Seccion {
        std::string nombre, descripcion;
        std::vector<Campo> campos;
    };
    using Lineas = std::vector<std::string>;

    bool booDefinirFormato();
    bool booAgregarCampo(const std::string& p_strSeccion, const std::string& p_strNombre,
                         const std::string& p_strDescripcion, int32_t p_lngTipo, const std::string& p_strDefinicion);
    // With the box when it is missing / silently.
    Seccion* objRecuperarSeccion(const std::string& p_strNombre);
    Seccion* objBuscarSeccion(const std::string& p_strNombre);
    bool booObtenerValor(const std::string& p_strDefinicion, std::string& p_strValor) const;
    bool booSepararObjetoPropiedad(const std::string& p_strDefinicion, std::string& p_strObjeto,
                                   std::string& p_strPropiedad) const;
    bool booObtenerValorCodificado(const std::string& p_strCodigo, std::string& p_strValor) const;
    static std::string strSangria(int32_t p_lngNivel);
    bool booGenerarSeccion(const std::string& p_strNombre, Lineas& p_colLineas, int32_t p_lngNivel);
    bool booGenerarSeccionVacia(const std::string& p_strNombre, Lineas& p_colLineas, int32_t p_lngNivel);
    bool booGenerarCampo(const Campo& p_Campo, Lineas& p_colLineas, int32_t p_lngNivel);
    bool booEscribirLineas(TextoXML::EscritorLineas& p_Salida, const Lineas& p_colLineas,
                           const std::string& p_strFichero);
    bool booIncorporarFichero(TextoXML::EscritorLineas& p_Salida, const std::string& p_strFichero,
                              const std::string& p_strFicheroDatos, int32_t p_lngNivel);

    std::string m_strEjercicio, m_strPeriodo, m_strIdioma, m_strHash;
    std::vector<Seccion> m_Secciones;
    vb::Collection m_colValores;
    clsConversorPartidas m_objConversor;
    // The moment the document being written was made: its date and time come from one reading.
    vb::Date m_Momento;
};

}  // namespace printx
