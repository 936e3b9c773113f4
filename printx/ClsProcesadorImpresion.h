#pragma once
// The print engine's entry class. A program creates one processor, opens it once with
// booIniciar over the program database that holds the print definitions (documents, pages,
// fields, lists, [PARTIDAS MAESTRO] and the engine's messages) and a folder of page background
// images, and prints each document on an output processor made from it: a copy that shares the
// loaded pages and the message table and draws on one output (SalidaImpresion.h). The opened
// processor itself stays in output mode 0 and draws nothing.
//
// Output processors: objProcesadorImpresion_ModoFichero and objProcesadorImpresion_ModoImpresion
// give a copy in file mode (the DOC renderer, in a new folder of its own under the temporary
// "OLM" folder) or in printer mode (a printer from the installed maker, SalidaImpresion.h). Its
// pages are printed, FinalizarDocumento ends the document, and a file-mode DOC file can then be
// previewed (the installed preview window), printed and appended. DestruirCarpetasTemporales on
// the master removes the folders of every file-mode document made from it.
//
// Failures: booIniciar, its worker, the loader, objPagina and colCamposPagina trap run-time
// errors (a box with the description under their own titles) and go on with their next step
// marked failed; the plain properties pass every failure over in silence. The database is the
// caller's: the processor never closes it.
#include <cstdint>
#include <memory>
#include <string>

#include <QImage>

#include "common/clsGesMSG.h"
#include "platform/Database.h"
#include "printx/F_IMAGENES.h"
#include "printx/SalidaImpresion.h"
#include "runtime/Collection.h"

namespace printx {

class clsListaImpresion;
class clsPaginaImpresion;

class ClsProcesadorImpresion : public vb::Object {
public:
    // Output modes (lngModoImpresion).
    static constexpr int32_t kModoNinguno = 0;
    static constexpr int32_t kModoFichero = 1;
    static constexpr int32_t kModoImpresora = 2;

    ClsProcesadorImpresion();
    ~ClsProcesadorImpresion() override;
    ClsProcesadorImpresion(const ClsProcesadorImpresion&) = delete;
    ClsProcesadorImpresion& operator=(const ClsProcesadorImpresion&) = delete;

    // Kept for callers; nothing in the engine reads it.
    const std::string& strSeparadorFicheroCarga() const { return m_strSeparadorFicheroCarga; }
    void strSeparadorFicheroCarga(const std::string& v) { m_strSeparadorFicheroCarga = v; }
    // Written into every page record of a DOC file; emptied by booIniciar and each output start.
    const std::string& strGrupo() const { return m_strGrupo; }
    void strGrupo(const std::string& v) { m_strGrupo = v; }
    const std::string& strIDContenido() const { return m_strIDContenido; }
    void strIDContenido(const std::string& v) { m_strIDContenido = v; }
    // Temporary folders of file-mode documents; a copy holds its master's collection.
    vb::Collection colCarpetasTemporales() const { return m_colCarpetasTemporales; }
    void colCarpetasTemporales(const vb::Collection& v) { m_colCarpetasTemporales = v; }
    // True while the DOC renderer also writes XML print records.
    bool booModoGeneracionFicXML() const;
    // Every loaded page (clsPaginaImpresion) under its code, in load order: the shared object.
    vb::Collection colPaginas() const { return m_colPaginas; }
    // The calling program's revision is above 0 (a test build).
    bool booDesarrollo() const { return m_lngAppRevision > 0; }
    // "V" + major + minor, each with at least two digits (1, 2 give V0102).
    std::string strVersionAplicacion() const;
    // Loads the definitions of the document (every document when the code is empty) from the
    // five tables, the message table, and checks the images folder. True when the processor is
    // open. After a failure the collections stay as far as loading got and the identity members
    // keep their previous values.
    bool booIniciar(const platform::DatabaseRef& p_Dtb, const std::string& p_strIdioma,
                    const std::string& p_strDocumento, const std::string& p_strCarpetaWMF,
                    const std::string& p_strCodigoAplicacion, int32_t p_lngAppMajor, int32_t p_lngAppMinor,
                    int32_t p_lngAppRevision, const std::string& p_strTablaImpresosDocumentos,
                    const std::string& p_strTablaImpresosPaginas, const std::string& p_strTablaImpresosCampos,
                    const std::string& p_strTablaImpresosListas, const std::string& p_strTablaMensajes);
    const std::string& strCarpetaWMF() const { return m_strCarpetaWMF; }
    const std::string& strCodigoAplicacion() const { return m_strCodigoAplicacion; }
    // Stored trimmed.
    void strImpresora(const std::string& v);
    const std::string& strImpresora() const { return m_strImpresora; }
    // 1 portrait, 2 landscape; any other value is refused with a box and the old one stays.
    int32_t lngOrientacion() const { return m_lngOrientacion; }
    void lngOrientacion(int32_t p_lngOrientacion);
    // Font of text printed on the printer: stored trimmed; "COURIER" when empty.
    void TipoLetra(const std::string& p_strTipoLetra);
    std::string strTipoLetra() const;
    // An empty text sets 0; a text that is not a regional number leaves the size unchanged.
    void TamañoLetra(const std::string& p_strTamaño);
    double dblTamañoLetra() const { return m_dblTamañoLetra; }
    // Copy count, write-only: an empty text sets 0, a text that is not a number changes nothing.
    void Copias(const std::string& p_strCopias);
    int32_t lngNumPaginas() const;
    // Fields of the page with exactly that code; 0, silently, when there is none.
    int32_t lngNumCampos(const std::string& p_strCodigo) const;
    // Code of the page at that position (from 1); empty when there is none.
    std::string strCodigoPagina(int16_t p_intPagina) const;
    // The page of that code (upper-cased, trimmed); nothing, after the boxes, when there is none.
    std::shared_ptr<clsPaginaImpresion> objPagina(const std::string& p_strCodigo) const;
    // The page's own fields; Nothing, after a box, when the page or its fields cannot be had.
    vb::Collection colCamposPagina(const std::string& p_strCodigo) const;
    vb::Collection colPaginasNormales() const { return m_colPaginasNormales; }
    vb::Collection colPaginasAnexo() const { return m_colPaginasAnexo; }
    std::shared_ptr<common::clsGesMSG> objGesMensajes() const { return m_objGesMensajes; }
    // The code (upper-cased, trimmed) is that of an annex page.
    bool booEsPaginaAnexo(const std::string& p_strCodigoPagina) const;

