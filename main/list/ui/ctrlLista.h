#pragma once
// The list control: a composite widget that shows the rows of a query on the working database
// page by page in a list view, with a top row (record counter on the left; search, sort and
// print buttons on the right) and a page bar below. Its columns come from the list definition
// table of the program database ("DefGListas"), read by ConfigurarLista; CargarDatos opens the
// query as a result read one page at a time (the page after or before one read, by the values
// of its boundary row in the list's order), so a page costs the same whatever the result's size. The host learns of
// selections, clicks and keys through the signals below, whose arguments are references it may change (KeyAscii 0
// swallows the key).
//
// Geometry is in twips (15 per pixel). Procedures trap their own failures: the standard box
// (title "Error", information icon, the failure's description, CR LF, "en ctrlLista.<name>.",
// CR LF) and the procedure goes on, or the failure is passed over where the control does so.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "common/ui/clsListView.h"
#include "platform/Database.h"
#include "platform/Form.h"
#include "platform/PagedResult.h"
#include "runtime/Collection.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace list {

class frmListaBuscar;

class ctrlLista : public QWidget {
    Q_OBJECT
public:
    explicit ctrlLista(QWidget* parent = nullptr);
    ~ctrlLista() override;

    // Loading and paging.
    void CargarDatos(bool p_booActualizarConsulta, bool p_booActualizarContador = false);
    // Removes every row from the list view.
    void Clear();
    std::string strNumRegistros() const;
    void strNumRegistros(const std::string& p_strNumRegistros);
    // Records of the current result; 0 without one.
    int32_t lngNumRegistros() const;

    // Properties kept with the host window.
    bool VisibleNReg() const { return m_booVisibleNReg; }
    void VisibleNReg(bool p_booVisibleNReg);
    int16_t MousePointer() const { return m_intMousePointer; }
    void MousePointer(int16_t New_MousePointer);
    int16_t Index() const { return m_intIndex; }
    void Index(int16_t New_index);
    // Colours as 0xBBGGRR, or a system colour (high bit set): window text, button face.
    int32_t ForeColor() const { return m_lngForeColor; }
    void ForeColor(int32_t New_ForeColor);
    bool Enabled() const { return m_booEnabled; }
    void Enabled(bool New_Enabled);
    int32_t BackColor() const { return m_lngBackColor; }
    void BackColor(int32_t New_BackColor);
    // The columns: clsControlLista items keyed by their data source field, in definition order.
    const vb::Collection& Definicion() const { return m_colDefinicion; }
    void Definicion(const vb::Collection& New_Definicion);
    const platform::DatabaseRef& BDRead() const { return m_dtbRead; }
    void BDRead(const platform::DatabaseRef& New_BDRead);
    const platform::DatabaseRef& BDWrite() const { return m_dtbWrite; }
    void BDWrite(const platform::DatabaseRef& New_BDWrite);
    const std::string& strSQLSelect() const { return m_strSQLSelect; }
    void strSQLSelect(const std::string& New_strSQLSelect);
    const std::string& strSQLWhere() const { return m_strSQLWhere; }
    void strSQLWhere(const std::string& New_strSQLWhere);
    // A query whose one value is the record count of the select without a condition, cheaper
    // than counting its rows (a join counted on one of its tables); empty: the rows are counted.
    const std::string& strSQLContar() const { return m_strSQLContar; }
    void strSQLContar(const std::string& p_strSQLContar) { m_strSQLContar = p_strSQLContar; }
    int32_t WidthLista() const { return m_lngWidthLista; }
    void WidthLista(int32_t New_WidthLista);
    int32_t HeightLista() const { return m_lngHeightLista; }
    void HeightLista(int32_t New_HeightLista);
    // Rows per page; 0: as many as the list's height holds.
    int32_t FilasPagina() const { return m_lngFilasPagina; }
    void FilasPagina(int32_t p_lngFilasPagina);
    // "CAS"/"C" Spanish, "EUS"/"E" Basque (any case); another value keeps the language.
    const std::string& Idioma() const { return m_strIdioma; }
    void Idioma(const std::string& p_strIdioma);
    bool VisibleBuscar() const { return m_booVisibleBuscar; }
    void VisibleBuscar(bool p_booVisibleBuscar);
    bool VisibleOrdenar() const { return m_booVisibleOrdenar; }
    void VisibleOrdenar(bool p_booVisibleOrdenar);
    bool VisibleImprimir() const { return m_booVisibleImprimir; }
    void VisibleImprimir(bool p_booVisibleImprimir);

    // The stored properties by name ("MousePointer", "index", ..., "VisibleNReg"), each absent
    // one with its default, applied in their order; the list height read here sizes the pages.
    void AplicarPropiedades(const vb::Collection& p_colPropiedades);
    // The stored properties that differ from their defaults, in their order.
    vb::Collection colGuardarPropiedades() const;

