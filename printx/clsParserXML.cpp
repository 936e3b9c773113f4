#include "printx/clsParserXML.h"

#include "common/UTL_STR.h"
#include "platform/Encoding.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/TextoXML.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx {

namespace {

bool booBlanco(char c) { return c == ' '; }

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
    if (vb::UCase(p_strTexto.substr(p_strTexto.size() - p_strMarca.size())) != marca) return false;
    std::string texto = vb::UCase(p_strTexto);
    size_t p = texto.find(marca);
    return p != std::string::npos && p + marca.size() == texto.size();
}

vb::Collection clsParserXML::colAtributos(const std::string& p_strCabecera) {
    vb::Collection atributos = vb::Collection::New();
    const std::string& s = p_strCabecera;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && booBlanco(s[i])) ++i;
        size_t inicio = i;
        while (i < s.size() && !booBlanco(s[i]) && s[i] != '=') ++i;
        std::string nombre = vb::trimKey(s.substr(inicio, i - inicio));
        while (i < s.size() && booBlanco(s[i])) ++i;
        if (i >= s.size() || s[i] != '=') continue;  // a word without a value
        ++i;
        while (i < s.size() && booBlanco(s[i])) ++i;
        std::string valor;
        if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
            size_t fin = s.find(s[i], i + 1);
            if (fin == std::string::npos) fin = s.size();
            valor = s.substr(i + 1, fin - i - 1);
            i = fin + 1;
        } else {
            size_t desde = i;
            while (i < s.size() && !booBlanco(s[i])) ++i;
            valor = s.substr(desde, i - desde);
        }
        if (nombre.empty()) continue;
        if (atributos.Exists(nombre)) vb::raise(vb::errKeyExists);
        atributos.Add(colPar(nombre, vb::trimKey(TextoXML::strDecodificarEntidades(valor))), nombre);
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
            valor =
                TextoXML::strDecodificarEntidades(UTL_STR::strExtraerTextoDelimitado(interior, "<VALUE>", "</VALUE>"));
            std::string cabecera = vb::Trim(UTL_STR::strExtraerTextoDelimitado(p_strCampo, "<FIELD", ">"));
            atributos = colAtributos(cabecera);
            if (atributos.Exists("NAME")) nombre = vb::CStr(atributos.Sub("NAME").Item("VALOR"));
        },
        descripcion);
    if (error) B_FUN_IMAGEN::AgregarLogError(descripcion, "AgregarCampoXRP", p_colErrores, true);
    if (error || nombre.empty()) return;
    platform::trapQuiet([&] {
        if (p_colCampos.Exists(nombre)) {
            std::string texto = "Campo duplicado en el XML: '" + nombre + "' (se ignora).";
            B_FUN_IMAGEN::AgregarLogError(texto, "AgregarCampoXRP", p_colErrores, false);
            if (B_FUN_IMAGEN::booVersionPruebas())
                platform::MsgBox(texto, platform::Buttons::OK, platform::Icon::Information, "Versión en desarrollo");
            return;
        }
        vb::Collection campo = colPar(nombre, valor);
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
                int estado = 1;
                for (char c : texto) {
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
                            buffer.clear();
                        }
                    } else {
                        buffer.clear();
                    }
                }
            },
            error)) {
        B_FUN_IMAGEN::AgregarLogError(error, "colObtenerDatosXRP", p_colErrores, true);
        return {};
    }
    return campos;
}

}  // namespace printx
