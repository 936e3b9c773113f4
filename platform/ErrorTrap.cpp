/*
 * Gives the text or the number of a run-time error, from an error number or from the exception
 * being handled. The two functions for the current exception rethrow it and sort it by type, so
 * they must be called while a catch handler is active.
 */
#include "platform/ErrorTrap.h"

#include "platform/Texts.h"

namespace platform {

// A number without a case, 0 included, gets the general text of the default branch.
std::string errorDescription(long number) {
    switch (number) {
    case vb::errInvalidCall: return text(Txt::ErrLlamadaNoValida);
    case vb::errOverflow: return text(Txt::ErrDesbordamiento);
    case vb::errOutOfMemory: return text(Txt::CausaSinMemoria);
    case vb::errSubscript: return text(Txt::ErrSubindice);
    case vb::errDivisionByZero: return text(Txt::ErrDivisionCero);
    case vb::errTypeMismatch: return text(Txt::ErrTipos);
    case vb::errBadFileName: return text(Txt::ErrNombreFichero);
    case vb::errFileNotFound: return text(Txt::ErrFicheroNoEncontrado);
    case vb::errFileExists: return text(Txt::CausaYaExiste);
    case vb::errDiskFull: return text(Txt::CausaSinEspacio);
    case vb::errInputPastEnd: return text(Txt::ErrFinFichero);
    case vb::errBadRecordNumber: return text(Txt::ErrNumeroRegistro);
    case vb::errPermissionDenied: return text(Txt::ErrPermiso);
    case vb::errPathFileAccess: return text(Txt::ErrAccesoRuta);
    case vb::errPathNotFound: return text(Txt::ErrRutaNoEncontrada);
    case vb::errObjectNotSet: return text(Txt::ErrObjetoSinAsignar);
    case vb::errKeyExists: return text(Txt::ErrClaveRepetida);
    default: return text(Txt::ErrDefinidoAplicacion);
    }
}

std::string currentErrorDescription() {
    try {
        // With no exception being handled, this throw ends the program through std::terminate.
        throw;
    } catch (const vb::RuntimeError& e) {
        // A run-time error raised with its number alone is described in the session's language.
        return e.description() == vb::errorText(e.number()) ? errorDescription(e.number()) : e.description();
    } catch (const std::bad_alloc&) { return errorDescription(vb::errOutOfMemory); } catch (const std::exception& e) {
        // Must come after bad_alloc, which derives from std::exception; the text is passed on
        // untranslated.
        return e.what();
    } catch (...) { return errorDescription(0); }
}

long currentErrorNumber() {
    try {
        throw;
    } catch (const std::exception& e) { return vb::errorNumberOf(e); } catch (...) {
        // Something thrown that is not a std::exception carries no number.
        return 0;
    }
}

}  // namespace platform
