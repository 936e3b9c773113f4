/*
 * Keeps the boxes of grouped lists in memory until the data file is complete, then writes them
 * where their bookmark lines stand. booAgregarDatosLista fills two collections that share one key;
 * booGenerarDatosListas later copies the file line by line and, at a bookmark, renumbers the list,
 * takes it out of both collections and writes the lines of its boxes. Numbering changes the stored
 * boxes themselves, so registration must be finished before generation, and a list serves one
 * bookmark only.
 */
#include "printx/clsInfoListasXML.h"

#include <cmath>
#include <vector>

#include "platform/Database.h"
#include "platform/ErrorTrap.h"
#include "printx/TextoXML.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx {

namespace {

// Compared with the number read from a box's CODIGO line; a match puts the box among an entity's
// administrators instead of its data.
constexpr int32_t kCodigoAdministrador = 4174;

void Informar(const std::string& p_strTexto, const std::string& p_strTitulo) {
    platform::MsgBox(p_strTexto, platform::Buttons::OK, platform::Icon::Information, p_strTitulo);
}

}  // namespace

// A lookup that fails counts as not registered.
bool clsInfoListasXML::booListaRegistrada(const std::string& p_strkey) {
    return platform::trapQuietOr(false, [&] { return m_colListas.Exists(vb::trimKey(p_strkey)); });
}

bool clsInfoListasXML::booAgregarDatosLista(const std::string& p_strLista, vb::Collection& p_colDatos,
                                            int32_t& p_lngND_Comun) {
    return platform::trapShow("booAgregarDatosLista", [&] {
        std::string nombre = vb::trimKey(p_strLista);
        // The page is part of the key, so each breakdown page has a list of its own: "LISTA" with
        // page 2 gives "LISTA_2", the text its bookmark must carry.
        std::string clave = nombre + "_" + std::to_string(p_lngND_Comun);
        // The first box creates the list and its name entry together. The two must stay in step,
        // because generation tests one for being empty and removes from both.
        if (!booListaRegistrada(clave)) {
            m_colListas.Add(vb::Collection::New(), clave);
            m_colNombresListas.Add(vb::Variant(nombre), clave);
        }
        m_colListas.Sub(clave).Add(p_colDatos);
    });
}

// Finds the element by the text of the line, not by the collection's keys: the first string line
// that begins with the opening tag wins. No match gives an empty string, just as an empty element
// does.
std::string clsInfoListasXML::strValorElemento(const vb::Collection& p_colDatos, const std::string& p_strElemento) {
    std::string n = vb::trimKey(p_strElemento);
    std::string apertura = "<" + n + ">", cierre = "</" + n + ">";
    for (const auto& e : p_colDatos) {
        if (!e.value.isString()) continue;
        std::string linea = vb::trimKey(vb::CStr(e.value));
        if (linea.rfind(apertura, 0) == 0) return vb::Replace(vb::Replace(linea, apertura, ""), cierre, "");
    }
    return {};
}

// Looks the line up by its key, unlike strValorElemento, and gives 0 when the key is absent. A
// SECUENCIA line holding 3.1 returns 3.
int32_t clsInfoListasXML::lngValorElementoNumerico(const vb::Collection& p_colDatos, const std::string& p_strElemento) {
    if (!p_colDatos.Exists(p_strElemento)) return 0;
    std::string texto = vb::trimKey(vb::CStr(p_colDatos.Item(p_strElemento)));
    texto = vb::Replace(vb::Replace(texto, "<" + p_strElemento + ">", ""), "</" + p_strElemento + ">", "");
    // The leading number, to the nearest whole number with halves to the even neighbour; one
    // beyond 32 bits is an overflow error, which fails the list it belongs to.
    return vb::CLng(vb::Variant(vb::Val(texto)));
}

