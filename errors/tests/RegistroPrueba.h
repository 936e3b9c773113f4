#pragma once
// A registry filled in memory for the tests of lists and records: errors, objects and fields
// with chosen orders and kinds.
#include <memory>
#include <string>
#include <vector>

#include "errors/clsGestorErrores.h"
#include "errors/clsListaErrores.h"

namespace errors::prueba {

struct Error {
    int32_t codigo;
    std::string tipo;
    int32_t orden;
};

struct Campo {
    std::string nombre;
    int32_t orden;
};

struct Objeto {
    std::string nombre;
    int32_t orden;
    std::vector<Campo> campos;
};

inline void agregarError(clsGestorErrores& g, const Error& e) {
    auto def = std::make_shared<clsDefError>();
    def->lngCodigo(e.codigo);
    def->strDesCas("Texto " + std::to_string(e.codigo));
    def->strDesEus("Testua " + std::to_string(e.codigo));
    def->strTipo(e.tipo);
    def->lngOrden(e.orden);
    g.colErrores().impl().Add(def, std::to_string(e.codigo));
}

inline void agregarObjeto(clsGestorErrores& g, const Objeto& o) {
    auto def = std::make_shared<clsDefObjeto>();
    def->strNombre(o.nombre);
    def->strDesCas("Objeto " + o.nombre);
    def->strDesEus("Objektua " + o.nombre);
    def->lngOrden(o.orden);
    for (const auto& c : o.campos) {
        auto campo = std::make_shared<clsDefCampo>();
        campo->strNombre(c.nombre);
        campo->strDesCas("Campo " + c.nombre);
        campo->strDesEus("Eremua " + c.nombre);
        campo->lngOrden(c.orden);
        def->colCampos().impl().Add(campo, c.nombre);
    }
    g.colObjetos().impl().Add(def, o.nombre);
}

// Warnings 10 and 11 (11 first by order), grave errors 20 and 21, message 30, and two objects:
// DEC130 (order 1) before DECLARANTE (order 2).
inline std::shared_ptr<clsGestorErrores> registro() {
    auto g = std::make_shared<clsGestorErrores>();
    g->strTablaErrores("LISTA_ERRORES");
    g->strTablaObjetos("OBJETOS");
    for (const auto& e :
         std::vector<Error>{{10, "AVISO", 2}, {11, "AVISO", 1}, {20, "GRAVE", 5}, {21, "GRAVE", 4}, {30, "MENSAJE", 1}})
        agregarError(*g, e);
    agregarObjeto(*g, {"DECLARANTE", 2, {{"NIF", 1}, {"NOMBRE", 2}}});
    agregarObjeto(*g, {"DEC130", 1, {{"GP1", 5}, {"GP2", 3}}});
    return g;
}

// Adds a finding with the usual empty extras; the caller's texts are passed by value.
inline bool agregar(clsListaErrores& l, int32_t codigo, std::string objeto, std::string campo, std::string valor = {},
                    std::string complemento = {}, std::string adicional = {}, bool mostrar = true) {
    std::string valorAdicional;
    return l.booAgregarError(codigo, objeto, 0, campo, adicional, 0, 0, valor, valorAdicional, complemento,
                             vb::Collection(), mostrar);
}

}  // namespace errors::prueba
