#pragma once
// The import wizard window, in four steps: 0 the data file, its character set and its record
// format; 1 the reading and check of the file, with one row per entity of the manager (its
// counters of processed, correct, erroneous and rejected records and a grid of its first 500
// records) and a row "Otros" counting every rejected line; 2 what to do with data of the file
// that already exist in the calling program; 3 the import, each stored record handed in file
// order to the host with its ancestors, and the host's messages listed (at most 500 lines).
// Every text comes from the manager's message table by code; the settings are the manager's.
//
// It is the manager's window (Mostrar waits, letting events run, until the window closes; the
// window is then hidden and kept until the manager releases it) and it shows the reading of the
// file (SeguimientoImportacion).
//
// Failures: the navigation, the load, the panel, the grids and the import run show their
// description ("cmd Click", "Form Load", "Cargar Datos Importar", "Configurar Grid",
// "Realizar Importación", "Obtener Datos Importación") and go on with their next statement; the
// step check shows it under "Validar" and refuses the step. The other routines pass failures over.
#include <QFont>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "import/ProcesoImportacion.h"
#include "import/clsGesImportacion.h"
#include "platform/ui/Formulario.h"
#include "runtime/Collection.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace filing::ui {
class F_AVANCE;
}
namespace screens {
class FlexGrid;
}

namespace import {
class clsDatoImp;
class clsEntidad;
class clsFtoImportacion;
}  // namespace import