    // Engine members.
    vb::Collection colDocumentos() const { return m_colDocumentos; }
    const std::string& strIdioma() const { return m_strIdioma; }
    const std::string& strDocumento() const { return m_strDocumento; }
    const platform::DatabaseRef& objDTB() const { return m_objDTB; }
    const std::string& strTablaImpresosDocumentos() const { return m_strTablaImpresosDocumentos; }
    const std::string& strTablaImpresosPaginas() const { return m_strTablaImpresosPaginas; }
    const std::string& strTablaImpresosCampos() const { return m_strTablaImpresosCampos; }
    const std::string& strTablaImpresosListas() const { return m_strTablaImpresosListas; }
    const std::string& strTablaMensajes() const { return m_strTablaMensajes; }
    int32_t lngAppMajor() const { return m_lngAppMajor; }
    int32_t lngAppMinor() const { return m_lngAppMinor; }
    int32_t lngAppRevision() const { return m_lngAppRevision; }
    int32_t lngModoImpresion() const { return m_lngModoImpresion; }
    // The DOC renderer of file mode and the printer of printer mode; null when not in that mode.
    SalidaDOC* frmProcesadorDOC() const { return m_frmProcesadorDOC.get(); }
    SalidaImpresora* objSalidaImpresora() const { return m_objSalidaImpresora.get(); }
    // The printer of DOC-file and stored-page printing, in any mode: the processor's own, made
    // from the installed maker on first use; null when no maker is installed.
    SalidaImpresora* objImpresoraPaginas();
    // Sets the output mode and its output (the output-mode starts do this; so do tests).
    void AsignarSalida(int32_t p_lngModo, std::shared_ptr<SalidaDOC> p_objDOC,
                       std::shared_ptr<SalidaImpresora> p_objImpresora);
    QImage picEjemplarNoValido();
    QImage picEjemplarNoValidoDesarrollo();
    // ---- Output modes and documents ----
    // A copy in file mode on a new temporary folder; null when it cannot start.
    std::shared_ptr<ClsProcesadorImpresion> objProcesadorImpresion_ModoFichero(
        const std::string& p_strTipoEjemplar, const std::string& p_strReferenciaDocumento, bool p_booSoloDatos,
        const std::string& p_strFicheroImpresionXML, vb::Collection& p_colValoresObjetoPropiedad);
    // A copy in printer mode on that printer; null when it cannot start.
    std::shared_ptr<ClsProcesadorImpresion> objProcesadorImpresion_ModoImpresion(const std::string& p_strImpresora);
    // Printer mode: the printer's orientation (lngOrientacion for -1); other modes nothing.
    void EstablecerOrientacion(int32_t& p_lngOrientacion);
    // Ends the document: mode 1 the DOC file is completed, mode 2 the printer job ends. False
    // when the document lost anything on its way (a field or picture that did not reach it, a
    // page or file that could not be written, a job that could not be ended whole).
    bool FinalizarDocumento();
    // Mode 1: deletes the document's folder and drops the renderer.
    void Cerrar_DOC();
    // True: the document's pictures are named in its DOC file and not copied into its folder (for
    // a document no one prints, whose pictures need not exist).
    void booImagenesSoloNombradas(bool p_booSi) { m_booImagenesSoloNombradas = p_booSi; }
    bool booImagenesSoloNombradas() const { return m_booImagenesSoloNombradas; }
    // True: the file-mode documents of this engine and of the copies made from it from now on go
    // into one folder of the run, made for the first of them and removed with the run's work
    // folder, for documents whose file is moved out as soon as it is complete (an internet run's
    // copies); false: each document has a folder of its own again.
    void booCarpetaUnica(bool p_booSi);
    // The DOC file of a file-mode processor; empty without a renderer.
    std::string strFicheroDOC() const;
    void Preview_ModoBorrador(const std::string& p_strReferenciaDocumento, const std::string& p_strIdioma,
                              const std::string& p_strImpresora);
    void Preview_ModoDeclaracion(const std::string& p_strReferenciaDocumento, const std::string& p_strIdioma,
                                 const std::string& p_strImpresora, bool& p_booImpresionSolicitada);
    void Preview_ModoLibre(const std::string& p_strIdioma, const std::string& p_strImpresora,
                           bool& p_booImpresionSolicitada);
    // Prints the DOC file on the printer with lngOrientacion; p_booEndDoc False leaves the job
    // open for further files or copies (FinImpresionDocFichero ends it).
    bool booImprimir_DocFichero(const std::string& p_strFichero, const std::string& p_strImpresora, bool p_booEndDoc,
                                std::string& p_strPaginaAdic, vb::Collection& p_colDatoAdic);
    // Ends the job left open; False when it could not be ended whole.
    bool FinImpresionDocFichero();
    // Appends every record of that DOC file but its DOC record to this processor's DOC file.
    bool booAgregarFicheroImpresion(const std::string& p_strFichero);
    void DestruirCarpetasTemporales();

