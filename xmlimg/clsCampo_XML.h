#pragma once
// One field definition of the internet filing file's layout: a row of the layout table as the
// writer reads it. A new definition holds empty texts, zeros and false.
#include <cstdint>
#include <string>

namespace xmlimg {

class clsCampo_XML {
public:
    const std::string& strNombre() const { return m_strNombre; }
    void strNombre(const std::string& value) { m_strNombre = value; }
    int32_t lngLongitud() const { return m_lngLongitud; }
    void lngLongitud(int32_t value) { m_lngLongitud = value; }
    int32_t lngContador() const { return m_lngContador; }
    void lngContador(int32_t value) { m_lngContador = value; }
    // The constant of the field: "V" always empty, "" taken from the values.
    const std::string& strVDefecto() const { return m_strVDefecto; }
    void strVDefecto(const std::string& value) { m_strVDefecto = value; }
    const std::string& strObjeto() const { return m_strObjeto; }
    void strObjeto(const std::string& value) { m_strObjeto = value; }
    const std::string& strPropiedad() const { return m_strPropiedad; }
    void strPropiedad(const std::string& value) { m_strPropiedad = value; }
    bool booImprimible() const { return m_booImprimible; }
    void booImprimible(bool value) { m_booImprimible = value; }
    bool booTratable() const { return m_booTratable; }
    void booTratable(bool value) { m_booTratable = value; }
    const std::string& strFTO_XML() const { return m_strFTO_XML; }
    void strFTO_XML(const std::string& value) { m_strFTO_XML = value; }
    // The table whose rows repeat the field; empty for a plain field.
    const std::string& strTabla() const { return m_strTabla; }
    void strTabla(const std::string& value) { m_strTabla = value; }
    // Number pattern of the row number appended to a table field's name.
    const std::string& strFormatoNombre() const { return m_strFormatoNombre; }
    void strFormatoNombre(const std::string& value) { m_strFormatoNombre = value; }
    bool booGenerable() const { return m_booGenerable; }
    void booGenerable(bool value) { m_booGenerable = value; }
    bool booBiling() const { return m_booBiling; }
    void booBiling(bool value) { m_booBiling = value; }

    bool booCampoTabla() const { return !m_strTabla.empty(); }

private:
    std::string m_strNombre;
    int32_t m_lngLongitud = 0;
    int32_t m_lngContador = 0;
    std::string m_strVDefecto;
    std::string m_strObjeto;
    std::string m_strPropiedad;
    bool m_booImprimible = false;
    bool m_booTratable = false;
    std::string m_strFTO_XML;
    std::string m_strTabla;
    std::string m_strFormatoNombre;
    bool m_booGenerable = false;
    bool m_booBiling = false;
};

}  // namespace xmlimg
