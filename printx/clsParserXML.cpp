/*
 * Turns an XRP file into a collection of fields in one pass over its characters.
 * colObtenerDatosXRP decodes the bytes and gathers them in a buffer, asking booTerminaCon after
 * each character whether a marker has just been completed. A completed field goes to
 * AgregarCampoXRP, which takes its value, has colAtributos split its start tag and adds the result
 * to the collection being built. Errors inside a field are trapped there, so a bad field does not
 * stop the others, while a failure of the reading itself discards everything gathered.
 */
#include "printx/clsParserXML.h"

#include <vector>

#include "common/UTL_STR.h"
#include "platform/Encoding.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "printx/B_FUN_IMAGEN.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx {

namespace {

// The pieces of the text between every separator, trimmed; empty ones only when asked for (the
// two sides of "=").
std::vector<std::string> partes(const std::string& p_strTexto, char p_chrSeparador, bool p_booVacias = false) {
    std::vector<std::string> r;
    size_t inicio = 0;
    for (;;) {
        const size_t fin = p_strTexto.find(p_chrSeparador, inicio);
        std::string pieza = vb::Trim(p_strTexto.substr(inicio, fin == std::string::npos ? fin : fin - inicio));
        if (p_booVacias || !pieza.empty()) r.push_back(std::move(pieza));
        if (fin == std::string::npos) return r;
        // This may equal the text's length, where substr still gives an empty piece, so with
        // p_booVacias "A=" yields "A" and "".
        inicio = fin + 1;
    }
}

// An attribute's name or value: in capitals, trimmed, without double quotes at its ends
// (apostrophes stay).
std::string strLimpio(const std::string& p_strTexto) {
    return UTL_STR::strEliminarComillasDoblesExtremos(vb::trimKey(p_strTexto));
}

// Every double quote and every apostrophe of a value becomes "#".
std::string strSinComillas(std::string p_strValor) {
    for (char& c : p_strValor)
        if (c == '"' || c == '\'') c = '#';
    return p_strValor;
}

vb::Collection colPar(const std::string& p_strNombre, const std::string& p_strValor) {
    vb::Collection c = vb::Collection::New();
    c.Add(vb::Variant(p_strNombre), "NOMBRE");
    c.Add(vb::Variant(p_strValor), "VALOR");
    return c;
}

}  // namespace

bool clsParserXML::booTerminaCon(const std::string& p_strTexto, const std::string& p_strMarca) {
    if (p_strTexto.size() < p_strMarca.size()) return false;
    std::string marca = vb::UCase(p_strMarca);
    // The tail is tested first because this runs for each character read; the whole buffer is
    // upper-cased only once its end matches.
    if (vb::UCase(p_strTexto.substr(p_strTexto.size() - p_strMarca.size())) != marca) return false;
    std::string texto = vb::UCase(p_strTexto);
    // The match must also be the first one: in "<FIELDS>x<FIELDS>" it is found at 0, and 0 + 8 is
    // not 17, so the answer is false.
    size_t p = texto.find(marca);
    return p != std::string::npos && p + marca.size() == texto.size();
}

vb::Collection clsParserXML::colAtributos(const std::string& p_strCabecera) {
    vb::Collection atributos = vb::Collection::New();
    for (const std::string& pieza : partes(p_strCabecera, ' ')) {
        if (pieza.find('=') == std::string::npos) continue;
        // Exactly a name and a value: "NAME = x" (three pieces) or "A=B=C" give no attribute.
        std::vector<std::string> lados = partes(pieza, '=', true);
        if (lados.size() != 2) continue;
        const std::string nombre = strLimpio(lados[0]), valor = strLimpio(lados[1]);
        if (nombre.empty()) continue;
        // Names are already upper-cased, so "name" and "NAME" collide; the error ends in
        // AgregarCampoXRP's trap and costs the whole field.
        if (atributos.Exists(nombre)) vb::raise(vb::errKeyExists);
        atributos.Add(colPar(nombre, valor), nombre);
    }
    return atributos;
}

