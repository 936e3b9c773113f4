#pragma once
// The start-up's entry point to the converter: a converter with the thirteen tables of the
// working database registered in their order, the rows of taxpayers, returns and attached
// documents carried over and every other table keeping the destination's rows. The start-up
// keeps it for the program's life; every restore borrows it.
#include <memory>

#include "backup/ClsConversionBD.h"

namespace backup {

std::shared_ptr<ClsConversionBD> objCrearConversorTrabajo();

}  // namespace backup
