#include "printx/ClsProcesadorImpresion.h"

#include "common/UTL_BAS.h"
#include "common/UTL_FIC.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/Definiciones.h"
#include "printx/clsDocumentoImpresion.h"
#include "printx/clsPaginaImpresion.h"
#include "runtime/Format.h"

namespace printx {

using definiciones::strTU;
using platform::Buttons;
using platform::Icon;

namespace {

bool booEsEuskera(const std::string& p_strIdioma) {
    const std::string idioma = strTU(p_strIdioma);
    return idioma == "E" || idioma == "EUS";
}

std::string dosCifras(int32_t n) {
    std::string s = std::to_string(n);
    return n >= 0 && s.size() < 2 ? "0" + s : s;
}

}  // namespace

ClsProcesadorImpresion::ClsProcesadorImpresion() {
    platform::trapIgnore([&] {
        m_colPaginas = vb::Collection::New();
        m_frmImagenes = std::make_unique<F_IMAGENES>();
        m_colCarpetasTemporales = vb::Collection::New();
    });
}

ClsProcesadorImpresion::~ClsProcesadorImpresion() {
    platform::trapIgnore([&] {
        m_colPaginas = vb::Collection();
        if (m_frmImagenes) m_frmImagenes->Cerrar();
        m_frmImagenes.reset();
    });
}

bool ClsProcesadorImpresion::booModoGeneracionFicXML() const {
    return m_lngModoImpresion == kModoFichero && m_frmProcesadorDOC && m_frmProcesadorDOC->booModoGeneracionFicXML();
}

std::string ClsProcesadorImpresion::strVersionAplicacion() const {
    return "V" + dosCifras(m_lngAppMajor) + dosCifras(m_lngAppMinor);
}

bool ClsProcesadorImpresion::booIniciar(const platform::DatabaseRef& p_Dtb, const std::string& p_strIdioma,
                                        const std::string& p_strDocumento, const std::string& p_strCarpetaWMF,
                                        const std::string& p_strCodigoAplicacion, int32_t p_lngAppMajor,
                                        int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                                        const std::string& p_strTablaImpresosDocumentos,
                                        const std::string& p_strTablaImpresosPaginas,
                                        const std::string& p_strTablaImpresosCampos,
                                        const std::string& p_strTablaImpresosListas,
                                        const std::string& p_strTablaMensajes) {
    bool ok = false;
    platform::trapShow("booIniciar", [&] {
        m_strGrupo.clear();
        m_strIDContenido.clear();
        ok = booIniciarObjeto(p_Dtb, p_strIdioma, p_strDocumento, p_strCarpetaWMF, p_strCodigoAplicacion,
                              p_lngAppMajor, p_lngAppMinor, p_lngAppRevision, p_strTablaImpresosDocumentos,
                              p_strTablaImpresosPaginas, p_strTablaImpresosCampos, p_strTablaImpresosListas,
                              p_strTablaMensajes, nullptr);
    });
    return ok;
}

bool ClsProcesadorImpresion::booIniciarCopia(
    const platform::DatabaseRef& p_Dtb, const std::string& p_strIdioma, const std::string& p_strDocumento,
    const std::string& p_strCarpetaWMF, const std::string& p_strCodigoAplicacion, int32_t p_lngAppMajor,
    int32_t p_lngAppMinor, int32_t p_lngAppRevision, const std::string& p_strTablaImpresosDocumentos,
    const std::string& p_strTablaImpresosPaginas, const std::string& p_strTablaImpresosCampos,
    const std::string& p_strTablaImpresosListas, const std::string& p_strTablaMensajes,
    const vb::Collection& p_colPaginas, const vb::Collection& p_colPaginasNormales,
    const vb::Collection& p_colPaginasAnexo, const std::shared_ptr<common::clsGesMSG>& p_objGesMensajes) {
    bool ok = false;
    platform::trapShow("booIniciar", [&] {
        m_strGrupo.clear();
        m_strIDContenido.clear();
        const Definiciones maestro{p_colPaginas, p_colPaginasNormales, p_colPaginasAnexo, p_objGesMensajes};
        ok = booIniciarObjeto(p_Dtb, p_strIdioma, p_strDocumento, p_strCarpetaWMF, p_strCodigoAplicacion,
                              p_lngAppMajor, p_lngAppMinor, p_lngAppRevision, p_strTablaImpresosDocumentos,
                              p_strTablaImpresosPaginas, p_strTablaImpresosCampos, p_strTablaImpresosListas,
                              p_strTablaMensajes, &maestro);
    });
    return ok;
}

bool ClsProcesadorImpresion::booIniciarObjeto(
    const platform::DatabaseRef& p_Dtb, const std::string& p_strIdioma, const std::string& p_strDocumento,
    const std::string& p_strCarpetaWMF, const std::string& p_strCodigoAplicacion, int32_t p_lngAppMajor,
    int32_t p_lngAppMinor, int32_t p_lngAppRevision, const std::string& p_strTablaImpresosDocumentos,
    const std::string& p_strTablaImpresosPaginas, const std::string& p_strTablaImpresosCampos,
    const std::string& p_strTablaImpresosListas, const std::string& p_strTablaMensajes,
    const Definiciones* p_Definiciones) {
    bool ok = true;
    auto paso = [&](auto&& f) { ok = platform::trapShow("booIniciarObjeto", f) && ok; };
    m_lngModoImpresion = kModoNinguno;
    m_frmProcesadorDOC.reset();
    m_objSalidaImpresora.reset();
    m_strGrupo.clear();
    m_strIDContenido.clear();
    m_objGesMensajes.reset();

    paso([&] {
        if (!p_Definiciones) {
            if (!booCargarDefinicionImpresos(p_Dtb, p_strIdioma, p_strDocumento, p_strTablaImpresosDocumentos,
                                             p_strTablaImpresosPaginas, p_strTablaImpresosCampos,
                                             p_strTablaImpresosListas)) {
                platform::MsgBox("Error en la carga de la definición de los impresos de '" +
                                     (p_Dtb ? p_Dtb->path() : std::string()) + "'.",
                                 Buttons::OK, Icon::Information);
                ok = false;
            }
        } else {
            m_colPaginas = p_Definiciones->colPaginas;
            m_colPaginasNormales = p_Definiciones->colPaginasNormales;
            m_colPaginasAnexo = p_Definiciones->colPaginasAnexo;
            m_objGesMensajes = p_Definiciones->objGesMensajes;
        }
    });
    if (ok && !p_Definiciones) {
        paso([&] {
            auto mensajes = std::make_shared<common::clsGesMSG>();
            mensajes->strTabla = p_strTablaMensajes;
            // The message table holds its texts under "C" and "E" only: "EUS" or "e" must still
            // find the Basque texts.
            mensajes->strIdioma = booEsEuskera(p_strIdioma) ? "E" : "C";
            if (!mensajes->booCargar(p_Dtb)) {
                platform::MsgBox("No se pudo cargar el gestor de mensajes", Buttons::OK, Icon::Information);
                ok = false;
                return;
            }
            m_objGesMensajes = mensajes;
        });
    }
    if (ok) {
        paso([&] {
            if (UTL_FIC::booExisteCarpeta(p_strCarpetaWMF)) {
                m_strCarpetaWMF = p_strCarpetaWMF;
            } else {
                platform::MsgBox("No se encuentra la carpeta '" + p_strCarpetaWMF + "'.", Buttons::OK,
                                 Icon::Information);
                ok = false;
            }
        });
    }
    if (ok) {
        m_strCodigoAplicacion = strTU(p_strCodigoAplicacion);
        m_lngAppMajor = p_lngAppMajor;
        m_lngAppMinor = p_lngAppMinor;
        m_lngAppRevision = p_lngAppRevision;
        m_objDTB = p_Dtb;
        m_strTablaImpresosDocumentos = p_strTablaImpresosDocumentos;
        m_strTablaImpresosPaginas = p_strTablaImpresosPaginas;
        m_strTablaImpresosCampos = p_strTablaImpresosCampos;
        m_strTablaImpresosListas = p_strTablaImpresosListas;
        m_strTablaMensajes = p_strTablaMensajes;
        m_strIdioma = p_strIdioma;
        m_strDocumento = p_strDocumento;
    }
    return ok;
}

bool ClsProcesadorImpresion::booCargarDefinicionImpresos(const platform::DatabaseRef& p_Dtb,
                                                         const std::string& p_strIdioma, std::string p_strDocumento,
                                                         const std::string& p_strTablaDocumentos,
                                                         const std::string& p_strTablaPaginas,
                                                         const std::string& p_strTablaCampos,
                                                         const std::string& p_strTablaListas) {
    bool ok = true;
    bool sinFallo = platform::trapShow("booCargarDefinicionImpresos", [&] {
        m_colDocumentos = vb::Collection::New();
        m_colPaginas = vb::Collection::New();
        m_colPaginasNormales = vb::Collection::New();
        m_colPaginasAnexo = vb::Collection::New();
        const bool euskera = booEsEuskera(p_strIdioma);
        const std::string descripcion = euskera ? "DES_EUS" : "DES_CAS";
        const std::string fichero = euskera ? "FIC_EUS" : "FIC_CAS";
        p_strDocumento = strTU(p_strDocumento);

        // The codes are bound, never pasted into the text.
        std::string sql = "SELECT ID_DOCUMENTO," + descripcion + " AS DESCRIPCION,MARCAS FROM [" + p_strTablaDocumentos + "]";
        platform::Params parametros;
        if (!p_strDocumento.empty()) {
            sql += " WHERE ID_DOCUMENTO=?";
            parametros.add(p_strDocumento);
        }
        vb::Collection documentos = UTL_BAS::colConsultaDAOParametros(p_Dtb, sql, parametros);
        if (documentos.isNothing()) return;
        for (const auto& e : documentos) {
            auto documento = std::make_shared<clsDocumentoImpresion>();
            if (!documento->booAsignarPopiedades(vb::Collection::from(e.value))) {
                platform::MsgBox("Error al cargar los documentos.", Buttons::OK, Icon::Information);
                ok = false;
                continue;
            }
            m_colDocumentos.Add(documento, documento->strCodigo());
        }
        if (!ok) return;

        const std::string sqlPaginas = "SELECT ID_DOCUMENTO,ID_PAGINA,MARCAS,NUM_HOJA,ID_PAG_FTO_COMUN," + descripcion +
                                       " AS DESCRIPCION," + fichero + " AS FICHERO,"
                                       "ORIENTACION,ANEXO,ESPECIAL,VITAL,TAG FROM [" + p_strTablaPaginas +
                                       "] WHERE ID_DOCUMENTO=? ORDER BY ORDEN";
        for (const auto& d : m_colDocumentos) {
            auto documento = d.value.as<clsDocumentoImpresion>();
            vb::Collection paginas = UTL_BAS::colConsultaDAOParametros(p_Dtb, sqlPaginas, {documento->strCodigo()});
            if (paginas.isNothing()) return;
            while (paginas.Count() > 0 && ok) {
                vb::Collection fila = paginas.Sub(1);
                paginas.Remove(1);
                if (B_FUN_IMAGEN::booEsValorNulo(vb::CStr(fila.Item("ID_PAGINA")))) continue;
                auto pagina = std::make_shared<clsPaginaImpresion>();
                if (!pagina->booAsignarPropiedades(p_Dtb, *documento, fila, p_strTablaListas, p_strTablaCampos)) {
                    ok = false;
                    break;
                }
                m_colPaginas.Add(pagina, pagina->strCodigo());
                (strTU(pagina->strAnexo()) == "A" ? m_colPaginasAnexo : m_colPaginasNormales)
                    .Add(pagina, pagina->strCodigo());
            }
            if (!ok) return;
        }
    });
    return ok && sinFallo;
}

void ClsProcesadorImpresion::strImpresora(const std::string& v) { m_strImpresora = vb::Trim(v); }

void ClsProcesadorImpresion::lngOrientacion(int32_t p_lngOrientacion) {
    if (p_lngOrientacion == 1 || p_lngOrientacion == 2) {
        m_lngOrientacion = p_lngOrientacion;
        return;
    }
    platform::MsgBox("Código de orientación de página incorrecto: " + std::to_string(p_lngOrientacion), Buttons::OK,
                     Icon::Information);
}

void ClsProcesadorImpresion::TipoLetra(const std::string& p_strTipoLetra) { m_strTipoLetra = vb::Trim(p_strTipoLetra); }

std::string ClsProcesadorImpresion::strTipoLetra() const {
    return m_strTipoLetra.empty() ? std::string("COURIER") : m_strTipoLetra;
}

void ClsProcesadorImpresion::TamañoLetra(const std::string& p_strTamaño) {
    if (p_strTamaño.empty()) {
        m_dblTamañoLetra = 0;
        return;
    }
    double tamaño = 0;
    if (vb::parseRegionalNumber(p_strTamaño, tamaño)) m_dblTamañoLetra = tamaño;
}

void ClsProcesadorImpresion::Copias(const std::string& p_strCopias) {
    if (p_strCopias.empty()) {
        m_lngCopias = 0;
        return;
    }
    platform::trapIgnore([&] { m_lngCopias = vb::CLng(vb::Variant(p_strCopias)); });
}

int32_t ClsProcesadorImpresion::lngNumPaginas() const {
    int32_t n = 0;
    platform::trapIgnore([&] { n = m_colPaginas.Count(); });
    return n;
}

int32_t ClsProcesadorImpresion::lngNumCampos(const std::string& p_strCodigo) const {
    int32_t n = 0;
    platform::trapIgnore([&] {
        if (!m_colPaginas.Exists(p_strCodigo)) return;
        vb::Collection campos = m_colPaginas.Item(p_strCodigo).as<clsPaginaImpresion>()->colCampos(*this);
        if (!campos.isNothing()) n = campos.Count();
    });
    return n;
}

std::string ClsProcesadorImpresion::strCodigoPagina(int16_t p_intPagina) const {
    std::string codigo;
    platform::trapIgnore([&] {
        if (p_intPagina >= 1 && p_intPagina <= m_colPaginas.Count())
            codigo = m_colPaginas.Item(p_intPagina).as<clsPaginaImpresion>()->strCodigo();
    });
    return codigo;
}

std::shared_ptr<clsPaginaImpresion> ClsProcesadorImpresion::objPagina(const std::string& p_strCodigo) const {
    std::shared_ptr<clsPaginaImpresion> pagina;
    bool ok = platform::trapShow("objPagina", [&] {
        pagina = m_colPaginas.Item(strTU(p_strCodigo)).as<clsPaginaImpresion>();
    });
    if (!ok || !pagina) {
        platform::MsgBox("No se pudo recuperar la página '" + p_strCodigo + "'.");
        return nullptr;
    }
    return pagina;
}

vb::Collection ClsProcesadorImpresion::colCamposPagina(const std::string& p_strCodigo) const {
    vb::Collection campos;
    platform::trapShow("colCamposPagina", [&] {
        auto pagina = objPagina(p_strCodigo);
        if (!pagina) return;
        campos = pagina->colCampos(*this);
        if (campos.isNothing())
            platform::MsgBox("No se pudo recuperar la lista de campos de la página '" + p_strCodigo + "'.",
                             Buttons::OK, Icon::Information);
    });
    return campos;
}

bool ClsProcesadorImpresion::booEsPaginaAnexo(const std::string& p_strCodigoPagina) const {
    bool anexo = false;
    platform::trapIgnore([&] {
        anexo = !m_colPaginasAnexo.isNothing() && m_colPaginasAnexo.Exists(strTU(p_strCodigoPagina));
    });
    return anexo;
}

void ClsProcesadorImpresion::AsignarSalida(int32_t p_lngModo, std::shared_ptr<SalidaDOC> p_objDOC,
                                           std::shared_ptr<SalidaImpresora> p_objImpresora) {
    m_lngModoImpresion = p_lngModo;
    m_frmProcesadorDOC = std::move(p_objDOC);
    m_objSalidaImpresora = std::move(p_objImpresora);
}

QImage ClsProcesadorImpresion::picEjemplarNoValido() {
    return m_frmImagenes ? m_frmImagenes->picEjemplarNoValido() : QImage();
}

QImage ClsProcesadorImpresion::picEjemplarNoValidoDesarrollo() {
    return m_frmImagenes ? m_frmImagenes->picEjemplarNoValidoDesarrollo() : QImage();
}

}  // namespace printx