    // Reads the list's columns from the definition table and declares them in the list view,
    // with a last hidden column "CLAVE" that holds each row's position.
    void ConfigurarLista(const std::string& p_strNombre, const std::string& p_strDefGListasTabla = "DefGListas");
    // Saves the column layout and releases the result, the collections and the wrapper.
    void Terminar();

    // Selection and positioning. p_objLista is accepted and not used.
    void SeleccionarFilaLista(QObject* p_objLista, int32_t p_lngNum);
    void Posicionar(const vb::Collection& p_colValores = {});
    const vb::Collection& colClaves() const { return m_colClaves; }
    void colClaves(const vb::Collection& p_colClaves) { m_colClaves = p_colClaves; }
    const vb::Collection& colElementoSeleccionado() const { return m_colElementoSeleccionado; }
    void colElementoSeleccionado(const vb::Collection& p_col) { m_colElementoSeleccionado = p_col; }
    const vb::Collection& colElementoSiguiente() const { return m_colElementoSiguiente; }
    void colElementoSiguiente(const vb::Collection& p_col) { m_colElementoSiguiente = p_col; }
    const vb::Collection& colElementoAnterior() const { return m_colElementoAnterior; }
    void colElementoAnterior(const vb::Collection& p_col) { m_colElementoAnterior = p_col; }
    // Appends the names of the key fields to the caller's collection.
    void InicializarColeccionSeleccion(vb::Collection& p_colSeleccion);
    // Puts the value under the key, in place of what the collection held there.
    void ModificarCampoElementoSel(vb::Collection& p_colSeleccion, const std::string& p_strClave,
                                   const std::string& p_strValor);

    // The host window, whose dependent controls follow the list's enabled state.
    const std::shared_ptr<platform::Form>& objFormulario() const { return m_objFormulario; }
    void objFormulario(const std::shared_ptr<platform::Form>& p_objFormulario) { m_objFormulario = p_objFormulario; }
    void AddControlDependiente(const std::string& p_strNombre, int16_t p_intIndex);

    // Ordering: the order held in memory, or the one saved in the INI file for the list.
    vb::Collection Orden();
    void Orden(const vb::Collection& p_colOrden);
    bool booEstablecerOrden(const std::string& p_strCampo, vb::Collection p_colOrden,
                            const std::string& p_strTipoOrden);
    const std::string& FicheroINI() const { return m_strFicheroINI; }
    void FicheroINI(const std::string& p_strFichIni) { m_strFicheroINI = p_strFichIni; }
    // INI access that reports nothing: "" on failure, 0 on failure.
    std::string INI_strLeerString(const std::string& p_fichero, const std::string& p_seccion,
                                  const std::string& p_entrada, const std::string& p_defecto);
    int16_t INI_intEscribirString(const std::string& p_fichero, const std::string& p_seccion,
                                  const std::string& p_entrada, const std::string& p_valor);

    // Printing the whole result as a fixed-pitch listing (the print button). The title also names
    // the print job (the subtitle when the title is blank); TipoImpresion 0 prints landscape,
    // any other value portrait; colTotalesImpresion names the data sources of the columns that
    // get a total (the control keeps the host's collection).
    const std::string& strTituloImpresion() const { return m_strTituloImpresion; }
    void strTituloImpresion(const std::string& p_str) { m_strTituloImpresion = p_str; }
    const std::string& strSubTituloImpresion() const { return m_strSubTituloImpresion; }
    void strSubTituloImpresion(const std::string& p_str) { m_strSubTituloImpresion = p_str; }
    const std::string& strTituloModelo() const { return m_strTituloModelo; }
    void strTituloModelo(const std::string& p_str) { m_strTituloModelo = p_str; }
    int16_t intTamañoFuenteImpresion() const { return m_intTamañoFuenteImpresion; }
    void intTamañoFuenteImpresion(int16_t p_int) { m_intTamañoFuenteImpresion = p_int; }
    int32_t TipoImpresion() const { return m_lngTipoImpresion; }
    void TipoImpresion(int32_t p_lng) { m_lngTipoImpresion = p_lng; }
    const vb::Collection& colTotalesImpresion() const { return m_colTotalesImpresion; }
    void colTotalesImpresion(const vb::Collection& p_col) { m_colTotalesImpresion = p_col; }

    // Waits while the window's "Estado" equals the state, keeping the program responsive; ends
    // as well when the window is gone or its state cannot be read.
    static void EsperaActiva(QWidget* p_frmVentana, int16_t p_intEstado);