// Puts the new line at the old one's position and under the same key, so the element order of the
// box and later lookups still hold. A box without SECUENCIA is left alone.
void clsInfoListasXML::AsignarSecuencia(vb::Collection& p_colDatos, int32_t p_lngNumero, int32_t p_lngSubNumero) {
    platform::trapIgnore([&] {
        long lugar = p_colDatos.IndexOf("SECUENCIA");
        if (lugar == 0) return;
        // A subnumber above 0 follows a point: 2 and 1 give 2.1, while 2 and 0 give 2.
        std::string linea = "      <SECUENCIA>" + std::to_string(p_lngNumero) +
                            (p_lngSubNumero > 0 ? "." + std::to_string(p_lngSubNumero) : std::string()) +
                            "</SECUENCIA>";
        p_colDatos.Remove(lugar);
        // Positions count from 1. If the line was the fifth of five, four remain after the removal
        // and there is nothing to insert before, so it is appended.
        if (lugar > p_colDatos.Count())
            p_colDatos.Add(vb::Variant(linea), "SECUENCIA");
        else
            p_colDatos.AddBefore(vb::Variant(linea), "SECUENCIA", lugar);
    });
}

// Neighbouring boxes with the same old number form one row and share one new number: 1, 1, 3, 3, 5
// become 1, 1, 2, 2, 3. A box found in the totals table keeps its number and leaves the row count
// as it was.
bool clsInfoListasXML::booRecalcularNumerosSecuencia(vb::Collection& p_colLista, const std::string& p_strBD,
                                                     const std::string& p_strModelo) {
    // Declared outside the trapped block so that the database is closed after a failed query too.
    platform::DatabaseRef db;
    bool ok = platform::trapShow("booRecalcularNumerosSecuencia", [&] {
        db = platform::Database::open(p_strBD, false, true);
        int32_t anterior = -1, numero = 0;
        for (const auto& e : p_colLista) {
            vb::Collection partida = vb::Collection::from(e.value);
            int32_t s = lngValorElementoNumerico(partida, "SECUENCIA");
            int32_t c = lngValorElementoNumerico(partida, "CODIGO");
            // The box number and the model are bound values: nothing of the file enters the SQL.
            bool total = !db->openRecordset(
                                "SELECT [NUM_PARTIDA] FROM [MI_TOTALES_LISTADOS] WHERE [NUM_PARTIDA] = ? "
                                "AND ([MODELO] = '*' OR [MODELO] = ?)",
                                {vb::Variant(c), vb::Variant(p_strModelo)})
                              ->eof();
            if (total) {
                AsignarSecuencia(partida, s, 0);
                continue;
            }
            if (s != anterior) {
                ++numero;
                anterior = s;
            }
            AsignarSecuencia(partida, numero, 0);
        }
    });
    if (db) platform::trapIgnore([&] { db->close(); });
    return ok;
}

// Joins the VALOR of each data box in order: A and B give "/A/B", and the reverse order is a
// different key. A box without VALOR still adds its slash.
std::string clsInfoListasXML::strClaveDatos(const vb::Collection& p_colEntidad) {
    std::string clave;
    if (!p_colEntidad.Exists("DATOS")) return clave;
    for (const auto& e : p_colEntidad.Sub("DATOS"))
        clave += "/" + vb::trimKey(strValorElemento(vb::Collection::from(e.value), "VALOR"));
    return clave;
}