void clsParserXML::AgregarCampoXRP(const std::string& p_strCampo, vb::Collection& p_colCampos,
                                   vb::Collection& p_colErrores) {
    std::string nombre, valor;
    vb::Collection atributos;
    std::string descripcion;
    const bool error = !platform::trapQuiet(
        [&] {
            std::string interior = vb::Trim(UTL_STR::strExtraerTextoDelimitado(p_strCampo, "<FIELD", "</FIELD>"));
            // Taken as written: no entity is decoded.
            valor = UTL_STR::strExtraerTextoDelimitado(interior, "<VALUE>", "</VALUE>");
            std::string cabecera = vb::Trim(UTL_STR::strExtraerTextoDelimitado(p_strCampo, "<FIELD", ">"));
            atributos = colAtributos(cabecera);
            if (atributos.Exists("NAME")) nombre = vb::CStr(atributos.Sub("NAME").Item("VALOR"));
        },
        descripcion);
    if (error) B_FUN_IMAGEN::AgregarLogError(descripcion, "AgregarCampoXRP", p_colErrores, true);
    if (error || nombre.empty()) return;
    // A trap of its own keeps a failure while adding from reaching the reader's loop, where it
    // would end the whole file.
    platform::trapQuiet([&] {
        if (p_colCampos.Exists(nombre)) {
            std::string texto = "Campo duplicado en el XML: '" + nombre + "' (se ignora).";
            B_FUN_IMAGEN::AgregarLogError(texto, "AgregarCampoXRP", p_colErrores, false);
            if (B_FUN_IMAGEN::booVersionPruebas())
                platform::MsgBox(texto, platform::Buttons::OK, platform::Icon::Information, "Versión en desarrollo");
            return;
        }
        vb::Collection campo = colPar(nombre, strSinComillas(valor));
        campo.Add(atributos, "PROPIEDADES");
        p_colCampos.Add(campo, nombre);
    });
}

vb::Collection clsParserXML::colObtenerDatosXRP(const std::string& p_strFichero, vb::Collection& p_colErrores) {
    vb::Collection campos = vb::Collection::New();
    std::string error;
    if (!platform::trapQuiet(
            [&] {
                std::string bytes;
                if (!platform::isFile(p_strFichero)) vb::raise(vb::errFileNotFound);
                if (!platform::readFileBytes(p_strFichero, bytes)) vb::raise(vb::errPathFileAccess);
                std::string texto = platform::fromCp1252(bytes);
                std::string buffer;
                // 1 looks for the section's start, 2 gathers fields, 3 has passed the section's
                // end; no state leads back, so a second section is not read.
                int estado = 1;
                for (char c : texto) {
                    // Dropped characters leave no blank behind: "A=1", a line break and "B=2"
                    // become the single piece "A=1B=2", which has three sides and gives no
                    // attribute.
                    if (c != '\0' && c != '\t' && c != '\n' && c != '\r') buffer += c;
                    if (estado == 1) {
                        if (booTerminaCon(buffer, "<FIELDS>")) {
                            estado = 2;
                            buffer.clear();
                        }
                    } else if (estado == 2) {
                        if (booTerminaCon(buffer, "</FIELDS>")) {
                            estado = 3;
                            buffer.clear();
                        } else if (booTerminaCon(buffer, "</FIELD>")) {
                            AgregarCampoXRP(buffer, campos, p_colErrores);
                            // Emptied even when the field was rejected, since the old end marker
                            // would otherwise remain the first occurrence and no later one would
                            // match.
                            buffer.clear();
                        }
                    } else {
                        buffer.clear();
                    }
                }
            },
            error)) {
        B_FUN_IMAGEN::AgregarLogError(error, "colObtenerDatosXRP", p_colErrores, true);
        // Fields gathered before the failure are dropped; a readable file without fields gives an
        // empty collection instead.
        return {};
    }
    return campos;
}

}  // namespace printx
