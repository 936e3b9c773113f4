/*
 * Compares two files in rising order of cost: existence, then length, then content block by block
 * up to the first difference. The reading runs inside a trap, so a raised failure becomes the
 * verdict "Error" with its description as the detail.
 */
#include "backup/UTL_FIC.h"

#include <array>
#include <cstring>
#include <fstream>

#include "common/UTL_FIC.h"
#include "platform/ErrorTrap.h"
#include "platform/Files.h"

namespace backup::UTL_FIC {

bool booCompararFicheros(const std::string& p_strFichero1, const std::string& p_strFichero2,
                         std::string& p_strResultado, std::string& p_strDetalle) {
    p_strResultado = "Iguales";
    p_strDetalle.clear();
    for (const std::string* f : {&p_strFichero1, &p_strFichero2}) {
        if (!::UTL_FIC::booExisteFichero(*f)) {
            p_strResultado = "Error";
            p_strDetalle = "No se encuentra " + *f;
            return false;
        }
    }
    // Kept apart from corrio because finding a difference is a normal return from the lambda:
    // corrio is then True and only iguales says the files differ.
    bool iguales = true;
    bool corrio = platform::trapQuiet(
        [&] {
            const uint64_t n = platform::fileLength(p_strFichero1);
            // Equal lengths let one count drive both reads below; two empty files skip the loop
            // and stay "Iguales".
            if (n != platform::fileLength(p_strFichero2)) {
                p_strResultado = "Diferentes";
                p_strDetalle = "Tamaño diferente";
                iguales = false;
                return;
            }
            std::ifstream a(platform::nativePath(p_strFichero1), std::ios::binary);
            std::ifstream b(platform::nativePath(p_strFichero2), std::ios::binary);
            if (!a || !b) platform::raiseFromErrno(EACCES);
            constexpr size_t kBloque = 5000;
            std::array<char, kBloque> ba{}, bb{};
            for (uint64_t resto = n; resto > 0;) {
                // The last block asks only for what is left: 12000 bytes go as 5000, 5000 and
                // 2000. A short read therefore means a failure or a file that shrank, and raises.
                const size_t k = resto < kBloque ? static_cast<size_t>(resto) : kBloque;
                if (!a.read(ba.data(), k) || !b.read(bb.data(), k)) platform::raiseFromErrno(EIO);
                if (std::memcmp(ba.data(), bb.data(), k) != 0) {
                    p_strResultado = "Diferentes";
                    p_strDetalle = "Contenido diferente";
                    iguales = false;
                    return;
                }
                resto -= k;
            }
        },
        p_strDetalle);
    if (!corrio) {
        p_strResultado = "Error";
        platform::MsgBox(p_strDetalle, platform::Buttons::OK, platform::Icon::Information, "Comparar Ficheros");
        return false;
    }
    return iguales;
}

}  // namespace backup::UTL_FIC
