// QSV: started by the main program with its INI file as the only argument; makes the automatic
// backup and ends by itself. Exit status 0 on success, 1 with the reason on standard error.
#include <iostream>
#include <string>

#include "qsv/CopiaQSV.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "QSV: se espera la ruta del fichero INI\n";
        return 1;
    }
    std::string error;
    const int estado = qsv::Ejecutar(argv[1], error);
    if (estado != 0) std::cerr << "QSV: " << error << "\n";
    return estado;
}
