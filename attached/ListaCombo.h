#pragma once
// The three selection lists of a header window as the periods manager fills them: concept
// (cbo(0)), exercise (cbo(1)) and period (cbo(2)). The windows give their combo boxes this shape;
// positions count from 0 and a selection of -1 is none.
#include <cstdint>
#include <string>

namespace attached {

class ListaCombo {
public:
    virtual ~ListaCombo() = default;
    virtual int32_t ListCount() const = 0;
    virtual void Clear() = 0;
    virtual void AddItem(const std::string& p_strTexto) = 0;
    virtual std::string List(int32_t p_lngPosicion) const = 0;
    virtual int32_t ItemData(int32_t p_lngPosicion) const = 0;
    virtual void ItemData(int32_t p_lngPosicion, int32_t p_lngDato) = 0;
    virtual int32_t ListIndex() const = 0;
    virtual void ListIndex(int32_t p_lngPosicion) = 0;
};

class VentanaCombos {
public:
    virtual ~VentanaCombos() = default;
    // The list of that index (0 concept, 1 exercise, 2 period); another index raises error 340.
    virtual ListaCombo& cbo(int p_intIndice) = 0;
};

}  // namespace attached
