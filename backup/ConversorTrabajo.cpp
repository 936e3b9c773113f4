/*
 * Feeds the suite's shared table list into a new converter; booAgregarTabla's answer is not read,
 * so registration goes on regardless.
 */
#include "backup/ConversorTrabajo.h"

#include "platform/App.h"

namespace backup {

std::shared_ptr<ClsConversionBD> objCrearConversorTrabajo() {
    auto conversor = std::make_shared<ClsConversionBD>();
    for (const auto& [tabla, datos] : platform::suite::kWorkingTables) conversor->booAgregarTabla(tabla, datos);
    return conversor;
}

}  // namespace backup
