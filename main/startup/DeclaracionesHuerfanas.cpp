#include "main/startup/DeclaracionesHuerfanas.h"

#include <map>
#include <vector>

#include "platform/Database.h"
#include "platform/Texts.h"
#include "runtime/Strings.h"

namespace startup {

namespace {

// The identifiers named one a line, so many lines at most.
constexpr size_t kLineasNombradas = 20;

using Nombradas = std::map<std::string, std::vector<std::string>>;

// The returns of the identifiers the condition picks, by identifier: "year period (counter)"
// each; an identifier of the list without returns is named alone.
Nombradas mapNombradas(platform::Database& p_db, const std::string& p_strSinDeclaraciones,
                       const std::string& p_strCondicion) {
    Nombradas nombradas;
    if (!p_strSinDeclaraciones.empty())
        for (auto filas = p_db.query(p_strSinDeclaraciones); !filas->eof(); filas->moveNext())
            nombradas[vb::UCase(vb::CStr(filas->value(0)))];
    auto filas = p_db.query("SELECT NIF, EJERCICIO, PERIODO, CONTADOR FROM [DECLARACION 130] WHERE " + p_strCondicion +
                            " ORDER BY NIF, EJERCICIO, PERIODO, CONTADOR");
    for (; !filas->eof(); filas->moveNext())
        nombradas[vb::UCase(vb::CStr(filas->value(0)))].push_back(
            vb::CStr(filas->value(1)) + " " + vb::CStr(filas->value(2)) + " (" + vb::CStr(filas->value(3)) + ")");
    return nombradas;
}

std::string strAviso(const std::string& p_strCabecera, const Nombradas& p_nombradas) {
    std::string texto = p_strCabecera + vb::vbCrLf;
    size_t linea = 0;
    for (const auto& [nif, declaraciones] : p_nombradas) {
        if (++linea > kLineasNombradas) {
            texto += vb::vbCrLf + platform::text(platform::Txt::HuerfanasOtras, p_nombradas.size() - kLineasNombradas);
            break;
        }
        std::string lista;
        for (const std::string& d : declaraciones) lista += (lista.empty() ? "" : ", ") + d;
        texto += vb::vbCrLf + nif + (lista.empty() ? "" : ": " + lista);
    }
    return texto;
}

}  // namespace

std::string strAmpararFilasHuerfanas(platform::Database& p_db) {
    const char* sinDeclarante = "NIF NOT IN (SELECT NIF FROM DECLARANTES)";
    const char* sinPersona = "NIF NOT IN (SELECT NIF FROM PERSONAS)";
    const Nombradas huerfanas = mapNombradas(p_db, {}, sinDeclarante);
    const Nombradas sinDatos =
        mapNombradas(p_db, std::string("SELECT NIF FROM DECLARANTES WHERE ") + sinPersona,
                     std::string("NIF IN (SELECT NIF FROM DECLARANTES WHERE ") + sinPersona + ")");
    if (huerfanas.empty() && sinDatos.empty()) return {};
    // One word: a taxpayer of this name fails the name's check, so it is never filed as it is. The
    // stored name reads in both languages, whichever language the upgrading session had.
    const std::string nombre = "(RECUPERADO/BERRESKURATUA)";
    p_db.execute(std::string("INSERT INTO PERSONAS (NIF, NOMBRE) SELECT NIF, ? FROM (SELECT NIF FROM DECLARANTES "
                             "UNION SELECT NIF FROM [DECLARACION 130]) WHERE ") +
                     sinPersona,
                 {nombre});
    p_db.execute(std::string("INSERT INTO DECLARANTES (NIF) SELECT DISTINCT NIF FROM [DECLARACION 130] WHERE ") +
                 sinDeclarante);
    std::string texto;
    if (!huerfanas.empty()) texto = strAviso(platform::text(platform::Txt::HuerfanasAmparadas, nombre), huerfanas);
    if (!sinDatos.empty())
        texto += (texto.empty() ? "" : vb::vbCrLf + vb::vbCrLf) +
                 strAviso(platform::text(platform::Txt::DeclarantesSinPersonaAmparados, nombre), sinDatos);
    return texto;
}

}  // namespace startup
