#pragma once
// The print module's refusals of a return, checked by the filing run before the module starts:
// every test by which the module would refuse the return (a grave error of its run) is made here
// on the return's data set ("DECLARANTE", "DEC130"), with the module's own tests, and each finding
// goes into the caller's error list as a grave error of its field. A return the model rules only
// warn about may still be refused here; what the module takes is not refused.
//
// The values are read through the main program's object manager; a value that cannot be read
// shows its box and the check answers false without a finding.
#include <cstdint>

#include "errors/clsListaErrores.h"
#include "runtime/Collection.h"

namespace presentacion {

// The taxpayer's identifier and name, the period, the years of the data, the percentages and the
// box arithmetic. True when the module takes them all.
bool booValidarParaModulo(vb::Collection& p_colConjunto, errors::clsListaErrores& p_lista, int16_t p_intRevision);
// What the run's payment step settled: the return's bank account and, in an internet run, the
// total without a bank debit and the deferral or debt choices. True when the module takes them.
bool booValidarPagoParaModulo(vb::Collection& p_colConjunto, errors::clsListaErrores& p_lista, bool p_booInternet);

}  // namespace presentacion
