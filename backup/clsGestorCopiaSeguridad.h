#pragma once
// The backup manager: packs registered files of the working folder into one backup archive and
// restores the working database from one.
//
// The archive ("*.OLM") is a header line of 118 characters (header length, key, date, time,
// "Comentario", number of files), one entry line of 63 characters per packed file (sub-folder,
// name, packed size, unpacked size), each ended by CR LF and written in Windows-1252, then the
// packed blocks back to back. A one-file archive has a 185-byte header.
//
// A save packs every registered file (a database only once no connection holds it, its log is
// applied and it passes the check of a working database), unpacks each block again and matches
// it with its file as it is made, and writes the archive whole over the chosen path (a temporary
// file beside it, synced, read back from its disk and matched with the files again, and only then
// renamed in); a failed save leaves the chosen path as it was. A
// restore checks the archive's key and header, takes only a one-entry archive of plain names
// (the working database's name, when strBDTrabajo is set), unpacks its block once into "_TmpCs",
// checks that database (SQLite's quick check and the working tables' design, through the
// converter's registered tables), shows its contents through the report and, once they are
// accepted, brings it in through the converter (or renames it in). Before the working database
// is replaced a copy of it goes to "_bak" (strFicheroBAK), and a failed replacement puts it back,
// so no data is ever lost. The work folder "_TmpCs" and every temporary file are removed before a
// call returns.
//
// Every operation shows its own boxes and answers False on failure; a cancellation by the user
// answers True with the cancelled flag set. Paths keep their case.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backup/ClsConversionBD.h"
#include "backup/VentanasCopia.h"
#include "runtime/Collection.h"

namespace backup {

// The folder of the working folder where a restore keeps the database it replaced.
inline constexpr const char* kCarpetaBak = "_bak";

class clsGestorCopiaSeguridad {
public:
    clsGestorCopiaSeguridad();

    const std::string& strClave() const { return m_strClave; }
    void strClave(const std::string& v) { m_strClave = v; }
    const std::string& strCarpetaTrabajo() const { return m_strCarpetaTrabajo; }
    void strCarpetaTrabajo(const std::string& v) { m_strCarpetaTrabajo = v; }
    const std::string& strCarpetaSeleccionArchivos() const { return m_strCarpetaSeleccionArchivos; }
    void strCarpetaSeleccionArchivos(const std::string& v) { m_strCarpetaSeleccionArchivos = v; }
    const std::shared_ptr<ClsConversionBD>& objConversorBD() const { return m_objConversorBD; }
    void objConversorBD(std::shared_ptr<ClsConversionBD> v) { m_objConversorBD = std::move(v); }
    const std::string& strModelo() const { return m_strModelo; }
    void strModelo(const std::string& v) { m_strModelo = v; }
    int16_t intEjercicio() const { return m_intEjercicio; }
    void intEjercicio(int16_t v) { m_intEjercicio = v; }
    const std::string& strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& v) { m_strIdioma = v; }
    const std::string& strBDLectura() const { return m_strBDLectura; }
    void strBDLectura(const std::string& v) { m_strBDLectura = v; }
    const std::string& strFIni() const { return m_strFIni; }
    void strFIni(const std::string& v) { m_strFIni = v; }
    // The stored queries the contents report shows (texts, in order).
    vb::Collection& colConsultas() { return m_colConsultas; }
    void colConsultas(vb::Collection v) { m_colConsultas = std::move(v); }
    // Output of a restore: the last copy of the working database made in "_bak".
    const std::string& strFicheroBAK() const { return m_strFicheroBAK; }
    void strFicheroBAK(const std::string& v) { m_strFicheroBAK = v; }
    // Output of a restore: the archive the user chose, for the caller's boxes.
    const std::string& strArchivoRestaurado() const { return m_strArchivoRestaurado; }
    // The working database's file name in the working folder: the only file a restore writes,
    // and the only entry name an archive to restore may have (case ignored). Empty: the entry's
    // own name.
    const std::string& strBDTrabajo() const { return m_strBDTrabajo; }
    void strBDTrabajo(const std::string& v) { m_strBDTrabajo = v; }
    const std::string& strTituloListaElementos() const { return m_strTituloListaElementos; }
    void strTituloListaElementos(const std::string& v) { m_strTituloListaElementos = v; }
    const std::string& strTituloNumElementos() const { return m_strTituloNumElementos; }
    void strTituloNumElementos(const std::string& v) { m_strTituloNumElementos = v; }

    // The windows the manager opens and the contents report it shows; without them every
    // choice counts as a cancel and every archive's contents as refused.
    void objVentanas(std::shared_ptr<VentanasCopia> v) { m_objVentanas = std::move(v); }
    void fabricaInforme(FabricaInforme v) { m_fabricaInforme = std::move(v); }

    // Registers a file to pack, relative to strCarpetaTrabajo, exactly as given.
    bool booAgregarFichero(const std::string& p_strSubRuta, const std::string& p_strArchivo);
    // Lets the user choose the archive (asking before an existing file is replaced), packs the
    // registered files and proves the archive. p_strFichero: the chosen path.
    bool booSalvar(std::string& p_strFichero, bool& p_booCancelado);
    // Lets the user choose an archive and restores the working database from it, through
    // objConversorBD when p_booUtilizarConversor is True, as a copy otherwise.
    bool booRestaurar(bool& p_booCancelado, bool p_booUtilizarConversor);

