#include "main/startup/DeclaracionesHuerfanas.h"

#include <map>
#include <vector>

#include "platform/Database.h"
#include "platform/FailureCause.h"
#include "platform/Texts.h"
#include "platform/Transaction.h"
#include "runtime/Strings.h"

namespace startup {

namespace {

// The returns named one identifier a line, so many lines at most.
constexpr size_t kLineasNombradas = 20;

// The returns without a taxpayer, by identifier: "year period (counter)" each.
std::map<std::string, std::vector<std::string>> mapHuerfanas(platform::Database& p_db) {
    std::map<std::string, std::vector<std::string>> huerfanas;
    auto filas = p_db.query(
        "SELECT NIF, EJERCICIO, PERIODO, CONTADOR FROM [DECLARACION 130] WHERE NIF NOT IN (SELECT NIF FROM "
        "DECLARANTES) ORDER BY NIF, EJERCICIO, PERIODO, CONTADOR");
    for (filas->moveFirst(); !filas->eof(); filas->moveNext())
        huerfanas[vb::UCase(vb::CStr(filas->value(0)))].push_back(
            vb::CStr(filas->value(1)) + " " + vb::CStr(filas->value(2)) + " (" + vb::CStr(filas->value(3)) + ")");
    return huerfanas;
}

std::string strAviso(const std::map<std::string, std::vector<std::string>>& p_huerfanas,
                     const std::string& p_strNombre) {
    std::string texto = platform::text(platform::Txt::HuerfanasAmparadas, p_strNombre);
    texto += vb::vbCrLf;
    size_t linea = 0;
    for (const auto& [nif, declaraciones] : p_huerfanas) {
        if (++linea > kLineasNombradas) {
            texto += vb::vbCrLf + platform::text(platform::Txt::HuerfanasOtras, p_huerfanas.size() - kLineasNombradas);
            break;
        }
        std::string lista;
        for (const std::string& d : declaraciones) lista += (lista.empty() ? "" : ", ") + d;
        texto += vb::vbCrLf + nif + ": " + lista;
    }
    return texto;
}

}  // namespace

std::string strAmpararDeclaracionesHuerfanas(const std::string& p_strBD) {
    platform::DatabaseRef db = platform::Database::open(p_strBD, true);
    platform::Transaction transaccion(db, platform::Transaction::Kind::Immediate);
    const auto huerfanas = mapHuerfanas(*db);
    if (huerfanas.empty()) return {};
    // One word: a taxpayer of this name fails the name's check, so it is never filed as it is. The
    // stored name reads in both languages, whichever language the upgrading session had.
    const std::string nombre = "(RECUPERADO/BERRESKURATUA)";
    db->execute(
        "INSERT INTO PERSONAS (NIF, NOMBRE) SELECT DISTINCT NIF, ? FROM [DECLARACION 130] WHERE NIF NOT IN (SELECT "
        "NIF FROM PERSONAS)",
        {nombre});
    db->execute(
        "INSERT INTO DECLARANTES (NIF) SELECT DISTINCT NIF FROM [DECLARACION 130] WHERE NIF NOT IN (SELECT NIF FROM "
        "DECLARANTES)");
    transaccion.commit();
    db->close();
    return strAviso(huerfanas, nombre);
}

}  // namespace startup
