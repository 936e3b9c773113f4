#pragma once
// The print component's run log, three small tools of its engine (the "NULL:" marker of
// definition values, the size of a picture read from its file name, the test-build test), the
// DOC file with its records, their XML print records, and the drawing of a DOC page.
//
// Run log: a collection of lines "[" level "]:[" origin "]:" text, owned by the caller (it may
// start as Nothing; the first line added creates it). Lines are added only while the run-log
// switch is on (off when the component starts). GrabarLog writes the lines, each ended by CR LF,
// coded in Base64 with the component's own alphabet (clsB64) to NAME.LOG in the program's folder.
// None of these routines reports a failure: a line that cannot be added is left out, a log that
// cannot be written leaves the previous file as it was.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Collection.h"

namespace printx {
class ClsProcesadorImpresion;
class EscritorXML;
class FicheroDOC;
class SuperficieImagen;
}  // namespace printx

namespace printx::B_FUN_IMAGEN {

bool booLogActivo();
void booLogActivo(bool p_booActivo);

// Level upper-cased and trimmed; origin and text as given.
void AgregarLog(const std::string& p_strTexto, const std::string& p_strNivel, const std::string& p_strOrigen,
                vb::Collection& p_colLog);
// Level "ERR"; the text follows "[EJEC]:" when it reports a trapped run-time failure.
void AgregarLogError(const std::string& p_strTexto, const std::string& p_strOrigen, vb::Collection& p_colLog,
                     const bool& p_booErrorEjecucion);
void AgregarLogInformacion(const std::string& p_strTexto, const std::string& p_strOrigen, vb::Collection& p_colLog);
// One error line per message, first to last.
void AgregarLogErrores(const std::string& p_strOrigen, const vb::Collection& p_colMensajes, vb::Collection& p_colLog);
// Replaces NAME.LOG beside the program; a log that is Nothing writes the coding of an empty text.
void GrabarLog(const vb::Collection& p_colLog, const std::string& p_strNombre);

// The component's own revision is above 0 (not the calling program's: see booDesarrollo).
bool booVersionPruebas();
// The value, upper-cased and trimmed, holds "NULL:" anywhere: a definition value so marked is absent.
bool booEsValorNulo(const std::string& p_strValor);
// A file name (without folder and extension, upper-cased and trimmed) "OLMBMPRBC_x_W_H[_...]"
// gives the picture's width W and height H in twips (the numbers the parts begin with, rounded
// half to even). False, with both 0, for any other name.
bool booObtenerDimensionesImagen(const std::string& p_strFichero, int32_t& p_lngAncho, int32_t& p_lngAlto);

// ---- DOC file ----
// A property item is a collection of "PROPIEDAD", "DESCRIPCION_PROPIEDAD" and "VALOR"; a property
// set holds its items in order under their names trimmed and upper-cased. A page holds
// "CAMPOS" (its CAM sets in drawing order) and "PROPIEDADES" (its PAG set).
//
// A record line is the type, ":", then for each property " NAME='VALUE'", ended by CR LF, in
// the ANSI code page. Values are not escaped: apostrophes, double quotes, CR and LF inside a
// value are written as blanks, so every value reads back whole (the reader ends a value at
// either quote). The file holds one DOC line, then per page its PAG line and NUM_CAMPOS CAM
// lines. Failures are shown in a box under the operation's name and make the result a failure.

// Catalogues of the three record kinds, every property with an empty value.
vb::Collection colPropiedadesDOC();
vb::Collection colPropiedadesPAG();
vb::Collection colPropiedadesCAM();
// Adds an item under the name trimmed and upper-cased; a name already there is reported
// (box "AgregarPropiedad") and keeps its first value. The flag has no effect.
void AgregarPropiedad(vb::Collection& p_colPropiedades, const std::string& p_strPropiedad,
                      const std::string& p_strDescripcion, bool p_booSinEfecto, const std::string& p_strValor);
vb::Collection colNuevaPagina();
// The values of a CAM set in the order of its properties: the four list values trimmed and
// upper-cased.
using ValoresCampo = std::array<std::string, 14>;
ValoresCampo valoresCampo(int32_t p_lngX, int32_t p_lngY, const std::string& p_strValor, const std::string& p_strTipo,
                          const std::string& p_strPartidaContador, const std::string& p_strPartidaNumero,
                          int32_t p_lngPartidaSecuencia, const std::string& p_strPartidaTipo,
                          const std::string& p_strListaMarca, const std::string& p_strListaID,
                          const std::string& p_strListaTipo, const std::string& p_strListaFtoComun,
                          int32_t p_lngPaginaDesglose, const std::string& p_strTag);
// The CAM line of a set of values, as booGenerarRegistro writes it from their CAM set.
std::string strRegistroCampo(const ValoresCampo& p_valores);
// Appends a CAM set to the page's "CAMPOS": the four list values trimmed and upper-cased.
void AgregarCampo(vb::Collection& p_colPagina, int32_t p_lngX, int32_t p_lngY, const std::string& p_strValor,
                  const std::string& p_strTipo, const std::string& p_strPartidaContador,
                  const std::string& p_strPartidaNumero, int32_t p_lngPartidaSecuencia,
                  const std::string& p_strPartidaTipo, const std::string& p_strListaMarca,
                  const std::string& p_strListaID, const std::string& p_strListaTipo,
                  const std::string& p_strListaFtoComun, bool p_booSinEfecto, int32_t p_lngPaginaDesglose,
                  const std::string& p_strTag);
// A missing property is reported ("No se encontró la propiedad '...'.") and reads empty.
std::string strPropiedadObjeto(const vb::Collection& p_colPropiedades, const std::string& p_strPropiedad);
void strPropiedadObjeto(vb::Collection& p_colPropiedades, const std::string& p_strPropiedad,
                        const std::string& p_strValor);
std::string strPropiedadPagina(const vb::Collection& p_colPagina, const std::string& p_strPropiedad);
void strPropiedadPagina(vb::Collection& p_colPagina, const std::string& p_strPropiedad, const std::string& p_strValor);

// Creates the file (an existing one is emptied) on p_Fichero, left open, and writes the DOC line.
bool booIniciarFicheroDOC(FicheroDOC& p_Fichero, const std::string& p_strFichero, const vb::Collection& p_colDOC);
// Writes the page's PAG and CAM lines (NUM_CAMPOS set); with an XML writer, also the page's
// XML print records.
bool booAgregarPagina(FicheroDOC& p_Fichero, vb::Collection& p_colPagina, EscritorXML* p_objFicXML,
                      ClsProcesadorImpresion* p_objPi);
// The same for a page whose CAM lines were made as text (strRegistroCampo): its PAG line, NUM_CAMPOS
// the number of lines, then the lines.
bool booAgregarPagina(FicheroDOC& p_Fichero, vb::Collection& p_colPagina,
                      const std::vector<std::string>& p_lineasCampos);
// Builds one line; writes it to the file, or adds it to p_colLineas when one is given.
bool booGenerarRegistro(FicheroDOC* p_Fichero, const std::string& p_strTipo, const vb::Collection& p_colPropiedades,
                        vb::Collection* p_colLineas);
// Appends the pages of one DOC file (every record but DOC) to another.
bool booAgregarFicImpresion(const std::string& p_strFicheroAgregar, const std::string& p_strFicheroDestino);

// The type (before the first colon, trimmed, upper-cased) and the rest; false, silently, when
// the line has no colon or begins with one.
bool booDescomponerRegistroImpresion(const std::string& p_strLinea, std::string& p_strTipo, std::string& p_strResto);
vb::Collection colObtenerValoresRegistro(const std::string& p_strResto);
// The PAG sets in file order, each with "SEEK" (1-based byte of its line), less the pages
// marked "NOIMPRIMIBLE"; Nothing on failure. p_colDOC receives the DOC set.
vb::Collection colCargarIndicePaginas(const std::string& p_strFichero, vb::Collection& p_colDOC);
vb::Collection colCargarPagina_PorIndice(const std::string& p_strFichero, const vb::Collection& p_colIndice);
// The page at the file's position; with an identifier equal to its IDENTIFICATIVO, the extra
// field follows its first CAM set. Nothing, after a box, when the count is not NUM_CAMPOS.
vb::Collection colCargarPagina(FicheroDOC& p_Fichero, const std::string& p_strIdentificador,
                               const vb::Collection& p_colCampoExtra);
// A CAM record as the printer takes it: its position, kind and value as written. A record read
// the general way (one that names a property twice, or lacks one of those four) or an extra
// field keeps its set in registro instead, whose properties are then looked up as printed.
struct CampoImpresion {
    std::string px, py, tipo, valor;
    vb::Collection registro;
};
// The page at the file's position as colCargarPagina reads it, with the same boxes: the page
// ("PROPIEDADES", an empty "CAMPOS") in p_colPagina and its fields in p_Campos. False where
// colCargarPagina gives Nothing.
bool booCargarPaginaImpresion(FicheroDOC& p_Fichero, const std::string& p_strIdentificador,
                              const vb::Collection& p_colCampoExtra, vb::Collection& p_colPagina,
                              std::vector<CampoImpresion>& p_Campos);
bool booPaginaEsAnexo(ClsProcesadorImpresion& p_objPi, const vb::Collection& p_colPropiedadesPAG);

// ---- XML print records ----
// Kind and value of a box to the XML type and text. Text values escape "&", "<", ">", "'" and
// '"' ("MR" marks and "EP" headings too), so every line is well-formed XML.
bool booConversionValorTipoXML(const std::string& p_strTipoPartida, const std::string& p_strValor,
                               std::string& p_strTipoXML, std::string& p_strValorXML);
// Adds the XML lines of one record ("PAG" opening or closing, or "CAM") to p_colLineasXML, or
// hands a grouped list row to the writer's list registry.
bool booGenerarRegistroXML(ClsProcesadorImpresion* p_objPi, const std::string& p_strTipo,
                           vb::Collection& p_colLineasXML, const vb::Collection& p_colPropiedadesPAG,
                           const vb::Collection& p_colPropiedadesCAM, bool p_booSinEfecto, bool p_booCierre,
                           EscritorXML& p_objFicXML);

// ---- Drawing a DOC page ----
// Page images are SVG or PNG files: a name ending in ".WMF" (or with no extension) finds the
// file of the same base name ending in ".svg" or ".png", in either case.
// The existing file a picture name stands for; empty when there is none.
std::string strFicheroImagen(const std::string& p_strRuta);
// CODIGO_APLICACION/VERSION_APLICACION/image file name, each trimmed and upper-cased.
std::string strSubRutaFicheroImagen(const vb::Collection& p_colDOC, const vb::Collection& p_colPagina);
bool booObtenerPreimpreso(const vb::Collection& p_colDOC, const vb::Collection& p_colPagina,
                          const std::string& p_strCarpetaImagenes, std::string& p_strFicheroImagen,
                          bool p_booSoloCarpeta);
bool booEstablecerPreimpreso(const vb::Collection& p_colDOC, const vb::Collection& p_colPagina,
                             const std::string& p_strCarpetaImagenes, const std::string& p_strImagenAlternativa,
                             std::string& p_strFicheroImagen, bool& p_booAlternativa, bool p_booSoloCarpeta);
bool booCargarImpresoEnPictureBox(SuperficieImagen& p_Pic, const vb::Collection& p_colDOC,
                                  const std::string& p_strFicheroImagen, const vb::Collection& p_colPagina,
                                  const std::string& p_strCarpetaImagenes, const std::string& p_strImagenAlternativa,
                                  bool p_booSoloCarpeta);
void CargarCamposPic(SuperficieImagen& p_Pic, const vb::Collection& p_colDOC, const vb::Collection& p_colPagina,
                     bool p_booAlternativa);
// "MBO" whole in grey Impact 14; any other kind one character every 96
// twips in black Courier New 8, "#" drawn as "'"; the text's top 40 twips above y.
void EscribirValorEnPicBox(SuperficieImagen& p_Pic, int32_t p_lngX, int32_t p_lngY, const std::string& p_strTexto,
                           const std::string& p_strTipo);

}  // namespace printx::B_FUN_IMAGEN
