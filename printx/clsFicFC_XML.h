#pragma once
// The common-format XML writer of one printed document. While the document prints, the print
// engine hands it each page's lines (page start "   <PAGINA NUM='nn'>", box blocks of element
// lines, list bookmarks, page end) and they go to the data file as they come, ISO-8859-1 with
// character references, each line ended by CR LF. booCerrar then finishes the data file in
// three rewrites: the lists at their bookmarks (clsInfoListasXML), the second and later pages
// numbered 25 dropped and the reinvestment boxes added (clsGenDatRein), and the envelope
// (clsGeneradorFtoComun). Each rewrite replaces the data file whole or leaves it as the pass
// before left it.
//
// States: closed (at creation, after booCerrar or a failed open) and open (after booCrear).
// Writing while closed, opening or copying while open are refused with a box and False. Other
// failures show an information box under the operation's name and make the result False. A
// temporary data file (an empty name for booCrear) is deleted when the writer ends.
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/OwnFileStream.h"
#include "printx/EscritorXMLImpresion.h"
#include "printx/clsGeneradorFtoComun.h"
#include "printx/clsInfoListasXML.h"
#include "runtime/Collection.h"

namespace printx {

class clsFicFC_XML : public EscritorXML {
public:
    clsFicFC_XML() = default;
    // Finishes a data file still open, then deletes a temporary one.
    ~clsFicFC_XML() override;
    clsFicFC_XML(const clsFicFC_XML&) = delete;
    clsFicFC_XML& operator=(const clsFicFC_XML&) = delete;

    clsInfoListasXML& objInfoListasXML() override { return m_objInfoListasXML; }
    clsGeneradorFtoComun& objGeneradorFtoComun() override { return m_objGenerador; }
    const std::string& strBD() const { return m_strBD; }
    void strBD(const std::string& p_strBD) override { m_strBD = p_strBD; }

    // Opens a new data file (an existing one is emptied); an empty name makes a temporary file
    // "PRINTX". The value collection goes to the generator.
    bool booCrear(const std::string& p_strFichero, const vb::Collection& p_colValoresObjetoPropiedad) override;
    bool booEscribirRegistro(const std::string& p_strRegistro);
    // Every item as one line; a collection that is Nothing writes nothing and is True.
    bool booEscribirColeccion(vb::Collection& p_colRegistros) override;
    // Closes the data file and runs the three rewrites; True at once when nothing is open.
    bool booCerrar() override;
    // Copies the finished data file.
    bool booCopiar(const std::string& p_strDestino);

    // Path of the data file, kept after closing.
    const std::string& strFichero() const { return m_strFichero; }

    // The line tests of the close step, on the line upper-cased and trimmed. A page number
    // matches as two digits or in plain decimal, always up to the closing quote ("NUM='250'" is
    // not page 25).
    static bool booEsPaginaNumero(const std::string& p_strLinea, int32_t p_lngNumero);
    static bool booEsInicioPartida(const std::string& p_strLinea);
    static bool booEsFinPartida(const std::string& p_strLinea);
    static bool booEsFinPagina(const std::string& p_strLinea);

private:
    bool booEliminarSegundasPaginasTFI(const std::string& p_strFichero, int32_t p_lngPagina);

    clsInfoListasXML m_objInfoListasXML;
    clsGeneradorFtoComun m_objGenerador;
    std::string m_strBD;
    bool m_booTemporal = false;
    std::string m_strFichero;
    platform::OwnFileStream m_Fichero;
    bool m_booAbierto = false;
};

}  // namespace printx