    // The list view and the wrapper that drives it.
    QTreeWidget* lsvLista() const { return m_lsvLista; }
    common::clsListView& ListView() { return *m_objListView; }
    int32_t lngPaginaActual() const { return m_lngPaginaActual; }
    int32_t lngNumPaginas() const { return m_lngNumPaginas; }
    int32_t lngPosicionSeleccion() const { return m_lngPosicionSeleccion; }
    // Rows of the page on show, as built for the list view.
    const vb::Collection& colDatos() const { return m_colDatos; }

signals:
    void MouseUp(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void MouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void KeyUp(int16_t& KeyCode, int16_t& Shift);
    void KeyPress(int16_t& KeyAscii);
    void KeyDown(int16_t& KeyCode, int16_t& Shift);
    void DblClick();
    void Click();
    void BeforePrint();
    // Every row before it is shown: the host may change or replace the row and set its mark
    // ("*" and "@" give the row an image). The mark is not reset between the rows of one page.
    void BeforeShow(vb::Collection& p_colItem, std::string& p_strMarca);
    void ItemSelChange();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    vb::Collection colObtenerDefinicion(const std::string& p_strNombre, const std::string& p_strTabla);
    int32_t lngAlinearColumna(const std::string& p_strAlineacion);
    int32_t booTipo(const std::string& p_strCampo);
    bool booObtenerCamposVisibles(vb::Collection& p_colCampos);
    void InicializarColecciones();

    static bool booVacio(const std::string& p_strTexto);
    bool booHayRegistros() const;
    int32_t lngFilasPorPagina() const;
    std::string strConstruirSelect();
    // Opens the query in the order as the current result; a refused query leaves no result,
    // says so under the procedure's name, and the load then disables the list.
    void AbrirConsulta(const std::string& p_strSQL, std::vector<platform::OrderTerm> p_orden,
                       const std::string& p_strProcedimiento);
    // The position (0-based) of the first record from p_lngDesde on whose field matches as the
    // search matches; -1 when none does.
    long lngBuscarDesde(long p_lngDesde, const std::string& p_strTexto, int p_intCampo, int16_t p_intTipo);
    // The field that orders and is searched for a field: its key "<field>_ORDEN" when the list
    // reads one (the text folded as the storage layer compares it, on an index), else itself.
    std::string strCampoOrden(const std::string& p_strCampo) const;
    void ActualizarContadorPaginas(int32_t p_lngPagina);
    void CargarElementos();
    void RellenarLista();
    vb::Collection colDatos(int32_t p_lngPosicion);
    // A display row as the list view takes it: without the values of the columns it has none of
    // (a negative width), the row's position last.
    vb::Collection colFilaVista(const vb::Collection& p_colFila) const;
    vb::Variant valorMostrado(int p_intCampo, const vb::Variant& p_valor);
    void IrAPagina(int32_t p_lngPagina, const std::string& p_strBoton);
    void txtPag_KeyPress(int16_t& KeyAscii);

    // False when the order gives no key to sort by: nothing is run.
    bool Ordenar(const vb::Collection& p_colOrden, bool p_booAbrir);
    // The list view's column (1 = first) of a field of the definition; 0 when it has none.
    int32_t lngColumnaDeCampo(const std::string& p_strCampo) const;
    vb::Collection ObtenerColeccionINI(int16_t p_intNumero);
    void AvisoFicheroINI();
    // The sort dialogue of the sort button; an accepted order is saved and the rows reloaded
    // in it, the selected row staying selected.
    void cmdOrden_Click();

    // The print button: BeforePrint, the confirmation, then the whole result from its first row.
    void cmdImprimirLista_Click();
    void ImprimirListView(const std::string& p_strTitulo, const std::string& p_strSubTitulo,
                          const std::string& p_strTituloModelo, const vb::Collection& p_colFilas,
                          const vb::Collection& p_colDefinicion, bool p_booApaisado, int32_t& p_lngTamano,
                          const vb::Collection& p_colTotales);
    // The date line, the title with the time, the model and the subtitle, right-aligned to the
    // separator line's length.
    void ImprimirTitulo(const std::string& p_strTitulo, const std::string& p_strSubTitulo,
                        const std::string& p_strTituloModelo, bool p_booNegrita, const std::string& p_strSeparador,
                        int32_t& p_lngTamano);

    // The search dialogue of the search button; returns when its window has closed.
    void cmdBuscar_Click();
    void Buscar(const std::string& p_strTexto, const std::string& p_strCampo, int16_t p_intTipo, bool p_booSiguiente);

    void RellenarElemento(int32_t p_lngPosicion);
    bool booCargarElemento(vb::Collection& p_colElemento, int32_t p_lngPosicion);
    int32_t lngBuscarClave(int32_t p_lngClave);
    static bool booColeccionVacia(const vb::Collection& p_col);
    vb::Collection colElementoReferencia(const vb::Collection& p_colValores);
    void lsvLista_ItemClick(QTreeWidgetItem* p_item);

    void PosicionarBotones(bool p_booPrimeraVez, int32_t p_lngDesplazamiento);
    void EncuadrarControlLista();
    void AjustarTamano();
    void DeshabilitarControlLista();
    void HabilitarControlLista();
    void HabilitarControlesDependientes(bool p_booValor);
    int32_t slot(const char* p_strClave) const;
    void ColocarBotones();

    // Geometry of a child or of the control itself, in twips.
    static int32_t tw(int p_pixels);
    static void geometria(QWidget* p_w, int32_t l, int32_t t, int32_t w, int32_t h);
    static void izquierda(QWidget* p_w, int32_t l);
    static void arriba(QWidget* p_w, int32_t t);
    static void ancho(QWidget* p_w, int32_t w);
    static void alto(QWidget* p_w, int32_t h);
    int32_t altoControl() const { return tw(height()); }
    void altoControl(int32_t h);

    QPushButton* m_cmdOrden = nullptr;
    QPushButton* m_cmdImprimirLista = nullptr;
    QPushButton* m_cmdBuscar = nullptr;
    QTreeWidget* m_lsvLista = nullptr;
    QFrame* m_fraBotonera = nullptr;
    QPushButton* m_cmdPrimero = nullptr;
    QPushButton* m_cmdAnterior = nullptr;
    QPushButton* m_cmdSiguiente = nullptr;
    QPushButton* m_cmdUltimo = nullptr;
    QLineEdit* m_txtPag = nullptr;
    QFrame* m_franumreg = nullptr;
    QLabel* m_lblNReg[2] = {nullptr, nullptr};

    bool m_booAjustarAltura = true;
    bool m_booAlturaAmpliada = false;
    int32_t m_lngNumPaginas = 0;
    int32_t m_lngPaginaActual = 0;
    int32_t m_lngFilasPagina = 0;
    std::unique_ptr<platform::PagedResult> m_rstDatos;
    vb::Collection m_colDatos;
    vb::Collection m_colClaves;
    vb::Collection m_colElementoSeleccionado;
    vb::Collection m_colElementoSiguiente;
    vb::Collection m_colElementoAnterior;
    int32_t m_lngPosicionSeleccion = 0;
    std::string m_strSQLSelect;
    std::string m_strSQLWhere;
    std::string m_strSQLContar;
    std::string m_strIdioma = "CAS";
    std::string m_strCodIdioma = "CAS";
    int16_t m_intIdioma = 0;
    bool m_booDeshabilitada = false;
    int32_t m_lngAnchoTotal = 0;
    int32_t m_lngPosBusqueda = 0;
    int32_t m_lngAltoInicial = 0;
    bool m_booEncuadrado = true;
    bool m_booVisibleOrdenar = true;
    bool m_booVisibleImprimir = true;
    bool m_booVisibleBuscar = true;
    bool m_booVisibleNReg = true;
    vb::Collection m_colPosBotones;
    bool m_booCabeceraOculta = false;
    vb::Collection m_colCamposVisibles;
    vb::Collection m_colOrden;
    std::string m_strFicheroINI;
    std::string m_strNombreLista;
    bool m_booOrdenUsuario = false;
    int32_t m_lngAltoAnterior = 0;
    std::shared_ptr<platform::Form> m_objFormulario;
    vb::Collection m_colControlesDependientes;
    int16_t m_intMousePointer = 0;
    int16_t m_intIndex = 0;
    int32_t m_lngForeColor = static_cast<int32_t>(0x80000008u);
    bool m_booEnabled = true;
    int32_t m_lngWidthLista = 7000;
    int32_t m_lngHeightLista = 1700;
    int32_t m_lngBackColor = static_cast<int32_t>(0x8000000Fu);
    vb::Collection m_colDefinicion;
    platform::DatabaseRef m_dtbRead;
    platform::DatabaseRef m_dtbWrite;
    bool m_booTerminado = false;
    std::unique_ptr<common::clsListView> m_objListView;

    std::string m_strTituloImpresion;
    std::string m_strSubTituloImpresion;
    std::string m_strTituloModelo;
    int16_t m_intTamañoFuenteImpresion = 0;
    int32_t m_lngTipoImpresion = 0;
    vb::Collection m_colTotalesImpresion;

    bool m_booImagenesLista = false;
    std::string m_strTextoBusqueda;
    int16_t m_intIndexCampo = 0;
    int16_t m_intIndexCoincidir = 0;
    QPointer<frmListaBuscar> m_frmBuscar;
    // The row current before a key went down.
    QTreeWidgetItem* m_filaAnterior = nullptr;
};

}  // namespace list
