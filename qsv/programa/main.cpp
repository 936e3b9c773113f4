// QSV: started by the main program with its INI file as the only argument; makes the automatic
// backup and ends by itself. Exit status 0 on success, else 1 or 2 (a database refused by the
// check) with the reason on standard error, in the main program's language.
#include <iostream>
#include <string>

#include "platform/SharedFolder.h"
#include "platform/Texts.h"
#include "qsv/CopiaQSV.h"

int main(int argc, char** argv) {
    platform::keepFromOtherUsers();
    if (argc != 2) {
        std::cerr << qsv::kPrefijoMotivo << platform::text(platform::Txt::QsvSinIni) << "\n";
        return 1;
    }
    std::string error;
    const int estado = qsv::Ejecutar(argv[1], error);
    if (estado != 0) std::cerr << qsv::kPrefijoMotivo << error << "\n";
    return estado;
}