bool clsInfoListasXML::GenerarDatosListaTFI(vb::Collection& p_colLista) {
    return platform::trapShow("GenerarDatosListaTFI", [&] {
        // Runs of data boxes and of administrator boxes, in the order they come.
        std::vector<vb::Collection> datos, administradores;
        vb::Collection corrida, corridaAdm;
        for (const auto& e : p_colLista) {
            vb::Collection partida = vb::Collection::from(e.value);
            if (!partida) vb::raise(vb::errTypeMismatch);
            // A change of kind closes the open run: data, data, administrator, data give the data
            // runs of two and one boxes and one administrator run. The exchange empties the
            // handle, which makes the next box of that kind start a new run.
            if (vb::Val(strValorElemento(partida, "CODIGO")) != kCodigoAdministrador) {
                if (corridaAdm) administradores.push_back(std::exchange(corridaAdm, {}));
                if (!corrida) corrida = vb::Collection::New();
                corrida.Add(partida);
            } else {
                if (corrida) datos.push_back(std::exchange(corrida, {}));
                if (!corridaAdm) corridaAdm = vb::Collection::New();
                corridaAdm.Add(partida);
            }
        }
        // At most one run is still open here, the one the last box belongs to.
        if (corrida && corrida.Count() > 0) datos.push_back(corrida);
        if (corridaAdm && corridaAdm.Count() > 0) administradores.push_back(corridaAdm);

        // Entities paired with the administrator runs by position.
        std::vector<vb::Collection> entidades;
        for (size_t i = 0; i < datos.size(); ++i) {
            vb::Collection entidad = vb::Collection::New();
            entidad.Add(datos[i], "DATOS");
            // The empty collection lets the loops below read the key for an entity without
            // administrators.
            entidad.Add(i < administradores.size() ? administradores[i] : vb::Collection::New(), "ADMINISTRADORES");
            entidades.push_back(entidad);
        }
        // Entities whose data hold the same values merge into the first: its administrators grow.
        for (size_t i = 0; i + 1 < entidades.size(); ++i) {
            for (size_t j = i + 1; j < entidades.size();) {
                if (strClaveDatos(entidades[i]) != strClaveDatos(entidades[j])) {
                    ++j;
                    continue;
                }
                // Administrators are appended in order, repeats included; the absorbed entity's
                // data boxes go, since the first one holds the same values. After the erase the
                // next entity stands at j, so j does not advance.
                vb::Collection destino = entidades[i].Sub("ADMINISTRADORES");
                for (const auto& a : entidades[j].Sub("ADMINISTRADORES")) destino.Add(a.value);
                entidades.erase(entidades.begin() + static_cast<long>(j));
            }
        }
        // The entities hold the boxes by now, so the list can be emptied and refilled in the new
        // order.
        p_colLista.Clear();
        for (size_t i = 0; i < entidades.size(); ++i) {
            auto n = static_cast<int32_t>(i + 1);
            for (const auto& d : entidades[i].Sub("DATOS")) {
                vb::Collection partida = vb::Collection::from(d.value);
                AsignarSecuencia(partida, n, 0);
                p_colLista.Add(partida);
            }
            // Restarts for each entity: the second one's data carry 2, its administrators 2.1, 2.2
            // and so on.
            int32_t k = 0;
            for (const auto& a : entidades[i].Sub("ADMINISTRADORES")) {
                vb::Collection partida = vb::Collection::from(a.value);
                AsignarSecuencia(partida, n, ++k);
                p_colLista.Add(partida);
            }
        }
    });
}

bool clsInfoListasXML::booGenerarDatosListas(const std::string& p_strFicheroRIM_XML, const std::string& p_strBD,
                                             const std::string& p_strModelo) {
    if (m_colNombresListas.Count() == 0) return true;
    // Set only after the rewrite is confirmed: the early returns below leave the trapped block
    // without an error, so they need this flag to report failure.
    bool ok = false;
    platform::trapShow("booGenerarDatosListas", [&] {
        TextoXML::LectorLineas lector;
        if (!lector.booAbrir(p_strFicheroRIM_XML)) vb::raise(vb::errFileNotFound);
        TextoXML::EscritorLineas salida(p_strFicheroRIM_XML);
        std::string linea;
        while (lector.booLeerLinea(linea)) {
            // A bookmark is recognised only at the very start of a line; an indented one is copied
            // as ordinary text.
            if (linea.rfind(kMarcaLista, 0) != 0) {
                salida.EscribirLinea(linea);
                continue;
            }
            std::string clave = vb::trimKey(linea.substr(kMarcaLista.size()));
            if (!booListaRegistrada(clave)) {
                Informar("Proceso de generación del formato de transmisión común." + vb::vbCrLf + vb::vbCrLf +
                             "No se encontró la información asociada a la lista '" + clave + "'.",
                         "booGenerarDatosListas");
                return;
            }
            vb::Collection lista = m_colListas.Sub(clave);
            bool numerada = vb::Left(clave, 3) == "TFI" ? GenerarDatosListaTFI(lista)
                                                        : booRecalcularNumerosSecuencia(lista, p_strBD, p_strModelo);
            // Both entries go whatever the numbering gave, so a second bookmark with the same key
            // ends in the message above.
            m_colListas.Remove(clave);
            m_colNombresListas.Remove(clave);
            // A list that could not be numbered fails the document: it is not written wrongly.
            if (!numerada) return;
            for (const auto& p : lista)
                for (const auto& l : vb::Collection::from(p.value)) salida.EscribirLinea(vb::CStr(l.value));
        }
        TextoXML::ConfirmarReescritura(lector, salida);
        ok = true;
    });
    return ok;
}

}  // namespace printx