    // ---- Single pages, test sheet and grids ----
    // MAC_ImprimirPagina under the job title p_strTitulo (the application's title meanwhile).
    void ImprimirPagina(vb::Collection& p_Datos, const std::string& p_strPagina, const std::string& p_strTitulo,
                        bool& p_booImprimirSiempre, vb::Collection& p_colDatosImpresionListas, bool& p_booImpresa);
    void MAC_ImprimirPagina(vb::Collection& p_Datos, const std::string& p_strPagina, bool& p_booImprimirSiempre,
                            vb::Collection& p_colDatosImpresionListas, bool& p_booImpresa);
    // The page as an annex page with the rows of p_Datos, then a page break.
    void COL_ImprimirAnexo(vb::Collection& p_Datos, const std::string& p_strPagina);
    // The page's test sheet, then the document's end.
    void ImprimirDePrueba(const std::string& p_strPagina);
    std::string strPaginaGrid(int16_t p_intPagina);
    std::string strCamposGrid(ClsProcesadorImpresion& p_objPi, const std::string& p_strPagina, int32_t p_lngNumCampo);

    // ---- Pages with annexes and listings ----
    // Prints the page as many times as its lists need, the rows that do not fit on the list's
    // annex pages (a detail group's with its totals in the print data). The caller's list data
    // is not changed. True when no step failed; false also for a page code that no page has.
    bool booImprimirPagina_y_Anexos(const std::string& p_strCodigoPagina, vb::Collection& p_colDatosMAC,
                                    vb::Collection& p_colDatosImpresionListas, bool p_booImprimirSiempre,
                                    bool& p_booPaginaImpresa);
    bool booImprimirPagina(const std::string& p_strCodigoPagina, vb::Collection& p_colDatosMAC,
                           vb::Collection& p_colDatosImpresionListas, bool p_booImprimirSiempre,
                           bool& p_booPaginaImpresa);
    // The listing page once per p_lngMax rows, each sheet followed by a page break.
    void MAC_ImprimirListado(vb::Collection& p_Datos, vb::Collection& p_DatosLista, const std::string& p_strPagina,
                             int32_t p_lngMax, const std::string& p_strTitulo, int32_t& p_lngSalto);

