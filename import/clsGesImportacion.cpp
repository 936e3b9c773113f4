/*
 * Holds what an import works with (entities, formats, lists and messages) and opens the wizard on
 * it. booInicializar loads the messages and then the entities, using strNombre and strIdioma,
 * which must be set before; the booAgregar methods add formats and lists. MostrarVentana needs
 * loaded entities and a registered window factory, and PreguntaSiNo works only while that window
 * is shown.
 */
#include "import/clsGesImportacion.h"

#include <utility>

#include "common/UTL_BAS.h"
#include "common/UTL_FIC.h"
#include "common/UTL_FINI.h"
#include "import/clsEntidad.h"
#include "import/clsFtoImportacion.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/Texts.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace import {

namespace {

FabricaVentanaImportacion& fabrica() {
    // Created on first use, so a factory can be registered during static initialisation whatever
    // the order. The whole program shares it, and it starts empty.
    static FabricaVentanaImportacion f;
    return f;
}

void Avisar(const std::string& p_strTexto) { platform::MsgBox(p_strTexto, platform::Buttons::OK); }

}  // namespace

FabricaVentanaImportacion EstablecerFabricaVentana(FabricaVentanaImportacion p_Fabrica) {
    // The previous factory is handed back so that the caller can restore it.
    return std::exchange(fabrica(), std::move(p_Fabrica));
}

clsGesImportacion::clsGesImportacion()
    : StrFicheroINI(UTL_FIC::strComponerRuta(platform::App::instance().path(), "Gestor Importaciones.INI")) {}

std::shared_ptr<clsEntidad> clsGesImportacion::objEntidad(const std::string& p_strNombre) const {
    // An unknown name gives nullptr instead of raising; callers that need the entity must test for
    // it.
    return colEntidades.Exists(p_strNombre) ? colEntidades.Item(p_strNombre).as<clsEntidad>() : nullptr;
}

std::shared_ptr<clsFtoImportacion> clsGesImportacion::objFormato(const std::string& p_strNombre) const {
    return colFormatosImportacion.Exists(p_strNombre) ? colFormatosImportacion.Item(p_strNombre).as<clsFtoImportacion>()
                                                      : nullptr;
}

bool clsGesImportacion::booInicializar(const std::string& p_strBDL) {
    platform::DatabaseRef db;
    if (!platform::trapShow("Inicializar", [&] { db = platform::Database::open(p_strBDL, false, true); })) return false;
    bool ok = true;
    // The right-hand ok is read after the lambda has run, as && goes from left to right. The
    // result is thus false both when a step raises and when a load returns false.
    ok = platform::trapShow("Inicializar",
                            [&] {
                                objGestorMensajes.strTabla = strNombre + "_MENSAJES";
                                objGestorMensajes.strIdioma = strIdioma;
                                if (!objGestorMensajes.booCargar(db)) ok = false;
                                // The entities are not tried when the messages fail to load.
                                if (ok && !booCargarEntidades(db)) ok = false;
                            }) &&
         ok;
    // A failure to close does not change the result.
    platform::trapIgnore([&] { db->close(); });
    objArbolErrores.strModelo(strModelo);
    return ok;
}

bool clsGesImportacion::booCargarEntidades(const platform::DatabaseRef& p_Dtb) {
    bool ok = true;
    const bool leido = platform::trapShow("Cargar Entidades", [&] {
        vb::Collection filas = vb::Collection::New();
        // An entity table that cannot be read is a failure: the import would offer nothing.
        if (!UTL_BAS::booConsultaBaseDatos(p_Dtb, filas, "SELECT * FROM IMPORTACION_ENTIDADES ORDER BY ORDEN")) {
            ok = false;
            return;
        }
        // The rows come sorted by ORDEN, and that order fixes each entity's position, which the
        // counters and lngNumeroEntidad use.
        for (const auto& f : filas) {
            auto entidad = std::make_shared<clsEntidad>();
            entidad->strIdioma = strIdioma;
            bool cargada = entidad->booCargar(vb::Collection::from(f.value));
            // Adding has its own trap so that a failure here also leads to the notice naming the
            // entity. The first bad row ends the loop; the entities before it stay loaded.
            if (cargada &&
                !platform::trapShow("Cargar Entidades", [&] { colEntidades.Add(entidad, entidad->strNombre); }))
                cargada = false;
            if (!cargada) {
                Avisar("Error al cargar la entidad '" + entidad->strNombre + "'");
                ok = false;
                break;
            }
        }
        // A second pass, because an entity may name one that comes later in the order. If A lists
        // B as associated, B receives A among its dependents.
        for (const auto& e : colEntidades) {
            auto entidad = e.value.as<clsEntidad>();
            for (const auto& n : entidad->colEntidadesAsociadas) {
                std::string nombre = vb::CStr(n.value);
                // A name that no loaded entity has raises here: the box titled "Cargar Entidades".
                colEntidades.Item(nombre).as<clsEntidad>()->colEntidadesDependientes.Add(
                    vb::Variant(entidad->strNombre), entidad->strNombre);
            }
        }
    });
    return leido && ok;
}

