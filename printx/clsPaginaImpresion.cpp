/*
 * Fills one page of a document from its database row and prints it through the processor.
 * booAsignarPropiedades must come first: it reads the columns, then the marks, then the lists, and
 * drops the cached fields, which colCampos loads again when they are first needed. The normal and
 * listing entry points first decide whether the page has anything to show, then draw the
 * background and the fields over it; a normal page adds its lists and the page break. Printing is
 * split into separately trapped steps, so a failure in one is shown and the following ones still
 * run.
 */
#include "printx/clsPaginaImpresion.h"

#include "common/UTL_BAS.h"
#include "common/UTL_FIC.h"
#include "common/UTL_STR.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "printx/B_Impresion.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/Definiciones.h"
#include "printx/clsCampoImpresion.h"
#include "printx/clsDocumentoImpresion.h"
#include "printx/clsListaImpresion.h"

namespace printx {

using definiciones::kTab;
using definiciones::strColumna;
using definiciones::strTU;
using platform::Buttons;
using platform::Icon;

namespace {
const char* const kSaltoLinea = "\r\n";
}  // namespace

// Compared through strTU, so a lower-case "h" given to the setter also means landscape. Anything
// else, the empty text included, is portrait.
int32_t clsPaginaImpresion::lngOrientacion() const { return strTU(m_strOrientacion) == "H" ? 2 : 1; }

bool clsPaginaImpresion::booEsAnexo() const { return strTU(m_strAnexo) == "A"; }

// The result is true only when the columns, the marks and the lists all came through. Marks are
// read only if the columns succeeded, and lists only if the marks did.
bool clsPaginaImpresion::booAsignarPropiedades(const platform::DatabaseRef& p_Dtb,
                                               const clsDocumentoImpresion& p_Documento, vb::Collection& p_colFila,
                                               const std::string& p_strTablaListas,
                                               const std::string& p_strTablaCampos) {
    const std::string titulo = "Asignar Propiedades";
    platform::TrapSteps paso(titulo);
    // A default-built collection is Nothing, unlike New(), which is empty. Marks and lists of an
    // earlier row are thus gone even if this filling fails before it reaches them.
    m_colMarcas = vb::Collection();
    m_colListas = vb::Collection();
    m_strDocumento = p_Documento.strCodigo();
    paso([&] { m_strCodigo = strTU(strColumna(p_colFila, "ID_PAGINA")); });
    paso([&] { m_strDescripcion = vb::Trim(strColumna(p_colFila, "DESCRIPCION")); });
    paso([&] { m_strFichero = strTU(strColumna(p_colFila, "FICHERO")); });
    paso([&] { m_strTag = strTU(strColumna(p_colFila, "TAG")); });
    paso([&] { m_strNumHoja = strTU(strColumna(p_colFila, "NUM_HOJA")); });
    paso([&] { m_strAnexo = strTU(strColumna(p_colFila, "ANEXO")); });
    paso([&] { m_strEspecial = strTU(strColumna(p_colFila, "ESPECIAL")); });
    paso([&] { m_strIdPagFtoComun = strTU(strColumna(p_colFila, "ID_PAG_FTO_COMUN")); });
    if (m_strIdPagFtoComun.empty()) {
        m_strIdPagFtoComun = m_strNumHoja;
        // Later readers of the row see the sheet number too.
        paso([&] {
            // The old entry is removed first so that its key is free for the new value. With sheet
            // number "2" and an empty identifier, both the member and the row end up holding "2".
            p_colFila.Remove("ID_PAG_FTO_COMUN");
            p_colFila.Add(vb::Variant(m_strIdPagFtoComun), "ID_PAG_FTO_COMUN");
        });
    }
    paso([&] {
        std::string vital = strTU(strColumna(p_colFila, "VITAL"));
        m_booVital = vital == "S" || vital == "X";
    });
    // Any value other than "H" becomes "V", so after filling the member holds one of these two
    // letters, which is also what the renderer is given in file mode.
    paso([&] { m_strOrientacion = strTU(strColumna(p_colFila, "ORIENTACION")) == "H" ? "H" : "V"; });
    if (paso.ok()) {
        std::string marcas;
        paso([&] { marcas = strColumna(p_colFila, "MARCAS"); });
        // booAsignarMarcas reports its own errors and returns false; fail() carries that into the
        // overall result, which also keeps the lists from being loaded.
        if (paso.ok() && !booAsignarMarcas(marcas, p_Documento)) paso.fail();
    }
    if (paso.ok() && !booCargarListas(p_Dtb, p_Documento, p_strTablaListas, p_strTablaCampos)) paso.fail();
    // Nothing makes the next colCampos query the fields for the new page code. A page that was
    // never filled holds an empty collection instead, which colCampos returns without a query.
    m_colCampos = vb::Collection();
    return paso.ok();
}

bool clsPaginaImpresion::booCargarListas(const platform::DatabaseRef& p_Dtb, const clsDocumentoImpresion& p_Documento,
                                         const std::string& p_strTablaListas, const std::string& p_strTablaCampos) {
    // Set to true only after the last list, so an early return or a trapped error gives false.
    // Lists added before the failure stay in m_colListas.
    bool ok = false;
    platform::trapShow("booCargarListas", [&] {
        m_colListas = vb::Collection::New();
        const std::string& T = p_strTablaListas;
        // The lists defined on the page, and the lists of the new kind that continue on it.
        const std::string sql = "SELECT * FROM [" + T +
                                "] WHERE ID_DOCUMENTO=? AND ID_PAGINA=? UNION "
                                "SELECT * FROM [" +
                                T +
                                "] WHERE ID_DOCUMENTO=? AND ID_PAGINA_ADICIONAL=? "
                                "AND (CONTADOR IS NULL OR CONTADOR = 0)";
        const std::string& D = p_Documento.strCodigo();
        // The document and page codes are given twice, once for each half of the UNION. UNION also
        // drops duplicate rows, so a list that names this page in both page columns is loaded
        // once.
        vb::Collection filas = UTL_BAS::colConsultaDAOParametros(p_Dtb, sql, {D, m_strCodigo, D, m_strCodigo});
        if (filas.isNothing()) {
            platform::MsgBox("Error al cargar la información de impresión de listas de la tabla '" + T + "'.",
                             Buttons::OK, Icon::Information);
            return;
        }
        for (const auto& e : filas) {
            auto lista = std::make_shared<clsListaImpresion>();
            if (!lista->booCargar(*this, vb::Collection::from(e.value), p_Dtb, p_strTablaCampos)) return;
            // objListaImpresion builds the same "K_" key for its lookup, so the two must change
            // together.
            m_colListas.Add(lista, "K_" + lista->strID_Lista());
        }
        ok = true;
    });
    return ok;
}

bool clsPaginaImpresion::booAsignarMarcas(const std::string& p_strMarcas, const clsDocumentoImpresion& p_Documento) {
    bool ok = false;
    platform::trapShow("booAsignarMarcas", [&] {
        const std::string prefijo = "Documento: '" + p_Documento.strCodigo() + "'." + kSaltoLinea + "Página: '" +
                                    m_strCodigo + "'." + kSaltoLinea;
        m_colMarcas = vb::Collection::New();
        // Every registered mark is entered with an empty value before the column is read, because
        // the strMarca setter changes existing entries and does not add any. A name that cannot be
        // added is passed over, as the result is not used.
        if (!p_Documento.colMarcasRegistradas().isNothing())
            for (const auto& e : p_Documento.colMarcasRegistradas()) booAgregarMarca(vb::CStr(e.value), {});
        std::string marcas = strTU(p_strMarcas);
        // An empty column is valid: the registered marks simply keep their empty values.
        if (marcas.empty()) {
            ok = true;
            return;
        }
        vb::Collection elementos = vb::Collection::New();
        UTL_STR::DescomponerCadena(marcas, ",", elementos, 0, true, false);
        for (const auto& e : elementos) {
            const std::string elemento = vb::CStr(e.value);
            vb::Collection piezas = vb::Collection::New();
            UTL_STR::DescomponerCadena(elemento, "=", piezas, 2, true, false);
            // For "a=x,b" the text is first upper-cased and split into "A=X" and "B". The first
            // gives the pieces A and X, the second gives B and an empty value. "A=X=Y" gives three
            // pieces and is refused here.
            if (piezas.Count() != 2) {
                platform::MsgBox(prefijo + "Error de sintaxis en la marca: '" + elemento + "'.");
                return;
            }
            const std::string nombre = strTU(vb::CStr(piezas.Item(1)));
            const std::string valor = strTU(vb::CStr(piezas.Item(2)));
            // Checked before the setter is called, so the user sees a message that names the
            // document as well as the page. Items handled before the faulty one keep their new
            // values although the method returns false.
            if (!p_Documento.booMarcaRegistrada(nombre)) {
                platform::MsgBox(prefijo + "Marca no registrada: " + elemento + "'.");
                return;
            }
            strMarca(nombre, valor);
        }
        ok = true;
    });
    return ok;
}

// Each mark is a small collection with the items MARCA and VALOR, stored under its upper-cased
// name. Both strMarca methods rely on that shape. A failure shows nothing and is told only by the
// false result.
bool clsPaginaImpresion::booAgregarMarca(const std::string& p_strNombre, const std::string& p_strValor) {
    return platform::trapQuiet([&] {
        const std::string nombre = strTU(p_strNombre);
        vb::Collection entrada = vb::Collection::New();
        entrada.Add(vb::Variant(nombre), "MARCA");
        entrada.Add(vb::Variant(strTU(p_strValor)), "VALOR");
        m_colMarcas.Add(entrada, nombre);
    });
}

std::string clsPaginaImpresion::strMarca(const std::string& p_strNombre) const {
    std::string valor;
    // A missing mark and an entry that cannot be read end in the same way: the trap returns false,
    // the message below is shown and the caller gets the empty text.
    bool encontrada = platform::trapQuiet([&] { valor = vb::CStr(m_colMarcas.Sub(strTU(p_strNombre)).Item("VALOR")); });
    if (!encontrada) {
        platform::MsgBox("No se encuentra la marca '" + p_strNombre + "' en la página '" + m_strCodigo + "'.");
        return {};
    }
    return valor;
}

void clsPaginaImpresion::strMarca(const std::string& p_strNombre, const std::string& p_strValor) {
    vb::Collection entrada;
    bool encontrada =
        platform::trapQuiet([&] { entrada = m_colMarcas.Sub(strTU(p_strNombre)); }) && !entrada.isNothing();
    if (!encontrada) {
        platform::MsgBox("No se encuentra la marca '" + p_strNombre + "' en la página '" + m_strCodigo + "'.");
        return;
    }
    platform::trapIgnore([&] {
        // The entry is changed in place and not put back into m_colMarcas, so this relies on Sub
        // handing out the stored collection itself.
        entrada.Remove("VALOR");
        entrada.Add(vb::Variant(p_strValor), "VALOR");
    });
}

// The code goes through strTU, so "l1" is looked up as "K_L1". Callers must test the result, since
// a list that is not found gives a null pointer.
std::shared_ptr<clsListaImpresion> clsPaginaImpresion::objListaImpresion(const std::string& p_strCodigo) const {
    std::shared_ptr<clsListaImpresion> lista;
    bool ok = platform::trapShow("objListaImpresion",
                                 [&] { lista = m_colListas.Item("K_" + strTU(p_strCodigo)).as<clsListaImpresion>(); });
    if (!ok || !lista) {
        platform::MsgBox(
            "No se encuentra la lista de impresión '" + p_strCodigo + "' en la página '" + m_strCodigo + "'.",
            Buttons::OK, Icon::Information);
        return nullptr;
    }
    return lista;
}

vb::Collection clsPaginaImpresion::colCampos(const ClsProcesadorImpresion& p_objPi) {
    // Nothing means not loaded, while an empty collection means loaded without fields and is not
    // queried again. The processor therefore matters only in the call that loads; a later call
    // with another one gets the same fields.
    if (!m_colCampos.isNothing()) return m_colCampos;
    bool ok = false;
    platform::trapShow("colCampos", [&] {
        m_colCampos = vb::Collection::New();
        const std::string T = p_objPi.strTablaImpresosCampos();
        const std::string c = "[" + T + "].";
        const std::string sql = "SELECT " + c + "PX," + c + "PY," + c + "CONTADORPARTIDA," + c + "NUM," + c + "TIPO," +
                                c + "ALINEACION," + c + "VITAL," + c + "TABLA," + c + "TAG," + c + "LST_ID," + c +
                                "LST_VITAL," + c + "LST_TIPO," + c +
                                "LST_FTO_COMUN,"
                                "[PARTIDAS MAESTRO].PARTIDA AS PARTIDA_NUMERO,"
                                "[PARTIDAS MAESTRO].TIPO AS PARTIDA_TIPO "
                                "FROM [" +
                                T + "], [PARTIDAS MAESTRO] WHERE " + c + "ID_PAGINA = ? AND " + c +
                                "CONTADORPARTIDA = [PARTIDAS MAESTRO].CONTADOR ORDER BY PY,PX";
        // The ORDER BY on PY, then PX, fixes the order in which fields are later printed, and also
        // the numbers that strPropiedadesCampos accepts.
        vb::Collection filas = UTL_BAS::colConsultaDAOParametros(p_objPi.objDTB(), sql, {m_strCodigo});
        if (filas.isNothing()) return;
        for (const auto& e : filas) {
            auto campo = std::make_shared<clsCampoImpresion>();
            if (!campo->booAsignarPropiedades(vb::Collection::from(e.value), false, m_strCodigo)) return;
            // A field of a list is printed by its list.
            if (!campo->booListaNueva()) m_colCampos.Add(campo);
        }
        ok = true;
    });
    // Discards a partly filled collection, which would otherwise pass for a complete one in every
    // later call.
    if (!ok) m_colCampos = vb::Collection();
    return m_colCampos;
}

std::string clsPaginaImpresion::strRutaPreimpreso(const ClsProcesadorImpresion& p_objPi) const {
    return UTL_FIC::strComponerRuta(p_objPi.strCarpetaWMF(), m_strFichero);
}

std::string clsPaginaImpresion::strPropiedadesGrid() const {
    std::string linea;
    platform::trapIgnore([&] {
        linea = m_strCodigo + kTab + m_strDescripcion + kTab + m_strFichero + kTab + (m_booVital ? "S" : "N") + kTab +
                m_strTag;
    });
    return linea;
}

std::string clsPaginaImpresion::strPropiedadesCampos(ClsProcesadorImpresion& p_objPi, int32_t p_lngNum) {
    std::string linea;
    platform::trapIgnore([&] {
        vb::Collection campos = colCampos(p_objPi);
        // With 3 fields, the numbers 1 to 3 give a line; 0 and 4 leave it empty.
        if (campos.isNothing() || p_lngNum < 1 || p_lngNum > campos.Count()) return;
        linea = campos.Item(p_lngNum).as<clsCampoImpresion>()->strPropiedadesGrid();
    });
    return linea;
}

void clsPaginaImpresion::ImprimirPreImpreso(ClsProcesadorImpresion& p_objPi) {
    platform::trapShow("Imprimir Preimpreso", [&] {
        std::string ruta = strRutaPreimpreso(p_objPi);
        // The two modes go to different outputs, and in any other mode nothing is drawn. An output
        // object the processor does not have is passed over without a message.
        if (p_objPi.lngModoImpresion() == ClsProcesadorImpresion::kModoFichero) {
            if (SalidaDOC* doc = p_objPi.frmProcesadorDOC())
                doc->booCargarPreimpreso(ruta, m_strNumHoja, m_strDescripcion, m_strOrientacion, m_strEspecial,
                                         m_strCodigo, m_strIdPagFtoComun);
        } else if (p_objPi.lngModoImpresion() == ClsProcesadorImpresion::kModoImpresora) {
            SalidaImpresora* impresora = p_objPi.objSalidaImpresora();
            if (!impresora) return;
            bool fallo = false;
            impresora->Impresora_ImprimirPreimpreso(ruta, fallo);
            // Comes after the image, so that the mark lies on top of it.
            if (p_objPi.booDesarrollo())
                B_Impresion::ImprimirMarcarEjemplarNoValido(p_objPi, 1, nullptr,
                                                            p_objPi.picEjemplarNoValidoDesarrollo());
        }
    });
}

// A vital field of the page has a value that is not blank. Fields that are not vital are not
// asked for their value.
bool clsPaginaImpresion::booValorVital(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_Datos,
                                       const char* p_strTitulo) {
    vb::Collection campos = colCampos(p_objPi);
    // Error 91 makes a failed load reach the caller's trap, so that the page is not taken for one
    // without data.
    if (campos.isNothing()) vb::raise(91);
    for (const auto& e : campos) {
        auto campo = e.value.as<clsCampoImpresion>();
        if (!campo->booVital()) continue;
        bool conValor = false;
        // A value that cannot be worked out counts as a value on a listing sheet.
        bool ok =
            platform::trapShow(p_strTitulo, [&] { conValor = !vb::Trim(campo->strValor(p_Datos, &p_objPi)).empty(); });
        if (!ok) {
            // The title also selects the behaviour, so this text must stay equal to the one
            // ImprimirListado passes. For a normal page the error raised below ends the trapped
            // block in ImprimirPag, and the page is not printed.
            if (std::string(p_strTitulo) == "Imprimir listado") return true;
            vb::raise(5);
        }
        if (conValor) return true;
    }
    return false;
}

void clsPaginaImpresion::ImprimirPag(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_Datos,
                                     const bool& p_booImprimirSiempre, const vb::Collection& p_colDatosListas,
                                     bool& p_booPaginaImpresa) {
    // Set first, so that each early return reports the page as not printed.
    p_booPaginaImpresa = false;
    bool imprimir = false;
    std::string listaSinDatos;
    bool ok = platform::trapShow("Imprimir Pagina", [&] {
        bool conDatosLista = false;
        for (const auto& e : m_colListas) {
            auto lista = e.value.as<clsListaImpresion>();
            if (!lista->booNuevaVersion()) continue;
            // Each list of the new kind must have an entry in the data, even if it has no rows. A
            // missing one stops the whole page, also when p_booImprimirSiempre is set. Its
            // identifier is kept outside the trap for the message that follows.
            if (p_colDatosListas.isNothing() || !p_colDatosListas.Exists(lista->strID_Lista())) {
                listaSinDatos = lista->strID_Lista();
                vb::raise(5, platform::text(platform::Txt::ElementoNoEnColeccion, listaSinDatos));
            }
            vb::Collection datos = vb::Collection::from(p_colDatosListas.Item(lista->strID_Lista()));
            // The shape of the data depends on the type. A SIMPLE list holds its rows directly
            // under DATOS; a DETALLE list is a collection of blocks, each with its own DATOS, and
            // the first block is the one looked at. A first block with 3 rows is enough to print
            // the page.
            if (lista->strSublista_Tipo() == "SIMPLE") {
                if (vb::Collection::from(datos.Item("DATOS")).Count() > 0) conDatosLista = true;
            } else if (lista->strSublista_Tipo() == "DETALLE") {
                if (datos.Count() > 0 &&
                    vb::Collection::from(vb::Collection::from(datos.Item(1)).Item("DATOS")).Count() > 0)
                    conDatosLista = true;
            }
        }
        // The order matters: the fields are loaded and evaluated only when nothing else has
        // decided for printing. A vital page thus never fails here because a field's value cannot
        // be worked out.
        imprimir =
            p_booImprimirSiempre || m_booVital || conDatosLista || booValorVital(p_objPi, p_Datos, "Imprimir Pagina");
    });
    if (!listaSinDatos.empty())
        platform::MsgBox(std::string("Página: ") + m_strCodigo + kSaltoLinea + "Lista: " + listaSinDatos + kSaltoLinea +
                             "Error: " + "No se encuentran los datos de impresión.",
                         Buttons::OK, Icon::Information);
    if (!ok || !imprimir) return;
    // Set before the content is drawn, so a page whose fields or lists fail part way still counts
    // as printed.
    p_booPaginaImpresa = true;
    ImprimirContenidoPagina(p_objPi, p_Datos, p_colDatosListas);
}

void clsPaginaImpresion::ImprimirContenidoPagina(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_Datos,
                                                 const vb::Collection& p_colDatosListas) {
    const std::string titulo = "Imprimir Página";
    // The orientation is set before the background, the first thing drawn on the page. Each part
    // has its own trap, so an error in the fields does not keep the lists from printing.
    platform::trapShow(titulo, [&] {
        int32_t orientacion = lngOrientacion();
        p_objPi.EstablecerOrientacion(orientacion);
    });
    ImprimirPreImpreso(p_objPi);
    platform::trapShow(titulo, [&] {
        vb::Collection campos = colCampos(p_objPi);
        if (campos.isNothing()) vb::raise(91);
        for (const auto& e : campos) e.value.as<clsCampoImpresion>()->ImprimirCampo(p_objPi, p_Datos, m_lngNumBarra);
    });
    platform::trapShow(titulo, [&] {
        for (const auto& e : m_colListas) {
            auto lista = e.value.as<clsListaImpresion>();
            // Only lists of the new kind are printed from p_colDatosListas; the others are passed
            // over here, as they are in the check made by ImprimirPag.
            if (!lista->booNuevaVersion()) continue;
            if (p_colDatosListas.isNothing() || !p_colDatosListas.Exists(lista->strID_Lista())) {
                platform::MsgBox("No se encuentran los datos de impresión de la lista '" + lista->strID_Lista() +
                                     "' de la página '" + m_strCodigo + "'.",
                                 Buttons::OK, Icon::Information);
                continue;
            }
            lista->booImprimir(p_objPi, vb::Collection::from(p_colDatosListas.Item(lista->strID_Lista())), true);
        }
    });
    // Stands outside the traps above, so the page is closed even after one of them has caught an
    // error.
    B_Impresion::NuevaPagina(p_objPi);
}

void clsPaginaImpresion::ImprimirListado(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_Datos,
                                         vb::Collection& p_DatosList, int32_t p_lngMax, const int32_t& p_lngSalto) {
    bool imprimir = false;
    platform::trapShow("Imprimir listado",
                       [&] { imprimir = m_booVital || booValorVital(p_objPi, p_Datos, "Imprimir listado"); });
    // A sheet that is not printed takes no rows from p_DatosList. A caller that repeats until the
    // list is empty has to allow for that.
    if (imprimir) ImprimirContenidoListado(p_objPi, p_Datos, p_DatosList, p_lngMax, p_lngSalto);
}

void clsPaginaImpresion::ImprimirContenidoListado(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_Datos,
                                                  vb::Collection& p_DatosList, int32_t p_lngMax,
                                                  const int32_t& p_lngSalto) {
    const std::string titulo = "Imprimir Página Listado";
    ImprimirPreImpreso(p_objPi);
    vb::Collection campos;
    platform::trapShow(titulo, [&] {
        campos = colCampos(p_objPi);
        if (campos.isNothing()) vb::raise(91);
        for (const auto& e : campos) {
            auto campo = e.value.as<clsCampoImpresion>();
            // Fields outside the table are drawn once per sheet from p_Datos; those of the table
            // wait for the row loop below.
            if (!campo->booTabla()) campo->ImprimirCampo(p_objPi, p_Datos, m_lngNumBarra);
        }
    });
    platform::trapShow(titulo, [&] {
        if (campos.isNothing()) vb::raise(91);
        // Fixed before the loop, because Count falls with each row removed. With 45 rows and a
        // maximum of 20, successive sheets take 20, 20 and 5.
        long n = std::min<long>(p_lngMax, p_DatosList.Count());
        for (long i = 1; i <= n; ++i) {
            // The row is always item 1, since the one before it has been removed; i counts the
            // position on this sheet and starts again at 1 on the next.
            vb::Collection fila = vb::Collection::from(p_DatosList.Item(1));
            for (const auto& e : campos) {
                auto campo = e.value.as<clsCampoImpresion>();
                if (campo->booTabla())
                    campo->ImprimirCampoListado(p_objPi, fila, static_cast<int32_t>(i), m_lngNumBarra, p_lngSalto);
            }
            // Removed only after its fields are drawn, so an error that reaches the trap leaves
            // this row and the following ones in the list.
            p_DatosList.Remove(1);
        }
    });
}

void clsPaginaImpresion::ImprimirAnexo(ClsProcesadorImpresion& p_objPi, vb::Collection& p_Datos) {
    ImprimirPreImpreso(p_objPi);
    platform::trapShow("Imprimir Anexo", [&] {
        // The page's own fields and lists are not used: a temporary field object draws each row. A
        // row goes only after it is drawn, so an error that ends the loop leaves it and the rest
        // in p_Datos.
        while (p_Datos.Count() > 0) {
            clsCampoImpresion campo;
            campo.ImprimirAnexo(p_objPi, vb::Collection::from(p_Datos.Item(1)), m_lngNumBarra);
            p_Datos.Remove(1);
        }
    });
}

void clsPaginaImpresion::ImprimirPaginaPrueba(ClsProcesadorImpresion& p_objPi) {
    ImprimirPreImpreso(p_objPi);
    vb::Collection campos;
    // Each field below has its own quiet trap, so one that fails is passed over and the next still
    // prints. Lists are not drawn on the test sheet.
    platform::trapQuiet([&] { campos = colCampos(p_objPi); });
    if (campos.isNothing()) return;
    for (const auto& e : campos)
        platform::trapQuiet([&] { e.value.as<clsCampoImpresion>()->ImprimirCampoPrueba(p_objPi); });
}

}  // namespace printx
