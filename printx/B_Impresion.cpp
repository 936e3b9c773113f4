/*
 * Breaks pages, marks invalid copies, prints memorised pages and whole DOC files, and aligns
 * texts, all on behalf of a processor. The public memorised-page functions and the DOC file reader
 * end in the same page routine, which draws the preprinted background first, then the mark, then
 * the field values. The printer is fetched from the processor at each use, so selecting,
 * initialising, drawing and ending the job act on one shared object and must come in that order. A
 * DOC file is read record by record: a "DOC" record names the job and a "PAG" record is loaded and
 * printed as a page. Errors are caught by step traps and come back as false or as a message.
 */
#include "printx/B_Impresion.h"

#include <limits>
#include <string_view>
#include <vector>

#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/FicheroDOC.h"
#include "printx/SalidaImpresion.h"
#include "printx/SuperficieImagen.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

namespace printx::B_Impresion {

namespace {

// A text as part of a file name: blanks as "_", without the signs file systems refuse.
std::string strNombreFichero(const std::string& p_strTexto) {
    std::string r;
    // The text is taken byte by byte. The signs are all ASCII, so the bytes of an accented UTF-8
    // letter pass unchanged. "Hoja 1/2: A" gives "Hoja_12_A".
    for (char c : p_strTexto) {
        if (c == ' ')
            r += '_';
        else if (std::string_view(":*?\"<>|/\\").find(c) == std::string_view::npos)
            r += c;
    }
    return r;
}

using platform::Buttons;
using platform::Icon;

void Informar(const std::string& p_strTexto) { platform::MsgBox(p_strTexto, Buttons::OK, Icon::Information); }

// The printer of the processor (a file-mode one gets one for its stored pages); an error when
// no printer can be had.
SalidaImpresora& Impresora(ClsProcesadorImpresion& p_objPi) {
    // The processor owns the printer, so the reference must not be kept beyond it. The callers
    // here run inside a trap or a step, which is where the error raised for a missing printer ends
    // up.
    SalidaImpresora* impresora = p_objPi.objImpresoraPaginas();
    if (!impresora) vb::raise(482, platform::text(platform::Txt::ImpresoraNingunaInstalada));
    return *impresora;
}

// The memorised page on the printer; false when a step failed. Its fields are the page's
// "CAMPOS", or p_Campos when given (a page read for printing).
bool booImprimirPaginaMemorizada(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_colDOC,
                                 const vb::Collection& p_colPagina, bool p_booTrabajoPropio, bool p_booEjemplarNoValido,
                                 const std::string& p_strImpresora, std::string& p_strCarpetaImagenes,
                                 const std::vector<B_FUN_IMAGEN::CampoImpresion>* p_Campos = nullptr) {
    // The steps stop at the first that fails.
    platform::TrapSteps paso("ImprimirPaginaMemorizada", platform::AfterFailure::Stop);
    // The processor's printer is the default; a name given by the caller takes its place for this
    // page.
    std::string impresora = p_objPi.strImpresora();
    if (!p_strImpresora.empty()) impresora = p_strImpresora;
    vb::Collection campos, propiedades;
    paso([&] {
        campos = vb::Collection::from(p_colPagina.Item("CAMPOS"));
        propiedades = vb::Collection::from(p_colPagina.Item("PROPIEDADES"));
    });
    std::string fondo;
    // The background is looked up before the printer is touched, so a page whose background is not
    // found returns below with nothing drawn.
    paso([&] {
        if (!B_FUN_IMAGEN::booObtenerPreimpreso(p_colDOC, p_colPagina, p_strCarpetaImagenes, fondo, false)) {
            Informar("No se pudo localizar el preimpreso de la página: " +
                     B_FUN_IMAGEN::strPropiedadObjeto(propiedades, "COD_PAGINA") + "'.");
            paso.fail();
        }
    });
    if (!paso.ok()) return false;
    // Only a page with its own job selects the printer here. Otherwise the caller has a job
    // running on a printer it has already selected.
    if (p_booTrabajoPropio)
        paso([&] {
            if (!Impresora(p_objPi).booSeleccionarImpresora(impresora)) paso.fail();
        });
    paso([&] {
        // "H" gives 2 and any other value gives 1, the two codes that the processor's
        // lngOrientacion accepts. The initialisation runs for a page of a running job too, since
        // each page brings its own orientation.
        int32_t orientacion = B_FUN_IMAGEN::strPropiedadObjeto(propiedades, "ORIENTACION") == "H" ? 2 : 1;
        if (!Impresora(p_objPi).booInicializarImpresora(impresora, orientacion)) paso.fail();
    });
    // The background goes down before the mark and the values, which are then drawn over it. The
    // printer reports trouble through the flag, which has to be turned into a failed step by hand.
    paso([&] {
        bool fallido = false;
        Impresora(p_objPi).Impresora_ImprimirPreimpreso(fondo, fallido);
        if (fallido) paso.fail();
    });
    paso([&] {
        SalidaImpresora& salida = Impresora(p_objPi);
        // A requested invalid copy wins over development mode, so a page gets one of the two
        // pictures and not both. In development the mark is put on even when the caller did not
        // ask for it.
        if (p_booEjemplarNoValido)
            ImprimirMarcarEjemplarNoValido(p_objPi, 1, nullptr, p_objPi.picEjemplarNoValido());
        else if (p_objPi.booDesarrollo())
            ImprimirMarcarEjemplarNoValido(p_objPi, 1, nullptr, p_objPi.picEjemplarNoValidoDesarrollo());
        // Coordinates are stored as text. Val reads the leading number, 0 when there is none, and
        // CLng rounds half to even: "12.5" gives 12 and "13.5" gives 14.
        auto imprimirRegistro = [&](const vb::Collection& campo) {
            int32_t x = vb::CLng(vb::Variant(vb::Val(B_FUN_IMAGEN::strPropiedadObjeto(campo, "PX"))));
            int32_t y = vb::CLng(vb::Variant(vb::Val(B_FUN_IMAGEN::strPropiedadObjeto(campo, "PY"))));
            salida.Impresora_ImprimirValor(p_objPi, x, y, B_FUN_IMAGEN::strPropiedadObjeto(campo, "TIPO"),
                                           B_FUN_IMAGEN::strPropiedadObjeto(campo, "VALOR"));
        };
        if (!p_Campos) {
            for (const auto& e : campos) imprimirRegistro(vb::Collection::from(e.value));
        } else {
            for (const B_FUN_IMAGEN::CampoImpresion& c : *p_Campos) {
                // An entry that carries a whole record is printed from that record, and its own
                // px, py, tipo and valor are not looked at. Those serve entries without a record.
                if (!c.registro.isNothing()) {
                    imprimirRegistro(c.registro);
                    continue;
                }
                int32_t x = vb::CLng(vb::Variant(vb::Val(c.px)));
                int32_t y = vb::CLng(vb::Variant(vb::Val(c.py)));
                salida.Impresora_ImprimirValor(p_objPi, x, y, c.tipo, c.valor);
            }
        }
        // A requested invalid copy gets this text after its values. A development page has just
        // the text that the mark function writes.
        if (p_booEjemplarNoValido)
            salida.Impresora_ImprimirValor(p_objPi, 0, 0, "TXT", "Ejemplar no válido para su presentación");
    });
    // A page inside the caller's job leaves that job open, so that further pages can follow in it.
    if (p_booTrabajoPropio)
        paso([&] {
            if (!Impresora(p_objPi).Impresora_FinDocumento()) paso.fail();
        });
    return paso.ok();
}

}  // namespace

void NuevaPagina(ClsProcesadorImpresion& p_objPi) {
    platform::trapQuiet([&] {
        if (p_objPi.lngModoImpresion() == ClsProcesadorImpresion::kModoFichero) {
            if (SalidaDOC* doc = p_objPi.frmProcesadorDOC()) doc->NuevaPagina();
        } else if (p_objPi.lngModoImpresion() == ClsProcesadorImpresion::kModoImpresora) {
            bool fallo = false;
            // The processor is asked for the printer it already has, not through Impresora, so a
            // page break does not create one. The failure flag is needed by the call and not read.
            if (SalidaImpresora* impresora = p_objPi.objSalidaImpresora()) impresora->Impresora_NuevaPagina(fallo);
        }
    });
}

void ImprimirMarcarEjemplarNoValido(ClsProcesadorImpresion& p_objPi, int32_t p_lngDestino, SuperficieImagen* p_Pic,
                                    const QImage& p_Picture) {
    // A failure is shown here and goes no further, so a page whose mark could not be drawn still
    // prints its values.
    platform::trapShow("ImprimirMarcarEjemplarNoValido", [&] {
        if (p_lngDestino != 1 && p_lngDestino != 2) return;
        // Error 91 is the classic "object variable not set". It is raised before drawing begins,
        // because the picture box branch below dereferences the pointer without another test.
        if (p_lngDestino == 2 && !p_Pic) vb::raise(91);
        const int32_t posiciones[3][2] = {{0, 0}, {4000, 2000}, {4000, 7000}};
        for (const auto& p : posiciones) {
            if (p_lngDestino == 1)
                Impresora(p_objPi).Impresora_ImprimirPictureConTransparencia(p_Picture, p[0], p[1]);
            else
                p_Pic->PintarPictureConTransparencia(p_Picture, p[0], p[1]);
        }
        // The text follows the pictures, so it lies over the one drawn at (0, 0).
        if (p_lngDestino == 1)
            Impresora(p_objPi).Impresora_ImprimirValor(p_objPi, 0, 0, "TXT", kTextoEjemplarNoValido);
        else
            B_FUN_IMAGEN::EscribirValorEnPicBox(*p_Pic, 0, 0, kTextoEjemplarNoValido, "");
    });
}

void ImprimirPaginaMemorizada(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_colDOC,
                              const vb::Collection& p_colPagina, bool p_booTrabajoPropio, bool p_booEjemplarNoValido,
                              const std::string& p_strImpresora, std::string& p_strCarpetaImagenes) {
    booImprimirPaginaMemorizada(p_objPi, p_colDOC, p_colPagina, p_booTrabajoPropio, p_booEjemplarNoValido,
                                p_strImpresora, p_strCarpetaImagenes);
}

void ImprimirPaginaMemorizadaEnImpresora(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_colDOC,
                                         const vb::Collection& p_colPagina, const std::string& p_strImpresora,
                                         bool p_booEjemplarNoValido, std::string& p_strCarpetaImagenes) {
    ImprimirPaginaMemorizada(p_objPi, p_colDOC, p_colPagina, true, p_booEjemplarNoValido, p_strImpresora,
                             p_strCarpetaImagenes);
}

void ImprimirPaginaMemorizadaEnCurso(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_colDOC,
                                     const vb::Collection& p_colPagina) {
    // The page routine takes the folder by reference and needs a variable for it. This one serves
    // a single page, and whatever is written to it is dropped.
    std::string carpeta;
    ImprimirPaginaMemorizada(p_objPi, p_colDOC, p_colPagina, false, false, "", carpeta);
}

bool booImprimirDocumentoFichero(ClsProcesadorImpresion& p_objPi, const std::string& p_strFichero,
                                 const std::string& p_strImpresora, bool p_booEndDoc, std::string& p_strPaginaAdic,
                                 vb::Collection& p_colDatoAdic) {
    const std::string titulo = "booImprimirDocumentoFichero";
    // These steps still run after a failure, which the closing of the job at the end relies on.
    // Those that must not run are guarded by paso.ok().
    platform::TrapSteps paso(titulo);
    // A page that could not be read or printed fails the file without stopping the others.
    bool paginaFallida = false;
    paso([&] {
        if (!Impresora(p_objPi).booSeleccionarImpresora(p_strImpresora)) paso.fail();
    });
    if (paso.ok())
        paso([&] {
            if (!Impresora(p_objPi).booInicializarImpresora(p_strImpresora, p_objPi.lngOrientacion())) paso.fail();
        });
    if (!paso.ok()) return false;
    FicheroDOC fichero;
    // A file that cannot be read puts nothing on the job: it is not ended, so no empty job
    // reaches the queue.
    if (!paso([&] {
            if (!fichero.booAbrir(p_strFichero, FicheroDOC::Modo::Lectura))
                vb::raise(53, "No se encuentra el archivo '" + p_strFichero + "'.");
        }))
        return false;
    vb::Collection colDOC;
    bool sinReferencia = false;
    // A failed step ends the reading. A page that could not be loaded or printed sets
    // paginaFallida instead and lets the loop go on.
    while (paso.ok() && fichero.booAbierto() && !fichero.booFinFichero()) {
        paso([&] {
            // The position is noted before the line is read, because a page has to be loaded from
            // the start of its own "PAG" record.
            int64_t posicion = fichero.lngPosicion();
            std::string linea, tipo, resto;
            if (!fichero.booLeerLinea(linea)) return;
            if (!B_FUN_IMAGEN::booDescomponerRegistroImpresion(linea, tipo, resto)) return;
            if (tipo == "DOC") {
                // A second "DOC" record stops the file. Pages printed before it stay on the job.
                if (!colDOC.isNothing()) {
                    Informar("El archivo contiene 2 registros de tipo '" + tipo + " '.");
                    paso.fail();
                    return;
                }
                colDOC = B_FUN_IMAGEN::colObtenerValoresRegistro(resto);
                // The job is named after the document, its reference and its copy kind; a
                // document without a reference of its own (blank or hyphens) after its first page.
                const std::string referencia = vb::Trim(B_FUN_IMAGEN::strPropiedadObjeto(colDOC, "REFERENCIA"));
                // A reference that is blank or made of hyphens finds no other character: "---"
                // leaves the document without a reference, "A-12" does not.
                sinReferencia = referencia.find_first_not_of('-') == std::string::npos;
                // With application "APP", document "100", reference "R1" and copy kind "C" the job
                // is named "APP_100_R1_C". The copy kind is added only behind a reference, so
                // without one the name is "APP_100" until the first loaded page can extend it.
                std::string nombre = p_objPi.strCodigoAplicacion() + "_" + p_objPi.strDocumento();
                if (!sinReferencia) nombre += "_" + referencia;
                const std::string copia = vb::Trim(B_FUN_IMAGEN::strPropiedadObjeto(colDOC, "TIPO_EJEMPLAR"));
                if (!sinReferencia && !copia.empty()) nombre += "_" + copia;
                Impresora(p_objPi).strNombreTrabajo(nombre);
            } else if (tipo == "PAG") {
                // Goes back to the start of the record just read, since the page loader reads the
                // "PAG" line itself.
                fichero.booPosicionar(posicion);
                vb::Collection pagina;
                std::vector<B_FUN_IMAGEN::CampoImpresion> campos;
                if (!B_FUN_IMAGEN::booCargarPaginaImpresion(fichero, p_strPaginaAdic, p_colDatoAdic, pagina, campos)) {
                    Informar("Error al cargar la página '" + linea + "'.");
                    paginaFallida = true;
                    return;
                }
                vb::Collection propiedades = vb::Collection::from(pagina.Item("PROPIEDADES"));
                // Just the first page that loads has a say in the name. The flag is cleared even
                // when its description is blank, so a later page cannot rename the job.
                if (sinReferencia) {
                    const std::string descripcion =
                        vb::Trim(B_FUN_IMAGEN::strPropiedadObjeto(propiedades, "DESCRIPCION"));
                    if (!descripcion.empty())
                        Impresora(p_objPi).strNombreTrabajo(p_objPi.strCodigoAplicacion() + "_" +
                                                            p_objPi.strDocumento() + "_" +
                                                            strNombreFichero(descripcion));
                    sinReferencia = false;
                }
                // Tested after the naming, so a page that is not to be printed can still name the
                // job. It leaves no blank sheet either, as the page break below is skipped with
                // it.
                if (vb::Trim(B_FUN_IMAGEN::strPropiedadObjeto(propiedades, "ESPECIAL")) == "NOIMPRIMIBLE") return;
                std::string carpeta;
                // The page joins the running job, without selecting a printer or ending the job. A
                // file with no "DOC" record before its page passes an empty collection in place of
                // the document's data.
                if (!booImprimirPaginaMemorizada(p_objPi, colDOC.isNothing() ? vb::Collection::New() : colDOC, pagina,
                                                 false, false, "", carpeta, &campos))
                    paginaFallida = true;
                // The break follows a page that failed as well, so the next one starts on a clean
                // sheet. A failed break stops the whole file, unlike a failed page.
                bool fallida = false;
                Impresora(p_objPi).Impresora_NuevaPagina(fallida);
                if (fallida) paso.fail();
            }
        });
    }
    // Reached after a failure in the loop too, so pages already printed are not left in an open
    // job. The early returns above skip it.
    if (p_booEndDoc)
        paso([&] {
            if (!Impresora(p_objPi).Impresora_FinDocumento()) paso.fail();
        });
    return paso.ok() && !paginaFallida;
}

std::string Alinear(const std::string& p_strAlineacion, const std::string& p_strValor, int32_t p_lngAncho) {
    std::string resultado;
    platform::trapShow("Alinear", [&] {
        std::string codigo = vb::trimKey(p_strAlineacion);
        // The code is tested before the width, so an unknown code gives the empty text without a
        // report, whatever the width.
        if (codigo != "D" && codigo != "C" && codigo != "I") return;
        // The range is checked before the narrowing cast, which would otherwise turn a width of
        // 40000 into -25536, and the helpers would then return the value uncut.
        if (p_lngAncho < std::numeric_limits<int16_t>::min() || p_lngAncho > std::numeric_limits<int16_t>::max())
            vb::raise(vb::errOverflow);
        auto ancho = static_cast<int16_t>(p_lngAncho);
        if (codigo == "D")
            resultado = strAlinearDerecha(p_strValor, ancho);
        else if (codigo == "C")
            resultado = strCentrar(p_strValor, ancho);
        else
            resultado = strAlinearIzquierda(p_strValor, ancho);
    });
    return resultado;
}

// "1234" gives "  1234" in a width of 6 and "234" in a width of 3. Cutting on the left keeps the
// last digits of a number.
std::string strAlinearDerecha(const std::string& p_strValor, int16_t p_intAncho) {
    if (p_intAncho < 0) return p_strValor;
    long largo = vb::Len(p_strValor);
    if (largo < p_intAncho) return vb::Space(p_intAncho - largo) + p_strValor;
    return vb::Right(p_strValor, p_intAncho);
}

// "1234" gives "1234  " in a width of 6 and "123" in a width of 3.
std::string strAlinearIzquierda(const std::string& p_strValor, int16_t p_intAncho) {
    if (p_intAncho < 0) return p_strValor;
    long largo = vb::Len(p_strValor);
    if (largo < p_intAncho) return p_strValor + vb::Space(p_intAncho - largo);
    return vb::Left(p_strValor, p_intAncho);
}

std::string strCentrar(const std::string& p_strValor, int16_t p_intAncho) {
    // Tested first, so that a negative width never reaches vb::Left or vb::Space as a count.
    if (p_intAncho < 0) return p_strValor;
    long largo = vb::Len(p_strValor);
    if (largo >= p_intAncho) return vb::Left(p_strValor, p_intAncho);
    long d = p_intAncho - largo;
    // d / 2 rounded half to even: 1 gives 0, 3 gives 2, 5 gives 2.
    long h = vb::CLng(vb::Variant(d / 2.0));
    // The odd blank may fall on either side. "AB" in a width of 5 has d = 3 and h = 2, so 1 blank
    // goes left and 2 right; in a width of 7, d = 5 and h = 2 give 3 left and 2 right.
    return vb::Space(d - h) + p_strValor + vb::Space(h);
}

}  // namespace printx::B_Impresion
