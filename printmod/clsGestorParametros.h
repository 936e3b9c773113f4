#pragma once
// The parameters of one filing run: their definitions (rows of a table of the program
// database: NOMBRE, SECUENCIA, SECCION_INI, ENTRADA_INI, VALOR_DEFECTO, OBLIGATORIO, TIPO_DATO,
// TIPO_CONTROL_PANTALLA), their values read from the run's parameters file (an INI file), or
// typed in the entry window when the run has no file, and the check of the values.
//
// Names compare without regard to case. "OLM" is reserved: no definition may bear it, and its
// value is read from the parameters file directly. A missing key, or one with an empty value,
// gives its default; the default "$(PRINTER)" stands for the system's default printer.
// Every operation shows a box under its title on a failure and reports it through its result.
#include <cstdint>
#include <string>

#include "platform/Database.h"
#include "runtime/Collection.h"

namespace printmod {

class clsGestorParametros {
public:
    // Path of the file the values were last loaded from; empty until then.
    std::string strFicheroParametros;

    // A path the caller keeps here; nothing else uses it.
    const std::string& strFicheroINI() const { return m_strFicheroINI; }
    void strFicheroINI(const std::string& v) { m_strFicheroINI = v; }

    // Replace the default of a definition (box "Establecer valor Parámetro" when there is none);
    // the next booCargar_FicParametros reads with it.
    void FicheroDatosDefecto(const std::string& p_strValor, const std::string& p_strNomClave);
    void FicheroLOGDefecto(const std::string& p_strValor, const std::string& p_strNomClave);

    // The value as a 32-bit number; 0, after a box "lngParametro", when it is not one.
    int32_t lngParametro(const std::string& p_strNombre);
    // The value of the name ("S" or "N" for "OLM"); empty, after a box "strParametro", when the
    // name has none.
    std::string strParametro(const std::string& p_strNombre);
    // Replaces the value (moving it last); box "Establecer valor Parámetro" when it had none,
    // and the value is set all the same.
    void strParametro(const std::string& p_strNombre, const std::string& p_strValor);
    // Key "OLM" of section "Parametros" of the loaded file reads "S" (trimmed, any case).
    bool BooOlm();
    // The value of the first definition whose SECUENCIA is the counter; empty when none is.
    std::string strParametroCont(int16_t p_intContador);

    // Replaces the definitions by the rows of the table in SECUENCIA order. False after
    // "Error al cargar la lista de parámetros." when the query fails, and after a row named
    // "OLM" (skipped) or a second row of one name (the first stays).
    bool booCargarConfiguracion(const platform::DatabaseRef& p_Dtb, const std::string& p_strTabla);
    // Reads every defined value from the file, or, for an empty path, from the file of the entry
    // window shown first (p_booAceptado then tells whether the user accepted; a cancel still
    // reads the window's file). p_booValDef makes the window show defaults for empty values.
    bool booCargar_FicParametros(const std::string& p_strFichero, bool& p_booAceptado, bool p_booValDef);
    // The first failing definition's message in p_strError: a "NUM" value that is not a number,
    // a mandatory "NUM" value not above 0, a "NUM" value beyond 32767, a mandatory "TXT" value
    // that is empty.
    bool booValidarParametros(std::string& p_strError);

    const vb::Collection& colDefiniciones() const { return m_colDefiniciones; }

private:
    // The language the parameters ask for ("C", "E", ...), for the texts of their own check.
    std::string strIdiomaRun() const;
    void CambiarDefecto(const std::string& p_strValor, const std::string& p_strNomClave);

    vb::Collection m_colDefiniciones = vb::Collection::New();
    vb::Collection m_colValores = vb::Collection::New();
    std::string m_strFicheroINI;
};

}  // namespace printmod
