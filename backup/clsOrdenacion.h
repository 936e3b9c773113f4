#pragma once
// Orders the rows of a report in place by one of their values, with a heap sort: each row is a
// collection of values read by position, compared as numbers when the column's type begins
// with "IM" (commas read as decimal points) and as texts by character code otherwise. Rows are
// moved, never copied; their keys are not kept. A step that fails (a row without the value)
// shows a box titled "Método de ordenación del montículo:" and the step's name, and the sort
// goes on, leaving the rows in an order that is not guaranteed.
#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace backup {

class clsOrdenacion {
public:
    void Ordenar(vb::Collection& p_Col, const std::string& p_strTipo, int16_t p_intColumna, bool p_booDescendente);

private:
    void Criba(vb::Collection& p_Col, long p_lngK, long p_lngR);
    void IntercambiarElementos(vb::Collection& p_Col, long p_lngI, long p_lngJ);
    void SustituirElemento(vb::Collection& p_Col, long p_lngPos, const vb::Variant& p_varElemento);
    // True when the first row goes below the second in the heap.
    bool booComparar(const vb::Variant& p_varPrimero, const vb::Variant& p_varSegundo) const;

    std::string m_strTipo;
    int16_t m_intColumna = 1;
    bool m_booDescendente = false;
};

}  // namespace backup