    // The header length of an archive of n files.
    static constexpr int32_t lngLongitudCabecera(int32_t p_lngFicheros) { return 120 + 65 * p_lngFicheros; }

private:
    struct Cabecera {
        std::string strSubRuta;  // raw texts of the entry line (or the save's values)
        std::string strNombre;
        std::string strTamComp;
        std::string strTamOrig;
        int64_t lngTamComp = 0;
        int64_t lngTamOrig = 0;
    };
    struct Fichero {
        std::string strSubRuta;
        std::string strNombre;
    };

    std::string strAjustar(const std::string& p_strTexto, int32_t p_lngAncho) const;
    std::string ComponerRuta(const std::string& p_strCarpeta, const std::string& p_strNombre) const;
    bool booRellenarCabeceras(const std::string& p_strSubRuta, const std::string& p_strNombre, int64_t p_lngTamComp,
                              int64_t p_lngTamOrig);
    class Origen;
    // Writes the archive of the files held open (those of colFicheros, in order).
    bool booCrearFichero(const std::vector<std::unique_ptr<Origen>>& p_colOrigenes, const std::string& p_strArchivo);
    enum class Lectura { Valida, OtraClave, NoValida };
    // Reads the header and entries of the open archive from its start into colCabeceras; raises
    // when it cannot be read.
    Lectura LeerCabeceras(int p_fdArchivo, const std::string& p_strArchivo);
    // The archive is read through one descriptor, open from its headers to its last block.
    bool booRecuperarCabeceras(const std::string& p_strArchivo, int p_fdArchivo);
    // Reads the written archive back (its header, with the key, as written, and every block
    // unpacked and matched with the file it was packed from, read through the same hold), a piece
    // at a time; a box names an archive that does not read back as written.
    bool booComprobarCopiaSeguridad(const std::string& p_strArchivo, int p_fdArchivo,
                                    const std::vector<Cabecera>& p_colEscritas,
                                    const std::vector<std::unique_ptr<Origen>>& p_colOrigenes);
    // Whether the block at that place of the open archive unpacks to exactly the held file.
    bool booComprobarArchivo(const std::string& p_strArchivo, int p_fdArchivo, int64_t p_lngPosicion,
                             const Cabecera& p_Cabecera, const Origen& p_Origen);
    bool booRecomponerFicheros(const std::string& p_strArchivo, int p_fdArchivo, bool& p_booCancelado,
                               const std::string& p_strCarpetaDestino, std::string& p_strUltimoFichero);
    std::string strNombreCopiaDefecto() const;
    class FicheroDatos;
    // Packs one file onto the end of the save's data file, then reads the block back, unpacks it
    // and matches it with the file. p_lngComprimido: the block's length.
    bool booEmpaquetar(FicheroDatos& p_Datos, const Origen& p_Origen, int64_t& p_lngComprimido);
    // A database among the files to pack must pass the check of a working database (box when not).
    bool booBaseDatosSalvable(const std::string& p_strRuta);
    bool booAceptarContenido(const std::string& p_strArchivo, const std::string& p_strBD);
    // Unpacks the block that starts at that place of the open archive onto the target.
    bool booDescomprimirFichero(const std::string& p_strDestino, const std::string& p_strArchivo, int p_fdArchivo,
                                int64_t p_lngPosicion, const Cabecera& p_Cabecera);
    // Why an unpacked database cannot replace the working database; empty when it can.
    std::string strFalloRestauracion(const std::string& p_strBD) const;
    // The file a restore replaces: the working database in the working folder.
    std::string strDestinoRestauracion(const std::string& p_strDesempaquetado) const;
    bool booExisteRuta(const std::string& p_strRuta) const;
    // Copies the working database into "_bak" before it is replaced; its path, empty on failure.
    std::string strCopiarABak(const std::string& p_strBD);

    bool booEspanol() const;  // the key and header messages' language test
    void Reloj(bool p_booEspera) const;
    // The archive is no valid backup: the box names it, with the reason when there is one.
    void AvisoCopiaNoValida(const std::string& p_strArchivo, const std::string& p_strMotivo = {}) const;

    std::string m_strClave;
    std::string m_strCarpetaTrabajo;
    std::string m_strCarpetaSeleccionArchivos;
    std::shared_ptr<ClsConversionBD> m_objConversorBD = std::make_shared<ClsConversionBD>();
    std::string m_strModelo;
    int16_t m_intEjercicio = 0;
    std::string m_strIdioma = "C";
    std::string m_strBDLectura;
    std::string m_strFIni;
    vb::Collection m_colConsultas = vb::Collection::New();
    std::string m_strFicheroBAK;
    std::string m_strArchivoRestaurado;
    std::string m_strBDTrabajo;
    std::string m_strTituloListaElementos;
    std::string m_strTituloNumElementos;
    std::shared_ptr<VentanasCopia> m_objVentanas;
    FabricaInforme m_fabricaInforme;

    // Set when the contents could not be unpacked for the report: a damaged archive is a
    // failure, not a refusal.
    bool m_booContenidoIlegible = false;
    std::vector<Fichero> m_colFicheros;
    std::vector<Cabecera> m_colCabeceras;
};

}  // namespace backup
