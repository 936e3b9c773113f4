#pragma once
// The import manager: what a calling program fills before it runs the import wizard over a
// fixed-width text file: language, model, the message table "<strNombre>_MENSAJES" and the
// entities (IMPORTACION_ENTIDADES) of its configuration database, the accepted formats (each
// with its own record-format engine), named lists for its host, the error tree the wizard fills
// and the settings file "Gestor Importaciones.INI" (section "Importacion") beside the program.
//
// Every operation that can fail shows a box with the failure's description under its title
// ("Inicializar", "Cargar Entidades", "Agregar Formato", "Agregar Lista COL", "Agregar Lista
// SQL", "MostrarVentana", "Numero de Entidad") and answers False. A format, an entity table or a
// list that cannot be loaded is a failure, never an empty success.
//
// The wizard window is not part of this library: MostrarVentana opens the window that the
// installed maker gives (EstablecerFabricaVentana) and returns when it has closed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/clsGesMSG.h"
#include "filing/clsArbolErrores.h"
#include "import/AppImportacion.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "runtime/Collection.h"

namespace import {

class clsGesImportacion;
class clsEntidad;
class clsFtoImportacion;

// What the manager needs of the wizard window.
class VentanaImportacion {
public:
    virtual ~VentanaImportacion() = default;
    // Shows the window for the manager and returns when it has closed.
    virtual void Mostrar(clsGesImportacion& p_objGesImportacion) = 0;
    // A question with Yes and No under the window's caption: 6 for Yes, 7 for No, 0 when the
    // box failed.
    virtual int32_t MensajeSiNo(const std::string& p_strMensaje) = 0;
    // A box with the platform's button and icon flags (1 OK and Cancel, 4 Yes and No, 32 the
    // question icon, 256 the second button as default, ...); the answer's code (1 OK, 2 Cancel,
    // 6 Yes, 7 No, ...), 0 when the box failed.
    virtual int32_t lngMsgBox(const std::string& p_strCaption, int32_t p_lngParametros,
                              const std::string& p_strTitulo) = 0;
};
using FabricaVentanaImportacion = std::function<std::unique_ptr<VentanaImportacion>()>;
// Installs the maker of wizard windows; returns the previous one.
FabricaVentanaImportacion EstablecerFabricaVentana(FabricaVentanaImportacion p_Fabrica);

class clsGesImportacion {
public:
    clsGesImportacion();

    std::string strIdioma = "C";
    std::string strModelo;
    // clsFtoImportacion objects keyed by format name, in the order they were added.
    vb::Collection colFormatosImportacion = vb::Collection::New();
    // clsEntidad objects keyed by entity name, in the order of ORDEN.
    vb::Collection colEntidades = vb::Collection::New();
    common::clsGesMSG objGestorMensajes;
    std::string strNombre = "IMPORTACION";
    std::string StrFicheroINI;
    std::string StrTablaFormato;
    // Lists keyed by name (trimmed, upper-cased), each the caller's own collection.
    vb::Collection colListas = vb::Collection::New();
    filing::clsArbolErrores objArbolErrores;
    std::string strNotaPaso2;
    bool BooHabilitarOpt0 = true;
    bool BooHabilitarButonLErrores = true;
    // The calling program's host (not owned by the wizard; the manager holds it).
    std::shared_ptr<AppImportacion> objAppImportacion;

    bool booAgregarListaCOL(vb::Collection& p_Lista, const std::string& p_strNombre);
    bool booAgregarListaSQL(const std::string& p_strSQL, const std::string& p_strBD, const std::string& p_strNombre);
    bool booInicializar(const std::string& p_strBDL);
    bool booAgregarFormato(const std::string& p_strNombre, const std::string& p_strBDL,
                           const std::string& p_strTablaFormato, const std::string& p_strDescripcion,
                           bool p_booEditable, const std::string& p_strAvisoFormato);
    bool booCargarEntidades(const platform::DatabaseRef& p_Dtb);
    // Opens the wizard and returns when it has closed; without entities it says so and opens
    // nothing.
    void MostrarVentana();
    // One key of section "Importacion" of StrFicheroINI; errors are ignored.
    std::string strParametroIni(const std::string& p_strNombre) const;
    void strParametroIni(const std::string& p_strNombre, const std::string& p_strValor);
    // 1-based position of the first entity of that name (both trimmed, upper-cased); 0 when none.
    int32_t lngNumeroEntidad(const std::string& p_strNombre) const;
    // The open window's Yes/No question; without a window nothing is shown and the answer is
    // neither Yes nor No.
    std::optional<platform::Answer> PreguntaSiNo(const std::string& p_strMensaje);

    // The typed items of the two collections.
    std::shared_ptr<clsEntidad> objEntidad(const std::string& p_strNombre) const;
    std::shared_ptr<clsFtoImportacion> objFormato(const std::string& p_strNombre) const;

private:
    VentanaImportacion* m_frmImportar = nullptr;
};

}  // namespace import