namespace import::ui {

// One row of the entities panel. The row "Otros" has only its name, its rejected counter and its box.
struct FilaEntidad {
    QLabel* lblEntidad = nullptr;
    QLabel* lblProcesados = nullptr;
    QLabel* lblCorrectos = nullptr;
    QLabel* lblErroneos = nullptr;
    QLabel* lblRechazados = nullptr;
    QFrame* shaRectangulo = nullptr;
    screens::FlexGrid* GrdEntidad = nullptr;
};

class F_IMPORTAR : public platform::ui::Formulario,
                   public import::VentanaImportacion,
                   public import::SeguimientoImportacion {
    Q_OBJECT
public:
    explicit F_IMPORTAR(QWidget* parent = nullptr);
    // Closes with a short progress animation and releases the records.
    ~F_IMPORTAR() override;

    std::string strIdioma = "C";
    clsGesImportacion* objGesImportacion = nullptr;
    // True until the window unloads.
    bool booActivo = true;

    // The manager's window: loads for the manager, shows and waits until the window closes.
    void Mostrar(clsGesImportacion& p_objGesImportacion) override;
    int32_t MensajeSiNo(const std::string& p_strMensaje) override;
    int32_t lngMsgBox(const std::string& p_strCaption, int32_t p_lngParametros,
                      const std::string& p_strTitulo) override;
    // False for a field description whose viewer type (item 13) is exactly "IMPORTACION_OCULTO"
    // or "FILLER", or cannot be read.
    bool booCampoMostrable(const vb::Collection& p_colCampo) const;
    // The host's own answer; False without a host or an answer.
    bool booVisibleCancelar() const;

    // Loads the window for the manager without showing it (the first half of Mostrar).
    void Cargar(clsGesImportacion& p_objGesImportacion);

    // The buttons: 0 back, 1 next, 2 exit, 3 rejected records, 4 error list.
    void cmd_Click(int p_intIndex);
    void cmdBuscar_Click();
    void lblFrase_Click(int p_intIndex);
    void MostrarPaso();
    bool Validar();
    // The window's unload: p_booCancelar keeps it open.
    void Form_Unload(bool& p_booCancelar);
    void Form_Activate();

    // Chooses the data file: the folder to open in and the filters; nothing when cancelled.
    using DialogoAbrir =
        std::function<std::optional<std::string>(const std::string& p_strCarpeta, const QStringList& p_Filtros)>;
    DialogoAbrir Dlg;

    int32_t lngPaso() const { return m_lngPaso; }
    bool booOcupado() const { return m_booOcupado; }
    bool booDatosExistentes() const;
    // The stored records of the last reading (clsDatoImp), keyed by their keys, in file order.
    vb::Collection colDatos() const;
    const std::string& strFicheroLog() const { return m_strFicheroLog; }
    void strFicheroLog(const std::string& p_strFichero) { m_strFicheroLog = p_strFichero; }
    const std::vector<FilaEntidad>& Filas() const { return m_Filas; }
    const FilaEntidad& FilaOtros() const { return m_FilaOtros; }

    QFrame* fraFondoFijo = nullptr;
    QLabel* lblMensajePasoTitulo = nullptr;
    QLabel* lblMensajePasoExplicacion = nullptr;
    QLabel* imgOLM = nullptr;
    QFrame* fraCentral = nullptr;
    QFrame* Fra[4] = {};
    QLineEdit* txt[1] = {};
    QPushButton* cmdBuscar = nullptr;
    QComboBox* cboJuego = nullptr;
    QComboBox* cboFormato = nullptr;
    // Elements 0 to 7 and 9.
    QLabel* lbl[10] = {};
    QLabel* lblFichero = nullptr;
    QLabel* lblTama = nullptr;
    QLabel* lblProgreso = nullptr;
    QFrame* shaRecCabecera = nullptr;
    QScrollArea* scrEntidades = nullptr;
    QWidget* panEntidades = nullptr;
    QRadioButton* opt[2] = {};
    QLabel* lblFrase[4] = {};
    QLabel* lblNotaPaso2 = nullptr;
    QListWidget* lstErrores = nullptr;
    QPushButton* cmd[5] = {};

    // SeguimientoImportacion: what the reading of the file shows.
    void InicializarContadores() override;
    void Sumar(Contador p_Contador, int32_t p_lngEntidad) override;
    void AgregarRegistroGrid(const std::string& p_strRegistro, const std::string& p_strFormato,
                             int32_t p_lngEntidad) override;
    void Avance(int64_t p_lngLeidos, int64_t p_lngTotal) override;
    bool booCancelarPulsado() override;
    bool booConservarLeidos(const std::string& p_strMotivo) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The parts of the window, made by the constructor in this order.
    void CrearCabecera();
    void CrearPasos();
    void CrearPaso0();
    void CrearPaso1(const QFont& negrita);
    void CrearPaso2(const QFont& negrita);
    void CrearPaso3();
    void CrearBotones();
    void Form_Load();
    void CargarCombos();
    void cboJuego_Click();
    void CambiarPaso(bool p_booSiguiente);
    void MostrarRegistrosRechazados();
    std::string strTextoMensaje(const std::string& p_strCodigo) const;
    static std::string strRellenarConPuntos(const std::string& p_strTexto);
    std::string strCaption() const;

    void CargarDatosImportar();
    FilaEntidad CrearFila(int32_t p_lngFila);
    void ConfigurarGrid(screens::FlexGrid& p_Grid, const clsEntidad& p_objEntidad);
    void AgregarRegistroGrid(const std::string& p_strRegistro, const std::string& p_strFormato,
                             screens::FlexGrid& p_Grid);
    std::shared_ptr<clsFtoImportacion> objFormatoElegido() const;
    void AjustarPanel();

    void ProcesarFichero();
    void RealizarImportacion();
    void ObtenerDatosImportacion(vb::Collection& p_colDatos, const clsDatoImp& p_objDato);
    void LlamarAntesDeImportar();
    void ListarMensajes(vb::Collection& p_colMensajes);

    bool m_booCargando = false;
    int32_t m_lngPaso = 0;
    std::string m_strFicheroLog;
    int32_t m_lngAltoGrid = 0;
    int32_t m_lngAltoRectangulo = 0;
    bool m_booOcupado = false;
    bool m_booPrimeraActivacion = false;
    std::unique_ptr<ProcesoImportacion> m_objProceso;
    std::vector<FilaEntidad> m_Filas;
    FilaEntidad m_FilaOtros;
    filing::ui::F_AVANCE* m_frmAvance = nullptr;
    int64_t m_lngLeidos = 0;
};

// Makes every import manager of the program open this window.
void InstalarVentanaImportacion();

}  // namespace import::ui
