#include "main/startup/ClsImportador.h"

#include <cstdlib>
#include <map>
#include <vector>

#include "common/UTL_FIC.h"
#include "dbase/clsInterfazAlmacDAO36.h"
#include "errors/clsDefError.h"
#include "errors/clsGestorErrores.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "main/startup/clsObtenerBdAnterior.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/Encoding.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "platform/Transaction.h"
#include "rules/clsGesVal130.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace startup {

namespace {

const char* const kTitulo = "Recuperar todos los declarantes";

// Identifiers that the taxpayer rules refuse, each with the check's message.
using Rechazados = std::map<std::string, std::string>;

// One line of a report: the refused identifier and the check's message.
std::string lineaRechazado(const std::string& p_strNif, const std::string& p_strError) {
    return "'" + p_strNif + "'" + (p_strError.empty() ? "" : ": " + p_strError);
}

// The import's report of the rows left behind: one line per identifier with the check's message.
void InformarRechazados(const Rechazados& p_rechazados) {
    if (p_rechazados.empty()) return;
    std::string texto = platform::text(platform::Txt::ImportadorNifsRechazados);
    for (const auto& [nif, error] : p_rechazados) texto += vb::vbCrLf + lineaRechazado(nif, error);
    platform::MsgBox(texto, platform::Buttons::OK, platform::Icon::Information, kTitulo);
}

// A text of last year's file as this year's keeps it: earlier versions wrote names in the
// Windows code page (Latin-1 is part of it), which is read as such when it is not UTF-8.
vb::Variant enUtf8(const vb::Variant& p_valor) {
    if (!p_valor.isString()) return p_valor;
    const std::string texto = vb::CStr(p_valor);
    return platform::isUtf8(texto) ? p_valor : vb::Variant(platform::fromCp1252(texto));
}

// Appends every row of the origin's query to the destination's table, column by column name,
// but the rows whose column NIF holds a refused identifier.
void AgregarFilas(platform::Database& p_origen, platform::Database& p_destino, const std::string& p_strConsulta,
                  const std::string& p_strTabla, const Rechazados& p_rechazados) {
    auto filas = p_origen.query(p_strConsulta);
    const int columnaNif = filas->fieldIndex("NIF");
    std::string columnas, marcas;
    for (const auto& nombre : filas->fieldNames()) {
        // A name from last year's file is quoted as a name; one that could end the quoting is refused.
        if (nombre.find(']') != std::string::npos)
            vb::raise(3127, platform::text(platform::Txt::NombreCampoNoValido, nombre));
        columnas += (columnas.empty() ? "[" : ", [") + nombre + "]";
        marcas += marcas.empty() ? "?" : ", ?";
    }
    const std::string sql = "INSERT INTO [" + p_strTabla + "] (" + columnas + ") VALUES (" + marcas + ")";
    for (; !filas->eof(); filas->moveNext()) {
        if (columnaNif >= 0 && !filas->value(columnaNif).isNull() &&
            p_rechazados.count(vb::CStr(filas->value(columnaNif))))
            continue;
        platform::Params valores;
        for (int i = 0; i < filas->fieldCount(); ++i) valores.add(enUtf8(filas->value(i)));
        p_destino.execute(sql, valores);
    }
}

}  // namespace

std::map<std::string, std::string> colNifsRechazados(platform::Database& p_BD, const std::string& p_strIdioma) {
    Rechazados rechazados;
    const auto revision = static_cast<int16_t>(platform::App::instance().revision());
    for (const char* consulta : {"SELECT NIF FROM PERSONAS", "SELECT NIF FROM DECLARANTES"}) {
        for (auto filas = p_BD.query(consulta); !filas->eof(); filas->moveNext()) {
            const std::string nif = filas->value(0).isNull() ? std::string() : vb::CStr(filas->value(0));
            if (rechazados.count(nif)) continue;
            const int32_t error = rules::clsGesVal130::lngErrorNif(nif, revision);
            if (error == 0) continue;
            std::string texto;
            if (ZEPRA_MAIN::gobjGestorErrores)
                platform::trapQuiet([&] {
                    const auto& def = vb::existing(ZEPRA_MAIN::gobjGestorErrores->objDefError(error));
                    texto = p_strIdioma == "E" ? def.strDesEus() : def.strDesCas();
                });
            rechazados[nif] = texto;
        }
    }
    return rechazados;
}

std::string strFalloNifs(const std::string& p_strBD, const std::string& p_strIdioma) {
    Rechazados rechazados;
    if (!platform::trapQuiet(
            [&] { rechazados = colNifsRechazados(*platform::Database::open(p_strBD, false, true), p_strIdioma); }))
        return {};
    if (rechazados.empty()) return {};
    std::string texto = platform::textIn(p_strIdioma == "E", platform::Txt::ImportadorNifsNoAdmitidos);
    for (const auto& [nif, error] : rechazados) texto += vb::vbCrLf + lineaRechazado(nif, error);
    return texto;
}

std::string strCarpetaAnteriorDefecto() {
    const char* home = std::getenv("HOME");
    return UTL_FIC::strComponerRuta(home && *home ? home : ".", "OLM/MOD_130/2011");
}

bool ClsImportador::booRecuperarDeclarantes() {
    std::string strBD;
    if (!platform::trapShow(kTitulo, [&] {
            clsObtenerBdAnterior localizador;
            localizador.strBaseDatosEscritura = strNombreBaseDatosAnterior;
            localizador.strRutaInstalacionDefecto = strCarpetaAnteriorDefecto();
            localizador.StrFicheroINI = "ZEPRA_2010.ini";
            localizador.strTituloAplicacion = "Modelo 130";
            localizador.colCodigos.Add(std::string("KALC"));
            localizador.booObtenerBdEjAnterior(strBD);
        }))
        return false;
    if (strBD.empty()) return true;
    bool booCorrecto = false;
    Rechazados rechazados;
    platform::trapShow(kTitulo, [&] {
        dbase::clsInterfazAlmacDAO36 anterior;
        bool booCancelado = false;
        if (!anterior.booModoExclusivo(strBD, booCancelado) || booCancelado) return;
        if (!anterior.booConectar(strBD, true, true)) return;
        rechazados = colNifsRechazados(*anterior.Dtb(), platform::causeLanguage());
        auto destino = platform::Database::open(strBaseDestino);
        platform::Transaction transaccion(destino, platform::Transaction::Kind::Immediate);
        AgregarFilas(*anterior.Dtb(), *destino, "SELECT * FROM PERSONAS", "PERSONAS", rechazados);
        AgregarFilas(*anterior.Dtb(), *destino, "SELECT NIF, ENTIDAD, SUCURSAL, DC, CUENTA FROM DECLARANTES",
                     "DECLARANTES", rechazados);
        transaccion.commit();
        booCorrecto = true;
    });
    if (booCorrecto) InformarRechazados(rechazados);
    return booCorrecto;
}

}  // namespace startup
