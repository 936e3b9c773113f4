#pragma once
// An item of a record format: a field or a repeated table. Formats keep both kinds in one
// collection and tell them apart by strTipoObjeto ("CAMPO" or "TABLA").
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Error.h"
#include "runtime/Variant.h"

namespace files {

// Modes of building and splitting: the collection shapes records come from and go to.
inline const std::string kModoCOL = "COL";  // by position
inline const std::string kModoMAC = "MAC";  // by field counter, keys "K_" + counter
inline const std::string kModoMAO = "MAO";  // by object, then property
inline const std::string kModoMAP = "MAP";  // flat list of object/property/value triples
inline const std::string kModoVAC = "VAC";  // no collection: default values

class clsInformeErrores;

class clsElementoFormato : public vb::Object {
public:
    virtual std::string strTipoObjeto() const = 0;
    // Checks the item's characters in the record (p_lngFila: 0 at the top level of a format),
    // appending one message per failed check and, with a report, one note.
    virtual bool booVerificarRegistro(const std::string& p_strRegistro, int32_t p_lngFila, vb::Collection& p_Errores,
                                      clsInformeErrores* p_objInforme, bool p_booValidarNum) = 0;
};

// The object of class T that a collection item holds; null when it holds none.
template <class T>
std::shared_ptr<T> objetoDe(const vb::Variant& p_item) {
    return p_item.isObject() ? p_item.as<T>() : nullptr;
}

// The object of class T that a collection item holds; an item of another kind is a run-time error.
template <class T>
std::shared_ptr<T> objetoExigido(const vb::Variant& p_item) {
    auto o = objetoDe<T>(p_item);
    if (!o) vb::raise(vb::errTypeMismatch);
    return o;
}

// The object of class T at a position or key of a collection; a missing item, or one of another
// class, is a run-time error.
template <class T, class K>
std::shared_ptr<T> objetoEn(const vb::Collection& p_col, const K& p_clave) {
    return objetoExigido<T>(p_col.Item(p_clave));
}

}  // namespace files
