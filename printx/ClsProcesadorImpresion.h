#pragma once
// The print engine's entry class. A program creates one processor, opens it once with
// booIniciar over the program database that holds the print definitions (documents, pages,
// fields, lists, [PARTIDAS MAESTRO] and the engine's messages) and a folder of page background
// images, and prints each document on an output processor made from it: a copy that shares the
// loaded pages and the message table and draws on one output (SalidaImpresion.h). The opened
// processor itself stays in output mode 0 and draws nothing.
//
// Members are declared in the order of the class's interface. Not built yet, and so not
// declared: the output modes, document end, preview and DOC-file printing
// (booModoGeneracionFicXML's XML writer, Cerrar_DOC, objProcesadorImpresion_ModoFichero,
// objProcesadorImpresion_ModoImpresion, EstablecerOrientacion, FinalizarDocumento,
// strFicheroDOC, Preview_ModoBorrador, Preview_ModoDeclaracion, Preview_ModoLibre,
// booImprimir_DocFichero, FinImpresionDocFichero, booAgregarFicheroImpresion,
// DestruirCarpetasTemporales), single-page, test and grid printing (ImprimirDePrueba,
// COL_ImprimirAnexo, ImprimirPagina, MAC_ImprimirPagina, strPaginaGrid, strCamposGrid) and
// page-with-annexes and listing printing (booImprimirPagina_y_Anexos, booImprimirPagina,
// MAC_ImprimirListado). Until they come, the engine's classes reach the outputs through
// AsignarSalida.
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
    // Sets the output mode and its output (the output-mode starts do this; so do tests).
    void AsignarSalida(int32_t p_lngModo, std::shared_ptr<SalidaDOC> p_objDOC,
                       std::shared_ptr<SalidaImpresora> p_objImpresora);
    QImage picEjemplarNoValido();
    QImage picEjemplarNoValidoDesarrollo();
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

private:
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