    // Opens a copy on the master's pages and message table: nothing is read from the database
    // again; the images folder is tested again.
    bool booIniciarCopia(const platform::DatabaseRef& p_Dtb, const std::string& p_strIdioma,
                         const std::string& p_strDocumento, const std::string& p_strCarpetaWMF,
                         const std::string& p_strCodigoAplicacion, int32_t p_lngAppMajor, int32_t p_lngAppMinor,
                         int32_t p_lngAppRevision, const std::string& p_strTablaImpresosDocumentos,
                         const std::string& p_strTablaImpresosPaginas, const std::string& p_strTablaImpresosCampos,
                         const std::string& p_strTablaImpresosListas, const std::string& p_strTablaMensajes,
                         const vb::Collection& p_colPaginas, const vb::Collection& p_colPaginasNormales,
                         const vb::Collection& p_colPaginasAnexo,
                         const std::shared_ptr<common::clsGesMSG>& p_objGesMensajes);
    // A new engine started as this one, sharing its definitions and temporary folders, with no
    // document or printer job of its own yet.
    std::shared_ptr<ClsProcesadorImpresion> objCopiaProcesadorImpresion();

private:
    bool booIniciarDOC_ModoImpresora(const std::string& p_strImpresora);
    bool booIniciarDOC_ModoFichero(const std::string& p_strTipoEjemplar, const std::string& p_strReferenciaDocumento,
                                   bool p_booSoloDatos, const std::string& p_strFicheroImpresionXML,
                                   vb::Collection& p_colValoresObjetoPropiedad);
    void Preview(bool p_booMostrarEjemplarNoValido, const std::string& p_strReferencia,
                 const std::string& p_strImpresora, int32_t p_lngTipoPreview, bool& p_booImpresionSolicitada);
    // The page of that code as passed (no trim), after the two reports when there is none.
    std::shared_ptr<clsPaginaImpresion> objPaginaOInformar(const std::string& p_strPagina, const char* p_strTitulo);
    void CombinarMaestros(const clsListaImpresion& p_objLista, const vb::Collection& p_colTotales,
                          vb::Collection& p_colDatos, vb::Collection& p_colRestaurar);
    void DeshacerCombinacion(vb::Collection& p_colDatos, const vb::Collection& p_colRestaurar);
    // The steps of booImprimirPagina_y_Anexos: the lists cut into sheets, the sheets printed with
    // their detail annexes, then the annex pages of the lists' rows that did not fit.
    struct PaginaConAnexos;
    void RepartirListas(PaginaConAnexos& p_Pagina);
    void ImprimirHojas(PaginaConAnexos& p_Pagina);
    void ImprimirAnexosListas(PaginaConAnexos& p_Pagina);

    struct Definiciones {
        vb::Collection colPaginas, colPaginasNormales, colPaginasAnexo;
        std::shared_ptr<common::clsGesMSG> objGesMensajes;
    };
    bool booIniciarObjeto(const platform::DatabaseRef& p_Dtb, const std::string& p_strIdioma,
                          const std::string& p_strDocumento, const std::string& p_strCarpetaWMF,
                          const std::string& p_strCodigoAplicacion, int32_t p_lngAppMajor, int32_t p_lngAppMinor,
                          int32_t p_lngAppRevision, const std::string& p_strTablaImpresosDocumentos,
                          const std::string& p_strTablaImpresosPaginas, const std::string& p_strTablaImpresosCampos,
                          const std::string& p_strTablaImpresosListas, const std::string& p_strTablaMensajes,
                          const Definiciones* p_Definiciones);
    bool booCargarDefinicionImpresos(const platform::DatabaseRef& p_Dtb, const std::string& p_strIdioma,
                                     std::string p_strDocumento, const std::string& p_strTablaDocumentos,
                                     const std::string& p_strTablaPaginas, const std::string& p_strTablaCampos,
                                     const std::string& p_strTablaListas);

    std::string m_strSeparadorFicheroCarga = "@";
    std::string m_strGrupo, m_strIDContenido;
    vb::Collection m_colCarpetasTemporales;
    platform::DatabaseRef m_objDTB;
    std::string m_strIdioma, m_strDocumento;
    std::string m_strTablaImpresosDocumentos, m_strTablaImpresosPaginas, m_strTablaImpresosCampos,
        m_strTablaImpresosListas, m_strTablaMensajes;
    vb::Collection m_colDocumentos, m_colPaginas, m_colPaginasNormales, m_colPaginasAnexo;
    std::shared_ptr<common::clsGesMSG> m_objGesMensajes;
    std::string m_strCarpetaWMF;
    int32_t m_lngAppMajor = 0, m_lngAppMinor = 0, m_lngAppRevision = 0;
    std::string m_strCodigoAplicacion;
    int32_t m_lngModoImpresion = kModoNinguno;
    bool m_booImagenesSoloNombradas = false;
    std::shared_ptr<std::string> m_carpetaUnica;  // the one folder of booCarpetaUnica, shared by the copies
    std::shared_ptr<SalidaDOC> m_frmProcesadorDOC;
    std::shared_ptr<SalidaImpresora> m_objSalidaImpresora;
    std::string m_strImpresora;
    int32_t m_lngOrientacion = 1;
    int32_t m_lngCopias = 1;
    std::string m_strTipoLetra = "COURIER NEW";
    double m_dblTamañoLetra = 8;
    std::unique_ptr<F_IMAGENES> m_frmImagenes;
};

}  // namespace printx
