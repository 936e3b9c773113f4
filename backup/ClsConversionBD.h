#pragma once
// The database converter: carries the user's data from an origin database (a working database of
// an older design, or one taken out of a backup) into a destination of the installed design.
// With equal design versions (the largest NUMERO of T_VERSION) the origin replaces the
// destination whole; with an older origin the rows of the registered tables marked as carried
// over are moved, by field name, into a copy of the destination, which then replaces it (fields
// the origin lacks take their defaults; one the destination lacks fails the transfer). Every
// other registered table keeps the destination's rows. A version that cannot be read, and an
// origin of a newer design than the destination, fail the transfer.
//
// The destination is replaced only by renaming a complete file over it, after every table was
// moved, so any failure leaves it as it was; the caller closes its own connections to both files
// before a transfer. The rows are copied in one transaction whose relationships are checked at its
// end, so a row that another program left without its related row can be given one (the program's
// step below) and one still broken fails the copy with a box naming the two tables. Texts are in
// Spanish only, but for the ones that name a refused origin or a broken relationship. Every member shows its own boxes
// and answers False (lngVersionBD: 0); none raises.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/Collection.h"

namespace platform {
class Database;
}

namespace backup {

class ClsConversionBD;

// A custom converter called before the standard transfer. It may change the origin and the
// destination, hand back an intermediate file (empty on entry) that becomes the origin of the
// standard transfer and is deleted afterwards, and set the failure flag. True with no
// intermediate file: it did the whole transfer.
class ConversorPersonalizado {
public:
    virtual ~ConversorPersonalizado() = default;
    virtual bool booTraspasarDatos(ClsConversionBD& p_objConversor, std::string& p_strBD_Origen,
                                   std::string& p_strBD_Destino, std::string& p_strBD_Intermedia, bool& p_booError) = 0;
};

class ClsConversionBD : public vb::Object {
public:
    ClsConversionBD();

    const std::shared_ptr<ConversorPersonalizado>& objConversorPersonalizado() const {
        return m_objConversorPersonalizado;
    }
    void objConversorPersonalizado(std::shared_ptr<ConversorPersonalizado> p_obj) {
        m_objConversorPersonalizado = std::move(p_obj);
    }
    // An optional check of the rows a restore brings in, set by the program: why the database's
    // rows cannot come in, in the language ("C" or "E"), or an empty text. Shows nothing.
    using ComprobacionFilas = std::function<std::string(const std::string& p_strBD, const std::string& p_strIdioma)>;
    const ComprobacionFilas& fnComprobarFilas() const { return m_fnComprobarFilas; }
    void fnComprobarFilas(ComprobacionFilas p_fn) { m_fnComprobarFilas = std::move(p_fn); }
    // An optional step of the program's in the copy of an older design's rows: run on the copy
    // inside its transaction, once every carried row is in and before the relationships are
    // checked, it gives a row another program left without its related row one again, and answers
    // the text naming those rows for the user, in the session's language (empty when none). A
    // failure raises and undoes the copy.
    using AmparoFilas = std::function<std::string(platform::Database& p_db)>;
    void fnAmpararFilas(AmparoFilas p_fn) { m_fnAmpararFilas = std::move(p_fn); }
    // The text the step above answered in the last transfer; empty when it named nothing.
    const std::string& strAvisoFilasAmparadas() const { return m_strAvisoFilasAmparadas; }
    // True switches off the check that the destination holds exactly the registered tables.
    bool booTransferirTodas() const { return m_booTransferirTodas; }
    void booTransferirTodas(bool p_boo) { m_booTransferirTodas = p_boo; }

    // Registers a table (its name trimmed and upper-cased), its rows carried over or not, and
    // switches the table check back on. A name registered before is refused with two boxes (the
    // collection's error titled "booAgregarTabla", then "Nombre de Tabla repetido 'NAME'."),
    // keeping the first entry.
    bool booAgregarTabla(const std::string& p_strTabla, bool p_booTraspasarDatos);
    // The design version of a database file, read shared and read-only. A missing file, or one
    // whose version cannot be read, gives 0 after a box titled "Nueva Versión".
    int32_t lngVersionBD(const std::string& p_strBD);
    // True when the destination holds the transferred data. An origin that fails the check below
    // (against the destination's design when the versions are equal) is refused with a box.
    bool booTranspasarDatos(const std::string& p_strBD_Origen, const std::string& p_strBD_Destino);
    // The same for an origin of the caller's own, beside the destination, that passed the check
    // already (p_booOrigenPropio): of the destination's design it is renamed in, not copied.
    bool booTranspasarDatos(const std::string& p_strBD_Origen, const std::string& p_strBD_Destino,
                            bool p_booOrigenPropio);
    // Why a database cannot come in or be kept, or an empty text: it is damaged (SQLite's quick
    // check) or lacks a carried table; of the same design, it lacks any registered table, or one
    // has not the fields of the reference database when one is given. Shows nothing.
    std::string strFalloBaseDatos(const std::string& p_strBD, bool p_booMismoDiseno,
                                  const std::string& p_strReferencia = {}) const;
    // The design version (the largest NUMERO of T_VERSION) of a database, 0 when it cannot be read;
    // shows nothing.
    static int32_t lngVersionSinAviso(const std::string& p_strBD);

    // The registered tables in order, each {"TABLA": name, "DATOS": carried over}.
    const vb::Collection& colTablas() const { return m_colTablas; }

private:
    bool booComprobarTablas(const std::string& p_strBD);
    bool booCopiaRegistroTablas(const std::string& p_strBD_Origen, const std::string& p_strBD_Rellenar);
    void BorrarFichero(const std::string& p_strFichero);
    bool booTablaConsignada(const std::string& p_strTabla) const;

    std::shared_ptr<ConversorPersonalizado> m_objConversorPersonalizado;
    ComprobacionFilas m_fnComprobarFilas;
    AmparoFilas m_fnAmpararFilas;
    std::string m_strAvisoFilasAmparadas;
    bool m_booTransferirTodas = false;
    vb::Collection m_colTablas = vb::Collection::New();
};

}  // namespace backup
