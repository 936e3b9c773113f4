/*
 * Reads a file line by line, sorts each line by the type it begins with, and counts those that are
 * neither skipped nor excluded. The rules live in the object: callers set them first,
 * booProcesarFichero applies them and leaves the count in m_lngRegistros, and they stay in force
 * until Clear. booCalculoGeneral_MarcaH replaces whatever rules were set with its own and runs the
 * same scan.
 */
#include "printmod/clsInspectorFicheros.h"

#include <cstdint>

#include "common/UTL_FIC.h"
#include "platform/ErrorTrap.h"
#include "platform/TextFile.h"
#include "runtime/Strings.h"

namespace printmod {

namespace {

// The line (already trimmed and in capitals) begins with the type; an empty line with none.
bool empiezaPor(const std::string& p_strLinea, const std::string& p_strTipo) {
    if (p_strLinea.empty()) return false;
    long n = vb::Len(p_strTipo);
    // An empty type has length 0 and so matches every line that is not empty.
    return vb::Len(p_strLinea) >= n && vb::trimKey(vb::Left(p_strLinea, n)) == vb::trimKey(p_strTipo);
}

}  // namespace

void clsInspectorFicheros::Clear() {
    m_lngRegistros = 0;
    strPrimerRegistroEsperado.clear();
    booIgnorarRegistrosEnBlanco = false;
    m_colIgnorables = vb::Collection::New();
    m_colExcluyentes = vb::Collection::New();
}

void clsInspectorFicheros::agregar(vb::Collection& p_col, const std::string& p_strTipo) {
    std::string tipo = vb::trimKey(p_strTipo);
    platform::trapIgnore([&] {
        if (!p_col.Exists(tipo)) p_col.Add(vb::Variant(tipo), tipo);
    });
}

void clsInspectorFicheros::AgregarTipoRegistroIgnorable(const std::string& p_strTipo) {
    agregar(m_colIgnorables, p_strTipo);
}

void clsInspectorFicheros::AgregarTipoRegistroExcluyente(const std::string& p_strTipo) {
    agregar(m_colExcluyentes, p_strTipo);
}

bool clsInspectorFicheros::booEmpiezaPor(const vb::Collection& p_col, const std::string& p_strLinea) {
    for (const auto& e : p_col)
        if (empiezaPor(p_strLinea, e.value.asString())) return true;
    return false;
}

bool clsInspectorFicheros::booProcesarFichero(const std::string& p_strFichero, int32_t p_lngMaxRegistros) {
    // Leaves before the count is reset, so after a missing file lngRegistrosProcesados still gives
    // the earlier figure.
    if (!UTL_FIC::booExisteFichero(p_strFichero)) return false;
    bool aceptable = true;
    bool ok = platform::trapShow("booProcesarFichero", [&] {
        platform::TextFileReader lector;
        if (!lector.open(p_strFichero)) vb::raise(vb::errPathFileAccess);
        m_lngRegistros = 0;
        std::string linea;
        while (lector.readLine(linea)) {
            linea = vb::trimKey(linea);
            if (booIgnorarRegistrosEnBlanco && linea.empty()) continue;
            // Excluding types are tested before skipped ones, so a line that matches both makes
            // the file unacceptable.
            if (booEmpiezaPor(m_colExcluyentes, linea)) {
                aceptable = false;
                break;
            }
            if (booEmpiezaPor(m_colIgnorables, linea)) continue;
            // Skipped lines never get here, so the first record is the first line that counts, not
            // necessarily the first of the file. A blank line that is counted can be that record,
            // and then fails an expected type.
            ++m_lngRegistros;
            // The line's first characters are trimmed and in capitals, the expected type compared
            // as it was set: one with small letters or blanks around never matches.
            const std::string& primero = strPrimerRegistroEsperado;
            const long n = vb::Len(primero);
            if (m_lngRegistros == 1 && !primero.empty() &&
                (linea.empty() || vb::Len(linea) < n || vb::trimKey(vb::Left(linea, n)) != primero)) {
                aceptable = false;
                break;
            }
            // Stopping at the maximum leaves the rest unread, so an excluding type further down
            // goes unnoticed.
            if (p_lngMaxRegistros >= 1 && m_lngRegistros >= p_lngMaxRegistros) break;
        }
        lector.close();
    });
    return ok && aceptable;
}

bool clsInspectorFicheros::booCalculoGeneral_MarcaH(const std::string& p_strFichero, int32_t p_lngTopeRegs) {
    bool result = false;
    platform::trapShow("booCalculoGeneral_MarcaH", [&] {
        Clear();
        int32_t tope = p_lngTopeRegs < 1 ? 50000 : p_lngTopeRegs;
        booIgnorarRegistrosEnBlanco = true;
        strPrimerRegistroEsperado.assign(1, '1');  // (assign: g++ 12 warns falsely on = "1")
        AgregarTipoRegistroExcluyente("0");
        AgregarTipoRegistroIgnorable("6");
        AgregarTipoRegistroIgnorable("8");
        // One record beyond the limit settles the answer: for 50000 the scan stops at record
        // 50001. At INT32_MAX adding one would overflow, so the limit itself is used and the
        // result is false.
        int32_t maximo = tope < INT32_MAX ? tope + 1 : tope;
        result = booProcesarFichero(p_strFichero, maximo) && m_lngRegistros > tope;
    });
    return result;
}

}  // namespace printmod
