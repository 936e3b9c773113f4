/*
 * Writes a collection of values as one text and reads it back; " a " and "b" become "{a},{b}".
 * Both directions trap their errors and show them in a box.
 */
#include "files/B_FICHEROS_ESPECIALES.h"

#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace files::B_FICHEROS_ESPECIALES {

std::string strComponerRegistroEspecial(const vb::Collection& p_colValores) {
    std::string registro;
    if (!platform::trapShow("Componer Registro", [&] {
            for (const auto& e : p_colValores) {
                std::string valor = vb::Trim(vb::CStr(e.value));
                if (valor.find('}') != std::string::npos)
                    vb::raise(vb::errInvalidCall, "El valor '" + valor + "' no puede contener '}'.");
                // Even an empty value writes "{}", so an empty text means that no value has been
                // written and no comma is due.
                registro += (registro.empty() ? "{" : ",{") + valor + "}";
            }
        }))
        registro.clear();
    return registro;
}

bool booDescomponerRegistroEspecial(const std::string& p_strRegistro, vb::Collection& p_colValores) {
    return platform::trapShow("Descomponer Registro", [&] {
        p_colValores.Clear();
        // After a "}" the reader skips everything up to a comma, so "{a}{b},{c}" gives "a" and
        // "c". A comma inside the braces belongs to the value.
        enum { Esperando, Dentro, Despues } estado = Esperando;
        std::string valor;
        for (char c : p_strRegistro) {
            if (estado == Esperando) {
                if (c == '{') estado = Dentro, valor.clear();
            } else if (estado == Dentro) {
                if (c == '}')
                    p_colValores.Add(vb::Trim(valor)), estado = Despues;
                else
                    valor += c;
            } else if (c == ',') {
                estado = Esperando;
            }
        }
    });
}

}  // namespace files::B_FICHEROS_ESPECIALES