bool clsGesImportacion::booAgregarFormato(const std::string& p_strNombre, const std::string& p_strBDL,
                                          const std::string& p_strTablaFormato, const std::string& p_strDescripcion,
                                          bool p_booEditable, const std::string& p_strAvisoFormato) {
    // Kept apart from ok: an engine that returns false without raising leaves ok true, so the
    // notice below is skipped, yet the method still returns false.
    bool cargado = false;
    platform::DatabaseRef db;
    bool ok = platform::trapShow("Agregar Formato", [&] {
        auto formato = std::make_shared<clsFtoImportacion>();
        db = platform::Database::open(p_strBDL, false, true);
        // A format whose table the engine cannot load is not offered, and the caller learns so.
        if (!formato->objGesFicheros->booFormatos_Cargar(db, p_strTablaFormato)) return;
        formato->strNombre = vb::trimKey(p_strNombre);
        formato->strFichero = p_strTablaFormato;
        formato->strDescripcion = p_strDescripcion;
        formato->booEditable = p_booEditable;
        formato->strNotaAviso = p_strAvisoFormato;
        // Added only once its engine is loaded. The order of the additions is the position, from
        // 1, by which ProcesarFichero picks a format.
        colFormatosImportacion.Add(formato, formato->strNombre);
        cargado = true;
    });
    if (!ok)
        Avisar("Error al agregar el formato '" + p_strDescripcion + "' - " + p_strNombre + ".->" + p_strTablaFormato);
    // db is still empty when the opening itself failed.
    if (db) platform::trapIgnore([&] { db->close(); });
    return ok && cargado;
}

bool clsGesImportacion::booAgregarListaCOL(vb::Collection& p_Lista, const std::string& p_strNombre) {
    if (platform::trapShow("Agregar Lista COL", [&] { colListas.Add(p_Lista, vb::trimKey(p_strNombre)); })) return true;
    Avisar("Error al agregar la lista '" + p_strNombre + "'");
    return false;
}

bool clsGesImportacion::booAgregarListaSQL(const std::string& p_strSQL, const std::string& p_strBD,
                                           const std::string& p_strNombre) {
    platform::DatabaseRef db;
    // Stays false if opening raises or the query fails; otherwise it takes the answer of
    // booAgregarListaCOL, which reports its own failures.
    bool ok = false;
    platform::trapShow("Agregar Lista SQL", [&] {
        db = platform::Database::open(p_strBD, false, true);
        vb::Collection lista = vb::Collection::New();
        // A list whose query fails is a failure, not an empty list.
        if (!UTL_BAS::booConsultaBaseDatos(db, lista, p_strSQL)) return;
        ok = booAgregarListaCOL(lista, p_strNombre);
    });
    if (db) platform::trapIgnore([&] { db->close(); });
    return ok;
}

void clsGesImportacion::MostrarVentana() {
    platform::trapShow("MostrarVentana", [&] {
        // A wizard without entities could read nothing: its panel has no row to count in.
        if (colEntidades.Count() == 0) {
            platform::MsgBox(platform::text(platform::Txt::ImportacionSinEntidades), platform::Buttons::OK,
                             platform::Icon::Information, "MostrarVentana");
            return;
        }
        std::unique_ptr<VentanaImportacion> ventana = fabrica() ? fabrica()() : nullptr;
        // Covers both a factory that was never registered and one that returns no window.
        if (!ventana) vb::raise(vb::errObjectNotSet);
        // A borrowed pointer for PreguntaSiNo; ventana owns the window. It is cleared after
        // Mostrar on success and on failure alike, since the window is destroyed at the end of
        // this block.
        m_frmImportar = ventana.get();
        platform::undoOnFailure([&] { ventana->Mostrar(*this); }, [&] { m_frmImportar = nullptr; });
        m_frmImportar = nullptr;
    });
}

std::string clsGesImportacion::strParametroIni(const std::string& p_strNombre) const {
    // A failed read gives the same empty text as the default, so the caller cannot tell them
    // apart.
    return platform::trapQuietOr(std::string(),
                                 [&] { return UTL_FINI::strLeerINI(StrFicheroINI, "Importacion", p_strNombre, ""); });
}

void clsGesImportacion::strParametroIni(const std::string& p_strNombre, const std::string& p_strValor) {
    platform::trapIgnore([&] { UTL_FINI::EscribirINI(StrFicheroINI, "Importacion", p_strNombre, p_strValor); });
}

int32_t clsGesImportacion::lngNumeroEntidad(const std::string& p_strNombre) const {
    // Counts from 1 and keeps 0 for not found or failed: the third entity gives 3, while the
    // reading counters know it as 2.
    return platform::trapShowOr("Numero de Entidad", 0, [&] {
        const std::string buscado = vb::trimKey(p_strNombre);
        int32_t i = 0;
        for (const auto& e : colEntidades) {
            ++i;
            if (vb::trimKey(e.value.as<clsEntidad>()->strNombre) == buscado) return i;
        }
        return 0;
    });
}

std::optional<platform::Answer> clsGesImportacion::PreguntaSiNo(const std::string& p_strMensaje) {
    // Without a window there is nobody to ask. The same empty answer covers a failure and any code
    // other than 6 or 7, so callers must not take it for a No.
    if (!m_frmImportar) return std::nullopt;
    return platform::trapQuietOr(std::optional<platform::Answer>(), [&]() -> std::optional<platform::Answer> {
        switch (m_frmImportar->MensajeSiNo(p_strMensaje)) {
        case 6: return platform::Answer::Yes;
        case 7: return platform::Answer::No;
        default: return std::nullopt;
        }
    });
}

}  // namespace import
