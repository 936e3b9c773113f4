#pragma once
// Print helpers shared by the engine's classes: the page break by output mode, the alignment of
// a value within a field's width, the invalid-copy mark, and the printing of memorised pages
// (pages read back from a DOC file) and of whole DOC files on the processor's printer.
#include <cstdint>
#include <string>

#include <QImage>

#include "runtime/Collection.h"

namespace printx {
class ClsProcesadorImpresion;
class SuperficieImagen;
}  // namespace printx

namespace printx::B_Impresion {

inline constexpr const char* kTextoEjemplarNoValido = "Ejemplar no válido para su presentación.";

// File mode: the renderer starts a new page; printer mode: a new printer page; else nothing.
// Failures pass in silence.
void NuevaPagina(ClsProcesadorImpresion& p_objPi);

// Target 1 the processor's printer, 2 the picture box: the mark picture by AND at (0, 0),
// (4000, 2000) and (4000, 7000), then the mark text at (0, 0). Other targets draw nothing.
void ImprimirMarcarEjemplarNoValido(ClsProcesadorImpresion& p_objPi, int32_t p_lngDestino, SuperficieImagen* p_Pic,
                                    const QImage& p_Picture);

// Prints a memorised page ("PROPIEDADES", "CAMPOS") on the processor's printer; with its own
// job the printer is selected first and the job ended after the page. Failures are shown under
// "ImprimirPaginaMemorizada" and not passed back.
void ImprimirPaginaMemorizada(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_colDOC,
                              const vb::Collection& p_colPagina, bool p_booTrabajoPropio, bool p_booEjemplarNoValido,
                              const std::string& p_strImpresora, std::string& p_strCarpetaImagenes);
void ImprimirPaginaMemorizadaEnImpresora(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_colDOC,
                                         const vb::Collection& p_colPagina, const std::string& p_strImpresora,
                                         bool p_booEjemplarNoValido, std::string& p_strCarpetaImagenes);
void ImprimirPaginaMemorizadaEnCurso(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_colDOC,
                                     const vb::Collection& p_colPagina);

// Prints every printable page of the DOC file on the printer, each followed by a new printer
// page, and ends the job when asked (also after a failure once the file was opened; a file that
// cannot be opened leaves the job as it was, so nothing is sent). False when
// the printer could not be set up, the file read, or any page read or printed.
bool booImprimirDocumentoFichero(ClsProcesadorImpresion& p_objPi, const std::string& p_strFichero,
                                 const std::string& p_strImpresora, bool p_booEndDoc, std::string& p_strPaginaAdic,
                                 vb::Collection& p_colDatoAdic);

// "D" right, "C" centred, "I" left (upper-cased and trimmed); any other code gives the empty
// text. A width beyond the 16-bit range is reported (box "Alinear") and gives the empty text.
std::string Alinear(const std::string& p_strAlineacion, const std::string& p_strValor, int32_t p_lngAncho);

// L = characters of the value, n = width. When L < n the value is padded with blanks to n;
// otherwise the right alignment keeps the last n characters, the other two the first n.
// Centred: with d = n - L and h = d / 2 rounded half to even, d - h blanks go on the left and
// h on the right. A negative width gives the value back unchanged; none of them reports.
std::string strAlinearDerecha(const std::string& p_strValor, int16_t p_intAncho);
std::string strAlinearIzquierda(const std::string& p_strValor, int16_t p_intAncho);
std::string strCentrar(const std::string& p_strValor, int16_t p_intAncho);

}  // namespace printx::B_Impresion
