#include "backup/ConversorTrabajo.h"

#include <string>
#include <utility>

namespace backup {

std::shared_ptr<ClsConversionBD> objCrearConversorTrabajo() {
    static const std::pair<const char*, bool> kTablas[] = {
        {"T_VERSION", false},         {"T_DESTINOS", false},         {"PERSONAS", true},
        {"DECLARANTES", true},        {"DECLARACION 130", true},     {"DA_PERSONAS", true},
        {"DA_RECTIFICACION", true},   {"DA_RECURSO", true},          {"DA_REQUERIMIENTO", true},
        {"DA_LISTA_PERIODOS", false}, {"MARCAS_IMPORTACION", false}, {"EJERCICIO", false},
        {"LISTA PERIODOS", false}};
    auto conversor = std::make_shared<ClsConversionBD>();
    for (const auto& [tabla, datos] : kTablas) conversor->booAgregarTabla(tabla, datos);
    return conversor;
}

}  // namespace backup
